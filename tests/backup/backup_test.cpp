/*
 * Backs companies up and restores them through back_up_company, restore_company and the Zalohy
 * engine under them, and checks both the data and the files left on disk. Most tests fill a
 * company, back it up into a temporary folder, damage or change something and then look at what
 * survives. A backup is a set of files with a marker, DATZAL.MEM, that lists them; several tests
 * rely on the marker to tell a whole set from a partial one. Restores that are meant to succeed
 * need cpristup set to 9 and a scripted Yes.
 */
#include "autkom/channels/mymail.h"
#include "backup/company_backup.h"
#include "backup/folders.h"
#include "backup/zalohy.h"
#include "platform/os/files.h"
#include "schema/channels.h"
#include "schema/guarantors.h"
#include "schema/order_sides.h"
#include "schema/table_lists.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"
#include "support/full_disk.h"
#include "support/net/servers.h"
#include "support/processes.h"

#include <QRandomGenerator>

namespace ravik {
namespace {

// The length is also the seed, so equal lengths give equal bytes and a test can repeat them. The
// bytes are filled four at a time; with a length not divisible by 4 the rest would stay zero.
QByteArray noise(int bytes) {
    QByteArray data(bytes, 0);
    QRandomGenerator(bytes).fillRange(reinterpret_cast<quint32*>(data.data()), bytes / 4);
    return data;
}

/// A value of the column's full width, different for each `row`.
Value sample(const Field& field, int row) {
    // The values are picked to break easily on the way through another file format: national
    // letters, quotes, blanks at the ends, line breaks, negative numbers and the last second of a
    // day.
    switch (field.type.kind) {
    // Pads with ž, or cuts, to exactly the column's width. For row 2 a width of 5 gives 2ľŠ'ž and
    // a width of 3 gives 2ľŠ.
    case Kind::Text: return QString("%1ľŠ'").arg(row).leftJustified(field.type.width, u'ž', true);
    case Kind::Memo: return QString(" Prvý riadok %1\r\ndruhý ").arg(row);
    // A column with decimals gets a fraction, 2.5 for row 2; one without gets the whole number, 2.
    case Kind::Number: return field.type.decimals ? row + 0.5_d : Decimal(row);
    case Kind::Integer: return -row;
    case Kind::Logical: return row % 2 == 0;
    // The row is used as the day of January, so it has to lie between 1 and 31.
    case Kind::Date: return QDate(2026, 1, row);
    case Kind::DateTime: return DateTime(QDate(2026, 1, row), QTime(23, 59, 59));
    // 404 bytes for row 1 and 408 for row 2, both divisible by 4, so noise() fills them
    // completely.
    case Kind::Blob: return noise(400 + row * 4);
    }
    return {};
}

/// Gives the company columns and widths of its own, and two full rows in each of its tables.
void fill_company(Database& database) {
    database.add_column(v_garkat::table, {"cena_garanta_07", types::number(9, 2)});
    database.change_columns(zakazka::table, {{"zakazka", types::text(14)}});
    Transaction filling(database);
    for (const TableDeclaration& declared : catalogue().tables) {
        if (declared.home != Home::Company)
            continue;
        // The structure is read from the database and not from the catalogue, so the column added
        // above and the widened order number get values too.
        const Table table = database.structure(declared.structure.name);
        // The higher row goes in first, so the order of insertion differs from the order of the
        // values.
        for (const int row : {2, 1}) {
            Record values;
            for (const Field& field : table.fields)
                values.set({field.name, sample(field, row)});
            database.insert(table.name, values);
        }
    }
    filling.commit();
}

// Collects the rows of the company's tables in the order the database returns them. A table
// without rows gets no entry in the map.
std::map<QString, Records> content(Database& database) {
    std::map<QString, Records> tables;
    for (const TableDeclaration& declared : catalogue().tables) {
        const QString& name = declared.structure.name;
        for (Record& row : declared.home == Home::Company ? database.select(name) : Records()) {
            // The row number is given by the database that stores the row and may differ after a
            // restore, so it takes no part in the comparison.
            row.remove(id_riadok);
            tables[name].push_back(std::move(row));
        }
    }
    return tables;
}

// Rows are compared in sequence, so a changed order counts as a difference. A table missing on the
// other side comes back as an empty list and fails as well.
void expect_same_content(Database& a, Database& b) {
    auto other = content(b);
    for (const auto& [table, rows] : content(a))
        EXPECT_TRUE(rows == other[table]) << table;
}

class Backup : public CompanyTest {
protected:
    // Restores from the fixture's target folder. Assigning the answers replaces those left by an
    // earlier step, so exactly one Yes is ready.
    bool restore(const std::optional<QString>& password = {}) {
        oapp.cpristup = 9;
        dialogs.answers = {Answer::Yes};
        return restore_company(context, target, password);
    }
    QStringList order_numbers() {
        QStringList numbers;
        for (const Record& order : database.select(zakazka::table))
            numbers << order.get(zakazka::zakazka);
        return numbers;
    }
    void add_order(const QString& number) {
        database.insert(zakazka::table, {{zakazka::zakazka, number}});
    }

