/*
 * Tests what storing an order writes and what it leaves behind when it fails. A save draws the
 * number, stores the order with its document, lines, notes, history and register rows, and
 * afterwards starts the print, the signature and the portal. When the order cannot be stored, its
 * side rows must vanish too and the form must keep the entries, so that the same save can be tried
 * again. Programs therefore run only after the order is stored, and their failure cannot undo it.
 * Most tests run on both engines, whose answers differ where two stations edit one order.
 */
#include "forms/earlier_repairs.h"
#include "platform/store/dialect.h"
#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/order_sides.h"
#include "schema/service_registers.h"
#include "schema/service_staff.h"
#include "schema/table_lists.h"
#include "support/forms/order_test.h"

namespace ravik {
namespace {

class Saving : public OrderTest {
protected:
    Record stored(const QString& number) {
        return database.select_first(zakazka::table, zakazka::zakazka == number).value();
    }
    /// One column of a table's rows.
    QStringList all(const QString& table, const ColumnInfo& column) {
        // Every value is turned into text, so logical columns read .T. or .F. in the expectations.
        // Rows come as the table returns them.
        QStringList texts;
        for (const Record& row : database.select(table))
            texts << row.value(column).text();
        return texts;
    }
};
ON_BOTH_ENGINES(Saving);

TEST_P(Saving, ANewCompanyTakesItsFirstOrder) {
    fill_paid_repair();
    // The note is typed before the order has a number and becomes a row of its own during the
    // save.
    order.flags.ptext = "Zákazník sa ponáhľa";
    ASSERT_TRUE(order.uloz());
    EXPECT_THAT(dialogs.take(), IsEmpty());
    EXPECT_EQ(order.mode(), FormMode::Browsing);
    EXPECT_EQ(order.number(), "26000001");

    const Record saved = stored("26000001");
    EXPECT_EQ(saved.get(zakazka::priorita), "23");
    EXPECT_EQ(saved.get(zakazka::nazov), "Televízor UE40");
    EXPECT_EQ(saved.get(zakazka::id_techpr), "AD");
    EXPECT_EQ(saved.get(zakazka::vytvoril), "admin");
    // The code cannot be foretold, so only its shape is checked: eight digits and capitals,
    // without 0 and O.
    EXPECT_THAT(saved.get(zakazka::kod_www).toStdString(), testing::MatchesRegex("[1-9A-NP-Z]{8}"));

    const Record document = database.select_first(o_dokl::table).value();
    EXPECT_EQ(document.get(o_dokl::id_obj), "26000001");
    EXPECT_EQ(document.get(o_dokl::datum), clock.now());
    EXPECT_EQ(document.get(o_dokl::pr_vyd), "V");
    EXPECT_EQ(document.get(o_dokl::inykluc), "SN-1001");
    EXPECT_THAT(all(v_zariad::table, v_zariad::vyr_cislo), ElementsAre("SN-1001"));
    EXPECT_THAT(all(zakazka_pozn::table, notes::poznamka), ElementsAre("Zákazník sa ponáhľa"));
    EXPECT_THAT(all(zakazka_hist::table, history::popis), ElementsAre("Vytvorenie záznamu"));
    EXPECT_EQ(database.count(o_polozky::table), 0);
}

TEST_P(Saving, RegistersEachCustomerAndDeviceOnce) {
    fill_paid_repair();
    ASSERT_TRUE(order.uloz());

    // The same customer in other letter case and the same device: neither gets a second register
    // row, and the order is marked as a repeated repair.
    fill_paid_repair({{zakazka::firma, "KOVÁČ"}, {zakazka::mesto, "žilina"}});
    order.flags.lexistzar = true;
    ASSERT_TRUE(order.uloz());
    EXPECT_TRUE(order.get(zakazka::uzopr));

    // The same serial number from another maker is another device.
    fill_paid_repair({{zakazka::adresa, "Hlavná 13"}, {zakazka::vyrobca, "Tesla"}});
    order.flags.lexistzar = true;
    ASSERT_TRUE(order.uloz());
    EXPECT_FALSE(order.get(zakazka::uzopr));

    // Three orders leave two customers and two devices. The changed house number made the new
    // customer, the other maker the new device.
    EXPECT_THAT(all(v_zakaznik::table, v_zakaznik::adresa), ElementsAre("Hlavná 12", "Hlavná 13"));
    EXPECT_EQ(database.count(v_zariad::table), 2);
}

// Both stations arrive at 26000001 and the other one commits first. Our save is refused, takes
// back its rows and its number, and draws 26000002 when repeated.
TEST_P(Saving, OfTwoStationsThatDrawOneNumberTheSecondKeepsItsEntriesAndTriesAgain) {
    add_guarantor({{v_garant::prgonline, "EXPDIRLGLIFT"}});
    Workstation other{installation(), "jana"};
    OrderDesk theirs{other.context};
    theirs.fill_paid_repair({{zakazka::firma, "Rýchla"}, {zakazka::vyr_cislo, "THEIRS"}});

    // They save between our drawing of the number and our commit.
    OrderProfile overtaken = plain_profile();
    // The hook runs inside our save. It runs again at the second attempt, when their order is
    // already stored; the two firms found at the end show that it adds no third order. It holds
    // their desk by reference, so that desk is declared first.
    overtaken.before_storing.append({"overtake", [&](OrderSession&) { theirs.order.uloz(); }});
    OrderDesk desk{context, overtaken};
    desk.fill_warranty_repair({{zakazka::intcgar, "LG-7"}});
    OrderSession& ours = desk.order;
    ours.flags.ptext = "Naša poznámka";
    ours.flags.odudaje = Record{{v_zakaz_dudaje::firma, "Koncový zákazník"}};

    EXPECT_FALSE(ours.uloz());
    EXPECT_THAT(dialogs.take(), ElementsAre("Zápisom údajov by sa narušila jedinečnosť údajov v "
                                            "tabuľke !\r\rSkúste uložiť znovu..."));
    // The form is back where it was before the save: still adding, entries in place and the number
    // empty, so the next attempt draws a new one.
    EXPECT_EQ(ours.mode(), FormMode::Adding);
    EXPECT_EQ(ours.number(), "");
    EXPECT_EQ(ours.get(zakazka::firma), "Kováč");
    EXPECT_THAT(all(o_dokl::table, o_dokl::inykluc), ElementsAre("THEIRS"));
    EXPECT_THAT(all(v_zariad::table, v_zariad::vyr_cislo), ElementsAre("THEIRS"));
    for (const char* table : {o_polozky::table, zakazka_pozn::table, v_zakaz_dudaje::table})
        EXPECT_EQ(database.count(table), 0) << table;
    // The portal has not been told of an order that was never stored.
    EXPECT_THAT(desk.host.take(), IsEmpty());

    ASSERT_TRUE(ours.uloz());
    EXPECT_THAT(all(zakazka::table, zakazka::firma), ElementsAre("Rýchla", "Kováč"));
    // The note, the line and the supplementary row follow the number of the attempt that
    // succeeded, not the first one drawn.
    EXPECT_THAT(all(o_polozky::table, o_polozky::id_obj), ElementsAre("26000002"));
    EXPECT_THAT(all(zakazka_pozn::table, notes::kluc), ElementsAre("26000002"));
    EXPECT_THAT(all(v_zakaz_dudaje::table, v_zakaz_dudaje::zakazka), ElementsAre("26000002"));
    EXPECT_THAT(desk.host.take(), ElementsAre("impdirxlift SAM ACCEPT LG-7"));
}

TEST_P(Saving, WhenTheOrdersOwnRowIsRefusedNothingElseStays) {
    add_guarantor();
    store_order("X1");
    // The number is put in directly, so the clash shows only when the order's row is written. By
    // then other rows may already be there, and all six tables must come out empty.
    fill_warranty_repair({{zakazka::zakazka, "X1"}});
    order.flags.ptext = "Poznámka";
    EXPECT_FALSE(order.uloz());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Skúste uložiť znovu...")));
    for (const char* table : {o_dokl::table, o_polozky::table, zakazka_pozn::table, v_zariad::table,
                              v_zakaznik::table, zakazka_hist::table})
        EXPECT_EQ(database.count(table), 0) << table;
    EXPECT_EQ(order.get(zakazka::popis), "Nejde obraz");
}

TEST_P(Saving, AnotherFailureIsNotCalledADuplicateAndABrokenRegisterIsPassedOver) {
    // The structure has to be read before the table is dropped, to build it again below.
    const Table documents = database.structure(o_dokl::table);
    database.drop_table(o_dokl::table);
    database.drop_table(v_zariad::table);
    fill_paid_repair();
    EXPECT_FALSE(order.uloz());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("o_dokl")));
    EXPECT_EQ(database.count(zakazka::table), 0);

