// The date picker uo_comctl_datetime and the wrapper that drives its window: the server's date
// at start in the form "yyyy年MM月dd日", dates in and out to the second, ranges, format, calendar
// colours, and the answers without a window.
#include "main/kit/nvo_comctl_datetime.h"
#include "main/kit/uo_comctl_datetime.h"
#include "support/UiHarness.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <memory>

using namespace vq;

namespace {

const QDateTime march15(QDate(2004, 3, 15), QTime(14, 5, 9));

TEST(DateTimeWrapper, WithoutAWindowEveryOperationGivesItsNoWindowAnswer)
{
    nvo_comctl_datetime w;
    QDateTime lo = march15, hi = march15;
    EXPECT_FALSE(w.of_getdatetime().isValid());
    EXPECT_EQ(w.of_getrange(lo, hi), -1);
    EXPECT_FALSE(lo.isValid());
    EXPECT_FALSE(hi.isValid());
    EXPECT_EQ(w.of_gethandle(), nullptr);
    EXPECT_EQ(w.of_getmcolor(nvo_comctl_datetime::mcsc_background), -1);
    EXPECT_FALSE(w.of_setdatetime(march15));
    EXPECT_FALSE(w.of_setrange(march15, march15));
    EXPECT_FALSE(w.of_setformat(QStringLiteral("yyyy")));
    EXPECT_FALSE(w.of_setmcolor(nvo_comctl_datetime::mcsc_text, 255));
    EXPECT_TRUE(w.of_destroy());
    EXPECT_EQ(w.of_create(nullptr, 0, 0, 0, 100, 20), nullptr);
    EXPECT_EQ(w.of_gethandle(), nullptr);
}

class DateTimeWrapperOnAWindow : public vq::test::UiTest {
protected:
    void SetUp() override
    {
        parent = std::make_unique<QWidget>();
        ASSERT_NE(wrapper.of_create(parent.get(), nvo_comctl_datetime::dts_longdateformat, 10, 10, 200, 24), nullptr);
    }
    QDateTimeEdit *picker() const { return qobject_cast<QDateTimeEdit *>(wrapper.of_gethandle()); }
    nvo_comctl_datetime wrapper;
    std::unique_ptr<QWidget> parent;
};

TEST_F(DateTimeWrapperOnAWindow, ADateGoesInAndComesBackToTheSecond)
{
    EXPECT_TRUE(wrapper.of_setdatetime(march15.addMSecs(700)));
    EXPECT_EQ(wrapper.of_getdatetime(), march15);
    // The editor always holds a date: no date is refused and the shown one stays.
    EXPECT_FALSE(wrapper.of_setdatetime(QDateTime()));
    EXPECT_EQ(wrapper.of_getdatetime(), march15);
}

TEST_F(DateTimeWrapperOnAWindow, RangeCarriesTheBoundsSetAndNullMeansNoLimit)
{
    struct Case { const char *name; QDateTime min, max; long flags; QDateTime outside; QDateTime shownAfter; };
    const QDateTime lo(QDate(2004, 1, 1), QTime(0, 0)), hi(QDate(2004, 12, 31), QTime(0, 0));
    const Case cases[] = {
        {"minimum only", lo, {}, nvo_comctl_datetime::gdtr_min, QDateTime(QDate(2003, 6, 1), QTime(0, 0)), lo},
        {"maximum only", {}, hi, nvo_comctl_datetime::gdtr_max, QDateTime(QDate(2005, 6, 1), QTime(0, 0)), hi},
        {"both", lo, hi, nvo_comctl_datetime::gdtr_min + nvo_comctl_datetime::gdtr_max,
         QDateTime(QDate(2006, 1, 1), QTime(0, 0)), hi},
        {"no limits", {}, {}, 0, QDateTime(QDate(1990, 1, 1), QTime(0, 0)), QDateTime(QDate(1990, 1, 1), QTime(0, 0))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(wrapper.of_setrange(c.min, c.max));
        QDateTime gotMin = march15, gotMax = march15;
        EXPECT_EQ(wrapper.of_getrange(gotMin, gotMax), c.flags);
        EXPECT_EQ(gotMin, c.min);
        EXPECT_EQ(gotMax, c.max);
        wrapper.of_setdatetime(c.outside);
        EXPECT_EQ(wrapper.of_getdatetime(), c.shownAfter);
    }
}

TEST_F(DateTimeWrapperOnAWindow, FormatAndCalendarColours)
{
    wrapper.of_setdatetime(march15);
    struct Case { const char *format; const char *shown; };
    const Case formats[] = {
        {"yyyy年MM月dd日", "2004年03月15日"},
        {"yyyy-MM-dd HH:mm:ss", "2004-03-15 14:05:09"},
        {"h:mm tt", "2:05 PM"},
        {"", "2004年3月15日"},   // back to the format the window was made with
    };
    for (const Case &c : formats) {
        SCOPED_TRACE(c.format);
        EXPECT_TRUE(wrapper.of_setformat(QString::fromUtf8(c.format)));
        EXPECT_EQ(picker()->text(), QString::fromUtf8(c.shown));
    }
    const long purple = 128 + 0 * 256 + 64 * 65536;
    EXPECT_TRUE(wrapper.of_setmcolor(nvo_comctl_datetime::mcsc_titlebk, purple));
    EXPECT_EQ(wrapper.of_getmcolor(nvo_comctl_datetime::mcsc_titlebk), purple);
    EXPECT_EQ(picker()->calendarWidget()->palette().color(QPalette::Highlight), QColor(128, 0, 64));
    EXPECT_FALSE(wrapper.of_setmcolor(6, purple));
}

TEST_F(DateTimeWrapperOnAWindow, AttachingReplacesTheWindowDrivenBefore)
{
    QPointer<QWidget> first = wrapper.of_gethandle();
    // A widget that is no picker leaves the wrapper as it was, and so does the window it drives.
    QLineEdit notAPicker(parent.get());
    wrapper.of_sethandle(&notAPicker);
    wrapper.of_sethandle(first);
    EXPECT_EQ(wrapper.of_gethandle(), first.data());
    // Asked to create while driving a window, it answers that window.
    EXPECT_EQ(wrapper.of_create(parent.get(), 0, 0, 0, 10, 10), first.data());

    auto *second = new QDateTimeEdit(parent.get());
    wrapper.of_sethandle(second);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(wrapper.of_gethandle(), second);
    delete second;
    EXPECT_EQ(wrapper.of_gethandle(), nullptr);
    EXPECT_FALSE(wrapper.of_getdatetime().isValid());
}

TEST(DateTimeWrapperStyles, UpDownPickersHaveNoCalendar)
{
    QWidget parent;
    struct Case { const char *name; long style; bool calendar; };
    const Case cases[] = {
        {"long date", nvo_comctl_datetime::dts_longdateformat, true},
        {"up-down", nvo_comctl_datetime::dts_updown, false},
        {"time", nvo_comctl_datetime::dts_timeformat, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        nvo_comctl_datetime w;
        auto *p = qobject_cast<QDateTimeEdit *>(w.of_create(&parent, c.style, 0, 0, 120, 24));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->calendarPopup(), c.calendar);
        EXPECT_EQ(p->parentWidget(), &parent);
    }
}

// The date field as the report windows place it, on a database whose server gives the date.
class DatePickerDb : public vq::test::UiDbTest {
protected:
    void SetUp() override
    {
        vq::test::UiDbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm) "
                                              "values ('00000000', 'GUEST', '超级用户')")),
                  0);
        serverToday = db().serverNow().date();
        holder = std::make_unique<QWidget>();
    }
    QDate serverToday;
    std::unique_ptr<QWidget> holder;
};

