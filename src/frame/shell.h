#pragma once

#include "platform/core/value.h"

#include <functional>
#include <optional>

namespace ravik {

class Startapp;

/// An item of the main window's shortcut menu; without a caption it is a separator.
struct ScreenMenuItem {
    QString caption;
    std::function<void()> action;
    bool enabled = true;
    QString picture;  ///< "send", "preferences" or none.
};
using ScreenMenu = std::vector<ScreenMenuItem>;

/// What the frame knows of the form in front.
struct ActiveForm {
    QString name;
    std::optional<QString> helptopic;
    std::optional<int> helpcontextid;
};

/// The windows of an interactive program, as the application object directs them. This base is a
/// program without windows: nobody logs in, and a form or program that is asked for is an error.
class Shell {
public:
    virtual ~Shell() = default;

    /// The login form. It fills `ctypapl` and the user's facts, calls `select_company` and
    /// answers true; false when the user leaves without a company.
    virtual bool e_login(Startapp&) { return false; }
    /// A start program ("servstart"), a menu program ("SYSTEMM", `cappmenu`) or "onshutdown".
    virtual void run_program(const QString& name);
    /// "e_message" (text, sender, login id), "e_aktlog", "e_sms", "ravikini" or "about".
    virtual void open_form(const QString& name, const Values& parameters = {});

    virtual std::optional<ActiveForm> active_form() { return {}; }
    /// A request: the form may ask its own questions, and stay.
    virtual void close_active_form() {}
    virtual void end_event_loop() {}

    /// Makes the toolbar when there is none, and refreshes it.
    virtual void show_toolbar() {}
    virtual void clear_menus() {}
    /// The application's own items of the shortcut menu, by the name of their program.
    virtual ScreenMenu screen_menu_items(const QString& /*program*/) { return {}; }
    /// Attaches the menu to the right mouse button of the main window.
    virtual void e_scrrclick(const ScreenMenu&) {}

    /// At the position saved under `position_key`; maximised when that is empty.
    virtual void show_main_window(const QString& /*position_key*/) {}
    virtual bool is_minimised() { return false; }
    virtual void set_caption(const QString&) {}

    /// Empty switches help off.
    virtual void set_help_file(const QString&) {}
    /// Shows a page of the web help; the start page for an empty topic.
    virtual void ehelpweb(const QString& topic);

    virtual QString message_font() { return {}; }
    virtual QString menu_font() { return {}; }
    /// Red in the lowest byte. Index 13 is the colour of a selection.
    virtual int system_colour(int /*index*/) { return 0; }
    /// Eight hexadecimal digits; empty where the desktop does not tell.
    virtual QString keyboard_layout() { return {}; }
    virtual void switch_to_previous_keyboard_layout() {}
};

}  // namespace ravik
