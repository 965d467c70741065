// The administrator's command, as a real process.

#include "platform/os/files.h"
#include "platform/os/system.h"
#include "support/dos/dos_edition.h"
#include "support/net/scripted_peer.h"
#include "support/net/servers.h"
#include "support/processes.h"
#include "support/store/engines.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <sys/stat.h>
#include <unistd.h>

namespace ravik {
namespace {

// Runs the installed programs as real processes in a temporary program folder and checks their
// exit status, messages, files and database rows. This base class initialises the folder and
// offers the ways to start ravik; the two fixtures below join it to the test framework, one
// plainly and one for each database engine. Commands of one test work on the same folder, so later
// steps rely on what earlier ones left there. Results are mostly read past the program, by opening
// the database or the files directly. Several tests also start FTP, mail or database servers as
// the other end.
class Installation {
protected:
    Installation() { succeed({"init"}); }

    Outcome ravik(const QStringList& words, const QByteArray& input = {}) const {
        return run(program_path("ravik"), QStringList{"-C", program.path()} + words, input);
    }
    // The check does not stop the test: on failure it reports the command with its error text, and
    // the output is returned all the same.
    QString succeed(const QStringList& words, const QByteArray& input = {}) const {
        const Outcome outcome = ravik(words, input);
        EXPECT_EQ(outcome.status, 0) << words.join(' ') << '\n' << outcome.err;
        return outcome.out;
    }
    /// Every file with its content, but for the empty ones that carry locks.
    QMap<QString, QByteArray> contents() const {
        // Two snapshots are compared whole, so a file that was added, removed or changed by one
        // byte shows up as a difference.
        QMap<QString, QByteArray> files;
        for (const QString& name : program.files()) {
            if (!name.endsWith(".lck"))
                files[name] = program.read(name);
        }
        return files;
    }

    const TempFolder program;
    // Kept apart from the program folder, so that files a test prepares do not appear in
    // contents() or in checks of that folder.
    const TempFolder inputs;
};

// Installation is no test class itself, which lets both fixtures inherit it beside the framework
// base that each needs.
struct Command : testing::Test, Installation {};

struct CommandOnCompany : testing::TestWithParam<Engine>, Installation {
    ~CommandOnCompany() override {
        // A database on the server would outlive the temporary folders. The members still exist
        // while the destructor's body runs, so the name can be used here.
        if (GetParam() == Engine::Server)
            drop_test_databases(name);
    }

    /// Adds the company "Opravy Žilina", on the server of the tests when that is the engine.
    void add_company() const {
        QStringList add{"company", "add", name, "Opravy Žilina"};
        // The driver and the login go on the command line, the password only through standard
        // input.
        if (on_server)
            add << "--server" << server.server << "--driver" << server.driver << "--login"
                << server.user << "--password-stdin";
        // The password line is sent for the local engine too, where no option asks for it.
        succeed(add, server.password.toUtf8() + '\n');
    }

    // Serves both as the company's name and for the database on the server. It must stay above
    // `server`, which is built from it, since members are initialised in the order of their
    // declaration.
    const QString name = unique_database_name();
    const bool on_server = GetParam() == Engine::Server;
    const ServerLogin server = test_server(name);
};
ON_BOTH_ENGINES(CommandOnCompany);

TEST_F(Command, ABackupOfAnEmptiedCutOrForeignDatabaseFailsAndLeavesTheOldOne) {
    succeed({"company", "add", "f1", "Opravy"});
    const QString target = inputs / "zaloha";
    succeed({"--yes", "backup", "--company", "f1", target});
    // Holds the good backup in memory, so that each file can be compared byte for byte after every
    // failed attempt.
    const QMap<QString, QByteArray> good = [&] {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(target).entryList(QDir::Files))
            files[name] = read_file(target + '/' + name);
        return files;
    }();
    // Guards the comparison below, which would pass without checking anything if the backup were
    // empty.
    ASSERT_GT(good.size(), 20);
    const QString data = program / "f1/ravik.db";
    const QByteArray whole = read_file(data);
    // Makes a sound database that holds a single unrelated table. The old file has to go first, or
    // the table would join the company's own.
    const auto foreign = [&] {
        QFile::remove(data);
        Database::open_local(program / "f1")->create_table({"cudzia", {{"a", types::text(5)}}});
    };
    // An empty file is a valid SQLite database without tables, so it gets the message about
    // missing tables. Only the file cut to two thirds is reported as damaged.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"nemá žiadnu z tabuliek firmy", [&] { write_file(data, ""); }},
        {"je poškodená", [&] { write_file(data, whole.left(whole.size() * 2 / 3)); }},
        {"nemá žiadnu z tabuliek firmy", foreign},
    };
    for (const auto& [message, damage] : damages) {
        // Done once for both commands, so the upgrade meets the same damage after the backup has
        // failed, and neither may put it right silently.
        damage();
        for (const QStringList& words : {QStringList{"--yes", "backup", "--company", "f1", target},
                                         QStringList{"--yes", "company", "upgrade", "f1"}}) {
            const Outcome outcome = ravik(words);
            EXPECT_EQ(outcome.status, 1) << message << words.join(' ');
            EXPECT_THAT(outcome.err, AllOf(Mentions(data), Mentions(message))) << words.join(' ');
        }
        for (const auto& [name, content] : good.asKeyValueRange())
            EXPECT_EQ(read_file(target + '/' + name), content) << message << name;
        // Each damage starts from the whole database again, and does not pile up on the one
        // before.
        write_file(data, whole);
    }
}

