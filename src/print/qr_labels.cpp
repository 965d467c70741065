/*
 * Issues QR codes, composes the commands that a scanner reads, and prints either as labels. Both
 * kinds of print become pairs of code and text, which print_rows_of puts into the cursor _tllabels
 * for Otlac to print. Issuing and printing are separate steps: print_qr_labels takes whatever
 * codes it is given and does not look them up.
 */
#include "print/qr_labels.h"

#include "frame/startapp.h"
#include "platform/os/secrets.h"
#include "platform/store/errors.h"
#include "print/otlac.h"
#include "schema/order_sides.h"
#include "schema/reports.h"
#include "schema/service_staff.h"
#include "schema/zakazka.h"

namespace ravik {
namespace {

/// The same as the web codes that orders are given.
constexpr int code_length = 8;
// Neither 0 nor O is in it, since the two are easily confused when a person reads a label. That
// leaves 34 characters.
constexpr QStringView code_alphabet = u"123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";
/// A code that is drawn again and again is not to be had.
constexpr int attempts_per_code = 20;

/// The print data of both layouts: what the QR code says, and what people read beside it.
Table print_rows() {
    using namespace types;
    // A label's text adds "?id_www=" and "_et" to the address, so with a code of 8 characters 19
    // of the 120 are taken and 101 remain for v_qrweb.
    return {"_tllabels", {{"kod", text(120)}, {"popis", text(60)}}, {}};
}

bool print_rows_of(const Context& context, PrintDevices& devices, const QString& report,
                   const std::vector<ScannerCommand>& rows, const QString& pdf) {
    Workspace& workspace = context.workspace;
    // A cursor left under this alias by an earlier print would stand in the way of the new one.
    workspace.close("_tllabels");
    Cursor& labels = workspace.create(print_rows());
    for (const ScannerCommand& row : rows)
        labels.append({{"kod", row.code}, {"popis", row.text}});
    Otlac otlac(context, devices);
    otlac.host.crepodaba = "servrepo";
    otlac.llabels = true;
    if (pdf.isEmpty())
        otlac.tlac(report);
    else
        otlac.tlexport(report, pdf, {});
    workspace.close("_tllabels");
    return otlac.lciok;
}

}  // namespace

QString qr_label_text(const Context& context, const QString& code) {
    return context[v_qrweb].trimmed() + "?id_www=" + code + "_et";
}

QStringList issue_qr_codes(const Context& context, int count) {
    Database& database = context.database();
    const DateTime now = context.clock.now();
    QStringList issued;
    for (int made = 0; made < count; ++made) {
        // Counts from 0, so a code may be drawn 21 times: the first 20 collisions draw again, and
        // the next one throws.
        for (int attempt = 0;; ++attempt) {
            const QString code = random_code(code_length, code_alphabet);
            // Orders carry codes of the same form in kod_www, so a new code must be free in both
            // tables.
            if (database.exists(_qrcodes::table, _qrcodes::kod == code) ||
                database.exists(zakazka::table, zakazka::kod_www == code)) {
                if (attempt == attempts_per_code)
                    throw Error("Nový QR kód sa nepodarilo vytvoriť.");
                continue;
            }
            // Stored before the next code is drawn, so that the check above also finds duplicates
            // within one batch.
            database.insert(_qrcodes::table,
                            {{_qrcodes::kod, code},
                             {_qrcodes::datcas, now},
                             {_qrcodes::username, context.oapp.cusername.trimmed()}});
            issued << code;
            break;
        }
    }
    return issued;
}

std::vector<ScannerCommand> scanner_commands(const Context& context) {
    Database& database = context.database();
    std::vector<ScannerCommand> commands{
        {"CMD_CMD_SAVE", "Uložiť"},           {"CMD_CMD_CANCEL", "Storno"},
        {"CMD_CMD_NOTRANS", "Zrušiť prevoz"}, {"CMD_CMD_TECH", "K technikovi zákazky"},
        {"CMD_SKL_OUT", "Mimo servisu"},      {"CMD_LIN_O", "Osobný odber"},
    };
    const std::pair<const char*, const char*> shelves[] = {
        {"_S_PP", "příjem přijaté"},     {"_S_PN", "příjem nezpracované"},
        {"_S_VO", "výdej k os. odběru"}, {"_S_VP", "výdej na přepravu"},
        {"_S_NV", "navrátit výrobci"},
    };
    // Read once, because the list is gone through again for each centre.
    const Records technicians = database.select(v_technik::table);
    for (const Record& centre : database.select(v_servs::table)) {
        if (!centre.get(v_servs::lservis))
            continue;
        const QString code = centre.get(v_servs::kod_serv).trimmed();
        // A centre "BA" with the suffix "_S_PP" gives the code "CMD_LOC_BA_S_PP" and the text "BA
        // - příjem přijaté".
        for (const auto& [suffix, text] : shelves)
            commands.push_back({"CMD_LOC_" + code + suffix, code + " - " + text});
        for (const Record& technician : technicians) {
            // The centre's code need only begin the technician's stredisko: one at "BA1" is listed
            // under a centre "BA". Those marked vyradeny or lprijem get no command.
            if (!technician.get(v_technik::stredisko).trimmed().startsWith(code) ||
                technician.get(v_technik::vyradeny) || technician.get(v_technik::lprijem))
                continue;
            const QString id = technician.get(v_technik::id_technik).trimmed();
            const QString name = technician.get(v_technik::technik).trimmed();
            // A driver gets two commands, one for the van and, like the others, one as a
            // technician.
            if (technician.get(v_technik::lvodic))
                commands.push_back({"CMD_AUT_" + code + "_A_" + id, code + " - vodič " + name});
            commands.push_back({"CMD_TEC_" + code + "_T_" + id, code + " - technik " + name});
        }
    }
    for (const Record& service : database.select(v_servisy::table)) {
        if (service.get(v_servisy::rozvoz).trimmed().isEmpty())
            continue;
        commands.push_back({"CMD_TMP_" + service.get(v_servisy::id_servis).trimmed(),
                            "Prevoz - " + service.get(v_servisy::servis).trimmed()});
    }
    commands.push_back({"CMD_TMP_NOTRANS", "Bez prevozu"});
    return commands;
}

bool print_qr_labels(const Context& context, PrintDevices& devices, const QStringList& codes,
                     const QString& pdf) {
    std::vector<ScannerCommand> rows;
    for (const QString& code : codes)
        rows.push_back({qr_label_text(context, code), code});
    return print_rows_of(context, devices, qr_labels_report, rows, pdf);
}

bool print_command_sheet(const Context& context, PrintDevices& devices, const QString& pdf) {
    return print_rows_of(context, devices, command_sheet_report, scanner_commands(context), pdf);
}

}  // namespace ravik
