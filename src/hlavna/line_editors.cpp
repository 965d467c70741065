/*
 * Puts rules on what may be typed into a Qt line edit and turns the text into a value. A key first
 * reaches keyPressEvent, which announces text that will not fit; QLineEdit then cuts it to the
 * maximum length and asks Filter, which passes it through takes to the function given to
 * set_filter. A change that passes comes back as textEdited and marks the editor as edited.
 * Txttextbox and Txtcislo supply such a function in their constructors, and convert between text
 * and value in value and display.
 */
#include "hlavna/editors.h"
#include "hlavna/look.h"
#include "platform/core/code_page.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QKeyEvent>
#include <QValidator>

namespace ravik {
namespace {

constexpr int longest_fixed = 16;  ///< A wider field shares the room that its row has.
constexpr int longest_hint = 30;
constexpr int button_width = 22;
constexpr int integer_width = 10;
constexpr int unlimited = 32767;  ///< What a line edit takes unless it is told otherwise.

// Ties a rule to its parent, which has to be a QLineEdit, since validate casts it without a check.
// The answer is Acceptable or Invalid, with no Intermediate, so a rule must also accept the
// half-typed forms of a good text.
class Filter : public QValidator {
public:
    Filter(std::function<bool(QString&, int&)> filter, QObject* parent)
        : QValidator(parent), filter_(std::move(filter)) {}

    State validate(QString& text, int& cursor) const override {
        // A stored text that breaks the rule is shown as it is.
        const bool typed = static_cast<QLineEdit*>(parent())->isModified();
        return !typed || filter_(text, cursor) ? Acceptable : Invalid;
    }

private:
    std::function<bool(QString&, int&)> filter_;
};

}  // namespace

// Slovak has three plural forms: 1 znak, 2 to 4 znaky, and znakov for the rest, so 3 gives "3
// znaky" while 0 and 12 take "znakov".
QString characters_text(int count) {
    if (count == 1)
        return translated("1 znak");
    return translated(count >= 2 && count <= 4 ? "%1 znaky" : "%1 znakov").arg(count);
}

QString limit_notice(int characters) {
    return translated("Do poľa sa zmestí najviac %1, zvyšok sa nevpísal.")
        .arg(characters_text(characters));
}

LineEditor::LineEditor() : Editor(this) {
    connect(this, &QLineEdit::textEdited, this, [this] { edited(); });
    setValidator(
        new Filter([this](QString& text, int& cursor) { return takes(text, cursor); }, this));
}

// Sets only the room on the screen; what may be typed is bounded by set_limit.
void LineEditor::set_characters(int characters) {
    characters_ = characters;
    setSizePolicy(characters > longest_fixed ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
    updateGeometry();
}

QSize LineEditor::size_for(int characters) const {
    const int text = fontMetrics().horizontalAdvance(u'0') * characters;
    return {text + 18 + (button_ ? button_width : 0), QLineEdit::sizeHint().height()};
}

QSize LineEditor::sizeHint() const {
    return size_for(std::min(characters_, longest_hint));
}

// Up to 16 characters the minimum equals the preferred width, so the field does not shrink. A
// field of 40 prefers 30 characters and may shrink to 8.
QSize LineEditor::minimumSizeHint() const {
    return size_for(characters_ > longest_fixed ? 8 : characters_);
}

void LineEditor::set_filter(std::function<bool(QString& text, QString& why)> filter) {
    filter_ = std::move(filter);
}

// Zero or a negative count lifts the limit.
void LineEditor::set_limit(int characters) {
    limit_ = std::max(characters, 0);
    setMaxLength(limit_ > 0 ? limit_ : unlimited);
}

// The rule may rewrite the text in place, as the capitals rule does. A reason is shown whenever
// the rule gives one, whatever its verdict.
bool LineEditor::takes(QString& text, int&) const {
    QString why;
    const bool taken = !filter_ || filter_(text, why);
    if (!why.isEmpty())
        notice(why);
    return taken;
}

void LineEditor::tell_what_does_not_fit(const QString& coming) const {
    if (coming.isEmpty() || !coming.front().isPrint() || isReadOnly() || !inputMask().isEmpty())
        return;
    // Selected text is about to be replaced, so it does not count. With 10 characters, 3 of them
    // selected, and 5 coming, the result is 12, which is too long for a limit of 10.
    if (text().size() - selectedText().size() + coming.size() > maxLength())
        notice(limit_notice(maxLength()));
}

// Walks the mask and the shown text side by side. For the mask "99.99;_" with 12 typed, the text
// shown is "12.__": places 0 and 1 are filled, 2 is a literal, and 3 is the answer. With no blank
// left it is the length of the shown text.
int LineEditor::first_blank() const {
    const QString mask = inputMask();
    const QString pattern = mask.section(';', 0, 0);
    const QChar blank = mask.contains(';') ? mask.section(';', -1).front() : u' ';
    const QString shown = displayText();
    // A literal of the mask may look like a blank; a blank is where the mask awaits a key.
    int place = 0;
    for (int at = 0; at < pattern.size() && place < shown.size(); ++at) {
        const QChar sign = pattern[at];
        if (sign == u'<' || sign == u'>' || sign == u'!')
            continue;  // They change letter case and take no place.
        // A backslash makes the next sign a literal, which takes one place but is not tested as a
        // blank.
        if (sign == u'\\')
            ++at;
        else if (QStringView(u"AaNnXx9D0Hh#Bb").contains(sign) && shown[place] == blank)
            return place;
        ++place;
    }
    return int(shown.size());
}

void LineEditor::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // A click beyond the filled part goes back to the first blank; a click within it stays put,
    // and so does a selection made by dragging.
    if (!inputMask().isEmpty() && !hasSelectedText() && cursorPosition() > first_blank())
        setCursorPosition(first_blank());
}

void LineEditor::add_button(const QString& icon, const QString& tip, std::function<void()> action) {
    button_ = addAction(line_icon(icon), TrailingPosition);
    button_->setToolTip(translated(tip) + " (F4)");
    connect(button_, &QAction::triggered, this, [this, action] {
        setFocus();
        action();
    });
}

void LineEditor::display_editable(bool editable) {
    setReadOnly(!editable);
    if (button_)
        button_->setVisible(editable);
}

// A plain F4 stands for the button and goes no further. With a modifier, without a button or in a
// field that is not editable, it is handled like other keys.
void LineEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && !event->modifiers() && button_ && is_editable()) {
        button_->trigger();
        return;
    }
    // The field cuts what does not fit before any rule sees it.
    tell_what_does_not_fit(event->matches(QKeySequence::Paste) ? QApplication::clipboard()->text()
                                                               : event->text());
    QLineEdit::keyPressEvent(event);
}

