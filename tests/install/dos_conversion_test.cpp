/*
 * Writes the tables of a small DOS firm to a temporary folder, converts them and compares the
 * resulting rows with expected text. Results are read from two places: the company's own database,
 * and the local folder convdoswin, which holds converted tables and the rows set aside. The
 * fixture covers runs on both engines. The tests of DosConversionAlone build their own local
 * installation, because they change the sample tables or the settings before converting. The last
 * test reads the sample tables with another program, so that the fixture itself is checked too.
 */
#include "install/dos_conversion.h"

#include "platform/os/files.h"
#include "schema/books.h"
#include "schema/environment.h"
#include "schema/partner.h"
#include "schema/stock.h"
#include "support/dos/dos_edition.h"
#include "support/frame/company_test.h"
#include "support/processes.h"

namespace ravik {
namespace {

using testing::ElementsAre;

class DosConversionTest : public CompanyTest {
protected:
    bool convert() {
        // Years before 2000 count as closed, and several results below depend on that limit.
        return convert_dos_company(context, {.source = dos.path(), .first_open_year = 2000});
    }
    // Opened at first use, because the conversion creates the folder's content. The handle is
    // kept, so a later run is seen through the same one.
    Database& converted() {
        if (!folder)
            folder = Database::open_local(resolve_path(oapp.caktadr, "convdoswin"));
        return *folder;
    }

