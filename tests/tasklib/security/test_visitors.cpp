// The visitor register: the project, room and person visited narrowing one another, the customer
// picker, and the list refreshed over a date range, read back through a second connection.
#include "tasklib/SecurityFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "main/kit/uo_comctl_datetime.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

#include <QDateEdit>

using namespace vq;
using namespace vq::test;

namespace {

const QString kRoom101 = QStringLiteral("001001001001");
const QString kRoom102 = QStringLiteral("001001001002");
const QString kRoom201 = QStringLiteral("001002001001");

class VisitorsDb : public SecurityDb {
protected:
    void SetUp() override
    {
        SecurityDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values "
                "('001001', 'A', '花园小区', 0, '001'), ('001002', 'B', '东苑', 0, '001')");
        // The operator's projects, without which the login warns.
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001'), "
                "('00000009001002', '00000009', '001', '001002')");
        struct Room { const QString &code; const char *number; const char *project; };
        for (const Room &r : {Room{kRoom101, "101", "001001"}, Room{kRoom102, "102", "001001"}, Room{kRoom201, "201", "001002"}})
            execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fdb_scbs) values (?, ?, ?, 0)",
                    {r.code, QString::fromLatin1(r.number), QString::fromLatin1(r.project)});
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100001', '王一', 0), "
                "('KH00100002', '赵二', 0), ('KH00100003', '钱三', 0)");
        // 王一 lives in 101 and owns 102; 赵二 lives in 201, which 钱三 owns.
        struct Registration { const char *number; const char *customer; const QString &room; const char *kind; int living; int gone; };
        for (const Registration &g : {Registration{"D1", "KH00100001", kRoom101, "1", 1, 0}, Registration{"D2", "KH00100001", kRoom102, "0", 0, 0},
                                      Registration{"D3", "KH00100002", kRoom201, "1", 1, 0}, Registration{"D4", "KH00100003", kRoom201, "0", 0, 0}})
            execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_scbs) values (?, ?, ?, ?, ?, ?)",
                    {QString::fromLatin1(g.number), QString::fromLatin1(g.customer), g.room, QString::fromLatin1(g.kind), g.living, g.gone});
        addGuard(QStringLiteral("00100001"), QStringLiteral("张三"));
    }

    w_gz_bawh *openVisitors()
    {
        w_gz_bawh *w = openSheet();
        if (!w)
            return nullptr;
        w->tab_1->selectTab(4);
        processEvents();
        EXPECT_EQ(w->idw_tab, w->dw_lf);
        return w;
    }

    void addVisit(const QString &code, const QString &name, const QDateTime &at)
    {
        execute("insert into tb_ba_lfdjb (fds_djbm, fds_lfrmc, fdd_lfrq, fds_ywdbm) values (?, ?, ?, '001')", {code, name, at});
    }

    QString values(w_gz_bawh *w)
    {
        QStringList v;
        for (const char *c : {"fds_xmbm", "fds_fcbm", "fds_khbm"})
            v << w->dw_lf->getItemString(1, QString::fromLatin1(c));
        return v.join(QLatin1Char('|'));
    }

    static int childRows(ui::DwControl *dw, const char *column)
    {
        dw::DataStore *child = nullptr;
        dw->dataStore()->getChild(QString::fromLatin1(column), child);
        return child ? child->rowCount() : -1;
    }

    // "数据刷新" answered in the date-range dialog: a range, or cancelled when `from` is invalid.
    void refresh(w_gz_bawh *w, const QDate &from, const QDate &to)
    {
        responder.onWindow(QStringLiteral("w_sjd"), [from, to](ui::Window *d) {
            if (!from.isValid()) {
                ASSERT_TRUE(click(d, QStringLiteral("cb_2")));
                return;
            }
            dynamic_cast<uo_comctl_datetime *>(control(d, QStringLiteral("uo_1")))->picker()->setDate(from);
            dynamic_cast<uo_comctl_datetime *>(control(d, QStringLiteral("uo_2")))->picker()->setDate(to);
            ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
        });
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        processEvents();
    }
};

TEST_F(VisitorsDb, ProjectRoomAndPersonVisitedNarrowOneAnother)
{
    w_gz_bawh *w = openVisitors();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_lf->getColumnName(), QStringLiteral("fds_lfrmc"));
    EXPECT_EQ(w->dw_lf->getItemDateTime(1, QStringLiteral("fdd_lfrq")).date(), f_getsysdate().date());
    struct Step { const char *column; const char *typed; const char *after; int rooms; int persons; };
    const Step steps[] = {
        // The project empties room and person; the room empties the person and offers its residents.
        {"fds_xmbm", "花园小区", "001001||", 2, -2},
        {"fds_fcbm", "101", "001001|001001001001|", 2, 1},
        // The person brings the room of the registration as owner first, and its project.
        {"fds_khbm", "王一", "001001|001001001002|KH00100001", 2, 1},
        {"fds_xmbm", "东苑", "001002||", 1, 1},
        {"fds_fcbm", "201", "001002|001002001001|", 1, 2},
        {"fds_khbm", "赵二", "001002|001002001001|KH00100002", 1, 2},
    };
    for (const Step &s : steps) {
        typeCell(w->dw_lf, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.typed));
        EXPECT_EQ(values(w), QString::fromLatin1(s.after)) << s.column << " " << s.typed;
        EXPECT_EQ(childRows(w->dw_lf, "fds_fcbm"), s.rooms) << s.typed;
        if (s.persons > 0) {
            EXPECT_EQ(childRows(w->dw_lf, "fds_khbm"), s.persons) << s.typed;
        }
    }
    typeCell(w->dw_lf, 1, QStringLiteral("fds_lfrmc"), QStringLiteral("来客"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select fds_xmbm || '|' || fds_fcbm || '|' || fds_khbm from tb_ba_lfdjb where fds_lfrmc = '来客'"),
              QStringLiteral("001002|001002001001|KH00100002"));
    EXPECT_EQ(responder.pending(), 0);
}

