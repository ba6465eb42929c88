// The equipment register opened from the main menu: its tree by category, the pages and kinds that
// set the mode, the month the record lists show, the menu state per mode, and the record delete.
#include "tasklib/EquipmentFixture.h"

#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

TEST(EquipmentMonth, RunsFromTheFirstOfTheMonthToTheFirstOfTheNext)
{
    struct Case { QDate today; QDate start; QDate end; };
    const Case cases[] = {
        {QDate(2024, 12, 5), QDate(2024, 12, 1), QDate(2025, 1, 1)},
        {QDate(2024, 3, 31), QDate(2024, 3, 1), QDate(2024, 4, 1)},
        {QDate(2024, 2, 29), QDate(2024, 2, 1), QDate(2024, 3, 1)},
        {QDate(2025, 1, 1), QDate(2025, 1, 1), QDate(2025, 2, 1)},
    };
    for (const Case &c : cases) {
        const MonthWindow m = monthWindow(c.today);
        EXPECT_EQ(m.start, c.start) << c.today.toString().toStdString();
        EXPECT_EQ(m.end, c.end) << c.today.toString().toStdString();
    }
}

class EquipmentRegisterDb : public EquipmentDb {
protected:
    // A record of `table` for the equipment, its code column first and its date column set.
    void addRecord(const QString &mode, const QString &code, const QString &equipment, const QVariant &date)
    {
        const QString table = w_gz_sbwh::recordTable(mode);
        static const QHash<QString, QString> keys = {{"byjh", "fds_bybm"}, {"byjl", "fds_jlbm"}, {"byjc", "fds_jcbm"},
                                                     {"yxsj", "fds_jlbm"}, {"gzsj", "fds_jlbm"}, {"sbwx", "fds_wxbm"}};
        execute(QStringLiteral("insert into %1 (%2, fds_sbbm, %3) values (?, ?, ?)").arg(table, keys.value(mode), w_gz_sbwh::dateColumn(mode)),
                {code, equipment, date});
    }
    // Makes every delete of `table` fail.
    void refuseDeletes(const QString &table)
    {
        if (testDbms() == Dbms::SQLite) {
            execute(QStringLiteral("create trigger %1_refuse before delete on %1 begin select raise(abort, 'refused'); end").arg(table));
        } else {
            execute(QStringLiteral("create function %1_refuse() returns trigger language plpgsql as "
                                   "'begin raise exception ''refused''; end'").arg(table));
            execute(QStringLiteral("create trigger %1_refuse before delete on %1 for each row execute function %1_refuse()").arg(table));
        }
    }
    static void page(w_gz_sbwh *w, int index)
    {
        w->tab_1->selectTab(index);
        processEvents();
    }
    static void click(ui::RadioButton *rb)
    {
        rb->click();
        processEvents();
    }
};

