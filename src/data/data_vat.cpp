// The part of `Data` that computes VAT and keeps a document's VAT record.

#include "data/aliases.h"
#include "data/data.h"
#include "platform/core/text.h"
#include "schema/books.h"
#include "schema/environment.h"

namespace ravik {
namespace {

// A column the row lacks and an empty value both count as zero, so the totals below can name
// columns that a given record may not have.
Decimal number_of(const Row& row, const char* name) {
    if (!row.has(name))
        return {};
    const Value value = row.value(name);
    return value.is_empty() ? Decimal() : value.as<Decimal>();
}

// An item already in the list is not added twice, and the comma comes only between items: an empty
// list given "a" and then "b" becomes "a,b".
void add_to_list(QString& list, const QString& item) {
    if (!whole_item(list, item))
        list += (list.isEmpty() ? "" : ",") + item;
}

// Copies by column name between a table and its work cursor, whose columns may differ. `id_riadok`
// stays behind, because a record number belongs to the row of one table and must not be carried to
// another.
Record known_columns(const Record& values, const Table& table) {
    Record known;
    for (const Cell& cell : values.cells())
        if (cell.name() != "id_riadok" && table.find_field(cell.name()))
            known.set(cell);
    return known;
}

}  // namespace

int Data::vat_decimals() const {
    return context_[e_mena].trimmed().toUpper() == "EUR" ? 2 : 1;
}

// A `nsadzba` above 2 is the percentage itself; 1 picks `dph1`, and everything else, 0 included,
// picks `dph2`. In EUR, 10.55 at 23 gives 2.4265, rounded to 2.43.
Decimal Data::vypdphzozakladu(Decimal nsuma, Decimal nsadzba) const {
    const Decimal rate = nsadzba > Decimal(2) ? nsadzba : nsadzba == Decimal(1) ? dph1 : dph2;
    return (nsuma * rate / Decimal(100)).rounded(vat_decimals());
}

void Data::vypdphzosumy(Decimal nsuma, Decimal nsadzba) {
    // The rates in force now, not this object's copies.
    const Decimal rate = nsadzba > Decimal(2)    ? nsadzba
                         : nsadzba == Decimal(1) ? context_[ravik::dph1]
                                                 : context_[ravik::dph2];
    // Only the base is rounded and the tax is what remains, so the two add up to `nsuma` exactly:
    // 100 at 23 % in EUR gives 81.30 and 18.70. Rounding both could lose or gain a cent.
    ndphzakl = (nsuma / (Decimal(1) + rate / Decimal(100))).rounded(vat_decimals());
    ndphdan = nsuma - ndphzakl;
}

Data::InputTotals Data::vypdphvstzaznam(const Row& record) {
    InputTotals totals;
    totals.pdan_5 = number_of(record, "pdan5t") + number_of(record, "pdan5d");
    totals.pdan_23 = number_of(record, "pdan23t") + number_of(record, "pdan23d");
    // The sum starts from the tax, and the loop then adds the bases and the remaining amounts.
    totals.pcenadph = totals.pdan_5 + totals.pdan_23;
    for (const char* name : {"psum5t", "psum5d", "psum23d", "psum23t", "psum0", "pvrzahra"})
        totals.pcenadph += number_of(record, name);
    return totals;
}

Decimal Data::vypdphvystzaznam(const Row& record) {
    Decimal total;
    for (const char* name : {"vsum5t", "vsum23t", "vsumos", "vdan5t", "vdan23t", "vprpod", "vyvoz",
                             "vzahra", "vzahraos", "vnad23t", "vpodb23", "vdodb23"})
        total += number_of(record, name);
    return total;
}

void Data::vytvorxdph() {
    // The name is drawn once and used again, so the cursor of an earlier call has to be closed
    // before a new one is created under it.
    if (xdph.isEmpty())
        xdph = unique_work_name();
    context_.workspace.close(xdph);
    context_.workspace.create(Table{xdph, pdph::fields()});
    xdphkv = unique_work_name();
    using namespace pdphkv;
    context_.workspace.create(Table{xdphkv, {zd, ctk, ctd, mnozstvo, mer_jed, pdoklad}});
}

// Brings one document's VAT record and control statement lines into the work cursors, from which
// `ulozdph` writes them back. It returns false, with no work cursor made, when a new record would
// need a type and none is picked.
bool Data::vytvordphdokl(const QString& lciddoklad, const QString& lctypdph) {
    Workspace& workspace = context_.workspace;
    Cursor& records = workspace.is_open(pdph::table)
                          ? workspace[pdph::table]
                          : workspace.open(pdph::table, {.buffering = Buffering::OptimisticTable});
    const QString id = lciddoklad.trimmed();
    std::optional<QString> picked;
    // The search is skipped when the cursor already stands on the document's record.
    if (records.at_end() || records.value(pdph::pdoklad).text().trimmed() != id) {
        if (!records.find(pdph::pdoklad == id)) {
            // Without a `u_dphprid` handler the type is empty, which ends the call just as a
            // choice of nothing does.
            picked = u_dphprid ? u_dphprid(lctypdph) : QString();
            if (picked->isEmpty())
                return false;
            records.append({{pdph::pdoklad, id}, {pdph::typ, *picked}});
        }
    }
    vytvorxdph();
    Cursor& work = workspace[xdph];
    work.append(known_columns(records.to_record(), work.structure()));
    // `picked` holds a value only when the record was appended above; the type of an existing
    // record is left alone.
    if (picked)
        work.set({{pdph::pdoklad, id}, {pdph::typ, *picked}});

    workspace.close(pdphkv::table);
    Cursor& lines = workspace.open(pdphkv::table, {.buffering = Buffering::OptimisticTable});
    Cursor& work_lines = workspace[xdphkv];
    for (bool more = lines.first(); more; more = lines.next())
        if (lines.value(pdphkv::pdoklad).text().trimmed() == id)
            work_lines.append(known_columns(lines.to_record(), work_lines.structure()));
    work_lines.first();
    return true;
}

bool Data::ulozdph() {
    Workspace& workspace = context_.workspace;
    Cursor* work = xdph.isEmpty() ? nullptr : workspace.find(xdph);
    Cursor* records = workspace.find(pdph::table);
    if (!work || !records)
        return false;
    if (const Cursor* documents = workspace.find(pdoklady))
        caktpdoklad = documents->value(doklady::pdoklad).text();
    // The id from the documents cursor goes before the one in the work row, so the VAT record
    // follows the document's present id; the work row serves only where that is blank.
    const QString id =
        (caktpdoklad.trimmed().isEmpty() ? work->value(pdph::pdoklad).text() : caktpdoklad)
            .trimmed();
    Record values = known_columns(work->to_record(), records->structure());
    values.set(pdph::pdoklad, id);
    const bool found =
        (!records->at_end() && records->value(pdph::pdoklad).text().trimmed() == id) ||
        records->find(pdph::pdoklad == id);
    // A stored key is kept; 0 means that there is none yet. Where no key can be drawn, the method
    // leaves before either table has been changed.
    qint64 key = found ? records->value(pdph::primkey).as<qint64>() : 0;
    if (key == 0) {
        const std::optional<qint64> drawn = zistiprimarnykluc(pdph::table);
        if (!drawn)
            return false;
        key = *drawn;
    }
    values.set(pdph::primkey, key);
    if (found)
        records->set(values);
    else
        records->append(values);
    add_to_list(czoznamdbf, pdph::table);

    Cursor* work_lines = xdphkv.isEmpty() ? nullptr : workspace.find(xdphkv);
    Cursor* lines = workspace.find(pdphkv::table);
    // With an empty id the loop below would remove the lines of every document whose id is blank.
    if (work_lines && lines && !id.isEmpty()) {
        // The document's lines are replaced as a whole, so a line deleted from the work cursor
        // disappears from the table too.
        for (bool more = lines->first(); more; more = lines->next())
            if (lines->value(pdphkv::pdoklad).text().trimmed() == id)
                lines->remove();
        for (bool more = work_lines->first(); more; more = work_lines->next()) {
            Record line = known_columns(work_lines->to_record(), lines->structure());
            line.set(pdphkv::pdoklad, id);
            lines->append(line);
        }
        // The control statement is stored at once, apart from the document's other tables.
        lines->commit(OnConflict::Overwrite);
        lines->first();
    }
    return true;
}

}  // namespace ravik
