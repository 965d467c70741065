// The grid and the partner picker on 200,000 partners.

#include "hlavna/frm_grvyb.h"
#include "hlavna/grdgrid.h"
#include "hlavna/pickers.h"
#include "measure.h"
#include "platform/store/inserter.h"
#include "schema/partner.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <cstdio>
#include <sqlite3.h>
#include <string>

using namespace ravik;

namespace {

/// The code points of UTF-8 text, as SQLite hands it over.
std::u32string code_points(const unsigned char* text) {
    // Decodes up to the terminating zero and expects well-formed UTF-8. A null pointer, which
    // SQLite gives for NULL, yields an empty text.
    std::u32string points;
    for (const unsigned char* at = text; at && *at;) {
        // The first byte tells the length: 0xC5 is below 0xE0, so the character has two bytes.
        const int length = *at < 0x80 ? 1 : *at < 0xE0 ? 2 : *at < 0xF0 ? 3 : 4;
        // The mask drops the length bits, leaving five, four or three bits for two, three or four
        // bytes. Ž is C5 BD: 0xC5 gives 5, and 5 << 6 | 0x3D is 0x17D.
        char32_t point = length == 1 ? *at : *at & (0x3F >> (length - 1));
        for (int next = 1; next < length && at[next]; ++next)
            point = point << 6 | (at[next] & 0x3F);
        points += point;
        at += length;
    }
    return points;
}

// The reverse of `code_points`: six bits go into each following byte and the rest into the first.
// 0x17D becomes C5 BD again.
void append_utf8(std::string& text, char32_t point) {
    if (point < 0x80) {
        text += char(point);
    } else if (point < 0x800) {
        text += char(0xC0 | point >> 6);
        text += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        text += char(0xE0 | point >> 12);
        text += char(0x80 | (point >> 6 & 0x3F));
        text += char(0x80 | (point & 0x3F));
    } else {
        text += char(0xF0 | point >> 18);
        text += char(0x80 | (point >> 12 & 0x3F));
        text += char(0x80 | (point >> 6 & 0x3F));
        text += char(0x80 | (point & 0x3F));
    }
}

/// What the servers' TRANSLATE does, as the picker's condition uses it, written against SQLite's
/// interface alone: each character of the first text that the second holds becomes the one in
/// the same place of the third, or goes when the third is shorter.
void bare_translate(sqlite3_context* context, int, sqlite3_value** arguments) {
    // NULL stays NULL. A NULL in the second argument counts as an empty text, so nothing is
    // replaced.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    // Places must be counted in characters: á takes two bytes, and byte positions in the two texts
    // would not match.
    const std::u32string from = code_points(sqlite3_value_text(arguments[1]));
    const std::u32string to = code_points(sqlite3_value_text(arguments[2]));
    std::string result;
    // With "áb" and "a" as the second and third text, "ábc" becomes "ac": á turns into a, b has no
    // partner and goes, c stays. If a character is listed twice, its first place counts.
    for (const char32_t point : code_points(sqlite3_value_text(arguments[0]))) {
        if (const std::size_t place = from.find(point); place == std::u32string::npos)
            append_utf8(result, point);
        else if (place < to.size())
            append_utf8(result, to[place]);
    }
    // SQLite has to copy the result, since the string ends with this function.
    sqlite3_result_text(context, result.data(), int(result.size()), SQLITE_TRANSIENT);
}

struct Company : TestInstallation, Workstation {
    explicit Company(int partners) : TestInstallation(Engine::Local), Workstation(installation()) {
        Transaction filling(database);
        Inserter rows(database, partner::table, {"partner", "nazov", "meno", "mesto"});
        for (int number = 0; number < partners; ++number) {
            // Leading zeros make the codes sort as text in the order of their numbers, so 199999
            // is the last of 200,000.
            rows.add({QString::asprintf("%06d", number), QString("Firma %1").arg(number), "Ján",
                      "Žilina"});
        }
        rows.finish();
        filling.commit();
    }

    // Takes the grid from the caller, so that `scroll_to_the_end` can go on with the grid it has
    // filled.
    void first_screen(Grdgrid& grid) {
        Cursor& partners = opendbf(context, partner::table);
        partners.set_order("partner");
        grid.vytvorpolia(&partners, grid_columns("partner,nazov,meno,mesto"));
        grid.grab();
    }
    void first_screen() {
        Grdgrid grid(context);
        first_screen(grid);
    }