TEST_F(DatePickerDb, StartsAtTheServersDateShownAsYearMonthDay)
{
    uo_comctl_datetime dt(holder.get(), QStringLiteral("uo_1"));
    const QDateTime start = dt.iuodatetime.of_getdatetime();
    EXPECT_EQ(start, QDateTime(serverToday, QTime(0, 0)));
    EXPECT_EQ(dt.picker()->text(), serverToday.toString(QStringLiteral("yyyy年MM月dd日")));
    EXPECT_EQ(dt.iuodatetime.of_gethandle(), dt.picker());
    nvo_comctl_datetime *given = nullptr;
    dt.of_getobject(given);
    EXPECT_EQ(given, &dt.iuodatetime);
    EXPECT_EQ(dt.trigger(QStringLiteral("of_getdatetime")).toDateTime(), start);
}

TEST_F(DatePickerDb, RefreshShowsTheDateHeldInCdate)
{
    uo_comctl_datetime dt(holder.get());
    struct Case { const char *name; QString cdate; QDateTime shown; };
    const QDateTime today(serverToday, QTime(0, 0));
    const Case cases[] = {
        {"empty keeps the shown date", QString(), today},
        {"the display form", QStringLiteral("2004年03月15日"), QDateTime(QDate(2004, 3, 15), QTime(0, 0))},
        {"no date at the fixed places", QStringLiteral("2004-13-45"), QDateTime(QDate(2004, 3, 15), QTime(0, 0))},
        {"another day", QStringLiteral("2010年06月23日"), QDateTime(QDate(2010, 6, 23), QTime(0, 0))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dt.cdate = c.cdate;
        dt.refresh();
        EXPECT_EQ(dt.iuodatetime.of_getdatetime(), c.shown);
    }
}

TEST_F(DatePickerDb, HoldersOfOtherLibrariesPlaceItByName)
{
    ui::UserObject *u = ui::createUserObject(QStringLiteral("uo_comctl_datetime"), holder.get());
    ASSERT_TRUE(u);
    EXPECT_EQ(u->trigger(QStringLiteral("of_getdatetime")).toDateTime(), QDateTime(serverToday, QTime(0, 0)));
    // The operator picks another day in the window; the holder reads it when it needs it.
    auto *picker = u->findChild<QDateTimeEdit *>();
    ASSERT_TRUE(picker);
    picker->setDate(serverToday.addDays(-3));
    EXPECT_EQ(u->trigger(QStringLiteral("of_getdatetime")).toDateTime(), QDateTime(serverToday.addDays(-3), QTime(0, 0)));
}

} // namespace
