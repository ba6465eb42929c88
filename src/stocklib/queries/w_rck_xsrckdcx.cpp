#include "stocklib/queries/w_rck_xsrckdcx.h"

#include "fun/conditions/f_setwhere.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/queries/query_criteria.h"

namespace vq {

w_rck_xsrckdcx::w_rck_xsrckdcx() : HandlerQuery(QStringLiteral("w_rck_xsrckdcx"), salesTypes(), 1500, 102)
{
    setTitle(QStringLiteral("销售入出库单查询"));
    is_bbmc = QStringLiteral("000123");
    dw_1->setDataObject(QStringLiteral("d_kcgl_xsrckdcx"));
    findButtonsInTwoRows(this);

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
    addCriteria(c);
    return f_setwhere(dw_1, c.sql, c.values);
}

VQ_REGISTER_WINDOW(w_rck_xsrckdcx);

} // namespace vq
