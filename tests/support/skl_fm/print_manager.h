#pragma once

#include <QByteArrayList>
#include <QString>
#include <map>

namespace ravik {

/// The print manager of a shared fiscal folder: it takes `blocek.txt`, keeps what it took, and
/// answers with the files that its script gives for the request's first bytes.
///
/// It keeps pace with the driver's clock: each `tick`, called from the clock's pause, is one look
/// at the folder. `info_record` makes the answer to ESC "I" from the receipts it has printed.
class PrintManager {
public:
    explicit PrintManager(QString folder) : folder_(std::move(folder)) {}

    /// The ten lines of an info record whose last receipt is `number`.
    static QByteArray info_record(int number);

    void tick();

    bool silent = false;  ///< Takes nothing.
    int slow = 0;         ///< Ticks that a request lies in the folder before it is taken.
    int receipt = 41;     ///< The last receipt's number; each receipt it takes adds one.
    /// Files written in answer to a request that begins with the key.
    std::map<QByteArray, std::map<QString, QByteArray>> answers;
    QByteArrayList taken;

private:
    QString folder_;
    int lying_ = 0;
};

}  // namespace ravik
