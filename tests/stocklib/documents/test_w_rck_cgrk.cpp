// The purchase receipt from its picture on 物料管理: the supplier a new document takes, its three
// required fields, a supplier added from the supplier list, the save read back through a second
// connection, and documents opened again through the document picker, whose list follows the type
// and the search text.
#include "stocklib/documents/DocumentSheetFixture.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "runtime/core/Message.h"
#include "stocklib/documents/w_rck_cgrk.h"
#include "stocklib/documents/w_rck_rckdxz.h"
#include "stocklib/registers/w_zl_ckwh.h"
#include "stocklib/registers/uo_wlfj.h"
#include "stocklib/registers/w_zl_gyslr.h"
#include "stocklib/registers/w_zl_wlmlwh.h"
#include "support/TieOrders.h"

using namespace vq;
using namespace vq::test;

namespace {

class PurchaseDb : public DocumentSheetDb {
protected:
    void SetUp() override
    {
        DocumentSheetDb::SetUp();
        addSupplier(QStringLiteral("00001"), QStringLiteral("华联"));
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) "
                "values ('048901', '048', '收据', '', '', 0, 0, '001')");
        db().commit();
    }

    // A stored document of a type as another workstation left it.
    void addPurchase(const QString &key, const QString &number, const QString &type, int approved)
    {
        execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_fhbz, fds_ckbm, fds_gysbm) values (?, ?, ?, ?, '00101', '00001')",
                {key, number, type, approved});
        execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_wljj, fdn_je) values (?, ?, '00000001', 2, 1.5, 3)",
                {key + QStringLiteral("0001"), key});
    }

    w_rck_cgrk *openSheet() { return openRegister<w_rck_cgrk>(QStringLiteral("tmk_6")); }

    // Opens the picker with `parm` and leaves it by `leave` ("ok", "exit", or a row number double-clicked);
    // the numbers it listed.
    QString pick(const QString &parm, const QString &leave, QString *chosen = nullptr)
    {
        QString numbers;
        responder.onWindow(QStringLiteral("w_rck_rckdxz"), [&](ui::Window *win) {
            auto *p = dynamic_cast<w_rck_rckdxz *>(win);
            ASSERT_TRUE(p);
            numbers = listed(p->dw_1, "fds_rckdbh");
            if (leave == QLatin1String("exit"))
                p->pb_5->click();
            else if (leave == QLatin1String("ok"))
                p->pb_1->click();
            else
                doubleClickCell(p, QStringLiteral("dw_1"), leave.toInt(), QStringLiteral("fds_rckdbh"));
            processEvents();
            if (ui::isValid(p))
                p->pb_5->click();
        });
        message().StringParm.clear();
        ui::openWindow(QStringLiteral("w_rck_rckdxz"), parm);
        if (chosen)
            *chosen = message().StringParm;
        return numbers.remove(u' ');
    }
};

TEST_F(PurchaseDb, ANewReceiptTakesTheOnlySupplierAndIsRefusedWithoutItsRequiredFields)
{
    w_rck_cgrk *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_8->text(), QStringLiteral("采购入库单"));
    w->pb_6->click();
    ui::DwControl *h = w->dw_1;
    EXPECT_EQ(h->getItemString(1, QStringLiteral("fds_gysbm")), QStringLiteral("00001"));
    EXPECT_EQ(h->getItemDate(1, QStringLiteral("fdd_szrq")), f_getsysdate().date());
    h->setItem(1, QStringLiteral("fds_gysbm"), QString());
    w->dw_2->setItem(1, QStringLiteral("fds_wlbm"), QStringLiteral("00000001"));
    typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("2"));
    // Supplier and buyer both missing: the supplier first, then the invoice kind, then the buyer.
    struct Case { const char *column; const char *value; const char *message; };
    const Case cases[] = {
        {nullptr, nullptr, "供应商必须输入！"},
        {"fds_gysbm", "00001", "发票类型必须输入！"},
        {"fds_fplx", "048901", "采购员必须输入！"},
    };
    for (const Case &c : cases) {
        if (c.column)
            h->setItem(1, QString::fromLatin1(c.column), QString::fromLatin1(c.value));
        responder.answer(1, QString::fromUtf8(c.message));
        w->pb_1->click();
        EXPECT_EQ(stored("select count(*) from tb_kcgl_rckzd"), QStringLiteral("0")) << c.message;
    }
    EXPECT_EQ(h->getColumnName(), QStringLiteral("fds_cgybm"));
    // A buyer of blanks is a buyer.
    typeCell(h, 1, QStringLiteral("fds_cgybm"), QStringLiteral("  "));
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    const QString key = h->getItemString(1, QStringLiteral("fds_rckdbm"));
    auto other = secondConnection();
    EXPECT_EQ(other->selectValue(QStringLiteral("select fds_rcklx || '/' || fds_gysbm || '/' || fds_fplx || '/' || fdb_rcbz from tb_kcgl_rckzd "
                                                "where fds_rckdbm = ?"), {key}).toString(),
              QStringLiteral("02/00001/048901/0"));
    EXPECT_EQ(QDateTime::fromString(other->selectValue(QStringLiteral("select fdd_szrq from tb_kcgl_rckzd where fds_rckdbm = ?"), {key}).toString(),
                                    Qt::ISODate).date().isValid() || !other->selectValue(QStringLiteral("select fdd_szrq from tb_kcgl_rckzd where fds_rckdbm = ?"), {key}).isNull(),
              true);
    EXPECT_TRUE(h->getItemString(1, QStringLiteral("fds_rckdbh")).startsWith(u'R'));
    EXPECT_EQ(responder.pending(), 0);
}

