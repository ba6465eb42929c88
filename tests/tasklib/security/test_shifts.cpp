// The shifts of the duty posts on the rota page: the lines checked in line order, their codes
// drawn in one save, and the delete refused while a rota line uses the shift.
#include "tasklib/SecurityFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class ShiftsDb : public SecurityDb {
protected:
    void SetUp() override
    {
        SecurityDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0), "
                "('040902', '040', '西门', 0)");
    }

    w_gz_bawh *openShifts()
    {
        w_gz_bawh *w = openSheet();
        if (!w)
            return nullptr;
        w->tab_1->selectTab(2);
        processEvents();
        EXPECT_TRUE(click(w, QStringLiteral("rb_2")));
        EXPECT_EQ(w->idw_tab, w->dw_bc);
        return w;
    }

    struct Line { const char *post; const char *name; const char *start; const char *end; };
    void addLines(w_gz_bawh *w, std::initializer_list<Line> lines)
    {
        for (const Line &l : lines) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            const int row = w->dw_bc->rowCount();
            if (*l.post)
                typeCell(w->dw_bc, row, QStringLiteral("fds_zdbm"), QString::fromUtf8(l.post));
            typeCell(w->dw_bc, row, QStringLiteral("fds_bcmc"), QString::fromUtf8(l.name));
            typeCell(w->dw_bc, row, QStringLiteral("fdd_kssj"), QString::fromLatin1(l.start));
            typeCell(w->dw_bc, row, QStringLiteral("fdd_jssj"), QString::fromLatin1(l.end));
        }
    }

    int save(w_gz_bawh *w, const char *message = nullptr)
    {
        if (message)
            responder.answer(1, QString::fromUtf8(message));
        vq::message().DoubleParm = -1;
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        return int(vq::message().DoubleParm);
    }
};

