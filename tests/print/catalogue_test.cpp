/*
 * Drives Otlac through whole report runs: a test adds a row to the report catalogue and a small
 * layout file, sets the host's filter, order or record, starts a print, preview or export by
 * report name, and then looks at the flags lciok and ldataok, the cursors, the layout files and
 * the dialogs. The devices are replaced by a recorder, so nothing reaches a printer or a screen.
 * Layout changes are checked by loading the file again, because Otlac writes them to disk. Dialog
 * texts pile up until dialogs.take() fetches them, which is why some tests call it only to empty
 * the list.
 */
#include "frame/form_registry.h"
#include "frame/messages.h"
#include "platform/os/files.h"
#include "platform/report/layout.h"
#include "print/otlac.h"
#include "schema/environment.h"
#include "schema/reports.h"
#include "support/files.h"
#include "support/forms/order_test.h"
#include "support/processes.h"
#include "support/testing.h"

namespace ravik {
namespace {

// Stands in for printers, designers and viewers. Each call notes what it was given, and a test
// steers the answers through gives_up and chosen_setup.
struct Quiet : NoDevices {
    void design(const Context&, const QString& path, const QString&) override {
        designed << path;
        // Plays the user's edit: the mark lets a test follow the changed text from the working
        // file to where it is stored.
        append_to_file(path, "# edited\n");
    }
    bool print(const ReportDocument&, const Printer& printer) override {
        printers.push_back(printer);
        return !gives_up;
    }
    void browse(const Context&, const QString& alias, const QString&, const QString&) override {
        browsed << alias;
    }
    void export_rows(const Context&, const QString& alias) override { exported << alias; }
    void preview(const Context&, const ReportDocument&, const QString& caption) override {
        captions << caption;
    }
    void print_raw(const std::vector<QByteArray>& pieces, const QString&) override {
        // Replaces the bytes of the print before, so a test sees the last raw print only, with its
        // pieces joined.
        raw = std::accumulate(pieces.begin(), pieces.end(), QByteArray());
    }
    std::optional<QString> page_setup(const QString& setup) override {
        shown_setups << setup;
        return chosen_setup;
    }
    QStringList designed, browsed, exported, captions, shown_setups;
    // Null means that the user closed the page setup without choosing.
    std::optional<QString> chosen_setup;
    QByteArray raw;
    std::vector<Printer> printers;
    bool gives_up = false;
};

class Catalogue : public LocalOrderTest {
protected:
    Catalogue() : otlac(context, devices) {
        otlac.programs = &programs;
        // Order 26000002 gets stav U, the other two get P. The filter stav = 'P' in the tests
        // below therefore keeps 26000001 and 26000003.
        for (const char* number : {"26000001", "26000002", "26000003"})
            store_order(number, {{zakazka::firma, QString("Firma ") + number},
                                 {zakazka::stav, QString(number).endsWith('2') ? "U" : "P"}});
        opendbf(context, zakazka::table);
        otlac.host.crepodaba = "servrepo";
        otlac.host.calias = "zakazka";
        otlac.cselected = "zakazka";
    }
    /// With a plain layout file of its name.
    void add_report(const Record& row) {
        // The mere presence of reporttype in the row makes it a label with an .LBX file, whatever
        // its value; a row without it gets an .FRX file. A test that needs other contents must
        // write the layout after this call, since the plain one replaces a file of the same name.
        const bool is_label = row.has(servrepo::reporttype);
        make_folder(program / "ZOSTAVY");
        write_file(program / "ZOSTAVY/" + row.get(servrepo::report1) + (is_label ? ".LBX" : ".FRX"),
                   "detail 5\n  field 0 0 50 5 : 1\n");
        database_of(context, servrepo::table).insert(servrepo::table, row);
        // The row goes in through the database, past an already open "reports" cursor. Closing
        // that alias makes its next user open it again and find the new row.
        workspace.close("reports");
    }
    // Lists the firms in the order of the cursor's own walk, so comparing the list checks filter
    // and order at once.
    QStringList firms(const QString& alias) {
        QStringList names;
        for (Cursor& row : workspace[alias])
            names << row.get(zakazka::firma);
        return names;
    }

