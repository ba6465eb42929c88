// The patrol page: a new patrol's checklist from the live patrol items, the post's shifts, the
// header's checks, patrol numbers and row codes, editing a stored patrol over form and checklist,
// and deleting a whole patrol, read back through a second connection.
#include "tasklib/SecurityFixture.h"

#include "support/OtherWorkstation.h"

#include "fun/transactions/f_getsysdate.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class PatrolsDb : public SecurityDb {
protected:
    void SetUp() override
    {
        SecurityDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0), "
                "('040902', '040', '西门', 0), ('041900', '041', '旧项', 1)");
        execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc) values ('00100001', '040901', '早班'), "
                "('00100002', '040901', '晚班')");
        addGuard(QStringLiteral("00100001"), QStringLiteral("张三"));
        addGuard(QStringLiteral("00100002"), QStringLiteral("走了"), 1);
    }

    void addItems(int count)
    {
        for (int i = 1; i <= count; ++i)
            execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values (?, '041', ?, 0)",
                    {QStringLiteral("0410%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("项目%1").arg(i)});
    }

    // A stored patrol of `lines` rows, the row codes `code` + 01, 02 ...
    void addPatrol(const QString &number, const QString &code, int lines, const QString &guard = QStringLiteral("张三"))
    {
        for (int i = 1; i <= lines; ++i)
            execute("insert into tb_ba_baxlb (fds_xlbm, fds_xh, fds_zdbm, fds_bcbm, fds_zbry, fdd_dbsj, fdd_xlsj, fds_xcxm, "
                    "fds_xcqk, fds_ywdbm, fds_czybm) values (?, ?, '040901', '00100001', ?, ?, ?, ?, '正常', ?, '99999999')",
                    {code + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), number, guard,
                     QDateTime(QDate(2010, 6, 1), QTime(0, 0)), QDateTime(QDate(2010, 6, 1), QTime(9, 30)),
                     QStringLiteral("项目%1").arg(i), number.left(3)});
    }

    w_gz_bawh *openPatrols()
    {
        w_gz_bawh *w = openSheet();
        if (!w)
            return nullptr;
        w->tab_1->selectTab(3);
        processEvents();
        EXPECT_EQ(w->idw_tab, w->dw_xl);
        day = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
        return w;
    }

    int save(w_gz_bawh *w)
    {
        vq::message().DoubleParm = -1;
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        return int(vq::message().DoubleParm);
    }

    // A new patrol at 东门, 早班, by 张三, saved.
    void patrol(w_gz_bawh *w)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_xl, 1, QStringLiteral("fds_zdbm"), QStringLiteral("东门"));
        typeCell(w->dw_xl, 1, QStringLiteral("fds_bcbm"), QStringLiteral("早班"));
        typeCell(w->dw_xl, 1, QStringLiteral("fds_zbry"), QStringLiteral("张三"));
        ASSERT_EQ(save(w), 0);
    }

    void choose(w_gz_bawh *w, int row)
    {
        w->dw_5->setRow(row);
        processEvents();
    }

    QStringList column(ui::DwControl *dw, const char *name)
    {
        QStringList values;
        for (int r = 1; r <= dw->rowCount(); ++r)
            values << dw->getItemString(r, QString::fromLatin1(name));
        return values;
    }

    QString day;
};

