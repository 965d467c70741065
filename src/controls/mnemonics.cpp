/*
 * Gives menu entries a key by inserting "&" into their captions. Letters that are already marked
 * are reserved first, then each unmarked caption takes its first free plain letter. Every submenu
 * is handled by a call of its own with its own set of letters.
 */
#include "controls/mnemonics.h"

#include <QMenu>
#include <QSet>

namespace ravik {
namespace {

/// The letter after a single "&", or nothing.
QChar mnemonic_of(const QString& caption) {
    for (qsizetype place = 0; place + 1 < caption.size(); ++place) {
        if (caption[place] != u'&')
            continue;
        if (caption[place + 1] != u'&')
            return caption[place + 1].toUpper();
        // A doubled "&" is a literal one, so both are passed over: "A && &B" yields B.
        ++place;
    }
    return {};
}

bool is_plain_letter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

void give_mnemonics(QMenu& menu) {
    const QList<QAction*> actions = menu.actions();
    QSet<QChar> taken;
    for (const QAction* action : actions)
        if (const QChar letter = mnemonic_of(action->text()); !letter.isNull())
            taken.insert(letter);
    for (QAction* action : actions) {
        if (action->menu())
            give_mnemonics(*action->menu());
        const QString caption = action->text();
        if (action->isSeparator() || caption.isEmpty() || !mnemonic_of(caption).isNull())
            continue;
        // With C taken, "Copy" becomes "C&opy". A caption without a free letter stays as it is.
        for (qsizetype place = 0; place < caption.size(); ++place) {
            const QChar letter = caption[place].toUpper();
            if (is_plain_letter(letter) && !taken.contains(letter)) {
                taken.insert(letter);
                action->setText(QString(caption).insert(place, u'&'));
                break;
            }
        }
    }
}

}  // namespace ravik
