/*
 * Splits a filter into SQL for the database and a rest to be tested row by row. `split_filter`
 * breaks it at its outer ANDs, tries each term on a blank row and has `Compiler` translate it. An
 * empty optional means that a part has no SQL form; it travels up through the compiler until the
 * whole term goes to the rest, so no term is translated in part. Whatever does not depend on the
 * row is evaluated at once and enters the SQL as a value.
 */
#include "platform/expr/filter_sql.h"

#include "platform/core/text.h"
#include "platform/expr/sql_operand.h"

namespace ravik {
namespace {

using Node = ExpressionNode;
using Form = Node::Form;

// Well within what each engine takes in one statement. Whatever is larger is tested row by row.
constexpr int max_height = 12;
// Limits the values of all compiled terms together, not of each one; the same goes for the length
// below.
constexpr size_t max_values = 500;
constexpr qsizetype max_sql_length = 8000;

// An empty alias means the filtered table. Null tells the caller that the name is not a column of
// it and may be a variable.
const Field* column_of(const FilterSource& source, const QString& alias, const QString& name) {
    const int place = alias.isEmpty() || alias == source.alias ? index_of(source.fields, name) : -1;
    return place < 0 ? nullptr : &source.fields[place];
}

/// An empty row of the table, on which a filter is tried out.
class BlankRow : public InnerScope {
public:
    BlankRow(const FilterSource& source, const Scope& outer) : InnerScope(outer), source_(source) {}

    std::optional<Value> value(const QString& alias, const QString& name) const override {
        // A column hides a variable of the same name in the outer scope.
        const Field* column = column_of(source_, alias, name);
        return column ? column->type.empty_value() : InnerScope::value(alias, name);
    }
    std::optional<RowState> row_state(const QString& alias) const override {
        return alias.isEmpty() || alias == source_.alias ? RowState()
                                                         : InnerScope::row_state(alias);
    }

private:
    const FilterSource& source_;
};

// Holds only references, so the source and the scope must outlive it.
class Compiler {
public:
    Compiler(const FilterSource& source, const Scope& scope) : source_(source), scope_(scope) {}

    /// Throws the `Mistake` that some row would run into, in whichever branch it lies.
    void check(const Node& node, bool is_condition) const {
        // Every operand is tried by itself first, because evaluating the node may skip some, such
        // as the other branch of an IIF or what follows a false operand of AND.
        for (const Node& operand : node.operands)
            check(operand, node.form == Form::And || node.form == Form::Or);
        const BlankRow row(source_, scope_);
        try {
            if (is_condition)
                holds(node, row);
            else
                evaluate(node, row);
        } catch (const BadValue&) {
            // A division by an empty column says nothing about the real rows.
        }
    }

    MaybeSql condition(const Node& node) const {
        // Comes before the height test, so that even a tall expression is compiled if it has the
        // same value for each row.
        if (const auto value = constant(node))
            return Sql(value->as<bool>() ? "1 = 1" : "1 = 0");
        if (node.height > max_height)
            return std::nullopt;
        switch (node.form) {
        case Form::And:
        case Form::Or:
            return list(node.form == Form::And ? "AND" : "OR", node.operands,
                        [&](const Node& operand) { return condition(operand); });
        case Form::Not: {
            const MaybeSql inner = condition(node.operands[0]);
            return inner ? MaybeSql(!*inner) : std::nullopt;
        }
        case Form::Binary: return comparison(node.operands[0], node.operation, node.operands[1]);
        case Form::Call: return predicate(node);
        default: {
            // A column or call that stands alone as a condition holds when it is not 0.
            const auto flag = operand(node);
            return flag ? sql_comparison(*flag, Operator::NotEqual, Value(0)) : std::nullopt;
        }
        }
    }

private:
    /// RECNO(), DELETED() or EOF() that is, or may be, about the filtered table.
    bool asks_about_row(const Node& node) const {
        if (!node.calls(u"recno") && !node.calls(u"deleted") && !node.calls(u"eof"))
            return false;
        // An argument that is not a constant might turn out to name the filtered table, so it
        // counts as a question about the row. A constant that names another table does not.
        return node.operands.empty() || node.operands[0].form != Form::Constant ||
               names_source(node);
    }

