/*
 * Translates locks on tables and records into bytes of a lock file and counts them for the
 * connection. Only a shared database touches the file, which is opened at the first need;
 * otherwise the answer follows from the reach alone.
 */
#include "platform/store/table_locks.h"

#include "platform/core/text.h"
#include "platform/store/errors.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace ravik {

using Mode = ByteLocks::Mode;

TableLocks::TableLocks(Reach reach, QString folder, QString space)
    : reach_(reach), folder_(std::move(folder)), space_(std::move(space)) {}

bool TableLocks::take(const QString& table, qint64 record, Mode mode) {
    if (reach_ == Reach::Unknown && mode == Mode::Exclusive)
        throw StoreError(QString("Tabuľka %1 sa cez toto spojenie nedá zamknúť.").arg(table));
    return reach_ != Reach::Shared || change(byte_of(table, record), mode, +1);
}

void TableLocks::release(const QString& table, qint64 record, Mode mode) noexcept {
    try {
        if (reach_ == Reach::Shared)
            change(byte_of(table, record), mode, -1);
    } catch (const FileError&) {
        // The lock file is out of reach, and with it the lock.
    }
}

bool TableLocks::is_held_by_another(const QString& table, qint64 record) {
    return reach_ == Reach::Shared && file().is_held_by_another(byte_of(table, record));
}

// The strongest mode still counted is what the file gets, so releasing an exclusive lock while a
// shared one remains falls back to shared. The count is stored only after the file agrees, so a
// refusal leaves it as it was.
bool TableLocks::change(qint64 byte, Mode mode, int by) {
    Count count = held_.contains(byte) ? held_[byte] : Count();
    (mode == Mode::Exclusive ? count.exclusive : count.shared) += by;
    const Mode wanted = count.exclusive ? Mode::Exclusive
                        : count.shared  ? Mode::Shared
                                        : Mode::Free;
    if (!file().try_set(byte, wanted))
        return false;
    if (wanted == Mode::Free)
        held_.erase(byte);
    else
        held_[byte] = count;
    return true;
}

// A hash value of 5 gives range 1, so record 7 gets byte 4294967296 + 7. Thirty bits of hash keep
// the offset below 2^62.
qint64 TableLocks::byte_of(const QString& table, qint64 record) const {
    const QByteArray name = lower(space_ + '.' + table.trimmed()).toUtf8();
    const auto range = qFromBigEndian<quint32>(
        QCryptographicHash::hash(name, QCryptographicHash::Sha1).constData());
    return (qint64{range >> 2} << 32) + (record & 0xffff'ffff);
}

ByteLocks& TableLocks::file() {
    return file_ ? *file_ : file_.emplace(folder_ + '/' + file_name);
}

}  // namespace ravik