TEST_F(PatrolsDb, ANewPatrolListsTheLiveItemsAndIsCheckedAndStoredRowByRow)
{
    w_gz_bawh *w = openPatrols();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_xl->rowCount(), 1);
    EXPECT_TRUE(w->dw_xl->readOnly());
    // No live item: nothing starts.
    responder.answer(1, QStringLiteral("请先维护巡逻项目"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_TRUE(w->dw_xl->readOnly());
    EXPECT_EQ(w->dw_xm->rowCount(), 0);
    EXPECT_EQ(responder.pending(), 0);

    addItems(2);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(column(w->dw_xm, "fds_xcxm"), (QStringList{QStringLiteral("项目1"), QStringLiteral("项目2")}));
    EXPECT_FALSE(w->dw_xl->readOnly());
    EXPECT_FALSE(w->dw_xm->readOnly());
    EXPECT_EQ(w->dw_xl->getColumnName(), QStringLiteral("fds_zdbm"));
    EXPECT_EQ(w->dw_xl->getItemDateTime(1, QStringLiteral("fdd_dbsj")), f_getsysdate());
    EXPECT_EQ(w->dw_xl->getItemDateTime(1, QStringLiteral("fdd_xlsj")).date(), f_getsysdate().date());
    EXPECT_FALSE(usable(w, "m_operation_modify"));
    EXPECT_FALSE(usable(w, "m_operation_del"));
    // Only live guards are offered.
    dw::DataStore *guards = nullptr;
    w->dw_xl->dataStore()->getChild(QStringLiteral("fds_zbry"), guards);
    ASSERT_TRUE(guards);
    EXPECT_EQ(guards->rowCount(), 1);

    // A post without shifts is refused and emptied; one with shifts narrows the shift list to them.
    responder.answer(1, QStringLiteral("该岗位尚未设置班次!"));
    typeCell(w->dw_xl, 1, QStringLiteral("fds_zdbm"), QStringLiteral("西门"));
    EXPECT_EQ(w->dw_xl->getItemString(1, QStringLiteral("fds_zdbm")), QString());
    EXPECT_EQ(responder.pending(), 0);
    typeCell(w->dw_xl, 1, QStringLiteral("fds_zdbm"), QStringLiteral("东门"));
    EXPECT_EQ(w->dw_xl->getItemString(1, QStringLiteral("fds_zdbm")), QStringLiteral("040901"));
    dw::DataStore *shifts = nullptr;
    w->dw_xl->dataStore()->getChild(QStringLiteral("fds_bcbm"), shifts);
    ASSERT_TRUE(shifts);
    EXPECT_EQ(shifts->rowCount(), 2);

    // The header's checks in their order, each stopping the save at its field.
    struct Check { const char *column; const char *value; const char *text; const char *next; };
    const Check checks[] = {
        {"fds_bcbm", "早班", "请选择班次!", nullptr},
        {"fds_zbry", "张三", "请选择值班人员!", nullptr},
        {"fdd_dbsj", "2010-06-01 08:00", "请输入当班时间!", "1900-01-01 00:00"},
        {"fdd_xlsj", "2010-06-01 09:30", "请输入巡逻时间!", nullptr},
    };
    for (const Check &c : checks) {
        const QString name = QString::fromLatin1(c.column);
        if (c.next)
            typeCell(w->dw_xl, 1, name, QString::fromUtf8(c.next));
        else if (name.startsWith(QLatin1String("fdd_")))
            w->dw_xl->setItem(1, name, QVariant());
        responder.answer(1, QString::fromUtf8(c.text));
        EXPECT_EQ(save(w), 3) << c.text;
        EXPECT_EQ(w->dw_xl->getColumnName(), name) << c.text;
        EXPECT_EQ(responder.pending(), 0) << c.text;
        typeCell(w->dw_xl, 1, name, QString::fromUtf8(c.value));
    }
    EXPECT_EQ(stored("select count(*) from tb_ba_baxlb"), QStringLiteral("0"));
    typeCell(w->dw_xm, 2, QStringLiteral("fds_xcqk"), QStringLiteral("门未锁"));
    ASSERT_EQ(save(w), 0);
    const QString stamps = QStringLiteral("|001|") + gs_czybm;
    EXPECT_EQ(rows(QStringLiteral("select fds_xlbm, fds_xh, fds_zdbm, fds_bcbm, fds_zbry, fds_xcxm, fds_xcqk, fds_ywdbm, fds_czybm "
                                  "from tb_ba_baxlb order by fds_xlbm")),
              (QStringList{day + QStringLiteral("01|001001|040901|00100001|张三|项目1|") + stamps,
                           day + QStringLiteral("02|001001|040901|00100001|张三|项目2|门未锁") + stamps}));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fdd_dbsj from tb_ba_baxlb where fds_xlbm = ?"), {day + QStringLiteral("02")}).toDateTime(),
              QDateTime(QDate(2010, 6, 1), QTime(8, 0)));
    // The saved patrol closes the list, read-only with its checklist.
    ASSERT_EQ(w->dw_5->rowCount(), 1);
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("fds_xh")), QStringLiteral("001001"));
    EXPECT_TRUE(w->dw_xl->readOnly());
    EXPECT_TRUE(w->dw_xm->readOnly());
    EXPECT_TRUE(usable(w, "m_operation_del"));
    EXPECT_FALSE(usable(w, "m_operation_save"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PatrolsDb, PatrolNumbersRunPerSiteAndRowCodesPerSiteAndDay)
{
    addItems(5);
    w_gz_bawh *w = openPatrols();
    ASSERT_TRUE(w);
    struct Case { const char *arrange; const char *number; const char *first; const char *last; const char *refused; };
    const Case cases[] = {
        {nullptr, "001001", "01", "05", nullptr},
        {"001009", "001010", "06", "10", nullptr},
        {"002050", "001011", "11", "15", nullptr},
        {"001999", nullptr, nullptr, nullptr, "编码已用完，不能再增加记录！"},
    };
    for (const Case &c : cases) {
        if (c.arrange) {
            // Another day's patrol of that number, or another site's.
            const QString number = QString::fromLatin1(c.arrange);
            addPatrol(number, number.left(3) + QStringLiteral("201001") + number.right(2), 1);
        }
        const QString before = stored("select count(*) from tb_ba_baxlb");
        if (c.refused)
            responder.answer(1, QString::fromUtf8(c.refused));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_xl, 1, QStringLiteral("fds_zdbm"), QStringLiteral("东门"));
        typeCell(w->dw_xl, 1, QStringLiteral("fds_bcbm"), QStringLiteral("早班"));
        typeCell(w->dw_xl, 1, QStringLiteral("fds_zbry"), QStringLiteral("张三"));
        if (c.refused) {
            EXPECT_EQ(save(w), 3);
            EXPECT_EQ(stored("select count(*) from tb_ba_baxlb"), before);
            EXPECT_EQ(responder.pending(), 0);
            continue;
        }
        ASSERT_EQ(save(w), 0) << c.number;
        EXPECT_EQ(stored("select min(fds_xlbm) || '/' || max(fds_xlbm) || '/' || count(*) from tb_ba_baxlb where fds_xh = ?",
                         {QString::fromLatin1(c.number)}),
                  day + QString::fromLatin1(c.first) + QLatin1Char('/') + day + QString::fromLatin1(c.last) + QStringLiteral("/5"));
        EXPECT_EQ(w->dw_xl->getItemString(1, QStringLiteral("fds_xh")), QString::fromLatin1(c.number));
    }
    // 99 rows a day: a patrol that would pass the 99th stores nothing.
    execute("delete from tb_ba_baxlb where fds_xh = '001999'");
    execute("update tb_ba_baxlb set fds_xlbm = ? where fds_xlbm = ?", {day + QStringLiteral("96"), day + QStringLiteral("15")});
    const QString before = stored("select count(*) from tb_ba_baxlb");
    // No: the refused patrol is dropped for a new one.
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_xl, 1, QStringLiteral("fds_zdbm"), QStringLiteral("东门"));
    typeCell(w->dw_xl, 1, QStringLiteral("fds_bcbm"), QStringLiteral("早班"));
    typeCell(w->dw_xl, 1, QStringLiteral("fds_zbry"), QStringLiteral("张三"));
    responder.answer(1, QStringLiteral("编码已用完，不能再增加记录！"));
    EXPECT_EQ(save(w), 3);
    EXPECT_EQ(stored("select count(*) from tb_ba_baxlb"), before);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PatrolsDb, EditingAStoredPatrolRewritesItsRowsHeaderOnlyWhenTheHeaderChanged)
{
    addItems(3);
    addPatrol(QStringLiteral("001001"), QStringLiteral("00120100601"), 3);
    addPatrol(QStringLiteral("001002"), QStringLiteral("00120100602"), 2, QStringLiteral("走了"));
    w_gz_bawh *w = openPatrols();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_5->rowCount(), 0);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_5->rowCount(), 2);
    const int first = w->dw_5->getItemString(1, QStringLiteral("fds_xh")) == QLatin1String("001001") ? 1 : 2;
    choose(w, 3 - first);
    choose(w, first);
    EXPECT_EQ(w->dw_xl->getItemString(1, QStringLiteral("fds_xh")), QStringLiteral("001001"));
    EXPECT_EQ(w->dw_xm->rowCount(), 3);
    EXPECT_TRUE(w->dw_xl->readOnly());
    EXPECT_TRUE(w->dw_xm->readOnly());
    // 修改数据 opens and closes form and checklist together.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_FALSE(w->dw_xl->readOnly());
    EXPECT_FALSE(w->dw_xm->readOnly());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_TRUE(w->dw_xl->readOnly());
    EXPECT_TRUE(w->dw_xm->readOnly());

    // A situation alone: the rows keep their header and stamps.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_xm, 1, QStringLiteral("fds_xcqk"), QStringLiteral("有积水"));
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(stored("select count(*) from tb_ba_baxlb where fds_xh = '001001' and fds_czybm = '99999999'"), QStringLiteral("3"));
    EXPECT_EQ(stored("select count(*) from tb_ba_baxlb where fds_xcqk = '有积水'"), QStringLiteral("1"));
    EXPECT_TRUE(w->dw_xm->readOnly());
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());

    // The header changed: every row of the patrol takes it and the operator's stamps, numbers kept;
    // the list row shows it in its place, still current.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_xl, 1, QStringLiteral("fds_bcbm"), QStringLiteral("晚班"));
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(stored("select count(*) from tb_ba_baxlb where fds_xh = '001001' and fds_bcbm = '00100002' and fds_czybm = ? "
                     "and fds_ywdbm = '001' and fds_xlbm like '00120100601%'",
                     {gs_czybm}),
              QStringLiteral("3"));
    EXPECT_EQ(stored("select count(*) from tb_ba_baxlb where fds_xh = '001002' and fds_bcbm = '00100001'"), QStringLiteral("2"));
    ASSERT_EQ(w->dw_5->rowCount(), 2);
    EXPECT_EQ(w->dw_5->getRow(), first);
    EXPECT_EQ(w->dw_5->getItemString(first, QStringLiteral("fds_bcbm")), QStringLiteral("00100002"));
    EXPECT_EQ(w->dw_5->getItemString(first, QStringLiteral("fds_xh")), QStringLiteral("001001"));

    // Another patrol chosen while edits are pending asks first; No drops them.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_xm, 1, QStringLiteral("fds_xcqk"), QStringLiteral("不存"));
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    choose(w, 3 - first);
    EXPECT_EQ(w->dw_xl->getItemString(1, QStringLiteral("fds_xh")), QStringLiteral("001002"));
    EXPECT_EQ(w->dw_xl->getItemString(1, QStringLiteral("fds_zbry")), QStringLiteral("走了"));
    EXPECT_TRUE(w->dw_xm->readOnly());
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    EXPECT_EQ(stored("select count(*) from tb_ba_baxlb where fds_xcqk = '不存'"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PatrolsDb, ADeleteTakesTheWholePatrolAndShowsTheListsFirst)
{
    addItems(2);
    addPatrol(QStringLiteral("001001"), QStringLiteral("00120100601"), 2);
    addPatrol(QStringLiteral("001002"), QStringLiteral("00120100602"), 2);
    w_gz_bawh *w = openPatrols();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_5->rowCount(), 2);
    choose(w, 2);
    const QString second = w->dw_xl->getItemString(1, QStringLiteral("fds_xh"));
    const QString other = second == QLatin1String("001001") ? QStringLiteral("001002") : QStringLiteral("001001");
    struct Step { const char *name; int answer; const char *stored; int listed; bool shown; };
    const Step steps[] = {
        {"No", 2, "4", 2, true},
        {"Yes", 1, "2", 1, true},
        {"the only patrol", 1, "0", 0, false},
    };
    for (const Step &s : steps) {
        responder.answer(s.answer, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del"))) << s.name;
        EXPECT_EQ(stored("select count(*) from tb_ba_baxlb"), QString::fromLatin1(s.stored)) << s.name;
        EXPECT_EQ(w->dw_5->rowCount(), s.listed) << s.name;
        ASSERT_EQ(w->dw_xl->rowCount(), 1) << s.name;
        EXPECT_EQ(w->dw_xm->rowCount(), s.shown ? 2 : 0) << s.name;
        if (s.answer == 1 && s.shown) {
            EXPECT_EQ(w->dw_xl->getItemString(1, QStringLiteral("fds_xh")), other) << s.name;
        }
        EXPECT_EQ(responder.pending(), 0) << s.name;
    }
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(usable(w, n)) << n;
    // A patrol never saved goes from the page alone, with its checklist; a blank row shows.
    const int beeps = responder.beeps();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    // A new patrol leaves 删除记录 off: the sheet's event is what the item would send.
    w->trigger(QStringLiteral("ue_action_del"));
    ASSERT_EQ(w->dw_xl->rowCount(), 1);
    EXPECT_EQ(w->dw_xl->getItemString(1, QStringLiteral("fds_xh")), QString());
    EXPECT_TRUE(w->dw_xl->readOnly());
    EXPECT_EQ(w->dw_xm->rowCount(), 0);
    EXPECT_EQ(responder.beeps(), beeps + 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PatrolsDb, ANewPatrolOverPendingChangesKeepsDropsOrSavesThem)
{
    addItems(1);
    w_gz_bawh *w = openPatrols();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_xm, 1, QStringLiteral("fds_xcqk"), QStringLiteral("甲"));
    struct Step { int answer; const char *also; const char *situation; };
    const Step steps[] = {
        {3, nullptr, "甲"},                 // Cancel
        {1, "请选择岗位!", "甲"},           // Yes, and the save refused
        {2, nullptr, ""},                   // No: a fresh patrol, its defaults counting as changes
        {1, "请选择岗位!", ""},
    };
    for (const Step &s : steps) {
        responder.answer(s.answer, QStringLiteral("数据已更改,是否保存"));
        if (s.also)
            responder.answer(1, QString::fromUtf8(s.also));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_EQ(w->dw_xm->getItemString(1, QStringLiteral("fds_xcqk")), QString::fromUtf8(s.situation)) << s.answer;
        EXPECT_EQ(responder.pending(), 0) << s.answer;
    }
    EXPECT_EQ(stored("select count(*) from tb_ba_baxlb"), QStringLiteral("0"));
}

TEST_F(PatrolsDb, TwoWorkstationsSavingNewPatrolsAtOnceBothStoreWithDistinctNumbers)
{
    addItems(2);
    w_gz_bawh *w = openPatrols();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_xl, 1, QStringLiteral("fds_zdbm"), QStringLiteral("东门"));
    typeCell(w->dw_xl, 1, QStringLiteral("fds_bcbm"), QStringLiteral("早班"));
    typeCell(w->dw_xl, 1, QStringLiteral("fds_zbry"), QStringLiteral("张三"));
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    const QString code = day;
    OtherWorkstation theirs(*other, [code](Transaction &t) {
        for (const char *tail : {"01", "02"})
            if (t.execute("insert into tb_ba_baxlb (fds_xlbm, fds_xh, fds_zbry, fds_ywdbm) values (?, '001001', '别台', '001')",
                          {code + QString::fromLatin1(tail)}) != 0)
                return false;
        return true;
    });
    int inserts = 0;
    theirs.releaseAtInsert(w->dw_xm, inserts);
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(theirs.finish(), 0);
    // PostgreSQL refuses the first attempt on the other's row code; SQLite lets the save wait for its lock.
    EXPECT_EQ(inserts, testDbms() == Dbms::PostgreSQL ? 3 : 2);
    EXPECT_EQ(rows(QStringLiteral("select fds_xlbm, fds_xh, fds_zbry from tb_ba_baxlb order by fds_xlbm")),
              (QStringList{day + QStringLiteral("01|001001|别台"), day + QStringLiteral("02|001001|别台"),
                           day + QStringLiteral("03|001002|张三"), day + QStringLiteral("04|001002|张三")}));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
