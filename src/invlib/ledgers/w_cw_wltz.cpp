#include "invlib/ledgers/w_cw_wltz.h"

#include "fun/globals.h"
#include "invlib/inquiries/inquiry_sheet.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/dw/Expression.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/queries/query_criteria.h"
#include "stocklib/registers/uo_wlfj.h"

namespace vq {

w_cw_wltz::w_cw_wltz() : woot_query(QStringLiteral("w_cw_wltz"))
{
    setTitle(QStringLiteral("配件台帐"));
    setTag(QStringLiteral("配件台帐"));
    is_bbmc = QStringLiteral("000116");
    dw_1->setDataObject(QStringLiteral("d_cw_wltz"));

    sle_1 = searchBox(this);
    sle_1->setUpperCase(true);
    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    placePeriod(this, uo_1, uo_2);
    uo_3 = new uo_ckxz(this);
    uo_3->setPosition(1500, 140, 946, 152);
    tv_1 = new uo_wlfj(this, QStringLiteral("tv_1"));
    tv_1->setPosition(20, 290, 700, 1430);
    dw_1->setPosition(740, 290, 2800, 1430);
}

QString w_cw_wltz::filterFor(const QString &level, const QString &text)
{
    QStringList terms;
    if (level != QLatin1String("000"))
        terms << QStringLiteral("left(fds_fjbm, %1) = %2").arg(level.size()).arg(dw::Expression::literal(level));
    if (!text.isEmpty())
        terms << inquiry_sheet::searchColumn(text, QStringLiteral("fds_wlmc"), QStringLiteral("fds_wlbh"), QStringLiteral("name_1"))
                     + QStringLiteral(" like ") + dw::Expression::literal(QLatin1Char('%') + text + QLatin1Char('%'));
    return terms.join(QStringLiteral(" and "));
}

int w_cw_wltz::wf_setwhere()
{
    const QString rq1 = dayText(pickedDate(uo_1));
    const QString rq2 = dayText(pickedDate(uo_2));
    // For every warehouse the procedure is given the operator.
    const QString ckbm = uo_3->is_fds_ckbm == QLatin1String(uo_ckxz::AllWarehouses) ? gs_czybm : uo_3->is_fds_ckbm;
    const int rows = dw_1->retrieve({rq1, rq2, ckbm});
    if (rows < 0)
        return rows;
    dw_1->setFilter(filterFor(tv_1->is_fds_fjbm, sle_1->text().trimmed()));
    dw_1->filter();
    return rows;
}

QString w_cw_wltz::wf_getbz()
{
    return QStringLiteral("仓库：") + uo_3->is_fds_ckmc + QStringLiteral("   时间段：") + dayText(pickedDate(uo_1)) + QStringLiteral("至")
           + dayText(pickedDate(uo_2));
}

VQ_REGISTER_WINDOW(w_cw_wltz);

} // namespace vq
