#include "stocklib/documents/w_rck_zlck.h"

#include "fun/globals.h"
#include "main/kit/control_right.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/uo_cmd_help.h"

namespace vq {

namespace {

const QString kLock = QStringLiteral("单据锁定");
const QString kUnlock = QStringLiteral("单据解锁");

} // namespace

bool customerAndHandlerGiven(ui::DwControl *header)
{
    const int row = header->getRow();
    if (header->getItemString(row, QStringLiteral("fds_khbm")).trimmed().isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("客户不能为空，请选择！"));
        return false;
    }
    if (header->getItemString(row, QStringLiteral("fds_llr")).trimmed().isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("经办人不能为空，请输入！"));
        return false;
    }
    return true;
}

w_rck_zlck::w_rck_zlck()
    : w_rck_root(QStringLiteral("w_rck_zlck"), QStringLiteral("06"), QStringLiteral("销售出库"), QStringLiteral("d_kcgl_rckzd_zlck"))
{
    pb_10 = new uo_cmd_pic(this, QStringLiteral("pb_10"), kLock, QStringLiteral(".\\bmp\\cmd\\cangku.gif"));
    pb_10->setPosition(2270, 1560, 300, 110);
    pb_4->setPosition(2590, 1560, 300, 110);
    pb_5->setPosition(2910, 1560, 300, 110);
    pb_10->on(QStringLiteral("clicked"), [this] { lockClicked(); });
    // A lock holds stock back from the free stock: the save right, as the approval.
    on(QStringLiteral("open"), [this] { bindRight(pb_10, rightOf("02"), RightFace::Enabled); });

    dw_1->on(QStringLiteral("retrieveend"), [this] {
        if (dw_1->rowCount() < 1)
            return;
        pb_10->setText(dw_1->dataStore()->getItemNumber(1, QStringLiteral("fdb_szbz")) == Decimal(1) ? kUnlock : kLock);
    });
}

bool w_rck_zlck::wf_save_check()
{
    return customerAndHandlerGiven(dw_1);
}

void w_rck_zlck::lockClicked()
{
    const QString action = pb_10->text();
    const QString key = savedDocument(action);
    if (key.isEmpty())
        return;
    const bool locking = action == kLock;
    const bool written = writeHeader({{QStringLiteral("fdb_szbz"), locking ? 1 : 0}},
                                     [&]() -> std::optional<QString> {
                                         // Deleted meanwhile elsewhere: nothing to lock.
                                         const std::optional<long long> n = count(
                                             QStringLiteral("select count(*) from tb_kcgl_rckzd where fds_rckdbm = ?"), {key});
                                         if (n && *n < 1)
                                             return QStringLiteral("请先输入数据保存后再") + action;
                                         return std::nullopt;
                                     },
                                     action + QStringLiteral("失败！"));
    if (!written)
        return;
    pb_10->setText(locking ? kUnlock : kLock);
    ib_need_save = false;
    ui::messageBox(gs_ts, action + QStringLiteral("成功！"));
}

VQ_REGISTER_WINDOW(w_rck_zlck);

} // namespace vq
