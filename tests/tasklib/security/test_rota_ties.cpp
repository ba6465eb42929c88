// A roster generated under its rota lines against the saves and deletes that drop them, met by
// another workstation in the three orders: never a roster under lines gone, never one deleted
// without the roster question, each refusal the sheet's own text told after the rollback.
#include "tasklib/SecurityFixture.h"

#include "support/TieOrders.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "tasklib/security/w_gz_bawh_shared.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kLine = QStringLiteral("00120240101001");
const QString kRosterQuestion = QStringLiteral("已经生成了排班详情,\r\n删除该记录时排班详情将会一起删除\r\n真的要删除吗?");

class RotaTiesDb : public SecurityDb {
protected:
    void SetUp() override
    {
        SecurityDb::SetUp();
        if (HasFatalFailure())
            return;
        addGuard(QStringLiteral("00100001"), QStringLiteral("张三"));
        addGuard(QStringLiteral("00100002"), QStringLiteral("李四"));
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0), ('040902', '040', '西门', 0)");
        execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc, fdd_kssj, fdd_jssj) values (?, '040901', '早班', ?, ?), "
                "(?, '040902', '白班', ?, ?)",
                {QStringLiteral("00100001"), QDateTime(QDate(2000, 1, 1), QTime(8, 0)), QDateTime(QDate(2000, 1, 1), QTime(16, 0)),
                 QStringLiteral("00100004"), QDateTime(QDate(2000, 1, 1), QTime(8, 0)), QDateTime(QDate(2000, 1, 1), QTime(20, 0))});
        // One line of 东门 over three days: a roster of three rows.
        execute("insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fdd_qyrq, fdd_zzrq, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, fdn_lhzq, fdn_lhts) "
                "values (?, '一月', ?, ?, '040901', '00100001', '张三', '001', 1, 1)",
                {kLine, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 1, 3), QTime(0, 0))});
        other = secondConnection();
    }

    w_gz_bawh *openRota()
    {
        w_gz_bawh *w = openSheet({QStringLiteral("06_02_01"), QStringLiteral("06_02_02"), QStringLiteral("06_02_03"), QStringLiteral("06_02_05"),
                                  QStringLiteral("06_02_10")});
        if (!w)
            return nullptr;
        w->tab_1->selectTab(2);
        processEvents();
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        EXPECT_EQ(w->dw_12->rowCount(), 1);
        w->dw_12->setRow(1);
        processEvents();
        return w;
    }

    // The other workstation's generation: the lines held, one roster row written under the first.
    std::function<bool(Transaction &)> generating() const
    {
        return savingUnder(bawh::rotaLines({kLine}),
                           {QStringLiteral("insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fds_ywdbm) values ('00120240101000001', ?, '001')")}, {kLine});
    }

    int save(w_gz_bawh *w)
    {
        vq::message().DoubleParm = -1;
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        return int(vq::message().DoubleParm);
    }

    // The rota moved to 西门 while another workstation's generation writes under its line: the
    // roster found inside the save is asked about after the rollback, then done as answered.
    void rotaSaveAsksAboutARosterBeingGenerated(int answer)
    {
        w_gz_bawh *w = openRota();
        ASSERT_TRUE(w);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        typeCell(w->dw_pb, 1, QStringLiteral("fds_zdbm"), QStringLiteral("西门"));
        ASSERT_EQ(w->dw_6->rowCount(), 1);
        typeCell(w->dw_6, 1, QStringLiteral("fds_zbry"), QStringLiteral("李四"));
        auto theirs = otherSide(TieOrder::SaveOpenWhileDeleting, *other, generating(), {});
        responder.answer(answer, kRosterQuestion);
        EXPECT_EQ(save(w), answer == 1 ? 0 : 3);
        EXPECT_EQ(theirs->finish(), 0);
        EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), answer == 1 ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(stored("select count(*) from tb_ba_bapbb where fds_pbbm = ?", {kLine}), answer == 1 ? QStringLiteral("0") : QStringLiteral("1"));
        noOrphans();
    }

    // 生成 after another workstation dropped the rota's line, in `order`: refused, nothing stored.
    void generationRefused(TieOrder order)
    {
        w_gz_bawh *w = openRota();
        ASSERT_TRUE(w);
        auto theirs = otherSide(order, *other, {},
                                deletingGuarded(bawh::rotaLines({kLine}), QString(),
                                                {QStringLiteral("delete from tb_ba_pbjgb where fds_pbbm = ?"),
                                                 QStringLiteral("delete from tb_ba_bapbb where fds_pbbm = ?")},
                                                {kLine}));
        responder.answer(1, QStringLiteral("该排班已被其他操作员删除（或修改），不能生成排班表！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(theirs->finish(), 0);
        EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QStringLiteral("0"));
        noOrphans();
    }

    void noOrphans()
    {
        EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb r where not exists (select 1 from tb_ba_bapbb l where l.fds_pbbm = r.fds_pbbm)"),
                  QStringLiteral("0"));
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }

    QString stored(const QString &sql, const QVariantList &params = {}) { return reader().selectValue(sql, params).toString(); }

    std::unique_ptr<Transaction> other;
};

TEST_F(RotaTiesDb, ARosterBeingGeneratedIsAskedAboutByTheSaveDroppingItsLineAndYesTakesIt) { rotaSaveAsksAboutARosterBeingGenerated(1); }
TEST_F(RotaTiesDb, ARosterBeingGeneratedIsAskedAboutByTheSaveDroppingItsLineAndNoKeepsAll) { rotaSaveAsksAboutARosterBeingGenerated(2); }
TEST_F(RotaTiesDb, AGenerationForLinesDroppedBeforeItIsRefused) { generationRefused(TieOrder::DeleteCommittedFirst); }
TEST_F(RotaTiesDb, AGenerationWhileTheLinesDeleteIsOpenIsRefused) { generationRefused(TieOrder::DeleteOpenWhileSaving); }

TEST_F(RotaTiesDb, ARosterBeingGeneratedIsAskedAboutByTheRotasDelete)
{
    w_gz_bawh *w = openRota();
    ASSERT_TRUE(w);
    auto theirs = otherSide(TieOrder::SaveOpenWhileDeleting, *other, generating(), {});
    responder.answer(1, QStringLiteral("真的要删除吗?")).answer(1, kRosterQuestion);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(theirs->finish(), 0);
    EXPECT_EQ(stored("select count(*) from tb_ba_bapbb"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QStringLiteral("0"));
    noOrphans();
}

} // namespace
