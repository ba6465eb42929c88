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
    findButtonsInTwoRows(this);

    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    placePeriod(this, uo_1, uo_2);
    const PurchaseCriteria p = purchaseCriteria(this, 1500);
    ddlb_5 = p.ddlb_5;
    uo_3 = p.uo_3;
    ddlb_3 = p.ddlb_3;
    ddlb_2 = p.ddlb_2;

    // The grid names only the two types it lists.
    on(QStringLiteral("ue_postopen"), [this] { narrowToTypes(dw_1, QStringLiteral("fds_rcklx"), {QStringLiteral("02"), QStringLiteral("03")}); });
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
    addPurchaseCriteria(c, {ddlb_5, uo_3, ddlb_3, ddlb_2});
    return f_setwhere(dw_1, c.sql, c.values);
}

QString w_rck_cgrckdcx::wf_getbz()
{
    return purchaseCaption({ddlb_5, uo_3, ddlb_3, ddlb_2}, pickedDate(uo_1), pickedDate(uo_2));
}

VQ_REGISTER_WINDOW(w_rck_cgrckdcx);

} // namespace vq
