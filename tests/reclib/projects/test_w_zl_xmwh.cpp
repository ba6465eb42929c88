// The project window from the main menu: projects, sub-projects and buildings added under the tree
// item chosen, saved with codes from the business point, edited, refused where a project already
// holds the other kind, deleted by marking once nothing lives below; the tree follows each change,
// and leaving a changed record by the tree or a page asks first.

#include "runtime/core/Decimal.h"
#include "reclib/TreeItems.h"
#include "support/OtherWorkstation.h"
#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "reclib/projects/str_zl_detail.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/projects/w_zl_xmwh.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "syslib/settings/gstru_cs.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/wroot_dw_query.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <future>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

const QString kAsk = QStringLiteral("有数据未存盘, 是否存盘 ?");

ui::DwControl *form(ui::Window *w)
{
    return control<ui::DwControl>(w, QStringLiteral("dw_master"));
}

// Types into the form's field and leaves it, as Tab would.
void enter(ui::Window *w, const QString &column, const QString &value)
{
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_master"), 1, column, value)) << column.toStdString();
    form(w)->acceptText();
}

QString shown(ui::Window *w, const QString &column)
{
    return form(w)->getItemString(1, column);
}

long child(uo_tree_jz *tv, long parent, const QString &label)
{
    return treeChild(*tv, parent, label);
}

QStringList labels(uo_tree_jz *tv, long parent)
{
    return treeLabels(*tv, parent);
}

void choose(uo_tree_jz *tv, long handle)
{
    chooseTreeItem(*tv, handle);
}

bool menuEnabled(ui::Window *w, const QString &item)
{
    auto *sheet = dynamic_cast<ui::wroot_sheet *>(w);
    ui::MenuItem *i = sheet && sheet->im_work ? sheet->im_work->find(item) : nullptr;
    return i && i->isEffectivelyEnabled() && i->visible();
}

} // namespace

