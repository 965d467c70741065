/*
 * Gathers what the about box shows and compares installed program files with a published list.
 * `about_box` starts from defaults, lets the arguments override them and takes the rest from the
 * module table. `Overzie::zistiverzie` first fills `appl` from that table and a fixed list, then
 * measures each file on disk. Only with `lftp` set does it fetch the published list and copy date,
 * size and version into the matching rows.
 */
#include "frame/about.h"

#include "frame/startapp.h"
#include "platform/core/date_time.h"
#include "platform/core/text.h"
#include "platform/core/version.h"
#include "platform/os/files.h"
#include "schema/frame_tables.h"
#include "schema/versions.h"

#include <QFileInfo>

namespace ravik {
namespace {

// A missing argument or one that is not text gives nothing, so the caller's default stands. An
// empty text does count as given and replaces the default.
std::optional<QString> text_argument(const Values& arguments, size_t place) {
    if (place < arguments.size() && arguments[place].is(Value::Type::Text))
        return arguments[place].as<QString>();
    return std::nullopt;
}

// A program database without the module table gives an empty list, so callers need no check of
// their own.
Records module_rows(Startapp& oapp) {
    Database& program = oapp.program_database();
    return program.has_table(e_zozapl::table) ? program.select(e_zozapl::table, {}, "id_riadok")
                                              : Records{};
}

QString field(const Record& row, const Column<QString>& column) {
    return row.has(column) ? row.get(column).trimmed() : QString();
}

}  // namespace

About about_box(const Context& context, const Values& arguments) {
    Startapp& oapp = context.oapp;
    About about;
    // The name carries no version of its own, so that the one below is the only one shown.
    about.cprogram = text_argument(arguments, 3).value_or("RAVIK");
    about.cverzia = version();
    about.cdatumkomp = date_text(oapp.caktver_dat);
    if (auto version = text_argument(arguments, 1))
        about.cverzia = *version;
    if (auto date = text_argument(arguments, 2))
        about.cdatumkomp = *date;
    // A module named by the caller wins, and the table is then not searched, so no icon or picture
    // comes from it.
    if (auto module = text_argument(arguments, 0)) {
        about.ccastprogramu = *module;
    } else if (!oapp.ctypapl.isEmpty()) {
        for (const Record& row : module_rows(oapp)) {
            if (field(row, e_zozapl::oznacenie) != oapp.ctypapl)
                continue;
            about.ccastprogramu = field(row, e_zozapl::popis);
            about.icon = field(row, e_zozapl::ikona);
            if (const QString picture = field(row, e_zozapl::obrazok); !picture.isEmpty())
                if (const auto found = oapp.find_on_path(picture))
                    about.picture = *found;
            break;
        }
    }
    // This also catches a module picture that is named in the table but not found on the path.
    if (about.picture.isEmpty())
        if (const auto found = oapp.find_on_path("OBRAZKY/pozadie1.bmp"))
            about.picture = *found;
    // These macros give the Qt version that the program was compiled with, not the one loaded at
    // run time.
    about.environment =
        QString("Prostredie :  Qt %1.%2").arg(QT_VERSION_MAJOR).arg(QT_VERSION_MINOR);
    about.web_address = context.settings[e_webvyrobca].trimmed();
    return about;
}

Overzie::Overzie(const Context& context, Download download)
    : cadresar(context.oapp.program_folder()), context_(context), download_(std::move(download)) {}

void Overzie::zistiverzie() {
    context_.dialogs.notice("Vytvorenie tabuliek...");
    appl.clear();
    const std::map<QString, std::pair<const char*, const char*>> reports = {
        {"U", {"Účtovníctvo - zostavy", "UZOST.APP"}}, {"S", {"Sklad - zostavy", "SZOST.APP"}},
        {"M", {"Mzdy - zostavy", "MZOST.APP"}},        {"V", {"Servis - zostavy", "VZOST.APP"}},
        {"H", {"Majetok - zostavy", "HZOST.APP"}},
    };
    for (const Record& row : module_rows(context_.oapp)) {
        const QString letter = field(row, e_zozapl::oznacenie);
        const QString program = field(row, e_zozapl::stprogram);
        // A row without a program must stay out: in the prefix match below, an empty name would
        // fit the first published package.
        if (letter == "K" || letter == "O" || program.isEmpty())
            continue;
        appl.push_back(
            {.appl = field(row, e_zozapl::popis), .ozn = letter, .subor = program, .ukaz = true});
        // A report file is listed only after a module row with its letter, so one whose module was
        // skipped does not appear.
        if (reports.contains(letter)) {
            const auto& [description, file] = reports.at(letter);
            appl.push_back({.appl = description, .ozn = letter, .subor = file});
        }
    }
    const struct {
        const char* appl;
        const char* ozn;
        const char* subor;
        bool ukaz;
    } fixed[] = {
        {"Tlačivá faktúr", "Y", "FZOST.APP", false},
        {"Automatické zálohovanie", "E", "EAUTZAL.EXE", true},
        {"Automatická komunikácia", "E", "RIZUDED.EXE", true},
        {"Systémové súbory", "X", "RVTABINI.APP", false},
        {"Podpora Web Services", "W", "SOAP_CLIENT.APP", false},
        {"Predlohy údajov", "X", "PREDLOHY.APP", false},
        {"Zdroje obrázkov", "X", "RVIMAGES.APP", false},
        {"Súbory obrázkov", "X", "RVIMGFILES.APP", false},
        {"Predlohy PDF", "Z", "DPIMAGES.APP", false},
        {"Exporty - servis", "V", "SERVEXP.APP", false},
    };
    for (const auto& row : fixed)
        appl.push_back({.appl = row.appl, .ozn = row.ozn, .subor = row.subor, .ukaz = row.ukaz});

    context_.dialogs.notice("Zistenie inst. verzií...");
    for (VersionRow& row : appl)
        zistiverziu(row);
    if (lftp) {
        context_.dialogs.notice("Zistenie FTP...");
        ftpverzie();
        if (wwwverzie) {
            context_.dialogs.notice("Zápis FTP...");
            for (VersionRow& row : appl) {
                // The first package whose name begins with the row's file name is taken. Published
                // names are in lower case and listed ones mostly in capitals, so both are raised
                // before comparing.
                const auto match = std::ranges::find_if(*wwwverzie, [&](const auto& package) {
                    return upper(package.subor.trimmed()).startsWith(upper(row.subor.trimmed()));
                });
                if (match != wwwverzie->end()) {
                    row.wdatum = match->wdatum;
                    row.wsize = match->wsize;
                    row.wverzia = match->cverzia;
                }
            }
        }
    }
    context_.dialogs.notice({});
}

// A file that is not found leaves the row as it was.
void Overzie::zistiverziu(VersionRow& row) const {
    const auto file = find_path(cadresar, row.subor.trimmed());
    if (!file || !file_exists(*file))
        return;
    // Our program files carry no version resource; the size tells a copy from another.
    row.isize = QFileInfo(*file).size();
}

// An earlier download is removed first, so that a failed one cannot pass off the old list as new.
// `wwwverzie` is set only on success.
bool Overzie::ftpverzie() {
    const QString local =
        QDir(context_.oapp.cwintempadr.isEmpty() ? QDir::tempPath() : context_.oapp.cwintempadr)
            .filePath("text.txt");
    remove_file(local);
    if (!download_ || !download_(local) || !file_exists(local))
        return false;
    wwwverzie = parse_published_list(QString::fromUtf8(read_file(local)));
    return true;
}

// Each line holds package, date, version and size, parted by semicolons. For example,
// "SZOST_1.CAB";;;1200 becomes package szost_1.cab, installed file szost.app and size 1200; with a
// version in the third field the file would be szost.exe.
std::vector<PublishedPackage> parse_published_list(const QString& text) {
    std::vector<PublishedPackage> packages;
    for (const QString& line : with_plain_breaks(text).split('\n', Qt::SkipEmptyParts)) {
        QStringList fields = line.split(';');
        for (QString& value : fields) {
            value = value.trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
        }
        // Short lines are padded, so that the four fields read below always exist.
        while (fields.size() < 4)
            fields << QString();
        const QString package = lower(fields[0].left(20));
        QString installed = package;
        if (package == "ravikpak.exe")
            installed = "ravik.exe";
        else
            installed.replace("_1.cab", fields[2].isEmpty() ? ".app" : ".exe");
        // A date in another form becomes an invalid `QDate` and a size that is not a number
        // becomes 0; the line is kept either way.
        packages.push_back({.subor = installed,
                            .cverzia = fields[2].left(7),
                            .wdatum = QDate::fromString(fields[1], "dd.MM.yyyy"),
                            .wsize = fields[3].toLongLong(),
                            .cabsubor = package});
    }
    return packages;
}

}  // namespace ravik
