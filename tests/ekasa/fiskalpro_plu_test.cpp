/*
 * Exports items to the register's PLU files and reads the files back with Python's CSV reader, so
 * the format is judged by something other than the driver. Items go into the driver's `euro_te`,
 * offline_plu() writes them to the folder named in the register's row, and `dialogs` collects what
 * the user is told. The tests cover the conversion of fields, the split into numbered files with
 * its upper limit, a folder that cannot be written, and the removal of files left by a larger
 * export.
 */
#include "ekasa/fiskalpro.h"
#include "fiskalpro_desk.h"
#include "support/processes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gmock/gmock.h>

namespace ravik {
namespace {

using testing::ElementsAre;

/// The files as an independent CSV reader sees them in Windows-1250: one list of rows a file.
QJsonArray read_csv(const QStringList& paths) {
    // The rows travel as JSON because json.dumps escapes non-ASCII letters by default, so the
    // encoding of Python's output cannot garble them. Opening with newline='' leaves line ends to
    // the CSV reader.
    return QJsonDocument::fromJson(
               python("import csv, json, sys\n"
                      "files = []\n"
                      "for name in sys.argv[1:]:\n"
                      "    with open(name, encoding='cp1250', newline='') as f:\n"
                      "        files.append(list(csv.reader(f, delimiter=';')))\n"
                      "print(json.dumps(files))\n",
                      paths)
                   .toUtf8())
        .array();
}

// A place past the end gives an empty list, so a missing row shows up as a failed comparison and
// not as a crash.
QStringList row(const QJsonArray& file, int place) {
    QStringList fields;
    for (const QJsonValue& field : file[place].toArray())
        fields << field.toString();
    return fields;
}

PluCard item(const QString& number, const QString& name, Decimal rate) {
    return {.skl_cislo = number, .druh = name, .dan = rate, .p_cdi = 10, .mer_jed = "ks"};
}

// The settings make 10 and 20 the reduced and basic rates; an item is exported if its rate is one
// of these or 0.
class FiskalproPlu : public LocalCompanyTest, public FiskalproDesk {
protected:
    FiskalproPlu() : FiskalproDesk(static_cast<Workstation&>(*this)) {
        settings.set(dph1, Decimal(10));
        settings.set(dph2, Decimal(20));
    }
};

TEST_F(FiskalproPlu, WriteEachItemByTheArticleRules) {
    Fiskalpro driver(inputs());
    driver.lposliskup = true;
    // Semicolons, CR and LF would break the row, so each becomes one space: "Kábel; 2m\r\nčierny"
    // turns into "Kábel  2m  čierny". The long name ends after 24 characters, and the padding
    // around the number and the EAN goes.
    PluCard cable = item("  7", "Kábel; 2m\r\nčierny a ešte dlhší názov", 20);
    cable.jkpov = "8581234567890 ";
    cable.textecr = "Kábel;2m";
    cable.skupina = "3A";
    cable.p_cdi = Decimal::scaled(125, 1);
    cable.mer_jed = "m2";
    PluCard unsold = item("8", "Zľava", 0);
    unsold.nepouzivat = true;
    unsold.skupina = "9";
    PluCard typed = item("9", "Kniha", 10);
    typed.o_plu = true;
    typed.mer_jed = "kg";
    driver.euro_te = {cable, item("10", "Zlá sadzba", 15), unsold, typed};
    driver.offline_plu();
    const QJsonArray files = read_csv({plu_folder / "plu_z1.csv"});
    // Four rows are the header and three items, since the item at 15 % is left out and named in a
    // message.
    ASSERT_EQ(files[0].toArray().size(), 4);
    EXPECT_EQ(row(files[0].toArray(), 0).join(';'),
              "PLU;EAN;NAME;SHORTNAME;GROUP;GROUPNAME;SP;NETTO;MUID;VATID;PACK;HK;ACTIVE;CAT;"
              "CATORD");
    // Group "3A" becomes "03", while "9" and a group left unset become "01" in the rows below.
    // VATID is 1 for 20 %, 5 for zero and 2 for 10 %.
    EXPECT_THAT(row(files[0].toArray(), 1),
                ElementsAre("7", "8581234567890", "Kábel  2m  čierny a ešte", "Kábel 2m", "03", "",
                            "12,50", "1", "19", "1", "1", "0", "1", "0", "0"));
    EXPECT_THAT(row(files[0].toArray(), 2), ElementsAre("8", "", "Zľava", "", "01", "", "10,00",
                                                        "1", "1", "5", "1", "0", "0", "0", "0"));
    EXPECT_THAT(row(files[0].toArray(), 3), ElementsAre("9", "", "Kniha", "", "01", "", "10,00",
                                                        "0", "6", "2", "1", "0", "1", "0", "0"));
    // Checked on the raw bytes, because the CSV reader hides whether the last line ends with CR
    // LF.
    EXPECT_TRUE(plu_folder.read("plu_z1.csv").endsWith("0;0\r\n"));
    EXPECT_EQ(driver.stav_percenta, 4);
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Položky so sadzbou DPH, ktorá nie je základná, znížená ani nulová, "
                            "neboli odoslané (1): 10 Zlá sadzba",
                            "Súbor " + plu_folder / "plu_z1.csv" + " bol vytvorený..."));
}

