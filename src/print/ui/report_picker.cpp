/*
 * Fills a list from a report catalogue and turns the selected row and the button pressed into a
 * ReportChoice. The constructor copies what it needs into the list items and closes the catalogue
 * again, so nothing later reads it. The buttons lead to choose(), which asks for a file or an
 * address where the output needs one and then stores choice_. A caller finds choice() empty when
 * nothing was chosen.
 */
#include "print/ui/report_picker.h"

#include "frame/opendbf.h"
#include "schema/reports.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QListWidget>

namespace ravik {

ReportPicker::ReportPicker(const Context& context, const QString& crepodaba, const QString& kinds,
                           QWidget* parent)
    : Frm_dialog(context, "Výber tlačovej zostavy", parent), list_(new QListWidget) {
    Cursor& reports = opendbf_copy(context, crepodaba.isEmpty() ? "servrepo" : crepodaba);
    for (Cursor& row : reports) {
        const bool offered = report_group_offered(row.get_or(servrepo::skupina, QString()), kinds);
        const QString name = row.get(servrepo::report1).trimmed();
        if (!offered || name.isEmpty())
            continue;
        auto* item = new QListWidgetItem(row.get(servrepo::text).trimmed() + "   (" + name + ")");
        // The bare name travels with the item, so choose() need not parse it back out of the
        // label.
        item->setData(Qt::UserRole, name);
        list_->addItem(item);
    }
    context.workspace.close(reports.alias());
    // On an empty list this selects nothing, and choose() then returns without a choice.
    list_->setCurrentRow(0);
    list_->setMinimumSize(420, 260);
    add(new QLabel("Zostava:"));
    add(list_, 1);
    connect(list_, &QListWidget::itemActivated, this,
            [this] { choose(ReportChoice::Output::Print); });
    add_button(
        "Náhľad", [this] { choose(ReportChoice::Output::Preview); }, "preview");
    add_button(
        "Do PDF…", [this] { choose(ReportChoice::Output::Pdf); }, "pdf");
    add_button(
        "E-mailom…", [this] { choose(ReportChoice::Output::Mail); }, "mail");
    add_button(
        "Tabuľka…", [this] { choose(ReportChoice::Output::Spreadsheet); }, "excel");
    add_button(
        "Prehľad", [this] { choose(ReportChoice::Output::Overview); }, "browse");
    add_ok("Tlačiť", [this] {
        choose(ReportChoice::Output::Print);
        return choice_.has_value();
    });
    add_cancel();
}

void ReportPicker::choose(ReportChoice::Output output) {
    const QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    ReportChoice chosen{item->data(Qt::UserRole).toString(), output, {}};
    if (output == ReportChoice::Output::Pdf) {
        chosen.target = QFileDialog::getSaveFileName(
            this, "Uložiť zostavu do PDF", chosen.report.toLower() + ".pdf", "PDF (*.pdf)");
        // A cancelled file dialog gives an empty path; choice_ stays as it was and the picker
        // stays open.
        if (chosen.target.isEmpty())
            return;
    } else if (output == ReportChoice::Output::Mail) {
        chosen.target = QInputDialog::getText(this, "Odoslať zostavu", "E-mailová adresa:");
        if (chosen.target.trimmed().isEmpty())
            return;
    }
    choice_ = chosen;
    // Print leaves accept() out, because the handler given to add_ok reports success through its
    // return value.
    if (output != ReportChoice::Output::Print)
        accept();
}

}  // namespace ravik
