/*
 * Exports repair orders, and on request their item lines, to tab-separated text files and then
 * delivers them by FTP or mail. The first group of tests reads the written files back and compares
 * their content; the second lets the export go on to a local FTP server or a mail callback. Both
 * files are written before anything is sent, and a failure at either step must leave the earlier
 * files, local or on the server, as they were. The outcome comes back twice, as the result of
 * sendwww() and through the shared retval.
 */
#include "wwwzak/wwwzak.h"

#include "platform/core/code_page.h"
#include "platform/os/files.h"
#include "schema/order_lines.h"
#include "schema/service_staff.h"
#include "schema/stock.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"
#include "support/full_disk.h"
#include "support/net/scripted_peer.h"
#include "support/net/servers.h"

#include <QThread>

namespace ravik {
namespace {

QByteArray cp1250(const QString& text) {
    return encode(text).bytes;
}

class WebExport : public CompanyTest {
protected:
    WebExport() {
        www.csuborzak = "Stav.TXT";
        www.csuborpol = "pol.txt";
    }

    void add_order(const QString& number, const QString& state, Record more = {}) {
        Record order{{zakazka::zakazka, number}, {zakazka::stav, state}};
        order.merge(more);
        database.insert(zakazka::table, order);
    }

    QByteArray written(const QString& name) const {
        return read_file(oapp.current_folder() + "/" + name);
    }

