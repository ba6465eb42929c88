#include "reclib/movein/w_zl_khqc_lr.h"

#include "fun/transactions/begin_trans.h"
#include "fun/forms/f_center.h"
#include "fun/forms/f_check_required.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

w_zl_khqc_lr::w_zl_khqc_lr() : ui::wroot_response(QStringLiteral("w_zl_khqc_lr"))
{
    setTitle(QStringLiteral("客户迁出录入"));
    setSize(2990, 780);
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("客户迁出"));
    gb_1->setPosition(27, 12, 2910, 500);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_khqc"));
    dw_1->setGeometry(ui::units::toPixels(46, 80, 2870, 410));
    dw_1->raise();
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
    cb_1->setPosition(2060, 550, 402, 100);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2510, 550, 402, 100);

    on(QStringLiteral("open"), [this] { open(); });
    cb_1->on(QStringLiteral("clicked"), [this] { save(); });
    cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
}

void w_zl_khqc_lr::open()
{
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        is_cs = message().PowerObjectParm.value<gstru_cs>();
    f_center(this);
    // A customer who moved out of the room before and came back has a history row there too:
    // the live registration is the one that ends.
    const QString djbh = sqlca()
                             .selectValue(QStringLiteral("select fds_djbh from tb_zl_rzdjb where fds_khbm = ? and fds_fcbm = ? "
                                                         "order by fdb_scbs, fds_djbh desc"),
                                          {is_cs.s.value(1), is_cs.s.value(2)})
                             .toString();
    dw_1->setTransObject(&sqlca());
    f_setwhere(dw_1, QStringLiteral("fds_djbh = ?"), {djbh});
    if (dw_1->rowCount() < 1) {
        dw_1->insertRow(0);
        cb_1->setEnabled(false);
    }
    dw_1->setItem(1, QStringLiteral("fdd_qcrq"), f_getsysdate());
    dw_1->setRow(1);
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fdd_qcrq"));
}

void w_zl_khqc_lr::refuse(const QString &column, const QString &text)
{
    ui::messageBox(gs_ts, text);
    dw_1->setFocus();
    dw_1->setColumn(column);
}

void w_zl_khqc_lr::save()
{
    if (dw_1->acceptText() != 1 || !f_check_required(dw_1))
        return;
    const QDateTime date = dw_1->getItemDateTime(1, QStringLiteral("fdd_qcrq"));
    if (dw_1->isItemNull(1, QStringLiteral("fdd_qcrq")) || !date.isValid()
        || date.toString(QStringLiteral("yyyy-MM-dd")) <= QLatin1String("1900-01-01")) {
        refuse(QStringLiteral("fdd_qcrq"), QStringLiteral("请输入迁出日期"));
        return;
    }
    if (dw_1->isItemNull(1, QStringLiteral("fds_qcyy")) || dw_1->getItemString(1, QStringLiteral("fds_qcyy")).isEmpty()) {
        refuse(QStringLiteral("fds_qcyy"), QStringLiteral("请输入迁出原因"));
        return;
    }
    dw_1->setItem(1, QStringLiteral("fdb_scbs"), 1);
    begin_trans();
    // A refusal the server keeps for the commit (a serialization failure) is no move-out either.
    bool saved = dw_1->update(true, false) == 1;
    if (saved) {
        commit_trans();
        saved = sqlca().SQLCode == 0;
    }
    if (!saved) {
        rollback_trans();
        ui::messageBox(gs_ts, QStringLiteral("保存数据失败...!1"));
        return;
    }
    dw_1->dataStore()->resetUpdate();
    ui::beep();
    closeWithReturn(QStringLiteral("确定"));
}

VQ_REGISTER_WINDOW(w_zl_khqc_lr);

} // namespace vq
