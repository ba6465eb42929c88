#include "runtime/db/AmountLimits.h"

#include "runtime/db/Backend.h"
#include "runtime/db/CodeColumns.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace vq {

namespace {

constexpr int MaxStatements = 1024;

struct Token {
    enum Kind { Word, Name, Param, Punct, Other } kind;
    QString text;     // a word or name in lower case, a punctuation character
    int param = -1;   // the parameter's place among the statement's values
};

bool wordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

QString unquoted(QStringView name)
{
    if (name.size() < 2)
        return name.toString().toLower();
    const QChar open = name.front();
    const QChar close = open == u'[' ? QChar(u']') : open;
    QString inner = name.mid(1, name.size() - 2).toString();
    if (open != u'[')
        inner.replace(QString(2, close), QString(close));
    return inner.toLower();
}

// The statement's tokens, with each "?" numbered as the backend numbers its values; false on a
// parameter of another form (?NNN, :name), whose numbering this does not follow.
bool tokens(const QString &sql, SqlReading reading, QVector<Token> &out)
{
    int params = 0;
    for (const SqlPiece &p : sqlPieces(sql, reading)) {
        const QStringView text = QStringView(sql).mid(p.start, p.end - p.start);
        switch (p.kind) {
        case SqlPiece::Comment:
            continue;
        case SqlPiece::Literal:
            out.append(Token{Token::Other, QString()});
            continue;
        case SqlPiece::Name:
            out.append(Token{Token::Name, unquoted(text)});
            continue;
        case SqlPiece::Parameter:
            if (text != u"?")
                return false;
            out.append(Token{Token::Param, QString(), params++});
            continue;
        case SqlPiece::Code:
            break;
        }
        for (qsizetype i = 0; i < text.size();) {
            const QChar c = text[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == u'?') {
                out.append(Token{Token::Param, QString(), params++});
                ++i;
            } else if (wordChar(c)) {
                qsizetype j = i;
                while (j < text.size() && wordChar(text[j]))
                    ++j;
                out.append(Token{Token::Word, text.mid(i, j - i).toString().toLower()});
                i = j;
            } else {
                out.append(Token{Token::Punct, QString(c)});
                ++i;
            }
        }
    }
    return true;
}

class Reader {
public:
    explicit Reader(const QVector<Token> &t) : m_t(t) {}
    bool atEnd() const { return m_i >= m_t.size(); }
    const Token *peek() const { return atEnd() ? nullptr : &m_t[m_i]; }
    bool word(const char *w)
    {
        if (const Token *t = peek(); t && t->kind == Token::Word && t->text == QLatin1String(w)) {
            ++m_i;
            return true;
        }
        return false;
    }
    bool punct(char c)
    {
        if (!isPunct(c))
            return false;
        ++m_i;
        return true;
    }
    bool isPunct(char c) const
    {
        const Token *t = peek();
        return t && t->kind == Token::Punct && t->text.size() == 1 && t->text[0] == QLatin1Char(c);
    }
    // A plain or quoted name, not qualified by a schema.
    std::optional<QString> name()
    {
        const Token *t = peek();
        if (!t || (t->kind != Token::Word && t->kind != Token::Name))
            return std::nullopt;
        ++m_i;
        if (isPunct('.'))
            return std::nullopt;
        return t->text;
    }
    // The tokens of one item up to a ',' or ')' outside parentheses, or a word of `stops` there;
    // the parameter when the item is that alone, else -1. Leaves the reader at what ended it.
    int item(std::initializer_list<const char *> stops = {})
    {
        int depth = 0, count = 0, param = -1;
        for (; !atEnd(); ++m_i) {
            const Token &t = m_t[m_i];
            if (t.kind == Token::Punct && depth == 0 && (t.text == u"," || t.text == u")" || t.text == u";"))
                break;
            if (t.kind == Token::Word && depth == 0
                && std::any_of(stops.begin(), stops.end(), [&](const char *s) { return t.text == QLatin1String(s); }))
                break;
            if (t.kind == Token::Punct && t.text == u"(")
                ++depth;
            else if (t.kind == Token::Punct && t.text == u")")
                --depth;
            ++count;
            if (t.kind == Token::Param)
                param = t.param;
        }
        return count == 1 ? param : -1;
    }

private:
    const QVector<Token> &m_t;
    qsizetype m_i = 0;
};

// A column of the table's primary key or of a unique index holds a code, a name (…mc) aside.
bool isKeyCode(const QString &column, bool keyed)
{
    return keyed && !column.endsWith(QLatin1String("mc"), Qt::CaseInsensitive);
}

} // namespace

