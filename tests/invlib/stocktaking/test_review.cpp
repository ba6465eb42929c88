// The review from "复核(&F)": every loss checked against the stock on hand in the sheet's warehouse,
// the sheet stored as reviewed in one transaction, or refused with the first line that fails; what
// another workstation did meanwhile is what counts.
#include "invlib/stocktaking/StocktakingFixture.h"

#include "runtime/ui/wroot_dw_query.h"

using namespace vq;
using namespace vq::test;

namespace {

class ReviewDb : public StocktakingDb {
public:
    using StocktakingDb::execute;
    using StocktakingDb::secondConnection;
    QString key() { return QStringLiteral("001") + today() + QStringLiteral("01"); }
    // The stock on hand of part n of 总库 now: a value, or null.
    void stockNow(int n, const QVariant &qty)
    {
        execute("update tb_kcgl_kcb set fdn_kcsl = ? where fds_ckbm = '00101' and fds_wlbm = ?",
                {qty, QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'))});
    }
    QString stockTable()
    {
        auto other = secondConnection();
        QStringList out;
        auto c = other->open(QStringLiteral("select fds_kcbm, fdn_kcsl, fdn_cbdj, fdn_kcje from tb_kcgl_kcb order by fds_kcbm"));
        while (c && c->fetch() == 0)
            out << c->value(0).toString() + QLatin1Char(' ') + c->value(1).toString() + QLatin1Char(' ') + c->value(2).toString()
                       + QLatin1Char(' ') + c->value(3).toString();
        return out.join(u'/');
    }
    void saved(w_kcgl_kcpd *w)
    {
        responder.answer(1, QStringLiteral("数据保存成功！"));
        w->pb_1->click();
    }
};

TEST_F(ReviewDb, TheReviewChecksEveryLossAgainstTheStockOnHand)
{
    struct Case {
        const char *name;
        const char *counted;   // counted quantities of the three lines, book 5 each
        std::function<void(ReviewDb *, w_kcgl_kcpd *)> before;
        const char *message;   // nullptr: reviewed without a word
        bool reviewed;
        const char *firstCount = nullptr;   // line 1's count the sheet holds afterwards
    };
    auto none = [](ReviewDb *, w_kcgl_kcpd *) {};
    const Case cases[] = {
        {"no loss", "5 6 5", none, "复核成功！", true},
        {"no lines", "0 0 0", [](ReviewDb *t, w_kcgl_kcpd *w) {
             t->execute("update tb_kcgl_pdmxb set fdn_zcsl = 0");
             w->dw_2->setItem(1, QStringLiteral("fdn_zcsl"), 0), w->dw_2->setItem(2, QStringLiteral("fdn_zcsl"), 0),
                 w->dw_2->setItem(3, QStringLiteral("fdn_zcsl"), 0);
             w->pb_9->click();
             t->saved(w);
         }, "复核成功！", true},
        {"a loss equal to the stock", "1 5 5", [](ReviewDb *t, w_kcgl_kcpd *) { t->stockNow(1, 4); }, "复核成功！", true},
        {"a loss equal to the stock at its scale", "0.8 5 5", [](ReviewDb *t, w_kcgl_kcpd *) {
             // 1.10 - 0.80 is 0.3 and a little more as a double.
             t->execute("update tb_kcgl_pdmxb set fdn_zcsl = ? where fds_wlbm = '00000001'", {QVariant::fromValue(Decimal::fromString(QStringLiteral("1.1")))});
             t->stockNow(1, QVariant::fromValue(Decimal::fromString(QStringLiteral("0.3"))));
         }, "复核成功！", true},
        {"a loss above the stock", "1 5 5", [](ReviewDb *t, w_kcgl_kcpd *) { t->stockNow(1, 3); },
         "第1行库存数量不足，请调整实存数量！", false},
        {"only the first failing line", "5 0 0", [](ReviewDb *t, w_kcgl_kcpd *) { t->stockNow(2, 4), t->stockNow(3, 4); }, nullptr, false},
        {"a null stock passes", "0 5 5", [](ReviewDb *t, w_kcgl_kcpd *) { t->stockNow(1, QVariant()); }, "复核成功！", true},
        {"no stock row holds nothing", "4 5 5",
         [](ReviewDb *t, w_kcgl_kcpd *) { t->execute("delete from tb_kcgl_kcb where fds_wlbm = '00000001'"); },
         "第1行库存数量不足，请调整实存数量！", false},
        {"a blank counter", "5 5 5", [](ReviewDb *t, w_kcgl_kcpd *w) {
             typeCell(w->dw_1, 1, QStringLiteral("fds_pdr"), QStringLiteral("   "));
             t->saved(w);
         }, "请输入盘点人！", false},
        {"changes not saved", "5 5 5", [](ReviewDb *, w_kcgl_kcpd *w) { typeCell(w->dw_2, 1, QStringLiteral("fdn_scsl"), QStringLiteral("5")); },
         "请先输入数据保存后再复核！", false},
        {"a count left in the cell", "5 5 5", [](ReviewDb *, w_kcgl_kcpd *w) {
             EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_scsl"), QStringLiteral("4")));
         }, "请先输入数据保存后再复核！", false, "4"},
        {"deleted on another workstation", "5 5 5", [](ReviewDb *t, w_kcgl_kcpd *) {
             auto other = t->secondConnection();
             other->execute("delete from tb_kcgl_pdmxb");
             other->execute("delete from tb_kcgl_pdb");
         }, "请先输入数据保存后再复核！", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_kcgl_pdmxb");
        execute("delete from tb_kcgl_pdb");
        execute("delete from tb_kcgl_kcb");
        for (int n = 1; n <= 3; ++n)
            addStock(QStringLiteral("00101"), QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), "5", "2", "10", QString());
        w_kcgl_kcpd *w = openSheet();
        ASSERT_TRUE(w);
        drawSheet(w, QStringLiteral("总库"));
        const QStringList counted = QString::fromLatin1(c.counted).split(u' ');
        for (int r = 1; r <= 3; ++r)
            if (counted.at(r - 1) != QLatin1String("5"))
                typeCell(w->dw_2, r, QStringLiteral("fdn_scsl"), counted.at(r - 1));
        if (w->ib_need_save)
            saved(w);
        c.before(this, w);
        const QString stockBefore = stockTable();
        responder.answer(1, c.message ? QString::fromUtf8(c.message) : QStringLiteral("第2行库存数量不足，请调整实存数量！"));
        w->pb_8->click();
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdb where fdb_fhbz = 1"), c.reviewed ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(w->dw_1->readOnly(), c.reviewed);
        EXPECT_EQ(w->dw_2->readOnly(), c.reviewed);
        EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("fdb_fhbz")) == Decimal(1), c.reviewed);
        if (c.firstCount) {
            EXPECT_EQ(Decimal::fromString(w->dw_2->getItemString(1, QStringLiteral("fdn_scsl"))), Decimal::fromString(QString::fromLatin1(c.firstCount)));
            EXPECT_EQ(Decimal::fromString(storedOn2nd("select fdn_scsl from tb_kcgl_pdmxb where fds_pdbm = ? and fds_wlbm = '00000001'", {key()})), Decimal(5));
        }
        // A refused review leaves the stock as it was (what a review posts is the posting tests').
        if (!c.reviewed) {
            EXPECT_EQ(stockTable(), stockBefore);
        }
        w->ib_need_save = false;
        w->close();
        processEvents();
    }
}

TEST_F(ReviewDb, AReviewedSheetIsStampedByTheServerAndAnotherPressSaysNothing)
{
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    drawSheet(w, QStringLiteral("总库"));
    const QDateTime before = reader().serverNow().addSecs(-1);
    responder.answer(1, QStringLiteral("复核成功！"));
    w->pb_8->click();
    w->pb_8->click();
    EXPECT_EQ(responder.pending(), 0);
    auto other = secondConnection();
    QVariantList row;
    ASSERT_EQ(other->selectInto("select fdd_fhrq, fdd_srsj, fds_fhr from tb_kcgl_pdb where fds_pdbm = ?", {key()}, row), 0);
    EXPECT_EQ(row.value(0).toDateTime(), QDateTime(reader().serverNow().date(), QTime(0, 0)));
    EXPECT_GE(row.value(1).toDateTime(), before);
    EXPECT_TRUE(row.value(2).isNull() || row.value(2).toString().trimmed().isEmpty());
    EXPECT_EQ(w->dw_1->getItem(1, QStringLiteral("fdd_fhrq")).toDateTime(), row.value(0).toDateTime());
    // A reviewed sheet frees its warehouse for the next count.
    drawSheet(w, QStringLiteral("总库"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_pdbm")), QStringLiteral("001") + today() + QStringLiteral("02"));
    EXPECT_FALSE(w->dw_2->readOnly());
    typeCell(w->dw_2, 1, QStringLiteral("fdn_scsl"), QStringLiteral("1"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fdn_scsl")), QStringLiteral("1.00"));
}

TEST_F(ReviewDb, ALossHiddenByTheFilterIsCheckedAndNumberedAsShownAfterwards)
{
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    drawSheet(w, QStringLiteral("总库"));
    // Line 2 (cost 1.50) loses more than its stock; the filter shows the other line only.
    typeCell(w->dw_2, 2, QStringLiteral("fdn_scsl"), QStringLiteral("1"));
    saved(w);
    stockNow(2, 3);
    responder.onWindow(QStringLiteral("wroot_dw_query"), [&](ui::Window *win) {
        auto *d = dynamic_cast<ui::wroot_dw_query *>(win);
        ASSERT_TRUE(d);
        d->ddlb_col[0]->setCurrentIndex(d->ddlb_col[0]->findText(QStringLiteral("单价")));
        d->ddlb_op[0]->setCurrentIndex(d->ddlb_op[0]->findText(QStringLiteral(">")));
        d->sle_value[0]->setText(QStringLiteral("2"));
        d->cb_ok->click();
    });
    w->pb_11->click();
    processEvents();
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    responder.answer(1, QStringLiteral("第2行库存数量不足，请调整实存数量！"));
    w->pb_8->click();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->st_2->text(), QStringLiteral("2"));
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdb where fdb_fhbz = 1"), QStringLiteral("0"));
}

TEST_F(ReviewDb, ReviewedElsewhereSaysNothingAndAFailingWriteKeepsTheHeaderForTheNextPress)
{
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    drawSheet(w, QStringLiteral("总库"));
    execute("update tb_kcgl_pdb set fdb_fhbz = 1");
    w->pb_8->click();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messages().isEmpty() || responder.messages().last().text == QStringLiteral("数据保存成功！"));
    EXPECT_TRUE(storedOn2nd("select fdd_fhrq from tb_kcgl_pdb").isEmpty());
    EXPECT_FALSE(w->dw_1->readOnly());

    execute("update tb_kcgl_pdb set fdb_fhbz = 0");
    blockUpdates(QStringLiteral("tb_kcgl_pdb"));
    responder.answer(1, QStringLiteral("复核失败！"));
    w->pb_8->click();
    EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("fdb_fhbz")), Decimal(0));
    EXPECT_TRUE(w->dw_1->getItem(1, QStringLiteral("fdd_fhrq")).isNull());
    EXPECT_FALSE(w->ib_need_save);
    blockUpdates(QStringLiteral("tb_kcgl_pdb"), false);
    responder.answer(1, QStringLiteral("复核成功！"));
    w->pb_8->click();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedOn2nd("select fdb_fhbz from tb_kcgl_pdb"), QStringLiteral("1"));
}

