#pragma once

#include "platform/core/dialogs.h"

#include <QDate>
#include <optional>

namespace ravik {

/// A file of a backup, as its marker lists it.
struct SetFile {
    QString name;
    qint64 size = 0;
};

/// `DATZAL.MEM`: what a backup is. It is written last, so a folder that has one holds a whole backup.
struct Marker {
    static constexpr const char* file_name = "DATZAL.MEM";

    /// Nothing when there is no such file. What an older marker lacks keeps its default.
    static std::optional<Marker> read(const QString& path);
    void write(const QString& path) const;

    QDate datzal;            ///< When it was made.
    QString datcas;          ///< "hh:mm:ss"
    QString datuse;          ///< By which login.
    bool datpak = false;     ///< It is packed.
    bool datzip = false;     ///< As a ZIP.
    bool datcry = false;     ///< With a password.
    bool datbac = false;     ///< It holds the whole company folder.
    bool is_export = false;  ///< `datco`
    QString datcdi = "1";    ///< The number of the diskette.
    bool datnex = false;     ///< Another one follows.
    /// `datsub`: the files of the backup beside the marker. An older marker lists none.
    std::vector<SetFile> files;

    /// The files of the backup beside `path`, where the marker is to be written.
    static std::vector<SetFile> files_beside(const QString& path);
    /// The listed files that are missing beside `path`, the marker's, or have another size.
    QStringList missing_beside(const QString& path) const;
};

enum class Purpose { Backup, Restore, Import };

/// What to ask before a folder is used for that purpose, if anything. Only Yes goes on.
std::optional<Message> question_about(const std::optional<Marker>& marker, Purpose purpose);

}  // namespace ravik
