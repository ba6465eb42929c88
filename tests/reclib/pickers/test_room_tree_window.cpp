// The room tree as an operator meets it in the room window opened from the main menu: only his
// granted projects, a building's rooms loaded by clicking down to it; the room popup opening the
// viewer on each kind of record; the finder bringing rooms up by room number and owner name.

#include "rentlib/RefDataFixture.h"
#include "reclib/TreeItems.h"

#include "fun/globals.h"
#include "reclib/pickers/m_fczl.h"
#include "reclib/customers/uo_khlx_all.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/rooms/w_zl_fcwh.h"
#include "reclib/pickers/w_zl_tree_fjcx.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "syslib/settings/gstru_cs.h"

#include <QTest>
#include <QTreeWidgetItemIterator>

using namespace vq;
using namespace vq::test;

namespace {

// Where the item stands on the screen, its levels above opened.
QPoint placeOf(uo_tree_jz *tv, long h)
{
    for (long p = tv->findItem(ui::TreeNavigation::ParentTreeItem, h); p > 0; p = tv->findItem(ui::TreeNavigation::ParentTreeItem, p))
        tv->expandItem(p);
    const QWidget *view = tv->viewport();
    for (int y = 1; y < view->height(); y += 2)
        if (tv->itemAt(QPoint(view->width() / 2, y)) == h)
            return QPoint(view->width() / 2, y);
    ADD_FAILURE() << "item " << h << " is not on the screen";
    return {};
}

// Clicks the item with the mouse, as the operator does; returns it.
long clickItem(uo_tree_jz *tv, long parent, const QString &label)
{
    const long h = treeChild(*tv, parent, label);
    EXPECT_GT(h, 0) << label.toStdString();
    if (h > 0)
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, placeOf(tv, h));
    return h;
}

// Replaces what the field holds and leaves it with Tab, as the operator would; an empty text is
// typed as a deletion.
void retype(ui::Window *w, const QString &field, const QString &value)
{
    if (text(w, field) == value)
        return;
    type(w, field, value.isEmpty() ? QStringLiteral("x") : value);
    if (value.isEmpty())
        key(w, field, Qt::Key_Backspace);
    key(w, field, Qt::Key_Tab);
}

// The picture the item with the label shows.
QIcon iconOf(uo_tree_jz *tv, const QString &label)
{
    for (QTreeWidgetItemIterator i(tv); *i; ++i)
        if ((*i)->text(0) == label)
            return (*i)->icon(0);
    ADD_FAILURE() << label.toStdString() << " is not in the tree";
    return {};
}

} // namespace

class RoomTreeWindowDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        // 北区 holds the sub-project 北区一期; 南区 is deleted. Building A座 holds homes (103 deleted)
        // and a shop.
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                "('001001', '01', '花园', '', 0, '001'), ('001002', '02', '别处', '', 0, '001'), "
                "('001003', '03', '北区', '', 0, '001'), ('001004', '04', '北区一期', '001003', 0, '001'), "
                "('001005', '05', '南区', '', 1, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values "
                "('001001001', '001001', '1', 'A座', 0, '001'), ('001002001', '001002', '1', '别座', 0, '001'), "
                "('001004001', '001004', '1', '一期1座', 0, '001'), ('001005001', '001005', '1', '南座', 0, '001')");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0), ('001002', '商铺', 0)");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                "fdn_jzmj, fdn_tnmj, fdb_scbs) values "
                "('001001001001', '101', '001001', '001001001', '1', '1', '1', '001001', 85.5, 70, 0), "
                "('001001001002', '102', '001001', '001001001', '1', '1', '2', '001001', 90, 80, 0), "
                "('001001001003', '103', '001001', '001001001', '1', '1', '3', '001001', 90, 80, 1), "
                "('001001001004', 'S1', '001001', '001001001', '1', '1', '4', '001002', 50, 40, 0), "
                "('001002001001', '201', '001002', '001002001', '1', '2', '1', '001001', 60, 50, 0), "
                "('001004001001', '301', '001004', '001004001', '1', '3', '1', '001001', 60, 50, 0), "
                "('001005001001', '401', '001005', '001005001', '1', '4', '1', '001001', 60, 50, 0)");
    }
    void grant(const char *operatorCode, std::initializer_list<const char *> projects)
    {
        for (const char *p : projects)
            execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values (?, ?, '001', ?)",
                    {QString::fromLatin1(operatorCode) + QString::fromLatin1(p), QString::fromLatin1(operatorCode),
                     QString::fromLatin1(p)});
    }
    // Room 101: an owner 张三 (a household) living there with a member 李四, and a company tenant with
    // its lease; 赵六's registration there, still marked current, is deleted.
    void occupants()
    {
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values "
                "('KH00100001', '张三', '0', 0), ('KH00100002', '李四', '0', 0), ('KH00100003', '蓝桥公司', '1', 0), "
                "('KH00100004', '王五', '0', 0), ('KH00100005', '赵六', '0', 0)");
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202601010001', 'KH00100001', '001001001001', '0', 1, 1, 0), "
                "('001202601010002', 'KH00100002', '001001001001', '2', 1, 0, 0), "
                "('001202601010003', 'KH00100003', '001001001001', '1', 0, 0, 0), "
                "('001202601010004', 'KH00100004', '001001001003', '0', 1, 1, 0), "
                "('001202601010005', 'KH00100005', '001001001001', '2', 1, 0, 1)");
        execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdb_scbs) values "
                "('001202601010001', '001001001001', 'KH00100003', 'HT-1', 0)");
        execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('00100001', 'KH00100001', 0), "
                "('00100002', 'KH00100004', 0)");
    }
    w_zl_fcwh *openRoomWindow(ui::Frame *frame)
    {
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_房产资料")));
        auto *w = dynamic_cast<w_zl_fcwh *>(ui::findOpenWindow(QStringLiteral("w_zl_fcwh")));
        EXPECT_TRUE(w) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        if (w) {
            EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        }
        return w;
    }
    w_zl_fcwh *superUserRoomWindow()
    {
        addSuperUser(QStringLiteral("S1"));
        grant("00000000", {"001001", "001004", "001005"});
        ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
        EXPECT_TRUE(frame);
        return frame ? openRoomWindow(frame) : nullptr;
    }
};