    const TempFolder folder;
    // Otlac is handed devices and the address of programs, so both stand before it here: they are
    // built earlier and destroyed later.
    Quiet devices;
    FormRegistry programs;
    Otlac otlac;
};

TEST_F(Catalogue, AStoredQueryGetsTheFormsFilterAndOrderWhereItHasNone) {
    add_report({{servrepo::report1, "Q_LIST"},
                {servrepo::cielalias, "vysledok"},
                {servrepo::typdat, 3},
                {servrepo::programsql, "SELECT zakazka, firma FROM zakazka"}});
    add_report({{servrepo::report1, "Q_OWN"},
                {servrepo::cielalias, "vysledok"},
                {servrepo::typdat, 3},
                {servrepo::programsql, "SELECT zakazka, firma FROM zakazka WHERE stav = 'U' "
                                       "INTO CURSOR vlastny"}});
    // Q_LIST has neither WHERE nor ORDER BY and takes both from the form: orders 3 and 1, in
    // descending order.
    otlac.host.pfilter = "stav = 'P'";
    otlac.host.porder = "zakazka DESC";
    otlac.lcitlac = true;
    ASSERT_TRUE(otlac.aktivujreport("Q_LIST"));
    ASSERT_TRUE(otlac.lciok) << dialogs.take().join('\n');
    EXPECT_EQ(firms("vysledok"), (QStringList{"Firma 26000003", "Firma 26000001"}));

    // Its own WHERE wins over the form's filter, so the single U order comes out instead of the P
    // orders. INTO CURSOR also wins over cielalias: the rows are in "vlastny", not in "vysledok".
    otlac.aktivujreport("Q_OWN");
    EXPECT_EQ(firms("vlastny"), QStringList{"Firma 26000002"});
}

TEST_F(Catalogue, TheFormsFilterAndOrderTakeTheirPlaceInAStoredQueryThatChangesNothing) {
    ASSERT_TRUE(workspace["zakazka"].find(zakazka::zakazka == "26000001"));
    const qint64 first = workspace["zakazka"].record();
    struct Case {
        const char* statement;
        // Zero sets no limit to one record; otherwise the number of the record that the form
        // stands on.
        qint64 one_record;
        QStringList firms;  ///< Empty: no data, whether the query failed or found nothing.
    };
    // The filter must go in front of ORDER BY, LIMIT and GROUP BY, not at the end of the text. In
    // the grouped case it leaves one group, P, with 26000003 as its maximum; filtering later would
    // let the U group through. In the OR case the record's condition has to bind the whole of the
    // statement's own: with U OR (P AND record), order 26000002 would slip in. In the nested case
    // the record wanted has stav P while the inner query lets only U through, so there is no data.
    const Case cases[] = {
        {"SELECT firma FROM zakazka ORDER BY firma", 0, {"Firma 26000001", "Firma 26000003"}},
        {"SELECT firma FROM zakazka LIMIT 5", 0, {"Firma 26000003", "Firma 26000001"}},
        {"SELECT MAX(firma) AS firma FROM zakazka GROUP BY stav", 0, {"Firma 26000003"}},
        {"SELECT firma FROM zakazka WHERE stav = 'U' OR stav = 'P'", first, {"Firma 26000001"}},
        {"SELECT firma FROM (SELECT * FROM zakazka WHERE stav = 'U')", first, {}},
        {"DELETE FROM zakazka", 0, {}},
    };
    otlac.host.pfilter = "stav = 'P'";
    otlac.host.porder = "zakazka DESC";
    otlac.lcitlac = true;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.statement);
        // Every case uses the same report name, so the row of the case before has to go first.
        database_of(context, servrepo::table).erase(servrepo::table);
        add_report({{servrepo::report1, "Q_MIESTO"},
                    {servrepo::cielalias, "vysledok"},
                    {servrepo::typdat, 3},
                    {servrepo::programsql, each.statement}});
        otlac.host.one_record = each.one_record;
        otlac.aktivujreport("Q_MIESTO");
        dialogs.take();
        EXPECT_EQ(otlac.ldataok, !each.firms.isEmpty());
        // Without data there may be no "vysledok" to walk, so the rows are compared only after a
        // success.
        if (otlac.ldataok) {
            EXPECT_EQ(firms("vysledok"), each.firms);
        }
    }
    // The DELETE was among the cases, and all three orders must still be there.
    EXPECT_EQ(database.count(zakazka::table), 3);
}

