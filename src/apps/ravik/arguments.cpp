/*
 * Reads the words of a verb by the grammar in its synopsis. grammar_of() turns the synopsis into
 * options, operands in their order and required names; the constructor then takes the words from
 * the front, files their values by name and at the end checks that no required name is missing.
 */
#include "apps/ravik/arguments.h"

#include "frame/command_line.h"

#include <QRegularExpression>

namespace ravik {
namespace {

struct Grammar {
    QMap<QString, bool> options;  ///< Whether each takes a value.
    QStringList operands;
    QStringList required;
    bool takes_further = false;
};

Grammar grammar_of(const QString& synopsis) {
    static const QRegularExpression token(
        R"((?<option>--[a-z-]+)(?<value> [A-Z][A-Z_]*(\[:[A-Z]+\])?)?|(?<operand>[A-Z][A-Z_=]*)(?<many> \.\.\.)?|\[|\])");
    Grammar grammar;
    int depth = 0;
    for (const auto& match : token.globalMatch(synopsis)) {
        const QString name = match.captured("option") + match.captured("operand");
        if (name.isEmpty())
            depth += match.captured() == "[" ? 1 : -1;
        else if (match.hasCaptured("many"))
            grammar.takes_further = true;
        else if (match.hasCaptured("option"))
            grammar.options[name] = match.hasCaptured("value");
        else
            grammar.operands << name;
        // Brackets decide what is required: in "[--company FOLDER] FILE" the option is met at
        // depth 1 and may be missing, while FILE at depth 0 may not.
        if (!name.isEmpty() && depth == 0 && !match.hasCaptured("many"))
            grammar.required << name;
    }
    return grammar;
}

}  // namespace

Arguments::Arguments(const QString& synopsis, QStringList words) {
    Grammar grammar = grammar_of(synopsis);
    for (bool takes_options = true; !words.isEmpty();) {
        const QString word = words.takeFirst();
        if (takes_options && word == "--") {
            takes_options = false;
        } else if (takes_options && word.startsWith("--")) {
            // What follows "=" may be a password, so it is not repeated.
            if (!grammar.options.contains(word))
                throw UsageError("unknown option " + word.section('=', 0, 0));
            if (grammar.options[word] && words.isEmpty())
                throw UsageError(word + " needs a value");
            // The value is the next word whatever it looks like, even one with leading dashes; a
            // repeated option keeps its last value.
            values_[word] = grammar.options[word] ? words.takeFirst() : QString();
        } else if (!grammar.operands.isEmpty()) {
            // Operands are filled from left to right, bracketed or not.
            values_[grammar.operands.takeFirst()] = word;
        } else if (grammar.takes_further) {
            further_ << word;
        } else {
            throw UsageError("too many arguments");
        }
    }
    for (const QString& name : grammar.required) {
        if (!has(name))
            throw UsageError(name + " is missing");
    }
}

}  // namespace ravik
