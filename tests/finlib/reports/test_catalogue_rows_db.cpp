// The finance rows of the report catalogue that were inserted before it knew groups and layouts:
// each carries the finance group, its module and the layout its opener shows, and stays delivered.
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class FinanceCatalogueRowsDb : public test::DbTest {};

TEST_F(FinanceCatalogueRowsDb, TheHandInArrearsAndDunningRowsHaveTheirGroupModuleAndLayout)
{
    const QStringList expected{
        "000012|收费员缴款明细表|财务统计报表|财务报表|d_cw_sskylb|1|1",
        "000013|欠款明细表|财务统计报表|财务报表|d_cw_qfmxb|1|1",
        "000017|催款通知单|财务统计报表|财务报表|d_cw_ckd_print|1|1",
    };
    auto q = db().open(QStringLiteral("select fds_bbbm, fds_bbmc, fds_flmc, fds_scmk, fds_sjck, fdb_xsfs, fdb_csbs from tb_gy_bbmc "
                        "where fds_bbbm in ('000012', '000013', '000017') order by fds_bbbm"));
    QStringList got;
    ASSERT_TRUE(q);
    while (q->fetch() == 0) {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << q->value(c).toString();
        got << cells.join(u'|');
    }
    EXPECT_EQ(got, expected);
}

} // namespace
