// The statements on paper: each layout table through its report.

#include "platform/os/files.h"
#include "print/otlac.h"
#include "print/vyp_vykazy.h"

#include <QDir>

namespace ravik {

// Files are written in the order income statement, balance sheet, cash flow, and the returned
// paths keep that order. The first failure ends the run with `nullopt`; files written before it
// are not removed here.
std::optional<QStringList> print_statements(const Context& context, const VypVykazy& statements,
                                            bool income_only, const QString& folder) {
    struct Statement {
        const char *alias, *report, *description, *file;
    };
    std::vector<Statement> wanted{{"vysled", "U_VYSLED", "Výkaz ziskov a strát", "vysledovka.pdf"}};
    if (!income_only) {
        wanted.push_back({"rozvaha", "U_SUVAHA", "Súvaha", "suvaha.pdf"});
        // Case and outer spaces do not matter: " n " adds the cash flow and gives three files, "R"
        // gives two.
        if (statements.typuct.trimmed().toUpper() == "N")
            wanted.push_back({"cashflow", "U_CASHFLOW", "Prehľad peňažných tokov", "cashflow.pdf"});
    }
    QStringList written;
    try {
        make_folder(folder);
    } catch (const FileError& error) {
        context.dialogs.stop(error.text(), "Tlač výkazov");
        return std::nullopt;
    }
    // An export ends in `write_pdf`, not in a device, so the devices that refuse everything are
    // enough.
    NoDevices devices;
    for (const Statement& statement : wanted) {
        Cursor* rows = context.workspace.find(statement.alias);
        if (!rows) {
            context.dialogs.stop(QString(statement.description) + " nie je vypočítaná.",
                                 "Tlač výkazov");
            return std::nullopt;
        }
        // The kind that adds its balance sheet up in an order of its own prints it so.
        if (rows->has("poradie") && statements.typuct.trimmed().toUpper() == "R")
            rows->set_order("poradie");
        rows->first();
        Otlac otlac(context, devices);
        // Direct mode makes `print_before` take the report name as given, and keeps `print_after`
        // from closing a print cursor. With `ctlalias` empty, the rows come from `cselected`, so
        // both must be set before the export.
        otlac.ldirect = true;
        otlac.cselected = statement.alias;
        otlac.cpopisrepo = statement.description;
        const QString file = QDir(folder).filePath(statement.file);
        otlac.tlexport(statement.report, file, {});
        // `tlexport` catches its errors and shows them itself; `lciok` is what tells the caller,
        // so no second message is given.
        if (!otlac.lciok)
            return std::nullopt;
        written << file;
    }
    return written;
}

}  // namespace ravik
