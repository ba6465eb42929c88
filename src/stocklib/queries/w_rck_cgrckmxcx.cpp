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
    const PurchaseCriteria p = purchaseCriteria(this, 2600);
    ddlb_5 = p.ddlb_5;
    uo_3 = p.uo_3;
    ddlb_3 = p.ddlb_3;
    ddlb_2 = p.ddlb_2;

    on(QStringLiteral("ue_postopen"), [this] { narrowToTypes(dw_1, QStringLiteral("v_tb_kcgl_rckmx_fds_rcklx"), {QStringLiteral("02"), QStringLiteral("03")}); });
}

int w_rck_cgrckmxcx::wf_setwhere()
{
    QueryCondition c;
    c.add(partSearch(sle_1->text()));
    addPeriod(c, pickedDate(uo_1), pickedDate(uo_2));
    addPurchaseCriteria(c, {ddlb_5, uo_3, ddlb_3, ddlb_2});
    return f_setwhere(dw_1, c.sql, c.values);
}

QString w_rck_cgrckmxcx::wf_getbz()
{
    return purchaseCaption({ddlb_5, uo_3, ddlb_3, ddlb_2}, pickedDate(uo_1), pickedDate(uo_2));
}

VQ_REGISTER_WINDOW(w_rck_cgrckmxcx);

} // namespace vq
