/*
 * Moves stock documents with their lines, and where asked their purchase prices, between a head
 * office and a branch. Each cent_ method describes its selections as DocumentMove values;
 * move_documents turns them into statements through add_move and hands the whole set to transfer.
 * Selected rows go into work tables first, and the target is filled from those. A document is
 * selected while its export mark is 0 and the target has no document with its id_dl, which keeps a
 * repeated run from copying it twice.
 */
#include "frame/startapp.h"
#include "schema/stock.h"
#include "sqlproc/head_office_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace centrala;

/// One selection of stock documents that goes from one side to the other with its lines.
struct S_sqlproc::DocumentMove {
    // Must differ between the moves of one run, or they would share work tables.
    QString name;  ///< Of its work tables.
    bool from_head = false;
    Sql condition;              ///< Over the source's documents `s`.
    // Pairs of a column and an SQL expression over `s`. They shape the copy only; the source row
    // keeps its values.
    Filled changed;             ///< What the selected documents become.
    QString line_kind;          ///< Only the lines of this direction; empty: all of them.
    bool keeps_csklad = false;  ///< Else the copies arrive without their other warehouse.
    bool with_prices = false;   ///< With the purchase-price lines.
    /// The copies arrive marked as exchanged, since they arrive at the head office.
    bool marks_copies = false;
    bool marks_source = false;           ///< The source's documents are marked once copied.
    // The move pointed to must stand earlier in the same list, because its filled work table is
    // what gets tested.
    const DocumentMove* skip = nullptr;  ///< Whose documents this one leaves out.
};

namespace {

QString documents_of(const WorkTable& documents, const QString& alias) {
    return documents.holds(eshop::column(alias, "id_dl"), "id_dl");
}

}  // namespace

// Appends the statements of one move to the three lists and runs nothing itself. The order within
// each list is the order of execution, so a new statement has to be placed with care.
void S_sqlproc::add_move(const DocumentMove& move, bool this_is_head, std::vector<Sql>& reading,
                         std::vector<Sql>& writing, std::vector<Sql>& unfinished) {
    const auto source = [&](const QString& table) {
        return move.from_head ? head(table, this_is_head) : branch(table, this_is_head);
    };
    const auto target = [&](const QString& table) {
        return move.from_head ? branch(table, this_is_head) : head(table, this_is_head);
    };
    const WorkTable documents(company(), "cent_" + move.name + "_dokl");
    const WorkTable lines(company(), "cent_" + move.name + "_poh");
    const WorkTable prices(company(), "cent_" + move.name + "_pnc");
    const Filled blank_csklad = move.keeps_csklad ? Filled{} : Filled{{"csklad", "''"}};

    // Later pairs win over earlier ones of the same name in the loop below, so the fixed values
    // added here override `changed`.
    Filled arriving = move.changed;
    arriving.insert(arriving.end(), blank_csklad.begin(), blank_csklad.end());
    arriving.emplace_back("blok", "1");
    if (move.marks_copies)
        arriving.emplace_back("export", "1");
    Filled document = same("s", document_columns);
    // Replaces the plain column by its expression where the names match; a name that is not in
    // document_columns has no effect. The expressions read the source row, so sklad can take the
    // value of csklad although csklad itself arrives blank.
    for (auto& [name, value] : document)
        for (const auto& [other, expression] : arriving)
            if (name == other)
                value = expression;
    Sql chosen = move.condition + " AND " + lacking("s", target(skl_dokl::table), "id_dl");
    if (move.skip)
        chosen = chosen + " AND NOT " +
                 documents_of(WorkTable(company(), "cent_" + move.skip->name + "_dokl"), "s");
    const auto add = [](std::vector<Sql>& to, std::vector<Sql> more) {
        to.insert(to.end(), more.begin(), more.end());
    };
    // The documents are filled before the lines and prices, which are chosen by looking up their
    // id_dl in this work table.
    add(reading, documents.fill(select(document, " FROM " + source(skl_dokl::table) +
                                                     " AS s WHERE " + chosen)));
    Filled line = same("s", line_columns);
    for (auto& [name, value] : line)
        for (const auto& [other, expression] : blank_csklad)
            if (name == other)
                value = expression;
    Sql of_documents(documents_of(documents, "s"));
    // A document of kind R can hold lines of both directions; line_kind "P" takes just the
    // receiving ones, "V" just the issuing ones.
    if (!move.line_kind.isEmpty())
        of_documents =
            of_documents + " AND " + Sql(eshop::column("s", "pr_vyd") + " = ?", {move.line_kind});
    add(reading, lines.fill(select(line, " FROM " + source(skl_poh::table) + " AS s WHERE " +
                                             of_documents)));
    if (move.with_prices)
        add(reading, prices.fill(select(same("s", price_line_columns),
                                        Sql(" FROM " + source(skl_pnc::table) + " AS s WHERE " +
                                            documents_of(documents, "s")))));

    // Targets lines of the selected documents whose document row is absent from the target. Since
    // the document row is written last, its absence shows that an earlier copy was cut off.
    unfinished.push_back(remove_unfinished(target(skl_poh::table), "id_dl", documents, "id_dl",
                                           target(skl_dokl::table)));
    if (move.with_prices)
        unfinished.push_back(remove_unfinished(target(skl_pnc::table), "id_dl", documents, "id_dl",
                                               target(skl_dokl::table)));
    // The lines go first: a document is there only with all of its lines.
    writing.push_back(copy(target(skl_poh::table), lines.name(), line_columns));
    if (move.with_prices)
        writing.push_back(copy(target(skl_pnc::table), prices.name(), price_line_columns));
    writing.push_back(copy(target(skl_dokl::table), documents.name(), document_columns));
    // Marking goes by the work table, not by a fresh selection, so a document entered after the
    // reading keeps its 0 and goes with the next run.
    if (move.marks_source)
        writing.push_back(Sql("UPDATE " + source(skl_dokl::table) + " SET " + quoted("export") +
                              " = 1 WHERE " + quoted("export") + " = 0 AND " +
                              documents.holds(quoted("id_dl"), "id_dl")));
}

