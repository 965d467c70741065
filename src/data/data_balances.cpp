// The part of `Data` that sums what partners owe: open invoices, and stock documents and orders
// not yet invoiced.

#include "data/data.h"
#include "frame/dates.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/transaction.h"
#include "schema/books.h"
#include "schema/partner.h"
#include "schema/stock.h"

#include <map>

namespace ravik {
namespace {

// Works out what partners owe, in two separate ways. `vypsaldo` copies invoices into two work
// cursors, sums each cursor into a map by partner code, adds the maps and either answers one
// partner's balance or writes all of them to the partner table. Supplier sums are negative, so
// adding the maps nets both sides. The three uninvoiced totals share `unbilled`, which first
// settles the group of partners and then sums the matching rows straight from the database.
constexpr auto customer_invoices = "_odbfa";
constexpr auto supplier_invoices = "_dodfa";

// An empty column counts as zero, so an invoice without a payment stays open at its full price.
Decimal amount(const Row& row, const ColumnInfo& column) {
    const Value value = row.value(column);
    return value.is_empty() ? Decimal() : value.as<Decimal>();
}

bool is_cancelled(const Row& invoice, const ColumnInfo& storno) {
    return !emptydat(DateTime(invoice.value(storno).as<QDate>()));
}

/// Copies the invoices into a work cursor of the given columns. `renamed` reads a column of the
/// table under another name.
void read_invoices(const Context& context, const QString& table, const QString& work,
                   const Fields& columns, const Sql& condition,
                   const std::map<QString, QString>& renamed = {}) {
    // The rows are appended in the order of `id_riadok`, and the cursor is left on the first one.
    // With `renamed` mapping "datum" to "dat_vyst", the work column `datum` is filled from the
    // table's `dat_vyst`.
    Database& database = database_of(context, table);
    const Records invoices = database.select(table, condition, "id_riadok");
    Cursor& rows = context.workspace.create(Table{work, columns});
    for (const Record& invoice : invoices) {
        Record row;
        for (const Field& field : columns) {
            const auto other = renamed.find(field.name);
            row.set(Cell(field.name,
                         invoice.value(other == renamed.end() ? field.name : other->second)));
        }
        rows.append(row);
    }
    rows.first();
}

// The comparison is strict: with a limit of 10 March, an invoice due on the 9th passes and one due
// on the 10th does not. An invoice without a due date never passes.
bool due_before(const Row& invoice, const ColumnInfo& column, const QDate& limit) {
    const QDate due = invoice.value(column).as<QDate>();
    return due.isValid() && due < limit;
}

}  // namespace

Decimal Data::vypsaldo(const std::optional<QString>& lcppart, bool customer_only) {
    // Cleared before anything can fail, so a run for all partners or a failed read leaves zero
    // here and not the figure of an earlier partner. A partner code that is given but blank still
    // means one partner, not all.
    npohlpospl = Decimal();
    const std::optional<QString> partner_code =
        lcppart ? std::optional<QString>(lcppart->trimmed()) : std::nullopt;
    read_balance_invoices(partner_code, customer_only);
    Cursor* customers = context_.workspace.find(customer_invoices);
    // The customer cursor is missing after a failed read. Leaving here also keeps `write_balances`
    // from replacing the stored balances with zeros.
    if (!customers)
        return {};
    const QDate today = context_.clock.now().date();
    Decimal overdue;
    std::map<QString, Decimal> csaldo = customer_balances(*customers, today, partner_code, overdue);
    Cursor* suppliers = customer_only ? nullptr : context_.workspace.find(supplier_invoices);
    const std::map<QString, Decimal> czav =
        suppliers ? supplier_balances(*suppliers, today) : std::map<QString, Decimal>();
    // The cursors were read for one partner, so the first entry of the supplier map is its sum. An
    // overdue 100 from the customer side and -30 from the supplier side leave 70.
    if (partner_code) {
        npohlpospl = overdue;
        if (!czav.empty())
            npohlpospl += czav.begin()->second;
    }
    // A partner with supplier invoices alone gets its entry here, starting from zero, and so ends
    // with a negative balance.
    for (const auto& [code, sum] : czav)
        csaldo[code] += sum;
    if (partner_code)
        return csaldo.empty() ? Decimal() : csaldo.begin()->second;
    write_balances(csaldo);
    return {};
}

void Data::read_balance_invoices(const std::optional<QString>& partner_code, bool customer_only) {
    Workspace& workspace = context_.workspace;
    // What an earlier run read, perhaps of one partner only, is never taken for this one's.
    workspace.close(customer_invoices);
    workspace.close(supplier_invoices);

    const Sql of_customer = partner_code ? odb_fakt::partner == *partner_code : Sql();
    const Sql of_supplier = partner_code ? dod_fakt::partner == *partner_code : Sql();
    try {
        using namespace odb_fakt;
        Fields columns{pdoklad, odb_fakt::partner, faktura, doklad, nazov,
                       datum,   dat_splat,         cena,    platba, storno};
        std::map<QString, QString> renamed;
        // Server and local tables differ: on a server the date comes from `dat_vyst` and no
        // `pnazov` is asked for, while a local company has `pnazov` and its own `datum`.
        if (context_.oapp.lsql)
            renamed["datum"] = dat_vyst.name();
        else
            columns.push_back(pnazov);
        read_invoices(context_, table, customer_invoices, columns, of_customer, renamed);
        if (!customer_only) {
            // The supplier cursor takes its columns from the table's present structure, less the
            // row id, so a column added to the table appears in the work cursor too.
            Fields all = database_of(context_, dod_fakt::table).structure(dod_fakt::table).fields;
            std::erase_if(all, [](const Field& field) { return field.name == "id_riadok"; });
            read_invoices(context_, dod_fakt::table, supplier_invoices, all, of_supplier);
        }
    } catch (const Error&) {
        // A run that could not read them says, as it always has, that nothing is outstanding;
        // what was read in part is not taken for the whole.
        workspace.close(customer_invoices);
        workspace.close(supplier_invoices);
    }
}

std::map<QString, Decimal> Data::customer_balances(Cursor& customers, const QDate& today,
                                                   const std::optional<QString>& partner_code,
                                                   Decimal& overdue) {
    // The tolerance moves the limit back. With `ntolerspl` 5 on 20 March the limit is 15 March, so
    // an invoice due on the 14th is overdue and one due on the 15th is not yet.
    const QDate overdue_limit = today.addDays(-ntolerspl);
    std::map<QString, Decimal> cpohl;
    for (bool more = customers.first(); more; more = customers.next()) {
        const Decimal open =
            amount(customers, odb_fakt::cena) - amount(customers, odb_fakt::platba);
        // Settled invoices add no entry, so a partner with nothing open is absent from the map. An
        // overpaid invoice has a negative open amount and lowers the sum.
        if (is_cancelled(customers, odb_fakt::storno) || open.is_zero())
            continue;
        const bool is_overdue = due_before(customers, odb_fakt::dat_splat, overdue_limit);
        // With `lof_splat` set, the balance itself is made of overdue invoices alone; otherwise
        // every open one counts and the overdue part is kept beside it.
        if (lof_splat && !is_overdue)
            continue;
        const QString code = customers.value(odb_fakt::partner).text().trimmed();
        cpohl[code] += open;
        if (partner_code && is_overdue)
            overdue += open;
    }
    return cpohl;
}

std::map<QString, Decimal> Data::supplier_balances(Cursor& suppliers, const QDate& today) {
    // `due_before` is strict, so the limit is tomorrow in order to include invoices due today. No
    // tolerance applies on this side.
    const QDate supplier_limit = today.addDays(1);
    std::map<QString, Decimal> czav;
    for (bool more = suppliers.first(); more; more = suppliers.next()) {
        if (is_cancelled(suppliers, dod_fakt::storno))
            continue;
        // With `ldf_splat` set, an invoice without a due date is left out too; without the flag,
        // every invoice not cancelled counts.
        if (ldf_splat && !due_before(suppliers, dod_fakt::dat_splat, supplier_limit))
            continue;
        const QString code = suppliers.value(dod_fakt::partner).text().trimmed();
        // Paid less price gives the sign that `vypsaldo` relies on: a price of 100 with 40 paid
        // adds -60.
        czav[code] += amount(suppliers, dod_fakt::platba) - amount(suppliers, dod_fakt::cena);
    }
    return czav;
}

void Data::write_balances(const std::map<QString, Decimal>& csaldo) {
    // Every partner's balance is written at once, over whatever other users changed meanwhile.
    QString writing;
    try {
        Database& database = database_of(context_, partner::table);
        Transaction balances{database};
        // All balances are zeroed first because the map holds no entry for a partner whose
        // invoices are settled; its old `dlh` would otherwise stay. The zeroing and the new sums
        // belong to one transaction, committed after the last partner.
        database.update(partner::table, {{partner::dlh, Decimal()}}, {});
        const Table partners = database.structure(partner::table);
        const Field& dlh = partners.field(partner::dlh.name());
        for (const auto& [code, sum] : csaldo) {
            writing = code;
            database.update(partner::table, {{partner::dlh, dlh.fit(sum).as<Decimal>()}},
                            partner::partner == code);
        }
        balances.commit();
    } catch (const Error& error) {
        // `writing` holds the code last tried, so the message can name the partner. It is still
        // empty when the failure came before the first one.
        context_.dialogs.stop((writing.isEmpty() ? QString() : "Partner " + writing + ": ") +
                              error.text());
    }
}

Decimal Data::vypnfdod(const QString& ppart, const QString& lcfamiesto) {
    return unbilled(Unbilled::Issues, ppart, lcfamiesto);
}

Decimal Data::vypnfpri(const QString& ppart, const QString& lcfamiesto) {
    return unbilled(Unbilled::Receipts, ppart, lcfamiesto);
}

Decimal Data::vypnrobj(const QString& ppart, const QString& lcfamiesto) {
    return unbilled(Unbilled::Orders, ppart, lcfamiesto);
}

Decimal Data::unbilled(Unbilled what, const QString& ppart, const QString& lcfamiesto) {
    using namespace skl_dokl;
    // Which documents count, by how the partners were chosen: A the partners of the invoicing
    // place that was asked about, B those of the place that the partner belongs to, C and D the
    // partner alone on a server and on a local company. The conditions differ as the accounting
    // module has always had them.
    enum Selection { A, B, C, D };
    // The selection matters for receipts alone. A does not test `archiv`, and D tests `faktura`
    // where the others test `inykluc`, so these cases cannot be merged without changing totals.
    auto condition = [&](Selection selection) -> Sql {
        switch (what) {
        case Unbilled::Issues: return druh_poh == "01" && pr_vyd == "V" && faktura.is_empty();
        case Unbilled::Receipts:
            switch (selection) {
            case A: return pr_vyd == "P" && inykluc.is_empty();
            case B:
            case C: return pr_vyd == "P" && inykluc.is_empty() && archiv.is_empty();
            case D: return pr_vyd == "P" && faktura.is_empty() && archiv.is_empty();
            }
            break;
        case Unbilled::Orders: return o_zozprijsum::real_ok != true;
        }
        return {};
    };
    const bool orders = what == Unbilled::Orders;
    const QString table = orders ? o_zozprijsum::table : skl_dokl::table;
    const Column<QString>& partner_column = orders ? o_zozprijsum::partner : skl_dokl::partner;
    // A factor, not a percentage: with `dph2` at 20 it is 1.2, and a receipt with `nak_cena` 50
    // counts as 60. Issues and orders are summed from their own columns without it.
    const Decimal vat = Decimal(1) + dph2 / Decimal(100);
    auto value = [&](const Row& row) {
        switch (what) {
        case Unbilled::Issues: return amount(row, pr_cenadph);
        case Unbilled::Receipts: return amount(row, nak_cena) * vat;
        case Unbilled::Orders: return amount(row, o_zozprijsum::cenacel);
        }
        return Decimal();
    };

    try {
        auto members_of = [&](const QString& place) {
            std::vector<QString> members;
            for (const Record& row :
                 database_of(context_, partner::table)
                     .select(partner::table, partner::famiesto == place.trimmed()))
                members.push_back(row.get(partner::partner).trimmed());
            return members;
        };
        // `ppart` is first tried as an invoicing place; if any partner names it, `lcfamiesto` is
        // ignored. The place's own code is added to its members, so its own documents count as
        // well.
        std::vector<QString> dodmiesta = members_of(ppart);
        Selection selection = A;
        if (!dodmiesta.empty()) {
            dodmiesta.push_back(ppart.trimmed());
        } else if (!lcfamiesto.trimmed().isEmpty()) {
            // `ppart` is not added by itself here. If P1 and P2 name the place P9, asking for P1
            // with P9 sums P1, P2 and P9; P1 is among them because its record names P9.
            dodmiesta = members_of(lcfamiesto);
            dodmiesta.push_back(lcfamiesto.trimmed());
            selection = B;
        } else {
            dodmiesta = {ppart.trimmed()};
            selection = context_.oapp.lsql ? C : D;
        }
        Decimal sum;
        for (const Record& row :
             database_of(context_, table)
                 .select(table, partner_column.one_of(dodmiesta) && condition(selection)))
            sum += value(row);
        return sum;
    } catch (const Error& error) {
        // Still nothing, as before; but the user is told that it is not known to be nothing.
        context_.dialogs.stop(
            QString(orders ? "Nezrealizované objednávky" : "Nevyfakturované doklady") +
            " partnera " + ppart.trimmed() + " sa nepodarilo zistiť: " + error.text());
        return {};
    }
}

}  // namespace ravik