TEST_F(Catalogue, AFailedPreparationNeverPrintsACursorLeftByAnotherReport) {
    add_report({{servrepo::report1, "Q_BAD"},
                {servrepo::cielalias, "vysledok"},
                {servrepo::typdat, 3},
                {servrepo::programsql, "SELECT nic FROM nikde"}});
    // A cursor with the very name that Q_BAD would fill, holding rows that could be printed. The
    // failed query must not let it pass for the report's data.
    workspace.select_into("vysledok", Sql("SELECT firma FROM zakazka"));
    otlac.lcitlac = true;
    otlac.aktivujreport("Q_BAD");
    EXPECT_FALSE(otlac.ldataok);
    EXPECT_FALSE(otlac.lciok);
    EXPECT_THAT(dialogs.take(),
                testing::Contains("Chyba vytvorenia dát, zostava nebude vytlačená..."));

    // With typdat 0 and no statement of its own, the report relies on a cursor that exists
    // already. The same kind of leftover that was refused above is therefore accepted here.
    add_report(
        {{servrepo::report1, "Q_HOST"}, {servrepo::cielalias, "vysledok"}, {servrepo::typdat, 0}});
    workspace.select_into("vysledok", Sql("SELECT firma FROM zakazka"));
    otlac.aktivujreport("Q_HOST");  // The host made it: it counts as ready.
    EXPECT_TRUE(otlac.ldataok);
}

TEST_F(Catalogue, LabelsAreCopiedAsOftenAsAskedAndProgramsAreFoundByName) {
    add_report({{servrepo::report1, "L_TEST"},
                {servrepo::reporttype, "L"},
                {servrepo::cielalias, "stitky"},
                {servrepo::typdat, 4},
                {servrepo::programfox, "PRIPRAV_STITKY"}});
    // Text comparison keeps orders 26000001 and 26000002. With nlabelsdruh at 2 these two rows
    // come out as four in "stitky", each followed by its copy.
    workspace.select_into("_tllabels", Sql("SELECT firma FROM zakazka WHERE zakazka < '26000003'"));
    otlac.llabels = true;
    otlac.nlabelsdruh = 2;
    otlac.lcitlac = true;
    // The program is not registered yet, so this run ends with the message that names it.
    otlac.aktivujreport("L_TEST");
    EXPECT_THAT(dialogs.take(), testing::Contains("Program PRIPRAV_STITKY nie je dostupný."));
    // Registered in lower case while the catalogue row has the name in capitals: the lookup must
    // ignore case. The program also finds _tllabels still open, so it can work on the label rows
    // before they are copied.
    programs.add("priprav_stitky", [](const Context& context, const Values& arguments) -> Value {
        EXPECT_EQ(arguments.at(2), Value(2));
        EXPECT_TRUE(context.workspace.is_open("_tllabels"));
        return {};
    });
    otlac.aktivujreport("L_TEST");
    EXPECT_EQ(firms("stitky"), (QStringList{"Firma 26000001", "Firma 26000001", "Firma 26000002",
                                            "Firma 26000002"}));
}

