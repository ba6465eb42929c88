#include "reclib/rooms/room_delete.h"

#include "fun/transactions/parent_tie.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"

namespace vq {

RoomHeld roomHeld(Transaction &t, const QString &room, bool lock)
{
    // A room deleted meanwhile is let through: marking it again changes nothing.
    if (lock && lockParent(t, ParentRow{QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm = ?"), {room}}) == Parent::Failed)
        return RoomHeld::Failed;
    const std::optional<qlonglong> n = liveRegistrations(t, room);
    if (!n)
        return RoomHeld::Failed;
    if (*n > 0)
        return RoomHeld::Resident;
    const QVariant owed = t.selectValue(QStringLiteral("select sum(fdn_sqje) from v_cw_qkmxb where trim(fds_fcbm) = trim(?) and fdn_sqje > 0"), {room});
    if (t.SQLCode != 0)
        return RoomHeld::Failed;
    const std::optional<Decimal> sum = Decimal::fromVariant(owed);
    return !owed.isNull() && sum && *sum > Decimal(0) ? RoomHeld::Owed : RoomHeld::Free;
}

std::optional<qlonglong> liveRegistrations(Transaction &t, const QString &room)
{
    const QVariant n = t.selectValue(QStringLiteral("select count(*) from tb_zl_rzdjb where trim(fds_fcbm) = trim(?) and fdb_scbs = 0"), {room});
    return t.SQLCode == 0 ? std::optional<qlonglong>(n.toLongLong()) : std::nullopt;
}

bool holdRoom(Transaction &t, const QString &room, bool &gone)
{
    const Parent p = holdParent(t, ParentRow{QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm = ?"), {room}});
    gone = p == Parent::Gone;
    return p == Parent::Live;
}

QString roomGoneText()
{
    return QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！");
}

} // namespace vq