class ProjectWindowDb : public SessionDb {
protected:
    ui::Frame *loginSuperUser()
    {
        addSuperUser(QStringLiteral("S1"));
        ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
        EXPECT_TRUE(frame);
        return frame;
    }
    w_zl_xmwh *openFromMenu(ui::Frame *frame)
    {
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_管理区资料")));
        EXPECT_EQ(gs_mk_id, QStringLiteral("01_01"));
        auto *w = dynamic_cast<w_zl_xmwh *>(frame->activeSheet());
        EXPECT_TRUE(w) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        if (w) {
            EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        }
        return w;
    }
    // Rows of the table as "code|short code|name|parent or project|scbs|ywdbm|czybm", by code.
    QStringList rows(const char *sql)
    {
        QStringList out;
        auto c = reader().open(QString::fromUtf8(sql));
        while (c->fetch() == 0) {
            QStringList r;
            for (int i = 0; i < 7; ++i)
                r << c->value(i).toString();
            out << r.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList projects()
    {
        return rows("select fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm, fds_czybm from tb_zl_xmb order by fds_xmbm");
    }
    QStringList buildings()
    {
        return rows("select fds_dlbm, fds_dldm, fds_dlmc, fds_xmbm, fdb_scbs, fds_ywdbm, fds_kfsbm from tb_zl_dlb order by fds_dlbm");
    }
    // The super user in the project window from the menu, a new top-level project typed in.
    w_zl_xmwh *typeNewProject(const QString &shortCode, const QString &name)
    {
        db().commit();
        ui::Frame *frame = loginSuperUser();
        w_zl_xmwh *w = frame ? openFromMenu(frame) : nullptr;
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem));
        add(w);
        enter(w, QStringLiteral("fds_xmdm"), shortCode);
        enter(w, QStringLiteral("fds_xmmc"), name);
        return w;
    }
    void save(ui::Window *w) { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save"))); }
    void add(ui::Window *w) { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add"))); }
};

TEST_F(ProjectWindowDb, ProjectsSubProjectsAndBuildingsAreAddedSavedEditedAndDeletedWithTheTreeFollowing)
{
    // A deleted project of the business point holds serial 003 of another prefix's row: codes count per point.
    ASSERT_EQ(db().execute("insert into tb_zl_kfsb (fds_kfsbm, fds_kfsmc, fdb_scbs) values ('001001', '甲开发', 0), ('001002', '旧开发', 1)"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) "
                           "values ('002007', 'X', '别处', '', 1, '002')"), 0);
    db().commit();
    ui::Frame *frame = loginSuperUser();
    ASSERT_TRUE(frame);
    w_zl_xmwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;
    ui::Tab *tab = w->tab_1;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    ui::TreeViewItem rootItem;
    tv->getItem(root, rootItem);
    EXPECT_EQ(rootItem.label, QStringLiteral("总部"));
    EXPECT_EQ(form(w)->dataObject(), QStringLiteral("d_zl_xmwh"));
    EXPECT_EQ(form(w)->rowCount(), 1);
    dw::DataStore *developers = nullptr;
    ASSERT_EQ(form(w)->dataStore()->getChild(QStringLiteral("fds_kfsbm"), developers), 1);
    EXPECT_EQ(developers->rowCount(), 1);
    EXPECT_FALSE(menuEnabled(w, QStringLiteral("m_operation_addcopy")));
    EXPECT_FALSE(menuEnabled(w, QStringLiteral("m_operation_reselectrow")));

    // A top-level project under the root.
    choose(tv, root);
    add(w);
    EXPECT_EQ(form(w)->getItem(1, QStringLiteral("fds_sssj")).toString(), QString());
    EXPECT_FALSE(form(w)->isItemNull(1, QStringLiteral("fds_sssj")));
    enter(w, QStringLiteral("fds_xmdm"), QStringLiteral("A"));
    enter(w, QStringLiteral("fds_xmmc"), QStringLiteral("花园小区"));
    save(w);
    const long garden = child(tv, root, QStringLiteral("花园小区"));
    ASSERT_GT(garden, 0);
    EXPECT_EQ(tv->findItem(ui::TreeNavigation::CurrentTreeItem), garden);
    EXPECT_EQ(w->is_xmbm, QStringLiteral("001001"));

    // A sub-project of it; its short code may not repeat a live project's.
    add(w);
    EXPECT_EQ(shown(w, QStringLiteral("fds_sssj")), QStringLiteral("001001"));
    responder.answer(1, QStringLiteral("不能输入重复的项目代码!"));
    enter(w, QStringLiteral("fds_xmdm"), QStringLiteral("A"));
    enter(w, QStringLiteral("fds_xmdm"), QStringLiteral("A1"));
    enter(w, QStringLiteral("fds_xmmc"), QStringLiteral("一期"));
    save(w);
    const long phase = child(tv, garden, QStringLiteral("一期"));
    ASSERT_GT(phase, 0);
    EXPECT_EQ(tv->findItem(ui::TreeNavigation::CurrentTreeItem), phase);
    EXPECT_EQ(projects(), (QStringList{QStringLiteral("001001|A|花园小区||0|001|00000000"),
                                       QStringLiteral("001002|A1|一期|001001|0|001|00000000"),
                                       QStringLiteral("002007|X|别处||1|002|")}));
    EXPECT_EQ(reader().selectValue("select count(*) from tb_gy_xmsqb where fds_czybm = '00000000' and fds_xmbm in ('001001', '001002')").toInt(), 2);
    EXPECT_TRUE(gs_sqxm.endsWith(QStringLiteral(",'001001','001002')"))) << gs_sqxm.toStdString();

    // Two buildings of the sub-project, from the building page; the second beside the first.
    ASSERT_EQ(db().execute("update tb_zl_xmb set fds_kfsbm = '001001' where fds_xmbm = '001002'"), 0);
    db().commit();
    tab->selectTab(2);
    EXPECT_EQ(form(w)->dataObject(), QStringLiteral("d_zl_dlwh"));
    add(w);
    EXPECT_EQ(shown(w, QStringLiteral("fds_xmbm")), QStringLiteral("001002"));
    // The new building's project is shown by its name, from a list that holds the projects just saved.
    dw::DataStore *projectList = nullptr;
    ASSERT_EQ(form(w)->dataStore()->getChild(QStringLiteral("fds_xmbm"), projectList), 1);
    EXPECT_GT(projectList->find(QStringLiteral("fds_xmbm = '001002'"), 1, projectList->rowCount()), 0);
    EXPECT_EQ(shown(w, QStringLiteral("fds_kfsbm")), QStringLiteral("001001"));
    enter(w, QStringLiteral("fds_dldm"), QStringLiteral("1"));
    enter(w, QStringLiteral("fds_dlmc"), QStringLiteral("1栋"));
    enter(w, QStringLiteral("fdn_dlcs"), QStringLiteral("10"));
    save(w);
    const long first = child(tv, phase, QStringLiteral("1栋"));
    ASSERT_GT(first, 0);
    EXPECT_EQ(tv->findItem(ui::TreeNavigation::CurrentTreeItem), first);
    EXPECT_EQ(shown(w, QStringLiteral("fds_dlbm")), QStringLiteral("001002001"));
    EXPECT_EQ(form(w)->describe(QStringLiteral("fds_dldm.Protect")), QStringLiteral("1"));
    EXPECT_TRUE(menuEnabled(w, QStringLiteral("m_operation_del")));
    add(w);
    enter(w, QStringLiteral("fds_dldm"), QStringLiteral("2"));
    enter(w, QStringLiteral("fds_dlmc"), QStringLiteral("2栋"));
    enter(w, QStringLiteral("fdn_dlcs"), QStringLiteral("5"));
    save(w);
    EXPECT_EQ(labels(tv, phase), (QStringList{QStringLiteral("1栋"), QStringLiteral("2栋")}));
    EXPECT_EQ(buildings(), (QStringList{QStringLiteral("001002001|1|1栋|001002|0|001|001001"),
                                        QStringLiteral("001002002|2|2栋|001002|0|001|001001")}));
    shot(w, QStringLiteral("w_zl_xmwh_building.png"));

    // A building beside sub-projects, a sub-project beside buildings: refused.
    choose(tv, garden);
    EXPECT_EQ(tab->selectedTab(), 1);
    EXPECT_EQ(shown(w, QStringLiteral("fds_xmmc")), QStringLiteral("花园小区"));
    shot(w, QStringLiteral("w_zl_xmwh_project.png"));
    tab->selectTab(2);
    responder.answer(1, QStringLiteral("不满足增加大楼的条件!\n增加大楼必须保证在指定项目下没有下级项目信息!"));
    add(w);
    choose(tv, phase);
    responder.answer(1, QStringLiteral("不满足增加项目的条件!\n增加项目必须保证在指定项目下没有大楼信息!"));
    add(w);
    EXPECT_EQ(projects().size(), 3);

    // Editing a building and leaving it by the page: asked, saved, its item renamed.
    choose(tv, first);
    EXPECT_EQ(tab->selectedTab(), 2);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_TRUE(w->ib_edit);
    EXPECT_EQ(form(w)->describe(QStringLiteral("fds_dldm.Protect")), QStringLiteral("1"));
    enter(w, QStringLiteral("fds_dlmc"), QStringLiteral("一号楼"));
    responder.answer(1, kAsk);
    tab->selectTab(1);
    EXPECT_EQ(tab->selectedTab(), 1);
    ui::TreeViewItem renamed;
    tv->getItem(first, renamed);
    EXPECT_EQ(renamed.label, QStringLiteral("一号楼"));
    EXPECT_EQ(reader().selectValue("select fds_dlmc from tb_zl_dlb where fds_dlbm = '001002001'").toString(), QStringLiteral("一号楼"));

    // Back on its page, edited again and left by the tree with No: nothing written.
    tab->selectTab(2);
    EXPECT_EQ(shown(w, QStringLiteral("fds_dlmc")), QStringLiteral("一号楼"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    enter(w, QStringLiteral("fds_dlmc"), QStringLiteral("不存"));
    responder.answer(2, kAsk);
    choose(tv, garden);
    EXPECT_EQ(tab->selectedTab(), 1);
    EXPECT_EQ(reader().selectValue("select fds_dlmc from tb_zl_dlb where fds_dlbm = '001002001'").toString(), QStringLiteral("一号楼"));

    // Deleting: a project with sub-projects, a building with a live room are refused.
    choose(tv, phase);
    responder.answer(1, QStringLiteral("请先删除当前项目的下层项目或大楼信息!"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    ASSERT_EQ(db().execute("insert into tb_zl_fczlb (fds_fcbm, fds_xmbm, fds_dlbm, fdb_scbs) values "
                           "('001002002001', '001002', '001002002', 0), ('001002001001', '001002', '001002001', 1)"), 0);
    db().commit();
    choose(tv, child(tv, phase, QStringLiteral("2栋")));
    responder.answer(1, QStringLiteral("请先删除当前大楼下的房产信息!"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(labels(tv, phase), (QStringList{QStringLiteral("一号楼"), QStringLiteral("2栋")}));

    // A building whose rooms are all deleted goes; Cancel keeps the other.
    choose(tv, first);
    responder.answer(1, QStringLiteral("您确定要删除当前选中的大楼“一号楼”吗？"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(labels(tv, phase), (QStringList{QStringLiteral("2栋")}));
    ASSERT_EQ(db().execute("update tb_zl_fczlb set fdb_scbs = 1"), 0);
    db().commit();
    choose(tv, child(tv, phase, QStringLiteral("2栋")));
    responder.answer(2, QStringLiteral("您确定要删除当前选中的大楼“2栋”吗？"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    responder.answer(1, QStringLiteral("您确定要删除当前选中的大楼“2栋”吗？"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(labels(tv, phase), QStringList());
    EXPECT_EQ(buildings(), (QStringList{QStringLiteral("001002001|1|一号楼|001002|1|001|001001"),
                                        QStringLiteral("001002002|2|2栋|001002|1|001|001001")}));

    // The empty sub-project goes, then its parent once the tree has been read again.
    choose(tv, phase);
    responder.answer(1, QStringLiteral("您确定要删除当前选中的项目“一期”吗？"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(labels(tv, garden), QStringList());
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    const long again = child(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园小区"));
    choose(tv, again);
    responder.answer(1, QStringLiteral("您确定要删除当前选中的项目“花园小区”吗？"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(labels(tv, tv->findItem(ui::TreeNavigation::RootTreeItem)), QStringList());
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_xmb where fdb_scbs = 0").toInt(), 0);

    // Serials go on past deleted rows.
    choose(tv, tv->findItem(ui::TreeNavigation::RootTreeItem));
    tab->selectTab(1);
    add(w);
    enter(w, QStringLiteral("fds_xmdm"), QStringLiteral("A"));
    enter(w, QStringLiteral("fds_xmmc"), QStringLiteral("花园小区"));
    save(w);
    EXPECT_EQ(reader().selectValue("select fds_xmbm from tb_zl_xmb where fdb_scbs = 0").toString(), QStringLiteral("001003"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ProjectWindowDb, FormButtonsOpenTheDetailWindowsBrowsingUnlessTheProjectWindowEdits)
{
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) "
                           "values ('001001', 'A', '花园小区', '', 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdn_dlcs, fdb_scbs, fds_ywdbm) "
                           "values ('001001001', '001001', '1', '1栋', 8, 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000000001001', '00000000', '001', '001001')"), 0);
    db().commit();
    ui::Frame *frame = loginSuperUser();
    ASSERT_TRUE(frame);
    w_zl_xmwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;
    const long garden = child(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园小区"));
    choose(tv, garden);
    // The land and developer windows open over the project window with its record, browsing.
    auto expectDetail = [&](const QString &window, const QString &button, const QString &code) {
        bool opened = false;
        responder.onWindow(window, [&](ui::Window *d) {
            opened = true;
            const str_zl_detail parm = zl_detailParm();
            EXPECT_EQ(parm.code, code);
            EXPECT_FALSE(parm.editing);
            d->close();
        });
        EXPECT_EQ(form(w)->pressButton(button, 1), 1) << button.toStdString();
        EXPECT_TRUE(opened) << window.toStdString();
    };
    expectDetail(QStringLiteral("w_tdzlwh"), QStringLiteral("b_tdzl"), QStringLiteral("001001"));
    expectDetail(QStringLiteral("w_zl_zlwh"), QStringLiteral("b_kfs"), QString());
    // The plan buttons open the drawing list for the project and for the building.
    const auto expectDrawings = [&](const QString &button, const QString &owner, const QString &kind, const QString &caption) {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_zl_drawgl"), [&](ui::Window *d) {
            opened = true;
            const gstru_cs parm = message().PowerObjectParm.value<gstru_cs>();
            EXPECT_EQ(parm.s.value(1), owner);
            EXPECT_EQ(parm.s.value(2), kind);
            EXPECT_EQ(parm.s.value(3), caption);
            click(d, QStringLiteral("cb_3"));
        });
        form(w)->pressButton(button, 1);
        EXPECT_TRUE(opened) << button.toStdString();
    };
    expectDrawings(QStringLiteral("b_xmtz"), QStringLiteral("001001"), QStringLiteral("项目图纸"), QStringLiteral("项目名称"));

    const long building = child(tv, garden, QStringLiteral("1栋"));
    choose(tv, building);
    ASSERT_EQ(shown(w, QStringLiteral("fds_dlbm")), QStringLiteral("001001001"));
    expectDrawings(QStringLiteral("b_dltz"), QStringLiteral("001001001"), QStringLiteral("大楼图纸"), QStringLiteral("大楼名称"));

    // Not editing: the counts are shown for browsing only.
    responder.onWindow(QStringLiteral("w_zl_qtxx"), [](ui::Window *d) {
        EXPECT_EQ(d->title(), QStringLiteral("蓝桥物业管理系统-其他信息维护"));
        EXPECT_FALSE(control<QWidget>(d, QStringLiteral("cb_1"))->isEnabled());
        EXPECT_TRUE(control<ui::DwControl>(d, QStringLiteral("dw_master"))->readOnly());
        click(d, QStringLiteral("cb_2"));
    });
    form(w)->pressButton(QStringLiteral("b_qtxx"), 1);

    // Editing: a count is typed and saved; a building deleted meanwhile is reported, not saved.
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    responder.onWindow(QStringLiteral("w_zl_qtxx"), [this](ui::Window *d) {
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));   // answered below
        ASSERT_TRUE(typeInCell(d, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_dtsl"), QStringLiteral("3")));
        click(d, QStringLiteral("cb_1"));
        EXPECT_EQ(reader().selectValue("select fdn_dtsl from tb_zl_dlb where fds_dlbm = '001001001'").toInt(), 3);
        ASSERT_EQ(db().execute("update tb_zl_dlb set fdb_scbs = 1 where fds_dlbm = '001001001'"), 0);
        db().commit();
        typeInCell(d, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_dtsl"), QStringLiteral("4"));
        click(d, QStringLiteral("cb_1"));
        // The refused count is still typed: 关闭 asks, and No drops it.
        click(d, QStringLiteral("cb_2"));
    });
    responder.answer(1, QStringLiteral("保存成功!")).answer(1, QStringLiteral("保存成功!")).answer(1, QStringLiteral("该大楼已被删除，不能保存!"))
        .answer(2, QStringLiteral("有数据未存盘"));
    form(w)->pressButton(QStringLiteral("b_qtxx"), 1);
    EXPECT_EQ(reader().selectValue("select fdn_dtsl from tb_zl_dlb where fds_dlbm = '001001001'").toInt(), 3);

    // A building never saved opens nothing.
    ASSERT_EQ(db().execute("update tb_zl_dlb set fdb_scbs = 0"), 0);
    db().commit();
    add(w);
    responder.answer(1, QStringLiteral("在查看之前请先保存您的修改!"));
    form(w)->pressButton(QStringLiteral("b_qtxx"), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ProjectWindowDb, LeavingAChangedRecordWhoseSaveFailsKeepsItChosen)
{
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                           "('001001', 'A', '甲区', '', 0, '001'), ('001002', 'B', '乙区', '', 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values "
                           "('00000000001001', '00000000', '001', '001001'), ('00000000001002', '00000000', '001', '001002')"), 0);
    db().commit();
    ui::Frame *frame = loginSuperUser();
    ASSERT_TRUE(frame);
    w_zl_xmwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    const long first = child(tv, root, QStringLiteral("甲区"));
    choose(tv, first);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_EQ(form(w)->describe(QStringLiteral("fds_xmdm.Protect")), QStringLiteral("1"));
    enter(w, QStringLiteral("fds_xmmc"), QStringLiteral("丙区"));
    // Another workstation takes the name meanwhile: the save refuses, the item stays chosen.
    ASSERT_EQ(db().execute("update tb_zl_xmb set fds_xmmc = '丙区' where fds_xmbm = '001002'"), 0);
    db().commit();
    responder.answer(1, kAsk).answer(1, QStringLiteral("不能输入重复的项目名称!")).answer(1, QStringLiteral("存盘不成功，请检查。"));
    tv->selectItem(child(tv, root, QStringLiteral("乙区")));
    EXPECT_EQ(tv->findItem(ui::TreeNavigation::CurrentTreeItem), first);
    EXPECT_EQ(shown(w, QStringLiteral("fds_xmmc")), QStringLiteral("丙区"));
    EXPECT_TRUE(w->dw_master->ib_need_save);
    EXPECT_EQ(reader().selectValue("select fds_xmmc from tb_zl_xmb where fds_xmbm = '001001'").toString(), QStringLiteral("甲区"));
    // The same change on another page: asked too, and the page stays.
    responder.answer(1, kAsk).answer(1, QStringLiteral("不能输入重复的项目名称!")).answer(1, QStringLiteral("存盘不成功，请检查。"));
    w->tab_1->selectTab(2);
    EXPECT_EQ(w->tab_1->selectedTab(), 1);
    EXPECT_EQ(form(w)->dataObject(), QStringLiteral("d_zl_xmwh"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ProjectWindowDb, ANewRecordLeftUntouchedAsksNothingAndOnlyTypingMarksIt)
{
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                           "('001001', 'A', '甲区', '', 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values "
                           "('00000000001001', '00000000', '001', '001001')"), 0);
    db().commit();
    ui::Frame *frame = loginSuperUser();
    ASSERT_TRUE(frame);
    w_zl_xmwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    const long first = child(tv, root, QStringLiteral("甲区"));
    // A blank project and a blank building, each left for another item without a question.
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        choose(tv, page == 1 ? root : first);
        w->tab_1->selectTab(page);
        add(w);
        EXPECT_FALSE(w->dw_master->ib_need_save);
        choose(tv, page == 1 ? first : root);
        EXPECT_EQ(responder.messages().size(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_xmb").toInt(), 1);
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_dlb").toInt(), 0);

    // A name typed makes it changed: leaving asks, and No stores nothing.
    choose(tv, root);
    w->tab_1->selectTab(1);
    add(w);
    enter(w, QStringLiteral("fds_xmmc"), QStringLiteral("乙区"));
    EXPECT_TRUE(w->dw_master->ib_need_save);
    responder.answer(2, kAsk);
    choose(tv, first);
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_xmb").toInt(), 1);
    // Closing the window over an untouched blank record asks nothing either.
    add(w);
    EXPECT_TRUE(w->close());
    processEvents();
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_xmb").toInt(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

// The blank project the window opens on, saved by the menu's 数据存盘 or by Ctrl+S, stores nothing and says nothing: the save's own fill (business point, operator, mark) would make it
// a row to insert, with no code and no name. (增加记录 fills the new row's parent, and its save asks
// for the code.)
TEST_F(ProjectWindowDb, TheUntouchedRecordTheWindowOpensOnStoresNothingWhenSaved)
{
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                           "('001001', 'A', '甲区', '', 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values "
                           "('00000000001001', '00000000', '001', '001001')"), 0);
    db().commit();
    ui::Frame *frame = loginSuperUser();
    ASSERT_TRUE(frame);
    const QStringList projectsBefore = projects();
    for (bool byKey : {false, true}) {
            SCOPED_TRACE(byKey ? "Ctrl+S" : "数据存盘");
            w_zl_xmwh *w = openFromMenu(frame);
            ASSERT_TRUE(w);
            ASSERT_GE(w->dw_master->rowCount(), 1);
            ASSERT_EQ(w->dw_master->dataStore()->getItemStatus(w->dw_master->getRow(), 0), dw::ItemStatus::New);
            if (byKey)
                shortcut(w, QKeySequence(Qt::CTRL | Qt::Key_S));
            else
                save(w);
            processEvents();
            EXPECT_EQ(responder.messages().size(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(projects(), projectsBefore);
            EXPECT_EQ(buildings(), QStringList{});
            w->forceClose();
            processEvents();
        }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ProjectWindowDb, ArrowKeysMoveThroughTheTreeAndTheFormFollowsWhenTheKeyIsReleased)
{
    for (const char *code : {"001001", "001002", "001003"}) {
        const QString c = QString::fromLatin1(code);
        ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values (?, ?, ?, '', 0, '001')",
                               {c, c.right(1), QStringLiteral("区") + c.right(1)}), 0);
        ASSERT_EQ(db().execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values (?, '00000000', '001', ?)",
                               {QStringLiteral("00000000") + c, c}), 0);
    }
    db().commit();
    ui::Frame *frame = loginSuperUser();
    ASSERT_TRUE(frame);
    w_zl_xmwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;
    choose(tv, child(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("区1")));
    EXPECT_EQ(shown(w, QStringLiteral("fds_xmmc")), QStringLiteral("区1"));
    tv->setFocus();
    QTest::keyPress(tv, Qt::Key_Down);
    QTest::keyPress(tv, Qt::Key_Down);
    EXPECT_EQ(w->is_xmbm, QStringLiteral("001003"));
    EXPECT_EQ(shown(w, QStringLiteral("fds_xmmc")), QStringLiteral("区1"));
    QTest::keyRelease(tv, Qt::Key_Down);
    EXPECT_EQ(shown(w, QStringLiteral("fds_xmmc")), QStringLiteral("区3"));
}

TEST_F(ProjectWindowDb, TwoWorkstationsCreatingProjectsOfOnePointAtOnceBothSaveWithDifferentCodes)
{
    ui::Frame *frame = loginSuperUser();
    ASSERT_TRUE(frame);
    w_zl_xmwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem));
    add(w);
    enter(w, QStringLiteral("fds_xmdm"), QStringLiteral("A"));
    enter(w, QStringLiteral("fds_xmmc"), QStringLiteral("甲区"));

    // The other workstation draws the point's next code and stores it in a transaction still open
    // when this one starts its save; it commits while this save runs.
    std::unique_ptr<Transaction> other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    std::promise<void> stored;
    bool told = false;
    QString theirs;
    int theirResult = -1;
    std::thread workstation([&] {
        theirResult = saveRetrying(*other, [&] {
            CodesUsedUp usedUp;
            theirs = nextCode(*other, prefixedSequence(QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm"), QStringLiteral("001"), 3,
                                                       QString()),
                              usedUp);
            const bool ok = !theirs.isNull()
                            && other->execute(QStringLiteral("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, "
                                                             "fds_ywdbm) values (?, 'B', '乙区', '', 0, '001')"),
                                              {theirs})
                                   == 0;
            if (!told) {
                told = true;
                stored.set_value();
            }
            return ok;
        });
        if (!told) {
            told = true;
            stored.set_value();
        }
    });
    stored.get_future().wait();
    save(w);
    workstation.join();
    EXPECT_EQ(theirResult, 0);
    EXPECT_EQ(responder.messageTexts(), QStringList());
    EXPECT_FALSE(w->dw_master->ib_need_save);
    const QString ours = shown(w, QStringLiteral("fds_xmbm"));
    EXPECT_GT(child(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("甲区")), 0);
    QStringList codes{ours, theirs};
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("001001"), QStringLiteral("001002")}));
    EXPECT_EQ(projects(), (QStringList{codes[0] + (codes[0] == ours ? QStringLiteral("|A|甲区||0|001|00000000") : QStringLiteral("|B|乙区||0|001|")),
                                       codes[1] + (codes[1] == ours ? QStringLiteral("|A|甲区||0|001|00000000") : QStringLiteral("|B|乙区||0|001|"))}));
    EXPECT_EQ(reader().selectValue("select fds_xmbm from tb_gy_xmsqb where fds_czybm = '00000000'").toString(), ours);
}

TEST_F(ProjectWindowDb, ADeleteWhoseUpdateFailsIsReportedAndRolledBack)
{
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) "
                           "values ('001001', 'A', '花园小区', '', 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values "
                           "('001001001', '001001', '1', '1栋', 0, '001'), ('001001002', '001001', '2', '2栋', 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000000001001', '00000000', '001', '001001')"), 0);
    db().commit();
    ui::Frame *frame = loginSuperUser();
    ASSERT_TRUE(frame);
    w_zl_xmwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;
    const long garden = child(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园小区"));
    choose(tv, garden);
    const long first = child(tv, garden, QStringLiteral("1栋"));
    choose(tv, first);
    // Another workstation removes the row meanwhile: the update finds nothing to mark.
    auto other = secondConnection();
    ASSERT_EQ(other->execute("delete from tb_zl_dlb where fds_dlbm = '001001001'"), 0);
    responder.answer(1, QStringLiteral("您确定要删除当前选中的大楼“1栋”吗？")).answer(1, QStringLiteral("删除失败!"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(labels(tv, garden), (QStringList{QStringLiteral("1栋"), QStringLiteral("2栋")}));
    EXPECT_EQ(shown(w, QStringLiteral("fdb_scbs")), QStringLiteral("0"));
    EXPECT_EQ(form(w)->dataStore()->modifiedCount(), 0);
    EXPECT_FALSE(w->dw_master->ib_need_save);
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_dlb where fdb_scbs = 0").toInt(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

// A building or a project deleted while another workstation saves a room or a building into it
// during the delete's question, committed then or still open: the database counts again and the
// delete is refused with the window's own text, nothing left under a deleted record.
TEST_F(ProjectWindowDb, ADeleteMeetsWhatAnotherWorkstationSavedUnderItDuringTheQuestion)
{
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) "
                           "values ('001001', 'A', '花园小区', '', 0, '001'), ('001002', 'B', '湖畔小区', '', 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values "
                           "('001001001', '001001', '1', '1栋', 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values "
                           "('00000000001001', '00000000', '001', '001001'), ('00000000001002', '00000000', '001', '001002')"), 0);
    db().commit();
    struct Case {
        const char *name;
        const char *project;
        const char *building;   // null: the project itself is deleted
        const char *write;      // what the other workstation saves under it
        const char *undo;
        QString question, refusal;
        bool open;              // written, not committed, while the delete runs
    };
    const Case cases[] = {
        {"a room into the building, committed during the question", "花园小区", "1栋",
         "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdb_scbs, fds_ywdbm) values ('001001001001', '101', '001001', "
         "'001001001', 0, '001')",
         "delete from tb_zl_fczlb", QStringLiteral("您确定要删除当前选中的大楼“1栋”吗？"), QStringLiteral("请先删除当前大楼下的房产信息!"), false},
        {"a room into the building, written and not committed", "花园小区", "1栋",
         "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdb_scbs, fds_ywdbm) values ('001001001001', '101', '001001', "
         "'001001001', 0, '001')",
         "delete from tb_zl_fczlb", QStringLiteral("您确定要删除当前选中的大楼“1栋”吗？"), QStringLiteral("请先删除当前大楼下的房产信息!"), true},
        {"a building into the project, committed during the question", "湖畔小区", nullptr,
         "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001002001', '001002', '1', '1栋', 0, "
         "'001')",
         "delete from tb_zl_dlb where fds_xmbm = '001002'", QStringLiteral("您确定要删除当前选中的项目“湖畔小区”吗？"),
         QStringLiteral("请先删除当前项目的下层项目或大楼信息!"), false},
    };
    ui::Frame *frame = loginSuperUser();
    ASSERT_TRUE(frame);
    auto other = secondConnection();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w_zl_xmwh *w = openFromMenu(frame);
        ASSERT_TRUE(w);
        uo_tree_jz *tv = w->tv_1;
        const long project = child(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QString::fromUtf8(c.project));
        choose(tv, project);
        if (c.building)
            choose(tv, child(tv, project, QString::fromUtf8(c.building)));
        std::unique_ptr<OtherWorkstation> station;
        responder.answer(1, c.question, [&] {
            if (c.open) {
                station = std::make_unique<OtherWorkstation>(*other, [&](Transaction &t) { return t.execute(QString::fromUtf8(c.write)) == 0; },
                                                             std::chrono::milliseconds(700));
            } else {
                EXPECT_EQ(other->execute(QString::fromUtf8(c.write)), 0) << other->SQLErrText.toStdString();
            }
        });
        responder.answer(1, c.refusal);
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        if (station) {
            EXPECT_EQ(station->finish(), 0);
        }
        EXPECT_EQ(responder.messageTexts(), (QStringList{c.question, c.refusal}));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_xmb where fdb_scbs = 1").toInt()
                      + reader().selectValue("select count(*) from tb_zl_dlb where fdb_scbs = 1").toInt(),
                  0)
            << "nothing marked deleted";
        EXPECT_EQ(shown(w, QStringLiteral("fdb_scbs")), QStringLiteral("0"));
        responder.clear();
        ASSERT_EQ(other->execute(QString::fromUtf8(c.undo)), 0);
        w->close();
    }
}

TEST_F(ProjectWindowDb, ANewProjectPastTheLastSerialIsToldOnceAndNotStored)
{
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) "
                           "values ('001999', 'Z', '末区', '', 1, '001')"), 0);
    w_zl_xmwh *w = typeNewProject(QStringLiteral("A"), QStringLiteral("甲区"));
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("编码序号已超过3位，不能再生成新的编码！"));
    save(w);
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("编码序号已超过3位，不能再生成新的编码！")});
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_FALSE(responder.messages()[0].inTransaction) << "said after the rollback, not while the save holds its locks";
    EXPECT_TRUE(w->dw_master->ib_need_save);
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_xmb").toInt(), 1);
}

TEST_F(ProjectWindowDb, ANewProjectCodeFollowsTheHighestCodeOfThePointsPrefix)
{
    // A row of another prefix carrying this point, and one of this prefix carrying another point.
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                           "('001988', 'Y', '旧区', '', 1, '001'), ('002007', 'X', '别处', '', 1, '001'), "
                           "('001989', 'W', '迁来', '', 1, '002')"), 0);
    w_zl_xmwh *w = typeNewProject(QStringLiteral("A"), QStringLiteral("甲区"));
    ASSERT_TRUE(w);
    save(w);
    EXPECT_EQ(responder.messageTexts(), QStringList());
    auto other = secondConnection();
    EXPECT_EQ(other->selectValue("select fds_xmbm from tb_zl_xmb where fds_xmmc = ?", {QStringLiteral("甲区")}).toString(),
              QStringLiteral("001990"));
}

