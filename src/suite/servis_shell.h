#pragma once

#include "suite/main_window.h"

namespace ravik {

/// The windows of the desktop program, as the application object directs them.
class ServisShell : public Shell {
public:
    /// The registry and the printing must outlive the shell.
    ServisShell(Startapp& oapp, const FormRegistry& registry, ListPrinting* printing = nullptr);
    ~ServisShell() override;

    bool e_login(Startapp& oapp) override;
    void run_program(const QString& name) override;
    void open_form(const QString& name, const Values& parameters = {}) override;
    std::optional<ActiveForm> active_form() override;
    void close_active_form() override;
    void end_event_loop() override;
    void show_toolbar() override;
    void clear_menus() override;
    void e_scrrclick(const ScreenMenu& menu) override;
    void show_main_window(const QString& position_key) override;
    bool is_minimised() override;
    void set_caption(const QString& text) override;
    void ehelpweb(const QString& topic) override;
    QString message_font() override;
    int system_colour(int index) override;

    MainWindow& window() { return *window_; }

private:
    /// The form in front: a modal one, else a window that works beside the main window.
    QWidget* front_form() const;

    Startapp& oapp_;
    const FormRegistry& registry_;
    std::unique_ptr<MainWindow> window_;
    QString position_key_;
};

}  // namespace ravik