// The warehouse or a part deleted at another workstation while the receipt is typed: the save is
// refused with the register's own words, the receipt stays on screen as typed and is stored once
// the record is back.
TEST_F(PurchaseDb, AReceiptUnderAWarehouseOrPartDeletedMeanwhileIsRefusedAndKeptOnScreen)
{
    struct Case {
        const char *name;
        const char *remove;
        const char *restore;
        QString refusal;
        const char *part;
    };
    const Case cases[] = {
        {"the warehouse", "update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm = '00101'", "update tb_zl_ckb set fdb_scbs = 0",
         QStringLiteral("该仓库已被其他操作员删除（或修改），不能保存！"), "00000002"},
        {"the part", "update tb_zl_wlml set fdb_scbs = 1 where fds_wlbm = '00000001'", "update tb_zl_wlml set fdb_scbs = 0",
         QStringLiteral("该物料已被其他操作员删除（或修改），不能保存！"), "00000001"},
    };
    w_rck_cgrk *w = openSheet();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->pb_6->click();
        ui::DwControl *h = w->dw_1;
        ASSERT_EQ(h->getItemString(1, QStringLiteral("fds_ckbm")).trimmed(), QStringLiteral("00101"));
        h->setItem(1, QStringLiteral("fds_fplx"), QStringLiteral("048901"));
        w->dw_2->setItem(1, QStringLiteral("fds_wlbm"), QString::fromLatin1(c.part));
        typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("2"));
        typeCell(h, 1, QStringLiteral("fds_cgybm"), QStringLiteral("  "));
        ASSERT_EQ(other->execute(QString::fromUtf8(c.remove)), 0);
        responder.answer(1, c.refusal);
        w->pb_1->click();
        EXPECT_EQ(responder.messageTexts(), QStringList{c.refusal});
        EXPECT_EQ(stored("select count(*) from tb_kcgl_rckzd"), QString::number(saved));
        EXPECT_EQ(stored("select count(*) from tb_kcgl_rckmx"), QString::number(saved));
        EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_wlbm")), QString::fromLatin1(c.part));
        EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fdn_rcsl")), QStringLiteral("2.0000"));
        EXPECT_TRUE(w->ib_need_save);
        responder.clear();
        ASSERT_EQ(other->execute(QString::fromUtf8(c.restore)), 0);
        responder.answer(1, QStringLiteral("数据保存成功！"));
        w->pb_1->click();
        EXPECT_EQ(stored("select count(*) from tb_kcgl_rckzd"), QString::number(++saved));
        EXPECT_EQ(responder.pending(), 0);
        responder.clear();
    }
}

