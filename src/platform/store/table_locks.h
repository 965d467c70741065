#pragma once

#include "platform/os/byte_locks.h"

#include <map>
#include <optional>

namespace ravik {

/// The locks of one connection, as bytes of the lock file. Each table has a range of its own: its
/// first byte stands for the use of the table, and the rest for its records. Locks are counted, so
/// the connection's own cursors never stand in each other's way.
class TableLocks {
public:
    static constexpr const char* file_name = "ravik.lck";

    enum class Reach {
        Shared,   ///< Others may use the database, and see the lock file.
        Private,  ///< Nobody else can, so every lock is granted.
        Unknown,  ///< Others may, but there is no lock file: only shared use is granted.
    };

    /// `space` tells apart the databases that share one folder.
    TableLocks(Reach reach, QString folder, QString space);

    /// Record 0 is the table itself. False when another connection is in the way.
    bool take(const QString& table, qint64 record, ByteLocks::Mode mode);
    void release(const QString& table, qint64 record, ByteLocks::Mode mode) noexcept;
    bool is_held_by_another(const QString& table, qint64 record);

private:
    struct Count {
        int shared = 0;
        int exclusive = 0;
    };

    bool change(qint64 byte, ByteLocks::Mode mode, int by);
    qint64 byte_of(const QString& table, qint64 record) const;
    ByteLocks& file();

    Reach reach_;
    QString folder_;
    QString space_;
    std::optional<ByteLocks> file_;
    std::map<qint64, Count> held_;
};

}  // namespace ravik