    // Only the documents come back; the device register is still missing, and the save succeeds
    // without it. PostgreSQL refuses further statements in a transaction after one has failed, so
    // there a register's error cannot simply be ignored within it.
    database.create_table(documents);
    EXPECT_TRUE(order.uloz());
    EXPECT_THAT(dialogs.take(), IsEmpty());
    EXPECT_EQ(stored("26000001").get(zakazka::firma), "Kováč");
}

// Handing over raises 53 to 93, and the flag lvolatgar is stored as the pending action VO. The
// history names the field with its old and new value, and no new document is written.
TEST_P(Saving, AnEditKeepsItsHistoryAndAHandedOverOrderLeavesTheQueue) {
    store_order("1", {{zakazka::priorita, "53"}});
    open(Opening::Edit, "1");
    order.put(zakazka::stav, order_state::handed_over);
    order.flags.lvolatgar = true;
    ASSERT_TRUE(order.uloz());

    const Record saved = stored("1");
    EXPECT_EQ(saved.get(zakazka::priorita), "93");
    EXPECT_EQ(saved.get(zakazka::zmtyp), "VO");
    EXPECT_TRUE(saved.get(zakazka::lzakazobj));
    EXPECT_EQ(saved.get(zakazka::uzivatel), "admin");
    EXPECT_THAT(all(zakazka_hist::table, history::zmeny), ElementsAre(Mentions("Stav,P,U")));
    EXPECT_EQ(database.count(o_dokl::table), 0);
}

