// The return-from-use page: the requisition chosen by a typed number or through the picker, the
// slip's proposed number, and the page's states from the first visit to a stored slip.
#include "matlib/returns_from_use/ReturnsFromUseFixture.h"

using namespace vq;
using namespace vq::test;

namespace {

class ReturnFromUsePageDb : public ReturnsFromUseDb {
protected:
    // The requisition shown, its lines and whether the slip's header may be typed into.
    static QString chosen(w_wl_wlgl *w)
    {
        QStringList keys;
        for (int r = 1; r <= w->dw_7->rowCount(); ++r)
            keys << shownIn(w->dw_7, r, "fds_ltbm").trimmed();
        return keys.join(QLatin1Char(',')) + QLatin1Char('/') + QString::number(w->dw_tlmx->rowCount())
               + (w->dw_tl->readOnly() ? QStringLiteral("/ro") : QStringLiteral("/rw"));
    }
};

TEST_F(ReturnFromUsePageDb, ATypedNumberLoadsTheOneConfirmedRequisitionItNames)
{
    storeRequisition(QStringLiteral("L00100001"), QStringLiteral("LL-01"), {{"00100001", "5"}, {"00100002", "3"}}, 1);
    storeRequisition(QStringLiteral("L00100002"), QStringLiteral("LL-02"), {{"00100003", "1"}}, 1);
    storeRequisition(QStringLiteral("L00100003"), QStringLiteral("UC-02x"), {{"00100001", "1"}}, 0);
    storeRequisition(QStringLiteral("L00100004"), QStringLiteral("LL-03"), {{"00100001", "1"}}, 0);
    w_wl_wlgl *w = openReturnsFromUse();
    ASSERT_TRUE(w);
    struct Case { const char *typed; const char *shown; };
    const Case cases[] = {
        {"  ", "/0/ro"},
        {"ZZ", "/0/ro"},
        {"LL-0", "/0/ro"},            // two confirmed ones: nothing happens yet
        {"-01", "L00100001/2/rw"},   // part of a number
        {"02", "L00100002/1/rw"},    // the confirmed one among an unconfirmed one containing it
        {"O'1", "/0/ro"},             // a quote is only a character
        {"LL-03", "/0/ro"},           // unconfirmed only
        {"LL-%1", "L00100001/2/rw"}, // % matches as in LIKE
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        startReturn(w, c.typed);
        EXPECT_EQ(chosen(w), QString::fromLatin1(c.shown));
    }
    // A loaded requisition numbers the slip from the server's month and dates it today.
    startReturn(w, "LL-01");
    EXPECT_EQ(shownIn(w->dw_tl, 1, "fds_ltdh"), returnPrefix() + QStringLiteral("001"));
    EXPECT_EQ(w->dw_tl->dataStore()->getItemDateTime(1, QStringLiteral("fdd_ltrq")).date(), f_getsysdate().date());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReturnFromUsePageDb, TheProposedNumberFollowsTheMonthsHighestTail)
{
    storeRequisition(QStringLiteral("L00100001"), QStringLiteral("LL-01"), {{"00100001", "5"}}, 1);
    w_wl_wlgl *w = openReturnsFromUse();
    ASSERT_TRUE(w);
    struct Case { QStringList stored; const char *next; };
    const Case cases[] = {
        {{}, "001"},
        {{QStringLiteral("001"), QStringLiteral("007"), QStringLiteral("005")}, "008"},
        {{QStringLiteral("ABC")}, "001"},  // a tail that is no number counts as 0
    };
    int key = 90;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.next);
        execute("delete from tb_wl_ltlzb where fds_ltfl = 'T'");
        for (const QString &tail : c.stored)
            storeReturnSlip(QStringLiteral("T001000%1").arg(++key), returnPrefix() + tail, QStringLiteral("L00100001"));
        // An earlier month does not count.
        storeReturnSlip(QStringLiteral("T001000%1").arg(++key), QStringLiteral("TL199901999"), QStringLiteral("L00100001"));
        startReturn(w, "LL-01");
        EXPECT_EQ(shownIn(w->dw_tl, 1, "fds_ltdh"), returnPrefix() + QLatin1String(c.next));
    }
}

TEST_F(ReturnFromUsePageDb, ThePickerChoosesAConfirmedRequisitionOrNothing)
{
    storeRequisition(QStringLiteral("L00100001"), QStringLiteral("LL-01"), {{"00100001", "5"}}, 1);
    storeRequisition(QStringLiteral("L00100002"), QStringLiteral("LL-02"), {{"00100002", "1"}, {"00100003", "2"}}, 1);
    w_wl_wlgl *w = openReturnsFromUse();
    ASSERT_TRUE(w);
    // Read-only before a new slip: the button opens nothing (a picker would meet no script).
    w->dw_7->pressButton(QStringLiteral("b_fds_ltdh"), 1);
    processEvents();
    EXPECT_EQ(chosen(w), QStringLiteral("/0/ro"));
    startReturn(w, nullptr);
    responder.onWindow(QStringLiteral("w_wl_clxz"), [](ui::Window *p) {
        auto *list = p->findChild<ui::DwControl *>(QStringLiteral("dw_tl"));
        ASSERT_TRUE(list);
        const int row = list->find(QStringLiteral("fds_ltbm = 'L00100002'"), 1, list->rowCount());
        ASSERT_GT(row, 0);
        ASSERT_TRUE(doubleClickCell(p, QStringLiteral("dw_tl"), row, QStringLiteral("fds_ltdh")));
    });
    w->dw_7->pressButton(QStringLiteral("b_fds_ltdh"), 1);
    processEvents();
    EXPECT_EQ(chosen(w), QStringLiteral("L00100002/2/rw"));
    // Cancelled: the requisition chosen stays.
    responder.onWindow(QStringLiteral("w_wl_clxz"), [](ui::Window *p) { closeByFrame(p); });
    w->dw_7->pressButton(QStringLiteral("b_fds_ltdh"), 1);
    processEvents();
    EXPECT_EQ(chosen(w), QStringLiteral("L00100002/2/rw"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