    const TempFolder dos;
    std::shared_ptr<Database> folder;
};
ON_BOTH_ENGINES(DosConversionTest);

TEST_P(DosConversionTest, AFirmOfTheDosEditionBecomesACompanyWithItsTreesKeysAndDocuments) {
    write_dos_firm(dos.path());
    // The messages are taken here only if the conversion fails. After a success they are still
    // there for the next line to check.
    ASSERT_TRUE(convert()) << dialogs.take().join('\n');
    const QStringList said = dialogs.take();
    ASSERT_EQ(said.size(), 1);
    // The "¼" in the name of a stock group cannot be kept. It arrives as "?" in "Kolesá ?" below,
    // and the one message names it.
    EXPECT_TRUE(said[0].contains("(¼)")) << said[0];

    // Partner codes of three characters get a "0"; the later row of a key is set aside.
    EXPECT_THAT(columns_of(database, partner::table, {"partner", "nazov", "mesto"}),
                ElementsAre("012|Ďateľ s.r.o.|Žilina", "07|Šťastný|Trnava", "|Bez kódu|"));
    // Both rows have the code 012 after the zero is added. The first stays in the company and the
    // second is found here.
    EXPECT_THAT(columns_of(converted(), "delpartner", {"partner", "nazov"}),
                ElementsAre("012|Duplicitný"));

    // Code lists in the order of their codes, as trees; the memo and the page's letters arrive.
    EXPECT_THAT(columns_of(database, "skl_skup", {"skupina", "key", "parent", "text", "text_full"}),
                ElementsAre("1|1_|0_|Kolesá ?|", "11|11_|1_|Ráfiky|",
                            "12|12_|1_|Pneumatiky|Letné\r\naj zimné"));
    // A key is the code with "_" behind it, and the parent is the key of the code one character
    // shorter: 123 belongs under 12_, 12 under 1_, and a single character under the root 0_.
    EXPECT_THAT(columns_of(database, "stredis", {"stredisko", "key", "parent"}),
                ElementsAre("1|1_|0_", "12|12_|1_", "123|123_|12_"));
    EXPECT_THAT(columns_of(converted(), "m_stredis", {"cis_str", "key", "parent"}),
                ElementsAre("2|2_|0_", "21|21_|2_"));
    // The second price is the first one with the tax rate in dan added: 100.5 with 20 percent
    // gives 120.6, and 2 with 10 percent gives 2.2.
    EXPECT_THAT(columns_of(database, druh_skl::table,
                           {"skl_cislo", "dan", "p_ci", "p_cdi", "p_cii", "p_ciii"}),
                ElementsAre("A1|20|100.5|120.6|90|80", "B2|10|2|2.2|1.9|1.8"));

    // One register row for each document of the books, in the order met.
    EXPECT_THAT(columns_of(database, doklady::table,
                           {"pdoklad", "typobratu", "zakltyp", "datum", "faktura"}),
                ElementsAre("             1|OF01|U|10.12.1999|F1",
                            "             2|OF01||05.01.2000|F2",
                            "             3|DF01|U|11.11.1999|D1", "             4||U|05.05.1999|",
                            "             5||U|05.05.1999|", "             6||U|20.12.1999|F1",
                            "             7||U|21.12.1999|D1", "             8||U|10.10.1999|D5",
                            "             9||U|01.12.1999|D1"));
    // Invoices and payments of the closed years reach the journal; one of 2000 does not.
    EXPECT_THAT(columns_of(database, pdennik::table, {"pdoklad", "ucet", "ma_dat", "dal", "nazov"}),
                ElementsAre("             4|501|10|0|Interný", "             5|321|0|10|Interný",
                            "             1|311|100|0|Faktúra 1", "             3|321|0|30|Nákup",
                            "             6|311|0|100|Úhrada OF",
                            "             7|321|30|0|Úhrada DF"));
    // A VAT row claimed on another document is copied there.
    EXPECT_THAT(columns_of(database, pdph::table, {"pdoklad", "typ", "psum23t"}),
                ElementsAre("             3|V|25", "             1|V|80", "             4|Y|0",
                            "             8|N|10", "             9|Q|25"));

    // Receipt and issue with one number and date stay two notes, each with its own lines.
    EXPECT_THAT(columns_of(database, skl_dokl::table, {"id_dl", "pr_vyd", "druh_poh", "nak_cena"}),
                ElementsAre("PR20150731_001|P|01|70", "PR20150731_002|V|02|13.5",
                            "VY2_0000000003|V|03|-10", "VY3_0000000004|V|02|0"));
    EXPECT_THAT(columns_of(converted(), "skl_poh", {"skl_cislo", "pr_vyd", "id_dl"}),
                ElementsAre("A1|P|PR20150731_001", "B2|P|PR20150731_001", "A1|V|PR20150731_002",
                            "A1|V|VY2_0000000003", "B2|V|VY3_0000000004"));
    EXPECT_THAT(columns_of(converted(), "m_kmen", {"cis_prac", "rod_cislo", "tarif"}),
                ElementsAre("1|650101/1234|1234.56", "2||0"));
    // The width is checked on the structure, since the printed value 1234.56 would not show it.
    EXPECT_EQ(converted().structure("m_kmen").field("tarif").type, types::number(10, 2));
}

TEST_P(DosConversionTest, ADosTableThatIsGoneOrEmptyLeavesItsTableAsItWasAndABrokenOneLeavesAll) {
    write_dos_firm(dos.path());
    ASSERT_TRUE(convert());
    // Remembered before the extra partner is added, so that the later comparisons can tell kept
    // rows from new ones.
    const QStringList partners = columns_of(database, partner::table, {"partner"});

    // The table is still there but has no rows, while KMENDAT.DBF is removed altogether. The rows
    // added by hand in both target tables must survive the next run beside the converted ones.
    write_dos_table(dos.path(), dos_layout("PARTNER.DBF"), {});
    database.insert(partner::table, {{partner::partner, "9999"}});
    remove_file(dos / "KMENDAT.DBF");
    database.insert(druh_skl::table, {{druh_skl::skl_cislo, "NOVA"}});
    ASSERT_TRUE(convert());
    EXPECT_EQ(columns_of(database, partner::table, {"partner"}), partners + QStringList{"9999"});
    EXPECT_THAT(columns_of(database, druh_skl::table, {"skl_cislo"}),
                ElementsAre("A1", "B2", "NOVA"));
    EXPECT_FALSE(converted().has_table("delpartner")) << "Set aside by the earlier run.";

    // Puts back all the sample files, so the table shortened below is the only one that is broken.
    write_dos_firm(dos.path());
    QByteArray cut = dos.read("SKL_POH.DBF");
    // The header still promises all the rows, but the last 40 bytes of the file are gone.
    cut.chop(40);
    dos.write("SKL_POH.DBF", cut);
    EXPECT_FALSE(convert());
    EXPECT_TRUE(dialogs.take().join('\n').contains("sa nepodaril"));
    // PARTNER.DBF is whole again, yet its rows must not have replaced those in the company: one
    // broken table stops the whole conversion before anything is taken over.
    EXPECT_EQ(columns_of(database, partner::table, {"partner"}), partners + QStringList{"9999"});
}

TEST(DosConversionAlone, EmptyJournalUnclaimedVatOrPurchasePricesAreNoBarToTheRest) {
    const TestInstallation installation(Engine::Local);
    Workstation workstation(installation);
    const TempFolder dos;
    write_dos_firm(dos.path());
    // The files stay in place with their columns but without rows.
    for (const char* file : {"PDENNIK.DBF", "PDFDPH.DBF", "SKL_PNC.DBF"})
        write_dos_table(dos.path(), dos_layout(file), {});
    ASSERT_TRUE(
        convert_dos_company(workstation.context, {.source = dos.path(), .first_open_year = 2000}))
        << workstation.dialogs.take().join('\n');
    Database& company = workstation.database;
    // The numbers close up when the old journal has no documents: the payments are now 4 and 5,
    // where the full sample gives them 6 and 7.
    EXPECT_THAT(columns_of(company, pdennik::table, {"pdoklad", "ucet", "ma_dat", "dal", "nazov"}),
                ElementsAre("             1|311|100|0|Faktúra 1", "             3|321|0|30|Nákup",
                            "             4|311|0|100|Úhrada OF",
                            "             5|321|30|0|Úhrada DF"));
    // The Y and Q rows follow their documents to the new numbers, here 6 and 7.
    EXPECT_THAT(columns_of(company, pdph::table, {"pdoklad", "typ"}),
                ElementsAre("             3|V", "             1|V", "             6|Y",
                            "             7|Q"));
    // Without purchase prices the issue PR20150731_002 is worth 0 instead of 13.5. The other
    // values are the same as with the full sample.
    EXPECT_THAT(columns_of(company, skl_dokl::table, {"id_dl", "pr_vyd", "nak_cena"}),
                ElementsAre("PR20150731_001|P|70", "PR20150731_002|V|0", "VY2_0000000003|V|-10",
                            "VY3_0000000004|V|0"));
}

TEST(DosConversionAlone, AVatRowOfADocumentOnTwoDatesDatesTheFirstAndTakesTheIdOfTheLast) {
    const TestInstallation installation(Engine::Local);
    Workstation workstation(installation);
    const TempFolder dos;
    write_dos_firm(dos.path());
    DosRows invoices = sample_dos_firm().at("PODBFAKT.DBF");
    // The first invoice is added once more at the end with the date 15 December. It comes after
    // the two invoices of the sample and so becomes document 3.
    invoices.push_back(invoices.front());
    invoices.back()[1] = Value(QDate(1999, 12, 15));
    write_dos_table(dos.path(), dos_layout("PODBFAKT.DBF"), invoices);
    ASSERT_TRUE(convert_dos_company(
        workstation.context, {.source = dos.path(), .modules = "U", .first_open_year = 2000}));
    const auto folder = Database::open_local(workstation.oapp.caktadr + "/convdoswin");
    // Only the row of 10 December gets the date in datumzdpln; the later one leaves it empty.
    // Other documents of the sample are in the table too, hence the superset.
    EXPECT_THAT(columns_of(*folder, "doklady", {"pdoklad", "doklad", "datum", "datumzdpln"}),
                testing::IsSupersetOf({"             1|OF1|10.12.1999|10.12.1999",
                                       "             3|OF1|15.12.1999|"}));
    // The same VAT row points to document 3, the later of the two, and not to the one whose date
    // it filled.
    EXPECT_THAT(columns_of(*folder, "pdph", {"doklad", "typ", "pdoklad"}),
                testing::Contains("OF1|V|             3"));
}

TEST(DosConversionAlone, SingleEntryBooksTakeTheirOwnJournalAndChartOfAccounts) {
    const TestInstallation installation(Engine::Local);
    Workstation workstation(installation);
    // Has to be set before the conversion, which chooses the journal and the chart of accounts by
    // it.
    workstation.settings.set(druc, "J");
    const TempFolder dos;
    write_dos_firm(dos.path());
    ASSERT_TRUE(convert_dos_company(
        workstation.context, {.source = dos.path(), .modules = "U", .first_open_year = 2000}));
    const auto folder = Database::open_local(workstation.oapp.caktadr + "/convdoswin");
    EXPECT_FALSE(folder->has_table("pdennik")) << "Only for double-entry books.";
    EXPECT_FALSE(folder->has_table("skl_poh")) << "Not of the modules asked for.";
    EXPECT_THAT(columns_of(*folder, "jdennik", {"doklad", "typobratu", "zakltyp", "pdoklad"}),
                ElementsAre("PS|PK01|P|             4", "PD1|VU01||             5",
                            "BV1||U|             6", "BV3||U|             7"));
    // A parent key need not be a row of its own: 211 belongs under 21_ and PRO1 under PR_, and
    // neither is in the list. NSP lies directly under the root, with NSP1 below it.
    EXPECT_THAT(columns_of(*folder, "josnova",
                           {"znak", "key", "parent", "nesuvisiac", "nepenazny", "nazov"}),
                ElementsAre("NSP|NSP_|0_|.F.|.F.|Nesúvisiace",
                            "NSP1|NSP1_|NSP_|.F.|.F.|Nesúvisiaci príjem",
                            "211|211_|21_|.F.|.F.|Pokladnica", "PRO1|PRO1_|PR_|.F.|.T.|Prevod",
                            "A-1|A-1_|A-_|.T.|.F.|Úprava"));
}

TEST(DosConversionAlone, LongNoteNumbersAndCodesKeepTheirIdsWholeAndAnyHeaderIsReadIn895) {
    const TestInstallation installation(Engine::Local);
    Workstation workstation(installation);
    const TempFolder dos;
    write_dos_firm(dos.path());
    DosRows lines;
    // All the lines share one note number but each has its own date, and a different date makes a
    // different note. This gives 1000 notes under PR20150731.
    for (int note = 0; note < 1000; ++note)
        lines.push_back({"A1", Value(QDate(1990, 1, 1).addDays(note)), "PR20150731", "12", "P", "1",
                         Value(1_d), Value(1_d)});
    write_dos_table(dos.path(), dos_layout("SKL_POH.DBF"), lines);
    DosRows groups = sample_dos_firm().at("SKL_SKUP.DBF");
    // A code of six characters without any of its shorter parents in the table. Its key must not
    // be cut.
    groups.push_back({"123456", "Dlhá", Value()});
    // Neither a mark of another page nor one that no page has changes how the text is read.
    for (const uchar mark : {0xC8, 0x99}) {
        write_dos_table(dos.path(), dos_layout("SKL_SKUP.DBF"), groups, {.page_mark = mark});
        ASSERT_TRUE(
            convert_dos_company(workstation.context, {.source = dos.path(), .modules = "S"}));
        // The second round converts into the same company, so a count of 1000 also shows that its
        // notes replaced the first ones and were not added to them.
        const QStringList notes = columns_of(workstation.database, skl_dokl::table, {"id_dl"});
        ASSERT_EQ(notes.size(), 1000);
        // An id has 14 characters. Up to 999 the number keeps its 10 characters before the "_".
        // The thousandth note needs a fourth digit, so the number gives up its last character.
        EXPECT_EQ(notes[998], "PR20150731_999");
        EXPECT_EQ(notes[999], "PR2015073_1000");
        EXPECT_THAT(columns_of(workstation.database, "skl_skup", {"text", "key", "parent"}),
                    ElementsAre("Kolesá ?|1_|0_", "Ráfiky|11_|1_", "Pneumatiky|12_|1_",
                                "Dlhá|123456_|12345_"));
    }
}

TEST(DosEditionFixture, AnotherReaderSeesTheTablesAndMemosInCodePage895) {
    const TempFolder dos;
    write_dos_firm(dos.path());
    EXPECT_EQ(dos.read("PARTNER.DBF").at(0), '\x83') << "With memos in a DBT file.";
    // Latin-1 turns each byte into the character with the same number, so encoding the text again
    // gives the raw bytes back. The script then looks them up in its own page, which is code page
    // 437 with the characters 128 to 175 replaced. The rows come in the order of the file, 12
    // before 1, and the "¼" is still there.
    EXPECT_EQ(python(R"(
import dbfread, sys
page = bytes(range(256)).decode('cp437')
page = page[:128] + 'ČüéďäĎŤčěĚĹÍľĺÄÁÉžŽôöÓůÚýÖÜŠĽÝŘťáíóúňŇŮÔšřŕŔ¼§«»' + page[176:]
table = dbfread.DBF(sys.argv[1], encoding='latin-1')
print(*table.field_names)
for row in table:
    print(*(''.join(page[b] for b in (v or '').encode('latin-1')) for v in row.values()), sep='|')
)",
                     {dos / "SKL_SKUP.DBF"})
                  .trimmed(),
              "SKUPINA NAZOV POPIS\n12|Pneumatiky|Letné\r\naj zimné\n1|Kolesá ¼|\n11|Ráfiky|");
}

}  // namespace
}  // namespace ravik
