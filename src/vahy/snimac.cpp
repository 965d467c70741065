#include "vahy/snimac.h"

#include "platform/core/code_page.h"
#include "platform/core/text.h"
#include "schema/channels.h"

#include <QScopedValueRollback>

namespace ravik {
namespace {

constexpr std::chrono::milliseconds poll_interval{400};
constexpr int first_read = 15;
/// So that a device which never stops talking leaves the form its time and its memory.
constexpr qsizetype most_in_one_poll = 1028;
constexpr qsizetype longest_code = 8192;

QString port_name(const Settings& settings, const QString& ctypapl) {
    if (ctypapl.isEmpty())
        return "COM5:";
    const char* setting = ctypapl == "D" ? "d_scport" : ctypapl == "S" ? "s_scport" : e_scport.name;
    const auto port = settings.find(setting);
    return port && port->is(Value::Type::Text) ? alltrim(port->text()) + ':' : "COM1:";
}

}  // namespace

Snimac::Snimac(SerialPort& port, Settings& settings, const Clock& clock, Dialogs& dialogs,
               const QString& ctypapl, bool lautostart)
    : commport(port_name(settings, ctypapl)),
      comm_io1_(port, clock, "baud=9600 data=8 stop=1 parity=n"), settings_(settings),
      dialogs_(dialogs) {
    timer1_.callOnTimeout([this] { poll(); });
    if (lautostart)
        spust_assign(true);
}

void Snimac::spust_assign(bool on) {
    ukonc();
    if (on)
        inicializacia();
}

void Snimac::inicializacia() {
    if (!comm_io1_.open(commport))
        return give_up();
    comm_io1_.nastav_port();
    comm_io1_.getsize();
    spust_ = true;
    timer1_.start(poll_interval);
    assign({});
}

void Snimac::ukonc() {
    spust_ = false;
    timer1_.stop();
    comm_io1_.close();
    begun_.clear();
    after_cr_ = false;
}

void Snimac::give_up() {
    // Before the message: closing it activates the form, which would switch the scanner on again.
    ukonc();
    settings_.set(e_scan, false);
    for (const char* of_other_module : {"s_scan", "d_scan", "u_scan", "v_scan"}) {
        if (settings_.has(of_other_module))
            settings_.set(of_other_module, false);
    }
    dialogs_.stop("Chyba pri inicializácii komunikačného portu snímača...\r\n"
                  "Snímač bude vypnutý a znovu bude spustený až po reštarte programu.",
                  "Inicializácia snímača");
}

void Snimac::poll() {
    if (!spust_ || polling_)
        return;
    const QScopedValueRollback guard(polling_, true);
    const auto received = receive();
    if (!received)
        return give_up();
    for (const QByteArray& code : take_codes(*received)) {
        if (const QString text = alltrim(decode(code)); !is_blank(text))
            assign(text);
    }
}

/// What has come since the last poll; nothing when the port is lost.
std::optional<QByteArray> Snimac::receive() {
    QByteArray received;
    while (received.size() < most_in_one_poll) {
        const auto waiting = comm_io1_.has_input();
        if (waiting == false)
            break;
        const auto block = waiting
                               ? comm_io1_.readnumbytes(received.isEmpty() ? first_read : npocbytes)
                               : std::nullopt;
        // What came before the port failed still counts; the next poll finds the failure.
        if (!block && received.isEmpty())
            return {};
        if (!block || block->isEmpty())
            break;
        received += *block;
    }
    return received;
}

/// A code ends with CR or CR LF, or, lacking both, with a poll that brings nothing.
QByteArrayList Snimac::take_codes(const QByteArray& received) {
    QByteArrayList codes;
    for (const char byte : received) {
        if (byte == '\r')
            codes << std::exchange(begun_, {});
        else if (byte != '\0' && !(byte == '\n' && after_cr_))
            begun_ += byte;
        after_cr_ = byte == '\r';
    }
    if (received.isEmpty() || begun_.size() > longest_code)
        codes << std::exchange(begun_, {});
    return codes;
}

void Snimac::assign(const QString& code) {
    ean_ = code;
    if (ean_assign)
        ean_assign(code);
}

char Snimac::lrc(QByteArrayView bytes) {
    char check = 0;
    for (const char byte : bytes)
        check ^= byte;
    return check;
}

bool Snimac::paytermwrite() {
    spust_assign(true);
    const QByteArray request = "S1500\x03";
    return comm_io1_.write('\x02' + request + lrc(request));
}

}  // namespace ravik
