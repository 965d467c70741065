/*
 * Checks the way of a setting from its declaration through ini files into memory and back to disk.
 * Tests write a file into the test's program folder, let deklarpublic, nacitini or read_settings
 * take it in, and compare the settings. For the way back they compare the bytes that zapisini or
 * write_settings left. The fixture's settings are shared by the cases of a loop, so the order of
 * cases often matters. Secrets, enciphered files and the sections of the user's own file have
 * tests of their own.
 */
#include "frame/error_handling.h"
#include "frame/rwpropini.h"
#include "frame/text_cipher.h"
#include "platform/os/files.h"
#include "platform/os/saved_variables.h"
#include "schema/cash_registers.h"
#include "schema/channels.h"
#include "schema/serviini.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

class SettingsFiles : public LocalCompanyTest {
protected:
    const QString in_company = company.caktfirma + '/';
    // Settings of one computer are kept in a folder with its name.
    const QString on_machine = "hwprofily/" + oapp.cwinmachinename + '/';
    const SettingsDeclaration& ravikini = *catalogue().find_settings_file("ravikini");
};

TEST_F(SettingsFiles, TheMachineWinsOverTheProgramFolderAndThatOverTheCompany) {
    int days = 0;
    // Goes from the weakest place to the strongest and leaves the earlier files in place. Each new
    // file must therefore win over those before it, and days grows by one to tell them apart.
    for (const QString& folder : {in_company, QString(), on_machine}) {
        program.write(folder + "SERVIINI.INI", "v_termin=" + QByteArray::number(++days));
        ASSERT_TRUE(oapp.deklarpublic("Serviini"));
        EXPECT_EQ(settings[v_termin], days);
    }
    EXPECT_FALSE(oapp.deklarpublic("nosuchini"));
}

TEST_F(SettingsFiles, OnlySomeProgramsStartWithTheMachinesEnvironment) {
    program.write(on_machine + "ravikini.ini", "e_mena = 'CZK'");
    // The company is not open here, so the currency can come from the declaration or from the
    // machine's file. One program takes that file in at its start, the other keeps the declared
    // EUR.
    for (const auto& [name, currency] : {std::pair{"servis", "EUR"}, {"duzovudi", "CZK"}})
        EXPECT_EQ(Startapp(program.path(), name, clock, dialogs, progress).settings[e_mena],
                  currency);
}

TEST_F(SettingsFiles, ALineAppliesOnlyAsALiteralOfAnExistingSettingsType) {
    const struct {
        QByteArray line;
        const char* name;
        Value expected;
    } cases[] = {
        {"e_rok = 2021", "e_rok", 2021},
        {"e_rok = '2022'", "e_rok", 2021},
        {"e_rok = 2000+23", "e_rok", 2021},
        {"E_ROK=-1.5000", "e_rok", -1.5_d},
        {"e_protaz=.f.", "e_protaz", false},
        {"zac_ob = {^2020-2-29}", "zac_ob", QDate(2020, 2, 29)},
        {"zac_ob = {^2021-02-29}", "zac_ob", QDate(2020, 2, 29)},
        {"zac_ob = {}", "zac_ob", QDate()},
        {"f_nazov = [a=b]", "f_nazov", "a=b"},
        {"f_nazov = 'x'+'y'", "f_nazov", "a=b"},
        {"f_nazov = \"\x8Ailina\"", "f_nazov", "Šilina"},
        {"f_nazov = '" + QByteArray(250, 'x') + "'", "f_nazov", "Šilina"},
        {QByteArray(254, ' ') + "f_nazov = 'zvyšok'", "f_nazov", "zvyšok"},
        {"e_jazyk = 'EN'", "e_jazyk", "SK"},
        {"neznama = 1", "neznama", {}},
    };
    for (const auto& [line, name, expected] : cases) {
        // The line without a pair comes first, to show that it is skipped and does not stop the
        // reading.
        program.write(in_company + "test.ini", "no pair\r\n" + line + "\r\n");
        oapp.nacitini("TEST");
        // A name that was not declared is not created by a file, so the search finds nothing and
        // falls back to an empty value.
        EXPECT_EQ(settings.find(name).value_or(Value()), expected) << line.constData();
    }
}

