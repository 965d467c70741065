/*
 * Declares nine accounting tables together with the rows they start with: four income statements,
 * four balance sheets and one cash-flow statement. The rows are written as short brace lists,
 * which income_rows(), balance_rows() and cash_flow() turn into Records keyed by column. The
 * layout functions join such rows to a column list, and declare_financial_statements() appends the
 * results to the catalogue. Nothing is added up here: a row carries only its recipe, such as
 * accounts, rows to sum and signs, and the amount columns get no starting value.
 */
#include "schema/financial_statements.h"

#include "schema/catalogue.h"

namespace ravik {
namespace {

// The samples are small on purpose: a few accounts to a row, and every row that the computation
// refers to by its number.

struct Line {
    // Unique within one income statement but not consecutive: n_vysled goes from 16 straight to
    // 29. A gap must not be closed by renumbering, and the same number can mean another row in
    // another statement.
    int riadok;
    // Not unique, since n_vysled has "*" on rows 29, 47 and 58. "***" occurs once in each of the
    // four statements and marks the final result, whatever its number: row 60 in n_vysled, 45 in
    // p_vysled and r_vysled, 135 in t_vysled.
    const char* ozn_1;
    const char* ozn_2;
    // "V" goes with accounts that begin with 6, "N" with those that begin with 5. It is empty on
    // totals, results and control rows, which belong to neither side.
    const char* nakl;
    // True exactly on the rows that have no accounts in `ucty`, so keep the two in step when a row
    // gains or loses its accounts.
    bool mv;
    // Account numbers parted by commas, of two or three digits; "501,502,503,51" mixes both
    // lengths in one row.
    const char* ucty;
    const char* nazov;
    // The numbers of the rows that make up this one, where a minus sign before a number takes that
    // row away. Only t_vysled and r_vysled fill it, and even there not on every row without
    // accounts.
    const char* riadky = "";
    // Filled in r_vysled alone, with "+" on its "V" rows and "-" on its "N" rows.
    const char* vys = "";
    // Filled in t_vysled alone, for its second column. As it is the last member, a row that sets
    // it must also write `riadky` and `vys`, if only as empty strings, or the accounts would land
    // in the wrong member.
    const char* ucty_ndan = "";
};

Records income_rows(std::initializer_list<Line> lines) {
    using namespace vysled;
    Records rows;
    // In each pair the bare name is the column from `vysled` and the member of `line` is its
    // value. All ten columns are set on each row, with empty text where the list left a member
    // out.
    for (const Line& line : lines)
        rows.push_back({{riadok, line.riadok},
                        {ozn_1, line.ozn_1},
                        {ozn_2, line.ozn_2},
                        {nakl, line.nakl},
                        {mv, line.mv},
                        {ucty, line.ucty},
                        {nazov, line.nazov},
                        {riadky, line.riadky},
                        {vys, line.vys},
                        {ucty_ndan, line.ucty_ndan}});
    return rows;
}

// `aktiva` tells the side, "A" for assets and "P" for liabilities. Together with `riadok` it
// identifies a row: the number alone does not, because the control row 999 stands on both sides in
// the tables made by sides().
struct Item {
    int riadok;
    const char* aktiva;
    // The whole mark, written out beside its parts, so both must be changed together. In the rows
    // of sides() "A.II.1" splits into "A", "II" and "1"; r_rozv() leaves the letter out of the
    // parts and has "II" and "1".
    const char* ozn;
    const char* ozn_1;
    const char* ozn_2;
    const char* ozn_3;
    bool mv;
    const char* ucty;
    // Accounts of the correction to the accounts in `ucty`, as 081 against 021 for buildings. Only
    // asset rows have them.
    const char* korekcia;
    const char* nazov;
    // Stays 0 except in r_rozv(), where the stored order differs from the order of adding up.
    int poradie = 0;
};

// The using directive stands inside the function because the income statement's columns include
// names such as `riadok`, `ucty` and `nazov` as well, and here they have to mean those of
// `rozvaha`.
Records balance_rows(std::initializer_list<Item> items) {
    using namespace rozvaha;
    Records rows;
    for (const Item& item : items)
        rows.push_back({{riadok, item.riadok},
                        {aktiva, item.aktiva},
                        {ozn, item.ozn},
                        {ozn_1, item.ozn_1},
                        {ozn_2, item.ozn_2},
                        {ozn_3, item.ozn_3},
                        {mv, item.mv},
                        {ucty, item.ucty},
                        {korekcia, item.korekcia},
                        {nazov, item.nazov},
                        {poradie, item.poradie}});
    return rows;
}

/// The asset side that the kinds "N", "P" and "T" share.
constexpr Item assets[] = {
    {1, "A", "", "", "", "", true, "", "", "SPOLU MAJETOK"},
    {2, "A", "A", "A", "", "", true, "", "", "Neobežný majetok"},
    {3, "A", "A.I", "A", "I", "", false, "01", "07,091", "Dlhodobý nehmotný majetok"},
    {4, "A", "A.II", "A", "II", "", true, "", "", "Dlhodobý hmotný majetok"},
    {5, "A", "A.II.1", "A", "II", "1", false, "031", "", "Pozemky"},
    {6, "A", "A.II.2", "A", "II", "2", false, "021", "081", "Stavby"},
    {7, "A", "A.II.3", "A", "II", "3", false, "022", "082", "Samostatné hnuteľné veci a súbory"},
    {8, "A", "A.III", "A", "III", "", false, "06", "", "Dlhodobý finančný majetok"},
    {9, "A", "B", "B", "", "", true, "", "", "Obežný majetok"},
    {10, "A", "B.I", "B", "I", "", false, "11,12,13", "19", "Zásoby"},
    {11, "A", "B.II", "B", "II", "", false, "31", "391", "Pohľadávky"},
    {12, "A", "B.III", "B", "III", "", false, "21,22,26", "", "Finančné účty"},
    {13, "A", "C", "C", "", "", false, "381,382", "", "Časové rozlíšenie"},
    {999, "A", "", "", "", "", true, "", "", "Kontrolné číslo"},
};

/// Their liability side, whose rows begin at `total` and whose result lies at `result`.
Records sides(int total, int result) {
    // The result is a whole table, the assets first and then the liabilities. The liability rows
    // take two blocks of numbers, `total` to `total + 4` and `result` to `result + 6`. With 61 and
    // 78 these are 61 to 65 and 78 to 84; with 54 and 67 they are 54 to 58 and 67 to 73. `result`
    // must be at least `total + 5`, or two liability rows would share a number.
    Records rows;
    // balance_rows() takes an initializer list, which cannot be made from an array, so each asset
    // goes through it alone. One item gives exactly one row, which is why front() always has
    // something to return.
    for (const Item& item : assets)
        rows.push_back(balance_rows({item}).front());
    // The A.V row has no accounts, unlike A.I to A.IV before it: the period's result cannot be
    // read from a list of accounts as theirs can. Its number is a parameter because it differs
    // between the kinds.
    const Records liabilities = balance_rows({
        {total, "P", "", "", "", "", true, "", "", "SPOLU VLASTNÉ IMANIE A ZÁVÄZKY"},
        {total + 1, "P", "A", "A", "", "", true, "", "", "Vlastné imanie"},
        {total + 2, "P", "A.I", "A", "I", "", false, "41", "", "Základné imanie"},
        {total + 3, "P", "A.II", "A", "II", "", false, "421,423,427", "", "Fondy zo zisku"},
        {total + 4, "P", "A.IV", "A", "IV", "", false, "428,429", "", "VH minulých rokov"},
        {result, "P", "A.V", "A", "V", "", true, "", "", "VH za účtovné obdobie"},
        {result + 1, "P", "B", "B", "", "", true, "", "", "Záväzky"},
        {result + 2, "P", "B.I", "B", "I", "", false, "45", "", "Rezervy"},
        {result + 3, "P", "B.II", "B", "II", "", false, "47", "", "Dlhodobé záväzky"},
        {result + 4, "P", "B.III", "B", "III", "", false, "32,33,34,36", "", "Krátkodobé záväzky"},
        {result + 5, "P", "B.IV", "B", "IV", "", false, "23,46", "", "Bankové úvery"},
        {result + 6, "P", "C", "C", "", "", false, "383,384", "", "Časové rozlíšenie"},
        {999, "P", "", "", "", "", true, "", "", "Kontrolné číslo"},
    });
    rows.insert(rows.end(), liabilities.begin(), liabilities.end());
    return rows;
}

Records n_vysled() {
    // `riadky` is empty throughout, so these rows do not say what a total consists of; that hangs
    // on their numbers. Headings such as row 4 have an empty `ozn_2`, and their parts, rows 5 to
    // 7, repeat the "II." with 1, 2 and 3.
    return income_rows({
        {1, "I.", "", "V", false, "604", "Tržby za predaj tovaru"},
        {2, "A.", "", "N", false, "504", "Náklady na obstaranie predaného tovaru"},
        {3, "+", "", "", true, "", "Obchodná marža"},
        {4, "II.", "", "V", true, "", "Výroba"},
        {5, "II.", "1", "V", false, "601,602", "Tržby za predaj vlastných výrobkov a služieb"},
        {6, "II.", "2", "V", false, "61", "Zmena stavu vnútroorganizačných zásob"},
        {7, "II.", "3", "V", false, "62", "Aktivácia"},
        {8, "B.", "", "N", true, "", "Výrobná spotreba"},
        {9, "B.", "1", "N", false, "501,502,503", "Spotreba materiálu a energie"},
        {10, "B.", "2", "N", false, "51", "Služby"},
        {11, "+", "", "", true, "", "Pridaná hodnota"},
        {12, "C.", "", "N", false, "52", "Osobné náklady"},
        {13, "D.", "", "N", false, "53", "Dane a poplatky"},
        {14, "E.", "", "N", false, "551", "Odpisy dlhodobého majetku"},
        {15, "III.", "", "V", false, "64", "Ostatné výnosy z hospodárskej činnosti"},
        {16, "F.", "", "N", false, "54", "Ostatné náklady na hospodársku činnosť"},
        {29, "*", "", "", true, "", "Výsledok hospodárenia z hospodárskej činnosti"},
        {30, "VI.", "", "V", false, "66", "Výnosy z finančnej činnosti"},
        {31, "K.", "", "N", false, "56", "Náklady na finančnú činnosť"},
        {47, "*", "", "", true, "", "Výsledok hospodárenia z finančnej činnosti"},
        {48, "R.", "", "N", true, "", "Daň z príjmov z bežnej činnosti"},
        {49, "R.", "1", "N", false, "591", "splatná"},
        {50, "R.", "2", "N", false, "592", "odložená"},
        {51, "", "", "", true, "", "Daň z príjmov z bežnej činnosti spolu"},
        {52, "**", "", "", true, "", "Výsledok hospodárenia za bežnú činnosť"},
        {53, "X.", "", "V", false, "68", "Mimoriadne výnosy"},
        {54, "S.", "", "N", false, "58", "Mimoriadne náklady"},
        {55, "T.", "", "N", false, "593", "Daň z príjmov z mimoriadnej činnosti"},
        {58, "*", "", "", true, "", "Mimoriadny výsledok hospodárenia"},
        {59, "U.", "", "N", false, "596", "Prevod podielov na výsledku spoločníkom"},
        {60, "***", "", "", true, "", "Výsledok hospodárenia za účtovné obdobie"},
        {99, "", "", "", true, "", "Kontrolné číslo"},
    });
}

Records p_vysled() {
    // Shorter than n_vysled() and numbered differently after row 16. Row 6 takes both 61 and 62,
    // which n_vysled() splits between rows 6 and 7, so there is no row 7 here. Row 13 likewise
    // joins 53 and 54. The operating result is row 23 instead of 29, and the final one row 45
    // instead of 60.
    return income_rows({
        {1, "I.", "", "V", false, "604", "Tržby za predaj tovaru"},
        {2, "A.", "", "N", false, "504", "Náklady na obstaranie predaného tovaru"},
        {3, "+", "", "", true, "", "Obchodná marža"},
        {4, "II.", "", "V", true, "", "Výroba"},
        {5, "II.", "1", "V", false, "601,602", "Tržby za predaj vlastných výrobkov a služieb"},
        {6, "II.", "2", "V", false, "61,62", "Zmena stavu zásob a aktivácia"},
        {8, "B.", "", "N", true, "", "Výrobná spotreba"},
        {9, "B.", "1", "N", false, "501,502,503", "Spotreba materiálu a energie"},
        {10, "B.", "2", "N", false, "51", "Služby"},
        {11, "+", "", "", true, "", "Pridaná hodnota"},
        {12, "C.", "", "N", false, "52", "Osobné náklady"},
        {13, "D.", "", "N", false, "53,54", "Dane, poplatky a ostatné náklady"},
        {14, "E.", "", "N", false, "55", "Odpisy a rezervy"},
        {15, "III.", "", "V", false, "64", "Ostatné výnosy"},
        {23, "*", "", "", true, "", "Výsledok hospodárenia z hospodárskej činnosti"},
        {24, "IV.", "", "V", false, "66", "Výnosy z finančnej činnosti"},
        {25, "H.", "", "N", false, "56", "Náklady na finančnú činnosť"},
        {32, "*", "", "", true, "", "Výsledok hospodárenia z finančnej činnosti"},
        {33, "R.", "", "N", true, "", "Daň z príjmov z bežnej činnosti"},
        {34, "R.", "1", "N", false, "591", "splatná"},
        {35, "R.", "2", "N", false, "592", "odložená"},
        {37, "**", "", "", true, "", "Výsledok hospodárenia za bežnú činnosť"},
        {38, "V.", "", "V", false, "68", "Mimoriadne výnosy"},
        {39, "S.", "", "N", false, "58", "Mimoriadne náklady"},
        {40, "T.", "", "N", false, "593", "Daň z príjmov z mimoriadnej činnosti"},
        {43, "*", "", "", true, "", "Mimoriadny výsledok hospodárenia"},
        {44, "U.", "", "N", false, "596", "Prevod podielov na výsledku spoločníkom"},
        {45, "***", "", "", true, "", "Výsledok hospodárenia za účtovné obdobie"},
        {99, "", "", "", true, "", "Kontrolné číslo"},
    });
}

/// Two columns: the main activity, and in the second the activity that is taxed.
Records t_vysled() {
    // Row 3 shows both columns: accounts 511 and 512 go to the first, 518 to the second. Row 5 has
    // no second list. The total in row 10 names 1, 4 and 5 but not 2 and 3, because these are the
    // parts of row 1 and would be counted twice.
    return income_rows({
        {1, "A.", "", "N", true, "", "Spotrebované nákupy"},
        {2, "A.", "1", "N", false, "501", "Spotreba materiálu", "", "", "502"},
        {3, "A.", "2", "N", false, "511,512", "Služby", "", "", "518"},
        {4, "B.", "", "N", false, "521,524", "Osobné náklady", "", "", "527"},
        {5, "C.", "", "N", false, "53,54,55,56,58,59", "Ostatné náklady"},
        {10, "", "", "", true, "", "Náklady spolu", "1,4,5"},
        {11, "D.", "", "V", false, "601,602", "Tržby za vlastné výkony a tovar", "", "", "604"},
        {12, "E.", "", "V", false, "64,66,68", "Ostatné výnosy", "", "", "65"},
        {20, "", "", "", true, "", "Výnosy spolu", "11,12"},
        {135, "***", "", "", true, "", "Výsledok hospodárenia"},
        {994, "", "", "", true, "", "Kontrolné číslo"},
    });
}

/// Added up by lists of rows, with a column of the previous period as the table holds it.
Records r_vysled() {
    // Row 44 gets the result before tax from "10,-20,15": the tax in row 15 is already within the
    // costs of row 20, so it is added back. With revenue of 1000 and costs of 900, of which 50 is
    // tax, that is 1000 - 900 + 50 = 150.
    return income_rows({
        {1, "I.", "", "V", false, "604", "Tržby z predaja tovaru", "", "+"},
        {2, "II.", "", "V", false, "601,602", "Tržby z predaja výrobkov a služieb", "", "+"},
        {3, "III.", "", "V", false, "64,66,68", "Ostatné výnosy", "", "+"},
        {10, "", "", "", true, "", "Výnosy spolu", "1,2,3"},
        {11, "A.", "", "N", false, "504", "Náklady na obstaranie predaného tovaru", "", "-"},
        {12, "B.", "", "N", false, "501,502,503,51", "Spotreba materiálu a služby", "", "-"},
        {13, "C.", "", "N", false, "52", "Osobné náklady", "", "-"},
        {14, "D.", "", "N", false, "53,54,55,56,58", "Ostatné náklady", "", "-"},
        {15, "E.", "", "N", false, "59", "Daň z príjmov", "", "-"},
        {20, "", "", "", true, "", "Náklady spolu", "11,12,13,14,15"},
        {44, "", "", "", true, "", "Výsledok pred zdanením", "10,-20,15"},
        {45, "***", "", "", true, "", "Výsledok hospodárenia"},
    });
}

/// Stored in another order than it is added up in, which `poradie` gives.
Records r_rozv() {
    // The liabilities are stored first but have `poradie` 12 to 21, after the assets with 1 to 11.
    // On both sides the grand total comes last in that order, row 72 as 11th and row 127 as 21st,
    // so the rows it rests on precede it. A new row needs a free place in this sequence, and there
    // are no control rows.
    return balance_rows({
        {73, "P", "A", "", "", "", true, "", "", "Vlastné imanie", 12},
        {74, "P", "A.I", "I", "", "", false, "41", "", "Základné imanie", 13},
        {75, "P", "A.II", "II", "", "", false, "42", "", "Fondy a výsledok minulých rokov", 14},
        {96, "P", "A.V", "V", "", "", true, "", "", "VH za účtovné obdobie", 15},
        {102, "P", "B", "", "", "", true, "", "", "Záväzky", 16},
        {103, "P", "B.I", "I", "", "", false, "45", "", "Rezervy", 17},
        {104, "P", "B.II", "II", "", "", false, "32,33,34,36,47", "", "Záväzky", 18},
        {105, "P", "B.III", "III", "", "", false, "23,46", "", "Bankové úvery", 19},
        {106, "P", "B.IV", "IV", "", "", false, "383,384", "", "Časové rozlíšenie", 20},
        {127, "P", "", "", "", "", true, "", "", "SPOLU VLASTNÉ IMANIE A ZÁVÄZKY", 21},
        {1, "A", "A", "", "", "", true, "", "", "Neobežný majetok", 1},
        {2, "A", "A.I", "I", "", "", false, "01", "07", "Dlhodobý nehmotný majetok", 2},
        {3, "A", "A.II", "II", "", "", true, "", "", "Dlhodobý hmotný majetok", 3},
        {4, "A", "A.II.1", "II", "1", "", false, "02,03", "08", "Hmotný majetok", 4},
        {5, "A", "A.III", "III", "", "", false, "06", "", "Dlhodobý finančný majetok", 5},
        {37, "A", "B", "", "", "", true, "", "", "Obežný majetok", 6},
        {38, "A", "B.I", "I", "", "", false, "11,12,13", "19", "Zásoby", 7},
        {39, "A", "B.II", "II", "", "", false, "31", "391", "Pohľadávky", 8},
        {40, "A", "B.III", "III", "", "", false, "21,22,26", "", "Finančné účty", 9},
        {41, "A", "B.IV", "IV", "", "", false, "381,382", "", "Časové rozlíšenie", 10},
        {72, "A", "", "", "", "", true, "", "", "SPOLU MAJETOK", 11},
    });
}

// These rows have no number, so a row is known by its marks and its place in the list. The lines
// whose `odkial` and `ucty` are both empty are headings or totals.
Records cash_flow() {
    using namespace cashflow;
    struct Flow {
        // `odkial` decides how `ucty` is to be read. Where it begins with "U", `ucty` lists
        // accounts; where it begins with "S", it lists marks of balance sheet rows; with "V" it is
        // the mark of an income statement row, "**". The letter after "S" is the side, which
        // matters because marks repeat: "B.III" is the money accounts under "SA" and the
        // short-term liabilities under "SP".
        const char *ozn_1, *ozn_2, *ozn_3, *odkial, *ucty, *nazov;
    };
    const Flow flows[] = {
        {"P", "", "", "SAp", "B.III", "Stav peňažných prostriedkov na začiatku obdobia"},
        {"Z", "", "", "V", "**", "Výsledok hospodárenia za bežnú činnosť"},
        {"A", "", "", "", "", "Čistý peňažný tok z prevádzkovej činnosti"},
        {"A", "1", "", "", "", "Nepeňažné operácie"},
        {"A", "1", "1", "U", "551", "Odpisy dlhodobého majetku"},
        {"A", "1", "2", "SP", "B.I", "Zmena stavu rezerv"},
        {"A", "2", "", "", "", "Zmena stavu pracovného kapitálu"},
        {"A", "2", "1", "SA-", "B.II", "Zmena stavu pohľadávok"},
        {"A", "2", "2", "SP", "B.III", "Zmena stavu krátkodobých záväzkov"},
        {"A", "2", "3", "SA-", "B.I", "Zmena stavu zásob"},
        {"B", "", "", "", "", "Čistý peňažný tok z investičnej činnosti"},
        {"B", "1", "", "UM-", "01,02,03", "Výdavky na obstaranie dlhodobého majetku"},
        {"B", "2", "", "", "", "Príjmy z predaja dlhodobého majetku"},
        {"B", "2", "1", "UD", "641", "Tržby z predaja dlhodobého majetku"},
        {"C", "", "", "", "", "Čistý peňažný tok z finančnej činnosti"},
        {"C", "1", "", "SP", "B.IV", "Zmena stavu úverov"},
        {"C", "2", "", "SP", "A.I,A.II", "Zmena stavu vlastného imania"},
        {"", "", "", "", "", "Prevádzkový tok podľa stavu peňazí"},
        {"R", "", "", "SAk", "B.III", "Stav peňažných prostriedkov na konci obdobia"},
    };
    Records rows;
    for (const Flow& flow : flows)
        rows.push_back({{ozn_1, flow.ozn_1},
                        {ozn_2, flow.ozn_2},
                        {ozn_3, flow.ozn_3},
                        {odkial, flow.odkial},
                        {ucty, flow.ucty},
                        {nazov, flow.nazov}});
    return rows;
}

// The table's name is a parameter because four statements share this one column list; a column
// added here appears in all four. The `ks` columns are declared but absent from the starting rows.
// `rows` is taken by value and moved on, so a temporary is not copied on its way in.
TableDeclaration income_layout(const char* table, Records rows) {
    using namespace vysled;
    return {
        .structure = {table,
                      {riadok, nazov, ucty, nakl, ozn_1, ozn_2, mv, riadky, vys, ucty_ndan, ks,
                       ks_ndan, ks_tis, ks_nd_tis}},
        .caption = "Výkaz ziskov a strát",
        .module = Module::Accounting,
        .starting_rows = std::move(rows),
    };
}

// Shared by the four balance sheets, so `poradie` exists in all of them although only r_rozv gives
// it values. The columns that begin with `ps` and `ks` have no starting value.
TableDeclaration balance_layout(const char* table, Records rows) {
    using namespace rozvaha;
    return {
        .structure = {table, {riadok, nazov, aktiva, ucty,      korekcia,   ozn,    ozn_1,
                              ozn_2,  ozn_3, mv,     poradie,   ps,         ps_kor, ks_br,
                              ks_kor, ks,    ps_tis, ks_br_tis, ks_kor_tis, ks_tis}},
        .caption = "Súvaha",
        .module = Module::Accounting,
        .starting_rows = std::move(rows),
    };
}

// There is only one such table, so its name comes from `cashflow` and its rows are fetched here
// instead of being passed in.
TableDeclaration cash_flow_layout() {
    using namespace cashflow;
    return {
        .structure = {table, {nazov, ucty, odkial, ozn_1, ozn_2, ozn_3, ks}},
        .caption = "Prehľad peňažných tokov",
        .module = Module::Accounting,
        .starting_rows = cash_flow(),
    };
}

}  // namespace

void declare_financial_statements(Catalogue& all) {
    // Appends to what the catalogue already holds, so a second call would declare the nine tables
    // twice. The pair of numbers given to sides() belongs to the kind named beside it: the three
    // balance sheets have the same rows and differ only in the liabilities' numbering.
    all.tables.insert(
        all.tables.end(),
        {income_layout("n_vysled", n_vysled()), balance_layout("n_rozv", sides(61, 78)),
         cash_flow_layout(), income_layout("p_vysled", p_vysled()),
         balance_layout("p_rozv", sides(54, 71)), income_layout("t_vysled", t_vysled()),
         balance_layout("t_rozv", sides(54, 67)), income_layout("r_vysled", r_vysled()),
         balance_layout("r_rozv", r_rozv())});
}

}  // namespace ravik
