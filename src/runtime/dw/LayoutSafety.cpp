#include "runtime/dw/LayoutSafety.h"
#include "runtime/db/Backend.h"
#include "runtime/db/DbValues.h"
#include "runtime/db/SqliteBackend.h"

#include <QStringList>
#include <QVector>

#include <algorithm>
#include <array>

namespace vq::dw {

QString modifyValue(QStringView value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'\'';
    for (QChar c : value) {
        if (c == u'~' || c == u'\'' || c == u'"')
            out += u'~';
        out += c;
    }
    out += u'\'';
    return out;
}

namespace {

// Words that start a statement other than a query, or make a query write. The lists are views, so
// their lengths are known before any comparison: a long SELECT compares each word with all of them.
constexpr QStringView refusedWords[] = {
    u"insert", u"update", u"delete", u"merge", u"into", u"truncate", u"drop", u"alter", u"create",
    u"grant", u"revoke", u"attach", u"detach", u"pragma", u"vacuum", u"call", u"exec", u"execute",
    u"commit", u"rollback", u"do",
};

// The functions a SELECT from outside may call: those the shipped layouts use and the usual
// aggregate, string, number, date and conditional functions of both servers. Anything else (a
// server's session, lock, file or extension functions) could act outside the read.
constexpr QStringView allowedFunctions[] = {
    // aggregate and window
    u"count", u"sum", u"avg", u"min", u"max", u"total", u"group_concat", u"string_agg", u"bool_and", u"bool_or",
    u"every", u"row_number", u"rank", u"dense_rank", u"percent_rank", u"cume_dist", u"ntile", u"lag", u"lead",
    u"first_value", u"last_value", u"nth_value",
    // string
    u"length", u"char_length", u"character_length", u"octet_length", u"lower", u"upper", u"substr", u"substring",
    u"trim", u"ltrim", u"rtrim", u"btrim", u"replace", u"instr", u"strpos", u"position", u"concat", u"concat_ws",
    u"lpad", u"rpad", u"left", u"right", u"repeat", u"reverse", u"initcap", u"translate", u"split_part", u"printf",
    u"format", u"char", u"chr", u"unicode", u"ascii", u"like", u"glob",
    // number
    u"abs", u"round", u"ceil", u"ceiling", u"floor", u"trunc", u"mod", u"div", u"power", u"pow", u"sqrt", u"exp",
    u"ln", u"log", u"log10", u"sign",
    // date
    u"date", u"time", u"datetime", u"julianday", u"strftime", u"unixepoch", u"now", u"getdate", u"current_timestamp",
    u"localtimestamp", u"date_part", u"date_trunc", u"age", u"to_char", u"to_date", u"to_number", u"to_timestamp",
    u"make_date", u"make_timestamp",
    // conditional and conversion
    u"coalesce", u"nullif", u"ifnull", u"iif", u"greatest", u"least", u"typeof",
    // a long list of values bound as one JSON array on SQLite (the room ranges)
    u"json_each",
};

// Words that take a parenthesis without calling anything: keywords and type names.
constexpr QStringView keywordsBeforeParenthesis[] = {
    u"select", u"from", u"where", u"join", u"on", u"using", u"as", u"and", u"or", u"not", u"in", u"exists", u"any",
    u"all", u"some", u"between", u"like", u"ilike", u"glob", u"is", u"case", u"when", u"then", u"else", u"union",
    u"intersect", u"except", u"values", u"over", u"filter", u"within", u"group", u"by", u"having", u"distinct",
    u"with", u"recursive", u"materialized", u"lateral", u"cast", u"extract", u"row", u"array", u"escape", u"limit",
    u"offset", u"order", u"partition", u"rows", u"range", u"numeric", u"decimal", u"varchar", u"char", u"character",
    u"varying", u"nchar", u"nvarchar", u"float", u"time", u"timestamp", u"interval", u"bit",
};

bool listed(const QStringView *begin, const QStringView *end, QStringView word)
{
    return std::any_of(begin, end, [&](QStringView w) { return word == w; });
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

bool refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The text as a reader sees it: words and quoted names, and single characters of punctuation.
// Comments are dropped, literals and parameters become one token each.
struct Token {
    enum Kind { Word, Name, Punct, Other } kind;
    QString text;   // words in lower case, names unquoted
};

QString unquotedName(QStringView name)
{
    if (name.size() < 2)
        return name.toString();
    const QChar close = name.front() == u'[' ? u']' : name.front();
    QString inner = name.mid(1, name.size() - 2).toString();
    if (close != u']')
        inner.replace(QString(2, close), QString(close));
    return inner;
}

// The first refusal of the calls in `tokens`: a function not listed, or one named with a schema.
bool checkCalls(const QVector<Token> &tokens, QString *error)
{
    // Inside a WITH list a name before "(" is a query's name with its columns, not a call.
    QVector<bool> withList{false};
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        if (t.kind == Token::Punct) {
            if (t.text == u"(")
                withList.append(false);
            else if (t.text == u")" && withList.size() > 1)
                withList.removeLast();
            continue;
        }
        // Only a WITH that opens a query starts one ("timestamp with time zone" does not).
        const bool opensQuery = i == 0 || (tokens[i - 1].kind == Token::Punct && tokens[i - 1].text == u"(");
        if (t.kind == Token::Word && t.text == u"with" && opensQuery)
            withList.last() = true;
        else if (t.kind == Token::Word && (t.text == u"select" || t.text == u"values"))
            withList.last() = false;
        const bool call = i + 1 < tokens.size() && tokens[i + 1].kind == Token::Punct && tokens[i + 1].text == u"(";
        if (!call || (t.kind != Token::Word && t.kind != Token::Name) || withList.last())
            continue;
        if (t.kind == Token::Word && (t.text.front().isDigit()
                                      || listed(std::begin(keywordsBeforeParenthesis), std::end(keywordsBeforeParenthesis), t.text)))
            continue;
        if (i > 0 && tokens[i - 1].kind == Token::Punct && tokens[i - 1].text == u".")
            return refuse(error, QStringLiteral("数据窗口的 SELECT 中不能调用带模式名的函数（%1.%2）")
                                     .arg(i > 1 ? tokens[i - 2].text : QString(), t.text));
        // No name starts with '$': the server reads the sign apart from the name after it.
        QString name = t.text.toLower();
        if (t.kind == Token::Word)
            while (name.startsWith(u'$'))
                name.remove(0, 1);
        if (!listed(std::begin(allowedFunctions), std::end(allowedFunctions), name))
            return refuse(error, QStringLiteral("数据窗口的 SELECT 中不能调用函数“%1”").arg(t.text));
    }
    return true;
}

// One reading of the text: the words outside literals, names and comments, or a refusal.
bool checkReading(QStringView sql, SqlReading reading, QString *error)
{
    QStringList words;   // lower case
    QVector<Token> tokens;
    for (const SqlPiece &p : sqlPieces(sql, reading)) {
        if (p.open)
            return refuse(error, p.kind == SqlPiece::Comment     ? QStringLiteral("数据窗口的 SELECT 中有没有结束的注释")
                                 : p.kind == SqlPiece::Parameter ? QStringLiteral("数据窗口的 SELECT 中有没有结束的参数名")
                                                                 : QStringLiteral("数据窗口的 SELECT 中有没有结束的引号"));
        const QStringView text = sql.mid(p.start, p.end - p.start);
        if (p.kind == SqlPiece::Name)
            tokens.append({Token::Name, unquotedName(text)});
        else if (p.kind == SqlPiece::Literal || p.kind == SqlPiece::Parameter)
            tokens.append({Token::Other, QString()});
        if (p.kind != SqlPiece::Code)
            continue;
        for (qsizetype i = 0; i < text.size();) {
            if (text[i] == u';')
                return refuse(error, QStringLiteral("数据窗口的数据源只能是一条语句，不能含有“;”"));
            if (!isWordChar(text[i])) {
                if (!text[i].isSpace())
                    tokens.append({Token::Punct, QString(text[i])});
                ++i;
                continue;
            }
            const qsizetype start = i;
            while (i < text.size() && isWordChar(text[i]))
                ++i;
            words << text.mid(start, i - start).toString().toLower();
            tokens.append({Token::Word, words.last()});
        }
    }
    if (words.isEmpty() || (words.first() != u"select" && words.first() != u"with"))
        return refuse(error, QStringLiteral("数据窗口的数据源必须是 SELECT 语句"));
    for (const QString &w : words)
        for (QStringView r : refusedWords)
            if (w == r)
                return refuse(error, QStringLiteral("数据窗口的 SELECT 中不能使用“%1”").arg(w.toUpper()));
    return checkCalls(tokens, error);
}

} // namespace

bool checkSelect(QStringView sql, QString *error)
{
    // The same few texts come again and again (a save draws its keys with one SELECT each time):
    // the verdict depends on the text alone, so the last ones that passed are kept.
    thread_local std::array<QString, 16> passed;
    thread_local size_t next = 0;
    for (const QString &p : passed)
        if (p.size() == sql.size() && !p.isNull() && QStringView(p) == sql)
            return true;
    // A server would read the text only up to the NUL: what it dropped was never checked.
    if (sql.contains(QChar(u'\0')))
        return refuse(error, QStringLiteral("数据窗口的 SELECT 中不能含有 NUL 字符"));
    // The text must pass as either server would read it: a quote one of them sees may be code to the other.
    if (!checkReading(sql, SqlReading::PostgreSQL, error) || !checkReading(sql, SqlReading::SQLite, error))
        return false;
    passed[next++ % passed.size()] = sql.toString();
    return true;
}

int runReadOnly(Transaction &trans, const std::function<int()> &retrieve)
{
    // A lost link is made anew before the bracket opens, never inside it.
    trans.restoreLink(true);
    const Transaction::KeepLink keep(trans);
    Backend *b = trans.backend();
    if (!trans.isConnected() || !b)
        return retrieve();
    auto control = [&](const char *sql) {
        const DbStatus st = b->control(QString::fromLatin1(sql));
        if (!st.ok()) {
            trans.SQLCode = -1;
            trans.SQLDBCode = st.dbcode;
            trans.SQLErrText = st.text;
        }
        return st.ok();
    };
    // Under the time limit too: a read that runs away ends with a message.
    const int limit = trans.settings.StatementTimeout;
    auto limitedRetrieve = [&]() -> int {
        if (limit > 0) {
            const DbStatus st = b->limitReads(limit);
            if (!st.ok()) {
                trans.SQLCode = -1;
                trans.SQLDBCode = st.dbcode;
                trans.SQLErrText = st.text;
                return -1;
            }
        }
        const int r = retrieve();
        if (limit > 0)
            b->limitReads(0);
        return r;
    };
    if (trans.dbms() == Dbms::SQLite) {
        auto *lite = dynamic_cast<SqliteBackend *>(b);
        if (!lite)
            return -1;
        const bool before = lite->queryOnly();
        lite->setQueryOnly(true);
        const int r = limitedRetrieve();
        lite->setQueryOnly(before);
        return r;
    }
    if (!trans.inTransaction() && trans.settings.AutoCommit && b->readOnlyEach(true, limit)) {
        // Nothing is open: each statement runs in a read-only transaction of its own, opened and
        // ended in the exchange that sends it.
        const int r = retrieve();
        b->readOnlyEach(false, 0);
        return r;
    }
    if (!trans.inTransaction() && trans.settings.AutoCommit) {
        // Nothing is open: the SELECT runs in a read-only transaction of its own.
        if (!control("BEGIN READ ONLY"))
            return -1;
        const int r = limitedRetrieve();
        // Nothing to keep, not even a setting the SELECT changed.
        b->control(QStringLiteral("ROLLBACK"));
        return r;
    }
    // Within the transaction: read-only inside a savepoint, whose rollback makes it writable again.
    if (!trans.inTransaction() && trans.execute(QStringLiteral("SELECT 1")) != 0)
        return -1;
    if (!control("SAVEPOINT vq_readonly"))
        return -1;
    if (!control("SET LOCAL transaction_read_only = on")) {
        b->control(QStringLiteral("ROLLBACK TO SAVEPOINT vq_readonly"));
        b->control(QStringLiteral("RELEASE SAVEPOINT vq_readonly"));
        return -1;
    }
    const int r = limitedRetrieve();
    b->control(QStringLiteral("ROLLBACK TO SAVEPOINT vq_readonly"));
    b->control(QStringLiteral("RELEASE SAVEPOINT vq_readonly"));
    return r;
}

} // namespace vq::dw
