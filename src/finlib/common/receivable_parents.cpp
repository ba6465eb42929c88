#include "finlib/common/receivable_parents.h"

#include "fun/transactions/parent_tie.h"
#include "runtime/db/Transaction.h"

namespace vq {

ReceivableParents holdReceivableParents(Transaction &t, QStringList items, QStringList rooms)
{
    const Parent item = holdEach(t, QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm"), std::move(items));
    if (item != Parent::Live)
        return item == Parent::Failed ? ReceivableParents::Failed : ReceivableParents::ItemGone;
    const Parent room = holdEach(t, QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"), std::move(rooms));
    if (room != Parent::Live)
        return room == Parent::Failed ? ReceivableParents::Failed : ReceivableParents::RoomGone;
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