TEST_F(ShiftsDb, LinesAreCheckedInLineOrderAndNewOnesNumberedTogether)
{
    execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc) values ('00100007', '040901', '旧班'), "
            "('00200009', '040901', '外点')");
    w_gz_bawh *w = openShifts();
    ASSERT_TRUE(w);
    addLines(w, {{"东门", "早班", "08:00", "08:00"}, {"东门", "夜班", "22:00", "06:00"}, {"西门", "夜班", "22:00", "06:00"},
                 {"西门", "中班", "12:00", "18:00"}, {"东门", "夜班", "09:00", "17:00"}});
    struct Step { int row; const char *column; const char *text; const char *message; };
    const Step steps[] = {
        {0, nullptr, nullptr, "第2行与第5行岗位和班次重复!"},
        {5, "fds_bcmc", "白班", nullptr},
        {5, "fdd_kssj", "00:00", "请输入开始时间"},
        {5, "fdd_kssj", "09:00", nullptr},
        {5, "fdd_jssj", "00:00", "请输入结束时间"},
    };
    for (const Step &s : steps) {
        if (s.column)
            typeCell(w->dw_bc, s.row, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        if (!s.message)
            continue;
        EXPECT_EQ(save(w, s.message), 3) << s.message;
        EXPECT_EQ(stored("select count(*) from tb_ba_bcwhb"), QStringLiteral("2")) << s.message;
        EXPECT_EQ(w->dw_bc->getItemString(1, QStringLiteral("fds_bcbm")), QString()) << s.message;
    }
    typeCell(w->dw_bc, 5, QStringLiteral("fdd_jssj"), QStringLiteral("17:00"));
    ASSERT_EQ(save(w), 0);
    // In line order after the highest of the business point; the over-midnight shift as typed.
    QStringList codes;
    for (int r = 1; r <= 5; ++r)
        codes << stored("select fds_bcbm from tb_ba_bcwhb where fds_zdbm = ? and fds_bcmc = ?",
                        {w->dw_bc->getItemString(r, QStringLiteral("fds_zdbm")), w->dw_bc->getItemString(r, QStringLiteral("fds_bcmc"))});
    EXPECT_EQ(codes, (QStringList{QStringLiteral("00100008"), QStringLiteral("00100009"), QStringLiteral("00100010"),
                                  QStringLiteral("00100011"), QStringLiteral("00100012")}));
    const QDateTime start = reader().selectValue(QStringLiteral("select fdd_kssj from tb_ba_bcwhb where fds_bcbm = '00100009'")).toDateTime();
    const QDateTime end = reader().selectValue(QStringLiteral("select fdd_jssj from tb_ba_bcwhb where fds_bcbm = '00100009'")).toDateTime();
    EXPECT_EQ(start.time().toString(QStringLiteral("hh:mm")) + QLatin1Char('-') + end.time().toString(QStringLiteral("hh:mm")),
              QStringLiteral("22:00-06:00"));
    EXPECT_EQ(stored("select fds_czybm || '/' || fds_ywdbm from tb_ba_bcwhb where fds_bcbm = '00100012'"), QStringLiteral("00000009/001"));
    EXPECT_TRUE(w->dw_bc->readOnly());
    EXPECT_FALSE(usable(w, "m_operation_save"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ShiftsDb, TheFirstRepeatIsNamedFromItsEarlierLineAndAStopWritesNothing)
{
    w_gz_bawh *w = openShifts();
    ASSERT_TRUE(w);
    addLines(w, {{"东门", "甲", "08:00", "16:00"}, {"东门", "乙", "16:00", "23:00"}, {"东门", "甲", "08:00", "16:00"},
                 {"东门", "甲", "08:00", "16:00"}});
    EXPECT_EQ(save(w, "第1行与第3行岗位和班次重复!"), 3);
    // Lines 3 and 4 made distinct, line 3 without its post: the stop at line 3 writes lines 1 and 2 neither.
    typeCell(w->dw_bc, 4, QStringLiteral("fds_bcmc"), QStringLiteral("丁"));
    w->dw_bc->setItem(3, QStringLiteral("fds_zdbm"), QString());
    EXPECT_EQ(save(w, "请选择岗位"), 3);
    EXPECT_EQ(w->dw_bc->getColumnName(), QStringLiteral("fds_zdbm"));
    typeCell(w->dw_bc, 3, QStringLiteral("fds_zdbm"), QStringLiteral("西门"));
    w->dw_bc->setItem(3, QStringLiteral("fds_bcmc"), QString());
    EXPECT_EQ(save(w, "请输入班次名称"), 3);
    EXPECT_EQ(stored("select count(*) from tb_ba_bcwhb"), QStringLiteral("0"));
    // An untouched line appended last stops the save at its post.
    typeCell(w->dw_bc, 3, QStringLiteral("fds_bcmc"), QStringLiteral("甲"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(save(w, "请选择岗位"), 3);
    w->dw_bc->deleteRow(5);
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select count(*) from tb_ba_bcwhb where fds_bcmc = '甲'"), QStringLiteral("2"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ShiftsDb, AShiftARotaUsesStaysAndADeleteKeepsTheEditsOfTheLineMovingUp)
{
    execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc, fdd_kssj, fdd_jssj) values "
            "('00100001', '040901', '早班', ?, ?), ('00100002', '040901', '夜班', ?, ?), ('00100003', '040902', '夜班', ?, ?)",
            {QDateTime(QDate(2000, 1, 1), QTime(8, 0)), QDateTime(QDate(2000, 1, 1), QTime(16, 0)),
             QDateTime(QDate(2000, 1, 1), QTime(22, 0)), QDateTime(QDate(2000, 1, 1), QTime(6, 0)),
             QDateTime(QDate(2000, 1, 1), QTime(22, 0)), QDateTime(QDate(2000, 1, 1), QTime(6, 0))});
    execute("insert into tb_ba_bapbb (fds_pbbm, fds_bcbm, fdn_lhts, fds_ywdbm) values ('00120240101001', '00100001', 1, '001')");
    w_gz_bawh *w = openShifts();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_bc->rowCount(), 3);
    const auto rowOf = [w](const char *code) {
        for (int r = 1; r <= w->dw_bc->rowCount(); ++r)
            if (w->dw_bc->getItemString(r, QStringLiteral("fds_bcbm")) == QLatin1String(code))
                return r;
        return 0;
    };
    w->dw_bc->setRow(rowOf("00100001"));
    responder.answer(1, QStringLiteral("该班次在排班表中已经被使用,不能删除!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_ba_bcwhb"), QStringLiteral("3"));

    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    const int moving = rowOf("00100003");
    typeCell(w->dw_bc, moving, QStringLiteral("fds_bcmc"), QStringLiteral("晚班"));
    const int gone = rowOf("00100002");
    ASSERT_EQ(gone + 1, moving);
    w->dw_bc->setRow(gone);
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_ba_bcwhb"), QStringLiteral("2"));
    ASSERT_EQ(w->dw_bc->rowCount(), 2);
    EXPECT_EQ(w->dw_bc->getItemString(gone, QStringLiteral("fds_bcmc")), QStringLiteral("晚班"));
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_bcmc from tb_ba_bcwhb where fds_bcbm = '00100003'"), QStringLiteral("晚班"));
    EXPECT_EQ(stored("select count(*) from tb_ba_bcwhb"), QStringLiteral("2"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