TEST_F(Catalogue, VariablesAreTypedAndTheVariantsFindTheirNames) {
    // The variables mix both kinds of line end and include an empty line and one without an equals
    // sign; those two yield no variable. A quoted value becomes a text, 2 a number and .t. a
    // logical, while abc, which is none of these, ends up as the number 0.
    add_report(
        {{servrepo::report1, "V_A"},
         {servrepo::report5, "V_PIATA"},
         {servrepo::prem1, "text='ab c'\r\ncislo=2\n\nbez rovnasa\npravda=.t.\ninak=abc\n"}});
    Cursor& rows = *otlac.catalogue();
    ASSERT_TRUE(rows.find(servrepo::report1 == "V_A"));
    // Picks the fifth variant, so the name comes from report5 and not from report1.
    otlac.host.ncisloreportu = 5;
    // Without a name, the run takes the row on which the catalogue's cursor stands, which is why
    // find() comes first.
    otlac.aktivujreport(std::nullopt, true);
    EXPECT_EQ(otlac.creport, "V_PIATA");
    otlac.vytvorobjektprem();
    EXPECT_EQ(otlac.rvar.names(), (QStringList{"cislo", "inak", "pravda", "text"}));
    EXPECT_EQ(*otlac.rvar.find("text"), Value("ab c"));
    EXPECT_EQ(*otlac.rvar.find("cislo"), Value(2));
    EXPECT_EQ(*otlac.rvar.find("pravda"), Value(true));
    EXPECT_EQ(*otlac.rvar.find("inak"), Value(0));
}

TEST_F(Catalogue, AUserCopyIsEditedUnderAFreeNameAndTheOldOneGoesToTheTrash) {
    const QString copies = otlac.user_folder();
    make_folder(copies);
    // Occupies a name that the working copy of V_PRIJZAK could otherwise get. If the editor used
    // it, the other report's file would be overwritten.
    write_file(copies + "/V_PRIJZAKX.FRX", "detail 5\n");  // Another report's user copy.
    ASSERT_TRUE(otlac.catalogue()->find(servrepo::report1 == "V_PRIJZAK"));
    make_folder(program / "data");
    // The desktop's trash lies under XDG_DATA_HOME, so the removed file lands in the test's own
    // folder, where it can be looked for.
    qputenv("XDG_DATA_HOME", (program / "data").toUtf8());
    devices.designed.clear();
    otlac.modirepo(false, false);
    ASSERT_EQ(devices.designed.size(), 1);
    EXPECT_THAT(devices.designed[0], Not(Mentions("V_PRIJZAKX.FRX")));
    EXPECT_EQ(read_file(copies + "/V_PRIJZAKX.FRX"), "detail 5\n");
    // The designer was given a working file under another name. Its edited text has to arrive
    // under the report's own name, and the working file must be gone afterwards.
    EXPECT_THAT(QString::fromUtf8(read_file(copies + "/V_PRIJZAK.FRX")), Mentions("# edited"));
    EXPECT_FALSE(file_exists(devices.designed[0]));

    dialogs.answers = {Answer::Yes};
    otlac.modizrus();
    EXPECT_FALSE(file_exists(copies + "/V_PRIJZAK.FRX"));
    // The old copy is moved, not deleted. The pattern allows for a changed name, as a trash may
    // rename a file whose name is taken.
    EXPECT_FALSE(list_files(program / "data/Trash/files", "V_PRIJZAK*").isEmpty());
}

TEST_F(Catalogue, AnotherInterfaceLanguageLoadsTheReportTexts) {
    settings.set(e_jazyk, "CZ");
    // Changing the setting alone translates nothing: the texts are loaded when an Otlac is
    // constructed, so the same call gives "Celkem" only after that.
    EXPECT_EQ(ln(context, "Spolu"), "Spolu");
    const Otlac czech(context, devices);
    EXPECT_EQ(ln(context, "Spolu"), "Celkem");
}