// A file takes 998 items under its header and there are at most ten files, 9980 items. So 999
// items fill one file and put 1 into the second, and 9981 fill ten files and leave 1 over.
TEST_F(FiskalproPlu, FillTenFilesOfNineHundredNinetyEightAndSayWhatDidNotFit) {
    Fiskalpro driver(inputs());
    const struct {
        int items;
        int files;
        int last_lines;
        QString told;
    } cases[] = {
        {999, 2, 1, "Súbor " + plu_folder / "plu_z2.csv" + " bol vytvorený..."},
        {9981, 10, 998,
         "Súbory PLU boli vytvorené, ale 1 položiek nad 9980 sa do nich nezmestilo."},
    };
    for (const auto& c : cases) {
        driver.euro_te.clear();
        for (int i = 1; i <= c.items; ++i)
            driver.euro_te.push_back(item(QString::number(i), "Vec", 20));
        // Emptying the folder makes the count below tell what this run wrote.
        for (const QString& file : plu_folder.files())
            QFile::remove(plu_folder / file);
        driver.offline_plu();
        EXPECT_EQ(plu_folder.files().size(), c.files);
        const QString last = plu_folder / QString("plu_z%1.csv").arg(c.files);
        EXPECT_EQ(read_csv({last})[0].toArray().size(), c.last_lines + 1) << c.items;
        EXPECT_THAT(dialogs.take(), ElementsAre(c.told));
    }

    // A folder that cannot take the files: the message names the file.
    set_register_folder("/nonexistent/plu");
    // inputs() looks up the register's row when called, so this driver gets the folder set just
    // above.
    Fiskalpro elsewhere(inputs());
    elsewhere.euro_te = {item("1", "Vec", 20)};
    elsewhere.offline_plu();
    EXPECT_THAT(dialogs.notices, ElementsAre("Nemôžem otvoriť súbor ..."));
    EXPECT_THAT(dialogs.take(), ElementsAre("Súbor /nonexistent/plu/plu_z1.csv sa nepodarilo "
                                            "zapísať, jeho položky v pokladnici nebudú."));

    // Files that could not be written do not hide the items that did not fit.
    elsewhere.euro_te.assign(9981, item("1", "Vec", 20));
    elsewhere.offline_plu();
    const QStringList told = dialogs.take();
    // Ten files fail here, yet they share one message; the second text is about the item left
    // over.
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].endsWith("sa nepodarilo zapísať, jeho položky v pokladnici nebudú."));
    EXPECT_EQ(told[1], "Súbory PLU boli vytvorené, ale 1 položiek nad 9980 sa do nich nezmestilo.");
}

TEST_F(FiskalproPlu, ASmallerExportLeavesNoFileOfTheLargerOneBefore) {
    Fiskalpro driver(inputs());
    // 2500 items make 998 + 998 + 504, hence three files.
    for (int i = 1; i <= 2500; ++i)
        driver.euro_te.push_back(item(QString::number(i), "Vec", 20));
    driver.offline_plu();
    ASSERT_EQ(plu_folder.files().size(), 3);
    // A file of the series in other letters is the same file to the register.
    QFile::rename(plu_folder / "plu_z3.csv", plu_folder / "PLU_Z3.CSV");
    driver.euro_te = {item("1", "Vec", 20)};
    driver.offline_plu();
    EXPECT_THAT(plu_folder.files(), ElementsAre("plu_z1.csv"));
    EXPECT_EQ(read_csv({plu_folder / "plu_z1.csv"})[0].toArray().size(), 2);
    dialogs.take();
}

}  // namespace
}  // namespace ravik
