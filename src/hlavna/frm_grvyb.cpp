/*
 * Turns what the user types into a condition on the text columns and shows the matching rows in a
 * modal picker. The window works on the caller's own cursor: `vyber` notes its row, restriction
 * and order, lets `narrow_list` restrict it while the window is open, and puts them back
 * afterwards. Typing only restarts a timer; the search runs when the timer ends, or sooner when an
 * arrow key or a pick needs an up-to-date list.
 */
#include "hlavna/frm_grvyb.h"

#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "platform/core/text.h"
#include "platform/store/layout.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace ravik {

namespace {

/// A word that has no letters is found in a column as it is, since folding changes only letters.
bool has_letters(const QString& word) {
    return upper(word) != lower(word);
}

}  // namespace

/// Letters compare in plain capitals, so "horvath" finds "Horváth". A searched column has them in
/// a twin; any other is folded on every row of a scan, so the words that need no folding come
/// first: the engine stops at the first word that a row lacks.
Sql search_condition(const Table& table, const QStringList& columns, const QString& search) {
    // For "horvath 12" this gives HORVATH and 12, and the partition moves 12 to the front. Each
    // word may be found in a different column.
    QStringList words = plain_upper(search).split(' ', Qt::SkipEmptyParts);
    std::ranges::stable_partition(words, [](const QString& word) { return !has_letters(word); });
    Sql every_word;
    for (const QString& word : words) {
        Sql somewhere = !Sql();
        for (const QString& column : columns) {
            const Field* field = table.find_field(column);
            // A grid may show numbers, dates or columns that the table lacks; they take no part in
            // the search.
            if (!field || !field->type.is_text())
                continue;
            const QString twin = table.searched.contains(field->name)
                                     ? quoted(Layout::plain_column(field->name))
                                     : QString();
            const QString operand =
                has_letters(word) ? plain_upper_sql(quoted(column), twin) : quoted(column);
            somewhere = somewhere || compare_containing(operand, word);
        }
        every_word = every_word && somewhere;
    }
    return every_word;
}

Frm_grvyb::Frm_grvyb(const Context& context, Cursor& table, const QString& caption,
                     GridColumns columns, const QString& chlindex, QWidget* parent)
    : Frm_dialog(context, caption, parent), table_(table), columns_(std::move(columns)),
      chlindex_(chlindex), search_(new Txttextbox), grid_(new Grdgrid(context)) {
    search_->setPlaceholderText(translated("Píšte, čo hľadáte"));
    search_->addAction(line_icon("search"), QLineEdit::LeadingPosition);
    search_->installEventFilter(this);
    // Starting a running timer begins its wait again, so a quick run of keys causes one search.
    search_->on_edit = [this] { typing_pause_.start(typing_pause); };
    typing_pause_.setSingleShot(true);
    typing_pause_.callOnTimeout([this] { attempt(dialogs(), [this] { narrow_list(); }); });
    grid_->lautprepvelkpoli = true;
    grid_->on_activate = [this] {
        if (pick())
            accept();
    };
    add(search_);
    add(grid_, 1);
    add_ok("Vybrať", [this] { return pick(); });
    add_cancel();
    // An explicit size also keeps `setVisible` from shrinking the window to its content when no
    // position is remembered.
    resize(760, 480);
    remember_position(context, "vyber_" + table.structure().name);
}

bool Frm_grvyb::vyber(const QString& search, const Sql& only) {
    const qint64 before = table_.record();
    const Sql restriction = table_.restriction();
    const QString order = table_.order();
    // Each narrowing starts from this condition and not from the previous one, so the list grows
    // again when letters are deleted.
    offered_ = restriction && only;
    picked_ = 0;
    attempt(dialogs(), [&] {
        if (!chlindex_.isEmpty())
            table_.set_order(chlindex_);
        // The grid must have its columns before `narrow_list`, which reads from it what to search.
        grid_->vytvorpolia(&table_, columns_);
        search_->set_value(search);
        narrow_list();
        if (grid_->rows().rowCount() == 0 && !search.isEmpty()) {
            search_->set_value({});
            narrow_list();
        }
        search_->setFocus();
        search_->selectAll();
        run();
    });
    // A search still waiting would otherwise run after the window has closed and restrict the
    // cursor just given back to the caller.
    typing_pause_.stop();
    grid_->vytvorpolia(nullptr);
    table_.restrict_to(restriction);
    table_.set_order(order);
    table_.narrow({});
    return table_.go_to(picked_ != 0 ? picked_ : before) && picked_ != 0;
}

void Frm_grvyb::narrow_list() {
    typing_pause_.stop();
    QStringList searched;
    for (const GridColumn& column : grid_->rows().columns())
        searched << column.field;
    table_.restrict_to(offered_ && search_condition(table_.structure(), searched, search_->text()));
    grid_->reload();
}

bool Frm_grvyb::pick() {
    // Enter may come within the pause after the last letter. The waiting search runs first, so
    // that the row picked belongs to the text in the box.
    if (typing_pause_.isActive())
        narrow_list();
    picked_ = grid_->stand_on_current() ? table_.record() : 0;
    return picked_ != 0;
}

/// The arrows move in the list while the letters stay in the search box.
bool Frm_grvyb::eventFilter(QObject* watched, QEvent* event) {
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                       key == Qt::Key_PageDown;
    // Left, Right, Home and End stay with the search box. The base still gets other events, since
    // it watches the window's own handle to fit it to the screen.
    if (watched != search_ || !moves)
        return Frm_dialog::eventFilter(watched, event);
    if (typing_pause_.isActive())
        attempt(dialogs(), [this] { narrow_list(); });
    QCoreApplication::sendEvent(grid_, event);
    return true;
}

}  // namespace ravik
