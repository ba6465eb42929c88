// The desk after a receipt or refund window it opened is closed by the close box of its frame
// rather than by "关闭(&C)": reloaded when a receipt was saved or a refund posted there, left as
// it was (typed amounts too) when nothing was.
#include "finlib/DeskFixture.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kFee = QStringLiteral("0012024010100001");     // 202312, owes 100.00
const QString kWater = QStringLiteral("0012024010100002");   // 202401, owes 217.50
const QString kNumber = kMonthsReceipt;

class DeskFrameCloseDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        typedReceipts();
        monthsReceipt();
    }
    static QString typedOn(w_cw_skgl *w, const QString &ysbm)
    {
        const int r = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), ysbm);
        return r > 0 ? w->dw_1->getItemNumber(r, QStringLiteral("bcfkje")).toString(2) : QStringLiteral("none");
    }
    // Answers the save's question and whatever it tells after.
    void saveReceipt(ui::Window *r)
    {
        setField(control<ui::DwControl>(r, QStringLiteral("dw_2")), QStringLiteral("fds_sjh"), QStringLiteral("301"));
        responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
        processEvents();
        EXPECT_FALSE(control<QWidget>(r, QStringLiteral("cb_1"))->isEnabled());
    }
    void refund(ui::Window *tf)
    {
        if (text(tf, QStringLiteral("sle_1")).isEmpty()) {
            ASSERT_TRUE(type(tf, QStringLiteral("sle_1"), kNumber));
            key(tf, QStringLiteral("sle_1"), Qt::Key_Return);
            processEvents();
        }
        responder.answer(1, QStringLiteral("收据退费吗？")).answer(1, QStringLiteral("收据退费成功！"));
        ASSERT_TRUE(click(tf, QStringLiteral("cb_1")));
        processEvents();
    }
    int refunds() { return reader().selectValue(QStringLiteral("select count(*) from tb_cw_skzd where fds_sjzt = '1'")).toInt(); }
    int receipts() { return reader().selectValue(QStringLiteral("select count(*) from tb_cw_skzd where fds_sjzt = '0'")).toInt(); }
};

struct Closing {
    const char *name;
    const char *sample;    // receipt template sample in use
    const char *window;    // what the desk opens
    int page;              // the page it is opened from
    const char *list;      // the list whose popup opens it; null: a button
    bool written;          // a receipt saved or a refund posted before the frame closes it
};

void PrintTo(const Closing &c, std::ostream *os) { *os << c.name; }

class DeskClosedByFrameDb : public DeskFrameCloseDb, public testing::WithParamInterface<Closing> {};

TEST_P(DeskClosedByFrameDb, TheDeskReloadsExactlyWhenSomethingWasWritten)
{
    const Closing &c = GetParam();
    execute("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = '01'", {QString::fromUtf8(c.sample)});
    db().commit();
    w_cw_skgl *w = openAtRoom();
    ASSERT_TRUE(w);
    // The amounts typed on page 1: a reload sets them back to 0.00.
    amount(w, kFee, QStringLiteral("40"));
    amount(w, kWater, QStringLiteral("17.50"));
    const bool receipt = std::string_view(c.window) != "w_cw_tf";
    bool ran = false;
    responder.onWindow(QString::fromLatin1(c.window), [&](ui::Window *r) {
        ran = true;
        processEvents();
        if (c.written) {
            if (receipt)
                saveReceipt(r);
            else
                refund(r);
        }
        closeByFrame(r);
        EXPECT_FALSE(ui::isValid(r) && r->isOpen());
    });
    if (c.page != 1) {
        w->tab_1->selectTab(c.page);
        processEvents();
    }
    ui::DwControl *list = c.list ? control<ui::DwControl>(w, QString::fromLatin1(c.list)) : nullptr;
    int reloads = 0;
    if (list) {
        const int r = rowOf(list, QStringLiteral("fds_sjh"), kNumber);
        ASSERT_GT(r, 0);
        ASSERT_TRUE(clickRow(w, QString::fromLatin1(c.list), r, QStringLiteral("fds_sjh")));
        list->on(QStringLiteral("retrieveend"), [&reloads] { ++reloads; });
        responder.answerPopup(QStringLiteral("m_edit"));
        rightClick(list, r);
    } else {
        ASSERT_TRUE(click(w, receipt ? QStringLiteral("cb_3") : QStringLiteral("cb_1")));
    }
    processEvents();
    ASSERT_TRUE(ran);
    EXPECT_EQ(receipts(), receipt && c.written ? 2 : 1);
    EXPECT_EQ(refunds(), !receipt && c.written ? 1 : 0);
    if (list) {
        EXPECT_EQ(reloads, c.written ? 1 : 0);
        if (c.page == 3) {
            EXPECT_EQ(rowOf(list, QStringLiteral("fds_sjh"), kNumber) > 0, !c.written);
        }
        return;
    }
    // Page 1 as read again, or as the cashier left it.
    grab(w, QStringLiteral("desk_after_frame_close_%1_%2.png").arg(QLatin1String(c.window), c.written ? QStringLiteral("written") : QStringLiteral("kept")));
    if (c.written) {
        EXPECT_EQ(typedOn(w, kFee), QStringLiteral("0.00"));
        EXPECT_EQ(typedOn(w, kWater), QStringLiteral("0.00"));
        EXPECT_EQ(receivables(w), receipt ? (QStringList{QStringLiteral("01 20.00"), QStringLiteral("02 200.00")})
                                          : (QStringList{QStringLiteral("01 100.00"), QStringLiteral("02 217.50")}));
    } else {
        EXPECT_EQ(typedOn(w, kFee), QStringLiteral("40.00"));
        EXPECT_EQ(typedOn(w, kWater), QStringLiteral("17.50"));
        EXPECT_EQ(receivables(w), (QStringList{QStringLiteral("01 60.00"), QStringLiteral("02 217.50")}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desk, DeskClosedByFrameDb,
    testing::Values(Closing{"simple_receipt_saved", "收据示范", "w_cw_sksj", 1, nullptr, true},
                    Closing{"simple_receipt_not_saved", "收据示范", "w_cw_sksj", 1, nullptr, false},
                    Closing{"detailed_receipt_saved", "收据1", "w_cw_sksj1", 1, nullptr, true},
                    Closing{"detailed_receipt_not_saved", "收据1", "w_cw_sksj1", 1, nullptr, false},
                    Closing{"refund_button_posted", "收据示范", "w_cw_tf", 1, nullptr, true},
                    Closing{"refund_button_not_posted", "收据示范", "w_cw_tf", 1, nullptr, false},
                    Closing{"refund_from_deposits_posted", "收据示范", "w_cw_tf", 3, "dw_3", true},
                    Closing{"refund_from_deposits_not_posted", "收据示范", "w_cw_tf", 3, "dw_3", false},
                    Closing{"refund_from_query_posted", "收据示范", "w_cw_tf", 4, "dw_7", true}),
    [](const testing::TestParamInfo<Closing> &i) { return std::string(i.param.name); });

} // namespace
