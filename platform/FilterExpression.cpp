/*
 * Compiles a filter text into a tree once, then tests records against it. The tokenizer cuts the
 * text into tokens, and a recursive-descent parser with one method for each level of precedence
 * builds constant nodes from them. matches walks that tree and asks the caller's lookup for field
 * values by name, so the expression holds no record itself. Syntax errors surface while parsing,
 * but a literal stays text until it meets a field's type, so a literal that does not convert
 * throws only during matching.
 */
#include "platform/FilterExpression.h"

#include <QVector>
#include <algorithm>
#include <vector>

#include "platform/DataErrors.h"
#include "platform/FieldValue.h"

namespace vrx {

namespace {

enum class TokenKind { Name, Text, Number, Operator, Open, Close, End };

struct Token {
    TokenKind kind;
    QString text;  // upper-cased for keywords and operators only when matched
};

// Works in one pass without knowing keywords: AND, IS or NULL come out as plain names, and the
// parser gives them their meaning by position.
QVector<Token> tokenize(const QString& s) {
    QVector<Token> out;
    qsizetype i = 0;
    const auto bad = [&] { throw DataSetError(QString("Invalid filter expression: %1").arg(s)); };
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == '(' || c == ')') {
            out.push_back({c == '(' ? TokenKind::Open : TokenKind::Close, c});
            ++i;
        } else if (c == '\'') {
            QString text;
            for (++i;; ++i) {
                if (i >= s.size()) bad();
                if (s[i] == '\'') {
                    // A doubled quote stands for one quote inside the text: 'D''Agua' yields
                    // D'Agua. This step and the loop's own move past both characters; a text that
                    // ends before its closing quote is refused.
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        text += '\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i];
            }
            out.push_back({TokenKind::Text, text});
        } else if (c == '[') {
            const qsizetype end = s.indexOf(']', i);
            if (end < 0) bad();
            out.push_back({TokenKind::Name, s.mid(i + 1, end - i - 1).trimmed()});
            i = end + 1;
        } else if (c.isDigit() || ((c == '-' || c == '+' || c == '.') && i + 1 < s.size() && s[i + 1].isDigit())) {
            // The first character may be a sign or a point and is taken unchecked, since the
            // condition above has seen a digit after it. The grammar has no arithmetic, so "-5" is
            // one number.
            const qsizetype start = i++;
            while (i < s.size() && (s[i].isDigit() || s[i] == '.')) ++i;
            out.push_back({TokenKind::Number, s.mid(start, i - start)});
        } else if (c.isLetter() || c == '_') {
            const qsizetype start = i;
            while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == '_' || s[i] == '$')) ++i;
            out.push_back({TokenKind::Name, s.mid(start, i - start)});
        } else if (QString("=<>").contains(c)) {
            // The two-character operators are tried first, so "<=" is not split. A reversed "=<"
            // becomes two operators, and the parser refuses the second where it expects an
            // operand.
            QString op = c;
            if (i + 1 < s.size() &&
                ((c == '<' && (s[i + 1] == '>' || s[i + 1] == '=')) || (c == '>' && s[i + 1] == '=')))
                op += s[++i];
            out.push_back({TokenKind::Operator, op});
            ++i;
        } else {
            bad();
        }
    }
    // The closing End token lets the parser look at the current token without testing for the end
    // of the list.
    out.push_back({TokenKind::End, {}});
    return out;
}

enum class Op { Or, And, Not, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, IsNull, IsNotNull };

}  // namespace

// An operand is a field, a literal (its text) or NULL; a condition has an
// operator and its operands. AND and OR hold their whole chain as a list:
// a filter of many terms is then one level deep, not one level per term,
// when it runs and when it is freed.
struct FilterExpression::Node {
    // Condition is the default, so the functions that build conditions set only the operator.
    // Fields and literals use text; NOT and the IS tests fill left alone.
    enum class Kind { Field, Literal, Null, Condition } kind = Kind::Condition;
    QString text;
    Op op = Op::And;
    std::shared_ptr<const Node> left, right;
    std::vector<std::shared_ptr<const Node>> terms;
};

namespace {

using NodePtr = std::shared_ptr<const FilterExpression::Node>;
using Node = FilterExpression::Node;

class Parser {
public:
    Parser(const QString& source) : source_(source), tokens_(tokenize(source)) {}

