#pragma once

// The tables that list other tables. Their starting rows follow from all other declarations.

#include "schema/catalogue.h"

namespace ravik {

/// The company's tables, each with the settings and last numbers of its three number series:
/// the document series (`dok`), the second (`ine`) and the third (`oth`).
namespace dabacis {
using namespace types;
inline constexpr char table[] = "dabacis";
inline constexpr Column<QString> alias{"alias", text(40), "Tabuľka"};  ///< Its name, in capitals.
inline constexpr Column<QString> databaza{"databaza", text(10), "Databáza"};  ///< Its module's.
inline constexpr Column<QString> primkey{"primkey", text(14), "Kľúč"};  ///< The key column's name.
inline constexpr Column<QString> pospkey{"pospkey", text(14), "Posledný kľúč"};  ///< The last key.

inline constexpr Column<bool> dokautcis{"dokautcis", logical, "Číslovať"};  ///< The series is on.
inline constexpr Column<QString> dokprem{"dokprem", text(10), "Stĺpec"};   ///< The numbered column.
inline constexpr Column<QString> dokpred{"dokpred", text(5), "Predpona"};  ///< Prefix.
inline constexpr Column<QString> dokza{"dokza", text(5), "Prípona"};       ///< Suffix.
/// The last number given.
inline constexpr Column<QString> dokpdoklad{"dokpdoklad", text(12), "Posledné číslo"};
/// The counter's digits. Two places, so that a count of ten can be stored.
inline constexpr Column<int> dokpocnul{"dokpocnul", number(2), "Počet číslic"};
inline constexpr Column<bool> dokvpravo{"dokvpravo", logical, "Vpravo"};  ///< Right-aligned.

// The second series, as the `dok` columns.
inline constexpr Column<bool> ineautcis{"ineautcis", dokautcis.type()};
inline constexpr Column<QString> ineprem{"ineprem", dokprem.type()};
inline constexpr Column<QString> inepred{"inepred", dokpred.type()};
inline constexpr Column<QString> ineza{"ineza", dokza.type()};
inline constexpr Column<QString> inepdoklad{"inepdoklad", dokpdoklad.type()};
inline constexpr Column<int> inepocnul{"inepocnul", dokpocnul.type()};
inline constexpr Column<bool> inevpravo{"inevpravo", dokvpravo.type()};

// The third series, as the `dok` columns; it keeps no last number.
inline constexpr Column<bool> othautcis{"othautcis", dokautcis.type()};
inline constexpr Column<QString> othprem{"othprem", dokprem.type()};
inline constexpr Column<QString> othpred{"othpred", dokpred.type()};
inline constexpr Column<QString> othza{"othza", dokza.type()};
inline constexpr Column<int> othpocnul{"othpocnul", dokpocnul.type()};
inline constexpr Column<bool> othvpravo{"othvpravo", dokvpravo.type()};

/// `own`, and after them the columns from `primkey` on, which every numbering template has.
Fields with_numbering(Fields own);
}  // namespace dabacis

/// The tables that backups, transfers and server archives handle, in the order of declaration.
namespace datazal {
using namespace types;
inline constexpr char table[] = "datazal";
inline constexpr Column<QString> alias{"alias", text(40)};    ///< The table's name, in capitals.
inline constexpr Column<QString> trieda{"trieda", text(10)};  ///< Letters of its applications.
/// Only for double-entry ("P") or single-entry ("J") books; empty for both.
inline constexpr Column<QString> druct{"druct", text(1)};
inline constexpr Column<bool> export_{"export", logical};  ///< It takes part in exports.
inline constexpr Column<bool> aktual{"aktual", logical};   ///< A restore may merge it by `kluc`.
inline constexpr Column<QString> nadralias{"nadralias", text(40)};  ///< Its parent table.
inline constexpr Column<QString> nkluc{"nkluc", text(20)};    ///< The key shared with the parent.
inline constexpr Column<bool> ciselnik{"ciselnik", logical};  ///< It is a code table.
inline constexpr Column<QString> kluc{"kluc", text(20)};      ///< The key column of a merge.
/// "PRIMKEY" when its column `primkey` is a counter that an import renumbers.
inline constexpr Column<QString> primkey{"primkey", text(10)};
inline constexpr Column<QString> podm{"podm", text(100)};     ///< Listed only while this holds.
inline constexpr Column<bool> lpicture{"lpicture", logical};  ///< It holds pictures.
inline constexpr Column<bool> neobnov{"neobnov", logical};    ///< It is never restored.
inline constexpr Column<bool> noarchiv{"noarchiv", logical};  ///< It stays out of archives.
}  // namespace datazal

/// The settings files of a company's folder that go into backups and archives.
namespace datakfg {
using namespace types;
inline constexpr char table[] = "datakfg";
inline constexpr Column<QString> subor{"subor", text(40)};  ///< The file's name.
/// Letters of its applications; empty for all.
inline constexpr Column<QString> trieda{"trieda", text(10)};
}  // namespace datakfg

/// The tables of a server company.
namespace master_proc {
using namespace types;
inline constexpr char table[] = "master_proc";
inline constexpr Column<QString> name_sql{"name_sql", text(40)};  ///< The table's name.
inline constexpr Column<QString> orderby{"orderby", text(100)};   ///< Its default order, if any.
}  // namespace master_proc

/// Comes after every other declaration.
void declare_table_lists(Catalogue& all);

}  // namespace ravik
