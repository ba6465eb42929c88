// Requisitions stored and confirmed from the requisition page: the save's tests and keys, and the
// confirm drawing each line from the open receipt batches of its material, oldest receipt first,
// all or nothing; two workstations at once. Read back on a second connection.
#include "matlib/requisitions/RequisitionsFixture.h"
#include "support/TieOrders.h"

using namespace vq;
using namespace vq::test;

namespace {

class RequisitionConfirmDb : public RequisitionsDb {
protected:
    // The issued quantity of each batch, in key order.
    QString issued()
    {
        QStringList out;
        const int n = stored("select count(*) from tb_wl_rckmxb where fds_rclx = 'R'").toInt();
        for (int i = 0; i < n; ++i) {
            const QString key = reader().selectValue(
                QStringLiteral("select fds_mxbm from tb_wl_rckmxb where fds_rclx = 'R' order by fds_mxbm limit 1 offset %1").arg(i)).toString();
            out << key.right(6) + QLatin1Char('=') + money("select fdn_xcsl from tb_wl_rckmxb where fds_mxbm = ?", {key});
        }
        return out.join(QLatin1Char(','));
    }
    QString confirmed(const QString &key)
    {
        return stored("select fdb_sx from tb_wl_ltlzb where fds_ltbm = ?", {key}) + QLatin1Char('/')
               + stored("select count(*) from tb_wl_ltlmxb where fds_ltbm = ? and fdb_sx = 1", {key});
    }
    // The requisition `key` shown from the list with editing on.
    void show(w_wl_wlgl *w, const QString &key)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        const int row = w->dw_5->find(QStringLiteral("fds_ltbm = '%1'").arg(key), 1, w->dw_5->rowCount());
        ASSERT_GT(row, 0);
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_5"), row, QStringLiteral("fds_ltdh")));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    }
};

TEST_F(RequisitionConfirmDb, TheSaveTestsNumbersAndStockAndStoresTheLinesKeys)
{
    storeBatch(QStringLiteral("R00100001001"), "2026-03-01", "00100001", "10", "10");
    storeBatch(QStringLiteral("R00100001002"), "2026-03-01", "00100002", "1", "1");
    storeRequisition(QStringLiteral("L00100005"), QStringLiteral("LL-5"), {{"00100001", "1"}}, 1);
    execute("insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fdn_sl, fds_tlmx, fdb_sx) "
            "values ('T00100001001', 'T00100001', 'T', '00100001', 1, 'L00100005001', 1)");
    w_wl_wlgl *w = openRequisitions();
    ASSERT_TRUE(w);
    auto start = [&](const char *number) {
        // A refused text left in a line would keep the requisition shown: Escape takes it back first.
        w->dw_llmx->cancelEdit();
        if (w->dw_ll->dataStore()->modifiedCount() > 0)
            responder.answer(2, QStringLiteral("数据已更改,是否保存"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_ll, 1, QStringLiteral("fds_ltdh"), QString::fromUtf8(number));
    };
    struct Case {
        const char *what;
        const char *number;
        std::function<void()> lines;
        const char *message;
        ui::DwControl *where;
        const char *column;
    };
    const Case cases[] = {
        {"no lines", "LL-9", [] {}, "请添加领料明细...!", nullptr, nullptr},
        {"a number of blanks", "   ", [&] { addRequisitionLine(w, "M01", "1"); }, "请输入领料单号", w->dw_ll, "fds_ltdh"},
        {"another requisition's number", " LL-5 ", [&] { addRequisitionLine(w, "M01", "1"); }, "领料单号重复", w->dw_ll, "fds_ltdh"},
        {"a line whose material was not found", "LL-9", [&] {
             addRequisitionLine(w, "M01", "1");
             typeCell(w->dw_llmx, 1, QStringLiteral("fds_clbh"), QStringLiteral("ZZ"));
         }, "请选择材料！", w->dw_llmx, "fds_clbh"},
        {"a negative quantity", "LL-9", [&] { addRequisitionLine(w, "M01", "-1"); }, "请输入数量！", w->dw_llmx, "fdn_sl"},
        {"more than the stock", "LL-9", [&] { addRequisitionLine(w, "M01", "10.01"); }, "库存不足!1", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start(c.number);
        c.lines();
        responder.answer(1, QString::fromUtf8(c.message));
        EXPECT_EQ(save(w), 3);
        EXPECT_EQ(stored("select count(*) from tb_wl_ltlzb") + QLatin1Char('/') + stored("select count(*) from tb_wl_ltlmxb"),
                  QStringLiteral("1/2"));
        if (c.where) {
            EXPECT_EQ(c.where->getColumnName(), QLatin1String(c.column));
        }
        EXPECT_EQ(shownIn(w->dw_ll, 1, "fds_ltbm"), QString());
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    }
    // Two lines of one material, each within the stock: stored with their keys.
    start("LL-1");
    addRequisitionLine(w, "M01", "7");
    addRequisitionLine(w, "M01", "4");
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_ltbm || '/' || fds_ltfl || '/' || fds_ywdbm || '/' || fds_czybm || '/' || coalesce(fdb_sx, 0) "
                     "from tb_wl_ltlzb where fds_ltdh = 'LL-1'"),
              QStringLiteral("L00100006/L/001/00000009/0"));
    EXPECT_EQ(money("select fdn_sl from tb_wl_ltlmxb where fds_mxbm = 'L00100006001'") + QLatin1Char('/')
                  + money("select fdn_sl from tb_wl_ltlmxb where fds_mxbm = 'L00100006002'") + QLatin1Char('/')
                  + money("select fdn_je from tb_wl_ltlmxb where fds_mxbm = 'L00100006002'"),
              QStringLiteral("7.00/4.00/4.00"));
    EXPECT_EQ(stored("select count(*) from tb_wl_ltlmxb where fds_ltbm = 'L00100006' and fds_ltfl = 'L'"), QStringLiteral("2"));
    EXPECT_TRUE(w->dw_ll->readOnly());
    EXPECT_FALSE(shot(frame, QStringLiteral("w_wl_wlgl_requisitions.png")).isEmpty());

    // A line a return from use refers to stays; the requisition is confirmed and shown read-only.
    execute("update tb_wl_ltlzb set fdb_sx = 0 where fds_ltbm = 'L00100005'");
    show(w, QStringLiteral("L00100005"));
    responder.answer(1, QStringLiteral("该单有退料记录,不能删除!"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_llmx"), 1, QStringLiteral("fdn_sl")));
    ASSERT_TRUE(click(w, QStringLiteral("cb_9")));
    EXPECT_EQ(w->dw_llmx->rowCount(), 1);
    // Returns that cannot be counted keep the line as returns do.
    execute("alter table tb_wl_ltlmxb rename to tb_wl_ltlmxb_away");
    responder.answer(1, QStringLiteral("删除失败!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_9")));
    execute("alter table tb_wl_ltlmxb_away rename to tb_wl_ltlmxb");
    EXPECT_EQ(w->dw_llmx->rowCount(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RequisitionConfirmDb, TheConfirmDrawsTheOldestOpenBatchesOfEachMaterialOrNothing)
{
    struct Batch { const char *line, *date, *material, *quantity, *issued; int confirmed; };
    struct Case {
        const char *what;
        std::vector<Batch> batches;
        std::vector<std::pair<const char *, const char *>> supplierReturns;  // (material, quantity) against R00100001
        QList<std::pair<const char *, const char *>> lines;
        const char *message;
        const char *issued;
    };
    const Case cases[] = {
        {"10 over 4, 3 and 5",
         {{"R00100001001", "2026-03-01", "00100001", "4", "0", 1}, {"R00100002001", "2026-03-02", "00100001", "3", "0", 1},
          {"R00100003001", "2026-03-03", "00100001", "5", "0", 1}},
         {}, {{"00100001", "10"}}, nullptr, "001001=4.00,002001=3.00,003001=3.00"},
        {"equal to the first batch", {{"R00100001001", "2026-03-01", "00100001", "5", "0", 1}, {"R00100002001", "2026-03-02", "00100001", "5", "0", 1}},
         {}, {{"00100001", "5"}}, nullptr, "001001=5.00,002001=0.00"},
        {"two lines of one material", {{"R00100001001", "2026-03-01", "00100001", "4", "0", 1}, {"R00100002001", "2026-03-02", "00100001", "6", "0", 1}},
         {}, {{"00100001", "3"}, {"00100001", "3"}}, nullptr, "001001=4.00,002001=2.00"},
        {"one receipt date: the lower line key first",
         {{"R00100002001", "2026-03-01", "00100001", "5", "0", 1}, {"R00100001001", "2026-03-01", "00100001", "5", "0", 1}},
         {}, {{"00100001", "3"}}, nullptr, "001001=3.00,002001=0.00"},
        {"an older receipt not confirmed", {{"R00100001001", "2026-02-01", "00100001", "5", "0", 0}, {"R00100002001", "2026-03-01", "00100001", "5", "0", 1}},
         {}, {{"00100001", "3"}}, nullptr, "001001=0.00,002001=3.00"},
        {"a partly returned batch", {{"R00100001001", "2026-03-01", "00100001", "5", "0", 1}, {"R00100002001", "2026-03-02", "00100001", "5", "0", 1}},
         {{"00100001", "2"}}, {{"00100001", "4"}}, nullptr, "001001=3.00,002001=1.00"},
        {"another material's return", {{"R00100001001", "2026-03-01", "00100001", "5", "0", 1}},
         {{"00100002", "2"}}, {{"00100001", "4"}}, nullptr, "001001=4.00"},
        {"a batch returns emptied is passed over",
         {{"R00100001001", "2026-03-01", "00100001", "5", "3", 1}, {"R00100002001", "2026-03-02", "00100001", "5", "0", 1}},
         {{"00100001", "3"}}, {{"00100001", "2"}}, nullptr, "001001=3.00,002001=2.00"},
        {"no batch of a material", {{"R00100001001", "2026-03-01", "00100001", "5", "0", 1}},
         {}, {{"00100001", "1"}, {"00100002", "1"}}, "库存不足!1", "001001=0.00"},
        {"the material's batches run out at the pool's end", {{"R00100001001", "2026-03-01", "00100001", "2", "0", 1}},
         {}, {{"00100001", "3"}}, "库存不足!3", "001001=0.00"},
        {"they run out with another material following",
         {{"R00100001001", "2026-03-01", "00100001", "2", "0", 1}, {"R00100002001", "2026-03-05", "00100002", "5", "0", 1}},
         {}, {{"00100001", "3"}, {"00100002", "1"}}, "库存不足!4", "001001=0.00,002001=0.00"},
    };
    w_wl_wlgl *w = openRequisitions();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *t : {"tb_wl_rckzb", "tb_wl_rckmxb", "tb_wl_ltlzb", "tb_wl_ltlmxb"})
            execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        for (const Batch &b : c.batches)
            storeBatch(QLatin1String(b.line), b.date, b.material, b.quantity, b.quantity, b.issued, b.confirmed);
        int n = 0;
        for (const auto &[material, quantity] : c.supplierReturns)
            storeSupplierReturn(QStringLiteral("C00100001") + QString::number(++n).rightJustified(3, QLatin1Char('0')), "R00100001", material, quantity);
        storeRequisition(QStringLiteral("L00100001"), QStringLiteral("LL-1"), c.lines);
        const QString before = issued();
        show(w, QStringLiteral("L00100001"));
        responder.answer(1, QStringLiteral("确定后将不能再修改数据，你确认吗?"));
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        ASSERT_TRUE(click(w, QStringLiteral("cb_ll")));
        if (c.message) {
            EXPECT_EQ(issued(), before);
            EXPECT_EQ(confirmed(QStringLiteral("L00100001")), QStringLiteral("0/0"));
        } else {
            EXPECT_EQ(issued().toStdString(), c.issued);
            EXPECT_EQ(confirmed(QStringLiteral("L00100001")), QStringLiteral("1/") + QString::number(c.lines.size()));
            EXPECT_FALSE(item(w, "m_operation_modify")->enabled());
            EXPECT_FALSE(w->cb_ll->isEnabled());
            EXPECT_TRUE(w->dw_llmx->readOnly());
        }
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(RequisitionConfirmDb, UnsavedLinesStopItAndTwoWorkstationsNeverDrawOneBatchTwice)
{
    storeBatch(QStringLiteral("R00100001001"), "2026-03-01", "00100001", "5", "5");
    storeBatch(QStringLiteral("R00100002001"), "2026-03-02", "00100001", "5", "5");
    storeRequisition(QStringLiteral("L00100001"), QStringLiteral("LL-1"), {{"00100001", "4"}});
    w_wl_wlgl *w = openRequisitions();
    ASSERT_TRUE(w);
    show(w, QStringLiteral("L00100001"));
    typeCell(w->dw_llmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("2"));
    responder.answer(1, QStringLiteral("请先保存数据!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_ll")));
    EXPECT_EQ(responder.pending(), 0);

    struct Case { const char *what; QStringList elsewhere; const char *message; const char *issued; const char *state; const char *shown; };
    const Case cases[] = {
        // Another requisition took 3 of the first batch while our question stood: ours draws what is left.
        {"the same material drawn elsewhere", {QStringLiteral("update tb_wl_rckmxb set fdn_xcsl = 3 where fds_mxbm = 'R00100001001'")},
         nullptr, "001001=5.00,002001=2.00", "1/1", "M01 4.00"},
        // This requisition confirmed elsewhere meanwhile: nothing is drawn a second time.
        {"the same requisition confirmed elsewhere", {QStringLiteral("update tb_wl_ltlzb set fdb_sx = 1 where fds_ltbm = 'L00100001'")},
         "单据已确定！", "001001=0.00,002001=0.00", "1/0", "M01 4.00"},
        // Its lines changed elsewhere after they were shown: nothing drawn or confirmed, the
        // requisition read again as stored, for the operator to confirm what is there now.
        {"its line raised to 8 and a line of 1 added elsewhere",
         {QStringLiteral("update tb_wl_ltlmxb set fdn_sl = 8 where fds_mxbm = 'L00100001001'"),
          QStringLiteral("insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fdb_sx) "
                         "values ('L00100001002', 'L00100001', 'L', '00100001', 'x', 1, 1, 1, '001', 0)")},
         "领料单已被其他操作员修改", "001001=0.00,002001=0.00", "0/0", "M01 8.00,M01 1.00"},
        {"then confirmed as read again", {}, nullptr, "001001=5.00,002001=4.00", "1/2", "M01 8.00,M01 1.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The line left unsaved above is still typed: the refresh asks, and No drops it.
        if (w->dw_llmx->dataStore()->modifiedCount() > 0)
            responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
        if (!c.elsewhere.isEmpty()) {
            execute("update tb_wl_rckmxb set fdn_xcsl = 0");
            execute("update tb_wl_ltlzb set fdb_sx = 0");
            execute("update tb_wl_ltlmxb set fdb_sx = 0");
            show(w, QStringLiteral("L00100001"));
        } else {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        responder.answer(1, QStringLiteral("确定后将不能再修改数据，你确认吗?"), [&] {
            auto o = secondConnection();
            for (const QString &sql : c.elsewhere)
                EXPECT_EQ(o->execute(sql), 0);
        });
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        ASSERT_TRUE(click(w, QStringLiteral("cb_ll")));
        EXPECT_EQ(issued(), QLatin1String(c.issued));
        EXPECT_EQ(confirmed(QStringLiteral("L00100001")), QLatin1String(c.state));
        QStringList shown;
        for (int r = 1; r <= w->dw_llmx->rowCount(); ++r)
            shown << w->dw_llmx->getItemText(r, QStringLiteral("fds_clbh")).trimmed() + QLatin1Char(' ')
                         + w->dw_llmx->getItemNumber(r, QStringLiteral("fdn_sl")).toString(2);
        EXPECT_EQ(shown.join(QLatin1Char(',')), QLatin1String(c.shown));
        EXPECT_EQ(responder.pending(), 0);
    }
}

} // namespace

namespace {

// A receipt of two lines of one material with part of it returned, all through the pages: the
// requisition of what the stock view shows is drawn from both lines, and the batches then hold
// what the view holds.
TEST_F(RequisitionConfirmDb, AReceiptOfTwoLinesOfOneMaterialWithAReturnAgreesWithTheStockView)
{
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    auto confirm = [&](const char *button) {
        responder.answer(1, QStringLiteral("确定后将不能再修改数据，你确认吗?"));
        ASSERT_TRUE(click(w, QString::fromLatin1(button)));
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    };
    // 5 and 5 of M01 on one receipt of 建材行 (and 1 of M02).
    startReceipt(w, "RK-2L");
    setField(w->dw_rk, QStringLiteral("fds_gysbm"), QStringLiteral("0010001"));
    addLine(w, 1, "5");
    addLine(w, 1, "5");
    addLine(w, 2, "1");
    ASSERT_EQ(save(w), 0);
    confirm("cb_rk");
    const QString receipt = stored("select fds_kcbm from tb_wl_rckzb where fds_rcdh = 'RK-2L'");
    ASSERT_EQ(receipt, QStringLiteral("R00100001"));
    // 2 of them back to the supplier, against that receipt.
    w->tab_1->selectTab(2);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_ck, 1, QStringLiteral("fds_cgr"), QStringLiteral("王五"));
    setField(w->dw_ck, QStringLiteral("fds_gysbm"), QStringLiteral("0010001"));
    responder.onWindow(QStringLiteral("w_wl_clxz"), [&](ui::Window *p) {
        auto *list = p->findChild<ui::DwControl *>(QStringLiteral("dw_ck"));
        ASSERT_TRUE(list);
        const int row = list->find(QStringLiteral("trim(fds_clbh) = 'M01'"), 1, list->rowCount());
        ASSERT_GT(row, 0);
        ASSERT_TRUE(clickRow(p, QStringLiteral("dw_ck"), row, QStringLiteral("fds_clmc")));
        auto *receipts = p->findChild<ui::DwControl *>(QStringLiteral("dw_1"));
        const int at = receipts->find(QStringLiteral("trim(fds_kcbm) = '%1'").arg(receipt), 1, receipts->rowCount());
        ASSERT_GT(at, 0);
        ASSERT_TRUE(clickRow(p, QStringLiteral("dw_1"), at, QStringLiteral("fds_rcdh")));
        ASSERT_TRUE(click(p, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    typeCell(w->dw_ckmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("2"));
    ASSERT_EQ(save(w), 0);
    confirm("cb_ck");
    EXPECT_EQ(money("select rksl - cksl + tlsl - llsl + pysl from v_wl_kcb where clbm = '00100001'"), QStringLiteral("8.00"));
    // A requisition of the 8 the view shows: 3 left on the first line, 5 on the second.
    w->tab_1->selectTab(3);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    addRequisitionLine(w, "M01", "8");
    ASSERT_EQ(save(w), 0);
    confirm("cb_ll");
    EXPECT_EQ(issued(), QStringLiteral("001001=3.00,001002=5.00,001003=0.00"));
    EXPECT_EQ(money("select rksl - cksl + tlsl - llsl + pysl from v_wl_kcb where clbm = '00100001'"), QStringLiteral("0.00"));
    dw::DataStore batches(QStringLiteral("d_wl_rkdj_grid"));
    batches.setTransObject(&reader());
    batches.setSQLSelect(batches.getSQLSelect() + QStringLiteral(" where fds_clbh = '00100001' and fds_rclx = 'R'"));
    ASSERT_EQ(batches.retrieve(), 2);
    QStringList left;
    for (int r = 1; r <= batches.rowCount(); ++r)
        left << (batches.getItemNumber(r, QStringLiteral("fdn_sl")) - batches.getItemNumber(r, QStringLiteral("fdn_xcsl"))
                 - batches.getItemNumber(r, QStringLiteral("tcsl")))
                    .toString(2);
    EXPECT_EQ(left.join(QLatin1Char(',')), QStringLiteral("0.00,0.00"));
    EXPECT_EQ(responder.pending(), 0);
}

// A requisition line dropped in the page's save and a return from use of it on two workstations, in
// the three orders: never a return of a line gone, the refusal the page's own text. The return side
// holds its line as the return page's save does.
class RequisitionLineTiesDb : public RequisitionConfirmDb {
protected:
    void tie(TieOrder order)
    {
        storeBatch(QStringLiteral("R00100001001"), "2026-03-01", "00100001", "10", "10");
        storeRequisition(QStringLiteral("L00100005"), QStringLiteral("LL-5"), {{"00100001", "1"}, {"00100001", "2"}});
        const QString line = QStringLiteral("L00100005001");
        w_wl_wlgl *w = openRequisitions();
        ASSERT_TRUE(w);
        std::unique_ptr<Transaction> other = secondConnection();
        const auto returning = [line](Transaction &t, Parent &held) {
            held = holdEach(t, QStringLiteral("tb_wl_ltlmxb"), QStringLiteral("fds_mxbm"), {line}, false);
            return held == Parent::Live
                   && t.execute(QStringLiteral("insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fds_ywdbm, fdb_sx) "
                                               "values ('T00100001', 'T', 'TL-1', '001', 1)")) == 0
                   && t.execute(QStringLiteral("insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fdn_sl, fds_tlmx, fdb_sx) "
                                               "values ('T00100001001', 'T00100001', 'T', '00100001', 1, ?, 1)"),
                                {line})
                          == 0;
        };
        Parent here = Parent::Failed;
        const TieSide returned = heldSave(sqlca(), returning, here);
        const TieSide dropped{[&] {
                                  show(w, QStringLiteral("L00100005"));
                                  expectDeleteRefused(responder, [&] {
                                      ASSERT_TRUE(clickRow(w, QStringLiteral("dw_llmx"), 1, QStringLiteral("fdn_sl")));
                                      ASSERT_TRUE(click(w, QStringLiteral("cb_9")));
                                      save(w);
                                  }, QStringLiteral("该单有退料记录,不能删除!"));
                              },
                              deletingGuarded(ParentRow{QStringLiteral("tb_wl_ltlmxb"), QStringLiteral("fds_mxbm = ?"), {line}, false},
                                              QStringLiteral("select count(*) from tb_wl_ltlmxb where fds_ltfl = 'T' and fds_tlmx = ?"),
                                              {QStringLiteral("delete from tb_wl_ltlmxb where fds_mxbm = ?")}, {line})};
        EXPECT_EQ(runTie(order, *other, returned, dropped), 0);
        EXPECT_EQ(stored("select count(*) from tb_wl_ltlmxb where fds_mxbm = ?", {line}) + QLatin1Char('/')
                      + stored("select count(*) from tb_wl_ltlmxb where fds_ltfl = 'T'"),
                  tieSaveWins(order) ? QStringLiteral("1/1") : QStringLiteral("0/0"));
        if (!tieSaveWins(order)) {
            EXPECT_EQ(here, Parent::Gone);
        }
        EXPECT_EQ(stored("select count(*) from tb_wl_ltlmxb t where t.fds_ltfl = 'T' and not exists "
                         "(select 1 from tb_wl_ltlmxb l where l.fds_mxbm = t.fds_tlmx)"),
                  QStringLiteral("0"));
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }
};

TEST_F(RequisitionLineTiesDb, AReturnBeingSavedRefusesTheLinesDeleteInTheSave) { tie(TieOrder::SaveOpenWhileDeleting); }
TEST_F(RequisitionLineTiesDb, AReturnOfALineDeletedBeforeIsRefused) { tie(TieOrder::DeleteCommittedFirst); }
TEST_F(RequisitionLineTiesDb, AReturnWhileTheLinesDeleteIsOpenIsRefused) { tie(TieOrder::DeleteOpenWhileSaving); }

} // namespace