    // Must be declared before target, which is built from it during initialization.
    const TempFolder disk;
    const QString target = disk / "Backup";
};
ON_BOTH_ENGINES(Backup);

TEST_P(Backup, EveryValueMovesIntoAFreshCompanyOfEitherKind) {
    fill_company(database);
    const SettingsDeclaration& firmaini = *catalogue().find_settings_file("firmaini");
    Settings details;
    details.set(f_ulica, "Hlavná 5");
    details.set(f_ico, "12345678");
    oapp.write_settings(firmaini, details);
    // Each way of packing is paired with the engine of the receiving company. As the test itself
    // runs on both engines, data also cross from local to server and back.
    const std::pair<Packing, Engine> moves[] = {{Packing::None, Engine::Local},
                                                {Packing::Cab, Engine::Server},
                                                {Packing::Zip, Engine::Local}};
    for (const auto& [packing, engine] : moves) {
        // From the second pass on, the target already holds a backup, and the question about
        // overwriting it needs a Yes.
        dialogs.answers = {Answer::Yes};
        ASSERT_TRUE(back_up_company(context, target, packing, "tajné"))
            << dialogs.take().join('\n');

        const TestInstallation elsewhere(engine);
        Workstation fresh(elsewhere);
        // The fresh company gets a firma.ini with a name that the backup does not have. If the
        // restore merged the files instead of replacing them, that name would survive.
        elsewhere.program.write(elsewhere.company.caktfirma + "/firma.ini", "f_nazov='Nová'");
        fresh.oapp.cpristup = 9;
        fresh.dialogs.answers = {Answer::Yes};
        ASSERT_TRUE(restore_company(fresh.context, target, "tajné"))
            << fresh.dialogs.take().join('\n');
        expect_same_content(database, fresh.database);
        const Settings restored = fresh.oapp.read_settings(firmaini);
        EXPECT_EQ(restored[f_ulica] + ' ' + restored[f_ico], "Hlavná 5 12345678");
        EXPECT_FALSE(restored.find(f_nazov.name)) << "the backup's file replaces the company's";
    }
    // The working folder must be empty after the backups, or copies of company data would stay
    // behind.
    EXPECT_THAT(list_files(oapp.caktadr + "/TEMP/ZAZAL"), IsEmpty());
}

TEST_P(Backup, OtherProgramsReadIt) {
    database.insert(zakazka::table,
                    {{zakazka::zakazka, "26000001"}, {zakazka::popis, "Nejde zapnúť"}});
    // This column is not in the catalogue, so it also shows that a company's own columns are
    // exported.
    database.add_column(zakazka::table, {"photo", types::blob});
    // Random bytes hardly compress, so 9,000,000 of them are enough to push the cabinet archive
    // into a second volume.
    database.update(zakazka::table, {{"photo", noise(9'000'000)}}, {});
    // Reads the table with a separate dBASE reader, so a mistake shared by the program's own
    // export and import cannot hide.
    const auto orders_in = [](const QString& folder) {
        return python(
            "import dbfread, sys\nfor r in dbfread.DBF(sys.argv[1], lowernames=True): print(r['zakazka'], r['popis'], len(r['photo']))",
            {folder + "/zakazka.dbf"});
    };

    ASSERT_TRUE(back_up_company(context, target, Packing::Cab));
    const QStringList volumes = list_files(target, "*.cab");
    ASSERT_EQ(volumes.size(), 2);
    // Only the first volume is named; the unpacker has to find the second through the link inside
    // it.
    EXPECT_EQ(run("cabextract", {"-q", "-d", disk / "cab", volumes[0]}).status, 0);
    EXPECT_EQ(orders_in(disk / "cab"), "26000001 Nejde zapnúť 9000000\n");

    ASSERT_TRUE(back_up_company(context, disk / "z", Packing::Zip, "heslo"));
    const QString zip = list_files(disk / "z", "*.zip").value(0);
    // A wrong password must fail the archive test, which shows that the content is really
    // encrypted.
    EXPECT_NE(run("7z", {"t", "-pwrong", zip}).status, 0);
    EXPECT_EQ(run("7z", {"x", "-pheslo", "-o" + disk / "zip", zip}).status, 0);
    EXPECT_EQ(orders_in(disk / "zip"), "26000001 Nejde zapnúť 9000000\n");

    // The first volume alone still looks like a backup. The restore has to notice the gap before
    // it touches the data, so the order added afterwards must still be there.
    remove_file(volumes[1]);
    add_order("later");
    EXPECT_FALSE(restore());
    EXPECT_THAT(order_numbers(), ElementsAre("26000001", "later"));
}

TEST_P(Backup, AllTablesShowOneMomentWhileOthersGoOnSaving) {
    struct Interrupted : Zalohy {
        using Zalohy::Zalohy;
        // Called by the engine after a table has been exported, which gives the test a fixed point
        // in the middle of a backup.
        void after_table_export(const QString& alias) override {
            if (alias == "ZAKAZKA")
                meanwhile();
        }
        std::function<void()> meanwhile;
    } engine(context);
    // A second user on the same installation, with a connection of its own, so its insert is not
    // part of the backup's transaction.
    Workstation reception(installation(), "jana");
    engine.meanwhile = [&] {
        reception.database.insert(zakazka_hist::table, {{"kluc", "meanwhile"}});
    };
    engine.cadrzaloha = target;
    ASSERT_TRUE(engine.zalohadat());
    // Confirms that the other user's row was really saved during the backup; otherwise the zero
    // after the restore would prove nothing.
    ASSERT_EQ(database.count(zakazka_hist::table), 1);

    ASSERT_TRUE(restore());
    // The row was saved while the backup ran, and the backup shows the moment before it, so
    // restoring takes it away.
    EXPECT_EQ(database.count(zakazka_hist::table), 0);
}

TEST_P(Backup, AFailedRestoreLeavesTheCompanyAsItWas) {
    add_order("old");
    // Shortens the first matching file by 40 bytes, which imitates a copy that broke off before
    // its end.
    const auto cut = [&](const char* mask) {
        const QString file = list_files(target, mask).value(0);
        write_file(file, read_file(file).chopped(40));
    };
    // Filled only by the last case, where the second user keeps a table open. It stays open until
    // the reset below, which is why that case has to come last.
    std::optional<Workstation> reception;
    // Each case gives the packing, the mishap between backup and restore, and a part of the
    // expected message. The Zip case needs no mishap, since the wrong password alone is the fault;
    // "eslo" matches the word with either a small or a capital first letter.
    const std::tuple<Packing, std::function<void()>, const char*> cases[] = {
        {Packing::None, [&] { cut("dabacis.dbf"); }, "dabacis"},
        {Packing::Cab, [&] { cut("*.cab"); }, ".cab"},
        {Packing::Cab, [&] { remove_file(list_files(target, "*.cab").value(0)); }, "nie je celá"},
        {Packing::Zip, [] {}, "eslo"},
        {Packing::None,
         [&] { opendbf(reception.emplace(installation(), "jana").context, v_garkat::table); },
         "S údajmi pracujú iní používatelia, obnova nie je možná..."},
    };
    for (const auto& [packing, mishap, message] : cases) {
        // Takes back the order of the previous pass, so that each backup holds "old" alone. "new"
        // is added after the backup and would be lost if a failed restore had already replaced the
        // data.
        database.erase(zakazka::table, zakazka::zakazka == "new");
        dialogs.answers = {Answer::Yes};
        ASSERT_TRUE(back_up_company(context, target, packing, "right"));
        add_order("new");
        mishap();
        EXPECT_FALSE(restore("wrong"));
        // The backup may have asked about overwriting before, so only the last message is the one
        // from the restore.
        EXPECT_THAT(dialogs.take().last(), Mentions(message));
        EXPECT_THAT(order_numbers(), ElementsAre("old", "new")) << message;
    }

    // A backup that lacks a file of its list is refused, whatever the answers.
    reception.reset();
    remove_file(target + "/zakazka.dbf");
    dialogs.answers = {Answer::Yes};
    EXPECT_FALSE(restore());
    EXPECT_THAT(dialogs.take(), Contains(Mentions("nie je celá, chýba v nej zakazka.dbf")));
    EXPECT_THAT(order_numbers(), ElementsAre("old", "new"));
}

TEST_P(Backup, TheListFollowsTheApplicationTheBooksAndTheConditions) {
    struct Listing : Zalohy {
        using Zalohy::Zalohy;
        // Builds the list of tables without exporting anything and returns the aliases in list
        // order.
        QString listed() {
            vytvorzoznamdbf();
            QStringList aliases;
            for (const ListedTable& table : datalist)
                aliases << table.alias;
            return aliases.join(' ');
        }
    };
    using namespace datazal;
    const TableDeclaration& declared = *catalogue().find_table(table);
    // The list table is made anew from its declaration, so only the rows below decide the result.
    if (database.has_table(table))
        database.drop_table(table);
    database.create_table(declared.structure);
    // Each row differs from a plain one in one respect, so a missing or surplus alias in the
    // result points to the rule that went wrong.
    const Record rows[] = {
        {{alias, "A"}, {trieda, "V"}, {export_, true}},
        {{alias, "USERS"}, {trieda, "VK"}},
        {{alias, "SINGLE"}, {trieda, "S"}, {druct, "J"}},
        {{alias, "DOUBLE"}, {trieda, "V"}, {druct, "P"}},
        {{alias, "PICTURES"}, {trieda, "V"}, {lpicture, true}},
        {{alias, "CODES"}, {trieda, "V"}, {ciselnik, true}},
        {{alias, "NEVER"}, {trieda, "V"}, {podm, ".F."}},
        {{alias, "PAYROLL"}, {trieda, "M"}},
        {{alias, "BOOKS"}, {trieda, "U"}},
    };
    for (const Record& row : rows)
        database.insert(table, row);

    // The PAYROLL row is expected on the local engine and left out on the server.
    const QString payroll = GetParam() == Engine::Server ? "" : " PAYROLL";
    // With lciselnik set, CODES remains alone; with lzaloha off, CODES is what drops out. The last
    // case writes druc into the shared settings, which swaps SINGLE for DOUBLE, and it stands last
    // because that change would reach any case after it.
    const std::tuple<std::function<void(Zalohy&)>, QString> cases[] = {
        {[](Zalohy& e) { e.ctypapl = "P"; }, "A USERS DOUBLE CODES"},
        {[](Zalohy& e) { e.ctypapl = "V", e.lexport = true; }, "A"},
        {[](Zalohy& e) { e.ctypapl = "V", e.lzaloha = false; }, "A USERS DOUBLE"},
        {[](Zalohy& e) { e.ctypapl = "E"; }, "A DOUBLE CODES" + payroll + " BOOKS"},
        {[](Zalohy& e) { e.ctypapl = "E", e.luzivatelia = e.lobrazky = true; },
         "A USERS DOUBLE PICTURES CODES NEVER" + payroll + " BOOKS"},
        {[](Zalohy& e) { e.ctypapl = "E", e.lzaloha = false, e.lciselnik = true; }, "CODES"},
        {[&](Zalohy& e) { e.ctypapl = "E", settings.set(druc, "J"); },
         "A SINGLE CODES" + payroll + " BOOKS"},
    };
    for (const auto& [set_up, expected] : cases) {
        Listing engine(context);
        set_up(engine);
        EXPECT_EQ(engine.listed(), expected);
    }
}

using LocalBackup = LocalCompanyTest;

TEST_F(LocalBackup, NeverEmptiesAFolderThatHoldsSomethingElse) {
    const TempFolder documents;
    // One file that is no part of a backup is enough for the folder to be refused, with the file
    // left in place.
    documents.write("faktura.pdf", "keep me");
    EXPECT_FALSE(back_up_company(context, documents.path(), Packing::None));
    EXPECT_THAT(documents.files(), ElementsAre("faktura.pdf"));

    const QStringList before = program.files();
    Zalohy engine(context);
    // No target, the company's folder, the program's folder, and the company's folder reached by a
    // detour through "..". The last one is caught only if paths are resolved before they are
    // compared.
    for (const QString& folder :
         {QString(), oapp.caktadr + "/", program.path(), oapp.caktadr + "/../" + oapp.caktfirma}) {
        engine.cadrzaloha = folder;
        EXPECT_FALSE(engine.zalohadat());
        EXPECT_TRUE(engine.lprerus);
        EXPECT_THAT(dialogs.take().last(), Mentions("Nie je možné vytvoriť adresár "));
    }
    // A superset is asked for because the attempts may add files of their own; what was there
    // before must all remain.
    EXPECT_THAT(program.files(), testing::IsSupersetOf(before));
}

TEST_F(LocalBackup, AsksBeforeItOverwritesAndLeavesNoMarkerAfterAFailure) {
    const TempFolder disk;
    ASSERT_TRUE(back_up_company(context, disk.path(), Packing::Zip, "heslo"));
    const QStringList first = disk.files();
    // The archive and the marker.
    EXPECT_EQ(first.size(), 2);

    // No answer is scripted, and the backup does not go ahead. The text of the question comes from
    // the marker of the first backup: its time, its user, and that it was packed and encrypted.
    EXPECT_FALSE(back_up_company(context, disk.path(), Packing::None));
    EXPECT_THAT(dialogs.take(), ElementsAre("Vo zvolenom adresári sa už záloha nachádza !\r\r"
                                            "Dátum vytvorenia zálohy - 10.03.2026 o 09:30:00\r"
                                            "Zálohu vytvoril         - admin\r"
                                            "Použitá komprimácia     - Áno\r"
                                            "Použité šifrovanie      - Áno\r\r"
                                            "Chcete zálohované údaje prepísať ?"));
    EXPECT_EQ(disk.files(), first);

    dialogs.answers = {Answer::Yes};
    // Read before the disk is limited, so that the content can be compared after the failed run
    // and not just the file names.
    const QByteArray archive = disk.read(first.front());
    // Limits the space for writing until the end of the test, so the new backup breaks off
    // partway.
    const FullDisk full(4000);
    EXPECT_FALSE(back_up_company(context, disk.path(), Packing::None));
    EXPECT_EQ(disk.files(), first) << "the last whole backup stays, and nothing beside it";
    EXPECT_TRUE(disk.read(first.front()) == archive);
}

TEST_F(LocalBackup, AValueThatCannotBeWrittenLeavesNoBackupBehind) {
    const TempFolder disk;
    database.insert(zakazka::table, {{zakazka::zakazka, "1"}});
    ASSERT_TRUE(back_up_company(context, disk.path(), Packing::None));
    // Only the file itself can hold a number wider than its column.
    database.execute("UPDATE zakazka SET cena = 1e20");
    dialogs.answers = {Answer::Yes};
    const QStringList whole = disk.files();
    EXPECT_FALSE(back_up_company(context, disk.path(), Packing::None));
    EXPECT_EQ(disk.files(), whole) << "the last whole backup, and not half of the new one";
    // The file names alone could hide a mixture, so the marker is also asked whether the files it
    // lists are still there.
    EXPECT_THAT(Marker::read(disk / "DATZAL.MEM")->missing_beside(disk / "DATZAL.MEM"), IsEmpty());
}

TEST_F(LocalBackup, TablesWrittenAtOnceAreThoseWrittenOneByOneAndEachFailsTheBackup) {
    fill_company(database);
    // Sets the number of reading threads, which an engine has to know before its run starts.
    struct Threads : Zalohy {
        Threads(const Context& context, int threads) : Zalohy(context) {
            reading_threads = threads;
        }
    };
    const TempFolder disk;
    // By the count of threads: the files of the backup, or what it said when it failed.
    std::map<int, std::map<QString, QByteArray>> written;
    std::map<int, QStringList> told;
    for (const int threads : {1, 3}) {
        const QString folder = disk / QString::number(threads);
        Threads engine(context, threads);
        engine.cadrzaloha = folder;
        ASSERT_TRUE(engine.zalohadat()) << dialogs.take().join('\n');
        // The marker is left out and only the exported files are compared, byte by byte.
        for (const QString& file : list_files(folder)) {
            if (QFileInfo(file).fileName() != Marker::file_name)
                written[threads][QFileInfo(file).fileName()] = read_file(file);
        }
    }
    // Guards the comparison below: two empty sets would also be equal.
    EXPECT_GT(written[3].size(), 100u);
    EXPECT_TRUE(written[3] == written[1]);
    EXPECT_THAT(list_files(oapp.caktadr + "/TEMP/ZAZAL/DB"), IsEmpty()) << "the copy goes";

    // Only the file itself can hold a number wider than its column.
    database.execute("UPDATE zakazka SET cena = 1e20");
    // Both runs use the same folder. The first one has to leave it empty, or the second would find
    // something there.
    for (const int threads : {1, 3}) {
        Threads engine(context, threads);
        engine.cadrzaloha = disk / "failed";
        EXPECT_FALSE(engine.zalohadat());
        told[threads] = dialogs.take();
        EXPECT_THAT(list_files(engine.cadrzaloha), IsEmpty());
    }
    // However many threads were reading, the user gets one message and it names the column.
    EXPECT_THAT(told[3], ElementsAre(Mentions("cena")));
    EXPECT_EQ(told[3], told[1]);
}

// Builds by hand the states that an interrupted backup can leave and lets settle_new_set put them
// in order. The marker decides: a new set without one is dropped, a new set with one is completed.
TEST(NewSet, ACutRunLeavesTheOlderBackupOrFinishesTheNewOne) {
    // A set of files with its marker, which names it by its time.
    const auto write_set = [](const QString& folder, const QStringList& names, const char* time) {
        for (const QString& name : names)
            write_file(make_folder(folder) + '/' + name, time);
        // The marker lists the files it finds beside it, so it has to be written after them.
        const QString marker = folder + "/DATZAL.MEM";
        Marker{.datcas = time, .files = Marker::files_beside(marker)}.write(marker);
    };
    // Where the run was cut: what it left in the new set's folder and what it had moved.
    const std::tuple<const char*, std::function<void(const QString&)>, const char*> cases[] = {
        {"while writing", [](const QString& staged) { write_file(staged + "/a.dbf", "half"); },
         "old"},
        {"once whole",
         [&](const QString& staged) {
             write_set(staged, {"a.dbf", "c.dbf"}, "new");
         },
         "new"},
        {"while moving",
         [&](const QString& staged) {
             // The most delicate moment: the old marker and b.dbf are gone, a.dbf is already
             // moved, while c.dbf and the new marker still wait. Going back is no longer possible,
             // so the new set must be finished.
             write_set(staged, {"a.dbf", "c.dbf"}, "new");
             const QString folder = QFileInfo(staged).path();
             remove_file(folder + "/DATZAL.MEM");
             remove_file(folder + "/b.dbf");
             move_file(staged + "/a.dbf", folder + "/a.dbf");
         },
         "new"},
    };
    for (const auto& [moment, cut, kept] : cases) {
        SCOPED_TRACE(moment);
        const TempFolder disk;
        write_set(disk.path(), {"a.dbf", "b.dbf"}, "old");
        cut(make_folder(new_set_folder(disk.path())));
        settle_new_set(disk.path());
        const auto marker = Marker::read(disk / "DATZAL.MEM");
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->datcas, kept);
        EXPECT_THAT(marker->missing_beside(disk / "DATZAL.MEM"), IsEmpty());
        // Two tables and the marker. In the new set c.dbf takes the place of b.dbf, so a forgotten
        // b.dbf would make it four.
        EXPECT_EQ(disk.files().size(), 3) << disk.files().join(' ');
        // Each file contains the name of its set, so the content shows which set it came from.
        EXPECT_EQ(disk.read("a.dbf"), kept);
    }
}

TEST_F(LocalBackup, ASecondRunLeavesTheNewSetOfTheFirstAloneAndSaysThatItRuns) {
    struct Interrupted : Zalohy {
        // One table after another, so that the folder stands still while the other run tries.
        explicit Interrupted(const Context& context) : Zalohy(context) { reading_threads = 1; }
        void after_table_export(const QString& alias) override {
            if (alias == "ZAKAZKA")
                meanwhile();
        }
        std::function<void()> meanwhile;
    } engine(context);
    const TempFolder disk;
    database.insert(zakazka::table, {{zakazka::zakazka, "old"}});
    ASSERT_TRUE(back_up_company(context, disk.path(), Packing::None));
    // The older backup holds one order and the company now two, so the count after the final
    // restore tells which backup was read.
    database.insert(zakazka::table, {{zakazka::zakazka, "new"}});

    // Another station backs up into the same folder, and restores from it, while this run has
    // its new set half written beside the older backup.
    Workstation other(installation(), "jana");
    other.oapp.cpristup = 9;
    QStringList told;
    engine.meanwhile = [&] {
        const QString staged = new_set_folder(disk.path());
        const QStringList before = list_files(staged);
        // Enough Yes answers for any question, so that a refusal can come only from the running
        // backup and not from an unanswered dialog.
        other.dialogs.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        EXPECT_FALSE(back_up_company(other.context, disk.path(), Packing::None));
        EXPECT_FALSE(restore_company(other.context, disk.path()));
        told = other.dialogs.take();
        // Neither attempt of the other station may add, remove or tidy away a file in the
        // half-written set.
        EXPECT_EQ(list_files(staged), before);
        EXPECT_TRUE(file_exists(disk / "DATZAL.MEM")) << "the older backup stays whole";
    };
    engine.cadrzaloha = disk.path();
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(engine.zalohadat()) << dialogs.take().join('\n');
    EXPECT_THAT(told, ElementsAre(Mentions("práve zálohuje alebo obnovuje iný program, záloha sa "
                                           "neuskutoční. Skúste to znova, keď skončí."),
                                  Mentions("obnova sa neuskutoční. Skúste to znova")));

    database.erase(zakazka::table, {});
    oapp.cpristup = 9;
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(restore_company(context, disk.path())) << dialogs.take().join('\n');
    // Both orders come back, so this is the new backup and not the older one with a single order.
    EXPECT_EQ(database.count(zakazka::table), 2) << "the first run's backup is whole";
}

TEST_F(LocalBackup, AWholeFolderHoldsItsFilesAndTablesButNoDatabase) {
    const TempFolder disk;
    write_file(oapp.caktadr + "/zmluva.txt", "text");
    // A local database in a folder below the company's, with one table. In the archive it must
    // appear as a table file, old.dbf, at the same place.
    oapp.database_in(make_folder(oapp.caktadr + "/ARCHIV/SER2512"))
        ->create_table({"old", {zakazka::zakazka}});
    Zalohy engine(context);
    engine.cadrzaloha = disk.path();
    engine.lbackup = engine.lzip = engine.lzakkontzal = true;
    // With lbackup and lzip but without lcipak the run is refused, and nothing is written.
    EXPECT_FALSE(engine.zalohadat());
    EXPECT_THAT(disk.files(), IsEmpty());

    engine.lcipak = true;
    // The name arrives with a Windows path, capitals and an ending of its own. The path is
    // dropped, the rest is written small, and .zip is added: firma.cab.zip.
    engine.cmenocab = "C:\\x\\Firma.CAB";
    ASSERT_TRUE(engine.zalohadat());
    EXPECT_THAT(run("7z", {"l", disk / "firma.cab.zip"}).out,
                AllOf(Mentions("zmluva.txt"), Mentions(" zakazka.dbf"),
                      Mentions("ARCHIV/SER2512/old.dbf"), Not(Mentions("ravik.db")),
                      Not(Mentions("TEMP"))));

    // The same engine runs again without lbackup; the company's own document must survive that.
    engine.lbackup = false;
    EXPECT_TRUE(engine.zalohadat());
    EXPECT_TRUE(file_exists(oapp.caktadr + "/zmluva.txt"));
}

TEST_F(LocalBackup, TheMailOfTheHostCarriesEveryArchiveOrTheRunFails) {
    SmtpServer server;
    settings.set(e_smsmai, server.host);
    settings.set(e_msport, QString::number(server.port()));
    settings.set(e_macc, "servis@example.sk");
    settings.set(f_nazov, "Servis Žilina");
    const TempFolder disk;
    Mymail mail(settings, dialogs);
    mail.lshowoutlook = false;
    // Builds a new engine for each call, so no flag is carried over. The mail object is only lent
    // to the engine and must live longer than the call.
    const auto back_up = [&](Mymail* host_mail) {
        Zalohy engine(context);
        engine.cadrzaloha = disk.path();
        engine.lemail = engine.lcipak = true;
        engine.cmenocab = "firma";
        engine.cmailadress = "jan@example.sk";
        engine.mail = host_mail;
        return engine.zalohadat();
    };
    ASSERT_TRUE(back_up(&mail)) << dialogs.take().join('\n').toStdString();
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, QStringList{"jan@example.sk"});
    EXPECT_EQ(mails[0].headers.value("Subject"), "E-mail správa");
    // The sender's name was not set by the test; the run filled it in from f_nazov in the
    // settings.
    EXPECT_EQ(mail.cusername, "Servis Žilina");
    // Without a file the loop below would check nothing and pass.
    ASSERT_FALSE(disk.files().isEmpty());
    for (const QString& file : disk.files())
        EXPECT_EQ(mails[0].attachments.value(file), read_file(disk.path() + '/' + file)) << file;

