/*
 * Rewrites line breaks in one pass, matching pairs before a lone CR.
 */
#include "platform/core/dialogs.h"

#include <QRegularExpression>

namespace ravik {

QString with_plain_breaks(QString text) {
    static const QRegularExpression line_break("\r\n|\n\r|\r");
    return text.replace(line_break, "\n");
}

}  // namespace ravik
