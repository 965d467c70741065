#pragma once

// Taking over the data of the DOS edition: the folder and its marker, the diskettes, and the
// conversion of every DOS table into the company's table of the same meaning.

#include "backup/zalohy.h"

namespace ravik {

/// The marker of a backup of the DOS edition. What a marker lacks is empty.
struct DosMarker {
    std::optional<bool> datpak;     ///< The backup is packed.
    std::optional<bool> datpno;     ///< Written by a version that packs as this one unpacks.
    std::optional<QString> datcdi;  ///< The number of the diskette.
    std::optional<bool> datnex;     ///< Another diskette follows.
    QString datzal;                 ///< The day it was made, as people read it.
    QString datcas;                 ///< The time, when the marker has one.

    /// Nothing when there is no marker. Throws `Damaged` for one that breaks its layout.
    static std::optional<DosMarker> read(const QString& path);
};

/// The engine as the host of a DOS restore drives it. A host may show the folder dialog and the
/// lines of the conversion by overriding `choose_folder`, `zmentext` and `zmenikonu`.
class DosRestore : public Zalohy {
public:
    explicit DosRestore(const Context& context);

    /// Picks the DOS folder when `lciprevoddat`, looks at its marker and asks; sets
    /// `lpovolobnovu`. False when the restore is refused.
    bool kontroladisku();
    /// Copies the diskettes of a DOS backup into `cadrrozpak`, or empties that folder.
    bool rozpakdos();
    /// All of it: the marker, the preparation and the conversion, which replaces the company's
    /// tables or none of them.
    bool obnova();
    /// The conversion of the whole firm, with its documents, after the marker as for `obnova`.
    bool prevod_firmy();

    /// Where `zdroj` lies: for a diskette drive, the folder that stands for it. Throws when the
    /// drive has no folder set.
    QString source_folder() const { return diskette_path(zdroj); }
    bool from_diskettes() const { return is_diskette(zdroj); }

    QString zdroj;              ///< The DOS edition's data.
    bool lciprevoddat = true;   ///< Ask for the folder first.
    bool lpovolobnovu = false;  ///< The restore may go on.

protected:
    /// The folder that the user picks; nothing when the user cancels.
    virtual std::optional<QString> choose_folder(const QString& title, const QString& start);
};

/// The restore of the DOS edition's data in `folder` into the open company, as `ravik` runs it:
/// each table's line goes to `line`, as its name, its counts and its icon.
bool restore_dos_data(const Context& context, const QString& folder,
                      const std::function<void(const QString&)>& line);

/// The conversion of a whole firm of the DOS edition, with its register of documents, its stock
/// documents and its payroll master, into the open company, which is to be a fresh one: the
/// marker is looked at as for a restore. Each table that the company took is told to `line` as
/// for a restore.
bool convert_dos_firm(const Context& context, const QString& folder,
                      const std::function<void(const QString&)>& line);

/// The stock tables for a terminal that runs the DOS edition, in its names and format.
bool export_for_dos_terminal(const Context& context, const QString& folder);
/// What such a terminal sends, merged by key into the stock tables. The folder is only read.
bool import_from_dos_terminal(const Context& context, const QString& folder);

}  // namespace ravik
