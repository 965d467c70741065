/*
 * Renders layouts over rows held in memory and checks the result as character grids, PDFs, printed
 * pages and saved layouts. The text tests compare whole pages, with a form feed between them. The
 * PDF tests run pdftotext, pdftoppm, pdfinfo and zbarimg on the output, so those programs must be
 * installed. Saving is judged by reading the layout back.
 */
#include "platform/expr/settings_scope.h"
#include "platform/report/render.h"
#include "support/files.h"
#include "support/processes.h"
#include "support/scripted.h"
#include "support/testing.h"

#include <QPrinter>

namespace ravik {
namespace {

// The fixture is itself the source of rows: tests fill it with add_row and pass *this to the
// renderer, which asks for count and row.
class Reports : public testing::Test, public ReportRows {
protected:
    qsizetype count() const override { return std::ssize(rows); }
    // Builds a new scope in place of the previous one, so a reference to an earlier row is dead
    // once another row is asked for.
    const Scope& row(qsizetype index) override { return scope.emplace(rows.at(index), clock); }

    void add_row(const QMap<QString, Value>& values) {
        Settings& added = rows.emplace_back();
        for (const QString& name : values.keys())
            added.set(name, values[name]);
    }
    // One row for the sheet layout. The name ends in blanks, which must not disturb the printed
    // text.
    void add_order(const QString& fault) {
        add_row({{"cislo", "26000417"},
                 {"datum", QDate(2026, 3, 10)},
                 {"meno", "Ľubomír Šťastný, Žiar nad Hronom     "},
                 {"cena", 1234.5_d},
                 {"porucha", fault}});
    }

    // The grid is measured in characters. The name T.FRX opens no file; it serves the error
    // messages.
    QString text_of(const QString& layout, QSize grid) {
        return render_text(parse_layout(layout, "T.FRX"), *this, grid);
    }
    QString pdf_text() const { return run("pdftotext", {"-layout", pdf, "-"}).out; }
    // Reads the codes of the first page, at 200 dpi, as lines of the form TYPE:content. The image
    // stays in the folder as page.png, where a caller can look at its pixels.
    QStringList codes_in_pdf() const {
        run("pdftoppm", {"-r", "200", "-png", "-singlefile", pdf, folder / "page"});
        return run("zbarimg", {"-q", folder / "page.png"}).out.split('\n', Qt::SkipEmptyParts);
    }