    NodePtr parse() {
        NodePtr n = parseOr();
        // Tokens left over after a full condition are an error: "A = 1 B = 2" stops at B.
        if (peek().kind != TokenKind::End) bad();
        return n;
    }

private:
    [[noreturn]] void bad() const { throw DataSetError(QString("Invalid filter expression: %1").arg(source_)); }
    const Token& peek() const { return tokens_[pos_]; }
    // Does not step beyond End, so an unfinished "A =" hands End to parseOperand, which refuses
    // it, and peek stays within the list.
    const Token& take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    // Consumes the token only on a match, so callers can try one word after another. A quoted
    // 'AND' is a Text token and does not match.
    bool keyword(const char* word) {
        if (peek().kind == TokenKind::Name && peek().text.compare(word, Qt::CaseInsensitive) == 0) {
            ++pos_;
            return true;
        }
        return false;
    }
    static NodePtr condition(Op op, NodePtr left, NodePtr right = nullptr) {
        auto n = std::make_shared<Node>();
        n->op = op;
        n->left = std::move(left);
        n->right = std::move(right);
        return n;
    }

    static NodePtr chain(Op op, std::vector<NodePtr> terms) {
        // A single term is passed up unwrapped, so a chain node holds at least two terms and plain
        // comparisons gain no extra levels.
        if (terms.size() == 1) return terms.front();
        auto n = std::make_shared<Node>();
        n->op = op;
        n->terms = std::move(terms);
        return n;
    }
    // Each term is a whole AND chain, which makes AND bind tighter: A = 1 OR B = 2 AND C = 3 is an
    // OR of A = 1 and the pair B, C.
    NodePtr parseOr() {
        std::vector<NodePtr> terms{parseAnd()};
        while (keyword("OR")) terms.push_back(parseAnd());
        return chain(Op::Or, std::move(terms));
    }
    NodePtr parseAnd() {
        std::vector<NodePtr> terms{parseNot()};
        while (keyword("AND")) terms.push_back(parseNot());
        return chain(Op::And, std::move(terms));
    }
    // Each bracket and NOT is a level of recursion here and when the filter
    // runs: a depth no user types stops before the stack does.
    struct Level {
        explicit Level(Parser& p) : parser(p) {
            // When this throws, the destructor does not run and the count stays raised, which no
            // longer matters because the exception ends the parse.
            if (++parser.depth_ > kMaxDepth) throw DataSetError(QString(kTooDeep).arg(kMaxDepth));
        }
        ~Level() { --parser.depth_; }
        Parser& parser;
    };
    // NOT covers the comparison after it and stops before AND: NOT A = 1 AND B = 2 means (NOT A =
    // 1) AND B = 2.
    NodePtr parseNot() {
        if (keyword("NOT")) {
            const Level level(*this);
            return condition(Op::Not, parseNot());
        }
        return parseComparison();
    }
    NodePtr parseComparison() {
        // Brackets enclose conditions, not operands, so "(A) = 1" is refused at the closing
        // bracket.
        if (peek().kind == TokenKind::Open) {
            const Level level(*this);
            take();
            NodePtr n = parseOr();
            if (take().kind != TokenKind::Close) bad();
            return n;
        }
        NodePtr left = parseOperand();
        if (keyword("IS")) {
            const bool negated = keyword("NOT");
            if (!keyword("NULL")) bad();
            return condition(negated ? Op::IsNotNull : Op::IsNull, left);
        }
        static const QHash<QString, Op> ops{{"=", Op::Equal},   {"<>", Op::NotEqual},  {"<", Op::Less},
                                            {">", Op::Greater}, {"<=", Op::LessEqual}, {">=", Op::GreaterEqual}};
        // The kind must be tested before the table is used: a text missing from it would give the
        // enum's first value, Or, instead of an error.
        if (peek().kind != TokenKind::Operator) bad();
        const Op op = ops.value(take().text);
        return condition(op, left, parseOperand());
    }
    NodePtr parseOperand() {
        auto n = std::make_shared<Node>();
        const Token t = take();
        switch (t.kind) {
        case TokenKind::Name:
            n->kind = t.text.compare("NULL", Qt::CaseInsensitive) == 0 ? Node::Kind::Null : Node::Kind::Field;
            break;
        case TokenKind::Text:
        case TokenKind::Number:
            n->kind = Node::Kind::Literal;
            break;
        default:
            bad();
        }
        n->text = t.text;
        return n;
    }

