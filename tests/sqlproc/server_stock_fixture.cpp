/*
 * Builds the stock data that the server tests start from and reads the results back as text. The
 * constructor sets up the two warehouses, the add helpers write rows straight into the tables, and
 * a test then calls a method of `stock`. Its effect is read through `levels` from the card row or
 * through `rows` from a workspace cursor, so expectations can be plain strings.
 */
#include "sqlproc/server_stock_fixture.h"

#include "platform/store/cursor.h"

namespace ravik {

ServerStock::ServerStock() : TestInstallation(Engine::Server), Workstation(installation()) {
    // The order and the blocking warehouse come with every company.
    for (const QString code : {"1", "2"}) {
        // The row and the column belong together: `sql_aktstav` fails for a warehouse whose "stav"
        // column is absent from the cards.
        database.insert(sklady::table, {{sklady::sklad, code}, {sklady::nazov, "Sklad " + code}});
        database.add_column(druh_skl::table, {"stav" + code, types::quantity});
    }
}

void ServerStock::add_card(const QString& card, Record more) {
    // Set after the caller's fields, so `card` wins over a number in `more`, while a name given
    // there is kept.
    more.set(druh_skl::skl_cislo, card);
    if (!more.has(druh_skl::druh))
        more.set(druh_skl::druh, "Karta " + card);
    database.insert(druh_skl::table, more);
}

void ServerStock::add_document(const QString& id, const QString& kind, const QString& warehouse,
                               const std::vector<Line>& lines, Record more, const QString& target) {
    // These four fields replace whatever `more` holds; date and movement type are filled in when
    // it lacks them.
    more.set(skl_dokl::id_dl, id);
    more.set(skl_dokl::pr_vyd, kind);
    more.set(skl_dokl::sklad, warehouse);
    more.set(skl_dokl::csklad, target);
    if (!more.has(skl_dokl::datum))
        more.set(skl_dokl::datum, day);
    if (!more.has(skl_dokl::druh_poh))
        more.set(skl_dokl::druh_poh, "01");
    database.insert(skl_dokl::table, more);
    // Kind and warehouse come from the line, not the header, so a "P" document gets "V" lines in
    // "1" unless the test says otherwise.
    for (const Line& line : lines)
        database.insert(skl_poh::table,
                        {{skl_poh::id_dl, id},
                         {skl_poh::skl_cislo, line.card},
                         {skl_poh::mnozstvo, Decimal::from_double(line.quantity, 3)},
                         {skl_poh::pr_vyd, line.kind},
                         {skl_poh::nak_cena, Decimal::from_double(line.purchase, 2)},
                         {skl_poh::pr_cena, Decimal::from_double(line.sale, 2)},
                         {skl_poh::pr_cenadph, Decimal::from_double(line.sale_with_vat, 2)},
                         {skl_poh::zlavap, Decimal::from_double(line.discount, 2)},
                         {skl_poh::dan, Decimal::from_double(line.vat, 2)},
                         {skl_poh::sklad, line.warehouse},
                         {skl_poh::kluc, line.key}});
}

void ServerStock::add_purchase_rows(const QString& id, const QString& card, double quantity,
                                    double price) {
    database.insert(skl_pnc::table, {{skl_pnc::id_dl, id},
                                     {skl_pnc::skl_cislo, card},
                                     {skl_pnc::pr_vyd, "V"},
                                     {skl_pnc::sklad, "1"},
                                     {skl_pnc::mnozstvo, Decimal::from_double(quantity, 3)},
                                     {skl_pnc::nak_cena, Decimal::from_double(price, 2)}});
}

QString ServerStock::levels(const QString& card) const {
    // The card must exist, as the row is used unchecked.
    const auto row = database.select_first(druh_skl::table, druh_skl::skl_cislo == card);
    QStringList shown;
    for (const char* column : {"stav", "stav1", "stav2", "stavxxx", "stavrrr"})
        shown << QString(column) + '=' + row->value(column).as<Decimal>().text();
    return shown.join(' ');
}

QStringList ServerStock::rows(const QString& alias, const QStringList& columns) const {
    QStringList shown;
    Cursor& cursor = workspace[alias];
    for (bool on = cursor.first(); on; on = cursor.next()) {
        QStringList cells;
        for (const QString& column : columns) {
            const Value value = cursor.value(column);
            // Numbers go through Decimal, so a quantity stored as 4.000 reads "4"; an empty text
            // still leaves its separator, as in "P1 P 1  0".
            cells << (value.is(Value::Type::Number) ? value.as<Decimal>().text()
                                                    : value.text().trimmed());
        }
        shown << cells.join(' ');
    }
    return shown;
}

}  // namespace ravik
