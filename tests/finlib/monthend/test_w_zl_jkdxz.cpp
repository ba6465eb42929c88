// The hand-in query's two dialogs, opened by name as the hand-in window will open them: the
// date-range dialog's answer, and the hand-in picker over that range with its choice, cancel, Esc,
// double-click and an empty list.
#include "reclib/FormSight.h"
#include "support/UiHarness.h"

#include "fun/globals.h"
#include "main/kit/uo_comctl_datetime.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Window.h"

#include <QDateTimeEdit>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

class HandInDialogsDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        gs_ts = QStringLiteral("提示信息");
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_czyb (fds_czybm, fds_czyxm) values ('00000007', '出纳甲'), "
                                              "('00000008', '出纳乙')")),
                  0);
        // Hand-ins of two cashiers and two business points, on days around June 2024.
        struct H { const char *jkh, *czy, *amount, *day, *point; };
        const H rows[] = {
            {"0012024000000070001", "00000007", "100.50", "2024-05-31", "001"},
            {"0012024000000070002", "00000007", "200.00", "2024-06-01", "001"},
            {"0022024000000080001", "00000008", "300.25", "2024-06-15", "002"},
            {"0012024000000070003", "00000007", "400.00", "2024-06-30", "001"},
            {"0012024000000070004", "00000007", "500.00", "2024-07-01", "001"},
        };
        for (const H &h : rows)
            ASSERT_EQ(db().execute(QStringLiteral("insert into tb_cw_jkb (fds_jkh, fds_czybm, fdn_jkje, fdd_jkkssj, fdd_jkjssj, fdd_jkrq, "
                                                  "fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?)"),
                                   {QString::fromLatin1(h.jkh), QString::fromLatin1(h.czy), QString::fromLatin1(h.amount),
                                    QDateTime(QDate::fromString(QString::fromLatin1(h.day), Qt::ISODate), QTime(8, 1, 2, 345)),
                                    QDateTime(QDate::fromString(QString::fromLatin1(h.day), Qt::ISODate), QTime(17, 0)),
                                    QDateTime(QDate::fromString(QString::fromLatin1(h.day), Qt::ISODate), QTime(0, 0)),
                                    QString::fromLatin1(h.point)}),
                      0)
                << db().SQLErrText.toStdString();
    }
    void TearDown() override
    {
        UiDbTest::TearDown();
        gs_ts = QStringLiteral("提示信息");   // the program's own, for the tests after
        message().StringParm.clear();
    }
    // Opens the dialog by name, runs the script on it and answers what it answered.
    QString answerOf(const QString &dialog, const QVariant &parm, std::function<void(ui::Window *)> script)
    {
        message().StringParm = QStringLiteral("left by an earlier dialog");
        bool ran = false;
        responder.onWindow(dialog, [&](ui::Window *w) {
            ran = true;
            script(w);
            processEvents();
            EXPECT_FALSE(ui::isValid(w) && w->isOpen()) << "the script leaves it closed";
            if (ui::isValid(w) && w->isOpen())
                w->forceClose();
        });
        open(dialog, parm);
        EXPECT_TRUE(ran);
        return message().StringParm;
    }
    static QDateTimeEdit *picker(ui::Window *w, const char *name)
    {
        auto *uo = dynamic_cast<uo_comctl_datetime *>(control(w, QString::fromLatin1(name)));
        EXPECT_TRUE(uo);
        return uo ? uo->picker() : nullptr;
    }
    static QStringList listed(ui::Window *w)
    {
        auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_1"));
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->getItemString(r, QStringLiteral("fds_jkh")).right(6);
        out.sort();
        return out;
    }
    static void doubleClickHeader(ui::Window *w)
    {
        auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_1"));
        const dw::DwObject *o = dw->dataStore()->layout().findObject(QStringLiteral("fds_jkh_t"));
        ASSERT_NE(o, nullptr);
        QTest::mouseDClick(dw->viewport(), Qt::LeftButton, {}, dw->painter().objectRect(*o, 1).center());
        processEvents();
    }
};

