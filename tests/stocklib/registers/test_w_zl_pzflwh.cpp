// The part-category register from its picture on 物料管理: keys and level codes, the entry's
// checks and mnemonic, the tree beside the list, and the delete of a subtree that no live part
// uses, with what was stored read through a second connection.
#include "stocklib/StockFixture.h"

#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Menu.h"
#include "stocklib/common/uo_cmd_edit.h"
#include "stocklib/registers/uo_wlfj.h"
#include "stocklib/registers/w_zl_pzfllr.h"
#include "stocklib/registers/w_zl_pzflwh.h"

#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

class CategoryDb : public StockDb {
protected:
    w_zl_pzflwh *openList() { return openRegister<w_zl_pzflwh>(QStringLiteral("mk_3")); }

    // Clicks down the tree along the labels, from the root.
    static bool choose(w_zl_pzflwh *w, const QStringList &path)
    {
        long h = w->tv_1->il_rootitem == 0 ? 0 : w->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
        if (!clickTree(w->tv_1, h))
            return false;
        for (const QString &label : path) {
            h = treeChild(w->tv_1, h, label);
            w->tv_1->expandItem(w->tv_1->findItem(ui::TreeNavigation::ParentTreeItem, h));
            if (h <= 0 || !clickTree(w->tv_1, h))
                return false;
            w->tv_1->expandItem(h);
        }
        return true;
    }

    // Opens the entry with `how`, types code and name and presses OK with `answers` scripted.
    void enter(w_zl_pzflwh *w, const char *how, const QString &code, const QString &name, const QStringList &answers = {})
    {
        enterIn<w_zl_pzfllr>(QStringLiteral("w_zl_pzfllr"), menuItem(w, how),
                             [&](w_zl_pzfllr *e) { typeGiven(e->dw_1, {{"fds_fldm", code}, {"fds_flmc", name}}); }, answers);
    }

    static QString currentName(w_zl_pzflwh *w)
    {
        const int r = w->dw_1->getRow();
        return r > 0 ? w->dw_1->dataStore()->getItemString(r, QStringLiteral("fds_flmc")) : QString();
    }
};

