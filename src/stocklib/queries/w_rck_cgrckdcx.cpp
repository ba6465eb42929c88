#include "stocklib/queries/w_rck_cgrckdcx.h"

#include "fun/conditions/f_setwhere.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/queries/query_criteria.h"

namespace vq {

w_rck_cgrckdcx::w_rck_cgrckdcx() : woot_query(QStringLiteral("w_rck_cgrckdcx"))
{
    setTitle(QStringLiteral("采购、退货单查询"));
    is_bbmc = QStringLiteral("000120");
    dw_1->setDataObject(QStringLiteral("d_kcgl_cgrckdcx"));
    pb_1->setText(QStringLiteral("查找(&Q)"));
    pb_3->setText(QStringLiteral("筛选(F)"));
    // Two rows of buttons at the top right.
    pb_1->setPosition(2920, 20, 300, 110);
    pb_2->setPosition(3240, 20, 300, 110);
    pb_6->setPosition(2920, 140, 300, 110);
    pb_3->setPosition(3240, 140, 300, 110);

    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    placePeriod(this, uo_1, uo_2);
    label(this, "st_4", QStringLiteral("供应商："), 1500, 160, 240);
    ddlb_5 = new CriteriaList(this, QStringLiteral("ddlb_5"), QStringLiteral("全部供应商"));
    ddlb_5->setPosition(1750, 150, 900, 90);

    uo_3 = new uo_ckxz(this);
    uo_3->setPosition(20, 1610, 900, 100);
    label(this, "st_3", QStringLiteral("采购员："), 980, 1620, 240);
    ddlb_3 = new CriteriaList(this, QStringLiteral("ddlb_3"), QStringLiteral("全部采购员"));
    ddlb_3->setPosition(1230, 1610, 560, 90);
    label(this, "st_2", QStringLiteral("入出类型"), 1850, 1620, 240);
    ddlb_2 = new CriteriaList(this, QStringLiteral("ddlb_2"), QStringLiteral("全部类型"));
    ddlb_2->setPosition(2100, 1610, 560, 90);

    ddlb_3->fill(QString::fromLatin1(kStaffList));
    ddlb_2->fill(QString::fromLatin1(kPurchaseTypes));
    ddlb_5->fill(QString::fromLatin1(kSupplierList));

    // The grid names only the two types it lists.
    on(QStringLiteral("ue_postopen"), [this] { narrowToPurchaseTypes(dw_1, QStringLiteral("fds_rcklx")); });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        openDocumentPrint(this, dw_1, a.value(2).toInt());
        return 0;
    });
}

int w_rck_cgrckdcx::wf_setwhere()
{
    QueryCondition c;
    c.add(QStringLiteral("fdb_fhbz = 1"));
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

QString w_rck_cgrckdcx::wf_getbz()
{
    return QStringLiteral("供应商：") + ddlb_5->shown() + QStringLiteral("   时间段：") + dayText(pickedDate(uo_1))
           + QStringLiteral("至") + dayText(pickedDate(uo_2)) + QStringLiteral("   仓库：") + uo_3->is_fds_ckmc
           + QStringLiteral("   采购员：") + ddlb_3->shown();
}

VQ_REGISTER_WINDOW(w_rck_cgrckdcx);

} // namespace vq
