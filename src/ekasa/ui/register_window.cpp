#include "ekasa/ui/register_window.h"

#include "ekasa/ui/waiting.h"
#include "hlavna/editors.h"
#include "hlavna/look.h"
#include "schema/cash_registers.h"

#include <QGridLayout>
#include <QPushButton>

namespace ravik {

RegisterWindow::RegisterWindow(const Context& context, QWidget* parent)
    : Frm_dialog(context, "Fiškálna pokladnica", parent),
      waiting_(new Waiting), context_{context.oapp,  context.workspace, context.settings,
                                      context.clock, context.dialogs,   *waiting_},
      answer_(make_label({})) {
    const std::optional<Record> row = register_row(context_);
    QLabel* which = make_label(
        row ? translated("Pokladnica %1, zariadenie %2")
                  .arg(row->get(s_kasy::kasa).trimmed(), row->get(s_kasy::typfm).trimmed())
            : translated("Tento počítač nemá pokladnicu."));
    add(which);

    Binder& f = fields();
    add((new Group("Vklad a výber hotovosti"))
            ->row({f.variable("suma", amount_, new Txtcislo(types::number(10, 2)),
                              {.label = "Suma", .editable = Editable::Always})}));

    struct Operation {
        const char* caption;
        const char* tooltip;
        std::function<bool(FiskZariadenie&)> run;
        const char* done;
    };
    const Operation operations[] = {
        {"Test pripojenia", "Overí, či pokladnica odpovedá.",
         [](FiskZariadenie& d) { return d.test_pripojenia(true); }, ""},
        {"X uzávierka", "Vytlačí priebežnú uzávierku.",
         [](FiskZariadenie& d) { return d.x_duzaver(); }, "X uzávierka bola vytlačená."},
        {"Z uzávierka", "Uzavrie deň a vytlačí dennú uzávierku.",
         [](FiskZariadenie& d) { return d.z_duzaver(); }, "Deň bol uzavretý."},
        {"Kópia dokladu", "Vytlačí kópiu posledného dokladu.",
         [](FiskZariadenie& d) { return d.kopia_doklad(); }, "Kópia dokladu bola vytlačená."},
        {"Vklad", "Vloží sumu do zásuvky.", [this](FiskZariadenie& d) { return d.vklad(amount_); },
         "Vklad bol zaevidovaný."},
        {"Výber", "Vyberie sumu zo zásuvky.",
         [this](FiskZariadenie& d) { return d.vyber(amount_); }, "Výber bol zaevidovaný."},
        {"Stav zásuvky", "Ukáže dnešné sumy podľa pokladnice.",
         [this](FiskZariadenie& d) {
             if (!d.x_datastate())
                 return false;
             show_figures(d.x);
             return true;
         },
         ""},
    };
    auto* buttons = new QWidget;
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    int place = 0;
    for (const Operation& operation : operations) {
        QPushButton* button = make_button(operation.caption);
        button->setToolTip(translated(operation.tooltip));
        const auto run_it = operation.run;
        const QString done = operation.done;
        connect(button, &QPushButton::clicked, this, [this, run_it, done] {
            if (fields().finish())
                perform(run_it, done);
        });
        button->setEnabled(row.has_value());
        grid->addWidget(button, place / 4, place % 4);
        ++place;
    }
    add(buttons);
    add(waiting_);
    answer_->setWordWrap(true);
    answer_->setMinimumWidth(420);
    add(answer_, 1);
    add_cancel("Zavrieť");
    f.refresh();
}

void RegisterWindow::perform(const std::function<bool(FiskZariadenie&)>& operation,
                             const QString& done) {
    answer_->clear();
    const std::optional<Record> row = register_row(context_);
    if (!row)
        return context_.dialogs.stop(nespravne_erp, windowTitle());
    std::unique_ptr<FiskZariadenie> driver = make_driver({.context = context_, .kasa = *row});
    if (!driver)
        return context_.dialogs.inform("Pokladnica tohto počítača nemá fiškálne zariadenie.",
                                       windowTitle());
    setEnabled(false);
    const bool ok = operation(*driver);
    setEnabled(true);
    if (ok && !done.isEmpty())
        answer_->setText(translated(done));
}

void RegisterWindow::show_figures(const DayFigures& x) {
    const struct {
        const char* caption;
        Decimal value;
        bool is_count = false;
    } lines[] = {
        {"Tržba", x.x_trzba},
        {"Vrátené", x.x_refund},
        {"Počet dokladov", x.x_doklady, true},
        {"Úhrady faktúr", x.x_faktury},
        {"Kartou", x.x_karta},
        {"Šekmi", x.x_sek},
        {"Hotovosť", x.x_hot},
        {"Vklady", x.x_vklad},
        {"Výbery", x.x_vyber},
        {"V zásuvke na začiatku", x.x_zasuvka_ps},
        {"V zásuvke teraz", x.x_zasuvka_ks},
    };
    QStringList text;
    // Amounts are written as the fields write them: with a decimal comma.
    for (const auto& [caption, value, is_count] : lines)
        text << translated(caption) + ": " +
                    (is_count ? value.text() : value.text(2).replace('.', ','));
    answer_->setText(text.join('\n'));
}

}  // namespace ravik