// 仓库信息维护's warehouse delete and 物料目录's part delete while a receipt naming the record is saved
// on another workstation, on PostgreSQL in the three orders: never a receipt under a deleted record,
// and the operator told the refusal on the first click, the typed receipt kept on screen.
TEST_F(PurchaseDb, ADeleteCrossingAReceiptSavedElsewhereLeavesNoReceiptUnderTheDeletedRecord)
{
    if (db().dbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "SQLite's one writer serialises the two";
    struct Case {
        const char *name;
        ParentRow record;
        const char *count;        // the delete's own count
        const char *markDeleted;
        const char *part;         // the receipt's line
        QString deleteRefusal, saveRefusal;
    };
    const Case cases[] = {
        {"the warehouse", {QStringLiteral("tb_zl_ckb"), QStringLiteral("fds_ckbm = ?"), {QStringLiteral("00101")}},
         "select count(*) from tb_kcgl_rckzd where fds_ckbm = ?", "update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm = ?",
         "00000002", QStringLiteral("该仓库已经进行入出库操作，不能删除！"),
         QStringLiteral("该仓库已被其他操作员删除（或修改），不能保存！")},
        {"the part", {QStringLiteral("tb_zl_wlml"), QStringLiteral("fds_wlbm = ?"), {QStringLiteral("00000001")}},
         "select count(*) from tb_kcgl_rckmx where fds_wlbm = ?", "update tb_zl_wlml set fdb_scbs = 1 where fds_wlbm = ?",
         "00000001", QStringLiteral("该物料已经进行了入出库操作，只能停用！"),
         QStringLiteral("该物料已被其他操作员删除（或修改），不能保存！")},
    };
    std::unique_ptr<Transaction> other = secondConnection(false);
    ASSERT_TRUE(other);
    for (const Case &c : cases) {
        for (const TieOrder order : kTieOrders) {
            SCOPED_TRACE(std::string(c.name) + ": " + tieOrderName(order));
            execute("update tb_zl_ckb set fdb_scbs = 0");
            execute("update tb_zl_wlml set fdb_scbs = 0");
            execute("delete from tb_kcgl_rckmx");
            execute("delete from tb_kcgl_rckzd");
            // The other workstation's receipt, written as a save writes it: its records held first.
            const QString part = QString::fromLatin1(c.part);
            const auto save = [&](Transaction &t) {
                return holdParent(t, ParentRow{QStringLiteral("tb_zl_ckb"), QStringLiteral("fds_ckbm = ?"), {QStringLiteral("00101")}}) == Parent::Live
                       && holdParent(t, ParentRow{QStringLiteral("tb_zl_wlml"), QStringLiteral("fds_wlbm = ?"), {part}}) == Parent::Live
                       && t.execute(QStringLiteral("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_rcbz, fdb_fhbz, fds_ckbm, "
                                                   "fds_gysbm) values ('001202601090001', 'R202601090001', '02', 0, 0, '00101', '00001')")) == 0
                       && t.execute(QStringLiteral("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_wljj, fdn_je) "
                                                   "values ('0012026010900010001', '001202601090001', ?, 2, 1.5, 3)"),
                                    {part}) == 0;
            };
            const auto remove = deletingGuarded(c.record, QString::fromLatin1(c.count), {QString::fromLatin1(c.markDeleted)}, c.record.args);
            const QString live = QStringLiteral("select count(*) from %1 where %2 and fdb_scbs = 0").arg(c.record.table, c.record.where);
            if (order == TieOrder::SaveOpenWhileDeleting) {
                // The delete pressed on its register while the receipt is written and not committed.
                ui::Window *reg = nullptr;
                if (c.record.table == QLatin1String("tb_zl_ckb")) {
                    reg = openRegister<w_zl_ckwh>(QStringLiteral("tmk_1"));
                } else {
                    auto *parts = openRegister<w_zl_wlmlwh>(QStringLiteral("mk_4"));
                    ASSERT_TRUE(parts);
                    const long root = parts->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
                    ASSERT_TRUE(clickTree(parts->tv_1, root));
                    ASSERT_TRUE(clickTree(parts->tv_1, treeChild(parts->tv_1, root, QStringLiteral("五金"))));
                    for (int r = 1; r <= parts->dw_1->rowCount(); ++r) {
                        if (parts->dw_1->getItemString(r, QStringLiteral("fds_wlbm")) == part) {
                            ASSERT_TRUE(clickRow(parts, QStringLiteral("dw_1"), r, QStringLiteral("fds_wlmc")));
                        }
                    }
                    ASSERT_EQ(parts->is_bm, part);
                    reg = parts;
                }
                ASSERT_TRUE(reg);
                // Written once the register is open, so its hold spans the delete however slowly the
                // register opened.
                OtherWorkstation theirs(*other, save, std::chrono::milliseconds(700));
                // Its count, run again after the receipt committed, finds what the tie holds: the tie's
                // text once, no failure box after it.
                const QStringList told{QStringLiteral("你确实要删除吗?是/否?"), c.deleteRefusal};
                for (const QString &t : told)
                    responder.answer(1, t);
                ASSERT_TRUE(chooseMenu(reg, QStringLiteral("m_operation_del")));
                EXPECT_EQ(theirs.finish(), 0) << other->SQLErrText.toStdString();
                EXPECT_EQ(responder.messageTexts(), told);
                EXPECT_EQ(stored(live, c.record.args), QStringLiteral("1"));
                EXPECT_EQ(stored("select count(*) from tb_kcgl_rckmx"), QStringLiteral("1"));
                reg->close();
            } else {
                // The receipt typed and saved on 采购入库 while the delete commits first or stands open.
                w_rck_cgrk *w = openSheet();
                ASSERT_TRUE(w);
                w->pb_6->click();
                ui::DwControl *h = w->dw_1;
                h->setItem(1, QStringLiteral("fds_fplx"), QStringLiteral("048901"));
                w->dw_2->setItem(1, QStringLiteral("fds_wlbm"), part);
                typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("2"));
                typeCell(h, 1, QStringLiteral("fds_cgybm"), QStringLiteral("  "));
                std::unique_ptr<OtherWorkstation> theirs = otherSide(order, *other, save, remove);
                responder.answer(1, c.saveRefusal);
                w->pb_1->click();
                EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
                EXPECT_EQ(responder.messageTexts(), QStringList{c.saveRefusal});
                EXPECT_EQ(stored(live, c.record.args), QStringLiteral("0"));
                EXPECT_EQ(stored("select count(*) from tb_kcgl_rckzd") + u'/' + stored("select count(*) from tb_kcgl_rckmx"), QStringLiteral("0/0"));
                EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_wlbm")), part);
                EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fdn_rcsl")), QStringLiteral("2.0000"));
                EXPECT_TRUE(w->ib_need_save);
                w->ib_need_save = false;
                w->close();
            }
            processEvents();
            EXPECT_EQ(responder.pending(), 0);
            responder.clear();
        }
    }
}

