/*
 * Opens the about box through the form registry and reads its visible text, then fills the list of
 * versions behind it without a window. The fixture puts four applications into the program
 * database, and both the box and the list draw on them. The download is replaced by a function
 * that writes a small published list, so the tests need no network.
 */
#include "frame/ui/about_window.h"

#include "platform/core/version.h"
#include "platform/os/files.h"
#include "schema/frame_tables.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

namespace ravik {
namespace {

class AboutBox : public LocalCompanyTest {
protected:
    AboutBox() {
        register_about(registry);
        Database& program_db = oapp.program_database();
        // "Kniha" has no program, which gives the version list an entry to pass over.
        for (const auto& [letter, name, program] :
             {std::tuple{"U", "Účtovníctvo", "ucto"}, std::tuple{"V", "Servis", "servis"},
              std::tuple{"K", "Kniha", ""}, std::tuple{"O", "Ostatné", "ostatne"}})
            program_db.insert(e_zozapl::table, {{e_zozapl::oznacenie, letter},
                                                {e_zozapl::popis, name},
                                                {e_zozapl::stprogram, program}});
    }
    FormRegistry registry;
};

TEST_F(AboutBox, NamesTheRunningModule) {
    ModalUser user;
    // The steps are queued before the form opens, because open() returns only after the window has
    // closed.
    user.then([](QWidget& window) {
        screenshot(window, "about");
        click(window, "Koniec");
    });
    registry.open("ABOUT", context);
    ASSERT_EQ(user.seen.size(), 1);
    EXPECT_THAT(user.seen[0], Mentions("RAVIK"));
    EXPECT_THAT(user.seen[0], Not(Mentions("3.7"))) << "no version but that of the build";
    EXPECT_THAT(user.seen[0], Mentions("Servis"));
    EXPECT_THAT(user.seen[0], Mentions(version())) << "as --version says";
    EXPECT_THAT(user.seen[0], Mentions(date_text(oapp.caktver_dat)));
    EXPECT_TRUE(oapp.caktver_dat.isValid());
    EXPECT_THAT(user.seen[0], Mentions("Prostredie :  Qt 6."));
}

TEST_F(AboutBox, TakesWhatItIsGiven) {
    ModalUser user;
    user.types("{Escape}");
    // The lower-case name finds the form registered as ABOUT, and the four arguments appear in the
    // box.
    registry.open("about", context, {"Sklad", "3.7.12", "01.12.2026", "RAVIK Sklad"});
    ASSERT_EQ(user.seen.size(), 1);
    for (const char* shown : {"Sklad", "3.7.12", "01.12.2026", "RAVIK Sklad"})
        EXPECT_THAT(user.seen[0], Mentions(shown));
}

TEST_F(AboutBox, TheVersionListSkipsTheCatalogueAndMatchesThePublishedPackages) {
    write_file(program / "servis", QByteArray(1234, 'x'));
    int downloads = 0;
    // Stands in for the download and counts its calls. Its lines show the variety to be read: a
    // name with or without quotes, and an empty version.
    Overzie versions(context, [&](const QString& local) {
        ++downloads;
        write_file(local,
                   "\"servis_1.cab\";01.12.2026;3.7.12;5000\r\nravikpak.exe;02.12.2026;3.7.1;77\r\n"
                   "vzost_1.cab;03.12.2026;;12\r\n");
        return true;
    });
    // With this off, the list is built from the catalogue and the local files alone, so the
    // counter must stay at 0.
    versions.lftp = false;
    versions.zistiverzie();
    EXPECT_EQ(downloads, 0);
    QStringList files;
    for (const VersionRow& row : versions.appl)
        files << row.subor;
    // A program is followed by the .APP named after its letter: "V" with "servis" gives "servis"
    // and "VZOST.APP".
    EXPECT_EQ(files.mid(0, 4), (QStringList{"ucto", "UZOST.APP", "servis", "VZOST.APP"}));
    EXPECT_EQ(versions.appl.size(), 14u);
    EXPECT_EQ(versions.appl[2].isize, 1234);
    EXPECT_TRUE(versions.appl[2].wverzia.isEmpty());

    versions.lftp = true;
    versions.zistiverzie();
    // "servis_1.cab" is matched to the row "servis", and "vzost_1.cab" to "VZOST.APP" further
    // down.
    EXPECT_EQ(versions.appl[2].wverzia, "3.7.12");
    EXPECT_EQ(versions.appl[2].wdatum, QDate(2026, 12, 1));
    EXPECT_EQ(versions.appl[3].wsize, 12) << "a package without a version stands for an .app";
    ASSERT_TRUE(versions.wwwverzie);
    // The published name is "ravikpak.exe", but the row carries the name of the program it brings.
    EXPECT_EQ(versions.wwwverzie->at(1).subor, "ravik.exe");
}

}  // namespace
}  // namespace ravik
