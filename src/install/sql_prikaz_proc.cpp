/*
 * Checks the tables of a database against their declarations, and copies single tables between
 * databases of one server. Both public methods turn an `Error` into false and leave its text in
 * `text_chyby`. The check gathers failures and goes on with the next table, whereas a copy is
 * undone as a whole. Connections to other databases are opened at first use and kept for later
 * calls.
 */
#include "install/sql_prikaz_proc.h"

#include "install/index.h"
#include "install/key_widths.h"
#include "install/row_copy.h"
#include "install/structures.h"
#include "platform/core/text.h"
#include "platform/store/transaction.h"

namespace ravik {
namespace {

/// The database and the table of database + ".dbo." + table.
std::pair<QString, QString> split_name(const QString& name) {
    const QString divider = ".dbo.";
    const qsizetype place = name.lastIndexOf(divider);
    // Zero is refused as well, since nothing would then stand before the divider. The name
    // abc.dbo.Xyz gives abc and xyz; only the table is put in lower case.
    if (place <= 0)
        throw BadValue(QString("„%1“ nie je názov tabuľky na serveri.").arg(name));
    return {name.left(place), lower(name.mid(place + divider.size()))};
}

/// Either the relations, which need every parent's tags, or the other tags.
void add_missing_tags(Database& database, const Table& fresh, bool relations) {
    for (const Tag& tag : fresh.tags) {
        // With `relations` set, this takes the tags that name a parent table, otherwise those that
        // name none.
        if (tag.parent_table.isEmpty() != relations &&
            std::ranges::count(database.structure(fresh.name).tags, tag) == 0)
            database.add_tag(fresh.name, tag);
    }
}

}  // namespace

bool Sql_prikaz_proc::skontroluj_mdf(const QString& letters) {
    QStringList failures;
    const auto attempt = [&](const QString& subject, const auto& step) {
        try {
            step();
        } catch (const Error& error) {
            failures << subject + ": " + error.text();
        }
    };

    auto tables = company_tables(declared_, letters);
    const ProgressScope working(progress_, "Kontrola štruktúr SQL (" + sqlhndl_.name() + ")",
                                std::ssize(tables));
    attempt(sqlhndl_.name(), [&] {
        add_company_columns(sqlhndl_, tables);
        // First, so that a rebuild can repair the duplicates that stop a new key below.
        Index(sqlhndl_, progress_).vytvorzoznamindexov(tables);
    });
    // When the common preparation above has failed, no table is touched.
    if (failures.isEmpty()) {
        for (const TableDeclaration& table : tables) {
            progress_.advance();
            attempt("Tabuľka " + table.structure.name, [&] {
                konstrutable(sqlhndl_, table);  // It stays when a tag fails, for that rebuild.
                add_missing_tags(sqlhndl_, table.structure, false);
            });
        }
        // A second pass, because a parent may come later in the list than the table that refers to
        // it.
        for (const TableDeclaration& table : tables)
            attempt("Väzby tabuľky " + table.structure.name,
                    [&] { add_missing_tags(sqlhndl_, table.structure, true); });
        // Last, as it reads and rewrites a table that the first pass may only just have created.
        attempt(sqlhndl_.name(), [&] { complete_dabacis(sqlhndl_, declared_); });
    }
    text_chyby = failures.join('\n');
    return failures.isEmpty();
}

bool Sql_prikaz_proc::sql_tvorinsert(const QString& target, const QString& source) {
    try {
        const auto [target_database, target_table] = split_name(target);
        const auto [source_database, table] = split_name(source);
        // The copy is for one table name in two databases; the same database on both sides is
        // refused.
        if (target_table != table || target_database == source_database)
            throw BadValue(QString("Tabuľku %1 nemožno preniesť do %2.").arg(source, target));
        Database& from = database_named(source_database);
        Database& to = database_named(target_database);

        // Begun on the target before the table is created, so that a failed copy leaves neither a
        // new table nor some of its rows.
        Transaction copying(to);
        // Declared without starting rows, so a table created here receives only the rows of the
        // source.
        konstrutable(to, {.structure = from.structure(table)});
        merge_table(from, to, table);
        copying.commit();
        return true;
    } catch (const Error& error) {
        text_chyby = error.text();
        return false;
    }
}

Database& Sql_prikaz_proc::database_named(const QString& name) {
    if (name == sqlhndl_.name())
        return sqlhndl_;
    auto& database = others_[name];
    // An entry whose connection failed stays null, so the next call tries again.
    if (!database) {
        login_.database = name;
        database = Database::connect(login_, lock_folder_);
    }
    return *database;
}

}  // namespace ravik
