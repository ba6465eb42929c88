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
    uo_3 = new uo_ckxz(this);
    uo_3->setPosition(1500, 102, 946, 152);

    label(this, "st_3", QStringLiteral("经办人："), 20, 1630, 240);
    ddlb_3 = new CriteriaList(this, QStringLiteral("ddlb_3"), QStringLiteral("全部经办人"));
    ddlb_3->setPosition(270, 1618, 560, 84);
    label(this, "st_2", QStringLiteral("入出类型"), 900, 1630, 240);
    ddlb_2 = new CriteriaList(this, QStringLiteral("ddlb_2"), QStringLiteral("全部类型"));
    ddlb_2->setPosition(1150, 1618, 560, 84);

    ddlb_3->fill(QString::fromLatin1(kStaffList));
    ddlb_2->fill(QStringLiteral("select fds_lxbm, fds_lxmc from tb_kcgl_rcklx where fdb_scbs = 0 "
                                "and fds_lxbm in ('04', '05', '01', '02', '03') order by fds_lxbm"));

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
    if (ddlb_2->allChosen())
        c.add(QStringLiteral("(fds_rcklx = '04' or fds_rcklx = '05' or fds_rcklx = '01' or fds_rcklx = '02' or fds_rcklx = '03')"));
    else
        addChosen(c, ddlb_2, QStringLiteral("fds_rcklx"));
    // Requisitions hold the handler's code, the issue and return sheets the name typed.
    if (ddlb_3->noneChosen())
        c.add(noCode(QStringLiteral("fds_llr")));
    else if (!ddlb_3->allChosen())
        c.add(QStringLiteral("(fds_llr = ? or fds_llr = ?)"), {ddlb_3->code(), ddlb_3->text()});
    addWarehouse(c, uo_3);
    return f_setwhere(dw_1, c.sql, c.values);
}

QString w_rck_llrckdcx::wf_getbz()
{
    return QStringLiteral("时间段：") + dayText(pickedDate(uo_1)) + QStringLiteral("至") + dayText(pickedDate(uo_2))
           + QStringLiteral("   仓库：") + uo_3->is_fds_ckmc + QStringLiteral("   经办人：") + ddlb_3->shown();
}

VQ_REGISTER_WINDOW(w_rck_llrckdcx);

} // namespace vq
