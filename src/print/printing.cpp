#include "print/printing.h"

#include "forms/order_session.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/order_codes.h"
#include "schema/reports.h"
#include "schema/service_lists.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"

namespace ravik {

namespace {

constexpr auto sheet_catalogue = "servrepo";
constexpr auto mail_copy = "V_PRIJZEM";
constexpr auto text_sheet = "V_PRIJZAK";
/// The code with which the system refuses a printer name that it does not know.
constexpr int unknown_printer = 1801;

QString transport_name(const Context& context, const QString& code) {
    if (code.trimmed().isEmpty() || code.trimmed() == in_person)
        return "Osobne";
    const auto row =
        context.database().select_first(v_preprava::table, v_preprava::doprvyd == code);
    return row ? row->get(v_preprava::popis).trimmed() : code.trimmed();
}

std::optional<Record> guarantor_of(const Context& context, const Row& order) {
    const QString id = order.get(zakazka::id_garant).trimmed();
    if (id.isEmpty())
        return std::nullopt;
    return context.database().select_first(v_garant::table, v_garant::id_garant == id);
}

/// The form's context, with settings switched for the print as the order form switches them, and
/// put back when it ends. `v_prdos` keeps what it was given.
class PrinterSwitch {
public:
    explicit PrinterSwitch(Settings& settings)
        : settings_(settings), protaz_(settings[e_protaz]), prdefa_(settings[e_prdefa]) {
        settings.set(e_protaz, settings[v_protaz]);
        settings.set(e_prdefa, settings[e_prdlpr]);
        settings.set(v_prdos, settings[e_prdldos]);
    }
    ~PrinterSwitch() {
        settings_.set(e_protaz, protaz_);
        settings_.set(e_prdefa, prdefa_);
    }
    Q_DISABLE_COPY_MOVE(PrinterSwitch)

private:
    Settings& settings_;
    bool protaz_;
    QString prdefa_;
};

PrintHost host_of(RecordForm& form, const FormReports& reports) {
    PrintHost host;
    host.crepodaba = reports.crepodaba;
    host.calias = form.calias;
    host.creport = reports.creport;
    host.one_record = form.row().record();
    return host;
}

/// The guarantor whose language and intake text the order's sheet prints, where it prints them.
std::optional<Record> sheet_guarantor(const Context& context, const Row& order) {
    const auto names = profile_of_order(order, context.settings).sheet_names_guarantor;
    if (names && !names(order))
        return {};
    return guarantor_of(context, order);
}

/// The texts that a service sheet prints besides the order's row: the guarantor's intake text, the
/// ways of transport and the contract texts that the order form's profile names.
Settings sheet_texts(const Context& context, const Row& order) {
    Settings texts;
    const std::optional<Record> guarantor = sheet_guarantor(context, order);
    texts.set("pxprijtext", guarantor ? guarantor->get(v_garant::prijtext).trimmed() : QString());
    texts.set("pxprijem", transport_name(context, order.get(zakazka::doprprij)));
    texts.set("pxvydaj", transport_name(context, order.get(zakazka::doprvyd)));
    for (const auto& [name, file] : profile_of_order(order, context.settings).contract_texts) {
        const auto path = context.oapp.find_on_path(file);
        texts.set(name, path ? read_shop_text(*path) : QString());
    }
    return texts;
}

/// The report name with the guarantor's language, as "v_prijzak_HU", when the order has one.
QString guarantor_variant(const Context& context, const Row& order, const QString& report) {
    const std::optional<Record> guarantor = sheet_guarantor(context, order);
    const QString language = guarantor ? guarantor->get(v_garant::langtlac).trimmed() : QString();
    return language.isEmpty() ? report : report + "_" + language;
}

/// The reports that the order's own form offers, when it does not offer this one that the
/// catalogue has; nothing otherwise. A sheet of another configuration misses what that
/// configuration's form gives it.
std::optional<QStringList> sheets_of_its_form(const Context& context, const Row& order,
                                              const QString& report) {
    const QString kinds = profile_of_order(order, context.settings).creports;
    Cursor& catalogue = opendbf_copy(context, sheet_catalogue);
    QStringList offered;
    bool is_foreign = false;
    for (Cursor& row : catalogue) {
        const QString name = row.get(servrepo::report1).trimmed().toUpper();
        const bool is_offered =
            report_group_offered(row.get_or(servrepo::skupina, QString()), kinds);
        if (is_offered && !name.isEmpty())
            offered << name;
        if (name == report.trimmed().toUpper())
            is_foreign = !is_offered;
    }
    context.workspace.close(catalogue.alias());
    return is_foreign ? std::optional(offered) : std::nullopt;
}

}  // namespace

bool report_group_offered(const QString& group, const QString& kinds) {
    return kinds.isEmpty() || group.trimmed().isEmpty() ||
           std::ranges::any_of(kinds, [&](QChar kind) { return group.contains(kind); });
}

bool Printing::run(Otlac& otlac, PrintAction action, const QString& report,
                   const FormReports& reports,
                   const std::function<QString(const QString& chosen)>& variant) {
    switch (action) {
    case PrintAction::Print: otlac.tlac(report); break;
    case PrintAction::Preview: otlac.tlpreview(report); break;
    case PrintAction::Export: {
        QString file;
        if (reports.cemail.trimmed().isEmpty()) {
            file = choose_file ? choose_file(report.toLower() + ".pdf") : QString();
            if (file.isEmpty())
                return false;
        }
        otlac.cpredmet = reports.cpopisrepo;
        otlac.tlexport(report, file, reports.cemail);
        break;
    }
    case PrintAction::Choose: {
        if (!choose)
            throw Error("Výber zostavy nie je dostupný.");
        const auto choice = choose(otlac.context(), reports.crepodaba, reports.creports);
        if (!choice)
            return false;
        const QString chosen = variant ? variant(choice->report) : choice->report;
        switch (choice->output) {
        case ReportChoice::Output::Preview: otlac.tlpreview(chosen); break;
        case ReportChoice::Output::Pdf: otlac.tlexport(chosen, choice->target, {}); break;
        case ReportChoice::Output::Mail: otlac.tlexport(chosen, {}, choice->target); break;
        default: otlac.tlac(chosen);
        }
        break;
    }
    }
    return otlac.lciok;
}

bool Printing::print(PrintAction action, RecordForm& form, const FormReports& reports) {
    if (dynamic_cast<OrderSession*>(&form))
        return print_order(action, form, reports);
    Otlac otlac(form.context(), devices_);
    otlac.host = host_of(form, reports);
    return run(otlac, action, reports.creport, reports);
}

bool Printing::print_order(PrintAction action, RecordForm& form, const FormReports& reports) {
    auto& order = dynamic_cast<OrderSession&>(form);
    const Context& context = form.context();
    Otlac otlac(context, devices_);
    otlac.host = host_of(form, reports);
    otlac.host.crepodaba =
        reports.crepodaba.isEmpty() ? QString(sheet_catalogue) : reports.crepodaba;
    otlac.host.texts = sheet_texts(context, form.row());
    for (const QString& name : order.contract_texts.names())
        otlac.host.texts.set(name, *order.contract_texts.find(name));
    const QString report = guarantor_variant(context, form.row(), reports.creport);
    if (action == PrintAction::Print && !reports.printer.trimmed().isEmpty()) {
        // A label goes to its own printer as it is: no language variant, no text mode, no asking.
        // A printer that is not there is reported, and the label goes through the printer dialog.
        const QString printer = reports.printer.trimmed();
        const bool is_there = devices_.has_printer(printer);
        if (!is_there)
            context.dialogs.stop(
                "Pri nastavení tlačiarne na tlač etikiet \"" + printer +
                    "\" sa vyskytla chyba. Kód chyby: " + QString::number(unknown_printer),
                "Chyba");
        const PrinterSwitch switched(context.settings);
        context.settings.set(e_protaz, !is_there);
        context.settings.set(e_prdefa, is_there ? printer : QString());
        return run(otlac, action, reports.creport, reports);
    }
    // The form's own report is the variant while the action runs: a report missing from the
    // catalogue, or chosen in the picker under the form's name, prints in the guarantor's language.
    otlac.host.creport = report;
    switch (action) {
    case PrintAction::Print: {
        const PrinterSwitch switched(context.settings);
        if (context[v_prdos]) {
            otlac.ltlacdos = true;
            return run(otlac, action, text_sheet, reports);
        }
        return run(otlac, action, report, reports);
    }
    case PrintAction::Export: {
        const PrinterSwitch switched(context.settings);
        FormReports mailed = reports;
        if (mailed.cpopisrepo.isEmpty())
            mailed.cpopisrepo = "Servisný list " + order.number();
        // Never a language variant: the copy goes to the customer's own address.
        return run(otlac, action, mail_copy, mailed);
    }
    default:
        // The sheet chosen in the picker prints in the guarantor's language too; another report
        // of the group, or the variant itself, as it is.
        return run(otlac, action, report, reports, [&](const QString& chosen) -> QString {
            return same_name(chosen.trimmed(), reports.creport.trimmed()) ? report : chosen;
        });
    }
}

void Printing::e_reposa(const Context& context, Cursor& rows, const ListReports& reports) {
    if (!choose)
        throw Error("Výber zostavy nie je dostupný.");
    const auto choice = choose(context, reports.crepodaba, reports.creports);
    if (!choice)
        return;
    Otlac otlac(context, devices_);
    otlac.host.crepodaba = reports.crepodaba;
    otlac.host.calias = rows.alias();
    otlac.host.pfilter = reports.pfilter;
    otlac.host.porder = rows.order();
    otlac.host.texts.set("e_tlpodm", reports.e_tlpodm);
    otlac.cselected = rows.alias();
    switch (choice->output) {
    case ReportChoice::Output::Print: otlac.tlac(choice->report); break;
    case ReportChoice::Output::Preview: otlac.tlpreview(choice->report); break;
    case ReportChoice::Output::Pdf: otlac.tlexport(choice->report, choice->target, {}); break;
    case ReportChoice::Output::Mail: otlac.tlexport(choice->report, {}, choice->target); break;
    case ReportChoice::Output::Spreadsheet:
    case ReportChoice::Output::Overview:
        // These take the report from the catalogue's current row.
        otlac.aktivujreport(choice->report, true);
        if (Cursor* catalogue = otlac.catalogue())
            if (!catalogue->find(servrepo::report1 == choice->report.trimmed().toUpper()))
                catalogue->first();
        if (choice->output == ReportChoice::Output::Overview)
            otlac.prehlad();
        else
            otlac.exportexcel();
    }
}

bool print_order_to_pdf(const Context& context, const QString& report, const QString& number,
                        const QString& pdf) {
    Cursor* orders = try_opendbf(context, zakazka::table);
    if (!orders || number.trimmed().isEmpty() ||
        !orders->find(zakazka::zakazka == number.trimmed())) {
        context.dialogs.stop("Zákazka " + number.trimmed() + " neexistuje.", "Tlač zostavy");
        return false;
    }
    if (const auto own = sheets_of_its_form(context, *orders, report)) {
        context.dialogs.stop("Zostava " + report.trimmed().toUpper() + " nie je zostavou zákazky " +
                                 number.trimmed() + ": jej formulár „" +
                                 profile_of_order(*orders, context.settings).caption + "“ tlačí " +
                                 own->join(", ") + ".",
                             "Tlač zostavy");
        return false;
    }
    NoDevices devices;
    Otlac otlac(context, devices);
    otlac.host.crepodaba = sheet_catalogue;
    otlac.host.calias = orders->alias();
    otlac.host.creport = report;
    otlac.host.one_record = orders->record();
    otlac.host.texts = sheet_texts(context, *orders);
    otlac.cselected = orders->alias();
    otlac.tlexport(guarantor_variant(context, *orders, report), pdf, {});
    return otlac.lciok;
}

}  // namespace ravik
