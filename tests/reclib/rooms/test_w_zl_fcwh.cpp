// The room window from the main menu: the tree chooses a project, a property type, a building or
// a room and the window keeps what was chosen; only a room loads the form; the menu items and the
// room-number button follow the choice; the buttons show only with their function rights; rooms
// are added, edited, deleted with their checks, and their fee amounts follow a change of area.

#include "rentlib/RefDataFixture.h"
#include "reclib/TreeItems.h"

#include "fun/globals.h"
#include "support/DeclaredSaves.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/rooms/room_delete.h"
#include "rentlib/leases/lease_ties.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "support/TieOrders.h"
#include "reclib/rooms/w_zl_fcwh.h"
#include "reclib/rooms/w_zl_fjcx.h"
#include "reclib/rooms/w_zl_fcwh_pllr.h"
#include "reclib/rooms/w_zl_fsss.h"
#include "reclib/rooms/w_zl_yszc.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "syslib/settings/gstru_cs.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/uo_cmd.h"
#include "runtime/ui/wroot_dw_query.h"
#include "support/TieParents.h"

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

long child(uo_tree_jz *tv, long parent, const QString &label)
{
    return treeChild(*tv, parent, label);
}

// Chooses the item with the mouse, as the operator does; returns it.
long choose(uo_tree_jz *tv, long parent, const QString &label)
{
    const long h = child(tv, parent, label);
    EXPECT_GT(h, 0) << label.toStdString();
    if (h > 0) {
        tv->selectItem(h);
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(tv->currentItem()).center());
    }
    return h;
}

// Types into the form's field and leaves it, as Tab would; false when the field takes no typing.
bool enter(ui::Window *w, const QString &column, const QString &value)
{
    if (!typeInCell(w, QStringLiteral("dw_master"), 1, column, value))
        return false;
    control<ui::DwControl>(w, QStringLiteral("dw_master"))->acceptText();
    return true;
}

bool menuEnabled(ui::Window *w, const char *item)
{
    ui::MenuItem *i = w->menu() ? w->menu()->find(QString::fromLatin1(item)) : nullptr;
    return i && i->isEffectivelyEnabled() && i->visible();
}

} // namespace

class RoomWindowDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                "('001001', 'A', '花园', '', 0, '001'), ('001002', 'B', '别处', '', 0, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values "
                "('001001001', '001001', '1', 'A座', 0, '001'), ('001001002', '001001', '2', 'B座', 0, '001'), "
                "('001002001', '001002', '1', '别座', 0, '001')");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                "fdn_jzmj, fdb_scbs) values "
                "('001001001001', '101', '001001', '001001001', '1', '1', '1', '001001', 88.5, 0), "
                "('001001001002', '102', '001001', '001001001', '1', '1', '2', '001001', 90, 0)");
    }
    w_zl_fcwh *openFromMenu(ui::Frame *frame)
    {
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_房产资料")));
        EXPECT_EQ(gs_mk_id, QStringLiteral("01_02"));
        auto *w = dynamic_cast<w_zl_fcwh *>(ui::findOpenWindow(QStringLiteral("w_zl_fcwh")));
        EXPECT_TRUE(w) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        if (w) {
            EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        }
        return w;
    }
    QStringList rows(const QString &sql)
    {
        QStringList out;
        auto c = reader().open(sql);
        while (c->fetch() == 0) {
            QStringList values;
            for (int i = 0; i < c->columnCount(); ++i)
                values << c->value(i).toString().trimmed();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    static QString shown(w_zl_fcwh *w, const char *column)
    {
        return w->dw_master->getItemString(1, QString::fromLatin1(column)).trimmed();
    }
    // The super user, granted the garden, logged in: the application's frame.
    ui::Frame *superUserFrame()
    {
        addSuperUser(QStringLiteral("S1"));
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000000001001', '00000000', '001', '001001')");
        return loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    }
    // An operator holding `rights` alone, granted the garden, in the room window with room 101
    // shown in edit mode (修改数据, 01_02_01, is among the rights).
    w_zl_fcwh *openRoomForEditing(const QStringList &rights)
    {
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
        ui::Frame *frame = loginHolding(rights);
        EXPECT_TRUE(frame);
        w_zl_fcwh *w = frame ? openFromMenu(frame) : nullptr;
        if (!w)
            return nullptr;
        const long garden = choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
        choose(w->tv_1, choose(w->tv_1, choose(w->tv_1, garden, QStringLiteral("住宅")), QStringLiteral("A座")), QStringLiteral("101"));
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        EXPECT_TRUE(w->dw_master->ib_allow_edit);
        return w;
    }
    // The super user in the room window with building A座 open; its item.
    w_zl_fcwh *openBuilding(long *building)
    {
        ui::Frame *frame = superUserFrame();
        EXPECT_TRUE(frame);
        w_zl_fcwh *w = frame ? openFromMenu(frame) : nullptr;
        if (!w)
            return nullptr;
        const long garden = choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
        *building = choose(w->tv_1, choose(w->tv_1, garden, QStringLiteral("住宅")), QStringLiteral("A座"));
        return w;
    }
    int deleted(const char *room)
    {
        return reader().selectValue("select fdb_scbs from tb_zl_fczlb where fds_fcbm = ?", {QString::fromLatin1(room)}).toInt();
    }
};

TEST_F(RoomWindowDb, TheTreeChoosesAndOnlyARoomLoadsTheForm)
{
    ui::Frame *frame = superUserFrame();
    ASSERT_TRUE(frame);
    w_zl_fcwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    // A window of the frame's kind beside the application's frame, its own bar showing its sheet menu.
    EXPECT_EQ(w->windowType(), ui::WindowType::Mdi);
    EXPECT_FALSE(w->isSheet());
    EXPECT_EQ(frame->sheetCount(), 0);
    EXPECT_EQ(ui::Frame::current(), frame);
    ASSERT_TRUE(w->im_work);
    EXPECT_EQ(w->im_work->className(), QStringLiteral("m_work"));
    EXPECT_EQ(w->shownMenu(), w->im_work);
    EXPECT_EQ(w->title(), QStringLiteral("房产维护"));
    EXPECT_TRUE(w->dw_master->isVisibleTo(w));
    uo_tree_jz *tv = w->tv_1;
    EXPECT_EQ(tv->il_xsfj, 3);
    for (QWidget *b : std::initializer_list<QWidget *>{w->cb_1, w->cb_2, w->cb_3, w->cb_4, w->cb_8, w->cb_99})
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_FALSE(menuEnabled(w, "m_operation_addcopy"));
    EXPECT_FALSE(menuEnabled(w, "m_operation_reselectrow"));

    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    const long garden = choose(tv, root, QStringLiteral("花园"));
    EXPECT_EQ(w->is_xmbm, QStringLiteral("001001"));
    EXPECT_TRUE(w->is_dlbm.isEmpty());
    EXPECT_FALSE(w->cb_1->isEnabled());
    for (const char *m : {"m_operation_add", "m_operation_save", "m_operation_modify", "m_operation_del"})
        EXPECT_FALSE(menuEnabled(w, m)) << m << " with a blank form";

    const long homes = choose(tv, garden, QStringLiteral("住宅"));
    EXPECT_GT(child(tv, garden, QStringLiteral("B座")), 0) << "a building without rooms beside the types";
    const long a = choose(tv, homes, QStringLiteral("A座"));
    EXPECT_EQ(w->is_dlbm, QStringLiteral("001001001"));
    EXPECT_EQ(w->is_dldm, QStringLiteral("1"));
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_TRUE(menuEnabled(w, "m_operation_add"));
    EXPECT_TRUE(shown(w, "fds_fjh").isEmpty()) << "a building loads no room";

    choose(tv, a, QStringLiteral("102"));
    EXPECT_EQ(w->is_fcbm, QStringLiteral("001001001002"));
    EXPECT_EQ(w->dw_master->rowCount(), 1);
    EXPECT_EQ(shown(w, "fds_fjh"), QStringLiteral("102"));
    EXPECT_EQ(shown(w, "fds_fchm"), QStringLiteral("2"));
    EXPECT_TRUE(w->dw_master->getItemString(1, QStringLiteral("fds_xmbm")).startsWith(QStringLiteral("001001")));

    // The type clears the building and leaves the form; the root disables only adding while a room shows.
    choose(tv, garden, QStringLiteral("住宅"));
    EXPECT_TRUE(w->is_dlbm.isEmpty());
    EXPECT_EQ(w->is_xmbm, QStringLiteral("001001"));
    EXPECT_FALSE(w->cb_1->isEnabled());
    EXPECT_EQ(shown(w, "fds_fjh"), QStringLiteral("102"));
    const bool modify = menuEnabled(w, "m_operation_modify");
    tv->selectItem(root);
    EXPECT_FALSE(menuEnabled(w, "m_operation_add"));
    EXPECT_EQ(menuEnabled(w, "m_operation_modify"), modify);
    EXPECT_EQ(w->is_fcbm, QStringLiteral("001001001002"));
    w->close();
}

TEST_F(RoomWindowDb, AnOperatorSeesOnlyTheButtonsOfHisRightsAndHisProjectsInTheDropDowns)
{
    execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
    ui::Frame *frame = loginHolding({QStringLiteral("01_02_01"), QStringLiteral("01_02_08")});
    ASSERT_TRUE(frame);
    w_zl_fcwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->cb_1->isHidden());
    EXPECT_FALSE(w->cb_8->isHidden());
    EXPECT_FALSE(w->cb_4->isHidden());
    EXPECT_TRUE(w->cb_2->isHidden());
    EXPECT_TRUE(w->cb_99->isHidden());
    EXPECT_TRUE(w->cb_3->isHidden());
    dw::DataStore *projects = nullptr;
    ASSERT_EQ(w->dw_master->dataStore()->getChild(QStringLiteral("fds_xmbm"), projects), 1);
    EXPECT_EQ(projects->rowCount(), 1);
    dw::DataStore *buildings = nullptr;
    ASSERT_EQ(w->dw_master->dataStore()->getChild(QStringLiteral("fds_dlbm"), buildings), 1);
    EXPECT_EQ(buildings->rowCount(), 2);
    // Without the add right neither a building nor a room chosen enables adding.
    const long garden = choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    const long a = choose(w->tv_1, choose(w->tv_1, garden, QStringLiteral("住宅")), QStringLiteral("A座"));
    EXPECT_FALSE(menuEnabled(w, "m_operation_add"));
    choose(w->tv_1, a, QStringLiteral("101"));
    EXPECT_FALSE(menuEnabled(w, "m_operation_add"));
    EXPECT_TRUE(menuEnabled(w, "m_operation_modify"));
    w->close();
}

