/*
 * Joins the application object to the desktop shell: it takes font, colour and keyboard layout
 * from the shell, builds the menus, and handles help, shutdown and keyboard switching. Calls to
 * the desktop go through `shell_`, which `plug_in` sets and `destroy` points back at `no_shell_`,
 * so `plug_in` comes before the rest. `koniec` ends the event loop but tears nothing down;
 * stopping the timers and closing the company is the work of `destroy`.
 */
#include "frame/error_handling.h"
#include "frame/getsystem.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "frame/tmrapl.h"
#include "schema/channels.h"

namespace ravik {
namespace {

/// The modules' start programs, by the letters of their applications.
constexpr std::pair<const char*, const char*> start_programs[] = {
    {"U", "ucetstart"},  {"I", "inzerstart"},  {"H", "hnimstart"},   {"D", "expestart"},
    {"VT", "servstart"}, {"P", "oprastart"},   {"SF", "skladstart"}, {"N", "rvmnstart"},
    {"M", "mzdystart"},  {"Q", "eskolastart"},
};

constexpr int most_close_requests = 100;
constexpr int selection_colour = 13;

// An empty `helptopic` is not the same as a missing one: the empty one yields the form's name,
// while without one the number in `helpcontextid` serves, so 120 becomes "120". With neither, the
// topic is empty.
QString help_topic(const ActiveForm& form) {
    if (form.helptopic)
        return form.helptopic->isEmpty() ? form.name : *form.helptopic;
    return form.helpcontextid ? QString::number(*form.helpcontextid) : QString();
}

}  // namespace

void Startapp::plug_in(Shell& shell) {
    shell_ = &shell;
    Getsystem system{shell};
    system.getsysfont();
    csysfont = system.cfontmessage;
    nsyspruh = system.getsyscolor(selection_colour);
    cpovkodkl = shell.keyboard_layout();
    shell.set_caption(ccaption);
}

Tmrapl& Startapp::start_polling() {
    if (!tmrapl_)
        tmrapl_ = std::make_unique<Tmrapl>(*this);
    return *tmrapl_;
}

Tmrapl& Startapp::start_shutdown() {
    if (!tmrshut_)
        tmrshut_ = std::make_unique<Tmrapl>(*this, true);
    return *tmrshut_;
}

void Startapp::destroy() {
    // A form may stay active after a request to close, so the requests are counted and the loop
    // gives up after 100.
    for (int asked = 0; asked < most_close_requests && shell_->active_form(); ++asked)
        shell_->close_active_form();
    tmrapl_.reset();
    tmrshut_.reset();
    zavrifirmu();
    shell_ = &no_shell_;
}

void Startapp::dopredstart() {
    // A match does not end the loop, so several programs run when several entries fit.
    for (const auto& [applications, program] : start_programs)
        if (is_application(applications))
            shell_->run_program(program);
}

void Startapp::domenu() {
    if (caktdbc.startsWith("UCTY") && settings[druc] == "J")
        cappmenu = "JUCETM";
    shell_->clear_menus();
    if (caktappl != "RAVIK")
        shell_->run_program("SYSTEMM");
    if (!cappmenu.isEmpty())
        shell_->run_program(cappmenu);
}

void Startapp::scrrightclick() {
    ScreenMenu menu;
    if (!cappmenu.isEmpty()) {
        // `completeBaseName` drops the folder and the last extension, so "menu/JUCETM.mpr" gives
        // "JUCETMscr".
        const QString program = QFileInfo(cappmenu).completeBaseName() + "scr";
        // A failure here is only logged and `menu` stays empty, so the common items below still
        // appear.
        quietly(*this, [&] { menu = shell_->screen_menu_items(program); });
    }
    const auto separate = [&] { menu.emplace_back(); };
    const auto opening = [this](const char* form) { return [=, this] { do_message(form); }; };
    if (!menu.empty())
        separate();
    menu.push_back({"Obnova menu", [this] { domenu(); }});
    separate();
    menu.push_back({"Poslať správu", opening("e_aktlog"), !settings[e_nosprava], "send"});
    if (!settings.find(e_smstyp.name).value_or(Value()).is_empty())
        menu.push_back({"Poslať SMS", opening("e_sms"), true, "send"});
    separate();
    menu.push_back({"Prostredie", opening("ravikini"), true, "preferences"});
    separate();
    menu.push_back({"Koniec", [this] { shell_->run_program("onshutdown"); }});
    shell_->e_scrrclick(menu);
}

void Startapp::koniec(bool ask, bool forced) {
    // Once forced, `lshutdown` stays set, so later calls skip the question as well.
    lshutdown = lshutdown || forced;
    // With a form open, a call that asks closes just that form and returns; ending the program
    // takes another call.
    if (ask && shell_->active_form())
        return shell_->close_active_form();
    const Message question{"Chcete skutočne ukončiť prácu s programom ?", "Ukončenie programu",
                           Icon::Warning, Buttons::YesNo, Answer::No};
    if (!ask || lshutdown || rvmessagebox(*this, question) == Answer::Yes)
        shell_->end_event_loop();
}

void Startapp::do_message(const QString& form, const Values& parameters) {
    shell_->open_form(form, parameters);
}

void Startapp::aktivujhelp(const QString& file) {
    const QString wanted = file.isEmpty() ? chelpfile : file;
    shell_->set_help_file(QFileInfo(wanted).isAbsolute() && QFileInfo(wanted).isFile()
                              ? wanted
                              : find_on_path(wanted).value_or(""));
}

void Startapp::gowebhelp(const std::optional<QString>& topic) {
    shell_->ehelpweb(topic.value_or(help_topic(shell_->active_form().value_or(ActiveForm()))));
}

void Startapp::about() {
    shell_->open_form("about");
}

void Startapp::actikeylayout(bool back) {
    const QStringList english{"00000409", "00010409", "00000809", "00020409", "00000452"};
    const QString current = shell_->keyboard_layout();
    // The layout to return to is noted on the way to English; the way back reads it.
    if (!back)
        cpovkodkl = current;
    const QStringList wanted = back ? QStringList{cpovkodkl} : english;
    if (current == wanted.first())
        return;
    // At most four steps are tried; when none reaches a wanted layout, the one after the fourth
    // step stays.
    for (int switches = 0; switches < 4; ++switches) {
        shell_->switch_to_previous_keyboard_layout();
        if (wanted.contains(shell_->keyboard_layout()))
            return;
    }
}

}  // namespace ravik