TEST_F(ProjectWindowDb, TheLocateQueryFindsLiveProjectsOfTheOperatorsGrantsOnly)
{
    // Three projects of one name: granted, not granted, granted but deleted.
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                           "('001001', 'A', '花园小区', '', 0, '001'), ('001002', 'B', '花园二区', '', 0, '001'), "
                           "('001003', 'C', '花园旧区', '', 1, '001')"), 0);
    // The deleted one's grant was stored before its delete.
    ASSERT_EQ(seedAsStored(db(), QStringLiteral("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values "
                                                "('00000000001001', '00000000', '001', '001001'), ('00000000001003', '00000000', '001', '001003')")), 0);
    db().commit();
    ui::Frame *frame = loginSuperUser();
    ASSERT_TRUE(frame);
    w_zl_xmwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    responder.onWindow(QStringLiteral("wroot_dw_query"), [&](ui::Window *d) {
        auto *q = static_cast<ui::wroot_dw_query *>(d);
        q->ddlb_col[0]->setCurrentIndex(q->ddlb_col[0]->findData(QStringLiteral("fds_xmmc")));
        q->ddlb_op[0]->setCurrentIndex(q->ddlb_op[0]->findText(QStringLiteral("包含")));
        type(d, QStringLiteral("sle_value1"), QStringLiteral("花园"));
        click(d, QStringLiteral("cb_ok"));
    });
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_query")));
    QStringList found;
    for (int r = 1; r <= form(w)->rowCount(); ++r)
        found << form(w)->getItemString(r, QStringLiteral("fds_xmbm"));
    EXPECT_EQ(found, QStringList{QStringLiteral("001001")});
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}