TEST_F(HandInDialogsDb, TheDateRangeIsAnsweredAsTwentyCharactersOrNothing)
{
    const QDate today = reader().serverNow().date();
    const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(answerOf(QStringLiteral("w_sjd"), {}, [&](ui::Window *w) {
                  EXPECT_EQ(w->title(), QStringLiteral("时间段选择"));
                  EXPECT_EQ(text(w, QStringLiteral("st_1")), QStringLiteral("开始日期："));
                  EXPECT_EQ(text(w, QStringLiteral("st_2")), QStringLiteral("终止日期："));
                  EXPECT_FALSE(grab(w, QStringLiteral("w_sjd.png")).isEmpty());
                  ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
              }),
              day + day);
    // An end before the start is handed back as chosen, start first.
    EXPECT_EQ(answerOf(QStringLiteral("w_sjd"), {}, [&](ui::Window *w) {
                  picker(w, "uo_1")->setDate(QDate(2024, 6, 30));
                  picker(w, "uo_2")->setDate(QDate(2024, 6, 1));
                  ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
              }),
              QStringLiteral("2024-06-302024-06-01"));
    struct Way { const char *name; std::function<void(ui::Window *)> act; };
    const Way cancels[] = {
        {"取消", [](ui::Window *w) { ASSERT_TRUE(click(w, QStringLiteral("cb_2"))); }},
        {"Esc", [](ui::Window *w) { key(w, QStringLiteral("uo_1"), Qt::Key_Escape); }},
        {"the close box", [](ui::Window *w) { w->close(); }},
    };
    for (const Way &c : cancels) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answerOf(QStringLiteral("w_sjd"), {}, c.act), QString());
    }
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(HandInDialogsDb, ThePickerListsTheRangesHandInsAndAnswersTheOneChosen)
{
    struct Case { const char *name; const char *range; QStringList listed; };
    const Case cases[] = {
        {"June, both end days in", "2024-06-012024-06-30", {"070002", "070003", "080001"}},
        {"a one-day range", "2024-06-152024-06-15", {"080001"}},
        {"the end before the start", "2024-06-302024-06-01", {}},
        {"a range that is no two dates", "2024-06-01' or '1'='1", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answerOf(QStringLiteral("w_zl_jkdxz"), QString::fromLatin1(c.range), [&](ui::Window *w) {
                      EXPECT_EQ(listed(w), c.listed);
                      ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
                  }),
                  QString());
    }
    EXPECT_TRUE(responder.messages().isEmpty()) << "an empty list raises no message";

    // Clicking a row makes it current; OK answers its number; a double-click answers its own.
    EXPECT_EQ(answerOf(QStringLiteral("w_zl_jkdxz"), QStringLiteral("2024-06-012024-06-30"), [&](ui::Window *w) {
                  EXPECT_EQ(w->title(), QStringLiteral("缴款单选择"));
                  auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_1"));
                  const int r = [&] {
                      for (int i = 1; i <= dw->rowCount(); ++i)
                          if (dw->getItemString(i, QStringLiteral("fds_jkh")).endsWith(QLatin1String("080001")))
                              return i;
                      return 0;
                  }();
                  ASSERT_GT(r, 0);
                  ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), r, QStringLiteral("fds_jkh")));
                  EXPECT_EQ(dw->getRow(), r);
                  EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), r, QStringLiteral("fds_czybm")), QStringLiteral("出纳乙"));
                  EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), r, QStringLiteral("fdn_jkje")), QStringLiteral("300.25"));
                  EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), r, QStringLiteral("fdd_jkrq")), QStringLiteral("2024-06-15"));
                  EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), r, QStringLiteral("fdd_jkkssj")), QStringLiteral("2024-06-15 08:01:02:345"));
                  // The whole hand-in number in sight on every row, the heading over it.
                  for (int i = 1; i <= dw->rowCount(); ++i) {
                      EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), i, QStringLiteral("fds_jkh")).size(), 19);
                      EXPECT_TRUE(textFits(dw, QStringLiteral("fds_jkh"), i)) << i;
                  }
                  EXPECT_EQ(dw->describe(QStringLiteral("fds_jkh_t.width")), dw->describe(QStringLiteral("fds_jkh.width")));
                  EXPECT_FALSE(grab(w, QStringLiteral("w_zl_jkdxz.png")).isEmpty());
                  ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
              }),
              QStringLiteral("0022024000000080001"));
    QString second;
    EXPECT_EQ(answerOf(QStringLiteral("w_zl_jkdxz"), QStringLiteral("2024-06-302024-07-31"), [&](ui::Window *w) {
                  auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_1"));
                  ASSERT_EQ(dw->rowCount(), 2);
                  second = dw->getItemString(2, QStringLiteral("fds_jkh")).trimmed();
                  doubleClickHeader(w);
                  EXPECT_TRUE(w->isOpen()) << "the header is no row";
                  ASSERT_TRUE(doubleClickCell(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_jkje")));
              }),
              second);
    EXPECT_TRUE(second.endsWith(QLatin1String("70003")) || second.endsWith(QLatin1String("70004")));
}

TEST_F(HandInDialogsDb, AnEmptyListRefusesOkAndIgnoresADoubleClick)
{
    struct Way { const char *name; std::function<void(ui::Window *)> act; };
    const Way closes[] = {
        {"关闭", [](ui::Window *w) { ASSERT_TRUE(click(w, QStringLiteral("cb_2"))); }},
        {"Esc in the list", [](ui::Window *w) { key(w, QStringLiteral("dw_1"), Qt::Key_Escape); }},
        {"the close box", [](ui::Window *w) { w->close(); }},
    };
    for (const Way &c : closes) {
        SCOPED_TRACE(c.name);
        responder.clear();
        EXPECT_EQ(answerOf(QStringLiteral("w_zl_jkdxz"), QStringLiteral("2023-01-012023-01-31"), [&](ui::Window *w) {
                      EXPECT_TRUE(listed(w).isEmpty());
                      responder.answer(1, QStringLiteral("请先选择缴款单据！"));
                      ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
                      EXPECT_TRUE(w->isOpen());
                      QTest::mouseDClick(control<ui::DwControl>(w, QStringLiteral("dw_1"))->viewport(), Qt::LeftButton, {},
                                         QPoint(200, 60));
                      processEvents();
                      EXPECT_TRUE(w->isOpen());
                      c.act(w);
                  }),
                  QString());
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请先选择缴款单据！")});
    }
}

} // namespace
