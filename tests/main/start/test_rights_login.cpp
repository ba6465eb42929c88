// Rights given in the operator rights window, opened from the main menu, as the operator meets
// them at his next login: the main-menu groups and items of his modules, the sheet-menu items of
// his functions, and the projects he may see.
#include "support/SessionFixture.h"

#include "fun/rights/f_power_set.h"
#include "fun/globals.h"
#include "main/kit/m_work.h"
#include "main/start/vqhome.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/wroot_sheet.h"


using namespace vq;
using namespace vq::test;

namespace {

// A business sheet of module 05_09 as the business sheets will be: its open sets the sheet menu
// by the operator's function rights.
struct w_rights_sheet : ui::wroot_sheet {
    w_rights_sheet() : ui::wroot_sheet(QStringLiteral("w_tdsz"))
    {
        on(QStringLiteral("open"), [this] {
            if (gs_czybm != QStringLiteral("00000000"))
                f_power_set(im_work);
        });
    }
};

} // namespace

class RightsLoginDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        addSuperUser(QStringLiteral("S1"));
        addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
        ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmmc, fds_xmdm, fds_sssj, fdb_scbs) values ('P7', '东区', '01', '', 0)"), 0);
        ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmmc, fds_xmdm, fds_sssj, fdb_scbs) values ('P8', '北苑', '02', '', 0)"), 0);
        db().commit();
    }
    void toggle(QWidget *w, const QString &dw, int row, const QString &column)
    {
        ASSERT_TRUE(clickCheckBox(w, dw, row, column));
    }
    int rowOf(QWidget *w, const QString &dw, const QString &column, const QString &value)
    {
        auto *d = control<ui::DwControl>(w, dw);
        for (int r = 1; d && r <= d->rowCount(); ++r)
            if (d->getItemString(r, column).trimmed() == value)
                return r;
        return 0;
    }
    // The re-login of the frame's system menu, as another operator.
    void relogin(ui::Frame *frame, const QString &number, const QString &password)
    {
        responder.onWindow(QStringLiteral("w_relogin"), [=, this](ui::Window *w) { login(w, number, password); });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_l")));
        processEvents();
    }
    QStringList visibleGroups(ui::Frame *frame)
    {
        QStringList out;
        const QList<ui::MenuItem *> entries = frame->menu()->items();
        for (int i = 3; i < entries.size(); ++i)
            if (entries[i]->visible())
                out << entries[i]->text();
        return out;
    }
    // The business sheet of the module, for this suite's tests only.
    ui::WindowStandIn rightsSheet{QStringLiteral("w_tdsz"), [] { return new w_rights_sheet; }};
};