// ---- typed changes and the ways out of the window --------------------------------------------

class ProjectWindowPendingDb : public ProjectWindowDb {
public:
    void SetUp() override
    {
        ProjectWindowDb::SetUp();
        ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_ssqy, fds_sssj, fdb_scbs, fds_ywdbm) values "
                               "('001001', 'A', '甲区', '东区', '', 0, '001')"), 0);
        ASSERT_EQ(db().execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values "
                               "('00000000001001', '00000000', '001', '001001')"), 0);
        db().commit();
        addSuperUser(QStringLiteral("S1"));
        m_frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
        ASSERT_TRUE(m_frame);
    }
    // The window on the stored project, in edit mode, its region typed over and not saved.
    w_zl_xmwh *openAndChangeRegion()
    {
        w_zl_xmwh *w = openFromMenu(m_frame);
        if (!w)
            return nullptr;
        choose(w->tv_1, child(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("甲区")));
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        enter(w, QStringLiteral("fds_ssqy"), QStringLiteral("西区"));
        return w;
    }
    QString storedRegion()
    {
        return db().selectValue("select fds_ssqy from tb_zl_xmb where fds_xmbm = '001001'").toString();
    }
    ui::MenuItem *sheetItem(ui::Window *w, const char *name)
    {
        auto *sheet = dynamic_cast<ui::wroot_sheet *>(w);
        return sheet && sheet->im_work ? sheet->im_work->find(QString::fromLatin1(name)) : nullptr;
    }
    ui::Frame *m_frame = nullptr;
};