TEST_F(RoomWindowDb, AnotherModulesRightEnablesNothingOnceThatModuleWasOpened)
{
    execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
    // No add right here; the department module's add right.
    ui::Frame *frame = loginHolding({QStringLiteral("01_02_01"), QStringLiteral("04_03_03")});
    ASSERT_TRUE(frame);
    w_zl_fcwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_机构部门维护")));
    processEvents();
    ASSERT_EQ(gs_mk_id, QStringLiteral("04_03"));
    const long garden = choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    const long a = choose(w->tv_1, choose(w->tv_1, garden, QStringLiteral("住宅")), QStringLiteral("A座"));
    EXPECT_FALSE(menuEnabled(w, "m_operation_add"));
    choose(w->tv_1, a, QStringLiteral("101"));
    EXPECT_FALSE(menuEnabled(w, "m_operation_add"));
    EXPECT_FALSE(menuEnabled(w, "m_operation_del"));
    EXPECT_TRUE(menuEnabled(w, "m_operation_modify"));
    w->close();
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RoomWindowDb, RoomsAddedUnderABuildingGetTheirNumberAndCodeAndDuplicatesOrOverlongValuesAreRefused)
{
    addSuperUser(QStringLiteral("S1"));
    execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000000001001', '00000000', '001', '001001')");
    // A deleted room holds serial 007: codes are never reused. Another project may hold any number.
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fdb_scbs) values "
            "('001001001007', '1-1-305', '001001', '001001001', '001001', 1), "
            "('001002001001', '1-3-305', '001002', '001002001', '001001', 0)");
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    w_zl_fcwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;
    const long garden = choose(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));

    const long a = choose(tv, choose(tv, garden, QStringLiteral("住宅")), QStringLiteral("A座"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_EQ(w->dw_master->rowCount(), 1);
    EXPECT_EQ(w->dw_master->getItemString(1, QStringLiteral("fds_dlbm")), QStringLiteral("001001001"));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_dyhm"), QStringLiteral("1")));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fclc"), QStringLiteral("3")));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fchm"), QStringLiteral("5")));
    w->dw_master->setItem(1, QStringLiteral("fds_wylx"), QStringLiteral("001001"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("select fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_czybm, fds_ywdbm, fds_fczt, fdb_scbs "
                                  "from tb_zl_fczlb where fds_fcbm = '001001001008'")),
              QStringList{QStringLiteral("001001001008|1-1-305|001001|001001001|00000000|001|0|0")});
    EXPECT_EQ(treeChild(*tv, a, QStringLiteral("1-1-305")), tv->findItem(ui::TreeNavigation::CurrentTreeItem));
    EXPECT_EQ(shown(w, "fds_fcbm"), QStringLiteral("001001001008"));

    // A typed number that another project holds; an ownership name longer than its column is
    // refused whole, never cut.
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fchm"), QStringLiteral("5")));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fjh"), QStringLiteral("1-3-305")));
    w->dw_master->setItem(1, QStringLiteral("fds_wylx"), QStringLiteral("001001"));
    w->dw_master->setItem(1, QStringLiteral("fds_qslx"), QStringLiteral("一二三四五六七八九十一二三四五六七"));
    responder.answer(1, QStringLiteral("权属类型名称超过16个字符"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    w->dw_master->setItem(1, QStringLiteral("fds_qslx"), QStringLiteral("商品房"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(rows(QStringLiteral("select fds_fcbm, fds_fjh, fds_qslx from tb_zl_fczlb where fds_xmbm = '001001' and fdb_scbs = 0 "
                                  "order by fds_fcbm")),
              (QStringList{QStringLiteral("001001001001|101|"), QStringLiteral("001001001002|102|"),
                           QStringLiteral("001001001008|1-1-305|"), QStringLiteral("001001001009|1-3-305|商品房")}));

    // Editing a saved room keeps its unit, floor, house number and type locked.
    choose(tv, a, QStringLiteral("101"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_EQ(w->dw_master->describe(QStringLiteral("fds_wylx.Protect")), QStringLiteral("1"));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_hxmc"), QStringLiteral("两室")));
    const int beepsBefore = responder.beeps();
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(reader().selectValue("select fds_hxmc from tb_zl_fczlb where fds_fcbm = '001001001001'").toString().trimmed(), QStringLiteral("两室"));
    EXPECT_FALSE(w->dw_master->ib_need_save);
    // The save of an existing room ends with one beep.
    EXPECT_EQ(responder.beeps(), beepsBefore + 1);

    // The same parts again give an automatic number the project holds.
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_dyhm"), QStringLiteral("1")));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fclc"), QStringLiteral("3")));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fchm"), QStringLiteral("5")));
    w->dw_master->setItem(1, QStringLiteral("fds_wylx"), QStringLiteral("001001"));
    responder.answer(1, QStringLiteral("系统自动生成的房间号已经存在！"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_fczlb where fds_fjh = '1-1-305' and fdb_scbs = 0").toInt(), 1);
    EXPECT_EQ(responder.messageTexts().size(), 2);

    // A typed number the project holds is refused and stays in the field; another one typed there is saved.
    responder.answer(1, QStringLiteral("系统自动生成的房间号已经存在！"));
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_fjh"), QStringLiteral("1-1-305")));
    EXPECT_NE(w->dw_master->acceptText(), 1);
    EXPECT_EQ(w->dw_master->getColumnName(), QStringLiteral("fds_fjh"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_fjh")), QStringLiteral("1-1-305"));
    // Its text selected, so the next number typed replaces it.
    auto *edit = qobject_cast<QLineEdit *>(w->dw_master->editor());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_FALSE(edit->text().isEmpty());
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_fjh"), QStringLiteral("1-1-306")));
    EXPECT_EQ(w->dw_master->getText(), QStringLiteral("1-1-306"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_fczlb where fds_fjh = '1-1-306' and fdb_scbs = 0").toInt(), 1);
    EXPECT_EQ(responder.messageTexts().size(), 3);
}

TEST_F(RoomWindowDb, ARoomIsMarkedDeletedOnlyWithoutLiveRegistrationsAndWithoutArrears)
{
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) "
            "values ('001001001003', '103', '001001', '001001001', '1', '1', '3', '001001', 0)");
    // 101: a household member lives there. 102: 0.01 still owed after a relief. 103: everyone has
    // moved out, and its receivables are settled, zero or negative.
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdb_scbs, fds_rzlx) values "
            "('R1', 'K1', '001001001001', 0, '2'), ('R2', 'K2', '001001001003', 1, '0')");
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values "
            "('Y1', 'ZH1', '001001001002', '202601', '001001004', 100.01, '2026-01-01'), "
            "('Y2', 'ZH1', '001001001003', '202601', '001001004', 50, '2026-01-01'), "
            "('Y3', 'ZH1', '001001001003', '202602', '001001004', -5, '2026-02-01'), "
            "('Y4', 'ZH1', '001001001003', '202603', '001001004', 0, '2026-03-01')");
    execute("insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_srlx, fdn_srje) values "
            "('S1', 'Y1', '减免', 100), ('S2', 'Y2', '减免', 50)");
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;

    // A room added and never saved: deleting does nothing and says nothing.
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    w->dw_master->trigger(QStringLiteral("ue_action_del"));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    w->dw_master->reset();
    w->dw_master->ib_need_save = false;

    // The residents check is the form's own event: only 101 has someone living in it (103's left).
    const struct { const char *room; bool free; } residents[] = {{"001001001001", false}, {"001001001002", true}, {"001001001003", true}};
    for (const auto &r : residents)
        EXPECT_EQ(w->dw_master->trigger(QStringLiteral("ue_isdel"), {QString::fromLatin1(r.room)}).toBool(), r.free) << r.room;
    // Residents come first: 101 would pass the arrears check.
    const struct {
        const char *room;
        const char *number;
        const char *told;
    } refused[] = {{"001001001001", "101", "业主已经入住，不能删除...!"}, {"001001001002", "102", "该房间还有欠费存在，不能删除...!"}};
    for (const auto &r : refused) {
        choose(tv, a, QString::fromLatin1(r.number));
        responder.answer(1, QString::fromUtf8(r.told));
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del"))) << r.room;
        EXPECT_EQ(deleted(r.room), 0) << r.room;
        EXPECT_GT(child(tv, a, QString::fromLatin1(r.number)), 0) << r.room;
        EXPECT_EQ(responder.pending(), 0) << r.room;
    }

    // No leaves everything as it was; Yes marks the room and clears the form and the choice.
    choose(tv, a, QStringLiteral("103"));
    responder.answer(2, QStringLiteral("您确定要删除编号为“103”的房间吗？"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.messages().last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(responder.messages().last().defaultButton, 2);
    EXPECT_EQ(deleted("001001001003"), 0);
    EXPECT_EQ(shown(w, "fds_fjh"), QStringLiteral("103"));
    responder.answer(1, QStringLiteral("您确定要删除编号为“103”的房间吗？"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(deleted("001001001003"), 1);
    EXPECT_EQ(child(tv, a, QStringLiteral("103")), 0);
    EXPECT_EQ(w->dw_master->rowCount(), 1);
    EXPECT_TRUE(shown(w, "fds_fcbm").isEmpty());
    EXPECT_EQ(w->dw_master->dataStore()->modifiedCount(), 0);
    EXPECT_TRUE(w->is_dlbm.isEmpty());
    for (const char *m : {"m_operation_add", "m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(menuEnabled(w, m)) << m;
    EXPECT_EQ(responder.pending(), 0);
}

// A receivable an earlier build stored naming the room with a trailing blank is the room's: its
// 880.00 owed keeps the room from its delete.
TEST_F(RoomWindowDb, ArrearsNamingTheRoomWithATrailingBlankKeepItFromItsDelete)
{
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) "
            "values ('001001001003', '103', '001001', '001001001', '1', '1', '3', '001001', 0)");
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values "
            "('Y1', 'ZH1', '001001001003 ', '202601', '001001004', 880, '2026-01-01')");
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    choose(w->tv_1, a, QStringLiteral("103"));
    responder.answer(1, QStringLiteral("该房间还有欠费存在，不能删除...!"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(deleted("001001001003"), 0);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RoomWindowDb, ADeletionThatCannotBeCheckedOrWrittenIsToldAndTakenBack)
{
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;

    // Another workstation removes room 102 meanwhile: the update finds nothing to mark.
    choose(tv, a, QStringLiteral("102"));
    auto other = secondConnection();
    ASSERT_EQ(other->execute("delete from tb_zl_fczlb where fds_fcbm = '001001001002'"), 0);
    responder.answer(1, QStringLiteral("您确定要删除编号为“102”的房间吗？")).answer(1, QStringLiteral("删除数据失败!"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(shown(w, "fdb_scbs"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_master->dataStore()->modifiedCount(), 0);
    EXPECT_GT(child(tv, a, QStringLiteral("102")), 0);

    // The registrations cannot be counted: the room is not taken for vacant.
    choose(tv, a, QStringLiteral("101"));
    for (const char *view : {"drop view v_cw_jkqd", "drop view v_zl_khzhb", "drop view v_zl_rzzlb"})
        ASSERT_EQ(other->execute(QString::fromLatin1(view)), 0) << other->SQLErrText.toStdString();
    ASSERT_EQ(other->execute("drop table tb_zl_rzdjb"), 0) << other->SQLErrText.toStdString();
    responder.answer(1, QStringLiteral("删除数据失败!"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(deleted("001001001001"), 0);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RoomWindowDb, ASaveThatChangesAnAreaWorksTheRoomsPeriodicFeeAmountsOutAgain)
{
    // The charge texts as the fee item editor stores them; the rent item and its fixed standard come
    // with the schema, and the tenant paying from ZH000001 has a live lease of 2865.50 a month.
    execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_fylx, fdn_qz) values ('T01', '周期类', 2), ('T02', '周期类', 2), "
            "('T03', '周期类', 2), ('T04', '周期类', 2), ('T05', '周期类', 0), ('M01', '走表类', 2)");
    execute("insert into tb_zl_fybzb (fds_fybzbm, fdb_sffs, fdn_qfje, fds_qfgs) values ('SFIX', 0, 12.345, ''), "
            "('SCALC', 1, 0, '金额 = 10*3+0.5'), ('SUSE', 1, 0, '如果 用量 > 0 金额 = 用量*1.5'), "
            "('SBAD', 1, 0, '如果 建筑面积 > 0 金额 = 面积*'), ('SAREA', 1, 0, '金额 = 建筑面积*1.5+套内面积'), "
            "('SRULE', null, 0, '如果 建筑面积 > 0 金额 = 建筑面积 * 1.5')");
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values "
            "('F1', '001001001001', 'T01', 'SFIX', 1, 'ZH000001'), ('F2', '001001001001', 'T02', 'SCALC', 1, 'ZH000001'), "
            "('F3', '001001001001', 'T03', 'SUSE', 7.77, 'ZH000001'), ('F4', '001001001001', 'M01', 'SFIX', 6.66, 'ZH000001'), "
            "('F5', '001001001002', 'T01', 'SFIX', 5.55, 'ZH000001'), ('F6', '001001001001', 'T04', 'SAREA', 1, 'ZH000001'), "
            "('F7', '001001001001', 'T05', 'SRULE', 1, 'ZH000001'), "
            "('F8', '001001001001', '001001005', '00100100501', 1, 'ZH000001')");
    execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('ZH000001', 'KH00100001', 0)");
    execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fdn_fzje, fdn_czdj, fdn_fczq, fdb_scbs) values "
            "('001202401010001', '001001001001', 'KH00100001', 2865.50, 32.38, 12, 0)");
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fds_zlbm, fdb_scbs) values "
            "('001202401010001', 'KH00100001', '001001001001', '1', '001202401010001', 0)");
    // As stored, at the column's five places, read through a connection of its own.
    auto other = secondConnection();
    const auto amounts = [&other] {
        QStringList out;
        auto c = other->open(QStringLiteral("select fds_dybm, fdn_je from tb_zl_fcfyb order by fds_dybm"));
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + QLatin1Char('=') + Decimal::fromVariant(c->value(1))->toString(5);
        return out;
    };
    const QStringList before = amounts();
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    choose(w->tv_1, a, QStringLiteral("101"));

    // The shared area does not enter the amounts.
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    ASSERT_TRUE(enter(w, QStringLiteral("fdn_gtmj"), QStringLiteral("5")));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(amounts(), before);

    // The gross area does: fixed and rule-text charges again, the area-based ones from the new area
    // (the empty inner area as 0), the rent from the lease, the usage-bound and metered ones and the
    // other room's as they were.
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    ASSERT_TRUE(enter(w, QStringLiteral("fdn_jzmj"), QStringLiteral("100")));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(amounts(), (QStringList{QStringLiteral("F1=12.35000"), QStringLiteral("F2=30.50000"), QStringLiteral("F3=7.77000"),
                                      QStringLiteral("F4=6.66000"), QStringLiteral("F5=5.55000"), QStringLiteral("F6=150.00000"),
                                      QStringLiteral("F7=150.00000"), QStringLiteral("F8=2865.50000")}));
    EXPECT_EQ(Decimal::fromVariant(other->selectValue("select fdn_jzmj from tb_zl_fczlb where fds_fcbm = '001001001001'"))->toString(3),
              QStringLiteral("100.000"));

    // A charge that cannot be computed fails the whole save: the area stays as stored, no amount moves.
    execute("update tb_zl_fcfyb set fdn_je = 1, fds_fybzbm = 'SFIX' where fds_dybm = 'F1'");
    execute("update tb_zl_fcfyb set fds_fybzbm = 'SBAD' where fds_dybm = 'F2'");
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    ASSERT_TRUE(enter(w, QStringLiteral("fdn_tnmj"), QStringLiteral("99")));
    responder.answer(1, QStringLiteral("计算费用失败!")).answer(1, QStringLiteral("保存数据失败!"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(message().ReturnValue.toInt(), 1);
    EXPECT_TRUE(reader().selectValue("select fdn_tnmj from tb_zl_fczlb where fds_fcbm = '001001001001'").isNull());
    EXPECT_EQ(amounts().first(), QStringLiteral("F1=1.00000"));
    EXPECT_TRUE(w->dw_master->ib_need_save || w->dw_master->dataStore()->modifiedCount() == 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RoomWindowDb, TheMeterColumnsAreNotOnTheFormAndRenamingThePricingFactorsChangesNothingThere)
{
    // The meter window keeps the room's master meters in the three spare columns.
    execute("update tb_zl_fczlb set fds_qtys1 = 'W01', fds_qtys2 = 'E01', fds_qtys3 = 'G01' where fds_fcbm = '001001001001'");
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    const dw::DwLayout &layout = w->dw_master->dataStore()->layout();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(layout.columnIndex(QStringLiteral("fds_qtys%1").arg(n)), 0);
        EXPECT_FALSE(layout.findObject(QStringLiteral("fds_qtys%1_t").arg(n)));
    }
    ASSERT_TRUE(layout.findObject(QStringLiteral("djys")));
    EXPECT_EQ(w->dw_master->objectProperty(QStringLiteral("djys"), QStringLiteral("Text")), QStringLiteral("定价因素..."));

    // Outside edit mode the button looks disabled and opens nothing (an unscripted dialog would fail the test).
    choose(w->tv_1, a, QStringLiteral("101"));
    const dw::DwObject *button = w->dw_master->dataStore()->layout().findObject(u"djys");
    ASSERT_TRUE(button);
    EXPECT_FALSE(w->dw_master->painter().buttonEnabled(*button, 1));
    EXPECT_EQ(w->dw_master->pressButton(QStringLiteral("djys"), 1), 0);

    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_TRUE(w->dw_master->painter().buttonEnabled(*w->dw_master->dataStore()->layout().findObject(u"djys"), 1));
    const QString before = dw::printSyntax(w->dw_master->dataStore()->layout());
    bool opened = false;
    responder.onWindow(QStringLiteral("w_zl_yszc"), [&](ui::Window *d) {
        opened = true;
        auto *dlg = dynamic_cast<w_zl_yszc *>(d);
        ASSERT_TRUE(dlg);
        const int row = dlg->dw_1->find(QStringLiteral("fds_ysbm = '003'"), 1, dlg->dw_1->rowCount());
        ASSERT_GT(row, 0);
        dlg->dw_1->setRow(row);
        dlg->dw_1->setColumn(QStringLiteral("fdb_sybs"));
        dlg->dw_1->setText(QStringLiteral("1"));
        dlg->dw_1->acceptText();
        RefDataDb::typeCell(dlg->dw_1, row, QStringLiteral("fds_ysmc"), QStringLiteral("楼层差价"));
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
        click(d, QStringLiteral("cb_2"));
    });
    EXPECT_EQ(w->dw_master->pressButton(QStringLiteral("djys"), 1), 1);
    EXPECT_TRUE(opened);
    EXPECT_EQ(reader().selectValue("select fds_ysmc from tb_zl_ysdjb where fds_ysbm = '003'").toString().trimmed(),
              QStringLiteral("楼层差价"));
    EXPECT_EQ(dw::printSyntax(w->dw_master->dataStore()->layout()), before);

    // The room's save names no meter column, and the meters stay.
    QStringList statements;
    w->dw_master->on(QStringLiteral("sqlpreview"), [&](const QVariantList &args) {
        statements << args.value(2).toString();
        return 0;
    });
    ASSERT_TRUE(enter(w, QStringLiteral("fds_bz"), QStringLiteral("南向")));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_FALSE(statements.isEmpty());
    EXPECT_FALSE(statements.join(QLatin1Char(' ')).contains(QStringLiteral("fds_qtys"))) << statements.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows("select fds_bz, fds_qtys1, fds_qtys2, fds_qtys3 from tb_zl_fczlb where fds_fcbm = '001001001001'"),
              QStringList{QStringLiteral("南向|W01|E01|G01")});
    EXPECT_FALSE(grab(w, QStringLiteral("w_zl_fcwh_room.png")).isEmpty());
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(RoomWindowDb, TheCommandButtonsOpenTheirWindowsForTheChosenRoomOrBuilding)
{
    execute("insert into tb_zl_jgjlb (fds_djbm, fds_djbh, fds_fcbm, fds_hxmjbm, fdn_djmj, fdn_mjdj, fdn_mjzj, fdb_sxbs) values "
            "('A1', '001', '001001001001', '00000001', 100, 50, 5000, 1), ('A2', '002', '001001001001', '00000001', 100, 60, 6000, 1)");
    ui::Frame *frame = superUserFrame();
    ASSERT_TRUE(frame);
    w_zl_fcwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;

    // Nothing chosen yet: the drawings open nothing and say nothing; the others ask for a choice.
    EXPECT_TRUE(click(w, QStringLiteral("cb_4")));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    const int beeps = responder.beeps();
    responder.answer(1, QStringLiteral("请先选择要查看的房间!"));
    EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
    responder.answer(1, QStringLiteral("请先选择要查看的房间!"));
    EXPECT_TRUE(click(w, QStringLiteral("cb_5")));
    responder.answer(1, QStringLiteral("请选择要生成房号的大楼!"));
    EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
    EXPECT_EQ(responder.beeps(), beeps + 3);
    EXPECT_EQ(responder.messages().last().icon, ui::Icon::StopSign);
    EXPECT_EQ(responder.pending(), 0);

    // Batch entry checks no choice: the range picker opens in its mode, and its OK opens the batch
    // entry on the project's rooms of its type, the picker staying behind it.
    QStringList batch;
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [&](ui::Window *d) {
        EXPECT_EQ(d->title(), QStringLiteral("批量录入"));
        responder.onWindow(QStringLiteral("w_zl_fcwh_pllr"), [&](ui::Window *b) {
            auto *rooms = control<ui::DwControl>(b, QStringLiteral("dw_1"));
            for (int r = 1; r <= rooms->rowCount(); ++r)
                batch << rooms->getItemString(r, QStringLiteral("fds_fcbm")).trimmed();
            b->forceClose();
        });
        EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
        EXPECT_TRUE(d->isOpen());
        d->forceClose();
    });
    EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
    batch.sort();
    EXPECT_EQ(batch, (QStringList{QStringLiteral("001001001001"), QStringLiteral("001001001002")}));

    const long garden = choose(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    const long a = choose(tv, choose(tv, garden, QStringLiteral("住宅")), QStringLiteral("A座"));
    // The room-number window opens for the building; closed without generating, nothing refreshes.
    bool generator = false;
    responder.onWindow(QStringLiteral("w_zl_fhsc"), [&](ui::Window *d) {
        generator = true;
        EXPECT_EQ(d->title(), QStringLiteral("房号生成"));
        EXPECT_TRUE(click(d, QStringLiteral("cb_6")));
    });
    EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
    EXPECT_TRUE(generator);
    EXPECT_TRUE(message().StringParm.isEmpty());

    // The room shown: its drawings, its facilities read-only outside edit mode and editable in it,
    // its price records.
    choose(tv, a, QStringLiteral("101"));
    bool drawings = false;
    responder.onWindow(QStringLiteral("w_zl_drawgl"), [&](ui::Window *d) {
        drawings = true;
        const gstru_cs parm = message().PowerObjectParm.value<gstru_cs>();
        EXPECT_EQ(parm.s.value(1), QStringLiteral("001001001001"));
        EXPECT_EQ(parm.s.value(2), QStringLiteral("房间图纸"));
        EXPECT_EQ(parm.s.value(3), QStringLiteral("房间号"));
        click(d, QStringLiteral("cb_3"));
    });
    EXPECT_TRUE(click(w, QStringLiteral("cb_4")));
    EXPECT_TRUE(drawings);
    const auto facilities = [&](bool readOnly) {
        bool shownFacilities = false;
        responder.onWindow(QStringLiteral("w_zl_fsss"), [&](ui::Window *d) {
            shownFacilities = true;
            auto *f = dynamic_cast<w_zl_fsss *>(d);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->is_fjhm, QStringLiteral("001001001001"));
            EXPECT_EQ(f->dw_1->readOnly(), readOnly);
            f->forceClose();
        });
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_TRUE(shownFacilities);
    };
    facilities(true);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    facilities(false);

    bool priced = false;
    responder.onWindow(QStringLiteral("w_zl_fjcx"), [&](ui::Window *d) {
        priced = true;
        auto *q = dynamic_cast<w_zl_fjcx *>(d);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->is_fcbm, QStringLiteral("001001001001"));
        EXPECT_EQ(q->dw_2->rowCount(), 2);
        ASSERT_EQ(q->dw_1->rowCount(), 1);
        EXPECT_EQ(q->dw_1->getItemString(1, QStringLiteral("fds_djbm")), QStringLiteral("A2"));
        click(d, QStringLiteral("cb_1"));
    });
    EXPECT_TRUE(click(w, QStringLiteral("cb_5")));
    EXPECT_TRUE(priced);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RoomWindowDb, TheLocateQueryFindsLiveRoomsOfTheOperatorsProjectsOnly)
{
    // The same number in a deleted room and in a project the operator was not granted.
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fdb_scbs) values "
            "('001001001003', '102', '001001', '001001001', '001001', 1), "
            "('001002001001', '102', '001002', '001002001', '001001', 0)");
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    bool offered = false;
    const auto query = [&](ui::Window *d) {
        auto *q = static_cast<ui::wroot_dw_query *>(d);
        const int number = q->ddlb_col[0]->findData(QStringLiteral("fds_fjh"));
        offered = number >= 0 && q->ddlb_col[0]->itemText(number) == QStringLiteral("房间号");
        q->ddlb_col[0]->setCurrentIndex(number);
        q->ddlb_op[0]->setCurrentIndex(q->ddlb_op[0]->findText(QStringLiteral("=")));
        type(d, QStringLiteral("sle_value1"), QStringLiteral("102"));
        click(d, QStringLiteral("cb_ok"));
    };
    responder.onWindow(QStringLiteral("wroot_dw_query"), query);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_query")));
    EXPECT_TRUE(offered);
    QStringList found;
    for (int r = 1; r <= w->dw_master->rowCount(); ++r)
        found << w->dw_master->getItemString(r, QStringLiteral("fds_fcbm"));
    EXPECT_EQ(found, QStringList{QStringLiteral("001001001002")});

    // A project granted while the window is open is searched by the next query.
    execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000000001002', '00000000', '001', '001002')");
    responder.onWindow(QStringLiteral("wroot_dw_query"), query);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_query")));
    found.clear();
    for (int r = 1; r <= w->dw_master->rowCount(); ++r)
        found << w->dw_master->getItemString(r, QStringLiteral("fds_fcbm"));
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("001001001002"), QStringLiteral("001002001001")}));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RoomWindowDb, BatchEntryFromItsButtonGivesTheFacilitiesTypedToEveryRoomPicked)
{
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('004001', '004', '车库', 0, 0)");
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    bool listed = false, collected = false;
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [&](ui::Window *picker) {
        responder.onWindow(QStringLiteral("w_zl_fcwh_pllr"), [&](ui::Window *batch) {
            auto *b = dynamic_cast<w_zl_fcwh_pllr *>(batch);
            ASSERT_TRUE(b);
            listed = b->dw_1->rowCount() == 2;
            responder.onWindow(QStringLiteral("w_zl_fsss"), [&](ui::Window *d) {
                auto *f = dynamic_cast<w_zl_fsss *>(d);
                ASSERT_TRUE(f);
                collected = f->ib_pllr;
                // No room has a facility yet: the list opens with one empty line to fill.
                const int line = f->dw_1->rowCount();
                EXPECT_EQ(line, 1);
                RefDataDb::typeCell(f->dw_1, line, QStringLiteral("fds_ssmc"), QStringLiteral("车库"));
                RefDataDb::typeCell(f->dw_1, line, QStringLiteral("fdn_ssmj"), QStringLiteral("12.5"));
                responder.answer(1, QStringLiteral("保存成功!"));
                ASSERT_TRUE(click(f, QStringLiteral("cb_2")));
                EXPECT_EQ(b->il_fssl, 1);
                ASSERT_TRUE(click(f, QStringLiteral("cb_1")));
            });
            ASSERT_TRUE(click(batch, QStringLiteral("cb_4")));
            if (isValid(batch))
                batch->forceClose();
        });
        ASSERT_TRUE(click(picker, QStringLiteral("cb_1")));
        if (isValid(picker))
            picker->forceClose();
    });
    EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
    EXPECT_TRUE(listed);
    EXPECT_TRUE(collected);
    EXPECT_EQ(rows(QStringLiteral("select fds_fsbm, fds_ssmc, cast(fdn_ssmj * 10 as integer), fdb_scbs from tb_zl_fsssb "
                             "order by fds_fsbm")),
              (QStringList{QStringLiteral("0010010010011|车库|125|0"), QStringLiteral("0010010010021|车库|125|0")}));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(RoomWindowDb, ABatchOfMoreThanNineFacilitiesIsRefusedBeforeAnythingIsStored)
{
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('004001', '004', '车库', 0, 0)");
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    int handed = -1;
    bool batchSaved = false;
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [&](ui::Window *picker) {
        responder.onWindow(QStringLiteral("w_zl_fcwh_pllr"), [&](ui::Window *batch) {
            auto *b = dynamic_cast<w_zl_fcwh_pllr *>(batch);
            ASSERT_TRUE(b);
            // The batch's own save would tell; nothing may reach it.
            b->cb_2->on(QStringLiteral("clicked"), [&] { batchSaved = true; });
            responder.onWindow(QStringLiteral("w_zl_fsss"), [&](ui::Window *d) {
                auto *f = dynamic_cast<w_zl_fsss *>(d);
                ASSERT_TRUE(f);
                for (int line = 1; line <= 10; ++line) {
                    if (line > f->dw_1->rowCount()) {
                        ASSERT_TRUE(click(f, QStringLiteral("cb_4")));
                    }
                    RefDataDb::typeCell(f->dw_1, line, QStringLiteral("fds_ssmc"), QStringLiteral("车库%1").arg(line));
                }
                responder.answer(1, QStringLiteral("该房间的附属设施编号已用完，不能再增加!"));
                ASSERT_TRUE(click(f, QStringLiteral("cb_2")));
                handed = b->il_fssl;
                EXPECT_EQ(message().ReturnValue.toInt(), 0);
                ASSERT_TRUE(click(f, QStringLiteral("cb_1")));
            });
            ASSERT_TRUE(click(batch, QStringLiteral("cb_4")));
            if (isValid(batch))
                batch->forceClose();
        });
        ASSERT_TRUE(click(picker, QStringLiteral("cb_1")));
        if (isValid(picker))
            picker->forceClose();
    });
    EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
    EXPECT_EQ(handed, 0);
    EXPECT_FALSE(batchSaved);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tb_zl_fsssb")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}

// Adding with no building chosen is told once and the focus goes to the tree, which takes it without
// choosing an item: nothing else changes, the typed room number still waits.
TEST_F(RoomWindowDb, AddingWithNoBuildingChosenTellsOnceAndChoosesNoTreeItem)
{
    ui::Frame *frame = superUserFrame();
    ASSERT_TRUE(frame);
    w_zl_fcwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->tv_1->findItem(ui::TreeNavigation::CurrentTreeItem), 0);
    ASSERT_TRUE(w->is_dlbm.isEmpty());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_fjh"), QStringLiteral("909")));
    responder.clear();
    responder.answer(1, QStringLiteral("请先选择要添加房间的大楼!"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请先选择要添加房间的大楼!")});
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->tv_1->findItem(ui::TreeNavigation::CurrentTreeItem), 0);
    EXPECT_TRUE(w->is_dlbm.isEmpty());
    EXPECT_EQ(shown(w, "fds_fjh"), QStringLiteral("909"));
    EXPECT_TRUE(w->dw_master->hasPendingChanges());
}

TEST_F(RoomWindowDb, LeavingOrAddingOverAChangedRoomAsksAndEndsEditModeOnce)
{
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    ui::MenuItem *modify = w->im_work->find(QStringLiteral("m_operation_modify"));
    ASSERT_TRUE(modify);
    const QString ask = QStringLiteral("有数据未存盘, 是否存盘 ?");
    struct Case {
        const char *name;
        int answer;          // 1 Yes, 2 No
        bool byAdd;          // the add command instead of another room of the tree
        const char *stored;  // fds_hxmc of room 101 afterwards
    };
    const Case cases[] = {
        {"yes, leaving by the tree", 1, false, "一室"},
        {"no, leaving by the tree", 2, false, "一室"},
        {"yes, adding a room", 1, true, "三室"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choose(w->tv_1, a, QStringLiteral("101"));
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        ASSERT_TRUE(modify->checked());
        ASSERT_TRUE(enter(w, QStringLiteral("fds_hxmc"), QString::fromUtf8(c.answer == 1 ? (c.byAdd ? "三室" : "一室") : "不存")));
        responder.answer(c.answer, ask);
        if (c.byAdd)
            EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        else
            choose(w->tv_1, a, QStringLiteral("102"));
        EXPECT_EQ(responder.pending(), 0);
        // The room saved keeps its own item; the one chosen next is not written over.
        EXPECT_EQ(treeLabels(*w->tv_1, a), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        EXPECT_EQ(reader().selectValue("select fds_hxmc from tb_zl_fczlb where fds_fcbm = '001001001001'").toString().trimmed(),
                  QString::fromUtf8(c.stored));
        // Either answer ends edit mode once; a new room is then opened for typing by the add itself.
        EXPECT_FALSE(modify->checked());
        EXPECT_EQ(w->dw_master->ib_allow_edit, c.byAdd);
        if (c.byAdd) {
            EXPECT_EQ(w->dw_master->rowCount(), 1);
            EXPECT_TRUE(w->dw_master->getItemString(1, QStringLiteral("fds_fcbm")).isEmpty());
        }
    }

    // A new room saved on leaving goes under the building it was added in, not under the item chosen next.
    const long garden = w->tv_1->findItem(ui::TreeNavigation::ParentTreeItem, w->tv_1->findItem(ui::TreeNavigation::ParentTreeItem, a));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fchm"), QStringLiteral("9")));
    w->dw_master->setItem(1, QStringLiteral("fds_wylx"), QStringLiteral("001001"));
    responder.answer(1, ask);
    choose(w->tv_1, garden, QStringLiteral("住宅"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(treeLabels(*w->tv_1, a), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("109")}));
}

// No on leaving a changed room for a building: the typing stays on screen, no longer pending. The
// building shows the form as it was; 数据存盘 stores nothing of it, the next room is read over it
// with no question, and the close asks nothing.
TEST_F(RoomWindowDb, NoAtABuildingKeepsTheTypingShownAndNothingPending)
{
    long a = 0;
    QPointer<w_zl_fcwh> w = openBuilding(&a);
    ASSERT_TRUE(w);
    const long type = w->tv_1->findItem(ui::TreeNavigation::ParentTreeItem, a);
    ui::MenuItem *modify = w->im_work->find(QStringLiteral("m_operation_modify"));
    ASSERT_TRUE(modify);
    const QString ask = QStringLiteral("有数据未存盘, 是否存盘 ?");
    const auto storedName = [this] {
        return reader().selectValue("select fds_hxmc from tb_zl_fczlb where fds_fcbm = '001001001001'").toString().trimmed();
    };
    const auto typeOnRoom101 = [&](const QString &name) {
        choose(w->tv_1, a, QStringLiteral("101"));
        if (!modify->checked()) {
            EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        ASSERT_TRUE(modify->checked());
        ASSERT_TRUE(enter(w, QStringLiteral("fds_hxmc"), name));
        responder.clear();
        responder.answer(2, ask);
        choose(w->tv_1, type, QStringLiteral("A座"));
        processEvents();
        EXPECT_EQ(responder.messageTexts(), QStringList{ask});
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(shown(w, "fds_fjh"), QStringLiteral("101"));
        EXPECT_EQ(shown(w, "fds_hxmc"), name);
        EXPECT_FALSE(w->dw_master->ib_need_save);
        EXPECT_FALSE(w->dw_master->hasPendingChanges());
        EXPECT_FALSE(modify->checked());
        EXPECT_EQ(storedName(), QString());
    };

    typeOnRoom101(QStringLiteral("不存"));
    responder.clear();
    if (menuEnabled(w, "m_operation_save")) {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        processEvents();
    }
    EXPECT_EQ(storedName(), QString());
    responder.clear();
    choose(w->tv_1, a, QStringLiteral("102"));
    processEvents();
    EXPECT_EQ(shown(w, "fds_fjh"), QStringLiteral("102"));
    choose(w->tv_1, a, QStringLiteral("101"));
    processEvents();
    EXPECT_EQ(shown(w, "fds_hxmc"), QString());
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'|').toStdString();

    typeOnRoom101(QStringLiteral("也不存"));
    responder.clear();
    closeByFrame(w);
    processEvents();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
    EXPECT_FALSE(w && w->isOpen());
    EXPECT_EQ(storedName(), QString());
}

// A refused area taken back with Escape leaves the room as it was: the next room or a new one asks
// nothing; a name typed and taken before it is still asked about, and stored on Yes.
TEST_F(RoomWindowDb, ARefusedAreaTakenBackWithEscapeLeavesNothingToAskAbout)
{
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    ui::MenuItem *modify = w->im_work->find(QStringLiteral("m_operation_modify"));
    ASSERT_TRUE(modify);
    struct Case {
        const char *name;
        bool byAdd;          // the add command instead of room 102 in the tree
        const char *typed;   // a name typed and taken before the area; null: none
        int answer;          // to "有数据未存盘, 是否存盘 ?": 0 not asked, 1 Yes, 2 No
        const char *stored;  // fds_hxmc of room 101 afterwards
    };
    const Case cases[] = {
        {"TreeNothingElse", false, nullptr, 0, ""},
        {"TreeANameTakenYes", false, "一室", 1, "一室"},
        {"TreeANameTakenNo", false, "不存", 2, "一室"},
        {"AddNothingElse", true, nullptr, 0, "一室"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choose(w->tv_1, a, QStringLiteral("101"));
        ASSERT_EQ(shown(w, "fds_fjh"), QStringLiteral("101"));
        if (!modify->checked()) {
            EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        ASSERT_TRUE(modify->checked());
        if (c.typed) {
            ASSERT_TRUE(enter(w, QStringLiteral("fds_hxmc"), QString::fromUtf8(c.typed)));
        }
        const QString area = cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_jzmj"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_jzmj"), QStringLiteral("abc")));
        ASSERT_EQ(cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_jzmj")), QStringLiteral("abc"));
        key(w, QString(), Qt::Key_Escape);
        processEvents();
        ASSERT_TRUE(ui::findOpenWindow(QStringLiteral("w_zl_fcwh"))) << "Escape took the text back, and closed nothing";
        EXPECT_EQ(cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_jzmj")), area);
        const qsizetype before = responder.messages().size();
        if (c.answer)
            responder.answer(c.answer, QStringLiteral("有数据未存盘, 是否存盘 ?"));
        if (c.byAdd) {
            EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        } else {
            choose(w->tv_1, a, QStringLiteral("102"));
        }
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messages().size() - before, c.answer ? 1 : 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        if (c.byAdd) {
            EXPECT_TRUE(w->dw_master->getItemString(1, QStringLiteral("fds_fcbm")).isEmpty());
        } else {
            EXPECT_EQ(shown(w, "fds_fjh"), QStringLiteral("102"));
        }
        EXPECT_EQ(reader().selectValue("select fds_hxmc from tb_zl_fczlb where fds_fcbm = '001001001001'").toString().trimmed(),
                  QString::fromUtf8(c.stored));
        EXPECT_TRUE(Decimal::fromVariant(reader().selectValue("select fdn_jzmj from tb_zl_fczlb where fds_fcbm = '001001001001'"))
                    == Decimal::fromString(QStringLiteral("88.5")));
    }
}

TEST_F(RoomWindowDb, ANewRoomWithAValueTooLongForItsColumnIsRefusedWhole)
{
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    struct Case {
        const char *name;
        const char *column;  // typed, or set as the dictionary drop-down sets it (a typed number stops at 15)
        const char *value;
        bool typedIn;
        const char *told;
    };
    const Case cases[] = {
        {"structure name of 21", "fds_fcjg", "一二三四五六七八九十一二三四五六七八九十一", false, "房间结构名称超过20个字符，不能保存！"},
        {"automatic number past 15", "fds_fclc", "1234567890", true, "系统自动生成的房间号超过15位，请指定房间号！"},
    };
    const QString before = rows(QStringLiteral("select count(*) from tb_zl_fczlb")).join(QString());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        w->dw_master->setItem(1, QStringLiteral("fds_wylx"), QStringLiteral("001001"));
        ASSERT_TRUE(enter(w, QStringLiteral("fds_dyhm"), QStringLiteral("12345")));
        ASSERT_TRUE(enter(w, QStringLiteral("fds_fchm"), QStringLiteral("1")));
        responder.answer(1, QString::fromUtf8(c.told));
        if (c.typedIn) {
            ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_master"), 1, QString::fromLatin1(c.column), QString::fromUtf8(c.value)));
            w->dw_master->acceptText();
        } else {
            w->dw_master->setItem(1, QString::fromLatin1(c.column), QString::fromUtf8(c.value));
        }
        if (responder.pending() > 0) {
            EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        }
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(rows(QStringLiteral("select count(*) from tb_zl_fczlb")).join(QString()), before);
        responder.answer(2, QStringLiteral("有数据未存盘"));
        choose(w->tv_1, a, QStringLiteral("101"));
        responder.clear();
    }
}

// An area with more whole digits than its field holds, or letters in an area or the shared-area
// factor, is refused without a word, the cursor and the text kept; a number that fits is then
// taken and stored as typed.
TEST_F(RoomWindowDb, AnAreaThatDoesNotFitItsFieldIsRefusedWithoutAWord)
{
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    w->dw_master->setItem(1, QStringLiteral("fds_wylx"), QStringLiteral("001001"));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fchm"), QStringLiteral("3")));
    struct Case {
        const char *column;
        const char *typed;
    };
    const Case cases[] = {
        {"fdn_symj", "100000000000000000"}, {"fdn_jzmj", "1234567"}, {"fdn_tnmj", "9999999.5"},
        {"fdn_jzmj", "abc"},                {"fdn_tnmj", "x1"},      {"fdn_gtxs", "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        const QString column = QString::fromLatin1(c.column);
        const QVariant before = w->dw_master->getItem(1, column);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, column, QString::fromLatin1(c.typed)));
        EXPECT_EQ(w->dw_master->getColumnName(), column);
        EXPECT_EQ(cellText(w, QStringLiteral("dw_master"), 1, column), QString::fromLatin1(c.typed));
        EXPECT_EQ(w->dw_master->getItem(1, column), before);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, column,
                                column == u"fdn_gtxs" ? QStringLiteral("1.5") : QStringLiteral("123456.125")));
    }
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(rows(QStringLiteral("select fdn_jzmj, fdn_tnmj, fdn_symj from tb_zl_fczlb where fds_fchm = '3'")),
              QStringList{QStringLiteral("123456.125|123456.125|123456.125")});
}

