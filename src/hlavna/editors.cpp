/*
 * Implements the check box, the text box of several lines and the combo box, picks an editor for a
 * column type and turns values into text for display. A change by the user passes through
 * `edited`, which makes it a draft. The check box and the combo finish at once and put the old
 * value back when refused; the text box keeps its draft until the user leaves it. Values set by
 * the program must not become drafts, so each class tells the two apart.
 */
#include "hlavna/editors.h"

#include "hlavna/layout.h"
#include "hlavna/look.h"
#include "platform/core/code_page.h"
#include "platform/core/text.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>

namespace ravik {
namespace {

// Codes may differ in trailing blanks, so a stored "A  " matches the choice "A".
bool same_code(const Value& a, const Value& b) {
    return a == b || rtrim(a.text()) == rtrim(b.text());
}

}  // namespace

// `clicked` comes from the user and not from `setChecked`, so displaying a value makes no draft.
// After a refusal the opposite of the new tick is the old value.
Chkcheckbox::Chkcheckbox(const QString& caption) : QCheckBox(translated(caption)), Editor(this) {
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        edited();
        if (!finish())
            set_value(!checked);
    });
}

Edtbox::Edtbox(int lines, int width) : Editor(this), lines_(lines), width_(width) {
    setTabChangesFocus(true);
    document()->setDocumentMargin(3);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt also sends `textChanged` when the program sets the text; `displaying_` marks those
    // moments.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!displaying_)
            edited();
    });
}

// The widget separates lines by one character, the value by two, so a line break counts twice
// towards the width.
Value Edtbox::value() const {
    return toPlainText().replace("\n", "\r\n");
}

QSize Edtbox::sizeHint() const {
    return {240, fontMetrics().lineSpacing() * lines_ + 10};
}

QSize Edtbox::minimumSizeHint() const {
    return {80, fontMetrics().lineSpacing() * std::min(lines_, 2) + 10};
}

void Edtbox::display(const Value& value) {
    const QScopedValueRollback quietly(displaying_, true);
    // Setting the same text again would throw away the cursor position and the undo history, for
    // instance at each refresh.
    if (const QString text = with_plain_breaks(value.text()); text != toPlainText())
        setPlainText(text);
}

// The selection is about to be replaced, so it is not counted. With a width of 10 and "ab", a
// break and "cd" already there, 6 are used; adding "xyz" and a break takes 5 more, which makes 11
// and is refused.
bool Edtbox::takes(const QString& text) const {
    const qsizetype kept = value().text().size() - textCursor().selectedText().size();
    if (!fits_1250(text)) {
        notice(translated("Tento znak sa do údajov nedá uložiť."));
        return false;
    }
    if (width_ > 0 && kept + text.size() + text.count('\n') > width_) {
        notice(limit_notice(width_));
        return false;
    }
    return true;
}

// Keys that type nothing, such as the arrows or Backspace, skip the check, so a full box can still
// be corrected. Ctrl+Enter is left to the parent instead of breaking the line.
void Edtbox::keyPressEvent(QKeyEvent* event) {
    const QString typed = with_plain_breaks(event->text());
    const bool types = !typed.isEmpty() && (typed[0].isPrint() || typed == "\n");
    if (event->key() == Qt::Key_F4 && !event->modifiers())
        zoom();
    else if (typed == "\n" && event->modifiers() & Qt::ControlModifier)
        event->ignore();
    else if (!types || takes(typed))
        QPlainTextEdit::keyPressEvent(event);
}

void Edtbox::inputMethodEvent(QInputMethodEvent* event) {
    // The event is still passed on with its text emptied, so that the composition can end
    // properly.
    if (!takes(event->commitString()))
        event->setCommitString({});
    QPlainTextEdit::inputMethodEvent(event);
}

/// One stray symbol must not bar a pasted letter: it shows as what will be stored.
void Edtbox::insertFromMimeData(const QMimeData* source) {
    QString text = decode(encode(with_plain_breaks(source->text())).bytes);
    if (width_ > 0)
        text.truncate(width_);
    // The cut above knows only the width; this loop also allows for the text already there and for
    // line breaks. With 8 of 10 characters used, "abcd" shrinks to "ab".
    while (!text.isEmpty() && !takes(text))
        text.chop(1);
    insertPlainText(text);
    if (text.size() < with_plain_breaks(source->text()).size())
        notice(limit_notice(width_));
}

