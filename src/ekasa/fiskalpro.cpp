/*
 * Sends text commands to a FiskalPro register over TCP and judges its replies. A batch is split
 * into lines by `send_to_fispro`; `winsock_send` connects if needed, frames a line and sends it,
 * and for most lines `winsock_read` then collects the reply and reads its status byte.
 * `fispro_request` ties these steps together: the last command sent decides how a reply is checked
 * and which message a lost one gets. `link_` and `winsock_stav` change together, 7 standing for an
 * open connection and 0 for none. Most failures close the link, so the next command starts on a
 * new connection.
 */
#include "ekasa/fiskalpro.h"

#include "platform/core/code_page.h"
#include "platform/net/tcp.h"
#include "platform/os/files.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"

#include <QDir>
#include <atomic>

namespace ravik {
namespace {

using namespace std::chrono_literals;

constexpr auto title = "FiskalPro";
constexpr auto connect_limit = 5s;
// The wait loops look at the link once per step, so a limit may be overrun by about this much.
constexpr auto poll = 100ms;
/// A reply that has begun and then stays silent this long is taken as whole.
constexpr auto quiet_limit = 1s;
constexpr int items_without_reply = 30;
/// The longest reply a frame can carry, with its head and tail; anything longer is no reply.
constexpr qsizetype reply_limit = 65535 + 8;

/// Lines that go without a reply, by the tag that they begin with.
constexpr const char* unanswered_tags[] = {"FSRST", "FITEM", "FTEXT", "FTSIGNAL"};

// Codes without a text of their own are shown by number, so 99 ends the general message with "99".
// Status 6 and 15 to 18 are handled before this is called.
QString code_message(int code) {
    switch (code) {
    case 1: return "V pokladni chýba papier (1) !";
    case 7: return "Je potrebné vykonať dennú uzávierku (7) !";
    case 12: return "Príkaz nie je povolený (12)";
    case 14: return "Je možné urobiť len jednu Z-uzávierku v jeden deň (14)";
    case 29: return "Nie je možné urobiť Z-uzávierku v testovacom móde (29)";
    case 36: return "Neplatná alebo chýbajúca suma dokladu. (36)";
    default: return "Chyba pri komunikácii - č. chyby " + QString::number(code);
    }
}

}  // namespace

Fiskalpro::Fiskalpro(FiskInputs inputs) : FiskZariadenie(std::move(inputs)) {
    // The `ravik::` prefix is needed where a member has the same name as the setting: inside the
    // class the bare name would mean the member.
    fispro_tcp = context()[ravik::fispro_tcp].trimmed();
    fispro_tcpport = context()[ravik::fispro_tcpport];
    payuse = context()[fispro_payuse];
    api_url = context()[ravik::api_url].trimmed();
    api_loginname = context()[ravik::api_loginname].trimmed();
    api_loginpass = context()[ravik::api_loginpass];
    // `this->` reaches the base class's accessor; the bare name is the constructor's parameter,
    // which has already been moved from.
    sklad = this->inputs().sklad;
    dsalesfrom = dsalesto = context().clock.today().addDays(-1);
    nastav_kasu();
}

Fiskalpro::~Fiskalpro() {
    release_progress();
}

void Fiskalpro::log(const char* name, const QByteArray& content) const {
    // The logs are for the support: a log that cannot be written changes nothing of the work.
    try {
        write_file(resolve_path(context()[e_cesta], name), content);
    } catch (const Error&) {
    }
}

// Only the first call saves the state found on entry. Later calls just change the text, so the
// release goes back to what stood before the driver began.
void Fiskalpro::open_progress(const QString& text) {
    if (!outer_progress_)
        outer_progress_ = context().progress.state();
    context().progress.set({true, text});
}

void Fiskalpro::release_progress() {
    // The exchange empties the saved state while restoring it, so a second release, such as the
    // destructor's, does nothing.
    if (outer_progress_)
        context().progress.set(*std::exchange(outer_progress_, std::nullopt));
}

// Both must be reset together: `winsock_send` uses `link_` without a null check whenever the state
// is 7.
void Fiskalpro::close_link() {
    link_.reset();
    winsock_stav = 0;
}

// XOR of all bytes: 0x41 and 0x42 give 0x03, an empty text gives 0.
char Fiskalpro::lrc(const QByteArray& text) {
    char check = 0;
    for (const char byte : text)
        check ^= byte;
    return check;
}

// The length goes high byte first and counts encoded bytes, not characters: 300 bytes are sent as
// 1 and 44. The cut at 65535 keeps it within two bytes. The check byte covers the text alone,
// without head and length.
QByteArray Fiskalpro::frame(const QString& text) const {
    const QByteArray bytes = encode(text).bytes.left(65535);
    const char head = lfiscalized ? '\0' : '\1';
    QByteArray framed;
    framed.append(head).append(head);
    framed.append(char(bytes.size() / 256)).append(char(bytes.size() % 256));
    return framed.append(bytes).append(lrc(bytes)).append('\0');
}

void Fiskalpro::getuniqnumber() {
    // Nine characters from the time to the second and a counter of the program: drivers are made
    // afresh for each operation, and two of them may draw within one second.
    static std::atomic<int> drawn = 0;
    const DateTime now = context().clock.now();
    // Seconds in base 36 fill six places and the counter three, padded with zeros: the 37th draw
    // ends in "011". The counter wraps at 46656, which could repeat a number only if that many
    // were drawn within one second.
    const qint64 seconds = QDateTime(now.date(), now.time()).toSecsSinceEpoch();
    const QString time = QString::number(seconds, 36).toUpper().right(6);
    const QString count = QString::number(++drawn % (36 * 36 * 36), 36).toUpper();
    uniqnumber = time.rightJustified(6, u'0') + count.rightJustified(3, u'0');
}

bool Fiskalpro::installocx() {
    dialogs().stop("Komunikácia s pokladnicou FiskalPro nepotrebuje žiadne ďalšie knižnice, nič "
                   "sa neinštaluje.",
                   "Inštalácia OCX");
    return false;
}

// An open link is reused only when the object, the state and the socket itself agree. Otherwise a
// new one is polled until it connects, fails or passes the limit. A successful test closes its
// link again.
bool Fiskalpro::winsock_pripoj(bool test) {
    if (link_ && winsock_stav == 7 && link_->look() == TcpLink::State::Connected)
        return true;
    link_ = std::make_unique<TcpLink>(fispro_tcp, fispro_tcpport);
    if (test)
        dialogs().notice("Test komunikácie...");
    const auto start = context().clock.uptime();
    TcpLink::State state = link_->look();
    while (state == TcpLink::State::Connecting &&
           context().clock.uptime() - start <= connect_limit) {
        context().clock.pause(poll);
        state = link_->look();
    }
    if (test)
        dialogs().notice({});
    if (state == TcpLink::State::Connected) {
        winsock_stav = 7;
        if (test) {
            dialogs().inform("FiskalPro je pripojený...", "Test pripojenia");
            close_link();
        }
        return true;
    }
    close_link();
    dialogs().stop("FiskalPro nie je pripojený...", "Test pripojenia");
    return false;
}

bool Fiskalpro::winsock_send(const QString& lc_text) {
    fispro_request = lc_text;
    replied_ = false;  // A register that cannot be reached does not answer either.
    const QByteArray framed = frame(lc_text);
    if (winsock_stav != 7 && !winsock_pripoj())
        return false;
    // A failed send drops the link, so the next command connects again instead of writing to a
    // dead one.
    if (!link_->send(framed)) {
        close_link();
        dialogs().stop("FiskalPro nie je pripojený...", "Test pripojenia");
        return false;
    }
    const bool unanswered = std::ranges::any_of(
        unanswered_tags, [&](const char* tag) { return lc_text.startsWith(QLatin1String(tag)); });
    // Only FITEM lines are counted, but the limit holds for every unanswered tag. After 30 FITEM
    // lines the next line, even an FTEXT, waits for a reply, and the count starts again from 0.
    if (unanswered && senditems < items_without_reply) {
        if (lc_text.startsWith("FITEM"))
            ++senditems;
        return true;
    }
    senditems = 0;
    return winsock_read();
}

// An empty result means failure. The wait for the first bytes and the wait for the rest each have
// the full limit, so with 10 seconds a call may last about 20.
QByteArray Fiskalpro::collect_reply() {
    Clock& clock = context().clock;
    const std::chrono::milliseconds limit = std::chrono::seconds(winsock_maxreadtime);
    QByteArray reply;
    auto start = clock.uptime();
    while ((reply = link_->take()).isEmpty()) {
        if (link_->look() == TcpLink::State::Closed || clock.uptime() - start > limit)
            return {};
        clock.pause(poll);
    }
    start = clock.uptime();
    auto last_piece = start;
    QByteArray piece = reply;
    // Checking the newest piece is enough, as earlier ones were checked on arrival. Without the
    // 0x04 byte, a closed link or a silence ends the reply with what has come.
    while (!piece.contains('\x04')) {
        if (clock.uptime() - start > limit)
            return {};
        if (link_->look() == TcpLink::State::Closed || clock.uptime() - last_piece >= quiet_limit)
            break;
        clock.pause(poll);
        piece = link_->take();
        if (!piece.isEmpty()) {
            reply += piece;
            last_piece = clock.uptime();
        }
        if (reply.size() > reply_limit)
            return {};
    }
    // The size is checked again because the loop is skipped when the first piece already holds the
    // end byte.
    return reply.size() > reply_limit ? QByteArray() : reply;
}

bool Fiskalpro::winsock_read() {
    replied_ = false;
    if (!link_ || link_->look() != TcpLink::State::Connected) {
        close_link();
        tell_lost_reply();
        return false;
    }
    const QByteArray reply = collect_reply();
    if (reply.size() < 2) {
        // A reply that comes after this must not be taken for the next command's.
        close_link();
        tell_lost_reply();
        return false;
    }
    replied_ = true;
    // The status is the last byte but one, hence the minimum of two bytes above. The cast keeps
    // values over 127 from turning negative.
    lnvysl = static_cast<unsigned char>(reply[reply.size() - 2]);
    // These states leave the link open and skip the logs; the caller finds the value in `lnvysl`.
    if (lnvysl >= 15 && lnvysl <= 18)
        return true;
    bool ok = false;
    // Information replies are judged by their shape, not by status 6, so these branches must come
    // first. A malformed one answers false without a message and clears the earlier
    // `fullresponse`, except for FTEKASASTATE, which keeps it.
    const auto information = [&](bool well_formed, bool keep_on_failure = false) {
        if (!keep_on_failure)
            fullresponse.clear();
        if (well_formed) {
            fullresponse = reply;
            log("fisprofullres.txt", reply);
        }
        return well_formed;
    };
    if (fispro_request.startsWith("FRMONEY"))
        ok = information(true);
    else if (fispro_request.startsWith("FTGETLASTZDATA"))
        ok = information(reply.size() > 50);
    else if (fispro_request.startsWith("FTDOCINFO"))
        ok = information(reply.count('\n') == 5);
    else if (fispro_request.startsWith("FTEKASASTATE"))
        ok = information(reply.size() > 50, true);
    else if (lnvysl == 6) {
        fispro_response = "OK";
        log("fisprores.txt", reply);
        if (fispro_request.startsWith("FTCLOSE"))
            document_closed_ = true;
        ok = true;
    } else {
        fispro_response = code_message(lnvysl);
        log("fisproresch.txt", reply);
        dialogs().stop(fispro_response, title);
    }
    close_link();
    return ok;
}

// The comparisons are exact because FTCLOSED also begins with FTCLOSE and must not get its
// warning.
void Fiskalpro::tell_lost_reply() {
    if (fispro_request == "FTCLOSE")
        // The register may have made the receipt and only the answer was lost: taking the money
        // again on the strength of a failure would charge the customer twice.
        dialogs().stop("Pokladnica neodpovedala na uzavretie dokladu, nie je známe, či doklad "
                       "zaevidovala. Skontrolujte posledný doklad v pokladnici skôr, než budete "
                       "platbu prijímať znova.",
                       title);
    else if (fispro_request != "FTCLOSED")  // The payment terminal's wait tells its own.
        dialogs().stop(QString("Pokladnica neodpovedala na príkaz %1, operácia sa neuskutočnila.")
                           .arg(fispro_request.left(14)),
                       title);
}

bool Fiskalpro::send_to_fispro() {
    replied_ = false;
    // Connecting comes first, so an unreachable register returns before any progress window is
    // opened.
    if (winsock_stav != 7 && !winsock_pripoj())
        return false;
    if (!outer_progress_) {
        open_progress("Komunikácia FiskalPro");
        context().clock.pause(200ms);
    }
    bool ok = true;
    QString last;
    for (const QString& raw : txtbatch.split("\r\n")) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        last = line;
        fispro_request = line;
        // The first failure ends the batch and the remaining lines are not sent.
        if (!(ok = winsock_send(line)))
            break;
    }
    // After FTCLOSED, or with `ltermnoclear` set, the progress stays up for a later step; the
    // destructor restores it at the latest.
    if (last != "FTCLOSED" && !ltermnoclear)
        release_progress();
    return ok;
}

bool Fiskalpro::send_batch(const QStringList& lines) {
    txtbatch = lines.join("\r\n");
    return send_to_fispro();
}

}  // namespace ravik