TEST_P(Saving, AConflictingEditWinsLocallyAndFailsOnAServer) {
    store_order("1");
    open(Opening::Edit, "1");
    order.put(zakazka::telefon, "111");
    Workstation other{installation(), "jana"};
    // The empty condition reaches the one order there is, changing the phone behind the open form.
    other.database.update(zakazka::table, {{zakazka::telefon, "222"}}, {});

    const bool is_local = GetParam() == Engine::Local;
    // The local engine lets the last save win, so 111 replaces 222. The server refuses it and
    // keeps 222, while the form still holds 111 and, being an edit, its number.
    EXPECT_EQ(order.uloz(), is_local);
    EXPECT_EQ(stored("1").get(zakazka::telefon), is_local ? "111" : "222");
    EXPECT_EQ(order.get(zakazka::telefon), "111");
    EXPECT_EQ(order.number(), "1");
}

TEST_P(Saving, WhatFollowsASaveHappensOnceAndOnlyToThatOrder) {
    for (const auto& setting : {v_auttl, v_emlp, e_signus})
        settings.set(setting, true);
    settings.set(v_prnkop, 2);
    database.insert(
        v_zakpoz::table,
        {{v_zakpoz::id_poz, "P7"}, {v_zakpoz::stav, "N"}, {v_zakpoz::e_mail, "jan@example.sk"}});
    fill_paid_repair({{zakazka::e_mail, "jan@example.sk"}});
    order.flags.id_poz = "P7";
    order.flags.ltlexport = true;
    order.flags.odudaje = Record{{v_zakaz_dudaje::firma, "Prvý"}};
    // The first save runs all the programs in a fixed order, with the number of copies from
    // v_prnkop.
    ASSERT_TRUE(order.uloz());
    EXPECT_THAT(host.take(), ElementsAre("tlac 2", "signcreate ZP", "tlexport jan@example.sk"));

    // An edit of the same order runs none of them again, and the changed supplementary row
    // replaces the first instead of joining it.
    ASSERT_TRUE(order.uprava());
    order.flags.odudaje = Record{{v_zakaz_dudaje::firma, "Opravený"}};
    ASSERT_TRUE(order.uloz());
    EXPECT_THAT(host.take(), IsEmpty());

    // The flags belonged to the first order. Were they still set, the request would now point to
    // this one and a second supplementary row would appear.
    fill_paid_repair();
    ASSERT_TRUE(order.uloz());
    const Record request = database.select_first(v_zakpoz::table).value();
    EXPECT_EQ(request.get(v_zakpoz::zakazka), "26000001");
    EXPECT_EQ(request.get(v_zakpoz::stav), "U");
    EXPECT_FALSE(request.empty(v_zakpoz::zak_datum));
    EXPECT_THAT(all(v_zakaz_dudaje::table, v_zakaz_dudaje::firma), ElementsAre("Opravený"));
}