// A paste cut to the field's length is told by the heading the operator sees beside the field
// (户型名称 sits under "户型"), under the system's prompt title; a word an input method commits is
// typing: what fits goes in, one beep, no box.
TEST_F(RoomWindowDb, TextCutToItsLengthIsToldByTheHeadingBesideItOnlyWhenPasted)
{
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_hxmc")));
    QApplication::clipboard()->setText(QString(60, QChar(u'户')));
    responder.answer(1, QStringLiteral("“户型”最多能录入50个字，多出的部分未能录入。"));
    key(w, QString(), Qt::Key_V, Qt::ControlModifier);
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().first().title, gs_ts);
    EXPECT_EQ(cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_hxmc")), QString(50, QChar(u'户')));

    // Two places left: a four-character word committed puts in two, with one beep.
    key(w, QString(), Qt::Key_End);
    key(w, QString(), Qt::Key_Backspace);
    key(w, QString(), Qt::Key_Backspace);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("阳光花园"));
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
    processEvents();
    EXPECT_EQ(responder.beeps(), 1);
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_hxmc")), QString(48, QChar(u'户')) + QStringLiteral("阳光"));
    // Into the full field, one character more: a beep again, still no box.
    QInputMethodEvent more;
    more.setCommitString(QStringLiteral("苑"));
    QApplication::sendEvent(QApplication::focusWidget(), &more);
    processEvents();
    EXPECT_EQ(responder.beeps(), 2);
    EXPECT_EQ(responder.messages().size(), 1);
    w->dw_master->cancelEdit();
}

