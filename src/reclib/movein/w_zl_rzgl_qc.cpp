// The move-out page "客户迁出" and the history page "历史档案" of the move-in console: the room's
// customers with what the current one still owes on the room, the move-out through the move-out
// dialog, and the customers who have left the chosen project, building or room.

#include "reclib/movein/w_zl_rzgl.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/move_out_holds.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

const QString kRoomHistory = QStringLiteral("tb_zl_rzdjb.fds_fcbm = ?");

void clickSelects(ui::DwControl *list)
{
    list->on(QStringLiteral("clicked"), [list](const QVariantList &a) {
        if (a.value(2).toInt() == 0)
            return QVariant();
        list->setRow(a.value(2).toInt());
        return QVariant(1);
    });
}

} // namespace

void w_zl_rzgl::createMoveOutPages()
{
    tabpage_5 = new ui::UserObject(tab_1, QStringLiteral("tabpage_5"));
    tabpage_5->setText(QStringLiteral("客户迁出"));
    tabpage_5->setPictureName(QStringLiteral("Custom080!"));
    dw_fy = new ui::DwControl(tabpage_5);
    dw_fy->setObjectName(QStringLiteral("dw_fy"));
    dw_fy->setPosition(20, 1190, 2690, 620);
    dw_fy->setDataObject(QStringLiteral("d_zl_khqc_qk"));
    dw_fy->setTransObject(&sqlca());
    dw_fy->setReadOnly(true);
    st_fy = new ui::StaticText(tabpage_5, QStringLiteral("st_fy"), QStringLiteral("欠费情况"));
    st_fy->setPosition(20, 1120, 300, 60);
    st_qf = new ui::StaticText(tabpage_5, QStringLiteral("st_qf"), QString());
    st_qf->setPosition(340, 1120, 2370, 60);
    st_qf->setStyleSheet(QStringLiteral("color: #c00000;"));
    dw_qc = new ui::DwControl(tabpage_5);
    dw_qc->setObjectName(QStringLiteral("dw_qc"));
    dw_qc->setPosition(20, 90, 2690, 1010);
    dw_qc->setDataObject(QStringLiteral("d_zl_khda_qc"));
    dw_qc->setTransObject(&sqlca());
    dw_qc->setReadOnly(true);
    st_qc = new ui::StaticText(tabpage_5, QStringLiteral("st_qc"), QStringLiteral("房间客户"));
    st_qc->setPosition(20, 20, 300, 60);
    dw_qc->declare(QStringLiteral("ue_action_new"));
    dw_qc->declare(QStringLiteral("ue_action_query"));

    tabpage_4 = new ui::UserObject(tab_1, QStringLiteral("tabpage_4"));
    tabpage_4->setText(QStringLiteral("历史档案"));
    tabpage_4->setPictureName(QStringLiteral("Custom050!"));
    sle_2 = new ui::SingleLineEdit(tabpage_4, QStringLiteral("sle_2"));
    sle_2->setPosition(360, 20, 900, 76);
    sle_2->setDisplayOnly(true);
    st_7 = new ui::StaticText(tabpage_4, QStringLiteral("st_7"), QString());
    st_7->setPosition(20, 28, 330, 60);
    dw_5 = new uo_datawindow(tabpage_4, QStringLiteral("dw_5"));
    dw_5->setPosition(20, 120, 2690, 1690);
    dw_5->setDataObject(QStringLiteral("d_zl_lskhda"));
    dw_5->setReadOnly(true);
    sle_3 = new ui::SingleLineEdit(tabpage_4, QStringLiteral("sle_3"));
    sle_3->setVisible(false);

    for (ui::DwControl *list : {dw_fy, dw_qc, static_cast<ui::DwControl *>(dw_5)})
        clickSelects(list);
    dw_qc->on(QStringLiteral("ue_action_new"), [this] { moveOut(); });
    dw_qc->on(QStringLiteral("ue_action_query"), [this] { findRoom(); });
    dw_qc->on(QStringLiteral("retrieveend"), [this] { moveOutArrears(); });
    dw_qc->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row < 1)
            return;
        dw_qc->setRow(row);
        dw_qc->trigger(QStringLiteral("retrieveend"), {dw_qc->rowCount()});
    });
    dw_qc->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row < 1)
            return;
        dw_qc->setRow(row);
        gstru_cs parm;
        parm.s[1] = QStringLiteral("brow");
        parm.s[2] = dw_qc->getItemString(row, QStringLiteral("tb_zl_rzdjb_fds_fcbm")).trimmed();
        parm.s[3] = dw_qc->getItemString(row, QStringLiteral("tb_zl_khdab_fds_khbm")).trimmed();
        openByName(QStringLiteral("w_zl_khda_fjcy"), parm);
    });
    dw_fy->on(QStringLiteral("retrieveend"), [this] { moveOutGate(); });
    // Back from the desk where the debt was paid, the page shows what is owed now.
    on(QStringLiteral("activate"), [this] {
        if (tab_1->page(tab_1->selectedTab()) == tabpage_5 && !is_fcbm.isEmpty())
            moveOutArrears();
    });
}

