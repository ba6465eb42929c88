// "入住验房" as the operator reaches it: "客户资料", the room's registration page, the
// registration, "业主验收". Records are numbered per registration after its highest stored number,
// refused without an item or a date, and items come from the dictionary editor by name.

#include "reclib/ConsoleFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "support/DeclaredSaves.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kReg = QStringLiteral("001202612010001");

class InspectionDb : public ConsoleDb {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0)");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values "
                "('059001', '059', '门窗', 0, 0), ('059002', '059', '水电', 0, 0), ('059003', '059', '旧项', 0, 1)");
    }
    void inspect(const std::function<void(ui::Window *)> &script)
    {
        if (!console) {
            console = openConsole();
            ASSERT_TRUE(console);
            page(console, console->tabpage_1);
            room(console, QStringLiteral("1-101"));
        }
        ASSERT_EQ(console->dw_1->rowCount(), 1);
        bool ran = false;
        responder.onWindow(QStringLiteral("w_rz_yf"), [&](ui::Window *d) {
            ran = true;
            EXPECT_EQ(d->title(), QStringLiteral("入住验房"));
            script(d);
            // Records left typed and unsaved are dropped at the close's question.
            if (d->isVisible() && list(d)->hasPendingChanges() && responder.pending() == 0)
                responder.answer(2, QStringLiteral("有数据未存盘"));
            if (d->isVisible())
                click(d, QStringLiteral("cb_4"));
        });
        ASSERT_TRUE(click(console, QStringLiteral("cb_yzys")));
        EXPECT_TRUE(ran);
    }
    void record(const char *suffix)
    {
        execute(QStringLiteral("insert into tb_zl_rzyfb (fds_ysbm, fds_fcbm, fdd_ysrq, fds_ysxm, fds_czybm) values (?, ?, '2026-12-01', '门窗', '00000007')"),
                {kReg + QString::fromLatin1(suffix), kReg});
    }
    QString codes()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_ysbm, fds_ysxm, fds_czybm from tb_zl_rzyfb order by fds_ysbm"));
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed().mid(15) + QLatin1Char('|') + c->value(1).toString().trimmed() + QLatin1Char('|')
                       + c->value(2).toString().trimmed();
        return out.join(QLatin1Char(' '));
    }
    static ui::DwControl *list(ui::Window *w) { return control<ui::DwControl>(w, QStringLiteral("dw_1")); }
    // "新增(&N)" and the row's item chosen in its drop-down.
    static void addItem(ui::Window *d, const char *item)
    {
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
        const int r = list(d)->rowCount();
        EXPECT_EQ(list(d)->getItemDateTime(r, QStringLiteral("fdd_ysrq")).date(), f_getsysdate().date());
        if (*item) {
            ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), r, QStringLiteral("fds_ysxm"), QString::fromUtf8(item)));
        }
    }
    w_zl_rzgl *console = nullptr;
};

} // namespace