TEST_F(Catalogue, AReportIsTakenFromItsLanguageTheUserCopiesOrTheStore) {
    const QString machine = program / "stroj";
    oapp.cdirhwprofil = machine;
    settings.set(e_jazyk, "CZ");
    settings.set(e_region, "CZ");
    Otlac czech(context, devices);
    czech.host = otlac.host;
    workspace["zakazka"].first();
    czech.host.one_record = workspace["zakazka"].record();
    czech.cselected = "zakazka";
    // Runs a complete export to PDF and reports which layout file it used. A failed run gives an
    // empty text, which matches none of the expected paths.
    const auto resolved = [&](const QString& name) {
        czech.lcitlac = true;
        czech.tlexport(name, folder / "out.pdf", {});
        return czech.lciok ? QFileInfo(czech.cskreport).absolutePath() + "/" +
                                 QFileInfo(czech.cskreport).fileName()
                           : QString();
    };
    const QString sheet = "detail 5\n  field 0 0 50 5 : ALLTRIM(zakazka)\n";
    make_folder(czech.user_folder());
    // Candidates are added from the weakest to the strongest and none is removed, so each step
    // shows that the new file beats those before it: the plain user copy, the user copy for the
    // language, then the one in the machine's folder.
    write_file(czech.user_folder() + "/V_PRIJZEM.FRX", sheet.toUtf8());
    EXPECT_THAT(resolved("V_PRIJZEM"), Mentions("USERREPO/V_PRIJZEM.FRX"));
    write_file(czech.user_folder() + "/V_PRIJZEM_CZ.FRX", sheet.toUtf8());
    EXPECT_THAT(resolved("V_PRIJZEM"), Mentions("USERREPO/V_PRIJZEM_CZ.FRX"));
    make_folder(machine);
    write_file(machine + "/V_PRIJZEM_CZ.FRX", sheet.toUtf8());
    EXPECT_THAT(resolved("V_PRIJZEM"), Mentions("stroj/V_PRIJZEM_CZ.FRX"));

    // Now the layout comes from UZOST, but the print works on a temporary copy: cskreport names
    // that copy and not the stored file.
    czech.ltlactmpreport = true;
    make_folder(program / "UZOST");
    write_file(program / "UZOST/V_LBZEAN.LBX", sheet.toUtf8());
    czech.lcitlac = true;
    czech.tlexport("V_LBZEAN", folder / "out.pdf", {});
    EXPECT_TRUE(czech.lciok) << dialogs.take().join('\n');
    EXPECT_THAT(czech.cskreport, Not(Mentions("UZOST")));
    EXPECT_FALSE(file_exists(czech.cskreport));  // The temporary copy went with the print.
    // The sheet prints the order's number, so finding it in the text of the PDF shows that the
    // layout and the host's single record were both used.
    EXPECT_THAT(run("pdftotext", {folder / "out.pdf", "-"}).out, Mentions("26000001"));
}

TEST_F(Catalogue, MarginsAreReadAppliedAndReset) {
    const QString file = program / "ZOSTAVY/M.FRX";
    make_folder(program / "ZOSTAVY");
    // The file gives lengths in larger units than the loaded layout: left=1.2 is read as 120, and
    // a position of 5 as 500.
    write_file(file, "page 210 297 left=1.2\nshift : 20\ndetail 10\n  field 0 5 10 5 : 1\n"
                     "  label 0 5 10 5 : \"a\"\n");
    otlac.cskreport = file;
    otlac.lpovposunvert = true;
    otlac.hposzistiorig();
    EXPECT_EQ(otlac.norigoffset, 120);
    otlac.nposunoffset = 30;
    otlac.hposuprav();
    // hpos is now 150, yet the original must still read as 120 with an offset of 30. Taking 150
    // for the original would make every further adjustment add to the last one.
    otlac.hposzistiorig();
    EXPECT_EQ(otlac.norigoffset, 120);
    EXPECT_EQ(otlac.nposunoffset, 30);
    EXPECT_EQ(load_layout(file).header.hpos, 150);
    otlac.hposreset();
    EXPECT_EQ(load_layout(file).header.hpos, 120);
    EXPECT_EQ(load_layout(file).header.user, "");

    // The file already carries a shift of 20, so the new one replaces it: 500 - 20 + 50 = 530 for
    // the field. The label stays at 500, and the stored shift becomes 50 for the next time.
    otlac.nposunvert = 50;
    otlac.vposuprav();
    const ReportLayout shifted = load_layout(file);
    EXPECT_EQ(shifted.bands[0].objects[0].vpos, 530);
    EXPECT_EQ(shifted.bands[0].objects[1].vpos, 500);
    EXPECT_EQ(shifted.header.supexpr.trimmed(), "50");
}