// All moves share one transfer, so every selection is read before any move writes or marks a row.
// Splitting them would let one move change what the next one finds.
bool S_sqlproc::move_documents(const std::vector<const DocumentMove*>& moves, bool this_is_head) {
    if (!web_link_ok)
        return false;
    std::vector<Sql> reading;
    std::vector<Sql> writing;
    std::vector<Sql> unfinished;
    for (const DocumentMove* move : moves)
        add_move(*move, this_is_head, reading, writing, unfinished);
    return transfer(reading, writing, true, {skl_dokl::table, skl_poh::table, skl_pnc::table},
                    unfinished);
}

namespace {

// A row whose export is NULL does not pass this test, as SQL compares NULL with 0 to neither true
// nor false.
Sql not_exchanged() {
    return Sql(eshop::column("s", "export") + " = 0");
}

Sql in_warehouse(const char* column, const QString& warehouse) {
    return Sql(eshop::or_empty(eshop::column("s", column)) + " = ?", {warehouse.trimmed()});
}

Sql of_kind(const char* kind, bool is) {
    return Sql(eshop::column("s", "pr_vyd") + (is ? " = ?" : " <> ?"), {QString(kind)});
}

}  // namespace

// Sends issues, kind V, from the branch to the head office whatever their warehouse, and marks
// them at the branch.
bool S_sqlproc::cent_vydaje(bool head_office) {
    const DocumentMove issues{.name = "vyd",
                              .from_head = false,
                              .condition = of_kind("V", true) + " AND " + not_exchanged(),
                              .marks_source = true};
    return move_documents({&issues}, head_office);
}

// Turns transfers, kind R, into receipts of the warehouse they go to. One with sklad A and csklad
// B arrives at B as kind P with sklad B, a blank csklad, druh_poh 01 and only its P lines.
S_sqlproc::DocumentMove S_sqlproc::transfers_into(const QString& warehouse) const {
    return {.name = "prijem",
            .from_head = true,
            .condition = not_exchanged() + " AND " + in_warehouse("csklad", warehouse) + " AND " +
                         of_kind("R", true),
            .changed = {{"pr_vyd", "'P'"},
                        {"sklad", eshop::or_empty(eshop::column("s", "csklad"))},
                        {"druh_poh", "'01'"}},
            .line_kind = "P",
            .marks_source = true};
}