TEST_F(CategoryDb, KeysAndLevelCodesAreTheHighestPlusOneCountingDeletedOnes)
{
    struct Row { const char *key; QString fjbm; const char *name; int deleted; };
    QList<Row> chain;
    QStringList chainPath;
    for (int level = 1; level <= 10; ++level) {
        chain.append({nullptr, QStringLiteral("001").repeated(level), nullptr, 0});
        chainPath << QStringLiteral("层%1").arg(level);
    }
    struct Case { const char *name; QList<Row> before; QStringList path; const char *key; const char *fjbm; bool full; };
    const Case cases[] = {
        {"empty table", {}, {}, "01", "001", false},
        {"after a deleted 003", {{"01", "001", "甲", 0}, {"02", "002", "乙", 0}, {"03", "003", "丙", 1}}, {}, "04", "004", false},
        {"a child after 001001 and 001005", {{"01", "001", "甲", 0}, {"02", "001001", "甲一", 0}, {"03", "001005", "甲五", 0}},
         {QStringLiteral("甲")}, "04", "001006", false},
        {"the 1000th child", {{"01", "001", "甲", 0}, {"02", "001999", "甲末", 0}}, {QStringLiteral("甲")}, "", "", true},
        {"an eleventh level", chain, chainPath, "", "", true},
        {"the 100th key", {{"99", "001", "甲", 0}}, {}, "", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_zl_pzflb");
        int n = 0;
        for (const Row &r : c.before) {
            ++n;
            const QString key = r.key ? QString::fromLatin1(r.key) : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            addCategory(key, r.fjbm, r.name ? QString::fromUtf8(r.name) : QStringLiteral("层%1").arg(n), r.deleted);
        }
        w_zl_pzflwh *w = openList();
        ASSERT_TRUE(w);
        ASSERT_TRUE(choose(w, c.path));
        const QStringList answers = c.full ? QStringList{QStringLiteral("品种分类编码已用完，不能再增加品种分类！")} : QStringList{};
        enter(w, "m_operation_add", QStringLiteral("NEW"), QStringLiteral("新类"), answers);
        EXPECT_EQ(stored("select coalesce(max(fds_flbm), '') from tb_zl_pzflb where fds_flmc = '新类'"), QString::fromLatin1(c.key));
        EXPECT_EQ(stored("select coalesce(max(fds_fjbm), '') from tb_zl_pzflb where fds_flmc = '新类'"), QString::fromLatin1(c.fjbm));
        if (!c.full) {
            // The new node stands selected under the chosen one and the list shows it alone.
            EXPECT_EQ(w->tv_1->is_fds_fjbm, QString::fromLatin1(c.fjbm));
            EXPECT_EQ(listed(w->dw_1, "fds_flmc"), QStringLiteral("新类"));
            EXPECT_EQ(stored("select fds_ywdbm || '/' || fdb_scbs || '/' || fds_zjm from tb_zl_pzflb where fds_flmc = '新类'"),
                      QStringLiteral("001/0/XL"));
        }
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CategoryDb, TheEntryChecksCodeAndNameAmongLiveCategoriesAndTheMnemonicFollowsTheName)
{
    addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("甲"));
    addCategory(QStringLiteral("02"), QStringLiteral("002"), QStringLiteral("旧类"), 1);
    w_zl_pzflwh *w = openList();
    ASSERT_TRUE(w);
    struct Case { const char *code; const char *name; const char *message; };
    const Case cases[] = {
        {nullptr, "新类", "请输入分类代码！"},
        {"  ", "新类", "请输入分类代码！"},
        {" C01 ", "新类", "分类代码输入重复，请检查！"},
        {"K1", nullptr, "请输入分类名称！"},
        {"K1", " 甲 ", "分类名称输入重复，请检查！"},
    };
    for (const Case &c : cases)
        enter(w, "m_operation_add", c.code ? QString::fromUtf8(c.code) : QString(), c.name ? QString::fromUtf8(c.name) : QString(),
              {QString::fromUtf8(c.message)});
    EXPECT_EQ(stored("select count(*) from tb_zl_pzflb"), QStringLiteral("2"));
    // A deleted category's code and name are free; the mnemonic is the name's initials, six at most.
    struct Named { const char *code; const char *name; const char *mnemonic; };
    const Named named[] = {{"C02", "旧类", "JL"}, {"M1", "配件", "PJ"}, {"M2", "abc", "ABC"}, {"M3", "北京市朝阳区配件", "BJSCYQ"}};
    for (const Named &c : named) {
        ASSERT_TRUE(choose(w, {}));
        enter(w, "m_operation_add", QString::fromLatin1(c.code), QString::fromUtf8(c.name));
        EXPECT_EQ(stored("select fds_zjm from tb_zl_pzflb where fds_flmc = ? and fdb_scbs = 0", {QString::fromUtf8(c.name)}),
                  QString::fromLatin1(c.mnemonic));
    }
    // A change passes its own code and name and keeps key and level code.
    ASSERT_TRUE(choose(w, {QStringLiteral("甲")}));
    enter(w, "m_operation_modify", QStringLiteral("C01"), QStringLiteral("甲类"));
    EXPECT_EQ(stored("select fds_flbm || '/' || fds_fjbm || '/' || fds_fldm from tb_zl_pzflb where fds_flmc = '甲类'"),
              QStringLiteral("01/001/C01"));
    ui::TreeViewItem item;
    w->tv_1->getItem(w->tv_1->findItem(ui::TreeNavigation::CurrentTreeItem), item);
    EXPECT_EQ(item.label, QStringLiteral("甲类"));
    EXPECT_EQ(w->tv_1->is_fds_fjbm, QStringLiteral("001"));
    EXPECT_EQ(currentName(w), QStringLiteral("甲类"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CategoryDb, TheTreeShowsLiveCategoriesAndReadsAParentsChildrenAtItsFirstClick)
{
    addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("甲"));
    addCategory(QStringLiteral("02"), QStringLiteral("002"), QStringLiteral("乙"));
    addCategory(QStringLiteral("03"), QStringLiteral("003"), QStringLiteral("丙"), 1);
    addCategory(QStringLiteral("04"), QStringLiteral("001001"), QStringLiteral("甲一"));
    addCategory(QStringLiteral("05"), QStringLiteral("001002"), QStringLiteral("甲二"), 1);
    addCategory(QStringLiteral("06"), QStringLiteral("002001"), QStringLiteral("乙一"), 1);
    w_zl_pzflwh *w = openList();
    ASSERT_TRUE(w);
    uo_wlfj *tv = w->tv_1;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    EXPECT_EQ(root, 1);
    ui::TreeViewItem item;
    tv->getItem(root, item);
    EXPECT_EQ(item.label, QStringLiteral("所有品种"));
    EXPECT_EQ(treeChildren(tv, root), QStringLiteral("甲,乙"));
    EXPECT_EQ(tv->is_fds_fjbm, QStringLiteral("000"));
    EXPECT_TRUE(tv->is_fds_flbm.isEmpty());
    EXPECT_EQ(listed(w->dw_1, "fds_flmc"), QStringLiteral("甲,乙,甲一"));
    // Marks: 乙's only child is deleted.
    const long jia = treeChild(tv, root, QStringLiteral("甲"));
    const long yi = treeChild(tv, root, QStringLiteral("乙"));
    tv->getItem(jia, item);
    EXPECT_TRUE(item.children);
    EXPECT_EQ(tv->childCount(jia), 0);
    tv->getItem(yi, item);
    EXPECT_FALSE(item.children);

    // The first click reads the children; the list narrows to the subtree and marks the category.
    ASSERT_TRUE(clickTree(tv, jia));
    EXPECT_EQ(treeChildren(tv, jia), QStringLiteral("甲一"));
    EXPECT_EQ(tv->is_fds_fjbm, QStringLiteral("001"));
    EXPECT_EQ(tv->is_fds_flbm, QStringLiteral("01"));
    EXPECT_EQ(listed(w->dw_1, "fds_flmc"), QStringLiteral("甲,甲一"));
    EXPECT_EQ(currentName(w), QStringLiteral("甲"));
    // A click on a list row does not move the marker.
    QWidget *vp = w->dw_1->viewport();
    const QPoint p = w->dw_1->cellRect(2, QStringLiteral("fds_flmc")).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
    processEvents();
    EXPECT_EQ(currentName(w), QStringLiteral("甲"));

    // Nothing is read again: a second click, the root, another site's new rows meanwhile.
    addCategory(QStringLiteral("07"), QStringLiteral("001003"), QStringLiteral("甲三"));
    addCategory(QStringLiteral("08"), QStringLiteral("004"), QStringLiteral("丁"));
    ASSERT_TRUE(clickTree(tv, jia));
    EXPECT_EQ(treeChildren(tv, jia), QStringLiteral("甲一"));
    ASSERT_TRUE(clickTree(tv, root));
    EXPECT_EQ(treeChildren(tv, root), QStringLiteral("甲,乙"));
    EXPECT_EQ(tv->is_fds_fjbm, QStringLiteral("000"));
    EXPECT_TRUE(tv->is_fds_flbm.isEmpty());
    ASSERT_TRUE(clickTree(tv, yi));
    EXPECT_EQ(tv->is_fds_fjbm, QStringLiteral("002"));
    EXPECT_EQ(tv->is_fds_flbm, QStringLiteral("02"));
    // 刷新 lists every live category while the tree keeps its choice.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(listed(w->dw_1, "fds_flmc"), QStringLiteral("甲,乙,甲一,甲三,丁"));
    EXPECT_EQ(tv->is_fds_fjbm, QStringLiteral("002"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CategoryDb, ARemovedNodeWhosePredecessorIsGoneSelectsItsParent)
{
    addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("甲"));
    w_zl_pzflwh *w = openList();
    ASSERT_TRUE(w);
    uo_wlfj *tv = w->tv_1;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    // Two new top-level categories, the right click's popup adding the second.
    enter(w, "m_operation_add", QStringLiteral("A1"), QStringLiteral("新甲"));
    ASSERT_TRUE(clickTree(tv, root));
    responder.answerPopup(QStringLiteral("m_add"));
    responder.onWindow(QStringLiteral("w_zl_pzfllr"), [&](ui::Window *win) {
        auto *e = dynamic_cast<w_zl_pzfllr *>(win);
        ASSERT_TRUE(e);
        typeCell(e->dw_1, 1, QStringLiteral("fds_fldm"), QStringLiteral("B1"));
        typeCell(e->dw_1, 1, QStringLiteral("fds_flmc"), QStringLiteral("新乙"));
        e->pb_1->click();
    });
    ASSERT_TRUE(clickTree(tv, root, Qt::RightButton));
    processEvents();
    const long first = treeChild(tv, root, QStringLiteral("新甲"));
    const long second = treeChild(tv, root, QStringLiteral("新乙"));
    ASSERT_GT(first, 0);
    ASSERT_EQ(second, first + 1);
    ui::TreeViewItem item;
    tv->getItem(second, item);
    EXPECT_FALSE(item.children);
    // The first goes: its predecessor 甲 is selected.
    ASSERT_TRUE(clickTree(tv, first));
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(tv->is_fds_fjbm, QStringLiteral("001"));
    // The second's predecessor is gone: the root is selected, never the deleted category.
    ASSERT_TRUE(clickTree(tv, second));
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(tv->findItem(ui::TreeNavigation::CurrentTreeItem), root);
    EXPECT_EQ(tv->is_fds_fjbm, QStringLiteral("000"));
    EXPECT_EQ(treeChildren(tv, root), QStringLiteral("甲"));
    EXPECT_EQ(listed(w->dw_1, "fds_flmc"), QStringLiteral("甲"));
    // With the root selected, 修改 and 删除 do nothing and ask nothing.
    std::unique_ptr<ui::Menu> menu = w->editMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->item(QStringLiteral("m_a1"))->find(QStringLiteral("m_edit"))->enabled());
    EXPECT_FALSE(menu->item(QStringLiteral("m_a1"))->find(QStringLiteral("m_del"))->enabled());
    EXPECT_TRUE(menu->item(QStringLiteral("m_a1"))->find(QStringLiteral("m_add"))->enabled());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_EQ(stored("select count(*) from tb_zl_pzflb where fdb_scbs = 1"), QStringLiteral("2"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CategoryDb, ADeleteMarksTheWholeSubtreeUnlessALivePartBelongsToIt)
{
    addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("甲"));
    addCategory(QStringLiteral("02"), QStringLiteral("001001"), QStringLiteral("甲一"));
    addCategory(QStringLiteral("03"), QStringLiteral("001001001"), QStringLiteral("甲一一"));
    addCategory(QStringLiteral("04"), QStringLiteral("001001001001"), QStringLiteral("甲一一一"));
    addCategory(QStringLiteral("05"), QStringLiteral("001002"), QStringLiteral("甲二"), 1);
    addCategory(QStringLiteral("06"), QStringLiteral("002"), QStringLiteral("乙"));
    addCategory(QStringLiteral("07"), QStringLiteral("002001"), QStringLiteral("乙一"));
    addCategory(QStringLiteral("08"), QStringLiteral("003"), QStringLiteral("丙"));
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("深处的件"), QStringLiteral("04"));
    addPart(QStringLiteral("00000002"), QStringLiteral("P2"), QStringLiteral("删了的件"), QStringLiteral("07"), 1);
    w_zl_pzflwh *w = openList();
    ASSERT_TRUE(w);
    uo_wlfj *tv = w->tv_1;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    const QString flags = QStringLiteral("select fds_flbm || fdb_scbs from tb_zl_pzflb order by fds_flbm");
    auto allFlags = [&] {
        QStringList out;
        QVariantList rows;
        std::unique_ptr<Cursor> c = reader().open(flags);
        while (c->fetch() == 0)
            out << c->value(0).toString();
        return out.join(QLatin1Char(','));
    };
    // A live part three levels down refuses, told after the rollback.
    ASSERT_TRUE(clickTree(tv, treeChild(tv, root, QStringLiteral("甲"))));
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    responder.answer(1, QStringLiteral("该数据物料目录已经使用，不能删除！"));
    responder.answer(1, QStringLiteral("删除失败！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(allFlags(), QStringLiteral("010,020,030,040,051,060,070,080"));
    // A deleted part does not: the category and its child go, from tree and list.
    ASSERT_TRUE(clickTree(tv, treeChild(tv, root, QStringLiteral("乙"))));
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(allFlags(), QStringLiteral("010,020,030,040,051,061,071,080"));
    EXPECT_EQ(treeChildren(tv, root), QStringLiteral("甲,丙"));
    EXPECT_EQ(tv->is_fds_fjbm, QStringLiteral("001"));
    // The inner category with its whole subtree, the one deleted before included.
    execute("update tb_zl_wlml set fdb_scbs = 1 where fds_wlbm = '00000001'");
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(allFlags(), QStringLiteral("011,021,031,041,051,061,071,080"));
    EXPECT_EQ(treeChildren(tv, root), QStringLiteral("丙"));
    // A count that cannot be read refuses.
    execute("drop view v_tb_zl_wlml");
    ASSERT_TRUE(clickTree(tv, treeChild(tv, root, QStringLiteral("丙"))));
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    responder.answer(1, QStringLiteral("删除失败！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_pzflb where fds_flbm = '08'"), QStringLiteral("0"));
    EXPECT_EQ(treeChildren(tv, root), QStringLiteral("丙"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CategoryDb, TheListPrintsUnderTheTextItsTitleGives)
{
    addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("电器"));
    addCategory(QStringLiteral("02"), QStringLiteral("001001"), QStringLiteral("灯具"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fl.pdf"));
    PrintedInto into(QStringLiteral("d_zl_pzfl_sheet"), file);
    w_zl_pzflwh *w = openList();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_print")));
    processEvents();
    expectPrinted(file, {QStringLiteral("一览表"), QStringLiteral("电器"), QStringLiteral("灯具"), QStringLiteral("001001"),
                         QStringLiteral("分类名称")});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CategoryDb, TwoWorkstationsAddingAtOnceBothStoreAndOneNameTwiceIsRefused)
{
    if (testDbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "the race needs a server that lets two writers in";
    w_zl_pzflwh *w = openList();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    struct Case { const char *theirs; const char *theirFjbm; const char *theirName; const char *ours; const char *key; const char *fjbm; const char *message; };
    const Case cases[] = {
        {"01", "001", "他的类", "我的类", "02", "002", nullptr},                 // their codes meanwhile: ours read again
        {"03", "003", "同名类", "同名类", "", "", "分类名称输入重复，请检查！"},  // their name meanwhile: refused
    };
    for (const Case &c : cases) {
        enterIn<w_zl_pzfllr>(QStringLiteral("w_zl_pzfllr"), menuItem(w, "m_operation_add"), [&](w_zl_pzfllr *e) {
            beforeFirstInsert(e->dw_1, [&] {
                EXPECT_EQ(other->execute("insert into tb_zl_pzflb (fds_flbm, fds_fldm, fds_flmc, fdb_scbs, fds_fjbm) values (?, ?, ?, 0, ?)",
                                         {QString::fromLatin1(c.theirs), QStringLiteral("T") + QString::fromLatin1(c.theirs),
                                          QString::fromUtf8(c.theirName), QString::fromLatin1(c.theirFjbm)}),
                          0);
            });
            typeGiven(e->dw_1, {{"fds_fldm", QStringLiteral("O") + QString::fromLatin1(c.theirs)}, {"fds_flmc", QString::fromUtf8(c.ours)}});
        }, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(stored("select coalesce(max(fds_flbm || '/' || fds_fjbm), '') from tb_zl_pzflb where fds_fldm = ?",
                         {QStringLiteral("O") + QString::fromLatin1(c.theirs)}),
                  *c.key ? QString::fromLatin1(c.key) + QLatin1Char('/') + QString::fromLatin1(c.fjbm) : QString());
        EXPECT_EQ(stored("select count(*) from tb_zl_pzflb where fds_flbm = ?", {QString::fromLatin1(c.theirs)}), QStringLiteral("1"));
        ASSERT_TRUE(clickTree(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem)));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CategoryDb, DeclaredSave_w_zl_pzfllr)
{
    w_zl_pzflwh *w = openRegister<w_zl_pzflwh>(QStringLiteral("mk_3"), {QStringLiteral("06_07_03"), QStringLiteral("06_07_07")});
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w, {}));
    driveEntry(w, QStringLiteral("w_zl_pzfllr"),
               [](ui::Window *e) { typeGiven(dynamic_cast<w_zl_pzfllr *>(e)->dw_1, {{"fds_fldm", QStringLiteral("NEW")}, {"fds_flmc", QStringLiteral("新类")}}); },
               "select count(*) from tb_zl_pzflb where fds_flmc = '新类' and fdb_scbs = 0");
}

} // namespace
