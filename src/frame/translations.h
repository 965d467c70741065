#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace ravik {

/// Slovak texts with their counterparts in one language, from resources/translations.
class TextPairs {
public:
    /// Does nothing when that language is loaded already. False when there are no such texts.
    bool load(const QString& language);
    bool is_open() const { return !pairs_.isEmpty(); }
    /// By the whole trimmed text.
    std::optional<QString> find(const QString& slovak) const;

private:
    QString language_;
    QHash<QString, QString> pairs_;
};

/// A report may be printed in another language than the windows are shown in.
class Translations {
public:
    TextPairs _popisy;  ///< Captions and messages.
    TextPairs txt_frx;  ///< Texts of reports.
};

}  // namespace ravik
