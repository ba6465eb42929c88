// What the approval of a sales issue from area 8 of 物料管理 posts: the issue is valued when it is
// approved, at the cost in force then, whatever the line showed when it was saved, and a line whose
// part has no stock row in the warehouse refuses the approval, named, with nothing posted. A
// receipt whose warehouse or part, or an issue whose destination warehouse, is gone since its save
// is refused its approval, nothing posted, also while a download marks the part deleted at the same
// moment. Read on a second connection.
#include "stocklib/documents/DocumentSheetFixture.h"

#include "fun/transactions/numbering.h"
#include "runtime/dw/DataStore.h"
#include "stocklib/documents/w_rck_cgrk.h"
#include "stocklib/documents/w_rck_zlck.h"
#include "support/TieOrders.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kKey = QStringLiteral("001202601010001");

class IssuePostingDb : public DocumentSheetDb {
protected:
    QString press(w_rck_root *w, uo_cmd_pic *button, const QString &answer)
    {
        const int from = int(responder.messages().size());
        responder.answer(1, answer);
        button->click();
        processEvents();
        return shownSince(from);
    }
    // The stock row of the part in 总库: quantity|value|cost, "-" for none.
    QString stockRow(const char *part)
    {
        auto other = secondConnection();
        QVariantList r;
        if (other->selectInto(QStringLiteral("select fdn_kcsl, fdn_kcje, fdn_cbdj from tb_kcgl_kcb where fds_ckbm = '00101' and fds_wlbm = ?"),
                              {QString::fromLatin1(part)}, r) != 0)
            return QStringLiteral("-");
        QStringList out;
        for (const QVariant &v : r)
            out << Decimal::fromVariant(v).value_or(Decimal(-1)).toString(2);
        return out.join(u'|');
    }
    // A receipt of 10 of part 1 at `price` into 总库, approved on another workstation.
    void receive(const QString &key, const char *price)
    {
        auto other = secondConnection(false);
        ASSERT_EQ(other->execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_rcbz, fdb_fhbz, fdb_szbz, fds_ckbm, fdd_rckrq) "
                                 "values (?, ?, '02', 0, 0, 0, '00101', ?)",
                                 {key, QStringLiteral("R") + key.mid(3), QDateTime(QDate(2026, 1, 1), QTime(0, 0))}), 0);
        ASSERT_EQ(other->execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_wljj, fdn_je, fdn_sysl) "
                                 "values (?, ?, '00000001', 10, ?, ?, 10)",
                                 {key + QStringLiteral("0001"), key, QString::fromLatin1(price),
                                  QVariant::fromValue(Decimal::fromString(QString::fromLatin1(price)) * Decimal(10))}), 0);
        ASSERT_EQ(other->execute("update tb_kcgl_rckzd set fdb_fhbz = 1 where fds_rckdbm = ?", {key}), 0);
        ASSERT_EQ(other->commit(), 0);
    }
    // The stored line's posted cost, unit cost and amount.
    QString storedLine(const QString &key)
    {
        auto other = secondConnection();
        QVariantList r;
        if (other->selectInto(QStringLiteral("select fdn_cbje, fdn_wljj, fdn_je from tb_kcgl_rckmx where fds_rckdbm = ?"), {key}, r) != 0)
            return QStringLiteral("-");
        const std::optional<Decimal> cost = Decimal::fromVariant(r.value(0));
        return (cost ? cost->toString(2) : QStringLiteral("null")) + u'|' + Decimal::fromVariant(r.value(1)).value_or(Decimal(-1)).toString(4) + u'|' +
               Decimal::fromVariant(r.value(2)).value_or(Decimal(-1)).toString(2);
    }
};

