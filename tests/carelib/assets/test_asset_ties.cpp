// An overhaul under its fixed-asset card against the card's delete, and a value change under a card
// deleted meanwhile, met by another workstation in the three orders: never a record under a card
// gone, each refusal the sheet's own text told after the rollback, nothing stored and the typed
// lines still on the page.
#include "carelib/AssetsFixture.h"
#include "support/TieOrders.h"

#include "carelib/common/care_ties.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kCard = QStringLiteral("00100001");
const QString kGone = QStringLiteral("该资产已被其他操作员删除（或修改），不能保存！");

class AssetTiesDb : public AssetsDb {
protected:
    void SetUp() override
    {
        AssetsDb::SetUp();
        if (HasFatalFailure())
            return;
        addAsset(kCard, QStringLiteral("K1"), QStringLiteral("空调"));
        execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values ('006001', '大修费', '06', 0, 0)");
        other = secondConnection();
    }

    // The card's delete as the sheet runs it, on the other workstation.
    std::function<bool(Transaction &)> cardDeleted() const
    {
        QStringList deletes;
        for (const char *table : {"tb_zl_gdzcb", "tb_zl_zcdxjl", "tb_zl_zcfssb", "tb_zl_zctyjlb", "tb_zl_zcyjbd"})
            deletes << QStringLiteral("delete from %1 where fds_zcbm = ?").arg(QLatin1String(table));
        return deletingGuarded(care::assetCard(kCard), QStringLiteral("select count(*) from tb_zl_zcdxjl where fds_zcbm = ?"), deletes, {kCard});
    }

    void noOrphans()
    {
        for (const char *table : {"tb_zl_zcdxjl", "tb_zl_zcyjbd", "tb_bg_zcgl"}) {
            const QString column = QLatin1String(table) == QLatin1String("tb_bg_zcgl") ? QStringLiteral("fds_zbbm") : QStringLiteral("fds_zcbm");
            EXPECT_EQ(stored(QStringLiteral("select count(*) from %1 r where not exists (select 1 from tb_zl_gdzcb c where c.fds_zcbm = r.%2)")
                                 .arg(QLatin1String(table), column)),
                      QStringLiteral("0"))
                << table;
        }
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }

    void overhaulAgainstDelete(TieOrder order)
    {
        if (order == TieOrder::SaveOpenWhileDeleting) {
            w_gz_gdzc *w = openSheet();
            ASSERT_TRUE(w);
            processEvents();
            auto theirs = otherSide(order, *other,
                                    savingUnder(care::assetCard(kCard),
                                                {QStringLiteral("insert into tb_zl_zcdxjl (fds_dxbm, fds_zcbm, fdn_je) values ('0010000101', ?, 3000)")},
                                                {kCard}),
                                    {});
            responder.answer(1, QStringLiteral("真的要删除吗?")).answer(1, QStringLiteral("该资产有大修记录,不能删除!"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_zl_gdzcb"), QStringLiteral("1"));
            EXPECT_EQ(money("select fdn_je from tb_zl_zcdxjl where fds_zcbm = ?", {kCard}), QStringLiteral("3000.00"));
        } else {
            // An overhaul of 3,000.00 typed on the card's page.
            w_gz_gdzc *w = openOnPage(2);
            ASSERT_TRUE(w);
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            const int row = w->dw_dx->getRow();
            typeCell(w->dw_dx, row, QStringLiteral("fds_zy"), QStringLiteral("换压缩机"));
            typeCell(w->dw_dx, row, QStringLiteral("fds_ejfybm"), QStringLiteral("大修费"));
            typeCell(w->dw_dx, row, QStringLiteral("fdn_je"), QStringLiteral("3000"));
            auto theirs = otherSide(order, *other, {}, cardDeleted());
            responder.answer(1, kGone);
            save(w);
            EXPECT_EQ(int(message().DoubleParm), 3);
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_zl_zcdxjl"), QStringLiteral("0"));
            EXPECT_EQ(stored("select count(*) from tb_bg_zcgl"), QStringLiteral("0"));
            ASSERT_EQ(w->dw_dx->rowCount(), 1);
            EXPECT_EQ(w->dw_dx->getItemString(1, QStringLiteral("fds_zy")), QStringLiteral("换压缩机"));
        }
        noOrphans();
    }

    // A value change typed on its page: the card goes with its change records, so one typed
    // meanwhile is refused, not left behind.
    void valueChangeAgainstDelete(TieOrder order)
    {
        w_gz_gdzc *w = openOnPage(5);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->idw_tab, w->dw_bd);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        const int row = w->dw_bd->getRow();
        typeCell(w->dw_bd, row, QStringLiteral("fds_bdfs"), QStringLiteral("评估"));
        typeCell(w->dw_bd, row, QStringLiteral("fdn_bdje"), QStringLiteral("-50"));
        typeCell(w->dw_bd, row, QStringLiteral("fdn_bdhje"), QStringLiteral("1200.50"));
        auto theirs = otherSide(order, *other, {}, cardDeleted());
        responder.answer(1, kGone);
        save(w);
        EXPECT_EQ(int(message().DoubleParm), 3);
        EXPECT_EQ(theirs->finish(), 0);
        EXPECT_EQ(stored("select count(*) from tb_zl_zcyjbd"), QStringLiteral("0"));
        EXPECT_EQ(w->dw_bd->rowCount(), 1);
        noOrphans();
    }

    std::unique_ptr<Transaction> other;
};

TEST_F(AssetTiesDb, AnOverhaulBeingSavedRefusesTheCardsDelete) { overhaulAgainstDelete(TieOrder::SaveOpenWhileDeleting); }
TEST_F(AssetTiesDb, AnOverhaulForACardDeletedBeforeTheSaveIsRefused) { overhaulAgainstDelete(TieOrder::DeleteCommittedFirst); }
TEST_F(AssetTiesDb, AnOverhaulSavedWhileTheCardsDeleteIsOpenIsRefused) { overhaulAgainstDelete(TieOrder::DeleteOpenWhileSaving); }

TEST_F(AssetTiesDb, AValueChangeForACardDeletedBeforeTheSaveIsRefused) { valueChangeAgainstDelete(TieOrder::DeleteCommittedFirst); }
TEST_F(AssetTiesDb, AValueChangeSavedWhileTheCardsDeleteIsOpenIsRefused) { valueChangeAgainstDelete(TieOrder::DeleteOpenWhileSaving); }

} // namespace
