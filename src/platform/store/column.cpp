#include "platform/store/column.h"

#include "platform/core/text.h"

namespace ravik {

ColumnInfo::ColumnInfo(const QString& name) {
    // No engine has a name that fills the buffer, so one that is cut matches nothing.
    const QByteArray key = lower(name.trimmed()).toUtf8().left(sizeof name_);
    size_ = key.size();
    std::ranges::copy(key, name_);
}

}  // namespace ravik
