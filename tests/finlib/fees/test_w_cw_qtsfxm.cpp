// The other fee items dialog, opened as each charging window opens it: the live items of its
// fee type only, codes shared by all types, the name required, and items in use kept.

#include "reclib/ConsoleFixture.h"
#include "support/DeclaredSaves.h"
#include "support/TieOrders.h"
#include "support/UiHarness.h"

#include "fun/globals.h"
#include "fun/transactions/parent_tie.h"
#include "main/kit/superuser.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

class OtherFeeItemsDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        gs_ywdbm = QStringLiteral("001");
        gs_czybm = QStringLiteral("00000007");
        gs_ts = QStringLiteral("提示信息");
        sappname = QStringLiteral("蓝桥物业管理系统");
        exec("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje, fds_ywdbm) values "
             "('Q00100012', '装修押金', '03', 0, 500, '001'), ('Q00100005', '清洗', '04', 0, 30, '001'), "
             "('Q00100007', '旧清洗', '04', 1, 20, '001'), ('Q00200003', '维修', '04', 0, 50, '002'), "
             "('Q00100003', '大修', '06', 0, 800, '001')");
        exec("create table tb_test_fw (fds_ejfybm varchar(9), fdb_scbs smallint)");
        exec("insert into tb_test_fw values ('Q00100005', 1)");
    }
    void TearDown() override
    {
        UiDbTest::TearDown();
        gs_ywdbm.clear();
        gs_czybm.clear();
        gs_ts = QStringLiteral("提示信息");   // the program's own, for the tests after
        sappname.clear();
    }
    void exec(const char *sql)
    {
        ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << db().SQLErrText.toStdString();
    }
    void openWith(const QString &parm, std::function<void(ui::Window *)> script)
    {
        responder.onWindow(QStringLiteral("w_cw_qtsfxm"), std::move(script));
        open(QStringLiteral("w_cw_qtsfxm"), parm);
    }
    static dw::DataStore *grid(ui::Window *w) { return control<ui::DwControl>(w, QStringLiteral("dw_1"))->dataStore(); }
    static QStringList names(ui::Window *w)
    {
        QStringList out;
        for (int r = 1; r <= grid(w)->rowCount(); ++r)
            out << grid(w)->getItemString(r, QStringLiteral("fds_ejfymc")).trimmed();
        out.sort();
        return out;
    }
    QStringList stored(const QString &where)
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_ejfybm, fds_ejfymc, fds_fylx, fds_czybm, fds_ywdbm, fdb_scbs "
                                          "from tb_zl_qtsfxmb where ") + where + QStringLiteral(" order by fds_ejfybm"));
        while (c->fetch() == 0) {
            QStringList v;
            for (int i = 0; i < c->columnCount(); ++i)
                v << c->value(i).toString().trimmed();
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(OtherFeeItemsDb, EachFeeTypeListsItsLiveItemsOnly)
{
    struct Case { const char *parm; QStringList expected; };
    const Case cases[] = {
        {"03tb_test_fw", {"装修押金"}},
        {"04tb_test_fw", {"清洗", "维修"}},
        {"06tb_test_fw", {"大修"}},
        {"09", {}},
    };
    for (const Case &c : cases) {
        bool ran = false;
        openWith(QString::fromLatin1(c.parm), [&](ui::Window *w) {
            ran = true;
            EXPECT_EQ(w->title(), QStringLiteral("收费项目维护"));
            QStringList expected = c.expected;
            expected.sort();
            EXPECT_EQ(names(w), expected) << c.parm;
            w->close();
        });
        EXPECT_TRUE(ran) << c.parm;
    }
}

TEST_F(OtherFeeItemsDb, NewItemsNumberedAcrossTypesAndANameIsRequired)
{
    openWith(QStringLiteral("04tb_test_fw"), [&](ui::Window *w) {
        EXPECT_FALSE(grab(w, QStringLiteral("w_cw_qtsfxm.png")).isEmpty());
        // A row added and left without a name is not stored.
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));   // the empty row is taken again
        EXPECT_EQ(grid(w)->rowCount(), 3);
        responder.answer(1, QStringLiteral("为空值"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(stored(QStringLiteral("fds_fylx = '04'")).size(), 3);
        // Blanks are no name either.
        responder.answer(1, QStringLiteral("请输入费用名称"));
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 3, QStringLiteral("fds_ejfymc"), QStringLiteral("   ")));
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 3, QStringLiteral("fds_ejfymc"), QStringLiteral("搬运")));
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 4, QStringLiteral("fds_ejfymc"), QStringLiteral("疏通")));
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        w->close();
    });
    EXPECT_EQ(responder.pending(), 0);
    // Sequence 12 is the highest of the business point over every type.
    EXPECT_EQ(stored(QStringLiteral("fds_ejfybm in ('Q00100013', 'Q00100014')")),
              (QStringList{"Q00100013|搬运|04|00000007|001|0", "Q00100014|疏通|04|00000007|001|0"}));
}

