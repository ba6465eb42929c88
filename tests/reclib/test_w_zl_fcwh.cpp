// The room window from the main menu: the tree chooses a project, a property type, a building or
// a room and the window keeps what was chosen; only a room loads the form; the menu items and the
// room-number button follow the choice; the buttons show only with their function rights.

#include "../rentlib/RefDataFixture.h"
#include "TreeItems.h"

#include "fun/globals.h"
#include "reclib/uo_tree_jz.h"
#include "reclib/w_zl_fcwh.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/uo_cmd.h"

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
    auto *sheet = dynamic_cast<ui::wroot_sheet *>(w);
    ui::MenuItem *i = sheet && sheet->im_work ? sheet->im_work->find(QString::fromLatin1(item)) : nullptr;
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
        if (w)
            EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        return w;
    }
    QStringList rows(const QString &sql)
    {
        QStringList out;
        auto c = db().open(sql);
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
};

TEST_F(RoomWindowDb, TheTreeChoosesAndOnlyARoomLoadsTheForm)
{
    addSuperUser(QStringLiteral("S1"));
    execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000000001001', '00000000', '001', '001001')");
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    w_zl_fcwh *w = openFromMenu(frame);
    ASSERT_TRUE(w);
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
    w->close();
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
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(db().selectValue("select fds_hxmc from tb_zl_fczlb where fds_fcbm = '001001001001'").toString().trimmed(), QStringLiteral("两室"));
    EXPECT_FALSE(w->dw_master->ib_need_save);

    // The same parts again give an automatic number the project holds.
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_dyhm"), QStringLiteral("1")));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fclc"), QStringLiteral("3")));
    ASSERT_TRUE(enter(w, QStringLiteral("fds_fchm"), QStringLiteral("5")));
    w->dw_master->setItem(1, QStringLiteral("fds_wylx"), QStringLiteral("001001"));
    responder.answer(1, QStringLiteral("系统自动生成的房间号已经存在！"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(db().selectValue("select count(*) from tb_zl_fczlb where fds_fjh = '1-1-305' and fdb_scbs = 0").toInt(), 1);
    EXPECT_EQ(responder.messageTexts().size(), 2);

    // A typed number the project holds is refused and stays in the field; another one typed there is saved.
    responder.answer(1, QStringLiteral("系统自动生成的房间号已经存在！"));
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_fjh"), QStringLiteral("1-1-305")));
    EXPECT_NE(w->dw_master->acceptText(), 1);
    EXPECT_EQ(w->dw_master->getColumnName(), QStringLiteral("fds_fjh"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_fjh")), QStringLiteral("1-1-305"));
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_fjh"), QStringLiteral("1-1-306")));
    EXPECT_EQ(w->dw_master->getText(), QStringLiteral("1-1-306"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(db().selectValue("select count(*) from tb_zl_fczlb where fds_fjh = '1-1-306' and fdb_scbs = 0").toInt(), 1);
    EXPECT_EQ(responder.messageTexts().size(), 3);
}
