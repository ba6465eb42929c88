// The sales issue from area 8 of 物料管理: its save checks, the lock and unlock with what a lock
// refuses, and the approval, which checks each stored line against the free stock of the stored
// warehouse and writes the stored header in one transaction; a failing lock or approval is put
// back as stored and the next press succeeds. What each stores is read on a second connection.
#include "stocklib/documents/DocumentSheetFixture.h"

#include "fun/globals.h"
#include "runtime/dw/DataStore.h"
#include "stocklib/documents/w_rck_zlck.h"
#include "support/OtherWorkstation.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kKey = QStringLiteral("001202601010001");

class SalesIssueDb : public DocumentSheetDb {
protected:
    w_rck_zlck *openSheet() { return openArea<w_rck_zlck>("tmk_8"); }
    // The sheet with the stored document `key` opened.
    w_rck_zlck *openStored(const QString &key = kKey)
    {
        w_rck_zlck *w = openSheet();
        if (w)
            openDocument(w, key);
        return w;
    }
    // The approval pressed; the messages it showed.
    QString press(w_rck_root *w, uo_cmd_pic *button, const QString &answer)
    {
        const int from = int(responder.messages().size());
        if (!answer.isEmpty())
            responder.answer(1, answer);
        button->click();
        processEvents();
        return shownSince(from);
    }
};

