#include "frame/text_lists.h"

#include "platform/core/text.h"

namespace ravik {

QString addtostring(const QString& item, const QString& list, const QString& delimiter) {
    return is_blank(list) ? item : list + (delimiter == "CRLF" ? "\r\n" : delimiter) + item;
}

QStringList aretaz(const QString& list, const QString& delimiter) {
    QStringList pieces = is_blank(list) ? QStringList() : list.split(delimiter);
    for (QString& piece : pieces)
        piece = alltrim(piece);
    return pieces;
}

}  // namespace ravik