// The shared-area factor is typed through its mask "##.000000" and shown in "#0.000000".
TEST_F(RoomWindowDb, TheSharedAreaFactorIsTypedThroughItsMask)
{
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_master->describe(QStringLiteral("fdn_gtxs.editmask.mask")), QStringLiteral("##.000000"));
    EXPECT_EQ(w->dw_master->describe(QStringLiteral("fdn_gtxs.format")), QStringLiteral("#0.000000"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    w->dw_master->setItem(1, QStringLiteral("fds_wylx"), QStringLiteral("001001"));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fchm"), QStringLiteral("5")));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_gtxs"), QStringLiteral("12.345678")));
    EXPECT_EQ(w->dw_master->getItemNumber(1, QStringLiteral("fdn_gtxs")).toString(6), QStringLiteral("12.345678"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(rows(QStringLiteral("select fdn_gtxs from tb_zl_fczlb where fds_fchm = '5'")), QStringList{QStringLiteral("12.345678")});
    EXPECT_EQ(responder.pending(), 0);
}

// A negative area is plainly wrong: it is told by its label where it is typed and refused, the
// cursor kept; the area typed then is taken.
TEST_F(RoomWindowDb, ANegativeAreaIsToldAndRefusedWhereItIsTyped)
{
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    w->dw_master->setItem(1, QStringLiteral("fds_wylx"), QStringLiteral("001001"));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fchm"), QStringLiteral("4")));
    struct Case {
        const char *column;
        const char *told;
    };
    const Case cases[] = {{"fdn_tnmj", "套内面积不能小于零！"}, {"fdn_jzmj", "建筑面积不能小于零！"}, {"fdn_symj", "使用面积不能小于零！"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        const QString column = QString::fromLatin1(c.column);
        responder.answer(1, QString::fromUtf8(c.told));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, column, QStringLiteral("-40")));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->dw_master->getColumnName(), column);
        EXPECT_TRUE(w->dw_master->isItemNull(1, column));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, column, QStringLiteral("40.5")));
    }
    EXPECT_EQ(responder.messageTexts(), (QStringList{QStringLiteral("套内面积不能小于零！"), QStringLiteral("建筑面积不能小于零！"),
                                                     QStringLiteral("使用面积不能小于零！")}));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(rows(QStringLiteral("select fdn_jzmj, fdn_tnmj, fdn_symj from tb_zl_fczlb where fds_fchm = '4'")),
              QStringList{QStringLiteral("40.500|40.500|40.500")});
}

