/*
 * Turns the text of an expression into a tree of nodes by recursive descent over a list of tokens.
 * Control runs from disjunction through conjunction, negation, binary and signed_term to term,
 * which returns to disjunction for brackets and call arguments. Each rule leaves place_ on the
 * first token it did not use. Nodes record which stretch of the text they cover. Text length,
 * nesting and tree height are limited, and an expression beyond a limit ends in a Mistake.
 */
#include "platform/expr/functions.h"
#include "platform/expr/syntax.h"
#include "platform/expr/tokens.h"

namespace ravik {
namespace {

using Node = ExpressionNode;
using Form = Node::Form;

constexpr qsizetype max_length = 100'000;
constexpr int max_nesting = 64;
// Needed beside max_nesting, because a chain such as 1+1+1 is built in a loop: each sign makes the
// tree higher without nesting the parser. Code that descends the tree recursively relies on this
// bound.
constexpr int max_height = 256;

/// A higher level binds tighter.
enum Level { comparing, adding, multiplying, raising };

struct BinarySign {
    QStringView spelling;
    Operator operation;
    Level level;
};

// The order of rows does not matter, since sees compares the whole spelling of a token and "<"
// cannot match "<=".
constexpr BinarySign binary_signs[] = {
    {u"=", Operator::Equal, comparing},
    {u"==", Operator::Identical, comparing},
    {u"<>", Operator::NotEqual, comparing},
    {u"<", Operator::Less, comparing},
    {u"<=", Operator::LessOrEqual, comparing},
    {u">", Operator::Greater, comparing},
    {u">=", Operator::GreaterOrEqual, comparing},
    {u"$", Operator::Within, comparing},
    {u"+", Operator::Add, adding},
    {u"-", Operator::Subtract, adding},
    {u"*", Operator::Multiply, multiplying},
    {u"/", Operator::Divide, multiplying},
    {u"%", Operator::Modulo, multiplying},
    {u"^", Operator::Power, raising},
};

[[noreturn]] void too_complex() {
    throw Mistake("Výraz je príliš zložitý.");
}

// Operands must be adopted from left to right, because the parent's end becomes that of the latest
// one.
void adopt(Node& parent, Node operand) {
    parent.height = std::max(parent.height, operand.height + 1);
    if (parent.height > max_height)
        too_complex();
    parent.to = operand.to;
    parent.operands.push_back(std::move(operand));
}

// The token list must close with an End token. No rule steps over it, so next() stays within the
// list. The text is held by reference and must outlive the parser.
class Parser {
public:
    explicit Parser(const QString& text) : text_(text), tokens_(tokens_of(text)) {}

    Node whole() {
        // A complete expression may be followed by leftovers, as in "1 2"; these are an error.
        Node node = disjunction();
        if (next().type != Token::Type::End)
            unexpected();
        return node;
    }

private:
    using Rule = Node (Parser::*)();

    const Token& next() const { return tokens_[place_]; }
    bool sees(QStringView sign) const {
        return next().type == Token::Type::Sign && next().spelling == sign;
    }
    bool take(QStringView sign) {
        const bool seen = sees(sign);
        place_ += seen;
        return seen;
    }
    const Token& take_word() {
        if (next().type != Token::Type::Word)
            unexpected();
        return tokens_[place_++];
    }
    void close_bracket(Node& node) {
        // The end is set from the bracket itself before it is consumed, so the node's stretch
        // includes it.
        node.to = next().to;
        if (!take(u")"))
            unexpected();
    }
    [[noreturn]] void unexpected() const {
        if (next().type == Token::Type::End)
            throw Mistake("Výraz nie je dokončený.");
        throw Mistake(QString("„%1“ sem nepatrí.").arg(text_.mid(next().from, 20)));
    }

    /// Every rule that can lead back to itself passes through here.
    Node nested(Rule rule) {
        // The count is not restored when a rule throws; that does no harm, because the exception
        // also ends the parser.
        if (++nesting_ > max_nesting)
            too_complex();
        Node node = (this->*rule)();
        --nesting_;
        return node;
    }

