// The computation of the statements from the journal, in full amounts.

#include "print/vyp_vykazy.h"

#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/transaction.h"
#include "print/financial_statement_rows.h"
#include "schema/books.h"
#include "schema/environment.h"
#include "schema/financial_statements.h"

namespace ravik {

const StatementKind& statement_kind(const QString& kind) {
    for (const StatementKind& known : statement_kinds)
        if (kind.trimmed().toUpper() == known.kind)
            return known;
    throw Error("Druh výkazov " + kind.trimmed() + " nepoznám; druhy sú N, P, T a R.");
}

// "501,502" gives two masks. An empty item, as in "501,,502", throws rather than passing, because
// movement compares masks as prefixes and an empty prefix would take in every account. Blanks
// around the whole list are trimmed, those inside it are refused.
QStringList nahrada(const QString& list, const QString& where) {
    const QString items = list.trimmed();
    if (items.isEmpty())
        return {};
    QStringList masks;
    for (const QString& item : items.split(',')) {
        if (item.isEmpty() || item.contains(QRegularExpression("\\s")))
            throw Error(where + ": zoznam \"" + items +
                        "\" nemá tvar položiek oddelených čiarkou.");
        masks << item;
    }
    return masks;
}

// The pointer leads into the caller's vector itself and holds as long as that is neither resized
// nor reordered.
IncomeRow* Income::at(int riadok) const {
    for (IncomeRow& row : rows)
        if (row.riadok == riadok)
            return &row;
    return nullptr;
}

// Finds the place by the row's distance from the start of the vector, so the row must be one of
// these rows. Null gives null, and so does the last row, which lets calls be chained past the end
// of a short layout.
IncomeRow* Income::after(const IncomeRow* row) const {
    if (!row)
        return nullptr;
    const auto at = std::size_t(row - rows.data()) + 1;
    return at < rows.size() ? &rows[at] : nullptr;
}

VypVykazy::VypVykazy(const Context& context, const std::optional<QString>& p_uct)
    : context_(context) {
    if (p_uct)
        typuct = *p_uct;
}

void VypVykazy::set_nteplomer(int percent) {
    nteplomer_ = percent;
    context_.progress.set({true, cpopis_, percent, 100});
}

void VypVykazy::set_cpopis(const QString& text) {
    cpopis_ = text;
    context_.progress.set({true, cpopis_, nteplomer_, 100});
}

// Keeps one cursor for each alias. With "vysled" open on the table asked for, that cursor is
// handed back and `exclusive` has no effect; with it open on another table, it is closed and
// opened anew.
Cursor& VypVykazy::layout(const QString& alias, const QString& table, bool exclusive) {
    // An alias left open by the statements of another kind is that kind's layout, not this one's.
    if (Cursor* open = context_.workspace.find(alias)) {
        if (same_name(open->structure().name, table))
            return *open;
        context_.workspace.close(alias);
    }
    return opendbf(context_, table,
                   {.alias = alias, .buffering = Buffering::None, .exclusive = exclusive});
}

// Runs the steps in the order in which they feed each other: the journal's sums into pden_, the
// income statement with its result in c_vysl, the balance sheet that takes that result in, the
// cash flow that reads both from their tables, and the rounding. With `lenvysledovka` the balance
// sheet and the cash flow are left out. False means that the sums could not be made or that a step
// threw; otherwise the rounding answers.
bool VypVykazy::vyp_komplet(bool lenvysledovka) {
    const ProgressScope progress(context_.progress, {}, 100);
    pden_.clear();
    if (!vytvoruc()) {
        context_.dialogs.show({"Pomocné údaje neboli správne vytvorené,výpočet sa neuskutoční...",
                               "Výpočet výkazov", Icon::Stop});
        return false;
    }
    if (!unplaced_.isEmpty()) {
        constexpr qsizetype named = 10;
        context_.dialogs.warn(
            QString("%1 riadkov denníka nemá doklad v tabuľke doklady, a tak ani dátum: výkazy ich "
                    "počítajú do obdobia. %2%3")
                .arg(unplaced_.size())
                .arg(unplaced_.mid(0, named).join(", "), unplaced_.size() > named ? ", …" : ""),
            "Výpočet výkazov");
    }
    try {
        // Called for its throw: an unknown kind stops here, before a statement row is written.
        statement_kind(typuct);
        set_cpopis("Vysledovka");
        vyp_vysled();
        set_nteplomer(lenvysledovka ? 100 : 60);
        if (!lenvysledovka) {
            set_cpopis("Súvaha");
            vyp_suvahy();
            if (typuct.trimmed().toUpper() == "N") {
                set_nteplomer(80);
                set_cpopis("Cashflow");
                vyp_cashflow();
            }
            set_nteplomer(100);
            set_cpopis("OK");
        }
    } catch (const Error& error) {
        // The rows written so far keep their amounts; nothing is rounded from a half computation.
        context_.dialogs.stop("Výpočet výkazov sa zastavil: " + error.text(), "Výpočet výkazov");
        return false;
    }
    return round_statements(!lenvysledovka);
}

// Adds up the journal by ucet, stredisko and set in the database, and leaves the sums both in
// pden_, which movement reads, and in the work table. An Error from the queries is caught and
// becomes false.
bool VypVykazy::vytvoruc() {
    set_nteplomer(10);
    const QDate zac_ob = context_[ravik::zac_ob], kon_ob = context_[ravik::kon_ob];
    // The journal's lines take their date and kind from their document, and each document
    // belongs to one set at most: the opening balances, or the period's.
    auto document = [](const char* column) { return "d." + quoted(column); };
    auto line = [](const char* column) { return "l." + quoted(column); };
    // A document of kind P dated inside the period still counts as opening, and so does one of
    // another kind dated before zac_ob. One of kind Z dated inside the period falls in neither
    // set, and its lines are left out.
    const Sql opening("(" + document("zakltyp") + " = 'P' OR " + document("datum") + " < ?)",
                      {zac_ob});
    // A line whose document is missing has no date to tell, and counts with the period's.
    const Sql period("((" + document("zakltyp") + " NOT IN ('Z', 'P') AND " + document("datum") +
                         " >= ? AND " + document("datum") + " <= ?) OR " + document("pdoklad") +
                         " IS NULL)",
                     {zac_ob, kon_ob});
    const QString columns = quoted(QStringList{"ucet", "stredisko", "mnozina"});
    // The opening condition stands in the text twice, once to choose the set and once to let lines
    // in. For a line without a document it compares NULLs and is not true, so CASE falls to ELSE
    // and the line gets 1, the period's set.
    const Sql lines =
        "SELECT " +
        Sql(line("ucet") + ", " + line("stredisko") + ", " + line("ma_dat") + ", " + line("dal") +
            ", CASE WHEN ") +
        opening +
        Sql(" THEN 2 ELSE 1 END AS " + quoted("mnozina") + ", CASE WHEN " + document("pdoklad") +
            " IS NULL THEN 1 ELSE 0 END AS " + quoted("bez_dokladu") + " FROM " +
            quoted(pdennik::table) + " l LEFT JOIN " + quoted(doklady::table) + " d ON " +
            document("pdoklad") + " = " + line("pdoklad") + " WHERE ") +
        opening + " OR " + period;
    // An account with lines in both sets gives two rows. MAX turns the flag of single lines into
    // one for the group: 1 when at least one line in it had no document.
    const Sql select =
        Sql("SELECT " + columns + ", ROUND(SUM(" + quoted("ma_dat") + "), 2), ROUND(SUM(" +
            quoted("dal") + "), 2), MAX(" + quoted("bez_dokladu") + ") FROM (") +
        lines + Sql(") x GROUP BY " + columns + " ORDER BY " + columns);
    std::vector<Sums> period_rows, opening_rows;
    bool has_unplaced = false;
    try {
        Database& database = database_of(context_, pdennik::table);
        database_of(context_, doklady::table);
        auto money = [](const Value& value) {
            return value.is_empty() ? Decimal() : value.as<Decimal>().rounded(2);
        };
        // The columns come in the order of the SELECT: ucet, stredisko, mnozina, the two sums, the
        // flag. Set 2 is marked with "P" whatever the kind of its documents was, and this mark is
        // what movement later tells the sets apart by.
        database.each_row(select, [&](const Values& row) {
            const bool opening = row[2].as<int>() == 2;
            (opening ? opening_rows : period_rows)
                .push_back({row[0].text().trimmed(), opening ? "P" : "", row[1].text().trimmed(),
                            money(row[3]), money(row[4])});
            has_unplaced = has_unplaced || row[5].as<int>() == 1;
        });
        // A line takes its date and kind from its document: where that is missing, people are
        // told which lines were counted without one. The sums tell whether there are any, so the
        // journal is read a second time only to name them.
        unplaced_.clear();
        if (has_unplaced)
            database.each_row(Sql("SELECT " + line("pdoklad") + ", " + line("primkey") + " FROM " +
                                  quoted(pdennik::table) + " l LEFT JOIN " +
                                  quoted(doklady::table) + " d ON " + document("pdoklad") + " = " +
                                  line("pdoklad") + " WHERE " + document("pdoklad") +
                                  " IS NULL ORDER BY " + line("primkey")),
                              [&](const Values& row) {
                                  unplaced_ << "doklad „" + row[0].text().trimmed() + "“ (kľúč " +
                                                   row[1].text().trimmed() + ")";
                              });
    } catch (const Error&) {
        return false;  // The caller tells that the work table is missing.
    }
    set_nteplomer(30);
    // Taken over when the whole reading has succeeded, so an error above leaves no half-filled
    // sums behind.
    pden_ = std::move(period_rows);
    pden_.insert(pden_.end(), opening_rows.begin(), opening_rows.end());

    // The work table stays open for whoever wants to look at it.
    Workspace& workspace = context_.workspace;
    workspace.close("pden");
    Cursor& work = workspace.create(Table{"pden",
                                          {{"ucet", types::text(context_.oapp.npmucet)},
                                           {"zakltyp", types::text(1)},
                                           {"stredisko", types::text(context_.oapp.npmstrd)},
                                           {"ma_dat", types::statement_money},
                                           {"dal", types::statement_money}}});
    for (const Sums& sums : pden_)
        work.append({{"ucet", sums.ucet},
                     {"zakltyp", sums.zakltyp},
                     {"stredisko", sums.stredisko},
                     {"ma_dat", sums.ma_dat},
                     {"dal", sums.dal}});
    work.first();
    set_nteplomer(50);
    return true;
}

// Sums the accounts that begin with one of the masks. Each entry of pden_ counts once, however
// many masks fit it: with masks "31,311" and account 311000 of 500 debit and 200 credit, Debit
// gives 300 and not 600, Credit -300, Debits 500 and Credits 200. An empty list gives 0.
Decimal VypVykazy::movement(const QString& masks, const QString& where, Set set, Side side) const {
    Decimal sum;
    const QStringList items = nahrada(masks, where);
    if (items.isEmpty())
        return sum;
    for (const Sums& sums : pden_) {
        const bool opening = sums.zakltyp == "P";
        if ((set == Set::Opening && !opening) || (set == Set::Period && opening))
            continue;
        if (!std::ranges::any_of(items,
                                 [&](const QString& item) { return sums.ucet.startsWith(item); }))
            continue;
        switch (side) {
        case Side::Debit: sum += sums.ma_dat - sums.dal; break;
        case Side::Credit: sum += sums.dal - sums.ma_dat; break;
        case Side::Debits: sum += sums.ma_dat; break;
        case Side::Credits: sum += sums.dal; break;
        }
    }
    return sum;
}

// Keeps the rows in the cursor's order, which the summing relies on, since it finds groups by
// neighbourhood. The texts are trimmed and nakl is put in capitals, so that later code can compare
// with "N" or test for an empty mark directly.
std::vector<IncomeRow> VypVykazy::read_income() {
    const StatementKind& kind = statement_kind(typuct);
    Cursor& table = layout("vysled", kind.vysled);
    std::vector<IncomeRow> rows;
    using namespace vysled;
    auto money = [&](const ColumnInfo& column) {
        return table.empty(column) ? Decimal() : table.value(column).as<Decimal>();
    };
    for (bool more = table.first(); more; more = table.next())
        rows.push_back({.record = table.record(),
                        .riadok = table.empty(riadok) ? 0 : table.get(riadok),
                        .ucty = table.value(ucty).text().trimmed(),
                        .nakl = table.value(nakl).text().trimmed().toUpper(),
                        .ozn_1 = table.value(ozn_1).text().trimmed(),
                        .ozn_2 = table.value(ozn_2).text().trimmed(),
                        .riadky = table.value(riadky).text().trimmed(),
                        .vys = table.value(vys).text().trimmed(),
                        .ucty_ndan = table.value(ucty_ndan).text().trimmed(),
                        .mv = !table.empty(mv) && table.get(mv),
                        .ks = money(ks),
                        .ks_ndan = money(ks_ndan),
                        .ks_tis = money(ks_tis),
                        .ks_nd_tis = money(ks_nd_tis)});
    return rows;
}

// Writes the four amounts alone, each row found by the `record` that read_income kept, so the
// masks and marks of the layout stay as they are. The commit comes after the last row, so an error
// on the way is thrown before it.
void VypVykazy::write_income(const std::vector<IncomeRow>& rows) {
    const StatementKind& kind = statement_kind(typuct);
    Database& database = database_of(context_, kind.vysled);
    Transaction writing{database};
    using namespace vysled;
    for (const IncomeRow& row : rows)
        database.update(kind.vysled,
                        {{ks, row.ks},
                         {ks_ndan, row.ks_ndan},
                         {ks_tis, row.ks_tis},
                         {ks_nd_tis, row.ks_nd_tis}},
                        id_riadok == row.record);
    writing.commit();
}

std::vector<BalanceRow> VypVykazy::read_balance() {
    const StatementKind& kind = statement_kind(typuct);
    // For R the rows are sorted by poradie after reading, because medz_suvahy adds up neighbouring
    // rows. The sort is stable: rows of equal poradie, among them those with an empty one, which
    // reads as 0, keep their stored order.
    const bool by_order = QString(kind.kind) == "R";
    Cursor& table = layout("rozvaha", kind.rozvaha, by_order);
    std::vector<BalanceRow> rows;
    using namespace rozvaha;
    auto money = [&](const ColumnInfo& column) {
        return table.empty(column) ? Decimal() : table.value(column).as<Decimal>();
    };
    for (bool more = table.first(); more; more = table.next())
        rows.push_back({.record = table.record(),
                        .riadok = table.empty(riadok) ? 0 : table.get(riadok),
                        .aktiva = table.value(aktiva).text().trimmed().toUpper(),
                        .ucty = table.value(ucty).text().trimmed(),
                        .korekcia = table.value(korekcia).text().trimmed(),
                        .ozn = table.value(ozn).text().trimmed(),
                        .ozn_1 = table.value(ozn_1).text().trimmed(),
                        .ozn_2 = table.value(ozn_2).text().trimmed(),
                        .ozn_3 = table.value(ozn_3).text().trimmed(),
                        .mv = !table.empty(mv) && table.get(mv),
                        .poradie = table.empty(poradie) ? 0 : table.get(poradie),
                        .ps = money(ps),
                        .ps_kor = money(ps_kor),
                        .ks_br = money(ks_br),
                        .ks_kor = money(ks_kor),
                        .ks = money(ks),
                        .ps_tis = money(ps_tis),
                        .ks_br_tis = money(ks_br_tis),
                        .ks_kor_tis = money(ks_kor_tis),
                        .ks_tis = money(ks_tis)});
    // The kind that has an order of its own adds up in that order.
    if (by_order)
        std::ranges::stable_sort(rows, {}, &BalanceRow::poradie);
    return rows;
}

// The columns in thousands go along, so after vyp_suvahy ps_tis, ks_br_tis and ks_kor_tis stand at
// 0 in the table.
void VypVykazy::write_balance(const std::vector<BalanceRow>& rows) {
    const StatementKind& kind = statement_kind(typuct);
    Database& database = database_of(context_, kind.rozvaha);
    Transaction writing{database};
    using namespace rozvaha;
    for (const BalanceRow& row : rows)
        database.update(kind.rozvaha,
                        {{ps, row.ps},
                         {ps_kor, row.ps_kor},
                         {ks_br, row.ks_br},
                         {ks_kor, row.ks_kor},
                         {ks, row.ks},
                         {ps_tis, row.ps_tis},
                         {ks_br_tis, row.ks_br_tis},
                         {ks_kor_tis, row.ks_kor_tis},
                         {ks_tis, row.ks_tis}},
                        id_riadok == row.record);
    writing.commit();
}

void VypVykazy::vyp_vysled() {
    const QString kind = typuct.trimmed().toUpper();
    const QString table = statement_kind(kind).vysled;
    std::vector<IncomeRow> rows = read_income();
    // The thousands of an earlier run are cleared, so that they do not stand beside new full
    // amounts. ks_ndan is computed for T below; for R the values read from the table are what the
    // later sums add up.
    for (IncomeRow& row : rows) {
        row.ks = row.ks_tis = Decimal();
        if (kind == "T")
            row.ks_nd_tis = Decimal();
    }
    for (IncomeRow& row : rows) {
        const QString where = table + ", riadok " + QString::number(row.riadok);
        // Costs count as debit less credit and the rest as credit less debit, so that both are
        // normally positive: 900 debit and 100 credit make a cost of 800, or a revenue of -800.
        const Side side = row.nakl == "N" ? Side::Debit : Side::Credit;
        row.ks = movement(row.ucty, where, Set::Period, side);
        if (kind == "T")
            row.ks_ndan = movement(row.ucty_ndan, where, Set::Period, side);
    }
    medz_vysled(rows, false);
    write_income(rows);
}

namespace {

/// Each row of a group takes the sum of the rows listed under it, in both columns of "T".
void sum_groups(const Income& income, const QString& kind) {
    // Rows with ozn_2 belong to the nearest row above without it. A heading followed by rows of 10
    // and 20 gets 30, in place of whatever its own accounts gave; a heading with no such rows
    // under it keeps its own amount.
    std::vector<IncomeRow*> all;
    for (IncomeRow& row : income.rows)
        all.push_back(&row);
    sum_runs_upwards(
        all, [](const IncomeRow& row) { return !row.ozn_2.isEmpty(); },
        [&](IncomeRow& above, const std::vector<IncomeRow*>& run) {
            Decimal first, second;
            for (const IncomeRow* row : run) {
                first += income.get(row);
                second += income.second(row);
            }
            income.put(&above, first);
            if (kind == "T")
                income.put_second(&above, second);
        });
}

/// The results of the short and the entrepreneurs' statements by their fixed rows; answers the
/// result of the period.
Decimal sum_fixed_results(const Income& income, const QString& kind) {
    struct Formula {
        int operating, operating_from, operating_to;
        int financial, financial_from, financial_to;
        std::optional<int> tax_copy;
        int ordinary, extraordinary;
    };
    const Formula formula = kind == "N" ? Formula{29, 12, 28, 47, 30, 46, 51, 52, 58}
                                        : Formula{23, 12, 21, 32, 24, 31, {}, 37, 43};
    auto value = [&](int riadok) { return income.get(income.at(riadok)); };
    // Both ends of the range are included; a row marked neither V nor N counts for nothing.
    auto revenues_less_costs = [&](int from, int to) {
        Decimal sum;
        for (const IncomeRow& row : income.rows)
            if (row.riadok >= from && row.riadok <= to) {
                if (row.nakl == "V")
                    sum += income.get(&row);
                else if (row.nakl == "N")
                    sum -= income.get(&row);
            }
        return sum;
    };
    // The order matters, as each line reads results put by the ones before. With 500 in row 1, 300
    // in row 2, 100 in row 4 and 50 in row 8, row 3 becomes 200 and row 11 becomes 250, which then
    // goes into the operating result.
    income.put(income.at(3), value(1) - value(2));
    income.put(income.at(11), value(3) + value(4) - value(8));
    income.put(income.at(formula.operating),
               revenues_less_costs(formula.operating_from, formula.operating_to) + value(11));
    income.put(income.at(formula.financial),
               revenues_less_costs(formula.financial_from, formula.financial_to));
    // Found by place, as the row stored right after the financial result, not by number. A row put
    // between the two in the layout would be taken for it.
    const IncomeRow* tax = income.after(income.at(formula.financial));
    if (formula.tax_copy)
        income.put(income.at(*formula.tax_copy), income.get(tax));
    income.put(income.at(formula.ordinary),
               value(formula.operating) + value(formula.financial) - income.get(tax));
    // The three rows stored after the ordinary result make up the extraordinary one: the first
    // less the other two, so 90, 20 and 10 give 60.
    const IncomeRow* b = income.after(income.at(formula.ordinary));
    const IncomeRow* c = income.after(b);
    const IncomeRow* d = income.after(c);
    income.put(income.at(formula.extraordinary), income.get(b) - income.get(c) - income.get(d));
    // The next row is taken off, and the one after it receives the result of the period. When the
    // layout ends too early the amount is put nowhere, but it is still returned and reaches the
    // balance sheet.
    const IncomeRow* e = income.after(income.at(formula.extraordinary));
    IncomeRow* result = income.after(e);
    const Decimal period_result =
        value(formula.ordinary) + value(formula.extraordinary) - income.get(e);
    income.put(result, period_result);
    // Comes last because it adds up the results put above as well. The last stored row receives
    // the sum whatever its number, in place of what it held.
    std::vector<IncomeRow>& rows = income.rows;
    if (!rows.empty()) {
        // The control sum of the other rows, whose own number is not 99.
        Decimal control;
        for (std::size_t at = 0; at + 1 < rows.size(); ++at)
            if (rows[at].riadok != 99)
                control += income.get(&rows[at]);
        income.put(&rows.back(), control);
    }
    return period_result;
}

/// Each row that lists other rows takes their signed sum, in both columns.
void sum_listed_rows(const Income& income, const QString& table) {
    // Rows are worked in stored order, and a listed row gives what it holds at that moment, so a
    // row that lists other sums must stand below them. The list "1,5,-8" with 100, 40 and 30 in
    // those rows gives 110.
    for (IncomeRow& row : income.rows) {
        if (row.riadky.isEmpty())
            continue;
        Decimal first, second;
        for (const QString& item :
             nahrada(row.riadky, table + ", riadok " + QString::number(row.riadok))) {
            bool is_number = false;
            const int listed = item.toInt(&is_number);
            if (!is_number)
                throw Error(table + ", riadok " + QString::number(row.riadok) +
                            ": v zozname riadkov \"" + row.riadky + "\" nie je číslo " + item +
                            '.');
            // The minus belongs to the sign, so the row is looked up without it. A number that no
            // row has adds 0.
            const IncomeRow* source = income.at(std::abs(listed));
            const Decimal sign = item.startsWith('-') ? Decimal(-1) : Decimal(1);
            first += sign * income.get(source);
            second += sign * income.second(source);
        }
        income.put(&row, first);
        income.put_second(&row, second);
    }
}

/// The revenues less the costs into the result row, in both columns, and of "T" its control
/// row; answers the results of the period and of the second column.
std::pair<Decimal, Decimal> sum_two_column_results(const Income& income, const QString& kind) {
    Decimal revenues, costs, revenues2, costs2;
    for (const IncomeRow& row : income.rows) {
        // In T the rows without ozn_2 count, because sum_groups has already put their groups'
        // amounts into them and counting the members too would double them. In R the sign in vys
        // decides, and a row without one is passed over.
        const bool revenue = kind == "T" ? row.nakl == "V" && row.ozn_2.isEmpty() : row.vys == "+";
        const bool cost = kind == "T" ? row.nakl == "N" && row.ozn_2.isEmpty() : row.vys == "-";
        if (revenue) {
            revenues += income.get(&row);
            revenues2 += income.second(&row);
        } else if (cost) {
            costs += income.get(&row);
            costs2 += income.second(&row);
        }
    }
    IncomeRow* result = income.at(kind == "T" ? 135 : 45);
    income.put(result, revenues - costs);
    income.put_second(result, revenues2 - costs2);
    if (kind == "T") {
        // The control row takes in the result put just above, so it must be computed after row 135
        // is written.
        if (IncomeRow* control = income.at(994)) {
            Decimal first, second;
            for (const IncomeRow& row : income.rows)
                if (&row != control) {
                    first += income.get(&row);
                    second += income.second(&row);
                }
            income.put(control, first);
            income.put_second(control, second);
        }
        // For T the first answer holds both columns together: with results of 300 and 50 it is
        // 350, beside 50 for the second. R answers 300 and 50.
        return {revenues - costs + revenues2 - costs2, revenues2 - costs2};
    }
    return {revenues - costs, revenues2 - costs2};
}

}  // namespace

// Works on the full amounts or the thousands with the same code, by choosing which two members of
// the row Income points at. T needs its groups summed before the lists and the results read them;
// R skips the groups. c_vysl is set for N, P, T and R, c_nvysl for T and R.
void VypVykazy::medz_vysled(std::vector<IncomeRow>& rows, bool thousands) {
    const QString kind = typuct.trimmed().toUpper();
    const Income income{rows, thousands ? &IncomeRow::ks_tis : &IncomeRow::ks,
                        thousands ? &IncomeRow::ks_nd_tis : &IncomeRow::ks_ndan};
    if (kind != "R")
        sum_groups(income, kind);
    if (kind == "N" || kind == "P")
        c_vysl = sum_fixed_results(income, kind);
    if (kind == "T" || kind == "R") {
        sum_listed_rows(income, statement_kind(kind).vysled);
        std::tie(c_vysl, c_nvysl) = sum_two_column_results(income, kind);
    }
}

// Must follow vyp_vysled of the same kind, because it puts c_vysl into the result row of the
// balance sheet. The amounts are computed row by row, then added up, and the net values are made
// last.
void VypVykazy::vyp_suvahy() {
    const QString kind = typuct.trimmed().toUpper();
    const QString table = statement_kind(kind).rozvaha;
    std::vector<BalanceRow> rows = read_balance();
    for (BalanceRow& row : rows) {
        row.ks_br_tis = row.ks_kor_tis = row.ps_tis = Decimal();
        row.ps = row.ps_kor = row.ks_br = row.ks_kor = Decimal();
        if (row.ucty.isEmpty())
            continue;
        const QString where = table + ", riadok " + QString::number(row.riadok);
        // Assets count as debit less credit, the other side the reverse. An opening debit of 1000
        // with 400 debit and 300 credit in the period gives ps 1000 and ks_br 1100, as Set::All
        // includes the opening.
        const Side side = row.aktiva == "A" ? Side::Debit : Side::Credit;
        row.ps = movement(row.ucty, where, Set::Opening, side);
        row.ks_br = movement(row.ucty, where, Set::All, side);
        if (row.aktiva == "A" && !row.korekcia.isEmpty()) {
            // The correction is taken with the side of the asset, so a credit balance of 200 comes
            // out as -200, and adding it to the gross value lowers that.
            row.ps_kor = movement(row.korekcia, where, Set::Opening, side);
            row.ks_kor = movement(row.korekcia, where, Set::All, side);
        }
    }
    const int result = kind == "N" ? 78 : kind == "P" ? 71 : kind == "T" ? 67 : 96;
    // Put in before the adding up, so that the sums made from this row include the result. Its
    // opening value is left as its accounts gave it.
    for (BalanceRow& row : rows)
        if (row.riadok == result) {
            row.ks_br = c_vysl;
            break;
        }
    medz_suvahy(rows, false);
    // Net values are made after the totals: medz_suvahy adds up ps and ps_kor separately, and with
    // ps already net the correction would count twice in a total. An opening value of 1000 with a
    // correction of -200 is stored as 800.
    for (BalanceRow& row : rows) {
        row.ps = row.ps + row.ps_kor;
        row.ks = row.ks_br + row.ks_kor;
    }
    write_balance(rows);
}

void VypVykazy::medz_suvahy(std::vector<BalanceRow>& rows, bool thousands) const {
    const QString kind = typuct.trimmed().toUpper();
    // The columns that are added up: in full amounts with the opening correction, in thousands
    // without it.
    std::vector<Decimal BalanceRow::*> columns =
        thousands ? std::vector<Decimal BalanceRow::*>{&BalanceRow::ps_tis, &BalanceRow::ks_br_tis,
                                                       &BalanceRow::ks_kor_tis}
                  : std::vector<Decimal BalanceRow::*>{&BalanceRow::ps, &BalanceRow::ks_br,
                                                       &BalanceRow::ks_kor, &BalanceRow::ps_kor};
    auto give = [&](BalanceRow& above, const std::vector<BalanceRow*>& run) {
        for (Decimal BalanceRow::*column : columns) {
            Decimal sum;
            for (const BalanceRow* row : run)
                sum += row->*column;
            above.*column = sum;
        }
    };
    // From the lowest level up, so that each level adds finished sums. Rows of a lower level are
    // left out of the next pass, since they are already in the row above them. Two ozn_3 rows of
    // 10 and 20 make their ozn_2 row 30; with another ozn_2 row of 5 beside it, the ozn_1 row gets
    // 35, and that goes on to the row above.
    const std::pair<QString BalanceRow::*, QString BalanceRow::*> levels[] = {
        {&BalanceRow::ozn_3, nullptr},
        {&BalanceRow::ozn_2, &BalanceRow::ozn_3},
        {&BalanceRow::ozn_1, &BalanceRow::ozn_2}};
    for (const auto& [level, lower] : levels) {
        std::vector<BalanceRow*> taking_part;
        for (BalanceRow& row : rows)
            if (!lower || ((row.*lower).isEmpty() && row.ozn_3.isEmpty()))
                taking_part.push_back(&row);
        sum_runs_upwards(
            taking_part, [&](const BalanceRow& row) { return !(row.*level).isEmpty(); }, give);
    }

    // The number alone does not single out a row that both sides have, as with the control rows
    // 999, hence the optional aktiva.
    auto row_of = [&](int riadok, const QString& side = {}) -> BalanceRow* {
        for (BalanceRow& row : rows)
            if (row.riadok == riadok && (side.isEmpty() || row.aktiva == side))
                return &row;
        return nullptr;
    };
    if (kind == "R") {
        // The opening correction is added up too: without it the net opening value of a total
        // would keep its parts' gross values.
        auto total = [&](int target, int first, int second) {
            BalanceRow* to = row_of(target);
            if (!to)
                return;
            for (Decimal BalanceRow::*column : columns) {
                Decimal sum;
                for (const int part : {first, second})
                    if (const BalanceRow* from = row_of(part))
                        sum += from->*column;
                to->*column = sum;
            }
        };
        // The parts may themselves be sums made by the levels above, so this must come after that
        // loop. A missing part adds 0.
        total(72, 1, 37);
        total(127, 73, 102);
        return;
    }
    for (const QString side : {"A", "P"}) {
        BalanceRow* control = row_of(999, side);
        if (!control)
            continue;
        // The liability side's control row adds up the opening and gross values alone.
        const std::size_t count = side == "A" ? columns.size() : 2;
        // Relies on the order of `columns`, where the opening and gross values are the first two
        // in both lists; a column put before them would change what the liability side adds up.
        for (std::size_t at = 0; at < count; ++at) {
            Decimal sum;
            for (const BalanceRow& row : rows)
                if (&row != control && row.aktiva == side)
                    sum += row.*columns[at];
            control->*columns[at] = sum;
        }
    }
}

namespace {

/// A row of the cash flow statement.
struct Flow {
    qint64 record;
    // `odkial` says where the amount comes from, and so what the items of `ucty` are: account
    // masks, or the marks of income or balance rows.
    QString ucty, odkial, ozn_1, ozn_2, ozn_3;
    Decimal ks;
};

/// The rows that sum others, the operating section's result and the change of cash.
void sum_cash_flows(std::vector<Flow>& flows) {
    // nullopt leaves a mark untested, while an empty string demands that it be empty: "A" with an
    // empty second mark finds the row A that has no ozn_2.
    auto marked = [&flows](const QString& a, const std::optional<QString>& b,
                           const std::optional<QString>& c) -> Flow* {
        for (Flow& flow : flows)
            if (flow.ozn_1 == a && (!b || flow.ozn_2 == *b) && (!c || flow.ozn_3 == *c))
                return &flow;
        return nullptr;
    };
    // Done before the summing, so that the sums above take the lowered amount: 500 less 120 goes
    // up as 380.
    if (Flow* reduced = marked("A", "2", "1"))
        if (const Flow* by = marked("B", "2", "1"))
            reduced->ks -= by->ks;

    auto give = [](Flow& above, const std::vector<Flow*>& run) {
        Decimal sum;
        for (const Flow* flow : run)
            sum += flow->ks;
        above.ks = sum;
    };
    // The second pass runs over `upper`: without the ozn_3 rows, which are already in the row
    // above them, and without Z, which is added to the operating row by itself below.
    std::vector<Flow*> all, upper;
    for (Flow& flow : flows) {
        all.push_back(&flow);
        if (flow.ozn_3.isEmpty() && flow.ozn_1 != "Z")
            upper.push_back(&flow);
    }
    sum_runs_upwards(
        all, [](const Flow& flow) { return !flow.ozn_3.isEmpty(); }, give);
    sum_runs_upwards(
        upper, [](const Flow& flow) { return !flow.ozn_2.isEmpty(); }, give);

    // Must follow the summing, which replaces the amount of a row that has ozn_2 rows under it and
    // would wipe out the addition.
    if (const Flow* result = marked("Z", {}, {}))
        if (Flow* operating = marked("A", QString(), {}))
            operating->ks += result->ks;
    // Starts at 1 because the row above R receives the remainder. With 1000 in R, 300 and 50 in
    // the first two rows, -100 in B and 200 in C, that row gets 550. The first R ends the search.
    for (std::size_t at = 1; at < flows.size(); ++at) {
        if (flows[at].ozn_1 != "R")
            continue;
        Decimal rest = flows[at].ks - flows[0].ks - (flows.size() > 1 ? flows[1].ks : Decimal());
        for (const char* section : {"B", "C"})
            if (const Flow* flow = marked(section, QString(), {}))
                rest -= flow->ks;
        flows[at - 1].ks = rest;
        break;
    }
}

}  // namespace

// Reads the two statements back from their tables, so vyp_vysled and vyp_suvahy must have written
// them first, else older amounts would go in. pden_ must still hold the journal's sums for the
// rows that take accounts.
void VypVykazy::vyp_cashflow() {
    Cursor& table = layout("cashflow", cashflow::table);
    std::vector<Flow> flows;
    for (bool more = table.first(); more; more = table.next())
        flows.push_back({table.record(),
                         table.value(cashflow::ucty).text().trimmed(),
                         table.value(cashflow::odkial).text().trimmed(),
                         table.value(cashflow::ozn_1).text().trimmed(),
                         table.value(cashflow::ozn_2).text().trimmed(),
                         table.value(cashflow::ozn_3).text().trimmed(),
                         {}});
    const std::vector<IncomeRow> income = read_income();
    const std::vector<BalanceRow> balance = read_balance();

    int number = 0;
    for (Flow& flow : flows) {
        ++number;
        flow.ks = Decimal();
        if (flow.ucty.isEmpty())
            continue;
        const QString where = QString(cashflow::table) + ", riadok " + QString::number(number);
        const QStringList items = nahrada(flow.ucty, where);
        const QString source = flow.odkial.toUpper();
        if (source.startsWith('U')) {
            // The letter after U chooses the side: UM takes the debits, UD the credits, and
            // another letter or none debit less credit.
            const QChar which = flow.odkial.size() > 1 ? flow.odkial[1].toUpper() : QChar();
            const Side side = which == 'M'   ? Side::Debits
                              : which == 'D' ? Side::Credits
                                             : Side::Debit;
            // All the rows less the opening ones: the movement of the period.
            flow.ks = movement(flow.ucty, where, Set::All, side) -
                      movement(flow.ucty, where, Set::Opening, side);
        } else if (source.startsWith('V')) {
            // Here the items are compared whole with the row's mark, not as prefixes as movement
            // does.
            for (const IncomeRow& row : income)
                if (items.contains(row.ozn_1))
                    flow.ks += row.ks;
        } else if (source.startsWith('S')) {
            // The letter after S must equal the row's aktiva. `last` is taken from the text as
            // written, because the small p and k tell the value while a capital P is the side: SPp
            // is the opening value, SP the change.
            const QString side = source.mid(1, 1);
            const QChar last = flow.odkial.back();
            for (const BalanceRow& row : balance) {
                if (row.aktiva != side || !items.contains(row.ozn))
                    continue;
                // With ps 800, ks_br 1100 and ks_kor -200, p gives 800, k 900, and another ending
                // the change of 100. ps is already net, as vyp_suvahy stored it.
                if (last == 'p')
                    flow.ks += row.ps;
                else if (last == 'k')
                    flow.ks += row.ks_br + row.ks_kor;
                else
                    flow.ks += row.ks_br + row.ks_kor - row.ps;
            }
        }
    }
    // Turned before the summing, so that the totals take in the reversed amount.
    for (Flow& flow : flows)
        if (flow.odkial.endsWith('-'))
            flow.ks = -flow.ks;
    sum_cash_flows(flows);

    Database& database = database_of(context_, cashflow::table);
    Transaction writing{database};
    for (const Flow& flow : flows)
        database.update(cashflow::table, {{cashflow::ks, flow.ks}}, id_riadok == flow.record);
    writing.commit();
}

}  // namespace ravik