void w_zl_rzgl::moveOutArrears()
{
    setMenu("m_operation_modify", false);
    if (dw_qc->rowCount() == 0) {
        dw_fy->setRedraw(false);
        dw_fy->reset();
        dw_fy->setRedraw(true);
        setMenu("m_operation_add", false);
        st_qf->clear();
        return;
    }
    const int row = dw_qc->getRow() > 0 ? dw_qc->getRow() : 1;
    const QString account = payerAccount(dw_qc->getItemString(row, QStringLiteral("tb_zl_khdab_fds_khbm")).trimmed());
    f_setwhere(dw_fy, QStringLiteral("fds_zhbm = ? and fds_fcbm = ?"), {account, is_fcbm});
}

void w_zl_rzgl::moveOutGate()
{
    Decimal owed(0);
    for (int r = 1; r <= dw_fy->rowCount(); ++r) {
        const Decimal due = dw_fy->getItemNumber(r, QStringLiteral("fdn_sqje"));
        if (due > Decimal(0))
            owed += due;
    }
    const bool paidUp = owed.isZero();
    setMenu("m_operation_add", paidUp);
    // The greyed move-out says why.
    st_qf->setText(paidUp ? QString() : QStringLiteral("尚欠 %1 元，结清后才能迁出。").arg(owed.toString(2)));
}

void w_zl_rzgl::moveOut()
{
    const int row = dw_qc->getRow();
    if (row < 1)
        return;
    const QString kind = dw_qc->getItemString(row, QStringLiteral("tb_zl_rzdjb_fds_rzlx")).trimmed();
    struct Occupancy {
        const char *kind;
        const char *search;
        const char *refusal;
    };
    static const Occupancy kChecks[] = {
        {"0", "tb_zl_rzdjb_fds_rzlx = '1'", "该房间有租户尚未迁出，业主不能迁出...!"},
        {"0", "tb_zl_rzdjb_fds_rzlx = '2'", "该房间有成员尚未迁出，业主不能迁出...!"},
        {"1", "tb_zl_rzdjb_fds_rzlx = '2'", "该房间有成员尚未迁出，租户不能迁出...!"},
    };
    for (const Occupancy &c : kChecks)
        if (kind == QLatin1String(c.kind) && dw_qc->find(QString::fromLatin1(c.search), 1, dw_qc->rowCount()) > 0) {
            ui::messageBox(gs_ts, QString::fromUtf8(c.refusal));
            return;
        }
    gstru_cs parm;
    parm.s[1] = dw_qc->getItemString(row, QStringLiteral("tb_zl_khdab_fds_khbm")).trimmed();
    parm.s[2] = dw_qc->getItemString(row, QStringLiteral("tb_zl_rzdjb_fds_fcbm")).trimmed();
    parm.s[3] = dw_qc->getItemString(row, QStringLiteral("tb_zl_rzdjb_fds_zlbm")).trimmed();
    const QString hold = move_out_hold(parm.s[1], parm.s[2]);
    if (!hold.isEmpty()) {
        ui::messageBox(gs_ts, hold);
        return;
    }
    if (!openByName(QStringLiteral("w_zl_khqc_lr"), parm) || message().StringParm != u"确定")
        return;
    dw_qc->setRedraw(false);
    f_setwhere(dw_5, kRoomHistory, {is_fcbm});
    const int n = f_setwhere(dw_qc, QStringLiteral("tb_zl_rzdjb.fds_fcbm = ? and tb_zl_rzdjb.fdb_scbs = 0"), {is_fcbm});
    if (n > 0)
        keepHead();
    dw_qc->setRedraw(true);
}