TEST_F(Catalogue, TheChosenPageSetupIsStoredUnlessTheUserGivesUp) {
    make_folder(program / "ZOSTAVY");
    const QString file = program / "ZOSTAVY/P_VYBER.FRX";
    struct Case {
        const char* user;
        std::optional<QString> chosen;
        const char* setup;  ///< After the choice.
        const char* user_after;
    };
    // An empty user mark becomes pd_ok once a setup is chosen, while a mark that is already there,
    // such as 120, is kept. Without a choice neither setup nor mark changes.
    const Case cases[] = {
        {"", "DEVICE=Sklad\nORIENTATION=1", "DEVICE=Sklad\nORIENTATION=1", "pd_ok"},
        {"120", "DEVICE=Sklad", "DEVICE=Sklad", "120"},
        {"", std::nullopt, "PAPERSIZE=9", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.user_after);
        write_file(file, QString("page 210 297\nsetup : PAPERSIZE=9\nuser : %1\ntag : raw\n"
                                 "detail 5\n  field 0 0 50 5 : 1\n")
                             .arg(each.user)
                             .toUtf8());
        devices.chosen_setup = each.chosen;
        devices.shown_setups.clear();
        otlac.cskreport = file;
        otlac.printerzapvyb();
        // The dialog starts from the report's own setup.
        EXPECT_EQ(devices.shown_setups, QStringList{"PAPERSIZE=9"});
        const ReportHeader header = load_layout(file).header;
        EXPECT_EQ(header.expr, each.setup);
        EXPECT_EQ(header.user, each.user_after);
        // The tag belongs to the old setup: it is emptied exactly when a new one was chosen, and
        // survives when the user gives up.
        EXPECT_EQ(header.tag.isEmpty(), each.chosen.has_value());
    }
}

TEST_F(Catalogue, AFailedPrintAsksForThePrinterUnlessItsErrorIs1957) {
    // 1958 is tried as a direct neighbour, so that a range check in place of the exact number
    // would show.
    for (const auto& [error, prompt] : {std::pair{1957, false}, {1, true}, {1958, true}}) {
        otlac.lciprompt = false;
        otlac.chybaprint(error);
        EXPECT_EQ(otlac.lciprompt, prompt) << error;
    }
}

TEST_F(Catalogue, AClassicPrintStoresThePrinterButKeepsTheReportsOrientationAndOffset) {
    settings.set(e_protaz, false);
    settings.set(e_prdefa, "Pult");
    struct Case {
        const char* report;
        bool listener;
        const char* header;
        const char* setup;  ///< After the print; null: the file is as it was.
        const char* user;
    };
    // The printer is added and an orientation is kept, but PAPERSIZE is dropped. The user mark 120
    // survives, and an empty one becomes pd_ok. The last two files must stay untouched: P_LISTENER
    // because its listener flag is set, and H_QRMIEST although that flag is off.
    const Case cases[] = {
        {"P_OTOCENA", false, "setup : ORIENTATION=1\n", "DEVICE=Pult\nORIENTATION=1", "pd_ok"},
        {"P_POSUNUTA", false, "setup : PAPERSIZE=9\nuser : 120\n", "DEVICE=Pult", "120"},
        {"P_LISTENER", true, "setup : PAPERSIZE=9\n", nullptr, nullptr},
        {"H_QRMIEST", false, "setup : PAPERSIZE=9\n", nullptr, nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.report);
        add_report({{servrepo::report1, each.report},
                    {servrepo::typdat, 1},
                    {servrepo::rpbh9, each.listener}});
        const QString file = program / "ZOSTAVY/" + each.report + ".FRX";
        // Must follow add_report, which has just written its plain layout to this same path.
        write_file(
            file,
            QString("page 210 297\n%1detail 5\n  field 0 0 50 5 : 1\n").arg(each.header).toUtf8());
        const QByteArray before = read_file(file);
        otlac.tlac(each.report);
        ASSERT_TRUE(otlac.lciok) << dialogs.take().join('\n');
        if (!each.setup) {
            EXPECT_EQ(read_file(file), before);
            continue;
        }
        const ReportHeader header = load_layout(file).header;
        EXPECT_EQ(header.expr, each.setup);
        EXPECT_EQ(header.user, each.user);
        // A setting without a value has to be left out, not stored as zero.
        EXPECT_THAT(header.expr, Not(Mentions("=0")));
    }
}