TEST_F(SettingsFiles, ZapisiniWritesWhatDiffersAndKeepsToItsFirstTable) {
    settings.set(dph1, 12.5_d);
    settings.set(dph2, 20);
    settings.set(e_protaz, false);
    settings.set(e_mena, "E");
    settings.set(e_region, "");
    settings.set(e_prdefa, "");
    oapp.zapisini("ravikini", IniPlace::User);
    const QByteArray written = program.read("PROFILY/admin/ravikini.ini");
    // Settings equal to their declared value are left out, as dph2 and e_prdefa are here. The
    // lines follow the order of the declaration and not the order in which the test set them.
    EXPECT_EQ(written, "e_region = ''\r\ne_mena = 'E'\r\ne_protaz = .F.\r\ndph1 = 12.5000\r\n");

    oapp.zapisini("serviini.txt", IniPlace::Machine);
    // The first call fixed ravikini as the table to write. The later name decides just the file,
    // with its extension replaced by ini, so the content is the same.
    EXPECT_EQ(program.read(on_machine + "serviini.ini"), written);

    // cdabaini names the table that zapisini remembers. When no such table is declared, the user
    // is told and no file is made.
    oapp.cdabaini = "nosuchini";
    oapp.zapisini("other");
    EXPECT_THAT(dialogs.take(), ElementsAre("Konfigurácia nebola zapísaná !"));
    EXPECT_FALSE(QFile::exists(program / in_company + "other.ini"));
}

TEST_F(SettingsFiles, AnArrayIsReadAndWrittenElementByElement) {
    // Three elements in one row, as the second dimension is 0. The table below holds pointers to
    // these objects, so they must live as long as it does.
    const ArraySetting pole{"pole", 3, 0, "An array of three."};
    // A declaration for a single element overrides the start that the array gives it, 5 instead of
    // false.
    const Setting<int> pole_2{"pole(2)", 5, "Its second element starts at 5."};
    const ArraySetting mriezka{"mriezka", 2, 2, "Two rows of two."};
    const SettingsDeclaration table{"poleini", "", Home::CompanyFolder, {&pole, &pole_2, &mriezka}};
    oapp.deklarpublic(table);
    // Turns a missing element into an empty value, so that it can be compared like the others.
    const auto element = [&](const char* name) { return settings.find(name).value_or(Value()); };
    EXPECT_EQ(element("pole(1)"), false);
    EXPECT_EQ(element("pole(2)"), 5);
    EXPECT_EQ(element("mriezka(2,2)"), false);

    // An element takes a value of any type; an index outside the array is no element.
    program.write(in_company + "poleini.ini",
                  "pole(1) = [z]\r\nPOLE( 3 ) = 7\r\npole(4) = 1\r\nmriezka(2, 1) = .T.\r\n");
    oapp.deklarpublic(table);
    EXPECT_EQ(element("pole(1)"), "z");
    EXPECT_EQ(element("pole(3)"), 7);
    EXPECT_EQ(element("pole(4)"), Value());
    EXPECT_EQ(element("mriezka(2,1)"), true);

    // pole(2) has to be written because it now differs from its own start of 5. mriezka(1,1) and
    // the others still at false are left out.
    settings.set("pole(2)", "x");
    oapp.zapisini(table, "poleini", IniPlace::Current);
    EXPECT_EQ(program.read(in_company + "poleini.ini"),
              "pole(1) = 'z'\r\npole(2) = 'x'\r\npole(3) = 7.0000\r\nmriezka(2,1) = .T.\r\n");
    settings.set("pole(2)", 5);
    settings.set("mriezka(2,1)", false);
    oapp.zapisini(table, "poleini", IniPlace::Current);
    EXPECT_EQ(program.read(in_company + "poleini.ini"), "pole(1) = 'z'\r\npole(3) = 7.0000\r\n")
        << "elements back at their start are not written";
}

TEST_F(SettingsFiles, EveryTextComesBackOrIsRefused) {
    // The texts mix both kinds of quotes and the closing bracket, the marks that can enclose a
    // literal in the file, so the writer cannot simply put one fixed pair around them. Line breaks
    // become a blank, since a setting has one line.
    for (const QString text : {"O'Neil", "a'b\"c", "a''b\"c]", "'", "ľš\r\nčť"}) {
        settings.set(e_mena, text);
        oapp.zapisini("ravikini", IniPlace::Program);
        oapp.deklarpublic("ravikini");
        EXPECT_EQ(settings[e_mena], QString(text).replace("\r\n", " "));
    }
    const QByteArray before = program.read("ravikini.ini");
    // The reader does not take a text of 250 characters back, so the writer refuses it. It does so
    // before touching the file, and the old content stays whole.
    settings.set(e_mena, QString(250, u'x'));
    EXPECT_THROW(oapp.zapisini("ravikini", IniPlace::Program), BadValue);
    EXPECT_EQ(program.read("ravikini.ini"), before);
}

