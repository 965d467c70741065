#include "schema/frame_tables.h"

#include "schema/catalogue.h"

namespace ravik {
namespace {

Records slovak_vat_rates() {
    using namespace sadzbydph;
    const auto from = [](QDate day, int reduced, int standard) {
        return Record{{platnost, day}, {znizena, reduced}, {zakladna, standard}};
    };
    return {from({1999, 7, 1}, 10, 23), from({2003, 1, 1}, 14, 20), from({2004, 1, 1}, 19, 19),
            from({2007, 1, 1}, 10, 19), from({2011, 1, 1}, 10, 20), from({2025, 1, 1}, 19, 23)};
}

}  // namespace

namespace userlog {
static TableDeclaration declaration() {
    return {.structure = {table, {username, apl, machine, winver, firma, datcas, idlogin, lockfa}},
            .caption = "Prihlásení používatelia",
            .home = Home::Program,
            .module = Module::Shared};
}
}  // namespace userlog

namespace e_usermsg {
static TableDeclaration declaration() {
    return {.structure = {table, {idlogin, idmessage, nstatus, uzivatel, timesend, csprava}},
            .caption = "Správy používateľom",
            .home = Home::Program,
            .module = Module::Shared};
}
}  // namespace e_usermsg

namespace paktable {
static TableDeclaration declaration() {
    return {.structure = {table, {daba}},
            .caption = "Tabuľky na pakovanie",
            .home = Home::CompanyFolder,
            .module = Module::Shared};
}
}  // namespace paktable

namespace e_arclock {
static TableDeclaration declaration() {
    return {
        .structure = {table, {adresar}}, .caption = "Uzamknuté archívy", .module = Module::Shared};
}
}  // namespace e_arclock

namespace e_zozapl {
static TableDeclaration declaration() {
    return {.structure = {table, {oznacenie, popis, stprogram, ikona, obrazok}},
            .caption = "Zoznam aplikácií",
            .home = Home::Program,
            .module = Module::Shared};
}
}  // namespace e_zozapl

namespace u_uctobd {
static TableDeclaration declaration() {
    return {.structure = {table, {rok, zac_uo, kon_uo}, {{"rok", "rok", TagKind::Primary}}},
            .caption = "Účtovné obdobia",
            .module = Module::Shared,
            .is_code_table = true,
            .default_order = "rok"};
}
}  // namespace u_uctobd

namespace sadzbydph {
static TableDeclaration declaration() {
    return {.structure = {table,
                          {platnost, znizena, zakladna},
                          {{"platnost", "platnost", TagKind::Primary}}},
            .caption = "Sadzby DPH",
            .module = Module::Shared,
            .is_code_table = true,
            .default_order = "platnost",
            .starting_rows = slovak_vat_rates()};
}
}  // namespace sadzbydph

void declare_frame_tables(Catalogue& all) {
    all.tables.insert(all.tables.end(),
                      {userlog::declaration(), e_usermsg::declaration(), paktable::declaration(),
                       e_arclock::declaration(), e_zozapl::declaration(), u_uctobd::declaration(),
                       sadzbydph::declaration()});
}

}  // namespace ravik