// The window closes by Esc and by its return item like any working window, and asks first when the
// room shown holds changes, alone or when the program ends.
TEST_F(RoomWindowDb, EscAndReturnCloseTheWindowAndAChangedRoomIsAskedAboutFirstAlsoWhenTheProgramEnds)
{
    ui::Frame *frame = superUserFrame();
    ASSERT_TRUE(frame);
    w_zl_fcwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    QPointer<w_zl_fcwh> open(w);
    QTest::keyClick(w, Qt::Key_F);
    processEvents();
    EXPECT_TRUE(ui::isValid(open)) << "another key leaves it open";
    QTest::keyClick(w->tv_1, Qt::Key_Escape);
    processEvents();
    EXPECT_FALSE(ui::isValid(open)) << "Esc closes it";

    w = openFromMenu(frame);
    ASSERT_TRUE(w);
    open = w;
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_f")));
    processEvents();
    EXPECT_FALSE(ui::isValid(open)) << "the return item closes it";

    const QString ask = QStringLiteral("有数据未存盘, 是否存盘 ?");
    const auto change = [&](const char *name) {
        const long garden = choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
        choose(w->tv_1, choose(w->tv_1, choose(w->tv_1, garden, QStringLiteral("住宅")), QStringLiteral("A座")),
               QStringLiteral("101"));
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        EXPECT_TRUE(enter(w, QStringLiteral("fds_hxmc"), QString::fromUtf8(name)));
    };
    const auto stored = [&] {
        return reader().selectValue("select fds_hxmc from tb_zl_fczlb where fds_fcbm = '001001001001'").toString().trimmed();
    };
    w = openFromMenu(frame);
    ASSERT_TRUE(w);
    open = w;
    change("两室");
    responder.answer(3, ask);
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(ui::isValid(open)) << "cancel keeps it";
    responder.answer(1, ask);
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(ui::isValid(open));
    EXPECT_EQ(stored(), QStringLiteral("两室")) << "yes saves";

    // Ending the program closes the room window with its question; a cancel keeps both.
    w = openFromMenu(frame);
    ASSERT_TRUE(w);
    open = w;
    change("三室");
    const QString end = QStringLiteral("结束 ") + sappname + QStringLiteral("?");
    responder.answer(1, end);
    responder.answer(3, ask);
    frame->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(ui::isValid(open));
    EXPECT_TRUE(ui::isValid(frame));
    responder.answer(1, end);
    responder.answer(2, ask);
    frame->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(ui::isValid(open));
    EXPECT_FALSE(ui::isValid(frame));
    EXPECT_EQ(stored(), QStringLiteral("两室")) << "no leaves the room as stored";
}