    static constexpr int kMaxDepth = 200;
    static constexpr const char* kTooDeep = "Invalid filter expression: more than %1 nested levels";

    QString source_;
    QVector<Token> tokens_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

struct Operand {
    QVariant value;
    bool typed = false;  // a field's value, as opposed to a literal's text
    FieldType type{};
    bool nullKeyword = false;
};

// A field brings its type along with its value; a literal has none, so that compare can give it
// the type of the other side.
Operand evaluateOperand(const Node& n, const FilterExpression::Lookup& lookup) {
    if (n.kind == Node::Kind::Field) {
        const FilterExpression::FieldValue f = lookup(n.text);
        return {f.value, true, f.type};
    }
    if (n.kind == Node::Kind::Literal) return {n.text, false, {}, false};
    return {{}, false, {}, true};
}

bool compare(Op op, const Operand& a, const Operand& b) {
    // "X = NULL" and "X <> NULL" read as IS NULL and IS NOT NULL.
    if (a.nullKeyword || b.nullKeyword) {
        const bool isNull = (a.nullKeyword ? b : a).value.isNull();
        return op == Op::Equal ? isNull : op == Op::NotEqual ? !isNull : false;
    }
    // A NULL field fails every comparison, even <>: records without a city are not matched by City
    // <> 'X'. NOT City = 'X' does match them, because NOT simply inverts the false.
    if (a.value.isNull() || b.value.isNull()) return false;
    QVariant x = a.value, y = b.value;
    // The literal takes the field's type, so '10,50' equals a Numeric 10.5 and a date is compared
    // as a date. Two literals remain texts.
    if (a.typed && !b.typed) y = toFieldType(y, a.type);
    if (b.typed && !a.typed) x = toFieldType(x, b.type);
    // Text compares with case. A blank literal against a number or date has become NULL by now and
    // sorts below any value, so Qty <> '' holds for a filled Qty.
    const int r = compareValues(x, y);
    switch (op) {
    case Op::Equal:
        return r == 0;
    case Op::NotEqual:
        return r != 0;
    case Op::Less:
        return r < 0;
    case Op::Greater:
        return r > 0;
    case Op::LessEqual:
        return r <= 0;
    case Op::GreaterEqual:
        return r >= 0;
    default:
        return false;
    }
}

// Expects a condition node. OR stops at the first true term and AND at the first false one, so
// fields in later terms are not looked up and their literals not converted.
bool evaluate(const Node& n, const FilterExpression::Lookup& lookup) {
    switch (n.op) {
    case Op::Or:
        return std::any_of(n.terms.begin(), n.terms.end(), [&](const NodePtr& t) { return evaluate(*t, lookup); });
    case Op::And:
        return std::all_of(n.terms.begin(), n.terms.end(), [&](const NodePtr& t) { return evaluate(*t, lookup); });
    case Op::Not:
        return !evaluate(*n.left, lookup);
    case Op::IsNull:
        return evaluateOperand(*n.left, lookup).value.isNull();
    case Op::IsNotNull:
        return !evaluateOperand(*n.left, lookup).value.isNull();
    default:
        return compare(n.op, evaluateOperand(*n.left, lookup), evaluateOperand(*n.right, lookup));
    }
}

// Names come in the order of the text, spelled as written there and repeated when a field occurs
// more than once.
void collectNames(const Node* n, QStringList& out) {
    if (!n) return;
    if (n->kind == Node::Kind::Field) out << n->text;
    collectNames(n->left.get(), out);
    collectNames(n->right.get(), out);
    for (const NodePtr& t : n->terms) collectNames(t.get(), out);
}

}  // namespace

// An empty text is a syntax error, since an operand is required. The expression that accepts every
// record is the default-constructed one, whose missing root matches tests for.
FilterExpression FilterExpression::parse(const QString& text) {
    FilterExpression e;
    e.root_ = Parser(text).parse();
    return e;
}

bool FilterExpression::matches(const Lookup& lookup) const { return !root_ || evaluate(*root_, lookup); }

QStringList FilterExpression::fieldNames() const {
    QStringList out;
    collectNames(root_.get(), out);
    return out;
}

}  // namespace vrx
