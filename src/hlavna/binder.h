#pragma once

#include "hlavna/editors.h"
#include "platform/core/dialogs.h"
#include "platform/store/cursor.h"

#include <QLabel>
#include <QPointer>
#include <deque>

namespace ravik {

/// When the user may change a field.
enum class Editable { WhileEditing, Always, Never };

struct FieldOptions {
    std::optional<QString> label;  ///< By default the column's caption; "" for none.
    int width = 0;                 ///< In characters on the screen; by default the column's.
    InputRule rule = InputRule::Any;
    int lines = 0;  ///< Makes a text box of several lines.
    Editable editable = Editable::WhileEditing;
    QString id;  ///< By default the column's name.
    QString tooltip;
    std::function<void()> on_change;  ///< The user's new value has been stored.
    std::function<bool()> on_leave;   ///< After that, changed or not. False refuses the value.
};

/// One field, button or label of a form, under its id.
struct Control {
    QString id;
    QPointer<QWidget> widget;
    QPointer<QLabel> label;    ///< May be null.
    Editor* editor = nullptr;  ///< Null for a button or a label.
    std::function<Value()> read;
    std::function<void(const Value&)> write;
    FieldOptions options;
    ControlState state;
    bool required = false;  ///< Its caption is marked.
    QString column;         ///< The column that it shows, where it shows one.
};

/// Ties editors to columns and variables, and lets controls be driven by id:
///
///     group->row({fields.field(zakazka::vyr_cislo, {.rule = InputRule::Capitals})});
///
/// A value is stored when the user finishes the field; then the hooks run, and all is refreshed.
class Binder {
public:
    Binder(Dialogs& dialogs, const Clock& clock, Cursor* row = nullptr);
    ~Binder();
    Q_DISABLE_COPY_MOVE(Binder)

    /// The cursor whose current row `field` binds to. A text field then takes no more than its
    /// column holds in that store, whose width may differ from company to company.
    void set_cursor(Cursor* row);

    /// With the editor that suits the column as this company has it.
    Control& field(const ColumnInfo& column, FieldOptions options = {});
    /// With an editor of one's own, such as a picker. The form takes it over.
    Control& field(const ColumnInfo& column, Editor* editor, FieldOptions options = {});
    Control& combo(const ColumnInfo& column, const Choices& choices, FieldOptions options = {});
    /// Any value that can be read and written. Without `read` the editor keeps its own.
    Control& bind(const QString& id, Editor* editor, std::function<Value()> read,
                  std::function<void(const Value&)> write, FieldOptions options = {});
    /// A variable, which must outlive the binder.
    template <class T>
    Control& variable(const QString& id, T& value, Editor* editor, FieldOptions options = {}) {
        return bind(
            id, editor, [&value] { return Value(value); },
            [&value](const Value& typed) { value = typed.as<T>(); }, std::move(options));
    }
    /// A button that takes the drafts, runs `action` and refreshes. With an icon and no caption
    /// it is a small one that Tab passes by.
    Control& button(const QString& id, const QString& caption, std::function<void()> action,
                    const QString& icon = {}, const QString& tooltip = {});
    /// Any other widget that is to have an id.
    Control& add(const QString& id, QWidget* widget, FieldOptions options = {});

    Control* find(const QString& id);
    /// Throws `NotFound`.
    Control& operator[](const QString& id);
    /// Ids that the form does not have are passed over.
    void apply(const ControlStates& states);
    void apply(const QString& id, const ControlState& state);
    void set_visible(const QString& id, bool visible);
    void set_enabled(const QString& id, bool enabled);
    /// Marks the caption of a field that must be filled, as " *" after it.
    void set_required(const QString& id, bool required);
    /// Hidden, it keeps its room, so that what stands after it does not move.
    void keep_room(const QString& id);
    /// Brings its page forward too. With no id, the first field that can be edited.
    void focus(const QString& id = {});

    /// Off, fields only show their values. It starts on.
    void set_editing(bool editing);
    /// Shows the values as they are now; a draft stays.
    void refresh();
    /// Takes every draft, as before a save; false when one is refused.
    bool finish();
    bool has_drafts() const;
    void drop_drafts();

    /// For any field, after its own hooks. False refuses: the old value is stored again, and what
    /// was typed stays in the field.
    std::function<bool(const QString& id, bool changed)> on_leave;
    /// At the start of each refresh: the place to `apply` a session's states.
    std::function<void()> on_refresh;

private:
    FieldType type_of(const ColumnInfo& column) const;
    void fit_to_store(const Control& control) const;
    QWidget* first_editable() const;
    bool finished(Control& control, bool changed);
    void show_state(Control& control) const;

    Dialogs& dialogs_;
    const Clock& clock_;
    Cursor* row_;
    std::deque<Control> controls_;
    bool editing_ = true;
};

}  // namespace ravik
