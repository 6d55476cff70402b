/*
 * Parses a filter text once into a tree of conditions, then evaluates that tree on records or
 * writes it as SQL. The constructor splits the text into tokens and runs a recursive descent
 * parser over them; a syntax error throws, so no half-built filter exists. bind() has to come
 * before matches() and sql(), because it stores in the field nodes the index and type that both
 * rely on. Field values, column names and SQL literals come from callbacks, which keeps the tree
 * independent of the dataset.
 */
#include "DataFilter.h"

#include "EDatabaseError.h"
#include "FieldConvert.h"
#include "Variants.h"

#include <vector>

namespace db {

namespace {

enum class Tok { End, Ident, String, Number, LParen, RParen, Op, Comma };

struct Token {
    Tok kind = Tok::End;
    QString text;
};

[[noreturn]] void syntax(const QString& text, const QString& why)
{
    throw EDatabaseError(QStringLiteral("Filter expression incorrect: %1 (%2)").arg(why, text));
}

std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'' || c == u'"') {
            QString v;
            ++i;
            for (;;) {
                if (i >= n)
                    syntax(s, QStringLiteral("unterminated text"));
                // A doubled quote of the opening kind stands for one quote and keeps the text
                // open: 'it''s' reads as it's. The other kind of quote needs no doubling.
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        v += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            out.push_back({Tok::String, v});
        } else if (c == u'[') {
            const qsizetype close = s.indexOf(u']', i);
            if (close < 0)
                syntax(s, QStringLiteral("missing ]"));
            // Brackets allow blanks and punctuation in a field name. The name ends at the first
            // closing bracket, which has no escape.
            out.push_back({Tok::Ident, s.mid(i + 1, close - i - 1)});
            i = close + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit()) ||
                   (c == u'-' && i + 1 < n && s[i + 1].isDigit() &&
                    (out.empty() || out.back().kind == Tok::Op || out.back().kind == Tok::LParen))) {
            // A minus gets here only at the start, after an operator or after an opening
            // parenthesis, as in F = -5. Anywhere else it is an unexpected character.
            const qsizetype start = i++;
            while (i < n && (s[i].isDigit() || s[i] == u'.'))
                ++i;
            out.push_back({Tok::Number, s.mid(start, i - start)});
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            // The dot is part of the name, so a qualified name such as t.code stays one token.
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'_' || s[i] == u'.'))
                ++i;
            out.push_back({Tok::Ident, s.mid(start, i - start)});
        } else if (c == u'(') {
            out.push_back({Tok::LParen, QStringLiteral("(")});
            ++i;
        } else if (c == u')') {
            out.push_back({Tok::RParen, QStringLiteral(")")});
            ++i;
        } else if (c == u',') {
            out.push_back({Tok::Comma, QStringLiteral(",")});
            ++i;
        } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
            QString op(c);
            if (i + 1 < n && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>')))
                op += s[i + 1];
            if (op == u'!')
                syntax(s, QStringLiteral("unknown operator !"));
            out.push_back({Tok::Op, op});
            i += op.size();
        } else {
            syntax(s, QStringLiteral("unexpected character %1").arg(c));
        }
    }
    // The End token lets peek() work without a range check. Only parse_operand() can step past it,
    // and it throws right after.
    out.push_back({Tok::End, QString()});
    return out;
}

bool is_word(const Token& t, const char* w)
{
    // Keywords are plain identifiers until the parser asks for them. A quoted 'and' has kind
    // String and is not mistaken for one.
    return t.kind == Tok::Ident && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

// LIKE with % (any run) and _ (one character).
bool like(const QString& text, const QString& pattern, qsizetype ti = 0, qsizetype pi = 0)
{
    while (pi < pattern.size()) {
        const QChar p = pattern[pi];
        if (p == u'%') {
            // A row of % means the same as a single one; skipping it saves needless recursion.
            while (pi < pattern.size() && pattern[pi] == u'%')
                ++pi;
            if (pi == pattern.size())
                return true;
            // Tries every length for the run, the empty one first. For "abc" like "%c" the rest of
            // the pattern fails at 0 and 1 and matches at 2. k may equal the text size, where the
            // rest is tried on an empty tail.
            for (qsizetype k = ti; k <= text.size(); ++k)
                if (like(text, pattern, k, pi))
                    return true;
            return false;
        }
        if (ti >= text.size() || (p != u'_' && p != text[ti]))
            return false;
        ++ti;
        ++pi;
    }
    // The pattern is used up, so the text has to be as well: "abc" does not match "ab".
    return ti == text.size();
}

} // namespace

