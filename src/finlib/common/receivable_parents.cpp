#include "finlib/common/receivable_parents.h"

#include "fun/conditions/conditions.h"
#include "fun/transactions/parent_tie.h"
#include "runtime/db/Transaction.h"

namespace vq {

namespace {

// 0 when every one of `codes` is a live row of the table, now held; 1 when one is gone; -1 when the
// read failed.
long held(Transaction &t, const QString &table, const QString &column, QStringList codes)
{
    codes.removeAll(QString());
    codes.removeDuplicates();
    if (codes.isEmpty())
        return 0;
    const BoundCondition in = oneOf(t.dbms(), column, codes);
    const long n = holdParents(t, ParentRow{table, in.sql, in.values});
    return n < 0 ? -1 : n == codes.size() ? 0 : 1;
}

} // namespace

ReceivableParents holdReceivableParents(Transaction &t, QStringList items, QStringList rooms)
{
    const long gone = held(t, QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm"), std::move(items));
    if (gone != 0)
        return gone < 0 ? ReceivableParents::Failed : ReceivableParents::ItemGone;
    const long roomsGone = held(t, QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"), std::move(rooms));
    if (roomsGone != 0)
        return roomsGone < 0 ? ReceivableParents::Failed : ReceivableParents::RoomGone;
    return ReceivableParents::Live;
}

QString receivableParentGone(ReceivableParents held)
{
    switch (held) {
    case ReceivableParents::ItemGone:
        return QStringLiteral("收费项目已被其他操作员删除（或修改），不能保存！");
    case ReceivableParents::RoomGone:
        return QStringLiteral("房间已被其他操作员删除（或修改），不能保存！");
    case ReceivableParents::Live:
    case ReceivableParents::Failed:
        break;
    }
    return QString();
}

} // namespace vq
