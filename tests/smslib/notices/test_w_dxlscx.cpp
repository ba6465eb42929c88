// The SMS history: which rows each choice lists (whole days for the sent ones), and the clear of
// the listed rows, all or nothing.
#include "smslib/SmsFixture.h"

#include "main/kit/uo_comctl_datetime.h"
#include "smslib/notices/w_dxlscx.h"

using namespace vq;
using namespace vq::test;

namespace {

class SmsHistoryDb : public SmsDb {
protected:
    void SetUp() override
    {
        SmsDb::SetUp();
        if (HasFatalFailure())
            return;
        const QDate d(2026, 3, 15);
        struct Row {
            const char *tel;
            int status;
            QDateTime sent;
        };
        const Row rows[] = {
            {"first minute", 1, QDateTime(d, QTime(0, 0, 30))},  {"last minute", 1, QDateTime(d, QTime(23, 59, 30))},
            {"day before", 1, QDateTime(d.addDays(-1), QTime(23, 59, 59))}, {"day after", 1, QDateTime(d.addDays(1), QTime(0, 0))},
            {"queued", 0, QDateTime()},                          {"refused", -3, QDateTime()},
            {"unknown code", -7, QDateTime()},
        };
        for (const Row &r : rows)
            run(QStringLiteral("insert into tb_dx_xsffb (fds_tel, fds_text, fdb_cgbs, fdd_cgsj) values (?, 'x', ?, ?)"),
                {QString::fromLatin1(r.tel), r.status, r.sent.isValid() ? QVariant(r.sent) : QVariant(QMetaType(QMetaType::QDateTime))});
        w = dynamic_cast<w_dxlscx *>(open(QStringLiteral("w_dxlscx")));
        ASSERT_TRUE(w);
    }
    QStringList list(const char *choice, QDate first = QDate(2026, 3, 15), QDate last = QDate(2026, 3, 15))
    {
        w->uo_1->iuodatetime.of_setdatetime(QDateTime(first, QTime(0, 0)));
        w->uo_2->iuodatetime.of_setdatetime(QDateTime(last, QTime(0, 0)));
        click(w, QString::fromLatin1(choice));
        click(w, QStringLiteral("pb_1"));
        QStringList out = SmsDb::column(w->dw_1, QStringLiteral("fds_tel"));
        out.sort();
        return out;
    }
    w_dxlscx *w = nullptr;
};

TEST_F(SmsHistoryDb, EachChoiceListsItsRows)
{
    EXPECT_TRUE(w->rb_2->isChecked());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(w->uo_1->iuodatetime.of_getdatetime().date(), db().selectValue(QStringLiteral("select getdate() from tb_gy_czyb")).toDateTime().date());
    struct Case {
        const char *name;
        const char *choice;
        QDate first, last;
        QStringList rows;
    };
    const QDate d(2026, 3, 15);
    const Case cases[] = {
        {"sent on one day, first and last minute included", "rb_2", d, d, {QStringLiteral("first minute"), QStringLiteral("last minute")}},
        {"sent over three days", "rb_2", d.addDays(-1), d.addDays(1),
         {QStringLiteral("day after"), QStringLiteral("day before"), QStringLiteral("first minute"), QStringLiteral("last minute")}},
        {"reversed days", "rb_2", d.addDays(1), d, {}},
        {"queued, whatever the days", "rb_1", d.addDays(-30), d.addDays(-30), {QStringLiteral("queued")}},
        {"failed, whatever the days", "rb_3", d.addDays(-30), d.addDays(-30), {QStringLiteral("refused"), QStringLiteral("unknown code")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list(c.choice, c.first, c.last), c.rows);
    }
    EXPECT_FALSE(grab(w, QStringLiteral("w_dxlscx.png")).isEmpty());
}

TEST_F(SmsHistoryDb, ClearingRemovesTheListedRowsAllOrNothing)
{
    // An empty list clears nothing and says nothing.
    list("rb_2", QDate(2020, 1, 1), QDate(2020, 1, 1));
    click(w, QStringLiteral("pb_2"));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(list("rb_3").size(), 2);
    click(w, QStringLiteral("pb_2"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(stored(QStringLiteral("fds_tel")), (QStringList{QStringLiteral("first minute"), QStringLiteral("last minute"),
                                                              QStringLiteral("day before"), QStringLiteral("day after"),
                                                              QStringLiteral("queued")}));
    // One of the two listed rows goes elsewhere meanwhile: the other stays too, and the button in
    // front tells it in its own words.
    EXPECT_EQ(list("rb_2").size(), 2);
    secondConnection()->execute(QStringLiteral("delete from tb_dx_xsffb where fds_tel = 'last minute'"));
    responder.answer(1, QStringLiteral("历史清楚失败！"));
    click(w, QStringLiteral("pb_2"));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("历史清楚失败！")});
    EXPECT_EQ(stored(QStringLiteral("fds_tel")), (QStringList{QStringLiteral("first minute"), QStringLiteral("day before"),
                                                              QStringLiteral("day after"), QStringLiteral("queued")}));
    // Clearing the queued rows empties the queue for good.
    EXPECT_EQ(list("rb_1"), QStringList{QStringLiteral("queued")});
    click(w, QStringLiteral("pb_2"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_dx_xsffb where fdb_cgbs = 0")).toInt(), 0);
}

} // namespace
