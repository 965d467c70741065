/*
 * Takes an invoice's payment or an order's deposit through this computer's register and notes it
 * in the cash movements. `Init` turns the opener's arguments into fields, which the window then
 * edits. `akcia` reads them, inserts a row, lets `pay` reach the device and completes the row once
 * the money is taken; `retval` then answers from `paid`. The kind in `cboco` decides which columns
 * are filled and what the opener gets back, while `formauhr` carries cash or card to the driver
 * and into the row.
 */
#include "ekasa/s_penfauhr.h"

#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/error.h"
#include "schema/cash_movements.h"
#include "schema/cash_registers.h"
#include "schema/partner.h"

namespace ravik {
namespace {

constexpr auto deposit_prefix = "Preddavok ";
// Eleven spaces, the length of "Odberateľ: ", so that the address lines start right under the
// name.
const QString indent(11, u' ');

/// The customer block of a receipt: "Odberateľ: ", the name, and the address under it.
QString customer_block(const Record& customer) {
    return "Odberateľ: " + customer.get(partner::nazov).trimmed() + "\r\n" + indent +
           customer.get(partner::adresa).trimmed() + "\r\n" + indent +
           customer.get(partner::psc).trimmed() + " " + customer.get(partner::mesto).trimmed();
}

}  // namespace

S_penfauhr::S_penfauhr(const Context& context, OutsideForms outside_forms)
    : ckasy(context[r_kasa]), context_(context), outside_forms_(std::move(outside_forms)) {}

void S_penfauhr::set_kind(const QString& kind) {
    cboco = kind;
    lblucel = kind == "F" ? "Číslo uhrádzanej faktúry" : "Číslo zákazky";
}

void S_penfauhr::Init(const Values& arguments) {
    const auto text_at = [&](std::size_t place) -> std::optional<QString> {
        // An argument that is missing and one of another type both read as not given.
        if (place >= arguments.size() || !arguments[place].is(Value::Type::Text))
            return {};
        return arguments[place].as<QString>();
    };
    if (arguments.size() >= 2) {
        txtfaktura = arguments[0].is(Value::Type::Text) ? arguments[0].as<QString>() : QString();
        txtvklad = arguments[1].is(Value::Type::Number) ? arguments[1].as<Decimal>() : Decimal();
        if (const auto code = text_at(2))
            txtprij = *code;
        // The marker stands where an invoice's number would. Without a fourth argument it stays in
        // the number field, which the user can still edit.
        if (txtfaktura.startsWith("ZALOHA")) {
            set_kind("P");
            lbltitle = "Príjem preddavku";
            caption = "Príjem preddavku cez fiskálnu pokladnicu";
        }
    }
    // Read after the kind is settled, because it acts differently on each: for a deposit it
    // replaces the "ZALOHA" marker as the order's number and locks the field, for an invoice it
    // hides the card button. An empty text still counts as given.
    if (const auto document = text_at(3)) {
        cdokladu = document->trimmed();
        if (!is_deposit()) {
            is_card_shown = false;
        } else {
            txtfaktura = *document;
            is_number_enabled = false;
            is_customer_shown = false;
        }
    }
    if (const auto kasa = register_row(context_);
        kasa && kasa->get(s_kasy::typfm).trimmed() == "EUROFISA")
        is_card_shown = false;
}

std::optional<Record> S_penfauhr::find_customer() const {
    // No code or no partner table is not an error: the payment goes on without a customer block.
    if (txtprij.trimmed().isEmpty() || !table_exists(context_, partner::table))
        return {};
    return database_of(context_, partner::table)
        .select_first(partner::table, partner::partner.equals_trimmed(txtprij.trimmed()));
}

QString S_penfauhr::customer_line() const {
    const auto customer = find_customer();
    if (!customer)
        return {};
    return customer->get(partner::nazov).trimmed() + ", " + customer->get(partner::mesto).trimmed();
}

void S_penfauhr::akcia() {
    using namespace s_peniaze;
    if (txtvklad < Decimal()) {  // The amount's field takes no sign.
        context_.dialogs.stop("Prijímaná čiastka nemôže byť záporná.", ccaptionmess);
        return;
    }
    Database& database = database_of(context_, table);
    // The row is there before the register is asked, so that each use of the dialog leaves one.
    const qint64 id = database.insert(
        table, {{username, context_.oapp.cusername}, {datcas, context_.clock.now()}});
    const std::optional<Record> customer = find_customer();
    ctextdole = customer ? customer_block(*customer) : QString();
    const QString text = is_deposit() ? deposit_prefix + txtfaktura : txtfaktura;
    const std::optional<Record> register_ = register_row(context_);
    // A computer without a register counts as paid, so the movement is still recorded in full.
    paid = !register_ || pay(*register_, customer, text);
    if (paid) {
        // The amount goes to one of two columns and the other gets 0. A deposit of 50.00 for order
        // 123 gives `vklad` 0, `zaloha` 50.00 and `ucel` "Preddavok 123"; the same sum for invoice
        // 123 gives `vklad` 50.00, `zaloha` 0 and `ucel` "123".
        Record values{{vklad, is_deposit() ? Decimal() : txtvklad},
                      {zaloha, is_deposit() ? txtvklad : Decimal()},
                      {kasa, ckasy},
                      {ucel, text},
                      {cikarta, formauhr == "K"}};
        values.set(is_deposit() ? zakazka : faktura, txtfaktura);
        // The register has the money now: a failure here must not read as a payment not made,
        // or it would be taken twice.
        try {
            // An update that matches no row raises the same error as a failed write, so a row that
            // has vanished is reported too.
            if (database.update(table, values, id_riadok == id) == 0)
                throw Error("Riadok platby v pokladničných pohyboch chýba.");
        } catch (const Error& error) {
            context_.dialogs.stop(QString("Pokladnica prijala %1, ale do pokladničných pohybov sa "
                                          "platba nezapísala: %2")
                                      .arg(txtvklad.text(2), error.text()),
                                  ccaptionmess);
            // `paid` stays true here, so the dialog closes and the opener still learns that the
            // money was taken.
            has_run = true;
            return;
        }
    }
    has_run = true;
    if (paid && !coznamkoniec.isEmpty())
        context_.dialogs.inform(coznamkoniec, ccaptionmess);
}

bool S_penfauhr::pay(const Record& kasa, const std::optional<Record>& customer,
                     const QString& text) {
    const QString typfm = kasa.get(s_kasy::typfm).trimmed();
    if (device_kind(typfm) == DeviceKind::OutsideForm) {
        const QString form = context_[r_share] ? "r_eurofecr" : "r_eurof";
        try {
            outside_forms_(form, {"UFA", txtvklad, txtfaktura});
            return true;
        } catch (const Error& error) {
            context_.dialogs.stop(
                QString("Pokladnicu typu %1 obsluhuje formulár %2, ktorý nie je k dispozícii, "
                        "platba sa neuskutočnila.\n%3")
                    .arg(typfm, form, error.text()),
                ccaptionmess);
            return false;
        }
    }
    std::unique_ptr<FiskZariadenie> driver =
        make_driver({.context = context_, .kasa = kasa, .partner = customer});
    // No driver means that there is no device to ask, which counts as paid just like having no
    // register.
    if (!driver)
        return true;
    driver->in.ctextdole = ctextdole;
    // Set only when there is a block to print, so that an empty one does not replace what the
    // driver already holds.
    if (!ctextdole.isEmpty())
        driver->in.text_header = ctextdole;
    if (!cdokladu.isEmpty())
        driver->in.text_footer = "(Int. číslo : " + cdokladu + ")";
    return driver->uhrada_fa(text, txtvklad, formauhr);
}

Value S_penfauhr::retval() const {
    if (is_deposit())
        return paid ? txtvklad : Decimal();
    return paid;
}

}  // namespace ravik
