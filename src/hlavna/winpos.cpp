/*
 * Keeps a window's geometry as hexadecimal text in the user's properties, under "winpos_" and a
 * key that saving and restoring must share.
 */
#include "hlavna/winpos.h"

#include "frame/rwpropini.h"

#include <QWidget>

namespace ravik {
namespace {

constexpr Setting<QString> winpos{"winpos", "", "A window's place and size, in hexadecimal."};

}  // namespace

bool restorewindpos(const Context& context, const QString& key, QWidget& window) {
    Settings kept;
    kept.set(winpos, QString());
    O_rwpropini(context).nacitprop("winpos_" + key, kept, winpos.name);
    // `restoreGeometry` refuses bytes it cannot read, giving false and leaving the window as it
    // is.
    return window.restoreGeometry(QByteArray::fromHex(kept[winpos].toLatin1()));
}

void savewindpos(const Context& context, const QString& key, const QWidget& window) {
    Settings kept;
    kept.set(winpos, QString(window.saveGeometry().toHex()));
    O_rwpropini(context).zapisprop("winpos_" + key, kept, winpos.name);
}

}  // namespace ravik
