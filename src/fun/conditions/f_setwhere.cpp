#include "fun/conditions/f_setwhere.h"

#include "runtime/core/DateTime.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QRegularExpression>

#include <array>

namespace vq {

QString searchCopy(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

QString keywordCopy(const QString &s)
{
    QString out = searchCopy(s);
    const auto isName = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c.unicode() > 127; };
    static const QStringList keywords{QStringLiteral("select"), QStringLiteral("from"), QStringLiteral("where"),
                                      QStringLiteral("group"), QStringLiteral("order"), QStringLiteral("by")};
    for (qsizetype i = 0; i < out.size();) {
        if (out[i] == u'\'') {
            // A literal, '' inside it included, blanked up to its closing quote.
            qsizetype j = i + 1;
            while (j < out.size() && !(out[j] == u'\'' && (j + 1 >= out.size() || out[j + 1] != u'\'')))
                j += out[j] == u'\'' ? 2 : 1;
            for (qsizetype k = i + 1; k < j && k < out.size(); ++k)
                out[k] = u'_';
            i = j + 1;
            continue;
        }
        if (!isName(out[i])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < out.size() && isName(out[j]))
            ++j;
        if (!keywords.contains(out.mid(i, j - i)))
            for (qsizetype k = i; k < j; ++k)
                out[k] = u'_';
        i = j;
    }
    return out;
}

namespace {

// "(select ... from ...)" up to the first ")" after its "from" becomes blank, so its keywords do not count.
QString maskSubSelects(QString w)
{
    qsizetype p = 0;
    for (;;) {
        p = w.indexOf(QLatin1String("(select"), p);
        if (p < 0)
            return w;
        const qsizetype f = w.indexOf(QLatin1String("from"), p);
        const qsizetype e = f < 0 ? -1 : w.indexOf(QLatin1Char(')'), f);
        if (e < 0)
            return w;
        for (qsizetype i = p + 1; i < e; ++i)
            w[i] = QLatin1Char(' ');
    }
}

QString both(const QString &own, const QString &added)
{
    return QStringLiteral("(%1) and (%2)").arg(own.trimmed(), added.trimmed());
}

// Where the clauses after a condition start (GROUP BY or ORDER BY), or -1.
qsizetype clauseStart(const QString &lower)
{
    const qsizetype g = lower.indexOf(QLatin1String("group"));
    const qsizetype o = lower.indexOf(QLatin1String("order by"));
    if (g < 0)
        return o;
    return o < 0 ? g : qMin(g, o);
}

QString literal(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return QString::number(v.toLongLong());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromDouble(v.toDouble()).toString();
    case QMetaType::QDate:
        return QLatin1Char('\'') + toSqlText(v.toDate()) + QLatin1Char('\'');
    case QMetaType::QDateTime:
        return QLatin1Char('\'') + toSqlText(v.toDateTime()) + QLatin1Char('\'');
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    QString s = v.toString();
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The condition's characters in order, each ? outside a quoted literal or name going to `mark`
// and every other one to `text`; false once `mark` refuses one.
template <typename Text, typename Mark>
bool walkMarks(const QString &where, Text text, Mark mark)
{
    QChar quote;   // the quote of the literal or name the text is in
    for (QChar ch : where) {
        if (quote.isNull() && (ch == u'\'' || ch == u'"'))
            quote = ch;
        else if (ch == quote)
            quote = QChar();
        if (ch == u'?' && quote.isNull()) {
            if (!mark())
                return false;
        } else {
            text(ch);
        }
    }
    return true;
}

using Splice = QString (*)(const QString &, const QString &);

// The statement spliced, kept for the last few statements and conditions: a window choosing row
// after row splices the same texts again and again.
QString splicedOnce(Splice splice, const QString &own, const QString &condition)
{
    struct Kept {
        Splice splice = nullptr;
        QString own, condition, sql;
    };
    thread_local std::array<Kept, 8> kept;
    thread_local size_t next = 0;
    for (const Kept &k : kept)
        if (k.splice == splice && k.condition == condition && k.own == own)
            return k.sql;
    Kept &k = kept[next++ % kept.size()];
    k = Kept{splice, own, condition, splice(own, condition)};
    return k.sql;
}

// The spliced statement for one retrieval, then the store's own statement back.
int retrieveWith(dw::DataStore *ds, const QString &where, Splice splice)
{
    if (!ds || !ds->isValid())
        return -1;
    const QString condition = where.trimmed();
    if (condition.isEmpty())
        return ds->retrieve();
    const QString own = ds->getSQLSelect();
    if (ds->setSQLSelect(splicedOnce(splice, own, condition)) == -1)
        return -1;
    const int rows = ds->retrieve();
    ds->setSQLSelect(own);
    return rows;
}

int retrieveBound(dw::DataStore *ds, const QString &where, const QVariantList &values, Splice splice)
{
    // The marks must match the values; the values themselves travel bound, never as SQL text.
    // Only counted: the condition with the values written in is not needed here.
    qsizetype marks = 0;
    walkMarks(where, [](QChar) {}, [&] { return ++marks <= values.size(); });
    if (!ds)
        return -1;
    if (marks != values.size()) {
        const QString why = QStringLiteral("查询条件中的参数与取值个数不符，没有查询");
        if (Transaction *t = ds->transObject()) {
            t->SQLCode = -1;
            t->SQLErrText = why;
        }
        return ds->refuse(why);
    }
    const QVariantList before = ds->selectValues();
    ds->setSelectValues(values);
    const int rows = retrieveWith(ds, where, splice);
    ds->setSelectValues(before);
    return rows;
}

} // namespace

QString f_setwhere_sql(const QString &select, const QString &where)
{
    const QString s = select.trimmed();
    const QString c = where.trimmed();
    const QString w = maskSubSelects(searchCopy(s));
    const qsizetype at = w.indexOf(QLatin1String("where"));
    const qsizetype g = w.indexOf(QLatin1String("group by"));
    const qsizetype k = g >= 0 ? g : w.indexOf(QLatin1String("order by"));
    if (at < 0 && k < 0)
        return s + QLatin1String(" where ") + c;
    if (at < 0)
        return s.left(k) + QLatin1String(" where ") + c + QLatin1Char(' ') + s.mid(k);
    const QString head = s.left(at) + QLatin1String("where ");
    if (k < 0)
        return head + both(s.mid(at + 5), c);
    return head + both(s.mid(at + 5, k - at - 5), c) + QLatin1Char(' ') + s.mid(k);
}

QString gf_setwhere_sql(const QString &select, const QString &where)
{
    const QString s = select.trimmed();
    const QString c = where.trimmed();
    const QString sl = searchCopy(s);
    const QString cl = searchCopy(c);

    // The condition's ORDER BY part and its sort keys. Only the keywords count, so that a name such
    // as fds_orderno stays in the condition.
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\b"));
    const QRegularExpressionMatch m = orderBy.match(cl);
    const qsizetype o = m.hasMatch() ? m.capturedStart() : -1;
    const bool onlyOrder = o == 0;
    const QString x = o > 0 ? c.left(o).trimmed() : (o < 0 ? c : QString());
    const QString ob = o >= 0 ? c.mid(o) : QString();
    const QString keys = o >= 0 ? QLatin1Char(' ') + c.mid(m.capturedEnd()).trimmed() : QString();

    const qsizetype at = sl.indexOf(QLatin1String("where"));
    if (at < 0) {
        qsizetype k = sl.indexOf(QLatin1String("group"));
        if (k < 0)
            k = sl.indexOf(QLatin1String("order"));
        if (k >= 0) {
            const QString head = s.left(k).trimmed();
            const QString tail = s.mid(k);
            const bool tailOrders = searchCopy(tail).contains(QLatin1String("order"));
            if (o < 0)
                return head + QLatin1String(" where ") + c + QLatin1Char(' ') + tail;
            const QString merged = tailOrders ? QLatin1String(" ,") + keys : QLatin1Char(' ') + ob;
            if (onlyOrder)
                return tailOrders ? s + merged : s + QLatin1Char(' ') + c;
            return head + QLatin1String(" where ") + x + QLatin1Char(' ') + tail + merged;
        }
        if (cl.indexOf(QLatin1String("group"), 1) > 0)
            return s + QLatin1String(" where ") + c;
        if (cl.startsWith(QLatin1String("group")) || cl.startsWith(QLatin1String("order")))
            return s + QLatin1Char(' ') + c;
        return s + QLatin1String(" where ") + c;
    }

    const QString head = s.left(at + 5);
    const QString tail = s.mid(at + 5).trimmed();
    const QString tl = searchCopy(tail);
    const bool tailOrders = tl.contains(QLatin1String("order by"));
    if (tl.contains(QLatin1String("group")) || tailOrders) {
        const qsizetype k = clauseStart(tl);
        const QString own = tail.left(k);
        const QString clauses = tail.mid(k);
        const QString merged = tailOrders ? QLatin1String(" ,") + keys : QLatin1Char(' ') + (onlyOrder ? c : ob);
        if (onlyOrder)
            return head + QLatin1Char(' ') + tail + merged;
        const QString spliced = head + QLatin1Char(' ') + both(x, own) + QLatin1Char(' ') + clauses;
        return o < 0 ? spliced : spliced + merged;
    }
    if (onlyOrder)
        return head + QLatin1Char(' ') + tail + QLatin1Char(' ') + c;
    if (o < 0)
        return head + QLatin1Char(' ') + both(tail, c);
    return head + QLatin1Char(' ') + both(tail, x) + QLatin1Char(' ') + ob;
}

QString bindCondition(const QString &where, const QVariantList &values)
{
    QString out;
    out.reserve(where.size() + 16);
    qsizetype next = 0;
    const bool all = walkMarks(where, [&](QChar ch) { out += ch; }, [&] {
        if (next >= values.size())
            return false;
        out += literal(values[next++]);
        return true;
    });
    return all && next == values.size() ? out : QString();
}

int f_setwhere(dw::DataStore *adw_1, const QString &as_where)
{
    return retrieveWith(adw_1, as_where, &f_setwhere_sql);
}

int gf_setwhere(dw::DataStore *as_dw, const QString &as_where)
{
    return retrieveWith(as_dw, as_where, &gf_setwhere_sql);
}

int f_setwhere(dw::DataStore *adw_1, const QString &as_where, const QVariantList &values)
{
    return retrieveBound(adw_1, as_where, values, &f_setwhere_sql);
}

int gf_setwhere(dw::DataStore *as_dw, const QString &as_where, const QVariantList &values)
{
    return retrieveBound(as_dw, as_where, values, &gf_setwhere_sql);
}

} // namespace vq
