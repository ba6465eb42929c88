// The opening-stock document from its picture on 物料管理: a new document's number and defaults,
// the checks before a save, the save's key and line codes read through a second connection, a
// failing write that stores nothing, the delete of an approved and of an open document, the close
// question and the print of a document not yet stored. The part search is not there yet: a line
// gets its part as the search would put it, and its quantity typed.
#include "stocklib/StockFixture.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "stocklib/documents/w_rck_jzrk.h"

using namespace vq;
using namespace vq::test;

namespace {

class OpeningStockDb : public StockDb {
protected:
    void SetUp() override
    {
        StockDb::SetUp();
        addWarehouse(QStringLiteral("00101"), QStringLiteral("K01"), QStringLiteral("总库"));
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("P-1"), QStringLiteral("螺丝"), QStringLiteral("01"));
        addPart(QStringLiteral("00000002"), QStringLiteral("P-2"), QStringLiteral("垫片"), QStringLiteral("01"));
        execute("insert into tb_zl_rsdab (fds_ygbm, fds_ygxm, fds_ygbh, fdb_scbs) values ('00000009', '李四', '009', 0)");
        db().commit();
    }

    w_rck_jzrk *openSheet() { return openRegister<w_rck_jzrk>(QStringLiteral("tmk_5")); }

    QString today() const { return f_getsysdate().toString(QStringLiteral("yyyyMMdd")); }

    // A line with the part the search would put in, and its quantity and price typed.
    static void addLine(w_rck_jzrk *w, int row, const QString &part, const QString &qty, const QString &price)
    {
        if (w->dw_2->rowCount() < row)
            w->dw_2->insertRow(0);
        w->dw_2->setItem(row, QStringLiteral("fds_wlbm"), part);
        typeCell(w->dw_2, row, QStringLiteral("fdn_rcsl"), qty);
        typeCell(w->dw_2, row, QStringLiteral("fdn_wljj"), price);
        w->dw_2->setItem(row, QStringLiteral("fdn_je"),
                         QVariant::fromValue(Decimal::fromString(qty) * Decimal::fromString(price)));
    }

    // A new document with two lines, saved; its key.
    QString saveTwoLines(w_rck_jzrk *w)
    {
        w->pb_6->click();
        addLine(w, 1, QStringLiteral("00000001"), QStringLiteral("1.1"), QStringLiteral("3.333"));
        addLine(w, 2, QStringLiteral("00000002"), QStringLiteral("2"), QStringLiteral("0.5"));
        responder.answer(1, QStringLiteral("数据保存成功！"));
        w->pb_1->click();
        return w->dw_1->getItemString(1, QStringLiteral("fds_rckdbm"));
    }

    // The stored lines of a document, read through a second connection: code tail, part, amount.
    QString storedLines(const QString &key)
    {
        auto other = secondConnection();
        dw::DataStore ds(QStringLiteral("d_kcgl_rckmx_jzrk"));
        ds.setTransObject(other.get());
        ds.setSQLSelect(ds.getSQLSelect() + QStringLiteral(" where m.fds_rckdbm = '%1' order by m.fds_mxbm").arg(key));
        ds.retrieve();
        QStringList out;
        for (int r = 1; r <= ds.rowCount(); ++r)
            out << ds.getItemString(r, QStringLiteral("fds_mxbm")).right(4) + QLatin1Char(' ') + ds.getItemString(r, QStringLiteral("fds_wlbm"))
                       + QLatin1Char(' ') + ds.getItemString(r, QStringLiteral("fdn_je"));
        return out.join(u'/');
    }
};

