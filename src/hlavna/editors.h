#pragma once

#include "hlavna/editor.h"
#include "platform/core/clock.h"
#include "platform/core/field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ravik {

enum class InputRule { Any, Capitals, Digits, Password };

/// What the one-line editors share.
class LineEditor : public QLineEdit, public Editor {
public:
    /// Wide enough for so many characters. A short field keeps that width; a long one stretches.
    void set_characters(int characters);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// At most so many characters; 0 for any number. What does not fit is refused with a notice.
    void set_limit(int characters);
    int limit() const { return limit_; }

protected:
    LineEditor();
    /// `filter` may change what is being typed, or refuse the key by answering false; `why` is
    /// then the notice that the user sees.
    void set_filter(std::function<bool(QString& text, QString& why)> filter);
    /// A button inside the field, which F4 presses too. It shows while the field is editable.
    void add_button(const QString& icon, const QString& tip, std::function<void()> action);
    void display_editable(bool editable) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// A click into a masked field past what is typed starts at its first blank, where the
    /// typing goes on, and not behind the blanks, where it would go nowhere.
    void mousePressEvent(QMouseEvent* event) override;

private:
    QSize size_for(int characters) const;
    bool takes(QString& text, int& cursor) const;
    /// Tells that a key or a paste holds more than the field has room for.
    void tell_what_does_not_fit(const QString& coming) const;
    int first_blank() const;

    std::function<bool(QString& text, QString& why)> filter_;
    int limit_ = 0;
    int characters_ = 20;
    QAction* button_ = nullptr;
};

/// The text box. It takes only what Windows-1250 holds, and at most `width` characters (0: any).
class Txttextbox : public LineEditor {
public:
    explicit Txttextbox(int width = 0, InputRule rule = InputRule::Any);
    Value value() const override;
    /// Texts offered while one types; any other may be typed too.
    void set_choices(const Choices& choices) override;

protected:
    void display(const Value& value) override;
};

/// The number box. It takes a comma or a point, and no more digits than the column holds.
class Txtcislo : public LineEditor {
public:
    explicit Txtcislo(FieldType type);
    Value value() const override;

private:
    void display(const Value& value) override;

    FieldType type_;
};

/// What a date typed in haste means: "5" is the fifth of this month, "5.3." and "0503" are in this
/// year, "050326" and "5,3,26" are whole dates, "." is today and "+7" a week from it. A time may
/// follow after a blank, as "8:05" or "0805". Nothing for a text that is no date.
std::optional<DateTime> parse_typed_date(const QString& text, QDate today);

/// The date box, which may be empty; with `Kind::DateTime` it holds the time too. Up and Down move
/// by a day, and F4 opens a calendar.
class Txtdatum : public LineEditor {
public:
    explicit Txtdatum(const Clock& clock, Kind kind = Kind::Date);
    Value value() const override;

private:
    void display(const Value& value) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// The first click into the field selects the date in it, so that a date typed after it
    /// replaces the one there and is not put into its middle. A second click, or a click into what
    /// is being typed, places the cursor.
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    DateTime typed_or_now() const;
    void type_date(QDate date);
    void open_calendar();

    const Clock& clock_;
    Kind kind_;
    bool clicked_ = false;  ///< Since the field got the focus.
};

/// The check box. A tick is finished at once.
class Chkcheckbox : public QCheckBox, public Editor {
public:
    explicit Chkcheckbox(const QString& caption = {});
    Value value() const override { return isChecked(); }

private:
    void display(const Value& value) override { setChecked(value.as<bool>()); }
    void display_editable(bool editable) override { setEnabled(editable); }
};

/// The box for long text, `lines` high; `width` limits the characters as in `Txttextbox`. Tab
/// leaves it, and F4 opens it in a large window. Lines end in CR LF in its value.
class Edtbox : public QPlainTextEdit, public Editor {
public:
    explicit Edtbox(int lines = 3, int width = 0);
    Value value() const override;
    /// At most so many characters; 0 for any number.
    void set_width(int width) { width_ = width; }
    int width() const { return width_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void display(const Value& value) override;
    void display_editable(bool editable) override { setReadOnly(!editable); }
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool takes(const QString& text) const;
    void zoom();

    int lines_;
    int width_;
    bool displaying_ = false;
};

/// The combo box. A code that it does not offer is shown as it is and kept until the user chooses.
class Cbocombobox : public QComboBox, public Editor {
public:
    explicit Cbocombobox(const Choices& choices = {});
    Value value() const override { return value_; }
    /// `naplnlist`: the value stays.
    void set_choices(const Choices& choices) override;
    const Choices& choices() const { return choices_; }

private:
    void display(const Value& value) override;
    void display_editable(bool editable) override { setEnabled(editable); }
    void wheelEvent(QWheelEvent* event) override;

    Choices choices_;
    Value value_;
};

/// "1 znak", "3 znaky", "50 znakov".
QString characters_text(int count);
/// What a field that takes at most so many characters says of what it did not take.
QString limit_notice(int characters);

/// Gives a text box the postcode's mask "999 99": three digits, a blank and two. The places that
/// await a digit show as "_".
void mask_postcode(Editor& editor);
/// Gives a text box a mask in which each 9 takes one of the digits 0 to 9 or stays blank, and any
/// other character stands as it is.
void mask_text(Editor& editor, const QString& mask);

/// The editor for a column of that type, with no parent yet. With `lines`, text gets an `Edtbox`.
Editor* make_editor(FieldType type, const Clock& clock, InputRule rule = InputRule::Any,
                    int lines = 0);

/// A value as fields and lists show it: "1 234,50", "31.12.2026 08:05", "Áno".
QString shown_text(const Value& value, FieldType type);

}  // namespace ravik
