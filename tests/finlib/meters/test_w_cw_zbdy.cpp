// The meter register as the operator reaches it: "房间仪表..." of the charge settings opens it on the
// register page; opened with "2" it is the master readings page alone. Meters are added under the
// tree's current meter, refused without project, type, number or name and under a public meter,
// numbered in list order at the save, and shown in the tree by level; leaving a changed meter asks;
// the form's kind checks; the type list after the dictionary editor; the deletion's rules.
#include "reclib/ConsoleFixture.h"

#include "finlib/meters/w_cw_zbdy.h"
#include "fun/globals.h"
#include "fun/transactions/parent_tie.h"
#include "support/TieOrders.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/Units.h"
#include "syslib/operators/uo_xmxz.h"

#include <QPointer>
#include <QTabBar>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kSettingsRights = {QStringLiteral("01_04_01"), QStringLiteral("01_04_02"), QStringLiteral("01_04_03"),
                                     QStringLiteral("01_04_05"), QStringLiteral("02_04_20")};
const QString kBlanks(30, QLatin1Char(' '));

class MeterRegisterDb : public ConsoleDb {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        // Water, electricity and gas come with the system.
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('058009', '058', '旧表', 0, 1)");
    }

    // From the main menu's charge settings, its button "房间仪表...".
    w_cw_zbdy *openRegister()
    {
        m_frame = loginHolding(kSettingsRights);
        if (!m_frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(m_frame, QStringLiteral("m_收费设置")));
        return registerFromSettings();
    }
    // The charge settings' button "房间仪表..." pressed again, the settings open.
    w_cw_zbdy *registerFromSettings()
    {
        ui::Window *settings = ui::findOpenWindow(QStringLiteral("w_zl_fcfywh"));
        EXPECT_TRUE(settings);
        if (!settings)
            return nullptr;
        EXPECT_TRUE(click(settings, QStringLiteral("cb_1")));
        processEvents();
        auto *w = dynamic_cast<w_cw_zbdy *>(ui::findOpenWindow(QStringLiteral("w_cw_zbdy")));
        EXPECT_TRUE(w) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        return w;
    }
    // Chooses the meter type from the list as the operator does.
    static void chooseType(w_cw_zbdy *w, const QString &name)
    {
        const int at = w->ddlb_2->findText(name + kBlanks, Qt::MatchStartsWith);
        ASSERT_GE(at, 0) << name.toStdString();
        w->ddlb_2->setCurrentIndex(at);
        Q_EMIT w->ddlb_2->activated(at);
        processEvents();
    }
    static QTreeWidgetItem *treeItem(w_cw_zbdy *w, const QString &label)
    {
        const QList<QTreeWidgetItem *> found = w->tv_1->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << label.toStdString();
        return found.value(0);
    }
    // Clicks a tree item with the mouse; answers the current item's label afterwards.
    static QString clickItem(w_cw_zbdy *w, const QString &label, Qt::MouseButton button = Qt::LeftButton)
    {
        QTreeWidgetItem *i = treeItem(w, label);
        if (!i)
            return {};
        w->tv_1->scrollToItem(i);
        QTest::mouseClick(w->tv_1->viewport(), button, {}, w->tv_1->visualItemRect(i).center());
        processEvents();
        return w->tv_1->currentItem() ? w->tv_1->currentItem()->text(0) : QString();
    }
    // The tree as "label>child|child" lines, depth-first, each line indented by level.
    static QStringList tree(w_cw_zbdy *w)
    {
        QStringList out;
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *i, int depth) {
            out << QString(depth * 2, QLatin1Char(' ')) + i->text(0);
            for (int c = 0; c < i->childCount(); ++c)
                walk(i->child(c), depth + 1);
        };
        for (int t = 0; t < w->tv_1->topLevelItemCount(); ++t)
            walk(w->tv_1->topLevelItem(t), 0);
        return out;
    }
    static bool itemOn(w_cw_zbdy *w, const char *name)
    {
        ui::MenuItem *i = w->im_work ? w->im_work->find(QString::fromLatin1(name)) : nullptr;
        return i && i->visible() && i->isEffectivelyEnabled();
    }
    void meter(const char *code, const char *number, const char *name, const char *type, int level, const char *parent,
               int kind = 1, const char *project = "001001")
    {
        execute("insert into tb_cw_zbdyb (fds_zbbm, fds_zbbh, fds_zbmc, fds_zblx, fdn_js, fds_sjbm, fds_xmbm, fds_czybm, "
                "fds_ywdbm, fdn_yblx, fdn_tjft, fdn_xjft) values (?, ?, ?, ?, ?, ?, ?, '00000009', '001', ?, 1, 0)",
                {QString::fromUtf8(code), QString::fromUtf8(number), QString::fromUtf8(name), QString::fromUtf8(type), level,
                 QString::fromUtf8(parent), QString::fromUtf8(project), kind});
    }
    // The stored meters of the project as "code number name level parent kind", by code.
    QStringList stored(const QString &project = QStringLiteral("001001"))
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_zbbm, fds_zbbh, fds_zbmc, fdn_js, fds_sjbm, fdn_yblx, fds_czybm, fds_ywdbm "
                                              "from tb_cw_zbdyb where fds_xmbm = ? order by fds_zbbm"),
                               {project});
        while (c->fetch() == 0) {
            QStringList f;
            for (int i = 0; i < 6; ++i)
                f << c->value(i).toString().trimmed();
            out << f.join(QLatin1Char(' '));
            EXPECT_EQ(c->value(6).toString().trimmed(), QStringLiteral("00000009"));
            EXPECT_EQ(c->value(7).toString().trimmed(), QStringLiteral("001"));
        }
        return out;
    }
    // Types the number and the name of the current meter into the form.
    static void name(w_cw_zbdy *w, const QString &number, const QString &name)
    {
        const int row = w->dw_4->getRow();
        ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), row, QStringLiteral("fds_zbbh"), number));
        ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), row, QStringLiteral("fds_zbmc"), name));
    }
    ui::Frame *m_frame = nullptr;

    void save(w_cw_zbdy *w)
    {
        message().DoubleParm = 0;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        processEvents();
    }
};

