// Saving receipts from the receipt page: keys and line codes drawn in the save's transaction, the
// refusals, a failing write storing nothing, and two workstations at once. Read back on a second
// connection.
#include "matlib/receipts/ReceiptsFixture.h"

#include "main/kit/uo_datawindow.h"

using namespace vq;
using namespace vq::test;

namespace {

class ReceiptSaveDb : public ReceiptsDb {};

TEST_F(ReceiptSaveDb, TheFirstReceiptTakesItsKeyLineCodesAndTotalsAsTyped)
{
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    // First shown: an empty, read-only form; nothing to modify, delete or save; the buttons off.
    EXPECT_EQ(w->dw_rk->rowCount(), 1);
    EXPECT_TRUE(w->dw_rk->readOnly());
    EXPECT_TRUE(w->dw_rkmx->readOnly());
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(item(w, n)->enabled()) << n;
    for (ui::CommandButton *b : {w->cb_rk, w->cb_1, w->cb_2, w->cb_3})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_rcdh"), monthPrefix() + QStringLiteral("001"));
    EXPECT_EQ(w->dw_rk->getItemDateTime(1, QStringLiteral("fdd_rcrq")), f_getsysdate());
    EXPECT_EQ(w->dw_rk->getColumnName(), QStringLiteral("fds_rcdh"));
    EXPECT_FALSE(w->dw_rk->readOnly());
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_FALSE(w->cb_rk->isEnabled());
    typeCell(w->dw_rk, 1, QStringLiteral("fds_cgr"), QStringLiteral("王五"));
    addLine(w, 1, "3");
    // A price typed on a line without a quantity: an amount of 0.00, counted 0 in the totals.
    addLine(w, 2, nullptr);
    typeCell(w->dw_rkmx, 2, QStringLiteral("fdn_dj"), QStringLiteral("0.33"));
    EXPECT_EQ(w->dw_rkmx->getItemNumber(2, QStringLiteral("fdn_je")).toString(2), QStringLiteral("0.00"));
    typeCell(w->dw_rkmx, 2, QStringLiteral("fdn_sl"), QStringLiteral("0.33"));
    addLine(w, 3, "-2");
    struct Shown { const char *column; const char *value; };
    const Shown lines[] = {{"clbh", "M01,M02,M03"}, {"fds_clmc", "水泥,沙子,石子"}, {"fdn_je", "3.75,0.11,-2.50"}};
    for (const Shown &s : lines) {
        QStringList got;
        for (int r = 1; r <= w->dw_rkmx->rowCount(); ++r)
            got << (QByteArray(s.column).startsWith("fdn_") ? w->dw_rkmx->getItemNumber(r, QString::fromLatin1(s.column)).toString(2)
                                                             : shownIn(w->dw_rkmx, r, s.column));
        EXPECT_EQ(got.join(QLatin1Char(',')), QString::fromUtf8(s.value)) << s.column;
    }
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_pz"), QStringLiteral("水泥,沙子,石子"));
    EXPECT_EQ(w->dw_rk->getItemNumber(1, QStringLiteral("fdn_sl")).toString(2), QStringLiteral("1.33"));
    EXPECT_EQ(w->dw_rk->getItemNumber(1, QStringLiteral("fdn_je")).toString(2), QStringLiteral("1.36"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());

    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(responder.beeps(), 1);
    const QString number = monthPrefix() + QStringLiteral("001");
    EXPECT_EQ(stored("select fds_kcbm || '/' || fds_rclx || '/' || fds_jhlb || '/' || fds_ywdbm || '/' || fds_czybm || '/' || fdb_sx "
                     "from tb_wl_rckzb where fds_rcdh = ?", {number}),
              QStringLiteral("R00100001/R/订单入库/001/00000009/0"));
    EXPECT_EQ(money("select fdn_sl from tb_wl_rckzb"), QStringLiteral("1.33"));
    EXPECT_EQ(money("select fdn_je from tb_wl_rckzb"), QStringLiteral("1.36"));
    EXPECT_EQ(stored("select fds_pz from tb_wl_rckzb").trimmed(), QStringLiteral("水泥,沙子,石子"));
    struct Line { const char *code, *material, *quantity, *price, *amount; };
    const Line stored3[] = {{"R00100001001", "00100001", "3.00", "1.25", "3.75"},
                            {"R00100001002", "00100002", "0.33", "0.33", "0.11"},
                            {"R00100001003", "00100003", "-2.00", "1.25", "-2.50"}};
    for (const Line &l : stored3) {
        SCOPED_TRACE(l.code);
        const QVariantList key{QString::fromLatin1(l.code)};
        EXPECT_EQ(stored("select fds_kcbm || '/' || fds_rclx || '/' || fds_clbh || '/' || fds_ywdbm || '/' || fds_czybm || '/' || fdb_sx "
                         "from tb_wl_rckmxb where fds_mxbm = ?", key),
                  QStringLiteral("R00100001/R/") + QString::fromLatin1(l.material) + QStringLiteral("/001/00000009/0"));
        EXPECT_EQ(money("select fdn_sl from tb_wl_rckmxb where fds_mxbm = ?", key), QString::fromLatin1(l.quantity));
        EXPECT_EQ(money("select fdn_dj from tb_wl_rckmxb where fds_mxbm = ?", key), QString::fromLatin1(l.price));
        EXPECT_EQ(money("select fdn_je from tb_wl_rckmxb where fds_mxbm = ?", key), QString::fromLatin1(l.amount));
        EXPECT_EQ(money("select fdn_xcsl from tb_wl_rckmxb where fds_mxbm = ?", key), QStringLiteral("0.00"));
    }
    // Stored, open and shown again as stored: read-only, to be confirmed, modified or deleted.
    ASSERT_EQ(w->dw_3->rowCount(), 1);
    EXPECT_EQ(w->dw_3->getRow(), 1);
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_kcbm"), QStringLiteral("R00100001"));
    EXPECT_EQ(w->dw_rkmx->rowCount(), 3);
    EXPECT_TRUE(w->dw_rk->readOnly());
    EXPECT_TRUE(w->dw_rkmx->readOnly());
    EXPECT_TRUE(w->cb_rk->isEnabled());
    EXPECT_FALSE(w->cb_1->isEnabled());
    EXPECT_TRUE(item(w, "m_operation_modify")->enabled());
    EXPECT_TRUE(item(w, "m_operation_del")->enabled());
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    EXPECT_FALSE(shot(frame, QStringLiteral("w_wl_wlgl_receipts.png")).isEmpty());
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(ReceiptSaveDb, KeysContinueTheirBusinessPointsSequenceAndLineCodesTheReceipts)
{
    struct Case {
        const char *what;
        std::function<void()> seed;
        const char *usedUp;     // the message when nothing can be stored
        const char *key;
    };
    const Case cases[] = {
        {"after 41 of every type, a return apart", [this] {
             storeReceipt(QStringLiteral("R00100040"), QStringLiteral("T-1"), 1, QStringLiteral("退料入库"));
             storeReceipt(QStringLiteral("R00100041"), QStringLiteral("T-2"), 1, QStringLiteral("库存调整"));
             storeReceipt(QStringLiteral("C00100077"), QStringLiteral("CK-1"), 1, QString());
             storeReceipt(QStringLiteral("R00200090"), QStringLiteral("RK-2"));
         }, nullptr, "R00100042"},
        {"the last key", [this] { storeReceipt(QStringLiteral("R00199998"), QStringLiteral("X-1")); }, nullptr, "R00199999"},
        {"used up", [this] { storeReceipt(QStringLiteral("R00199999"), QStringLiteral("X-1")); }, "单据编码已用完，不能再增加单据！", nullptr},
    };
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execute("delete from tb_wl_rckzb");
        execute("delete from tb_wl_rckmxb");
        c.seed();
        if (w->dw_rk->dataStore()->modifiedCount() > 0)
            responder.answer(2, QStringLiteral("数据已更改,是否保存"));
        startReceipt(w, "RK-NEW");
        addLine(w, 1, "1");
        addLine(w, 2, "2");
        if (c.usedUp) {
            responder.answer(1, QString::fromUtf8(c.usedUp));
            EXPECT_EQ(save(w), 3);
            EXPECT_EQ(stored("select count(*) from tb_wl_rckzb where fds_rcdh = 'RK-NEW'"), QStringLiteral("0"));
            EXPECT_EQ(stored("select count(*) from tb_wl_rckmxb"), QStringLiteral("1"));
            EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_kcbm"), QString());
            EXPECT_FALSE(w->dw_rk->readOnly());
        } else {
            EXPECT_EQ(save(w), 0);
            const QString key = QString::fromLatin1(c.key);
            EXPECT_EQ(stored("select fds_kcbm from tb_wl_rckzb where fds_rcdh = 'RK-NEW'"), key);
            EXPECT_EQ(stored("select min(fds_mxbm) || '/' || max(fds_mxbm) from tb_wl_rckmxb where fds_kcbm = ?", {key}),
                      key + QStringLiteral("001/") + key + QStringLiteral("002"));
        }
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(ReceiptSaveDb, NewLinesOfAStoredReceiptFollowItsHighestLineCodeAndADeletionGoesWithThem)
{
    storeReceipt(QStringLiteral("R00100005"), QStringLiteral("RK-5"), 0, QStringLiteral("订单入库"),
                 {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    execute("delete from tb_wl_rckmxb where fds_mxbm in ('R00100005002', 'R00100005003')");
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_rkmx->rowCount(), 3);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_TRUE(w->cb_rk->isEnabled());
    EXPECT_FALSE(w->dw_rkmx->readOnly());
    // The highest line, 005, is deleted on screen; two lines are added.
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_rkmx"), 3, QStringLiteral("fdn_sl")));
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    addLine(w, 2, "7");
    addLine(w, 3, "8");
    // Only a quantity changed on line 001: its operator is stamped, its code kept.
    typeCell(w->dw_rkmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("6"));
    EXPECT_EQ(w->dw_rk->getItemNumber(1, QStringLiteral("fdn_sl")).toString(2), QStringLiteral("25.00"));
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select count(*) from tb_wl_rckmxb where fds_mxbm = 'R00100005005'"), QStringLiteral("0"));
    QStringList codes;
    auto rows = reader().selectValue(QStringLiteral("select count(*) from tb_wl_rckmxb where fds_kcbm = 'R00100005'"));
    EXPECT_EQ(rows.toInt(), 4);
    for (const char *c : {"R00100005001", "R00100005004", "R00100005006", "R00100005007"})
        EXPECT_EQ(stored("select fds_czybm from tb_wl_rckmxb where fds_mxbm = ?", {QString::fromLatin1(c)}).trimmed(),
                  QString::fromLatin1(c) == QLatin1String("R00100005004") ? QString() : QStringLiteral("00000009"))
            << c;
    EXPECT_EQ(money("select fdn_sl from tb_wl_rckmxb where fds_mxbm = 'R00100005007'"), QStringLiteral("8.00"));
    EXPECT_EQ(stored("select fds_czybm from tb_wl_rckzb where fds_kcbm = 'R00100005'").trimmed(), QStringLiteral("00000009"));
    EXPECT_EQ(money("select fdn_sl from tb_wl_rckzb where fds_kcbm = 'R00100005'"), QStringLiteral("25.00"));

    // A receipt with line 999 stored takes no further line.
    execute("update tb_wl_rckmxb set fds_mxbm = 'R00100005999' where fds_mxbm = 'R00100005007'");
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    addLine(w, 1, "1");
    responder.answer(1, QStringLiteral("一张单据不能超过999行！"));
    EXPECT_EQ(save(w), 3);
    EXPECT_EQ(stored("select count(*) from tb_wl_rckmxb where fds_kcbm = 'R00100005'"), QStringLiteral("4"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReceiptSaveDb, TheRefusalsStoreNothingAndPutTheCursorOnWhatIsMissing)
{
    storeReceipt(QStringLiteral("R00100001"), QStringLiteral("RK-1"));
    storeReceipt(QStringLiteral("C00100001"), QStringLiteral("CK-1"), 1, QString());
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    struct Case {
        const char *what;
        const char *number;
        const char *quantity;   // null: no line at all
        const char *message;
        ui::DwControl *where;
        const char *column;
    };
    const Case cases[] = {
        {"no lines", "RK-9", nullptr, "请添加入库明细...!", nullptr, nullptr},
        {"a number of blanks", "   ", "1", "请输入入库单号", w->dw_rk, "fds_rcdh"},
        {"another receipt's number", "RK-1", "1", "入库单号重复", w->dw_rk, "fds_rcdh"},
        {"with blanks around it", " RK-1 ", "1", "入库单号重复", w->dw_rk, "fds_rcdh"},
        {"a quantity of 0", "RK-9", "0", "请输入数量！", w->dw_rkmx, "fdn_sl"},
        {"no quantity", "RK-9", "", "请输入数量！", w->dw_rkmx, "fdn_sl"},
    };
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!first)
            responder.answer(2, QStringLiteral("数据已更改,是否保存"));
        first = false;
        startReceipt(w, c.number);
        if (c.quantity) {
            addLine(w, 1, "5");
            addLine(w, 2, *c.quantity ? c.quantity : nullptr);
        }
        responder.answer(1, QString::fromUtf8(c.message));
        EXPECT_EQ(save(w), 3);
        EXPECT_EQ(stored("select count(*) from tb_wl_rckzb"), QStringLiteral("2"));
        EXPECT_EQ(stored("select count(*) from tb_wl_rckmxb"), QStringLiteral("2"));
        if (c.where) {
            EXPECT_EQ(c.where->getColumnName(), QString::fromLatin1(c.column));
            if (c.where == w->dw_rkmx) {
                EXPECT_EQ(w->dw_rkmx->getRow(), 2);
            }
        }
        EXPECT_FALSE(w->dw_rk->readOnly());
        EXPECT_EQ(responder.pending(), 0);
    }
    // A return to supplier's number is no receipt's; the number is stored as typed.
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    startReceipt(w, " CK-1");
    addLine(w, 1, "1");
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_rcdh from tb_wl_rckzb where fds_kcbm = 'R00100002'").trimmed(), QStringLiteral("CK-1"));
    EXPECT_EQ(stored("select substr(fds_rcdh, 1, 1) from tb_wl_rckzb where fds_kcbm = 'R00100002'"), QStringLiteral(" "));
    // Saved again with its own number: accepted.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_rk, 1, QStringLiteral("fds_bz"), QStringLiteral("复核"));
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_bz from tb_wl_rckzb where fds_kcbm = 'R00100002'").trimmed(), QStringLiteral("复核"));
    // Nothing changed: no message, nothing written, the outcome left as it was.
    message().DoubleParm = 7;
    w->dw_rk->trigger(QStringLiteral("ue_action_save"));
    EXPECT_EQ(int(message().DoubleParm), 7);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReceiptSaveDb, AFailingLineWriteStoresNothingAndTheRepeatWritesHeaderAndLinesTogether)
{
    blockWrites(QStringLiteral("tb_wl_rckmxb"), QStringLiteral("insert"));
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    startReceipt(w, "RK-7");
    addLine(w, 1, "1");
    addLine(w, 2, "2");
    responder.answer(1, QStringLiteral("保存数据失败"));
    EXPECT_EQ(save(w), 3);
    EXPECT_EQ(stored("select count(*) from tb_wl_rckzb"), QStringLiteral("0"));
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_kcbm"), QString());
    EXPECT_EQ(w->dw_rk->dataStore()->getItemStatus(1, 0), dw::ItemStatus::NewModified);
    EXPECT_FALSE(w->dw_rk->readOnly());
    EXPECT_EQ(w->dw_rkmx->rowCount(), 2);
    blockWrites(QStringLiteral("tb_wl_rckmxb"), QStringLiteral("insert"), false);
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select count(*) from tb_wl_rckzb where fds_kcbm = 'R00100001'"), QStringLiteral("1"));
    EXPECT_EQ(stored("select count(*) from tb_wl_rckmxb where fds_kcbm = 'R00100001'"), QStringLiteral("2"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReceiptSaveDb, TwoWorkstationsNeverShareAKeyAndAConfirmedReceiptIsFinalEverywhere)
{
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    // While our question stands, the other workstation stores R00100001 and takes our number.
    startReceipt(w, "RK-A");
    addLine(w, 1, "1");
    responder.answer(1, QStringLiteral("数据已更改,是否保存"), [&] {
        auto other = secondConnection();
        EXPECT_EQ(other->execute(QStringLiteral("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fds_jhlb, fdb_sx) "
                                                "values ('R00100001', 'R', 'RK-B', '订单入库', 0)")),
                  0);
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(stored("select fds_kcbm from tb_wl_rckzb where fds_rcdh = 'RK-A'"), QStringLiteral("R00100002"));
    // The refresh drops the new receipt started after the save without a question.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_3->rowCount(), 2);
    const int ours = shownIn(w->dw_3, 1, "fds_kcbm") == QLatin1String("R00100002") ? 1 : 2;
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_3"), ours, QStringLiteral("fds_rcdh")));
    ASSERT_EQ(shownIn(w->dw_rk, 1, "fds_kcbm"), QStringLiteral("R00100002"));

    struct Case { const char *what; const char *item; const char *question; const char *elsewhere; const char *message; const char *left; };
    const Case cases[] = {
        {"a save of a receipt confirmed elsewhere", "m_operation_save", nullptr,
         "update tb_wl_rckzb set fdb_sx = 1 where fds_kcbm = 'R00100002'", "单据已确定，不能修改或删除！", "1/1/1.00"},
        {"a delete of a receipt confirmed elsewhere", "m_operation_del", "真的要删除吗?",
         "update tb_wl_rckzb set fdb_sx = 1 where fds_kcbm = 'R00100002'", "单据已确定，不能修改或删除！", "1/1/1.00"},
        {"a confirm of a receipt deleted elsewhere", nullptr, "确定后将不能再修改数据，你确认吗?",
         "delete from tb_wl_rckzb where fds_kcbm = 'R00100002'", "入库失败!", "0/1/1.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execute("update tb_wl_rckzb set fdb_sx = 0");
        if (stored("select count(*) from tb_wl_rckzb where fds_kcbm = 'R00100002'") == QLatin1String("0"))
            execute("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fds_jhlb, fdb_sx) values ('R00100002', 'R', 'RK-A', '订单入库', 0)");
        if (!item(w, "m_operation_modify")->checked()) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        typeCell(w->dw_rkmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("9"));
        auto other = [&] {
            auto o = secondConnection();
            EXPECT_EQ(o->execute(QString::fromUtf8(c.elsewhere)), 0);
        };
        if (c.question)
            responder.answer(1, QString::fromUtf8(c.question), other);
        else
            other();
        responder.answer(1, QString::fromUtf8(c.message));
        if (c.item)
            ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(c.item)));
        else
            ASSERT_TRUE(click(w, QStringLiteral("cb_rk")));
        EXPECT_EQ(stored("select count(*) from tb_wl_rckzb where fds_kcbm = 'R00100002'") + QLatin1Char('/')
                      + stored("select count(*) from tb_wl_rckmxb where fds_kcbm = 'R00100002'") + QLatin1Char('/')
                      + money("select fdn_sl from tb_wl_rckmxb where fds_kcbm = 'R00100002'"),
                  QString::fromLatin1(c.left));
        EXPECT_EQ(responder.pending(), 0);
    }
}

// The operator holding every right of the sheet but its save: a line changed, the close's question
// (the kit's gate) answered Yes is refused where the save writes, the typing kept; the right granted
// meanwhile at another workstation, the same Yes stores it once.
TEST_F(ReceiptSaveDb, TheGatesYesWithoutTheSaveRightStoresNothing)
{
    storeReceipt(QStringLiteral("R00100001"), QStringLiteral("RK-1"));
    QStringList rights = allRights();
    rights.removeAll(QStringLiteral("06_07_02"));
    w_wl_wlgl *w = openSheet(rights);
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_rkmx->rowCount(), 1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_rkmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("9"));
    const QString line = QStringLiteral("select fdn_sl from tb_wl_rckmxb where fds_mxbm = 'R00100001001'");
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    responder.clear();
    responder.answer(1, QStringLiteral("是否存盘")).answer(1, noRight);
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts().size(), 2);
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(money(line), QStringLiteral("2.00"));
    EXPECT_EQ(w->dw_rkmx->getItemNumber(1, QStringLiteral("fdn_sl")).toString(2), QStringLiteral("9.00"));

    grantMeanwhile(QStringLiteral("06_07_02"));
    responder.clear();
    responder.answer(1, QStringLiteral("是否存盘"));
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(responder.messageTexts().contains(noRight));
    EXPECT_FALSE(w->isOpen());
    EXPECT_EQ(money(line), QStringLiteral("9.00"));
    EXPECT_EQ(stored("select count(*) from tb_wl_rckmxb where fds_kcbm = 'R00100001'"), QStringLiteral("1"));
}

} // namespace
