// The reader of the DOS edition's binary files of saved variables, such as its backup marker.

#include "harness.h"

#include "platform/os/dos_variables.h"

#include <bit>

namespace ravik::fuzz {
namespace {

/// One variable: its head of 32 bytes and its value.
QByteArray variable(const char* name, char type, int width, int decimals, const QByteArray& data) {
    // The head stays 32 bytes because the name replaces as many zeros as it has letters. A name
    // may have at most 10 letters, so that a NUL still ends it before the type in byte 11.
    QByteArray head(32, '\0');
    head.replace(0, qstrlen(name), name);
    // The type is stored with its high bit set: 'D', 0x44, becomes 0xC4.
    head[11] = static_cast<char>(type | 0x80);
    head[16] = static_cast<char>(width);
    head[17] = static_cast<char>(decimals);
    return head + data;
}

QByteArray double_bytes(double value) {
    QByteArray bytes(8, '\0');
    // Shifting the bits out lowest byte first gives the same file on any host: 12.5 is
    // 0x4029000000000000 and ends in the bytes 29 40.
    const auto bits = std::bit_cast<quint64>(value);
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

}  // namespace

std::vector<QByteArray> seeds() {
    // The explicit lengths keep the NUL that ends each text value.
    return {
        variable("DATZAL", 'D', 8, 0, double_bytes(2451925)) +
            variable("DATCAS", 'C', 6, 0, QByteArray("10:20\0", 6)) +
            variable("DATPAK", 'L', 1, 0, QByteArray(1, '\0')) +
            variable("DATPNO", 'L', 1, 0, QByteArray(1, '\1')) +
            variable("DATCDI", 'C', 2, 0, QByteArray("1\0", 2)) +
            variable("NPOCET", 'N', 10, 2, double_bytes(12.5)) + '\x1A',
        QByteArray("\x1A"),
    };
}

void take(const QByteArray& input) {
    const Settings values = read_dos_variables(input, "DATZAL.MEM");
    for (const QString& name : values.names())
        must(!name.trimmed().isEmpty(), "every variable has a name");
}

}  // namespace ravik::fuzz