// A database without property types: the room window says where they are made, when a room is
// added and when it is saved; a type added in "物业类型维护" while the room window stays open is
// offered in its type field at once, and the room is saved with it.
TEST_F(RoomWindowDb, WithoutPropertyTypesTheWindowSaysWhereTheyAreMadeAndANewOneIsOfferedAtOnce)
{
    const QString noTypes = QStringLiteral("还没有物业类型，请先在“基础数据管理 → 物业类型维护”中增加物业类型，再录入房间！");
    execute("delete from tb_zl_fczlb");
    execute("delete from tb_zl_wylxb");
    ui::Frame *frame = superUserFrame();
    ASSERT_TRUE(frame);
    w_zl_fcwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
    const long garden = choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    choose(w->tv_1, garden, QStringLiteral("A座"));
    responder.clear();
    responder.answer(1, noTypes);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.messageTexts(), QStringList{noTypes});
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fchm"), QStringLiteral("1")));
    responder.answer(1, noTypes);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(responder.messageTexts(), (QStringList{noTypes, noTypes}));
    EXPECT_EQ(rows(QStringLiteral("select fds_fcbm from tb_zl_fczlb")), QStringList());

    // The type window from the main menu, the room window left open.
    responder.onWindow(QStringLiteral("w_zl_wylxwh"), [&](ui::Window *types) {
        ASSERT_TRUE(click(types, QStringLiteral("cb_1")));
        ASSERT_TRUE(type(types, QStringLiteral("fds_lxmc"), QStringLiteral("商铺")));
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(types, QStringLiteral("cb_3")));
        ASSERT_TRUE(click(types, QStringLiteral("cb_4")));
    });
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_物业类型维护")));
    processEvents();
    const QString code = reader().selectValue("select fds_lxbm from tb_zl_wylxb where fds_lxmc = '商铺'").toString();
    ASSERT_FALSE(code.isEmpty());

    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_wylx")));
    auto *list = qobject_cast<QComboBox *>(w->dw_master->editor());
    ASSERT_TRUE(list);
    const int at = list->findText(QStringLiteral("商铺"));
    ASSERT_GE(at, 0) << "the new type is offered without reopening the window";
    list->setCurrentIndex(at);
    ASSERT_EQ(w->dw_master->acceptText(), 1);
    const int said = int(responder.messageTexts().size());
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(responder.messageTexts().mid(said), QStringList());
    EXPECT_EQ(rows(QStringLiteral("select fds_fjh, fds_wylx from tb_zl_fczlb")), QStringList{QStringLiteral("101|") + code});
}