TEST_F(ProjectWindowPendingDb, EveryWayOfClosingAsksYesSavesNoDropsCancelKeeps)
{
    struct Way { const char *name; std::function<void(ProjectWindowPendingDb *, w_zl_xmwh *)> close; };
    const Way ways[] = {
        {"Esc in the form", [](auto *, w_zl_xmwh *w) { key(w, QStringLiteral("dw_master"), Qt::Key_Escape); }},
        {"the close button", [](auto *, w_zl_xmwh *w) { w->subWindow()->close(); }},
        {"Ctrl+F4", [](auto *t, w_zl_xmwh *) { shortcut(t->m_frame, QKeySequence(Qt::CTRL | Qt::Key_F4)); }},
        {"返回", [](auto *, w_zl_xmwh *w) { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_f"))); }},
        {"关闭窗口", [](auto *t, w_zl_xmwh *w) { t->sheetItem(w, "m_system_closesheet")->click(); }},
        {"关闭所有窗口", [](auto *t, w_zl_xmwh *w) { t->sheetItem(w, "m_system_closeall")->click(); }},
        {"重新登录", [](auto *t, w_zl_xmwh *) { t->m_frame->menu()->find(QStringLiteral("m_l"))->click(); }},
    };
    const struct { int button; const char *stored; bool open; } answers[] = {{1, "西区", false}, {2, "东区", false}, {3, "东区", true}};
    for (const Way &way : ways) {
        for (const auto &a : answers) {
            SCOPED_TRACE(std::string(way.name) + " answered " + std::to_string(a.button));
            ASSERT_EQ(db().execute("update tb_zl_xmb set fds_ssqy = '东区' where fds_xmbm = '001001'"), 0);
            db().commit();
            w_zl_xmwh *w = openAndChangeRegion();
            ASSERT_TRUE(w);
            QPointer<w_zl_xmwh> alive(w);
            responder.clear();
            responder.answer(a.button, kAsk);
            if (QString::fromUtf8(way.name) == u"重新登录" && !a.open)
                responder.onWindow(QStringLiteral("w_relogin"), [this](ui::Window *r) { login(r, QStringLiteral("GUEST"), QStringLiteral("s1")); });
            way.close(this, w);
            processEvents();
            EXPECT_EQ(responder.messageTexts(), QStringList{kAsk});
            EXPECT_EQ(storedRegion(), QString::fromUtf8(a.stored));
            EXPECT_EQ(bool(alive) && alive->isOpen(), a.open);
            if (alive && alive->isOpen()) {
                EXPECT_EQ(shown(alive, QStringLiteral("fds_ssqy")), QStringLiteral("西区"));
                alive->forceClose();
                processEvents();
            }
            EXPECT_EQ(m_frame->sheetCount(), 0);
        }
    }
}

TEST_F(ProjectWindowPendingDb, ANewProjectTypedAndClosedIsStoredOnYes)
{
    w_zl_xmwh *w = openFromMenu(m_frame);
    ASSERT_TRUE(w);
    choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem));
    add(w);
    enter(w, QStringLiteral("fds_xmdm"), QStringLiteral("B"));
    enter(w, QStringLiteral("fds_xmmc"), QStringLiteral("乙区"));
    responder.answer(1, kAsk);
    shortcut(m_frame, QKeySequence(Qt::CTRL | Qt::Key_F4));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(m_frame->sheetCount(), 0);
    EXPECT_EQ(db().selectValue("select fds_xmbm from tb_zl_xmb where fds_xmmc = ? and fdb_scbs = 0", {QStringLiteral("乙区")}).toString(),
              QStringLiteral("001002"));
}

