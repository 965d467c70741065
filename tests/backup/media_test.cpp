/*
 * Takes a company through backup and restore over each kind of target: diskettes, the transfer
 * tables of a database server, FTP and e-mail. A round trip has a fixed order: fill the company,
 * back it up, change it, restore, and compare with what was filled in. Drives are folders reached
 * through a setting, and the servers are started by the tests, so a failure can be staged at a
 * chosen step. Where a whole run would hide the step in question, the test sets the fields of a
 * Zalohy engine and calls its methods directly.
 */
#include "autkom/channels/ftp_internet.h"
#include "backup/company_backup.h"
#include "backup/zalohy.h"
#include "frame/error_handling.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "schema/backups.h"
#include "schema/channels.h"
#include "schema/eshop.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"
#include "support/net/servers.h"
#include "support/store/sql_server.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <sys/stat.h>

namespace ravik {
namespace {

using testing::Contains;

/// Bytes that no packer can shrink.
QByteArray random_bytes(int count) {
    QByteArray bytes(count, 0);
    // The fixed seed gives the same bytes in each run. The range is filled in words of four bytes,
    // so count should be a multiple of 4: 2000 gives 500 words, while 2002 would leave two zero
    // bytes at the end.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

/// A company with an order and a picture, which a restore must bring back after they changed.
class RoundTrip {
protected:
    // Keeps only a reference. The fixtures name their company test as the first base, so the
    // station exists before this part is built.
    explicit RoundTrip(Workstation& station) : station_(station) {}

    // Must come before expect_restored(), which compares with the picture kept here. The size
    // decides how many volumes a backup needs.
    void fill(int picture_bytes = 2000) {
        picture_ = random_bytes(picture_bytes);
        station_.database.insert(zakazka::table,
                                 {{zakazka::zakazka, "Z1"}, {zakazka::popis, "Nejde obraz"}});
        station_.database.insert(druh_skl_obr::table,
                                 {{druh_skl_obr::kluc, "K1"}, {druh_skl_obr::imgbin, picture_}});
    }
    /// What a restore has to undo.
    void change() {
        station_.database.erase(zakazka::table);
        station_.database.erase(druh_skl_obr::table);
        // Z2 is in no backup, so finding it after a restore would mean that rows were merged and
        // not replaced.
        station_.database.insert(zakazka::table, {{zakazka::zakazka, "Z2"}});
    }
    void expect_restored() {
        QStringList orders;
        for (const Record& order : station_.database.select(zakazka::table))
            orders << order.get(zakazka::zakazka) + ' ' + order.get(zakazka::popis);
        EXPECT_EQ(orders, QStringList{"Z1 Nejde obraz"});
        const auto picture = station_.database.select_first(druh_skl_obr::table);
        // The ASSERT keeps an empty result from being dereferenced; it leaves this function only,
        // and the calling test goes on.
        ASSERT_TRUE(picture);
        // Comparing inside EXPECT_TRUE keeps a failure from printing up to three million bytes
        // twice.
        EXPECT_TRUE(picture->get(druh_skl_obr::imgbin) == picture_);
    }
    bool restore(const BackupEnd& source) {
        station_.oapp.cpristup = 9;
        return restore_company(station_.context, source);
    }

private:
    Workstation& station_;
    QByteArray picture_;
};

// Diskettes: each drive is a folder, and the person swaps the folder when asked for a diskette.

class Diskettes : public LocalCompanyTest, public RoundTrip {
protected:
    // The cast picks the Workstation part of this same object, so the round trip works on the
    // test's own database and context.
    Diskettes() : RoundTrip(static_cast<Workstation&>(*this)) {
        for (const char* number : {"1", "2", "3"})
            diskette.push_back(make_folder(disk / number));
        settings.set(e_disketaa, diskette[0]);
        // Free space is worked out from the files in the folder: with 400,000 bytes stored,
        // 1,057,664 are left. The search goes into subfolders, because a backup lies in ZALOHA and
        // not at the top.
        drive.free_space = [](const QString& folder) {
            qint64 used = 0;
            for (QDirIterator file(folder, QDir::Files, QDirIterator::Subdirectories);
                 file.hasNext();)
                used += file.nextFileInfo().size();
            return 1'457'664 - used;
        };
        dialogs.on_show = [this](const Message& message) {
            // Once the queue is empty the drive keeps its folder, so a further request finds the
            // same diskette again.
            if (message.text.startsWith("Vložte") && !inserted.empty()) {
                settings.set(e_disketaa, inserted.front());
                inserted.pop_front();
            }
        };
    }

    /// The file list of a diskette: name and number of each file.
    QStringList listed(const QString& folder) {
        // The second value of a row, the size, is passed over; only the name and the diskette
        // number are compared.
        QStringList rows;
        DbfReader list(folder + "/ZALOHA/data.inf");
        while (const auto row = list.next())
            rows << row->values[0].text() + ' ' + row->values[2].text();
        return rows;
    }
    // Gives no value when the diskette has no marker to read, so callers test it before use or
    // expect exactly that.
    std::optional<Marker> marker_of(const QString& folder) {
        return Marker::read(folder + "/ZALOHA/DATZAL.MEM");
    }

    const TempFolder disk;
    std::vector<QString> diskette;
    std::deque<QString> inserted;  ///< What the person inserts when asked, in turn.
    BackupEnd drive{"A:/ZALOHA"};
};

TEST_F(Diskettes, ABackupSpansThreeAndComesBackWithAWrongOneInsertedOnTheWay) {
    fill(3'000'000);
    // The first diskette is in the drive already, so only the second and third are queued. Random
    // data of 3,000,000 bytes does not fit on two times 1,457,664 once the rest of the company is
    // added.
    inserted = {diskette[1], diskette[2]};
    ASSERT_TRUE(back_up_company(context, drive, Packing::None)) << dialogs.take().join('\n');
    EXPECT_TRUE(inserted.empty());
    const QString name = lower(oapp.caktfirma);
    // The first volume has no number in its name and the later ones have _2 and _3. Even
    // Packing::None makes .cab volumes, and the markers have datpak set.
    const QStringList volumes[] = {{name + ".cab 1"}, {name + "_2.cab 2"}, {name + "_3.cab 3"}};
    for (int number = 0; number < 3; ++number) {
        EXPECT_EQ(listed(diskette[number]), volumes[number]);
        const auto marker = marker_of(diskette[number]);
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->datcdi, QString::number(number + 1));
        // Diskettes 1 and 2 announce another one and the third does not; this is how a restore
        // knows where the set ends.
        EXPECT_EQ(marker->datnex, number < 2);
        EXPECT_TRUE(marker->datpak);
    }
    EXPECT_THAT(dialogs.take(), Contains("Vložte do mechaniky A disketu,\n\rktorú označte ako "
                                         "záložnú disketu č. 3"));

    change();
    settings.set(e_disketaa, diskette[0]);
    // Asked for number 2, the person first inserts 3, then the right one, and then 3 again in its
    // turn.
    inserted = {diskette[2], diskette[1], diskette[2]};
    // One Yes starts the restore and the other agrees to try again after the wrong diskette.
    dialogs.answers = {Answer::Yes, Answer::Yes};
    ASSERT_TRUE(restore(drive)) << dialogs.take().join('\n');
    EXPECT_TRUE(inserted.empty());
    EXPECT_THAT(dialogs.take(), Contains("Vložená disketa nie je disketa č. 2,ale č. 3\r"
                                         "vymeníte disketu a skúsite znovu ?"));
    expect_restored();
}

TEST_F(Diskettes, ASetThatCannotBeWholeIsAFailure) {
    fill(3'000'000);
    // A ZIP is one file, larger than a diskette; the diskette held an earlier set.
    Marker{.datpak = true}.write(make_folder(diskette[0] + "/ZALOHA") + "/DATZAL.MEM");
    dialogs.answers = {Answer::Yes};  // It may be replaced.
    EXPECT_FALSE(back_up_company(context, drive, Packing::Zip));
    EXPECT_THAT(dialogs.take(), Contains(Mentions("presahuje kapacitu diskety, zazálohovať na "
                                                  "disketu nie je možné...")));
    // The marker of the earlier set is gone as well, so the diskette cannot be taken for a usable
    // backup after the failed run.
    EXPECT_FALSE(marker_of(diskette[0]));

    // The second diskette cannot be written, and the person gives up.
    inserted = {disk / "chyba"};
    // The folder "chyba" is never created, so writing there fails as on a protected diskette.
    // Cancel declines the offer to try another.
    dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(back_up_company(context, drive, Packing::None));
    EXPECT_THAT(dialogs.take(),
                Contains("Disketa v disketovej mechanike A je chránená proti zápisu.\n\r"
                         "Vložíte inú disketu a vyskúšate znovu ?"));
    EXPECT_TRUE(marker_of(diskette[0])->datnex) << "the first diskette waits for a second";

    // A restore asks for that second one, and the person gives up too.
    settings.set(e_disketaa, diskette[0]);
    // This folder is still empty, so the restore finds no data of the company on it. The drive was
    // set back to the first diskette, because the failed backup left it on "chyba".
    inserted = {diskette[2]};
    dialogs.answers = {Answer::Yes, Answer::No};
    EXPECT_FALSE(restore(drive));
    // take() empties the list, so its result is kept for two checks.
    const QStringList told = dialogs.take();
    EXPECT_THAT(told, Contains(Mentions("neobsahuje údaje akt. firmy")));
    // The character before the dots is a no-break space; an ordinary space would not match.
    EXPECT_THAT(told, Contains("Obnova údajov z diskety bola prerušená\u00a0..."));
}

TEST_F(Diskettes, NineDiskettesAreTheMostAndWorkingFilesStayBehind) {
    const TempFolder volumes;
    volumes.write("zaloha.tmp", "x");
    for (int number = 1; number <= 10; ++number)
        volumes.write(QString("v%1.cab").arg(number, 2, 10, QChar('0')), "x");
    // The fixture made three folders; these seven bring them to ten, one more than a set may have.
    for (int number = 4; number <= 10; ++number)
        diskette.push_back(make_folder(disk / QString::number(number)));
    // Nine folders wait behind the first. Diskettes 2 to 9 use up eight of them, which leaves the
    // one that is checked at the end.
    inserted.assign(diskette.begin() + 1, diskette.end());
    Zalohy engine(context);
    engine.cadrzapak = volumes.path();
    engine.cadrzaloha = "A:/ZALOHA";
    // Each diskette takes one volume.
    engine.free_space = [](const QString& drive) {
        return list_files(drive + "/ZALOHA").isEmpty() ? 1000 : 0;
    };

    EXPECT_FALSE(engine.zapisdiskiet());
    EXPECT_THAT(dialogs.take(), Contains(Mentions("nezmestí na deväť diskiet")));
    for (int number = 1; number <= 9; ++number) {
        const QString& folder = diskette[number - 1];
        // The number is padded to two digits, so v10 sorts behind v09 and not behind v01, and
        // volume and diskette numbers agree.
        EXPECT_EQ(listed(folder),
                  QStringList{QString("v%1.cab %2").arg(number, 2, 10, QChar('0')).arg(number)});
        EXPECT_FALSE(file_exists(folder + "/ZALOHA/zaloha.tmp"));
        EXPECT_EQ(marker_of(folder)->datnex, true) << "the set lacks its tenth diskette";
    }
    EXPECT_EQ(inserted.size(), 1u) << "no tenth diskette is asked for";
}

TEST_F(Diskettes, ADisketteThatATestLeftATemporaryFolderOnIsWritable) {
    Zalohy engine(context);
    // The test for writing uses a folder of this name; one that is already there must not be read
    // as write protection, and it is removed in the end.
    make_folder(diskette[0] + "/tmp");
    EXPECT_EQ(engine.testfdd('A'), 0);
    EXPECT_FALSE(folder_exists(diskette[0] + "/tmp"));
    // The result is 0 for a drive that can be written and 1 for one that cannot, here because its
    // folder does not exist.
    settings.set(e_disketaa, disk / "chyba");
    EXPECT_EQ(engine.testfdd('A'), 1) << "it fails at once";
}

TEST_F(Diskettes, AFileListThatNamesAPathIsRefused) {
    const QString folder = make_folder(diskette[0] + "/ZALOHA");
    DbfWriter list(
        folder + "/data.inf",
        {{"subor", types::text(40)}, {"velkost", types::number(14)}, {"disk", types::text(1)}});
    // The name leads out of the backup folder. It has to be refused from the list itself, since no
    // such file lies on the diskette.
    list.add({"../../ravik.db", Decimal(10), "1"});
    list.commit();
    Marker{.datpak = true}.write(folder + "/DATZAL.MEM");
    dialogs.answers = {Answer::Yes};
    EXPECT_FALSE(restore(drive));
    EXPECT_THAT(dialogs.take(), Contains(Mentions("neplatný názov ../../ravik.db")));
}

// FTP, e-mail and the transfer tables of a database server.

class Remote : public CompanyTest, public RoundTrip {
protected:
    Remote() : RoundTrip(static_cast<Workstation&>(*this)) {}
};
ON_BOTH_ENGINES(Remote);

TEST_P(Remote, ABackupGoesToTransferTablesAndComesBack) {
    fill();
    // The transfer tables are always on a server, even in the run where the company itself is on
    // the local engine.
    const TestDatabase transfer(Engine::Server);
    BackupEnd server;
    server.server = test_server(transfer.name);
    ASSERT_TRUE(back_up_company(context, server, Packing::None)) << dialogs.take().join('\n');
    const auto tables = transfer.connect();
    // A transfer table is named after its source with exp_ in front: zakazka becomes exp_zakazka.
    EXPECT_EQ(tables->query_value("SELECT popis FROM exp_zakazka").text(), "Nejde obraz");
    EXPECT_EQ(tables->query_value("SELECT COUNT(*) FROM exp_druh_skl_obr").as<int>(), 1);

    change();
    ASSERT_TRUE(restore(server)) << dialogs.take().join('\n');
    expect_restored();

    // A transfer table that cannot be replaced half-way: the earlier set stays whole.
    change();
    // PostgreSQL does not drop a table that a view depends on, so the view makes the replacement
    // of exp_zakazka fail.
    tables->execute("CREATE VIEW zavisi AS SELECT * FROM exp_zakazka");
    EXPECT_FALSE(back_up_company(context, server, Packing::None));
    EXPECT_THAT(dialogs.take(), Contains(Mentions("záloha sa neuskutočnila")));
    tables->execute("DROP VIEW zavisi");
    // The changed company has one order too, so this count cannot tell the sets apart; the restore
    // that follows does, as it must bring back Z1.
    EXPECT_EQ(tables->query_value("SELECT COUNT(*) FROM exp_zakazka").as<int>(), 1);
    ASSERT_TRUE(restore(server)) << dialogs.take().join('\n');
    expect_restored();

    // A set that is not whole is refused, and nothing changes.
    change();
    // The cuts add up: in the second case the picture rows are still missing, yet the missing list
    // is what gets reported, so it is looked for before the rows are counted.
    const std::pair<const char*, const char*> cuts[] = {
        {"DELETE FROM exp_druh_skl_obr", "tabuľka exp_druh_skl_obr nemá všetky riadky"},
        {"DROP TABLE exp_datzal", "chýba jej zoznam tabuliek"},
    };
    for (const auto& [cut, told] : cuts) {
        tables->execute(cut);
        EXPECT_FALSE(restore(server));
        EXPECT_THAT(dialogs.take(), Contains(Mentions(told)));
        // change() erased the picture, so 0 shows that the refused restore wrote nothing.
        EXPECT_EQ(database.count(druh_skl_obr::table), 0) << cut;
    }
    // A new backup goes over the cut tables and must succeed, although the list of tables is gone.
    ASSERT_TRUE(back_up_company(context, server, Packing::None));

    // A server that refuses: the connection's messages, and nothing changed.
    change();
    // No database has this name, so both directions fail at the connection, before a table is
    // touched.
    server.server->database = "nie_je";
    EXPECT_FALSE(back_up_company(context, server, Packing::None));
    EXPECT_FALSE(restore(server));
    EXPECT_THAT(dialogs.take(), Contains("Nepodarilo sa pripojiť na SQL server..."));
    EXPECT_EQ(database.count(zakazka::table), 1);
}

class RemoteLocal : public LocalCompanyTest, public RoundTrip {
protected:
    RemoteLocal() : RoundTrip(static_cast<Workstation&>(*this)) {}