// Facilities typed for a room of the room window while another workstation deletes the room: the
// delete committed first, or open while the save runs, refuses the save once in the room's words,
// stores nothing and keeps the typed line; saved first, the facility is kept with its room's history.
TEST_F(RoomWindowDb, FacilitiesOfARoomDeletedMeanwhileAreRefusedAndKeptOnScreen)
{
    execute("insert into tb_gy_xtcsb (fdn_zjjq) values (2)");
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('004001', '004', '车库', 0, 0)");
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) "
            "values ('001001001003', '103', '001001', '001001001', '1', '1', '3', '001001', 0)");
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    const struct {
        TieOrder order;
        const char *room, *number;
    } cases[] = {{TieOrder::SaveOpenWhileDeleting, "001001001001", "101"},
                 {TieOrder::DeleteCommittedFirst, "001001001002", "102"},
                 {TieOrder::DeleteOpenWhileSaving, "001001001003", "103"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(tieOrderName(c.order));
        const QString room = QString::fromLatin1(c.room);
        const QString facility = room + QStringLiteral("1");
        const auto del = [room](Transaction &t) {
            return roomHeld(t, room, true) == RoomHeld::Free
                   && t.execute(QStringLiteral("update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm = ?"), {room}) == 0;
        };
        choose(w->tv_1, a, QString::fromLatin1(c.number));
        // Edit mode, which the facilities button passes on to its window.
        if (!w->dw_master->ib_allow_edit) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        ASSERT_TRUE(w->dw_master->ib_allow_edit);
        bool shownFacilities = false;
        responder.onWindow(QStringLiteral("w_zl_fsss"), [&](ui::Window *d) {
            shownFacilities = true;
            auto *f = dynamic_cast<w_zl_fsss *>(d);
            ASSERT_TRUE(f);
            ASSERT_EQ(f->dw_1->rowCount(), 1);
            typeCell(f->dw_1, 1, QStringLiteral("fds_ssmc"), QStringLiteral("车库"));
            typeCell(f->dw_1, 1, QStringLiteral("fdn_ssmj"), QStringLiteral("12.5"));
            std::unique_ptr<Transaction> other = secondConnection();
            if (tieSaveWins(c.order)) {
                responder.answer(1, QStringLiteral("保存成功！"));
                ASSERT_TRUE(click(f, QStringLiteral("cb_2")));
                EXPECT_EQ(saveRetrying(*other, [&] { return del(*other); }), 0);
                EXPECT_EQ(reader().selectValue("select fds_ssmc from tb_zl_fsssb where fds_fsbm = ?", {facility}).toString(),
                          QStringLiteral("车库"));
            } else {
                auto theirs = otherSide(c.order, *other, {}, del);
                responder.answer(1, QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！"));
                ASSERT_TRUE(click(f, QStringLiteral("cb_2")));
                EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
                EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_fsssb where fds_fcbm = ?", {room}).toInt(), 0);
                ASSERT_EQ(f->dw_1->rowCount(), 1);
                EXPECT_EQ(f->dw_1->getItemString(1, QStringLiteral("fds_ssmc")), QStringLiteral("车库"));
                EXPECT_EQ(f->dw_1->getItemNumber(1, QStringLiteral("fdn_ssmj")).toString(1), QStringLiteral("12.5"));
                EXPECT_EQ(f->dw_1->getItemString(1, QStringLiteral("fds_fsbm")), QString());
            }
            EXPECT_EQ(responder.pending(), 0);
            f->forceClose();
        });
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_TRUE(shownFacilities);
        EXPECT_EQ(deleted(c.room), 1);
        EXPECT_FALSE(sqlca().inTransaction());
    }
}

// A move-in and the room's delete on two workstations, in the three orders: never a room deleted
// with a resident, never a resident in a deleted room.
TEST_F(RoomWindowDb, AMoveInAndTheRoomsDeleteNeverLeaveAResidentInADeletedRoom)
{
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) "
            "values ('001001001003', '103', '001001', '001001001', '1', '1', '3', '001001', 0)");
    execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdb_scbs) values "
            "('L1', '001001001001', 'K1', 'H1', 0), ('L2', '001001001002', 'K2', 'H2', 0), ('L3', '001001001003', 'K3', 'H3', 0)");
    // The tenants the move-ins give their accounts.
    ASSERT_EQ(test::giveCustomers(db(), {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}), 0);
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    const struct {
        TieOrder order;
        const char *room, *number, *lease, *tenant;
    } cases[] = {{TieOrder::SaveOpenWhileDeleting, "001001001001", "101", "L1", "K1"},
                 {TieOrder::DeleteCommittedFirst, "001001001002", "102", "L2", "K2"},
                 {TieOrder::DeleteOpenWhileSaving, "001001001003", "103", "L3", "K3"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(tieOrderName(c.order));
        const MoveIn m{QString::fromLatin1(c.lease), QString::fromLatin1(c.tenant), QString::fromLatin1(c.room)};
        MoveInResult here = MoveInResult::Failed;
        const TieSide save{[&] {
                               CodesUsedUp usedUp;
                               EXPECT_EQ(saveRetrying(db(), [&] { return (here = moveIn(db(), m, usedUp)) == MoveInResult::Done; }), -1);
                           },
                           [&](Transaction &t) {
                               CodesUsedUp usedUp;
                               return moveIn(t, m, usedUp) == MoveInResult::Done;
                           }};
        const TieSide del{[&] {
                              choose(w->tv_1, a, QString::fromLatin1(c.number));
                              responder.answer(1, QStringLiteral("您确定要删除编号为“%1”的房间吗？").arg(QString::fromLatin1(c.number)))
                                  .answer(1, QStringLiteral("业主已经入住，不能删除...!"));
                              EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
                              EXPECT_EQ(shown(w, "fdb_scbs"), QStringLiteral("0"));
                          },
                          [&](Transaction &t) {
                              return roomHeld(t, m.room, true) == RoomHeld::Free
                                     && t.execute(QStringLiteral("update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm = ?"), {m.room}) == 0;
                          }};
        std::unique_ptr<Transaction> other = secondConnection();
        EXPECT_EQ(runTie(c.order, *other, save, del), 0);
        const long long residents =
            reader().selectValue(QStringLiteral("select count(*) from tb_zl_rzdjb where fds_fcbm = ? and fdb_scbs = 0"), {m.room}).toLongLong();
        if (tieSaveWins(c.order)) {
            EXPECT_EQ(deleted(c.room), 0);
            EXPECT_EQ(residents, 1);
        } else {
            EXPECT_EQ(here, MoveInResult::RoomGone);
            EXPECT_EQ(deleted(c.room), 1);
            EXPECT_EQ(residents, 0);
        }
        EXPECT_EQ(responder.pending(), 0);
    }
}