// Chosen with the mouse from the lists and the name typed into its field after them: all in the row saved.
TEST_F(VisitorsDb, TheProjectAndRoomChosenWithTheMouseAreInTheSavedVisit)
{
    w_gz_bawh *w = openVisitors();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_TRUE(chooseInCell(w, QStringLiteral("dw_lf"), 1, QStringLiteral("fds_xmbm"), QStringLiteral("东苑")));
    ASSERT_TRUE(chooseInCell(w, QStringLiteral("dw_lf"), 1, QStringLiteral("fds_fcbm"), QStringLiteral("201")));
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_lf"), 1, QStringLiteral("fds_lfrmc"), QStringLiteral("孙四")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select fds_xmbm || '|' || fds_fcbm from tb_ba_lfdjb where fds_lfrmc = '孙四'"),
              QStringLiteral("001002|001002001001"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(VisitorsDb, ThePickedPersonBringsRoomAndProjectUnlessCancelledOrTheFormIsReadOnly)
{
    w_gz_bawh *w = openVisitors();
    ASSERT_TRUE(w);
    bool opened = false;
    auto pick = [&](const char *name, bool moved = false) {
        opened = false;
        responder.onWindow(QStringLiteral("w_zl_rz_khxz"), [this, &opened, name, moved](ui::Window *p) {
            opened = true;
            if (!name) {
                ASSERT_TRUE(click(p, QStringLiteral("cb_2")));
                return;
            }
            type(p, QStringLiteral("sle_1"), QString::fromUtf8(name));
            ASSERT_TRUE(click(p, QStringLiteral("cb_3")));
            auto *list = control<ui::DwControl>(p, QStringLiteral("dw_1"));
            ASSERT_TRUE(list && list->rowCount() > 0);
            list->setRow(1);
            // Moved out meanwhile, at another workstation.
            if (moved)
                execute("update tb_zl_rzdjb set fdb_scbs = 1 where fds_khbm = ?", {list->getItemString(1, QStringLiteral("fds_khbm"))});
            ASSERT_TRUE(click(p, QStringLiteral("cb_1")));
        });
        w->dw_lf->pressButton(QStringLiteral("b_fds_khbm"), 1);
        processEvents();
    };
    // The blank, read-only form of the first entry opens no picker.
    pick("王一");
    EXPECT_FALSE(opened);
    responder.clear();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    struct Case { const char *name; bool moved; const char *after; };
    const Case cases[] = {
        {nullptr, false, "||"},                                      // cancelled: unchanged
        {"王一", false, "001001|001001001002|KH00100001"},           // two registrations: the owner's room
        {"钱三", true, "||KH00100003"},                              // no live registration: no room, no project
    };
    for (const Case &c : cases) {
        pick(c.name, c.moved);
        EXPECT_TRUE(opened);
        EXPECT_EQ(values(w), QString::fromLatin1(c.after)) << (c.name ? c.name : "cancelled");
    }
    EXPECT_TRUE(usable(w, "m_operation_save"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(VisitorsDb, TheRefreshListsTheVisitsFromTheFirstDaysMidnightToTheMidnightAfterTheLast)
{
    addVisit(QStringLiteral("00120100531001"), QStringLiteral("五月"), QDateTime(QDate(2010, 5, 31), QTime(23, 59)));
    addVisit(QStringLiteral("00120100601001"), QStringLiteral("月初"), QDateTime(QDate(2010, 6, 1), QTime(0, 0)));
    addVisit(QStringLiteral("00120100630001"), QStringLiteral("月末"), QDateTime(QDate(2010, 6, 30), QTime(23, 59)));
    addVisit(QStringLiteral("00220100701001"), QStringLiteral("零点"), QDateTime(QDate(2010, 7, 1), QTime(0, 0)));
    addVisit(QStringLiteral("00120100701002"), QStringLiteral("七月"), QDateTime(QDate(2010, 7, 1), QTime(0, 1)));
    w_gz_bawh *w = openVisitors();
    ASSERT_TRUE(w);
    auto listed = [w] {
        QStringList names;
        for (int r = 1; r <= w->dw_7->rowCount(); ++r)
            names << w->dw_7->getItemString(r, QStringLiteral("fds_lfrmc"));
        names.sort();
        return names.join(QLatin1Char(' '));
    };
    struct Case { const char *name; QDate from; QDate to; const char *listed; };
    const Case cases[] = {
        {"June", QDate(2010, 6, 1), QDate(2010, 6, 30), "月初 月末 零点"},
        {"one day", QDate(2010, 7, 1), QDate(2010, 7, 1), "七月 零点"},
        {"cancelled", QDate(), QDate(), "七月 五月 月初 月末 零点"},
        {"nothing found", QDate(2011, 1, 1), QDate(2011, 1, 31), ""},
    };
    for (const Case &c : cases) {
        refresh(w, c.from, c.to);
        const QStringList expected = QString::fromUtf8(c.listed).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList sorted = expected;
        sorted.sort();
        EXPECT_EQ(listed(), sorted.join(QLatin1Char(' '))) << c.name;
        // The first visit listed is in the form, or one blank row when none is.
        ASSERT_EQ(w->dw_lf->rowCount(), 1) << c.name;
        EXPECT_EQ(w->dw_lf->getItemString(1, QStringLiteral("fds_djbm")),
                  w->dw_7->rowCount() ? w->dw_7->getItemString(1, QStringLiteral("fds_djbm")) : QString())
            << c.name;
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