TEST_F(MeterRegisterDb, OpensFromTheChargeSettingsOnTheRegisterAndFromTheFeeEntryOnTheReadings)
{
    execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')");
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isSheet());
    EXPECT_EQ(w->title(), QStringLiteral("房间仪表录入"));
    EXPECT_TRUE(w->tab_1->isPageVisible(w->tabpage_1));
    EXPECT_TRUE(w->tab_1->isPageVisible(w->tabpage_2));
    EXPECT_FALSE(w->tab_1->isPageVisible(w->tabpage_3));
    EXPECT_EQ(w->tab_1->currentWidget(), w->tabpage_1);
    EXPECT_EQ(w->idw_tab, w->dw_1);
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_FALSE(w->cb_3->isVisible());
    EXPECT_TRUE(itemOn(w, "m_operation_add"));
    EXPECT_FALSE(itemOn(w, "m_operation_save"));
    for (const char *hidden : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"})
        EXPECT_FALSE(w->im_work->find(QString::fromLatin1(hidden))->visible()) << hidden;
    // The live types, by name, each with its code thirty blanks on.
    QStringList types;
    for (int i = 1; i <= w->ddlb_2->count(); ++i)
        types << w->ddlb_2->text(i);
    QStringList expected{QStringLiteral("水表") + kBlanks + QStringLiteral("058002"), QStringLiteral("电表") + kBlanks + QStringLiteral("058003"),
                         QStringLiteral("燃气表") + kBlanks + QStringLiteral("058004")};
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) { return vq::text::compare(a, b) < 0; });
    EXPECT_EQ(types, expected);
    EXPECT_EQ(w->ddlb_2->currentIndex(), -1);
    // The room-meter page is the room links' current DataWindow.
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_EQ(w->idw_tab, w->dw_fw);
    EXPECT_FALSE(itemOn(w, "m_operation_add"));
    EXPECT_FALSE(itemOn(w, "m_operation_del"));
    w->tab_1->selectTab(1);
    processEvents();
    EXPECT_EQ(w->idw_tab, w->dw_1);
    EXPECT_TRUE(itemOn(w, "m_operation_add"));
    w->forceClose();
    processEvents();

    // The fee entry's button "总表读数录入" opens the readings alone.
    ASSERT_TRUE(chooseMenu(m_frame, QStringLiteral("m_费用录入")));
    processEvents();
    ui::Window *entry = ui::findOpenWindow(QStringLiteral("w_cs_fylr"));
    ASSERT_TRUE(entry);
    ASSERT_TRUE(click(entry, QStringLiteral("cb_7")));
    processEvents();
    auto *r = dynamic_cast<w_cw_zbdy *>(m_frame->activeSheet());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title(), QStringLiteral("总表数据录入"));
    EXPECT_FALSE(r->tab_1->isPageVisible(r->tabpage_1));
    EXPECT_FALSE(r->tab_1->isPageVisible(r->tabpage_2));
    EXPECT_TRUE(r->tab_1->isPageVisible(r->tabpage_3));
    EXPECT_EQ(r->tab_1->page(1), r->tabpage_3);
    EXPECT_EQ(r->tab_1->currentWidget(), r->tabpage_3);
    EXPECT_EQ(r->idw_tab, r->dw_2);
    EXPECT_FALSE(itemOn(r, "m_operation_add"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(MeterRegisterDb, MetersAreAddedRefusedAndNumberedInListOrder)
{
    // Codes run over the business point's meters of every project and type; another point's do not count.
    execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs) values ('002001', 'B', '别处', '', 0)");
    meter("00100041", "E1", "别处电表", "058003", 1, "", 1, "002001");
    meter("00200099", "X1", "他点水表", "058002", 1, "", 1, "002001");
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("请选择仪表"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_1->rowCount(), 0);

    chooseType(w, QStringLiteral("水表"));
    EXPECT_EQ(w->ii_m, w->ddlb_2->currentIndex() + 1);
    EXPECT_EQ(tree(w), QStringList{QStringLiteral("花园")});
    ui::TreeViewItem root;
    w->tv_1->getItem(w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), root);
    EXPECT_FALSE(root.children);
    EXPECT_EQ(w->dw_4->rowCount(), 1);
    EXPECT_FALSE(itemOn(w, "m_operation_modify"));
    EXPECT_FALSE(itemOn(w, "m_operation_del"));

    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    dw::DataStore *ds = w->dw_1->dataStore();
    EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_sjbm")), QStringLiteral(""));
    EXPECT_EQ(ds->getItemNumber(1, QStringLiteral("fdn_js")), Decimal(1));
    EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_zblx")), QStringLiteral("058002"));
    const std::pair<const char *, int> starts[] = {{"fdn_yblx", 1}, {"fdn_tjft", 1}, {"fdn_xjft", 0}};
    for (const auto &[column, value] : starts)
        EXPECT_EQ(ds->getItemNumber(1, QString::fromLatin1(column)), Decimal(value)) << column;
    EXPECT_FALSE(w->dw_4->readOnly());
    EXPECT_EQ(w->dw_4->getColumnName(), QStringLiteral("fds_zbbh"));
    EXPECT_TRUE(itemOn(w, "m_operation_del"));

    // Nothing is written while a row lacks its number or its name, or two rows share one.
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), 1, QStringLiteral("fds_zbmc"), QStringLiteral("一号总表")));
    EXPECT_TRUE(itemOn(w, "m_operation_save"));
    responder.answer(1, QStringLiteral("请输入编号!"));
    save(w);
    EXPECT_EQ(message().DoubleParm, 3);
    EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("fds_zbbh"));
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), 1, QStringLiteral("fds_zbbh"), QStringLiteral("W1")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), 2, QStringLiteral("fds_zbbh"), QStringLiteral("W2")));
    responder.answer(1, QStringLiteral("请输入名称!"));
    save(w);
    EXPECT_EQ(message().DoubleParm, 3);
    EXPECT_EQ(w->dw_1->getRow(), 2);
    EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("fds_zbmc"));
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), 2, QStringLiteral("fds_zbmc"), QStringLiteral("一号总表")));
    responder.answer(1, QStringLiteral("重复"));
    save(w);
    EXPECT_EQ(message().DoubleParm, 3);
    EXPECT_TRUE(stored().isEmpty());
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), 2, QStringLiteral("fds_zbmc"), QStringLiteral("二号总表")));
    const int beeps = responder.beeps();
    save(w);
    EXPECT_EQ(message().DoubleParm, 0);
    EXPECT_EQ(responder.beeps(), beeps + 1);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("00100042 W1 一号总表 1  1"), QStringLiteral("00100043 W2 二号总表 1  1")}));
    EXPECT_EQ(tree(w), (QStringList{QStringLiteral("花园"), QStringLiteral("  [1级表]一号总表"), QStringLiteral("  [1级表]二号总表")}));
    // The saved meter's item is chosen, and the page is browsing again.
    EXPECT_EQ(w->tv_1->currentItem()->text(0), QStringLiteral("[1级表]二号总表"));
    EXPECT_TRUE(w->dw_4->readOnly());
    EXPECT_FALSE(itemOn(w, "m_operation_save"));
    EXPECT_TRUE(itemOn(w, "m_operation_modify"));
    // The new meters can be chosen as parents.
    dw::DataStore *parents = nullptr;
    ASSERT_EQ(w->dw_4->dataStore()->getChild(QStringLiteral("fds_sjbm"), parents), 1);
    EXPECT_EQ(parents->rowCount(), 4);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(MeterRegisterDb, TheTreeHangsMetersByLevelAndAddsUnderTheChosenMeter)
{
    meter("00100001", "A", "总表A", "058002", 1, "");
    meter("00100002", "A1", "分表A1", "058002", 2, "00100001");
    meter("00100003", "A11", "户表A11", "058002", 3, "00100002");
    meter("00100004", "B", "公用B", "058002", 1, "", 0);
    meter("00100005", "E", "电表E", "058003", 1, "");
    // Its parent is of another type, so not in the grid: it hangs under the root.
    meter("00100006", "O", "孤表", "058002", 2, "00100005");
    meter("00100007", "N", "无级表", "058002", 0, "");
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    chooseType(w, QStringLiteral("水表"));
    EXPECT_EQ(tree(w), (QStringList{QStringLiteral("花园"), QStringLiteral("  [1级表]总表A"), QStringLiteral("    [2级表]分表A1"),
                                    QStringLiteral("      [3级表]户表A11"), QStringLiteral("  [1级表]公用B"),
                                    QStringLiteral("  [2级表]孤表")}));
    // Each row's jb holds its item; the row without a level has none.
    dw::DataStore *ds = w->dw_1->dataStore();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        const long handle = long(ds->getItemNumber(r, QStringLiteral("jb")).toLongLong());
        const QString code = ds->getItemString(r, QStringLiteral("fds_zbbm")).trimmed();
        ui::TreeViewItem item;
        if (code == QLatin1String("00100007")) {
            EXPECT_EQ(handle, 0);
            continue;
        }
        ASSERT_EQ(w->tv_1->getItem(handle, item), 1) << code.toStdString();
        EXPECT_EQ(item.data.toString(), code);
        EXPECT_EQ(item.pictureIndex, ds->getItemNumber(r, QStringLiteral("fdn_js")).toLongLong() + 1);
        EXPECT_EQ(item.selectedPictureIndex, 6);
    }
    EXPECT_EQ(ds->modifiedCount(), 0);

    // Choosing a meter moves the grid and the form to it; the root moves neither.
    EXPECT_EQ(clickItem(w, QStringLiteral("[2级表]分表A1")), QStringLiteral("[2级表]分表A1"));
    const int a1 = w->dw_1->getRow();
    EXPECT_EQ(ds->getItemString(a1, QStringLiteral("fds_zbbm")).trimmed(), QStringLiteral("00100002"));
    EXPECT_EQ(w->dw_4->getRow(), a1);
    clickItem(w, QStringLiteral("花园"));
    EXPECT_EQ(w->dw_1->getRow(), a1);

    // Under a level-2 meter: a level-3 meter; under the public meter: refused.
    clickItem(w, QStringLiteral("[2级表]分表A1"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    int row = w->dw_1->rowCount();
    EXPECT_EQ(ds->getItemString(row, QStringLiteral("fds_sjbm")), QStringLiteral("00100002"));
    EXPECT_EQ(ds->getItemNumber(row, QStringLiteral("fdn_js")), Decimal(3));
    name(w, QStringLiteral("A12"), QStringLiteral("户表A12"));
    save(w);
    EXPECT_TRUE(stored().contains(QStringLiteral("00100008 A12 户表A12 3 00100002 1")));
    EXPECT_EQ(w->tv_1->currentItem()->text(0), QStringLiteral("[3级表]户表A12"));
    EXPECT_EQ(w->tv_1->currentItem()->parent()->text(0), QStringLiteral("[2级表]分表A1"));

    clickItem(w, QStringLiteral("[1级表]公用B"));
    responder.answer(1, QStringLiteral("公用表不允许添加下级分表!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_1->rowCount(), row);

    // The meter's popup: "添加下级" under it, "添加同级" under its parent (the root for a level-1 meter).
    responder.answerPopup(QStringLiteral("m_添加下级"));
    clickItem(w, QStringLiteral("[1级表]总表A"), Qt::RightButton);
    ASSERT_EQ(w->dw_1->rowCount(), ++row);
    EXPECT_EQ(ds->getItemString(row, QStringLiteral("fds_sjbm")), QStringLiteral("00100001"));
    EXPECT_EQ(ds->getItemNumber(row, QStringLiteral("fdn_js")), Decimal(2));
    name(w, QStringLiteral("A2"), QStringLiteral("分表A2"));
    save(w);
    responder.answerPopup(QStringLiteral("m_添加同级"));
    clickItem(w, QStringLiteral("[3级表]户表A11"), Qt::RightButton);
    ASSERT_EQ(w->dw_1->rowCount(), ++row);
    EXPECT_EQ(ds->getItemString(row, QStringLiteral("fds_sjbm")), QStringLiteral("00100002"));
    EXPECT_EQ(ds->getItemNumber(row, QStringLiteral("fdn_js")), Decimal(3));
    name(w, QStringLiteral("A13"), QStringLiteral("户表A13"));
    save(w);
    responder.answerPopup(QStringLiteral("m_添加同级"));
    clickItem(w, QStringLiteral("[1级表]总表A"), Qt::RightButton);
    ASSERT_EQ(w->dw_1->rowCount(), ++row);
    EXPECT_EQ(ds->getItemString(row, QStringLiteral("fds_sjbm")), QStringLiteral(""));
    EXPECT_EQ(ds->getItemNumber(row, QStringLiteral("fdn_js")), Decimal(1));
    name(w, QStringLiteral("C"), QStringLiteral("总表C"));
    save(w);
    // A popup closed without a choice adds nothing; the public meter refuses its sub-meter.
    responder.answerPopup(QString());
    clickItem(w, QStringLiteral("[1级表]总表C"), Qt::RightButton);
    responder.answerPopup(QStringLiteral("m_添加下级"));
    responder.answer(1, QStringLiteral("公用表不允许添加下级分表!"));
    clickItem(w, QStringLiteral("[1级表]公用B"), Qt::RightButton);
    EXPECT_EQ(w->dw_1->rowCount(), row);
    EXPECT_EQ(tree(w), (QStringList{QStringLiteral("花园"), QStringLiteral("  [1级表]总表A"), QStringLiteral("    [2级表]分表A1"),
                                    QStringLiteral("      [3级表]户表A11"), QStringLiteral("      [3级表]户表A12"),
                                    QStringLiteral("      [3级表]户表A13"), QStringLiteral("    [2级表]分表A2"),
                                    QStringLiteral("  [1级表]公用B"), QStringLiteral("  [1级表]总表C"), QStringLiteral("  [2级表]孤表")}));
    EXPECT_FALSE(shot(w, QStringLiteral("w_cw_zbdy_tree.png")).isEmpty());
    EXPECT_EQ(responder.pending(), 0);
}

// A sub-meter added under a meter deleted on another workstation meanwhile: nothing is stored and
// the form keeps what was typed.
TEST_F(MeterRegisterDb, ASubMeterUnderAMeterDeletedMeanwhileIsRefused)
{
    meter("00100001", "A", "总表A", "058002", 1, "");
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    chooseType(w, QStringLiteral("水表"));
    clickItem(w, QStringLiteral("[1级表]总表A"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    dw::DataStore *ds = w->dw_1->dataStore();
    const int row = w->dw_1->rowCount();
    ASSERT_EQ(ds->getItemString(row, QStringLiteral("fds_sjbm")), QStringLiteral("00100001"));
    name(w, QStringLiteral("A1"), QStringLiteral("分表A1"));
    ASSERT_EQ(secondConnection()->execute(QStringLiteral("delete from tb_cw_zbdyb where fds_zbbm = '00100001'")), 0);
    responder.answer(1, QStringLiteral("该上级表已被其他操作员删除（或修改），不能保存！"));
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(stored(), QStringList());
    EXPECT_EQ(ds->getItemString(row, QStringLiteral("fds_zbmc")), QStringLiteral("分表A1"));
    EXPECT_TRUE(ds->getItemString(row, QStringLiteral("fds_zbbm")).isEmpty());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(MeterRegisterDb, AHeaderClickSortsTheGridAndLeavesTheCurrentRow)
{
    meter("00100001", "2", "乙表", "058002", 1, "");
    meter("00100002", "1", "甲表", "058002", 1, "");
    meter("00100003", "3", "丙表", "058002", 1, "");
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    chooseType(w, QStringLiteral("水表"));
    clickItem(w, QStringLiteral("[1级表]丙表"));
    // The header "编号" of the grid, clicked with the mouse.
    const QPoint header(ui::units::toPixelsX(500 + 200), ui::units::toPixelsY(8 + 30));
    QTest::mouseClick(w->dw_1->viewport(), Qt::LeftButton, {}, header);
    processEvents();
    QStringList numbers;
    for (int r = 1; r <= w->dw_1->rowCount(); ++r)
        numbers << w->dw_1->getItemString(r, QStringLiteral("fds_zbbh")).trimmed();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(w->dw_1->getItemString(w->dw_1->getRow(), QStringLiteral("fds_zbmc")).trimmed(), QStringLiteral("丙表"));
}

TEST_F(MeterRegisterDb, LeavingAChangedMeterAsks)
{
    meter("00100001", "A", "总表A", "058002", 1, "");
    meter("00100002", "B", "总表B", "058002", 1, "");
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    chooseType(w, QStringLiteral("水表"));
    dw::DataStore *ds = w->dw_1->dataStore();
    auto rowOf = [&](const char *code) {
        for (int r = 1; r <= ds->rowCount(); ++r)
            if (ds->getItemString(r, QStringLiteral("fds_zbbm")).trimmed() == QLatin1String(code))
                return r;
        return 0;
    };
    // Unchanged: nothing asked.
    EXPECT_EQ(clickItem(w, QStringLiteral("[1级表]总表A")), QStringLiteral("[1级表]总表A"));
    EXPECT_EQ(clickItem(w, QStringLiteral("[1级表]总表B")), QStringLiteral("[1级表]总表B"));
    clickItem(w, QStringLiteral("[1级表]总表A"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_FALSE(w->dw_4->readOnly());
    EXPECT_TRUE(w->dw_1->readOnly());
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), rowOf("00100001"), QStringLiteral("fds_zbmc"), QStringLiteral("改名A")));
    EXPECT_TRUE(itemOn(w, "m_operation_save"));
    // Coming back to the page with changes pending keeps editing on and save enabled.
    w->tab_1->selectTab(2);
    processEvents();
    w->tab_1->selectTab(1);
    processEvents();
    EXPECT_TRUE(w->im_work->find(QStringLiteral("m_operation_modify"))->checked());
    EXPECT_TRUE(itemOn(w, "m_operation_save"));
    EXPECT_FALSE(w->dw_4->readOnly());
    // Cancel stays; No puts the stored values back; Yes saves.
    responder.answer(3, QStringLiteral("数据已更改，是否保存?"));
    EXPECT_EQ(clickItem(w, QStringLiteral("[1级表]总表B")), QStringLiteral("[1级表]总表A"));
    responder.answer(2, QStringLiteral("数据已更改，是否保存?"));
    EXPECT_EQ(clickItem(w, QStringLiteral("[1级表]总表B")), QStringLiteral("[1级表]总表B"));
    EXPECT_EQ(ds->getItemString(rowOf("00100001"), QStringLiteral("fds_zbmc")).trimmed(), QStringLiteral("总表A"));
    EXPECT_EQ(ds->modifiedCount(), 0);
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), rowOf("00100002"), QStringLiteral("fds_zbmc"), QStringLiteral("改名B")));
    responder.answer(1, QStringLiteral("数据已更改，是否保存?"));
    EXPECT_EQ(clickItem(w, QStringLiteral("[1级表]总表A")), QStringLiteral("[1级表]总表A"));
    EXPECT_TRUE(stored().contains(QStringLiteral("00100002 B 改名B 1  1")));
    // A new meter left unsaved with No leaves the grid; a refused save keeps the item.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    const int rows = w->dw_1->rowCount();
    responder.answer(1, QStringLiteral("数据已更改，是否保存?"));
    responder.answer(1, QStringLiteral("请输入编号!"));
    EXPECT_EQ(clickItem(w, QStringLiteral("[1级表]改名B")), QStringLiteral("[1级表]总表A"));
    EXPECT_EQ(w->dw_1->rowCount(), rows);
    responder.answer(2, QStringLiteral("数据已更改，是否保存?"));
    EXPECT_EQ(clickItem(w, QStringLiteral("[1级表]改名B")), QStringLiteral("[1级表]改名B"));
    EXPECT_EQ(w->dw_1->rowCount(), rows - 1);
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(responder.pending(), 0);
}

// The blank form shown while no meter is listed (no type chosen yet, a type without meters) stores
// nowhere: edit mode leaves it read-only and the close asks nothing. Over a listed meter typed into,
// the close asks: Cancel keeps the register and the typing, No drops it, Yes stores it.
TEST_F(MeterRegisterDb, TheBlankFormTakesNoTypingAndTheCloseAsksOnlyOverAMeter)
{
    meter("00100001", "A", "总表A", "058002", 1, "");
    struct Case {
        const char *name;
        const char *type;   // chosen before 修改数据; null: none
        int answer;         // 1 Yes, 2 No, 3 Cancel; 0: no question
        const char *stored;
    };
    const Case cases[] = {
        {"blank at open", nullptr, 0, "总表A"},
        {"blank of a type without meters", "电表", 0, "总表A"},
        {"meter, Cancel", "水表", 3, "总表A"},
        {"meter, No", "水表", 2, "总表A"},
        {"meter, Yes", "水表", 1, "改名A"},
    };
    // Logged in once; each case opens the register again from the charge settings' button.
    ASSERT_TRUE(openRegister());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (ui::Window *last = ui::findOpenWindow(QStringLiteral("w_cw_zbdy")))
            last->forceClose();
        processEvents();
        w_cw_zbdy *w = registerFromSettings();
        ASSERT_TRUE(w);
        if (c.type)
            chooseType(w, QString::fromUtf8(c.type));
        if (itemOn(w, "m_operation_modify")) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        const bool blank = c.answer == 0;
        EXPECT_EQ(w->dw_4->readOnly(), blank);
        if (!blank) {
            ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), 1, QStringLiteral("fds_zbmc"),
                                    QString::fromUtf8(c.answer == 3 ? "改名B" : "改名A")));
        }
        EXPECT_EQ(w->dw_4->hasPendingChanges(), !blank);
        const qsizetype before = responder.messages().size();
        if (!blank)
            responder.answer(c.answer);
        QPointer<ui::Window> open(w);
        closeByFrame(w);
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messages().size() - before, blank ? 0 : 1) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(open && open->isOpen(), c.answer == 3);
        if (c.answer == 3) {
            EXPECT_EQ(w->dw_4->getItemString(1, QStringLiteral("fds_zbmc")).trimmed(), QStringLiteral("改名B"));
        }
        EXPECT_EQ(reader().selectValue("select fds_zbmc from tb_cw_zbdyb where fds_zbbm = '00100001'").toString().trimmed(),
                  QString::fromUtf8(c.stored));
    }
}

