#include "skl_fm/shared_folder.h"

#include "skl_fm/replies.h"
#include "skl_fm/varos.h"

#include "platform/core/text.h"
#include "platform/os/files.h"

#include <QFileInfo>

namespace ravik {

using namespace std::chrono_literals;

namespace {

/// A lock older than this was left by a computer that stopped without freeing it.
constexpr auto stale_lock = 300s;

constexpr auto blocek = "blocek.txt";
constexpr auto info_ful = "info.ful";
constexpr auto info_txt = "info.txt";
constexpr auto lock_file = "tlacim_doklad.txt";

/// The wait for the print manager to take a request.
constexpr FmWait pickup{200ms, "čakám na ukončenie bločku..."};
/// The pauses of a question whose reply file the print manager writes at once.
constexpr int question_pauses = 11;

constexpr auto no_status = "chyba pri načítaní súboru info.txt\rzopakujte tlač dokladu.";

constexpr auto pending_not_taken = "Pokladnica ešte neprevzala požiadavku, ktorá na ňu čaká v "
                                   "spoločnom priečinku; skontrolujte, či beží program, ktorý ju "
                                   "obsluhuje, a operáciu zopakujte.";

}  // namespace

FmSharedFolder::FmSharedFolder(Varos& driver) : driver_(driver) {}

FmSharedFolder::~FmSharedFolder() {
    if (holds_lock_)
        lock(false);
}

void FmSharedFolder::set_path(const QString& rport) {
    path_ = rport;
    path_.replace('\\', '/');
    while (path_.size() > 1 && path_.endsWith('/'))
        path_.chop(1);
}

QString FmSharedFolder::file(const QString& name) const {
    return resolve_path(path_, name);
}

bool FmSharedFolder::has(const QString& name) const {
    return file_exists(file(name));
}

QByteArray FmSharedFolder::read(const QString& name) const {
    try {
        return read_file(file(name));
    } catch (const Error&) {
        return {};  // Taken away meanwhile.
    }
}

void FmSharedFolder::remove(const QString& name) const {
    try {
        remove_file(file(name));
    } catch (const Error&) {
        // A file that cannot be deleted stays where it is.
    }
}

bool FmSharedFolder::write(const QString& name, QByteArrayView bytes) const {
    try {
        // Written whole under another name first: the print manager never takes half a request.
        write_file(file(name), bytes);
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool FmSharedFolder::pending_is_question() const {
    const QByteArray pending = read(blocek);
    return pending.startsWith(fm::escape("I")) || pending == fm::escape("\x11");
}

bool FmSharedFolder::wait_for_pickup(const FmWait& wait, bool drop_info_requests) {
    for (int pause = 0; has(blocek); ++pause) {
        if (pause == fm::patience)
            return false;
        driver_.spomal(wait.span, wait.text);
        if (drop_info_requests && read(blocek).startsWith(fm::escape("I")))
            remove(blocek);
    }
    return true;
}

bool FmSharedFolder::hand_over(QByteArrayView text, bool keep_pending) {
    request_written_ = false;
    if (keep_pending) {
        if (has(blocek) && !pending_is_question() && !wait_for_pickup(pickup)) {
            driver_.dialogs().show({pending_not_taken, "Pokladnica", Icon::Stop});
            return false;
        }
    } else {
        wait_for_pickup(pickup);
    }
    request_written_ = write(blocek, text);
    if (!request_written_) {
        driver_.dialogs().show({"Chyba pri vytvoreni vystupneho suboru"});
        return false;
    }
    return keep_pending || wait_for_pickup(pickup);
}

void FmSharedFolder::clear_replies(bool remote_desktop) {
    if (!remote_desktop) {
        if (has(blocek) && !pending_is_question())
            wait_for_pickup(pickup);
        remove(blocek);
        remove(info_ful);
    }
    for (const char* name : {"info.txt", "blocek_out.txt", "esci.txt"})
        remove(name);
    driver_.spomal(500ms, "kontrolujem pomocné súbory");
}

void FmSharedFolder::break_lock() {
    remove(lock_file);
}

bool FmSharedFolder::reachable() const {
    return folder_exists(path_);
}

bool FmSharedFolder::send(QByteArrayView request) {
    return hand_over(request, driver_.traits().keeps_pending);
}

QString FmSharedFolder::take_back(QByteArrayView request) {
    if (!request_written_)
        return {};
    // The request must not be printed later, when nobody waits for it any more.
    if (read(blocek) == request)
        remove(blocek);
    return fm::not_taken;
}

bool FmSharedFolder::send_receipt(const QByteArray& text) {
    return driver_.folder_receipt(*this, text);
}

bool FmSharedFolder::status() {
    return driver_.folder_status(*this);
}

QByteArray FmSharedFolder::info_reply() {
    return driver_.folder_info_reply(*this);
}

bool FmSharedFolder::state_reply_came(int pauses, std::chrono::milliseconds span,
                                      const QString& text) {
    for (int pause = 0; !has(info_txt); ++pause) {
        if (pause == pauses) {
            driver_.message(no_status, "Chyba", Icon::Stop);
            return false;
        }
        driver_.spomal(span, text);
    }
    return true;
}

bool FmSharedFolder::state_says_ready() {
    const QByteArray reply = read(info_txt);
    if (printer_ready(reply))
        return true;
    driver_.message(ravik::printer_state(reply), "Stav tlačiarne", Icon::Stop);
    return false;
}

bool FmSharedFolder::ask_state(int pauses, std::chrono::milliseconds span, const QString& text) {
    const QByteArray request = fm::escape("\x11");
    if (!send(request)) {
        // A request that nobody took must not be answered later, when nobody waits for it.
        const QString said = take_back(request);
        if (!said.isEmpty())
            driver_.message(said, "Stav tlačiarne", Icon::Stop);
        return false;
    }
    return state_reply_came(pauses, span, text) && state_says_ready();
}

bool FmSharedFolder::printer_state() {
    remove(info_txt);
    return ask_state(fm::patience, 500ms, "čítam info o vystavenom doklade");
}

QByteArray FmSharedFolder::ask(const FmQuestion& question) {
    // A reply of another question, or of an earlier day, must not pass for this one.
    remove(question.reply);
    if (!send(question.request))
        return {};
    for (int pause = 0; !has(question.reply) && pause < question_pauses; ++pause)
        driver_.spomal(900ms, question.text);
    return read(question.reply);
}

void FmSharedFolder::renew_info() {
    wait_for_pickup({500ms, "čakám na ukončenie bločku..."}, true);
    remove(info_ful);
    if (send(fm::escape("I")))
        for (int pause = 0; !has(info_ful) && pause < fm::patience; ++pause)
            driver_.spomal(500ms, "čítam info");
}

bool FmSharedFolder::take_lock() {
    lock_text_ = date_time_text(driver_.context().clock.now());
    AtomicFile lock(file(lock_file));
    lock.write(lock_text_.toLatin1());
    lock.finish();
    return lock.commit_if_absent();
}

bool FmSharedFolder::lock(bool take) {
    if (!take) {
        // Only the lock of this driver is freed: another computer's stays.
        if (holds_lock_ && read(lock_file) == lock_text_.toLatin1())
            remove(lock_file);
        return holds_lock_ = false;
    }
    if (holds_lock_)
        return true;
    try {
        if (take_lock())
            return holds_lock_ = true;
        std::optional<DateTime> since =
            parse_date_time(QString::fromLatin1(read(lock_file)).trimmed());
        if (!since) {
            // Caught between its creation and its content, or written by hand: its age.
            const QFileInfo info(file(lock_file));
            if (info.exists())
                since = DateTime(info.lastModified().date(), info.lastModified().time());
        }
        if (since && driver_.context().clock.now() - *since > stale_lock)
            remove(lock_file);
        for (int pause = 0;; ++pause) {
            if (take_lock())
                return holds_lock_ = true;
            if (pause == 81)
                break;
            driver_.spomal(500ms, "čakám na ukončenie dokladu z iného PC", 1);
        }
    } catch (const Error&) {
        // A folder that cannot be written holds no lock of ours.
    }
    return false;
}

}  // namespace ravik
