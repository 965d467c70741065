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
    };
}

}  // namespace ravik