// Another type chosen in the list reads the grid again: over a changed meter it asks first. Cancel
// keeps the type and the typing, No drops the typing, Yes stores it.
TEST_F(MeterRegisterDb, AnotherTypeOverAChangedMeterAsksAndCancelKeepsTheType)
{
    meter("00100001", "A", "总表A", "058002", 1, "");
    meter("00100002", "E", "电总表", "058003", 1, "");
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    struct Case {
        const char *name;
        int answer;          // 1 Yes, 2 No, 3 Cancel
        const char *type;    // the type listed afterwards
        const char *shown;   // the meter's name in the form afterwards; null: the form shows the other type
        const char *stored;
    };
    const Case cases[] = {
        {"No", 2, "电表", nullptr, "总表A"},
        {"Yes", 1, "电表", nullptr, "改名A"},
        {"Cancel", 3, "水表", "改名B", "改名A"},
    };
    ui::MenuItem *modify = w->im_work->find(QStringLiteral("m_operation_modify"));
    ASSERT_TRUE(modify);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        chooseType(w, QStringLiteral("水表"));
        ASSERT_EQ(w->dw_1->rowCount(), 1);
        if (!modify->checked()) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), 1, QStringLiteral("fds_zbmc"),
                                QString::fromUtf8(c.answer == 3 ? "改名B" : "改名A")));
        const qsizetype before = responder.messages().size();
        responder.answer(c.answer, QStringLiteral("数据已更改,是否存盘?"));
        chooseType(w, QStringLiteral("电表"));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messages().size() - before, 1) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(w->ddlb_2->text().startsWith(QString::fromUtf8(c.type)));
        EXPECT_EQ(w->ii_m, w->ddlb_2->currentIndex() + 1);
        if (c.shown) {
            EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_zbmc")).trimmed(), QString::fromUtf8(c.shown));
        } else {
            EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_zbbm")).trimmed(), QStringLiteral("00100002"));
        }
        EXPECT_EQ(reader().selectValue("select fds_zbmc from tb_cw_zbdyb where fds_zbbm = '00100001'").toString().trimmed(),
                  QString::fromUtf8(c.stored));
    }
}

