// The room tree below a project: buildings without rooms, then the property types of its live
// rooms, each holding the buildings with rooms of that type, they their rooms by unit, floor and
// room number; ib_select raises selectionchanged once when the key is released.

#include "reclib/TreeItems.h"
#include "reclib/ZlFixture.h"

#include "reclib/pickers/uo_tree_jz.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

struct Node {
    QString label;
    QString data;
    int picture = 0;
};

QVector<Node> children(uo_tree_jz &tv, long parent)
{
    QVector<Node> out;
    for (long h = tv.findItem(ui::TreeNavigation::ChildTreeItem, parent); h > 0; h = tv.findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv.getItem(h, item);
        out.append({item.label, item.data.toString(), item.pictureIndex});
    }
    return out;
}

QStringList labels(uo_tree_jz &tv, long parent)
{
    return treeLabels(tv, parent);
}

long child(uo_tree_jz &tv, long parent, const QString &label)
{
    return treeChild(tv, parent, label);
}

// Clicks the item as far as the tree is concerned: its children load.
long open(uo_tree_jz &tv, long parent, const QString &label)
{
    const long h = child(tv, parent, label);
    EXPECT_GT(h, 0) << label.toStdString();
    tv.trigger(QStringLiteral("clicked"), {qlonglong(h)});
    return h;
}

} // namespace

class RoomTreeDb : public ZlDb {
protected:
    void SetUp() override
    {
        ZlDb::SetUp();
        gs_ywdmc = QStringLiteral("总部");
        gs_sqxm = QStringLiteral(" in ('001001')");
        // Building A holds residential rooms out of order and a deleted one, and one shop; B only
        // shops; C no live room; D is deleted; project 001002 is not granted.
        ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                               "('001001', '01', '花园', '', 0, '001'), ('001002', '02', '别处', '', 0, '001')"), 0);
        ASSERT_EQ(db().execute("insert into tb_zl_dlb (fds_dlbm, fds_dldm, fds_dlmc, fds_xmbm, fdb_scbs) values "
                               "('001001001', '03', 'A座', '001001', 0), ('001001002', '01', 'B座', '001001', 0), "
                               "('001001003', '02', 'C座', '001001', 0), ('001001004', '00', 'D座', '001001', 1)"), 0);
        ASSERT_EQ(db().execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values "
                               "('001002', '商铺', 0), ('001001', '住宅', 0), ('001003', '车位', 0)"), 0);
        ASSERT_EQ(db().execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) values "
                               "('001001001001', '10-2-1', '001001', '001001001', '10', '2', '1', '001001', 0), "
                               "('001001001002', '2-10-1', '001001', '001001001', '2', '10', '1', '001001', 0), "
                               "('001001001003', '2-2-10', '001001', '001001001', '2', '2', '10', '001001', 0), "
                               "('001001001004', '2-2-9', '001001', '001001001', '2', '2', '9', '001001', 0), "
                               "('001001001005', '1-1-1', '001001', '001001001', '1', '1', '1', '001001', 1), "
                               "('001001001006', 'S1', '001001', '001001001', '1', '1', '2', '001002', 0), "
                               "('001001002001', 'S2', '001001', '001001002', '1', '1', '1', '001002', 0), "
                               "('001001003001', 'P1', '001001', '001001003', '1', '1', '1', '001003', 1)"), 0);
        db().commit();
    }
    void TearDown() override
    {
        gs_ywdmc.clear();
        gs_sqxm.clear();
        ZlDb::TearDown();
    }
};

