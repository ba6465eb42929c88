// Parser of the expression language and the evaluation of its operators.

#include "runtime/core/RegistrationScope.h"
#include "runtime/dw/ExpressionImpl.h"
#include "runtime/dw/Format.h"

#include <QHash>
#include <QVarLengthArray>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>

namespace vq::dw {

// ---------------------------------------------------------------------------------------------
// Values

Val fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    const int t = v.typeId();
    if (t == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    switch (t) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::LongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::ULong:
        return Decimal(v.toLongLong());
    case QMetaType::ULongLong: {
        const auto d = Decimal::fromVariant(v);
        return d ? Val(*d) : Val();
    }
    case QMetaType::Double: case QMetaType::Float: {
        // A double beyond the exact range (or not finite) has no number to give.
        const auto d = Decimal::fromVariant(v);
        return d ? Val(*d) : Val();
    }
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QTime:
        return v.toTime();
    case QMetaType::QDateTime:
        return v.toDateTime();
    default:
        return v.toString();
    }
}

QVariant toVariant(const Val &v)
{
    switch (v.index()) {
    case 1: return std::get<bool>(v);
    case 2: return QVariant::fromValue(std::get<Decimal>(v));
    case 3: return std::get<QString>(v);
    case 4: return std::get<QDate>(v);
    case 5: return std::get<QTime>(v);
    case 6: return std::get<QDateTime>(v);
    default: return {};
    }
}

QString valueKindName(const Val &v)
{
    static const char *names[] = {"null", "boolean", "number", "text", "date", "time", "datetime"};
    return QString::fromLatin1(names[v.index()]);
}

bool truthy(const Val &v)
{
    if (auto b = std::get_if<bool>(&v))
        return *b;
    if (auto d = std::get_if<Decimal>(&v))
        return !d->isZero();
    return false;
}

QString generalText(const Val &v)
{
    if (auto s = std::get_if<QString>(&v))
        return *s;
    return formatValue(toVariant(v), QString());
}

namespace {

// UTF-16 units compared as code points: surrogates sort above U+E000..U+FFFF.
int compareText(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar *pa = a.constData();
    const QChar *pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i].unicode(), cb = pb[i].unicode();
        if (ca == cb)
            continue;
        auto fix = [](char16_t c) -> int { return c >= 0xD800 && c <= 0xDFFF ? c + 0x2000 : (c >= 0xE000 ? c - 0x800 : c); };
        return fix(ca) < fix(cb) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <typename T>
int cmp3(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }

bool asDateTime(const Val &v, QDate &d, QTime &t)
{
    if (auto p = std::get_if<QDate>(&v)) {
        d = *p;
        t = QTime(0, 0);
        return true;
    }
    if (auto p = std::get_if<QDateTime>(&v)) {
        d = p->date();
        t = p->time();
        return true;
    }
    return false;
}

int kindRank(const Val &v)
{
    switch (v.index()) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: case 6: return 3;
    case 5: return 4;
    default: return 5;
    }
}

} // namespace

