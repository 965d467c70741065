/*
 * Keeps a catalogue of declared tags as rows in the company's database and rebuilds the tags from
 * those rows. `vytvorzoznamindexov` must have written the catalogue before `preindexuj` has
 * anything to do. The rebuild first strips the tags table by table, then adds one tag for each
 * catalogue row. Each step runs through `attempt`, in its own transaction inside that of the whole
 * rebuild, so a failed step is undone alone and reported as a `Result`.
 */
#include "install/index.h"

#include "install/row_copy.h"
#include "platform/core/text.h"
#include "platform/store/locks.h"
#include "platform/store/transaction.h"

namespace ravik {
namespace {

/// A row of the index catalogue.
namespace curmetadata {
using namespace types;
constexpr Column<QString> tablename{"tablename", text(128)};
constexpr Column<QString> tablepath{"tablepath", text(128)};  ///< The database's file.
constexpr Column<int> tagnumber{"tagnumber", number(3)};      ///< Its place in the table, from 1.
constexpr Column<QString> tagname{"tagname", text(40)};
constexpr Column<QString> tagtype{"tagtype", text(10)};
constexpr Column<QString> tagad{"tagad", text(10)};           ///< Ascending or descending.
constexpr Column<QString> tagexpress{"tagexpress", memo};     ///< The key.
constexpr Column<QString> tagfor{"tagfor", memo};             ///< The filter.
constexpr Column<QString> relpartbl{"relpartbl", text(128)};  ///< A relation's parent table.
constexpr Column<QString> relpartag{"relpartag", text(40)};   ///< The parent's tag.

Table structure() {
    return {Index::ctabindex,
            {tablename, tablepath, tagnumber, tagname, tagtype, tagad, tagexpress, tagfor,
             relpartbl, relpartag}};
}

/// In the order of `TagKind`.
const QStringList kinds{"REGULAR", "UNIQUE", "CANDIDATE", "PRIMARY"};

// A key tag that names a parent table keeps its own kind; only a regular one counts as a relation.
bool is_foreign(const Tag& tag) {
    return tag.kind == TagKind::Regular && !tag.parent_table.isEmpty();
}

Record row_of(const QString& table, int number, const Tag& tag) {
    return {{tablename, table},
            {tablepath, Database::file_name},
            {tagnumber, number},
            {tagname, tag.name},
            {tagtype, is_foreign(tag) ? "FOREIGN" : kinds[static_cast<int>(tag.kind)]},
            {tagad, tag.descending ? "DESCENDING" : "ASCENDING"},
            {tagexpress, tag.key},
            {tagfor, tag.filter},
            {relpartbl, tag.parent_table},
            {relpartag, tag.parent_tag}};
}

Tag tag_of(const Record& row) {
    // "FOREIGN" is not in `kinds`, so `indexOf` gives -1, which is raised to 0, `Regular`. The
    // parent table read back below makes the tag a relation again. Unknown words become regular
    // tags too.
    const auto kind = std::max<qsizetype>(kinds.indexOf(upper(row.get(tagtype))), 0);
    return {row.get(tagname),
            row.get(tagexpress),
            static_cast<TagKind>(kind),
            row.get(tagad) == "DESCENDING",
            row.get(tagfor),
            row.get(relpartbl),
            row.get(relpartag)};
}
}  // namespace curmetadata

QString activity_of(const QString& table, const Tag& tag) {
    if (curmetadata::is_foreign(tag))
        return "Vytváram väzbu tabuľky " + table + " s tabuľkou " + tag.parent_table;
    return (tag.kind == TagKind::Primary ? "Indexujem - primárny kľúč " : "Indexujem - ") +
           tag.name + " tabuľky " + table;
}

}  // namespace

void Index::vytvorzoznamindexov(const std::vector<TableDeclaration>& tables) {
    // Sorts the tables by name; of two declarations with one name the later counts. The pointers
    // lead into `tables`.
    std::map<QString, const Table*> by_name;
    for (const TableDeclaration& table : tables)
        by_name[table.structure.name] = &table.structure;

    // Dropping the old catalogue and filling the new one belong together: a failure between them
    // must not leave the company without one.
    Transaction writing(database_);
    if (database_.has_table(ctabindex))
        database_.drop_table(ctabindex);
    database_.create_table(curmetadata::structure());
    for (const auto& [name, table] : by_name) {
        // Numbers start at 1 in every table, which `preindexuj` relies on. A table without tags
        // gets no row and is therefore not packed by a rebuild.
        for (int number = 0; const Tag& tag : table->tags)
            database_.insert(ctabindex, curmetadata::row_of(name, ++number, tag));
    }
    writing.commit();
}

std::vector<Index::Result> Index::preindexuj() {
    using namespace curmetadata;
    if (!database_.has_table(ctabindex))
        return {};
    Records rows = database_.select(ctabindex);
    // The count is of tags, since `rebuildindex` advances once for each and `packtable` does not
    // advance.
    const ProgressScope working(progress_, "Preindexovanie", std::ssize(rows));

    Transaction rebuilding(database_);
    std::vector<Result> results;
    for (const Record& row : rows) {
        // The row numbered 1 stands for its table, so a table with three tags is packed once.
        if (row.get(tagnumber) == 1)
            results.push_back(packtable(row.get(tablename)));
    }
    // A relation needs its parent's key to exist. Rows a1, a2 with a parent, b1 become a1, b1, a2;
    // the rest of the order stays.
    std::ranges::stable_partition(rows, [](auto& row) { return row.empty(relpartbl); });
    for (const Record& row : rows)
        results.push_back(rebuildindex(row.get(tablename), tag_of(row)));
    rebuilding.commit();
    return results;
}

Index::Result Index::packtable(const QString& table) {
    return attempt("Odstránenie vymazaných záznamov - " + table + "-", table, [&] {
        // Goes by the tags that the database has now, not by the catalogue. A tag that the
        // catalogue lacks is dropped too, and `preindexuj` does not build it again.
        for (const Tag& tag : database_.structure(table).tags)
            database_.drop_tag(table, tag.name);
        if (lcipack)
            database_.pack(table);
    });
}

Index::Result Index::rebuildindex(const QString& table, const Tag& tag) {
    const QString activity = activity_of(table, tag);
    progress_.advance(activity);
    return attempt(activity + " - ", table, [&] {
        // Done before every tag, so that repeated numbers in `primkey` do not stop a key on that
        // column.
        renumber_primkey(table);
        try {
            database_.add_tag(table, tag);
        } catch (const DuplicateKey&) {
            progress_.describe(activity + " - duplicita primárneho kľúča-pokus o opravu");
            // One repair is tried. The removal leaves gaps in `primkey`, hence the second
            // numbering; if the tag still fails, the exception goes to `attempt`, which undoes the
            // removal as well.
            drop_duplicates(table, tag);
            renumber_primkey(table);
            database_.add_tag(table, tag);
        }
    });
}

/// Runs a step all or nothing, with the table to itself.
Index::Result Index::attempt(const QString& activity, const QString& table,
                             const std::function<void()>& step) {
    try {
        // Taken before the transaction and so released after it has ended. Exceptions other than
        // the two kinds caught below pass on and end the whole rebuild without its commit.
        const ExclusiveUse alone(database_, table);
        Transaction stepping(database_);
        step();
        stepping.commit();
        return {activity + "OK"};
    } catch (const InUse&) {
        return {activity + "prístup zamietnutý", false};
    } catch (const Error& error) {
        return {activity + lower(error.text()), false};
    }
}

// Numbers `primkey` from 1 in the order of `id_riadok`. With 1, 3, 3 the first row stays, the
// others become -2 and -3, then 2 and 3. A table without a numeric `primkey` is left alone.
void Index::renumber_primkey(const QString& table) {
    const Table structure = database_.structure(table);
    const Field* primkey = structure.find_field("primkey");
    if (!primkey || !primkey->type.is_number())
        return;
    // By way of negative numbers, which a key on the column cannot mistake for duplicates.
    database_.execute(Sql(QString(R"(UPDATE %1 SET "primkey" = -"_place" FROM )"
                                  R"((SELECT "id_riadok" AS "_record", ROW_NUMBER() OVER )"
                                  R"((ORDER BY "id_riadok") AS "_place" FROM %1) "numbered" )"
                                  R"(WHERE "id_riadok" = "_record" AND "primkey" <> "_place")")
                              .arg(quoted(table))));
    // Places are positive, so an old negative number differed from its place and was replaced
    // above. What is negative here is a new number waiting for its sign.
    database_.execute(
        Sql("UPDATE " + quoted(table) + R"( SET "primkey" = -"primkey" WHERE "primkey" < 0)"));
}

// Copies the table to a scratch database without the repeats of `key`, empties it and copies the
// rest back. It must run inside the step's transaction, which brings the rows back if the copy
// fails after `erase`.
void Index::drop_duplicates(const QString& table, const Tag& key) {
    const auto work = Database::open_scratch();
    // Never committed: the scratch rows are needed only until the copy back, and this must stay
    // open until then.
    const Transaction unsynced(*work);
    work->create_table({table, database_.structure(table).fields});
    copy_without_duplicates(database_, *work, table, key, database_);
    database_.erase(table);
    copy_table(*work, database_, table);
}

}  // namespace ravik
