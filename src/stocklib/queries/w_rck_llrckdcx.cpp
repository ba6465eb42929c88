#include "stocklib/queries/w_rck_llrckdcx.h"

#include "fun/conditions/f_setwhere.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/queries/query_criteria.h"

namespace vq {

w_rck_llrckdcx::w_rck_llrckdcx()
    : HandlerQuery(QStringLiteral("w_rck_llrckdcx"),
                   {QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}, 1500, 102)
{
    setTitle(QStringLiteral("领料、退料单查询"));
    is_bbmc = QStringLiteral("000121");
    dw_1->setDataObject(QStringLiteral("d_kcgl_llrckdcx"));
    findButtonsInTwoRows(this);
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        openDocumentPrint(this, dw_1, a.value(2).toInt());
        return 0;
    });
}

int w_rck_llrckdcx::wf_setwhere()
{
    QueryCondition c;
    c.add(QStringLiteral("fdb_fhbz = 1"));
    addCriteria(c);
    return f_setwhere(dw_1, c.sql, c.values);
}

VQ_REGISTER_WINDOW(w_rck_llrckdcx);

} // namespace vq