int compareVal(const Val &a, const Val &b, bool *ok)
{
    *ok = true;
    if (a.index() == b.index()) {
        switch (a.index()) {
        case 1: return cmp3(std::get<bool>(a), std::get<bool>(b));
        case 2: {
            const auto c = std::get<Decimal>(a) <=> std::get<Decimal>(b);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        case 3: return compareText(std::get<QString>(a), std::get<QString>(b));
        case 4: return cmp3(std::get<QDate>(a), std::get<QDate>(b));
        case 5: return cmp3(std::get<QTime>(a), std::get<QTime>(b));
        default: break;
        }
    }
    QDate da, db;
    QTime ta, tb;
    if (asDateTime(a, da, ta) && asDateTime(b, db, tb)) {
        if (da != db)
            return cmp3(da, db);
        return cmp3(ta, tb);
    }
    *ok = false;
    return 0;
}

bool likeMatch(QStringView text, QStringView pattern)
{
    // Code points, so that "_" takes a character beyond U+FFFF whole.
    const QList<uint> t = text.toUcs4(), p = pattern.toUcs4();
    // Greedy with one backtrack point: the last "%" seen and where its run now ends in the text.
    qsizetype i = 0, j = 0, star = -1, resume = 0;
    while (i < t.size()) {
        if (j < p.size() && p[j] == '%') {
            star = j++;
            resume = i;
        } else if (j < p.size() && (p[j] == '_' || p[j] == t[i])) {
            ++i;
            ++j;
        } else if (star >= 0) {
            j = star + 1;
            i = ++resume;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '%')
        ++j;
    return j == p.size();
}

int compareValues(const QVariant &a, const QVariant &b)
{
    const Val va = fromVariant(a), vb = fromVariant(b);
    if (isNull(va) || isNull(vb))
        return isNull(va) == isNull(vb) ? 0 : (isNull(va) ? -1 : 1);
    bool ok;
    const int c = compareVal(va, vb, &ok);
    return ok ? c : cmp3(kindRank(va), kindRank(vb));
}

// ---------------------------------------------------------------------------------------------
// Registry of global functions

namespace {
struct Registry {
    std::shared_mutex lock;
    NameRegistry<ExprFunction> functions{QStringLiteral("Function")};
};
Registry &registry()
{
    static Registry r;
    return r;
}
} // namespace

void registerFunction(const QString &name, ExprFunction fn, Registration how, std::source_location where)
{
    Registry &r = registry();
    std::unique_lock guard(r.lock);
    keepForPutBack(r.functions, name, [&r](const std::function<void()> &putBack) {
        std::unique_lock locked(r.lock);
        putBack();
    });
    r.functions.add(name, std::move(fn), how, registrationPlace(where));
}

bool hasFunction(const QString &name)
{
    Registry &r = registry();
    std::shared_lock guard(r.lock);
    return r.functions.contains(name);
}

ExprFunction findFunction(const QString &lowerName)
{
    Registry &r = registry();
    std::shared_lock guard(r.lock);
    const ExprFunction *f = r.functions.find(lowerName);
    return f ? *f : ExprFunction();
}

// ---------------------------------------------------------------------------------------------
// Cache

ExprCache::ExprCache() : d(std::make_unique<Data>()) {}
ExprCache::~ExprCache() = default;
void ExprCache::clear()
{
    d->columns.clear();
    d->aggregates.clear();
    d->running.clear();
}

// ---------------------------------------------------------------------------------------------
// Lexer and parser

namespace {

enum class Tk { End, Number, Text, Ident, ColNo, Literal, Sym };

struct Token {
    Tk kind = Tk::End;
    QString text;   // Ident: as written; Sym: the symbol; others: source text
    Val value;      // Number, Text, Literal
    int pos = 0;    // 1-based
};

struct SyntaxError {
    QString message;
};

[[noreturn]] void syntaxError(const QString &what, int pos)
{
    throw SyntaxError{QStringLiteral("Expression is not valid: %1 at %2").arg(what).arg(pos)};
}

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

int digitsAt(const QString &s, int i)
{
    int n = 0;
    while (i + n < s.size() && s[i + n].isDigit() && s[i + n].unicode() < 128)
        ++n;
    return n;
}

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i + 1;
        if (c.unicode() < 128 && c.isDigit()) {
            // A date literal 2024-01-31 or a time literal 10:30[:15[.5]] before a plain number.
            const int d1 = digitsAt(s, i);
            if (d1 == 4 && i + 4 < n && s[i + 4] == u'-') {
                const int d2 = digitsAt(s, i + 5);
                if (d2 >= 1 && d2 <= 2 && i + 5 + d2 < n && s[i + 5 + d2] == u'-') {
                    const int d3 = digitsAt(s, i + 6 + d2);
                    const int end = i + 6 + d2 + d3;
                    if (d3 >= 1 && d3 <= 2 && (end >= n || !isIdentChar(s[end]))) {
                        const QDate date(s.mid(i, 4).toInt(), s.mid(i + 5, d2).toInt(), s.mid(i + 6 + d2, d3).toInt());
                        if (!date.isValid())
                            syntaxError(QStringLiteral("invalid date '%1'").arg(s.mid(i, end - i)), t.pos);
                        t.kind = Tk::Literal;
                        t.value = date;
                        t.text = s.mid(i, end - i);
                        out.push_back(t);
                        i = end;
                        continue;
                    }
                }
            }
            if (d1 <= 2 && i + d1 < n && s[i + d1] == u':' && digitsAt(s, i + d1 + 1) == 2) {
                int end = i + d1 + 3;
                int sec = 0, ms = 0;
                if (end < n && s[end] == u':' && digitsAt(s, end + 1) == 2) {
                    sec = s.mid(end + 1, 2).toInt();
                    end += 3;
                    if (end < n && s[end] == u'.' && digitsAt(s, end + 1) > 0) {
                        const int f = digitsAt(s, end + 1);
                        ms = (s.mid(end + 1, std::min(f, 3)) + QStringLiteral("00")).left(3).toInt();
                        end += 1 + f;
                    }
                }
                const QTime time(s.mid(i, d1).toInt(), s.mid(i + d1 + 1, 2).toInt(), sec, ms);
                if (!time.isValid())
                    syntaxError(QStringLiteral("invalid time '%1'").arg(s.mid(i, end - i)), t.pos);
                t.kind = Tk::Literal;
                t.value = time;
                t.text = s.mid(i, end - i);
                out.push_back(t);
                i = end;
                continue;
            }
        }
        if ((c.unicode() < 128 && c.isDigit()) || (c == u'.' && digitsAt(s, i + 1) > 0)) {
            int j = i + digitsAt(s, i);
            if (j < n && s[j] == u'.')
                j += 1 + digitsAt(s, j + 1);
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (digitsAt(s, k) > 0)
                    j = k + digitsAt(s, k);
            }
            t.kind = Tk::Number;
            t.text = s.mid(i, j - i);
            const auto d = Decimal::parse(t.text);
            if (!d)
                syntaxError(QStringLiteral("invalid number '%1'").arg(t.text), t.pos);
            t.value = *d;
            out.push_back(t);
            i = j;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            QString text;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                const QChar ch = s[j];
                if (ch == c) {
                    closed = true;
                    ++j;
                    break;
                }
                if (ch == u'~' && j + 1 < n) {
                    const QChar e = s[j + 1];
                    switch (e.unicode()) {
                    case 't': text += u'\t'; break;
                    case 'n': text += u'\n'; break;
                    case 'r': text += u'\r'; break;
                    default: text += e; break;
                    }
                    j += 2;
                    continue;
                }
                text += ch;
                ++j;
            }
            if (!closed)
                syntaxError(QStringLiteral("unterminated text"), t.pos);
            t.kind = Tk::Text;
            t.value = text;
            t.text = s.mid(i, j - i);
            out.push_back(t);
            i = j;
            continue;
        }
        if (c == u'#' && digitsAt(s, i + 1) > 0) {
            const int d = digitsAt(s, i + 1);
            t.kind = Tk::ColNo;
            t.text = s.mid(i, d + 1);
            out.push_back(t);
            i += d + 1;
            continue;
        }
        if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentChar(s[j]))
                ++j;
            t.kind = Tk::Ident;
            t.text = s.mid(i, j - i);
            out.push_back(t);
            i = j;
            continue;
        }
        static const char *two[] = {"<>", "<=", ">=", "!="};
        bool done = false;
        for (const char *sym : two) {
            if (i + 1 < n && c == QLatin1Char(sym[0]) && s[i + 1] == QLatin1Char(sym[1])) {
                t.kind = Tk::Sym;
                t.text = QString::fromLatin1(sym, 2);
                if (t.text == QLatin1String("!="))
                    t.text = QStringLiteral("<>");
                out.push_back(t);
                i += 2;
                done = true;
                break;
            }
        }
        if (done)
            continue;
        if (QStringLiteral("+-*/^=<>(),").contains(c)) {
            t.kind = Tk::Sym;
            t.text = c;
            out.push_back(t);
            ++i;
            continue;
        }
        syntaxError(QStringLiteral("unexpected '%1'").arg(c), t.pos);
    }
    Token end;
    end.pos = n + 1;
    out.push_back(end);
    return out;
}

