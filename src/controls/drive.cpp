/*
 * A combo of the mounted volumes, filtered by kind, with FTP as an optional last entry.
 * `set_vdrive` is the single way to change the value, whether the choice comes from the user, the
 * program or a refill.
 */
#include "controls/drive.h"

#include "hlavna/look.h"

namespace ravik {
namespace {

struct KindOfDrive {
    bool Drive::*offered;
    const char* name;
    const char* picture;
};

// Ties each kind of volume to the switch that offers it. The lookup uses `at`, which throws for a
// kind that has no line here.
const std::map<Volume::Kind, KindOfDrive> kinds{
    {Volume::Kind::Removable, {&Drive::lcidisketa, "disketa", "drvfl"}},
    {Volume::Kind::Fixed, {&Drive::llokaldisk, "lokálny disk", "drive"}},
    {Volume::Kind::Network, {&Drive::lsietdisk, "sieťový disk", "drvnet"}},
    {Volume::Kind::Optical, {&Drive::lcicdrom, "CD ROM", "drvcd"}},
};

}  // namespace

Drive::Drive(const Volumes& volumes, QWidget* parent) : QComboBox(parent), volumes_(volumes) {
    // `activated` comes from the user's choice alone, so `setCurrentIndex` in `set_vdrive` does
    // not lead back here.
    connect(this, &QComboBox::activated, this, [this] { set_vdrive(currentData().toString()); });
}

void Drive::init() {
    if (defadrive.isEmpty())
        defadrive = volumes_.current();
    set_vdrive(defadrive);
    naplnobsah();
}

void Drive::naplnobsah() {
    clear();
    int chosen = 0;  // A default drive that is not offered chooses the one before it.
    for (const Volume& volume : volumes_.mounted()) {
        const KindOfDrive& kind = kinds.at(volume.kind);
        if (this->*kind.offered && (!llendisketa || volume.kind == Volume::Kind::Removable))
            addItem(line_icon(kind.picture), volume.root + "  " + translated(kind.name),
                    volume.root);
        // The volume just added is at `count() - 1`. If it was left out, that is the entry before
        // it: with C: offered and D: the default but not offered, C: is chosen. With nothing
        // before it the result is -1, which is raised to 0 below.
        if (volume.root == defadrive)
            chosen = count() - 1;
    }
    if (lftp) {
        addItem(line_icon("ftpin"), "FTP (Internet)", ftp);
        if (defadrive == ftp)
            chosen = count() - 1;
    }
    if (count() == 0)
        return;
    setCurrentIndex(std::max(chosen, 0));
    // Sets the value again only when the entry shown differs from it, which spares a needless call
    // of `zmenahodnoty`.
    if (currentData() != vdrive_)
        set_vdrive(currentData().toString());
}

void Drive::set_vdrive(const QString& key) {
    vdrive_ = key;
    // A key that is not in the list still becomes the value; the combo then keeps its entry.
    if (const int place = findData(key); place >= 0)
        setCurrentIndex(place);
    if (zmenahodnoty)
        zmenahodnoty();
}

}  // namespace ravik
