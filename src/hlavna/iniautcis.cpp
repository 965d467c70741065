/*
 * Edits one number series in one of two modes, which Init chooses. In bound mode changed writes
 * each finished edit into the host's row through bound_row_. In catalogue mode the widgets alone
 * hold the values between Init and release, and each of these opens the table in a workspace of
 * its own. Both modes share read and write, which get their column names from columns. refreshing_
 * keeps values set by the code from being taken for the user's edits.
 */
#include "hlavna/iniautcis.h"

#include "frame/data_workspace.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "hlavna/editors.h"
#include "hlavna/layout.h"
#include "hlavna/look.h"
#include "platform/core/text.h"
#include "schema/table_lists.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ravik {
namespace {

constexpr int most_digits = 9;  ///< The template's column for the count has room for one digit.

QString placeholders_tip(const QString& application) {
    return translated("Môžete použiť zástupné znaky :") + "\r\n" +
           translated(application == "U"
                          ? "'rr','rrrr' - budú nahradené nastaveným rokom spracovania"
                          : "'rr','rrrr' - budú nahradené rokom z dátumu zaúčtovania") +
           "\r\n" + translated("'mm' - budú nahradené mesiacom z dátumu zaúčtovania");
}

}  // namespace

/// The columns of the edited series in the settings row.
struct Iniautcis::Columns {
    QString on, prefix, suffix, digits, right, target;
};

// The result depends on bound_, so Init settles the mode before asking. Series 3 gives "othautcis"
// in bound mode, but in catalogue mode it falls together with the second as "ineautcis". The third
// series has no target column, hence the empty name.
Iniautcis::Columns Iniautcis::columns() const {
    const int series = bound_ ? nportab : nportab == 1 ? 1 : 2;
    const QString part = series == 1 ? "dok" : series == 2 ? "ine" : "oth";
    return {part + "autcis", part + "pred",   part + "za",
            part + "pocnul", part + "vpravo", series == 3 ? QString() : part + "prem"};
}

Iniautcis::Iniautcis(const Context& context, QWidget* parent)
    : QWidget(parent), chkcizap(new Chkcheckbox(translated("Doklad"))), txtpred(new Txttextbox(5)),
      txtza(new Txttextbox(5)), sppnul(new QSpinBox), lbllabel2(make_label(translated("číslic"))),
      chkvpravo(new Chkcheckbox(translated("Ci vpravo"))), txtpriklad(new QLineEdit),
      lbllabel1(make_label("...")), context_(context) {
    const QString tip = placeholders_tip(context.oapp.ctypapl);
    txtpred->setToolTip(tip);
    txtza->setToolTip(tip);
    txtpred->set_characters(6);
    txtza->set_characters(6);
    sppnul->setRange(0, most_digits);
    sppnul->setToolTip(translated("Počet číslic"));
    txtpriklad->setReadOnly(true);
    txtpriklad->setMaxLength(10);
    txtpriklad->setFocusPolicy(Qt::NoFocus);
    txtpriklad->setToolTip(translated("Príklad prvého čísla"));
    chkvpravo->hide();

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins({});
    line->addWidget(lbllabel1);
    line->addWidget(chkcizap);
    line->addWidget(txtpred);
    line->addWidget(sppnul);
    line->addWidget(lbllabel2);
    line->addWidget(txtza);
    line->addWidget(chkvpravo);
    line->addWidget(txtpriklad, 1);

    for (Editor* editor : std::initializer_list<Editor*>{chkcizap, txtpred, txtza, chkvpravo}) {
        editor->on_finish = [this](bool) {
            changed();
            return true;
        };
        // While the user types, only the example and the limits follow; the row is written when
        // the edit is finished.
        editor->on_edit = [this] { refresh(); };
    }
    // valueChanged also fires when the code sets the value or lowers the maximum, which is why
    // changed looks at refreshing_.
    connect(sppnul, &QSpinBox::valueChanged, this, [this] { changed(); });
}

Iniautcis::~Iniautcis() = default;

// Compares trimmed upper-case aliases, and returns null when none matches. Returning from inside
// the loop leaves the table standing on the row found, so the pointer to the table serves as that
// row.
Cursor* Iniautcis::catalogue_row(Workspace& workspace) const {
    Cursor& table = workspace[dabacis::table];
    const QString key = upper(cmenodab.trimmed());
    // The whole alias: a key that merely begins another table's alias is not that table's.
    for (Cursor& row : table)
        if (upper(row.get(dabacis::alias).trimmed()) == key)
            return &table;
    return nullptr;
}

