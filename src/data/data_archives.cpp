// The part of `Data` that lists a module's archives of closed periods, with their locks.

#include "data/data.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "schema/frame_tables.h"

#include <QDir>

namespace ravik {
namespace {

// Fills the work cursor `_aktarc` with one row for each archive found and marks which ones are
// locked. On a server an archive is a database whose name is built from company, module and year;
// on a local company it is an entry of the folder `ARCHIV`. Both ways append in ascending order,
// because the step after them takes the last row for the newest archive. The user locks from
// `e_arclock` are laid over the finished list at the end.
constexpr auto archive_list = "_aktarc";

/// The folders' prefixes of the modules whose archives are listed; other letters have none.
QString folder_code(const QString& module) {
    if (module == "S")
        return "SKL";
    if (module == "V")
        return "SER";
    if (module == "U")
        return "UCT";
    return {};
}

}  // namespace

std::optional<bool> Data::kontrolaarchivu(const QString& lcapl, std::optional<int> nlrok) {
    Startapp& oapp = context_.oapp;
    const QString module = (lcapl.isEmpty() ? oapp.ctypapl : lcapl).trimmed().toUpper();
    Workspace& workspace = context_.workspace;
    workspace.close(archive_list);
    Cursor& list = workspace.create(Table{archive_list,
                                          {{"capl", types::text(1)},
                                           {"adresar", types::text(20)},
                                           {"obdobie", types::text(8)},
                                           {"locksys", types::logical},
                                           {"lockuser", types::logical}}});
    // Each row starts system-locked and free of a user lock; the two steps after the listing
    // change these flags.
    auto add = [&](const QString& adresar, const QString& obdobie) {
        list.append({{"capl", module},
                     {"adresar", adresar},
                     {"obdobie", obdobie},
                     {"locksys", true},
                     {"lockuser", false}});
    };

    if (oapp.lsql) {
        const QString database = oapp.caktfirma.trimmed();
        // The host gets the name before the connection is tried, so it is set even when the server
        // refuses or a single year is asked.
        if (host_)
            host_->cdatabase = database;
        const int this_year = context_.clock.now().date().year() - 2000;
        std::vector<int> years;
        if (nlrok)
            years = {*nlrok};
        else
            for (int year = 4; year <= this_year + 1; ++year)
                years.push_back(year);
        std::shared_ptr<Database> server;
        try {
            server = oapp.server_database(oapp, {});
        } catch (const Error&) {
            // A server that refuses the connection has no archive to show.
        }
        for (const int year : years) {
            // Company "firma", module "S" and year 7 give "firma_S07", listed as period "2007".
            // The remainder lets a caller pass 2007 as well as 7.
            const QString name =
                database + '_' + module + QString::number(year % 100).rightJustified(2, '0');
            bool exists = false;
            try {
                exists = server && server->has_database(name);
            } catch (const Error&) {
                exists = false;
            }
            // Leaves in the first round, so the new list stays empty and no locks are read.
            if (nlrok)
                return exists;
            if (exists)
                add(name, "20" + name.right(2));
        }
    } else {
        const QString company =
            host_ && !host_->cpathfirma.isEmpty() ? host_->cpathfirma : oapp.caktadr;
        const QString code = folder_code(module);
        const QDir archives(QDir(company).filePath("ARCHIV"));
        const QStringList entries = archives.entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        // A module without a code must be stopped here, since every name contains the empty
        // string. The period is cut at fixed places after a three-letter code: "SKL2403" becomes
        // "03/2024".
        for (const QString& entry : entries)
            if (!code.isEmpty() && entry.contains(code, Qt::CaseInsensitive))
                add(entry, entry.mid(5, 2) + "/20" + entry.mid(3, 2));
    }
    if (list.last())
        list.set_value("locksys", false);  // Only the last archive may be opened for changes.

    Cursor& locks = rvtabini(context_, e_arclock::table);
    for (bool more = locks.first(); more; more = locks.next()) {
        const QString locked = locks.value(e_arclock::adresar).text().trimmed();
        for (bool row = list.first(); row; row = list.next())
            if (list.value("adresar").text().trimmed() == locked)
                list.set_value("lockuser", true);
    }
    // The lock loop has moved the list's current row, so it is set back to the first one for the
    // caller.
    list.first();
    return std::nullopt;
}

}  // namespace ravik
