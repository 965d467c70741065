/*
 * Prints QR labels and the scanner command sheet to PDF files and reads the codes back from the
 * rendered pages, so the tests judge what a scanner would see. Both tests build the expected texts
 * first and compare them with scanned(), which needs the programs `pdftoppm` and `zbarimg`.
 */
#include "print/otlac.h"
#include "print/qr_labels.h"
#include "schema/order_sides.h"
#include "schema/reports.h"
#include "schema/service_staff.h"
#include "support/files.h"
#include "support/forms/order_test.h"
#include "support/frame/company_test.h"
#include "support/processes.h"
#include "support/testing.h"

#include <QImage>

namespace ravik {
namespace {

using testing::UnorderedElementsAreArray;

class QrLabels : public CompanyTest {
protected:
    /// What a hand scanner reads, held over one code after another: the pages of the PDF file cut
    /// into cells of `width` by `height` mm from the page's corner, each shown to `zbarimg`.
    QStringList scanned(const QString& pdf, double width, double height) const {
        constexpr int dpi = 200;
        run("pdftoppm", {"-r", QString::number(dpi), "-png", pdf, folder / "page"});
        // Converts millimetres to whole pixels, rounding down: 50 mm at 200 dpi is 393.7 and gives
        // 393.
        const auto pixels = [](double mm) { return int(mm * dpi / 25.4); };
        QStringList codes;
        // Takes up whatever page images lie in the folder, so call scanned() once per test; pages
        // left by an earlier call would be read again.
        for (const QString& name : QDir(folder.path()).entryList({"page*.png"})) {
            const QImage page(folder / name);
            for (int top = 0; top < page.height(); top += pixels(height)) {
                for (int left = 0; left < page.width(); left += pixels(width)) {
                    page.copy(left, top, pixels(width), pixels(height)).save(folder / "cell.png");
                    const QString out = run("zbarimg", {"-q", folder / "cell.png"}).out;
                    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
                        codes << line.section(':', 1);
                }
            }
        }
        return codes;
    }

    NoDevices devices;
    const TempFolder folder;
};
ON_BOTH_ENGINES(QrLabels);

TEST_P(QrLabels, EachIssuedCodeIsStoredOnceAndItsPrintedLabelReadsBackToIt) {
    settings.set(v_qrweb, "https://servis.example/stav");
    const QStringList codes = issue_qr_codes(context, 5);
    ASSERT_EQ(codes.size(), 5);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 5);
    EXPECT_EQ(database.count(_qrcodes::table), 5);
    EXPECT_EQ(database.select_first(_qrcodes::table)->get(_qrcodes::username), "admin");

    // Three of the five codes are printed, so a label for a code that was not passed in would show
    // up as an extra.
    ASSERT_TRUE(print_qr_labels(context, devices, codes.mid(0, 3), folder / "labels.pdf"))
        << dialogs.take().join('\n');
    QStringList expected;
    for (const QString& code : codes.mid(0, 3))
        expected << "https://servis.example/stav?id_www=" + code + "_et";
    // The order on the page is free, but a missing, extra or doubled label fails.
    EXPECT_THAT(scanned(folder / "labels.pdf", 50, 30), UnorderedElementsAreArray(expected));
}

TEST_P(QrLabels, TheCommandSheetHoldsEveryCommandOfTheCompanyReadably) {
    add_logistics_staff(database);
    QStringList expected;
    for (const ScannerCommand& command : scanner_commands(context))
        expected << command.code;
    // The sheet is compared with the same list that scanner_commands() gives, so a command absent
    // from both would go unnoticed without these fixed examples.
    for (const char* command : {"CMD_LOC_A01_S_PP", "CMD_LOC_A01_S_NV", "CMD_AUT_A01_A_XY",
                                "CMD_TEC_A01_T_XY", "CMD_TMP_B02", "CMD_CMD_SAVE"})
        EXPECT_TRUE(expected.contains(command)) << command;
    ASSERT_TRUE(print_command_sheet(context, devices, folder / "sheet.pdf"))
        << dialogs.take().join('\n');
    // Each code lies within a cell of 60 by 50 mm counted from the corner of the sheet.
    EXPECT_THAT(scanned(folder / "sheet.pdf", 60, 50), UnorderedElementsAreArray(expected));
}

}  // namespace
}  // namespace ravik
