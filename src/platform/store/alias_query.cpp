/*
 * Runs a stored SELECT in SQLite while the rows stay with the engines of the aliases. The
 * constructor registers a virtual table module for each alias, then prepares the query to check it
 * and to learn its columns. During a run SQLite asks `plan` which conditions can be handed down,
 * and `start` turns that plan into a restricted cursor that the remaining callbacks step through.
 * Exceptions from a cursor are kept in the shared state while SQLite unwinds, and are thrown again
 * by `each_row`.
 */
#include "platform/store/alias_query.h"

#include "platform/core/text.h"
#include "platform/store/inserter.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <sqlite3.h>

namespace ravik {
namespace {

/// A stored query may be wrong, and must not hang the program.
constexpr std::chrono::minutes longest_query{5};
constexpr int widest_computed_text = 254;

// SQLite sees only the base part, and the callbacks cast its pointer back. `alias` is the
// workspace's own cursor, read for its fields and restriction but not moved.
struct AliasTable : sqlite3_vtab {
    AliasQuery::Shared& shared;
    Cursor& alias;
};

// Each scan has a cursor of its own, so a query can join an alias with itself.
struct AliasScan : sqlite3_vtab_cursor {
    Cursor rows;
};

// Other operators, such as LIKE, are not handed down and remain for SQLite to test.
const std::pair<int, Comparison> comparisons[] = {
    {SQLITE_INDEX_CONSTRAINT_EQ, Comparison::Equal},
    {SQLITE_INDEX_CONSTRAINT_LT, Comparison::Less},
    {SQLITE_INDEX_CONSTRAINT_LE, Comparison::LessOrEqual},
    {SQLITE_INDEX_CONSTRAINT_GT, Comparison::Greater},
    {SQLITE_INDEX_CONSTRAINT_GE, Comparison::GreaterOrEqual},
};

/// No exception may pass through SQLite.
int guarded(sqlite3_vtab* table, const std::function<void()>& action) {
    return static_cast<AliasTable*>(table)->shared.failure.attempt(action) ? SQLITE_OK
                                                                           : SQLITE_ERROR;
}

int connect(sqlite3* handle, void* data, int, const char* const* arguments, sqlite3_vtab** table,
            char**) {
    auto& shared = *static_cast<AliasQuery::Shared*>(data);
    // For a table used under its module's name, argument 0 is that name, which is the alias.
    Cursor& alias = *shared.workspace.find(arguments[0]);
    QString columns;
    for (const Field& field : alias.fields())
        columns += quoted(field.name) + ' ' + sqlite_type_name(field.type) + ", ";
    // The record number comes after all fields, so its column index equals their count. Being
    // hidden, it is left out of "SELECT *" but can be asked for by name.
    const int code = sqlite3_declare_vtab(
        handle, ("CREATE TABLE x (" + columns + "id_riadok INTEGER HIDDEN)").toUtf8());
    if (code == SQLITE_OK)
        *table = new AliasTable{{}, shared, alias};
    return code;
}

/// The plan is "columns used;column:comparison;...". SQLite tests each condition again itself.
int plan(sqlite3_vtab* table, sqlite3_index_info* info) {
    const Fields& fields = static_cast<AliasTable*>(table)->alias.fields();
    QStringList steps{QString::number(info->colUsed)};
    info->estimatedCost = 1e6;
    for (int place = 0; place < info->nConstraint; ++place) {
        const auto& constraint = info->aConstraint[place];
        const auto known =
            std::ranges::find(comparisons, constraint.op, [](auto& c) { return c.first; });
        // A negative column is the rowid, and one past the fields is the hidden `id_riadok`.
        // Another collation, such as NOCASE, may accept rows that the engine's comparison would
        // drop, and SQLite could not bring those back.
        if (!constraint.usable || known == std::end(comparisons) || constraint.iColumn < 0 ||
            constraint.iColumn >= std::ssize(fields) ||
            qstricmp(sqlite3_vtab_collation(info, place), "BINARY") != 0)
            continue;
        // Arguments count from 1. The mask of columns already stands in `steps`, so the first
        // condition gets 1, and `start` receives the values in the order of the steps.
        info->aConstraintUsage[place].argvIndex = static_cast<int>(steps.size());
        steps << QString("%1:%2").arg(constraint.iColumn).arg(static_cast<int>(known->second));
        // Only the proportions matter to SQLite: one equality brings 1,000,000 down to 1000, and
        // the estimate to 1001 rows, so joins prefer to look up by it.
        info->estimatedCost /= known->second == Comparison::Equal ? 1000 : 4;
    }
    info->estimatedRows = static_cast<qint64>(info->estimatedCost) + 1;
    // SQLite frees this text itself, so it must come from SQLite's allocator.
    info->idxStr = sqlite3_mprintf("%s", qPrintable(steps.join(';')));
    info->needToFreeIdxStr = true;
    return SQLITE_OK;
}

/// A condition that lets through at least the rows that SQLite will accept.
Sql pushed_down(const Field& field, Comparison how, const Value& value) {
    // A comparison with NULL is never true, so this condition lets no row through.
    if (value.is_null())
        return !Sql();
    const bool is_text = value.is(Value::Type::Text);
    if (field.type.is_date()) {
        const auto moment = is_text ? parse_iso(value.as<QString>()) : std::nullopt;
        if (!moment || moment->is_empty())
            return {};
        const Value stored = as_stored(*moment, field.type);
        const QString text =
            field.type.kind == Kind::Date ? iso_text(moment->date()) : iso_text(*moment);
        // SQLite compares dates as texts, which agrees with the engine only if the text has
        // exactly the stored form. A date with a time of day, compared with a `Kind::Date` column,
        // does not survive the round trip and stays with SQLite.
        return text == value.as<QString>() ? compare(quoted(field.name), how, stored) : Sql();
    }
    // A closing blank counts in SQLite's BINARY order, but engines may ignore it, so such a text
    // is not handed down.
    const bool is_comparable = field.type.is_text()
                                   ? is_text && !value.as<QString>().endsWith(' ')
                                   : field.type.kind != Kind::Blob && value.is(Value::Type::Number);
    return is_comparable ? compare(quoted(field.name), how, value) : Sql();
}

int start(sqlite3_vtab_cursor* scan, int, const char* plan, int, sqlite3_value** arguments) {
    return guarded(scan->pVtab, [&] {
        Cursor& rows = static_cast<AliasScan*>(scan)->rows;
        const Fields& fields = rows.fields();
        QStringList steps = QString(plan).split(';');
        const quint64 used = steps.takeFirst().toULongLong();
        // The first column is always fetched, so the list is not empty even for "SELECT count(*)",
        // which uses none.
        QStringList columns{fields.front().name};
        for (int place = 1; place < std::ssize(fields); ++place) {
            if (used >> std::min(place, 63) & 1)  // The last bit stands for all further columns.
                columns << fields[place].name;
        }
        // The scan's cursor was opened by table name alone, so the alias's own restriction has to
        // be added here.
        Sql condition = static_cast<AliasTable*>(scan->pVtab)->alias.restriction();
        for (const QString& step : steps) {
            condition =
                condition && pushed_down(fields[step.section(':', 0, 0).toInt()],
                                         static_cast<Comparison>(step.section(':', 1).toInt()),
                                         from_sqlite(*arguments++));
        }
        rows.restrict_to(condition);
        rows.narrow(columns);
        rows.first();
    });
}

Cursor& rows_of(sqlite3_vtab_cursor* scan) {
    return static_cast<AliasScan*>(scan)->rows;
}

// There is no `xUpdate`, so SQLite treats these tables as read-only.
const sqlite3_module alias_module{
    .xConnect = connect,
    .xBestIndex = plan,
    .xDisconnect =
        [](sqlite3_vtab* table) { return delete static_cast<AliasTable*>(table), SQLITE_OK; },
    .xOpen =
        [](sqlite3_vtab* table, sqlite3_vtab_cursor** scan) {
            const Cursor& alias = static_cast<AliasTable*>(table)->alias;
            return guarded(table, [&] {
                *scan = new AliasScan{{}, Cursor(alias.database(), alias.structure().name)};
            });
        },
    .xClose =
        [](sqlite3_vtab_cursor* scan) { return delete static_cast<AliasScan*>(scan), SQLITE_OK; },
    .xFilter = start,
    .xNext =
        [](sqlite3_vtab_cursor* scan) {
            return guarded(scan->pVtab, [&] { rows_of(scan).next(); });
        },
    .xEof = [](sqlite3_vtab_cursor* scan) -> int { return rows_of(scan).at_end(); },
    .xColumn =
        [](sqlite3_vtab_cursor* scan, sqlite3_context* context, int place) {
            return guarded(scan->pVtab, [&] {
                const Value value = rows_of(scan).value_at(place);
                // The index of the hidden `id_riadok` lies past the fields, so it is checked
                // before the lookup. Amounts go over as doubles, for SQLite to calculate with and
                // compare as numbers.
                const bool is_amount = place < std::ssize(rows_of(scan).fields()) &&
                                       rows_of(scan).fields()[place].type.kind == Kind::Number;
                is_amount ? sqlite3_result_double(context, value.as<Decimal>().to_double())
                          : give_to_sqlite(context, value);
            });
        },
    .xRowid = [](sqlite3_vtab_cursor* scan,
                 sqlite3_int64* record) { return *record = rows_of(scan).record(), SQLITE_OK; },
};

/// The type that holds every value of a computed column.
FieldType type_for(const std::vector<Values>& rows, std::size_t place) {
    FieldType type = types::text(1);
    int decimals = 0;
    bool all_numbers = true;
    bool all_dates = true;
    bool any = false;
    for (const Values& row : rows) {
        const Value& value = row[place];
        if (value.is(Value::Type::Bytes))
            return types::blob;
        if (value.is_null())
            continue;
        const QString text = value.text();
        any = true;
        all_numbers &= value.is(Value::Type::Number);
        all_dates &= !value.is_empty() && parse_iso(text).has_value();
        decimals = std::max(decimals, static_cast<int>(text.section('.', 1).size()));
        type.width = std::max(type.width, static_cast<int>(text.size()));
    }
    if (any && all_numbers)
        return types::number(17, std::min(decimals, 4));
    // An ISO date such as "2024-05-01" has ten characters, so a longer text carries a time as
    // well.
    if (any && all_dates)
        return type.width > 10 ? types::date_time : types::date;
    return type.width > widest_computed_text ? types::memo : type;
}

}  // namespace

// The modules keep the address of `shared_`. It is declared before `engine_` and so outlives the
// connection that uses it.
AliasQuery::AliasQuery(Workspace& workspace, const Sql& query) : shared_{workspace}, query_(query) {
    // A module that can only be connected to is a table under its own name.
    for (const QString& alias : workspace.aliases())
        sqlite3_create_module(engine_.handle(), alias.toUtf8(), &alias_module, &shared_);
    sqlite3_limit(engine_.handle(), SQLITE_LIMIT_ATTACHED, 0);
    describe();
}

void AliasQuery::describe() {
    sqlite3_stmt* statement = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(statement); });
    // Only a SELECT can stand in this place, and preparing it runs nothing.
    const QString enclosed = "SELECT 1 FROM (" + query_.text + "\n)";
    // The enclosed form is only a test. The second pass prepares the query itself, whose columns
    // are read below. The line break before the bracket keeps a closing "--" comment from
    // swallowing it.
    for (const QString& text : {enclosed, query_.text}) {
        sqlite3_finalize(std::exchange(statement, nullptr));
        if (sqlite3_prepare_v2(engine_.handle(), text.toUtf8(), -1, &statement, nullptr) !=
                SQLITE_OK ||
            !sqlite3_stmt_readonly(statement))
            throw StoreError(QString("Dopyt sa nedá vykonať (%1): %2")
                                 .arg(sqlite3_errmsg(engine_.handle()), query_.text));
    }

    static const QRegularExpression plain_name(R"(^[\p{L}\d][\p{L}\d_]{0,35}$)");
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        QString name = lower(sqlite3_column_name(statement, column));
        if (!plain_name.match(name).hasMatch())
            name = "exp";
        // The position makes the name distinct: "count(*)" as the second column becomes "exp_2",
        // and a repeated "stav" in the third becomes "stav_3".
        if (name == "exp" || name == id_riadok.name() || index_of(fields_, name) >= 0)
            name += QString("_%1").arg(column + 1);
        // SQLite reports a declared type only for a column taken straight from a table, and there
        // it is the one that `connect` declared. Anything else counts as computed and is a memo
        // until `store_in` looks at its values.
        const auto type = parse_sqlite_type(sqlite3_column_decltype(statement, column));
        fields_.push_back({name, type.value_or(types::memo)});
        is_computed_.push_back(!type);
    }
}