TEST_F(Catalogue, APrintMakesItsCopiesAndAGivenUpDialogIsNoSuccess) {
    add_report({{servrepo::report1, "P_KOPIE"}, {servrepo::typdat, 1}});
    // Asking for no copies still prints one; 3 is passed on as it is.
    for (const auto& [asked, made] : {std::pair(0, 1), std::pair(3, 3)}) {
        otlac.set_ncopies(asked);
        otlac.tlac("P_KOPIE");
        EXPECT_TRUE(otlac.lciok);
        EXPECT_EQ(devices.printers.back().copies, made);
    }
    devices.gives_up = true;
    otlac.tlac("P_KOPIE");
    EXPECT_FALSE(otlac.lciok);
}

TEST_F(Catalogue, OverviewsAndSpreadsheetsTakeTheCataloguesCurrentRowAfterAPrint) {
    add_report({{servrepo::report1, "Q_PRVY"},
                {servrepo::cielalias, "prvy"},
                {servrepo::typdat, 3},
                {servrepo::programsql, "SELECT firma FROM zakazka"}});
    add_report({{servrepo::report1, "Q_DRUHY"},
                {servrepo::cielalias, "druhy"},
                {servrepo::typdat, 3},
                {servrepo::programsql, "SELECT firma FROM zakazka WHERE stav = 'U'"}});
    add_report({{servrepo::report1, "F_FORMULAR"}, {servrepo::typdat, 1}});
    otlac.tlac("Q_PRVY");
    ASSERT_TRUE(otlac.lciok) << dialogs.take().join('\n');
    // The print has just used Q_PRVY. Moving the catalogue to another row must be enough to make
    // the next calls, which take no name, work with Q_DRUHY.
    ASSERT_TRUE(otlac.catalogue()->find(servrepo::report1 == "Q_DRUHY"));
    otlac.prehlad();
    EXPECT_EQ(devices.browsed, QStringList{"druhy"});
    EXPECT_EQ(firms("druhy"), QStringList{"Firma 26000002"});  // Still open for the overview.
    EXPECT_TRUE(otlac.lcitlac);

    otlac.exportexcel();
    EXPECT_EQ(devices.exported, QStringList{"druhy"});
    ASSERT_TRUE(otlac.catalogue()->find(servrepo::report1 == "F_FORMULAR"));
    otlac.exportexcel();  // The form's own table: nothing to export, and nothing to say.
    EXPECT_EQ(devices.exported, QStringList{"druhy"});
    EXPECT_THAT(dialogs.take(), testing::IsEmpty());
}

TEST_F(Catalogue, LabelsTurnIntoTranslatedFieldsOnceAndBack) {
    const QString file = program / "ZOSTAVY/T.FRX";
    make_folder(program / "ZOSTAVY");
    write_file(file, "detail 10\n  label 0 0 20 5 : \"Zákazka\"\n  field 0 5 10 5 : 1\n");
    otlac.cskreport = file;
    otlac.frxln();
    // Called twice on purpose: a label that is already a translated field must not be wrapped in
    // ln() again, nor widened a second time.
    otlac.frxln();
    ReportObject label = load_layout(file).bands[0].objects[0];
    EXPECT_EQ(label.objtype, ObjectType::Field);
    EXPECT_EQ(label.expr.toLower(), "ln(\"zákazka\")");
    // The field is 15 percent wider than the label, 2000 to 2300, and turning it back restores
    // 2000.
    EXPECT_EQ(label.width, 2300);
    otlac.frxunln();
    const ReportLayout back = load_layout(file);
    label = back.bands[0].objects[0];
    EXPECT_EQ(label.objtype, ObjectType::Label);
    EXPECT_EQ(label.expr, "\"Zákazka\"");
    EXPECT_EQ(label.width, 2000);
    // The second object was a field from the start and calls no ln(), so it must not become a
    // label on the way back.
    EXPECT_EQ(back.bands[0].objects[1].objtype, ObjectType::Field);
}

