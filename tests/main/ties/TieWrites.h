#pragma once
// The writes a tie holds, read from a statement's text, and the statements a walk of the windows
// runs held to the same rule as the source is: each of them runs in a retried save (saveRetrying)
// or in a transaction whose ties are off (a writer that writes in another order than its ties).

#include "fun/transactions/numbering.h"
#include "fun/transactions/ties.h"
#include "runtime/db/Backend.h"
#include "runtime/db/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace vq::test {

// A tie parent's row deleted or marked deleted, a dependant inserted, or its tied column set: what
// `statement` writes of them, empty when nothing.
inline QString tieWrite(const QString &statement)
{
    static const QRegularExpression head(
        QStringLiteral("^\\s*(?:delete\\s+from\\s+(\\w+)|update\\s+(\\w+)\\s+set\\s+(.*?)(?:\\bwhere\\b|$)|insert\\s+into\\s+(\\w+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression softDelete(QStringLiteral("^\\s*fdb_scbs\\s*=\\s*1\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(statement);
    if (!m.hasMatch())
        return QString();
    const QString deleted = m.captured(1).toLower(), updated = m.captured(2).toLower(), inserted = m.captured(4).toLower();
    const QString set = m.captured(3);
    const bool softly = !updated.isEmpty() && softDelete.match(set).hasMatch();
    for (const RecordTie &t : declaredTies()) {
        const QString parent = t.parent.toLower(), dependant = t.dependant.toLower();
        if ((!deleted.isEmpty() && deleted == parent) || (softly && updated == parent))
            return QStringLiteral("deletes %1 (%2)").arg(t.parent, t.id);
        if (!inserted.isEmpty() && inserted == dependant)
            return QStringLiteral("inserts %1 (%2)").arg(t.dependant, t.id);
        if (!updated.isEmpty() && updated == dependant
            && QRegularExpression(QStringLiteral("\\b%1\\s*=").arg(t.column), QRegularExpression::CaseInsensitiveOption).match(set).hasMatch())
            return QStringLiteral("sets %1.%2 (%3)").arg(t.dependant, t.column, t.id);
    }
    return QString();
}

// While one lives, every statement any connection runs is read: a write a tie holds that runs
// neither in a retried save nor with the ties off is kept, with the statement, in found().
class TieWriteTrace {
public:
    TieWriteTrace()
    {
        setStatementTrace([this](const TracedStatement &s) { read(s); });
    }
    ~TieWriteTrace() { setStatementTrace({}); }
    TieWriteTrace(const TieWriteTrace &) = delete;
    TieWriteTrace &operator=(const TieWriteTrace &) = delete;

    // "what it writes: the statement", once each.
    QStringList found() const { return m_found; }
    // How many statements writing a tie's table were read, wherever they ran.
    int tieWrites() const { return m_tieWrites; }

private:
    void read(const TracedStatement &s)
    {
        const Transaction *t = s.owner;
        if (!t)
            return;
        // The ties are off for the rest of the transaction that turned them off.
        if (!t->inTransaction())
            m_tiesOff.remove(t);
        if (s.sql.startsWith(u"set local vq.ties_off") || s.sql.startsWith(u"insert into sys_ties_off")) {
            m_tiesOff.insert(t);
            return;
        }
        const QChar first = s.sql.isEmpty() ? QChar() : s.sql.trimmed().front().toLower();
        if (first != u'i' && first != u'u' && first != u'd')
            return;
        const QString write = tieWrite(s.sql);
        if (write.isEmpty())
            return;
        ++m_tieWrites;
        if (inRetriedSave(*t) || m_tiesOff.contains(t))
            return;
        const QString line = write + QStringLiteral(": ") + s.sql.simplified();
        if (!m_found.contains(line))
            m_found << line;
    }

    QSet<const Transaction *> m_tiesOff;
    QStringList m_found;
    int m_tieWrites = 0;
};

} // namespace vq::test