QString DataFilter::text_literal(const QString& text)
{
    QString doubled = text;
    // tokenize() undoes the doubling and takes every other character between the quotes as it
    // stands, so backslashes need no escape.
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

// One node type serves the whole tree. And, Or, Compare and Like use both children; Not, IsNull
// and IsNotNull use only the left one; Field and Literal are leaves.
struct DataFilter::Node {
    enum Kind { And, Or, Not, Compare, Like, IsNull, IsNotNull, Field, Literal } kind;
    std::unique_ptr<Node> left, right;
    QString op;       // comparison operator
    QString name;     // field name
    // Written into the SQL as the function name too, so it has to stay a valid one.
    QString fold;     // "lower" / "upper" / ""
    QVariant literal; // text or number
    // Index and type hold these placeholders until bind() fills them in.
    int field = -1;
    TFieldType type = ftUnknown;
};

namespace {

using Node = DataFilter::Node;

// Each level calls the next tighter one: or, and, not, comparison, operand. So A or B and not C is
// read as A or (B and (not C)). The source text is kept for error messages.
class Parser {
public:
    Parser(const QString& text) : text_(text), toks_(tokenize(text)) {}

    std::unique_ptr<Node> parse()
    {
        auto n = parse_or();
        // A complete condition followed by more tokens is refused; F = 1 G = 2 would otherwise
        // silently lose its second half.
        if (peek().kind != Tok::End)
            syntax(text_, QStringLiteral("unexpected %1").arg(peek().text));
        return n;
    }

private:
    const Token& peek() const { return toks_[at_]; }
    Token take() { return toks_[at_++]; }
    void expect(Tok k, const char* what)
    {
        if (peek().kind != k)
            syntax(text_, QStringLiteral("expected %1").arg(QLatin1String(what)));
        ++at_;
    }

    static std::unique_ptr<Node> binary(Node::Kind k, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    std::unique_ptr<Node> parse_or()
    {
        auto l = parse_and();
        while (is_word(peek(), "or")) {
            take();
            // The tree so far becomes the left child, so A or B or C groups as (A or B) or C.
            l = binary(Node::Or, std::move(l), parse_and());
        }
        return l;
    }

    std::unique_ptr<Node> parse_and()
    {
        auto l = parse_not();
        while (is_word(peek(), "and")) {
            take();
            l = binary(Node::And, std::move(l), parse_not());
        }
        return l;
    }

    std::unique_ptr<Node> parse_not()
    {
        if (is_word(peek(), "not")) {
            take();
            // Recursing into parse_not() allows a repeated not and binds it tighter than and: not
            // A and B means (not A) and B, while not F = 1 negates the whole comparison.
            return binary(Node::Not, parse_not(), nullptr);
        }
        // A parenthesis at this level encloses a condition, not an operand, so (F) = 1 is a syntax
        // error.
        if (peek().kind == Tok::LParen) {
            take();
            auto n = parse_or();
            expect(Tok::RParen, ")");
            return n;
        }
        return parse_comparison();
    }

    std::unique_ptr<Node> parse_comparison()
    {
        auto l = parse_operand();
        if (is_word(peek(), "is")) {
            take();
            bool negated = false;
            if (is_word(peek(), "not")) {
                take();
                negated = true;
            }
            if (!is_word(peek(), "null"))
                syntax(text_, QStringLiteral("expected null"));
            take();
            return binary(negated ? Node::IsNotNull : Node::IsNull, std::move(l), nullptr);
        }
        bool negated_like = false;
        // Looks two tokens ahead so that not is consumed only when like follows. The result is a
        // Not node above a Like node, which spares evaluation and SQL a kind of their own.
        if (is_word(peek(), "not") && at_ + 1 < toks_.size() && is_word(toks_[at_ + 1], "like")) {
            take();
            negated_like = true;
        }
        if (is_word(peek(), "like")) {
            take();
            auto n = binary(Node::Like, std::move(l), parse_operand());
            return negated_like ? binary(Node::Not, std::move(n), nullptr) : std::move(n);
        }
        if (peek().kind != Tok::Op)
            syntax(text_, QStringLiteral("expected a comparison"));
        auto n = binary(Node::Compare, std::move(l), nullptr);
        n->op = take().text;
        // Both spellings of "not equal" become one here, so test() and the SQL output deal with <>
        // alone.
        if (n->op == QLatin1String("!="))
            n->op = QStringLiteral("<>");
        n->right = parse_operand();
        return n;
    }

    std::unique_ptr<Node> parse_operand()
    {
        Token t = take();
        auto n = std::make_unique<Node>();
        switch (t.kind) {
        case Tok::String:
            n->kind = Node::Literal;
            n->literal = t.text;
            return n;
        case Tok::Number: {
            n->kind = Node::Literal;
            bool ok = false;
            const double d = t.text.toDouble(&ok);
            // Catches runs such as 1.2.3, which the tokenizer collects without counting the dots.
            if (!ok)
                syntax(text_, QStringLiteral("bad number %1").arg(t.text));
            n->literal = d;
            return n;
        }
        case Tok::Ident:
            // Without a following parenthesis, lower and upper are ordinary field names.
            if ((is_word(t, "lower") || is_word(t, "upper")) && peek().kind == Tok::LParen) {
                take();
                auto inner = parse_operand();
                expect(Tok::RParen, ")");
                // The fold is a mark on the operand's own node, not a node above it. In nested
                // calls the outermost one overwrites the inner.
                inner->fold = t.text.toLower();
                return inner;
            }
            if (is_word(t, "null")) {
                n->kind = Node::Literal;
                n->literal = vcl::Null();
                return n;
            }
            n->kind = Node::Field;
            n->name = t.text;
            return n;
        default: syntax(text_, QStringLiteral("expected a field or a value"));
        }
    }

    QString text_;
    std::vector<Token> toks_;
    size_t at_ = 0;
};

void collect_names(const Node* n, QStringList& out)
{
    if (!n)
        return;
    // Names come out in the order they appear in the text, and a field used twice is listed twice.
    if (n->kind == Node::Field)
        out << n->name;
    collect_names(n->left.get(), out);
    collect_names(n->right.get(), out);
}

void bind_node(Node* n, const DataFilter::Resolver& resolve)
{
    if (!n)
        return;
    if (n->kind == Node::Field) {
        // The resolver returns the index and sets the type through the reference. If a later name
        // is unknown, the nodes visited before it stay bound.
        n->field = resolve(n->name, n->type);
        if (n->field < 0)
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(n->name));
    }
    bind_node(n->left.get(), resolve);
    bind_node(n->right.get(), resolve);
}

struct Operand {
    QVariant value;
    TFieldType type = ftUnknown; // field type, or ftUnknown for literals
};

QString folded(const Node* n, const QString& s)
{
    if (n->fold == QLatin1String("lower"))
        return s.toLower();
    if (n->fold == QLatin1String("upper"))
        return s.toUpper();
    return s;
}

Operand evaluate(const Node* n, const DataFilter::Reader& read)
{
    // Literals have no index to read. Their unknown type leaves the choice of comparison to the
    // other operand.
    if (n->kind == Node::Literal)
        return {n->literal, ftUnknown};
    QVariant v = read(n->field);
    // Folding turns the value into text, so lower(F) compares as text even when F is a number
    // field.
    if (!n->fold.isEmpty())
        return {folded(n, variant_text(v)), ftString};
    return {v, n->type};
}

bool numeric_type(TFieldType t) { return is_integer_type(t) || t == ftFloat || t == ftBoolean; }

bool dated_type(TFieldType t) { return t == ftDate || t == ftDateTime || t == ftTime; }

// -1, 0, 1 comparing two operands, in the field's type where one is a field.
int compare(const Operand& a, const Operand& b)
{
    // With a field on each side the left one's type decides; a literal on the left passes the
    // decision to the right.
    const TFieldType t = a.type != ftUnknown ? a.type : b.type;
    const auto is_num = [](const QVariant& v) {
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
    };
    // Two literals compare as numbers only if both are numbers, so 10 > 9 goes by value while '10'
    // > '9' is left to the text comparison.
    const bool numeric = numeric_type(t) || (t == ftUnknown && is_num(a.value) && is_num(b.value));
    try {
        if (numeric) {
            const double x = variant_float(a.value), y = variant_float(b.value);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (dated_type(t)) {
            // All three dated types are converted to date-times first, which gives both sides the
            // same form.
            const QVariant x = coerce(ftDateTime, a.value), y = coerce(ftDateTime, b.value);
            const QDateTime dx = x.toDateTime(), dy = y.toDateTime();
            return dx < dy ? -1 : (dx > dy ? 1 : 0);
        }
    } catch (const vcl::Exception&) {
        // a literal that is no number or date: compare as texts below
    }
    // Reached by text fields and after a failed conversion. QString compares case-sensitively by
    // default; ignoring case takes lower() or upper() in the filter.
    const int c = variant_text(a.value).compare(variant_text(b.value));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool test(const Node* n, const DataFilter::Reader& read)
{
    switch (n->kind) {
    case Node::And: return test(n->left.get(), read) && test(n->right.get(), read);
    case Node::Or: return test(n->left.get(), read) || test(n->right.get(), read);
    // Conditions are either true or false, with no third state as in SQL. A null F reads as an
    // empty text, so F = 'x' is false and its negation is true.
    case Node::Not: return !test(n->left.get(), read);
    case Node::IsNull:
    case Node::IsNotNull: {
        const bool null = vcl::VarIsClear(evaluate(n->left.get(), read).value);
        return n->kind == Node::IsNull ? null : !null;
    }
    case Node::Like:
        // Both sides are matched as texts, so a number field is tested on its text form.
        return like(variant_text(evaluate(n->left.get(), read).value),
                    variant_text(evaluate(n->right.get(), read).value));
    case Node::Compare: {
        const int c = compare(evaluate(n->left.get(), read), evaluate(n->right.get(), read));
        const QString& op = n->op;
        if (op == QLatin1String("="))
            return c == 0;
        if (op == QLatin1String("<>"))
            return c != 0;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String("<="))
            return c <= 0;
        if (op == QLatin1String(">"))
            return c > 0;
        return c >= 0;
    }
    default: return variant_bool(evaluate(n, read).value);
    }
}

// The type an operand is compared in: its field's, text when folded.
TFieldType operand_type(const Node* n)
{
    if (n->kind != Node::Field)
        return ftUnknown;
    return n->fold.isEmpty() ? n->type : ftString;
}

QString operand_sql(const Node* n, TFieldType context, const DataFilter::SqlWriter& w)
{
    if (n->kind == Node::Literal)
        return w.literal(n->literal, context);
    const QString column = w.column(n->field);
    // The fold can only be lower or upper, as set by the parser; the column name is what the
    // callback returns.
    return n->fold.isEmpty() ? column : n->fold + u'(' + column + u')';
}

QString node_sql(const Node* n, const DataFilter::SqlWriter& w)
{
    // Parentheses around each operand preserve the tree's grouping without relying on SQL
    // precedence: A or B and C becomes (A) or ((B) and (C)).
    const auto grouped = [&w](const Node* c) { return u'(' + node_sql(c, w) + u')'; };
    switch (n->kind) {
    case Node::And: return grouped(n->left.get()) + QStringLiteral(" and ") + grouped(n->right.get());
    case Node::Or: return grouped(n->left.get()) + QStringLiteral(" or ") + grouped(n->right.get());
    case Node::Not: return QStringLiteral("not ") + grouped(n->left.get());
    case Node::IsNull:
    case Node::IsNotNull:
        return operand_sql(n->left.get(), ftUnknown, w) +
            (n->kind == Node::IsNull ? QStringLiteral(" is null") : QStringLiteral(" is not null"));
    case Node::Like:
        return operand_sql(n->left.get(), ftString, w) + QStringLiteral(" like ") +
            operand_sql(n->right.get(), ftString, w);
    case Node::Compare: {
        const TFieldType left = operand_type(n->left.get());
        // Chooses the type as compare() does, left side first, so F >= 10 and 10 <= F both hand
        // the literal over with F's type. A change to either choice has to be made in both places.
        const TFieldType context = left != ftUnknown ? left : operand_type(n->right.get());
        return operand_sql(n->left.get(), context, w) + u' ' + n->op + u' ' + operand_sql(n->right.get(), context, w);
    }
    default: return operand_sql(n, ftUnknown, w);
    }
}

} // namespace

// The parser and its tokens are temporary; only the tree is kept.
DataFilter::DataFilter(const QString& text) : root_(Parser(text).parse()) {}

// Defined here because unique_ptr needs the complete Node type to delete the tree.
DataFilter::~DataFilter() = default;

QStringList DataFilter::field_names() const
{
    QStringList out;
    collect_names(root_.get(), out);
    return out;
}

void DataFilter::bind(const Resolver& resolve) { bind_node(root_.get(), resolve); }

// Evaluation leaves the tree unchanged, so one bound filter can test any number of records.
bool DataFilter::matches(const Reader& read) const { return test(root_.get(), read); }

QString DataFilter::sql(const SqlWriter& writer) const { return node_sql(root_.get(), writer); }

} // namespace db