    const QString sheet_path = source_path("tests/platform/report/sheet.frx");
    const TempFolder folder;
    // Built from folder, so it has to be declared after it.
    const QString pdf = folder / "out.pdf";
    std::vector<Settings> rows;
    ScriptedClock clock;
    std::optional<SettingsScope> scope;
};

TEST_F(Reports, ASheetIsReadableByPeopleAndScanners) {
    add_order("Nejde zapnúť.");
    const ReportDocument document = render(load_layout(sheet_path), *this);
    write_pdf(document, pdf, "Servisný list");

    for (const char* text : {"Ľubomír Šťastný, Žiar nad Hronom", "1 234,50", "Nejde zapnúť.",
                             "vyžaduje súhlas", "Strana 1 z 1"})
        EXPECT_THAT(pdf_text(), Mentions(text));
    // The fault text is short, so nothing runs over and the continuation mark must not appear.
    EXPECT_THAT(pdf_text(), Not(Mentions("pokračovanie")));
    EXPECT_THAT(codes_in_pdf(),
                testing::UnorderedElementsAre("CODE-128:26000417",
                                              "QR-Code:https://example.org/?id_www=26000417"));
    ASSERT_TRUE(page_image(document, 0, 150).save(folder / "preview.png"));
    EXPECT_THAT(run("zbarimg", {"-q", folder / "preview.png"}).out, Mentions("CODE-128:26000417"));
}

TEST_F(Reports, AGrowingFieldRunsOverPagesAndLosesNothing) {
    QStringList words;
    for (int number = 0; number < 2000; ++number)
        words << QString("slovo%1").arg(number);
    add_order(words.join(' '));
    write_pdf(render(load_layout(sheet_path), *this), pdf);

    const QString text = pdf_text();
    // Comparing the whole list in order shows that no word was lost, repeated or moved at a page
    // break.
    EXPECT_EQ(text.split(QRegularExpression("\\s+")).filter("slovo"), words);
    EXPECT_GT(text.indexOf("Podpis zákazníka"), text.indexOf(words.back()));
    // The long field has to start on the first page instead of moving as a whole to the next.
    EXPECT_THAT(text.section('\f', 0, 0), Mentions("slovo0 "));
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    const qsizetype pages = text.count('\f');
    EXPECT_GE(pages, 3);
    EXPECT_EQ(text.count("pokračovanie"), pages - 1);
    EXPECT_THAT(text, Mentions(QString("Strana 1 z %1").arg(pages)));
}

// The first field is 4 wide, so its text wraps into three lines and it grows by two rows. The box
// goes from 4 rows to 6, the label below moves from row 2 to row 4, and the summary follows. The
// second field does not grow: it is cut at 6 characters, the last of them a > that marks the cut.
TEST_F(Reports, GrowthPushesWhatIsBelowAndStretchesFrames) {
    add_row({{"popis", "aaa bbb ccc"}});
    EXPECT_EQ(text_of(R"(page 14 20
                         detail 5
                           box 0 0 14 4
                           field 1 1 4 1 grow : popis
                           field 7 1 6 1 : popis
                           label 1 2 12 1 right : "pod"
                         summary 1
                           label 0 0 9 1 : "koniec")",
                      {14, 20}),
              "--------------\n|aaa   aaa b>|\n|bbb         |\n|ccc         |\n|         pod|\n"
              "--------------\n\nkoniec\n");
}

// The footer leaves six of the seven rows. The P group takes five, and the V header moves to the
// next page rather than stand alone in the sixth. The group total starts again at V (6, then 10)
// while the other runs on to 16. The first page's footer prints P, the row that was last on it,
// although V is next.
TEST_F(Reports, GroupsAndTotalsFollowTheRowsOverPages) {
    for (const auto& [state, price] : {std::pair("P", 1), {"P", 2}, {"P", 3}, {"V", 10}})
        add_row({{"stav", state}, {"cena", price}});
    EXPECT_EQ(text_of(R"(page 20 7
                         total skupina per=stav : cena
                         total spolu : cena
                         group-header 1 : stav
                           field 0 0 9 1 : stav
                         detail 1
                           field 0 0 6 1 right decimals=2 : cena
                         group-footer 1 : stav
                           field 0 0 20 1 : stav + ' = ' + AMOUNT(skupina)
                         summary 1
                           field 0 0 9 1 : spolu
                         page-footer 1
                           field 0 0 9 1 : stav + STR(_pageno, 2))",
                      {20, 7}),
              "P\n  1,00\n  2,00\n  3,00\nP = 6,00\n\nP 1\n\fV\n 10,00\nV = 10,00\n16\n\n\nV 2\n");
}

TEST_F(Reports, TheCallerHearsOfEachPageAndChoosesTheDateFormat) {
    for (int day = 1; day <= 3; ++day)
        add_row({{"datum", QDate(2026, 3, day)}});
    QStringList heard;
    const RenderOptions options{.date_format = "yyyy.MM.dd",
                                .listener = [&](int page, qsizetype rows_done) {
                                    // The second number counts the rows done so far over all
                                    // pages, not those on this page: 2, then 3.
                                    heard << QString("%1:%2").arg(page).arg(rows_done);
                                }};
    const ReportLayout layout = parse_layout("page 10 2\ndetail 1\nfield 0 0 10 1 : datum", "T");
    EXPECT_EQ(render_text(layout, *this, {10, 2}, options),
              "2026.03.01\n2026.03.02\n\f2026.03.03\n");
    EXPECT_THAT(heard, ElementsAre("1:2", "2:3"));
}

