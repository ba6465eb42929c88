// The stock-adjustment page: lines picked from stock with their amounts and the header's totals,
// and the save that books the gains as a receipt 库存调整 and draws the losses from the open
// receipt batches oldest first, all or nothing; two workstations drawing one batch. Read back on a
// second connection.
#include "matlib/requisitions/RequisitionsFixture.h"

#include "support/OtherWorkstation.h"

using namespace vq;
using namespace vq::test;

namespace {

class StockAdjustmentDb : public RequisitionsDb {
protected:
    w_wl_wlgl *openAdjustments()
    {
        w_wl_wlgl *w = openSheet();
        if (!w)
            return nullptr;
        w->tab_1->selectTab(7);
        processEvents();
        return w;
    }
    void startAdjustment(w_wl_wlgl *w, const char *number)
    {
        if (w->dw_kc->dataStore()->modifiedCount() > 0)
            responder.answer(2, QStringLiteral("数据已更改,是否保存"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_kc, 1, QStringLiteral("fds_tzdh"), QString::fromUtf8(number));
        typeCell(w->dw_kc, 1, QStringLiteral("fdd_tzrq"), QStringLiteral("2026-03-09"));
        typeCell(w->dw_kc, 1, QStringLiteral("fds_jbr"), QStringLiteral("赵六"));
    }
    // 新增(&N) with the material numbered `material` picked from stock, then quantity and price typed.
    void addAdjustmentLine(w_wl_wlgl *w, const char *material, const char *quantity, const char *price = nullptr)
    {
        responder.onWindow(QStringLiteral("w_wl_clxz"), [material](ui::Window *p) {
            auto *list = p->findChild<ui::DwControl *>(QStringLiteral("dw_kc"));
            ASSERT_TRUE(list);
            const int row = list->find(QStringLiteral("fds_clbh = '%1'").arg(QLatin1String(material)), 1, list->rowCount());
            ASSERT_GT(row, 0) << material;
            ASSERT_TRUE(clickRow(p, QStringLiteral("dw_kc"), row, QStringLiteral("fds_clmc")));
            ASSERT_TRUE(click(p, QStringLiteral("cb_1")));
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_10")));
        const int row = w->dw_tzmx->getRow();
        if (quantity)
            typeCell(w->dw_tzmx, row, QStringLiteral("fdn_tzsl"), QString::fromLatin1(quantity));
        if (price)
            typeCell(w->dw_tzmx, row, QStringLiteral("fdn_dj"), QString::fromLatin1(price));
    }
    static QString totals(w_wl_wlgl *w)
    {
        dw::DataStore *h = w->dw_kc->dataStore();
        return h->getItemNumber(1, QStringLiteral("fdn_js")).toString(0) + QLatin1Char('/') + h->getItemNumber(1, QStringLiteral("fdn_je")).toString(2);
    }
    QString counts()
    {
        return stored("select count(*) from tb_wl_kctjzb") + QLatin1Char('/') + stored("select count(*) from tb_wl_kctjmxb") + QLatin1Char('/')
               + stored("select count(*) from tb_wl_rckzb") + QLatin1Char('/') + stored("select count(*) from tb_wl_rckmxb");
    }
    // The issued quantity of each batch of kind R, in key order.
    QString issued()
    {
        QStringList out;
        const int n = stored("select count(*) from tb_wl_rckmxb where fds_rclx = 'R' and fdb_sx = 1 and fds_kcbm like 'R0029%'").toInt();
        for (int i = 0; i < n; ++i) {
            const QString key = reader().selectValue(QStringLiteral("select fds_mxbm from tb_wl_rckmxb where fds_rclx = 'R' and fdb_sx = 1 "
                                                                    "and fds_kcbm like 'R0029%' order by fds_mxbm limit 1 offset %1").arg(i)).toString();
            out << key.mid(8, 1) + QLatin1Char('=') + money("select fdn_xcsl from tb_wl_rckmxb where fds_mxbm = ?", {key});
        }
        return out.join(QLatin1Char(','));
    }
};

TEST_F(StockAdjustmentDb, LinesTakeTheirAmountsAndTheHeaderFollowsEveryChange)
{
    storeBatch(QStringLiteral("R00290001001"), "2026-03-01", "00100001", "10", "10");
    w_wl_wlgl *w = openAdjustments();
    ASSERT_TRUE(w);
    startAdjustment(w, "TZ-1");
    addAdjustmentLine(w, "M01", nullptr);
    // Picked with its standard price and its stock; nothing computed yet.
    EXPECT_EQ(w->dw_tzmx->getItemNumber(1, QStringLiteral("fdn_dj")).toString(2) + QLatin1Char('/')
                  + w->dw_tzmx->getItemNumber(1, QStringLiteral("fdn_kcsl")).toString(2),
              QStringLiteral("1.25/10.00"));
    EXPECT_EQ(w->dw_tzmx->getColumnName(), QStringLiteral("fdn_tzsl"));
    struct Case { int row; const char *column, *typed, *amount, *totals; };
    const Case cases[] = {
        {1, "fdn_dj", "2.25", "0.00", "0/0.00"},
        {1, "fdn_tzsl", "1.5", "3.38", "2/3.38"},   // 3.375 and a total of 1.5 half away from zero
        {1, "fdn_tzsl", "-1.5", "-3.38", "-2/-3.38"},
        {1, "fdn_tzsl", "5", "11.25", "5/11.25"},
        {1, "fdn_dj", "2", "10.00", "5/10.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        typeCell(w->dw_tzmx, c.row, QString::fromLatin1(c.column), QString::fromLatin1(c.typed));
        EXPECT_EQ(w->dw_tzmx->getItemNumber(c.row, QStringLiteral("fdn_tzje")).toString(2), QLatin1String(c.amount));
        EXPECT_EQ(totals(w), QLatin1String(c.totals));
    }
    // A line with nothing yet counts 0; 5 and -2 give 3 and 5.00; a deleted line leaves the totals.
    addAdjustmentLine(w, "M01", nullptr);
    EXPECT_EQ(totals(w), QStringLiteral("5/10.00"));
    typeCell(w->dw_tzmx, 2, QStringLiteral("fdn_tzsl"), QStringLiteral("-2"));
    typeCell(w->dw_tzmx, 2, QStringLiteral("fdn_dj"), QStringLiteral("2.50"));
    EXPECT_EQ(totals(w), QStringLiteral("3/5.00"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_tzmx"), 1, QStringLiteral("fdn_tzsl")));
    ASSERT_TRUE(click(w, QStringLiteral("cb_11")));
    EXPECT_EQ(totals(w), QStringLiteral("-2/-5.00"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(StockAdjustmentDb, TheSavePostsGainsDrawsLossesOldestFirstOrStoresNothing)
{
    // M01: P (oldest, 2 left after 1 sent back to the supplier) then Q; M02 one batch of 3;
    // M03 issued in full (stock shown, no open batch); the batches of business point 002, whose keys leave 001's series alone.
    storeBatch(QStringLiteral("R00290001001"), "2026-03-01", "00100001", "4", "4", "1");
    storeSupplierReturn(QStringLiteral("C00290001001"), "R00290001", "00100001", "1");
    storeBatch(QStringLiteral("R00290002001"), "2026-03-02", "00100001", "5", "5");
    storeBatch(QStringLiteral("R00290003001"), "2026-03-03", "00100002", "3", "3");
    storeBatch(QStringLiteral("R00290004001"), "2026-03-04", "00100003", "2", "2", "2");
    // An open receipt of the receipt page: its key counts, its line is no batch.
    storeReceipt(QStringLiteral("R00100041"), QStringLiteral("RK-41"));
    execute("insert into tb_wl_kctjzb (fds_tzbm, fds_tzdh, fds_ywdbm) values ('001000041', 'TZ-41', '001')");
    w_wl_wlgl *w = openAdjustments();
    ASSERT_TRUE(w);
    // The hidden receipt header starts on the receipt-header layout of both pages; a save sets up the receipt page's.
    EXPECT_EQ(w->dw_12->dataObject(), QStringLiteral("d_wl_tlrkdj"));
    EXPECT_EQ(w->dw_12->dataStore()->describe(QStringLiteral("fds_jhlb.values")), QStringLiteral("入库\t入库/退料入库\t退料入库/盘点\t盘点/"));
    const QString before = counts();
    const QString issuedBefore = issued();
    struct Case {
        const char *what, *number;
        QList<std::tuple<const char *, const char *, const char *>> lines;  // material, quantity, price
        const char *message;
    };
    const Case cases[] = {
        {"no lines", "TZ-9", {}, "请添加调整明细...!"},
        {"a number of blanks", "  ", {{"M01", "1", "1"}}, "请输入调整单号"},
        {"another adjustment's number", " TZ-41 ", {{"M01", "1", "1"}}, "调整单号重复"},
        {"no quantity", "TZ-9", {{"M01", "0", "1"}}, "请输入调整数量！"},
        {"more than the stock shown", "TZ-9", {{"M01", "-8.01", "1"}}, "调整数量不能大于库存数量!"},
        {"no open batch", "TZ-9", {{"M03", "-1", "1"}}, "库存中没有该材料!"},
        {"the batches used up", "TZ-9", {{"M02", "1", "1"}, {"M01", "-6", "1"}, {"M01", "-2", "1"}}, "库存不足!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startAdjustment(w, c.number);
        for (const auto &[m, q, p] : c.lines)
            addAdjustmentLine(w, m, q, p);
        responder.answer(1, QString::fromUtf8(c.message));
        EXPECT_EQ(save(w), 3);
        EXPECT_EQ(counts(), before);
        EXPECT_EQ(issued(), issuedBefore);
        EXPECT_EQ(shownIn(w->dw_kc, 1, "fds_tzbm"), QString());
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    }

    // +5, -2 and +1 and a loss taking P then Q: gains as receipt lines 001 and 003 of R00100042.
    startAdjustment(w, "TZ-1");
    addAdjustmentLine(w, "M01", "5", "2");
    addAdjustmentLine(w, "M01", "-3", "1");
    addAdjustmentLine(w, "M02", "1", "4.50");
    // A receipt line whose key is taken fails the last write: nothing stays.
    execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fdn_sl, fdn_je, fdb_sx) "
            "values ('R00100042001', 'R00100042', 'R', '00100001', 1, 1, 0)");
    const QString blocked = counts();
    responder.answer(1, QStringLiteral("保存数据失败3"));
    EXPECT_EQ(save(w), 3);
    EXPECT_EQ(counts(), blocked);
    EXPECT_EQ(issued(), issuedBefore);
    execute("delete from tb_wl_rckmxb where fds_mxbm = 'R00100042001'");
    // The receipt's header and the batches' draw-down failing in turn: each says which write, and nothing stays.
    const struct {
        const char *table, *statement, *message;
    } failing[] = {
        {"tb_wl_rckzb", "insert", "保存数据失败1"},
        {"tb_wl_rckmxb", "update", "保存数据失败2"},
    };
    for (const auto &f : failing) {
        SCOPED_TRACE(f.message);
        blockWrites(QString::fromLatin1(f.table), QString::fromLatin1(f.statement));
        responder.answer(1, QString::fromUtf8(f.message));
        EXPECT_EQ(save(w), 3);
        blockWrites(QString::fromLatin1(f.table), QString::fromLatin1(f.statement), false);
        EXPECT_EQ(counts(), before);
        EXPECT_EQ(issued(), issuedBefore);
        EXPECT_EQ(shownIn(w->dw_kc, 1, "fds_tzbm"), QString());
    }
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(responder.beeps(), 1);
    EXPECT_EQ(stored("select fds_tzbm || '/' || fds_ywdbm || '/' || fds_czybm || '/' || fds_kcbm || '/' || fdn_js from tb_wl_kctjzb where fds_tzdh = 'TZ-1'"),
              QStringLiteral("001000042/001/00000009/R00100042/3"));
    EXPECT_EQ(money("select fdn_je from tb_wl_kctjzb where fds_tzbm = '001000042'"), QStringLiteral("11.50"));
    EXPECT_EQ(stored("select count(*) from tb_wl_kctjmxb where fds_tzbm = '001000042' and fds_mxbm in ('001000042001', '001000042002', '001000042003')"),
              QStringLiteral("3"));
    EXPECT_EQ(stored("select fds_rclx || '/' || fds_jhlb || '/' || fds_cgr || '/' || fdb_sx from tb_wl_rckzb where fds_kcbm = 'R00100042'"),
              QStringLiteral("R/库存调整/赵六/1"));
    EXPECT_EQ(money("select fdn_sl from tb_wl_rckzb where fds_kcbm = 'R00100042'") + QLatin1Char('/')
                  + money("select fdn_je from tb_wl_rckzb where fds_kcbm = 'R00100042'"),
              QStringLiteral("6.00/14.50"));
    EXPECT_EQ(stored("select count(*) from tb_wl_rckmxb where fds_kcbm = 'R00100042'") + QLatin1Char('/')
                  + money("select fdn_sl from tb_wl_rckmxb where fds_mxbm = 'R00100042001'") + QLatin1Char('/')
                  + money("select fdn_je from tb_wl_rckmxb where fds_mxbm = 'R00100042003'"),
              QStringLiteral("2/5.00/4.50"));
    // P gave its 2 left (4 received, 1 issued, 1 sent back), Q the last 1.
    EXPECT_EQ(issued(), QStringLiteral("1=3.00,2=1.00,3=0.00,4=2.00"));
    EXPECT_TRUE(w->dw_kc->readOnly());
    EXPECT_TRUE(w->dw_tzmx->readOnly());
    EXPECT_FALSE(w->cb_10->isEnabled());
    EXPECT_FALSE(wideShot(QStringLiteral("w_wl_wlgl_stock_adjustment_stored.png")).isEmpty());
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(item(w, n)->enabled()) << n;

    // Losses only: no receipt; the adjustment keeps no receipt key.
    startAdjustment(w, "TZ-2");
    addAdjustmentLine(w, "M02", "-1", "1");
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select coalesce(fds_kcbm, '-') from tb_wl_kctjzb where fds_tzdh = 'TZ-2'"), QStringLiteral("-"));
    EXPECT_EQ(stored("select count(*) from tb_wl_rckzb where fds_jhlb = '库存调整'"), QStringLiteral("1"));
    EXPECT_EQ(issued(), QStringLiteral("1=3.00,2=1.00,3=1.00,4=2.00"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(StockAdjustmentDb, TwoWorkstationsDrawingOneBatchBothCount)
{
    storeBatch(QStringLiteral("R00290001001"), "2026-03-01", "00100001", "5", "5");
    storeBatch(QStringLiteral("R00290002001"), "2026-03-02", "00100001", "5", "5");
    w_wl_wlgl *w = openAdjustments();
    ASSERT_TRUE(w);
    startAdjustment(w, "TZ-1");
    addAdjustmentLine(w, "M01", "-4", "1");
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    // The other workstation takes 3 of the oldest batch while this save runs.
    OtherWorkstation station(*other, [](Transaction &t) {
        return t.execute("update tb_wl_rckmxb set fdn_xcsl = fdn_xcsl + 3 where fds_mxbm = 'R00290001001'") == 0;
    });
    int inserts = 0;
    station.releaseAtInsert(w->dw_kc, inserts);
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(station.finish(), 0);
    // Ours drew the 2 left there and 2 of the next: nothing overwritten.
    EXPECT_EQ(issued(), QStringLiteral("1=5.00,2=2.00"));
    EXPECT_EQ(responder.pending(), 0);
}

// 新增(&N), clicked or pressed with Enter, opens the picker: cancelled it adds no line, a choice
// adds one with its material, which typing over the number cannot take away; the line is stored
// with it.
TEST_F(StockAdjustmentDb, NewOpensThePickerAndEveryLineKeepsItsMaterial)
{
    storeBatch(QStringLiteral("R00290001001"), "2026-03-01", "00100001", "10", "10");
    w_wl_wlgl *w = openAdjustments();
    ASSERT_TRUE(w);
    startAdjustment(w, "TZ-1");
    int opened = 0;
    const auto cancelled = [&] {
        responder.onWindow(QStringLiteral("w_wl_clxz"), [&](ui::Window *p) {
            ++opened;
            EXPECT_TRUE(click(p, QStringLiteral("cb_2")));
        });
    };
    cancelled();
    ASSERT_TRUE(click(w, QStringLiteral("cb_10")));
    processEvents();
    cancelled();
    key(w, QStringLiteral("cb_10"), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(w->dw_tzmx->rowCount(), 0);

    addAdjustmentLine(w, "M01", nullptr);
    ASSERT_EQ(w->dw_tzmx->rowCount(), 1);
    EXPECT_EQ(w->dw_tzmx->getColumnName(), QStringLiteral("fdn_tzsl"));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_tzmx"), 1, QStringLiteral("fdn_tzsl"), QStringLiteral("3")));
    for (const char *typed : {"", "ZZZ"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_tzmx"), 1, QStringLiteral("fds_clbh"), QString::fromLatin1(typed)));
        EXPECT_EQ(w->dw_tzmx->getItemString(1, QStringLiteral("fds_clbh")), QStringLiteral("00100001"));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_tzmx"), 1, QStringLiteral("fds_clbh")), QStringLiteral("M01"));
    }
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_clbh || '/' || fds_clmc from tb_wl_kctjmxb"), QStringLiteral("00100001/水泥"));
    EXPECT_EQ(money("select fdn_tzsl from tb_wl_kctjmxb"), QStringLiteral("3.00"));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
}

} // namespace