TEST_F(MeterRegisterDb, MakingAMeterPublicIsRefusedWhileSubMetersOrLiveRoomsHangOnIt)
{
    meter("00100001", "A", "有分表", "058002", 1, "");
    meter("00100002", "A1", "分表", "058002", 2, "00100001");
    meter("00100003", "R", "房间表", "058002", 1, "", 2);
    meter("00100004", "D", "删房表", "058002", 1, "");
    execute("update tb_zl_fczlb set fds_qtys1 = '00100003' where fds_fcbm = '001001001001'");
    execute("update tb_zl_fczlb set fds_qtys1 = '00100004', fdb_scbs = 1 where fds_fcbm = '001001001002'");
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    chooseType(w, QStringLiteral("水表"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    dw::DataStore *ds = w->dw_1->dataStore();
    auto kindOf = [&](const QString &label) {
        clickItem(w, label);
        return w->dw_1->getRow();
    };

    struct Case { const char *label; const char *told; int kindAfter; };
    const Case cases[] = {
        {"[1级表]有分表", "该总表有下级分表,不能设置成公用表!", 1},
        {"[1级表]房间表", "该总表已经被选择成用户总表，不能修改成公用表!", 1},
        {"[1级表]删房表", nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const int row = kindOf(QString::fromUtf8(c.label));
        if (c.told)
            responder.answer(1, QString::fromUtf8(c.told));
        w->dw_4->setFocus();
        w->dw_4->setColumn(QStringLiteral("fdn_yblx"));
        w->dw_4->setText(QStringLiteral("0"));
        w->dw_4->acceptText();
        processEvents();
        EXPECT_EQ(ds->getItemNumber(row, QStringLiteral("fdn_yblx")), Decimal(c.kindAfter));
        EXPECT_EQ(w->dw_4->describe(QStringLiteral("fdn_tjft.protect")), c.told ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(responder.pending(), 0);
        // The operator chooses the kind again that the field refused.
        if (c.told) {
            w->dw_4->setText(QStringLiteral("1"));
            w->dw_4->acceptText();
        }
        // A kind changed is a change: leaving the meter asks, and No drops it.
        if (ds->modifiedCount() > 0)
            responder.answer(2, QStringLiteral("数据已更改，是否保存?"));
    }
    // Another kind ticks the apportionment box and locks it.
    const int row = kindOf(QStringLiteral("[1级表]有分表"));
    ds->setItem(row, QStringLiteral("fdn_tjft"), 0);
    w->dw_4->setFocus();
    w->dw_4->setColumn(QStringLiteral("fdn_yblx"));
    w->dw_4->setText(QStringLiteral("2"));
    w->dw_4->acceptText();
    EXPECT_EQ(ds->getItemNumber(row, QStringLiteral("fdn_tjft")), Decimal(1));
    EXPECT_EQ(w->dw_4->describe(QStringLiteral("fdn_tjft.protect")), QStringLiteral("1"));
    EXPECT_TRUE(itemOn(w, "m_operation_save"));
}

TEST_F(MeterRegisterDb, TheTypeListIsReadAgainAfterTheDictionaryEditor)
{
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    chooseType(w, QStringLiteral("电表"));
    bool ran = false;
    responder.onWindow(QStringLiteral("w_zl_zdjswh"), [&](ui::Window *d) {
        ran = true;
        // The operator adds a type while the editor is open.
        ASSERT_EQ(db().execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('058005', '058', '热水表', 0, 0)"), 0);
        ASSERT_EQ(db().execute("update tb_gy_xtzdwh set fdb_scbs = 1 where fds_zdbm = '058004'"), 0);
        db().commit();
        d->forceClose();
    });
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_1")));
    EXPECT_TRUE(ran);
    QStringList names;
    for (int i = 1; i <= w->ddlb_2->count(); ++i)
        names << w->ddlb_2->text(i).section(QLatin1Char(' '), 0, 0);
    names.sort();
    QStringList expected{QStringLiteral("水表"), QStringLiteral("热水表"), QStringLiteral("电表")};
    expected.sort();
    EXPECT_EQ(names, expected);
    // The type chosen stays chosen: a refresh finds it again.
    EXPECT_TRUE(w->ddlb_2->text().startsWith(QStringLiteral("电表")));
    EXPECT_EQ(w->ddlb_2->text(w->ii_m), w->ddlb_2->text());
}

TEST_F(MeterRegisterDb, DeletionRulesRoomUnlinkingAndTheRowsLeftAsTheyWere)
{
    // A second project with a sub-project and a room, granted to the operator, to be refused.
    execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs) values "
            "('002001', 'B', '西区', '', 0), ('002002', 'C', '西区二期', '002001', 0)");
    execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs) values ('002001001', '002001', '1', 'B座', 0)");
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fdb_scbs) values "
            "('002001001001', 'B-101', '002001', '002001001', '001001', 0), ('002001001002', 'B-102', '002001', '002001001', '001001', 0)");
    execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009002001', '00000009', '001', '002001')");
    meter("00100001", "A", "总表A", "058002", 1, "");
    meter("00100002", "A1", "分表A1", "058002", 2, "00100001");
    meter("00100003", "R", "读过表", "058002", 1, "");
    meter("00100004", "L", "房间表", "058002", 1, "");
    meter("00100005", "G", "别处读", "058002", 1, "");
    meter("00100006", "P", "有电分表", "058002", 1, "");
    meter("00100007", "PE", "电分表", "058003", 2, "00100006");
    meter("00100008", "T", "后读表", "058002", 1, "");
    execute("insert into tb_cw_zbdsb (fds_cbbm, fds_zbbm, fds_xmbm, fds_yf) values "
            "('00100003202401', '00100003', '001001', '202401'), ('00100005202401', '00100005', '002001', '202401')");
    execute("update tb_zl_fczlb set fds_qtys1 = '00100004' where fds_fcbm = '001001001001'");
    execute("update tb_zl_fczlb set fds_qtys1 = '00100004', fdb_scbs = 1 where fds_fcbm = '001001001002'");
    // Rooms of another project naming the meter are not this project's to unlink.
    execute("update tb_zl_fczlb set fds_qtys1 = '00100004' where fds_fcbm = '002001001001'");
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->uo_1->is_fds_xmbm, QStringLiteral("001001"));
    chooseType(w, QStringLiteral("水表"));
    dw::DataStore *ds = w->dw_1->dataStore();
    auto del = [&](const QString &label) {
        if (!label.isEmpty())
            clickItem(w, label);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        processEvents();
    };
    // The picker's project with sub-projects is refused; the grid keeps 花园's meters, which the
    // deletion takes for the project of their own rows.
    responder.answer(1, QStringLiteral("有下级项目"));
    w->uo_1->ddlb_1->setCurrentIndex(w->uo_1->ddlb_1->findText(QStringLiteral("西区")));
    Q_EMIT w->uo_1->ddlb_1->activated(w->uo_1->ddlb_1->currentIndex());
    processEvents();
    ASSERT_EQ(w->uo_1->is_fds_xmbm, QStringLiteral("002001"));
    EXPECT_EQ(ds->rowCount(), 7);

    // Refused: readings in its own project, a sub-meter in the grid, a sub-meter of another type.
    responder.answer(1, QStringLiteral("该表有抄表数据,不能删除!"));
    del(QStringLiteral("[1级表]读过表"));
    responder.answer(1, QStringLiteral("有下级表,不能删除!"));
    del(QStringLiteral("[1级表]总表A"));
    responder.answer(1, QStringLiteral("有下级表,不能删除!"));
    del(QStringLiteral("[1级表]有电分表"));
    // Another workstation reads the meter while the question stands: refused inside the save.
    responder.answer(1, QStringLiteral("真的要删除吗?"), [&] {
        ASSERT_EQ(db().execute("insert into tb_cw_zbdsb (fds_cbbm, fds_zbbm, fds_xmbm, fds_yf) values "
                               "('00100008202401', '00100008', '001001', '202401')"),
                  0);
        db().commit();
    });
    responder.answer(1, QStringLiteral("该表有抄表数据,不能删除!"));
    del(QStringLiteral("[1级表]后读表"));
    responder.answer(2, QStringLiteral("真的要删除吗?"));
    del(QStringLiteral("[1级表]别处读"));
    EXPECT_EQ(stored().size(), 8);
    EXPECT_EQ(ds->rowCount(), 7);
    for (const DialogCall &c : responder.messages())
        EXPECT_FALSE(c.inTransaction) << c.text.toStdString();

    // A renamed sub-meter is saved on leaving it.
    clickItem(w, QStringLiteral("[2级表]分表A1"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), w->dw_4->getRow(), QStringLiteral("fds_zbmc"), QStringLiteral("改名A1")));
    // Readings only in another project pass; the room notice, then the question.
    responder.answer(1, QStringLiteral("数据已更改，是否保存?"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    const int beeps = responder.beeps();
    del(QStringLiteral("[1级表]别处读"));
    responder.answer(1, QStringLiteral("该表在房间上级表中已经被选定\r\n如果删除,你需要重新定义房间仪表!"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    del(QStringLiteral("[1级表]房间表"));
    EXPECT_EQ(responder.beeps(), beeps + 3);   // the save on leaving A1, then the two deletions
    EXPECT_EQ(stored().size(), 6);
    EXPECT_TRUE(stored().contains(QStringLiteral("00100002 A1 改名A1 2 00100001 1")));
    EXPECT_EQ(value("select fds_qtys1 from tb_zl_fczlb where fds_fcbm = '001001001001'"), QString());
    EXPECT_EQ(value("select fds_qtys1 from tb_zl_fczlb where fds_fcbm = '001001001002'"), QStringLiteral("00100004"));
    EXPECT_EQ(value("select fds_qtys1 from tb_zl_fczlb where fds_fcbm = '002001001001'"), QStringLiteral("00100004"));
    EXPECT_EQ(ds->rowCount(), 5);
    EXPECT_TRUE(w->tv_1->findItems(QStringLiteral("[1级表]房间表"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());

    clickItem(w, QStringLiteral("[2级表]改名A1"));
    // The save on leaving ended editing: the operator switches it on again.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_4"), w->dw_4->getRow(), QStringLiteral("fds_zbmc"), QStringLiteral("待存A1")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    const int items = int(w->tv_1->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive).size());
    // A row never stored: only the question, nothing reaches the database; the name typed stays.
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    del(QString());
    EXPECT_EQ(ds->rowCount(), 5);
    EXPECT_EQ(int(w->tv_1->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive).size()), items);
    EXPECT_EQ(ds->modifiedCount(), 1);
    save(w);
    EXPECT_EQ(value("select fds_zbmc from tb_cw_zbdyb where fds_zbbm = '00100002'"), QStringLiteral("待存A1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(MeterRegisterDb, DeletingTheOnlyMeterEmptiesTheForm)
{
    meter("00100001", "X", "唯一表", "058004", 1, "");
    execute("update tb_zl_fczlb set fds_qtys3 = '00100001'");
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    chooseType(w, QStringLiteral("燃气表"));
    clickItem(w, QStringLiteral("[1级表]唯一表"));
    responder.answer(1, QStringLiteral("如果删除"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(value("select count(*) from tb_zl_fczlb where fds_qtys3 = ''"), QStringLiteral("2"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(w->dw_4->rowCount(), 1);
    EXPECT_TRUE(w->dw_4->getItemString(1, QStringLiteral("fds_zbbm")).isEmpty());
    EXPECT_EQ(tree(w), QStringList{QStringLiteral("花园")});
    for (const char *item : {"m_operation_modify", "m_operation_save", "m_operation_del"})
        EXPECT_FALSE(itemOn(w, item)) << item;
    EXPECT_EQ(responder.pending(), 0);
}

TEST(MeterRegisterMonths, ThePreviousMonth)
{
    const std::pair<const char *, const char *> cases[] = {
        {"202401", "202312"}, {"2024-01", "202312"}, {"2024-03", "202402"}, {"202410", "202409"}, {"2024-11", "202410"},
        {"2000-01", "199912"},
    };
    for (const auto &[month, before] : cases)
        EXPECT_EQ(w_cw_zbdy::wf_getsy(QString::fromLatin1(month)), QString::fromLatin1(before)) << month;
}

// A reading and a sub-meter written under a master meter (held as the readings page and the register
// hold it) and the meter's delete from the register on two workstations, in the three orders: never
// a reading or a sub-meter of a deleted meter.
TEST_F(MeterRegisterDb, AReadingOrASubMeterAndTheMastersDeleteNeverLeaveAnOrphanInAnyOrder)
{
    // `registered`: the dependant is saved by this register itself, wherever it runs on this workstation.
    struct Case { const char *name; const char *write; const char *count; const char *refusal; bool registered; };
    const Case cases[] = {
        {"a reading", "insert into tb_cw_zbdsb (fds_cbbm, fds_zbbm, fds_xmbm, fds_yf) values (?, ?, '001001', '202401')",
         "select count(*) from tb_cw_zbdsb where fds_zbbm = ?", "该表有抄表数据,不能删除!", false},
        {"a sub-meter", "insert into tb_cw_zbdyb (fds_zbbm, fds_sjbm, fds_zbbh, fds_zbmc, fds_zblx, fdn_js, fds_xmbm) "
                        "values (?, ?, 'S', '分表', '058002', 2, '001001')",
         "select count(*) from tb_cw_zbdyb where fds_sjbm = ?", "有下级表,不能删除!", true},
    };
    const QStringList masters = {QStringLiteral("00100011"), QStringLiteral("00100012"), QStringLiteral("00100013"),
                                 QStringLiteral("00100014"), QStringLiteral("00100015"), QStringLiteral("00100016")};
    for (int m = 0; m < masters.size(); ++m)
        meter(masters[m].toLatin1().constData(), QStringLiteral("M%1").arg(m).toLatin1().constData(),
              QStringLiteral("总表%1").arg(m).toUtf8().constData(), "058002", 1, "");
    w_cw_zbdy *w = openRegister();
    ASSERT_TRUE(w);
    chooseType(w, QStringLiteral("水表"));
    int m = 0;
    for (const Case &c : cases) {
        for (const TieOrder order : kTieOrders) {
            SCOPED_TRACE(std::string(c.name) + ", " + tieOrderName(order));
            const QString master = masters[m];
            const QString label = QStringLiteral("[1级表]总表%1").arg(m++);
            const QString code = master + QStringLiteral("202401");
            const auto deleted =
                deletingGuarded(ParentRow{QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_zbbm = ?"), {master}, false},
                                QString::fromLatin1(c.count), {QStringLiteral("delete from tb_cw_zbdyb where fds_zbbm = ?")}, {master});
            if (c.registered && order != TieOrder::SaveOpenWhileDeleting) {
                // The sub-meter added under the master in this register and saved here, the
                // master's delete committed or open on the other workstation.
                std::unique_ptr<Transaction> other = secondConnection();
                clickItem(w, label);
                ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
                dw::DataStore *ds = w->dw_1->dataStore();
                const int row = w->dw_1->rowCount();
                ASSERT_EQ(ds->getItemString(row, QStringLiteral("fds_sjbm")), master);
                name(w, QStringLiteral("S%1").arg(m), QStringLiteral("分表"));
                auto theirs = otherSide(order, *other, {}, deleted);
                responder.answer(1, QStringLiteral("该上级表已被其他操作员删除（或修改），不能保存！"));
                save(w);
                EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
                EXPECT_EQ(ds->getItemString(row, QStringLiteral("fds_zbmc")), QStringLiteral("分表"));
                EXPECT_EQ(value(QStringLiteral("select count(*) from tb_cw_zbdyb where fds_zbbm = ?"), {master})
                              + value(QString::fromLatin1(c.count), {master}),
                          QStringLiteral("00"));
                EXPECT_FALSE(sqlca().inTransaction());
                EXPECT_EQ(responder.pending(), 0);
                // The typed sub-meter dropped by the operator, for the next case.
                responder.answer(1, QStringLiteral("真的要删除吗?"));
                ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
                processEvents();
                continue;
            }
            const auto write = [&](Transaction &t, Parent &held) {
                held = holdEach(t, QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_zbbm"), {master}, false);
                return held == Parent::Live && t.execute(QString::fromLatin1(c.write), {code, master}) == 0;
            };
            Parent here = Parent::Failed;
            const TieSide save = heldSave(db(), write, here);
            const TieSide del{[&] {
                                  clickItem(w, label);
                                  responder.answer(1, QStringLiteral("真的要删除吗?")).answer(1, QString::fromUtf8(c.refusal));
                                  ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
                                  processEvents();
                              },
                              deleted};
            std::unique_ptr<Transaction> other = secondConnection();
            EXPECT_EQ(runTie(order, *other, save, del), 0) << other->SQLErrText.toStdString();
            const QString kept = value(QStringLiteral("select count(*) from tb_cw_zbdyb where fds_zbbm = ?"), {master});
            const QString under = value(QString::fromLatin1(c.count), {master});
            if (tieSaveWins(order)) {
                EXPECT_EQ(kept + under, QStringLiteral("11"));
            } else {
                EXPECT_EQ(here, Parent::Gone);
                EXPECT_EQ(kept + under, QStringLiteral("00"));
            }
            EXPECT_FALSE(db().inTransaction());
            EXPECT_EQ(responder.pending(), 0);
        }
    }
}

} // namespace