    // A single operand is returned without a wrapper. "a or b or c" becomes one node with three
    // operands, so long lists add only one to the height.
    Node list(Form form, QStringView sign, Rule rule) {
        Node first = (this->*rule)();
        if (!sees(sign))
            return first;
        Node node{.form = form, .from = first.from};
        adopt(node, std::move(first));
        while (take(sign))
            adopt(node, (this->*rule)());
        return node;
    }

    // The caller has already seen the sign, which is stepped over here unchecked.
    Node prefixed(Form form, Rule rule) {
        Node node{.form = form, .from = tokens_[place_++].from};
        adopt(node, nested(rule));
        return node;
    }

    Node disjunction() { return list(Form::Or, u"or", &Parser::conjunction); }
    Node conjunction() { return list(Form::And, u"and", &Parser::negation); }
    Node negation() {
        // The operand of "not" includes comparisons, so "not a = b" means not (a = b).
        return sees(u"not") ? prefixed(Form::Not, &Parser::negation) : binary(comparing);
    }

    Node binary(int lowest_level) {
        Node left = signed_term();
        for (;;) {
            const auto sign = std::ranges::find_if(
                binary_signs, [&](const BinarySign& sign) { return sees(sign.spelling); });
            if (sign == std::end(binary_signs) || sign->level < lowest_level)
                return left;
            ++place_;
            Node node{.form = Form::Binary, .operation = sign->operation, .from = left.from};
            adopt(node, std::move(left));
            // The right side takes only tighter signs. In 2+3*4 it collects 3*4, while in 2-3-4 it
            // stops after 3 and the loop groups (2-3)-4; powers group from the left too. The level
            // rises with each call, so this recursion needs no nested().
            adopt(node, binary(sign->level + 1));
            left = std::move(node);
        }
    }

    // A sign binds tighter than a power: -2^2 is (-2)^2. A plus is checked for nesting but leaves
    // no node.
    Node signed_term() {
        if (sees(u"-"))
            return prefixed(Form::Negate, &Parser::signed_term);
        return take(u"+") ? nested(&Parser::signed_term) : term();
    }

    Node term() {
        const Token& first = next();
        if (first.type == Token::Type::Constant) {
            ++place_;
            return {.constant = first.constant, .from = first.from, .to = first.to};
        }
        if (take(u"(")) {
            Node inner = nested(&Parser::disjunction);
            // Brackets make no node of their own; they only widen the stretch of the inner one.
            inner.from = first.from;
            close_bracket(inner);
            return inner;
        }
        take_word();
        if (take(u"("))
            return call(first);
        const bool has_alias = take(u".");
        const Token& last = has_alias ? take_word() : first;
        return {.form = Form::Name,
                .alias = has_alias ? first.spelling : QString(),
                .name = last.spelling,
                .from = first.from,
                .to = last.to};
    }

    // An abbreviated name is replaced by the full one. An unknown function is no error here: it
    // keeps its spelling and a null built_in. The number and types of the arguments are not
    // checked either.
    Node call(const Token& function) {
        const BuiltIn* built_in = find_built_in(function.spelling);
        Node node{.form = Form::Call,
                  .name = built_in ? built_in->name : function.spelling,
                  .built_in = built_in,
                  .from = function.from};
        if (!sees(u")")) {
            do
                adopt(node, nested(&Parser::disjunction));
            while (take(u","));
        }
        close_bracket(node);
        return node;
    }

    const QString& text_;
    const std::vector<Token> tokens_;
    size_t place_ = 0;
    int nesting_ = 0;
};

}  // namespace

ExpressionNode parse_expression(const QString& text) {
    // Checked before the constructor splits the text into tokens.
    if (text.size() > max_length)
        too_complex();
    return Parser(text).whole();
}

}  // namespace ravik
