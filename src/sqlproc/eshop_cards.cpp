#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "schema/partner.h"
#include "schema/server_code.h"
#include "schema/stock.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/linked_server.h"
#include "sqlproc/s_sqlproc.h"

#include <chrono>

namespace ravik {

using namespace eshop;

namespace {

/// The e-shop texts of a card: with the notes until the company's texts were moved out of them.
bool texts_in_notes(Database& company) {
    try {
        company.query(Sql("SELECT " + quoted("htmlfull") + " FROM " + quoted(druh_skl_pozn::table) +
                          " WHERE 1 = 0"));
        return true;
    } catch (const Error&) {
        return false;
    }
}

const QStringList text_columns = {"htmlsmall", "htmlfull",  "htmlf1",    "htmlf2",    "htmlf3",
                                  "htmlf4",    "htmlvideo", "param_val", "param_use", "suv_karty"};

enum class Mode { Card, Group };

/// How the cards that a statement sends are chosen.
struct Selection {
    Mode mode = Mode::Card;
    QString code;  ///< The card or the group; empty in card mode: all web cards.
    bool with_extensions = false;
    bool with_own_group = true;  ///< A card is also in the group of its own `skupina`.
};

/// The cards of the selection, as a condition over the card `d`.
Sql chosen(const Selection& selection) {
    if (selection.mode == Mode::Card) {
        if (!selection.code.isEmpty())
            return Sql(trimmed(column("d", "skl_cislo")) + " = ?", {selection.code.trimmed()});
        return Sql(column("d", "excludecen") + " = 0 AND " + column("d", "skupina") +
                   " IN (SELECT " + quoted("skupina") + " FROM " + quoted(skl_skup::table) +
                   " WHERE " + quoted("webcen") + " = 1)");
    }
    Sql member = element_of(column("d", "wskupina"), selection.code);
    if (selection.with_own_group)
        member = member || Sql(trimmed(column("d", "skupina")) + " = ?", {selection.code});
    return Sql(column("d", "excludecen") + " = 0 AND ") + "(" + member + ")";
}

/// The card numbers of the selection, for an IN of a statement on another table.
Sql chosen_numbers(const Selection& selection) {
    return "SELECT " + trimmed(column("d", "skl_cislo")) + " FROM " + quoted(druh_skl::table) +
           " AS d WHERE " + chosen(selection);
}

Sql card_rows(Database& company, const QString& remote, const QString& stock,
              const Selection& selection) {
    const auto plain = [&](const QString& name) { return without_diacritics(company, name); };
    const bool group = selection.mode == Mode::Group;
    const QString extra = "e";
    Filled rows = {{"skladskup", column("d", "skupina")},
                   {"skl_cislo", column("d", "skl_cislo")},
                   {"druh", "CASE WHEN " + or_empty(column("p", "textfull")) + " <> '' THEN " +
                                column("p", "textfull") + " ELSE " + column("d", "druh") + " END"},
                   {"mer_jed", column("d", "mer_jed")},
                   {"dan", column("d", "dan")}};
    for (const char* price : {"p_ci", "p_cdi", "p_cii", "p_cdii", "p_ciii", "p_cdiii"})
        rows.emplace_back(price, column("d", price));
    rows.emplace_back("skupina", "CASE WHEN " + or_empty(trimmed(column("d", "wskmain"))) +
                                     " <> '' THEN " + trimmed(column("d", "wskmain")) + " ELSE " +
                                     column("d", "skupina") + " END");
    for (const char* same : {"objcis", "dopl_nazov", "wskupina"})
        rows.emplace_back(same, column("d", same));
    rows.emplace_back("stav", not_negative(stock, 10));
    for (const char* same : {"minstav", "wtop", "wnew", "vaha", "shvypredaj", "shakcia", "jkpov",
                             "vyrobca", "location", "textecr", "rezerva1", "rezerva2"})
        rows.emplace_back(same, column("d", same));
    if (group)
        rows.emplace_back("rezerva3", column("d", "rezerva3"));
    for (const char* same : {"balenie", "stsklext"})
        rows.emplace_back(same, column("d", same));
    rows.emplace_back("dodavatel", "CASE WHEN " + or_empty(trimmed(column("s", "ident"))) +
                                       " <> '' THEN " + trimmed(column("s", "ident")) + " ELSE " +
                                       column("s", "nazov") + " END");
    for (const char* same : {"wskl_cislo", "dph_hlad"})
        rows.emplace_back(same, column("d", same));
    for (const char* web : {"prpocet", "prod_url"})
        rows.emplace_back(web, or_empty(column(extra, web)));
    for (int n = 1; n <= 8; ++n) {
        const QString filter = QString("filter%1").arg(n);
        if (n == 1 && selection.with_extensions)
            rows.emplace_back(filter, or_empty(column("f", "nazov")));
        else
            rows.emplace_back(filter, or_empty(column(extra, filter)));
    }
    for (const char* same : {"vyrobca", "location", "textecr", "rezerva1", "rezerva2"})
        rows.emplace_back(QString(same) + "1", plain(column("d", same)));
    if (group)
        rows.emplace_back("rezerva31", plain(column("d", "rezerva3")));
    for (int n = 1; n <= 8; ++n) {
        const QString filter = QString("filter%1").arg(n);
        if (n == 1 && selection.with_extensions)
            rows.emplace_back(filter + "1", or_empty(column("f", "nazov1")));
        else
            rows.emplace_back(filter + "1", plain(or_empty(column(extra, filter))));
    }
    rows.emplace_back("datdostup", column(extra, "dostup_od"));
    QString joins = " FROM " + quoted(druh_skl::table) + " AS d LEFT JOIN (SELECT " +
                    quoted("kluc") + ", MAX(" + quoted("textfull") + ") AS " + quoted("textfull") +
                    " FROM " + quoted(druh_skl_pozn::table) + " GROUP BY " + quoted("kluc") +
                    ") AS p ON " + same_key(column("p", "kluc"), column("d", "skl_cislo")) +
                    " LEFT JOIN " + quoted(druh_skl_eshop::table) + " AS e ON " +
                    same_key(column("e", "skl_cislo"), column("d", "skl_cislo")) + " LEFT JOIN " +
                    quoted(partner::table) + " AS s ON " + column("s", "partner") + " = " +
                    column("d", "pos_dod");
    if (selection.with_extensions) {
        rows.emplace_back("rezerva3", or_empty(column("r", "nazov")));
        rows.emplace_back("rezerva31", or_empty(column("r", "nazov1")));
        joins += " LEFT JOIN " + quoted(s_filter::table) + " AS f ON " + column("f", "id") + " = " +
                 column("e", "filter1") + " LEFT JOIN " + quoted(s_rezerva3::table) + " AS r ON " +
                 column("r", "id") + " = " + column("d", "rezerva3");
    }
    return insert_select(remote, rows, Sql(joins) + where(chosen(selection)));
}

/// The image types; "bmp" is neither an image nor a document for the e-shop.
const QString image_types = "('jpg', 'png', 'jpeg', 'gif')";
const QString not_document_types = "('jpg', 'png', 'jpeg', 'gif', 'bmp')";

Sql attachment_rows(const QString& remote, bool images, const Selection& selection) {
    const Filled rows = images ? one_to_one("o", {"kluc", "imgbin", "origsub", "predvolba",
                                                  "typsub", "popis", "imgsmall"})
                               : one_to_one("o", {"kluc", "imgbin", "origsub", "typsub", "popis"});
    const QString type = "LOWER(" + trimmed(column("o", "typsub")) + ")";
    return insert_select(remote, rows,
                         " FROM " + quoted(druh_skl_obr::table) + " AS o WHERE " + type +
                             (images ? " IN " + image_types : " NOT IN " + not_document_types) +
                             " AND " + trimmed(column("o", "kluc")) + " IN (" +
                             chosen_numbers(selection) + ")");
}

Sql text_rows(Database& company, const QString& remote, const Selection& selection) {
    const QString notes = quoted(druh_skl_pozn::table);
    const QString kluc = quoted("kluc");
    if (texts_in_notes(company)) {
        Filled rows = one_to_one("n", QStringList{"kluc", "poznamka"} + text_columns);
        return insert_select(remote, rows,
                             " FROM " + notes + " AS n WHERE " + trimmed(column("n", "kluc")) +
                                 " IN (" + chosen_numbers(selection) + ")");
    }
    // Once converted, a card has its texts in a row of their own and may have no note at all:
    // it gets one row with its note, if any, and its texts.
    Filled rows = {{"kluc", column("k", "kluc")}, {"poznamka", column("n", "poznamka")}};
    for (const QString& text : text_columns)
        rows.emplace_back(text, column("t", text));
    const QString texts = quoted(druh_skl_textesh::table);
    const QString from = " FROM (SELECT " + trimmed(kluc) + " AS " + kluc + " FROM " + notes +
                         " UNION SELECT " + trimmed(kluc) + " FROM " + texts +
                         ") AS k LEFT JOIN (SELECT " + trimmed(kluc) + " AS " + kluc + ", MAX(" +
                         quoted("poznamka") + ") AS " + quoted("poznamka") + " FROM " + notes +
                         " GROUP BY " + trimmed(kluc) + ") AS n ON " + column("n", "kluc") + " = " +
                         column("k", "kluc") + " LEFT JOIN " + texts + " AS t ON " +
                         same_key(column("t", "kluc"), column("k", "kluc"));
    return insert_select(remote, rows,
                         from + " WHERE " + column("k", "kluc") + " IN (" +
                             chosen_numbers(selection) + ")");
}

/// Deletes the rows of the selection's cards from a remote table keyed by `key`.
Sql delete_of_cards(const QString& remote, const QString& key, const Selection& selection) {
    if (selection.mode == Mode::Card && selection.code.isEmpty())
        return Sql("DELETE FROM " + remote);
    // A named card goes by its number, so that one gone from the stock leaves the e-shop too.
    if (selection.mode == Mode::Card)
        return Sql("DELETE FROM " + remote + " WHERE " + trimmed(quoted(key)) + " = ?",
                   {selection.code});
    return "DELETE FROM " + remote + " WHERE " + trimmed(quoted(key)) + " IN (" +
           chosen_numbers(selection) + ")";
}

/// What a sending of cards works with, and what it found: the e-shop's tables, the exchange's
/// own ways to run a batch and to show a stage, and the messages that wait for its end.
struct CardSending {
    Database& database;
    const Selection& selection;
    std::optional<QString> stock;  ///< None: the warehouse names no stock column.
    QString cards, images, documents, texts, related;
    std::function<bool(const std::vector<Sql>&)> run;
    std::function<void(const QString&)> stage;
    /// A failed step takes back only its own rows; else it ends the whole exchange.
    bool steps_stand_alone = true;
    bool outcome = true;
    std::vector<Message> told = {};
};

/// A step of a sending: the statements that it runs in one exchange transaction, and what its
/// failure tells, in order.
struct SendingStep {
    const char* stage;
    std::vector<Sql> statements;
    std::vector<Message> failure;
};

/// Runs the steps in order. Where a failed step ends the whole exchange, the steps after it would
/// run outside any transaction, so none of them runs; so too with `all_or_nothing`, where nothing
/// of them would be kept. A step with no statements fails.
void run_steps(CardSending& sending, const std::vector<SendingStep>& steps, bool all_or_nothing) {
    for (const auto& [stage, statements, failure] : steps) {
        if (stage)
            sending.stage(stage);
        if (!statements.empty() && sending.run(statements))
            continue;
        sending.outcome = false;
        sending.told.insert(sending.told.end(), failure.begin(), failure.end());
        if (all_or_nothing || !sending.steps_stand_alone)
            return;
    }
}

/// A message of a card's step, which closes by itself.
Message passing(const char* text) {
    return {text, {}, Icon::None, Buttons::Ok, Answer::Ok, std::chrono::milliseconds(1)};
}

/// Cards in card mode: each of the e-shop's tables loses the chosen cards' rows and gets them
/// anew, table by table.
void send_cards(CardSending& sending) {
    const Selection& selection = sending.selection;
    // A warehouse that names no stock column sends nothing and deletes nothing.
    std::vector<Sql> cards;
    if (sending.stock)
        cards = {delete_of_cards(sending.cards, "skl_cislo", selection),
                 card_rows(sending.database, sending.cards, *sending.stock, selection)};
    run_steps(
        sending,
        {{"Skladové karty...",
          cards,
          {passing("Chyba pri aktualizácií skladových kariet ..."), {"Chyba", {}, Icon::Stop}}},
         {"Obrázky...",
          {delete_of_cards(sending.images, "kluc", selection),
           attachment_rows(sending.images, true, selection)},
          {passing("Chyba pri aktualizácií obrázkov skladových kariet ...")}},
         {"Obrázky...",
          {delete_of_cards(sending.documents, "kluc", selection),
           attachment_rows(sending.documents, false, selection)},
          {passing("Chyba pri aktualizácií obrázkov skladových kariet ...")}},
         {"Popisy skladových kariet...",
          {delete_of_cards(sending.texts, "kluc", selection),
           text_rows(sending.database, sending.texts, selection)},
          {passing("Chyba pri aktualizácií popisov skladových kariet ...")}}},
        false);
}

/// The cards of a group: its old members leave the e-shop with everything attached to them,
/// then its members arrive. Its steps hang together, so the first that fails ends them.
void send_group(CardSending& sending) {
    const Selection& selection = sending.selection;
    // The e-shop's old members of the group go, and so do the cards about to be sent, which
    // may have joined it since: none of them arrives twice.
    Sql old_members = element_of(quoted("wskupina"), selection.code);
    if (selection.with_own_group)
        old_members = old_members || Sql(trimmed(quoted("skupina")) + " = ?", {selection.code});
    std::vector<Sql> members;
    std::vector<Sql> cards;
    if (sending.stock) {
        members = {Sql("DELETE FROM " + sending.cards + " WHERE ") + old_members + " OR " +
                   trimmed(quoted("skl_cislo")) + " IN (" + chosen_numbers(selection) + ")"};
        cards = {card_rows(sending.database, sending.cards, *sending.stock, selection)};
    }
    const QString kept = " NOT IN (SELECT " + trimmed(quoted("skl_cislo")) + " FROM " +
                         sending.cards + " WHERE " + quoted("skl_cislo") + " IS NOT NULL)";
    // What the deletes left in place would arrive a second time: the cards' rows only once
    // their old rows are gone, and their attachments and texts only once theirs are too.
    run_steps(
        sending,
        {{nullptr, members, {{"Chyba pri mazani poloziek skupiny"}}},
         {nullptr,
          {Sql("DELETE FROM " + sending.documents + " WHERE " + trimmed(quoted("kluc")) + kept),
           Sql("DELETE FROM " + sending.images + " WHERE " + trimmed(quoted("kluc")) + kept),
           Sql("DELETE FROM " + sending.texts + " WHERE " + trimmed(quoted("kluc")) + kept),
           Sql("DELETE FROM " + sending.related + " WHERE " + trimmed(quoted("skl_cislo")) + kept)},
          {{"Chyba pri mazani poloziek skupiny"}}},
         {"Skladové karty...",
          cards,
          {{"Chyba pri aktualizácií skladových kariet podľa skupín..."}}},
         {"Obrázky...",
          {attachment_rows(sending.images, true, selection)},
          {{"Chyba pri aktualizácií obrázkov skladových kariet podľa skupín..."}}},
         {"Obrázky...",
          {attachment_rows(sending.documents, false, selection)},
          {{"Chyba pri aktualizácií obrázkov skladových kariet podľa skupín..."}}},
         {"Popisy skladových kariet...",
          {text_rows(sending.database, sending.texts, selection)},
          {{"Chyba pri aktualizácií popisov skladových kariet podľa skupín..."}}}},
        true);
}

}  // namespace

bool S_sqlproc::web_druh(const QString& code, bool group_mode) {
    if (!web_link_ok)
        return false;
    // Its stages are shown in the progress window, unless the host shows them itself.
    std::optional<ProgressScope> working;
    if (!lnotep || !caption_)
        working.emplace(context_.progress, "Komunikácia s e-shopom...");
    Database& database = company();
    if (group_mode && code.trimmed().isEmpty())
        return true;
    Selection selection{group_mode ? Mode::Group : Mode::Card, code.trimmed()};
    selection.with_extensions = !group_mode && context_.settings[web_kartyext];
    selection.with_own_group = context_.settings[s_eshsku] != 1;
    CardSending sending{
        .database = database,
        .selection = selection,
        .stock = sent_stock(false),
        .cards = remote(eshop_db::web_druh_skl::table),
        .images = remote(eshop_db::web_druh_skl_obr::table),
        .documents = remote(eshop_db::web_druh_skl_doc::table),
        .texts = remote(eshop_db::web_druh_skl_pozn::table),
        .related = remote(eshop_db::web_druh_skl_suvpol::table),
        .run = [this](const std::vector<Sql>& batch) { return run(batch); },
        .stage = [this](const QString& text) { stage(text); },
        .steps_stand_alone =
            !database.is_server() || LinkedServer::on(database)->keeps_savepoints(),
    };
    // The whole exchange is one transaction, in which each step is all or nothing, so that a
    // kill never leaves half of it. What failed is told once it has ended.
    std::optional<ExchangeTransaction> whole;
    try {
        whole.emplace(*this);
    } catch (const Error&) {
        return false;
    }
    if (group_mode)
        send_group(sending);
    else
        send_cards(sending);
    // A card's table stands alone where each step has a savepoint, and a step that failed took
    // back only its own rows; elsewhere the failure took back all of them. A group's steps hang
    // together: its old members are gone only once the new ones have arrived.
    bool outcome = sending.outcome;
    if (outcome || (!group_mode && sending.steps_stand_alone)) {
        try {
            whole->commit();
        } catch (const Error&) {
            outcome = false;
        }
    }
    whole.reset();
    for (const Message& message : sending.told)
        context_.dialogs.show(message);
    return outcome;
}

}  // namespace ravik
