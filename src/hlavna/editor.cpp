#include "hlavna/editor.h"

#include "hlavna/look.h"
#include "platform/core/error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace ravik {

/// Finishes the editor when the user leaves it.
class Editor::Watcher : public QObject {
public:
    explicit Watcher(Editor& editor) : editor_(editor) { editor.widget_->installEventFilter(this); }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            return takes_key(*static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusIn)
            left_by_key_ = false;
        if (event->type() == QEvent::FocusOut)
            lost_focus(static_cast<QFocusEvent*>(event)->reason());
        return false;
    }

    /// The field is finished before the focus moves, since that may decide which field is next.
    bool takes_key(const QKeyEvent& event) {
        const bool enter = (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
                           !qobject_cast<QPlainTextEdit*>(editor_.widget_);
        left_by_key_ = false;
        if (!enter && event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab)
            return false;
        // Going back is never barred by a field that was not touched.
        const bool passing_back = event.key() == Qt::Key_Backtab && !editor_.has_draft_;
        if (!passing_back && !editor_.finish())
            return true;
        left_by_key_ = true;
        const QWidget* focus = editor_.widget_->window()->focusWidget();
        return focus && focus != editor_.widget_;  // A hook has sent the focus elsewhere.
    }

    void lost_focus(Qt::FocusReason reason) {
        const bool by_user = reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        if (!by_user || left_by_key_ || editor_.finishing_)
            return;
        // Later, because no dialog may open while the focus is on its way.
        QTimer::singleShot(0, this, [this] {
            if (editor_.widget_->isVisible())
                editor_.finish();
        });
    }

    Editor& editor_;
    bool left_by_key_ = false;
};

Editor::Editor(QWidget* widget) : widget_(widget), watcher_(std::make_unique<Watcher>(*this)) {}

Editor::~Editor() = default;

void Editor::set_value(const Value& value) {
    has_draft_ = false;
    display(value);
}

void Editor::edited() {
    has_draft_ = true;
    if (on_edit)
        on_edit();
}

bool Editor::finish() {
    if (finishing_ || !editable_)
        return true;
    const QScopedValueRollback busy(finishing_, true);
    const bool changed = has_draft_;
    if (!changed || take_draft()) {
        if (!on_finish || on_finish(changed)) {
            has_draft_ = false;
            return true;
        }
    }
    widget_->setFocus();
    return false;
}

bool Editor::take_draft() {
    try {
        if (!accept_draft())
            return false;
        display(value());
        return true;
    } catch (const Error& error) {
        if (on_complaint)
            on_complaint(error.text());
        else
            notice(error.text());
        return false;
    }
}

void Editor::notice(const QString& why) const {
    const QPoint corner = widget_->mapToGlobal(widget_->rect().topLeft());
    QToolTip::showText(corner, QString(why).toHtmlEscaped().prepend("<nobr>"), widget_);
    // The notice sits above the field, where the buttons of a form seldom are, and lets every
    // click through: the user who goes on to a button under it must not find the click spent on
    // closing the notice.
    for (QWidget* tip : QApplication::topLevelWidgets()) {
        if (!tip->inherits("QTipLabel") || !tip->isVisible())
            continue;
        tip->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (QWindow* window = tip->windowHandle())
            window->setFlag(Qt::WindowTransparentForInput);
        tip->move(corner.x(), std::max(0, corner.y() - tip->frameGeometry().height() - 2));
    }
}

void Editor::set_editable(bool editable) {
    if (std::exchange(editable_, editable) == editable)
        return;
    display_editable(editable);
    set_tab_stop(tab_stop_);
    restyle();
}

void Editor::set_tab_stop(bool stop) {
    tab_stop_ = stop;
    widget_->setFocusPolicy(stop && editable_ ? Qt::StrongFocus : Qt::ClickFocus);
}

void Editor::set_tone(Tone tone) {
    if (std::exchange(tone_, tone) != tone)
        restyle();
}

/// The style sheet is matched against properties only when the widget is polished.
void Editor::restyle() {
    const QString own =
        QString("%1 { background: %2; }")
            .arg(widget_->metaObject()->className(), colours_of(tone_).background.name());
    widget_->setStyleSheet(tone_ == Tone::Plain ? QString() : own);
    if (widget_->testAttribute(Qt::WA_WState_Polished)) {
        widget_->style()->unpolish(widget_);
        widget_->style()->polish(widget_);
    }
}

}  // namespace ravik