TEST_F(Catalogue, TheTextLayoutIsFoundByTheReportsNameWhereverItsFileCameFrom) {
    add_report({{servrepo::report1, "P_TEXT"}, {servrepo::typdat, 1}});
    // The text print uses a layout with D_ in front of the report's name. It is the only one here
    // with a field for the firm; the other P_TEXT files are bare, so a firm in the raw output
    // proves which layout was used.
    write_file(program / "ZOSTAVY/D_P_TEXT.FRX", "detail 5\n  field 0 0 50 5 : ALLTRIM(firma)\n");
    ASSERT_TRUE(workspace["zakazka"].find(zakazka::zakazka == "26000002"));
    otlac.host.one_record = workspace["zakazka"].record();
    otlac.ltlacdos = true;
    make_folder(otlac.user_folder());
    write_file(otlac.user_folder() + "/P_TEXT.FRX", "detail 5\n");
    make_folder(program / "UZOST");
    write_file(program / "UZOST/P_TEXT.FRX", "detail 5\n");
    for (const bool from_store : {false, true}) {
        SCOPED_TRACE(from_store);
        otlac.ltlactmpreport = from_store;
        if (from_store)
            remove_file(otlac.user_folder() + "/P_TEXT.FRX");  // Else the user's copy comes first.
        // Without this, bytes left from the first pass could satisfy the second one even if it
        // printed nothing.
        devices.raw.clear();
        otlac.tlac("P_TEXT");
        EXPECT_THAT(dialogs.take(), testing::IsEmpty());
        EXPECT_TRUE(devices.raw.contains("Firma 26000002"));
        EXPECT_FALSE(devices.raw.contains("Firma 26000001"));
    }
    // With the text layout gone, the graphic P_TEXT.FRX still exists but must not be used in its
    // place.
    remove_file(program / "ZOSTAVY/D_P_TEXT.FRX");
    otlac.tlac("P_TEXT");
    EXPECT_THAT(dialogs.take(), testing::ElementsAre("Neexistuje výstupná zostava"));
}

TEST_F(Catalogue, AClassicPreviewInAnotherLanguageTranslatesTheReportsLabelsAndTheListenerNot) {
    settings.set(e_jazyk, "EN");
    for (const bool listener : {true, false}) {
        SCOPED_TRACE(listener);
        // Made anew in each pass and after the language is set, because the construction loads the
        // texts.
        Otlac english(context, devices);
        english.host = otlac.host;
        english.cselected = "zakazka";
        database_of(context, servrepo::table).erase(servrepo::table);
        add_report({{servrepo::report1, "P_JAZYK"},
                    {servrepo::typdat, 1},
                    {servrepo::text, "Jazyk"},
                    {servrepo::rpbh9, listener}});
        const QString file = program / "ZOSTAVY/P_JAZYK.FRX";
        write_file(file, "detail 5\n  label 0 0 20 5 : \"Zákazka\"\n");
        english.tlpreview("P_JAZYK");
        ASSERT_TRUE(english.lciok) << dialogs.take().join('\n');
        EXPECT_EQ(devices.captions.back(), "Náhľad [jazyk]");
        // The classic way rewrites the layout file itself, so the label is found there as a field
        // afterwards. With the listener the file keeps its label.
        EXPECT_EQ(load_layout(file).bands[0].objects[0].objtype,
                  listener ? ObjectType::Label : ObjectType::Field);
    }
}

}  // namespace
}  // namespace ravik