TEST_F(RoomTreeDb, AProjectHoldsBuildingsWithoutRoomsThenTypesThenBuildingsThenRoomsInUnitFloorRoomOrder)
{
    uo_tree_jz tv(nullptr, QStringLiteral("tv_1"));
    ASSERT_EQ(tv.il_xsfj, 3);
    ASSERT_TRUE(waitFor([&] { return tv.findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    const long root = tv.findItem(ui::TreeNavigation::RootTreeItem);
    EXPECT_EQ(labels(tv, root), QStringList{QStringLiteral("花园")});

    const long project = open(tv, root, QStringLiteral("花园"));
    const QVector<Node> below = children(tv, project);
    ASSERT_EQ(below.size(), 3);
    EXPECT_EQ(below[0].data, QStringLiteral("大楼-001001003"));
    EXPECT_EQ(below[1].data, QStringLiteral("物业-001001"));
    EXPECT_EQ(below[1].label, QStringLiteral("住宅"));
    EXPECT_EQ(below[2].data, QStringLiteral("物业-001002"));

    const long homes = open(tv, project, QStringLiteral("住宅"));
    EXPECT_EQ(labels(tv, homes), QStringList{QStringLiteral("A座")});
    const long shops = open(tv, project, QStringLiteral("商铺"));
    EXPECT_EQ(labels(tv, shops), (QStringList{QStringLiteral("B座"), QStringLiteral("A座")})) << "buildings by their own code";

    const long a = open(tv, homes, QStringLiteral("A座"));
    const QVector<Node> rooms = children(tv, a);
    EXPECT_EQ(labels(tv, a), (QStringList{QStringLiteral("2-2-9"), QStringLiteral("2-2-10"), QStringLiteral("2-10-1"), QStringLiteral("10-2-1")}));
    ASSERT_FALSE(rooms.isEmpty());
    EXPECT_EQ(rooms[0].data, QStringLiteral("房间-001001001004"));
    EXPECT_EQ(rooms[0].picture, 3);
    EXPECT_EQ(labels(tv, open(tv, shops, QStringLiteral("A座"))), QStringList{QStringLiteral("S1")});
    EXPECT_TRUE(labels(tv, open(tv, project, QStringLiteral("C座"))).isEmpty());

    // A second click loads nothing twice.
    tv.trigger(QStringLiteral("clicked"), {qlonglong(a)});
    EXPECT_EQ(children(tv, a).size(), 4);
}

TEST_F(RoomTreeDb, ReleasingAKeyRaisesSelectionChangedOnceOnlyWhenAsked)
{
    uo_tree_jz tv(nullptr, QStringLiteral("tv_1"));
    ASSERT_TRUE(waitFor([&] { return tv.findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    QVector<QPair<long, long>> raised;
    tv.on(QStringLiteral("selectionchanged"), [&](const QVariantList &a) {
        raised.append({long(a.value(0).toLongLong()), long(a.value(1).toLongLong())});
    });
    const long root = tv.findItem(ui::TreeNavigation::RootTreeItem);
    const long project = child(tv, root, QStringLiteral("花园"));
    tv.selectItem(project);
    raised.clear();
    tv.trigger(QStringLiteral("ue_keyup"));
    EXPECT_TRUE(raised.isEmpty());
    tv.ib_select = true;
    tv.trigger(QStringLiteral("ue_keyup"));
    tv.trigger(QStringLiteral("ue_keyup"));
    EXPECT_EQ(raised, (QVector<QPair<long, long>>{{1, project}}));
    EXPECT_FALSE(tv.ib_select);
}

TEST_F(RoomTreeDb, ProjectsThatAreEachOthersParentAreListedOnceAndTheWalkEnds)
{
    // A stored database may hold them: no save of the program makes them.
    ASSERT_EQ(vq::test::seedAsStored(db(), "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                                 "('001007', '07', '甲', '001008', 0, '001'), ('001008', '08', '乙', '001007', 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values "
                           "(?, ?, '001', '001007'), (?, ?, '001', '001008')",
                           {gs_czybm + QStringLiteral("001007"), gs_czybm, gs_czybm + QStringLiteral("001008"), gs_czybm}), 0);
    db().commit();
    uo_tree_jz tv(nullptr, QStringLiteral("tv_1"));
    ASSERT_TRUE(waitFor([&] { return tv.findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    const long root = tv.findItem(ui::TreeNavigation::RootTreeItem);
    EXPECT_EQ(labels(tv, root), QStringList{QStringLiteral("花园")}) << "neither stands at the top";
    // A holder asking for the children of one of them gets the other once, and no more.
    const long h = tv.insertItemLast(root, tv.projectItem(QStringLiteral("001007"), QStringLiteral("甲")));
    tv.getchilditem(h, QStringLiteral("001007"));
    EXPECT_EQ(labels(tv, h), QStringList{QStringLiteral("乙")});
    EXPECT_TRUE(labels(tv, child(tv, h, QStringLiteral("乙"))).isEmpty());
}