Decimal AmountLimits::largest(int precision, int scale)
{
    const int digits = std::min(precision, ExactDigits);
    __int128 coefficient = 1;
    for (int i = 0; i < digits; ++i)
        coefficient *= 10;
    return Decimal::fromRaw(coefficient - 1, scale);
}

AmountLimits::Stored AmountLimits::storedValues(const QString &sql, SqlReading reading)
{
    Stored out;
    QVector<Token> toks;
    if (!tokens(sql, reading, toks))
        return out;
    Reader r(toks);
    auto add = [&](int param, const QStringList &columns, int k) {
        if (param < 0)
            return;
        if (columns.isEmpty())
            out.targets.push_back({param, QString(), k});
        else if (k < columns.size())
            out.targets.push_back({param, columns[k], k});
    };
    if (r.word("insert")) {
        if (!r.word("into"))
            return {};
        const auto table = r.name();
        if (!table)
            return {};
        QStringList columns;
        if (r.punct('(')) {
            do {
                const auto c = r.name();
                if (!c)
                    return {};
                columns << *c;
            } while (r.punct(','));
            if (!r.punct(')'))
                return {};
        }
        out.table = *table;
        if (r.word("values")) {
            while (r.punct('(')) {
                int k = 0;
                do
                    add(r.item(), columns, k++);
                while (r.punct(','));
                if (!r.punct(')') || !r.punct(','))
                    break;
            }
        } else if (r.word("select")) {
            if (!r.word("distinct"))
                r.word("all");
            int k = 0;
            do
                add(r.item({"from", "where", "group", "having", "order", "limit", "union", "except", "intersect", "window"}),
                    columns, k++);
            while (r.punct(','));
        }
    } else if (r.word("update")) {
        const auto table = r.name();
        if (!table)
            return {};
        if (r.word("as") && !r.name())
            return {};
        if (!r.word("set")) {
            // An alias without "as" (PostgreSQL).
            if (!r.name() || !r.word("set"))
                return {};
        }
        out.table = *table;
        do {
            const auto column = r.name();
            if (!column || !r.punct('='))
                break;
            add(r.item({"where", "from", "returning"}), {*column}, 0);
        } while (r.punct(','));
    }
    if (out.targets.empty())
        out.table.clear();
    return out;
}