// Stops a run for a warehouse the company does not have. A blank code passes without a look at the
// database, an unknown one is told to the user, and a database error gives false without a
// message.
bool S_sqlproc::names_warehouse() {
    // A company's warehouses are the stock columns of its cards; a blank code is a warehouse too.
    const QString warehouse = sklad.trimmed();
    try {
        if (warehouse.isEmpty() || eshop::stock_column(company(), warehouse))
            return true;
    } catch (const Error&) {
        return false;
    }
    context_.dialogs.stop("Sklad pobočky " + warehouse + " nie je medzi skladmi firmy.",
                          "Komunikácia s centrálou");
    return false;
}

bool S_sqlproc::cent_syncfull(bool head_office) {
    if (!web_link_ok || !names_warehouse())
        return false;
    // The two moves cannot pick the same document: this one leaves out kind R, and the receipts
    // take nothing else.
    const DocumentMove own{.name = "sklad",
                           .from_head = true,
                           .condition = not_exchanged() + " AND " + in_warehouse("sklad", sklad) +
                                        " AND " + of_kind("R", false),
                           .marks_source = true};
    const DocumentMove receipts = transfers_into(sklad);
    return move_documents({&own, &receipts}, head_office);
}

bool S_sqlproc::cent_syncpob(bool head_office) {
    if (!web_link_ok || !names_warehouse())
        return false;
    // The branch's own rows stay unmarked here; what keeps them from going again is that the head
    // office then has their id_dl. The copies get export 1, so the head office's selections for
    // export 0 pass over them.
    const DocumentMove issues{.name = "vydpob",
                              .from_head = false,
                              .condition = not_exchanged() + " AND " +
                                           in_warehouse("sklad", sklad) + " AND " +
                                           of_kind("V", true),
                              .marks_copies = true};
    const DocumentMove receipts = transfers_into(sklad);
    // A transfer within the one warehouse is a receipt already.
    const DocumentMove out{.name = "vydaj",
                           .from_head = true,
                           .condition = not_exchanged() + " AND " + in_warehouse("sklad", sklad) +
                                        " AND " + of_kind("R", true),
                           .changed = {{"pr_vyd", "'V'"}, {"druh_poh", "'05'"}},
                           .line_kind = "V",
                           .marks_source = true,
                           .skip = &receipts};
    return move_documents({&issues, &receipts, &out}, head_office);
}

// Exchanges all unexchanged documents both ways, without regard to warehouse. Both moves keep
// csklad and the document's kind, so the copies match their sources apart from blok and, at the
// head office, export.
bool S_sqlproc::cent_allfull(bool head_office) {
    // Without the flag this side plays the head office.
    const bool this_is_head = !head_office;
    const DocumentMove down{.name = "dole",
                            .from_head = true,
                            .condition = not_exchanged(),
                            .keeps_csklad = true,
                            .with_prices = true,
                            .marks_source = true};
    const DocumentMove up{.name = "hore",
                          .from_head = false,
                          .condition = not_exchanged(),
                          .keeps_csklad = true,
                          .with_prices = true,
                          .marks_copies = true};
    // Pictures follow only when the documents went through, in a transfer of their own, so a
    // failure there leaves the documents in place.
    if (!move_documents({&down, &up}, this_is_head))
        return false;
    const QString h = head(skl_dokl_obr::table, this_is_head);
    const QString b = branch(skl_dokl_obr::table, this_is_head);
    // Each side receives the pictures whose kluc it lacks. Rows brought to the branch by the first
    // copy are known to the head office, so the second does not send them back.
    return transfer({},
                    {copy(b, h, image_columns, {}, Sql(lacking("s", b, "kluc"))),
                     copy(h, b, image_columns, {}, Sql(lacking("s", h, "kluc")))},
                    true, {skl_dokl_obr::table});
}

}  // namespace ravik