TEST_F(ProjectWindowPendingDb, AFailedSaveKeepsTheWindowAndAnUntouchedWindowClosesWithoutAsking)
{
    w_zl_xmwh *w = openAndChangeRegion();
    ASSERT_TRUE(w);
    QPointer<w_zl_xmwh> alive(w);
    enter(w, QStringLiteral("fds_xmmc"), QStringLiteral("乙区"));
    // Another workstation takes the name meanwhile: the save refuses, the window stays with the typing.
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                           "('001002', 'B', '乙区', '', 0, '001')"), 0);
    db().commit();
    responder.answer(1, kAsk).answer(1, QStringLiteral("不能输入重复的项目名称!"));
    w->close();
    processEvents();
    EXPECT_TRUE(alive && alive->isOpen());
    EXPECT_EQ(shown(w, QStringLiteral("fds_ssqy")), QStringLiteral("西区"));
    EXPECT_EQ(storedRegion(), QStringLiteral("东区"));
    EXPECT_EQ(responder.pending(), 0);
    alive->forceClose();
    processEvents();

    // Browsing only: nothing typed, nothing asked.
    w = openFromMenu(m_frame);
    ASSERT_TRUE(w);
    alive = w;
    choose(w->tv_1, child(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("甲区")));
    responder.clear();
    w->close();
    processEvents();
    EXPECT_FALSE(alive);
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(ProjectWindowPendingDb, NoToLeavingTheRecordShowsTheStoredRecordAgain)
{
    w_zl_xmwh *w = openAndChangeRegion();
    ASSERT_TRUE(w);
    responder.answer(2, kAsk);
    choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(shown(w, QStringLiteral("fds_ssqy")), QStringLiteral("东区"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_ssqy")), QStringLiteral("东区"));
    EXPECT_EQ(storedRegion(), QStringLiteral("东区"));
    // Nothing is left to lose: the window closes without asking.
    responder.clear();
    QPointer<w_zl_xmwh> alive(w);
    w->close();
    processEvents();
    EXPECT_FALSE(alive);
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(ProjectWindowPendingDb, FormsRefuseTypingOutsideEditModeAndCtrlAFromAFieldAddsARecord)
{
    w_zl_xmwh *w = openFromMenu(m_frame);
    ASSERT_TRUE(w);
    choose(w->tv_1, child(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("甲区")));
    // Browsing: a click on a field opens no editor, and keys change nothing.
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_ssqy")));
    EXPECT_EQ(form(w)->editor(), nullptr);
    key(w, QStringLiteral("dw_master"), Qt::Key_X);
    EXPECT_EQ(shown(w, QStringLiteral("fds_ssqy")), QStringLiteral("东区"));
    // The building page of a project without buildings, before 增加记录: no field takes typing either.
    w->tab_1->selectTab(2);
    ASSERT_EQ(form(w)->dataObject(), QStringLiteral("d_zl_dlwh"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_dlmc")));
    EXPECT_EQ(form(w)->editor(), nullptr);
    w->tab_1->selectTab(1);

    // Editing: the keys go into the field; Ctrl+A there is 增加记录, not the field's select-all.
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_ssqy")));
    ASSERT_TRUE(qobject_cast<QLineEdit *>(form(w)->editor()));
    key(w, QString(), Qt::Key_A, Qt::ControlModifier);
    processEvents();
    EXPECT_EQ(form(w)->getItemStatus(1, QString()), dw::ItemStatus::NewModified);
    EXPECT_EQ(shown(w, QStringLiteral("fds_xmbm")), QString());
    EXPECT_EQ(shown(w, QStringLiteral("fds_ssqy")), QString());
    EXPECT_EQ(form(w)->getColumnName(), QStringLiteral("fds_xmdm"));
}

// A negative area on the building page is refused without a word; saved so, the save fails with
// its own words, the error log holds which field refused what and no statement, and the cursor is
// back in the field.
TEST_F(ProjectWindowPendingDb, ASaveFailingOnARefusedAreaLogsItsCauseAndPutsTheCursorThere)
{
    w_zl_xmwh *w = openFromMenu(m_frame);
    ASSERT_TRUE(w);
    choose(w->tv_1, child(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("甲区")));
    w->tab_1->selectTab(2);
    add(w);
    enter(w, QStringLiteral("fds_dldm"), QStringLiteral("1"));
    enter(w, QStringLiteral("fds_dlmc"), QStringLiteral("1栋"));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_jzmj"), QStringLiteral("-100")));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form(w)->getColumnName(), QStringLiteral("fdn_jzmj"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_jzmj")), QStringLiteral("-100"));
    const int logged = reader().selectValue(QStringLiteral("select count(*) from tb_gy_errmsg")).toInt();
    responder.answer(1, QStringLiteral("保存失败!\n详细原因已记入系统出错日志。"));
    save(w);
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_zl_dlb")).toInt(), 0);
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_gy_errmsg")).toInt(), logged + 1);
    QVariantList row;
    ASSERT_EQ(reader().selectInto(QStringLiteral("select err_message, err_event from tb_gy_errmsg where err_where = ?"),
                                  {ui::failedSaveText()}, row),
              0);
    // No statement refused it: the row names none (the building's code read before it passed).
    EXPECT_EQ(row, (QVariantList{QStringLiteral("“-100”不是“建筑面积”的有效值。"), QString()}));
    EXPECT_EQ(form(w)->getColumnName(), QStringLiteral("fdn_jzmj"));
    QWidget *f = QApplication::focusWidget();
    EXPECT_TRUE(f && form(w)->editor() && (f == form(w)->editor() || form(w)->editor()->isAncestorOf(f))) << "the cursor is in 建筑面积";
    w->forceClose();
}

// A new building or sub-project saved without its code or name is told which field is empty,
// the cursor put there, and nothing is stored.
TEST_F(ProjectWindowPendingDb, ARecordSavedWithoutItsCodeOrNameIsToldAndNotStored)
{
    struct Case {
        const char *name;
        int page;
        const char *code;  // typed, or left empty
        const char *label;
        const char *column;
        const char *table;
    };
    const Case cases[] = {
        {"building, nothing typed", 2, nullptr, "大楼代码", "fds_dldm", "tb_zl_dlb"},
        {"building, code only", 2, "1", "大楼名称", "fds_dlmc", "tb_zl_dlb"},
        {"sub-project, code only", 1, "B", "管理区名称", "fds_xmmc", "tb_zl_xmb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w_zl_xmwh *w = openFromMenu(m_frame);
        ASSERT_TRUE(w);
        choose(w->tv_1, child(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("甲区")));
        w->tab_1->selectTab(c.page);
        add(w);
        if (c.code)
            enter(w, c.page == 2 ? QStringLiteral("fds_dldm") : QStringLiteral("fds_xmdm"), QString::fromLatin1(c.code));
        const QString table = QString::fromLatin1(c.table);
        const int before = reader().selectValue(QStringLiteral("select count(*) from ") + table).toInt();
        responder.answer(1, QString::fromUtf8(c.label) + QStringLiteral(" 为空值, 请输入数据"));
        save(w);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(form(w)->getColumnName(), QString::fromLatin1(c.column));
        EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from ") + table).toInt(), before);
        // The row stays new: its drawn code was given up with the refused save.
        EXPECT_EQ(form(w)->getItemStatus(1, QString()), dw::ItemStatus::NewModified);
        w->forceClose();
        responder.clear();
    }
}

// An area with more digits than its column stores (twelve before the point) is refused where it is
// typed, as a letter is, without a word, rather than by the save; the area typed over it is stored.
TEST_F(ProjectWindowPendingDb, AnAreaTooLargeForItsColumnIsRefusedWhereItIsTyped)
{
    w_zl_xmwh *w = openAndChangeRegion();
    ASSERT_TRUE(w);
    for (const char *typed : {"12345678901234567", "1000000000000"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_symj"), QString::fromLatin1(typed)));
        EXPECT_EQ(form(w)->getColumnName(), QStringLiteral("fdn_symj"));
        EXPECT_TRUE(form(w)->isItemNull(1, QStringLiteral("fdn_symj")));
    }
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_symj"), QStringLiteral("999999999999.99")));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    processEvents();
    const std::optional<Decimal> stored =
        Decimal::fromVariant(reader().selectValue("select fdn_symj from tb_zl_xmb where fds_xmbm = '001001'"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->toString(2), QStringLiteral("999999999999.99"));
    w->forceClose();
}

TEST_F(ProjectWindowPendingDb, LettersInTheAreaAreRefusedWithoutAWord)
{
    w_zl_xmwh *w = openAndChangeRegion();
    ASSERT_TRUE(w);
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_zdmj"), QStringLiteral("abc")));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form(w)->getColumnName(), QStringLiteral("fdn_zdmj"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_zdmj")), QStringLiteral("abc"));
    EXPECT_TRUE(form(w)->isItemNull(1, QStringLiteral("fdn_zdmj")));
    // A negative area breaks the column's rule: refused without a word, as the form wants.
    responder.clear();
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_zdmj"), QStringLiteral("-5")));
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_TRUE(form(w)->isItemNull(1, QStringLiteral("fdn_zdmj")));
    w->forceClose();
}
