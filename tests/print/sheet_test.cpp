/*
 * Prints order sheets, lists and labels and checks the outcome as text and barcodes read back from
 * PDF files. Some tests call print_order_to_pdf() directly; others drive Printing with
 * KeptDevices, which records documents and printers instead of using them, and then turn a kept
 * document into a PDF. The fixture stores two orders, so a test can also see that the other order
 * stays off the sheet. Reading back needs the programs `pdftotext`, `pdftoppm` and `zbarimg`.
 */
#include "frame/opendbf.h"
#include "platform/os/files.h"
#include "print/otlac.h"
#include "print/printing.h"
#include "schema/channels.h"
#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/reports.h"
#include "support/files.h"
#include "support/forms/order_test.h"
#include "support/net/servers.h"
#include "support/processes.h"
#include "support/testing.h"

namespace ravik {
namespace {

/// Keeps what would have gone to a printer or the screen.
struct KeptDevices : PrintDevices {
    // Reports success and keeps document and printer at the same index. preview() adds to
    // `printed` alone, so the two lists match only as long as nothing is previewed.
    bool print(const ReportDocument& document, const Printer& printer) override {
        printed.push_back(document);
        printers.push_back(printer);
        return true;
    }
    void preview(const Context&, const ReportDocument& document, const QString& caption) override {
        printed.push_back(document);
        captions << caption;
    }
    // Replaces the pieces of an earlier call, so `pieces` holds the latest raw print only.
    void print_raw(const std::vector<QByteArray>& raw, const QString&) override { pieces = raw; }
    void browse(const Context&, const QString& alias, const QString&, const QString&) override {
        browsed << alias;
    }
    void design(const Context&, const QString& path, const QString&) override {
        designed << path;
        // Calling an empty std::function throws, so the callback is optional and the path is kept
        // either way.
        if (on_design)
            on_design(path);
    }
    void export_rows(const Context&, const QString& alias) override { exported << alias; }
    // A printer exists unless the test names it in `missing`.
    bool has_printer(const QString& name) const override { return !missing.contains(name); }

    QStringList missing;  ///< Printers that are not there.
    std::vector<ReportDocument> printed;
    std::vector<Printer> printers;
    std::vector<QByteArray> pieces;
    QStringList captions, browsed, designed, exported;
    std::function<void(const QString&)> on_design;
};

// Gives "slovo0" to "slovo1499". As the words are numbered, a lost, repeated or misplaced one
// shows when the printed text is compared with this list.
QString long_fault() {
    QStringList words;
    for (int number = 0; number < 1500; ++number)
        words << QString("slovo%1").arg(number);
    return words.join(' ');
}

class Sheets : public LocalOrderTest {
protected:
    Sheets() {
        settings.set(f_nazov, "Servis Javorina, s.r.o.");
        settings.set(f_ulica, "Remeselnícka 12");
        settings.set(f_sidlo, "Žilina");
        store_order("26000417", {{zakazka::firma, "Šťastný"},
                                 {zakazka::meno, "Ľubomír"},
                                 {zakazka::mesto, "Žiar nad Hronom"},
                                 {zakazka::popis, "Nejde zapnúť, kontrolka bliká."},
                                 {zakazka::kod_www, "K7Q2P"},
                                 {zakazka::cena, 45},
                                 {zakazka::zaloha, 20}});
        store_order("26000418", {{zakazka::firma, "Druhý Zákazník"},
                                 {zakazka::popis, "Iná porucha"},
                                 {zakazka::kod_www, "ZZZZZ"}});
    }

