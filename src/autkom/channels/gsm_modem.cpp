#include "autkom/channels/gsm_modem.h"

#include "platform/core/code_page.h"

#include <QRegularExpression>

namespace ravik {
namespace {

using namespace std::chrono_literals;

void send_command(SerialPort& port, Clock& clock, const QByteArray& command) {
    for (const char byte : command) {
        if (byte == '\0')
            clock.pause(1s);
        port.write(QByteArray(1, byte));
    }
    port.write("\r\n");
}

void collect_answer(SerialPort& port, Clock& clock, QByteArray& answer) {
    const auto deadline = clock.uptime() + 60s;
    clock.pause(2s);
    while (clock.uptime() < deadline) {
        const qint64 waiting = port.available(0ms);
        if (waiting == 0)
            break;
        answer += port.read(waiting);
        if (!ends_with_ok(answer) && !answer.endsWith("ERROR\r\n"))
            clock.pause(1s);
    }
}

/// `header` is what follows the index: "REC READ","+421905123456",,"26/03/10,09:30:00+04".
ReceivedSms received_sms(const QString& index, const QString& header, QString text) {
    static const QRegularExpression stamp(R"("(\d\d)/(\d\d)/(\d\d),(\d\d:\d\d:\d\d))");
    const auto time = stamp.match(header);
    const QString sent =
        QString("%1.%2.%3 %4")
            .arg(time.captured(3), time.captured(2), time.captured(1), time.captured(4));
    while (text.endsWith('\r') || text.endsWith('\n'))
        text.chop(1);
    return {index, header.section(',', 1, 1).remove('"'),
            parse_date_time(sent).value_or(DateTime()), text};
}

}  // namespace

QByteArray ask_modem(SerialPort& port, const QString& name, Clock& clock,
                     const QByteArray& command) {
    port.open(name);
    QByteArray answer;
    try {
        send_command(port, clock, command);
        collect_answer(port, clock, answer);
    } catch (const SerialError&) {
        // The caller judges the answer, and a modem that was unplugged has not said "OK".
    }
    port.close();
    return answer;
}

bool ends_with_ok(const QByteArray& answer) {
    return answer.endsWith("OK\r\n");
}

std::vector<ReceivedSms> parse_sms_listing(const QByteArray& answer) {
    static const QRegularExpression entry(
        R"(^\+CMGL: *(\d+),([^\r\n]*)\r?\n(.*?)(?=^\+CMGL: *\d+,|^OK\r\n\z))",
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    const QString listing = decode(answer);
    std::vector<ReceivedSms> messages;
    for (const auto& found : entry.globalMatch(listing))
        messages.push_back(received_sms(found.captured(1), found.captured(2), found.captured(3)));
    return messages;
}

}  // namespace ravik
