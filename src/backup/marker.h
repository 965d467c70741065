#pragma once

#include "platform/core/dialogs.h"

#include <QDate>
#include <optional>

namespace ravik {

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
};

enum class Purpose { Backup, Restore, Import };

/// What to ask before a folder is used for that purpose, if anything. Only Yes goes on.
std::optional<Message> question_about(const std::optional<Marker>& marker, Purpose purpose);

}  // namespace ravik
