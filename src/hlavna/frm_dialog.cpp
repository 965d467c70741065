#include "hlavna/frm_dialog.h"

#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "hlavna/winpos.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace ravik {

Frm_dialog::Frm_dialog(const Context& context, const QString& caption, QWidget* parent)
    : Frm_dialog(context.dialogs, context.clock, caption, parent) {}

Frm_dialog::Frm_dialog(Dialogs& dialogs, const Clock& clock, const QString& caption,
                       QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), fields_(dialogs, clock), body_(new QVBoxLayout),
      footer_(new QWidget(this)), buttons_(new QHBoxLayout(footer_)) {
    setWindowTitle(translated(caption));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(12, 10, 12, 10);
    frame->setSpacing(10);
    frame->addLayout(body_, 1);
    body_->setSpacing(8);
    footer_->setObjectName("footer");
    buttons_->setContentsMargins({});
    buttons_->setSpacing(8);
    buttons_->addStretch();
}

bool Frm_dialog::run() {
    bool loaded = false;
    return attempt(dialogs_, [&] { loaded = load(); }) && loaded && exec() == Accepted;
}

void Frm_dialog::add(QWidget* widget, int stretch) {
    body_->addWidget(widget, stretch);
}

QPushButton* Frm_dialog::add_button(const QString& caption, std::function<void()> action,
                                    const QString& icon) {
    QPushButton* button = make_button(caption, icon);
    connect(button, &QPushButton::clicked, this, [this, action] { attempt(dialogs_, action); });
    buttons_->addWidget(button);
    return button;
}

QPushButton* Frm_dialog::add_ok(const QString& caption, std::function<bool()> action) {
    default_ = add_button(caption, [this, action] {
        if (fields_.finish() && (!action || action()))
            accept();
    });
    return default_;
}

QPushButton* Frm_dialog::add_cancel(const QString& caption) {
    QPushButton* button = add_button(caption, [this] { reject(); });
    button->setFocusPolicy(Qt::TabFocus);  // A click must not finish a field that is being typed.
    return button;
}

void Frm_dialog::remember_position(const Context& context, const QString& key) {
    restore_position_ = [this, context, key] { return restorewindpos(context, key, *this); };
    save_position_ = [this, context, key] { savewindpos(context, key, *this); };
}

void Frm_dialog::setVisible(bool visible) {
    bool is_placed = true;
    const bool first = visible && !std::exchange(was_shown_, true);
    if (first) {
        // Joining the window last puts the buttons last in the order of Tab.
        footer_->setParent(nullptr);
        layout()->addWidget(footer_);
        footer_->setVisible(buttons_->count() > 1);
        if (default_)
            default_->setDefault(true);
        if (!focusWidget())
            fields_.focus();
        const bool is_sized = testAttribute(Qt::WA_Resized);
        is_placed = (restore_position_ && restore_position_()) || is_sized;
    }
    QDialog::setVisible(visible);
    // Until it is shown, the layouts count the fields hidden before as if they were there, and the
    // window would open as wide as with all of them.
    if (!is_placed) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        adjustSize();
    }
    if (first) {
        // A window as large as its content asks, where there is room; a remembered one as it was.
        wanted_ = is_placed ? size() : size().expandedTo(sizeHint());
        fit_to_screen();
        if (QWindow* window = windowHandle(); window && !is_framed())
            window->installEventFilter(this);
    }
}

QMargins Frm_dialog::frame_margins() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // Before a window manager has framed the window, and where the platform does not tell, the
    // title bar is not counted: as much as the window managers of desktops give, so that it does
    // not go above the screen meanwhile.
    constexpr int title_bar = 32;
    constexpr int border = 8;
    if (is_framed())
        return frame;
    return {std::max(frame.left(), border), title_bar, std::max(frame.right(), border),
            std::max(frame.bottom(), border)};
}

bool Frm_dialog::is_framed() const {
    // A title bar makes the frame thicker at the top than at the sides.
    return geometry().top() - frameGeometry().top() > geometry().left() - frameGeometry().left();
}

void Frm_dialog::fit_to_screen() {
    const QRect room = screen()->availableGeometry().marginsRemoved(frame_margins());
    QRect inner(geometry().topLeft(), wanted_.boundedTo(room.size()));
    inner.moveTo(std::clamp(inner.left(), room.left(),
                            std::max(room.left(), room.right() - inner.width() + 1)),
                 std::clamp(inner.top(), room.top(),
                            std::max(room.top(), room.bottom() - inner.height() + 1)));
    if (inner != geometry())
        setGeometry(inner);
}

bool Frm_dialog::eventFilter(QObject* watched, QEvent* event) {
    // Once the window manager has put the window into its frame, its title bar and borders are
    // known, and the window is fitted again to the room that they leave.
    const QEvent::Type type = event->type();
    if (watched == windowHandle() &&
        (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize) && is_framed()) {
        watched->removeEventFilter(this);
        fit_to_screen();
    }
    return QDialog::eventFilter(watched, event);
}

void Frm_dialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && default_)
        default_->click();
    else
        QDialog::keyPressEvent(event);
}

void Frm_dialog::done(int result) {
    bool may_close = false;
    if (!attempt(dialogs_, [&] { may_close = query_unload(); }) || !may_close)
        return;
    if (save_position_)
        save_position_();
    QDialog::done(result);
}

}  // namespace ravik
