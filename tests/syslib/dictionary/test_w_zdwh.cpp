// The data dictionary: the type tree of the main menu opens the entries of a type, which are
// added with codes drawn at save, marked deleted and searched with the typed text taken literally;
// two workstations adding entries of one type at once both save, with different codes.

#include "support/DeclaredSaves.h"
#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "main/kit/mainwindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"
#include "syslib/dictionary/uo_treeview.h"
#include "syslib/dictionary/w_zdwh.h"

#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <future>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

ui::DwControl *list(ui::Window *w)
{
    return control<ui::DwControl>(w, QStringLiteral("dw_1"));
}

QStringList names(ui::Window *w)
{
    QStringList out;
    dw::DataStore *ds = list(w)->dataStore();
    for (int r = 1; r <= ds->rowCount(); ++r)
        out << ds->getItemString(r, QStringLiteral("fds_sjmc"));
    out.sort();
    return out;
}

void typeName(ui::Window *w, int row, const QString &name)
{
    ui::DwControl *dw = list(w);
    dw->setFocus();
    dw->setRow(row);
    dw->setColumn(QStringLiteral("fds_sjmc"));
    dw->setText(name);
    dw->acceptText();
}

int rowNamed(ui::Window *w, const QString &name)
{
    dw::DataStore *ds = list(w)->dataStore();
    for (int r = 1; r <= ds->rowCount(); ++r)
        if (ds->getItemString(r, QStringLiteral("fds_sjmc")) == name)
            return r;
    return 0;
}

// The item of the tree under `parent` (0: the kinds) with the label.
long itemLabelled(uo_treeview *tv, long parent, const QString &label)
{
    long h = parent ? tv->findItem(ui::TreeNavigation::ChildTreeItem, parent) : tv->findItem(ui::TreeNavigation::RootTreeItem);
    for (; h > 0; h = tv->findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv->getItem(h, item);
        if (item.label == label)
            return h;
    }
    return 0;
}

QStringList labels(uo_treeview *tv, long parent)
{
    QStringList out;
    long h = parent ? tv->findItem(ui::TreeNavigation::ChildTreeItem, parent) : tv->findItem(ui::TreeNavigation::RootTreeItem);
    for (; h > 0; h = tv->findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv->getItem(h, item);
        out << item.label;
    }
    return out;
}

} // namespace

class DictionaryDb : public SessionDb {
protected:
    // An operator who holds the module "04_01" and its save, logged in; the frame.
    ui::Frame *loginDictionaryOperator()
    {
        addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
        EXPECT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', '04_01', '04', 'T')"), 0);
        EXPECT_EQ(db().execute("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000001', '04_01_02', '04_01')"), 0);
        db().commit();
        return loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    }
    QStringList stored(const QString &type)
    {
        QStringList out;
        auto c = reader().open("select fds_zdbm, fds_sjmc, fdb_scbs, fds_ywdbm from tb_gy_xtzdwh where fds_bm = ? order by fds_zdbm", {type});
        while (c->fetch() == 0)
            out << QStringLiteral("%1 %2 %3 %4").arg(c->value(0).toString(), c->value(1).toString(), c->value(2).toString(),
                                                     c->value(3).toString());
        return out;
    }
};

