#pragma once

#include "platform/os/volumes.h"

#include <QComboBox>
#include <functional>

namespace ravik {

/// The combo of the computer's drives. Its value is a volume's root, or "FTP".
class Drive : public QComboBox {
public:
    static constexpr auto ftp = "FTP";

    /// `volumes` must outlive it.
    explicit Drive(const Volumes& volumes, QWidget* parent = nullptr);

    QString defadrive;                   ///< Chosen at the start; by default the current drive.
    bool lcidisketa = true;              ///< Offers removable drives.
    bool llokaldisk = true;              ///< Local ones.
    bool lsietdisk = true;               ///< Network ones.
    bool lcicdrom = true;                ///< Optical ones.
    bool llendisketa = false;            ///< Only removable ones.
    bool lftp = false;                   ///< FTP too.
    std::function<void()> zmenahodnoty;  ///< At every setting of the value.

    /// Fills the list and chooses `defadrive`.
    void init();
    /// Fills the list with the drives of the kinds offered.
    void naplnobsah();
    /// The chosen drive: a volume's root, or "FTP".
    const QString& vdrive() const { return vdrive_; }
    void set_vdrive(const QString& key);

private:
    const Volumes& volumes_;
    QString vdrive_;
};

}  // namespace ravik
