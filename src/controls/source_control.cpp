/*
 * Keeps the value and the menu handling that the controls share. A new value first reaches the
 * control's own hook and then the host's callback, and work started from a menu entry runs through
 * `perform`.
 */
#include "controls/source_control.h"

#include "controls/rules/sources.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "platform/core/text.h"
#include "platform/os/files.h"

#include <QFile>
#include <QMenu>

namespace ravik {

SourceControl::SourceControl(const Context& context, QWidget* parent)
    : QWidget(parent), context_(context) {}

Cursor& SourceControl::source() const {
    return open_source(context_, cdaba);
}

void SourceControl::set_vhodnota(const Value& value) {
    const Value trimmed = value.is(Value::Type::Text) ? alltrim(value.as<QString>()) : value;
    // The value is stored before the comparison, so both hooks already read the new one. After
    // "A", setting "A " ends here.
    if (std::exchange(vhodnota_, trimmed) == trimmed)
        return;
    value_changed();
    if (zmenahodnoty)
        zmenahodnoty();
}

void SourceControl::shmenuitem(QPoint on_screen) {
    QMenu menu(this);
    fill_item_menu(menu);
    if (!menu.isEmpty())
        menu.exec(on_screen);
}

bool SourceControl::perform(const std::function<void()>& work) const {
    return attempt(context_.dialogs, work);
}

// An entry without work must be disabled, since calling an empty function throws.
void SourceControl::add_entry(QMenu& menu, const QString& caption, std::function<void()> work,
                              bool enabled) const {
    menu.addAction(translated(caption), this, [this, work] { perform(work); })->setEnabled(enabled);
}

void SourceControl::add_host_entries(QMenu& menu) const {
    if (shdoplnitem)
        shdoplnitem(menu);
}

QIcon picture_named(const QString& name) {
    if (name.isEmpty())
        return {};
    if (QFile::exists(":/icons/" + name + ".svg"))
        return line_icon(name);
    // A name without a suffix is taken for a bitmap: "strom" is looked for as "strom.bmp".
    const auto file = find_path(QFileInfo(name).suffix().isEmpty() ? name + ".bmp" : name);
    return file ? QIcon(*file) : QIcon();
}

}  // namespace ravik