// The supplier a new receipt took, deleted on another workstation before the save or while it
// runs: the save's refusal once, nothing stored, the typing on screen. (The supplier's delete counts
// nothing, so a receipt committed first simply keeps its supplier.)
TEST_F(PurchaseDb, AReceiptWhoseSupplierIsDeletedElsewhereIsRefusedWithItsTypingKept)
{
    const QString refusal = QStringLiteral("该供应商已被其他操作员删除（或修改），不能保存！");
    std::unique_ptr<Transaction> other = secondConnection(false);
    ASSERT_TRUE(other);
    const auto remove = [](Transaction &t) {
        return t.execute(QStringLiteral("update tb_zl_gysb set fdb_scbs = 1 where fds_gysbm = '00001'")) == 0;
    };
    for (const TieOrder order : {TieOrder::DeleteCommittedFirst, TieOrder::DeleteOpenWhileSaving}) {
        if (order == TieOrder::DeleteOpenWhileSaving && db().dbms() != Dbms::PostgreSQL)
            continue;   // SQLite's one writer serialises the two
        SCOPED_TRACE(tieOrderName(order));
        execute("update tb_zl_gysb set fdb_scbs = 0");
        execute("delete from tb_kcgl_rckmx");
        execute("delete from tb_kcgl_rckzd");
        db().commit();
        w_rck_cgrk *w = openSheet();
        ASSERT_TRUE(w);
        w->pb_6->click();
        ui::DwControl *h = w->dw_1;
        ASSERT_EQ(h->getItemString(1, QStringLiteral("fds_gysbm")), QStringLiteral("00001"));
        h->setItem(1, QStringLiteral("fds_fplx"), QStringLiteral("048901"));
        w->dw_2->setItem(1, QStringLiteral("fds_wlbm"), QStringLiteral("00000001"));
        typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("2"));
        typeCell(h, 1, QStringLiteral("fds_cgybm"), QStringLiteral("  "));
        std::unique_ptr<OtherWorkstation> theirs = otherSide(order, *other, [](Transaction &) { return true; }, remove);
        responder.answer(1, refusal);
        w->pb_1->click();
        EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
        EXPECT_EQ(responder.messageTexts(), QStringList{refusal});
        EXPECT_EQ(stored("select count(*) from tb_kcgl_rckzd") + u'/' + stored("select count(*) from tb_kcgl_rckmx"), QStringLiteral("0/0"));
        EXPECT_EQ(h->getItemString(1, QStringLiteral("fds_gysbm")), QStringLiteral("00001"));
        EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fdn_rcsl")), QStringLiteral("2.0000"));
        EXPECT_TRUE(w->ib_need_save);
        w->ib_need_save = false;
        w->close();
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        responder.clear();
    }
}

