#pragma once

#include "platform/core/error.h"
#include "platform/core/value.h"

#include <memory>

namespace ravik {

/// An expression that is malformed, names something unknown or mixes types. The text quotes it.
class ExpressionError : public Error {
public:
    using Error::Error;
};

/// What the names in an expression stand for. Aliases and names arrive in lower case; the empty
/// alias is the row that the expression is about. The base class knows nothing.
class Scope {
public:
    virtual ~Scope() = default;

    /// What RECNO(), DELETED() and EOF() tell of an alias.
    struct RowState {
        qint64 record = 0;
        bool deleted = false;
        bool at_end = false;
    };

    /// A column, with a text filled to its width, or else a variable or setting.
    virtual std::optional<Value> value(const QString& /*alias*/, const QString& /*name*/) const {
        return std::nullopt;
    }
    virtual std::optional<RowState> row_state(const QString& /*alias*/) const {
        return std::nullopt;
    }
    /// A function that the language itself lacks, such as DATE() or a report's LN(). It must
    /// change nothing.
    virtual std::optional<Value> call(const QString& /*function*/, const Values&) const {
        return std::nullopt;
    }
};

/// A scope that adds to another: what it does not override, the outer one answers.
class InnerScope : public Scope {
public:
    explicit InnerScope(const Scope& outer) : outer_(outer) {}

    std::optional<Value> value(const QString& alias, const QString& name) const override {
        return outer_.value(alias, name);
    }
    std::optional<RowState> row_state(const QString& alias) const override {
        return outer_.row_state(alias);
    }
    std::optional<Value> call(const QString& function, const Values& arguments) const override {
        return outer_.call(function, arguments);
    }

private:
    const Scope& outer_;
};

struct ExpressionNode;

/// A parsed xBase-style expression such as `STAV='P' .AND. DATUM>=zac_ob`. It has no side effects
/// and is cheap to copy. Text `=` compares as far as the right side reaches; `==` compares whole
/// texts, the blanks that fill a column aside. Null counts as the empty value of any type.
class Expression {
public:
    /// The empty expression, which as a condition always holds.
    Expression() = default;
    /// A blank text gives the empty expression. Throws `ExpressionError`.
    explicit Expression(const QString& text);

    bool is_empty() const { return !root_; }
    const QString& text() const { return text_; }
    /// The syntax tree, for the compiler of filters; null for the empty expression.
    const ExpressionNode* root() const { return root_.get(); }

    /// Throws `ExpressionError`.
    Value evaluate(const Scope& scope) const;
    /// The value as a condition.
    bool holds(const Scope& scope) const;

private:
    QString text_;
    std::shared_ptr<const ExpressionNode> root_;
};

/// An expression that evaluates to exactly `value`, whatever quotes it holds: 'O''K' is never
/// written, but "O'K", or quoted pieces joined with +. Ordinary texts stand between apostrophes.
QString literal(const Value& value);

}  // namespace ravik
