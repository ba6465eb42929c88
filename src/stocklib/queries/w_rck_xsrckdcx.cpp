#include "stocklib/queries/w_rck_xsrckdcx.h"

#include "fun/conditions/f_setwhere.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/queries/query_criteria.h"

namespace vq {

w_rck_xsrckdcx::w_rck_xsrckdcx() : woot_query(QStringLiteral("w_rck_xsrckdcx"))
{
    setTitle(QStringLiteral("销售入出库单查询"));
    is_bbmc = QStringLiteral("000123");
    dw_1->setDataObject(QStringLiteral("d_kcgl_xsrckdcx"));
    findButtonsInTwoRows(this);

    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    placePeriod(this, uo_1, uo_2);
    const HandlerCriteria h = handlerCriteria(this, 1500, 102, QString::fromLatin1(kSalesTypes));
    uo_3 = h.uo_3;
    ddlb_3 = h.ddlb_3;
    ddlb_2 = h.ddlb_2;

    // The grid names only the two types it lists.
    on(QStringLiteral("ue_postopen"), [this] { narrowToTypes(dw_1, QStringLiteral("fds_rcklx"), salesTypes()); });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        openDocumentPrint(this, dw_1, a.value(2).toInt());
        return 0;
    });
}

int w_rck_xsrckdcx::wf_setwhere()
{
    QueryCondition c;
    c.add(QStringLiteral("fdb_fhbz = 1"));
    addPeriod(c, pickedDate(uo_1), pickedDate(uo_2));
    addTypes(c, ddlb_2, salesTypes());
    // An issue sheet keeps the name typed as its handler.
    addHandlerChosen(c, ddlb_3);
    addWarehouse(c, uo_3);
    return f_setwhere(dw_1, c.sql, c.values);
}

QString w_rck_xsrckdcx::wf_getbz()
{
    return handlerCaption({uo_3, ddlb_3, ddlb_2}, pickedDate(uo_1), pickedDate(uo_2));
}

VQ_REGISTER_WINDOW(w_rck_xsrckdcx);

} // namespace vq
