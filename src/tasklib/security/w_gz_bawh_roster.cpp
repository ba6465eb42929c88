// The roster page: every roster row in one grid, corrected, added to and pruned by hand. A row
// added here carries a code of its own, so that a regeneration of its rota leaves it.
#include "tasklib/security/w_gz_bawh.h"
#include "tasklib/security/w_gz_bawh_shared.h"

#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

namespace vq {

using namespace bawh;

void w_gz_bawh::rosterPage()
{
    GridPage &g = describe(m_roster, dw_cx, "tb_ba_pbjgb", "fds_jlbm", 6);
    g.prefix = [] { return todayPrefix(); };
    g.checks = [this](int row) {
        dw::DataStore *ds = dw_cx->dataStore();
        if (blank(ds->getItem(row, QStringLiteral("fds_zdbm"))))
            return stopAt(dw_cx, row, QStringLiteral("请选择岗位"), QStringLiteral("fds_zdbm"));
        if (blank(ds->getItem(row, QStringLiteral("fds_bcbm"))))
            return stopAt(dw_cx, row, QStringLiteral("请选择班次!"), QStringLiteral("fds_bcbm"));
        if (noDate(ds->getItemDateTime(row, QStringLiteral("fdd_dbrq"))))
            return stopAt(dw_cx, row, QStringLiteral("请输入当班日期!"), QStringLiteral("fdd_dbrq"));
        const QDateTime start = ds->getItemDateTime(row, QStringLiteral("fdd_kssj"));
        const QDateTime end = ds->getItemDateTime(row, QStringLiteral("fdd_jssj"));
        if (noDate(start))
            return stopAt(dw_cx, row, QStringLiteral("请输入开始时间"), QStringLiteral("fdd_kssj"));
        if (noDate(end))
            return stopAt(dw_cx, row, QStringLiteral("请输入结束时间"), QStringLiteral("fdd_jssj"));
        if (end <= start)
            return stopAt(dw_cx, row, QStringLiteral("结束时间必须大于开始时间!"), QStringLiteral("fdd_jssj"));
        return true;
    };
    g.stamp = [this](int row) { dw_cx->dataStore()->setItem(row, QStringLiteral("fds_pbbm"), gs_ywdbm + QStringLiteral("001")); };
    dw_cx->setTransObject(&sqlca());
    gridHandlers(g);
    dw_cx->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row > 0)
            dw_cx->setRow(row);
    });
    dw_cx->on(QStringLiteral("ue_action_new"), [this] {
        const int row = dw_cx->insertRow(0);
        dw_cx->scrollToRow(row);
        dw_cx->setRow(row);
        dw_cx->setReadOnly(false);
        dw_cx->setFocus();
        dw_cx->setColumn(QStringLiteral("fdd_dbrq"));
    });
}

} // namespace vq
