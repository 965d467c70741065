/*
 * Stores the description of a backup as a file of named variables, reads it back, checks its list
 * of files against the disk and words the question put to the user. files_beside collects the
 * names and sizes that write stores, read restores them, and missing_beside compares them with
 * what lies beside the marker. question_about takes the optional result of read, so an absent
 * marker is a case of its own and not an error.
 */
#include "backup/marker.h"

#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/os/saved_variables.h"

#include <QFileInfo>

namespace ravik {
namespace {

constexpr auto title = "Kontrola záložného média";

// The text ends in line breaks because question_about appends its last sentence directly: one
// break after an export, so the sentence starts on the next line, and two after a backup, which
// leaves an empty line between.
QString summary(const Marker& marker, bool before_backup) {
    const auto yes_no = [](bool flag) { return QString(flag ? "Áno" : "Nie"); };
    const char* heading =
        marker.is_export
            ? (before_backup ? "Vo zvolenom adresári sa nachádza export údajov !"
                             : "Vo zvolenom adresári sa nachádza nasledujúci export údajov :")
            : (before_backup ? "Vo zvolenom adresári sa už záloha nachádza !"
                             : "Vo zvolenom adresári sa nachádza nasledujúca záloha :");
    const QStringList lines{
        heading,
        {},
        (marker.is_export ? "Dátum vytvorenia exportu - " : "Dátum vytvorenia zálohy - ") +
            date_text(marker.datzal) + " o " + marker.datcas,
        "Zálohu vytvoril         - " + marker.datuse,
        "Použitá komprimácia     - " + yes_no(marker.datpak),
        "Použité šifrovanie      - " + yes_no(marker.datcry),
    };
    const char* end = marker.is_export ? "\r"
                      : marker.datbac  ? "\rKompletná záloha adresára\r\r"
                                       : "\r\r";
    return lines.join('\r') + end;
}

Message warning_of_no_backup() {
    return {"Vo zvolenom adresári sa nenachádza záloha vytvorená programovým vybavením RAVIK !\r\r"
            "UPOZORNENIE\r"
            "Spustením obnovy dôjde k prepísaniu aktuálnych údajov údajmi\r"
            "z vybraného adresára, čo môže spôsobiť kompletnú stratu údajov.\r\r"
            "Ste si istí, že i napriek tomu chcete uskutočniť obnovu údajov z vybraného adresára ?",
            "Kontrola zálohy",
            Icon::Warning,
            Buttons::YesNo,
            Answer::No,
            // A doubt about the backup: the answer Yes of a command line replaces data, not this.
            {},
            true};
}

}  // namespace

std::optional<Marker> Marker::read(const QString& path) {
    if (!file_exists(path))
        return std::nullopt;
    const Settings values = read_variables(path).values;
    // A variable that the file lacks reads as an empty Value, so the conversions below need no
    // check of their own.
    const auto value = [&](const char* name) { return values.find(name).value_or(Value()); };
    std::vector<SetFile> files;
    // A row too short to hold both a name and a size is skipped, as row[1] would lie past its end.
    for (const Values& row : read_variables(path).arrays.value("datsub")) {
        if (row.size() >= 2)
            files.push_back({row[0].text(), row[1].as<qint64>()});
    }
    return Marker{.datzal = value("datzal").as<QDate>(),
                  .datcas = value("datcas").text(),
                  .datuse = value("datuse").text(),
                  .datpak = value("datpak") == true,
                  .datzip = value("datzip") == "Y",
                  .datcry = value("datcry") == "Y",
                  .datbac = value("datbac") == true,
                  .is_export = value("datco") == "E",
                  .datcdi = values.find("datcdi").value_or("1").text(),
                  .datnex = value("datnex") == true,
                  .files = std::move(files)};
}

std::vector<SetFile> Marker::files_beside(const QString& path) {
    std::vector<SetFile> files;
    // Only the folder part of path is used, so the marker need not exist yet. It is left out of
    // its own list because its size is not settled until it is written.
    for (const QString& file : list_files(QFileInfo(path).path())) {
        const QFileInfo info(file);
        if (!same_name(info.fileName(), QString(file_name)) &&
            !info.fileName().contains(".TMP", Qt::CaseInsensitive))
            files.push_back({info.fileName(), info.size()});
    }
    return files;
}

QStringList Marker::missing_beside(const QString& path) const {
    QStringList missing;
    for (const SetFile& file : files) {
        // The name comes from the marker's contents, so one that fails is_safe_name is not looked
        // up and counts as missing.
        const auto found =
            is_safe_name(file.name) ? find_path(QFileInfo(path).path(), file.name) : std::nullopt;
        // Only sizes are compared: a file listed with 2048 bytes and found with 1024 is reported,
        // one of equal length with other contents is not. A marker without a list reports nothing.
        if (!found || QFileInfo(*found).size() != file.size)
            missing << file.name;
    }
    return missing;
}

void Marker::write(const QString& path) const {
    // Flags are stored in two forms that read relies on: datpak, datbac and datnex as logical
    // values, datcry and datzip as Y or N. A change of form here needs the same change there.
    const auto letter = [](bool flag) { return flag ? "Y" : "N"; };
    const std::pair<const char*, Value> values[] = {
        {"datzal", datzal},         {"datcas", datcas},
        {"datpak", datpak},         {"datpno", true},
        {"datcdi", datcdi},         {"datnex", datnex},
        {"datbac", datbac},         {"datco", is_export ? "E" : "Z"},
        {"datcry", letter(datcry)}, {"datzip", letter(datzip)},
        {"datuse", datuse},
    };
    SavedVariables file;
    for (const auto& [name, value] : values)
        file.values.set(name, value);
    for (const SetFile& listed : files)
        file.arrays["datsub"].push_back({listed.name, Value(listed.size)});
    write_variables(path, file);
}

std::optional<Message> question_about(const std::optional<Marker>& marker, Purpose purpose) {
    const bool before_backup = purpose == Purpose::Backup;
    // Without a marker a backup has nothing to overwrite knowingly and goes ahead unasked, while a
    // restore or an import gets the warning.
    if (!marker)
        return before_backup ? std::nullopt : std::optional(warning_of_no_backup());

    const QString facts = summary(*marker, before_backup);
    if (marker->is_export && purpose == Purpose::Restore)
        return Message{facts + "Obnoviť údaje z exportovaných údajov nie je povolené !!!", title,
                       Icon::Stop};
    // An export that gets here outside a backup can only be meant for import, since its restore
    // has returned above.
    const char* question =
        marker->is_export
            ? (before_backup ? "Chcete exportované údaje prepísať ?"
                             : "Chcete k aktuálnym údajom importovať údaje z tohto exportu ?")
            : (before_backup ? "Chcete zálohované údaje prepísať ?"
                             : "Chcete aktuálne údaje prepísať údajmi z tejto zálohy ?");
    return Message{facts + question, title, Icon::Question, Buttons::YesNo, Answer::No};
}

}  // namespace ravik
