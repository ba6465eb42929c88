// Every command of the desk, the receipt windows and the refund window that writes money, walked as
// an operator who holds every right of the desk but the one it asks for: the hidden button's
// shortcut does nothing, and every way that still reaches the write (the click as another caller
// sends it, the lists' popup, the window opened by name, edit mode) is refused where it writes,
// with nothing stored.
#include "finlib/DeskFixture.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kFee = QStringLiteral("0012024010100001");   // 202312, owes 100.00
const QString kNumber = kMonthsReceipt;
const QString kRefused = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");

class DeskRightsDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        typedReceipts();
        monthsReceipt();
    }
    // The money tables as another workstation reads them.
    QStringList money()
    {
        auto other = secondConnection();
        QStringList out;
        for (const char *sql : {"select count(*) from tb_cw_skzd", "select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx",
                                "select count(*) from tb_cw_srjlb", "select coalesce(sum(fdn_ysje), 0) from tb_cw_ysmxb",
                                "select coalesce(sum(fdn_byds), 0) + coalesce(sum(fdn_syds), 0) + coalesce(sum(fdn_gtl), 0) from tb_cw_cbjlb"})
            out << Decimal::fromVariant(other->selectValue(QString::fromLatin1(sql))).value_or(Decimal(-999)).toString(2);
        return out;
    }

public:
    // What the cases below do on the desk.
    void sample(const char *name)
    {
        execute("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = '01'", {QString::fromUtf8(name)});
        db().commit();
    }
    void refuseNext() { responder.answer(1, kRefused); }
    void page(w_cw_skgl *w, int n)
    {
        w->tab_1->selectTab(n);
        processEvents();
        responder.clear();
    }
    static int rowOfReceivable(w_cw_skgl *w, const char *ysbm) { return rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QString::fromLatin1(ysbm)); }
    // Opens a window by name as another opener of it would, and presses "确定(&O)" there.
    void pressOkIn(const char *window, const QVariant &parm, w_cw_skgl *w)
    {
        bool ran = false;
        responder.clear();
        responder.onWindow(QString::fromLatin1(window), [&](ui::Window *r) {
            ran = true;
            processEvents();
            if (std::string_view(window) != "w_cw_tf")
                setField(control<ui::DwControl>(r, QStringLiteral("dw_2")), QStringLiteral("fds_sjh"), QStringLiteral("301"));
            refuseNext();
            EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
            processEvents();
            r->forceClose();
        });
        ui::openWindow(QString::fromLatin1(window), parm, w);
        processEvents();
        EXPECT_TRUE(ran);
    }
    // "收据退费" chosen on the receipt's row of a list.
    void popupOn(w_cw_skgl *w, int n, ui::DwControl *list)
    {
        page(w, n);
        const int r = rowOf(list, QStringLiteral("fds_sjh"), kNumber);
        ASSERT_GT(r, 0);
        ASSERT_TRUE(clickRow(w, list->objectName(), r, QStringLiteral("fds_sjh")));
        refuseNext();
        responder.answerPopup(QStringLiteral("m_edit"));
        rightClick(list, r);
    }
};

struct Door {
    const char *name;
    const char *right;   // the one right the operator lacks
    const char *hidden;  // the button hidden for it; null: none
    const char *keys;    // its shortcut, pressed on the desk; null: none
    std::function<void(DeskRightsDb &, w_cw_skgl *)> reach;   // every other way to the write
};

void PrintTo(const Door &c, std::ostream *os) { *os << c.name; }

class MoneyDoorsDb : public DeskRightsDb, public testing::WithParamInterface<Door> {};

