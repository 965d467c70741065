#include "platform/archive/cab.h"
#include "platform/archive/zip.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "support/files.h"
#include "support/full_disk.h"
#include "support/processes.h"
#include "support/testing.h"

#include <QRandomGenerator>
#include <QtEndian>

namespace ravik {
namespace {

/// Bytes that do not compress.
QByteArray noise(qsizetype size) {
    QRandomGenerator random(size);
    QByteArray bytes(size, Qt::Uninitialized);
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    return bytes;
}

class Archive : public testing::Test {
protected:
    Archive() {
        source.write("a.dbf", noise(1000).toHex().repeated(200));
        source.write("b.fpt", noise(130'000));
        source.write("c.nam", "");
        source.write("sub/d.txt", noise(32768).toHex());
        source.write("žiadosť.txt", "x");
    }

    QStringList pack_volumes() {
        return pack_cab(packed / "z.cab", entries_below(source.path()), 50'000);
    }

    void expect_same_files(const TempFolder& copy) const {
        ASSERT_EQ(copy.files(), source.files());
        for (const QString& name : source.files())
            EXPECT_TRUE(copy.read(name) == source.read(name)) << name;
    }

    /// `program` gets `arguments` with the folder to unpack into appended to the first.
    void expect_unpacked_by(const QString& program, QStringList arguments) const {
        const TempFolder copy;
        arguments[0] += copy.path();
        const Outcome outcome = run("env", QStringList{"LC_ALL=C.UTF-8", program} + arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
        EXPECT_THAT(outcome.out.toLower() + outcome.err.toLower(), Not(Mentions("warning")));
        expect_same_files(copy);
    }

    void unpack(const QString& name, const QString& folder, const QString& password = {}) const {
        name.endsWith(".zip") ? unpack_zip(packed / name, folder, password)
                              : unpack_cab(packed / name, folder);
    }

    template <class Expected>
    QString refusal_of(const QString& name, const QString& password = {}) {
        const QString text = error_of<Expected>([&] { unpack(name, target / "new", password); });
        EXPECT_TRUE(
            QDir(target.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        return text;
    }

    void flip_byte(const QString& name, qsizetype place) {
        QByteArray bytes = packed.read(name);
        bytes[place] = static_cast<char>(~bytes[place]);
        packed.write(name, bytes);
    }

    TempFolder source;
    TempFolder packed;
    TempFolder target;
};

TEST_F(Archive, ChainedVolumesAreReadByOthersAndByUs) {
    const QStringList volumes = pack_volumes();
    EXPECT_THAT(packed.files(), ElementsAre("z.cab", "z_2.cab", "z_3.cab", "z_4.cab"));
    for (const QString& volume : volumes)
        EXPECT_LE(QFileInfo(volume).size(), 50'000);

    expect_unpacked_by("cabextract", {"-d", volumes[0]});
    expect_unpacked_by("7z", {"-o", "x", volumes[0]});
    target.write("a.dbf", "old");
    EXPECT_EQ(unpack_cab(volumes[2], target.path()).size(), 5);
    expect_same_files(target);
}

TEST_F(Archive, AVolumeMayEndAnywhereAroundTheEndOfAFile) {
    const ArchiveEntries entries = {{source.write("one", noise(40'000)), "one"},
                                    {source / "c.nam", "empty"},
                                    {source.write("two", "0123456789"), "two"}};
    for (qint64 size = 40'090; size < 40'250; ++size) {
        const QStringList volumes = pack_cab(packed / "z.cab", entries, size);
        ASSERT_LE(QFileInfo(volumes[0]).size(), size);
        const TempFolder copy;
        unpack_cab(volumes[0], copy.path());
        for (const auto& [path, name] : entries)
            ASSERT_TRUE(copy.read(name) == read_file(path)) << name << " in volumes of " << size;
    }
    EXPECT_THAT(packed.files(), ElementsAre("z.cab")) << "A longer set's volumes must go with it.";
}

TEST_F(Archive, PackingOnTheWayMakesTheSameSetAndItReplacesAnOlderOneWhole) {
    const ArchiveEntries entries = entries_below(source.path());
    const TempFolder staging, at_once;
    const QStringList expected = pack_cab(at_once / "z.cab", entries, 100'000);
    pack_volumes();  // An older set of more volumes.
    const QStringList older = packed.files();
    {
        CabPacking dropped(staging / "z.cab", 100'000);
        dropped.add(entries);
        EXPECT_THROW(dropped.add({{source / "nosuch", "nosuch"}}), FileError);
    }
    EXPECT_THAT(staging.files(), IsEmpty());
    EXPECT_EQ(packed.files(), older);

    CabPacking packing(staging / "z.cab", 100'000);
    packing.add({entries.begin(), entries.begin() + 2});
    packing.add(entries);  // Those given before are passed over.
    const QStringList volumes = move_cab(packing.commit(), packed.path());
    EXPECT_EQ(volumes.size(), expected.size());
    EXPECT_EQ(packed.files(), at_once.files());
    EXPECT_THAT(staging.files(), IsEmpty());
    expect_unpacked_by("cabextract", {"-d", volumes[0]});
}

TEST_F(Archive, VolumesAreGroupedWhateverTheirLetterCase) {
    const QStringList upper = pack_cab(packed / "X_1.CAB", {{source / "b.fpt", "b"}}, 100'000);
    ASSERT_THAT(upper, ElementsAre(packed / "X_1.CAB", packed / "X_2.CAB"));
    QFile::rename(upper[1], packed / "x_2.cab");
    const QStringList broken{packed.write("y.cab", "not an archive")};
    const QStringList volumes = pack_volumes();

    EXPECT_THAT(cab_archives(list_files(packed.path(), "*.cab")),
                ElementsAre(QStringList{upper[0], packed / "x_2.cab"}, broken, volumes));
}

TEST_F(Archive, AFaultyCabSetUnpacksNothing) {
    pack_volumes();
    flip_byte("z_4.cab", 9000);
    EXPECT_THAT(refusal_of<Damaged>("z.cab"), Mentions("poškodený"));

    pack_volumes();
    packed.write("z_2.cab", packed.read("z_2.cab").chopped(1));
    EXPECT_THAT(refusal_of<Damaged>("z.cab"), Mentions("z_2.cab"));

    pack_volumes();
    const QByteArray of_earlier_run = packed.read("z_3.cab");
    while (packed.read("z_3.cab") == of_earlier_run)
        pack_volumes();
    packed.write("z_3.cab", of_earlier_run);
    EXPECT_THAT(refusal_of<MissingVolume>("z.cab"), Mentions("z_3.cab nepatrí"));

    pack_volumes();
    remove_file(packed / "z.cab");
    EXPECT_THAT(refusal_of<MissingVolume>("z_4.cab"), Mentions("chýba diel z.cab"));
    refusal_of<FileError>("z.cab");
}

TEST_F(Archive, AnEncryptedZipIsReadByOthersAndNeedsItsPassword) {
    ASSERT_TRUE(pack_zip(packed / "z.zip", entries_below(source.path()), "tajné"));
    EXPECT_THAT(run("7z", {"l", "-slt", packed / "z.zip"}).out, Mentions("AES-128"));
    expect_unpacked_by("7z", {"-o", "x", "-ptajné", packed / "z.zip"});

    EXPECT_THAT(refusal_of<WrongPassword>("z.zip"), Mentions("chránený heslom"));
    EXPECT_THAT(refusal_of<WrongPassword>("z.zip", "iné"), Mentions("nie je správne"));
    unpack_zip(packed / "z.zip", target.path(), "tajné");
    expect_same_files(target);
}

TEST_F(Archive, ReadsTheZipsOfOtherPrograms) {
    run("env",
        {"LC_ALL=C.UTF-8", "7z", "a", "-mem=AES128", "-pheslo", packed / "aes.zip", source / "*"});
    python(R"(
import pathlib, sys, types, zipfile
with open(sys.argv[1], 'wb') as file:
    pipe = types.SimpleNamespace(write=file.write, flush=file.flush)
    with zipfile.ZipFile(pipe, 'w', zipfile.ZIP_DEFLATED) as archive:
        for path in pathlib.Path(sys.argv[2]).rglob('*'):
            archive.write(path, path.relative_to(sys.argv[2]))
)",
           {packed / "streamed.zip", source.path()});
    for (const char* name : {"aes.zip", "streamed.zip"}) {
        const TempFolder copy;
        unpack(name, copy.path(), "heslo");
        expect_same_files(copy);
    }
    flip_byte("aes.zip", 100'000);  // In a stored entry without a CRC.
    refusal_of<Damaged>("aes.zip", "heslo");
}

TEST_F(Archive, AFaultyZipUnpacksNothing) {
    for (const QString password : {"", "heslo"}) {
        pack_zip(packed / "z.zip", entries_below(source.path()), password);
        packed.write("cut.zip", packed.read("z.zip").left(100'000));
        packed.write("empty.zip", "");
        flip_byte("z.zip", 100'000);
        for (const char* name : {"z.zip", "cut.zip", "empty.zip"})
            EXPECT_THAT(refusal_of<Damaged>(name, password), Mentions(name));
    }
}

TEST_F(Archive, NoWrongByteUnpacksIntoWrongFiles) {
    const ArchiveEntries entries = {{source.write("one", QByteArray(90, '1')), "one"},
                                    {source.write("two", "22"), "two"}};
    pack_cab(packed / "z.cab", entries);
    pack_zip(packed / "z.zip", entries);
    for (const QString name : {"z.cab", "z.zip"}) {
        for (qsizetype place = 0; place < packed.read(name).size(); ++place) {
            const TempFolder copy;
            flip_byte(name, place);
            try {
                unpack(name, copy.path());
                for (const ArchiveEntry& entry : entries)
                    EXPECT_EQ(read_file(copy / entry.name), read_file(entry.path)) << name << place;
            } catch (const Damaged&) {
            } catch (const WrongPassword&) {
            }
            flip_byte(name, place);
        }
    }
}

/// The start of a table's file with `rows` rows of ten bytes, behind a header of 33.
QByteArray table_header(quint32 rows) {
    QByteArray header(33, '\0');
    header[0] = 0x30;
    qToLittleEndian<quint32>(rows, header.data() + 4);
    qToLittleEndian<quint16>(33, header.data() + 8);
    qToLittleEndian<quint16>(10, header.data() + 10);
    return header;
}

TEST_F(Archive, AnEntryEndsWhereItsHeaderSaysAndNoArchiveFillsTheDisk) {
    using Unpack = std::function<void(const QString&, const QString&, const UnpackLimits&)>;
    const struct {
        QString file;
        std::function<void(const QString&, const ArchiveEntries&)> pack;
        Unpack unpack;
    } formats[] = {
        {"z.zip",
         [](const QString& path, const ArchiveEntries& entries) { pack_zip(path, entries); },
         [](const QString& path, const QString& folder, const UnpackLimits& limits) {
             unpack_zip(path, folder, {}, {}, limits);
         }},
        {"z.cab",
         [](const QString& path, const ArchiveEntries& entries) { pack_cab(path, entries); },
         [](const QString& path, const QString& folder, const UnpackLimits& limits) {
             unpack_cab(path, folder, {}, limits);
         }},
    };
    const UnpackLimits by_headers{.largest = size_by_header, .free_space = {}};
    const QByteArray sound = table_header(2) + QByteArray(20, 'x') + '\x1a';
    const QByteArray memos = QByteArray::fromHex("00000010000000400000") + QByteArray(1014, 'm');
    const QByteArray dbase_memos =
        QByteArray::fromHex("02000000") + QByteArray(508, '\0') + QByteArray(510, 'm') + "\x1a\x1a";
    const struct {
        QString name;
        QByteArray content;
        bool is_sound;
    } cases[] = {
        {"partner.dbf", sound, true},
        {"PARTNER.DBF", sound.chopped(1), true},
        {"partner.dbf", table_header(2) + QByteArray(64 << 20, '\0'), false},
        {"partner.dbf", QByteArray(64 << 20, '\0'), false},
        {"partner.fpt", memos, true},
        {"partner.fpt", memos + QByteArray(64 << 20, '\0'), false},
        {"partner.dbt", dbase_memos, true},
        {"PARTNER.DBT", dbase_memos + QByteArray(64 << 20, '\0'), false},
        {"partner.txt", QByteArray(4 << 20, '\0'), true},
    };
    for (const auto& format : formats) {
        for (const auto& c : cases) {
            const QString archive = packed / format.file;
            format.pack(archive, {{source.write("entry", c.content), c.name}});
            ASSERT_LT(QFileInfo(archive).size(), 1 << 20);
            const QString folder = target / "new";
            if (c.is_sound) {
                format.unpack(archive, folder, by_headers);
                EXPECT_TRUE(read_file(folder + '/' + c.name) == c.content) << c.name;
                remove_folder(folder);
            } else {
                EXPECT_THAT(error_of<Damaged>([&] { format.unpack(archive, folder, by_headers); }),
                            Mentions(format.file))
                    << c.name;
            }
            EXPECT_TRUE(
                QDir(target.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                << format.file << c.name;
        }

        format.pack(packed / format.file, entries_below(source.path()));
        qint64 total = 0;
        for (const QString& name : source.files())
            total += QFileInfo(source / name).size();
        for (const qint64 free : {total - 1, total}) {
            const UnpackLimits limits{.largest = {},
                                      .free_space = [&](const QString&) { return free; }};
            if (free < total) {
                EXPECT_THAT(error_of<FileError>([&] {
                                format.unpack(packed / format.file, target / "new", limits);
                            }),
                            testing::AllOf(Mentions(format.file), Mentions("voľných")));
                EXPECT_FALSE(QFileInfo::exists(target / "new"));
            } else {
                format.unpack(packed / format.file, target / "new", limits);
                remove_folder(target / "new");
            }
        }
    }
}

TEST_F(Archive, EntriesThatLeadOutsideAreRefused) {
    const ArchiveEntries entries = {{source / "a.dbf", "sub/fine"},
                                    {source / "a.dbf", "NAME_HERE"}};
    pack_cab(packed / "sound.cab", entries);
    packed.write("sound.cab", packed.read("sound.cab").replace("RVK1", "NONE"));  // Unsealed.
    pack_zip(packed / "sound.zip", entries);
    for (const QString kind : {".cab", ".zip"}) {
        for (const char* name :
             {"../escape", "a\\..\\..\\x", "/usr/evil", "\\usr\\evil", "C:\\escape"}) {
            packed.write("evil" + kind, packed.read("sound" + kind).replace("NAME_HERE", name));
            refusal_of<UnsafeEntry>("evil" + kind);
        }
    }
}

TEST_F(Archive, ProgressReachesTheEndAndAFailureLeavesNothing) {
    const ArchiveEntries entries = entries_in(source.path(), "?.*");
    const QString cab = pack_cab(packed / "z.cab", entries).front();
    pack_zip(packed / "z.zip", entries);
    using Job = std::function<void(const QString& folder, const ArchiveProgress&)>;
    const Job jobs[] = {
        [&](auto& folder, auto& hear) { pack_cab(folder + "/z.cab", entries, 50'000, hear); },
        [&](auto& folder, auto& hear) { pack_zip(folder + "/z.zip", entries, {}, hear); },
        [&](auto& folder, auto& hear) { unpack_cab(cab, folder, hear); },
        [&](auto& folder, auto& hear) { unpack_zip(packed / "z.zip", folder, {}, hear); },
    };
    const auto cancel_late = [](qint64 done, qint64) {
        if (done > 500'000)
            throw BadValue("Zrušené.");
    };
    for (const Job& job : jobs) {
        const TempFolder folder;
        EXPECT_THROW(job(folder.path(), cancel_late), BadValue);
        {
            const FullDisk full(20'000);
            EXPECT_THAT(error_of<FileError>([&] { job(folder.path(), {}); }), Mentions("miesta"));
        }
        EXPECT_THAT(list_files(folder.path()), IsEmpty());

        std::pair<qint64, qint64> last;
        job(folder.path(), [&](qint64 done, qint64 total) { last = {done, total}; });
        EXPECT_THAT(last, testing::Pair(530'000, 530'000));
    }
}

TEST_F(Archive, NoFilesMakeNoArchive) {
    EXPECT_THAT(pack_cab(packed / "z.cab", {}), IsEmpty());
    EXPECT_FALSE(pack_zip(packed / "z.zip", {}));
    EXPECT_THAT(packed.files(), IsEmpty());
}

}  // namespace
}  // namespace ravik