TEST_F(PurchaseDb, ASupplierAddedFromTheListIsTheDocumentsAndEndsTheDefault)
{
    w_rck_cgrk *w = openSheet();
    ASSERT_TRUE(w);
    w->pb_6->click();
    enterIn<w_zl_gyslr>(QStringLiteral("w_zl_gyslr"), [&] { typeCell(w->dw_1, 1, QStringLiteral("fds_gysbm"), QStringLiteral("新增供应商")); },
                        [](w_zl_gyslr *e) {
                            typeCell(e->dw_1, 1, QStringLiteral("fds_gysdm"), QStringLiteral("NEW"));
                            typeCell(e->dw_1, 1, QStringLiteral("fds_gysmc"), QStringLiteral("新商家"));
                        });
    const QString added = stored("select fds_gysbm from tb_zl_gysb where fds_gysmc = '新商家'");
    EXPECT_FALSE(added.isEmpty());
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_gysbm")), added);
    // The list is longer now: the next document takes no supplier by itself.
    w->ib_need_save = false;
    w->pb_6->click();
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_gysbm")), QString());
    // Leaving the entry without a supplier empties the column; the add entry is never kept.
    enterIn<w_zl_gyslr>(QStringLiteral("w_zl_gyslr"), [&] { typeCell(w->dw_1, 1, QStringLiteral("fds_gysbm"), QStringLiteral("新增供应商")); },
                        [](w_zl_gyslr *e) { typeCell(e->dw_1, 1, QStringLiteral("fds_gysmc"), QStringLiteral("未存商家")); },
                        {QStringLiteral("请输入供应商代码！")});
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_gysbm")), QString());
    w->ib_need_save = false;
}

TEST_F(PurchaseDb, ThePickerListsByTypeAndSearchTextAndOpensTheChosenDocument)
{
    addPurchase(QStringLiteral("001202601010001"), QStringLiteral("R202601010001"), QStringLiteral("02"), 0);
    addPurchase(QStringLiteral("002202601010001"), QStringLiteral("R202601019001"), QStringLiteral("02"), 0);
    addPurchase(QStringLiteral("001202601020001"), QStringLiteral("R202601020001"), QStringLiteral("02"), 1);
    addPurchase(QStringLiteral("001202601030001"), QStringLiteral("R20260103'01"), QStringLiteral("02"), 1);
    addPurchase(QStringLiteral("001202601040001"), QStringLiteral("R202601040001"), QStringLiteral("01"), 0);
    db().commit();
    w_rck_cgrk *w = openSheet();
    ASSERT_TRUE(w);
    struct Case { const char *parm; const char *listed; };
    const Case cases[] = {
        // Not approved, of every business point.
        {"02", "R202601010001,R202601019001"},
        {"02全部", "R202601020001,R20260103'01"},
        {"020102", "R202601020001"},
        {"02'", "R20260103'01"},
        {"01", "R202601040001"},
        {"13", ""},
    };
    for (const Case &c : cases) {
        QStringList got = pick(QString::fromUtf8(c.parm), QStringLiteral("exit")).split(u',', Qt::SkipEmptyParts);
        got.sort();
        EXPECT_EQ(got.join(u','), QString::fromUtf8(c.listed)) << c.parm;
    }
    // Exit chooses nothing; a double click chooses its row.
    QString chosen = QStringLiteral("x");
    pick(QStringLiteral("02"), QStringLiteral("exit"), &chosen);
    EXPECT_EQ(chosen, QString());

    // Open from the sheet: the chosen document with its lines and totals.
    responder.onWindow(QStringLiteral("w_rck_rckdxz"), [&](ui::Window *win) {
        auto *p = dynamic_cast<w_rck_rckdxz *>(win);
        ASSERT_TRUE(p);
        int row = 0;
        for (int r = 1; r <= p->dw_1->rowCount(); ++r)
            if (p->dw_1->getItemString(r, QStringLiteral("fds_rckdbm")) == QLatin1String("002202601010001"))
                row = r;
        ASSERT_GT(row, 0);
        doubleClickCell(p, QStringLiteral("dw_1"), row, QStringLiteral("fds_rckdbh"));
        processEvents();
    });
    w->pb_2->click();
    processEvents();
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_rckdbm")), QStringLiteral("002202601010001"));
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->st_3->text(), QStringLiteral("3.00"));
    EXPECT_FALSE(w->dw_1->readOnly());
}

} // namespace
