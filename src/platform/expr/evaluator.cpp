/*
 * Computes the value of a syntax tree by walking down from the given node. `evaluate` and `holds`
 * call each other: operands used as conditions go through `holds`, the others through `evaluate`.
 * Whatever depends on the row or on variables is asked of the `Scope`, so one tree serves for many
 * rows.
 */
#include "platform/core/text.h"
#include "platform/expr/functions.h"
#include "platform/expr/operators.h"

namespace ravik {
namespace {

using Node = ExpressionNode;

Value named_value(const Node& node, const Scope& scope) {
    if (auto value = scope.value(node.alias, node.name))
        return std::move(*value);
    const QString name = node.alias.isEmpty() ? node.name : node.alias + '.' + node.name;
    throw Mistake(QString("Názov „%1“ nie je známy.").arg(name));
}

Value call(const Node& node, const Scope& scope) {
    // Handled before the arguments are evaluated, so that only the chosen branch runs and an error
    // in the other does not surface.
    if (node.calls(u"iif") && node.operands.size() == 3)
        return evaluate(node.operands[holds(node.operands[0], scope) ? 1 : 2], scope);

    Values arguments;
    arguments.reserve(node.operands.size());
    for (const Node& operand : node.operands)
        arguments.push_back(evaluate(operand, scope));
    // A built-in function goes first, but arguments that it does not accept still give the scope a
    // chance to answer.
    if (node.built_in && node.built_in->accepts(arguments))
        return node.built_in->body({arguments, scope});
    if (auto answer = scope.call(node.name, arguments))
        return std::move(*answer);
    const char* complaint = node.built_in || node.calls(u"iif")
                                ? "Funkcia %1() má nesprávne argumenty."
                                : "Funkcia %1() nie je známa.";
    throw Mistake(QString(complaint).arg(upper(node.name)));
}

}  // namespace

Value evaluate(const Node& node, const Scope& scope) {
    using enum Node::Form;
    const auto operand = [&](int place) { return evaluate(node.operands[place], scope); };
    const auto is_true = [&](const Node& condition) { return holds(condition, scope); };
    switch (node.form) {
    case Constant: return node.constant;
    case Name: return named_value(node, scope);
    case Call: return call(node, scope);
    case Binary: {
        // Evaluated in a statement of its own, because C++ leaves the order of a call's arguments
        // open.
        const Value left = operand(0);
        return operate(left, node.operation, operand(1));
    }
    case Negate: return operate(0, Operator::Subtract, operand(0));
    case Not: return !is_true(node.operands[0]);
    // Stops at the first operand that fails, as `Or` does at the first that holds; the rest are
    // not evaluated.
    case And: return std::ranges::all_of(node.operands, is_true);
    case Or: return std::ranges::any_of(node.operands, is_true);
    }
    Q_UNREACHABLE();
}

bool holds(const Node& node, const Scope& scope) {
    using enum Value::Type;
    const Value value = evaluate(node, scope);
    // Null passes as a condition and counts as false.
    if (!value.is(Logical) && !value.is(Number) && !value.is_null())
        throw Mistake(QString("Na mieste podmienky je %1.").arg(type_name(value)));
    return value.as<bool>();
}

}  // namespace ravik
