/*
 * Lets a user edit a report layout in a table and see it rendered on a few sample rows. `layout_`
 * is the single state behind it all: the table is filled from it, an edited cell goes into a copy
 * that must parse before it replaces `layout_`, and then the preview is rendered again. Saving
 * writes `layout_` and not the cells, so an entry that was refused never reaches the file.
 */
#include "print/ui/designer.h"

#include "frame/startapp.h"
#include "print/report_rows.h"
#include "print/ui/preview.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>

namespace ravik {

namespace {

// The order is relied on: it matches the header labels and the `cells` list, `Left` to `Height` is
// tested as the range of measures, `Content` must stay the last real column, and `Columns` is
// their number.
enum Column { BandColumn, KindColumn, Left, Top, Width, Height, Options, Content, Columns };

/// In the preview a name that only a print supplies, such as a public text, shows as empty.
class DesignScope : public InnerScope {
public:
    using InnerScope::InnerScope;

    std::optional<Value> value(const QString& alias, const QString& name) const override {
        const std::optional<Value> known = InnerScope::value(alias, name);
        // An empty string counts as found, so a name unknown here is not reported as missing to
        // whoever evaluates the expression.
        return known ? known : std::optional<Value>(QString());
    }
};

/// A layout's rows for the preview: the first few of the print cursor.
class SampleRows : public ReportRows {
public:
    // `rows` may be null, and then `outer` alone supplies the names. Both are kept by address and
    // must outlive this object.
    SampleRows(Cursor* rows, const Scope& outer) : rows_(rows), outer_(outer) {
        if (rows_)
            for (Cursor& row : *rows_) {
                records_.push_back(row.record());
                if (records_.size() == 20)
                    break;
            }
    }
    // Without a cursor there is still one row, so that the layout is rendered once; a cursor with
    // no records gives none.
    qsizetype count() const override { return rows_ ? std::ssize(records_) : 1; }
    // Each call replaces `scope_`, so the reference returned before it is no longer valid.
    const Scope& row(qsizetype index) override {
        if (!rows_)
            return scope_.emplace(outer_);
        rows_->go_to(records_.at(index));
        return scope_.emplace(rows_->scope());
    }

private:
    Cursor* rows_;
    const Scope& outer_;
    std::vector<qint64> records_;
    std::optional<DesignScope> scope_;
};

// Shows one decimal at most and drops a zero one: 12.5 stays `12.5`, while 12.0 becomes `12`.
QString millimetres(int units) {
    return QString::number(units / double(units_per_mm), 'f', 1)
        .remove(QRegularExpression("\\.0$"));
}

}  // namespace

// The layout is read while the members are initialised, so a file that can't be read or parsed
// makes the constructor throw before the table exists.
ReportDesigner::ReportDesigner(const Context& context, const QString& path, const QString& alias,
                               QWidget* parent)
    : Frm_dialog(context, "Návrh zostavy " + QFileInfo(path).fileName(), parent), context_(context),
      path_(path), alias_(alias), layout_(layout_of(path)), table_(new QTableWidget(0, Columns)),
      preview_(new PreviewPages(56)), state_(new QLabel) {
    table_->setHorizontalHeaderLabels(
        {"Pás", "Druh", "Vľavo", "Hore", "Šírka", "Výška", "Voľby", "Obsah"});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setMinimumSectionSize(40);
    table_->setWordWrap(true);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* scroll = new QScrollArea;
    scroll->setWidget(preview_);
    scroll->setWidgetResizable(true);
    auto* split = new QSplitter;
    split->addWidget(table_);
    split->addWidget(scroll);
    scroll->setMinimumWidth(480);
    split->setMinimumSize(1260, 640);
    split->setSizes({780, 480});
    add(split, 1);
    state_->setWordWrap(true);
    add(state_);
    fill_table();
    refresh_preview();
    // Connected only after the first fill, so that from here on a changed cell means an edit.
    connect(table_, &QTableWidget::cellChanged, this, &ReportDesigner::take_cell);
    add_ok("Uložiť", [this] { return save(); });
    add_cancel("Zavrieť");
    remember_position(context, "e_repodesign");
}

void ReportDesigner::fill_table() {
    // Setting an item emits `cellChanged`; while this flag is up `take_cell` ignores it.
    filling_ = true;
    places_.clear();
    table_->setRowCount(0);
    for (int band = 0; band < std::ssize(layout_.bands); ++band)
        for (int object = 0; object < std::ssize(layout_.bands[band].objects); ++object) {
            const ReportBand& strip = layout_.bands[band];
            const ReportObject& item = strip.objects[object];
            const int row = table_->rowCount();
            table_->insertRow(row);
            // The index in `places_` is the table's row number, which is how `take_cell` finds the
            // object again, so the two must grow together.
            places_.emplace_back(band, object);
            const QStringList cells{keyword_of(strip.type) + " " + QString::number(band + 1),
                                    keyword_of(item.objtype),
                                    millimetres(item.hpos),
                                    millimetres(item.vpos),
                                    millimetres(item.width),
                                    millimetres(item.height),
                                    item.options.join(' '),
                                    item.expr};
            for (int column = 0; column < Columns; ++column) {
                auto* cell = new QTableWidgetItem(cells[column]);
                if (column <= KindColumn)
                    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
                table_->setItem(row, column, cell);
            }
        }
    table_->resizeColumnsToContents();
    // What an object shows matters most: it keeps the room that the other columns leave, and a
    // long expression wraps instead of running off to the right.
    table_->setColumnWidth(Options, std::min(table_->columnWidth(Options), 140));
    int others = 0;
    for (int column = 0; column < Content; ++column) {
        // A column is never narrower than its caption, and `others` adds up the widths after that
        // correction.
        const int caption = table_->horizontalHeader()->sectionSizeHint(column) + 12;
        table_->setColumnWidth(column, std::max(table_->columnWidth(column), caption));
        others += table_->columnWidth(column);
    }
    // 780 is the table's share of the splitter: with 400 taken by the others this column gets 340,
    // with 600 it gets the minimum of 260.
    table_->setColumnWidth(Content, std::max(260, 780 - others - 40));
    // Has to follow the column widths, since they decide where the text wraps and so how tall a
    // row is.
    table_->resizeRowsToContents();
    filling_ = false;
}

void ReportDesigner::take_cell(int row, int column) {
    if (filling_ || row >= std::ssize(places_))
        return;
    const auto [band, object] = places_[row];
    // Edits go into a copy, so each early return below leaves `layout_` as it was.
    ReportLayout changed = layout_;
    ReportObject& item = changed.bands[band].objects[object];
    const QString text = table_->item(row, column)->text().trimmed();
    bool is_number = true;
    const int units = qRound(text.toDouble(&is_number) * units_per_mm);
    if (column >= Left && column <= Height && !is_number) {
        state_->setText("Rozmer musí byť číslo v milimetroch.");
        return;
    }
    switch (column) {
    case Left: item.hpos = units; break;
    case Top: item.vpos = units; break;
    case Width: item.width = units; break;
    case Height: item.height = units; break;
    case Options: item.options = text.split(' ', Qt::SkipEmptyParts); break;
    case Content: item.expr = text; break;
    default: return;
    }
    try {
        // Writing the layout out and parsing it again puts the edit through the same rules as a
        // file that is loaded. `places_` is not rebuilt afterwards, so it relies on bands and
        // objects keeping their order.
        changed = parse_layout(layout_text(changed), layout_.name);
    } catch (const Error& error) {
        state_->setText(error.text());
        return;
    }
    layout_ = changed;
    refresh_preview();
}

void ReportDesigner::refresh_preview() {
    // Declared before `rows`, which holds a reference to it.
    const DesignScope around(context_.oapp.scope());
    SampleRows rows(context_.workspace.find(alias_), around);
    try {
        preview_->show_document(ravik::render(layout_, rows));
        state_->setText(QString("Strán: %1").arg(preview_->page_count()));
    } catch (const Error& error) {
        // A layout that parses can still fail to render; the error then takes the place of the
        // pages, and editing can go on.
        preview_->show_failure(error.text());
        state_->setText(error.text());
    }
}

bool ReportDesigner::save() {
    try {
        save_layout(layout_, path_);
        return true;
    } catch (const Error& error) {
        context_.dialogs.stop(error.text(), "Návrh zostavy");
        return false;
    }
}

}  // namespace ravik