// The warehouse deleted since the sheet was saved (a stored database keeps such sheets): the review
// is refused once, nothing posted, and passes with the warehouse back.
TEST_F(ReviewDb, ASheetWhoseWarehouseIsGoneSinceItsSaveIsRefusedItsReviewAndPostsNothing)
{
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    drawSheet(w, QStringLiteral("总库"));
    typeCell(w->dw_2, 1, QStringLiteral("fdn_scsl"), QStringLiteral("9"));
    saved(w);
    const QString stock = stockTable();
    execute("update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm = '00101'");
    qsizetype from = responder.messages().size();
    responder.answer(1, QStringLiteral("复核失败！"));
    w->pb_8->click();
    EXPECT_EQ(responder.messages().size() - from, 1);
    EXPECT_EQ(storedOn2nd("select fdb_fhbz from tb_kcgl_pdb"), QStringLiteral("0"));
    EXPECT_EQ(stockTable(), stock);
    execute("update tb_zl_ckb set fdb_scbs = 0 where fds_ckbm = '00101'");
    from = responder.messages().size();
    responder.answer(1, QStringLiteral("复核成功！"));
    w->pb_8->click();
    EXPECT_EQ(responder.messages().size() - from, 1);
    EXPECT_EQ(storedOn2nd("select fdb_fhbz from tb_kcgl_pdb"), QStringLiteral("1"));
    EXPECT_NE(stockTable(), stock);
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
