// The fee categories dialog opened by name as the fee item editor opens it: categories saved with
// the next codes of the business point, the duplicate and full-prefix refusals, and deletes
// refused while a live fee item uses the category.
#include "finlib/FeeFixture.h"

#include "finlib/fees/w_cw_edit.h"
#include "finlib/fees/w_xs_yjfywh.h"
#include "fun/transactions/parent_tie.h"
#include "support/TieOrders.h"
#include "main/kit/uo_datawindow.h"
#include "syslib/settings/gstru_cs.h"

using namespace vq;
using namespace vq::test;

namespace {

class FeeCategoriesDb : public FeeDb {
protected:
    void openDialog(const std::function<void(w_xs_yjfywh *)> &script)
    {
        if (!frame) {
            ASSERT_TRUE(login());
        }
        bool ran = false;
        responder.onWindow(QStringLiteral("w_xs_yjfywh"), [&](ui::Window *w) {
            ran = true;
            auto *dlg = dynamic_cast<w_xs_yjfywh *>(w);
            ASSERT_TRUE(dlg);
            script(dlg);
            if (dlg->isOpen())
                click(dlg, QStringLiteral("cb_2"));
        });
        open(QStringLiteral("w_xs_yjfywh"));
        EXPECT_TRUE(ran);
    }
    QString nameOf(const QString &code)
    {
        return stored("select fds_yjfymc from tb_zl_yjfyb where fds_yjfybm = ?", {code});
    }
};

TEST_F(FeeCategoriesDb, NewCategoriesTakeTheNextCodesOfTheBusinessPoint)
{
    // A deleted category of this point still holds its number; another point's has no bearing.
    execute("insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('001006', '旧类别', 0, 1)");
    execute("insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('002009', '分点类别', 0, 0)");
    openDialog([&](w_xs_yjfywh *w) {
        EXPECT_EQ(w->title(), QStringLiteral("费用类别维护"));
        EXPECT_EQ(w->dw_1->rowCount(), 7);
        EXPECT_EQ(rowOf(w->dw_1, QStringLiteral("fds_yjfybm"), QStringLiteral("001006")), 0);
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        EXPECT_EQ(w->dw_1->rowCount(), 8);
        // The new row is still empty: a second press takes it again.
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        EXPECT_EQ(w->dw_1->rowCount(), 8);
        EXPECT_EQ(w->dw_1->getRow(), 8);
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 8, QStringLiteral("fds_yjfymc"), QStringLiteral("装修费用")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 9, QStringLiteral("fds_yjfymc"), QStringLiteral("车位费用")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(nameOf(QStringLiteral("001007")), QStringLiteral("装修费用"));
        EXPECT_EQ(nameOf(QStringLiteral("001008")), QStringLiteral("车位费用"));
        EXPECT_EQ(stored("select fdb_csbs + fdb_scbs from tb_zl_yjfyb where fds_yjfybm = '001008'"), QStringLiteral("0"));
        EXPECT_EQ(w->dw_1->rowCount(), 9);
        EXPECT_EQ(responder.beeps(), 1);
        EXPECT_FALSE(shot(w, QStringLiteral("w_xs_yjfywh.png")).isEmpty());

        // Renamed under the same code; a name another row holds is refused and nothing written.
        int row = rowOf(w->dw_1, QStringLiteral("fds_yjfybm"), QStringLiteral("001007"));
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_yjfymc"), QStringLiteral("装修杂费")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(nameOf(QStringLiteral("001007")), QStringLiteral("装修杂费"));
        row = rowOf(w->dw_1, QStringLiteral("fds_yjfybm"), QStringLiteral("001007"));
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_yjfymc"), QStringLiteral("押金")));
        responder.answer(1, QStringLiteral("重复,存盘失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(nameOf(QStringLiteral("001007")), QStringLiteral("装修杂费"));
        // The refused name is asked about at the close, and dropped.
        responder.answer(2, QStringLiteral("有数据未存盘, 是否存盘 ?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messages().size(), 2);
}

TEST_F(FeeCategoriesDb, AFullPrefixStoresNothing)
{
    execute("insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('001999', '末号', 0, 1)");
    openDialog([&](w_xs_yjfywh *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        const int row = w->dw_1->rowCount();
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_yjfymc"), QStringLiteral("多余")));
        responder.answer(1, QStringLiteral("数据保存失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(w->dw_1->rowCount(), row);
        // The row the failed save left is asked about at the close, and dropped.
        responder.answer(2, QStringLiteral("有数据未存盘, 是否存盘 ?"));
    });
    EXPECT_EQ(stored("select count(*) from tb_zl_yjfyb where fds_yjfymc = '多余'"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FeeCategoriesDb, ACategoryWithALiveFeeItemIsNotDeleted)
{
    // Category 001003 holds the live deposit item; 001007 only a deleted item.
    execute("insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('001007', '停车费', 0, 0)");
    execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fdb_csbs, fdb_scbs) "
            "values ('001007001', '001007', '月租车位', 0, 1)");
    openDialog([&](w_xs_yjfywh *w) {
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(w->dw_1, QStringLiteral("fds_yjfybm"), QStringLiteral("001003")),
                             QStringLiteral("fds_yjfymc")));
        responder.answer(1, QStringLiteral("该信息有相关子信息,不能删除!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));

        const int row = rowOf(w->dw_1, QStringLiteral("fds_yjfybm"), QStringLiteral("001007"));
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_yjfymc")));
        responder.answer(2, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(stored("select fdb_scbs from tb_zl_yjfyb where fds_yjfybm = '001007'"), QStringLiteral("0"));
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(rowOf(w->dw_1, QStringLiteral("fds_yjfybm"), QStringLiteral("001007")), 0);

        // A row never saved goes after the question without a word to the database.
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), w->dw_1->rowCount(), QStringLiteral("fds_yjfymc"), QStringLiteral("临时")));
        const int n = w->dw_1->rowCount();
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(w->dw_1->rowCount(), n - 1);
        // With only the deletions behind it, the save has nothing to write.
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_yjfyb where fds_yjfybm = '001007'"), QStringLiteral("1"));
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_yjfyb where fds_yjfybm = '001003'"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_zl_yjfyb where fds_yjfymc = '临时'"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.beeps(), 2);
}

TEST_F(FeeCategoriesDb, ADeleteWhoseCheckCannotBeReadIsRefused)
{
    execute("insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('001007', '停车费', 0, 0)");
    openDialog([&](w_xs_yjfywh *w) {
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(w->dw_1, QStringLiteral("fds_yjfybm"), QStringLiteral("001007")),
                             QStringLiteral("fds_yjfymc")));
        execute("alter table tb_zl_ejfyb rename to tb_zl_ejfyb_away");
        responder.answer(1, QStringLiteral("删除数据失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        execute("alter table tb_zl_ejfyb_away rename to tb_zl_ejfyb");
        EXPECT_GT(rowOf(w->dw_1, QStringLiteral("fds_yjfybm"), QStringLiteral("001007")), 0);
    });
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_yjfyb where fds_yjfybm = '001007'"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

// A fee item written under a category (held as the item editor holds it) and the category's delete
// on two workstations, in the three orders: never a live item of a deleted category.
TEST_F(FeeCategoriesDb, AnItemAndTheCategorysDeleteNeverLeaveAnOrphanInAnyOrder)
{
    execute("insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values "
            "('001007', '停车费', 0, 0), ('001008', '广告费', 0, 0), ('001009', '场地费', 0, 0)");
    const char *categories[] = {"001007", "001008", "001009"};
    const QString gone = QStringLiteral("该费用类别已被其他操作员删除（或修改），不能保存！");
    int i = 0;
    for (const TieOrder order : kTieOrders) {
        SCOPED_TRACE(tieOrderName(order));
        const QString category = QString::fromLatin1(categories[i++]);
        const auto deleted = deletingGuarded(ParentRow{QStringLiteral("tb_zl_yjfyb"), QStringLiteral("fds_yjfybm = ?"), {category}},
                                             QStringLiteral("select count(*) from tb_zl_ejfyb where fds_yjfybm = ? and fdb_scbs = 0"),
                                             {QStringLiteral("update tb_zl_yjfyb set fdb_scbs = 1 where fds_yjfybm = ?")}, {category});
        std::unique_ptr<Transaction> other = secondConnection();
        if (order == TieOrder::SaveOpenWhileDeleting) {
            // The item saved on the other workstation, held open while this one deletes its category.
            auto theirs = otherSide(order, *other, [&](Transaction &t) {
                return holdEach(t, QStringLiteral("tb_zl_yjfyb"), QStringLiteral("fds_yjfybm"), {category}) == Parent::Live
                       && t.execute(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fdb_csbs, fdb_scbs) "
                                                   "values (?, ?, '新项目', 0, 0)"),
                                    {category + QStringLiteral("001"), category})
                              == 0;
            }, {});
            openDialog([&](w_xs_yjfywh *w) {
                ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(w->dw_1, QStringLiteral("fds_yjfybm"), category),
                                     QStringLiteral("fds_yjfymc")));
                expectDeleteRefused(responder, [&] { EXPECT_TRUE(click(w, QStringLiteral("cb_3"))); },
                                    QStringLiteral("该信息有相关子信息,不能删除!"));
            });
            EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
        } else {
            // The item typed in the fee item editor on this workstation and saved there, the
            // category's delete committed or open on the other.
            if (!frame) {
                ASSERT_TRUE(login());
            }
            ui::DwControl grid(nullptr);
            grid.setDataObject(QStringLiteral("d_dw_sfxm_free"));
            gstru_cs cs;
            cs.s[1] = QStringLiteral("add");
            cs.s[2] = QStringLiteral("d_dw_sfxm_free");
            cs.s[3] = QStringLiteral("fds_ejfybm");
            cs.s[5] = QStringLiteral("fds_yjfybm");
            cs.s[6] = QStringLiteral("收费项目设置");
            cs.d[2] = 99;
            cs.dw[1] = &grid;
            bool refused = false;
            responder.onWindow(QStringLiteral("w_cw_edit"), [&](ui::Window *win) {
                auto *e = dynamic_cast<w_cw_edit *>(win);
                ASSERT_TRUE(e);
                e->dw_1->dataStore()->setItem(1, QStringLiteral("fds_yjfybm"), category);   // the category drop-down
                ASSERT_TRUE(enterInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ejfymc"), QStringLiteral("新项目")));
                ASSERT_TRUE(enterInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fds_cbmc"), QStringLiteral("车位")));
                auto theirs = otherSide(order, *other, {}, deleted);
                responder.answer(1, gone);
                ASSERT_TRUE(click(e, QStringLiteral("cb_1")));
                EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
                refused = e->isOpen();
                EXPECT_EQ(e->dw_1->dataStore()->getItemString(1, QStringLiteral("fds_ejfymc")), QStringLiteral("新项目"));
                e->forceClose();
            });
            open(QStringLiteral("w_cw_edit"), QVariant::fromValue(cs));
            EXPECT_TRUE(refused);
        }
        const QString state = stored("select fdb_scbs from tb_zl_yjfyb where fds_yjfybm = ?", {category});
        const QString items = stored("select count(*) from tb_zl_ejfyb where fds_yjfybm = ?", {category});
        if (tieSaveWins(order)) {
            EXPECT_EQ(state + items, QStringLiteral("01"));
        } else {
            EXPECT_EQ(state + items, QStringLiteral("10"));
            EXPECT_EQ(stored("select count(*) from tb_zl_gszdb where fds_zde like ?", {category + QStringLiteral("%")}),
                      QStringLiteral("0"));
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }
}

} // namespace