TEST_F(OtherFeeItemsDb, AnItemTheCallersTableUsesIsKept)
{
    openWith(QStringLiteral("04tb_test_fw"), [&](ui::Window *w) {
        dw::DataStore *g = grid(w);
        int used = 0, free = 0;
        for (int r = 1; r <= g->rowCount(); ++r)
            (g->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() == QLatin1String("Q00100005") ? used : free) = r;
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), used, QStringLiteral("fds_ejfymc")));
        responder.answer(1, QStringLiteral("该费用已被使用，不能删除!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), free, QStringLiteral("fds_ejfymc")));
        responder.answer(2, QStringLiteral("真的要删除吗?"));   // No keeps it
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(g->rowCount(), 1);
        w->close();
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored(QStringLiteral("fds_fylx = '04' and fdb_scbs = 1")),
              (QStringList{"Q00100007|旧清洗|04||001|1", "Q00200003|维修|04||002|1"}));
    // Opened without a table, the in-use check is not made.
    openWith(QStringLiteral("04"), [&](ui::Window *w) {
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ejfymc")));
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        w->close();
    });
    EXPECT_EQ(stored(QStringLiteral("fds_fylx = '04' and fdb_scbs = 0")), QStringList());
}

// A charge line written under an item (held as the charging windows hold their items) and the
// item's delete from the dialog on two workstations, in the three orders: never a line of a deleted item.
TEST_F(OtherFeeItemsDb, AChargeAndTheItemsDeleteNeverLeaveAnOrphanInAnyOrder)
{
    exec("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje, fds_ywdbm) values "
         "('Q00100021', '垃圾清运', '03', 0, 100, '001'), ('Q00100022', '门禁卡', '03', 0, 100, '001'), "
         "('Q00100023', '水电押金', '03', 0, 100, '001')");
    exec("insert into tb_zx_zxsqb (fds_sqbm) values ('001000001')");
    const char *items[] = {"Q00100021", "Q00100022", "Q00100023"};
    int i = 0;
    for (const TieOrder order : kTieOrders) {
        SCOPED_TRACE(tieOrderName(order));
        const QString item = QString::fromLatin1(items[i]);
        const QString line = QStringLiteral("00100000%1").arg(++i);
        const auto charge = [&](Transaction &t, Parent &held) {
            held = holdEach(t, QStringLiteral("tb_zl_qtsfxmb"), QStringLiteral("fds_ejfybm"), {item});
            return held == Parent::Live
                   && t.execute(QStringLiteral("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje) "
                                               "values (?, '001000001', '03', ?, 100)"),
                                {line, item})
                          == 0;
        };
        Parent here = Parent::Failed;
        const TieSide save = heldSave(db(), charge, here);
        const TieSide del{[&] {
                              openWith(QStringLiteral("03tb_zx_zxsfb"), [&](ui::Window *w) {
                                  dw::DataStore *g = grid(w);
                                  int row = 0;
                                  for (int r = 1; r <= g->rowCount(); ++r)
                                      if (g->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() == item)
                                          row = r;
                                  ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_ejfymc")));
                                  responder.answer(1, QStringLiteral("真的要删除吗?")).answer(1, QStringLiteral("该费用已被使用，不能删除!"));
                                  ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
                                  w->close();
                              });
                          },
                          deletingGuarded(ParentRow{QStringLiteral("tb_zl_qtsfxmb"), QStringLiteral("fds_ejfybm = ?"), {item}},
                                          QStringLiteral("select count(*) from tb_zx_zxsfb where fds_ejfybm = ?"),
                                          {QStringLiteral("update tb_zl_qtsfxmb set fdb_scbs = 1 where fds_ejfybm = ?")}, {item})};
        std::unique_ptr<Transaction> other = secondConnection();
        EXPECT_EQ(runTie(order, *other, save, del), 0) << other->SQLErrText.toStdString();
        const QString state = reader().selectValue(QStringLiteral("select fdb_scbs from tb_zl_qtsfxmb where fds_ejfybm = ?"), {item}).toString();
        const QString lines = reader().selectValue(QStringLiteral("select count(*) from tb_zx_zxsfb where fds_ejfybm = ?"), {item}).toString();
        if (tieSaveWins(order)) {
            EXPECT_EQ(state + lines, QStringLiteral("01"));
        } else {
            EXPECT_EQ(here, Parent::Gone);
            EXPECT_EQ(state + lines, QStringLiteral("10"));
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }
}

} // namespace