    // Declared before the exporter, which is given its address, as it is given that of retval.
    Ftp_internet ftp{settings, dialogs, progress};
    // Starts empty, so that true after a run can only have been put there by the export.
    std::optional<bool> retval;
    Wwwzak www{context, {.ftp = &ftp, .retval = &retval}};
};
ON_BOTH_ENGINES(WebExport);

TEST_P(WebExport, WritesOneLineAnOrderAndKeepsTypedTextOnItsLine) {
    database.insert(v_technik::table,
                    {{v_technik::id_technik, "JK"}, {v_technik::technik, "Ján Kováč"}});
    // The typed texts hold a tab and line breaks on purpose: left as they are, they would add a
    // column or split the order over two lines. Each such character becomes one space, so CR LF
    // leaves two.
    add_order("2600001", "R",
              {{zakazka::kod_www, "AB12"},
               {zakazka::druh, "Mobil\tSmart"},
               {zakazka::typ, " A52 "},
               {zakazka::firma, "Čierny"},
               {zakazka::cena, Decimal::scaled(1250, 2)},
               {zakazka::koncena, Decimal::scaled(9900, 2)},
               {zakazka::typopravy, "Z"},
               {zakazka::datum, DateTime(QDate(2026, 3, 2), QTime(8, 0))},
               {zakazka::id_technik, "JK"},
               {zakazka::popisoprav, "Displej\r\nvymenený"},
               {zakazka::popis, "nejde\nzapnúť"},
               {zakazka::vymkod, "V1"}});
    // A state K order shows its final price, while the one in state R above is written with 0.00
    // although 99.00 is stored. The price takes 8 characters and overruns the padding to 7. The
    // technician XX is not on file and gives an empty column.
    add_order("2600002", "K",
              {{zakazka::koncena, Decimal::scaled(1234567, 2)}, {zakazka::id_technik, "XX"}});
    // Handed over, and no choice was made to include such orders, so it must not appear in the
    // file.
    add_order("2600003", "U", {{zakazka::ukoncenie, QDate(2026, 3, 9)}});

    ASSERT_TRUE(www.sendwww());
    // An empty date keeps its dots and its width of 10 characters.
    const QString empty_date = "  .  .    ";
    const QString pad20 = QString(20, ' ');
    const QStringList first{"2600001",
                            "AB12",
                            "Mobil Smart",
                            "A52",
                            "",
                            "Čierny",
                            "",
                            "",
                            "",
                            "  12.50",
                            "   0.00",
                            "02.03.2026",
                            empty_date,
                            "",
                            "Ján Kováč",
                            "R",
                            "Displej  vymenený",
                            "nejde zapnúť",
                            "Z",
                            QString("V1").leftJustified(20),
                            empty_date,
                            empty_date,
                            pad20,
                            pad20};
    const QStringList second{
        "2600002",  "", "", "",  "", "", "", "",    "",         "   0.00",  "12345.67", empty_date,
        empty_date, "", "", "K", "", "", "", pad20, empty_date, empty_date, pad20,      pad20};
    // CR LF stands between the lines only, so the last line has no end of its own.
    EXPECT_EQ(written("Stav.TXT"), cp1250(first.join('\t') + "\r\n" + second.join('\t')));
    EXPECT_EQ(retval, true);
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(WebExport, WritesTheLinesOfTheExportedOrders) {
    database.insert(druh_skl::table,
                    {{druh_skl::skl_cislo, "A1"}, {druh_skl::dopl_nazov, "modrý"}});
    add_order("2600001", "R");
    add_order("2600002", "U");
    // The amounts are 1.5 pieces at -3.50, written with three and two decimals and padded to 8 and
    // 7 characters.
    const auto line = [&](const QString& order, const QString& stock, const QString& name) {
        database.insert(o_polozky::table, {{o_polozky::id_obj, order},
                                           {o_polozky::skl_cislo, stock},
                                           {o_polozky::druh, name},
                                           {o_polozky::mnozstvo, Decimal::scaled(15, 1)},
                                           {o_polozky::cena, Decimal::scaled(-350, 2)}});
    };
    line("2600001", "A1", "Kryt");
    // Its order is in state U and is not exported, so this line has to be left out too, although
    // the stock card exists.
    line("2600002", "A1", "Iný");
    line("2600001", "100000", "Práca\tnavyše");
    // No card A1-like record exists for B9: the line is still written, with the additional name
    // empty.
    line("2600001", "B9", "Sklo");
    www.lpoloz = true;

    ASSERT_TRUE(www.sendwww());
    EXPECT_EQ(written("pol.txt"), cp1250("2600001\tA1\tKryt \tmodrý\t   1.500\t  -3.50\r\n"
                                         "2600001\t100000\tPráca navyše \t\t   1.500\t  -3.50\r\n"
                                         "2600001\tB9\tSklo \t\t   1.500\t  -3.50"));
}

TEST_P(WebExport, WorkWithoutACardHasNoCardNameHoweverItsNumberIsWritten) {
    add_order("2600001", "R");
    // Stock numbers are compared by value: "1e5" is 100000 and loses the card name just as
    // "100000" does, while "010000" is 10000 and keeps it. A card is stored for each of the three,
    // so an empty name cannot come from a missing card.
    for (const char* stock : {"100000", "1e5", "010000"}) {
        database.insert(druh_skl::table,
                        {{druh_skl::skl_cislo, stock}, {druh_skl::dopl_nazov, "karta"}});
        database.insert(o_polozky::table, {{o_polozky::id_obj, "2600001"},
                                           {o_polozky::skl_cislo, stock},
                                           {o_polozky::druh, "Práca"}});
    }
    www.lpoloz = true;

    ASSERT_TRUE(www.sendwww());
    QStringList names;
    // Joins the stock number, field 1, with the card name, field 3; an empty name leaves the
    // trailing space seen below.
    for (const QString& row : QString::fromLatin1(written("pol.txt")).split("\r\n"))
        names << row.section('\t', 1, 1) + ' ' + row.section('\t', 3, 3);
    EXPECT_THAT(names, ElementsAre("100000 ", "1e5 ", "010000 karta"));
}

TEST_P(WebExport, ChoiceVAddsOrdersHandedOverWithinTheDays) {
    // Before npocdni is set only today's handover counts: A goes in, B from yesterday does not,
    // and C without a date does not either. D is exported for its state.
    add_order("A", "U", {{zakazka::ukoncenie, clock.today()}});
    add_order("B", "U", {{zakazka::ukoncenie, clock.today().addDays(-1)}});
    add_order("C", "U");
    add_order("D", "P");
    www.cktore = "V";
    ASSERT_TRUE(www.sendwww());
    QStringList numbers;
    for (const QByteArray& line : written("Stav.TXT").split('\n'))
        numbers << QString(line.left(line.indexOf('\t')));
    EXPECT_THAT(numbers, ElementsAre("A", "D"));

    www.npocdni = 1;
    ASSERT_TRUE(www.sendwww());
    // Two line breaks mean three lines, as the last has none: B has joined A and D.
    EXPECT_EQ(written("Stav.TXT").count('\n'), 2);
}

class WebExportDelivery : public LocalCompanyTest {
protected:
    WebExportDelivery() {
        database.insert(zakazka::table, {{zakazka::zakazka, "1"}, {zakazka::stav, "P"}});
        www.csuborzak = "Stav.TXT";
        www.csuborpol = "Pol.txt";
        www.lpoloz = true;
        // Here 3 delivers by FTP; the mail test below uses 2.
        www.nexpsub = 3;
        www.cserver = server.host;
        www.cport = QString::number(server.port());
        www.cuser = server.user;
        www.cheslo = server.password;
        www.lperm = true;
    }

    QString local(const QString& name) const { return oapp.current_folder() + "/" + name; }

    FtpServer server;
    Ftp_internet ftp{settings, dialogs, progress};
    // Starts as true, the opposite of the first group, so that a failed run has to set it to false
    // itself.
    std::optional<bool> retval = true;
    int refreshed = 0;
    Wwwzak www{
        context,
        {.ftp = &ftp, .refresh_hosted = [this] { return ++refreshed, false; }, .retval = &retval}};
};

TEST_F(WebExportDelivery, UploadsBothFilesUnderLowerCaseNames) {
    www.cadrftp = "Web";
    // Creates the folder on the server, under the lower-case form of the "Web" asked for.
    server.root.write("web/.keep", "");
    ASSERT_TRUE(www.sendwww());
    EXPECT_THAT(server.root.files(), ElementsAre("web/.keep", "web/pol.txt", "web/stav.txt"));
    EXPECT_FALSE(file_exists(local("Stav.TXT"))) << "the runner's FTP deletes what went";
    EXPECT_EQ(retval, true);
    // lrvks was not set, so no refresh is due.
    EXPECT_EQ(refreshed, 0);
}

TEST_F(WebExportDelivery, AFailedUploadPublishesNeitherFileAndLeavesTheEarlierOnes) {
    server.root.write("stav.txt", "starý");
    server.root.write("full.txt", "staré položky");
    // The upload of this name fails on the test server. It is the second of the two, so the orders
    // have already gone up by then.
    www.csuborpol = "full.txt";
    EXPECT_FALSE(www.sendwww());
    EXPECT_EQ(server.root.read("stav.txt"), "starý") << "the orders went, but not their items";
    EXPECT_EQ(server.root.read("full.txt"), "staré položky");

    // The same exporter succeeds once the name is changed. No .tmp file may be left on the server,
    // neither from this run nor from the failed one.
    www.csuborpol = "Pol.txt";
    ASSERT_TRUE(www.sendwww());
    EXPECT_TRUE(server.root.read("stav.txt").startsWith("1\t"));
    EXPECT_THAT(server.root.files(), testing::IsSupersetOf({"pol.txt", "stav.txt"}));
    EXPECT_THAT(server.root.files(), Not(testing::Contains("stav.txt.tmp")));
}

TEST_F(WebExportDelivery, TheAfterProgramRunsOnlyWhenTheFilesWent) {
    // Each program leaves its mark in the company folder; the one of a good delivery is run
    // last, so that a program started by a failed one would have left its mark by then.
    const auto after_program = [&](const QString& mark) {
        // The script writes its mark by a relative name, so the mark lands in the company folder
        // only if the program is started there.
        const QString path = local(mark + ".sh");
        write_file(path, ("#!/bin/sh\necho ran > " + mark + "\n").toUtf8());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        return path;
    };
    struct Case {
        const char* mark;
        std::function<void(Wwwzak&)> setup;
        bool delivered;
    };
    const Case cases[] = {
        {"refused", [](Wwwzak& w) { w.cheslo = "zle-heslo"; }, false},
        {"no_server", [](Wwwzak& w) { w.cport = QString::number(closed_port); }, false},
        {"upload_failed", [](Wwwzak& w) { w.csuborpol = "full.txt"; }, false},
        {"delivered", [](Wwwzak&) {}, true},
    };
    for (const Case& each : cases) {
        // Each case changes a copy, so that a wrong password or port does not carry over to the
        // next one.
        Wwwzak export_run = www;
        export_run.cprgafter = after_program(each.mark);
        each.setup(export_run);
        EXPECT_EQ(export_run.sendwww(), each.delivered) << each.mark;
        dialogs.take();
    }
    // The program runs on its own after sendwww() returns; its mark is waited for up to 100 times
    // 50 ms, five seconds.
    for (int waited = 0; waited < 100 && !file_exists(local("delivered")); ++waited)
        QThread::msleep(50);
    for (const Case& each : cases)
        EXPECT_EQ(file_exists(local(each.mark)), each.delivered) << each.mark;
}

TEST_F(WebExportDelivery, ARefusedLoginSaysSoWithoutThePasswordAndKeepsTheFiles) {
    www.cheslo = "zle-heslo";
    www.lrvks = true;
    EXPECT_FALSE(www.sendwww());
    EXPECT_EQ(retval, false);
    EXPECT_EQ(refreshed, 1) << "the hosted database is refreshed before the delivery";
    const QStringList texts = dialogs.take();
    // The message names the server but not the password, and being the only one it also shows that
    // the failure is told once.
    EXPECT_THAT(texts, ElementsAre("Na server 127.0.0.1 sa nepodarilo pripojiť..."));
    EXPECT_TRUE(file_exists(local("Stav.TXT")));
    EXPECT_TRUE(file_exists(local("Pol.txt")));
}

TEST_F(WebExportDelivery, AFailedWriteDeliversNothingAndLeavesNoHalfFile) {
    write_file(local("Stav.TXT"), "starý");
    // 3000 orders with 80 characters of description are at least 240,000 bytes, far over the
    // 65,536 the disk will take, so the write breaks off midway.
    for (int i = 0; i < 3000; ++i)
        database.insert(zakazka::table, {{zakazka::zakazka, QString::number(i + 2)},
                                         {zakazka::stav, "P"},
                                         {zakazka::popis, QString(80, 'x')}});
    www.lrvks = true;
    {
        const FullDisk full(64 * 1024);
        EXPECT_FALSE(www.sendwww());
    }
    EXPECT_EQ(retval, false);
    // The refresh does not depend on the files and runs even though writing them failed.
    EXPECT_EQ(refreshed, 1);
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("sa nepodarilo zapísať")));
    EXPECT_THAT(server.commands(), IsEmpty()) << "no delivery";
    // The earlier export survives whole, and the listing below shows that no partly written file
    // lies beside it.
    EXPECT_EQ(read_file(local("Stav.TXT")), "starý");
    EXPECT_FALSE(file_exists(local("Pol.txt")));
    EXPECT_THAT(list_files(oapp.current_folder(), "*.txt"), ElementsAre(Mentions("Stav.TXT")));
}

TEST_F(WebExportDelivery, ByMailWithoutAMailMemberWarnsAndFails) {
    www.nexpsub = 2;
    EXPECT_FALSE(www.sendwww());
    EXPECT_EQ(retval, false);
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("neodoslal e-mailom")));
    // The file was written before the mail was found to be impossible, and it stays for the user.
    EXPECT_TRUE(file_exists(local("Stav.TXT")));

    QStringList mailed;
    Wwwzak by_mail{context,
                   {.mail =
                        [&](const QString&, const QString& text, const QStringList& files) {
                            // The text is appended after the files, so one list shows both. Item
                            // lines are not switched on for this exporter, hence a single
                            // attachment.
                            mailed = files;
                            mailed << text;
                            return false;
                        },
                    .retval = &retval}};
    by_mail.csuborzak = "Stav.TXT";
    by_mail.nexpsub = 2;
    // Set back to true, as the run above left false and would hide a run that does not report.
    retval = true;
    EXPECT_FALSE(by_mail.sendwww()) << "a mail that did not go is a failure";
    EXPECT_EQ(retval, false);
    EXPECT_THAT(mailed, ElementsAre(local("Stav.TXT"),
                                    Mentions("Aktualizácia stavu zákaziek k 10.03.2026")));
}

TEST_F(WebExportDelivery, WithoutAnItemFileNameNeitherFileIsWrittenNorDelivered) {
    // The item file is switched on in the fixture, so its blank name fails the whole export: even
    // the orders file, whose name is good, must not appear.
    www.csuborpol = " ";
    EXPECT_FALSE(www.sendwww());
    EXPECT_EQ(retval, false);
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("sa nepodarilo zapísať")));
    EXPECT_THAT(server.commands(), IsEmpty());
    EXPECT_THAT(list_files(oapp.current_folder(), "*.txt"), IsEmpty());
}

TEST_F(WebExportDelivery, WithoutAFileNameNothingIsWritten) {
    // A blank orders file name is caught before any writing and has a message of its own, unlike
    // the blank item name above, which is reported as a failed write.
    www.csuborzak = " ";
    EXPECT_FALSE(www.sendwww());
    EXPECT_THAT(dialogs.take(), ElementsAre("Nemáte vyplnené meno exportného súboru..."));
    EXPECT_THAT(list_files(oapp.current_folder(), "*.txt"), IsEmpty());
}

}  // namespace
}  // namespace ravik
