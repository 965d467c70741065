#include "apps/ravik/verb.h"
#include "data/app_numbers.h"
#include "data/data.h"
#include "frame/data_workspace.h"
#include "schema/books.h"

namespace ravik {
namespace {

bool post(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    const Context& context = workspace;
    Database& database = context.database();
    const qint64 postings = database.count(predpis::table);
    if (postings == 0) {
        print_line("Tabuľka predpis je prázdna; nie je čo zaúčtovať.");
        return true;
    }
    Data data(context);
    if (call.arguments.has("--journal"))
        data.pdennik = call.arguments["--journal"];
    data.lsumvydaj = call.arguments.has("--summed");
    const qint64 lines_before = database.count(data.pdennik);
    const qint64 documents_before = database.count(data.pdoklady);
    context.workspace.open(predpis::table, {.buffering = Buffering::None});
    if (!data.vytvordenine())
        return false;
    context.workspace.close(predpis::table);
    // What is posted is handed over once.
    database.erase(predpis::table);
    print_line("Zaúčtované predpisy: " + QString::number(postings));
    print_line("Nové doklady: " +
               QString::number(database.count(data.pdoklady) - documents_before));
    print_line("Nové riadky denníka " + data.pdennik + ": " +
               QString::number(database.count(data.pdennik) - lines_before));
    return true;
}

bool number(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    const Context& context = workspace;
    const QString table = call.arguments["TABLE"];
    Cursor& rows = context.workspace.open(table, {.buffering = Buffering::OptimisticTable});
    const NumberTemplate which{table.toUpper(), call.arguments["--column"],
                               call.arguments["--template"], call.arguments["--key"]};
    rows.append();
    pridajcislo(context, which);
    QStringList numbered;
    for (const Field& field : rows.fields())
        if (!rows.value(field.name).is_empty())  // The new row holds only what was drawn.
            numbered << field.name + '=' + rows.value(field.name).text().trimmed();
    if (numbered.isEmpty()) {
        rows.revert();
        print_line("Tabuľka " + table + " nemá šablónu číslovania; nič sa nepridalo.");
        return false;
    }
    rows.commit();
    zapiscislo(context, which);
    print_line("Nový záznam v " + table + ": " + numbered.join(", "));
    return true;
}

/// Puts the register on the document, which must be there.
Cursor& document_row(const Context& context, const QString& document) {
    Cursor& documents = context.workspace.open(doklady::table);
    if (!documents.find(doklady::pdoklad == document.trimmed()))
        throw UsageError("doklady has no document " + document);
    return documents;
}

Decimal amount_argument(const Call& call, const QString& name) {
    const QString text = call.arguments[name];
    if (text.isEmpty())
        return {};
    const std::optional<Decimal> amount = Decimal::parse(text);
    if (!amount)
        throw UsageError(name + " takes an amount, such as 120.50");
    return *amount;
}

bool vat(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    const Context& context = workspace;
    const QString document = call.arguments["DOCUMENT"];
    document_row(context, document);
    Data data(context);
    const QString kind = call.arguments["--kind"];
    data.u_dphprid = [&](const QString&) { return kind; };
    if (!data.vytvordphdokl(document)) {
        print_line("Doklad " + document + " nemá záznam DPH; jeho druh dá --kind.");
        return false;
    }
    Cursor& record = context.workspace[data.xdph];
    for (const QString& pair : call.arguments.further()) {
        const QString column = pair.section('=', 0, 0).trimmed().toLower();
        if (!pair.contains('=') || !record.structure().find_field(column) || column == "pdoklad" ||
            column == "primkey")
            throw UsageError("a column of pdph is written NAME=VALUE: " + pair);
        record.set_value(column, record.structure().field(column).parse(pair.section('=', 1)));
    }
    if (!data.ulozdph() || !data.ulozsada())
        return false;
    const Data::InputTotals input = Data::vypdphvstzaznam(record);
    print_line("Záznam DPH dokladu " + document + ": vstup " + input.pcenadph.text(2) +
               ", výstup " + Data::vypdphvystzaznam(record).text(2));
    return true;
}

bool journal(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    const Context& context = workspace;
    const QString document = call.arguments["DOCUMENT"];
    document_row(context, document);
    const QString side = call.arguments["--side"].toUpper();
    if (side != "ODB" && side != "DOD")
        throw UsageError("--side is ODB for a customer document or DOD for a supplier one");
    Data data(context);
    if (call.arguments.has("--journal"))
        data.pdennik = call.arguments["--journal"];
    JournalDocument doc{.vstup = side,
                        .pcenacel = amount_argument(call, "--total"),
                        .pdevcena = amount_argument(call, "--foreign"),
                        .pucet = call.arguments["--account"],
                        .psuvucet = call.arguments["--contra"],
                        .pnazov = call.arguments["--text"],
                        .pmena = call.arguments["--currency"],
                        .txtdatumzdpln = context.clock.now().date()};
    if (call.arguments.has("--difference"))
        doc.nkurzrozdiel = amount_argument(call, "--difference");
    // The VAT comes from the document's VAT record, when it has one.
    Cursor& records =
        context.workspace.open(pdph::table, {.buffering = Buffering::OptimisticTable});
    if (records.find(pdph::pdoklad == document.trimmed())) {
        data.vytvordphdokl(document);
        context.workspace[data.xdph].first();
    }
    data.vytvordennik(doc);
    std::vector<QStringList> rows{{"Účet", "Súvzťažný", "Má dať", "Dal", "Text"}};
    Decimal debit, credit;
    Cursor& made = context.workspace[data.xdennik];
    for (bool more = made.first(); more; more = made.next()) {
        rows.push_back({made.value("ucet").text().trimmed(),
                        made.value("suv_ucet").text().trimmed(),
                        made.value("ma_dat").as<Decimal>().text(2),
                        made.value("dal").as<Decimal>().text(2), made.value("nazov").text()});
        debit += made.value("ma_dat").as<Decimal>();
        credit += made.value("dal").as<Decimal>();
    }
    if (debit != credit) {
        print_line("Doklad " + document + " nie je vyrovnaný: má dať " + debit.text(2) + ", dal " +
                   credit.text(2) + "; nič sa nezapísalo.");
        return false;
    }
    // The stored lines go, the new ones come, in the one transaction of the save.
    Cursor& journal_table =
        context.workspace.open(data.pdennik, {.buffering = Buffering::OptimisticTable});
    qint64 stored = 0;
    for (bool more = journal_table.first(); more; more = journal_table.next())
        if (journal_table.value(pdennik::pdoklad).text().trimmed() == document.trimmed()) {
            journal_table.remove();
            ++stored;
        }
    if (!data.ulozpdennik() || !data.ulozsada())
        return false;
    print_table(rows);
    print_line("Riadky dokladu " + document + ": " + QString::number(rows.size() - 1) +
               (stored ? ", nahradili " + QString::number(stored) : QString()));
    return true;
}

}  // namespace

Verbs books_verbs() {
    return {
        {"books post", "[--company FOLDER] [--journal TABLE] [--summed]",
         "Post the rows of predpis into the journal (pdennik; s_dennik for stock) and doklady; "
         "--summed posts a document of several rows as one total line.",
         post},
        {"books number",
         "[--company FOLDER] TABLE [--template TABLE] [--column COLUMN] "
         "[--key KEY]",
         "Add a row to TABLE with its next key and numbers from its numbering template.", number},
        {"books vat", "[--company FOLDER] DOCUMENT [--kind KIND] [NAME=VALUE ...]",
         "Write the VAT record of a document of doklady, such as vdan23t=20; a new record needs "
         "its VAT kind.",
         vat},
        {"books journal",
         "[--company FOLDER] DOCUMENT --side SIDE --total AMOUNT --account ACCOUNT --contra "
         "ACCOUNT [--text TEXT] [--foreign AMOUNT] [--currency CODE] [--difference AMOUNT] "
         "[--journal TABLE]",
         "Build the journal lines of a document of doklady (SIDE ODB customer, DOD supplier), "
         "with the VAT of its record, in place of its stored ones.",
         journal},
    };
}

}  // namespace ravik