TEST_F(SalesIssueDb, ASaleNeedsCustomerAndHandlerAndIsStoredAsAnIssue)
{
    w_rck_zlck *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("销售出库"));
    EXPECT_EQ(w->st_8->text(), QStringLiteral("销售出库单"));
    EXPECT_EQ(w->pb_10->text(), QStringLiteral("单据锁定"));
    w->pb_6->click();
    ui::DwControl *h = w->dw_1;
    EXPECT_TRUE(h->getItemString(1, QStringLiteral("fds_rckdbh")).startsWith(u'C'));
    // The invoice types of the dictionary, with their add entry.
    dw::DataStore *invoices = nullptr;
    ASSERT_EQ(h->dataStore()->getChild(QStringLiteral("fds_fplx"), invoices), 1);
    QString addEntry;
    for (int r = 1; r <= invoices->rowCount(); ++r)
        if (invoices->getItemString(r, QStringLiteral("fds_zdbm")) == QLatin1String("000000"))
            addEntry = invoices->getItemString(r, QStringLiteral("fds_sjmc"));
    EXPECT_EQ(addEntry, QStringLiteral("新增发票类型"));
    EXPECT_GT(invoices->rowCount(), 1);
    w->dw_2->setItem(1, QStringLiteral("fds_wlbm"), QStringLiteral("00000001"));
    typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("2"));
    struct Case { const char *customer; const char *handler; const char *message; };
    const Case cases[] = {
        {"", "", "客户不能为空，请选择！"},
        {"客户甲", "", "经办人不能为空，请输入！"},
        {"", "王五", "客户不能为空，请选择！"},
        {"客户甲", "王五", "数据保存成功！"},
    };
    for (const Case &c : cases) {
        h->setItem(1, QStringLiteral("fds_khbm"), QString::fromUtf8(c.customer));
        h->setItem(1, QStringLiteral("fds_llr"), QString::fromUtf8(c.handler));
        const int from = int(responder.messages().size());
        responder.answer(1, QString::fromUtf8(c.message));
        w->pb_1->click();
        EXPECT_EQ(shownSince(from), QString::fromUtf8(c.message)) << c.customer << c.handler;
    }
    const QString key = h->getItemString(1, QStringLiteral("fds_rckdbm"));
    EXPECT_EQ(storedHeader(key, QStringLiteral("fds_rcklx fdb_rcbz fds_khbm fds_llr fdb_szbz fdb_fhbz")),
              QStringLiteral("06|1|客户甲|王五|0|0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SalesIssueDb, ALockIsStoredAndRefusesPrintAndApprovalUntilUnlocked)
{
    addStock(QStringLiteral("00000001"), QStringLiteral("10"));
    addDocument(kKey, QStringLiteral("06"), 1, {QStringLiteral("2")});
    addDocument(QStringLiteral("001202601010002"), QStringLiteral("06"), 1, {QStringLiteral("1")}, 1);
    w_rck_zlck *w = openSheet();
    ASSERT_TRUE(w);
    // Never saved: nothing to lock.
    w->pb_6->click();
    EXPECT_EQ(press(w, w->pb_10, QStringLiteral("请先输入数据保存后再单据锁定")), QStringLiteral("请先输入数据保存后再单据锁定"));

    // The caption follows the document opened.
    openDocument(w, QStringLiteral("001202601010002"));
    EXPECT_EQ(w->pb_10->text(), QStringLiteral("单据解锁"));
    openDocument(w, kKey);
    EXPECT_EQ(w->pb_10->text(), QStringLiteral("单据锁定"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_rck_zlck.png")).isEmpty());

    EXPECT_EQ(press(w, w->pb_10, QStringLiteral("单据锁定成功！")), QStringLiteral("单据锁定成功！"));
    EXPECT_EQ(w->pb_10->text(), QStringLiteral("单据解锁"));
    EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_szbz")), QStringLiteral("1"));
    // Locked: its lines are held back in the stock view, beside the other locked issue's.
    EXPECT_EQ(stored("select fdn_kcsl - fdn_sdsl from v_tb_kcgl_kcbjb where fds_wlbm = '00000001'").toDouble(), 7.0);
    struct Refused { uo_cmd_pic *button; const char *message; };
    const Refused refused[] = {
        {w->pb_7, "该单据已经锁定，请先解锁再打印出库单！"},
        {w->pb_8, "该单据已经锁定，请先解锁再复核！"},
    };
    for (const Refused &r : refused)
        EXPECT_EQ(press(w, r.button, QString::fromUtf8(r.message)), QString::fromUtf8(r.message));
    EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_fhbz")), QStringLiteral("0"));

    // A pending change is saved first; then the unlock.
    typeCell(w->dw_1, 1, QStringLiteral("fds_bz"), QStringLiteral("改过"));
    EXPECT_EQ(press(w, w->pb_10, QStringLiteral("请先输入数据保存后再单据解锁")), QStringLiteral("请先输入数据保存后再单据解锁"));
    EXPECT_EQ(press(w, w->pb_1, QStringLiteral("数据保存成功！")), QStringLiteral("数据保存成功！"));
    EXPECT_EQ(press(w, w->pb_10, QStringLiteral("单据解锁成功！")), QStringLiteral("单据解锁成功！"));
    EXPECT_EQ(w->pb_10->text(), QStringLiteral("单据锁定"));
    EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_szbz fds_bz")), QStringLiteral("0|改过"));
    // Unlocked, the print goes on to the print-out.
    EXPECT_EQ(press(w, w->pb_7, QString()), QString());
    ui::Window *printOut = ui::findOpenWindow(QStringLiteral("w_rck_rckddy"));
    EXPECT_TRUE(printOut);
    if (printOut)
        printOut->forceClose();
    EXPECT_FALSE(w->ib_need_save);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SalesIssueDb, AFailedLockOrApprovalIsPutBackAndTheNextPressSucceeds)
{
    addStock(QStringLiteral("00000001"), QStringLiteral("10"));
    addDocument(kKey, QStringLiteral("06"), 1, {QStringLiteral("2")});
    w_rck_zlck *w = openStored();
    ASSERT_TRUE(w);
    blockUpdates(QStringLiteral("tb_kcgl_rckzd"));
    EXPECT_EQ(press(w, w->pb_10, QStringLiteral("单据锁定失败！")), QStringLiteral("单据锁定失败！"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fdb_szbz")), QStringLiteral("0"));
    EXPECT_EQ(w->pb_10->text(), QStringLiteral("单据锁定"));
    EXPECT_EQ(press(w, w->pb_8, QStringLiteral("复核失败！")), QStringLiteral("复核失败！"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fdb_fhbz")) + u'|' + w->dw_1->getItemString(1, QStringLiteral("fds_fhr")),
              QStringLiteral("0|"));
    EXPECT_TRUE(w->dw_1->getItem(1, QStringLiteral("fdd_fhrq")).isNull());
    EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_szbz fdb_fhbz fds_fhr")), QStringLiteral("0|0|"));
    // Nothing is left to be saved by a later save.
    EXPECT_FALSE(w->ib_need_save);
    EXPECT_EQ(w->dw_1->dataStore()->getItemStatus(1, 0), dw::ItemStatus::NotModified);

    blockUpdates(QStringLiteral("tb_kcgl_rckzd"), false);
    EXPECT_EQ(press(w, w->pb_10, QStringLiteral("单据锁定成功！")), QStringLiteral("单据锁定成功！"));
    EXPECT_EQ(press(w, w->pb_10, QStringLiteral("单据解锁成功！")), QStringLiteral("单据解锁成功！"));
    EXPECT_EQ(press(w, w->pb_8, QStringLiteral("复核成功！")), QStringLiteral("复核成功！"));
    EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_szbz fdb_fhbz fds_fhr")), QStringLiteral("0|1|李四"));
    EXPECT_EQ(responder.pending(), 0);
}

// Each line against the whole free stock of its part in the document's warehouse: on hand less
// what locked, unapproved issues hold back.
TEST_F(SalesIssueDb, TheApprovalChecksEachStoredLineAgainstTheFreeStock)
{
    struct Case {
        const char *name;
        QStringList stock;       // on hand of parts 1, 2, 3; empty: no stock row
        const char *heldBack;    // quantity of part 1 on another locked issue
        QStringList lines;       // quantities of the lines
        QStringList parts;       // their parts, when not 1, 2, 3
        const char *message;
    };
    const Case cases[] = {
        {"9 free", {"12"}, "3", {"10"}, {}, "第1行库存数量不足，请调整出库数量！"},
        {"10 free", {"12"}, "2", {"10"}, {}, "复核成功！"},
        {"no stock row", {}, "", {"1"}, {}, "第1行物料在该仓库没有库存，无法确定出库成本，不能复核！"},
        {"the third line", {"10", "10", "4"}, "", {"1", "1", "5"}, {}, "第3行库存数量不足，请调整出库数量！"},
        {"one part twice, each within", {"10"}, "", {"6", "6"}, {"00000001", "00000001"}, "复核成功！"},
        {"a line without quantity", {"", "5"}, "", {"", "5"}, {}, "复核成功！"},
    };
    for (const Case &c : cases) {
        execute("delete from tb_kcgl_rckmx");
        execute("delete from tb_kcgl_rckzd");
        emptyStockTable();
        for (int n = 1; n <= c.stock.size(); ++n)
            if (!c.stock.at(n - 1).isEmpty())
                addStock(QStringLiteral("0000000%1").arg(n), c.stock.at(n - 1));
        if (*c.heldBack)
            addDocument(QStringLiteral("001202601010009"), QStringLiteral("06"), 1, {QString::fromLatin1(c.heldBack)}, 1);
        addDocument(kKey, QStringLiteral("06"), 1, c.lines, 0, c.parts);
        w_rck_zlck *w = openStored();
        ASSERT_TRUE(w);
        const bool approves = QLatin1String(c.message) == QLatin1String("复核成功！");
        EXPECT_EQ(press(w, w->pb_8, QString::fromUtf8(c.message)), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_fhbz fds_fhr")), approves ? QStringLiteral("1|李四") : QStringLiteral("0|")) << c.name;
        if (approves) {
            // Both times from the server's clock; the sheet empty and read-only, nothing to save.
            EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdd_fhrq fdd_srsj")).count(u'|'), 1);
            EXPECT_FALSE(storedHeader(kKey, QStringLiteral("fdd_fhrq")).isEmpty());
            EXPECT_FALSE(storedHeader(kKey, QStringLiteral("fdd_srsj")).isEmpty());
            EXPECT_EQ(w->dw_1->rowCount(), 1);
            EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_rckdbm")), QString());
            EXPECT_EQ(w->dw_2->rowCount(), 0);
            EXPECT_EQ(w->st_3->text(), QString());
            EXPECT_TRUE(w->dw_1->readOnly());
            EXPECT_FALSE(w->ib_need_save);
        } else {
            EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fdb_fhbz")), QStringLiteral("0")) << c.name;
        }
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

// What is stored decides, not what the sheet shows: a document changed on another workstation
// after it was opened here.
TEST_F(SalesIssueDb, TheApprovalReadsTheStoredDocument)
{
    struct Case { const char *name; const char *elsewhere; const char *message; const char *after; };
    const Case cases[] = {
        {"locked elsewhere", "update tb_kcgl_rckzd set fdb_szbz = 1", "该单据已经锁定，请先解锁再复核！", "0|1|"},
        {"approved elsewhere", "update tb_kcgl_rckzd set fdb_fhbz = 1, fds_fhr = '张三'", "", "1|0|张三"},
        {"deleted elsewhere", "delete from tb_kcgl_rckzd", "请先输入数据保存后再复核！", "(none)"},
        {"stock taken elsewhere", "update tb_kcgl_kcb set fdn_kcsl = 1", "第1行库存数量不足，请调整出库数量！", "0|0|"},
        {"a line grown elsewhere", "update tb_kcgl_rckmx set fdn_rcsl = 11", "第1行库存数量不足，请调整出库数量！", "0|0|"},
    };
    for (const Case &c : cases) {
        execute("delete from tb_kcgl_rckmx");
        execute("delete from tb_kcgl_rckzd");
        emptyStockTable();
        addStock(QStringLiteral("00000001"), QStringLiteral("10"));
        addDocument(kKey, QStringLiteral("06"), 1, {QStringLiteral("2")});
        w_rck_zlck *w = openStored();
        ASSERT_TRUE(w);
        execute(QString::fromUtf8(c.elsewhere));
        EXPECT_EQ(press(w, w->pb_8, QString::fromUtf8(c.message)), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_fhbz fdb_szbz fds_fhr")), QString::fromUtf8(c.after)) << c.name;
        // The sheet keeps the document as it showed it.
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fdb_fhbz")) + u'|' + w->dw_1->getItemString(1, QStringLiteral("fds_fhr")),
                  QStringLiteral("0|")) << c.name;
        w->close();
        processEvents();
    }
    // Unsaved: new, or with a pending change.
    execute("delete from tb_kcgl_rckmx");
    execute("delete from tb_kcgl_rckzd");
    addDocument(kKey, QStringLiteral("06"), 1, {QStringLiteral("2")});
    w_rck_zlck *w = openStored();
    ASSERT_TRUE(w);
    typeCell(w->dw_1, 1, QStringLiteral("fds_bz"), QStringLiteral("改过"));
    EXPECT_EQ(press(w, w->pb_8, QStringLiteral("请先输入数据保存后再复核！")), QStringLiteral("请先输入数据保存后再复核！"));
    // 新增 drops the typed remark: No to the sheet's own question.
    responder.answer(2, QStringLiteral("需要保存当前数据吗？"));
    w->pb_6->click();
    EXPECT_EQ(press(w, w->pb_8, QStringLiteral("请先输入数据保存后再复核！")), QStringLiteral("请先输入数据保存后再复核！"));
    EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_fhbz")), QStringLiteral("0"));
    w->ib_need_save = false;
    EXPECT_EQ(responder.pending(), 0);
}

// Another workstation locks or approves the document while this approval runs: the approval
// waits for it, reads what it stored, and neither approves a locked document nor writes twice.
TEST_F(SalesIssueDb, AnApprovalMeetingAnotherWorkstationsWriteReadsItsResult)
{
    struct Case { const char *name; const char *theirs; const char *message; const char *after; };
    const Case cases[] = {
        {"locked meanwhile", "update tb_kcgl_rckzd set fdb_szbz = 1", "该单据已经锁定，请先解锁再复核！", "0|1|"},
        {"approved meanwhile", "update tb_kcgl_rckzd set fdb_fhbz = 1, fds_fhr = '张三'", "", "1|0|张三"},
    };
    for (const Case &c : cases) {
        execute("delete from tb_kcgl_rckmx");
        execute("delete from tb_kcgl_rckzd");
        emptyStockTable();
        addStock(QStringLiteral("00000001"), QStringLiteral("10"));
        addDocument(kKey, QStringLiteral("06"), 1, {QStringLiteral("2")});
        w_rck_zlck *w = openStored();
        ASSERT_TRUE(w);
        auto other = secondConnection();
        ASSERT_TRUE(other && other->isConnected());
        const QString theirs = QString::fromUtf8(c.theirs);
        OtherWorkstation station(*other, [theirs](Transaction &t) { return t.execute(theirs) == 0; }, std::chrono::milliseconds(400));
        EXPECT_EQ(press(w, w->pb_8, QString::fromUtf8(c.message)), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(station.finish(), 0);
        EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_fhbz fdb_szbz fds_fhr")), QString::fromUtf8(c.after)) << c.name;
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
