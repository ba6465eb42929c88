#include "stocklib/queries/w_rck_llrckmxcx.h"

#include "fun/conditions/f_setwhere.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/queries/query_criteria.h"

namespace vq {

w_rck_llrckmxcx::w_rck_llrckmxcx() : woot_query(QStringLiteral("w_rck_llrckmxcx"))
{
    setTitle(QStringLiteral("入出库明细查询"));
    is_bbmc = QStringLiteral("000108");
    dw_1->setDataObject(QStringLiteral("d_kcgl_rcklsz"));
    pb_3->setText(QStringLiteral("筛选(F)"));
    sle_1 = searchBox(this);
    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    placePeriod(this, uo_1, uo_2);
    uo_3 = new uo_ckxz(this);
    uo_3->setPosition(2594, 130, 946, 152);
    label(this, "st_2", QStringLiteral("入出类型"), 20, 1630, 240);
    ddlb_2 = new CriteriaList(this, QStringLiteral("ddlb_2"), QStringLiteral("全部类型"));
    ddlb_2->setPosition(270, 1618, 560, 84);
    // The types some document uses, approved or not.
    ddlb_2->fill(QStringLiteral("select fds_lxbm, fds_lxmc from tb_kcgl_rcklx where fdb_scbs = 0 "
                                "and fds_lxbm in (select fds_rcklx from tb_kcgl_rckzd) order by fds_lxbm"));
}

int w_rck_llrckmxcx::wf_setwhere()
{
    QueryCondition c;
    c.add(partSearch(sle_1->text()));
    addPeriod(c, pickedDate(uo_1), pickedDate(uo_2));
    addChosen(c, ddlb_2, QStringLiteral("fds_rcklx"));
    addWarehouse(c, uo_3);
    return f_setwhere(dw_1, c.sql, c.values);
}

QString w_rck_llrckmxcx::wf_getbz()
{
    return QStringLiteral("时间段：") + dayText(pickedDate(uo_1)) + QStringLiteral("至") + dayText(pickedDate(uo_2))
           + QStringLiteral("   仓库：") + uo_3->is_fds_ckmc;
}

VQ_REGISTER_WINDOW(w_rck_llrckmxcx);

} // namespace vq
