#pragma once

#include "hlavna/editors.h"
#include "platform/os/volumes.h"

namespace ravik {

/// The combo that chooses where a backup goes or comes from. Its value is a volume's root, or one
/// of the codes below.
class Driven : public Cbocombobox {
public:
    static constexpr auto removable_disk = "Disketa_";
    static constexpr auto network_application = "HDISK_";
    static constexpr auto chosen_folder = "DIR_";
    static constexpr auto mail = "Internet_";
    static constexpr auto ftp = "FTP_";
    static constexpr auto server = "SQL_";

    /// `volumes` must outlive it.
    explicit Driven(const Volumes& volumes);

    bool ldrives = true;                 ///< Lists the volumes, and not the two general entries.
    bool lcidisketa = true;              ///< Offers removable volumes.
    bool llokaldisk = true;              ///< Local ones.
    bool lsietdisk = true;               ///< Network ones.
    bool lcicdrom = true;                ///< Optical ones.
    bool llendisketa = false;            ///< Of the volumes, only removable ones.
    bool lnetdir = false;                ///< Offers a chosen folder.
    bool lemail = false;                 ///< E-mail.
    bool lftp = false;                   ///< FTP, unless `ldrives`.
    bool lsql = false;                   ///< A server's database, unless `ldrives`.
    bool lremote = false;                ///< FTP and a server's database beside the drives too.
    QString defadrive;                   ///< Chosen at first; by default the current volume.
    std::function<void()> zmenahodnoty;  ///< At every setting of the value.

    /// Chooses `defadrive`, the current volume when it is empty, and fills the list.
    void Init();
    /// "Fill the list". A local disk other than the current one is the better default, since a
    /// backup should not share a disk with its data.
    void naplnlist();
    QString vdrive() const { return value().as<QString>(); }  ///< The chosen value.
    void vdrive_assign(const QString& target);  ///< Chooses it, and tells `zmenahodnoty`.

private:
    struct Entry {
        bool offered;
        QString text;
        QString code;
        const char* icon;
    };
    Entry entry_for(const Volume& volume) const;

    const Volumes& volumes_;
};

}  // namespace ravik
