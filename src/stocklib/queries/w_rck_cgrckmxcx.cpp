#include "stocklib/queries/w_rck_cgrckmxcx.h"

#include "fun/conditions/f_setwhere.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/queries/query_criteria.h"

namespace vq {

w_rck_cgrckmxcx::w_rck_cgrckmxcx() : woot_query(QStringLiteral("w_rck_cgrckmxcx"))
{
    setTitle(QStringLiteral("采购、退货明细查询"));
    is_bbmc = QStringLiteral("000122");
    dw_1->setDataObject(QStringLiteral("d_kcgl_rcklsz"));
    pb_1->setText(QStringLiteral("查找(&Q)"));
    pb_3->setText(QStringLiteral("筛选(F)"));
    sle_1 = searchBox(this);
    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    placePeriod(this, uo_1, uo_2);
    label(this, "st_4", QStringLiteral("供应商："), 2600, 160, 240);
    ddlb_5 = new CriteriaList(this, QStringLiteral("ddlb_5"), QStringLiteral("全部供应商"));
    ddlb_5->setPosition(2850, 150, 690, 90);

    uo_3 = new uo_ckxz(this);
    uo_3->setPosition(20, 1610, 900, 100);
    label(this, "st_3", QStringLiteral("采购员："), 980, 1620, 240);
    ddlb_3 = new CriteriaList(this, QStringLiteral("ddlb_3"), QStringLiteral("全部采购员"));
    ddlb_3->setPosition(1230, 1610, 560, 90);
    label(this, "st_2", QStringLiteral("入出类型"), 1850, 1620, 240);
    ddlb_2 = new CriteriaList(this, QStringLiteral("ddlb_2"), QStringLiteral("全部类型"));
    ddlb_2->setPosition(2100, 1610, 560, 90);

    ddlb_2->fill(QString::fromLatin1(kPurchaseTypes));
    ddlb_3->fill(QString::fromLatin1(kStaffList));
    ddlb_5->fill(QString::fromLatin1(kSupplierList));

    on(QStringLiteral("ue_postopen"), [this] { narrowToPurchaseTypes(dw_1, QStringLiteral("v_tb_kcgl_rckmx_fds_rcklx")); });
}

int w_rck_cgrckmxcx::wf_setwhere()
{
    QueryCondition c;
    c.add(partSearch(sle_1->text()));
    addPeriod(c, pickedDate(uo_1), pickedDate(uo_2));
    if (ddlb_2->allChosen())
        c.add(QStringLiteral("(fds_rcklx = '02' or fds_rcklx = '03')"));
    else
        addChosen(c, ddlb_2, QStringLiteral("fds_rcklx"));
    addChosen(c, ddlb_5, QStringLiteral("fds_gysbm"));
    addChosen(c, ddlb_3, QStringLiteral("fds_cgybm"));
    addWarehouse(c, uo_3);
    return f_setwhere(dw_1, c.sql, c.values);
}

QString w_rck_cgrckmxcx::wf_getbz()
{
    return QStringLiteral("供应商：") + ddlb_5->shown() + QStringLiteral("   时间段：") + dayText(pickedDate(uo_1))
           + QStringLiteral("至") + dayText(pickedDate(uo_2)) + QStringLiteral("   仓库：") + uo_3->is_fds_ckmc
           + QStringLiteral("   采购员：") + ddlb_3->shown();
}

VQ_REGISTER_WINDOW(w_rck_cgrckmxcx);

} // namespace vq