// A number cut short would read as a different number, so it is printed smaller but whole. A text
// may lose its end, which the ellipsis shows.
TEST_F(Reports, ANumberShrinksWhereATextIsCut) {
    add_row({});
    const ReportLayout layout = parse_layout("detail 9\nfield 0 0 15 4 decimals=2 : 12345678.9\n"
                                             "field 0 5 15 4 : 'Veľmi dlhé meno zákazníka'",
                                             "T");
    write_pdf(render(layout, *this), pdf);
    EXPECT_THAT(pdf_text(), testing::AllOf(Mentions("12 345 678,90"), Mentions("Veľmi"),
                                           Mentions("…"), Not(Mentions("zákazníka"))));
}

// Labels start at column 1 and, with a pitch of 4, at column 5. Five lines hold two rows of height
// 2, so four labels fit on a page and the fifth opens the next.
TEST_F(Reports, LabelsFillTheSheetRowByRow) {
    for (int number = 1; number <= 5; ++number)
        add_row({{"n", number}});
    EXPECT_EQ(text_of("page 10 5 left=1 labels=2 pitch=4\ndetail 2\nfield 0 0 3 1 : n", {10, 5}),
              " 1   2\n\n 3   4\n\f 5\n");
}

TEST_F(Reports, APrinterGetsThePaperAndTheCopies) {
    add_row({{"ean", "858000000001"}});
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder / "logo.png"));
    const ReportLayout label = parse_layout("page 62 29 labels=1\ndetail 29\n"
                                            "barcode 8 3 46 14 type=ean : ean\n"
                                            "picture 0 20 62 9 right : 'LOGO.PNG'",
                                            "L.LBX");
    // The layout says LOGO.PNG and the file is logo.png, so pictures are looked up without regard
    // to case.
    const ReportDocument document = render(label, *this, {.picture_folder = folder.path()});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(pdf);
    print_document(document, printer, 2);

    // The paper is 62 by 29 mm: 62 / 25.4 * 72 is about 176 points and 29 gives about 82. One page
    // in two copies makes two pages.
    EXPECT_THAT(run("pdfinfo", {pdf}).out.simplified(),
                testing::AllOf(Mentions("Pages: 2"), Mentions("176 x 82 pts")));
    // The layout gives twelve digits and the scanner adds a check digit, hence the match on a
    // part. This call also writes the page.png read next, so it must come first.
    EXPECT_THAT(codes_in_pdf(), ElementsAre(Mentions("EAN-13:858000000001")));
    const QImage page(folder / "page.png");
    // The picture is twice as wide as high. In a frame 62 by 9 it becomes 18 by 9 and stands at
    // the right edge, which leaves the middle of the page white.
    EXPECT_EQ(page.pixelColor(page.width() - 10, page.height() - 10), Qt::red);
    EXPECT_EQ(page.pixelColor(page.width() / 2, page.height() - 10), Qt::white);
}

