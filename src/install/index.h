#pragma once

#include "platform/core/progress.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"

namespace ravik {

/// The index catalogue of a company's database, and the rebuild of all tags from it.
class Index {
public:
    /// The catalogue: a table of that database, with one row for each tag.
    static constexpr const char* ctabindex = "ravik_irt";

    /// How one step of a rebuild ended.
    struct Result {
        QString cvysledok;  ///< The line for people: what was done, and "OK" or the error.
        bool is_ok = true;
    };

    Index(Database& database, Progress& progress) : database_(database), progress_(progress) {}

    bool lcipack = true;  ///< A rebuild first removes the rows marked deleted.

    /// Writes the catalogue of these tables' tags, in place of the old one.
    void vytvorzoznamindexov(const std::vector<TableDeclaration>& tables);

    /// Packs each catalogued table and builds its tags anew, the relations last. Duplicates that
    /// stop a key are moved to the table "del" + the table's name. A step that fails does not stop
    /// the rebuild, and a rebuild that is killed changes nothing. Without a catalogue: no steps.
    std::vector<Result> preindexuj();

    /// Deletes the tags of one table, and with `lcipack` its deleted rows.
    Result packtable(const QString& table);
    /// Builds one tag.
    Result rebuildindex(const QString& table, const Tag& tag);

private:
    Result attempt(const QString& activity, const QString& table,
                   const std::function<void()>& step);
    void renumber_primkey(const QString& table);
    void drop_duplicates(const QString& table, const Tag& key);

    Database& database_;
    Progress& progress_;
};

}  // namespace ravik
