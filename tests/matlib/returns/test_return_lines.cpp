// The return's lines as the operator fills them: picked from the supplier's receipts or looked up
// by what was typed, every quantity tested against its receipt and the stock, the amount and the
// header's totals following each change.
#include "matlib/returns/ReturnsFixture.h"

using namespace vq;
using namespace vq::test;

namespace {

class ReturnLinesDb : public ReturnsDb {
protected:
    // The lookup's picker: `material` chosen among several, cancelled when null. A single match
    // is picked by the picker itself, before any script could run.
    void looksUp(const char *material)
    {
        responder.onWindow(QStringLiteral("w_wl_clxz"), [material](ui::Window *p) {
            auto *list = p->findChild<ui::DwControl *>(QStringLiteral("dw_ck"));
            ASSERT_TRUE(list);
            if (!material) {
                EXPECT_EQ(list->rowCount(), 0);
                ASSERT_TRUE(click(p, QStringLiteral("cb_2")));
                return;
            }
            EXPECT_EQ(list->rowCount(), 3);
            const int row = list->find(QStringLiteral("trim(fds_clbh) = '%1'").arg(QLatin1String(material)), 1, list->rowCount());
            ASSERT_TRUE(clickRow(p, QStringLiteral("dw_ck"), row, QStringLiteral("fds_clmc")));
            ASSERT_TRUE(click(p, QStringLiteral("cb_1")));
        });
    }
    static void emptyCell(ui::DwControl *dw, int row, const QString &column)
    {
        dw->setFocus();
        dw->setRow(row);
        dw->setColumn(column);
        dw->setText(QString());
        dw->acceptText();
        processEvents();
    }
};

TEST_F(ReturnLinesDb, LinesArePickedLookedUpTestedAndTotalled)
{
    w_wl_wlgl *w = openReturns();
    ASSERT_TRUE(w);
    startReturn(w, "CK-1", QString());
    // No supplier: nothing to pick from.
    responder.answer(1, QStringLiteral("请选择供应商"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    EXPECT_EQ(w->dw_ckmx->rowCount(), 0);
    EXPECT_EQ(w->dw_ck->getColumnName(), QStringLiteral("fds_gysbm"));
    setField(w->dw_ck, QStringLiteral("fds_gysbm"), QStringLiteral("0010001"));
    responder.onWindow(QStringLiteral("w_wl_clxz"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_2"))); });
    ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    EXPECT_EQ(w->dw_ckmx->rowCount(), 0);

    auto type = [&](int row, const char *column, const char *text) {
        typeCell(w->dw_ckmx, row, QString::fromLatin1(column), QString::fromUtf8(text));
    };
    struct Step {
        const char *what;
        std::function<void()> act;
        const char *message;  // the refusal told, none when null
        int row;
        const char *line;
        const char *totals;
    };
    // A refused value stays in its cell until the operator types one that passes.
    const Step steps[] = {
        {"5 of the 5 received", [&] { addReturnLine(w, "M01", "R00100001", "5"); }, nullptr, 1,
         "00100001/R00100001 5.00 x 3.00 = 15.00", "5.00/15.00"},
        {"one more than received", [&] { type(1, "fdn_sl", "6"); type(1, "fdn_sl", "5"); }, "退货数量不能大于入库数量5.00", 1,
         "00100001/R00100001 5.00 x 3.00 = 15.00", "5.00/15.00"},
        {"a line of the other receipt", [&] { addReturnLine(w, "M01", "R00100002", nullptr); }, nullptr, 2,
         "00100001/R00100002 0.00 x 4.00 = 0.00", "5.00/15.00"},
        {"1.25 at 0.33", [&] { type(2, "fdn_sl", "1.25"); type(2, "fdn_dj", "0.33"); }, nullptr, 2,
         "00100001/R00100002 1.25 x 0.33 = 0.41", "6.25/15.41"},
        {"looked up by name, one in stock", [&] { type(2, "fds_clmc", "石"); }, nullptr, 2,
         "00100003/R00100002 1.25 x 1.25 = 1.56", "6.25/16.56"},
        {"in stock only by an adjustment gain", [&] { type(2, "fdn_sl", "1"); type(2, "fdn_sl", "0"); }, "退货数量不能大于库存数量0.00", 2,
         "00100003/R00100002 0.00 x 1.25 = 0.00", "5.00/15.00"},
        {"a quote looked up, none found, cancelled", [&] { looksUp(nullptr); type(2, "fds_clbh", "'"); }, nullptr, 2,
         "'/R00100002 0.00 x 1.25 = 0.00", "5.00/15.00"},
        {"the name emptied: every material in stock", [&] {
             looksUp("M02");
             emptyCell(w->dw_ckmx, 2, QStringLiteral("fds_clmc"));
         }, nullptr, 2, "00100002/R00100002 0.00 x 1.25 = 0.00", "5.00/15.00"},
        {"no receipt of it on the line: the stock decides", [&] { type(2, "fdn_sl", "6"); type(2, "fdn_sl", "5"); },
         "退货数量不能大于库存数量5.00", 2, "00100002/R00100002 5.00 x 1.25 = 6.25", "10.00/21.25"},
        {"a price typed tests the quantity again", [&] {
             storeReturn(QStringLiteral("C00200001"), QStringLiteral("CK-X"), 1, {QStringLiteral("3")});
             type(1, "fdn_dj", "2");
             execute("delete from tb_wl_rckmxb where fds_kcbm = 'C00200001'");
             type(1, "fdn_dj", "2");
         }, "退货数量不能大于库存数量4.00", 1, "00100001/R00100001 5.00 x 2.00 = 10.00", "10.00/16.25"},
        {"the first line deleted", [&] {
             ASSERT_TRUE(clickRow(w, QStringLiteral("dw_ckmx"), 1, QStringLiteral("fdn_sl")));
             ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
         }, nullptr, 1, "00100002/R00100002 5.00 x 1.25 = 6.25", "5.00/6.25"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        if (s.message)
            responder.answer(1, QString::fromUtf8(s.message));
        s.act();
        EXPECT_EQ(line(w, s.row), QString::fromUtf8(s.line));
        EXPECT_EQ(totals(w), QString::fromUtf8(s.totals));
        EXPECT_EQ(responder.pending(), 0);
    }
    EXPECT_EQ(w->dw_ckmx->rowCount(), 1);
    EXPECT_EQ(shownIn(w->dw_ck, 1, "fds_gysbm"), QStringLiteral("0010001"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
}

} // namespace
