// The return to supplier from area 7 of 物料管理: the supplier a new document takes by the number of
// suppliers in use, the add entry of the supplier list, the date kept in fdd_szrq, the supplier
// the save requires, and the document stored as an issue, read on a second connection.
#include "stocklib/documents/DocumentSheetFixture.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "runtime/dw/DataStore.h"
#include "stocklib/documents/w_rck_thck.h"
#include "stocklib/registers/w_zl_gyslr.h"

using namespace vq;
using namespace vq::test;

namespace {

class SupplierReturnDb : public DocumentSheetDb {
protected:
    w_rck_thck *openSheet() { return openArea<w_rck_thck>("tmk_7"); }
    static QString codes(dw::DataStore *list)
    {
        QStringList out;
        for (int r = 1; r <= list->rowCount(); ++r)
            out << list->getItemString(r, QStringLiteral("fds_gysbm"));
        return out.join(u',');
    }
};

TEST_F(SupplierReturnDb, NewTakesTheOnlySupplierInUse)
{
    struct Case { const char *name; int suppliers; int deleted; const char *chosen; const char *list; };
    const Case cases[] = {
        {"none", 0, 1, "", "00000"},
        {"one, beside a deleted one", 1, 1, "00001", "00000,00001"},
        {"two", 2, 0, "", "00000,00001,00002"},
    };
    for (const Case &c : cases) {
        execute("delete from tb_zl_gysb");
        for (int n = 1; n <= c.suppliers; ++n)
            addSupplier(QStringLiteral("0000%1").arg(n), QStringLiteral("商家%1").arg(n));
        if (c.deleted)
            addSupplier(QStringLiteral("00009"), QStringLiteral("旧商家"), 1);
        w_rck_thck *w = openSheet();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->st_8->text(), QStringLiteral("退货出库单"));
        w->pb_6->click();
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_gysbm")), QString::fromLatin1(c.chosen)) << c.name;
        dw::DataStore *list = nullptr;
        ASSERT_EQ(w->dw_1->dataStore()->getChild(QStringLiteral("fds_gysbm"), list), 1);
        EXPECT_EQ(codes(list), QString::fromLatin1(c.list)) << c.name;
        EXPECT_EQ(list->getItemString(1, QStringLiteral("fds_gysmc")), QStringLiteral("新增供应商"));
        // An issue: numbered "C", its second date the document's.
        EXPECT_TRUE(w->dw_1->getItemString(1, QStringLiteral("fds_rckdbh")).startsWith(u'C'));
        EXPECT_EQ(w->dw_1->getItemDateTime(1, QStringLiteral("fdd_szrq")), QDateTime(f_getsysdate().date(), QTime(0, 0)));
        w->ib_need_save = false;
        w->close();
        processEvents();
    }
}

TEST_F(SupplierReturnDb, TheAddEntryOpensTheSupplierEntryAndIsNeverStored)
{
    addSupplier(QStringLiteral("00001"), QStringLiteral("华联"));
    addSupplier(QStringLiteral("00002"), QStringLiteral("百货"));
    w_rck_thck *w = openSheet();
    ASSERT_TRUE(w);
    w->pb_6->click();
    ui::DwControl *h = w->dw_1;
    // Saved there: the new supplier is the document's and the list's last row.
    enterIn<w_zl_gyslr>(QStringLiteral("w_zl_gyslr"), [&] { typeCell(h, 1, QStringLiteral("fds_gysbm"), QStringLiteral("新增供应商")); },
                        [](w_zl_gyslr *e) {
                            typeCell(e->dw_1, 1, QStringLiteral("fds_gysdm"), QStringLiteral("NEW"));
                            typeCell(e->dw_1, 1, QStringLiteral("fds_gysmc"), QStringLiteral("新商家"));
                        });
    const QString added = stored("select fds_gysbm from tb_zl_gysb where fds_gysmc = '新商家'");
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(h->getItemString(1, QStringLiteral("fds_gysbm")), added);
    dw::DataStore *list = nullptr;
    ASSERT_EQ(h->dataStore()->getChild(QStringLiteral("fds_gysbm"), list), 1);
    EXPECT_EQ(list->getItemString(list->rowCount(), QStringLiteral("fds_gysbm")), added);
    // Left without a supplier: the document has none.
    enterIn<w_zl_gyslr>(QStringLiteral("w_zl_gyslr"), [&] { typeCell(h, 1, QStringLiteral("fds_gysbm"), QStringLiteral("新增供应商")); },
                        [](w_zl_gyslr *e) { typeCell(e->dw_1, 1, QStringLiteral("fds_gysmc"), QStringLiteral("未存商家")); },
                        {QStringLiteral("请输入供应商代码！")});
    EXPECT_EQ(h->getItemString(1, QStringLiteral("fds_gysbm")), QString());
    EXPECT_TRUE(w->ib_need_save);
    // Six zeros in the supplier field are no add entry: no entry window opens.
    h->setItem(1, QStringLiteral("fds_gysbm"), QStringLiteral("00001"));
    typeCell(h, 1, QStringLiteral("fds_gysbm"), QStringLiteral("000000"));
    EXPECT_NE(h->getItemString(1, QStringLiteral("fds_gysbm")), QStringLiteral("00000"));
    w->ib_need_save = false;
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SupplierReturnDb, TheDateIsKeptTwiceAndASupplierIsRequired)
{
    addSupplier(QStringLiteral("00001"), QStringLiteral("华联"));
    addSupplier(QStringLiteral("00002"), QStringLiteral("百货"));
    addStock(QStringLiteral("00000001"), QStringLiteral("10"));
    w_rck_thck *w = openSheet();
    ASSERT_TRUE(w);
    w->pb_6->click();
    ui::DwControl *h = w->dw_1;
    typeCell(h, 1, QStringLiteral("fdd_rckrq"), QStringLiteral("2026-03-15"));
    EXPECT_EQ(h->getItemDateTime(1, QStringLiteral("fdd_szrq")), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    w->dw_2->setItem(1, QStringLiteral("fds_wlbm"), QStringLiteral("00000001"));
    typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("2"));
    // No supplier: refused with the focus on it; handler and remark may stay empty.
    responder.answer(1, QStringLiteral("供应商必须输入！"));
    w->pb_1->click();
    EXPECT_EQ(h->getColumnName(), QStringLiteral("fds_gysbm"));
    EXPECT_EQ(stored("select count(*) from tb_kcgl_rckzd"), QStringLiteral("0"));
    h->setItem(1, QStringLiteral("fds_gysbm"), QStringLiteral("00002"));
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    const QString key = h->getItemString(1, QStringLiteral("fds_rckdbm"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_rck_thck.png")).isEmpty());
    EXPECT_EQ(storedHeader(key, QStringLiteral("fds_rcklx fdb_rcbz fds_gysbm fdb_fhbz")), QStringLiteral("03|1|00002|0"));
    auto other = secondConnection();
    const QVariant both = other->selectValue(QStringLiteral("select count(*) from tb_kcgl_rckzd where fds_rckdbm = ? and fdd_szrq = ? and fdd_rckrq = ?"),
                                             {key, QDateTime(QDate(2026, 3, 15), QTime(0, 0)), QDateTime(QDate(2026, 3, 15), QTime(0, 0))});
    EXPECT_EQ(both.toInt(), 1);
    // Approved: an issue is checked against the stock (2 of 10 free).
    responder.answer(1, QStringLiteral("复核成功！"));
    w->pb_8->click();
    EXPECT_EQ(storedHeader(key, QStringLiteral("fdb_fhbz fds_fhr")), QStringLiteral("1|李四"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