namespace {

// Reached as the move-in clerk reaches it: 客户资料's 入住收费, its 收款, then 收费项目.
class OtherFeeItemsFromMoveInDb : public ConsoleDb {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0)");
    }
};

} // namespace

TEST_F(OtherFeeItemsFromMoveInDb, DeclaredSave_w_cw_qtsfxm)
{
    w_zl_rzgl *console = openConsole();
    ASSERT_TRUE(console);
    page(console, console->tabpage_1);
    room(console, QStringLiteral("1-101"));
    ASSERT_EQ(console->dw_1->getRow(), 1);
    driveDeclaredSave(
        responder, [this] { return secondConnection(); }, QStringLiteral("w_cw_qtsfxm"),
        {.reach =
             [&](const std::function<void(ui::Window *)> &inside) {
                 responder.onWindow(QStringLiteral("w_zl_rzsf"), [&](ui::Window *charges) {
                     responder.onWindow(QStringLiteral("w_rz_pzsf"), [&](ui::Window *voucher) {
                         responder.onWindow(QStringLiteral("w_cw_qtsfxm"), inside);
                         ASSERT_TRUE(click(voucher, QStringLiteral("cb_3")));
                         click(voucher, QStringLiteral("cb_5"));
                     });
                     ASSERT_TRUE(click(charges, QStringLiteral("cb_3")));
                     click(charges, QStringLiteral("cb_2"));
                 });
                 ASSERT_TRUE(click(console, QStringLiteral("cb_rzsf")));
             },
         .type =
             [](ui::Window *d) {
                 ASSERT_TRUE(click(d, QStringLiteral("cb_4")));
                 const int row = control<ui::DwControl>(d, QStringLiteral("dw_1"))->rowCount();
                 ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), row, QStringLiteral("fds_ejfymc"), QStringLiteral("钥匙扣")));
             },
         .stored =
             [this] {
                 return reader()
                     .selectValue(QStringLiteral("select count(*) || '|' || coalesce(max(fds_ejfybm), '') || '|' || coalesce(max(fds_fylx), '') "
                                                 "from tb_zl_qtsfxmb where fds_ejfymc = '钥匙扣'"))
                     .toString();
             },
         .before = QStringLiteral("0||"),
         .after = QStringLiteral("1|Q00100001|09"),
         .closeButton = QStringLiteral("cb_2"),
         .saveRight = QStringLiteral("01_03_03")});
}
