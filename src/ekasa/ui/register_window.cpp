/*
 * Builds a window from the operations listed for this computer's register and runs the chosen one.
 * The `needs` bits of the operations decide which groups of fields exist and which group holds
 * each button. All fields are bound to `given_`, which every operation receives and may write to,
 * so a sale can leave a value for a later refund. A click goes through `perform`, which makes a
 * new driver, locks the window for the duration and shows either the answer or a message.
 */
#include "ekasa/ui/register_window.h"

#include "ekasa/ui/waiting.h"
#include "hlavna/editors.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "schema/cash_registers.h"
#include "schema/zakazka.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>

namespace ravik {
namespace {

constexpr int buttons_in_row = 4;

}  // namespace

// The window works with its own context, in which `dialogs_` and the waiting widget replace the
// caller's. `perform` relies on this to notice whether an operation has said anything.
RegisterWindow::RegisterWindow(const Context& context, QWidget* parent)
    : Frm_dialog(context, "Fiškálna pokladnica", parent), waiting_(new Waiting),
      dialogs_(context.dialogs), context_{context.oapp,  context.workspace, context.settings,
                                          context.clock, dialogs_,          *waiting_},
      answer_(make_label({})) {
    // Without a register the type is an empty string, and the heading tells the user where to set
    // one up.
    const std::optional<Record> row = register_row(context_);
    const QString typfm = row ? row->get(s_kasy::typfm).trimmed() : QString();
    QLabel* heading = make_label(
        row ? translated("Pokladnica %1, zariadenie %2")
                  .arg(row->get(s_kasy::kasa).trimmed(), typfm)
            : translated("Tento počítač nemá pokladnicu.") + '\n' +
                  translated(
                      "Pokladnica sa zakladá v Správa → Číselníky → Doklady a "
                      "sklad → Pokladnice a tomuto počítaču sa určuje v Správa → Nastavenia → "
                      "Pokladnica; platí od ďalšieho prihlásenia."));
    heading->setWordWrap(true);  // Or the hint alone makes the window as wide as the screen.
    add(heading);
    const RegisterOperations operations = register_operations(typfm);
    if (row && operations.empty())
        add(make_label(translated("Pokladnica tohto počítača nemá fiškálne zariadenie.")));

    // Operations that read no field come first; each other one sits with the fields it reads.
    add(buttons_of(operations, needs_nothing));
    // The union of the bits decides which groups are built, so a field that no operation reads is
    // not shown.
    unsigned needs = needs_nothing;
    for (const RegisterOperation& operation : operations)
        needs |= operation.needs;
    add_fields(needs, operations);
    add(waiting_);
    answer_->setWordWrap(true);
    answer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    answer_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* answer_area = new QScrollArea;
    answer_area->setWidget(answer_);
    answer_area->setWidgetResizable(true);
    answer_area->setFrameShape(QFrame::NoFrame);
    answer_area->setMinimumSize(520, 140);
    add(answer_area, 1);
    add_cancel("Zavrieť");
    fields().refresh();
}

QWidget* RegisterWindow::buttons_of(const RegisterOperations& operations, unsigned group) {
    auto* buttons = new QWidget;
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    int place = 0;
    for (const RegisterOperation& operation : operations) {
        // An operation belongs to the first group of fields that it reads.
        const unsigned first = operation.needs & ~(operation.needs - 1);
        // The expression keeps the lowest set bit. An operation with needs 6, order and UID, gives
        // 2 and lands in the order's group; needs 0 gives 0, which is the group without fields.
        // Each operation thus matches a single group and gets at most one button.
        if (first != group)
            continue;
        QPushButton* button = make_button(operation.caption);
        button->setToolTip(translated(operation.tooltip));
        // The operation is captured by value, because the list is local to the constructor and
        // gone by the time of a click. It does not run while the fields cannot be finished.
        connect_guarded(button, &QPushButton::clicked, this, context_.dialogs, [this, operation] {
            if (fields().finish())
                perform(operation);
        });
        // With four to a row, the sixth button, place 5, goes to row 1, column 1.
        grid->addWidget(button, place / buttons_in_row, place % buttons_in_row);
        ++place;
    }
    for (int column = 0; column < buttons_in_row; ++column)
        grid->setColumnStretch(column, 1);
    return buttons;
}

// Collects the groups first and places them at the end, because the layout depends on how many
// there are. Each group holds its fields and, under them, the buttons whose lowest bit is the one
// given to `buttons_of`.
void RegisterWindow::add_fields(unsigned needs, const RegisterOperations& operations) {
    Binder& f = fields();
    const auto always = [](const char* label, const QString& tooltip = {}) {
        return FieldOptions{.label = label, .editable = Editable::Always, .tooltip = tooltip};
    };
    std::vector<QWidget*> groups;
    // This local `add` hides the dialog's own, which is why the calls below that fill the window
    // name `Frm_dialog::add`.
    const auto add = [&groups](QWidget* group) { groups.push_back(group); };
    if (needs & needs_suma)
        add((new Group("Vklad a výber hotovosti"))
                ->row({f.variable("suma", given_.suma, new Txtcislo(types::number(10, 2)),
                                  always("Suma"))})
                ->row({buttons_of(operations, needs_suma)}));
    // Order and UID share one group: an operation that reads both has the order's bit as its
    // lowest, so its button is found under `needs_zakazka`.
    if (needs & (needs_zakazka | needs_uid)) {
        auto* sale = new Group("Predaj položiek zákazky");
        if (needs & needs_zakazka)
            sale->row(
                {f.variable("zakazka", given_.zakazka,
                            new Txttextbox(zakazka::zakazka.type().width), always("Zákazka"))});
        if (needs & needs_uid)
            sale->row({f.variable(
                "uid_ret", given_.uid_ret, new Txttextbox(40),
                always("UID vracaného dokladu", "Po predaji sa sem doplní UID jeho dokladu."))});
        sale->row({buttons_of(operations, needs_zakazka)});
        add(sale);
    }
    if (needs & needs_period) {
        // Set before the editors are bound, so the period starts out as today on both ends.
        given_.od = given_.po = context_.clock.now().date();
        add((new Group("Obdobie"))
                ->row({f.variable("od", given_.od, new Txtdatum(context_.clock), always("Od")),
                       f.variable("po", given_.po, new Txtdatum(context_.clock), always("Do"))})
                ->row({buttons_of(operations, needs_period)}));
    }
    if (needs & needs_text)
        add((new Group("Displej zákazníka"))
                ->row({f.variable("text", given_.text, new Txttextbox(40), always("Text"))})
                ->row({buttons_of(operations, needs_text)}));
    if (needs & needs_receipt) {
        given_.datum = context_.clock.now().date();
        add((new Group("Kópia dokladu podľa dátumu a čísla"))
                ->row({f.variable("datum", given_.datum, new Txtdatum(context_.clock),
                                  always("Dátum")),
                       f.variable("cislo", given_.cislo, new Txttextbox(10),
                                  always("Číslo dokladu"))})
                ->row({buttons_of(operations, needs_receipt)}));
    }
    if (needs & needs_nedanovy)
        add((new Group("Nedaňový doklad"))
                ->row({f.variable("nedanovy", given_.nedanovy, new Edtbox(3, 400), always("Text"))})
                ->row({buttons_of(operations, needs_nedanovy)}));
    // Many groups stand in two columns, so that the window still fits a small screen.
    if (groups.size() <= 2) {
        for (QWidget* group : groups)
            Frm_dialog::add(group);
        return;
    }
    auto* columns = new QWidget;
    auto* grid = new QGridLayout(columns);
    grid->setContentsMargins(0, 0, 0, 0);
    // Rounds up, so the left column takes the odd group. Five groups give 3 rows: 0 to 2 fill the
    // left column from the top, 3 and 4 the right one.
    const int rows = int(groups.size() + 1) / 2;
    for (int at = 0; at < int(groups.size()); ++at)
        grid->addWidget(groups[at], at % rows, at / rows);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    Frm_dialog::add(columns);
}

void RegisterWindow::perform(const RegisterOperation& operation) {
    // The previous answer goes first, so that it cannot be taken for the result of an operation
    // that fails.
    answer_->clear();
    // The register's row is read again for each operation instead of being kept from the
    // constructor.
    const std::optional<Record> row = register_row(context_);
    if (!row)
        return context_.dialogs.stop(nespravne_erp, windowTitle());
    std::unique_ptr<FiskZariadenie> driver = make_driver({.context = context_, .kasa = *row});
    if (!driver)
        return context_.dialogs.inform("Pokladnica tohto počítača nemá fiškálne zariadenie.",
                                       windowTitle());
    setEnabled(false);
    // Runs on every way out, also after an exception. The refresh brings values that the operation
    // wrote into `given_`, such as the UID of a sale, into the editors.
    const auto usable = qScopeGuard([this] {
        setEnabled(true);
        fields().refresh();
    });
    // Remembered before the run: if the count is unchanged after a failure, the user has been told
    // nothing and the general message below is shown. When the driver has spoken, no second
    // message follows.
    const int told = dialogs_.told;
    const OperationOutcome outcome = operation.run(*driver, context_, given_);
    // An empty text is a success with nothing to show, and the answer stays blank.
    if (outcome && !outcome->isEmpty())
        answer_->setText(translated(*outcome));
    // Every failed operation says something, also where the device gave nothing to tell.
    if (!outcome && dialogs_.told == told)
        context_.dialogs.stop(QString("Operácia „%1“ sa neuskutočnila, pokladnica neoznámila "
                                      "dôvod. Skontrolujte jej stav.")
                                  .arg(translated(operation.caption)),
                              windowTitle());
}

}  // namespace ravik
