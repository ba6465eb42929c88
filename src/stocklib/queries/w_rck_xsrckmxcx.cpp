#include "stocklib/queries/w_rck_xsrckmxcx.h"

#include "fun/conditions/f_setwhere.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/queries/query_criteria.h"

namespace vq {

w_rck_xsrckmxcx::w_rck_xsrckmxcx() : woot_query(QStringLiteral("w_rck_xsrckmxcx"))
{
    setTitle(QStringLiteral("销售入出明细查询"));
    is_bbmc = QStringLiteral("000124");
    dw_1->setDataObject(QStringLiteral("d_kcgl_rcklsz"));
    pb_3->setText(QStringLiteral("筛选(F)"));
    sle_1 = searchBox(this);
    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    placePeriod(this, uo_1, uo_2);
    const HandlerCriteria h = handlerCriteria(this, 2594, 130, QString::fromLatin1(kSalesTypes));
    uo_3 = h.uo_3;
    ddlb_3 = h.ddlb_3;
    ddlb_2 = h.ddlb_2;

    on(QStringLiteral("ue_postopen"), [this] { narrowToTypes(dw_1, QStringLiteral("v_tb_kcgl_rckmx_fds_rcklx"), salesTypes()); });
}

int w_rck_xsrckmxcx::wf_setwhere()
{
    QueryCondition c;
    c.add(partSearch(sle_1->text()));
    addPeriod(c, pickedDate(uo_1), pickedDate(uo_2));
    addTypes(c, ddlb_2, salesTypes());
    addHandlerChosen(c, ddlb_3);
    addWarehouse(c, uo_3);
    return f_setwhere(dw_1, c.sql, c.values);
}

QString w_rck_xsrckmxcx::wf_getbz()
{
    return handlerCaption({uo_3, ddlb_3, ddlb_2}, pickedDate(uo_1), pickedDate(uo_2));
}

VQ_REGISTER_WINDOW(w_rck_xsrckmxcx);

} // namespace vq