TEST_F(Reports, SavingChangesOnlyWhatWasEdited) {
    ReportLayout layout = load_layout(sheet_path);
    QFile original(sheet_path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // A layout that was not edited must give back the text of its file character for character.
    EXPECT_EQ(layout_text(layout), QString::fromUtf8(original.readAll()));

    layout.header.expr = "DEVICE=Tlačiareň: 1\nORIENTATION=1";
    layout.header.supexpr = "      30";
    layout.shift_fields(30);
    save_layout(layout, folder / "A.FRX");
    ReportLayout saved = load_layout(folder / "a.frx");
    EXPECT_THAT(folder.files(), ElementsAre("A.FRT", "A.FRX"));
    EXPECT_EQ(saved.header.expr, layout.header.expr);
    EXPECT_EQ(saved.header.supexpr, "      30");
    // The orientation set in the header text turns the page on its side: 297 by 210 mm, in
    // hundredths of a millimetre.
    EXPECT_EQ(saved.header.page_size(), QSize(29700, 21000));
    EXPECT_EQ(saved.objects()[0]->vpos, 0);
    EXPECT_EQ(saved.objects()[1]->vpos, 1030);

    // The incomplete expression must be refused before the file is touched; the load after it
    // shows that the earlier save is still whole.
    saved.objects()[1]->expr = "1 +";
    EXPECT_THROW(save_layout(saved, folder / "A.FRX"), ReportError);
    EXPECT_NO_THROW(load_layout(folder / "A.FRX"));
}

TEST_F(Reports, WhatIsSavedReadsBackAsItWas) {
    // Each line of a layout as it was read: its name, its options and its expression.
    const auto read_lines = [](const ReportLayout& layout) {
        QStringList lines;
        const auto add = [&](const QString& name, const LayoutLine& line) {
            lines << name + " [" + line.options.join("] [") + "] : " + line.expr;
        };
        for (const NamedLine& style : layout.styles)
            add("style " + style.name, style);
        for (const ReportBand& band : layout.bands) {
            add(keyword_of(band.type), band);
            for (const ReportObject& object : band.objects)
                add(keyword_of(object.objtype), object);
        }
        return lines;
    };
    // Names and options that break when written back without care: blanks, an equals sign or < in
    // a style name, an empty name, a tab or a closing blank in a condition, and a carriage return
    // inside an expression.
    const char* const layouts[] = {
        "style \"a i<\" bold\ndetail 1 \"a i<\"\n",
        "style \"p q=r\" bold\ndetail 1 \"p q=r\"\n",
        "style \"\" bold\ndetail 1\n",
        "style x \"when=cena > 1 .AND. cena < 9\"\ndetail 1 x\n",
        "detail 1 \"when=cena\t>1\"\n",
        "detail 1\nfield 0 0 10 1 \"when=cena>1 \" : 'a'\r+'b'\n",
    };
    for (const char* text : layouts) {
        const ReportLayout layout = parse_layout(text, "T.FRX");
        const QString saved = layout_text(layout);
        ReportLayout again;
        ASSERT_NO_THROW(again = parse_layout(saved, "T.FRX")) << saved.toStdString();
        EXPECT_EQ(read_lines(again), read_lines(layout)) << saved.toStdString();
    }
}

TEST_F(Reports, FaultsNameTheLayoutAndTheLine) {
    add_row({{"meno", "Žofia"}});
    // Each line is placed second, after the detail line, so each message must say riadok 2. Some
    // faults show while parsing and others only with a row at hand, such as the EAN made of a
    // name, so parsing and rendering run together.
    const std::pair<const char*, const char*> cases[] = {
        {"circle 0 0 1 1", "„circle“"},
        {"field 0 0 5", "nie je úplný"},
        {"field 0 0 -5 5 : 1", "záporný"},
        {"field 0 0 5 5 tucne : 1", "„tucne“"},
        {"field 0 0 5 5 when=\"1 : 1", "úvodzovky"},
        {"field 0 0 5 5 : meno +", "„meno +“"},
        {"field 0 0 5 5 : UPPER(priezvisko)", "„UPPER(priezvisko)“"},
        {"barcode 0 0 50 5 type=ean : meno", "„Žofia“"},
        {"picture 0 0 5 5 : 'nie.png'", "nie.png"},
        {"style a a", "„a“"},
        {"total t per=nic : 1", "„nic“"},
    };
    for (const auto& [line, complaint] : cases) {
        const QString layout = QString("detail 10\n") + line;
        EXPECT_THAT(error_of<ReportError>([&] { render(parse_layout(layout, "T.FRX"), *this); }),
                    testing::AllOf(Mentions("T.FRX, riadok 2"), Mentions(complaint)));
    }
    // Each has a part taller than its page. Moving it to a new page would never make it fit, so
    // rendering has to stop with an error instead of adding pages for ever.
    for (const char* endless : {"detail 400\nqr 0 0 400 400 : 'x'", "page-header 300\ndetail 5",
                                "page 9 9 labels=1\ndetail 10"}) {
        EXPECT_THAT(error_of([&] { render(parse_layout(endless, "T.FRX"), *this); }),
                    Mentions("nezmestí"));
    }
}

TEST_F(Reports, AFailureLeavesNoFile) {
    const ReportLayout layout = load_layout(sheet_path);
    // No row has been added yet, and a report without rows is an error. The call after it has a
    // row and fails on the missing folder instead.
    EXPECT_THROW(write_pdf(render(layout, *this), pdf), ReportError);
    add_order("x");
    EXPECT_THROW(write_pdf(render(layout, *this), folder / "missing/out.pdf"), FileError);
    EXPECT_THAT(folder.files(), IsEmpty());
}

}  // namespace
}  // namespace ravik
