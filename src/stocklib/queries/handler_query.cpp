#include "stocklib/queries/handler_query.h"

#include "main/kit/uo_comctl_datetime.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/queries/query_criteria.h"

namespace vq {

HandlerQuery::HandlerQuery(const QString &className, const QStringList &types, int warehouseX, int warehouseY)
    : woot_query(className), m_types(types)
{
    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    placePeriod(this, uo_1, uo_2);
    uo_3 = new uo_ckxz(this);
    uo_3->setPosition(warehouseX, warehouseY, 946, 152);
    label(this, "st_3", QStringLiteral("经办人："), 20, 1630, 240);
    ddlb_3 = new CriteriaList(this, QStringLiteral("ddlb_3"), QStringLiteral("全部经办人"));
    ddlb_3->setPosition(270, 1618, 560, 84);
    label(this, "st_2", QStringLiteral("入出类型"), 900, 1630, 240);
    ddlb_2 = new CriteriaList(this, QStringLiteral("ddlb_2"), QStringLiteral("全部类型"));
    ddlb_2->setPosition(1150, 1618, 560, 84);
    ddlb_3->fill(QString::fromLatin1(kStaffList));
    // The live types of the sheet, by code.
    QStringList marks;
    QVariantList codes;
    for (const QString &t : types) {
        marks << QStringLiteral("?");
        codes << t;
    }
    ddlb_2->fill(QStringLiteral("select fds_lxbm, fds_lxmc from tb_kcgl_rcklx where fdb_scbs = 0 and fds_lxbm in (%1) order by fds_lxbm")
                     .arg(marks.join(QStringLiteral(", "))),
                 codes);
}

void HandlerQuery::addCriteria(QueryCondition &c) const
{
    addPeriod(c, pickedDate(uo_1), pickedDate(uo_2));
    addTypes(c, ddlb_2, m_types);
    addHandlerChosen(c, ddlb_3);
    addWarehouse(c, uo_3);
}

QString HandlerQuery::wf_getbz()
{
    return QStringLiteral("时间段：") + dayText(pickedDate(uo_1)) + QStringLiteral("至") + dayText(pickedDate(uo_2))
           + QStringLiteral("   仓库：") + uo_3->is_fds_ckmc + QStringLiteral("   经办人：") + ddlb_3->shown();
}

} // namespace vq
