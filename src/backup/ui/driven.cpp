/*
 * Offers the places a backup can go to or come from, and reports each choice through
 * `zmenahodnoty`. `Init` settles the default and calls `naplnlist`, which builds every candidate
 * with an `offered` flag, drops the ones not offered and fills the combo. The host therefore sets
 * the option fields before `Init`.
 */
#include "backup/ui/driven.h"

#include "hlavna/look.h"

namespace ravik {

Driven::Driven(const Volumes& volumes) : volumes_(volumes) {
    // `activated` fires for the user's picks and not for a value set by code, so `vdrive_assign`
    // makes the same call itself.
    connect(this, &QComboBox::activated, this, [this] {
        if (zmenahodnoty)
            zmenahodnoty();
    });
}

void Driven::Init() {
    if (defadrive.isEmpty())
        defadrive = volumes_.current();
    naplnlist();
}

Driven::Entry Driven::entry_for(const Volume& volume) const {
    const auto entry = [&](bool offered, const char* kind, const char* icon) {
        return Entry{offered, ' ' + volume.root + translated(kind), volume.root, icon};
    };
    switch (volume.kind) {
    case Volume::Kind::Removable: return entry(lcidisketa, ": výmenný disk", "drvfl");
    case Volume::Kind::Fixed: return entry(llokaldisk && !llendisketa, ": lokálny disk", "drive");
    case Volume::Kind::Network: return entry(lsietdisk && !llendisketa, ": sieťový disk", "drvnet");
    case Volume::Kind::Optical: return entry(lcicdrom && !llendisketa, ": CD ROM", "drvcd");
    }
    Q_UNREACHABLE();
}

void Driven::naplnlist() {
    std::vector<Entry> entries;
    for (const Volume& volume : ldrives ? volumes_.mounted() : std::vector<Volume>()) {
        entries.push_back(entry_for(volume));
        // The first fixed disk other than the current one wins, since the test fails once
        // `defadrive` has moved. With C: current and fixed disks C:, D: and E:, the default ends
        // as D:.
        if (entries.back().offered && volume.kind == Volume::Kind::Fixed &&
            defadrive == volumes_.current())
            defadrive = volume.root;
    }
    entries.insert(
        entries.end(),
        {
            {!ldrives && lcidisketa, " Výmenný disk", removable_disk, "drvfl"},
            {!ldrives && lsietdisk, " Sieťová aplikácia", network_application, "drvnet"},
            {lnetdir, ldrives ? " ... vybraná zložka" : " Vybraná zložka", chosen_folder, "folder"},
            {lemail, " Elektronická pošta", mail, "mail"},
            {(!ldrives || lremote) && lftp, " FTP", ftp, "ftpin"},
            {(!ldrives || lremote) && lsql, " SQL databáza", server, "backup"},
        });
    std::erase_if(entries, [](const Entry& entry) { return !entry.offered; });

    Choices choices;
    for (const Entry& entry : entries)
        choices.push_back({entry.text, entry.code});
    set_choices(choices);
    // Refilling the list keeps a value already chosen; the default is for an empty one.
    if (value().is_empty())
        vdrive_assign(defadrive);
    // Icons go by position, so `entries` must keep the order in which the choices were added.
    for (int place = 0; const Entry& entry : entries)
        setItemIcon(place++, line_icon(entry.icon));
}

void Driven::vdrive_assign(const QString& target) {
    set_value(target);
    if (zmenahodnoty)
        zmenahodnoty();
}

}  // namespace ravik
