#pragma once

#include "skl_fm/transport.h"

#include "frame/context.h"

namespace ravik {

/// The folder that a print manager serves: a request lies in `blocek.txt` until it is taken, the
/// replies come back as files, and `tlacim_doklad.txt` is the print lock of the computers that
/// share the device.
class FmSharedFolder : public FmTransport {
public:
    FmSharedFolder(const Context& context, FmPause pause);
    ~FmSharedFolder() override;

    void close() override {}
    void discard() override {}
    bool lock(bool take) override;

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
    /// Waits while `blocek.txt` lies in the folder: `pauses` of `span`; answers whether it went.
    /// With `drop_info_requests`, a pending question for the info record is removed.
    bool wait_for_pickup(int pauses, std::chrono::milliseconds span, const QString& text,
                         bool drop_info_requests = false);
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
    bool holds_lock() const { return holds_lock_; }

private:
    bool take_lock();

    const Context& context_;
    FmPause pause_;
    QString path_;
    bool holds_lock_ = false;
    QString lock_text_;
    bool request_written_ = false;
};

}  // namespace ravik