TEST_F(InspectionDb, RecordsAreCheckedThenNumberedAfterTheRegistrationsHighest)
{
    inspect([&](ui::Window *d) {
        EXPECT_EQ(list(d)->rowCount(), 0);
        addItem(d, "门窗");
        addItem(d, "");
        addItem(d, "水电");
        list(d)->setItem(3, QStringLiteral("fdd_ysrq"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        // Both wanting: the item is told first.
        responder.answer(1, QStringLiteral("请选择验收项目!"));
        ASSERT_TRUE(click(d, QStringLiteral("cb_3")));
        EXPECT_EQ(list(d)->getColumnName(), QStringLiteral("fds_ysxm"));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 2, QStringLiteral("fds_ysxm"), QStringLiteral("水电")));
        responder.answer(1, QStringLiteral("请输入验收日期!"));
        ASSERT_TRUE(click(d, QStringLiteral("cb_3")));
        EXPECT_EQ(codes(), QString());
        list(d)->setItem(3, QStringLiteral("fdd_ysrq"), QDateTime(QDate(1900, 1, 2), QTime(0, 0)));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ysjg"), QStringLiteral("完好")));
        EXPECT_FALSE(grab(d, QStringLiteral("w_rz_yf.png")).isEmpty());
        ASSERT_TRUE(click(d, QStringLiteral("cb_3")));
        EXPECT_EQ(list(d)->rowCount(), 3);
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(codes(), QStringLiteral("001|门窗|00000009 002|水电|00000009 003|水电|00000009"));

    struct Case {
        const char *name;
        std::function<void(ui::Window *)> act;
        const char *after;
    };
    const Case cases[] = {
        // The removed highest still counts in the save that removes it ...
        {"removed highest and a new row",
         [&](ui::Window *d) {
             ASSERT_TRUE(clickRow(d, QStringLiteral("dw_1"), 3, QStringLiteral("fds_ysjg")));
             ASSERT_TRUE(click(d, QStringLiteral("cb_2")));
             addItem(d, "门窗");
         },
         "001|门窗|00000009 002|水电|00000009 004|门窗|00000009"},
        // ... and once the highest is gone the number after the highest left is given again.
        {"after the highest was removed",
         [&](ui::Window *d) {
             ASSERT_TRUE(clickRow(d, QStringLiteral("dw_1"), 3, QStringLiteral("fds_ysjg")));
             ASSERT_TRUE(click(d, QStringLiteral("cb_2")));
             ASSERT_TRUE(click(d, QStringLiteral("cb_3")));
             addItem(d, "水电");
         },
         "001|门窗|00000009 002|水电|00000009 003|水电|00000009"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        inspect([&](ui::Window *d) {
            c.act(d);
            ASSERT_TRUE(click(d, QStringLiteral("cb_3")));
        });
        EXPECT_EQ(codes(), QString::fromUtf8(c.after));
    }
    // Closing asks first; No drops what was not saved.
    inspect([&](ui::Window *d) {
        addItem(d, "门窗");
        ASSERT_TRUE(clickRow(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ysjg")));
        ASSERT_TRUE(click(d, QStringLiteral("cb_2")));
        responder.answer(2, QStringLiteral("有数据未存盘"));
        ASSERT_TRUE(click(d, QStringLiteral("cb_4")));
    });
    inspect([&](ui::Window *d) { EXPECT_EQ(list(d)->rowCount(), 3); });
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(InspectionDb, ARegistrationHoldsAtMost999Records)
{
    record("999");
    inspect([&](ui::Window *d) {
        addItem(d, "门窗");
        responder.answer(1, QStringLiteral("编号已用完，不能再增加！"));
        ASSERT_TRUE(click(d, QStringLiteral("cb_3")));
        EXPECT_EQ(list(d)->rowCount(), 2);
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(codes(), QStringLiteral("999|门窗|00000007"));
}

TEST_F(InspectionDb, TheDictionaryEditorLeavesTheItemsName)
{
    inspect([&](ui::Window *d) {
        addItem(d, "");
        responder.onWindow(QStringLiteral("w_zl_zdjswh"), [&](ui::Window *e) {
            ASSERT_TRUE(clickRow(e, QStringLiteral("dw_1"), 2, QStringLiteral("fds_sjmc")));
            ASSERT_TRUE(click(e, QStringLiteral("cb_5")));
        });
        ASSERT_TRUE(click(d, QStringLiteral("cb_5")));
        EXPECT_EQ(list(d)->getItemString(1, QStringLiteral("fds_ysxm")).trimmed(), QStringLiteral("水电"));
        ASSERT_TRUE(click(d, QStringLiteral("cb_3")));
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(codes(), QStringLiteral("001|水电|00000009"));
}

// A new record typed and left unsaved: its 关闭 and the close box ask first. Yes stores it
// through the window's own save, No drops it, Cancel keeps the dialog and the record (closed then with No).
// Esc is no close here (the dialog has no cancel button): no box, the dialog and the record stay.
TEST_F(InspectionDb, TheCloseOverATypedRecordAsks)
{
    struct Case {
        const char *name;
        int how;   // 0 关闭, 1 the close box, 2 Esc
        QList<int> answers;   // the last one closes the dialog, by the case or by 关闭 afterwards
        bool stays;
        int stored;   // records stored by the case
    };
    const Case cases[] = {
        {"关闭, Yes", 0, {1}, false, 1},
        {"close box, No", 1, {2}, false, 0},
        {"关闭, Cancel, then 关闭 and No", 0, {3, 2}, true, 0},
        {"Esc, then 关闭 and No", 2, {2}, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = reader().selectValue("select count(*) from tb_zl_rzyfb").toInt();
        const qsizetype told = responder.messages().size();
        inspect([&](ui::Window *d) {
            addItem(d, "门窗");
            for (int a : c.answers)
                responder.answer(a);
            if (c.how == 0)
                click(d, QStringLiteral("cb_4"));
            else if (c.how == 1)
                closeByFrame(d);
            else
                key(d, QStringLiteral("dw_1"), Qt::Key_Escape);
            processEvents();
            EXPECT_EQ(d->isVisible(), c.stays);
            if (c.how == 2) {
                EXPECT_EQ(list(d)->getItemString(list(d)->rowCount(), QStringLiteral("fds_ysxm")), QStringLiteral("门窗"));
            }
        });
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messages().size() - told, c.answers.size()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_rzyfb").toInt() - before, c.stored);
    }
}

// The records are written under the console's 修改数据, 业主验收 carrying no right.
TEST_F(InspectionDb, DeclaredSave_w_rz_yf)
{
    console = openConsole({QStringLiteral("01_03_01")});
    ASSERT_TRUE(console);
    page(console, console->tabpage_1);
    room(console, QStringLiteral("1-101"));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_rz_yf"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_rz_yf"), inside);
                               ASSERT_TRUE(click(console, QStringLiteral("cb_yzys")));
                           },
                       .type = [](ui::Window *d) { addItem(d, "门窗"); },
                       .stored =
                           [this] {
                               return value(QStringLiteral("select count(*) || '|' || coalesce(max(fds_ysxm), '') from tb_zl_rzyfb "
                                                           "where fds_fcbm = ?"),
                                            {kReg});
                           },
                       .before = QStringLiteral("0|"),
                       .after = QStringLiteral("1|门窗"),
                       .closeButton = QStringLiteral("cb_4"),
                       .saveRight = QStringLiteral("01_03_01")});
}
