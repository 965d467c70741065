#include "forms/device_history.h"

#include "frame/error_handling.h"
#include "frame/startapp.h"
#include "platform/os/files.h"
#include "schema/service_registers.h"
#include "schema/zakazka.h"

#include <QFileInfo>

namespace ravik {
namespace {

constexpr auto archives_folder = "ARCHIV";

Sql matching(const Column<QString>& column, const QString& key) {
    return column.equals_trimmed(key);
}

DeviceHistoryRow current_row(const Record& order, const QString& archiv = {}) {
    using namespace zakazka;
    return {.zakazka = order.get(zakazka::zakazka).trimmed(),
            .datum = order.get(datum).date(),
            .typopravy = order.get(typopravy),
            .dat_ukon = order.get(dat_ukon).date(),
            .popis = order.get(popis),
            .popisoprav = order.get(popisoprav),
            .id_technik = order.get(id_technik),
            .archiv = archiv,
            .lfiserp = archiv.isEmpty() && order.get_or(lfiserp, false)};
}

void add_current(std::vector<DeviceHistoryRow>& rows, Database& database, const QString& key,
                 bool by_type, const QString& archiv = {}) {
    const Column<QString>& column = by_type ? zakazka::typ : zakazka::vyr_cislo;
    for (const Record& order :
         database.select(zakazka::table, matching(column, key), zakazka::datum.name()))
        rows.push_back(current_row(order, archiv));
}

void add_archive_table(std::vector<DeviceHistoryRow>& rows, Database& database,
                       const QString& key) {
    namespace arc = s_zakarc;
    for (const Record& order :
         database.select(arc::table, matching(arc::vyr_cislo, key), arc::datum.name()))
        rows.push_back({.zakazka = order.get(arc::zakazka).trimmed(),
                        .datum = order.get(arc::datum).date(),
                        .typopravy = order.get(arc::typopravy),
                        .dat_ukon = order.get(arc::dat_ukon).date(),
                        .popis = " ",
                        .popisoprav = " ",
                        .id_technik = order.get(arc::id_technik),
                        .archiv = order.get(arc::archiv).trimmed()});
}

/// The period archives that hold orders, in the order the file system lists them.
QStringList archive_folders(const Context& context) {
    const auto folder = find_path(context.oapp.caktadr, archives_folder);
    if (!folder)
        return {};
    QStringList found;
    for (const QString& path : list_folders(*folder, "SER*")) {
        if (Database::exists_in(path) && context.oapp.database_in(path)->has_table(zakazka::table))
            found << path;
    }
    return found;
}

}  // namespace

std::vector<DeviceHistoryRow> vytvorzoznam(const Context& context, const QString& key,
                                           bool by_type) {
    std::vector<DeviceHistoryRow> rows;
    const QString wanted = key.trimmed();
    Database& database = context.database();
    const bool on_server = database.is_server();
    try {
        add_current(rows, database, wanted, by_type);
    } catch (const StoreError& error) {
        if (!on_server)
            throw;
        log_error(context.oapp, error.text());
        return {};
    }
    // In device-type mode the archive table, which is keyed by serial numbers, has nothing to add.
    if (!by_type) {
        try {
            add_archive_table(rows, database, wanted);
        } catch (const StoreError& error) {
            if (!on_server)
                throw;
            log_error(context.oapp, error.text());
        }
    }
    if (!on_server) {
        const Notice checking{context.dialogs, "Kontrola archívu..."};
        for (const QString& folder : archive_folders(context))
            add_current(rows, *context.oapp.database_in(folder), wanted, by_type,
                        QFileInfo(folder).fileName());
    }
    return rows;
}

std::optional<QString> archive_of(const Context& context, const QString& archiv) {
    const QString code = archiv.trimmed();
    const auto missing = [&](const QString& where) -> std::optional<QString> {
        context.dialogs.stop("Archív " + where + " sa nenašiel, zákazku z neho nemožno zobraziť.",
                             "Údaje o servisovanom zariadení");
        return std::nullopt;
    };
    if (context.database().is_server()) {
        const QString name = context.oapp.sqldatabaza.trimmed() + "_V" + code.left(2);
        if (code.size() < 2 || !context.database().has_database(name))
            return missing(name);
        if (!context.oapp.create_tmpsqlhandle(name))
            return std::nullopt;  // It has told why.
        return name;
    }
    const auto folder = is_safe_name(code)
                            ? find_path(context.oapp.caktadr, QString(archives_folder) + '/' + code)
                            : std::nullopt;
    if (!folder || !Database::exists_in(*folder) ||
        !context.oapp.database_in(*folder)->has_table(zakazka::table))
        return missing(code);
    return *folder;
}

std::optional<Values> opening_of(const Context& context, const DeviceHistoryRow& row) {
    if (row.archiv.isEmpty())
        return Values{row.zakazka, QString()};
    const auto archive = archive_of(context, row.archiv);
    if (!archive)
        return std::nullopt;
    return Values{row.zakazka, QString(), *archive};
}

}  // namespace ravik
