#include "frame/translations.h"

#include "platform/core/csv.h"
#include "platform/core/text.h"
#include "platform/os/files.h"

namespace ravik {

bool TextPairs::load(const QString& language) {
    const QString code = lower(alltrim(language));
    if (code == language_)
        return is_open();
    language_ = code;
    pairs_.clear();
    QFile file(":/translations/" + code + ".csv");
    if (!is_safe_name(code) || !file.open(QIODevice::ReadOnly))
        return false;
    CsvReader rows{QString::fromUtf8(file.readAll()), file.fileName()};
    rows.next();  // The header.
    while (const auto row = rows.next())
        pairs_.insert(alltrim(row->cells.value(0)), alltrim(row->cells.value(1)));
    return is_open();
}

std::optional<QString> TextPairs::find(const QString& slovak) const {
    const auto found = pairs_.find(slovak);
    return found == pairs_.end() ? std::nullopt : std::optional(*found);
}

}  // namespace ravik
