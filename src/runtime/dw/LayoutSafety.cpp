#include "runtime/dw/LayoutSafety.h"
#include "runtime/db/Backend.h"
#include "runtime/db/DbValues.h"
#include "runtime/db/SqliteBackend.h"

#include <QStringList>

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

// Words that start a statement other than a query, or make a query write.
const char16_t *const refusedWords[] = {
    u"insert", u"update", u"delete", u"merge", u"into", u"truncate", u"drop", u"alter", u"create",
    u"grant", u"revoke", u"attach", u"detach", u"pragma", u"vacuum", u"call", u"exec", u"execute",
    u"commit", u"rollback", u"do",
};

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

// One reading of the text: the words outside literals, names and comments, or a refusal.
bool checkReading(QStringView sql, SqlReading reading, QString *error)
{
    QStringList words;   // lower case
    for (const SqlPiece &p : sqlPieces(sql, reading)) {
        if (p.open)
            return refuse(error, p.kind == SqlPiece::Comment ? QStringLiteral("unterminated comment in the SELECT")
                                                             : QStringLiteral("unterminated quoted text in the SELECT"));
        if (p.kind != SqlPiece::Code)
            continue;
        const QStringView code = sql.mid(p.start, p.end - p.start);
        for (qsizetype i = 0; i < code.size();) {
            if (code[i] == u';')
                return refuse(error, QStringLiteral("a layout's data source is one statement: ';' is not allowed"));
            if (!isWordChar(code[i])) {
                ++i;
                continue;
            }
            const qsizetype start = i;
            while (i < code.size() && isWordChar(code[i]))
                ++i;
            words << code.mid(start, i - start).toString().toLower();
        }
    }
    if (words.isEmpty() || (words.first() != u"select" && words.first() != u"with"))
        return refuse(error, QStringLiteral("a layout's data source must be a SELECT statement"));
    for (const QString &w : words)
        for (const char16_t *r : refusedWords)
            if (w == QStringView(r))
                return refuse(error, QStringLiteral("'%1' is not allowed in a layout's SELECT").arg(w.toUpper()));
    return true;
}

} // namespace

bool checkSelect(QStringView sql, QString *error)
{
    // The text must pass as either server would read it: a quote one of them sees may be code to the other.
    return checkReading(sql, SqlReading::PostgreSQL, error) && checkReading(sql, SqlReading::SQLite, error);
}

int runReadOnly(Transaction &trans, const std::function<int()> &retrieve)
{
    // A lost link is made anew before the bracket opens, never inside it.
    trans.restoreLink();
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
    if (trans.dbms() == Dbms::SQLite) {
        auto *lite = dynamic_cast<SqliteBackend *>(b);
        if (!lite)
            return -1;
        const bool before = lite->queryOnly();
        lite->setQueryOnly(true);
        const int r = retrieve();
        lite->setQueryOnly(before);
        return r;
    }
    if (!trans.inTransaction() && trans.settings.AutoCommit) {
        // Nothing is open: the SELECT runs in a read-only transaction of its own.
        if (!control("BEGIN READ ONLY"))
            return -1;
        const int r = retrieve();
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
    const int r = retrieve();
    b->control(QStringLiteral("ROLLBACK TO SAVEPOINT vq_readonly"));
    b->control(QStringLiteral("RELEASE SAVEPOINT vq_readonly"));
    return r;
}

} // namespace vq::dw