TEST_F(DictionaryDb, EntriesAreAddedWithDrawnCodesDeletedByMarkingAndSearchedLiterally)
{
    // A deleted entry of another business point with the same first character holds the highest code.
    ASSERT_EQ(db().execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs, fds_ywdbm) "
                           "values ('138005', '038', '旧岗位', 0, 1, '011')"),
              0);
    db().commit();
    ui::Frame *frame = loginDictionaryOperator();
    ASSERT_TRUE(frame);

    responder.onWindow(QStringLiteral("w_zdwh"), [this](ui::Window *w) {
        EXPECT_EQ(w->title(), QStringLiteral("字典维护"));
        EXPECT_EQ(list(w)->rowCount(), 0);
        for (const QString &name : {QStringLiteral("A%B"), QStringLiteral("AxB"), QStringLiteral("A_B")}) {
            click(w, QStringLiteral("cb_1"));
            typeName(w, list(w)->rowCount(), name);
        }
        shot(w, QStringLiteral("w_zdwh.png"));
        responder.answer(1, QStringLiteral("保存成功!"));
        click(w, QStringLiteral("cb_3"));
        EXPECT_EQ(stored(QStringLiteral("038")),
                  (QStringList{QStringLiteral("138005 旧岗位 1 011"), QStringLiteral("138006 A%B 0 001"),
                               QStringLiteral("138007 AxB 0 001"), QStringLiteral("138008 A_B 0 001")}));

        struct Search { const char *typed; QStringList found; };
        for (const Search &s : {Search{"%", {QStringLiteral("A%B")}}, Search{"_", {QStringLiteral("A_B")}},
                                Search{"x", {QStringLiteral("AxB")}}, Search{"' or 1=1 --", {}},
                                Search{"", {QStringLiteral("A%B"), QStringLiteral("A_B"), QStringLiteral("AxB")}}}) {
            control<QLineEdit>(w, QStringLiteral("sle_1"))->clear();
            type(w, QStringLiteral("sle_1"), QString::fromUtf8(s.typed));
            click(w, QStringLiteral("cb_5"));
            EXPECT_EQ(names(w), s.found) << s.typed;
        }

        list(w)->setRow(rowNamed(w, QStringLiteral("AxB")));
        responder.answer(1, QStringLiteral("你确实要删除吗?是/否?")).answer(1, QStringLiteral("删除成功!"));
        click(w, QStringLiteral("cb_2"));
        EXPECT_EQ(names(w), (QStringList{QStringLiteral("A%B"), QStringLiteral("A_B")}));
        // A repeated name is refused before anything is written.
        click(w, QStringLiteral("cb_1"));
        typeName(w, list(w)->rowCount(), QStringLiteral(" A_B "));
        responder.answer(1, QStringLiteral("名称不能重复!"));
        click(w, QStringLiteral("cb_3"));
        responder.answer(2, QStringLiteral("数据已经发生改变你要保存吗？"));
        click(w, QStringLiteral("cb_4"));
    });
    responder.onWindow(QStringLiteral("w_xtzdwh"), [this](ui::Window *w) {
        EXPECT_EQ(w->title(), QStringLiteral("蓝桥物业管理系统-数据字典维护"));
        auto *tv = dynamic_cast<uo_treeview *>(control(w, QStringLiteral("tv_1")));
        ASSERT_TRUE(tv);
        EXPECT_FALSE(labels(tv, 0).contains(QStringLiteral("抄表")));
        EXPECT_FALSE(labels(tv, 0).contains(QStringLiteral("售楼接口")));
        responder.answer(1, QStringLiteral("请选择项目"));
        click(w, QStringLiteral("cb_1"));

        const long kind = itemLabelled(tv, 0, QStringLiteral("人事"));
        ASSERT_GT(kind, 0);
        EXPECT_EQ(tv->childCount(kind), 0);   // loaded when first expanded
        tv->expandItem(kind);
        EXPECT_EQ(labels(tv, kind), (QStringList{QStringLiteral("政治面貌"), QStringLiteral("岗位")}));
        const long posts = itemLabelled(tv, kind, QStringLiteral("岗位"));
        ASSERT_GT(posts, 0);
        shot(w, QStringLiteral("w_xtzdwh.png"));
        tv->scrollToItem(tv->currentItem());
        tv->selectItem(posts);
        QTest::mouseDClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(tv->currentItem()).center());
        click(w, QStringLiteral("cb_2"));
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统字典维护")));
    EXPECT_EQ(gs_mk_id, QStringLiteral("04_01"));
    EXPECT_EQ(stored(QStringLiteral("038")),
              (QStringList{QStringLiteral("138005 旧岗位 1 011"), QStringLiteral("138006 A%B 0 001"),
                           QStringLiteral("138007 AxB 1 001"), QStringLiteral("138008 A_B 0 001")}));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DictionaryDb, TheEntriesWindowOpensCentredOnTheFrameTheTypeTreeOnTheScreen)
{
    ui::Frame *frame = loginDictionaryOperator();
    ASSERT_TRUE(frame);
    // A frame off the screen's centre tells the two apart.
    frame->showNormal();
    frame->setGeometry(20, 10, 620, 520);
    processEvents();
    QRect tree, entries;
    responder.onWindow(QStringLiteral("w_zdwh"), [&entries](ui::Window *w) {
        entries = w->geometry();
        w->close();
    });
    responder.onWindow(QStringLiteral("w_xtzdwh"), [&tree](ui::Window *w) {
        tree = w->geometry();
        auto *tv = dynamic_cast<uo_treeview *>(control(w, QStringLiteral("tv_1")));
        ASSERT_TRUE(tv);
        const long kind = itemLabelled(tv, 0, QStringLiteral("人事"));
        ASSERT_GT(kind, 0);
        tv->expandItem(kind);
        tv->selectItem(itemLabelled(tv, kind, QStringLiteral("岗位")));
        click(w, QStringLiteral("cb_1"));
        click(w, QStringLiteral("cb_2"));
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统字典维护")));
    ASSERT_FALSE(entries.isNull());
    // Within the width of the window's own frame.
    EXPECT_LE((entries.center() - frame->geometry().center()).manhattanLength(), 6)
        << entries.x() << "," << entries.y() << " over " << frame->geometry().x() << "," << frame->geometry().y();
    // The type tree centres itself on the screen (its own placement stands).
    const QRect screen = frame->screen()->geometry();
    EXPECT_LE((tree.center() - screen.center()).manhattanLength(), 6);
}

TEST_F(DictionaryDb, AnInitialEntryKeepsItsNameAndIsNotDeleted)
{
    gs_ywdbm = QStringLiteral("001");
    responder.onWindow(QStringLiteral("w_zdwh"), [this](ui::Window *w) {
        const int cash = rowNamed(w, QStringLiteral("现金"));
        ASSERT_GT(cash, 0);
        typeName(w, cash, QStringLiteral("现钞"));
        EXPECT_EQ(list(w)->dataStore()->getItemString(cash, QStringLiteral("fds_sjmc")), QStringLiteral("现金"));
        EXPECT_EQ(list(w)->dataStore()->modifiedCount(), 0);
        responder.answer(1, QStringLiteral("你确实要删除吗?是/否?")).answer(1, QStringLiteral("此数据是初始数据不能删除!"));
        click(w, QStringLiteral("cb_2"));
        EXPECT_GT(rowNamed(w, QStringLiteral("现金")), 0);
        click(w, QStringLiteral("cb_4"));
    });
    open(QStringLiteral("w_zdwh"), QStringLiteral("020"));
    EXPECT_EQ(reader().selectValue("select fdb_scbs from tb_gy_xtzdwh where fds_sjmc = '现金'").toInt(), 0);
}

TEST_F(DictionaryDb, TwoConnectionsAddingOneTypeAtOnceBothSaveWithDifferentCodes)
{
    gs_ywdbm = QStringLiteral("001");
    // The other workstation: its own connection, saving in a thread of its own.
    std::unique_ptr<Transaction> other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    dw::DataStore theirs(QStringLiteral("d_xtzdwh1"));
    theirs.setTransObject(other.get());
    const int row = theirs.insertRow(0);
    theirs.setItem(row, QStringLiteral("fds_bm"), QStringLiteral("038"));
    theirs.setItem(row, QStringLiteral("fds_sjmc"), QStringLiteral("保洁员"));
    theirs.setItem(row, QStringLiteral("fdb_csbs"), 0);
    theirs.setItem(row, QStringLiteral("fdb_scbs"), 0);
    theirs.setItem(row, QStringLiteral("fds_ywdbm"), QStringLiteral("001"));
    // It has drawn its code inside its transaction when its INSERT is about to go.
    std::promise<void> drawn;
    bool told = false;
    theirs.onSqlPreview = [&](dw::SqlRequest, dw::SqlKind, const QString &, dw::Buffer, int) {
        if (!told) {
            told = true;
            drawn.set_value();
        }
        return 0;
    };
    int theirResult = 0;
    std::thread workstation([&] {
        theirResult = w_zdwh::saveEntries(theirs, *other, QStringLiteral("038"), QStringLiteral("001"));
        if (!told) {
            told = true;
            drawn.set_value();
        }
    });
    drawn.get_future().wait();

    responder.onWindow(QStringLiteral("w_zdwh"), [this](ui::Window *w) {
        click(w, QStringLiteral("cb_1"));
        typeName(w, list(w)->rowCount(), QStringLiteral("门卫"));
        responder.answer(1, QStringLiteral("保存成功!"));
        click(w, QStringLiteral("cb_3"));
        click(w, QStringLiteral("cb_4"));
    });
    open(QStringLiteral("w_zdwh"), QStringLiteral("038"));
    workstation.join();
    EXPECT_EQ(theirResult, 1);
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("保存成功!")});
    const QStringList codes = stored(QStringLiteral("038"));
    ASSERT_EQ(codes.size(), 2) << codes.join(u',').toStdString();
    QStringList sorted;
    for (const QString &c : codes)
        sorted << c.section(u' ', 0, 0);
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("138002"), QStringLiteral("138003")}));
}

