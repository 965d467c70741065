#pragma once

#include <QMap>
#include <QStringList>

namespace ravik {

/// The arguments of one verb, read by the synopsis that its help shows:
///
///     [--company FOLDER] FILE [NAME=VALUE ...]
///
/// A word in capitals is an operand, or the value of the option before it. What stands in brackets
/// may be left out, and "..." takes all further operands. Options may stand anywhere before "--".
class Arguments {
public:
    /// Throws `UsageError` for words that do not fit.
    Arguments(const QString& synopsis, QStringList words);

    /// By their names in the synopsis: "FILE", "--company".
    bool has(const QString& name) const { return values_.contains(name); }
    /// Empty for what was left out.
    QString operator[](const QString& name) const { return values_.value(name); }
    const QStringList& further() const { return further_; }

private:
    QMap<QString, QString> values_;
    QStringList further_;
};

}  // namespace ravik
