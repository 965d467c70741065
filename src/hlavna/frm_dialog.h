#pragma once

#include "frame/context.h"
#include "hlavna/layout.h"

#include <QDialog>

class QHBoxLayout;
class QVBoxLayout;

namespace ravik {

/// The base of every window: a body, a row of buttons under it, and bound fields.
class Frm_dialog : public QDialog {
public:
    Frm_dialog(const Context& context, const QString& caption, QWidget* parent = nullptr);
    /// For a window that is needed before there is a company, such as the login.
    Frm_dialog(Dialogs& dialogs, const Clock& clock, const QString& caption,
               QWidget* parent = nullptr);

    /// Shows it modally, unless `load` refuses. True when it was accepted.
    bool run();

    Binder& fields() { return fields_; }
    QVBoxLayout* body() const { return body_; }
    /// Adds to the body, under what is there.
    void add(QWidget* widget, int stretch = 0);
    /// At the right end of the buttons. An `Error` from `action` is shown.
    QPushButton* add_button(const QString& caption, std::function<void()> action,
                            const QString& icon = {});
    /// The default button. It takes the drafts, and closes the window when `action` answers true.
    QPushButton* add_ok(const QString& caption = "OK", std::function<bool()> action = {});
    QPushButton* add_cancel(const QString& caption = "Storno");
    /// The window opens where this user last closed the one of that key.
    void remember_position(const Context& context, const QString& key);

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    /// Runs before the window shows; false keeps it closed.
    virtual bool load() { return true; }
    /// `QueryUnload`: runs however the window is being closed; false keeps it open.
    virtual bool query_unload() { return true; }

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Dialogs& dialogs() const { return dialogs_; }
    QHBoxLayout* footer() const { return buttons_; }

private:
    /// The window and its frame within the screen, the window as large as `wanted_` where there
    /// is room.
    void fit_to_screen();
    /// The window manager's frame around the window, or what it is likely to be before it is known.
    QMargins frame_margins() const;
    /// The window manager has put the window into a frame with a title bar.
    bool is_framed() const;

    Dialogs& dialogs_;
    Binder fields_;
    QVBoxLayout* body_;
    QWidget* footer_;
    QHBoxLayout* buttons_;
    QPushButton* default_ = nullptr;
    std::function<bool()> restore_position_;  ///< False when nothing was kept.
    std::function<void()> save_position_;
    bool was_shown_ = false;
    QSize wanted_;  ///< What the window would be, were the screen large enough.
};

}  // namespace ravik
