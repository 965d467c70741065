#pragma once

#include <QByteArray>
#include <QtEndian>

namespace ravik {

/// Appends `number` as the integer type that a file format asks for, low byte first.
template <class Stored>
void append_little_endian(QByteArray& bytes, qint64 number) {
    const Stored stored = qToLittleEndian(static_cast<Stored>(number));
    bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}

/// The same, high byte first.
template <class Stored>
void append_big_endian(QByteArray& bytes, qint64 number) {
    append_little_endian<Stored>(bytes, qbswap(static_cast<Stored>(number)));
}

}  // namespace ravik
