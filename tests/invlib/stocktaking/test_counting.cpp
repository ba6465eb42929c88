// Counted quantities on a drawn sheet: what is refused, the gains and losses each line shows, the
// totals under the grid, clearing zero-stock lines and filtering, saved and read back.
#include "invlib/stocktaking/StocktakingFixture.h"

#include "runtime/ui/DwPainter.h"
#include "runtime/ui/wroot_dw_query.h"

#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <QRegularExpression>

using namespace vq;
using namespace vq::test;

namespace {

class CountingDb : public StocktakingDb {
protected:
    // A sheet of 总库 with the given lines in place of the stock: book, cost, amount per line.
    w_kcgl_kcpd *sheetOf(std::initializer_list<std::tuple<const char *, const char *, const char *>> lines)
    {
        execute("delete from tb_kcgl_kcb where fds_ckbm = '00101'");
        int n = 0;
        for (const auto &[qty, cost, amount] : lines) {
            const QString part = QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0'));
            if (n > 3)
                addPart(part, QStringLiteral("P-%1").arg(n), QStringLiteral("件%1").arg(n), QStringLiteral("01"));
            addStock(QStringLiteral("00101"), part, qty, cost, amount, QString());
        }
        w_kcgl_kcpd *w = openSheet();
        if (w)
            drawSheet(w, QStringLiteral("总库"));
        return w;
    }
    // Clicks a heading text as the operator does.
    static void clickHeader(ui::DwControl *dw, const char *object)
    {
        const dw::DwObject *o = dw->dataStore()->layout().findObject(QString::fromLatin1(object));
        ASSERT_NE(o, nullptr) << object;
        const QPoint p = dw->painter().objectRect(*o, 0).center() - QPoint(dw->horizontalScrollBar()->value(), 0);
        QWidget *vp = dw->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
        processEvents();
    }
    QString key() { return QStringLiteral("001") + today() + QStringLiteral("01"); }
};

TEST_F(CountingDb, ACountedQuantityShowsItsGainOrLossAndBelowZeroIsRefused)
{
    w_kcgl_kcpd *w = sheetOf({{"5", "3", "15"}, {"5", "3", "15"}, {"5", "1", "5"}});
    ASSERT_TRUE(w);
    struct Case { int row; const char *typed; const char *refusal; const char *counted; const char *gain; const char *amount; const char *gainAmount; bool red; };
    const Case cases[] = {
        {1, "0", nullptr, "0.00", "-5.00", "0.00", "-15.00", true},
        {1, "-0.01", "实存数量不能小于零！", "0.00", "-5.00", "0.00", "-15.00", true},
        {1, "7", nullptr, "7.00", "2.00", "21.00", "6.00", false},
        {2, "4", nullptr, "4.00", "-1.00", "12.00", "-3.00", true},
        {2, "5", nullptr, "5.00", "0.00", "15.00", "0.00", false},
        {3, "5.5", nullptr, "5.50", "0.50", "5.50", "0.50", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        w->ib_need_save = false;
        if (c.refusal)
            responder.answer(1, QString::fromUtf8(c.refusal));
        typeCell(w->dw_2, c.row, QStringLiteral("fdn_scsl"), QString::fromLatin1(c.typed));
        if (c.refusal)
            w->dw_2->cancelEdit();
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_TRUE(w->ib_need_save);
        EXPECT_EQ(shown(w, c.row, "fdn_scsl"), QString::fromLatin1(c.counted));
        EXPECT_EQ(shown(w, c.row, "fdn_yksl"), QString::fromLatin1(c.gain));
        EXPECT_EQ(shown(w, c.row, "fdn_scje"), QString::fromLatin1(c.amount));
        EXPECT_EQ(shown(w, c.row, "fdn_ykje"), QString::fromLatin1(c.gainAmount));
        EXPECT_EQ(red(w, c.row), c.red);
    }
    // Totals follow the accepted quantity: 6 + 0 + 0.5.
    EXPECT_EQ(w->st_2->text(), QStringLiteral("3"));
    EXPECT_EQ(w->st_3->text(), QStringLiteral("6.50"));
    // Enter moves on and stores nothing.
    const QString before = storedLines(key());
    w->dw_2->setFocus();
    w->dw_2->pressKey(Qt::Key_Return);
    processEvents();
    EXPECT_EQ(storedLines(key()), before);
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    EXPECT_EQ(storedLines(key()), QStringLiteral("00001 00000001 5.00 7.00 0010100000001/00002 00000002 5.00 5.00 0010100000002/"
                                                 "00003 00000003 5.00 5.50 0010100000003"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CountingDb, TheLossTotalIsFormattedWithSeparators)
{
    w_kcgl_kcpd *w = sheetOf({{"1000", "1.2345", "1234.5"}, {"3", "2", "6"}});
    ASSERT_TRUE(w);
    typeCell(w->dw_2, 1, QStringLiteral("fdn_scsl"), QStringLiteral("0"));
    processEvents();
    EXPECT_EQ(w->st_3->text(), QStringLiteral("-1,234.50"));
    EXPECT_EQ(w->st_2->text(), QStringLiteral("2"));
}

TEST_F(CountingDb, ClearingRemovesLinesWithNothingBookedOrCountedAndTheSaveDeletesThem)
{
    // book/counted: 0/0, 0/0 (adjacent), 0 then counted 2, 3 then counted 0, empty, 0/0
    w_kcgl_kcpd *w = sheetOf({{"0", "1", "0"}, {"0", "1", "0"}, {"0", "1", "0"}, {"3", "1", "3"}, {nullptr, "1", "0"}, {"0", "1", "0"}});
    ASSERT_TRUE(w);
    typeCell(w->dw_2, 3, QStringLiteral("fdn_scsl"), QStringLiteral("2"));
    typeCell(w->dw_2, 4, QStringLiteral("fdn_scsl"), QStringLiteral("0"));
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    w->pb_9->click();
    processEvents();
    EXPECT_TRUE(w->ib_need_save);
    EXPECT_EQ(listed(w->dw_2, "fds_wlbm"), QStringLiteral("00000003,00000004,00000005"));
    EXPECT_EQ(w->st_2->text(), QStringLiteral("3"));
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    EXPECT_EQ(storedLines(key()), QStringLiteral("00003 00000003 0.00 2.00 0010100000003/00004 00000004 3.00 0.00 0010100000004/"
                                                 "00005 00000005 -1.00 -1.00 0010100000005"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CountingDb, AReviewedSheetIsNotCleared)
{
    w_kcgl_kcpd *w = sheetOf({{"0", "1", "0"}, {"2", "1", "2"}});
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("复核成功！"));
    w->pb_8->click();
    ASSERT_EQ(responder.pending(), 0);
    w->pb_9->click();
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_FALSE(w->ib_need_save);
}

TEST_F(CountingDb, AFilterNarrowsTheLinesAndTheirTotalsUntilTheSheetIsReopened)
{
    w_kcgl_kcpd *w = sheetOf({{"5", "3", "15"}, {"10", "1.5", "15.1"}, {"2", "4", "8"}});
    ASSERT_TRUE(w);
    typeCell(w->dw_2, 1, QStringLiteral("fdn_scsl"), QStringLiteral("4"));
    typeCell(w->dw_2, 3, QStringLiteral("fdn_scsl"), QStringLiteral("3"));
    processEvents();
    EXPECT_EQ(w->st_3->text(), QStringLiteral("0.90"));   // -3 - 0.1 + 4
    responder.onWindow(QStringLiteral("wroot_dw_query"), [&](ui::Window *win) {
        auto *d = dynamic_cast<ui::wroot_dw_query *>(win);
        ASSERT_TRUE(d);
        d->ddlb_col[0]->setCurrentIndex(d->ddlb_col[0]->findText(QStringLiteral("单价")));
        ASSERT_GE(d->ddlb_col[0]->currentIndex(), 0);
        d->ddlb_op[0]->setCurrentIndex(d->ddlb_op[0]->findText(QStringLiteral(">")));
        ASSERT_GE(d->ddlb_op[0]->currentIndex(), 0);
        d->sle_value[0]->setText(QStringLiteral("2"));
        d->cb_ok->click();
    });
    w->pb_11->click();
    processEvents();
    // The typed counts stay; the lines shown and their totals are those of cost above 2.
    EXPECT_EQ(listed(w->dw_2, "fds_wlbm"), QStringLiteral("00000001,00000003"));
    EXPECT_EQ(listed(w->dw_2, "fdn_scsl"), QStringLiteral("4.00,3.00"));
    EXPECT_EQ(w->st_2->text(), QStringLiteral("2"));
    EXPECT_EQ(w->st_3->text(), QStringLiteral("1.00"));
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("Evaluate('compute_2', 1)")), QStringLiteral("23"));

    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    EXPECT_EQ(storedLines(key()), QStringLiteral("00001 00000001 5.00 4.00 0010100000001/00002 00000002 10.00 10.00 0010100000002/"
                                                 "00003 00000003 2.00 3.00 0010100000003"));
    responder.onWindow(QStringLiteral("w_rck_pdbxz"), [&](ui::Window *win) {
        auto *d = dynamic_cast<w_rck_pdbxz *>(win);
        ASSERT_TRUE(d);
        d->pb_1->click();
    });
    w->pb_2->click();
    processEvents();
    EXPECT_EQ(w->dw_2->rowCount(), 3);
    EXPECT_EQ(w->st_3->text(), QStringLiteral("0.90"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

namespace {

TEST_F(CountingDb, TheHeaderSortsTheLinesAndExportWritesWhatIsShown)
{
    w_kcgl_kcpd *w = sheetOf({{"5", "3", "15"}, {"10", "1.5", "15.1"}, {"2", "4", "8"}});
    ASSERT_TRUE(w);
    // A click on a heading sorts by it; again, the other way.
    clickHeader(w->dw_2, "fdn_cbdj_t");
    EXPECT_EQ(listed(w->dw_2, "fds_wlbm"), QStringLiteral("00000002,00000001,00000003"));
    clickHeader(w->dw_2, "fdn_cbdj_t");
    EXPECT_EQ(listed(w->dw_2, "fds_wlbm"), QStringLiteral("00000003,00000001,00000002"));
    const QString file = workDir() + QStringLiteral("lines.xls");
    responder.answerFile(file).answer(1, QStringLiteral("文件保存完毕!"));
    w->pb_10->click();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    ASSERT_GE(rows.size(), 3);
    // The lines in the order shown, the part numbers first after the marker's place.
    const QString all = rows.join(u'|');
    EXPECT_LT(all.indexOf(QStringLiteral("1003")), all.indexOf(QStringLiteral("1002"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("2.00"))) << all.toStdString();
    EXPECT_FALSE(rows.join(u'|').contains(QStringLiteral("▼")));
}

} // namespace