TEST_P(MoneyDoorsDb, ACommandThatWritesMoneyChecksItsRightWhereItWrites)
{
    const Door &c = GetParam();
    QStringList rights = kAll;
    rights.removeAll(QString::fromLatin1(c.right));
    w_cw_skgl *w = openAtRoom(rights);
    ASSERT_TRUE(w);
    amount(w, kFee, QStringLiteral("60"));
    const QStringList before = money();
    // No window of these may open by the shortcut.
    int opened = 0;
    for (const char *win : {"w_cw_sksj", "w_cw_sksj1", "w_cw_tf", "w_cw_ysfy"})
        responder.onWindow(QString::fromLatin1(win), [&opened](ui::Window *r) {
            ++opened;
            r->forceClose();
        });
    if (c.hidden) {
        EXPECT_FALSE(control<QWidget>(w, QString::fromLatin1(c.hidden))->isVisible());
    }
    if (c.keys) {
        shortcut(w, QKeySequence(QString::fromLatin1(c.keys)));
        processEvents();
        EXPECT_EQ(opened, 0);
        EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
        // Nor does edit mode come on.
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fdn_ysje.tabsequence")), QStringLiteral("0"));
    }
    responder.clear();
    c.reach(*this, w);
    processEvents();
    EXPECT_EQ(responder.messageTexts(), QStringList{kRefused});
    EXPECT_EQ(money(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Desk, MoneyDoorsDb,
    testing::Values(
        Door{"collect_button", "02_07_11", "cb_3", "Alt+S",
             [](DeskRightsDb &t, w_cw_skgl *w) {
                 t.refuseNext();
                 w->cb_3->trigger(QStringLiteral("clicked"));
             }},
        Door{"collect_from_other_fees", "02_07_11", "cb_3", nullptr,
             [](DeskRightsDb &t, w_cw_skgl *w) {
                 t.page(w, 2);
                 t.refuseNext();
                 w->cb_3->trigger(QStringLiteral("clicked"));
             }},
        Door{"simple_receipt_save", "02_07_11", nullptr, nullptr,
             [](DeskRightsDb &t, w_cw_skgl *w) { t.pressOkIn("w_cw_sksj", QVariant::fromValue<QObject *>(w->dw_1), w); }},
        Door{"detailed_receipt_save", "02_07_11", nullptr, nullptr,
             [](DeskRightsDb &t, w_cw_skgl *w) {
                 t.sample("收据1");
                 t.pressOkIn("w_cw_sksj1", QVariant::fromValue<QObject *>(w->dw_1), w);
             }},
        Door{"refund_button", "02_07_12", "cb_1", "Alt+R",
             [](DeskRightsDb &t, w_cw_skgl *w) {
                 t.refuseNext();
                 w->cb_1->trigger(QStringLiteral("clicked"));
             }},
        Door{"refund_popup_on_deposits", "02_07_12", "cb_1", nullptr,
             [](DeskRightsDb &t, w_cw_skgl *w) { t.popupOn(w, 3, w->dw_3); }},
        Door{"refund_popup_on_the_query", "02_07_12", "cb_1", nullptr,
             [](DeskRightsDb &t, w_cw_skgl *w) { t.popupOn(w, 4, w->dw_7); }},
        Door{"refund_post", "02_07_12", nullptr, nullptr, [](DeskRightsDb &t, w_cw_skgl *w) { t.pressOkIn("w_cw_tf", kNumber, w); }},
        Door{"reduction", "02_07_14", "cb_6", nullptr,
             [](DeskRightsDb &t, w_cw_skgl *w) {
                 t.refuseNext();
                 w->cb_6->trigger(QStringLiteral("clicked"));
             }},
        Door{"amount_receivable_in_edit_mode", "02_07_01", nullptr, "Ctrl+E",
             [](DeskRightsDb &t, w_cw_skgl *w) {
                 w->trigger(QStringLiteral("ue_action_openedit"));
                 const int r = DeskRightsDb::rowOfReceivable(w, "0012024010100001");
                 t.refuseNext();
                 EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_1"), r, QStringLiteral("fdn_ysje"), QStringLiteral("1")));
                 w->dw_1->cancelEdit();
             }},
        Door{"reading_in_edit_mode", "02_07_01", nullptr, "Ctrl+E",
             [](DeskRightsDb &t, w_cw_skgl *w) {
                 w->trigger(QStringLiteral("ue_action_openedit"));
                 ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), DeskRightsDb::rowOfReceivable(w, "0012024010100002"), QStringLiteral("fds_yf")));
                 processEvents();
                 t.refuseNext();
                 EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("150")));
                 w->dw_4->cancelEdit();
             }}),
    [](const testing::TestParamInfo<Door> &i) { return std::string(i.param.name); });

} // namespace
