#include "platform/net/ftp_listing.h"

#include "platform/net/curl_handle.h"
#include "platform/os/files.h"

#include <QRegularExpression>

namespace ravik {
namespace {

/// "-rw-r--r--   1 owner group   9000 Mar 10 09:30 name"
std::optional<FtpEntry> unix_entry(const QString& line, QDate today) {
    static const QRegularExpression pattern(
        R"(^([-a-z])[-a-zA-Z]{9}\S* .*? (\d+) +([A-Z][a-z]{2}) +(\d\d?) +(\d{4}|\d\d?:\d\d) (.+)$)");
    const auto found = pattern.match(line);
    if (!found.hasMatch())
        return {};
    const QString months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const int month = int(months.indexOf(found.captured(3)) + 3) / 3;
    const int day = found.captured(4).toInt();
    const QTime time = QTime::fromString(found.captured(5), "h:mm");
    QDate date(time.isValid() ? today.year() : found.captured(5).toInt(), month, day);
    if (time.isValid() && (!date.isValid() || date > today.addDays(1)))
        date = QDate(today.year() - 1, month, day);

    const QString kind = found.captured(1);
    const QString name = kind == "l" ? found.captured(6).section(" -> ", 0, 0) : found.captured(6);
    return FtpEntry{name, found.captured(2).toLongLong(), kind == "d", {date, time}};
}

/// "03-10-26  09:30AM       9000 name", with "<DIR>" for the size of a folder.
std::optional<FtpEntry> dos_entry(const QString& line) {
    static const QRegularExpression pattern(
        R"(^(\d\d)-(\d\d)-(\d{2,4}) +(\d\d):(\d\d)([AP]M)? +(<DIR>|\d+) +(.+)$)");
    const auto found = pattern.match(line);
    if (!found.hasMatch())
        return {};
    const auto date =
        parse_date(found.captured(2) + '.' + found.captured(1) + '.' + found.captured(3));
    int hour = found.captured(4).toInt();
    if (!found.captured(6).isEmpty())
        hour = hour % 12 + (found.captured(6) == "PM" ? 12 : 0);
    return FtpEntry{found.captured(8),
                    found.captured(7).toLongLong(),
                    found.captured(7) == "<DIR>",
                    {date.value_or(QDate()), QTime(hour, found.captured(5).toInt())}};
}

}  // namespace

bool FtpEntry::is_safe_file() const {
    return !is_folder && is_safe_name(name);
}

std::vector<FtpEntry> parse_ftp_listing(const QString& listing, QDate today) {
    std::vector<FtpEntry> entries;
    for (QString line : listing.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (const auto unix_style = unix_entry(line, today))
            entries.push_back(*unix_style);
        else if (const auto dos_style = dos_entry(line))
            entries.push_back(*dos_style);
    }
    return entries;
}

}  // namespace ravik
