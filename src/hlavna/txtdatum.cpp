/*
 * Turns what is typed in a date field into a day and a time, and lets the arrow keys and a
 * calendar fill the same field. The text itself holds the value: it is read through
 * `parse_typed_date`, which gives the first word to `typed_day` and the second to `typed_time`. A
 * chosen day goes back through `type_date`, which writes the text and then calls `edited`.
 * Unreadable text raises an error in `value`; for the keys and the calendar the current moment
 * stands in.
 */
#include "hlavna/editors.h"
#include "hlavna/look.h"
#include "platform/core/error.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QWidgetAction>

namespace ravik {
namespace {

std::optional<QDate> typed_day(QString text, QDate today) {
    static const QRegularExpression offset("^[+-]\\d{1,4}$");
    static const QRegularExpression run("^(\\d\\d)(\\d\\d)(\\d\\d|\\d{4})?$");
    static const QRegularExpression divider("[.,/-]");
    if (text == "." || text == ",")
        return today;
    // Tested before the split, where "-" is also a divider: "-7" is a week ago, not day 7.
    if (offset.match(text).hasMatch())
        return today.addDays(text.toInt());
    // Runs of digits get their dots here: "311226" becomes "31.12.26", and "3112" becomes
    // "31.12.", whose empty third part is skipped so that the current year is added below.
    QStringList parts = text.replace(run, "\\1.\\2.\\3").split(divider, Qt::SkipEmptyParts);
    if (parts.size() == 1)
        parts << QString::number(today.month());
    if (parts.size() == 2)
        parts << QString::number(today.year());
    if (parts.size() != 3 || (parts[2].size() != 2 && parts[2].size() != 4))
        return std::nullopt;
    return parse_date(parts.join('.'));
}

std::optional<QTime> typed_time(const QString& text) {
    // Backtracking lets the hour give up a digit, so "830" is 8:30 while "1430" is 14:30.
    static const QRegularExpression shape("^(\\d\\d?)(?:[:.,]?(\\d\\d)(?::(\\d\\d))?)?$");
    const auto found = shape.match(text);
    const QTime time(found.captured(1).toInt(), found.captured(2).toInt(),
                     found.captured(3).toInt());
    // Without a match the captures read as 0 and make a valid midnight, so the match itself must
    // be tested too.
    return found.hasMatch() && time.isValid() ? std::optional(time) : std::nullopt;
}

}  // namespace

std::optional<DateTime> parse_typed_date(const QString& text, QDate today) {
    static const QRegularExpression spaced("^(\\d+)\\. (\\d+)\\. (\\d{4})");
    const QStringList words =
        text.simplified().replace(spaced, "\\1.\\2.\\3").split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return DateTime();
    const auto day = typed_day(words[0], today);
    const auto time = words.size() > 1 ? typed_time(words[1]) : QTime(0, 0);
    if (!day || !time || words.size() > 2)
        return std::nullopt;
    return DateTime(*day, *time);
}

Txtdatum::Txtdatum(const Clock& clock, Kind kind) : clock_(clock), kind_(kind) {
    static const QRegularExpression shape("^[0-9.,/:+ -]{0,22}$");
    set_characters(kind == Kind::Date ? 9 : 14);
    set_filter([](QString& text, QString& why) {
        if (shape.match(text).hasMatch())
            return true;
        why = translated("Dátum sa píše číslicami, ako 31.12.2026.");
        return false;
    });
    add_button("calendar", "Kalendár", [this] { open_calendar(); });
}

Value Txtdatum::value() const {
    const auto moment = parse_typed_date(text(), clock_.today());
    if (!moment)
        throw BadValue(QString("„%1“ nie je platný dátum.").arg(text()));
    return kind_ == Kind::Date ? Value(moment->date()) : Value(*moment);
}

void Txtdatum::display(const Value& value) {
    if (const QString shown = shown_text(value, {kind_}); shown != text())
        setText(shown);
}

void Txtdatum::keyPressEvent(QKeyEvent* event) {
    const int step = (event->key() == Qt::Key_Up) - (event->key() == Qt::Key_Down);
    if (step != 0 && is_editable())
        type_date(typed_or_now().date().addDays(text().isEmpty() ? 0 : step));
    else
        LineEditor::keyPressEvent(event);
}

void Txtdatum::focusInEvent(QFocusEvent* event) {
    LineEditor::focusInEvent(event);
    clicked_ = false;
}

void Txtdatum::mouseReleaseEvent(QMouseEvent* event) {
    // The first release after the focus arrives selects the text; done at the focus, the press
    // that follows would clear the selection again.
    LineEditor::mouseReleaseEvent(event);
    // A drag has chosen what it is to replace, and what is being typed is mended where clicked.
    if (!std::exchange(clicked_, true) && !has_draft() && !hasSelectedText())
        selectAll();
}

DateTime Txtdatum::typed_or_now() const {
    const DateTime typed = parse_typed_date(text(), clock_.today()).value_or(DateTime());
    return typed.is_empty() ? clock_.now() : typed;
}

void Txtdatum::type_date(QDate date) {
    // The time is read from the old text before that is replaced, so Up on "31.12.2026 14:30"
    // keeps 14:30.
    display(DateTime(date, typed_or_now().time()));
    edited();
}

void Txtdatum::open_calendar() {
    QMenu popup(this);
    auto* calendar = new QCalendarWidget;
    calendar->setMinimumSize(260, 220);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(typed_or_now().date());
    auto* holder = new QWidgetAction(&popup);
    holder->setDefaultWidget(calendar);
    popup.addAction(holder);
    // A click and Enter arrive as different signals. The captured popup is still there for both,
    // as `exec` below returns only when it closes.
    for (const auto chosen : {&QCalendarWidget::clicked, &QCalendarWidget::activated}) {
        connect(calendar, chosen, this, [&](QDate date) {
            type_date(date);
            popup.close();
        });
    }
    calendar->setFocus();
    popup.exec(mapToGlobal(rect().bottomLeft()));
}

}  // namespace ravik
