#include "stocklib/queries/w_rck_xsrckmxcx.h"

#include "fun/conditions/f_setwhere.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/queries/query_criteria.h"

namespace vq {

w_rck_xsrckmxcx::w_rck_xsrckmxcx() : HandlerQuery(QStringLiteral("w_rck_xsrckmxcx"), salesTypes(), 2594, 130)
{
    setTitle(QStringLiteral("销售入出明细查询"));
    is_bbmc = QStringLiteral("000124");
    dw_1->setDataObject(QStringLiteral("d_kcgl_rcklsz"));
    pb_3->setText(QStringLiteral("筛选(F)"));
    sle_1 = searchBox(this);

    on(QStringLiteral("ue_postopen"), [this] { narrowToTypes(dw_1, QStringLiteral("v_tb_kcgl_rckmx_fds_rcklx"), salesTypes()); });
}

int w_rck_xsrckmxcx::wf_setwhere()
{
    QueryCondition c;
    c.add(partSearch(sle_1->text()));
    addCriteria(c);
    return f_setwhere(dw_1, c.sql, c.values);
}

VQ_REGISTER_WINDOW(w_rck_xsrckmxcx);

} // namespace vq
