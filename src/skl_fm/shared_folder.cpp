#include "skl_fm/shared_folder.h"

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
constexpr auto lock_file = "tlacim_doklad.txt";

constexpr auto pending_not_taken = "Pokladnica ešte neprevzala požiadavku, ktorá na ňu čaká v "
                                   "spoločnom priečinku; skontrolujte, či beží program, ktorý ju "
                                   "obsluhuje, a operáciu zopakujte.";

}  // namespace

FmSharedFolder::FmSharedFolder(const Context& context, FmPause pause)
    : context_(context), pause_(std::move(pause)) {}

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

bool FmSharedFolder::wait_for_pickup(int pauses, std::chrono::milliseconds span,
                                     const QString& text, bool drop_info_requests) {
    for (int pause = 0; has(blocek); ++pause) {
        if (pause == pauses)
            return false;
        pause_(span, text, 0);
        if (drop_info_requests && read(blocek).startsWith(fm::escape("I")))
            remove(blocek);
    }
    return true;
}

bool FmSharedFolder::hand_over(QByteArrayView text, bool keep_pending) {
    request_written_ = false;
    if (keep_pending) {
        if (has(blocek) && !pending_is_question() &&
            !wait_for_pickup(201, 200ms, "čakám na ukončenie bločku...")) {
            context_.dialogs.show({pending_not_taken, "Pokladnica", Icon::Stop});
            return false;
        }
    } else {
        wait_for_pickup(201, 200ms, "čakám na ukončenie bločku...");
    }
    request_written_ = write(blocek, text);
    if (!request_written_) {
        context_.dialogs.show({"Chyba pri vytvoreni vystupneho suboru"});
        return false;
    }
    return keep_pending || wait_for_pickup(201, 200ms, "čakám na ukončenie bločku...");
}

void FmSharedFolder::clear_replies(bool remote_desktop) {
    if (!remote_desktop) {
        if (has(blocek) && !pending_is_question())
            wait_for_pickup(201, 200ms, "čakám na ukončenie bločku...");
        remove(blocek);
        remove(info_ful);
    }
    for (const char* name : {"info.txt", "blocek_out.txt", "esci.txt"})
        remove(name);
    pause_(500ms, "kontrolujem pomocné súbory", 0);
}

bool FmSharedFolder::take_lock() {
    lock_text_ = date_time_text(context_.clock.now());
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
        if (since && context_.clock.now() - *since > stale_lock)
            remove(lock_file);
        for (int pause = 0;; ++pause) {
            if (take_lock())
                return holds_lock_ = true;
            if (pause == 81)
                break;
            pause_(500ms, "čakám na ukončenie dokladu z iného PC", 1);
        }
    } catch (const Error&) {
        // A folder that cannot be written holds no lock of ours.
    }
    return false;
}

}  // namespace ravik
