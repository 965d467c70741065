/*
 * Plays the program that picks up print requests from a folder and answers with files, one step
 * per tick.
 */
#include "support/skl_fm/print_manager.h"

#include "platform/os/files.h"

#include <QDir>

namespace ravik {

QByteArray PrintManager::info_record(int number) {
    return "1\r\n" + QByteArray::number(number) +
           "\r\n7\r\n2\r\n100.00\r\n20.00\r\n0.00\r\n0.00\r\n-5.00\r\n10.03.2026 09:30\r\n";
}

void PrintManager::tick() {
    const QString request = QDir(folder_).filePath("blocek.txt");
    if (silent || !file_exists(request))
        return;
    // With `slow` at 2, the request lies through two ticks and is taken on the third.
    if (lying_++ < slow)
        return;
    lying_ = 0;
    const QByteArray bytes = read_file(request);
    remove_file(request);
    taken << bytes;
    // The literals are split because "\x1bb" would read the b as another hexadecimal digit.
    if (bytes.contains("\x1b"
                       "b") &&
        bytes.endsWith("\x1b"
                       "e\r"))
        ++receipt;
    for (const auto& [key, files] : answers) {
        if (!bytes.startsWith(key))
            continue;
        for (const auto& [name, content] : files)
            write_file(QDir(folder_).filePath(name), content);
        // A scripted answer replaces the built-in one below, even when it writes no files.
        return;
    }
    if (bytes == "\x1bI")
        write_file(QDir(folder_).filePath("info.ful"), info_record(receipt));
}

}  // namespace ravik
