#pragma once
// How a tie trigger names itself in its refusal: "vq_tie:<id>:save", "vq_tie:<id>:delete" or
// "vq_tie:<id>:mark" (a mark that puts the dependant into effect, an approval say), the
// message of SQLite's RAISE(ABORT) and of PostgreSQL's exception (SQLSTATE kTieSqlState). The ties
// themselves and their texts are declared above the runtime (fun/transactions/ties.h); the runtime
// only knows a tie's refusal from another failure, to keep its database-error boxes silent for it.

#include <QRegularExpression>
#include <QString>

namespace vq {

inline constexpr const char kTieSqlState[] = "VQT01";

struct TieToken {
    QString id;              // empty: no tie's refusal
    bool deleting = false;   // the parent's delete refused, else the dependant's write
    bool marking = false;    // the mark refused: a dependant it puts into effect names a parent gone
};

inline TieToken tieToken(const QString &failure)
{
    static const QRegularExpression named(QStringLiteral("vq_tie:([a-z0-9_]+):(save|delete|mark)"));
    const QRegularExpressionMatch m = named.match(failure);
    if (!m.hasMatch())
        return {};
    return {m.captured(1), m.captured(2) == u"delete", m.captured(2) == u"mark"};
}

} // namespace vq
