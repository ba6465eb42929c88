#include "rentlib/leases/lease_ties.h"

#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "fun/transactions/payer_account.h"
#include "fun/transactions/record_codes.h"
#include "runtime/db/Transaction.h"

namespace vq {

namespace {

// A conditional write: Gone when it matched no row.
Tie wrote(Transaction &t, const QString &sql, const QVariantList &args)
{
    if (t.execute(sql, args) != 0)
        return Tie::Failed;
    return t.SQLNRows == 1 ? Tie::Done : Tie::Gone;
}

long long count(Transaction &t, const QString &sql, const QVariantList &args, bool &ok)
{
    const QVariant v = t.selectValue(sql, args);
    ok = ok && t.SQLCode == 0;
    return v.toLongLong();
}

} // namespace

Tie letVacantRoom(Transaction &t, const QString &room)
{
    return wrote(t, QStringLiteral("update tb_zl_fczlb set fds_fczt = '2' where fds_fcbm = ? and fds_fczt = '0' and fdb_scbs = 0"),
                 {room});
}

MoveInResult moveIn(Transaction &t, const MoveIn &m, CodesUsedUp &usedUp)
{
    bool ok = true;
    const bool occupied =
        count(t, QStringLiteral("select count(*) from tb_zl_rzdjb where fds_fcbm = ? and fdb_scbs = 0 and fdb_zhbs = 1"), {m.room}, ok) > 0;
    if (!ok)
        return MoveInResult::Failed;
    if (occupied)
        return MoveInResult::Occupied;
    // The lease and the room written first, each only while live: the lease delete and the room
    // delete meet these rows.
    switch (wrote(t, QStringLiteral("update tb_zl_zljlb set fdb_zhbs = 1 where fds_zlbm = ? and fdb_scbs = 0"), {m.lease})) {
    case Tie::Done:
        break;
    case Tie::Gone:
        return MoveInResult::LeaseGone;
    case Tie::Failed:
        return MoveInResult::Failed;
    }
    switch (wrote(t, QStringLiteral("update tb_zl_fczlb set fds_fczt = '3' where fds_fcbm = ? and fdb_scbs = 0"), {m.room})) {
    case Tie::Done:
        break;
    case Tie::Gone:
        return MoveInResult::RoomGone;
    case Tie::Failed:
        return MoveInResult::Failed;
    }
    const QString number = next_djbh(t, usedUp);
    if (number.isNull())
        return MoveInResult::Failed;
    if (t.execute(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdd_rzrq, fdb_scbs, fds_czybm, "
                                 "fds_ywdbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fds_zlbm) values (?, ?, ?, ?, 0, ?, ?, '1', 1, 0, ?)"),
                  {number, m.tenant, m.room, QDateTime(t.serverNow().date(), QTime(0, 0)), gs_czybm, gs_ywdbm, m.lease})
            != 0
        || payer_account(t, m.tenant, usedUp).isNull())
        return MoveInResult::Failed;
    return MoveInResult::Done;
}

LeaseDelete deleteLease(Transaction &t, const QString &lease, const QString &tenant, const QString &room)
{
    switch (lockParent(t, ParentRow{QStringLiteral("tb_zl_zljlb"), QStringLiteral("fds_zlbm = ?"), {lease}})) {
    case Parent::Live:
        break;
    case Parent::Gone:
        return LeaseDelete::Done;   // deleted meanwhile: nothing left to do
    case Parent::Failed:
        return LeaseDelete::Failed;
    }
    bool ok = true;
    const bool movedIn = count(t, QStringLiteral("select count(*) from tb_zl_rzdjb where fds_zlbm = ? and fdb_scbs = 0"), {lease}, ok) > 0;
    if (!ok)
        return LeaseDelete::Failed;
    if (movedIn)
        return LeaseDelete::MovedIn;
    const long long registrations = count(t, QStringLiteral("select count(*) from tb_zl_rzdjb where fds_khbm = ? and fdb_scbs = 0"), {tenant}, ok);
    const long long leases = count(t, QStringLiteral("select count(*) from tb_zl_zljlb where fds_khbm = ? and fdb_scbs = 0"), {tenant}, ok);
    if (!ok)
        return LeaseDelete::Failed;
    if (registrations < 1 && leases < 2 && t.execute(QStringLiteral("update tb_zl_khdab set fdb_scbs = 1 where fds_khbm = ?"), {tenant}) != 0)
        return LeaseDelete::Failed;
    return t.execute(QStringLiteral("update tb_zl_zljlb set fdb_scbs = 1 where fds_zlbm = ?"), {lease}) == 0
                   && t.execute(QStringLiteral("update tb_zl_fczlb set fds_fczt = '0' where fds_fcbm = ?"), {room}) == 0
               ? LeaseDelete::Done
               : LeaseDelete::Failed;
}

} // namespace vq