    // Without a mail member, or while exports may not be mailed, nothing passes for sent.
    EXPECT_FALSE(back_up(nullptr));
    EXPECT_THAT(dialogs.take(), Contains(Mentions("chýba poštový program")));
    settings.set(e_expmail, false);
    EXPECT_FALSE(back_up(&mail));
    EXPECT_THAT(dialogs.take(), Contains(Mentions("nie je povolené")));
    // Still the one mail of the first call: neither refused attempt sent anything.
    EXPECT_EQ(server.mails().size(), 1u);
}

// Three engines, each asked for a medium without its connection or drive being set up. They have
// to fail with a clear message and not look like a finished run; the last one is a restore, the
// others are backups.
TEST_F(LocalBackup, MediaThatAreNotSetUpSaySo) {
    Zalohy ftp(context);
    ftp.cadrzaloha = program / "out";
    ftp.lftp = true;
    EXPECT_FALSE(ftp.zalohadat());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("chýba spojenie na FTP server")));

    Zalohy server(context);
    server.lsql = true;
    EXPECT_FALSE(server.zalohadat());
    EXPECT_THAT(dialogs.take(), ElementsAre("Chyba pri pripojeni na SQL server",
                                            "Nepodarilo sa pripojiť na SQL server..."));

    Zalohy diskette(context);
    diskette.cadrzaloha = "A:";
    diskette.lzakkontzal = true;
    EXPECT_FALSE(diskette.obnovadat());
    EXPECT_THAT(dialogs.take(), ElementsAre("Disketová mechanika A: nie je nastavená."));
}

}  // namespace
}  // namespace ravik