// A room given a property type and the type's delete on two workstations, in the three orders: the
// delete in "物业类型维护" from the main menu, the room saved by this window; never a live room of a
// deleted type.
TEST_F(RoomWindowDb, ARoomGivenTheTypeAndItsDeleteNeverLeaveAnOrphanInAnyOrder)
{
    execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001002', '商铺', 0), ('001003', '仓库', 0), "
            "('001004', '车位', 0)");
    long a = 0;
    w_zl_fcwh *w = openBuilding(&a);
    ASSERT_TRUE(w);
    const char *types[] = {"001002", "001003", "001004"};
    int i = 0;
    for (const TieOrder order : kTieOrders) {
        SCOPED_TRACE(tieOrderName(order));
        const QString type = QString::fromLatin1(types[i++]);
        const ParentRow typeRow{QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm = ?"), {type}};
        std::unique_ptr<Transaction> other = secondConnection();
        if (order == TieOrder::SaveOpenWhileDeleting) {
            // A room of the type saved on the other workstation, open while this one deletes the type.
            auto theirs = otherSide(order, *other,
                                    savingUnder(typeRow,
                                                {QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, "
                                                                "fdb_scbs) values ('001001001009', '109', '001001', '001001001', ?, 0)")},
                                                {type}),
                                    {});
            responder.onWindow(QStringLiteral("w_zl_wylxwh"), [&](ui::Window *types) {
                auto *list = control<ui::DwControl>(types, QStringLiteral("dw_1"));
                int row = 0;
                for (int r = 1; r <= list->rowCount(); ++r)
                    if (list->getItemString(r, QStringLiteral("fds_lxbm")).trimmed() == type)
                        row = r;
                ASSERT_TRUE(clickRow(types, QStringLiteral("dw_1"), row, QStringLiteral("fds_lxmc")));
                expectDeleteRefused(responder, [&] { EXPECT_TRUE(click(types, QStringLiteral("cb_2"))); },
                                    QStringLiteral("你不能删除该项,在相应库里有记录!"));
                ASSERT_TRUE(click(types, QStringLiteral("cb_4")));
            });
            ASSERT_TRUE(chooseMenu(ui::Frame::current(), QStringLiteral("m_物业类型维护")));
            processEvents();
            EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
            EXPECT_EQ(reader().selectValue("select fdb_scbs from tb_zl_wylxb where fds_lxbm = ?", {type}).toInt(), 0);
            EXPECT_EQ(rows(QStringLiteral("select fds_fcbm from tb_zl_fczlb where fds_wylx = '%1'").arg(type)),
                      QStringList{QStringLiteral("001001001009")});
        } else {
            // A new room of the type typed here and saved, the type's delete committed or open on the other.
            if (order == TieOrder::DeleteCommittedFirst) {
                EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
                ASSERT_TRUE(enter(w, QStringLiteral("fds_dyhm"), QStringLiteral("2")));
                ASSERT_TRUE(enter(w, QStringLiteral("fds_fclc"), QStringLiteral("3")));
                ASSERT_TRUE(enter(w, QStringLiteral("fds_fchm"), QStringLiteral("4")));
            }
            w->dw_master->setItem(1, QStringLiteral("fds_wylx"), type);
            auto theirs = otherSide(order, *other, {},
                                    deletingGuarded(typeRow, QStringLiteral("select count(*) from tb_zl_fczlb where fds_wylx = ? and fdb_scbs = 0"),
                                                    {QStringLiteral("update tb_zl_wylxb set fdb_scbs = 1 where fds_lxbm = ?")}, {type}));
            responder.answer(1, QStringLiteral("该物业类型已被其他操作员删除（或修改），不能保存！"));
            EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
            EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
            EXPECT_EQ(reader().selectValue("select fdb_scbs from tb_zl_wylxb where fds_lxbm = ?", {type}).toInt(), 1);
            EXPECT_EQ(rows(QStringLiteral("select fds_fcbm from tb_zl_fczlb where fds_wylx = '%1'").arg(type)), QStringList());
            // The typed room stays on the form, its code not drawn.
            EXPECT_EQ(shown(w, "fds_fchm"), QStringLiteral("4"));
            EXPECT_EQ(shown(w, "fds_fcbm"), QString());
        }
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }
}

// 房屋附属设施 through the rule every declared save meets, reached from the room window's
// " 附属设施..." over room 101 in edit mode by an operator holding 修改数据 and that button's right,
// which the save reads at the write.
TEST_F(RoomWindowDb, DeclaredSave_w_zl_fsss)
{
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('004001', '004', '车库', 0, 0)");
    w_zl_fcwh *w = openRoomForEditing({QStringLiteral("01_02_01"), QStringLiteral("01_02_10")});
    ASSERT_TRUE(w);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_fsss"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_zl_fsss"), inside);
                               ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
                           },
                       .type =
                           [](ui::Window *d) {
                               auto *f = dynamic_cast<w_zl_fsss *>(d);
                               ASSERT_TRUE(f);
                               // No facility yet: the one empty line to fill.
                               ASSERT_EQ(f->dw_1->rowCount(), 1);
                               RefDataDb::typeCell(f->dw_1, 1, QStringLiteral("fds_ssmc"), QStringLiteral("车库"));
                           },
                       .stored =
                           [this] {
                               return rows(QStringLiteral("select count(*) || '|' || coalesce(max(fds_fsbm), '') || '|' || "
                                                          "coalesce(max(fds_ssmc), '') from tb_zl_fsssb "
                                                          "where fds_fcbm = '001001001001' and fdb_scbs = 0"))
                                   .join(QLatin1Char(','));
                           },
                       .before = QStringLiteral("0||"),
                       .after = QStringLiteral("1|0010010010011|车库"),
                       .closeButton = QStringLiteral("cb_1"),
                       .saveRight = QStringLiteral("01_02_10")});
}

// 定价因素注册 through the same rule, reached by the room form's "定价因素..." in edit mode; no right
// guards its save (the button carries none), so the operator holds 修改数据 alone.
TEST_F(RoomWindowDb, DeclaredSave_w_zl_yszc)
{
    // The third factor in use under its default name, which the operator renames.
    execute("update tb_zl_ysdjb set fdb_sybs = 1 where fds_ysbm = '003'");
    w_zl_fcwh *w = openRoomForEditing({QStringLiteral("01_02_01")});
    ASSERT_TRUE(w);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_yszc"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_zl_yszc"), inside);
                               ASSERT_EQ(w->dw_master->pressButton(QStringLiteral("djys"), 1), 1);
                           },
                       .type =
                           [](ui::Window *d) {
                               auto *y = dynamic_cast<w_zl_yszc *>(d);
                               ASSERT_TRUE(y);
                               const int row = y->dw_1->find(QStringLiteral("fds_ysbm = '003'"), 1, y->dw_1->rowCount());
                               ASSERT_GT(row, 0);
                               RefDataDb::typeCell(y->dw_1, row, QStringLiteral("fds_ysmc"), QStringLiteral("楼层差价"));
                           },
                       .stored =
                           [this] {
                               return rows(QStringLiteral("select fds_ysmc from tb_zl_ysdjb where fds_ysbm = '003'")).join(QLatin1Char(','));
                           },
                       .before = QStringLiteral("其它因素三"),
                       .after = QStringLiteral("楼层差价"),
                       .closeButton = QStringLiteral("cb_2")});
}

// 保存 and a stored facility's 删除 write under the room register's 附属设施 right, read at each
// write: taken away meanwhile, each is refused and nothing is written; granted again, each writes.
TEST_F(RoomWindowDb, TheFacilitiesSaveAndDeleteReadTheirRightAtTheWrite)
{
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('004001', '004', '车库', 0, 0)");
    execute("insert into tb_zl_fsssb (fds_fsbm, fds_fcbm, fds_ssmc, fdb_scbs, fds_ywdbm) values "
            "('0010010010011', '001001001001', '车库', 0, '001')");
    w_zl_fcwh *w = openRoomForEditing({QStringLiteral("01_02_01"), QStringLiteral("01_02_10")});
    ASSERT_TRUE(w);
    const QString ask = QStringLiteral("您确定要删除名为“车库”的附属设施吗？");
    const auto flag = [this] { return rows(QStringLiteral("select fdb_scbs from tb_zl_fsssb where fds_fsbm = '0010010010011'")); };
    bool shown = false;
    responder.onWindow(QStringLiteral("w_zl_fsss"), [&](ui::Window *d) {
        shown = true;
        auto *f = dynamic_cast<w_zl_fsss *>(d);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->dw_1->rowCount(), 1);
        const QString refused = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
        revokeMeanwhile(QStringLiteral("01_02_10"));
        RefDataDb::typeCell(f->dw_1, 1, QStringLiteral("fdn_ssmj"), QStringLiteral("8"));
        responder.answer(1, refused);
        ASSERT_TRUE(click(f, QStringLiteral("cb_2")));
        EXPECT_EQ(rows(QStringLiteral("select coalesce(cast(fdn_ssmj as integer), 0) from tb_zl_fsssb")), QStringList{QStringLiteral("0")});
        grantMeanwhile(QStringLiteral("01_02_10"));
        responder.answer(1, QStringLiteral("保存成功！"));
        ASSERT_TRUE(click(f, QStringLiteral("cb_2")));
        EXPECT_EQ(rows(QStringLiteral("select coalesce(cast(fdn_ssmj as integer), 0) from tb_zl_fsssb")), QStringList{QStringLiteral("8")});

        revokeMeanwhile(QStringLiteral("01_02_10"));
        responder.answer(1, ask).answer(1, refused);
        ASSERT_TRUE(click(f, QStringLiteral("cb_3")));
        EXPECT_EQ(flag(), QStringList{QStringLiteral("0")});
        EXPECT_EQ(f->dw_1->rowCount(), 1);
        grantMeanwhile(QStringLiteral("01_02_10"));
        responder.answer(1, ask);
        ASSERT_TRUE(click(f, QStringLiteral("cb_3")));
        EXPECT_EQ(flag(), QStringList{QStringLiteral("1")});
        ASSERT_TRUE(click(f, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    EXPECT_TRUE(shown);
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}
