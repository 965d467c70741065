#include "frame/tmrapl.h"

#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "schema/frame_tables.h"

namespace ravik {
namespace {

using namespace std::chrono_literals;

struct ForcedEnd {
    MessageStatus status;
    const char* text;
    std::chrono::seconds shown_for;
    std::chrono::seconds grace;
};
constexpr ForcedEnd forced_ends[] = {
    {MessageStatus::CloseSoon,
     "Ukončite prácu s Vašou aplikáciou, inak bude po 3 minútach vynútene ukončená správcom...",
     20s, 180s},
    {MessageStatus::CloseNow, "Vaša aplikácia bude okamžite vynútene ukončená správcom...", 10s,
     15s},
};

/// Deletes the message first, so that it is acted on once whatever happens then.
std::optional<Record> take_message(Startapp& oapp) {
    Database& program = oapp.program_database();
    if (oapp.idlogin.isEmpty() || !program.has_table(e_usermsg::table))
        return {};
    Cursor messages{program, e_usermsg::table, {.buffering = Buffering::None}};
    if (!messages.find(e_usermsg::idlogin == oapp.idlogin))
        return {};
    const Record message = messages.to_record();
    messages.remove();
    return message;
}

}  // namespace

Tmrapl::Tmrapl(Startapp& oapp, bool shutdown) : lshutdown(shutdown), oapp_(oapp) {
    timer_.callOnTimeout([this] {
        // No tick comes while a message or a form's question waits for the user.
        timer_.stop();
        try {
            timer();
        } catch (const std::exception& error) {
            e_errhand(oapp_, error);
        }
        timer_.start();
    });
    timer_.start(shutdown ? 500ms : 5000ms);
}

void Tmrapl::timer() {
    Shell& shell = oapp_.shell();
    if (lshutdown)
        oapp_.koniec(true, true);
    else if (oapp_.is_application("VPT"))
        shell.set_caption(shell.is_minimised() ? oapp_.cuzivatel : oapp_.ccaption);
    else
        zistispravu();
}

void Tmrapl::zistispravu() {
    using namespace e_usermsg;
    std::optional<Record> message;
    quietly(oapp_, [&] { message = take_message(oapp_); });  // The next tick tries again.
    if (!message)
        return;
    const auto status = static_cast<MessageStatus>(message->get(nstatus));
    if (status == MessageStatus::Show)
        oapp_.do_message("e_message", {message->get(csprava).trimmed(), message->get(uzivatel),
                                       message->get(idlogin)});
    for (const ForcedEnd& end : forced_ends) {
        if (end.status != status)
            continue;
        rvmessagebox(oapp_, {.text = end.text,
                             .title = "Ukončenie aplikácie",
                             .icon = Icon::Stop,
                             .timeout = end.shown_for});
        lshutdown = true;
        timer_.setInterval(end.grace);
    }
}

void rvshutdown(Startapp& oapp, bool notice) {
    if (notice)
        rvmessagebox(oapp, {.text = "Vaša aplikácia bude nútene ukončená správcom systému...",
                            .title = "Ravik- ukončenie aplikácie",
                            .icon = Icon::Stop,
                            .timeout = 7s});
    oapp.start_shutdown();
}

}  // namespace ravik