    void scroll_to_the_end() {
        Grdgrid grid(context);
        first_screen(grid);
        show_window(grid);
        // The loop needs the full number of rows. With 200,000 of them it draws 400 screens.
        grid.rows().count_rows();
        for (int row = 0; row < grid.rows().rowCount(); row += 500) {
            grid.scrollTo(grid.rows().index(row, 0));
            grid.grab();
        }
    }

    double seconds_to_suggest(const QString& typed) {
        Vyb_partner field(context);
        show_window(field);
        // The keys are sent before the clock starts, so the time runs from the end of the typing
        // until the popup is open, the typing pause included.
        type_keys(typed);
        return seconds([] { wait_until([] { return QApplication::activePopupWidget(); }); });
    }

    /// The picker's own work, without the pause in which it waits for the typing to stop.
    double seconds_of_suggesting(const QString& typed) {
        double best = std::numeric_limits<double>::max();
        for (int round = 0; round < 5; ++round)
            best = std::min(best, seconds_to_suggest(typed));
        // The pause is a fixed wait and is taken off the best round; the result is kept from
        // falling below zero.
        return std::max(0.0, best - std::chrono::duration<double>(typing_pause).count());
    }

    /// The picker's own condition for the rest of the list, as one statement of SQLite alone,
    /// whose own `UPPER` folds only ASCII, with a bare `TRANSLATE`.
    double seconds_of_bare_search(const QString& typed) {
        // The condition comes from the same function as the picker's own, so both sides search for
        // the same thing.
        const Sql holds = search_condition(database.structure(partner::table),
                                           {"partner", "nazov", "meno", "mesto"}, typed);
        sqlite3* handle = nullptr;
        sqlite3_stmt* statement = nullptr;
        sqlite3_open_v2(qPrintable(database.name() + "/" + Database::file_name), &handle,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        // By default LIKE ignores the case of ASCII letters; here the folding is left to the
        // condition itself.
        sqlite3_exec(handle, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
        // Has to be registered before the statement is prepared, as SQLite looks up function names
        // at that point.
        sqlite3_create_function(handle, "translate", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                bare_translate, nullptr, nullptr);
        const QByteArray text =
            ("SELECT partner, nazov, meno, mesto FROM partner WHERE " + holds.text + " LIMIT 10")
                .toUtf8();
        if (sqlite3_prepare_v2(handle, text, -1, &statement, nullptr) != SQLITE_OK)
            throw Error(sqlite3_errmsg(handle));
        // The texts are bound without a copy, so this list must stay unchanged until the last
        // round is over.
        std::vector<QByteArray> values;
        for (const Value& value : holds.values)
            values.push_back(value.text().toUtf8());
        double best = std::numeric_limits<double>::max();
        int found = 0;
        for (int round = 0; round < 5; ++round) {
            best = std::min(best, seconds([&] {
                                for (int place = 0; place < std::ssize(values); ++place)
                                    sqlite3_bind_text(statement, place + 1, values[place], -1,
                                                      SQLITE_STATIC);
                                // The count starts anew in each round. Reading the columns makes
                                // SQLite fetch the values, as the picker needs them too.
                                for (found = 0; sqlite3_step(statement) == SQLITE_ROW; ++found) {
                                    for (int column = 0; column < 4; ++column)
                                        sqlite3_column_text(statement, column);
                                }
                                sqlite3_reset(statement);
                            }));
        }
        sqlite3_finalize(statement);
        sqlite3_close(handle);
        // A search without a hit would not be the work that the picker does for the same text.
        if (found == 0)
            throw Error("The bare statement found nothing.");
        return best;
    }
};

}  // namespace

// Two companies that differ only in size serve the first screen; the other figures come from the
// large one alone.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    Company few(2'000);
    Company many(200'000);
    report("first screen, 200,000 rows against 2,000",
           time_ratio([&] { many.first_screen(); }, [&] { few.first_screen(); }), 2);
    report("scrolling to the end", peak_megabytes([&] { many.scroll_to_the_end(); }), 200, "MB");
    // Codes 199900 to 199999 begin with this. The limit covers the typing pause as well, since
    // that is what a user waits for.
    report("suggestions for the beginning of a code", many.seconds_to_suggest("1999"), 0.3, "s");
    // Only one partner has this name, and it was written last, so LIMIT 10 cannot end the bare
    // search early. The small f, against the stored capital, makes the folding of case count.
    const QString last_name = "firma 199999";
    const double picker = many.seconds_of_suggesting(last_name);
    const double bare = many.seconds_of_bare_search(last_name);
    report("suggestions for the last name / bare statement of its condition", picker / bare, 2);
    std::printf("    (the picker %.3f s, the bare statement %.3f s)\n", picker, bare);
}
