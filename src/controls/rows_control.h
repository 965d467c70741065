#pragma once

#include "controls/rules/memoengine.h"
#include "controls/source_control.h"
#include "hlavna/binder.h"

class QPushButton;

namespace ravik {

/// What the list and the grid share: the rows of a table or of a memo, with buttons that add, edit
/// and remove them, either through the host's actions or in place, in boxes under the rows.
class RowsControl : public SourceControl {
public:
    QString cpolia;      ///< The columns shown, divided by commas.
    QString chlavpolia;  ///< Their captions.
    QString csirpolia;   ///< Their widths; the last column takes what is left.
    QString cpolekey;    ///< The expression that gives a row's key.
    QString cpolecheck;  ///< The logical column of the check marks.
    QString cpolebold;   ///< The column, logical or "A"/"N", that marks bold rows.
    std::optional<MemoSource> lcijezdrojmemo;  ///< The source is this memo.
    QString txtzad;                            ///< The columns edited in place, up to three.

    bool lukazcommand = false;     ///< The buttons are shown.
    bool lukazpridat = true;       ///< Adding is offered.
    bool lukazvymaz = true;        ///< Removing is offered.
    bool lcommandvpravo = true;    ///< The buttons stand to the right, not below.
    bool lpicturecmd = false;      ///< The buttons have icons.
    bool lcizmenypol = true;       ///< The menu offers edit, add and remove.
    bool lcipravetlacitko = true;  ///< The right button opens the menu.
    bool lcidefault = false;       ///< `cpolebold` marks the one default row.
    bool lcicheck = false;         ///< Rows have check boxes.
    bool lciobrazky = false;       ///< Rows have pictures.
    bool ljednoform = false;       ///< Rows are edited in place.

    std::function<bool()> cprgpridaj;   ///< Adds a row to the source; false when cancelled.
    std::function<void()> cprguprav;    ///< Edits the source's current row.
    std::function<bool()> vymazbefore;  ///< False keeps the row.

    /// What the buttons and their menu entries do. A host may replace one, and call the old one.
    std::function<void()> cmdpridat_click;
    std::function<void()> cmduprav_click;
    std::function<void()> cmdvymaz_click;

    QPushButton* const cmdpridat;  ///< "Pridať": adds a row.
    QPushButton* const cmduprav;   ///< "Upraviť": edits the current row.
    QPushButton* const cmdvymaz;   ///< "Odobrať": removes it.
    QPushButton* const cmduloz;    ///< "Uložiť": stores the row edited in place.

    /// The row that is being edited in place.
    Record edit_variables;

    /// Shows the source as it is now. Without `nezakazuj`, a list allows no editing or removing
    /// until another row is chosen.
    virtual void naplnobsah(bool nezakazuj = false) = 0;
    virtual void pridaj() = 0;  ///< Adds a row through the host's action, or from the boxes.
    virtual void uprava() = 0;  ///< Edits the current row the same way.
    virtual void vymaz() = 0;   ///< Removes the current row, unless `vymazbefore` keeps it.
    /// Makes the current row the default one.
    void nastavdefault();
    /// Ends in-place editing without storing.
    virtual void zavriupravy();
    /// Reads the memo again, where that is the source, and refills.
    void refresh();

    bool lpovoluprav() const;  ///< Editing and removing are allowed now.
    /// The current row is being edited in place.
    bool lupravuje() const { return in_place_ == InPlace::Editing; }
    /// A new row is being typed in place.
    bool lpridaj() const { return in_place_ == InPlace::Adding; }

protected:
    RowsControl(const Context& context, QWidget* parent);

    /// The first step of `init`: reads the memo, and lays the buttons and boxes out around `view`.
    void build_around(QWidget* view);
    virtual void begin_adding();
    virtual void begin_editing();
    void value_changed() override;

    /// The edit variables into a new row or into the current one; `before` runs in between.
    void store_in_place(bool is_new, const std::function<void()>& before = {});
    void show_in_boxes(Record values);
    bool run_add_action() const { return !cprgpridaj || cprgpridaj(); }
    /// False when the host has kept the row.
    bool remove_row();
    void write_memo();
    void allow_changes(bool allow);
    void add_default_entry(QMenu& menu);

private:
    enum class InPlace { Idle, Adding, Editing };

    QWidget* make_boxes();
    void set_in_place(InPlace state);
    void save_boxes();

    std::unique_ptr<Memoengine> memoeng_;  ///< The rows of the memo, where that is the source.
    Binder boxes_;
    InPlace in_place_ = InPlace::Idle;
};

}  // namespace ravik
