#include "finlib/charges/reading_effective.h"

#include "finlib/common/receivable_codes.h"
#include "finlib/common/receivable_parents.h"
#include "fun/conditions/conditions.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Procedures.h"
#include "runtime/db/Transaction.h"

#include <QHash>
#include <QSet>

namespace vq {

bool makeReadingsEffective(Transaction &t, const QStringList &codes, const QDateTime &date, CodesUsedUp &usedUp,
                           QStringList *flagged, ReceivableParents *parents)
{
    QStringList done;
    // Each flagged reading's room and fee item, read with its parents' hold.
    QHash<QString, std::pair<QString, QString>> meters;
    // Only what the database still holds as not effective is flagged and billed, so a second
    // press or another workstation raises nothing twice.
    for (const QString &code : codes) {
        if (t.execute(QStringLiteral("update tb_cw_cbjlb set fdb_sxbs = 1, fdd_sxrq = ? where fds_cbbm = ? and fdb_sxbs = 0"),
                      {date, code})
            != 0)
            return false;
        if (t.SQLNRows > 0)
            done << code;
    }
    if (flagged)
        *flagged = done;
    if (done.isEmpty())
        return true;
    {
        // The receivables' fee items and rooms still live, and held against their deletes.
        const BoundCondition in = oneOf(t.dbms(), QStringLiteral("fds_cbbm"), done);
        QStringList items, rooms;
        auto c = t.open(QStringLiteral("select fds_ejfybm, fds_fcbm, fds_cbbm from tb_cw_cbjlb where ") + in.sql, in.values);
        int rc;
        while ((rc = c->fetch()) == 0) {
            items << c->value(0).toString().trimmed();
            rooms << c->value(1).toString().trimmed();
            meters.insert(c->value(2).toString().trimmed(), {rooms.last(), items.last()});
        }
        if (rc < 0)
            return false;
        const ReceivableParents held = holdReceivableParents(t, items, rooms);
        if (parents)
            *parents = held;
        if (held != ReceivableParents::Live)
            return false;
    }
    const QStringList receivables = receivableCodes(t, int(done.size()), usedUp, date.date());
    if (receivables.isEmpty())
        return false;
    QSet<QString> superseded;
    const QChar sep(0x1f);
    for (int i = 0; i < done.size(); ++i) {
        // The receivable copies the stored reading, its amount at the stored scale.
        if (t.execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, "
                                     "fdd_ysrq, fdd_clrq, fds_cbbm, fds_czybm, fds_ywdbm) "
                                     "select ?, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_ysrq, fds_cbbm, ?, ? "
                                     "from tb_cw_cbjlb where fds_cbbm = ?"),
                      {receivables.at(i), gs_czybm, gs_ywdbm, done.at(i)})
                != 0
            || t.SQLNRows != 1)
            return false;
        const auto meter = meters.constFind(done.at(i).trimmed());
        if (meter == meters.cend()) {
            t.SQLCode = -1;
            return false;
        }
        const QString &room = meter->first;
        const QString &item = meter->second;
        if (superseded.contains(room + sep + item))
            continue;
        superseded.insert(room + sep + item);
        if (t.execute(QStringLiteral("update tb_zl_cbdsb set fdb_cbbs = 1 where fds_fcbm = ? and fds_ejfybm = ? "
                                     "and fdb_scbs = 0 and fdb_cbbs = 0"),
                      {room, item})
            != 0)
            return false;
    }
    return true;
}

namespace {

QVector<QVariantList> usedUpRow(CodesUsedUp &usedUp)
{
    return {QVariantList{QVariant(), usedUp.message}};
}

} // namespace

VQ_PROCEDURE("usp_cbjlb_codes", [](Transaction &t, const QVariantList &a) -> QVector<QVariantList> {
    CodesUsedUp usedUp;
    const int count = a.value(0).toInt();
    if (count < 1)
        return {};
    const QStringList codes = readingCodes(t, count, usedUp, a.value(1).toDate());
    if (usedUp)
        return usedUpRow(usedUp);
    if (codes.isEmpty()) {
        if (t.SQLCode == 0)
            t.SQLCode = -1;
        return {};
    }
    QVector<QVariantList> rows;
    for (const QString &c : codes)
        rows << QVariantList{c};
    return rows;
});

VQ_PROCEDURE("usp_cbjlb_effective", [](Transaction &t, const QVariantList &a) -> QVector<QVariantList> {
    CodesUsedUp usedUp;
    QStringList codes;
    for (int i = 1; i < a.size(); ++i)
        codes << a.at(i).toString();
    ReceivableParents parents = ReceivableParents::Live;
    if (makeReadingsEffective(t, codes, a.value(0).toDateTime(), usedUp, nullptr, &parents))
        return {};
    if (usedUp)
        return usedUpRow(usedUp);
    // A fee item or a room gone meanwhile is told as plainly as a used-up sequence.
    if (const QString gone = receivableParentGone(parents); !gone.isEmpty())
        return {QVariantList{QVariant(), gone}};
    if (t.SQLCode == 0)
        t.SQLCode = -1;
    return {};
});

} // namespace vq