// A width of 0 means no limit on the text, and the field is then sized for 30 characters.
Txttextbox::Txttextbox(int width, InputRule rule) {
    set_characters(width > 0 ? width : longest_hint);
    set_limit(width);
    if (rule == InputRule::Password)
        setEchoMode(Password);
    set_filter([rule](QString& text, QString& why) {
        // Capitals are made before the code page check, so the check sees the text that will be
        // stored.
        if (rule == InputRule::Capitals)
            text = upper(text);
        if (!fits_1250(text))
            why = translated("Tento znak sa do údajov nedá uložiť.");
        else if (rule == InputRule::Digits &&
                 !std::ranges::all_of(text, [](QChar c) { return c.isDigit() || c == u' '; }))
            why = translated("Do poľa sa píšu len číslice.");
        return why.isEmpty();
    });
}

// Trailing blanks are cut, except in a password, where they count.
Value Txttextbox::value() const {
    return echoMode() == Password ? text() : rtrim(text());
}

void Txttextbox::set_choices(const Choices& choices) {
    QStringList texts;
    for (const Choice& choice : choices)
        texts << choice.text;
    if (completer())
        completer()->deleteLater();
    auto* offers = new QCompleter(texts, this);
    offers->setCaseSensitivity(Qt::CaseInsensitive);
    offers->setFilterMode(Qt::MatchContains);
    setCompleter(offers);
    // The completer fills the box by setText, which does not emit textEdited, so a pick has to be
    // reported here.
    connect(offers, qOverload<const QString&>(&QCompleter::activated), this, [this] { edited(); });
}

void Txttextbox::display(const Value& value) {
    // Trailing blanks do not count in this comparison, so "ab " stays as typed while the value is
    // "ab", and the cursor does not jump.
    if (value == this->value())
        return;
    setText(value.text());
    setCursorPosition(0);
}

Txtcislo::Txtcislo(FieldType type) : type_(type) {
    const int width = type.width > 0 ? type.width : integer_width;
    // The comma takes a place of its own: width 8 with 2 decimals leaves 5 digits before it, so
    // 12345,67 fits. A minus sign is allowed on top of that.
    const int places = width - (type.decimals ? type.decimals + 1 : 0);
    const QRegularExpression shape(
        QString("^-?\\d{0,%1}%2$")
            .arg(places)
            .arg(type.decimals ? QString("(,\\d{0,%1})?").arg(type.decimals) : QString()));
    set_characters(std::min(width, 12));
    setAlignment(Qt::AlignRight);
    set_filter([shape, places, type](QString& text, QString& why) {
        // An empty text, "-" and "5," pass as well, since one types through them on the way to a
        // number. A point is matched as a comma, but the text itself keeps it.
        if (shape.match(text.replace('.', ',')).hasMatch())
            return true;
        if (!std::ranges::all_of(text,
                                 [](QChar c) { return c.isDigit() || c == u',' || c == u'-'; }))
            why = translated("Do poľa sa píše len číslo.");
        else if (type.decimals)
            why = translated("Číslo má najviac %1 číslic pred čiarkou a %2 za ňou.")
                      .arg(places)
                      .arg(type.decimals);
        else
            why = translated("Číslo má najviac %1 číslic.").arg(places);
        return false;
    });
    display({});
}

// An empty box gives a default Decimal; a text that cannot be parsed throws BadValue.
Value Txtcislo::value() const {
    const auto number = text().isEmpty() ? Decimal() : Decimal::parse(text());
    if (!number)
        throw BadValue(QString("„%1“ nie je číslo.").arg(text()));
    return *number;
}

void Txtcislo::display(const Value& value) {
    const QString shown = value.as<Decimal>().text(type_.decimals).replace('.', ',');
    // Calling setText with the same text would still move the cursor and clear the modified flag
    // that Filter relies on.
    if (shown != text())
        setText(shown);
}

}  // namespace ravik