TEST_F(OpeningStockDb, ANewDocumentIsNumberedAndSavedWithItsLineCodes)
{
    w_rck_jzrk *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_8->text(), QStringLiteral("建帐入库单"));
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_EQ(w->dw_2->rowCount(), 0);

    w->pb_6->click();
    const auto h = w->dw_1;
    EXPECT_EQ(h->getItemString(1, QStringLiteral("fds_rckdbh")), QStringLiteral("R") + today() + QStringLiteral("0001"));
    EXPECT_EQ(h->getItemString(1, QStringLiteral("fds_rcklx")), QStringLiteral("01"));
    // The only warehouse is taken; the maker is the operator.
    EXPECT_EQ(h->getItemString(1, QStringLiteral("fds_ckbm")), QStringLiteral("00101"));
    EXPECT_EQ(w->st_10->text(), QStringLiteral("李四"));
    EXPECT_FALSE(w->dw_1->readOnly());
    EXPECT_EQ(w->dw_2->rowCount(), 1);

    addLine(w, 1, QStringLiteral("00000001"), QStringLiteral("1.1"), QStringLiteral("3.333"));
    addLine(w, 2, QStringLiteral("00000002"), QStringLiteral("2"), QStringLiteral("0.5"));
    // An untouched line below is dropped, not saved.
    w->dw_2->insertRow(0);
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    const QString key = gs_ywdbm + today() + QStringLiteral("0001");
    EXPECT_EQ(h->getItemString(1, QStringLiteral("fds_rckdbm")), key);
    EXPECT_EQ(storedLines(key), QStringLiteral("0001 00000001 3.6663/0002 00000002 1.0000"));
    EXPECT_EQ(stored("select fds_rckdbh from tb_kcgl_rckzd where fds_rckdbm = ?", {key}), QStringLiteral("R") + today() + QStringLiteral("0001"));
    // Nothing changed since: a second save says nothing.
    w->pb_1->click();

    // A line added later takes the next code; the stored ones keep theirs.
    addLine(w, 3, QStringLiteral("00000001"), QStringLiteral("1"), QStringLiteral("2"));
    w->dw_2->deleteRow(1);
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    EXPECT_EQ(storedLines(key), QStringLiteral("0002 00000002 1.0000/0003 00000001 2.0000"));

    // The next new document takes the next number.
    w->pb_6->click();
    EXPECT_EQ(h->getItemString(1, QStringLiteral("fds_rckdbh")), QStringLiteral("R") + today() + QStringLiteral("0002"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(OpeningStockDb, TheChecksNameWhatIsMissingAndStoreNothing)
{
    execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_fhbz) values ('999202001010001', 'R202001010001', '01', 0)");
    db().commit();
    w_rck_jzrk *w = openSheet();
    ASSERT_TRUE(w);
    struct Case { const char *number; const char *warehouse; int lines; const char *noPart; const char *zeroQty; const char *message; };
    const Case cases[] = {
        {"   ", "00101", 1, "", "", "入库单号不能为空，请输入！"},
        {"R202001010001  ", "00101", 1, "", "", "入库单号输入重复，请检查！"},
        {"R1", "", 1, "", "", "仓库不能为空，请选择！"},
        {"R1", "00101", 0, "", "", "请输入单据明细！"},
        // The lowest faulty line is named.
        {"R1", "00101", 5, "2 5", "", "第5行没有选择物料，请选择！"},
        {"R1", "00101", 3, "", "3", "第3行请输入数量"},
    };
    for (const Case &c : cases) {
        // The document the last case left refused goes with No to the sheet's own question.
        if (&c != cases)
            responder.answer(2, QStringLiteral("需要保存当前数据吗？"));
        w->pb_6->click();
        w->dw_1->setItem(1, QStringLiteral("fds_rckdbh"), QString::fromLatin1(c.number));
        w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QString::fromLatin1(c.warehouse));
        w->ib_need_save = true;
        const QStringList noPart = QString::fromLatin1(c.noPart).split(u' ', Qt::SkipEmptyParts);
        for (int r = 1; r <= c.lines; ++r) {
            addLine(w, r, QStringLiteral("00000001"), QStringLiteral("1"), QStringLiteral("1"));
            // The lines refuse a typed 0; a line can still hold one as it was given.
            if (QString::number(r) == QLatin1String(c.zeroQty))
                w->dw_2->setItem(r, QStringLiteral("fdn_rcsl"), 0);
            if (noPart.contains(QString::number(r)))
                w->dw_2->setItem(r, QStringLiteral("fds_wlbm"), QString());
        }
        responder.answer(1, QString::fromUtf8(c.message));
        w->pb_1->click();
        EXPECT_EQ(message().ReturnValue.toInt(), 1) << c.message;
        EXPECT_EQ(stored("select count(*) from tb_kcgl_rckzd"), QStringLiteral("1")) << c.message;
    }
    w->ib_need_save = false;
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(OpeningStockDb, AFailingHeaderWriteStoresNothingAndTheNextSaveStoresEveryLine)
{
    w_rck_jzrk *w = openSheet();
    ASSERT_TRUE(w);
    blockUpdates(QStringLiteral("tb_kcgl_rckzd"), true, QStringLiteral("insert"));
    db().commit();
    w->pb_6->click();
    addLine(w, 1, QStringLiteral("00000001"), QStringLiteral("1"), QStringLiteral("1"));
    addLine(w, 2, QStringLiteral("00000002"), QStringLiteral("2"), QStringLiteral("1"));
    responder.answer(1, QStringLiteral("保存失败！"));
    w->pb_1->click();
    EXPECT_EQ(stored("select count(*) from tb_kcgl_rckmx"), QStringLiteral("0"));
    EXPECT_TRUE(w->ib_need_save);
    // The close question's save fails: the sheet stays.
    responder.answer(1, QStringLiteral("需要保存当前数据吗？")).answer(1, QStringLiteral("保存失败！"));
    w->close();
    processEvents();
    ASSERT_TRUE(ui::isValid(w));

    blockUpdates(QStringLiteral("tb_kcgl_rckzd"), false);
    db().commit();
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    const QString key = gs_ywdbm + today() + QStringLiteral("0001");
    EXPECT_EQ(storedLines(key), QStringLiteral("0001 00000001 1.0000/0002 00000002 2.0000"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(OpeningStockDb, DeleteRefusesADocumentApprovedMeanwhileAndRemovesAnOpenOne)
{
    w_rck_jzrk *w = openSheet();
    ASSERT_TRUE(w);
    // Print before the first save.
    w->pb_6->click();
    responder.answer(1, QStringLiteral("请先输入数据保存后再打印！"));
    w->pb_7->click();

    const QString key = saveTwoLines(w);
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("update tb_kcgl_rckzd set fdb_fhbz = 1 where fds_rckdbm = ?"), {key}), 0);
    responder.answer(1, QStringLiteral("你确实要删除该单吗？")).answer(1, QStringLiteral("该单已经复核不能删除！"));
    w->pb_3->click();
    EXPECT_EQ(stored("select count(*) from tb_kcgl_rckmx where fds_rckdbm = ?", {key}), QStringLiteral("2"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_rckdbm")), key);

    // A save of the approved document is refused too.
    typeCell(w->dw_1, 1, QStringLiteral("fds_bz"), QStringLiteral("改"));
    w->ib_need_save = true;
    responder.answer(1, QStringLiteral("该单已经复核不能修改！"));
    w->pb_1->click();
    EXPECT_EQ(stored("select fds_bz from tb_kcgl_rckzd where fds_rckdbm = ?", {key}).trimmed(), QString());

    ASSERT_EQ(other->execute(QStringLiteral("update tb_kcgl_rckzd set fdb_fhbz = 0 where fds_rckdbm = ?"), {key}), 0);
    responder.answer(1, QStringLiteral("你确实要删除该单吗？"));
    w->pb_3->click();
    EXPECT_EQ(stored("select count(*) from tb_kcgl_rckmx where fds_rckdbm = ?", {key}), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_kcgl_rckzd where fds_rckdbm = ?", {key}), QStringLiteral("0"));
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_EQ(w->st_2->text(), QString());
    // Nothing shown: a second delete does nothing.
    w->pb_3->click();

    // Answering No closes without a further question.
    w->pb_6->click();
    addLine(w, 1, QStringLiteral("00000001"), QStringLiteral("1"), QStringLiteral("1"));
    responder.answer(2, QStringLiteral("需要保存当前数据吗？"));
    w->close();
    processEvents();
    EXPECT_FALSE(ui::isValid(w));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(OpeningStockDb, CodesFollowTheTypesDirectionTheBusinessPointAndTheDay)
{
    w_rck_jzrk *w = openSheet();
    ASSERT_TRUE(w);
    const QString day = today();
    // Another business point's keys and another day's numbers do not count; a key of ours does.
    execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx) values (?, ?, '01')",
            {QStringLiteral("998") + day + QStringLiteral("0007"), QStringLiteral("R199901010009")});
    execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx) values (?, ?, '03')",
            {gs_ywdbm + day + QStringLiteral("0009"), QStringLiteral("C") + day + QStringLiteral("0041")});
    // A type whose direction is empty numbers as an issue.
    execute("insert into tb_kcgl_rcklx (fds_lxbm, fds_lxmc, fdb_rckbs, fdb_scbs) values ('98', '空向', null, 0)");
    db().commit();
    struct Case { const char *type; const char *number; };
    const Case cases[] = {{"01", "R0001"}, {"03", "C0042"}, {"07", "R0001"}, {"99", "R0001"}, {"98", "C0042"}};
    for (const Case &c : cases) {
        const QString n = QString::fromLatin1(c.number);
        EXPECT_EQ(w->wf_getrckdbh(QString::fromLatin1(c.type)), n.left(1) + day + n.mid(1)) << c.type;
    }
    EXPECT_EQ(w->wf_getrckdbm(), gs_ywdbm + day + QStringLiteral("0010"));

    // Past 9999 keys nothing is stored.
    execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx) values (?, 'X1', '01')", {gs_ywdbm + day + QStringLiteral("9999")});
    db().commit();
    w->pb_6->click();
    addLine(w, 1, QStringLiteral("00000001"), QStringLiteral("1"), QStringLiteral("1"));
    responder.answer(1, QStringLiteral("保存失败！"));
    w->pb_1->click();
    EXPECT_EQ(stored("select count(*) from tb_kcgl_rckmx"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_kcgl_rckzd"), QStringLiteral("3"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_rckdbm")), QString());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(OpeningStockDb, TheTitleAndDirectionComeFromTheType)
{
    struct Case { const char *type; const char *title; int direction; };
    const Case cases[] = {{"07", "销售退库单", 0}, {"06", "销售出库单", 1}, {"99", "单", 0}};
    for (const Case &c : cases) {
        w_rck_root sheet(QStringLiteral("w_rck_root"), QString::fromLatin1(c.type));
        EXPECT_EQ(sheet.st_8->text(), QString::fromUtf8(c.title)) << c.type;
        EXPECT_EQ(sheet.ii_rcbz, c.direction) << c.type;
    }
}

} // namespace
