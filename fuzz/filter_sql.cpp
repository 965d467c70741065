// The filter compiler: what it makes of any filter is one SQL condition with a mark for each
// value, which SQLite prepares as one statement.

#include "harness.h"

#include "platform/expr/filter_sql.h"
#include "platform/expr/settings_scope.h"

#include <sqlite3.h>

namespace ravik::fuzz {
namespace {

using namespace types;

// Each name here needs a column of the same name in the table that `database` creates, or a sound
// condition would fail to prepare.
const Fields fields{{"stav", text(1)}, {"kod", text(8)},       {"datum", date},
                    {"cena", number(10, 2)}, {"hotovo", logical}, {"kedy", date_time},
                    {"popis", memo}};

// One database in memory serves every input. Statements are prepared against it but never run, so
// the table stays empty and no input affects the next.
sqlite3* database() {
    static sqlite3* opened = [] {
        sqlite3* made = nullptr;
        sqlite3_open(":memory:", &made);
        sqlite3_exec(made,
                     "CREATE TABLE zakazka (stav TEXT, kod TEXT, datum TEXT, cena NUMERIC, "
                     "hotovo INTEGER, kedy TEXT, popis TEXT, id_riadok INTEGER, zmazany INTEGER)",
                     nullptr, nullptr, nullptr);
        return made;
    }();
    return opened;
}

}  // namespace

std::vector<QByteArray> seeds() {
    // The names `zac_ob`, `nula` and `meno` are no columns; they are the settings that `take`
    // defines, so these filters mix columns with outside values.
    return {"STAV='P' .AND. (100/cena > 2 OR nula=1) .AND. (zakazka.datum>=zac_ob AND "
            "LEFT(kod,2)=='AB')",
            "hotovo .OR. EMPTY(kedy) .OR. 'x' $ popis",
            "INLIST(stav, 'A', 'B') AND BETWEEN(cena, 1, 2) AND RECNO() > 5 AND !DELETED()",
            "UPPER(kod) = m.meno AND datum < DATE() - 30",
            QByteArray("kod = ") + literal("O'K\"]").toUtf8()};
}

void take(const QByteArray& input) {
    Settings settings;
    settings.set("zac_ob", QDate(2026, 1, 1));
    settings.set("meno", "AB");
    settings.set("nula", 0);
    static const SystemClock clock;
    const SettingsScope scope(settings, clock);
    const SplitFilter split =
        split_filter(Expression(QString::fromUtf8(input)), {"zakazka", fields, "id_riadok",
                                                            Sql("\"zmazany\" = 1")},
                     scope);
    // With no condition for SQL there is nothing to prepare, and a bare WHERE would be a syntax
    // error.
    if (split.sql.is_empty())
        return;
    const QByteArray statement = "SELECT 1 FROM zakazka WHERE " + split.sql.text.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    // SQLite sets this to the first byte after the first statement, inside `statement`, which must
    // therefore outlive it. A condition such as `1; DROP` would leave ` DROP` here.
    const char* rest = nullptr;
    const int status = sqlite3_prepare_v2(database(), statement.constData(),
                                          int(statement.size()), &prepared, &rest);
    // The message belongs to the latest call on the connection, so it is taken before any other.
    const QString detail = QString::fromUtf8(statement) + " " + sqlite3_errmsg(database());
    must(status == SQLITE_OK && prepared, "the condition prepares", detail);
    must(QByteArray(rest).trimmed().isEmpty(), "the condition is one statement", detail);
    must(sqlite3_bind_parameter_count(prepared) == std::ssize(split.sql.values),
         "the condition has a mark for each value", detail);
    // The connection outlives the input, so a statement left open would pile up with each run.
    sqlite3_finalize(prepared);
}

}  // namespace ravik::fuzz