TEST_F(SettingsFiles, NumbersComeBackWithAllTheirDigits) {
    // Four decimals are the least for short numbers, as in 12.5000, and longer ones keep what they
    // have, as in 0.123456.
    const std::pair<Decimal, const char*> cases[] = {
        {12.5_d, "12.5000"},
        {11111104.1111_d, "11111104.1111"},
        {0.123456_d, "0.123456"},
        {-123456789012.5_d, "-123456789012.5"},
    };
    for (const auto& [number, text] : cases) {
        settings.set(dph1, number);
        oapp.zapisini("ravikini", IniPlace::Program);
        EXPECT_THAT(QString(program.read("ravikini.ini")), Mentions(QString("dph1 = ") + text));
        // Cleared in between, so that the number compared below can come only from the file.
        settings.set(dph1, 0);
        oapp.deklarpublic("ravikini");
        EXPECT_EQ(settings[dph1], number) << text;
    }
}

TEST_F(SettingsFiles, SecretsAreSealedOnDiskAndUsableInMemory) {
    // A second kind of file, with saved variables instead of text lines. Sealing has to work the
    // same in both.
    const SettingsDeclaration saved{"test.mem", "", Home::CompanyFolder, {&e_sifra, &e_mena}};
    Settings values;
    values.set(e_sifra, "tajné");
    values.set(e_mpass, "heslo");
    for (const SettingsDeclaration* file : {&ravikini, &saved}) {
        oapp.write_settings(*file, values);
        EXPECT_EQ(oapp.read_settings(*file)[e_sifra], "tajné");
    }
    // Read without the settings layer: what is not a secret stays readable in the file.
    EXPECT_EQ(read_variables(program / in_company + "test.mem").values.find("e_mena"), "EUR");
    oapp.deklarpublic("ravikini");
    EXPECT_EQ(settings[e_sifra], "tajné");
    oapp.zapisini("ravikini", IniPlace::User);
    // Looks through the whole program folder, because a secret could also leak into a log or a
    // second copy.
    for (const QString& file : program.files())
        EXPECT_FALSE(program.read(file).contains("tajné")) << file;

    // Without the key the secrets read as empty and the log mentions the key once, not once for
    // each secret. No new key is made, since it could not open what the old one sealed.
    QFile::remove(oapp.key_path());
    const Startapp without_key{program.path(), "servis", clock, dialogs, progress};
    EXPECT_EQ(without_key.settings[e_sifra], "");
    EXPECT_EQ(QString(program.read(error_log_name)).count("ravik.key"), 1)
        << "told once for all the secrets that it could not open";
    EXPECT_FALSE(QFile::exists(oapp.key_path()));
}

TEST_F(SettingsFiles, ASecretOfAnotherInstallationReadsAsEmptyAndCanBeTypedAgain) {
    // Makes sure this installation has a key of its own, so that the text sealed below really
    // belongs to another.
    oapp.key();
    const QString foreign = SecretKey::open_or_create(program / "other.key").seal("cudzie");
    const SettingsDeclaration saved{"test.mem", "", Home::CompanyFolder, {&e_sifra, &e_mena}};
    for (const SettingsDeclaration* file : {&ravikini, &saved}) {
        Settings values;
        values.set(e_sifra, foreign);
        values.set(e_mena, "CZK");
        oapp.write_settings(*file, values);
        const QByteArray stored = read_file(oapp.settings_path(*file));
        // A text that is sealed already is stored as it stands and not sealed a second time.
        ASSERT_TRUE(stored.contains(foreign.toUtf8())) << file->file_name();

        values = oapp.read_settings(*file);
        EXPECT_EQ(values[e_sifra], "");
        EXPECT_EQ(values[e_mena], "CZK");
        // The message names the file and the setting, so the user knows what to type again. The
        // other setting of the file is read as usual.
        EXPECT_THAT(dialogs.take(), ElementsAre(AllOf(Mentions(file->file_name() + ", e_sifra"),
                                                      Mentions("zadajte ho znova"))));
        values.set(e_sifra, "nové");
        oapp.write_settings(*file, values);
        EXPECT_EQ(oapp.read_settings(*file)[e_sifra], "nové");
        EXPECT_EQ(oapp.read_settings(*file)[e_mena], "CZK");
        // Once a new value is sealed with the own key, reading asks for nothing.
        EXPECT_THAT(dialogs.take(), IsEmpty());
    }
}