TEST_F(EquipmentRegisterDb, OpensOnTheFilePageWithRightsAndHiddenItems)
{
    struct Case { const char *name; QStringList rights; bool add; bool del; };
    const Case cases[] = {
        {"all rights", allRights(), true, true},
        {"no add", {QStringLiteral("06_01_01"), QStringLiteral("06_01_05")}, false, true},
    };
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w_gz_sbwh *w = openSheet(c.rights);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->title(), QStringLiteral("设备管理"));
        EXPECT_EQ(w->tab_1->selectedTab(), 1);
        EXPECT_EQ(w->is_cs, QStringLiteral("sbda"));
        EXPECT_TRUE(w->is_sbbm.isEmpty());
        EXPECT_EQ(w->idw_dw, w->dw_sbzl);
        EXPECT_EQ(w->dw_sbzl->rowCount(), 0);
        EXPECT_TRUE(w->dw_sbzl->readOnly());
        for (const char *n : {"m_operation_reselectrow", "m_operation_addcopy", "m_move_first", "m_move_prior", "m_move_next",
                              "m_move_last", "m_operation_save", "m_operation_print"}) {
            EXPECT_FALSE(item(w, n)->visible()) << n;
            EXPECT_FALSE(item(w, n)->toolbarItemVisible()) << n;
        }
        EXPECT_TRUE(item(w, "m_move")->visible());
        EXPECT_EQ(item(w, "m_operation_add")->visible(), c.add);
        EXPECT_EQ(menuState(w), QString(c.add ? "100" : "000"));
        // Rights come first: choosing equipment never turns on an item the operator does not hold.
        choose(w, QStringLiteral("001001"));
        EXPECT_EQ(w->is_sbbm, QStringLiteral("001001"));
        EXPECT_EQ(w->dw_sbzl->rowCount(), 1);
        EXPECT_EQ(menuState(w), QString(c.add ? "111" : "011"));
        page(w, 2);
        EXPECT_EQ(menuState(w), QString(c.add ? "100" : "000"));
        w->close();
        processEvents();
        closeAllWindows();
        execute("delete from user_power");
        execute("delete from mk_power");
        execute("delete from tb_gy_czyb where fds_czybm = '00000009'");
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRegisterDb, TheTreeListsTheSitesEquipmentByCategoryAndNumber)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("电梯"), QStringLiteral("大楼"), QStringLiteral("B-3"));
    addEquipment(QStringLiteral("001002"), QStringLiteral("水泵"), QStringLiteral("大楼"), QStringLiteral("B-1"));
    addEquipment(QStringLiteral("001003"), QStringLiteral("水泵"), QStringLiteral("大楼"), QStringLiteral("B-2"));
    addEquipment(QStringLiteral("001004"), QStringLiteral("门禁"), QStringLiteral("套户"));
    addEquipment(QStringLiteral("001005"), QStringLiteral("无类别"), QString());
    addEquipment(QStringLiteral("001006"), QStringLiteral("别的类别"), QStringLiteral("车库"));
    addEquipment(QStringLiteral("002001"), QStringLiteral("别处的泵"), QStringLiteral("项目"));
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(treeText(w), (QStringList{QStringLiteral("项目: "), QStringLiteral("大楼+: 水泵, 水泵, 电梯"), QStringLiteral("套户+: 门禁")}));
    ui::TreeViewItem root;
    w->tv_1->getItem(w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), root);
    EXPECT_EQ(root.label, QStringLiteral("设备资料"));

    // Two items of one name each make their own code current.
    for (const char *code : {"001003", "001002"}) {
        choose(w, QString::fromLatin1(code));
        EXPECT_EQ(w->is_sbbm, QString::fromLatin1(code));
        EXPECT_EQ(w->dw_sbzl->getItemString(1, QStringLiteral("fds_sbbm")), QString::fromLatin1(code));
    }
    // The root and a category change nothing.
    const long top = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
    for (long handle : {top, w->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, top)}) {
        w->tv_1->selectItem(handle);
        processEvents();
        EXPECT_EQ(w->is_sbbm, QStringLiteral("001002"));
        EXPECT_EQ(w->dw_sbzl->rowCount(), 1);
    }
    // A refresh rebuilds the tree from the table; the file page keeps its piece of equipment.
    execute("delete from tb_sb_sbdab where fds_sbbm = '001004'");
    press(w, "m_operation_refrash");
    EXPECT_EQ(treeText(w), (QStringList{QStringLiteral("项目: "), QStringLiteral("大楼+: 水泵, 水泵, 电梯"), QStringLiteral("套户: ")}));
    EXPECT_EQ(w->is_sbbm, QStringLiteral("001002"));
    EXPECT_EQ(w->dw_sbzl->rowCount(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRegisterDb, PagesAndKindsSetTheModeAndRetrieveOnlyWhatIsNotShown)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    addEquipment(QStringLiteral("001002"), QStringLiteral("电梯"), QStringLiteral("项目"));
    const QDateTime now = today();
    addRecord(QStringLiteral("byjh"), QStringLiteral("001001001"), QStringLiteral("001001"), now);
    addRecord(QStringLiteral("byjl"), QStringLiteral("001001001"), QStringLiteral("001001"), now);
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));

    struct Step { const char *name; int page; ui::RadioButton *rb; const char *mode; ui::DwControl *list;
                  const char *object; int rows; const char *menu; };
    const Step steps[] = {
        {"maintenance plans", 2, nullptr, "byjh", w->dw_sbbyg, "d_sb_byjhg", 1, "111"},
        {"maintenance records", 0, w->rb_2, "byjl", w->dw_sbbyg, "d_sb_byjlg", 1, "111"},
        {"checks: only the placeholder", 0, w->rb_3, "byjc", w->dw_sbbyg, "d_sb_byjcg", 1, "100"},
        {"running times", 3, nullptr, "yxsj", w->dw_sbyxg, "d_sb_yxsjg", 1, "100"},
        {"readings", 0, w->rb_5, "yxcs", w->dw_sbyxg, "d_sb_yxcsg", 1, "100"},
        {"faults", 0, w->rb_6, "gzsj", w->dw_sbyxg, "d_sb_gzsjg", 1, "100"},
        {"repairs", 4, nullptr, "sbwx", w->dw_sbwxg, "d_sb_sbwxg", 1, "100"},
        {"patrols", 5, nullptr, "xcjl", w->dw_xcjlg, "d_sb_xcjlg", 1, "100"},
        {"back on page 2: the kind still chosen", 2, nullptr, "byjc", w->dw_sbbyg, "d_sb_byjcg", 1, "100"},
        {"the file page", 1, nullptr, "sbda", w->dw_sbzl, "d_sb_sbdawh", 1, "111"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        if (s.page)
            page(w, s.page);
        else
            click(s.rb);
        ui::DwControl *list = s.list;
        EXPECT_EQ(w->is_cs, QString::fromLatin1(s.mode));
        EXPECT_EQ(w->idw_dw, list);
        EXPECT_EQ(list->dataObject(), QString::fromLatin1(s.object));
        EXPECT_EQ(list->rowCount(), s.rows);
        EXPECT_EQ(list->getItemString(1, QStringLiteral("fds_sbbm")), QStringLiteral("001001"));
        EXPECT_TRUE(list->readOnly());
        EXPECT_EQ(menuState(w), QString::fromLatin1(s.menu));
    }
    // The readings' button shows with its kind only; the readings' form keeps its own rows.
    page(w, 3);
    click(w->rb_5);
    EXPECT_TRUE(w->cb_2->isVisibleTo(w->tabpage_3));
    EXPECT_EQ(w->dw_sbyxf->rowCount(), 0);
    click(w->rb_4);
    EXPECT_FALSE(w->cb_2->isVisibleTo(w->tabpage_3));
    EXPECT_EQ(w->dw_sbyxf->rowCount(), w->dw_sbyxg->rowCount());

    // A page already showing the piece of equipment is not read again; another piece is.
    page(w, 2);
    addRecord(QStringLiteral("byjc"), QStringLiteral("001001001"), QStringLiteral("001001"), now);
    page(w, 1);
    page(w, 2);
    EXPECT_EQ(w->dw_sbbyg->getItemString(1, QStringLiteral("fds_jcbm")), QString());
    page(w, 1);
    choose(w, QStringLiteral("001002"));
    page(w, 2);
    EXPECT_EQ(w->dw_sbbyg->getItemString(1, QStringLiteral("fds_sbbm")), QStringLiteral("001002"));
    page(w, 1);
    choose(w, QStringLiteral("001001"));
    page(w, 2);
    EXPECT_EQ(w->dw_sbbyg->getItemString(1, QStringLiteral("fds_jcbm")), QStringLiteral("001001001"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRegisterDb, ListsShowTheServersMonthAndRefreshShowsTheWholeHistory)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    const MonthWindow m = monthWindow(today().date());
    struct Case { const char *code; QVariant date; bool inMonth; };
    const Case cases[] = {
        {"001001001", QDateTime(m.start, QTime(0, 0)), true},
        {"001001002", QDateTime(m.end.addDays(-1), QTime(23, 59)), true},
        {"001001003", QDateTime(m.end, QTime(0, 0)), false},
        {"001001004", QDateTime(m.start.addDays(-1), QTime(23, 59)), false},
        {"001001005", QVariant(), false},
    };
    for (const Case &c : cases)
        addRecord(QStringLiteral("sbwx"), QString::fromLatin1(c.code), QStringLiteral("001001"), c.date);
    addRecord(QStringLiteral("sbwx"), QStringLiteral("002001001"), QStringLiteral("002001"), QDateTime(m.start, QTime(8, 0)));
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));
    page(w, 4);
    auto codes = [w] {
        QStringList out;
        for (int r = 1; r <= w->dw_sbwxg->rowCount(); ++r)
            out << w->dw_sbwxg->getItemString(r, QStringLiteral("fds_wxbm"));
        out.sort();
        return out;
    };
    QStringList month, all;
    for (const Case &c : cases) {
        all << QString::fromLatin1(c.code);
        if (c.inMonth)
            month << QString::fromLatin1(c.code);
    }
    EXPECT_EQ(codes(), month);
    press(w, "m_operation_refrash");
    EXPECT_EQ(codes(), all);
    EXPECT_EQ(w->wf_getdate(), m.start.toString(QStringLiteral("yyyy-MM-dd")) + m.end.toString(QStringLiteral("yyyy-MM-dd")));
    // Choosing it again goes back to the month.
    w->tv_1->selectItem(w->tv_1->findItem(ui::TreeNavigation::RootTreeItem));
    choose(w, QStringLiteral("001001"));
    EXPECT_EQ(codes(), month);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRegisterDb, NewAndQueryInARecordModeWantAPieceOfEquipment)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    page(w, 4);
    EXPECT_EQ(w->dw_sbwxg->rowCount(), 1);   // the placeholder, with no code
    responder.answer(1, QStringLiteral("请选择设备！"));
    w->trigger(QStringLiteral("ue_action_new"));
    responder.answer(1, QStringLiteral("查询前请选择设备！"));
    press(w, "m_operation_query");
    EXPECT_EQ(responder.messageTexts(), (QStringList{QStringLiteral("请选择设备！"), QStringLiteral("查询前请选择设备！")}));
    // Readings want their parameters set up first.
    page(w, 1);
    choose(w, QStringLiteral("001001"));
    page(w, 3);
    click(w->rb_5);
    responder.answer(1, QStringLiteral("该设备还未设置运行参数"));
    press(w, "m_operation_add");
    EXPECT_EQ(responder.messageTexts().last(), QStringLiteral("该设备还未设置运行参数，请先进行设置后再增加记录！"));
    // Patrols want their items, and say so.
    page(w, 5);
    responder.answer(1, QStringLiteral("该设备还未设置巡查项目"));
    press(w, "m_operation_add");
    EXPECT_EQ(responder.messageTexts().last(), QStringLiteral("该设备还未设置巡查项目，请先进行设置后再增加记录！"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRegisterDb, ARecordDeleteAsksAndAFailedOneKeepsTheRow)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    const QDateTime now = today();
    addRecord(QStringLiteral("sbwx"), QStringLiteral("001001001"), QStringLiteral("001001"), now);
    addRecord(QStringLiteral("sbwx"), QStringLiteral("001001002"), QStringLiteral("001001"), now);
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));
    page(w, 4);
    ASSERT_EQ(w->dw_sbwxg->rowCount(), 2);
    w->dw_sbwxg->setRow(1);
    const QString first = w->dw_sbwxg->getItemString(1, QStringLiteral("fds_wxbm"));
    for (int answer : {2, 3}) {
        responder.answer(answer, QStringLiteral("确定要删除该记录吗？"));
        press(w, "m_operation_del");
        EXPECT_EQ(w->dw_sbwxg->rowCount(), 2);
    }
    EXPECT_EQ(stored("select count(*) from tb_sb_sbwxb"), QStringLiteral("2"));

    refuseDeletes(QStringLiteral("tb_sb_sbwxb"));
    responder.answer(1, QStringLiteral("确定要删除该记录吗？")).answer(1, QStringLiteral("数据删除失败！"));
    press(w, "m_operation_del");
    EXPECT_EQ(w->dw_sbwxg->rowCount(), 2);
    EXPECT_EQ(w->dw_sbwxg->getItemString(1, QStringLiteral("fds_wxbm")), first);
    EXPECT_EQ(w->dw_sbwxg->modifiedCount() + w->dw_sbwxg->deletedCount(), 0);
    EXPECT_EQ(stored("select count(*) from tb_sb_sbwxb"), QStringLiteral("2"));
    EXPECT_EQ(menuState(w), QStringLiteral("111"));

    execute("drop trigger tb_sb_sbwxb_refuse" + QString(testDbms() == Dbms::SQLite ? "" : " on tb_sb_sbwxb"));
    for (int left : {1, 0}) {
        w->dw_sbwxg->setRow(1);
        responder.answer(1, QStringLiteral("确定要删除该记录吗？"));
        press(w, "m_operation_del");
        EXPECT_EQ(stored("select count(*) from tb_sb_sbwxb"), QString::number(left));
    }
    // The last one gone: the placeholder, and nothing to change.
    EXPECT_EQ(w->dw_sbwxg->rowCount(), 1);
    EXPECT_EQ(w->dw_sbwxg->getItemString(1, QStringLiteral("fds_sbbm")), QStringLiteral("001001"));
    EXPECT_EQ(menuState(w), QStringLiteral("100"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRegisterDb, DeletingEquipmentClearsAllThirteenTablesOrNone)
{
    const char *const tables[] = {"tb_sb_sbdab",   "tb_sb_sbjscsb", "tb_sb_sbfjb",   "tb_sb_sbtzb",   "tb_sb_sbbyjhb",
                                  "tb_sb_sbbyjlb", "tb_sb_sbbyjcb", "tb_sb_sbyxsjb", "tb_sb_sbyxcsb", "tb_sb_sbgzsjb",
                                  "tb_sb_sbwxb",   "tb_sb_sbxcjlb", "tb_sb_sbzdb"};
    const char *const keys[] = {"fds_sbbm", "fds_csbm", "fds_fjbm", "fds_tzbm", "fds_bybm", "fds_jlbm", "fds_jcbm",
                                "fds_jlbm", "fds_jlbm", "fds_jlbm", "fds_wxbm", "fds_xcbm", "fds_zdbm"};
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    addEquipment(QStringLiteral("001002"), QStringLiteral("电梯"), QStringLiteral("项目"));
    for (int t = 1; t < 13; ++t)
        for (const char *code : {"001001", "001002"})
            execute(QStringLiteral("insert into %1 (%2, fds_sbbm) values (?, ?)").arg(QString::fromLatin1(tables[t]), QString::fromLatin1(keys[t])),
                    {QString::fromLatin1(code) + QStringLiteral("01"), QString::fromLatin1(code)});
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));
    const QString question = QStringLiteral("删除设备后，与该设备相关的所有信息都讲被删除。确定要删除当前设备吗？");
    for (int answer : {2, 3}) {
        responder.answer(answer, question);
        press(w, "m_operation_del");
    }
    // A failure at table k: one message, every table as it was, the page and the tree unchanged.
    for (int k : {1, 7, 13}) {
        SCOPED_TRACE(k);
        refuseDeletes(QString::fromLatin1(tables[k - 1]));
        responder.answer(1, question).answer(1, QStringLiteral("删除失败！"));
        const int before = int(responder.messages().size());
        press(w, "m_operation_del");
        EXPECT_EQ(int(responder.messages().size()) - before, 2);
        for (const char *t : tables)
            EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("001001")), 1) << t;
        EXPECT_EQ(w->is_sbbm, QStringLiteral("001001"));
        EXPECT_EQ(w->dw_sbzl->rowCount(), 1);
        EXPECT_NE(treeItem(w, QStringLiteral("001001")), 0);
        execute(QStringLiteral("drop trigger %1_refuse%2").arg(QString::fromLatin1(tables[k - 1]),
                testDbms() == Dbms::SQLite ? QString() : QStringLiteral(" on ") + QString::fromLatin1(tables[k - 1])));
    }
    responder.answer(1, question);
    press(w, "m_operation_del");
    for (const char *t : tables) {
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("001001")), 0) << t;
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("001002")), 1) << t;
    }
    EXPECT_TRUE(w->is_sbbm.isEmpty());
    EXPECT_EQ(treeItem(w, QStringLiteral("001001")), 0);
    EXPECT_NE(treeItem(w, QStringLiteral("001002")), 0);
    EXPECT_EQ(w->dw_sbzl->rowCount(), 1);   // the placeholder
    EXPECT_EQ(menuState(w), QStringLiteral("100"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