TEST_F(RightsLoginDb, GrantedGroupsFunctionsAndProjectsAreWhatTheOperatorGetsAtTheNextLogin)
{
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_用户权限")));
    processEvents();
    EXPECT_EQ(gs_mk_id, QStringLiteral("05_02"));
    ui::Window *w = findOpenWindow(QStringLiteral("w_usergl"));
    ASSERT_TRUE(w);
    EXPECT_EQ(ui::Frame::current(), frame);
    shot(w, QStringLiteral("w_usergl.png"));

    // The system group in full, then the delete function of 套打位置调整 withdrawn below it.
    toggle(w, "dw_2", rowOf(w, "dw_2", "group_id", "05"), "cbx");
    ASSERT_TRUE(click(w, "cb_2"));
    responder.onWindow(QStringLiteral("w_cent_mk"), [this](ui::Window *m) {
        responder.onWindow(QStringLiteral("w_gn_mk"), [this](ui::Window *f) {
            shot(f, QStringLiteral("w_gn_mk.png"));
            toggle(f, "dw_1", rowOf(f, "dw_1", "gn_mk_id", "05_09_05"), "cbx");
            ASSERT_TRUE(click(f, "cb_ok"));
        });
        shot(m, QStringLiteral("w_cent_mk.png"));
        ASSERT_TRUE(clickRow(m, "dw_1", rowOf(m, "dw_1", "mk_id", "05_09"), "mk_name"));
        ASSERT_TRUE(click(m, "cb_detail"));
        ASSERT_TRUE(click(m, "cb_cancel"));
    });
    ASSERT_TRUE(clickRow(w, "dw_2", rowOf(w, "dw_2", "group_id", "05"), "group_name"));
    ASSERT_TRUE(click(w, "cb_detail"));

    // One project of the two, from the operator's row.
    responder.onWindow(QStringLiteral("w_xmsq"), [this](ui::Window *x) {
        auto *right = dynamic_cast<ui::TreeView *>(control(x, "tv_1"));
        ASSERT_TRUE(right);
        for (long h = right->findItem(ui::TreeNavigation::ChildTreeItem, right->findItem(ui::TreeNavigation::RootTreeItem)); h;
             h = right->findItem(ui::TreeNavigation::NextTreeItem, h)) {
            ui::TreeViewItem item;
            right->getItem(h, item);
            if (item.data.toString() == QLatin1String("P7"))
                right->selectItem(h);
        }
        shot(x, QStringLiteral("w_xmsq.png"));
        ASSERT_TRUE(click(x, "cb_7"));
        ASSERT_TRUE(click(x, "cb_5"));
    });
    ASSERT_TRUE(click(w, "cb_xmsq"));
    ASSERT_TRUE(click(w, "cb_back"));
    EXPECT_FALSE(ui::isValid(w));
    EXPECT_TRUE(responder.messages().isEmpty());

    relogin(frame, QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_EQ(gs_czybm, QStringLiteral("00000001"));
    EXPECT_EQ(visibleGroups(frame), QStringList{"系统管理"});
    EXPECT_EQ(gs_sqxm, QStringLiteral(" in ('P7')"));
    ui::MenuItem *group = frame->menu()->find(QStringLiteral("m_系统管理"));
    int shown = 0;
    for (ui::MenuItem *i : group->items())
        if (!i->tag().isEmpty() && i->visible())
            ++shown;
    EXPECT_EQ(shown, db().selectValue("select count(*) from cent_mk where group_id = '05'").toInt());

    // The sheet of 05_09: its functions enabled, the one withdrawn gone.
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_套打位置调整")));
    processEvents();
    ui::Window *sheet = frame->activeSheet();
    ASSERT_TRUE(sheet);
    ui::Menu *m = sheet->menu();
    for (const char *held : {"m_operation_add", "m_operation_modify", "m_operation_save", "m_operation_addcopy", "m_operation_print"}) {
        EXPECT_TRUE(m->find(QString::fromLatin1(held))->visible()) << held;
        EXPECT_TRUE(m->find(QString::fromLatin1(held))->isEffectivelyEnabled()) << held;
    }
    EXPECT_FALSE(m->find(QStringLiteral("m_operation_del"))->visible());
    EXPECT_FALSE(m->find(QStringLiteral("m_operation_del"))->isEffectivelyEnabled());
    EXPECT_FALSE(m->find(QStringLiteral("m_rept"))->isEffectivelyEnabled());
}

TEST_F(RightsLoginDb, AWithdrawnGroupIsGoneFromTheMenuAtTheNextLogin)
{
    for (const char *mk : {"03_01", "05_01"})
        ASSERT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', ?, ?, 'T')",
                               {QString::fromLatin1(mk), QString::fromLatin1(mk).left(2)}),
                  0);
    ASSERT_EQ(db().execute("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000001', 'P8')"), 0);
    db().commit();
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_用户权限")));
    processEvents();
    ui::Window *w = findOpenWindow(QStringLiteral("w_usergl"));
    ASSERT_TRUE(w);
    toggle(w, "dw_2", rowOf(w, "dw_2", "group_id", "05"), "cbx");
    ASSERT_TRUE(click(w, "cb_2"));
    ASSERT_TRUE(click(w, "cb_back"));

    relogin(frame, QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_EQ(gs_czybm, QStringLiteral("00000001"));
    EXPECT_EQ(visibleGroups(frame), (QStringList{"统计报表"}));
    // The group left as it was read keeps the one report it held.
    EXPECT_EQ(db().selectValue("select count(*) from mk_power where user_id = '00000001'").toInt(), 1);
    EXPECT_EQ(db().selectValue("select mk_id from mk_power where user_id = '00000001'").toString(), QStringLiteral("03_01"));
}