// 10 at 10.00 received; an issue of 10 saved; a purchase of 10 at 20.00 approved on another
// workstation (20 worth 300.00 at 15.00); the issue approved takes, by the costing method, the row's
// 15.00 (plan price, moving average), the older lot or the newer one.
TEST_F(IssuePostingDb, AnIssueSavedBeforeAPurchaseIsValuedAtItsApproval)
{
    struct Case { const char *method; const char *row; const char *cost; };
    const Case cases[] = {{"0", "10.00|150.00|15.00", "150.00|15.0000"}, {"1", "10.00|200.00|20.00", "100.00|10.0000"},
                          {"2", "10.00|100.00|10.00", "200.00|20.0000"}, {"3", "10.00|150.00|15.00", "150.00|15.0000"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        execute("delete from tb_kcgl_ckpc");
        execute("delete from tb_kcgl_rckmx");
        execute("delete from tb_kcgl_rckzd");
        emptyStockTable();
        execute("update tb_gy_xtcsb set fds_kchsfs = ?", {QString::fromLatin1(c.method)});
        db().commit();
        receive(QStringLiteral("001202601010008"), "10");
        ASSERT_EQ(stockRow("00000001"), QStringLiteral("10.00|100.00|10.00"));
        auto *w = openArea<w_rck_zlck>("tmk_8");
        ASSERT_TRUE(w);
        w->pb_6->click();
        ui::DwControl *h = w->dw_1;
        h->setItem(1, QStringLiteral("fds_khbm"), QStringLiteral("客户甲"));
        h->setItem(1, QStringLiteral("fds_llr"), QStringLiteral("王五"));
        w->dw_2->setItem(1, QStringLiteral("fds_wlbm"), QStringLiteral("00000001"));
        typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("10"));
        EXPECT_EQ(press(w, w->pb_1, QStringLiteral("数据保存成功！")), QStringLiteral("数据保存成功！"));
        const QString key = h->getItemString(1, QStringLiteral("fds_rckdbm"));
        ASSERT_FALSE(key.isEmpty());
        const QString saved = storedLine(key);
        ASSERT_TRUE(saved.startsWith(QStringLiteral("null|"))) << saved.toStdString();
        receive(QStringLiteral("001202601020009"), "20");
        EXPECT_EQ(stockRow("00000001"), QStringLiteral("20.00|300.00|15.00"));
        EXPECT_EQ(press(w, w->pb_8, QStringLiteral("复核成功！")), QStringLiteral("复核成功！"));
        EXPECT_EQ(stockRow("00000001"), QString::fromLatin1(c.row));
        // The cost written back; the issue amount stays as saved.
        EXPECT_EQ(storedLine(key), QString::fromLatin1(c.cost) + u'|' + saved.section(u'|', 2));
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(IssuePostingDb, ALineWithoutAStockRowRefusesTheApprovalNamed)
{
    struct Case { const char *name; const char *elsewhere; };
    const Case cases[] = {{"none when opened", "delete from tb_kcgl_kcb where fds_wlbm = '00000002'"},
                          {"cleared on another workstation after opening", ""}};
    for (const Case &c : cases) {
        execute("delete from tb_kcgl_rckmx");
        execute("delete from tb_kcgl_rckzd");
        emptyStockTable();
        addStock(QStringLiteral("00000001"), QStringLiteral("10"));
        addStock(QStringLiteral("00000002"), QStringLiteral("5"));
        if (*c.elsewhere)
            execute(c.elsewhere);
        addDocument(kKey, QStringLiteral("06"), 1, {QStringLiteral("2"), QStringLiteral("1")});
        db().commit();
        auto *w = openArea<w_rck_zlck>("tmk_8");
        ASSERT_TRUE(w);
        openDocument(w, kKey);
        if (!*c.elsewhere) {
            auto other = secondConnection(false);
            ASSERT_EQ(other->execute("delete from tb_kcgl_kcb where fds_wlbm = '00000002'"), 0);
            ASSERT_EQ(other->commit(), 0);
        }
        const QString refusal = QStringLiteral("第2行物料在该仓库没有库存，无法确定出库成本，不能复核！");
        EXPECT_EQ(press(w, w->pb_8, refusal), refusal) << c.name;
        EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_fhbz fds_fhr")), QStringLiteral("0|")) << c.name;
        EXPECT_EQ(stockRow("00000001"), QStringLiteral("10.00|0.00|11.00")) << c.name;
        EXPECT_EQ(stockRow("00000002"), QStringLiteral("-")) << c.name;
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

// A receipt of 3 of part 1 and 4 of part 2 stored while both were live; its warehouse or part is
// gone when it is approved (a stored database keeps such documents: the deletes refuse them now).
struct Gone {
    const char *name;
    const char *remove;
    const char *restore;
};
const Gone kGone[] = {
    {"the warehouse marked deleted", "update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm = '00101'",
     "update tb_zl_ckb set fdb_scbs = 0 where fds_ckbm = '00101'"},
    {"a part marked deleted", "update tb_zl_wlml set fdb_scbs = 1 where fds_wlbm = '00000002'",
     "update tb_zl_wlml set fdb_scbs = 0 where fds_wlbm = '00000002'"},
    {"a part no longer stored", "delete from tb_zl_wlml where fds_wlbm = '00000002'",
     "insert into tb_zl_wlml (fds_wlbm, fds_wlbh, fds_wlmc, fds_flbm, fds_ckdw, fdb_scbs, fdb_tybs, fds_ywdbm) "
     "values ('00000002', '1002', '垫片', '01', '个', 0, 0, '001')"},
};

class ApprovalUnderGoneDb : public IssuePostingDb {
protected:
    // The receipt stored anew, stock empty, opened on 采购入库.
    w_rck_cgrk *storedReceipt()
    {
        execute("delete from tb_kcgl_rckmx");
        execute("delete from tb_kcgl_rckzd");
        emptyStockTable();
        addDocument(kKey, QStringLiteral("02"), 0, {QStringLiteral("3"), QStringLiteral("4")});
        db().commit();
        auto *w = openArea<w_rck_cgrk>("tmk_6");
        if (w)
            openDocument(w, kKey);
        return w;
    }
    void expectNothingPosted(const char *name)
    {
        EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_fhbz fds_fhr")), QStringLiteral("0|")) << name;
        EXPECT_EQ(stockRow("00000001") + u' ' + stockRow("00000002"), QStringLiteral("- -")) << name;
        // The lines' remaining quantity, set by a receipt's posting, stays at the stored 0.
        EXPECT_EQ(secondConnection()->selectValue(QStringLiteral("select count(*) from tb_kcgl_rckmx where fdn_sysl <> 0")).toString(),
                  QStringLiteral("0"))
            << name;
    }
    void expectPosted(const char *name)
    {
        EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_fhbz")), QStringLiteral("1")) << name;
        EXPECT_EQ(stockRow("00000001") + u' ' + stockRow("00000002"), QStringLiteral("3.00|0.00|0.00 4.00|0.00|0.00")) << name;
    }
};

TEST_F(ApprovalUnderGoneDb, AReceiptWhoseWarehouseOrPartIsGoneSinceItsSaveIsRefusedItsApprovalAndPostsNothing)
{
    for (const Gone &g : kGone) {
        SCOPED_TRACE(g.name);
        w_rck_cgrk *w = storedReceipt();
        ASSERT_TRUE(w);
        execute(g.remove);
        db().commit();
        EXPECT_EQ(press(w, w->pb_8, QStringLiteral("复核失败！")), QStringLiteral("复核失败！"));
        expectNothingPosted(g.name);
        // The record back, the same press approves and posts.
        execute(g.restore);
        db().commit();
        EXPECT_EQ(press(w, w->pb_8, QStringLiteral("复核成功！")), QStringLiteral("复核成功！"));
        expectPosted(g.name);
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

// An issue that transfers (a destination warehouse on its header, as the transfer brings one) of 3
// of part 1 from 总库's 10: its destination marked deleted since its save, the approval on 销售出库
// is refused and posts nothing; back again, the same press moves the 3 (总库 7, 分库 3, by hand).
TEST_F(ApprovalUnderGoneDb, AnIssueWhoseDestinationWarehouseIsGoneIsRefusedItsApprovalAndPostsNothing)
{
    addWarehouse(QStringLiteral("00102"), QStringLiteral("K02"), QStringLiteral("分库"));
    addStock(QStringLiteral("00000001"), QStringLiteral("10"));
    addDocument(kKey, QStringLiteral("06"), 1, {QStringLiteral("3")});
    execute("update tb_kcgl_rckzd set fds_dbck = '00102' where fds_rckdbm = ?", {kKey});
    execute("update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm = '00102'");
    db().commit();
    const auto quantities = [&] {
        QStringList out;
        auto other = secondConnection();
        auto c = other->open(
            QStringLiteral("select fds_ckbm, fdn_kcsl from tb_kcgl_kcb where fds_wlbm = '00000001' order by fds_ckbm"));
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + u' ' + Decimal::fromVariant(c->value(1)).value_or(Decimal(-1)).toString(2);
        return out.join(u'|');
    };
    auto *w = openArea<w_rck_zlck>("tmk_8");
    ASSERT_TRUE(w);
    openDocument(w, kKey);
    EXPECT_EQ(press(w, w->pb_8, QStringLiteral("复核失败！")), QStringLiteral("复核失败！"));
    EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_fhbz fds_fhr")), QStringLiteral("0|"));
    EXPECT_EQ(quantities(), QStringLiteral("00101 10.00"));
    execute("update tb_zl_ckb set fdb_scbs = 0 where fds_ckbm = '00102'");
    db().commit();
    EXPECT_EQ(press(w, w->pb_8, QStringLiteral("复核成功！")), QStringLiteral("复核成功！"));
    EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_fhbz")), QStringLiteral("1"));
    EXPECT_EQ(quantities(), QStringLiteral("00101 7.00|00102 3.00"));
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
}

// A site's download marks the part deleted with the ties off (the centre deleted it) while the
// receipt is approved: the approval that commits first posts under a live part, one after the mark
// is refused on the first press, after its retry where the two crossed.
TEST_F(ApprovalUnderGoneDb, AnApprovalCrossingADownloadThatMarksItsPartDeletedPostsOnlyUnderALivePart)
{
    if (db().dbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "SQLite's one writer serialises the two";
    const Gone &g = kGone[1];
    std::unique_ptr<Transaction> other = secondConnection(false);
    ASSERT_TRUE(other);
    for (const TieOrder order : kTieOrders) {
        SCOPED_TRACE(tieOrderName(order));
        execute(g.restore);
        w_rck_cgrk *w = storedReceipt();
        ASSERT_TRUE(w);
        const auto mark = [&](Transaction &t) { return t.tiesOff() == 0 && t.execute(QString::fromLatin1(g.remove)) == 0; };
        const auto approve = [&](Transaction &t) {
            return t.execute(QStringLiteral("update tb_kcgl_rckzd set fdb_fhbz = 1, fds_fhr = '王五' where fds_rckdbm = ?"), {kKey}) == 0;
        };
        if (order == TieOrder::SaveOpenWhileDeleting) {
            OtherWorkstation theirs(*other, approve, std::chrono::milliseconds(700));
            EXPECT_EQ(saveRetrying(db(), [&] { return mark(db()); }), 0) << db().SQLErrText.toStdString();
            EXPECT_EQ(theirs.finish(), 0) << other->SQLErrText.toStdString();
            expectPosted("approved first");
        } else {
            std::unique_ptr<OtherWorkstation> theirs = otherSide(order, *other, approve, mark);
            EXPECT_EQ(press(w, w->pb_8, QStringLiteral("复核失败！")), QStringLiteral("复核失败！"));
            EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
            expectNothingPosted("marked first");
        }
        EXPECT_EQ(secondConnection()->selectValue(QStringLiteral("select fdb_scbs from tb_zl_wlml where fds_wlbm = '00000002'")).toString(),
                  QStringLiteral("1"));
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