TEST_F(RoomTreeWindowDb, AGrantedOperatorSeesOnlyHisLiveProjectsAndABuildingsRoomsLoadOnClick)
{
    w_zl_fcwh *w = superUserRoomWindow();
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    // 北区一期 is granted but hangs under the ungranted 北区: it stands at the top, 北区 stays
    // hidden; 南区 is deleted.
    EXPECT_EQ(treeLabels(*tv, root), (QStringList{QStringLiteral("花园"), QStringLiteral("北区一期")}));

    const long garden = clickItem(tv, root, QStringLiteral("花园"));
    EXPECT_EQ(treeLabels(*tv, garden), (QStringList{QStringLiteral("住宅"), QStringLiteral("商铺")}));
    const long homes = clickItem(tv, garden, QStringLiteral("住宅"));
    const long a = clickItem(tv, homes, QStringLiteral("A座"));
    EXPECT_EQ(treeLabels(*tv, a), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    clickItem(tv, a, QStringLiteral("102"));
    // Each level shows its picture from the work folder's bmp/ (a type its stock pictures).
    for (const QString &label : {tv->is_gjdbt, QStringLiteral("花园"), QStringLiteral("住宅"), QStringLiteral("A座"),
                                 QStringLiteral("101"), QStringLiteral("102")})
        EXPECT_FALSE(iconOf(tv, label).isNull()) << label.toStdString();
    EXPECT_FALSE(grab(w, QStringLiteral("room_tree_expanded.png")).isEmpty());
    EXPECT_EQ(w->is_fcbm, QStringLiteral("001001001002")) << "the room window follows the click";

    // Each inserted item has its row: kind, handle, code, and the project of a type.
    EXPECT_EQ(tv->itemOf(QStringLiteral("xm"), QStringLiteral("001001")), garden);
    EXPECT_EQ(tv->itemOf(QStringLiteral("wy"), QStringLiteral("001001"), QStringLiteral("001001")), homes);
    EXPECT_EQ(tv->itemOf(QStringLiteral("wy"), QStringLiteral("001001"), QStringLiteral("001002")), 0);
    EXPECT_EQ(tv->itemOf(QStringLiteral("dl"), QStringLiteral("001001001")), a);
    EXPECT_EQ(tv->itemOf(QStringLiteral("fj"), QStringLiteral("001001001002")), treeChild(*tv, a, QStringLiteral("102")));
    EXPECT_EQ(tv->ids_jb->rowCount(), 7);
    w->close();
}

TEST_F(RoomTreeWindowDb, AnotherOperatorSeesHisOwnProjectsWithTheirGrantedSubProjects)
{
    grant("00000009", {"001002", "001003", "001004"});
    ui::Frame *frame = loginHolding({QStringLiteral("01_02_01")});
    ASSERT_TRUE(frame);
    w_zl_fcwh *w = openRoomWindow(frame);
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    EXPECT_EQ(treeLabels(*tv, root), (QStringList{QStringLiteral("别处"), QStringLiteral("北区")}));
    const long north = treeChild(*tv, root, QStringLiteral("北区"));
    EXPECT_EQ(treeLabels(*tv, north), QStringList{QStringLiteral("北区一期")}) << "sub-projects come with the tree";
    const long first = clickItem(tv, north, QStringLiteral("北区一期"));
    const long building = clickItem(tv, clickItem(tv, first, QStringLiteral("住宅")), QStringLiteral("一期1座"));
    EXPECT_EQ(treeLabels(*tv, building), QStringList{QStringLiteral("301")});
    w->close();
}

TEST_F(RoomTreeWindowDb, TheRoomPopupOpensTheViewerOnEachKindOfRecord)
{
    occupants();
    w_zl_fcwh *w = superUserRoomWindow();
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    const long garden = clickItem(tv, root, QStringLiteral("花园"));
    const long a = clickItem(tv, clickItem(tv, garden, QStringLiteral("住宅")), QStringLiteral("A座"));
    const long room = treeChild(*tv, a, QStringLiteral("101"));
    ASSERT_GT(room, 0);

    struct Case {
        const char *item, *page, *object;
        int rows;
        const char *customer;   // the name the panel shows, or none when it stays hidden
    };
    const Case cases[] = {
        {"m_fc", "房产资料", "d_zl_fcwh", 1, nullptr},
        {"m_yzzl", "业主资料", "d_zl_rzdj", 1, "张三"},
        {"m_zhzl", "住户资料", "d_zl_yzcx_zh_jt", 2, nullptr},
        {"m_zlzl", "租赁资料", "d_zl_zldj", 1, "蓝桥公司"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        bool seen = false;
        responder.answerPopup(QString::fromLatin1(c.item));
        responder.onWindow(QStringLiteral("w_zl_fjzz"), [&](ui::Window *v) {
            seen = true;
            EXPECT_EQ(v->title(), QStringLiteral("房产资料"));
            auto *page = dynamic_cast<ui::UserObject *>(control(v, QStringLiteral("tabpage_1")));
            ASSERT_TRUE(page);
            EXPECT_EQ(page->text(), QString::fromUtf8(c.page));
            auto *dw = control<ui::DwControl>(v, QStringLiteral("dw_1"));
            EXPECT_EQ(dw->dataObject(), QString::fromLatin1(c.object));
            EXPECT_EQ(dw->rowCount(), c.rows);
            EXPECT_EQ(dw->describe(QStringLiteral("DataWindow.ReadOnly")).toLower(), QStringLiteral("yes"));
            auto *panel = dynamic_cast<uo_khlx_all *>(control(v, QStringLiteral("uo_1")));
            ASSERT_TRUE(panel);
            EXPECT_EQ(panel->isVisible(), c.customer != nullptr);
            if (c.customer) {
                EXPECT_EQ(panel->dw_kh->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QString::fromUtf8(c.customer));
            }
            if (QByteArray(c.item) == "m_fc") {
                EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_fjh")).trimmed(), QStringLiteral("101"));
            }
            if (QByteArray(c.item) == "m_zlzl") {
                EXPECT_EQ(dw->describe(QStringLiteral("t_jzmj.text")), QStringLiteral("85.500"));
                EXPECT_EQ(dw->describe(QStringLiteral("t_tnmj.text")), QStringLiteral("70.000"));
                EXPECT_EQ(dw->describe(QStringLiteral("t_fjh.text")), QStringLiteral("101"));
            }
            grab(v, QStringLiteral("w_zl_fjzz_%1.png").arg(QString::fromLatin1(c.item)));
            EXPECT_TRUE(click(v, QStringLiteral("cb_1")));
        });
        QTest::mouseClick(tv->viewport(), Qt::RightButton, {}, placeOf(tv, room));
        EXPECT_TRUE(seen);
        EXPECT_EQ(responder.pending(), 0);
    }

    // Dismissed, or the item without a caption: nothing opens.
    for (const char *item : {"", "m_13"}) {
        responder.answerPopup(QString::fromLatin1(item));
        QTest::mouseClick(tv->viewport(), Qt::RightButton, {}, placeOf(tv, room));
        EXPECT_EQ(responder.pending(), 0);
    }
    EXPECT_EQ(responder.calls().last().kind, QStringLiteral("popup"));

    // A room without registrations offers its property record only; a building offers nothing.
    const std::unique_ptr<m_fczl> empty = tv->roomMenu(QStringLiteral("001001001002"));
    EXPECT_TRUE(empty->m_fc->isEffectivelyEnabled());
    for (ui::MenuItem *i : {empty->m_yzzl, empty->m_zhzl, empty->m_zlzl})
        EXPECT_FALSE(i->isEffectivelyEnabled()) << i->name().toStdString();
    const int calls = int(responder.calls().size());
    QTest::mouseClick(tv->viewport(), Qt::RightButton, {}, placeOf(tv, a));
    EXPECT_EQ(responder.calls().size(), calls);

    // Without a kind the viewer shows the empty property form, read-only as ever.
    bool bare = false;
    responder.onWindow(QStringLiteral("w_zl_fjzz"), [&](ui::Window *v) {
        bare = true;
        auto *dw = control<ui::DwControl>(v, QStringLiteral("dw_1"));
        EXPECT_EQ(dw->dataObject(), QStringLiteral("d_zl_fcwh"));
        EXPECT_EQ(dw->rowCount(), 0);
        EXPECT_EQ(dw->describe(QStringLiteral("DataWindow.ReadOnly")).toLower(), QStringLiteral("yes"));
        EXPECT_TRUE(click(v, QStringLiteral("cb_1")));
    });
    gstru_cs cs;
    cs.s[1] = QStringLiteral("001001001001");
    open(QStringLiteral("w_zl_fjzz"), QVariant::fromValue(cs));
    EXPECT_TRUE(bare);
    w->close();
}

TEST_F(RoomTreeWindowDb, TheFinderBringsUpLiveRoomsByRoomNumberAndOwnerNameInTheRoomWindowsTree)
{
    occupants();
    w_zl_fcwh *w = superUserRoomWindow();
    ASSERT_TRUE(w);
    uo_tree_jz *tv = w->tv_1;

    struct Press {
        const char *number, *owner;
        const char *room;      // the room the room window shows afterwards
        const char *caption;   // of the search button afterwards
        const char *message;   // the box the press shows instead
    };
    const Press presses[] = {
        {"10", "", "001001001001", "下一个(&N)", nullptr},   // 101 and 102; 103 is deleted
        {"10", "李", "001001001002", "查找(&F)", nullptr},   // a new owner name does not restart the walk
        {"10", "", "001001001001", "下一个(&N)", nullptr},    // round again
        {"S", "", "001001001004", "查找(&F)", nullptr},       // the shop, under its own type
        {"", "张", "001001001001", "查找(&F)", nullptr},
        {"", "王五", nullptr, "查找(&F)", "没有满足条件的房间存在...!"},   // his room is deleted
        {"103", "", nullptr, "查找(&F)", "没有满足条件的房间存在...!"},
        {"1' or '1'='1", "", nullptr, "查找(&F)", "没有满足条件的房间存在...!"},
        {"  ", "", nullptr, "查找(&F)", "请输入查询条件！"},
    };
    bool ran = false;
    responder.onWindow(QStringLiteral("w_zl_tree_fjcx"), [&](ui::Window *f) {
        ran = true;
        auto *finder = dynamic_cast<w_zl_tree_fjcx *>(f);
        ASSERT_TRUE(finder);
        EXPECT_EQ(finder->title(), QStringLiteral("查询"));
        for (int i = 0; i < 3 && text(f, QStringLiteral("ddlb_1")) != u"花园"; ++i)
            key(f, QStringLiteral("ddlb_1"), Qt::Key_Down);
        ASSERT_EQ(text(f, QStringLiteral("ddlb_1")), QStringLiteral("花园"));
        for (const Press &p : presses) {
            SCOPED_TRACE(std::string(p.number) + "/" + p.owner);
            const QString number = QString::fromUtf8(p.number), owner = QString::fromUtf8(p.owner);
            retype(f, QStringLiteral("sle_1"), number);
            retype(f, QStringLiteral("sle_2"), owner);
            w->is_fcbm.clear();
            responder.clear();
            if (p.message)
                responder.answer(1, QString::fromUtf8(p.message));
            EXPECT_TRUE(click(f, QStringLiteral("cb_1")));
            EXPECT_EQ(responder.pending(), 0);
            EXPECT_EQ(w->is_fcbm, p.room ? QString::fromLatin1(p.room) : QString());
            if (p.room) {
                ui::TreeViewItem current;
                tv->getItem(tv->findItem(ui::TreeNavigation::CurrentTreeItem), current);
                EXPECT_EQ(current.data.toString(), QStringLiteral("房间-") + QString::fromLatin1(p.room));
            }
            EXPECT_EQ(text(f, QStringLiteral("cb_1")), QString::fromUtf8(p.caption));
        }
        EXPECT_TRUE(click(f, QStringLiteral("cb_2")));
    });
    open(QStringLiteral("w_zl_tree_fjcx"), QVariant::fromValue(static_cast<QObject *>(tv)));
    EXPECT_TRUE(ran);
    w->close();
}