// 系统字典维护 over 人事 → 岗位: its 字典维护 opened, then the picker closed.
static void openPosts(ui::Window *w)
{
    auto *tv = dynamic_cast<uo_treeview *>(control(w, QStringLiteral("tv_1")));
    ASSERT_TRUE(tv);
    const long kind = itemLabelled(tv, 0, QStringLiteral("人事"));
    tv->expandItem(kind);
    tv->selectItem(itemLabelled(tv, kind, QStringLiteral("岗位")));
    click(w, QStringLiteral("cb_1"));
    click(w, QStringLiteral("cb_2"));
}

// 字典维护 through the rule every declared save meets, driven here step by step: its 关闭 asks its
// own Yes/No question and a Yes there saves and stays open, and its save tells "保存成功!" in a box,
// which the shared driver cannot answer. Reached from 系统字典维护 over 岗位, a new entry typed: the
// close box and Cancel keeps it, 关闭 and No closes storing nothing; typed again, 04_01_02 taken
// away from another workstation: the close box's Yes, 保存 and 关闭's Yes are refused and it stays;
// granted again, the close box's Yes stores the entry once and closes.
TEST_F(DictionaryDb, EveryWayOutAndTheSaveReadTheRightAtTheWrite)
{
    ui::Frame *frame = loginDictionaryOperator();
    ASSERT_TRUE(frame);
    const QString kit = QStringLiteral("有数据未存盘");
    const QString own = QStringLiteral("数据已经发生改变你要保存吗？");
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    auto stored = [this] {
        return reader().selectValue(QStringLiteral("select count(*) || '|' || coalesce(max(fds_zdbm), '') from tb_gy_xtzdwh "
                                                   "where fds_bm = '038' and fdb_scbs = 0 and fds_sjmc = ?"),
                                    {QStringLiteral("门卫")})
            .toString();
    };
    auto reach = [&](const std::function<void(ui::Window *)> &inside) {
        bool reached = false;
        responder.onWindow(QStringLiteral("w_zdwh"), [&](ui::Window *w) {
            reached = true;
            QPointer<ui::Window> d(w);
            click(w, QStringLiteral("cb_1"));
            typeName(w, list(w)->rowCount(), QStringLiteral("门卫"));
            inside(w);
            EXPECT_FALSE(d && d->isOpen()) << "left open";
            if (d && d->isOpen())
                d->close();
        });
        responder.onWindow(QStringLiteral("w_xtzdwh"), openPosts);
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_系统字典维护")));
        ASSERT_TRUE(reached);
    };
    ASSERT_EQ(stored(), QStringLiteral("0|"));

    reach([&](ui::Window *w) {
        QPointer<ui::Window> d(w);
        responder.answer(3, kit);
        closeByFrame(w);
        ASSERT_TRUE(d && d->isOpen()) << "Cancel closed it";
        EXPECT_EQ(stored(), QStringLiteral("0|"));
        responder.answer(2, own);
        click(w, QStringLiteral("cb_4"));
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored(), QStringLiteral("0|")) << "No stored";

    std::unique_ptr<Transaction> other = secondConnection();
    reach([&](ui::Window *w) {
        QPointer<ui::Window> d(w);
        ASSERT_EQ(other->execute(QStringLiteral("delete from user_power where user_id = '00000001' and gn_mk_id = '04_01_02'")), 0);
        other->commit();
        responder.answer(1, kit).answer(1, noRight);
        closeByFrame(w);
        ASSERT_TRUE(d && d->isOpen()) << "a Yes without the right closed it";
        responder.answer(1, noRight);
        click(w, QStringLiteral("cb_3"));
        responder.answer(1, own).answer(1, noRight);
        click(w, QStringLiteral("cb_4"));
        ASSERT_TRUE(d && d->isOpen());
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(stored(), QStringLiteral("0|")) << "stored without the right";

        ASSERT_EQ(other->execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000001', '04_01_02', '04_01')")), 0);
        other->commit();
        responder.answer(1, kit).answer(1, QStringLiteral("保存成功!"));
        closeByFrame(w);
    });
    EXPECT_EQ(responder.pending(), 0);
    // The first code under the business point's 1 and the type's 38.
    EXPECT_EQ(stored(), QStringLiteral("1|138002")) << "Yes stores once";
}

// 字典维护 through the rule every declared save meets, from 系统字典维护 over 岗位: a new entry typed,
// then the close box (its 关闭 asks a question of its own, driven above).
// The delete marks the entry under the right the save reads (the opener's 04_01_02): taken away from
// another workstation while the window stands, the delete is refused in the kit's words and the
// entry stays live; granted again, the same delete marks it.
TEST_F(DictionaryDb, TheDeleteReadsTheSaveRightAtTheWrite)
{
    ASSERT_EQ(db().execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs, fds_ywdbm) "
                           "values ('138001', '038', '门卫', 0, 0, '001')"),
              0);
    db().commit();
    ui::Frame *frame = loginDictionaryOperator();
    ASSERT_TRUE(frame);
    const QString ask = QStringLiteral("你确实要删除吗?是/否?");
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    std::unique_ptr<Transaction> other = secondConnection();
    bool reached = false;
    responder.onWindow(QStringLiteral("w_zdwh"), [&](ui::Window *w) {
        reached = true;
        ASSERT_EQ(other->execute(QStringLiteral("delete from user_power where user_id = '00000001' and gn_mk_id = '04_01_02'")), 0);
        other->commit();
        list(w)->setRow(rowNamed(w, QStringLiteral("门卫")));
        responder.clear();
        responder.answer(1, ask).answer(1, noRight);
        click(w, QStringLiteral("cb_2"));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), (QStringList{ask, noRight}));
        EXPECT_EQ(stored(QStringLiteral("038")), QStringList{QStringLiteral("138001 门卫 0 001")});
        EXPECT_EQ(names(w), QStringList{QStringLiteral("门卫")});

        ASSERT_EQ(other->execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000001', '04_01_02', '04_01')")), 0);
        other->commit();
        responder.clear();
        responder.answer(1, ask).answer(1, QStringLiteral("删除成功!"));
        click(w, QStringLiteral("cb_2"));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_FALSE(responder.messageTexts().contains(noRight));
        EXPECT_EQ(stored(QStringLiteral("038")), QStringList{QStringLiteral("138001 门卫 1 001")});
        EXPECT_TRUE(names(w).isEmpty());
        click(w, QStringLiteral("cb_4"));
    });
    responder.onWindow(QStringLiteral("w_xtzdwh"), openPosts);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_系统字典维护")));
    ASSERT_TRUE(reached);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DictionaryDb, DeclaredSave_w_zdwh)
{
    ui::Frame *frame = loginDictionaryOperator();
    ASSERT_TRUE(frame);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zdwh"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_zdwh"), inside);
                               responder.onWindow(QStringLiteral("w_xtzdwh"), openPosts);
                               ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_系统字典维护")));
                           },
                       .type =
                           [](ui::Window *w) {
                               click(w, QStringLiteral("cb_1"));
                               typeName(w, list(w)->rowCount(), QStringLiteral("门卫"));
                           },
                       .stored =
                           [this] {
                               return reader()
                                   .selectValue(QStringLiteral("select count(*) || '|' || coalesce(max(fds_zdbm), '') from tb_gy_xtzdwh "
                                                               "where fds_bm = '038' and fdb_scbs = 0 and fds_sjmc = ?"),
                                                {QStringLiteral("门卫")})
                                   .toString();
                           },
                       .before = QStringLiteral("0|"),
                       .after = QStringLiteral("1|138002"),
                       .saveRight = QStringLiteral("04_01_02"),
                       .told = {QStringLiteral("保存成功!")}});
}
