// The room's own values in a charge formula: which names are replaced, by what, and which calls fail.
#include "fun/amounts/uo_cwcal.h"

#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "support/Responder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class RoomValuesDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fdn_jzmj, fdn_tnmj, fdn_gtmj) values "
             "('R1', '1-01', 85.5, 70, 12.25), ('R2', '1-02', null, 60, null)");
        // Beside the shipped ones: a name inside 建筑面积, one read through the room view, a text column, stored names that must not
        // be read, and a name no longer offered.
        exec("insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx) values "
             "('面积', 'fdn_tnmj', 'tb_zl_fczlb', 1, '1'), ('分摊', 'fdn_gtmj', 'v_tb_zl_fczlb', 1, '1'), "
             "('房号', 'fds_fjh', 'tb_zl_fczlb', 1, '1'), "
             "('口令', 'fds_mm', 'tb_gy_czyb', 1, '1'), ('虚列', 'fdn_xxmj', 'tb_zl_fczlb', 1, '1'), "
             "('注入', 'fdn_jzmj or 1', 'tb_zl_fczlb', 1, '1'), ('旧值', 'fdn_jzmj', 'tb_zl_fczlb', 0, '1')");
    }
    void exec(const char *sql)
    {
        ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << db().SQLErrText.toStdString();
    }
};

TEST_F(RoomValuesDb, NamesOfTheRoomBecomeItsValuesAndUnreadableOnesFailTheCall)
{
    struct Case { const char *name; const char *expression; const char *room; const char *expected; };
    const Case cases[] = {
        {"area", "建筑面积*1.5", "R1", "(85.5)*1.5"},
        {"a name inside a longer one", "建筑面积-面积+面积", "R1", "(85.5)-(70)+(70)"},
        {"other area columns", "套内面积+使用面积", "R2", "(60)+(0)"},
        {"through the room view", "分摊*2", "R1", "(12.25)*2"},
        {"null area counts as 0", "建筑面积*1.5", "R2", "(0)*1.5"},
        {"the quantity for 用量", "用量*3+建筑面积", "R1", "(10)*3+(85.5)"},
        {"no names, no room read", "10*3+fdn_jejs", "R9", "10*3+fdn_jejs"},
        {"name no longer offered", "旧值*2", "R1", "旧值*2"},
        {"nothing to charge", "  ", "R1", "0"},
        {"unknown room", "建筑面积*1.5", "R9", nullptr},
        {"table not of rooms", "口令*1", "R1", nullptr},
        {"column the table lacks", "虚列*1", "R1", nullptr},
        {"column not a plain name", "注入*1", "R1", nullptr},
        {"value not a number", "房号*1", "R1", nullptr},
        {"a metered item's usage", "用量+水用量*2", "R1", nullptr},
        {"a metered item's amount", "电金额+1", "R1", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<QVariantList> rows = db().callProcedure(
            QStringLiteral("usp_zdreplace"),
            {QString::fromUtf8(c.expression), QString::fromUtf8(c.room), Decimal(10).toVariant(), QStringLiteral("1")});
        if (!c.expected) {
            EXPECT_TRUE(rows.isEmpty());
            EXPECT_EQ(db().SQLCode, -1);
            continue;
        }
        ASSERT_EQ(db().SQLCode, 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(0).toString(), QString::fromUtf8(c.expected));
    }
}

TEST_F(RoomValuesDb, TheCalculatorChargesTheAreaAndReportsARoomItCannotRead)
{
    exec("insert into tb_zl_ejfyb (fds_ejfybm, fds_fylx, fdn_qz) values ('P', '周期类', 2)");
    test::Responder responder;
    auto calc = uo_cwcal::create();
    calc->is_fybm = QStringLiteral("P");
    EXPECT_EQ(calc->wf_cal(QStringLiteral("建筑面积*1.5+面积/3"), QString(), Decimal(1), QStringLiteral("R1&&1")).toString(2),
              QStringLiteral("151.58"));
    EXPECT_FALSE(calc->ib_failed);
    EXPECT_TRUE(responder.messageTexts().isEmpty());

    responder.answer(1, QStringLiteral("计算费用失败!"));
    EXPECT_TRUE(calc->wf_cal(QStringLiteral("建筑面积*1.5"), QString(), Decimal(1), QStringLiteral("R9&&1")).isZero());
    EXPECT_TRUE(calc->ib_failed);
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