// The first test keeps the enlarged box from opening another one.
void Edtbox::zoom() {
    if (parent() == window() && window()->objectName() == "zoom")
        return;
    QDialog large(this);
    large.setObjectName("zoom");
    large.setWindowTitle(accessibleName().isEmpty() ? window()->windowTitle() : accessibleName());
    auto* text = new Edtbox(24, width_);
    text->set_value(value());
    text->set_editable(is_editable());
    QPushButton* close = make_button("Zavrieť");
    connect(close, &QPushButton::clicked, &large, &QDialog::accept);
    auto* layout = new QVBoxLayout(&large);
    layout->addWidget(text);
    layout->addWidget(close, 0, Qt::AlignRight);
    large.resize(720, 460);
    large.exec();
    // However the dialog is closed, its text is taken over. `displaying_` is false here, so the
    // change becomes a draft as if typed.
    if (text->toPlainText() != toPlainText())
        setPlainText(text->toPlainText());
}

Cbocombobox::Cbocombobox(const Choices& choices) : Editor(this) {
    setFocusPolicy(Qt::StrongFocus);
    setMaxVisibleItems(20);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setIconSize({0, 0});
    setMinimumContentsLength(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    set_choices(choices);
    // `activated` is sent for the user's choice only. An index past the choices is the extra entry
    // that `display` adds for an unlisted value, and picking it changes nothing.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= std::ssize(choices_) || same_code(choices_[index].code, value_))
            return;
        const Value before = std::exchange(value_, choices_[index].code);
        edited();
        if (!finish())
            set_value(before);
    });
}

// Clearing loses the selection, so the value is displayed again; neither the value nor a draft is
// lost.
void Cbocombobox::set_choices(const Choices& choices) {
    if (choices == choices_)
        return;
    choices_ = choices;
    clear();
    for (const Choice& choice : choices_)
        addItem(choice.text);
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
    display(value_);
}

// The list holds the choices and at most one extra entry at the end, for a value that is not among
// them. With 3 choices, an unlisted "X" is added at index 3 and selected; an empty unlisted value
// adds nothing, so 3 equals the count and no entry is selected.
void Cbocombobox::display(const Value& value) {
    value_ = value;
    const int offered = static_cast<int>(choices_.size());
    const auto found =
        std::ranges::find_if(choices_, [&](const Choice& c) { return same_code(c.code, value); });
    if (count() > offered)
        removeItem(offered);
    if (found == choices_.end() && !value.is_empty())
        addItem(value.text());
    const int index = static_cast<int>(found - choices_.begin());
    setCurrentIndex(index < count() ? index : -1);
}

/// Scrolling a form must not change the fields that pass under the pointer.
void Cbocombobox::wheelEvent(QWheelEvent* event) {
    // An ignored event goes on to the parent, so the form still scrolls.
    event->ignore();
}

void mask_postcode(Editor& editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor.widget()))
        line->setInputMask("999 99;_");
}

// In a Qt mask 9 demands a digit and 0 merely allows one, so "99/99" is set as "00/00". An editor
// that is not a line edit is left alone.
void mask_text(Editor& editor, const QString& mask) {
    // Each 9 of the mask takes a digit 0 to 9, and may stay blank.
    if (auto* line = qobject_cast<QLineEdit*>(editor.widget()))
        line->setInputMask(QString(mask).replace(u'9', u'0'));
}

// A memo with no line count gets a box of 3 lines, but with a count of 1 it gets a single-line
// editor. The rule applies to that last kind alone.
Editor* make_editor(FieldType type, const Clock& clock, InputRule rule, int lines) {
    if (type.is_number())
        return new Txtcislo(type);
    if (type.is_date())
        return new Txtdatum(clock, type.kind);
    if (type.kind == Kind::Logical)
        return new Chkcheckbox;
    if (lines > 1 || (type.kind == Kind::Memo && lines == 0))
        return new Edtbox(lines > 0 ? lines : 3, type.width);
    return new Txttextbox(type.width, rule);
}

// There is no default case, so a new `Kind` must be added here before such a value is shown.
QString shown_text(const Value& value, FieldType type) {
    switch (type.kind) {
    case Kind::Text:
    case Kind::Memo: return rtrim(value.text());
    case Kind::Number:
    case Kind::Integer:
        return type.decimals ? amount_text(value.as<Decimal>(), type.decimals) : value.text();
    case Kind::Logical: return translated(value.as<bool>() ? "Áno" : "Nie");
    case Kind::Date: return date_text(value.as<QDate>());
    case Kind::DateTime: return date_time_text(value.as<DateTime>()).left(16);
    case Kind::Blob: return value.is_empty() ? QString() : translated("(súbor)");
    }
    Q_UNREACHABLE();
}

}  // namespace ravik
