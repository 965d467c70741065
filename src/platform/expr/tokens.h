#pragma once

#include "platform/core/value.h"

namespace ravik {

struct Token {
    enum class Type { Constant, Word, Sign, End };

    Type type = Type::End;
    /// A word in lower case, or a sign in its one spelling: .AND. and AND are both "and", ! is
    /// "not", # and != are "<>", -> is ".".
    QString spelling;
    Value constant;
    qsizetype from = 0;
    qsizetype to = 0;
};

/// The last token is the end. Throws `Mistake`.
std::vector<Token> tokens_of(const QString& text);

}  // namespace ravik