const AmountLimits::Table *AmountLimits::table(Backend &backend, Dbms dbms, const QString &name)
{
    if (auto it = m_tables.constFind(name); it != m_tables.constEnd())
        return &*it;
    // The table the statement's own name finds: by the search path on PostgreSQL.
    const QString sql = dbms == Dbms::PostgreSQL
                            ? QStringLiteral("select a.attname, format_type(a.atttypid, a.atttypmod), "
                                             "exists (select 1 from pg_index i where i.indrelid = a.attrelid "
                                             "and (i.indisprimary or i.indisunique) and a.attnum = any(i.indkey)) from pg_attribute a "
                                             "where a.attrelid = to_regclass(?) and a.attnum > 0 and not a.attisdropped "
                                             "order by a.attnum")
                            : QStringLiteral("select p.name, p.type, p.pk > 0 or exists (select 1 from pragma_index_list(?) l "
                                             "join pragma_index_info(l.name) k where l.\"unique\" = 1 and k.name = p.name) "
                                             "from pragma_table_info(?) p order by p.cid");
    static const QRegularExpression numeric(
        QStringLiteral("^\\s*(?:numeric|decimal)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dateTime(QStringLiteral("^\\s*(?:datetime|timestamp|date)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression text(QStringLiteral("^\\s*(?:char|varchar|character|text)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    DbStatus st;
    const QVariantList args = dbms == Dbms::PostgreSQL ? QVariantList{name} : QVariantList{name, name};
    std::unique_ptr<Cursor> c = backend.open(nullptr, sql, args, st, false);
    if (!c)
        return nullptr;
    Table t;
    int rc;
    while ((rc = c->fetch()) == 0) {
        const QRegularExpressionMatch m = numeric.match(c->value(1).toString());
        std::optional<Numeric> n;
        const int precision = m.captured(1).toInt(), scale = m.captured(2).toInt();
        if (m.hasMatch() && precision > 0 && scale <= Decimal::MaxScale)
            n = Numeric{scale, largest(precision, scale)};
        else if (dateTime.match(c->value(1).toString()).hasMatch())
            n = Numeric{0, Decimal(), true};
        else if (text.match(c->value(1).toString()).hasMatch()
                 && (isKeyCode(c->value(0).toString(), c->value(2).toBool()) || isDeclaredCodeColumn(name, c->value(0).toString())))
            n = Numeric{0, Decimal(), false, true};
        if (n)
            t.byName.insert(c->value(0).toString().toLower(), *n);
        t.byPosition.push_back(n);
        t.names << c->value(0).toString().toLower();
    }
    if (rc != 100)
        return nullptr;
    return &*m_tables.insert(name, std::move(t));
}

QList<AmountLimits::ColumnLimit> AmountLimits::limitsOf(Backend &backend, Dbms dbms, const QString &name)
{
    QList<ColumnLimit> out;
    const Table *t = table(backend, dbms, name.toLower());
    if (!t)
        return out;
    for (size_t i = 0; i < t->byPosition.size() && i < size_t(t->names.size()); ++i)
        if (const std::optional<Numeric> &n = t->byPosition[i])
            out.append(ColumnLimit{t->names.at(qsizetype(i)), n->scale, n->largest, n->dateTime, n->code});
    return out;
}

bool AmountLimits::isCode(Backend &backend, Dbms dbms, const QString &name, const QString &column)
{
    if (isDeclaredCodeColumn(name, column))
        return true;
    const Table *t = table(backend, dbms, name.toLower());
    if (!t)
        return false;
    const auto it = t->byName.constFind(column.toLower());
    return it != t->byName.constEnd() && it->code;
}

QString AmountLimits::outOfRange(const QString &table, const QString &column, const Decimal &value, const Decimal &largest)
{
    return QStringLiteral("“%1.%2”的数值 %3 超出了能保存的范围（%4 至 %5），没有保存")
        .arg(table, column, value.toString(), (-largest).toString(), largest.toString());
}

QString AmountLimits::blankDateTime(const QString &table, const QString &column)
{
    return QStringLiteral("“%1.%2”是日期时间，不能保存空文本，没有保存").arg(table, column);
}

QString AmountLimits::invalidDateTime(const QString &table, const QString &column)
{
    return QStringLiteral("“%1.%2”是日期时间，不能保存无效的日期，没有保存").arg(table, column);
}

void AmountLimits::forgetTables()
{
    m_tables.clear();
    ++m_generation;
}

QString AmountLimits::check(Backend &backend, Dbms dbms, const QString &sql, QVariantList &params)
{
    // A statement that stores, run again and again (the rows of a save), is the one looked up last.
    // The rows of a save come with one shared text: told by sharing it, not compared each time.
    if (m_last && !sql.isSharedWith(m_lastSql) && sql == m_lastSql)
        m_lastSql = sql;
    if (!m_last || !sql.isSharedWith(m_lastSql)) {
        // Most statements read: only a text beginning as a write or a change of the schema is looked at,
        // past the spaces and comments before its first word.
        const QChar *first = sql.constData(), *end = first + sql.size();
        for (;;) {
            while (first != end && first->isSpace())
                ++first;
            if (end - first >= 2 && first[0] == u'-' && first[1] == u'-') {
                while (first != end && *first != u'\n')
                    ++first;
            } else if (end - first >= 2 && first[0] == u'/' && first[1] == u'*') {
                // PostgreSQL nests block comments, SQLite ends one at the first "*/".
                int depth = 0;
                do {
                    if (end - first >= 2 && first[0] == u'/' && first[1] == u'*' && (depth == 0 || dbms == Dbms::PostgreSQL)) {
                        ++depth;
                        first += 2;
                    } else if (end - first >= 2 && first[0] == u'*' && first[1] == u'/') {
                        --depth;
                        first += 2;
                    } else {
                        ++first;
                    }
                } while (depth > 0 && first != end);
            } else {
                break;
            }
        }
        if (first == end)
            return QString();
        if (const char16_t c = first->unicode(); c < 0x80) {
            switch (c | 0x20) {
            case 'i': case 'u': case 'c': case 'a': case 'd': break;
            default: return QString();
            }
        }
        const QStringView head = QStringView(first, end).left(6);
        const bool stores = head.compare(QLatin1String("insert"), Qt::CaseInsensitive) == 0
                            || head.compare(QLatin1String("update"), Qt::CaseInsensitive) == 0;
        if (!stores) {
            if (head.startsWith(QLatin1String("create"), Qt::CaseInsensitive)
                || head.startsWith(QLatin1String("alter"), Qt::CaseInsensitive)
                || head.startsWith(QLatin1String("drop"), Qt::CaseInsensitive))
                forgetTables();
            return QString();
        }
        if (params.isEmpty())
            return QString();
        auto known = m_statements.find(sql);
        if (known == m_statements.end()) {
            if (m_statements.size() >= MaxStatements)
                m_statements.clear();
            known = m_statements.insert(
                sql, storedValues(sql, dbms == Dbms::PostgreSQL ? SqlReading::PostgreSQL : SqlReading::SQLite));
        }
        m_last = &*known;
        m_lastSql = known.key();
    } else if (params.isEmpty()) {
        return QString();
    }
    Stored &stored = *m_last;
    if (stored.table.isEmpty())
        return QString();
    // The columns are looked up once per statement, not for every row it stores.
    if (stored.resolvedFor != m_generation) {
        const Table *columns = table(backend, dbms, stored.table);
        if (!columns)
            return QString();
        stored.numeric.clear();
        for (size_t i = 0; i < stored.targets.size(); ++i) {
            const Target &t = stored.targets[i];
            if (t.column.isEmpty()) {
                if (size_t(t.position) < columns->byPosition.size() && columns->byPosition[size_t(t.position)])
                    stored.numeric.emplace_back(i, *columns->byPosition[size_t(t.position)]);
            } else if (auto it = columns->byName.constFind(t.column); it != columns->byName.constEnd()) {
                stored.numeric.emplace_back(i, *it);
            }
        }
        stored.resolvedFor = m_generation;
    }
    auto columnOf = [](const Target &t) {
        return t.column.isEmpty() ? QStringLiteral("第%1列").arg(t.position + 1) : t.column;
    };
    for (const auto &[index, numeric] : stored.numeric) {
        const Target &t = stored.targets[index];
        const Numeric *n = &numeric;
        if (t.param >= params.size())
            continue;
        const QVariant &v = std::as_const(params)[t.param];
        const int type = v.metaType().id();
        if (v.isNull() || type == QMetaType::QByteArray)
            continue;
        if (n->code) {
            if (type == QMetaType::QString && v.toString().endsWith(QLatin1Char(' ')))
                params[t.param] = storedCode(v.toString());
            continue;
        }
        if (n->dateTime) {
            if (type == QMetaType::QString && v.toString().trimmed().isEmpty())
                return blankDateTime(stored.table, columnOf(t));
            // SQLite would bind an invalid date as '' where PostgreSQL refuses it.
            if ((type == QMetaType::QDateTime && !static_cast<const QDateTime *>(v.constData())->isValid())
                || (type == QMetaType::QDate && !static_cast<const QDate *>(v.constData())->isValid()))
                return invalidDateTime(stored.table, columnOf(t));
            continue;
        }
        const std::optional<Decimal> d = Decimal::fromVariant(v);
        if (!d)
            continue;
        const Decimal rounded = d->round(n->scale);
        const Decimal &max = n->largest;
        if (rounded.abs() > max)
            return outOfRange(stored.table, columnOf(t), *d, max);
        if (type == qMetaTypeId<Decimal>() && d->scale() > n->scale)
            params[t.param] = QVariant::fromValue(rounded);
    }
    return QString();
}

} // namespace vq
