/*
 * Turns exceptions into log lines, message boxes and true or false answers. `guarded` catches
 * `std::exception` and passes it to `e_errhand`, which logs first and then tells the user, while
 * `quietly` stops at `log_error`.
 */
#include "frame/error_handling.h"

#include "frame/messages.h"
#include "frame/startapp.h"
#include "platform/core/date_time.h"
#include "platform/os/files.h"

#include <iostream>

namespace ravik {

void e_errhand(const Context& context, const std::exception& error) {
    log_error(context.oapp, error.what());
    rvmessagebox(context, {error.what(), "Chyba", Icon::Stop});
}

void e_errhand(Startapp& oapp, const std::exception& error) {
    log_error(oapp, error.what());
    rvmessagebox(oapp, {error.what(), "Chyba", Icon::Stop});
}

bool guarded(const Context& context, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        e_errhand(context, error);
        return false;
    }
}

void log_error(const Startapp& oapp, const QString& text) {
    // `simplified` turns tabs and line breaks within the text into single spaces, so an entry
    // stays one line of six columns parted by tabs.
    const QStringList parts{iso_text(oapp.clock.now()),
                            oapp.caktappl,
                            oapp.cwinmachinename,
                            oapp.cusername,
                            oapp.caktfirma,
                            text.simplified()};
    const QByteArray line = parts.join(u'\t').toUtf8() + '\n';
    try {
        append_to_file(resolve_path(oapp.program_folder(), error_log_name), line);
    } catch (const FileError& refusal) {
        // When the log file cannot be written, the line and the reason go to the error stream
        // instead.
        std::cerr << line.constData() << refusal.text().toLocal8Bit().constData() << '\n';
    }
}

bool quietly(const Startapp& oapp, const std::function<void()>& action) {
    try {
        action();
        // Narrower than `guarded`: an exception that is not an `Error` passes through to the
        // caller.
        return true;
    } catch (const Error& error) {
        log_error(oapp, error.text());
        return false;
    }
}

}  // namespace ravik