void Iniautcis::Init(const QString& document_type) {
    if (!document_type.isEmpty())
        ctypobratu = document_type;
    bound_ = !document_type.isEmpty() || upper(culozhodn.trimmed()) != "DABACIS";
    if (bound_) {
        Cursor& table = opendbf(context_, culozhodn.trimmed().toLower());
        // The cursor belongs to the host's workspace and is not owned here, so the table has to
        // stay open as long as the widget can write to it.
        bound_row_ = &table;
        chkvpravo->setEnabled(table.structure().find_field(columns().right) != nullptr);
        read(table);
        return refresh();
    }
    const DataWorkspace own(context_);
    opendbf(own, dabacis::table);
    Cursor* row = catalogue_row(own.context().workspace);
    if (!row && culozhodn.trimmed() == dabacis::table) {
        Cursor& catalogue = own.context().workspace[dabacis::table];
        // The new row holds only its alias, and is committed at once because release opens the
        // table anew and writes only to a row it finds there.
        catalogue.append({{dabacis::alias, upper(cmenodab.trimmed())}});
        catalogue.commit();
        row = &catalogue;
    }
    if (row)
        read(*row);
    refresh();
}

void Iniautcis::read(const Cursor& row) {
    const Columns c = columns();
    const auto value = [&](const QString& column) {
        // A column that the table lacks reads as an empty value instead of failing.
        return row.has(ColumnInfo(column)) ? row.value(ColumnInfo(column)) : Value();
    };
    // Without this, setting the digits would run changed, which in bound mode would write
    // half-read widgets back into the row.
    refreshing_ = true;
    chkcizap->set_value(value(c.on).as<bool>());
    txtpred->set_value(value(c.prefix).text().trimmed());
    txtza->set_value(value(c.suffix).text().trimmed());
    sppnul->setValue(value(c.digits).as<int>());
    chkvpravo->set_value(value(c.right).as<bool>());
    refreshing_ = false;
}

void Iniautcis::write(Cursor& row) const {
    const Columns c = columns();
    Record values{Cell(c.on, chkcizap->value()), Cell(c.prefix, txtpred->value().text().trimmed()),
                  Cell(c.suffix, txtza->value().text().trimmed()), Cell(c.digits, sppnul->value())};
    // The alignment column is written only where the table has it, and the name of the numbered
    // column only in catalogue mode.
    if (row.structure().find_field(c.right))
        values.set(Cell(c.right, chkvpravo->value()));
    if (!bound_ && !c.target.isEmpty())
        values.set(Cell(c.target, cmenopola.trimmed()));
    row.set(values);
}

void Iniautcis::changed() {
    if (refreshing_)
        return;
    // Comes before the write because it may lower the digits to the limit, and the row must get
    // the lowered count.
    refresh();
    // A host past the last row has nothing to write to; the widgets are still brought up to date.
    if (bound_ && bound_row_ && !bound_row_->at_end())
        write(*bound_row_);
}

// With a width of 10, prefix "FV" and suffix "/26" leave 10 - 2 - 3 = 5 digits. Affixes longer
// than the width give 0, and with none at all the 10 is cut to 9.
int Iniautcis::digit_limit() const {
    const int limit = npocznakov - int(txtpred->value().text().trimmed().size()) -
                      int(txtza->value().text().trimmed().size());
    return std::clamp(limit, 0, most_digits);
}

// Prefix "FV", 4 digits and suffix "/A" give "FV0001/A"; with 0 digits only the prefix and suffix
// remain. Right alignment fills with blanks on the left up to npocznakov, and leaves a longer text
// whole.
QString Iniautcis::priklad() const {
    const int digits = sppnul->value();
    QString example = txtpred->value().text().trimmed() +
                      (digits > 0 ? QString("1").rightJustified(digits, u'0') : QString()) +
                      txtza->value().text().trimmed();
    if (chkvpravo->value().as<bool>())
        example = example.rightJustified(npocznakov, u' ');
    return example;
}

void Iniautcis::refresh() {
    const bool on = chkcizap->value().as<bool>();
    txtpred->set_editable(on && isEnabled());
    txtza->set_editable(on && isEnabled());
    sppnul->setEnabled(on && isEnabled());
    // The former value is put back, not false, so that a refresh started while read is filling the
    // widgets does not end its protection early.
    const bool was_refreshing = std::exchange(refreshing_, true);
    sppnul->setMaximum(digit_limit());  // Lowers a count above the limit.
    refreshing_ = was_refreshing;
    // Must follow the new maximum, so that the example shows the lowered count.
    txtpriklad->setText(priklad());
}

void Iniautcis::release() {
    // In bound mode the row already has every change. A null lcizapis means saving is allowed.
    if (bound_ || (lcizapis && !*lcizapis))
        return;
    const DataWorkspace own(context_);
    opendbf(own, dabacis::table);
    // If the alias has no row, nothing is saved.
    if (Cursor* row = catalogue_row(own.context().workspace)) {
        write(*row);
        row->commit();
    }
}

}  // namespace ravik
