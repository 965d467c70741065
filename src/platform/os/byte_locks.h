#pragma once

#include <QString>

namespace ravik {

/// Locks on single bytes of a file that holds no data. They belong to this object: another one
/// meets them, also in the same process, and they end with it or with its process.
class ByteLocks {
public:
    enum class Mode { Free, Shared, Exclusive };

    /// Makes the file when it is missing. Throws `FileError`.
    explicit ByteLocks(const QString& path);
    ~ByteLocks();
    Q_DISABLE_COPY_MOVE(ByteLocks)

    /// Never waits: false, with the byte held as before, when somebody else is in the way.
    bool try_set(qint64 byte, Mode mode);
    bool is_held_by_another(qint64 byte) const;

private:
    [[noreturn]] void fail() const;

    QString path_;
    int file_;
};

}  // namespace ravik