void w_zl_rzgl::keepHead()
{
    if (dw_qc->find(QStringLiteral("tb_zl_rzdjb_fdb_hzbs = 1"), 1, dw_qc->rowCount()) > 0)
        return;
    const int row = dw_qc->getRow();
    if (row < 1)
        return;
    const QString room = dw_qc->getItemString(row, QStringLiteral("tb_zl_rzdjb_fds_fcbm")).trimmed();
    const QString residents = QStringLiteral("from tb_zl_rzdjb where fds_fcbm = ? and fdb_scbs = 0 and fdb_zhbs = 1");
    const QVariant head = sqlca().selectValue(QStringLiteral("select fds_khbm ") + residents + QStringLiteral(" limit 1"), {room});
    if (head.isNull())
        return;
    const QString khbm = head.toString().trimmed();
    Transaction &t = sqlca();
    if (t.execute(QStringLiteral("update tb_zl_rzdjb set fdb_hzbs = 1 where fds_khbm = ? and fds_fcbm = ?"), {khbm, room}) != 0) {
        t.rollback();
        return;
    }
    t.commit();
    for (int r = 1; r <= dw_qc->rowCount(); ++r)
        if (dw_qc->getItemString(r, QStringLiteral("tb_zl_khdab_fds_khbm")).trimmed() == khbm) {
            dw_qc->setItem(r, QStringLiteral("tb_zl_rzdjb_fdb_hzbs"), 1);
            break;
        }
}

void w_zl_rzgl::historyFor()
{
    QString code;
    QString condition;
    QString caption;
    QString nameSql;
    if (is_dlbm.isEmpty()) {
        code = is_xmbm;
        condition = QStringLiteral("tb_zl_rzdjb.fds_fcbm in (select fds_fcbm from v_tb_zl_fczlb where fds_xmbm = ?)");
        caption = QStringLiteral("管理区域：");
        nameSql = QStringLiteral("select fds_xmmc from tb_zl_xmb where fds_xmbm = ?");
    } else if (is_fcbm.isEmpty()) {
        code = is_dlbm;
        condition = QStringLiteral("tb_zl_rzdjb.fds_fcbm in (select fds_fcbm from v_tb_zl_fczlb where fds_dlbm = ?)");
        caption = QStringLiteral("大楼名称：");
        nameSql = QStringLiteral("select fds_dlmc from tb_zl_dlb where fds_dlbm = ?");
    } else {
        code = is_fcbm;
        condition = kRoomHistory;
        caption = QStringLiteral("房间编号：");
        nameSql = QStringLiteral("select fds_fjh from tb_zl_fczlb where fds_fcbm = ?");
    }
    if (code == sle_3->text())
        return;
    f_setwhere(dw_5, condition, {code});
    sle_3->setText(code);
    st_7->setText(caption);
    sle_2->setText(sqlca().selectValue(nameSql, {code}).toString().trimmed());
}

} // namespace vq