void AliasQuery::each_row(const std::function<void(const Fields&, Values)>& take) {
    QDeadlineTimer deadline(longest_query);
    // SQLite calls this about every 100,000 steps of its virtual machine, and a true answer
    // interrupts the query.
    sqlite3_progress_handler(
        engine_.handle(), 100'000,
        [](void* timer) -> int { return static_cast<QDeadlineTimer*>(timer)->hasExpired(); },
        &deadline);
    try {
        engine_.run(query_, [&](Result& result) {
            Values row;
            for (int column = 0; column < result.size(); ++column)
                row.push_back(result.read(column));
            take(fields_, std::move(row));
        });
    } catch (const StoreError&) {
        // An alias's own failure says more than SQLite's general error, so it goes first. If none
        // was kept, the caught error goes on.
        shared_.failure.rethrow();
        throw;
    }
}

// With a computed column the query runs once into memory, before the table is created, since its
// types must be known by then. Otherwise the rows go straight from the query to the inserter.
void AliasQuery::store_in(Database& database, const QString& table) {
    // Rows wait in memory only when their values must tell a column's type.
    const bool must_wait = std::ranges::count(is_computed_, true) > 0;
    std::vector<Values> waiting;
    if (must_wait)
        each_row([&](const Fields&, Values row) { waiting.push_back(std::move(row)); });
    for (std::size_t place = 0; place < fields_.size(); ++place) {
        if (is_computed_[place])
            fields_[place].type = type_for(waiting, place);
    }

    Transaction storing(database);
    database.create_table({table, fields_});
    Inserter inserter(database, table, names_of(fields_));
    const auto add = [&](const Fields& fields, Values row) {
        for (std::size_t place = 0; place < row.size(); ++place) {
            // SQLite types each value, not the column. A computed column holding 5 and "a" becomes
            // text, so the 5 must be turned into "5".
            if (fields[place].type.is_text())
                row[place] = row[place].text();
        }
        inserter.add(row);
    };
    if (!must_wait)
        each_row(add);
    // This is empty when the rows were streamed, so only one of the two ways adds anything.
    for (Values& row : waiting)
        add(fields_, std::move(row));
    inserter.finish();
    storing.commit();
}

}  // namespace ravik