    bool names_source(const Node& call) const {
        if (call.operands.empty())
            return true;
        const QString alias = call.operands[0].constant.text();
        return call.operands[0].form == Form::Constant &&
               (is_blank(alias) || same_name(alias, source_.alias));
    }

    bool depends_on_row(const Node& node) const {
        if (node.form == Form::Name)
            return column_of(source_, node.alias, node.name);
        return asks_about_row(node) || std::ranges::any_of(node.operands, [&](const Node& operand) {
                   return depends_on_row(operand);
               });
    }

    // The dependence on the row must be ruled out first: `scope_` does not stand for a row of the
    // table and could answer a column's name with a variable.
    std::optional<Value> constant(const Node& node) const {
        if (depends_on_row(node))
            return std::nullopt;
        try {
            return evaluate(node, scope_);
        } catch (const BadValue&) {
            // It may lie in a branch that no row takes; if one does, the error comes then.
            return std::nullopt;
        }
    }

    // Translates a column, RECNO() or a call whose first argument is itself such an operand and
    // whose other arguments are constant. Calls nest through the first argument: LEFT(UPPER(name),
    // 3) first gives the SQL of UPPER(name), then wraps it with the value 3. A bare constant gives
    // nothing here, and `comparison` takes it through `constant` instead.
    std::optional<SqlOperand> operand(const Node& node) const {
        if (node.form == Form::Name) {
            const Field* column = column_of(source_, node.alias, node.name);
            return column ? std::optional(SqlOperand{quoted(column->name), column->type})
                          : std::nullopt;
        }
        if (node.calls(u"recno") && names_source(node))
            return SqlOperand{source_.record_column, types::integer};
        if (node.form != Form::Call || node.operands.empty())
            return std::nullopt;
        Values arguments;
        for (const Node& argument : std::span(node.operands).subspan(1)) {
            const auto value = constant(argument);
            if (!value)
                return std::nullopt;
            arguments.push_back(*value);
        }
        // Asked before the general translation, which would otherwise compute PLAIN from the
        // column.
        if (const auto twin = plain_twin(node))
            return twin;
        const auto subject = operand(node.operands[0]);
        return subject ? sql_call(node.name, *subject, arguments) : std::nullopt;
    }

    /// PLAIN(column) reads the column's twin in plain capitals, where the table keeps one.
    std::optional<SqlOperand> plain_twin(const Node& call) const {
        if (!call.calls(u"plain") || call.operands.size() != 1 ||
            call.operands[0].form != Form::Name)
            return std::nullopt;
        const Field* column = column_of(source_, call.operands[0].alias, call.operands[0].name);
        if (!column || !source_.plain_twins.contains(column->name))
            return std::nullopt;
        return SqlOperand{plain_upper_sql(quoted(column->name), quoted("_plain_" + column->name)),
                          column->type};
    }

    /// LEFT(column, n) = 'text' says how the column begins, which an index can serve.
    MaybeSql beginning(const Node& left, Operator operation, const Value& right) const {
        if (!left.calls(u"left") || !right.is(Value::Type::Text))
            return std::nullopt;
        const auto cut = operand(left);
        const QString text = right.as<QString>();
        // A text longer than the cut cannot be a beginning within it, so the general comparison
        // decides.
        if (!cut || text.size() > cut->type.width ||
            (operation != Operator::Equal && operation != Operator::Identical))
            return std::nullopt;
        // `=` compares only as far as the right side reaches, so LEFT(c, 5) = 'AB' asks no more
        // than that c begins with AB. `==` compares all five characters, so there the prefix is AB
        // and three blanks.
        const QString prefix =
            operation == Operator::Equal ? text : pad_right(text, cut->type.width);
        // Can be dereferenced, because `cut` could only be made from this same operand.
        return sql_comparison(*operand(left.operands[0]), Operator::Equal, Value(prefix));
    }

