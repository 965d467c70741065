#pragma once

#include <QString>

namespace ravik {

/// A pseudo-terminal: a real device for a real port to open, with the test at its other end. It has
/// no modem lines, and takes only 8 data bits without parity.
class Pty {
public:
    Pty();
    ~Pty() { unplug(); }
    Q_DISABLE_COPY_MOVE(Pty)

    const QString& device() const { return device_; }
    void send(const QByteArray& bytes);
    /// The next `count` bytes; fewer when five seconds pass without any.
    QByteArray receive(qsizetype count);
    void unplug();

private:
    int master_;
    QString device_;
};

}  // namespace ravik