/// Every file and folder below `folder` that is not the writer's and its group's alone: its path
/// with its owner and mode.
QStringList open_to_others(const QString& folder) {
    QStringList found;
    // Hidden and System bring in dot files and entries such as broken links, which a plain listing
    // passes over. The folder given is not checked itself, only what lies below it.
    for (QDirIterator entry(folder,
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
         entry.hasNext();) {
        const QString path = entry.next();
        // lstat looks at a link itself and not at its target, so a symbolic link is reported by
        // its own mode.
        struct stat status {};
        ::lstat(QFile::encodeName(path), &status);
        // The mask keeps the permission bits with setuid, setgid and sticky, and drops the file
        // type.
        const mode_t mode = status.st_mode & 07777;
        // The mode must match exactly: 0750 for a folder, 0640 for anything else. A file with 0644
        // is reported with "644" at the end, and a stricter one with 0600 is reported too.
        if (status.st_uid != ::geteuid() || mode != (S_ISDIR(status.st_mode) ? 0750 : 0640))
            found << QString("%1 %2 %3").arg(path).arg(status.st_uid).arg(mode, 0, 8);
    }
    return found;
}

TEST_F(Command, EveryFileAndFolderThatTheProgramsWriteIsTheShopsAloneWhateverTheUmask) {
    const FtpServer ftp;
    const SmtpServer smtp;
    const ScriptedPeer gateway{{"\x1c\x01\x10"}};
    const TestDatabase transfer(Engine::Server);
    const ServerLogin server = test_server(transfer.name);
    // The two-argument arg fills %1 and %2 in one go, which leaves %3 for the port.
    const QString to_ftp =
        QString("ftp://%1@%2:%3/zalohy").arg(FtpServer::user, ftp.host).arg(ftp.port());
    const QByteArray ftp_password = QByteArray(FtpServer::password) + '\n';
    const QString out = inputs / "out";
    // Only the first order has a telephone number; one SMS is expected further down.
    const QString orders = inputs.write("z.csv", "zakazka,stav,telefon,doprvyd\n"
                                                 "26000001,K,0905100001,O\n26000002,P,,O\n");
    // Goes to the inputs folder itself and not to `out`, so the modes of the test's own files are
    // not examined.
    const QString jobs =
        inputs.write("jobs.csv", "typprenosu,firma,adresar\n_www,Opravy,F1\n_sms,Opravy,F1\n");
    // Each kind of file that the programs write, as they write it.
    const struct {
        // Inside the struct this name hides the fixture's folder; the loop below calls it `name`
        // so that both can be used.
        const char* program;
        QStringList words;
        QByteArray input;
    } writers[] = {
        {"ravik", {"company", "add", "f1", "Opravy"}},
        {"ravik",
         {"user", "add", "jana", "Jana", "--initials", "JM", "--password-stdin"},
         "tajne\n"},
        {"ravik", {"set", "--company", "f1", "retaxini.ini", "r_kasa=1"}},
        {"ravik",
         {"set", "ravikini.ini", "e_smstyp=GSMBRANA", "e_smsip=127.0.0.1",
          "e_smspor=" + QString::number(gateway.port()), "e_smsmai=127.0.0.1",
          "e_msport=" + QString::number(smtp.port()), "e_macc=servis@example.sk",
          "e_disketaa=" + out + "/disketa"}},
        {"ravik", {"set", "--company", "f1", "v_gsm.mem", "v_gsmon=0"}},
        // The web export's files stay in the company's folder for another program to send.
        {"ravik",
         {"set", "--company", "f1", "v_wwwzak.mem", "v_wwszak=stav_zakaziek.txt",
          "v_wwspol=polozky_zakaziek.txt", "v_wwlpol=1", "v_wwspos=1"}},
        {"ravik", {"import", "--company", "f1", "zakazka", orders}},
        {"ravik", {"import", "e_autkom", jobs}},
        {"ravik", {"company", "reindex", "f1"}},
        {"ravik", {"--yes", "backup", "--company", "f1", out + "/plain"}},
        {"ravik", {"--yes", "backup", "--company", "f1", out + "/zip", "--zip"}},
        {"ravik", {"--yes", "backup", "--company", "f1", out + "/cab", "--cab"}},
        {"ravik", {"--yes", "backup", "--company", "f1", "A:/ZALOHA"}},
        {"ravik", {"--yes", "backup", "--company", "f1", to_ftp, "--password-stdin"}, ftp_password},
        {"ravik",
         {"--yes", "restore", "--company", "f1", to_ftp, "--password-stdin"},
         ftp_password},
        {"ravik", {"--yes", "backup", "--company", "f1", "mailto:jan@example.sk"}},
        {"ravik",
         {"--yes", "backup", "--company", "f1",
          "server://" + server.user + '@' + server.server + '/' + server.database, "--driver",
          server.driver, "--password-stdin"},
         server.password.toUtf8() + '\n'},
        {"ravik", {"print", "--company", "f1", "V_PRIJZAK", "26000001", out + "/list.pdf"}},
        {"ravik", {"export", "--company", "f1", "zakazka", out + "/zakazky.csv"}},
        {"ravik", {"export", "--company", "f1", "zakazka", out + "/zakazky.xls"}},
        {"ravik", {"export", "--company", "f1", "zakazka", out + "/zakazky.xlsx"}},
        {"ravik", {"export", "--company", "f1", "zakazka", out + "/zakazky.xml"}},
        {"ravik", {"export", "--company", "f1", "zakazka", out + "/zakazky.dbf"}},
        {"ravik",
         {"books", "statements", "--company", "f1", "2026", "N", "--pdf", out + "/vykazy/2026"}},
        {"viruvav", {"--batch"}},
        {"riziver", {"--batch"}},
    };
    // A mask of 0 takes no permission away, so whatever mode a file ends up with was chosen by the
    // program. The child processes inherit it.
    const mode_t before = umask(0);
    // The folder that stands for the diskette drive must exist before the backup to A: runs. It
    // lies below `out`, so its own mode is checked as well.
    make_folder(out + "/disketa");
    // The order of the list counts: the company comes before what works on it, the settings before
    // the batch programs that use them, and the FTP backup before the restore that fetches it.
    for (const auto& [name, words, input] : writers) {
        const Outcome outcome =
            run(program_path(name), QStringList{"-C", program.path()} + words, input);
        EXPECT_EQ(outcome.status, 0) << name << ' ' << words.join(' ') << '\n' << outcome.err;
    }
    // A failure goes to the log.
    EXPECT_EQ(ravik({"--yes", "backup", "--company", "f1", out + "/list.pdf/zaloha"}).status, 1);
    // The mask belongs to the whole test process and would otherwise carry over into later tests.
    umask(before);

    ASSERT_EQ(gateway.requests().size(), 1) << "the SMS went";
    const QStringList kinds{
        "f1/ravik.db",
        "f1/ravik.lck",
        "ravik.lck",
        "firmy.mem",
        "uzivatel.mem",
        "uzivatel.xml",
        "ravikini.ini",
        "f1/retaxini.ini",
        "f1/FIRMA.INI",
        "f1/stav_zakaziek.txt",
        "f1/polozky_zakaziek.txt",
        "ravik.log",
        "f1/TEMP/FTPIN",
    };
    // Proves that each kind of file was really made. Without this the check of the modes could
    // pass because a file is missing.
    for (const QString& kind : kinds)
        EXPECT_TRUE(find_path(program.path(), kind)) << kind;
    EXPECT_THAT(list_files(program / "f1", "smslog_*.txt"), Not(IsEmpty()));
    EXPECT_THAT(list_files(program / "f1/TEMP/FTPIN", "*.cab"), IsEmpty()) << "a fetch is removed";
    // The same proof for what was delivered outside the program folder, from the plain backup to
    // the printed statements.
    for (const char* made :
         {"plain/zakazka.dbf", "zip", "cab", "disketa/ZALOHA/data.inf", "list.pdf", "zakazky.csv",
          "zakazky.xls", "zakazky.xlsx", "zakazky.xml", "zakazky.dbf", "vykazy/2026/suvaha.pdf"})
        EXPECT_TRUE(find_path(out, made)) << made;
    // On failure the list itself is printed, which names each path with its owner and mode.
    EXPECT_THAT(open_to_others(program.path()), IsEmpty());
    EXPECT_THAT(open_to_others(out), IsEmpty());
}

TEST_F(Command, TakesNoRuntimeFolderThatAnotherAccountCouldHaveMadeFirst) {
    const TempFolder temp;
    // Takes the name that holds the account's own, as somebody else could have created it
    // beforehand.
    const QString planted = temp / ("runtime-" + account_name());
    ASSERT_TRUE(QDir().mkpath(planted));
    // Each of the four hexadecimal digits is a set of read, write and run rights: owner, user,
    // group and others.
    const auto open_to_all = QFile::Permissions(0x7777);
    QFile::setPermissions(planted, open_to_all);
    qputenv("TMPDIR", temp.path().toUtf8());
    // Without this variable the temporary folder set above is the place left for a runtime folder.
    qunsetenv("XDG_RUNTIME_DIR");
    const Outcome outcome = ravik({"company", "list"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // The planted folder must be neither used nor tightened, so its rights stay as they were.
    EXPECT_EQ(QFile::permissions(planted), open_to_all);
    // The planted folder is still the only entry, so nothing was left beside it either. The
    // command nevertheless worked, and without a word of complaint.
    EXPECT_THAT(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                ElementsAre(QFileInfo(planted).fileName()));
}

TEST_F(Command, ADamagedKeyFileStopsEveryProgramTheSameWay) {
    succeed({"company", "add", "f1", "Opravy"});
    const QString key = program / "ravik.key";
    // Leaves the file in place with its first 10 bytes, so the programs meet a damaged key and not
    // a missing one.
    write_file(key, read_file(key).left(10));
    // The desktop program needs a display, which it is given but never draws on.
    qputenv("DISPLAY", ":99");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::pair<const char*, QStringList> runs[] = {
        {"ravik", {"company", "list"}},
        {"riziver", {"--batch"}},
        {"servis", {}},
    };
    for (const auto& [name, words] : runs) {
        const Outcome outcome = run(program_path(name), QStringList{"-C", program.path()} + words);
        EXPECT_EQ(outcome.status, 1) << name;
        // Compared as a whole: one line that begins with the program's own name, with nothing
        // before or after it.
        EXPECT_EQ(outcome.err, QString("%1: Súbor s kľúčom %2 je poškodený.\n").arg(name, key));
        EXPECT_EQ(outcome.out, "") << name;
    }
}

TEST_P(CommandOnCompany, SetsUpFillsUpgradesAndRepairsACompanyAndLeavesNoPasswordAround) {
    add_company();
    EXPECT_THAT(succeed({"company", "list"}), Mentions(name + "  Opravy Žilina"));

    // The secrets given in this test share the word "tajomstvo", so that one search at the end
    // finds any of them.
    succeed({"user", "add", "jana", "Jana Malá", "--initials", "JM", "--admin", "--password-stdin"},
            "prve-tajomstvo\n");
    // The login was stored as jana; the password is changed through JANA, so case makes no
    // difference.
    succeed({"user", "password", "JANA", "--password-stdin"}, "druhe-tajomstvo\n");
    EXPECT_EQ(succeed({"user", "list"}), "jana  Jana Malá  JM  správca\n");

    succeed({"set", "--company", name, "serviini", "v_termin=14"});
    // A secret on the command line is refused as bad usage, and the message tells the form that
    // reads it from standard input.
    const Outcome on_line = ravik({"set", "RAVIKINI.INI", "e_sifra=tretie-tajomstvo"});
    EXPECT_EQ(on_line.status, 2);
    EXPECT_THAT(on_line.err, Mentions("ravik set RAVIKINI.INI --stdin e_sifra"));
    // The opposite case: e_mena is no secret, so --stdin is refused for it.
    EXPECT_EQ(ravik({"set", "ravikini", "--stdin", "e_mena"}, "EUR\n").status, 2);
    succeed({"set", "RAVIKINI.INI", "--stdin", "e_sifra"}, "tretie-tajomstvo\n");
    EXPECT_THAT(succeed({"set", "--company", name, "serviini"}), Mentions("v_termin=14 "));
    // A stored secret is shown as a fixed row of stars.
    EXPECT_THAT(succeed({"set", "ravikini"}), Mentions("e_sifra=********"));
    // One call mixes a secret from standard input with an ordinary value. The input ends with a
    // carriage return and a line feed.
    succeed({"set", "--company", name, "retaxini", "--stdin", "api_loginpass",
             "api_loginname=pokladna"},
            "stvrte-tajomstvo\r\n");
    EXPECT_THAT(
        succeed({"set", "--company", name, "retaxini"}),
        testing::AllOf(Mentions("api_loginname=pokladna "), Mentions("api_loginpass=********")));

    succeed({"import", "--company", name, "v_garant",
             inputs.write("g.csv", "id_garant,pausaly\nSO,1\n")});
    succeed({"company", "upgrade", name});
    succeed({"import", "--company", name, "v_garkat",
             inputs.write("k.csv", "garkat,cenaso\nXY,12.5\n")});
    EXPECT_THAT(succeed({"company", "reindex", name}), Mentions("tabuľky zakazka - OK"));

    // Opens the data directly with the engine that the company was set up on, past the program
    // under test.
    const auto data = on_server ? Database::connect(server) : Database::open_local(program / name);
    EXPECT_EQ(data->select("v_garkat").back().value("cenaso").text(), "12.5");
    // A company on the server must not have its tables in the local database as well.
    EXPECT_EQ(Database::open_local(program / name)->has_table("zakazka"), !on_server);
    // Searches every file in the program folder, the log and the settings included, for the test's
    // secrets and for the password of the server.
    for (const QString& file : program.files()) {
        EXPECT_FALSE(program.read(file).contains("tajomstvo")) << file;
        EXPECT_FALSE(program.read(file).contains(server.password.toUtf8())) << file;
    }
}

TEST_P(CommandOnCompany, AnUpgradeTurnsAWrittenNoteIntoItsWarningAndWidensTransportCodes) {
    add_company();
    const auto open = [&] {
        // Changing a column takes the table alone, which the company's folder locks.
        return on_server ? Database::connect(server, program / name)
                         : Database::open_local(program / name);
    };
    {
        // The orders as an earlier version kept them.
        const auto data = open();
        // Takes the columns back to a memo and to two characters, the state from which the upgrade
        // has to start.
        data->change_columns("zakazka", {{"warnnote", types::memo}, {"doprvyd", types::text(2)}});
        // Three orders cover the cases of the note: a real text, a blank and no value at all.
        data->insert("zakazka", Record{Cell("zakazka", "1"), Cell("warnnote", "Volať pred 10:00"),
                                       Cell("doprvyd", "DP")});
        data->insert("zakazka", Record{Cell("zakazka", "2"), Cell("warnnote", " ")});
        data->insert("zakazka", Record{Cell("zakazka", "3")});
    }
    // The block above has ended, and with it the connection, before another process has to change
    // the same table.
    succeed({"company", "upgrade", name});
    const auto data = open();
    const Table orders = data->structure("zakazka");
    // The structure is read back first: the note is now a logical field and the transport code
    // holds ten characters.
    EXPECT_EQ(orders.field("warnnote").type, types::logical);
    EXPECT_EQ(orders.field("doprvyd").type, types::text(10));
    EXPECT_EQ(data->structure("o_polozky").field("iris_text").type, types::text(60));
    QStringList rows;
    for (const Record& row : data->select("zakazka", {}, "zakazka"))
        rows << row.value("zakazka").text().trimmed() + '/' +
                    (row.value("warnnote").as<bool>() ? "set" : "clear") + '/' +
                    row.value("doprvyd").text().trimmed();
    // Only the real text sets the warning; the blank and the missing note both give a clear one.
    // The code DP survives the widening.
    EXPECT_THAT(rows, testing::ElementsAre("1/set/DP", "2/clear/", "3/clear/"));
}

TEST_F(Command, BadInputGivesOneMessageAndChangesNothing) {
    succeed({"company", "add", "F", "Firma"});
    succeed({"user", "add", "jana", "Jana", "--initials", "JM"});
    const QString twice = inputs.write("t.csv", "id_garant\nA\nA\n");
    // Status 1 stands for a well-formed command that cannot be carried out, status 2 for wrong
    // usage. The call with v_termin=3 and v_nic=1 shows that a good value is not stored when the
    // one beside it is refused.
    const std::tuple<int, QStringList, const char*> cases[] = {
        {1, {"company", "add", "../von", "X"}, "../von"},
        {1, {"company", "add", "f", "X"}, "už existuje"},
        {1, {"company", "add", "profily", "X"}, "patrí programu"},
        {1, {"company", "add", "firmy.mem", "X"}, "patrí programu"},
        {1, {"company", "add", "G", QString(21, 'x')}, "najviac 20"},
        {1,
         {"company", "add", "G", "X", "--server", "127.0.0.1:1", "--driver", test_server().driver},
         "pripojenie na server"},
        {1, {"company", "upgrade", "G"}, "neexistuje"},
        {1, {"user", "add", "..", "X", "--initials", "XX"}, ".."},
        {1, {"user", "add", "JANA", "X", "--initials", "XX"}, "už existuje"},
        {1, {"user", "password", "jana", "--password-stdin"}, "nie je heslo"},
        {1, {"set", "--company", "F", "serviini", "v_termin=3", "v_nic=1"}, "v_nic"},
        {1, {"set", "--company", "F", "serviini", "v_termin=zajtra"}, "zajtra"},
        {1, {"set", "../x.ini", "a=1"}, "nie je súbor nastavení"},
        {1, {"import", "--company", "F", "v_garant", twice}, "riadok 3"},
        {1, {"import", "v_garant", twice}, "patrí firme"},
        {2, {"company", "remove", "F"}, "unknown verb"},
        {2, {"company", "add", "G"}, "NAME is missing"},
        {2, {"company", "add", "G", "X", "--login", "sa"}, "--server"},
        {2, {"user", "add", "a", "b"}, "--initials is missing"},
        {2, {"user", "list", "--all"}, "unknown option"},
        {2, {"set", "serviini", "v_termin"}, "NAME=VALUE"},
    };
    // Taken after the setup, and compared after every case, so the failure is tied to the command
    // that caused it.
    const auto before = contents();
    for (const auto& [status, words, message] : cases) {
        SCOPED_TRACE(words.join(' ').toStdString());
        const Outcome outcome = ravik(words);
        EXPECT_EQ(outcome.status, status);
        EXPECT_THAT(outcome.err, Mentions(message));
        // Exactly one line break means a single message of one line.
        EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err;
        // A plain truth check keeps a failure from printing the contents of all files.
        EXPECT_TRUE(contents() == before);
    }
    // The snapshot holds files only, so a folder left empty by a refused company would not show in
    // it.
    EXPECT_FALSE(folder_exists(program / "G"));
}

TEST_F(Command, RefusesAnAccountThatCannotReadTheKey) {
    // The inputs folder was never initialised, and the message points to the command that does it.
    EXPECT_THAT(run(program_path("ravik"), {"-C", inputs.path(), "user", "list"}).err,
                Mentions("ravik init"));

    // Every secret of the settings files would need the key: the refusal is told once all the
    // same, also where the log cannot take it.
    for (const char* secret : {"e_mpass", "e_smspin", "e_zipheslo"})
        succeed({"set", "ravikini", "--stdin", secret}, "tajne\n");
    // Makes sure that the log exists before it becomes read-only, so that the message cannot be
    // appended to it.
    program.write("ravik.log", "");
    QFile::setPermissions(program / "ravik.log", QFile::ReadOwner);
    const QString key = list_files(program.path(), "*.key").value(0);
    // An empty set of rights: not even the owner may read the key.
    QFile::setPermissions(key, {});
    for (const char* verb : {"user list", "company list"}) {
        QStringList command =
            QStringList{program_path("ravik"), "-C", program.path()} + QString(verb).split(' ');
        // Root passes over file modes through two capabilities. Dropping them from the bounding
        // set before the command starts makes the mode count for root as well.
        if (geteuid() == 0)  // Root reads anything, unless it gives that up.
            command =
                QStringList{"setpriv", "--bounding-set=-dac_override,-dac_read_search"} + command;
        const Outcome outcome = run(command.first(), command.mid(1));
        EXPECT_EQ(outcome.status, 1) << verb;
        // The path of the key occurs once, although several stored secrets would each need it.
        EXPECT_EQ(outcome.err.count(key), 1) << outcome.err;
    }
}

TEST_F(Command, BacksUpOneCompanyAndRestoresItIntoAnother) {
    for (const char* company : {"STARA", "NOVA"})
        succeed({"company", "add", company, company});
    succeed(
        {"import", "--company", "STARA", "zakazka", inputs.write("z.csv", "zakazka\n26000001\n")});
    const QString target = inputs / "zaloha";
    succeed({"backup", "--company", "STARA", target, "--zip", "--password-stdin"}, "heslo\n");
    // Goes without --yes to a folder that already holds z.csv and the first backup, and ends with
    // status 1.
    EXPECT_EQ(ravik({"backup", "--company", "STARA", inputs.path()}).status, 1);
    // The two archive formats exclude each other, which is a usage error.
    EXPECT_EQ(ravik({"backup", "--company", "STARA", target, "--cab", "--zip"}).status, 2);

    const QStringList restore{"restore", "--company", "NOVA", target, "--password-stdin"};
    // Opens the database anew at each call and so sees what the other process has written.
    const auto restored = [&] { return Database::open_local(program / "NOVA")->count("zakazka"); };
    // The password is right here, but --yes is missing. The next call has --yes and a wrong
    // password. Neither may bring in a row.
    EXPECT_EQ(ravik(restore, "heslo\n").status, 1);
    EXPECT_EQ(ravik(QStringList{"--yes"} + restore, "iné\n").status, 1);
    EXPECT_EQ(restored(), 0);
    succeed(QStringList{"--yes"} + restore, "heslo\n");
    EXPECT_EQ(restored(), 1);
}

TEST_F(Command, TakesOverTheDataOfTheDosEditionAfterAskingAndSaysWhatItSetAside) {
    succeed({"company", "add", "DOS", "DOS"});
    const QString dos = inputs / "dos";
    write_dos_firm(dos);
    // --convert needs --dos, and a source cannot stand beside --dos: both are usage errors.
    EXPECT_EQ(ravik({"restore", "--company", "DOS", "--convert"}).status, 2);
    EXPECT_EQ(ravik({"restore", "--company", "DOS", dos, "--dos", dos}).status, 2);
    EXPECT_EQ(ravik({"restore", "--company", "DOS", "--dos", dos}).status, 1) << "It asks first.";
    // Neither a folder without the marker nor a cut table changes the company.
    EXPECT_EQ(ravik({"--yes", "restore", "--company", "DOS", "--dos", inputs.path()}).status, 1);
    const QByteArray whole = read_file(dos + "/PARTNER.DBF");
    // Cuts 40 bytes off the end. The restore must refuse the cut table with and without --convert,
    // and leave no partner behind.
    write_file(dos + "/PARTNER.DBF", whole.chopped(40));
    const QStringList call{"--yes", "restore", "--company", "DOS", "--dos", dos};
    EXPECT_EQ(ravik(call).status, 1);
    EXPECT_EQ(ravik(call + QStringList{"--convert"}).status, 1);
    EXPECT_EQ(Database::open_local(program / "DOS")->count("partner"), 0);
    // Puts the whole table back; the restores below need it.
    write_file(dos + "/PARTNER.DBF", whole);

    const QString lines = succeed({"--yes", "restore", "--company", "DOS", "--dos", dos});
    // Three of four partners are taken over, and the line says so. The line break in the expected
    // text makes sure that nothing follows on that line.
    EXPECT_TRUE(lines.contains("Partneri: 3 z 4 vykr\n")) << lines;
    // Without --convert the stock documents stay out; the second run, with it, brings in all four
    // and reports the partners the same as before.
    EXPECT_EQ(Database::open_local(program / "DOS")->count("skl_dokl"), 0);
    const QString converted =
        succeed({"--yes", "restore", "--company", "DOS", "--dos", dos, "--convert"});
    EXPECT_TRUE(converted.contains("Partneri: 3 z 4 vykr\n")) << converted;
    EXPECT_TRUE(converted.contains("Skladové doklady: 4 z 4 ok\n")) << converted;
    EXPECT_EQ(Database::open_local(program / "DOS")->count("skl_dokl"), 4);
}

TEST_F(Command, BacksUpToDiskettesAnFtpAndADatabaseServerAndRestoresFromThem) {
    for (const char* company : {"STARA", "NOVA"})
        succeed({"company", "add", company, company});
    succeed(
        {"import", "--company", "STARA", "zakazka", inputs.write("z.csv", "zakazka\n26000001\n")});
    const auto restored = [&] { return Database::open_local(program / "NOVA")->count("zakazka"); };
    const FtpServer ftp;
    const TestDatabase transfer(Engine::Server);
    const ServerLogin server = test_server(transfer.name);
    const QByteArray password = QByteArray(FtpServer::password) + '\n';
    // Three targets with their secrets. The diskette needs none, and the server's entry carries
    // its driver behind the option's name in one string.
    const std::pair<QString, QByteArray> ends[] = {
        {"A:/ZALOHA", {}},
        {QString("ftp://%1@%2:%3/zalohy").arg(FtpServer::user, ftp.host).arg(ftp.port()), password},
        {"server://" + server.user + '@' + server.server + '/' + server.database + " --driver " +
             server.driver,
         server.password.toUtf8() + '\n'},
    };
    // This setting gives A: a folder, so a path on the diskette drive can be written without a
    // drive.
    succeed({"set", "ravikini", "e_disketaa=" + make_folder(inputs / "disketa")});
    for (const auto& [end, secret] : ends) {
        // The split takes the option's name away, and the insert puts it back as a word of its
        // own: target, --driver, driver. The other two targets have no driver and stay one word.
        QStringList words = end.split(" --driver ");
        if (words.size() > 1)
            words.insert(1, "--driver");
        if (!secret.isEmpty())
            words << "--password-stdin";
        succeed(QStringList{"backup", "--company", "STARA"} + words, secret);
        // Emptied before every restore, so the single row found afterwards must have come from
        // this target and not from the one before.
        Database::open_local(program / "NOVA")->erase("zakazka");
        succeed(QStringList{"--yes", "restore", "--company", "NOVA"} + words, secret);
        EXPECT_EQ(restored(), 1) << end;
    }
    EXPECT_TRUE(file_exists(inputs / "disketa/ZALOHA/data.inf"));
    // Nothing is expected to answer on port 1, so the transfer fails with status 1. The last
    // address lacks a user and a database and is refused as usage.
    EXPECT_EQ(ravik({"backup", "--company", "STARA", "ftp://" + QString(ftp.host) + ":1/x"}).status,
              1);
    EXPECT_EQ(ravik({"backup", "--company", "STARA", "server://" + server.server}).status, 2);
}

TEST_F(Command, ARestoreFromWhatIsNoWholeBackupEndsAtOnceWhateverTheAnswerYes) {
    succeed({"company", "add", "F", "Opravy"});
    succeed({"import", "--company", "F", "zakazka", inputs.write("z.csv", "zakazka\n26000001\n")});
    const QString backup = inputs / "zaloha";
    succeed({"backup", "--company", "F", backup});
    // This folder gets a table of a backup but not the rest, and so it must not be taken for one.
    const QString unmarked = make_folder(inputs / "disketa/ZALOHA");
    // Copied while the backup is still complete; the same table is removed from it below.
    copy_file(backup + "/zakazka.dbf", unmarked + "/zakazka.dbf");
    succeed({"set", "ravikini", "e_disketaa=" + inputs / "disketa"});
    // Emptied after the backup, so that the count of 0 at the end shows that no attempt restored
    // anything.
    Database::open_local(program / "F")->erase("zakazka");
    // The first two lead to the same folder, once through the drive and once by its path. The
    // third is marked as a backup but lacks a table, and the message names it.
    const std::pair<QStringList, const char*> cases[] = {
        {{"A:/ZALOHA"}, "nenachádza záloha"},
        {{unmarked}, "nenachádza záloha"},
        {{backup}, "nie je celá, chýba v nej zakazka.dbf"},
    };
    remove_file(backup + "/zakazka.dbf");
    for (const auto& [source, told] : cases) {
        const Outcome outcome = ravik(QStringList{"--yes", "restore", "--company", "F"} + source);
        EXPECT_EQ(outcome.status, 1) << source.join(' ');
        EXPECT_THAT(outcome.err, Mentions(told));
        // With --yes a question that is asked again after each failure would be answered for ever.
        // The bound on the lines catches such a loop.
        EXPECT_LT(outcome.err.count('\n'), 20) << "it asks once, and ends";
    }
    EXPECT_EQ(Database::open_local(program / "F")->count("zakazka"), 0);
}

TEST_F(Command, TwoDiskettesAreWrittenAndReadWithThePersonSwappingThemAtTheTerminal) {
    succeed({"company", "add", "F", "Opravy"});
    QByteArray picture(2'000'000, 0);
    // Random bytes hardly compress, so the backup stays above the 1,474,560 bytes of one 1.44 MB
    // diskette. The fixed seed gives the same picture in every run; the size divided by 4 is the
    // number of 32-bit words to fill.
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    Database::open_local(program / "F")
        ->insert("druh_skl_obr", {{Cell("kluc", "K1"), Cell("imgbin", picture)}});
    const QString drive = make_folder(inputs / "mechanika");
    succeed({"set", "ravikini", "e_disketaa=" + drive});
    // The person answers at a terminal: at each request the diskette in the drive goes to the
    // shelf, and the one asked for comes from there; Enter goes on.
    const QString swapping = R"(
import os, pty, re, shutil, sys
program, folder, drive, shelf = sys.argv[1:5]
words = sys.argv[5:]
def swap(take):
    shutil.move(drive, os.path.join(shelf, "vybrata%d" % asked))
    if take: shutil.move(os.path.join(shelf, take), drive)
    else: os.mkdir(drive)
process, terminal = pty.fork()
if process == 0:
    os.execv(program, [program, "-C", folder, "--yes"] + words)
said, asked = b"", 0
while True:
    try: chunk = os.read(terminal, 4096)
    except OSError: break
    if not chunk: break
    said += chunk
    requests = said.count("Vložte".encode())
    while asked < requests:
        asked += 1
        swap(None if words[0] == "backup" else "2")
        os.write(terminal, b"\n")
status = os.waitpid(process, 0)[1]
print(os.waitstatus_to_exitcode(status), asked)
sys.stderr.write(said.decode(errors="replace"))
)";
    const QString shelf = make_folder(inputs / "polica");
    // The script runs the command on a pseudo-terminal and counts requests in all the output so
    // far, so one cut in two by a read is still seen. For each it moves the drive's folder to the
    // shelf as vybrata1, vybrata2 and so on, and presses Enter. A backup gets an empty folder, a
    // restore the one named 2. Exit status and number of swaps are printed.
    const QString done = python(swapping, {program_path("ravik"), program.path(), drive, shelf,
                                           "backup", "--company", "F", "A:/ZALOHA"});
    EXPECT_EQ(done.trimmed(), "0 1") << "one swap, to the second diskette";
    // The first diskette is on the shelf, the second in the drive; the restore starts with the first.
    const QString second = inputs / "druha";
    // The renames go through a third name, since the drive must be free before the first diskette
    // can return to it.
    QDir().rename(drive, second);
    QDir().rename(shelf + "/vybrata1", drive);
    remove_folder(shelf);
    // The shelf is made anew and gets the second diskette under the name 2, which is where the
    // script looks for it during a restore.
    QDir().rename(second, make_folder(shelf) + "/2");
    // The picture has to come back from the diskettes, so the row is removed first.
    Database::open_local(program / "F")->erase("druh_skl_obr");
    // Again status 0 and one swap: the restore begins with the diskette in the drive and asks once
    // for the other.
    EXPECT_EQ(python(swapping, {program_path("ravik"), program.path(), drive, shelf, "restore",
                                "--company", "F", "A:/ZALOHA"})
                  .trimmed(),
              "0 1");
    // The picture lies across both diskettes, so equal bytes show that the parts were joined in
    // the right order. The truth check avoids printing two million bytes on failure.
    EXPECT_TRUE(Database::open_local(program / "F")
                    ->query_value("SELECT imgbin FROM druh_skl_obr")
                    .as<QByteArray>() == picture);
}

}  // namespace
}  // namespace ravik