TEST_P(Saving, AFailingPortalNeitherUndoesTheSaveNorStopsThePrint) {
    settings.set(v_auttl, true);
    add_guarantor({{v_garant::prgonline, "EXPDIRLGLIFT"}});
    // Throws for every program, the print included. What counts is that the print is still called
    // after the portal's failure and that the order stays stored.
    host.on_run = [](auto&, auto&) -> Value { throw Error("Portál neodpovedá."); };
    fill_warranty_repair({{zakazka::intcgar, "LG-7"}});
    EXPECT_TRUE(order.uloz());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Portál neodpovedá.")));
    EXPECT_EQ(host.take().last(), "tlac 1");
    EXPECT_EQ(stored("26000001").get(zakazka::nstzak), 1);
}

TEST_P(Saving, NewOrdersQueueUpBlockedBehindTheFreeOnes) {
    settings.set(v_ablok, true);
    settings.set(v_pnblok, 1);
    // With v_pnblok at 1 the first paid order of the technician stays free and the second is
    // blocked. The material order is not held back by either.
    for (const char* type : {repair_type::paid, repair_type::paid, repair_type::material}) {
        fill_paid_repair({{zakazka::typopravy, type}, {zakazka::id_technik, "JK"}});
        ASSERT_TRUE(order.uloz());
        EXPECT_EQ(order.get(zakazka::blok), stored(order.number()).get(zakazka::blok));
    }
    EXPECT_THAT(all(zakazka::table, zakazka::blok), ElementsAre(".F.", ".T.", ".F."));
}

// A number is the prefix and five digits, one above the highest in its series: B1 and 00127 give
// B100128. Without a centre the prefix SL applies, and a centre with no orders starts at 00001.
TEST_P(Saving, ACentreHasASeriesOfItsOwn) {
    database.update(dabacis::table, {{dabacis::dokpred, "SL"}, {dabacis::dokpocnul, 5}}, {});
    settings.set(v_slsiet, true);
    settings.set(v_slciss, true);
    store_order("B100127");
    store_order("SL00412");
    const std::pair<const char*, const char*> cases[] = {
        {"B1", "B100128"}, {"", "SL00413"}, {"mm", "mm00001"}};
    for (const auto& [centre, number] : cases) {
        fill_paid_repair({{zakazka::stredisko, centre}});
        ASSERT_TRUE(order.uloz());
        EXPECT_EQ(order.number(), number);
    }
}

TEST_P(Saving, AnAdministratorMayTypeAFreeNumberEvenWithNumberingOff) {
    database.update(dabacis::table, {{dabacis::dokautcis, false}}, {});
    store_order("77");
    fill_paid_repair();
    // The refused save keeps the entries, so after this only a number has to be typed. A taken one
    // is rejected on entry, before any save.
    EXPECT_FALSE(order.uloz());
    EXPECT_FALSE(order.enter(zakazka::zakazka, "77"));
    EXPECT_THAT(dialogs.take(), ElementsAre("Nemáte zapnuté aut. číslovanie SL !",
                                            "Zákazka č. 77 už existuje !!!"));
    EXPECT_TRUE(order.enter(zakazka::zakazka, "78"));
    EXPECT_TRUE(order.uloz());
    EXPECT_THAT(all(zakazka::table, zakazka::zakazka), ElementsAre("77", "78"));
}