    // Points a client at the test server, with a subfolder as its target; uploaded files therefore
    // show up under zalohy/.
    FtpProperties properties_of(const FtpServer& server) {
        FtpProperties ftp;
        ftp.lcserver = server.host;
        ftp.nftpport = server.port();
        ftp.lcusername = FtpServer::user;
        ftp.lcpassword = FtpServer::password;
        ftp.lcadresar = "zalohy";
        return ftp;
    }
};

TEST_F(RemoteLocal, ABackupGoesToAnFtpServerAndComesBack) {
    fill(100'000);
    const FtpServer server;
    BackupEnd ftp;
    ftp.ftp = properties_of(server);
    ASSERT_TRUE(back_up_company(context, ftp, Packing::None)) << dialogs.take().join('\n');
    const QString archive = lower(oapp.caktfirma) + ".cab";
    // One file under its final name: the passing name used during the upload must not remain
    // beside it.
    EXPECT_EQ(server.root.files(), QStringList{"zalohy/" + archive});

    // A run killed during its upload leaves its archive under the passing name in the outgoing
    // folder; the next run goes whole beside it, and never costs the last whole backup.
    write_file(make_folder(oapp.current_folder() + "/TEMP/FTPOUT") + '/' + archive + ".tmp",
               "stará");
    ASSERT_TRUE(back_up_company(context, ftp, Packing::None)) << dialogs.take().join('\n');
    EXPECT_EQ(server.root.files(), QStringList{"zalohy/" + archive});

    // What the restore fetched holds every table in clear: it goes once it is read.
    change();
    ASSERT_TRUE(restore(ftp)) << dialogs.take().join('\n');
    expect_restored();
    EXPECT_THAT(list_files(Zalohy(context).cadrftpin), IsEmpty());
}

TEST_F(RemoteLocal, AnUploadCutHalfWayLeavesNothingThatPassesForABackup) {
    const FtpServer server;
    Ftp_internet client(settings, dialogs, progress);
    // Assigns only the FtpProperties part of the client; what its constructor set up stays.
    static_cast<FtpProperties&>(client) = properties_of(server);
    Zalohy engine(context);
    // The engine keeps a plain pointer, so the client is declared first and outlives it.
    engine.ftp = &client;
    engine.lftp = engine.lcipak = engine.lzakkontzal = true;
    engine.ctypapl = "V";
    engine.cmenocab = "drop";  // The server hangs up instead of confirming the upload.
    EXPECT_FALSE(engine.zalohadat());
    // Neither the final name nor a passing one may remain, as either could later be fetched as a
    // backup.
    EXPECT_THAT(server.root.files(), IsEmpty());
}

TEST_F(RemoteLocal, ADownloadEmptiesItsFolderFirstAndSpeaksOnlyOutsideTheUnattendedRun) {
    const FtpServer server;
    server.root.write("zalohy/prijata.cab", "obsah");
    const auto download = [&](const QString& start_name, int port) {
        Ftp_internet client(settings, dialogs, progress, start_name);
        static_cast<FtpProperties&>(client) = properties_of(server);
        // Set after the properties, which would otherwise put the server's real port back.
        client.nftpport = port;
        client.lpermanent = false;
        Zalohy engine(context);
        engine.ftp = &client;
        engine.cstartname = start_name;
        // Two leftovers with different fates: the old .cab must be gone after the download, while
        // the .tmp file stays.
        write_file(make_folder(engine.cadrftpin) + "/stara.cab", "stará");
        write_file(engine.cadrftpin + "/rozpracovana.tmp", "");
        // With the mask at 0 the new files show the permissions the download asks for, not what
        // the process mask takes away. The old mask is put back right after the call.
        const mode_t before = umask(0);
        const bool fetched = engine.vyberzftp();
        umask(before);
        QStringList left;
        for (const QString& file : list_files(engine.cadrftpin)) {
            left << QFileInfo(file).fileName();
            // Qt writes permissions as hexadecimal digits: 0x0777 picks user, group and others,
            // and 0x0640 means read and write for the user, read for the group and nothing for
            // others.
            EXPECT_EQ(QFileInfo(file).permissions().toInt() & 0x0777, 0x0640) << file;
        }
        return std::pair(fetched, left.join(' '));
    };
    EXPECT_EQ(download("SERVIS", server.port()),
              std::pair(true, QString("prijata.cab rozpracovana.tmp")));
    EXPECT_THAT(dialogs.take(), ElementsAre("Prenos súborov bol ukončený.\r\n"
                                            "Nezabudnite sa odpojiť z Internetu."));
    EXPECT_EQ(download("RIZUDED", server.port()).first, true);
    EXPECT_THAT(dialogs.take(), IsEmpty());
    // Nothing of the test server listens on port 1, so the transfer fails; under this start name
    // the failure is reported.
    EXPECT_EQ(download("SERVIS", 1).first, false);
    EXPECT_THAT(dialogs.take(), Contains("Prenos zo serveru bol prerušený..."));
    // Written in small letters the start name keeps the run just as silent, so its case does not
    // count, and the failure shows only in the result.
    EXPECT_EQ(download("rizuded", 1).first, false);
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(RemoteLocal, ABackupGoesByMailAndComesBackFromItsAttachments) {
    fill(100'000);
    const SmtpServer smtp;
    settings.set(e_smsmai, smtp.host);
    settings.set(e_msport, QString::number(smtp.port()));
    settings.set(e_macc, "servis@example.sk");
    BackupEnd mail;
    mail.mail = "jan@example.sk";
    ASSERT_TRUE(back_up_company(context, mail, Packing::Cab)) << dialogs.take().join('\n');
    const auto mails = smtp.mails();
    ASSERT_EQ(mails.size(), 1u);
    const QString sent = oapp.caktadr + "/TEMP/ZAPAK/";
    const TempFolder inbox;
    // Without this check a mail with no attachments would pass, because the loop below would have
    // nothing to compare.
    ASSERT_FALSE(mails[0].attachments.isEmpty());
    for (const auto& [name, content] : mails[0].attachments.asKeyValueRange()) {
        EXPECT_TRUE(content == read_file(sent + name)) << name.toStdString();
        // The folder collects the attachments as a person saving them would, and the restore reads
        // nothing else.
        inbox.write(name, content);
    }

    change();
    BackupEnd received(inbox.path());
    received.received_mail = true;
    ASSERT_TRUE(restore(received)) << dialogs.take().join('\n');
    expect_restored();
}

TEST_F(RemoteLocal, AMailThatCannotGoIsAFailedBackup) {
    fill();
    const SmtpServer smtp;
    settings.set(e_smsmai, smtp.host);
    settings.set(e_msport, QString::number(smtp.port()));
    settings.set(e_macc, "servis@example.sk");
    // Each case has a single cause: the first recipient is turned down by the server though
    // sending is allowed, and the second is a good address with sending switched off.
    const struct {
        const char* recipient;
        bool allowed;
        const char* told;
    } cases[] = {
        {"refused@example.sk", true, "E-mail pre refused@example.sk sa neodoslal."},
        {"jan@example.sk", false, "Odosielanie exportov e-mailom nie je povolené."},
    };
    for (const auto& [recipient, allowed, told] : cases) {
        SCOPED_TRACE(recipient);
        settings.set(e_expmail, allowed);
        BackupEnd mail;
        mail.mail = recipient;
        EXPECT_FALSE(back_up_company(context, mail, Packing::Cab));
        EXPECT_THAT(dialogs.take(), Contains(Mentions(told)));
    }
    EXPECT_THAT(smtp.mails(), IsEmpty());
}

// The engine's copy of a table file into a server table.

class TransferTable : public LocalCompanyTest {
protected:
    // One column for each kind of value the copy has to carry. The rows in the tests below give
    // their values in this order.
    const Fields fields{{"kod", types::text(4)},      {"den", types::date},
                        {"cas", types::date_time},    {"ok", types::logical},
                        {"pozn", types::memo},        {"obr", types::blob},
                        {"suma", types::number(9, 2)}};

    // Each call writes the same path, so a table has to be used before the next one is made.
    QString table_file_of(const std::vector<Values>& rows) {
        const QString path = files / "zdroj.dbf";
        DbfWriter file(path, fields);
        for (const Values& row : rows)
            file.add(row);
        file.commit();
        return path;
    }

    const TempFolder files;
    Zalohy engine{context};
};

TEST_F(TransferTable, EmptyAndEarlyDatesArriveAsNullAndOnlySharedColumnsAreCopied) {
    const TestDatabase transfer(Engine::Server);
    // Setting the handle directly skips the engine's own connecting, so these tests need no login
    // fields.
    engine.sql_handle = transfer.connect();
    Database& server = *engine.sql_handle;
    // The length is given because the first byte is zero; without it the array would end up empty.
    const QByteArray bytes("\0\1\2", 3);
    const DateTime moment(QDate(2026, 1, 2), QTime(3, 4, 5));
    ASSERT_TRUE(engine.sql_tmpsql(
        table_file_of({{"A", QDate(), DateTime(), true, "riadok\r\nďalší", bytes, Decimal(3)},
                       {"B", QDate(1899, 12, 31), moment, false, "", QByteArray(), Decimal()}}),
        "exp_t"));
    // Row A has no day and row B has 31 December 1899; both arrive as NULL, which makes two.
    EXPECT_EQ(server.query_value("SELECT COUNT(*) FROM exp_t WHERE den IS NULL").as<int>(), 2)
        << "an empty day and one before 1900";
    EXPECT_EQ(server.query_value("SELECT kod FROM exp_t WHERE cas IS NULL").text(), "A");
    const Records rows = server.query("SELECT * FROM exp_t ORDER BY kod");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].value("cas").as<DateTime>(), moment);
    EXPECT_EQ(rows[0].value("ok").as<bool>(), true);
    EXPECT_EQ(rows[0].value("pozn").text(), "riadok\r\nďalší");
    EXPECT_TRUE(rows[0].value("obr").as<QByteArray>() == bytes);

    // Of these columns exp_t has kod and, after the ALTER below, id_riadok; ina has no
    // counterpart.
    server.execute(
        "CREATE TABLE ciel (id_riadok INTEGER, f_timestamp INTEGER, kod TEXT, ina TEXT)");
    server.execute("INSERT INTO exp_t (kod) VALUES ('C')");
    // The default gives the three existing rows the value 7. id_riadok must still be NULL in the
    // target, so this column is left out of the copy although both tables have it.
    server.execute("ALTER TABLE exp_t ADD id_riadok INTEGER DEFAULT 7");
    EXPECT_TRUE(engine.sql_tvor_prikaz("exp_t", "ciel"));
    EXPECT_EQ(server
                  .query_value("SELECT COUNT(*) FROM ciel WHERE id_riadok IS NULL AND ina IS "
                               "NULL AND kod IS NOT NULL")
                  .as<int>(),
              3);
    // A target that does not exist gives false and is not created.
    EXPECT_FALSE(engine.sql_tvor_prikaz("exp_t", "nie_je"));

    // No rows empty the table that is there.
    EXPECT_TRUE(engine.sql_tmpsql(table_file_of({}), "exp_t"));
    EXPECT_EQ(server.count("exp_t"), 0);
}

TEST_F(TransferTable, TheStatementsForSqlServerAreTSql) {
    const RecordedSqlServer server({"exp_t", fields}, files.path());
    engine.sql_handle = server.database;
    // The quote in "A';" would end a literal if the value were put into the statement text; the
    // last check looks for just that.
    ASSERT_TRUE(engine.sql_tmpsql(
        table_file_of({{"A';", QDate(2026, 1, 2), DateTime(), true, "x", QByteArray("b"), 1}}),
        "exp_t", true));
    EXPECT_TRUE(engine.sql_tvor_prikaz("exp_t", "exp_t2"));
    // A set with its list, and the list's check before a restore.
    EXPECT_TRUE(engine.sql_write_set(
        {{table_file_of({{"B", QDate(), DateTime(), false, "", QByteArray(), 1}}), "exp_t"}}));
    quietly(oapp, [&] { engine.sql_whole_set(); });
    // The recorded statements are also parsed, so a slip in syntax is found even where no line of
    // text is compared.
    EXPECT_EQ(server.parse_errors(), "");
    EXPECT_THAT(
        server.statements->join('\n'),
        AllOf(Mentions(R"(CREATE TABLE "exp_datzal" ("tabulka" CHAR (40), "riadkov" INTEGER))"),
              Mentions(R"(SELECT "tabulka", "riadkov" FROM "exp_datzal")")));
    const QString statements = server.statements->join('\n');
    EXPECT_THAT(statements, Mentions("SERVERPROPERTY('collation')"));
    // Both date and date_time become DATETIME, logical becomes BIT, memo NTEXT, blob IMAGE, and
    // number(9, 2) keeps its digits as NUMERIC (9,2).
    EXPECT_THAT(statements, Mentions(R"("kod" CHAR (4), "den" DATETIME, "cas" DATETIME, "ok" BIT, )"
                                     R"("pozn" NTEXT, "obr" IMAGE, "suma" NUMERIC (9,2))"));
    EXPECT_THAT(statements, Not(Mentions("A';"))) << "values travel as parameters";
}

TEST_F(TransferTable, ConnectionValuesAreEscapedAndAFailingHookFailsTheRun) {
    class Refusing : public Zalohy {
    public:
        using Zalohy::Zalohy;
        // Stands in for a step that fails after the connection is made. zapisnasql() must pass the
        // failure on and still let go of its handle.
        bool sql_tmpexp() override { return false; }
    };
    const ServerLogin server = test_server();
    Refusing refusing(context);
    refusing.sql_driver = server.driver;
    refusing.sql_server = server.server;
    refusing.sql_user = server.user;
    refusing.sql_password = server.password;
    refusing.sql_data = "postgres";
    EXPECT_FALSE(refusing.zapisnasql());
    EXPECT_EQ(refusing.sql_handle, nullptr) << "the connection is closed";

    // A ";" in the password stays in the password.
    refusing.sql_password = server.password + ";Database=template1";
    EXPECT_FALSE(refusing.sql_pripoj());
    EXPECT_THAT(dialogs.take(), ElementsAre("Chyba pri pripojeni na SQL server"));
}

}  // namespace
}  // namespace ravik
