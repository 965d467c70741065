#pragma once

// The inside of the expression language, shared by its parser, evaluator and compiler.

#include "platform/expr/expression.h"

namespace ravik {

struct BuiltIn;

enum class Operator {
    Equal,
    NotEqual,
    Identical,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Within,
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    Power,
};

struct ExpressionNode {
    enum class Form { Constant, Name, Call, Binary, Negate, Not, And, Or };

    Form form = Form::Constant;
    Value constant;
    QString alias;  ///< Of a name.
    QString name;   ///< Of a name or a function; in lower case and never abbreviated.
    const BuiltIn* built_in = nullptr;
    Operator operation = Operator::Equal;
    std::vector<ExpressionNode> operands;  ///< AND and OR take any number.

    qsizetype from = 0;  ///< The place in the text, brackets included.
    qsizetype to = 0;
    int height = 1;

    bool calls(QStringView function) const { return form == Form::Call && name == function; }
};

/// A fault of the expression itself, whatever the data: bad syntax, an unknown name, mixed types.
/// What fails only for some values, such as a division, throws `BadValue`.
class Mistake : public Error {
public:
    using Error::Error;
};

/// What callers are told of a `Mistake` or `BadValue` in the expression `text`.
ExpressionError error_in(const QString& text, const Error& cause);

/// Does `work`, and lets any fault of the expression `text` quote it.
template <class Work>
auto quoting(const QString& text, const Work& work) {
    try {
        return work();
    } catch (const Mistake& mistake) {
        throw error_in(text, mistake);
    } catch (const BadValue& bad_value) {
        throw error_in(text, bad_value);
    }
}

/// The tree is of bounded height, so it may be walked by recursion.
ExpressionNode parse_expression(const QString& text);

Value evaluate(const ExpressionNode& node, const Scope& scope);
bool holds(const ExpressionNode& node, const Scope& scope);

}  // namespace ravik