// Deleting the only order frees its number, and the next order draws it again. Lines and notes are
// tied to the order by number alone, so what the deletion left behind would turn up under the new
// order.
TEST_P(Saving, AnOrderThatGetsADeletedOnesNumberInheritsNothing) {
    add_guarantor();
    fill_warranty_repair();
    order.flags.ptext = "Omyl";
    ASSERT_TRUE(order.uloz());
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.vymaz());

    fill_paid_repair();
    ASSERT_TRUE(order.uloz());
    EXPECT_EQ(order.number(), "26000001");
    EXPECT_EQ(database.count(o_polozky::table), 0);
    EXPECT_EQ(database.count(zakazka_pozn::table), 0);
}

TEST_P(Saving, EarlierRepairsAreSoughtInTheArchiveOnlyFailingTheOrders) {
    store_order("1");
    store_order("2");
    // Shares the serial number with the two orders but has another maker.
    database.insert(s_zakarc::table, {{s_zakarc::zakazka, "OLD"},
                                      {s_zakarc::vyr_cislo, "SN-1001"},
                                      {s_zakarc::vyrobca, "Škoda"}});
    const auto found = [&](const QString& serial, const QString& maker) {
        QStringList numbers;
        for (const Record& row : zisticiuzbolo(context, serial, maker))
            numbers << row.get(zakazka::zakazka);
        return numbers.join(' ');
    };
    // An empty maker fits any, the serial number is trimmed and the newest order comes first. The
    // archived repair would fit as well but is left out because orders were found.
    EXPECT_EQ(found(" SN-1001 ", ""), "2 1");
    // No order has this maker, so the archive is searched, without regard to letter case. The last
    // check shows that the start of a serial number is not enough.
    EXPECT_EQ(found("SN-1001", "ŠKODA"), "OLD");
    EXPECT_EQ(found("SN-1001", "Tesla"), "");
    EXPECT_EQ(found("SN-100", ""), "");
}

// Has its own instantiation because losing a connection makes sense only with a server.
class SavingOnAServer : public Saving {};
INSTANTIATE_TEST_SUITE_P(, SavingOnAServer, testing::Values(Engine::Server),
                         testing::PrintToStringParamName());

TEST_P(SavingOnAServer, ALostServerKeepsTheNewOrderForTheNextSave) {
    add_guarantor();
    // A second connection, not to the order's database, since that one is about to be closed to
    // everybody.
    const auto server = Database::connect(test_server());
    const Sql allow("ALTER DATABASE " + delimited(database.name()) + " ALLOW_CONNECTIONS ");
    // The second turn loses the connection that was made after the first loss, so recovering once
    // is not enough.
    for (int turn = 0; turn < 2; ++turn) {
        fill_warranty_repair({{zakazka::vyr_cislo, "SN-LOST-" + QString::number(turn)}});
        // New connections are forbidden before the old ones are ended; the other way round the
        // program could connect again in between. The 5000 makes the call wait up to five seconds
        // for each session to end.
        server->execute(allow + "false");
        server->query(
            {"SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = ?",
             {database.name()}});
        EXPECT_FALSE(order.uloz());
        EXPECT_THAT(dialogs.take(), Not(IsEmpty()));
        EXPECT_EQ(order.mode(), FormMode::Adding) << "turn " << turn;
        EXPECT_EQ(order.get(zakazka::vyr_cislo), "SN-LOST-" + QString::number(turn));
        // Nothing is reopened by hand: the next save has to connect anew and store the entries
        // kept in the form.
        server->execute(allow + "true");
        EXPECT_TRUE(order.uloz()) << dialogs.take().join('\n');
    }
}

}  // namespace
}  // namespace ravik
