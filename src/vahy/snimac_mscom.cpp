#include "vahy/snimac_mscom.h"

#include "platform/core/code_page.h"
#include "platform/core/device_reply.h"
#include "platform/core/text.h"
#include "schema/channels.h"
#include "vahy/snimac.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

namespace ravik {
namespace {

/// Every number the scale sends is read, and refused, in its own name.
const ReplyReader scale_reply{"Váha vrátila"};

using namespace std::chrono_literals;

constexpr auto poll_interval = 200ms;
/// A text ends with CR LF, or when the line has been quiet this long, or when a poll has run out.
constexpr auto quiet_end = 50ms;
constexpr auto longest_poll = 2000ms;
/// How long the scale has to answer an enquiry or a weight request.
constexpr auto scale_answer = 3000ms;

/// Every frame of the scale begins with SOH STX: "\x01\x02S  1.250kg".
const QString frame_start = QStringLiteral("\x01\x02");
constexpr char stx = '\x02', etx = '\x03', enq = '\x05', ack = '\x06', dc1 = '\x11', nak = '\x15';
/// The weight is the 4th to the 10th character of the scale's frame.
constexpr int weight_from = 3, weight_length = 7, shortest_weight_frame = 10;

constexpr auto scale_line = "9600,n,8,1";
constexpr auto terminal_line = "9600,e,7,1";
const Decimal largest_amount = *Decimal::parse(u"9999999.99");

/// The digit of a port setting such as "COM2", when the setting is text and names COM1 to COM9.
std::optional<int> port_digit(const Settings& settings, const char* name) {
    const auto port = settings.find(name);
    if (!port || !port->is(Value::Type::Text))
        return {};
    const QString text = port->text();
    const int digit = text.size() > 3 ? text.at(3).digitValue() : -1;
    return digit >= 1 ? std::optional(digit) : std::nullopt;
}

}  // namespace

Snimac_mscom::Snimac_mscom(SerialPort& port, const Clock& clock, Dialogs& dialogs)
    : comm_io_(port, clock), clock_(clock), dialogs_(dialogs) {
    timer1_.callOnTimeout([this] { poll(); });
}

void Snimac_mscom::Init(const Settings& settings) {
    if (const auto digit = port_digit(settings, crezim == "CAS" ? e_vaport.name : "s_scport"))
        komunikacny_port = *digit;
}

void Snimac_mscom::spust_assign(bool on) {
    if (on)
        inicializacia();
    else
        ukonc();
}

std::optional<LineSettings> Snimac_mscom::line_of(const QString& kom_params) {
    const QStringList items = kom_params.split(',');
    if (items.size() != 4)
        return {};
    bool baud_ok = false, data_ok = false, stop_ok = false;
    LineSettings line{.baud = items[0].trimmed().toInt(&baud_ok),
                      .data_bits = items[2].trimmed().toInt(&data_ok),
                      .stop_bits = items[3].trimmed().toInt(&stop_ok),
                      .flow = FlowControl::XonXoff};
    static const std::map<QString, Parity> parities = {{"n", Parity::None},
                                                       {"e", Parity::Even},
                                                       {"o", Parity::Odd},
                                                       {"m", Parity::Mark},
                                                       {"s", Parity::Space}};
    const auto parity = parities.find(items[1].trimmed().toLower());
    if (!baud_ok || !data_ok || !stop_ok || parity == parities.end() || line.baud <= 0 ||
        line.data_bits < 5 || line.data_bits > 8 || (line.stop_bits != 1 && line.stop_bits != 2))
        return {};
    line.parity = parity->second;
    return line;
}

void Snimac_mscom::inicializacia() {
    // A port that is open already keeps the line that it was opened with.
    if (!comm_io_.isopen()) {
        const auto line = line_of(kom_params);
        const bool opened = komunikacny_port >= 1 && komunikacny_port <= 9 && line &&
                            comm_io_.open(QString("COM%1:").arg(komunikacny_port)) &&
                            comm_io_.setcommstatedcb(*line);
        if (!opened) {
            comm_io_.close();
            if (lzobrazinfo)
                dialogs_.warn(QString("Port COM%1 pravdepodobne používa iné zariadenie a snímač "
                                      "nebude aktivovaný...")
                                  .arg(komunikacny_port),
                              "Aktivácia snímača");
            return;
        }
        comm_io_.getsize();
    }
    ean_assign({});
    timer1_.start(poll_interval);
    lportopen_ = true;
}

void Snimac_mscom::ukonc() {
    scale_asked_.reset();
    timer1_.stop();
    comm_io_.close();
    lportopen_ = false;
}

void Snimac_mscom::poll() {
    if (!lportopen_ || polling_)
        return;
    // A scale that says nothing, or nothing but empty lines, is no better than one that refuses.
    if (scale_asked_ && clock_.uptime() - *scale_asked_ >= scale_answer)
        return scale_answered(QString(QChar(nak)));
    if (comm_io_.has_input() != true)
        return;
    const QScopedValueRollback guard(polling_, true);
    const auto began = clock_.uptime();
    QByteArray text;
    bool after_cr = false;
    while (true) {
        const auto left = longest_poll - (clock_.uptime() - began);
        if (left <= 0ms)
            break;
        const auto byte = comm_io_.readbyte(std::min(left, quiet_end));
        if (!byte || byte->isEmpty())
            break;
        const char character = byte->front();
        if (after_cr) {
            // Only LF may follow a CR: it ends the text, anything else is dropped.
            after_cr = false;
            if (character == '\n') {
                if (lkeyboard) {
                    text += ' ';
                    lkeyboard->press_enter();
                }
                break;
            }
            continue;
        }
        if (character == '\r') {
            after_cr = true;
            continue;
        }
        text += character;
        if (lkeyboard)
            lkeyboard->type(decode(*byte));
    }
    ean_assign(decode(text));
}

void Snimac_mscom::ean_assign(const QString& text) {
    ean_ = text;
    if (crezim == "CAS" && !text.isEmpty())
        scale_answered(text);
    if (on_ean)
        on_ean(text);
}

void Snimac_mscom::scale_answered(const QString& text) {
    // One deadline holds for the whole exchange: a scale that acknowledges every request and
    // never weighs is given up as one that stays silent.
    const bool in_time = scale_asked_ && clock_.uptime() - *scale_asked_ < scale_answer;
    if (text.front() == QChar(ack) && in_time)
        return void(cas_vahawrite(QByteArray(1, dc1)));
    scale_asked_.reset();
    // A frame too short to hold a weight is no better than a refusal.
    if (text.front() == QChar(ack) || text.front() == QChar(nak) ||
        text.size() < shortest_weight_frame) {
        ukonc();
        return dialogs_.warn("Problém s komunikáciou s váhou...");
    }
    const QString weight = text.mid(weight_from, weight_length);
    ukonc();
    try {
        if (!text.startsWith(frame_start))
            throw scale_reply.refused(text, "rámec");
        if (!weight.startsWith('F'))  // An overload, which `cvaha_assign` says.
            read_weight(weight);
    } catch (const BadValue& error) {
        cvaha_.clear();
        return dialogs_.warn(error.text());
    }
    cvaha_assign(weight);
}

Decimal Snimac_mscom::read_weight(const QString& field) {
    // The scale writes its weight with the decimal point always; a field without one is not
    // a weight, however it would read as a number.
    static const QRegularExpression weight(R"(^ *[-+]?[0-9]+\.[0-9]+ *$)");
    if (!weight.match(field).hasMatch())
        throw scale_reply.refused(field, "váha");
    return scale_reply.number(field, "váha");
}

void Snimac_mscom::cvaha_assign(const QString& weight) {
    cvaha_ = weight;
    if (weight.isEmpty())
        return;
    if (weight.startsWith('F'))
        dialogs_.warn("Váha je preťažená...");
    else if (show_line)
        show_line(weight);
}

void Snimac_mscom::odvaz() {
    scale_asked_.reset();  // A new exchange, with a deadline of its own.
    cvaha_assign({});
    cas_vahawrite(QByteArray(1, enq));
}

bool Snimac_mscom::cas_vahawrite(const QByteArray& bytes) {
    kom_params = scale_line;
    inicializacia();
    if (!comm_io_.isopen() || !comm_io_.write(bytes))
        return false;
    if (crezim == "CAS" && !scale_asked_)
        scale_asked_ = clock_.uptime();
    return true;
}

std::optional<QByteArray> Snimac_mscom::payment_request(const Decimal& amount) {
    if (amount <= Decimal() || amount > largest_amount)
        return {};
    // Hundredths, their leading zero kept: 0.50 goes as "050".
    const QByteArray body = 'S' + amount.text(2).remove('.').toLatin1() + etx;
    return stx + body + lrc(body);
}

bool Snimac_mscom::paytermwrite(const Decimal& amount) {
    const auto request = payment_request(amount);
    if (!request) {
        dialogs_.warn(amount <= Decimal()
                          ? "Suma musí byť väčšia ako nula, platba sa neuskutočnila."
                          : "Suma sa do požiadavky terminálu nezmestí.");
        return false;
    }
    kom_params = terminal_line;
    inicializacia();
    return comm_io_.isopen() && comm_io_.write(*request);
}

char Snimac_mscom::lrc(QByteArrayView bytes) {
    return Snimac::lrc(bytes);
}

}  // namespace ravik
