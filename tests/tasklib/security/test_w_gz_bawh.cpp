// The security sheet opened from the main menu: the rights at open, the page each visit sets up
// and names as the current form, and the menu state the current form brings in line.
#include "tasklib/SecurityFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class SecuritySheetDb : public SecurityDb {};

TEST_F(SecuritySheetDb, RightsAtOpenHideWhatTheSheetDoesNotPassOnAndWhatIsNotHeld)
{
    struct Case { const char *name; bool superUser; QStringList rights; bool del; bool save; };
    const Case cases[] = {
        {"super user", true, {}, true, true},
        {"no delete", false, {QStringLiteral("06_02_01"), QStringLiteral("06_02_02"), QStringLiteral("06_02_03")}, false, true},
        {"copy and print held", false, {QStringLiteral("06_02_03"), QStringLiteral("06_02_04"), QStringLiteral("06_02_05"),
                                        QStringLiteral("06_02_06")}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w_gz_bawh *w = openSheet(c.rights, c.superUser);
        ASSERT_TRUE(w);
        EXPECT_EQ(item(w, "m_operation_del")->visible(), c.del);
        EXPECT_EQ(item(w, "m_operation_save")->visible(), c.save);
        EXPECT_TRUE(item(w, "m_operation_add")->visible());
        EXPECT_TRUE(item(w, "m_operation_refrash")->visible());
        for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_move", "m_operation_print"}) {
            EXPECT_FALSE(item(w, n)->visible()) << n;
            EXPECT_FALSE(item(w, n)->toolbarItemVisible()) << n;
        }
        for (const char *n : {"m_move_first", "m_move_prior", "m_move_next", "m_move_last"})
            EXPECT_FALSE(item(w, n)->toolbarItemVisible()) << n;
        // First display: the guard list and form, the form's state checked while it was empty.
        EXPECT_EQ(w->tab_1->selectedTab(), 1);
        EXPECT_TRUE(w->rb_7->isChecked());
        EXPECT_EQ(w->idw_tab, w->dw_1);
        EXPECT_EQ(w->dw_1->rowCount(), 1);
        EXPECT_TRUE(w->dw_1->readOnly());
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            EXPECT_FALSE(usable(w, n)) << n;
        w->close();
        processEvents();
        closeAllWindows();
        execute("delete from user_power");
        execute("delete from mk_power");
        execute("delete from tb_gy_czyb where fds_czybm in ('00000000', '00000009')");
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SecuritySheetDb, EachVisitNamesItsFormAndAddsTheEmptyRowOnce)
{
    w_gz_bawh *w = openSheet();
    ASSERT_TRUE(w);
    enum Act { Page, Radio };
    struct Step { Act act; int page; const char *radio; const char *current; int rows; const char *caption; };
    const Step steps[] = {
        {Page, 2, nullptr, "dw_pb", 1, nullptr},
        {Radio, 0, "rb_2", "dw_bc", 0, nullptr},
        {Radio, 0, "rb_3", "dw_cx", 0, nullptr},
        {Page, 1, nullptr, "dw_1", 1, "保安资料一览表"},
        {Radio, 0, "rb_9", "dw_kh", 1, nullptr},
        {Radio, 0, "rb_8", "dw_jc", 1, "工作检查一览表"},
        {Radio, 0, "rb_8", "dw_jc", 1, "工作检查一览表"},
        {Page, 3, nullptr, "dw_xl", 1, nullptr},
        {Page, 2, nullptr, "dw_cx", 0, nullptr},
        {Radio, 0, "rb_1", "dw_pb", 1, nullptr},
        {Page, 1, nullptr, "dw_jc", 1, "工作检查一览表"},
        {Radio, 0, "rb_7", "dw_1", 1, "保安资料一览表"},
        {Page, 4, nullptr, "dw_lf", 1, nullptr},
        {Page, 5, nullptr, "dw_jb", 1, nullptr},
        {Page, 6, nullptr, "dw_aj", 1, nullptr},
        {Page, 7, nullptr, "dw_sj", 1, nullptr},
        {Page, 3, nullptr, "dw_xl", 1, nullptr},
        {Page, 4, nullptr, "dw_lf", 1, nullptr},
    };
    for (const Step &s : steps) {
        const QString label = s.radio ? QString::fromLatin1(s.radio) : QString::number(s.page);
        if (s.act == Page)
            w->tab_1->selectTab(s.page);
        else
            ASSERT_TRUE(click(w, QString::fromLatin1(s.radio))) << s.radio;
        processEvents();
        ASSERT_TRUE(w->idw_tab) << label.toStdString();
        EXPECT_EQ(w->idw_tab->objectName(), QString::fromLatin1(s.current)) << label.toStdString();
        EXPECT_EQ(w->idw_tab->rowCount(), s.rows) << label.toStdString();
        EXPECT_TRUE(w->idw_tab->isVisible()) << label.toStdString();
        if (s.caption) {
            EXPECT_EQ(w->st_1->text(), QString::fromUtf8(s.caption));
            EXPECT_TRUE(w->st_1->isVisible());
        }
        // Nothing stored is current on any page yet.
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            EXPECT_FALSE(usable(w, n)) << n << " " << label.toStdString();
    }
    // The training list covers the caption's place.
    w->tab_1->selectTab(1);
    ASSERT_TRUE(click(w, QStringLiteral("rb_9")));
    EXPECT_FALSE(w->st_1->isVisible());
    EXPECT_EQ(w->st_1->text(), QStringLiteral("训练考核一览表"));
    EXPECT_TRUE(w->dw_4->isVisible());
    EXPECT_FALSE(w->dw_2->isVisible());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SecuritySheetDb, TheGeneratorButtonStandsForItsRightAndWithoutARotaDoesNothing)
{
    struct Case { QStringList rights; bool shown; };
    for (const Case &c : {Case{allRights(), false}, Case{{QStringLiteral("06_02_10")}, true}}) {
        w_gz_bawh *w = openSheet(c.rights);
        ASSERT_TRUE(w);
        w->tab_1->selectTab(2);
        processEvents();
        EXPECT_EQ(w->cb_1->isVisible(), c.shown);
        EXPECT_TRUE(w->cb_3->isVisible());
        EXPECT_FALSE(w->cb_3->isEnabled());
        if (c.shown) {
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
            EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QStringLiteral("0"));
        }
        // The other sub-pages never show it.
        ASSERT_TRUE(click(w, QStringLiteral("rb_2")));
        EXPECT_FALSE(w->cb_1->isVisible());
        closeAllWindows();
        execute("delete from user_power");
        execute("delete from mk_power");
        execute("delete from tb_gy_czyb where fds_czybm = '00000009'");
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SecuritySheetDb, TheStateSyncFollowsTheCurrentFormsRowsAndNeverTheRightsOver)
{
    addGuard(QStringLiteral("00100001"), QStringLiteral("张三"));
    // Without the delete right.
    w_gz_bawh *w = openSheet({QStringLiteral("06_02_01"), QStringLiteral("06_02_02"), QStringLiteral("06_02_03")});
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    w->dw_2->setRow(1);
    w->dw_2->trigger(QStringLiteral("rowfocuschanged"), {1});
    ASSERT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_ygxm")), QStringLiteral("张三"));
    ui::MenuItem *modify = item(w, "m_operation_modify");

    struct Case { const char *name; std::function<void()> setup; bool modifyOn, save, checked, readOnly; };
    const Case cases[] = {
        {"stored, unchanged, edit on", [&] { if (!modify->checked()) modify->click(); }, true, false, false, true},
        {"changed, edit off", [&] { w->dw_1->setItem(1, QStringLiteral("fds_bzmc"), QStringLiteral("一班")); },
         true, true, true, false},
        {"new row", [&] {
             responder.answer(2, QStringLiteral("数据已更改,是否保存"));
             ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
         }, false, true, true, false},
        {"no rows, edit on", [&] { w->dw_1->reset(); }, false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        ASSERT_TRUE(click(w, QStringLiteral("rb_7")));
        EXPECT_EQ(usable(w, "m_operation_modify"), c.modifyOn);
        EXPECT_FALSE(usable(w, "m_operation_del"));
        EXPECT_EQ(usable(w, "m_operation_save"), c.save);
        EXPECT_EQ(modify->checked(), c.checked);
        EXPECT_EQ(w->dw_1->readOnly(), c.readOnly);
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

namespace {

TEST_F(SecuritySheetDb, EveryPageShowsWithItsRows)
{
    addGuard(QStringLiteral("00100001"), QStringLiteral("张三"));
    addGuard(QStringLiteral("00100002"), QStringLiteral("李四"));
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0)");
    execute("insert into tb_ba_gzjcb (fds_jcbm, fds_jcr, fds_ygbm, fds_zdbm, fds_yryb, fdd_jcrq) values "
            "('0012024010101', '王队', '00100001', '040901', '整齐', ?)",
            {QDateTime(QDate(2024, 1, 1), QTime(0, 0))});
    execute("insert into tb_ba_xlkhb (fds_khbm, fds_ygbm, fds_khnr, fdn_df, fds_pdjg) values "
            "('00100001001', '00100001', '擒拿', 88.5, '良')");
    w_gz_bawh *w = openSheet();
    ASSERT_TRUE(w);
    struct Shot { const char *radio; ui::DwControl *list; const char *file; int rows; };
    for (const Shot &s : {Shot{"rb_7", w->dw_2, "w_gz_bawh_guards.png", 2}, Shot{"rb_8", w->dw_3, "w_gz_bawh_inspections.png", 1},
                          Shot{"rb_9", w->dw_4, "w_gz_bawh_training.png", 1}}) {
        ASSERT_TRUE(click(w, QString::fromLatin1(s.radio)));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        ASSERT_EQ(s.list->rowCount(), s.rows) << s.file;
        s.list->setRow(1);
        s.list->trigger(QStringLiteral("rowfocuschanged"), {1});
        // The form holds the list's current record, and the menu allows its edit.
        EXPECT_EQ(w->idw_tab->rowCount(), 1) << s.file;
        EXPECT_TRUE(usable(w, "m_operation_modify")) << s.file;
        EXPECT_FALSE(shot(frame, QString::fromLatin1(s.file)).isEmpty());
    }
    EXPECT_EQ(w->dw_2->getItemText(1, QStringLiteral("fdb_scbs")), QStringLiteral("在职"));
    EXPECT_EQ(w->dw_4->getItemText(1, QStringLiteral("fds_ygbm")), QStringLiteral("张三"));
    EXPECT_EQ(w->dw_3->getItemText(1, QStringLiteral("fds_zdbm")), QStringLiteral("东门"));
    // The rota page: a rota with its lines, then the shifts and the roster query.
    execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc, fdd_kssj, fdd_jssj) values ('00100001', '040901', '夜班', ?, ?)",
            {QDateTime(QDate(1900, 1, 1), QTime(22, 0)), QDateTime(QDate(1900, 1, 1), QTime(6, 0))});
    execute("insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fdd_qyrq, fdd_zzrq, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, fdn_lhzq, "
            "fdn_lhts) values ('00120240101001', '一月东门', ?, ?, '040901', '00100001', '张三', '001', 3, 1)",
            {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 1, 31), QTime(0, 0))});
    w->tab_1->selectTab(2);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(w->dw_6->getItemText(1, QStringLiteral("fds_bcbm")), QStringLiteral("夜班"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_gz_bawh_rotas.png")).isEmpty());
    ASSERT_TRUE(click(w, QStringLiteral("rb_2")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(w->dw_bc->getItemText(1, QStringLiteral("fdd_kssj")), QStringLiteral("22:00"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_gz_bawh_shifts.png")).isEmpty());
    ASSERT_TRUE(click(w, QStringLiteral("rb_3")));
    int n = 0;
    for (int day = 1; day <= 2; ++day)
        for (const char *guard : {"张三", "李四"})
            execute("insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fdd_dbrq, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, fdd_kssj, fdd_jssj) "
                    "values (?, '00120240101001', ?, '040901', '00100001', ?, '001', ?, ?)",
                    {QStringLiteral("00120240101%1").arg(++n, 6, 10, QLatin1Char('0')), QDateTime(QDate(2024, 1, day), QTime(0, 0)),
                     QString::fromUtf8(guard), QDateTime(QDate(2024, 1, day), QTime(22, 0)), QDateTime(QDate(2024, 1, day + 1), QTime(6, 0))});
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(w->dw_cx->rowCount(), 4);
    EXPECT_FALSE(shot(frame, QStringLiteral("w_gz_bawh_roster.png")).isEmpty());
    execute("insert into tb_ba_zdsjjlb (fds_djbm, fds_djbh, fds_djr, fds_fsdd, fds_sjms, fds_ywdbm) values "
            "('001001', 'E-01', '王队', '东门', '消防通道堵塞', '001')");
    for (int page = 3; page <= 7; ++page) {
        w->tab_1->selectTab(page);
        processEvents();
        if (page == 7) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
            w->dw_10->setRow(1);
            w->dw_10->trigger(QStringLiteral("rowfocuschanged"), {1});
            EXPECT_EQ(w->dw_sj->getItemString(1, QStringLiteral("fds_djbh")), QStringLiteral("E-01"));
        }
        EXPECT_FALSE(shot(frame, QStringLiteral("w_gz_bawh_page%1.png").arg(page)).isEmpty());
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SecuritySheetDb, AnotherModuleOpenedMeanwhileLeavesTheSheetItsOwnRights)
{
    // The sheet's rights and one of the equipment register's, enough to open it.
    w_gz_bawh *w = openSheet(allRights() << QStringLiteral("06_01_01"));
    ASSERT_TRUE(w);
    // Another main-menu choice moves the module chosen last; the sheet keeps its own.
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_设备管理")));
    processEvents();
    EXPECT_NE(gs_mk_id, QStringLiteral("06_02"));
    frame->activateSheet(w);
    processEvents();
    w->tab_1->selectTab(7);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_sj, 1, QStringLiteral("fds_djbh"), QStringLiteral("E-9"));
    EXPECT_TRUE(usable(w, "m_operation_save"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select count(*) from tb_ba_zdsjjlb where fds_djbh = 'E-9'"), QStringLiteral("1"));
    EXPECT_TRUE(usable(w, "m_operation_del"));
    EXPECT_TRUE(usable(w, "m_operation_modify"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
