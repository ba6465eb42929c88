#include "stocklib/queries/w_rck_llrckdcx.h"

#include "fun/conditions/f_setwhere.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/queries/query_criteria.h"

namespace vq {

w_rck_llrckdcx::w_rck_llrckdcx() : woot_query(QStringLiteral("w_rck_llrckdcx"))
{
    setTitle(QStringLiteral("领料、退料单查询"));
    is_bbmc = QStringLiteral("000121");
    dw_1->setDataObject(QStringLiteral("d_kcgl_llrckdcx"));
    findButtonsInTwoRows(this);

    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    placePeriod(this, uo_1, uo_2);
    const HandlerCriteria h = handlerCriteria(this, 1500, 102,
                                              QStringLiteral("select fds_lxbm, fds_lxmc from tb_kcgl_rcklx where fdb_scbs = 0 "
                                                             "and fds_lxbm in ('04', '05', '01', '02', '03') order by fds_lxbm"));
    uo_3 = h.uo_3;
    ddlb_3 = h.ddlb_3;
    ddlb_2 = h.ddlb_2;

    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        openDocumentPrint(this, dw_1, a.value(2).toInt());
        return 0;
    });
}

int w_rck_llrckdcx::wf_setwhere()
{
    QueryCondition c;
    c.add(QStringLiteral("fdb_fhbz = 1"));
    addPeriod(c, pickedDate(uo_1), pickedDate(uo_2));
    addTypes(c, ddlb_2, {QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    // Requisitions hold the handler's code, the issue and return sheets the name typed.
    addHandlerChosen(c, ddlb_3);
    addWarehouse(c, uo_3);
    return f_setwhere(dw_1, c.sql, c.values);
}

QString w_rck_llrckdcx::wf_getbz()
{
    return handlerCaption({uo_3, ddlb_3, ddlb_2}, pickedDate(uo_1), pickedDate(uo_2));
}

VQ_REGISTER_WINDOW(w_rck_llrckdcx);

} // namespace vq
