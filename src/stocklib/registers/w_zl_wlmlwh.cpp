#include "stocklib/registers/w_zl_wlmlwh.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "fun/transactions/begin_trans.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Units.h"
#include "stocklib/common/uo_cmd_edit.h"
#include "stocklib/registers/uo_wlfj.h"
#include "syslib/settings/gstru_cs.h"
#include "syslib/settings/uo_cmd_help.h"

namespace vq {

w_zl_wlmlwh::w_zl_wlmlwh()
    : wroot_singledw(QStringLiteral("w_zl_wlmlwh"), QStringLiteral("配件目录维护"), QStringLiteral("d_zl_wlb_sheet"),
                     QStringLiteral("w_zl_wlmllr"), QStringLiteral("fds_wlbm"))
{
    setSize(3500, 1900);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(860, 16, 2610, 1680);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("物料目录"));
    tabpage_1->setPictureName(QStringLiteral("DataWindow1!"));
    tabpage_2 = new ui::UserObject(tab_1, QStringLiteral("tabpage_2"));
    tabpage_2->setObjectName(QStringLiteral("tabpage_2"));
    tabpage_2->setText(QStringLiteral("详情信息"));
    tabpage_2->setPictureName(QStringLiteral("CheckDiff!"));
    dw_2 = new ui::DwControl(tabpage_2);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_zl_wlb_detail"));
    dw_2->setFrameStyle(QFrame::NoFrame);
    dw_2->setGeometry(ui::units::toPixels(10, 10, 2570, 860));
    dw_2->setTransObject(&sqlca());
    dw_2->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
    dw_2->insertRow(0);
    aliasPage();
    tab_1->openTab(tabpage_1);
    tab_1->openTab(tabpage_2);
    tab_1->selectTab(1);

    pb_4 = new uo_cmd_pic(this, QStringLiteral("pb_4"), QStringLiteral("停用(&T)"), QStringLiteral(".\\bmp\\cmd\\stop.gif"));
    tv_1 = new uo_wlfj(this, QStringLiteral("tv_1"));
    tv_1->setPosition(18, 16, 830, 1680);
    pb_10 = new uo_cmd_edit(this, QStringLiteral("pb_10"));

    // The list lies over the first page, as a control of the window.
    dw_1->setGeometry(ui::units::toPixels(869, 220, 2583, 1300));
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->raise();
    pb_1->setUnitPosition(2560, 1550);
    pb_4->setUnitPosition(2960, 1550);
    pb_1->raise();
    pb_4->raise();
    pb_10->setUnitPosition(250, 1730);
    pb_3->setUnitPosition(3080, 1730);
    pb_2->setUnitPosition(2680, 1730);

    replace(QStringLiteral("open"), [this] { opening(); });
    replace(QStringLiteral("ue_action_new"), [this] { addPart(); });
    dw_1->on(QStringLiteral("rowfocuschanging"), [this] { return aliasesLeft(true) ? 0 : 1; });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        if (a.value(0).toInt() > 0)
            stopCaption();
    });
    dw_2->on(QStringLiteral("retrieveend"), [this] { detailRead(); });
    dw_2->on(QStringLiteral("rbuttondown"), [this] { pb_1->click(); });
    pb_4->on(QStringLiteral("clicked"), [this] { stopOrRestore(); });
    treeEvents();
}

void w_zl_wlmlwh::opening()
{
    f_center(this);
    setTag(QStringLiteral("配件目录维护"));
    applyRights();
    trigger(QStringLiteral("ue_postopen"));
    loadDictionaries(dw_2);
    setTitle(sappname + QStringLiteral("-配件目录维护   操作员：") + gs_czyxm);
    tv_1->post(QStringLiteral("ue_retrieve"));
}

void w_zl_wlmlwh::stopCaption()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    const std::optional<Decimal> flag = Decimal::fromVariant(dw_1->dataStore()->getItem(row, QStringLiteral("fdb_tybs")));
    pb_4->setText(flag && flag->isZero() ? QStringLiteral("停用(&T)") : QStringLiteral("使用(&T)"));
}

void w_zl_wlmlwh::addPart()
{
    if (tv_1->is_fds_flbm.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("新增物料请先选择物料品种！"));
        return;
    }
    gstru_cs parm;
    parm.s[1] = QString();
    parm.s[2] = QString();
    parm.s[3] = tv_1->is_fds_flbm;
    parm.dw[1] = dw_1;
    enterAndCopy(parm);
}

void w_zl_wlmlwh::ue_rowcopy(const QString &bm)
{
    wroot_singledw::ue_rowcopy(bm);
    stopCaption();
    f_setwhere(dw_2, QStringLiteral("fds_wlbm = ?"), {bm});
}

int w_zl_wlmlwh::wf_del(QString &refusal)
{
    const QVariant n = sqlca().selectValue(QStringLiteral("select count(*) from tb_kcgl_rckmx where trim(fds_wlbm) = trim(?)"), {is_bm});
    // A count that cannot be read refuses the delete.
    if (sqlca().SQLCode != 0)
        return -1;
    if (Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong() > 0) {
        refusal = QStringLiteral("该物料已经进行了入出库操作，只能停用！");
        return -1;
    }
    sqlca().execute(QStringLiteral("update tb_zl_wlml set fdb_scbs = 1 where trim(fds_wlbm) = trim(?)"), {is_bm});
    return int(sqlca().SQLCode);
}

void w_zl_wlmlwh::stopOrRestore()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    const std::optional<Decimal> flag = Decimal::fromVariant(dw_1->dataStore()->getItem(row, QStringLiteral("fdb_tybs")));
    const bool stopping = flag && flag->isZero();
    const int to = stopping ? 1 : 0;
    // One statement, committed at once.
    begin_trans();
    if (sqlca().SQLCode == 0)
        sqlca().execute(QStringLiteral("update tb_zl_wlml set fdb_tybs = ? where trim(fds_wlbm) = trim(?)"), {to, is_bm});
    bool ok = sqlca().SQLCode == 0;
    if (ok) {
        commit_trans();
        ok = sqlca().SQLCode == 0;
    }
    if (!ok) {
        rollback_trans();
        ui::messageBox(gs_ts, stopping ? QStringLiteral("停用失败！") : QStringLiteral("恢复使用失败！"));
        return;
    }
    dw::DataStore *rows = dw_1->dataStore();
    rows->setItem(row, QStringLiteral("fdb_tybs"), to);
    rows->setItemStatus(row, QStringLiteral("fdb_tybs"), dw::Buffer::Primary, dw::ItemStatus::NotModified);
    pb_4->setText(stopping ? QStringLiteral("使用(&T)") : QStringLiteral("停用(&T)"));
}

void w_zl_wlmlwh::detailRead()
{
    if (dw_2->rowCount() > 0) {
        if (dw_2->getRow() < 1)
            dw_2->setRow(1);
        // The part's own aliases typed and not saved stay where the form is read again.
        if (dw_3->dataStore()->modifiedCount() > 0 && m_aliasesOf == is_bm)
            return;
        if (!aliasesLeft(false))
            return;
        m_aliasesOf = is_bm;
        f_setwhere(dw_3, QStringLiteral("fds_wlbm = ? and fdb_scbs = 0 "), {is_bm});
        return;
    }
    dw_2->insertRow(0);
}

VQ_REGISTER_WINDOW(w_zl_wlmlwh);

} // namespace vq
