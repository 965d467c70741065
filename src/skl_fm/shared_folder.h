#pragma once

#include "skl_fm/transport.h"

namespace ravik {

class Varos;

/// The folder that a print manager serves: a request lies in `blocek.txt` until it is taken, the
/// replies come back as files, and `tlacim_doklad.txt` is the print lock of the computers that
/// share the device.
class FmSharedFolder : public FmTransport {
public:
    explicit FmSharedFolder(Varos& driver);
    ~FmSharedFolder() override;

    bool open() override { return true; }
    bool is_open() const override { return true; }
    void close() override {}
    void discard() override {}
    bool lock(bool take) override;
    void break_lock() override;
    bool reachable() const override;

    /// Hands the request over as the driver's traits say (see `hand_over`).
    bool send(QByteArrayView request) override;
    QString take_back(QByteArrayView request) override;
    bool carries_reports() const override { return false; }
    void end_page(QByteArrayView) override {}
    bool tells_printed() const override { return false; }
    void wait_for_printing(const FmWait& wait) override { wait_for_pickup(wait); }
    bool send_receipt(const QByteArray& text) override;

    bool status() override;
    /// Asks with the reply file emptied first, so that an earlier reply cannot pass for this one.
    bool printer_state() override;
    QByteArray info_reply() override;
    QByteArray ask(const FmQuestion& question) override;
    /// Asks ESC "I" and waits for `info.ful`, leaving it for the next reading.
    void renew_info() override;

    /// The folder of `rport`, as a path of this system.
    void set_path(const QString& rport);
    QString path() const { return path_; }
    QString file(const QString& name) const;
    bool has(const QString& name) const;
    /// The file's bytes; none when it was taken away meanwhile.
    QByteArray read(const QString& name) const;
    /// Removes the file; one that cannot be deleted stays where it is.
    void remove(const QString& name) const;
    /// Writes the file whole; false when it cannot be written.
    bool write(const QString& name, QByteArrayView bytes) const;

    /// Whether the pending request only asks for the info record or the status.
    bool pending_is_question() const;
    /// Waits while `blocek.txt` lies in the folder, `fm::patience` pauses at most; answers
    /// whether it went. With `drop_info_requests`, a pending question for the info record is
    /// removed.
    bool wait_for_pickup(const FmWait& wait, bool drop_info_requests = false);
    /// Hands one request over and waits for the print manager to take it. With `keep_pending`,
    /// a receipt or a command still waiting is never overwritten: the request is refused with a
    /// message when it is not taken in time; otherwise the request follows the pickup's wait
    /// whatever it gave.
    bool hand_over(QByteArrayView text, bool keep_pending);
    /// Whether the last request could be written at all.
    bool written() const { return request_written_; }
    /// Removes the reply files; a receipt that another computer handed over is first left to be
    /// taken. The client's own files of a remote desktop are left alone.
    void clear_replies(bool remote_desktop);
    /// Hands the status request (ESC 17) over and waits for its reply in `info.txt`: `pauses` of
    /// `span`. False, after a message, when it was not taken, when no reply came, or when the
    /// reply says that the printer is not ready.
    bool ask_state(int pauses, std::chrono::milliseconds span, const QString& text);
    bool holds_lock() const { return holds_lock_; }

private:
    bool take_lock();
    /// Whether the reply waits in `info.txt`; false, after a message, when none came.
    bool state_reply_came(int pauses, std::chrono::milliseconds span, const QString& text);
    /// Whether the status reply says that the printer is ready; what it says otherwise is told.
    bool state_says_ready();

    Varos& driver_;
    QString path_;
    bool holds_lock_ = false;
    QString lock_text_;
    bool request_written_ = false;
};

}  // namespace ravik