    MaybeSql comparison(const Node& left, Operator operation, const Node& right) const {
        const auto a = operand(left);
        const auto b = operand(right);
        if (a && b)
            return sql_comparison(*a, operation, *b);
        // Here at most one side has SQL of its own. The other must then be constant, or there is
        // no translation.
        const auto value = a ? constant(right) : b ? constant(left) : std::nullopt;
        if (!value)
            return std::nullopt;
        // The value stays on the left. Swapping the sides would change the meaning of `=`, which
        // goes by the length of the right one.
        if (b)
            return sql_comparison(*value, operation, *b);
        const MaybeSql indexed = beginning(left, operation, *value);
        return indexed ? indexed : sql_comparison(*a, operation, *value);
    }

    MaybeSql predicate(const Node& call) const {
        const std::span arguments(call.operands);
        if (call.calls(u"deleted") && names_source(call))
            return source_.deleted.is_empty() ? "1 = 1" : source_.deleted;
        if (call.calls(u"empty") && arguments.size() == 1) {
            const auto subject = operand(arguments[0]);
            return subject ? sql_is_empty(*subject) : std::nullopt;
        }
        if (call.calls(u"inlist") && arguments.size() >= 2) {
            // Becomes one equality for each listed value, joined with OR. A single value that
            // cannot be translated leaves the whole call to the row test.
            return list("OR", arguments.subspan(1), [&](const Node& listed) {
                return comparison(arguments[0], Operator::Equal, listed);
            });
        }
        if (call.calls(u"between") && arguments.size() == 3) {
            // Both bounds belong to the range, and both must have SQL: one alone would let through
            // rows that the call refuses.
            const MaybeSql from = comparison(arguments[0], Operator::GreaterOrEqual, arguments[1]);
            const MaybeSql to = comparison(arguments[0], Operator::LessOrEqual, arguments[2]);
            return from && to ? MaybeSql(*from && *to) : std::nullopt;
        }
        return std::nullopt;
    }

    static MaybeSql list(const QString& word, std::span<const Node> nodes,
                         const std::function<MaybeSql(const Node&)>& compile) {
        std::vector<Sql> conditions;
        for (const Node& node : nodes) {
            const MaybeSql sql = compile(node);
            if (!sql)
                return std::nullopt;
            conditions.push_back(*sql);
        }
        return sql_list(conditions, word);
    }

    const FilterSource& source_;
    const Scope& scope_;
};

/// The conditions that must all hold for `node` to hold.
void gather_terms(const Node& node, std::vector<const Node*>& terms) {
    // Opens nested ANDs too, so `a AND (b AND c)` gives three terms, in the order of the text. An
    // OR stays whole, since its parts need not all hold. The pointers lead into the filter's tree.
    if (node.form != Form::And)
        return terms.push_back(&node);
    for (const Node& operand : node.operands)
        gather_terms(operand, terms);
}

}  // namespace

SplitFilter split_filter(const Expression& filter, const FilterSource& source, const Scope& scope) {
    if (filter.is_empty())
        return {};
    std::vector<const Node*> terms;
    gather_terms(*filter.root(), terms);

    const Compiler compiler(source, scope);
    std::vector<Sql> compiled;
    QStringList rest;
    size_t values = 0;
    qsizetype length = 0;
    quoting(filter.text(), [&] {
        for (const Node* term : terms) {
            // Runs for terms with and without SQL, so that a mistake is reported even if the table
            // has no rows.
            compiler.check(*term, true);
            const MaybeSql sql = compiler.condition(*term);
            // The sums also keep what a refused term added. With terms of 300, 250 and 10 values
            // the first is compiled, the second brings the sum to 550 and is refused, and so is
            // the third at 560.
            if (sql && (values += sql->values.size()) <= max_values &&
                (length += sql->text.size()) <= max_sql_length)
                compiled.push_back(*sql);
            else
                rest << filter.text().sliced(term->from, term->to - term->from);
        }
    });
    // If nothing was compiled, the filter is handed back as it is, without parsing it again. If
    // everything was, the rest is blank and gives the empty expression, which always holds.
    return {sql_list(compiled, "AND"), compiled.empty() ? filter : Expression(rest.join(" AND "))};
}

}  // namespace ravik