using NodeP = ExprNode::Ptr;

class Parser {
public:
    explicit Parser(std::vector<Token> toks) : m_t(std::move(toks)) {}

    NodeP parseAll()
    {
        NodeP n = parseOr();
        if (peek().kind != Tk::End)
            unexpected();
        return n;
    }

private:
    std::vector<Token> m_t;
    size_t m_i = 0;

    const Token &peek(size_t ahead = 0) const { return m_t[std::min(m_i + ahead, m_t.size() - 1)]; }
    const Token &next() { const Token &t = m_t[m_i]; if (m_i + 1 < m_t.size()) ++m_i; return t; }
    bool isSym(const char *s, size_t ahead = 0) const { const Token &t = peek(ahead); return t.kind == Tk::Sym && t.text == QLatin1String(s); }
    bool isWord(const char *w, size_t ahead = 0) const
    {
        const Token &t = peek(ahead);
        return t.kind == Tk::Ident && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    [[noreturn]] void unexpected() const
    {
        const Token &t = peek();
        if (t.kind == Tk::End)
            syntaxError(QStringLiteral("unexpected end of expression"), t.pos);
        syntaxError(QStringLiteral("unexpected '%1'").arg(t.text), t.pos);
    }
    void expectSym(const char *s)
    {
        if (!isSym(s))
            unexpected();
        next();
    }

    static std::unique_ptr<ExprNode> make(Op op, int pos, NodeP a = nullptr, NodeP b = nullptr)
    {
        static std::atomic<quint64> serial{0};
        auto n = std::make_unique<ExprNode>();
        n->id = ++serial;
        n->op = op;
        n->pos = pos;
        if (a)
            adopt(*n, std::move(a));
        if (b)
            adopt(*n, std::move(b));
        return n;
    }
    // A chain such as 1+1+1+... deepens the tree without deepening the parser: counted here.
    static void adopt(ExprNode &n, NodeP child)
    {
        if (child->depth >= n.depth) {
            n.depth = child->depth + 1;
            if (n.depth > MaxExprDepth)
                syntaxError(QStringLiteral("expression nested too deeply"), n.pos);
        }
        n.args.push_back(std::move(child));
    }

    // One level of the parser's own recursion (parentheses, arguments, signs, not).
    struct Nest {
        Parser &p;
        Nest(Parser &parser, int pos) : p(parser)
        {
            if (++p.m_nesting > MaxExprDepth) {
                --p.m_nesting;
                syntaxError(QStringLiteral("expression nested too deeply"), pos);
            }
        }
        ~Nest() { --p.m_nesting; }
    };
    int m_nesting = 0;

    NodeP parseOr()
    {
        const Nest nest(*this, peek().pos);
        NodeP l = parseAnd();
        while (isWord("or")) {
            const int pos = next().pos;
            l = make(Op::Or, pos, std::move(l), parseAnd());
        }
        return l;
    }
    NodeP parseAnd()
    {
        NodeP l = parseNot();
        while (isWord("and")) {
            const int pos = next().pos;
            l = make(Op::And, pos, std::move(l), parseNot());
        }
        return l;
    }
    NodeP parseNot()
    {
        if (isWord("not")) {
            const int pos = next().pos;
            const Nest nest(*this, pos);
            return make(Op::Not, pos, parseNot());
        }
        return parseCompare();
    }
    NodeP parseCompare()
    {
        NodeP l = parseAdd();
        for (;;) {
            Op op;
            if (isSym("=")) op = Op::Eq;
            else if (isSym("<>")) op = Op::Ne;
            else if (isSym("<")) op = Op::Lt;
            else if (isSym("<=")) op = Op::Le;
            else if (isSym(">")) op = Op::Gt;
            else if (isSym(">=")) op = Op::Ge;
            else if (isWord("like") || (isWord("not") && isWord("like", 1))) {
                const bool negated = isWord("not");
                const int pos = next().pos;
                if (negated)
                    next();
                l = make(negated ? Op::NotLike : Op::Like, pos, std::move(l), parseAdd());
                continue;
            } else if (isWord("in") || (isWord("not") && isWord("in", 1))) {
                const bool negated = isWord("not");
                const int pos = next().pos;
                if (negated)
                    next();
                auto n = make(negated ? Op::NotIn : Op::In, pos, std::move(l));
                expectSym("(");
                adopt(*n, parseOr());
                while (isSym(",")) {
                    next();
                    adopt(*n, parseOr());
                }
                expectSym(")");
                l = std::move(n);
                continue;
            } else
                return l;
            const int pos = next().pos;
            l = make(op, pos, std::move(l), parseAdd());
        }
    }
    NodeP parseAdd()
    {
        NodeP l = parseMul();
        while (isSym("+") || isSym("-")) {
            const Token &t = next();
            l = make(t.text == u'+' ? Op::Add : Op::Sub, t.pos, std::move(l), parseMul());
        }
        return l;
    }
    NodeP parseMul()
    {
        NodeP l = parsePow();
        while (isSym("*") || isSym("/")) {
            const Token &t = next();
            l = make(t.text == u'*' ? Op::Mul : Op::Div, t.pos, std::move(l), parsePow());
        }
        return l;
    }
    NodeP parsePow()
    {
        NodeP l = parseUnary();
        while (isSym("^")) {
            const int pos = next().pos;
            l = make(Op::Pow, pos, std::move(l), parseUnary());
        }
        return l;
    }
    NodeP parseUnary()
    {
        if (isSym("-")) {
            const int pos = next().pos;
            const Nest nest(*this, pos);
            return make(Op::Neg, pos, parseUnary());
        }
        if (isSym("+")) {
            const Nest nest(*this, next().pos);
            return parseUnary();
        }
        return parsePrimary();
    }
    NodeP parsePrimary()
    {
        const Token &t = peek();
        switch (t.kind) {
        case Tk::Number: case Tk::Text: case Tk::Literal: {
            auto n = make(Op::Literal, t.pos);
            n->literal = t.value;
            next();
            return n;
        }
        case Tk::ColNo: {
            auto n = make(Op::ColumnNo, t.pos);
            n->number = t.text.mid(1).toInt();
            n->name = t.text;
            next();
            return n;
        }
        case Tk::Ident: {
            if (isWord("true") || isWord("false")) {
                auto n = make(Op::Literal, t.pos);
                n->literal = isWord("true");
                next();
                return n;
            }
            static const char *reserved[] = {"and", "or", "not", "for", "in", "like", "when", "then", "else", "distinct"};
            for (const char *w : reserved)
                if (isWord(w))
                    unexpected();
            if (isSym("(", 1))
                return parseCall();
            auto n = make(Op::Column, t.pos);
            n->name = t.text;
            next();
            return n;
        }
        case Tk::Sym:
            if (isSym("(")) {
                next();
                NodeP n = parseOr();
                expectSym(")");
                return n;
            }
            break;
        case Tk::End:
            break;
        }
        unexpected();
    }

    NodeP parseCall()
    {
        const Token name = next();
        const QString lower = name.text.toLower();
        next(); // (
        if (lower == QLatin1String("case"))
            return parseCase(name.pos);

        auto n = make(Op::Call, name.pos);
        n->name = lower;
        bool hasFor = false;
        if (!isSym(")")) {
            for (;;) {
                adopt(*n, parseOr());
                if (isWord("for")) {
                    hasFor = true;
                    parseFor(*n);
                    break;
                }
                if (!isSym(","))
                    break;
                next();
            }
        }
        expectSym(")");

        static const QHash<QString, Agg> aggs = {
            {QStringLiteral("sum"), Agg::Sum}, {QStringLiteral("avg"), Agg::Avg},
            {QStringLiteral("count"), Agg::Count}, {QStringLiteral("max"), Agg::Max},
            {QStringLiteral("min"), Agg::Min}, {QStringLiteral("first"), Agg::First},
            {QStringLiteral("last"), Agg::Last}, {QStringLiteral("cumulativesum"), Agg::CumulativeSum},
        };
        const auto agg = aggs.constFind(lower);
        const bool scalarMinMax = (agg != aggs.constEnd()) && (*agg == Agg::Max || *agg == Agg::Min)
                                  && !hasFor && n->args.size() >= 2;
        if (agg != aggs.constEnd() && !scalarMinMax) {
            if (n->args.size() - n->distinctKeys != 1)
                syntaxError(QStringLiteral("wrong number of arguments for '%1'").arg(name.text), name.pos);
            if (*agg == Agg::CumulativeSum && (n->range == AggRange::Page || n->distinct))
                syntaxError(QStringLiteral("'%1' counts over all rows or a group only").arg(name.text), name.pos);
            n->op = Op::Aggregate;
            n->agg = *agg;
            return n;
        }
        if (hasFor)
            syntaxError(QStringLiteral("'%1' is no aggregate function").arg(name.text), name.pos);
        if (const Builtin *b = findBuiltin(lower)) {
            const int argc = int(n->args.size());
            if (argc < b->minArgs || argc > b->maxArgs)
                syntaxError(QStringLiteral("wrong number of arguments for '%1'").arg(name.text), name.pos);
            if (b->fn == Fn::LookupDisplay && n->args[0]->op != Op::Column && n->args[0]->op != Op::ColumnNo)
                syntaxError(QStringLiteral("'%1' needs a column").arg(name.text), n->args[0]->pos);
            n->fn = b->fn;
        }
        return n;
    }

    // for all | for group N | for page | for crosstab, then optionally distinct [key, ...]
    void parseFor(ExprNode &n)
    {
        next(); // for
        if (isWord("all"))
            n.range = AggRange::All;
        else if (isWord("page"))
            n.range = AggRange::Page;
        else if (isWord("crosstab"))
            n.range = AggRange::Crosstab;
        else if (isWord("group")) {
            next();
            const Token &lv = peek();
            const auto d = lv.kind == Tk::Number ? std::get<Decimal>(lv.value) : Decimal(0);
            if (lv.kind != Tk::Number || d.scale() != 0 || d.sign() <= 0)
                unexpected();
            n.range = AggRange::Group;
            n.number = int(d.toLongLong());
        } else
            unexpected();
        next();
        if (isWord("distinct")) {
            next();
            n.distinct = true;
            if (!isSym(")")) {
                for (;;) {
                    adopt(n, parseOr());
                    ++n.distinctKeys;
                    if (!isSym(","))
                        break;
                    next();
                }
            }
        }
    }

    // case(x when a then b when c, d then e else f)
    NodeP parseCase(int pos)
    {
        auto n = make(Op::Case, pos);
        adopt(*n, parseOr());
        if (!isWord("when"))
            unexpected();
        while (isWord("when")) {
            next();
            int count = 0;
            for (;;) {
                adopt(*n, parseOr());
                ++count;
                if (!isSym(","))
                    break;
                next();
            }
            if (!isWord("then"))
                unexpected();
            next();
            adopt(*n, parseOr());
            n->whenCounts.push_back(count);
        }
        if (isWord("else")) {
            next();
            adopt(*n, parseOr());
            n->hasElse = true;
        }
        expectSym(")");
        return n;
    }
};

void collectNames(const ExprNode &n, QStringList &out)
{
    if (n.op == Op::Column && !out.contains(n.name, Qt::CaseInsensitive))
        out << n.name;
    for (const auto &a : n.args)
        collectNames(*a, out);
}

bool containsAggregate(const ExprNode &n)
{
    if (n.op == Op::Aggregate || (n.op == Op::Call && n.fn == Fn::CrosstabSum))
        return true;
    for (const auto &a : n.args)
        if (containsAggregate(*a))
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Plan: the usual filter, comparisons of columns with constants (and a column in a list of them)
// joined by and/or/not, as a flat list of steps that reads cells in place. Its results, nulls and
// faults are those of Eval.

struct ExprPlan {
    struct Step {
        Op op = Op::And;                   // And, Or, Not, a comparison Eq..Ge, In or NotIn
        int a = -1, b = -1;                // operand steps of And, Or, Not
        const ExprNode *column = nullptr;  // comparison: the column or #n
        const Val *literal = nullptr;      // comparison: the constant, never null
        bool swapped = false;              // the constant is on the left
        const ExprNode *list = nullptr;    // In, NotIn: the node, its constants after the column
    };
    std::shared_ptr<const ExprNode> root;  // owns what the steps point to
    std::vector<Step> steps;               // operands before their step; the last is the whole
};

namespace {

bool isComparison(Op op)
{
    return op == Op::Eq || op == Op::Ne || op == Op::Lt || op == Op::Le || op == Op::Gt || op == Op::Ge;
}

bool isColumn(const ExprNode &n) { return n.op == Op::Column || n.op == Op::ColumnNo; }
bool isConstant(const ExprNode &n) { return n.op == Op::Literal && !isNull(n.literal); }

// Index of the step for `n`, or -1 when `n` is not of the planned shape.
int addStep(ExprPlan &p, const ExprNode &n)
{
    ExprPlan::Step s;
    s.op = n.op;
    if (n.op == Op::And || n.op == Op::Or || n.op == Op::Not) {
        s.a = addStep(p, *n.args[0]);
        if (s.a < 0)
            return -1;
        if (n.op != Op::Not && (s.b = addStep(p, *n.args[1])) < 0)
            return -1;
    } else if ((n.op == Op::In || n.op == Op::NotIn) && n.args.size() >= 2 && isColumn(*n.args[0])) {
        for (size_t k = 1; k < n.args.size(); ++k)
            if (!isConstant(*n.args[k]))
                return -1;
        s.column = n.args[0].get();
        s.literal = &n.args[1]->literal;
        s.list = &n;
    } else if (isComparison(n.op)) {
        const ExprNode &l = *n.args[0], &r = *n.args[1];
        if (isColumn(l) && isConstant(r)) {
            s.column = &l;
            s.literal = &r.literal;
        } else if (isConstant(l) && isColumn(r)) {
            s.column = &r;
            s.literal = &l.literal;
            s.swapped = true;
        } else {
            return -1;
        }
    } else {
        return -1;
    }
    p.steps.push_back(s);
    return int(p.steps.size()) - 1;
}

std::shared_ptr<const ExprPlan> makePlan(const std::shared_ptr<const ExprNode> &root)
{
    auto p = std::make_shared<ExprPlan>();
    p->root = root;
    if (!root || addStep(*p, *root) < 0)
        return nullptr;
    return p;
}

enum class Tri : char { Null, False, True };

// Runs of a plan over rows: `columns` holds the resolved index of each comparison step (0: unknown).
struct PlanRun {
    const ExprPlan &plan;
    const ExprContext &ctx;
    const int *columns;
    bool fault = false;
    // Per step, its number constant at the scale of the cells last met, when that is exact:
    // a column keeps one scale, so most rows compare coefficients only.
    struct Scaled {
        int scale = -1;
        bool exact = false;
        __int128 coefficient = 0;
    };
    QVarLengthArray<Scaled, 8> scaled;
    const int stored;                   // columns 1..stored are found in rowCells()
    const QVariant *cells = nullptr;    // the current row's, when the context keeps them so

    PlanRun(const ExprPlan &p, const ExprContext &c, const int *cols)
        : plan(p), ctx(c), columns(cols), scaled(qsizetype(p.steps.size())), stored(c.storedColumns())
    {
    }

    const QVariant *cell(int column, int row) const
    {
        return cells && column <= stored ? cells + (column - 1) : ctx.cellRef(column, row);
    }

    bool passes(int row)
    {
        fault = false;
        cells = ctx.rowCells(row);
        return run(int(plan.steps.size()) - 1, row) == Tri::True && !fault;
    }

    Tri run(int i, int row)
    {
        const ExprPlan::Step &s = plan.steps[size_t(i)];
        switch (s.op) {
        case Op::And: {
            const Tri a = run(s.a, row);
            if (a == Tri::False)
                return Tri::False;
            const Tri b = run(s.b, row);
            if (b == Tri::False)
                return Tri::False;
            return a == Tri::Null || b == Tri::Null ? Tri::Null : Tri::True;
        }
        case Op::Or: {
            const Tri a = run(s.a, row);
            if (a == Tri::True)
                return Tri::True;
            const Tri b = run(s.b, row);
            if (b == Tri::True)
                return Tri::True;
            return a == Tri::Null || b == Tri::Null ? Tri::Null : Tri::False;
        }
        case Op::Not: {
            const Tri a = run(s.a, row);
            return a == Tri::Null ? Tri::Null : (a == Tri::True ? Tri::False : Tri::True);
        }
        case Op::In:
        case Op::NotIn:
            return member(s, i, row);
        default:
            return compare(s, i, row);
        }
    }

    Tri compare(const ExprPlan::Step &s, int i, int row)
    {
        const int idx = columns[i];
        if (idx <= 0) {
            fault = true;
            return Tri::Null;
        }
        const QVariant *p = cell(idx, row);
        if (!p)
            return computed(s, idx, row);
        return compareCell(s, *p, scaled[i]);
    }

    // As Eval: a null cell is null; the constants in turn until one is equal, a fault stopping it.
    Tri member(const ExprPlan::Step &s, int i, int row)
    {
        const int idx = columns[i];
        if (idx <= 0) {
            fault = true;
            return Tri::Null;
        }
        QVariant copied;
        const QVariant *p = cell(idx, row);
        if (!p) {
            copied = ctx.columnValue(idx, row);
            p = &copied;
        }
        ExprPlan::Step equal = s;
        equal.op = Op::Eq;
        bool found = false;
        for (size_t k = 1; k < s.list->args.size() && !found; ++k) {
            equal.literal = &s.list->args[k]->literal;
            Scaled once;
            const Tri t = compareCell(equal, *p, once);
            if (t == Tri::Null)
                return Tri::Null;
            found = t == Tri::True;
        }
        return found == (s.op == Op::In) ? Tri::True : Tri::False;
    }

    Tri compareCell(const ExprPlan::Step &s, const QVariant &cell, Scaled &k)
    {
        // Numbers and texts straight from the cell; the rest as Eval does it.
        static const int decimalId = qMetaTypeId<Decimal>();
        const QVariant::Private &d = cell.data_ptr();
        const int type = d.typeId();
        int c;
        if (type == decimalId && !d.is_null && std::holds_alternative<Decimal>(*s.literal)) {
            c = compareDecimal(*static_cast<const Decimal *>(d.storage()), std::get<Decimal>(*s.literal), k);
        } else if (type == QMetaType::QString && !d.is_null && std::holds_alternative<QString>(*s.literal)) {
            c = compareText(*static_cast<const QString *>(d.storage()), std::get<QString>(*s.literal));
        } else {
            return compareValue(s, cell);
        }
        return outcome(s.op, s.swapped ? -c : c);
    }

    static int compareDecimal(const Decimal &x, const Decimal &y, Scaled &k)
    {
        if (x.scale() != k.scale) {
            k.scale = x.scale();
            k.exact = atScale(y, x.scale(), k.coefficient);
        }
        if (k.exact)
            return x.coefficient() < k.coefficient ? -1 : (x.coefficient() > k.coefficient ? 1 : 0);
        const auto o = x <=> y;
        return o < 0 ? -1 : (o > 0 ? 1 : 0);
    }

    // The coefficient of `y` at `scale`, when it is exactly that value.
    static bool atScale(const Decimal &y, int scale, __int128 &out)
    {
        __int128 c = y.coefficient();
        for (int s = y.scale(); s < scale; ++s)
            if (__builtin_mul_overflow(c, __int128(10), &c))
                return false;
        for (int s = y.scale(); s > scale; --s) {
            if (c % 10 != 0)
                return false;
            c /= 10;
        }
        out = c;
        return true;
    }

    Q_NEVER_INLINE Tri computed(const ExprPlan::Step &s, int idx, int row)
    {
        return compareValue(s, ctx.columnValue(idx, row));
    }

    Q_NEVER_INLINE Tri compareValue(const ExprPlan::Step &s, const QVariant &v)
    {
        const Val x = fromVariant(v);
        if (isNull(x))
            return Tri::Null;
        bool ok;
        const int c = s.swapped ? compareVal(*s.literal, x, &ok) : compareVal(x, *s.literal, &ok);
        if (!ok) {
            fault = true;
            return Tri::Null;
        }
        return outcome(s.op, c);
    }

    static Tri outcome(Op op, int c)
    {
        bool r;
        switch (op) {
        case Op::Eq: r = c == 0; break;
        case Op::Ne: r = c != 0; break;
        case Op::Lt: r = c < 0; break;
        case Op::Le: r = c <= 0; break;
        case Op::Gt: r = c > 0; break;
        default: r = c >= 0; break;
        }
        return r ? Tri::True : Tri::False;
    }
};

// The column index of each comparison step of `plan`, as Eval resolves them.
QVarLengthArray<int, 8> resolve(const ExprPlan &plan, Eval &e)
{
    QVarLengthArray<int, 8> columns(qsizetype(plan.steps.size()), 0);
    for (size_t i = 0; i < plan.steps.size(); ++i)
        if (plan.steps[i].column)
            columns[qsizetype(i)] = e.columnOf(*plan.steps[i].column);
    return columns;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Expression

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(const Expression &) = default;
Expression &Expression::operator=(const Expression &) = default;
Expression::Expression(Expression &&) noexcept = default;
Expression &Expression::operator=(Expression &&) noexcept = default;

Expression Expression::parse(const QString &text, QString *error)
{
    Expression e;
    e.m_text = text;
    try {
        Parser p(tokenize(text));
        e.m_root = p.parseAll();
        e.m_plan = makePlan(e.m_root);
        if (error)
            error->clear();
    } catch (const SyntaxError &err) {
        if (error)
            *error = err.message;
    }
    return e;
}

bool Expression::isValid() const { return m_root != nullptr; }
QString Expression::text() const { return m_text; }

QString Expression::literal(const QString &value)
{
    QString s = value;
    s.replace(QLatin1Char('~'), QStringLiteral("~~"));
    s.replace(QLatin1Char('\''), QStringLiteral("~'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QVariant Expression::evaluate(const ExprContext &ctx, int row, QString *error) const
{
    if (!m_root) {
        if (error)
            *error = QStringLiteral("Expression is not valid");
        return {};
    }
    ExprCache *cache = ctx.exprCache();
    Eval e{ctx, cache ? &cache->data() : nullptr, {}};
    Val v = e.eval(*m_root, row);
    if (error)
        *error = e.error;
    if (!e.error.isEmpty())
        return {};
    return toVariant(v);
}

bool Expression::test(const ExprContext &ctx, int row) const
{
    if (!m_root)
        return false;
    ExprCache *cache = ctx.exprCache();
    Eval e{ctx, cache ? &cache->data() : nullptr, {}};
    if (m_plan) {
        const auto columns = resolve(*m_plan, e);
        return PlanRun(*m_plan, ctx, columns.constData()).passes(row);
    }
    const Val v = e.eval(*m_root, row);
    const bool *b = std::get_if<bool>(&v);
    return e.error.isEmpty() && b && *b;
}

std::vector<char> Expression::testRows(const ExprContext &ctx, int first, int last) const
{
    std::vector<char> pass(size_t(std::max(0, last - first + 1)), 0);
    if (!m_root || pass.empty())
        return pass;
    if (!m_plan) {
        for (size_t i = 0; i < pass.size(); ++i)
            pass[i] = test(ctx, first + int(i));
        return pass;
    }
    ExprCache *cache = ctx.exprCache();
    Eval e{ctx, cache ? &cache->data() : nullptr, {}};
    const auto columns = resolve(*m_plan, e);
    // No prefetching by hand: a retrieve puts its rows' cells in blocks in row order, which the
    // processor streams by itself; fetching ahead measured twice as slow over 100,000 rows.
    PlanRun run(*m_plan, ctx, columns.constData());
    for (size_t i = 0; i < pass.size(); ++i)
        pass[i] = run.passes(first + int(i));
    return pass;
}

QStringList Expression::referencedNames() const
{
    QStringList out;
    if (m_root)
        collectNames(*m_root, out);
    return out;
}

namespace {

void collectUnknownCalls(const ExprNode &n, QStringList &out)
{
    if (n.op == Op::Call && n.fn == Fn::Global && !hasFunction(n.name) && !out.contains(n.name))
        out << n.name;
    for (const auto &a : n.args)
        collectUnknownCalls(*a, out);
}

QString kindOf(const ExprNode &n, const std::function<QString(const QString &)> &nameKind)
{
    auto arg = [&](size_t i) { return i < n.args.size() ? kindOf(*n.args[i], nameKind) : QString(); };
    switch (n.op) {
    case Op::Literal:
        switch (n.literal.index()) {
        case 1: return QStringLiteral("boolean");
        case 2: return QStringLiteral("number");
        case 3: return QStringLiteral("string");
        case 4: return QStringLiteral("date");
        case 5: return QStringLiteral("time");
        case 6: return QStringLiteral("datetime");
        default: return QString();
        }
    case Op::Column: return nameKind ? nameKind(n.name) : QString();
    case Op::ColumnNo: return QString();
    case Op::Neg: case Op::Sub: case Op::Mul: case Op::Div: case Op::Pow:
        return QStringLiteral("number");
    case Op::Add: {
        const QString a = arg(0), b = arg(1);
        return a == u"string" || b == u"string" ? QStringLiteral("string") : QStringLiteral("number");
    }
    case Op::Not: case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge:
    case Op::In: case Op::NotIn: case Op::Like: case Op::NotLike: case Op::And: case Op::Or:
        return QStringLiteral("boolean");
    case Op::Aggregate:
        return n.agg == Agg::Sum || n.agg == Agg::Avg || n.agg == Agg::Count || n.agg == Agg::CumulativeSum
            ? QStringLiteral("number") : arg(0);
    case Op::Case:
        return n.args.size() > 2 ? arg(2) : QString();
    case Op::Call:
        break;
    }
    switch (n.fn) {
    case Fn::If: {
        const QString a = arg(1);
        return a.isEmpty() ? arg(2) : a;
    }
    case Fn::Max: case Fn::Min:
        return arg(0);
    case Fn::IsNull: case Fn::IsNumber: case Fn::IsDate: case Fn::Match: case Fn::IsRowNew:
    case Fn::IsRowModified: case Fn::IsSelected:
        return QStringLiteral("boolean");
    case Fn::String: case Fn::Left: case Fn::Right: case Fn::Mid: case Fn::Trim: case Fn::LeftTrim:
    case Fn::RightTrim: case Fn::Upper: case Fn::Lower: case Fn::Fill: case Fn::Space: case Fn::Replace:
    case Fn::DayName: case Fn::Char: case Fn::Describe: case Fn::LookupDisplay: case Fn::Bitmap:
        return QStringLiteral("string");
    case Fn::Date: case Fn::Today: case Fn::RelativeDate:
        return QStringLiteral("date");
    case Fn::DateTime: case Fn::Now:
        return QStringLiteral("datetime");
    case Fn::Time: case Fn::RelativeTime:
        return QStringLiteral("time");
    case Fn::Global:
        return QString();
    default:
        return QStringLiteral("number");
    }
}

} // namespace

QStringList Expression::unknownFunctions() const
{
    QStringList out;
    if (m_root)
        collectUnknownCalls(*m_root, out);
    return out;
}

QString Expression::resultKind(const std::function<QString(const QString &)> &nameKind) const
{
    return m_root ? kindOf(*m_root, nameKind) : QString();
}

bool Expression::hasAggregate() const { return m_root && containsAggregate(*m_root); }

// ---------------------------------------------------------------------------------------------
// Evaluation of operators; functions and aggregates are in ExprFunctions.cpp

Val Eval::fail(const QString &message)
{
    if (error.isEmpty())
        error = message;
    return {};
}

bool Eval::compare(const Val &a, const Val &b, int &result)
{
    bool ok;
    result = compareVal(a, b, &ok);
    if (!ok)
        fail(QStringLiteral("cannot compare a %1 with a %2").arg(valueKindName(a), valueKindName(b)));
    return ok;
}

int Eval::columnOf(const ExprNode &n)
{
    if (n.op == Op::ColumnNo)
        return n.number;
    if (cache) {
        const auto it = cache->columns.find(n.id);
        if (it != cache->columns.end())
            return it->second;
    }
    const int idx = ctx.columnIndex(n.name);
    if (cache)
        cache->columns.emplace(n.id, idx);
    return idx;
}

namespace {

Val power(const Decimal &base, const Decimal &exp, Eval &e)
{
    const Decimal whole = exp.normalized();
    if (whole.scale() == 0 && whole.abs() <= Decimal(4096)) {
        long long k = whole.abs().toLongLong();
        Decimal result(1), b = base;
        try {
            while (k > 0) {
                if (k & 1)
                    result *= b;
                k >>= 1;
                if (k)
                    b *= b;
            }
        } catch (const std::overflow_error &) {
            // The reciprocal of a power beyond the range lies below the quotient's last decimal.
            if (whole.isNegative())
                return Decimal(0);
            throw;
        }
        if (whole.isNegative()) {
            if (result.isZero())
                return e.fail(QStringLiteral("division by zero"));
            return Decimal(1) / result;
        }
        return result;
    }
    const double r = std::pow(base.toDouble(), exp.toDouble());
    if (!std::isfinite(r))
        return e.fail(QStringLiteral("invalid power"));
    return Decimal::fromDouble(r);
}

} // namespace

// Decimal arithmetic throws on overflow; the node where it happened turns it into a fault.
Val Eval::eval(const ExprNode &n, int row)
try {
    switch (n.op) {
    case Op::Literal:
        return n.literal;
    case Op::Column:
    case Op::ColumnNo: {
        const int idx = columnOf(n);
        if (idx <= 0)
            return fail(QStringLiteral("Unknown column '%1'").arg(n.name));
        QVariant slot;
        return fromVariant(cell(idx, row, slot));
    }
    case Op::Neg: {
        const Val v = eval(*n.args[0], row);
        if (isNull(v))
            return {};
        if (auto d = std::get_if<Decimal>(&v))
            return -*d;
        return fail(QStringLiteral("cannot negate a %1").arg(valueKindName(v)));
    }
    case Op::Not: {
        const Val v = eval(*n.args[0], row);
        if (isNull(v))
            return {};
        return !truthy(v);
    }
    case Op::And: {
        const Val a = eval(*n.args[0], row);
        if (!isNull(a) && !truthy(a))
            return false;
        const Val b = eval(*n.args[1], row);
        if (!isNull(b) && !truthy(b))
            return false;
        if (isNull(a) || isNull(b))
            return {};
        return true;
    }
    case Op::Or: {
        const Val a = eval(*n.args[0], row);
        if (truthy(a))
            return true;
        const Val b = eval(*n.args[1], row);
        if (truthy(b))
            return true;
        if (isNull(a) || isNull(b))
            return {};
        return false;
    }
    case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: case Op::Pow: {
        Val sa, sb;
        const Val &a = operand(*n.args[0], row, sa);
        const Val &b = operand(*n.args[1], row, sb);
        if (isNull(a) || isNull(b))
            return {};
        const Decimal *x = std::get_if<Decimal>(&a);
        const Decimal *y = std::get_if<Decimal>(&b);
        if (n.op == Op::Add && !x) {
            const QString *s = std::get_if<QString>(&a);
            const QString *t = std::get_if<QString>(&b);
            if (s && t) {
                if (s->size() + t->size() > MaxExprText)
                    return fail(QStringLiteral("text longer than %1 characters at %2").arg(MaxExprText).arg(n.pos));
                return *s + *t;
            }
        }
        if (!x || !y)
            return fail(QStringLiteral("cannot combine a %1 and a %2").arg(valueKindName(a), valueKindName(b)));
        switch (n.op) {
        case Op::Add: return *x + *y;
        case Op::Sub: return *x - *y;
        case Op::Mul: return *x * *y;
        case Op::Div:
            if (y->isZero())
                return fail(QStringLiteral("division by zero"));
            return *x / *y;
        default: return power(*x, *y, *this);
        }
    }
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge: {
        Val sa, sb;
        const Val &a = operand(*n.args[0], row, sa);
        const Val &b = operand(*n.args[1], row, sb);
        if (isNull(a) || isNull(b))
            return {};
        int c;
        if (!compare(a, b, c))
            return {};
        switch (n.op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Le: return c <= 0;
        case Op::Gt: return c > 0;
        default: return c >= 0;
        }
    }
    case Op::Like: case Op::NotLike: {
        Val sa, sb;
        const Val &a = operand(*n.args[0], row, sa);
        const Val &b = operand(*n.args[1], row, sb);
        if (isNull(a) || isNull(b))
            return {};
        const bool hit = likeMatch(generalText(a), generalText(b));
        return n.op == Op::Like ? hit : !hit;
    }
    case Op::In: case Op::NotIn: {
        const Val a = eval(*n.args[0], row);
        if (isNull(a))
            return {};
        bool found = false;
        for (size_t i = 1; i < n.args.size() && !found; ++i) {
            Val sb;
            const Val &b = operand(*n.args[i], row, sb);
            if (isNull(b))
                continue;
            int c;
            if (!compare(a, b, c))
                return {};
            found = c == 0;
        }
        return n.op == Op::In ? found : !found;
    }
    case Op::Case: {
        const Val x = eval(*n.args[0], row);
        size_t i = 1;
        for (int count : n.whenCounts) {
            bool hit = false;
            for (int k = 0; k < count; ++k) {
                const Val v = eval(*n.args[i + k], row);
                if (isNull(x) || isNull(v))
                    continue;
                bool ok;
                if (compareVal(x, v, &ok) == 0 && ok) {
                    hit = true;
                    break;
                }
            }
            if (hit)
                return eval(*n.args[i + count], row);
            i += count + 1;
        }
        return n.hasElse ? eval(*n.args[i], row) : Val();
    }
    case Op::Call:
        return call(n, row);
    case Op::Aggregate:
        return aggregate(n, row);
    }
    return {};
} catch (const std::overflow_error &) {
    return fail(QStringLiteral("number out of range at %1").arg(n.pos));
} catch (const std::domain_error &) {
    return fail(QStringLiteral("division by zero at %1").arg(n.pos));
}

} // namespace vq::dw