TEST_F(SettingsFiles, AnEncipheredFileIsReadAndStaysEnciphered) {
    const QByteArray enciphered = q_encrypt("e_mena = 'USD'\r\n", "kluc5").toUtf8();
    program.write("tajne.ini", enciphered);
    // The key is taken from the setting e_sifra. The wrong one is tried first, because after the
    // right one the currency would already be USD and a failure would not show.
    for (const auto& [key, currency] : {std::pair{"wrong", "EUR"}, {"kluc5", "USD"}}) {
        settings.set(e_sifra, key);
        oapp.nacitini("tajne.INI", true, IniPlace::Program);
        EXPECT_EQ(settings[e_mena], currency);
    }
    // Reading must not leave the opened text on disk.
    EXPECT_EQ(program.read("tajne.ini"), enciphered);
}

TEST_F(SettingsFiles, TheApplicationTypeChoosesTheTablesAndTheScannerSettings) {
    program.write("ravikini.ini", "e_scport = 'COM7'");
    // For a program name and application type: whether the service settings and the cash register
    // settings are declared, and which setting receives the scanner port. Type V has service
    // settings in SERVIS but not in another program.
    const struct {
        const char *program, *type;
        bool service, cash;
        const char* port;
    } cases[] = {{"SERVIS", "V", true, true, "s_scport"},
                 {"INY", "V", false, true, "s_scport"},
                 {"INY", "P", true, true, "s_scport"},
                 {"INY", "U", false, false, "s_scport"},
                 {"INY", "D", false, true, "d_scport"}};
    for (const auto& one : cases) {
        Startapp other{program.path(), one.program, clock, dialogs, progress};
        // The type is set between the start and deklar, which chooses the tables by it.
        other.ctypapl = one.type;
        other.deklar();
        EXPECT_EQ(other.settings.has(v_termin), one.service) << one.type;
        EXPECT_EQ(other.settings.has(r_kasa), one.cash) << one.type;
        EXPECT_EQ(other.settings.find(one.port), "COM7");
    }
}

TEST_F(SettingsFiles, ObjectPropertiesShareAFileWithOtherSections) {
    // The first two lines and the section [iny] belong to others and must survive. It has a sirka
    // of its own, which a search across sections would hit by mistake.
    program.write("PROFILY/admin/user.ini",
                  "; mine\n[Graf]\nsirka=1\n_skryte=x9\n[iny]\nsirka=5\n");
    const O_rwpropini ini{context};
    Settings chart;
    chart.set("sirka", 12.7_d);
    chart.set("legenda", true);
    chart.set("titul", " Tržby ");
    chart.set("_skryte", 3);
    // The section is found in any case and keeps its spelling. Known properties are replaced in
    // place and new ones added at the end of the section: 12.7 is rounded to 13, while _skryte is
    // listed but keeps the x9 of the file.
    ini.zapisprop("graf", chart, "sirka;legenda;titul;_skryte");
    EXPECT_EQ(program.read("PROFILY/admin/user.ini"),
              "; mine\r\n[Graf]\r\nsirka=13\r\n_skryte=x9\r\nlegenda=.T.\r\ntitul= Tržby \r\n"
              "[iny]\r\nsirka=5\r\n");

    chart.set("legenda", false);
    chart.set("vyska", 7);
    // Text is converted to the type that the property has now, so x9 becomes 0 for a number, and
    // blanks around a text are dropped. vyska is not in the file and keeps its 7.
    ini.nacitprop("graf", chart, "sirka;legenda;titul;_skryte;vyska");
    Values read;
    for (const char* name : {"sirka", "legenda", "titul", "_skryte", "vyska"})
        read.push_back(*chart.find(name));
    EXPECT_EQ(read, (Values{13, true, "Tržby", 0, 7}));
    // A listed name that the object does not have is an error.
    EXPECT_THROW(ini.zapisprop("graf", chart, "nie"), BadValue);

    // Without a user there is no profile folder, and the file goes to the company's folder
    // instead.
    oapp.cusername.clear();
    ini.zapisprop("novy", chart, "vyska");
    EXPECT_EQ(program.read(in_company + "USER.INI"), "[novy]\r\nvyska=7\r\n");
}

}  // namespace
}  // namespace ravik