    // `pdftotext` ends each page with a form feed, which lets a test count pages in this text.
    QString pdf_text(const QString& pdf) const {
        return run("pdftotext", {"-layout", pdf, "-"}).out;
    }
    // With `-singlefile` only the first page is rendered, to page.png without a number, so codes
    // on later pages are not read. The lines keep the prefix of their kind, as in
    // "CODE-128:26000417".
    QStringList codes(const QString& pdf) const {
        run("pdftoppm", {"-r", "200", "-png", "-singlefile", pdf, folder / "page"});
        return run("zbarimg", {"-q", folder / "page.png"}).out.split('\n', Qt::SkipEmptyParts);
    }
    bool print(const QString& report, const QString& number, const QString& pdf) {
        return print_order_to_pdf(context, report, number, pdf);
    }

    const TempFolder folder;
    // Built from `folder`, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    const QString pdf = folder / "list.pdf";
};

TEST_F(Sheets, ASheetShowsItsOneOrderToPeopleAndScanners) {
    settings.set(v_qrweb, "https://servis.example/stav");
    for (const char* report :
         {"V_PRIJZAK", "V_PRIJZQR", "V_PRIJZAK2", "V_PRIJZAKA5", "V_PRIJZEM", "V_LBZEAN"}) {
        SCOPED_TRACE(report);
        ASSERT_TRUE(print(report, "26000417", pdf)) << dialogs.take().join('\n');
        const QString text = pdf_text(pdf);
        for (const char* shown : {"Šťastný Ľubomír", "26000417"})
            EXPECT_THAT(text, Mentions(shown));
        for (const char* other : {"Druhý", "26000418", "Iná porucha"})
            EXPECT_THAT(text, Not(Mentions(other)));
        // Contains() allows further codes, because V_PRIJZQR carries a QR code beside the barcode;
        // the exact pair is checked after the loop.
        EXPECT_THAT(codes(pdf), testing::Contains("CODE-128:26000417"));
        // The label is held only to the name, the number and the barcode; the fault, company and
        // prices below are asked of the full sheets.
        if (QString(report) == "V_LBZEAN")
            continue;
        for (const char* shown : {"Nejde zapnúť, kontrolka bliká.", "Servis Javorina, s.r.o.",
                                  "Remeselnícka 12", "45,00 €", "20,00 €"})
            EXPECT_THAT(text, Mentions(shown));
    }
    // Printed again because the loop left the label in the file. The QR link is the v_qrweb
    // setting with the order's kod_www added.
    ASSERT_TRUE(print("V_PRIJZQR", "26000417", pdf));
    EXPECT_THAT(codes(pdf),
                testing::UnorderedElementsAre("CODE-128:26000417",
                                              "QR-Code:https://servis.example/stav?id_www=K7Q2P"));
}

TEST_F(Sheets, AFaultOfSeveralPagesIsPrintedWholeOnEverySheet) {
    database.update(zakazka::table, {{zakazka::popis, long_fault()}},
                    zakazka::zakazka == "26000417");
    const QStringList words = long_fault().split(' ');
    for (const char* report :
         {"V_PRIJZAK", "V_PRIJZQR", "V_PRIJZAK2", "V_PRIJZAKA5", "V_PRIJZEM"}) {
        SCOPED_TRACE(report);
        ASSERT_TRUE(print(report, "26000417", pdf)) << dialogs.take().join('\n');
        const QString text = pdf_text(pdf);
        const bool is_twice = QString(report) == "V_PRIJZAK2";
        // Comparing whole lists checks the order of the words as well as their number. V_PRIJZAK2
        // prints the sheet twice, the first copy complete before the second begins.
        EXPECT_EQ(text.split(QRegularExpression("\\s+")).filter(QRegularExpression("^slovo\\d+$")),
                  is_twice ? words + words : words);
        EXPECT_GE(text.count('\f'), 2);
        if (QString(report) != "V_PRIJZEM") {
            // The signature must come after the end of the fault, not on the first page with the
            // text running on behind it.
            EXPECT_GT(text.lastIndexOf("PODPIS"), text.indexOf(words.back()));
        }
    }
}

TEST_F(Sheets, ACashRegistersSheetShowsItsDkpItsWorkAndTheDeadlineWithItsTime) {
    // Both files of terms exist, so the sheet has to choose: a cash register takes erpzmluva.txt
    // and must not show the text of zmluva.txt.
    program.write("erpzmluva.txt", "Podmienky servisu pokladníc");
    program.write("zmluva.txt", "Podmienky bežnej opravy");
    // The seconds in the deadline must survive to the sheet, and the repair type "N" must appear
    // there as "Povinná údržba".
    store_order("26000420", {{zakazka::firma, "Potraviny Zora"},
                             {zakazka::lfiserp, true},
                             {zakazka::typopravy, "N"},
                             {zakazka::imei, "12345678901234567"},
                             {zakazka::vyr_cislo, "ER-2001"},
                             {zakazka::termin, DateTime(QDate(2026, 3, 12), QTime(9, 29, 59))}});
    for (const char* report : {"V_PRIJFERP", "V_PRIJFERP2", "V_PRIJFERP5"}) {
        SCOPED_TRACE(report);
        ASSERT_TRUE(print(report, "26000420", pdf)) << dialogs.take().join('\n');
        const QString text = pdf_text(pdf);
        for (const char* shown : {"POKLADNICA", "Potraviny Zora", "12345678901234567", "ER-2001",
                                  "Povinná údržba", "12.03.2026 09:29:59"})
            EXPECT_THAT(text, Mentions(shown));
        EXPECT_THAT(codes(pdf), testing::Contains("CODE-128:26000420"));
    }
    // The loop ended with V_PRIJFERP5 in the file, so the sheet whose terms are checked is printed
    // anew.
    ASSERT_TRUE(print("V_PRIJFERP", "26000420", pdf));
    EXPECT_THAT(pdf_text(pdf), AllOf(Mentions("Podmienky servisu pokladníc"),
                                     Not(Mentions("Podmienky bežnej opravy"))));
    // Setting the variable to a folder keeps a copy to look at. QFile::copy() does not overwrite,
    // so a sheet already there stays as it was.
    if (const QString kept = qEnvironmentVariable("RAVIK_SCREENSHOTS"); !kept.isEmpty())
        QFile::copy(pdf, kept + "/register_sheet.pdf");
}

TEST_F(Sheets, AListPrintsTheRowsOfItsFilterInItsOrder) {
    // A third order makes both the filter and the order visible: 26000419 and 26000417 remain, the
    // higher number first, and their prices give 45 + 100 = 145.
    store_order("26000419", {{zakazka::firma, "Tretí"}, {zakazka::cena, 100}});
    Cursor& rows = opendbf(context, zakazka::table);
    rows.set_order("zakazka DESC");
    KeptDevices devices;
    Printing printing(devices);
    // Takes the place of the picker: checks what it is asked for, then chooses the list report and
    // a PDF file as its output.
    printing.choose = [&](const Context&, const QString& crepodaba, const QString& kinds) {
        EXPECT_EQ(crepodaba, "servrepo");
        EXPECT_EQ(kinds, "Z");
        return std::optional<ReportChoice>({"V_ZOZZAK", ReportChoice::Output::Pdf, pdf});
    };
    printing.e_reposa(context, rows, {"Z", "servrepo", "zakazka <> '26000418'", "bez druhej"});
    const QString text = pdf_text(pdf);
    EXPECT_LT(text.indexOf("26000419"), text.indexOf("26000417"));
    EXPECT_THAT(text, Not(Mentions("26000418")));
    EXPECT_THAT(text, Mentions("Počet zákaziek: 2"));
    EXPECT_THAT(text, Mentions("Spolu 145,00 €"));
    EXPECT_EQ(rows.filter(), "");  // The list keeps its own rows.
}

TEST_F(Sheets, TheMailedCopyGoesAsAPdfOfItsOneOrder) {
    SmtpServer server;
    settings.set(e_emcl, "smtp");
    settings.set(e_smsmai, server.host);
    settings.set(e_msport, QString::number(server.port()));
    settings.set(e_macc, "servis@example.sk");
    open(Opening::Show, "26000417");
    KeptDevices devices;
    Printing printing(devices);
    // The address in the reports makes Export send a mail; without one, as in the guarantor's test
    // below, Export writes the file that choose_file names.
    ASSERT_TRUE(printing.print(PrintAction::Export, order,
                               {"servrepo", "v_prijzak", "P", {}, "jan@example.sk"}))
        << dialogs.take().join('\n');
    const std::vector<ReceivedMail> mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_THAT(mails[0].recipients, testing::ElementsAre("jan@example.sk"));
    EXPECT_EQ(mails[0].headers["Subject"], "Servisný list 26000417");
    ASSERT_EQ(mails[0].attachments.size(), 1);
    // The attachment goes through a file because pdf_text() reads from a path.
    write_file(pdf, mails[0].attachments.first());
    EXPECT_THAT(pdf_text(pdf), Mentions("Šťastný Ľubomír"));
    EXPECT_THAT(pdf_text(pdf), Not(Mentions("Druhý")));

    // A recipient the server turns down makes the print fail, with one message that names the
    // address.
    ASSERT_FALSE(printing.print(PrintAction::Export, order,
                                {"servrepo", "v_prijzak", "P", {}, "refused@example.sk"}));
    EXPECT_THAT(dialogs.take(), testing::ElementsAre(Mentions("refused@example.sk")));
}

TEST_F(Sheets, ThePrinterComesFromTheSettingsAndAnXpsPrinterWritesAFile) {
    open(Opening::Show, "26000417");
    KeptDevices devices;
    Printing printing(devices);
    const FormReports reports{"servrepo", "v_prijzak", "P", {}, {}};
    // The order form asks by v_protaz, which is off, and prints on the sheet printer.
    for (const auto& [name, prompt] :
         {std::pair(" ", true), std::pair("Microsoft xps writer", false)}) {
        // A blank name is trimmed to an empty one and brings up the prompt. "Microsoft xps writer"
        // still counts as an ordinary printer, unlike the name set after the loop.
        settings.set(e_prdlpr, name);
        ASSERT_TRUE(printing.print(PrintAction::Print, order, reports));
        EXPECT_EQ(devices.printers.back().name, QString(name).trimmed());
        EXPECT_EQ(devices.printers.back().prompt, prompt);
    }
    // Emptied so that the check below proves that no printer was used and the sheet went to a
    // file.
    devices.printers.clear();
    // The xpsprint folder is expected under the home folder, so HOME is pointed at the test's
    // program folder.
    qputenv("HOME", program.path().toUtf8());
    settings.set(e_prdlpr, "Microsoft XPS Document Writer");
    ASSERT_TRUE(printing.print(PrintAction::Print, order, reports));
    EXPECT_TRUE(devices.printers.empty());
    const QStringList written = list_files(program / "xpsprint", "*.pdf");
    ASSERT_EQ(written.size(), 1);
    EXPECT_THAT(pdf_text(written[0]), Mentions("Šťastný Ľubomír"));
}

TEST_F(Sheets, BadInputGivesOneMessageAndNoFile) {
    const QString folder_copies = program / "MYREPORTS";
    make_folder(folder_copies);
    // The catalogue knows this report but no layout file exists for it, which is the first case
    // below.
    database_of(context, servrepo::table)
        .insert(servrepo::table,
                {{servrepo::report1, "V_CHYBA"}, {servrepo::cielalias, "zakazxx"}});
    store_order("26000420", {{zakazka::lfiserp, true}, {zakazka::typopravy, "N"}});
    // The files in MYREPORTS are taken before the supplied layouts of the same name, which print
    // well in the tests above. The first cannot be read as a layout; the second can, but names a
    // column that does not exist.
    write_file(folder_copies + "/V_PRIJZEM.FRX", "detail 10\n  rectangle 0 0 : x\n");
    write_file(folder_copies + "/V_PRIJZAK2.FRX",
               "detail 10\n  field 0 0 50 5 : ALLTRIM(neznamy_stlpec)\n");
    struct Case {
        const char* report;
        const char* order;
        QString target;
        const char* message;
    };
    const Case cases[] = {
        {"V_CHYBA", "26000417", pdf, "Neexistuje výstupná zostava 'V_CHYBA.FRX'"},
        {"V_PRIJZEM", "26000417", pdf, "V_PRIJZEM.FRX"},
        {"V_PRIJZAK2", "26000417", pdf, "neznamy_stlpec"},
        {"V_PRIJZAK", "99999999", pdf, "Zákazka 99999999 neexistuje."},
        {"V_PRIJZAK", "26000417", folder / "chyba/list.pdf", "list.pdf"},
        // A sheet of the other form: it would miss what that form gives it.
        {"V_PRIJZAK", "26000420", pdf,
         "Zostava V_PRIJZAK nie je zostavou zákazky 26000420: jej formulár „Servisný list - "
         "fiskálna pokladnica“ tlačí V_PRIJFERP, V_PRIJFERP2, V_PRIJFERP5"},
        {"v_prijferp", "26000417", pdf, "jej formulár „Servisný list“ tlačí V_PRIJZAK, V_PRIJZQR"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.report);
        EXPECT_FALSE(print(bad.report, bad.order, bad.target));
        const QStringList messages = dialogs.take();
        // An ASSERT, because messages[0] below needs an entry. Exactly one is allowed, so a fault
        // may not be reported again further up.
        ASSERT_EQ(messages.size(), 1) << messages.join('\n');
        EXPECT_THAT(messages[0], Mentions(bad.message));
        // The cases share a target, so a file left behind by one of them would fail the later ones
        // too.
        EXPECT_FALSE(QFile::exists(bad.target));
    }
}

TEST_F(Sheets, TheOrderFormPrintsItsGuarantorsVariantAndMailsThePlainCopy) {
    add_guarantor({{v_garant::langtlac, "HU"}, {v_garant::prijtext, "Záruka podľa garanta."}});
    database.update(zakazka::table, {{zakazka::id_garant, "SAM"}}, zakazka::zakazka == "26000417");
    // The variant is no row of the catalogue: it is the form's report, found as a plain file.
    make_folder(program / "ZOSTAVY");
    // The variant is the supplied sheet with the signature caption replaced, so that caption tells
    // which of the two was printed. If the supplied caption changes, the replacement finds nothing
    // and the check below fails.
    write_file(program / "ZOSTAVY/V_PRIJZAK_HU.FRX",
               QString::fromUtf8(read_file(source_path("resources/reports/V_PRIJZAK.FRX")))
                   .replace("PODPIS ZÁKAZNÍKA", "AZ ÜGYFÉL ALÁÍRÁSA")
                   .toUtf8());
    open(Opening::Show, "26000417");
    order.row().set_filter("zakazka >= '2'");  // Both orders: the sheet must still show one.

    KeptDevices devices;
    Printing printing(devices);
    printing.choose_file = [&](const QString&) { return pdf; };
    settings.set(e_prdlpr, "Pult");
    // The setting asks for the printer dialog, yet the form prints without it, so prompt is false
    // while the setting reads true again afterwards.
    settings.set(e_protaz, true);
    const FormReports reports{"servrepo", "v_prijzak", "P", {}, {}};
    ASSERT_TRUE(printing.print(PrintAction::Print, order, reports)) << dialogs.take().join('\n');
    ASSERT_EQ(devices.printed.size(), 1);
    EXPECT_EQ(devices.printers[0].name, "Pult");
    EXPECT_FALSE(devices.printers[0].prompt);
    EXPECT_TRUE(settings[e_protaz]);  // Switched for the print only.
    // The kept document is written out only now, after printing has returned, so it must hold its
    // data by itself.
    write_pdf(devices.printed[0], pdf);
    EXPECT_THAT(pdf_text(pdf), Mentions("Záruka podľa garanta."));
    EXPECT_THAT(pdf_text(pdf), Mentions("AZ ÜGYFÉL ALÁÍRÁSA"));
    EXPECT_THAT(pdf_text(pdf), Not(Mentions("Druhý")));

    // With no address given, the export goes to the file from choose_file, over the print that was
    // checked above.
    ASSERT_TRUE(printing.print(PrintAction::Export, order, reports));
    EXPECT_THAT(pdf_text(pdf), Mentions("zaslaná elektronicky"));
    EXPECT_THAT(pdf_text(pdf), Not(Mentions("Druhý")));

    // From here on the sheet is printed as text, which reaches the devices as raw pieces through
    // print_raw().
    settings.set(e_prdldos, true);
    ASSERT_TRUE(printing.print(PrintAction::Print, order, reports));
    // The pieces are joined first because an order number of eight characters may lie across two
    // pieces of ten bytes.
    const QByteArray sent =
        std::accumulate(devices.pieces.begin(), devices.pieces.end(), QByteArray());
    // The last piece is set apart: it may have another length, and it carries the bell and the
    // final form feed.
    EXPECT_TRUE(std::ranges::all_of(std::span(devices.pieces).first(devices.pieces.size() - 1),
                                    [](const QByteArray& piece) { return piece.size() == 10; }));
    EXPECT_TRUE(devices.pieces.back().contains('\a') && devices.pieces.back().endsWith('\f'));
    EXPECT_TRUE(sent.contains("26000417"));
    EXPECT_FALSE(sent.contains("26000418"));
}

TEST_F(Sheets, ARegistersSheetNamesItsGuarantorOnlyForAWarrantyRepair) {
    add_guarantor({{v_garant::langtlac, "HU"}, {v_garant::prijtext, "Záruka podľa garanta."}});
    make_folder(program / "ZOSTAVY");
    write_file(program / "ZOSTAVY/V_PRIJFERP_HU.FRX",
               QString::fromUtf8(read_file(source_path("resources/reports/V_PRIJFERP.FRX")))
                   .replace("POKLADNICA", "PÉNZTÁRGÉP")
                   .toUtf8());
    KeptDevices devices;
    Printing printing(devices);
    const FormReports reports{"servrepo", "v_prijferp", "F", {}, {}};
    // An order changed from a warranty repair keeps its guarantor, hidden.
    store_order("26000420", {{zakazka::lfiserp, true},
                             {zakazka::id_garant, "SAM"},
                             {zakazka::imei, "12345678901234567"}});
    open(Opening::Show, "26000420");
    // The guarantor stays stored in the order throughout; the type alone decides. With "B" the
    // plain sheet is printed, with "Z" the variant and the guarantor's text.
    for (const auto& [type, named] : {std::pair{"B", false}, {"Z", true}}) {
        SCOPED_TRACE(type);
        database.update(zakazka::table, {{zakazka::typopravy, QString(type)}},
                        zakazka::zakazka == "26000420");
        // The form is already open, so it must read the order again to see the type just written
        // to the database.
        order.refreshrecord();
        devices.printed.clear();
        ASSERT_TRUE(printing.print(PrintAction::Preview, order, reports))
            << dialogs.take().join('\n');
        ASSERT_EQ(devices.printed.size(), 1);
        write_pdf(devices.printed[0], pdf);
        const QString text = pdf_text(pdf);
        EXPECT_EQ(text.contains("Záruka podľa garanta."), named);
        EXPECT_EQ(text.contains("PÉNZTÁRGÉP"), named);
        EXPECT_EQ(text.contains("POKLADNICA"), !named);
    }
}

TEST_F(Sheets, TheSheetChosenInThePickerIsTheGuarantorsVariantEachTime) {
    add_guarantor({{v_garant::langtlac, "HU"}});
    database.update(zakazka::table, {{zakazka::id_garant, "SAM"}}, zakazka::zakazka == "26000417");
    make_folder(program / "ZOSTAVY");
    write_file(program / "ZOSTAVY/V_PRIJZAK_HU.FRX",
               QString::fromUtf8(read_file(source_path("resources/reports/V_PRIJZAK.FRX")))
                   .replace("PODPIS ZÁKAZNÍKA", "AZ ÜGYFÉL ALÁÍRÁSA")
                   .toUtf8());
    open(Opening::Show, "26000417");
    KeptDevices devices;
    Printing printing(devices);
    // The picker returns the plain name V_PRIJZAK, so the guarantor's variant has to be found
    // after the choice.
    printing.choose = [&](const Context&, const QString&, const QString&) {
        return std::optional<ReportChoice>({"V_PRIJZAK", ReportChoice::Output::Pdf, pdf});
    };
    const FormReports reports{"servrepo", "v_prijzak", "P", {}, {}};
    // The second round shows that the first left nothing behind that changes the choice. The file
    // is removed in between, so an old copy cannot pass for a new one.
    for (int time = 1; time <= 2; ++time) {
        QFile::remove(pdf);
        ASSERT_TRUE(printing.print(PrintAction::Choose, order, reports))
            << dialogs.take().join('\n');
        EXPECT_THAT(pdf_text(pdf), Mentions("AZ ÜGYFÉL ALÁÍRÁSA")) << time;
    }
}

TEST_F(Sheets, AnOrdersLabelGoesToTheLabelPrinterWithoutAskingOrTextMode) {
    add_guarantor({{v_garant::langtlac, "HU"}});
    database.update(zakazka::table, {{zakazka::id_garant, "SAM"}}, zakazka::zakazka == "26000417");
    open(Opening::Show, "26000417");
    FormReports reports{"servrepo", "V_LBZEAN", "P2", {}, {}};
    // The reports name their own printer, which takes the place of the one in the settings. Text
    // mode is switched on as well and must have no effect on a label, so `pieces` stays empty.
    reports.printer = "Etikety";
    settings.set(e_prdldos, true);
    // A label printer that is not there is reported, and the printer dialog chooses.
    const std::tuple<bool, const char*, bool, QStringList> cases[] = {
        {true, "Etikety", false, {}},
        {false,
         "",
         true,
         {"Pri nastavení tlačiarne na tlač etikiet \"Etikety\" sa vyskytla chyba. Kód chyby: "
          "1801"}},
    };
    for (const auto& [is_there, printer, prompt, told] : cases) {
        SCOPED_TRACE(printer);
        KeptDevices devices;
        if (!is_there)
            devices.missing << "Etikety";
        Printing printing(devices);
        // Set anew for each case, so the second does not rest on what the first left. Both
        // settings must read the same after the print, although the label goes elsewhere and
        // without asking.
        settings.set(e_protaz, true);
        settings.set(e_prdefa, "Kancelária");
        ASSERT_TRUE(printing.print(PrintAction::Print, order, reports));
        EXPECT_EQ(dialogs.take(), told);
        ASSERT_EQ(devices.printed.size(), 1);
        EXPECT_TRUE(devices.pieces.empty());
        EXPECT_EQ(devices.printers[0].name, printer);
        EXPECT_EQ(devices.printers[0].prompt, prompt);
        EXPECT_EQ(settings[e_prdefa], "Kancelária");
        EXPECT_TRUE(settings[e_protaz]);
        write_pdf(devices.printed[0], pdf);
        EXPECT_THAT(pdf_text(pdf), Mentions("26000417"));
    }
}

}  // namespace
}  // namespace ravik
