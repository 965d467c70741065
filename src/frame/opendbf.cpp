/*
 * Finds the database that holds a table and opens a cursor on it in the caller's workspace. The
 * search goes from the workspace's own database to the company folder and then the program folder,
 * and the local ones also stand in when the server connection is lost. `opendbf` reuses a cursor
 * already open under the alias where it can; `try_opendbf`, `rvtabini` and `pakuj` build on it.
 * `opendbf_copy` instead fills a separate cursor that leaves the stored table alone.
 */
#include "frame/opendbf.h"

#include "frame/messages.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/catalogue.h"
#include "schema/creation.h"

namespace ravik {
namespace {

/// The local database that holds a table which the workspace's own lacks.
Database* find_locally(const Context& context, const QString& table) {
    Startapp& oapp = context.oapp;
    const TableDeclaration* declared = catalogue().find_table(table);
    // What an archive lacks must not be made up for with the live company's rows.
    const bool is_archived =
        &context.database() != &oapp.sqlhndl() && declared && declared->home == Home::Company;
    // The file's existence is tested before the database is asked for. The company folder comes
    // before the program folder, so its table wins when both have one of that name.
    if (!is_archived && Database::exists_in(oapp.current_folder()) &&
        oapp.folder_database().has_table(table))
        return &oapp.folder_database();
    if (Database::exists_in(oapp.program_folder()) && oapp.program_database().has_table(table))
        return &oapp.program_database();
    return nullptr;
}

/// While the server is away, a local table of the same name serves.
Database& local_stand_in(const Context& context, const QString& table, const LostConnection& lost) {
    // The lost connection surfaces only when no local table can serve; the new error then names
    // the table and keeps the first one's text.
    if (Database* local = find_locally(context, table))
        return *local;
    throw LostConnection("Chyba pri otvoreni tabulky - " + table + '\n' + lost.text());
}

Database* find_database(const Context& context, const QString& table) {
    if (table.isEmpty())
        return nullptr;
    try {
        if (context.database().has_table(table))
            return &context.database();
    } catch (const LostConnection& lost) {
        return &local_stand_in(context, table, lost);
    }
    return find_locally(context, table);
}

bool is_work_cursor(const Cursor& cursor) {
    return cursor.alias().startsWith(u'_') || cursor.database().is_scratch();
}

Cursor& reuse(Cursor& cursor, Buffering buffering) {
    // An earlier user may have left a restriction. Lifting it can move the cursor, so the record
    // is noted first and sought again; 0 means there was no current record to return to.
    if (!cursor.restriction().is_empty()) {
        const qint64 record = cursor.record();
        cursor.restrict_to({});
        if (record != 0)
            cursor.go_to(record);
    }
    // With unsaved changes the old buffering stays, whatever the caller asked for, so that they
    // are not disturbed.
    if (!cursor.has_changes())
        cursor.set_buffering(buffering);
    return cursor;
}

Cursor& open_on_server(const Context& context, Database& database, const QString& table,
                       const CursorOptions& options) {
    std::optional<Notice> loading;
    // The notice stays up until this function returns. It is left out when `lgnowait` is set and
    // within a transaction.
    if (!context[lgnowait] && !database.in_transaction())
        loading.emplace(context.dialogs, lncap(context, "Načítanie údajov..."));
    try {
        Cursor& cursor = context.workspace.open(database, table, options);
        // Tables outside the catalogue have no declared order and keep the one they were opened
        // with.
        if (const TableDeclaration* declared = catalogue().find_table(table))
            cursor.set_order(declared->default_order);
        return cursor;
    } catch (const LostConnection& lost) {
        return context.workspace.open(local_stand_in(context, table, lost), table, options);
    }
}

// Offers a settings file as a table with one row for each declared setting: its name, a letter for
// its type and its default as text.
Cursor& definition_cursor(const Context& context, const SettingsDeclaration& file) {
    static constexpr Column<QString> premenna{"premenna", types::text(30)};
    static constexpr Column<QString> typ{"typ", types::text(1)};
    static constexpr Column<QString> defahodn{"defahodn", types::text(254)};
    Cursor& rows = context.workspace.create({file.name, {premenna, typ, defahodn}});
    for (const SettingInfo* setting : file.settings) {
        const FieldType type{setting->kind};
        // The finer kinds are folded together: all text kinds give the letter of `Text` and all
        // numeric ones that of `Number`, while the others keep their own.
        const Kind kind = type.is_text() ? Kind::Text : type.is_number() ? Kind::Number : type.kind;
        rows.append({{premenna, setting->name},
                     {typ, QChar(static_cast<char>(kind))},
                     {defahodn, setting->default_value().text()}});
    }
    rows.first();
    return rows;
}

}  // namespace

Database& database_of(const Context& context, const QString& table) {
    if (Database* database = find_database(context, lower(alltrim(table))))
        return *database;
    throw NotFound("nenasiel som tabulku " + alltrim(table));
}

bool table_exists(const Context& context, const QString& table) {
    // A found database counts as true. With the server away and no local table, this throws
    // `LostConnection` rather than answering false.
    return find_database(context, lower(alltrim(table)));
}

// One company table is enough to accept the database, as single tables may be created later.
// `read_whole` adds a check of the file's content, which a server database does not get.
void require_company_tables(Database& database, bool read_whole) {
    const QString name = database.is_server() ? QString("%1 na serveri").arg(database.name())
                                              : resolve_path(database.name(), Database::file_name);
    QStringList declared;
    for (const TableDeclaration& table : catalogue().tables) {
        if (table.home == Home::Company)
            declared << table.structure.name;
    }
    bool has_some = false;
    try {
        const QStringList present = database.table_names();
        // Letter case is ignored, so "FIRMA" in the database matches "firma" in the catalogue.
        has_some = std::ranges::any_of(declared, [&](const QString& table) {
            return present.contains(table, Qt::CaseInsensitive);
        });
        if (has_some && read_whole && !database.is_server()) {
            const QString verdict = database.query_value(Sql("PRAGMA quick_check(1)")).text();
            if (verdict != "ok")
                throw Damaged(verdict);
        }
    } catch (const Error& error) {
        throw Damaged(QString("Databáza firmy %1 je poškodená: %2").arg(name, error.text()));
    }
    // Tested after the `try`, so that this message is not wrapped in the one about damage. It
    // names the first three declared tables and the count of all.
    if (!has_some)
        throw Damaged(
            QString("Databáza firmy %1 nemá žiadnu z tabuliek firmy; chýbajú %2 a ďalšie, "
                    "spolu %3. Je prázdna alebo cudzia.")
                .arg(name, declared.mid(0, 3).join(", "))
                .arg(declared.size()));
}

Cursor& opendbf(const Context& context, const QString& table, const CursorOptions& options) {
    const QString name = lower(alltrim(table));
    const QString alias = options.alias.isEmpty() ? name : options.alias;
    if (Cursor* open = context.workspace.find(alias)) {
        // A work cursor is returned whatever table and options were asked for; closing it would
        // lose rows that have no stored table behind them.
        if (is_work_cursor(*open))
            return *open;
        if (open->structure().name == name && open->is_exclusive() == options.exclusive)
            return reuse(*open, options.buffering);
        // The alias is taken by another table or by the wrong kind of access, so it is freed
        // before the new cursor is opened.
        context.workspace.close(alias);
    }
    Database& database = database_of(context, name);
    return database.is_server() ? open_on_server(context, database, name, options)
                                : context.workspace.open(database, name, options);
}

Cursor* try_opendbf(const Context& context, const QString& table, const CursorOptions& options) {
    try {
        return &opendbf(context, table, options);
    } catch (const Error&) {
        return nullptr;  // The caller has its own way without the table.
    }
}

Cursor& rvtabini(const Context& context, const QString& table, const CursorOptions& options) {
    // The name of a settings file gives its definitions instead of a stored table.
    if (const SettingsDeclaration* file = catalogue().find_settings_file(table))
        return definition_cursor(context, *file);
    const TableDeclaration* declared = catalogue().find_table(table);
    if (declared && !table_exists(context, table))
        create_declared_table(declared->home == Home::Company
                                  ? context.database()
                                  : context.oapp.database_of(declared->home),
                              *declared);
    return opendbf(context, table, options);
}

Cursor& opendbf_copy(const Context& context, const QString& table) {
    const QString name = lower(alltrim(table));
    // An open cursor of that name is returned as it stands, even if it is the stored table and not
    // a copy.
    if (Cursor* open = context.workspace.find(name))
        return *open;
    if (const SettingsDeclaration* file = catalogue().find_settings_file(name))
        return definition_cursor(context, *file);

    const TableDeclaration* declared = catalogue().find_table(name);
    // An undeclared table is treated as stored, so that `database_of` throws `NotFound` when it is
    // nowhere. A declared one that is missing is built from the catalogue's structure and starting
    // rows, and is not created on disk.
    const bool is_stored = !declared || table_exists(context, name);
    Database* source = is_stored ? &database_of(context, name) : nullptr;
    const Records rows = source ? source->select(name) : declared->starting_rows;
    Cursor& copy = context.workspace.create(
        {name, (source ? source->structure(name) : declared->structure).fields});
    for (Record row : rows) {
        // The source's row identifier is not carried into the copy.
        row.remove(id_riadok);
        copy.database().insert(name, row);
    }
    copy.first();
    return copy;
}

bool pakuj(const Context& context, const QString& table, bool ask) {
    const Message question{QString("Odstrániť zmazané záznamy tabuľky %1 natrvalo ?").arg(table),
                           "Pakovanie", Icon::Question, Buttons::YesNo, Answer::No};
    if (ask && rvmessagebox(context, question) != Answer::Yes)
        return false;
    // An open shared cursor does not match the exclusive request, so `opendbf` closes it first.
    // Null means that the table could not be had, and packing is skipped.
    Cursor* exclusive = try_opendbf(context, table, {.exclusive = true});
    if (exclusive) {
        const Notice packing{context.dialogs, "Prebieha 'pakovanie' tabuľky. Čakajte..."};
        exclusive->pack();
    }
    const bool is_packed = exclusive != nullptr;
    // Opened again with default options whether or not it was packed, so that the caller finds the
    // table open.
    opendbf(context, table);
    return is_packed;
}

}  // namespace ravik
