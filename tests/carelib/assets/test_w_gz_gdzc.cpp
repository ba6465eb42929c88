// The fixed-asset sheet opened from the main menu: the list and the register grid in step, the
// card's state and lock by page, a new card and its question, the save's checks and numbering read
// back through a second connection, and the question before another asset is chosen.
#include "carelib/AssetsFixture.h"
#include "reclib/FormSight.h"

#include "runtime/core/Message.h"
#include "runtime/ui/wroot_dw_query.h"
#include "support/OtherWorkstation.h"
#include "syslib/settings/gstru_cs.h"

#include <QApplication>
#include <QLineEdit>

using namespace vq;
using namespace vq::test;

namespace {

class AssetSheetDb : public AssetsDb {};

TEST_F(AssetSheetDb, ListAndGridHoldEveryCardInCodeOrderAndMoveTogether)
{
    addAsset(QStringLiteral("00100002"), QStringLiteral("K2"), QStringLiteral("电梯"));
    addAsset(QStringLiteral("00200001"), QStringLiteral("K3"), QStringLiteral("水泵"));
    addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    EXPECT_EQ(w->title(), QStringLiteral("固定资产维护"));
    const QStringList order = {QStringLiteral("00100001/K1"), QStringLiteral("00100002/K2"), QStringLiteral("00200001/K3")};
    EXPECT_EQ(rowsOf(w->dw_1), order);
    EXPECT_EQ(rowsOf(w->dw_dj), order);
    // The list is filled from the grid and still shows the category by name.
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_zclb")), QStringLiteral("房屋"));
    for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"})
        EXPECT_FALSE(item(w, n)->visible()) << n;
    EXPECT_EQ(w->idw_tab, w->dw_2);
    EXPECT_EQ(w->ii_tab, 1);
    // Each move loads the card, moves the grid to the same row and leaves a saved card read-only.
    struct Step { const char *move; int row; const char *name; };
    for (const Step &s : {Step{"m_move_next", 2, "电梯"}, Step{"m_move_last", 3, "水泵"}, Step{"m_move_prior", 2, "电梯"},
                          Step{"m_move_first", 1, "空调"}}) {
        ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(s.move))) << s.move;
        EXPECT_EQ(w->dw_1->getRow(), s.row) << s.move;
        EXPECT_EQ(w->dw_dj->getRow(), s.row) << s.move;
        EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zcmc")), QString::fromUtf8(s.name)) << s.move;
        EXPECT_EQ(menuState(w), QStringLiteral("1110")) << s.move;
        EXPECT_TRUE(w->dw_2->readOnly()) << s.move;
        EXPECT_TRUE(w->tabpage_1->isEnabled()) << s.move;
    }
    // The record commands reach the page's own DataWindow, the card only on the register page.
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_EQ(w->idw_tab, w->dw_dx);
    EXPECT_EQ(w->ii_tab, 2);
    w->tab_1->selectTab(1);
    processEvents();
    EXPECT_EQ(w->idw_tab, w->dw_2);
    EXPECT_FALSE(shot(frame, QStringLiteral("w_gz_gdzc.png")).isEmpty());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(AssetSheetDb, AnEmptyListLeavesOnlyAddingAndEverythingReadOnly)
{
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(menuState(w), QStringLiteral("1000"));
    EXPECT_TRUE(w->dw_2->readOnly());
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_TRUE(w->dw_dj->readOnly());
    for (ui::UserObject *p : {w->tabpage_1, w->tabpage_5, w->tabpage_7})
        EXPECT_FALSE(p->isEnabled());
    EXPECT_TRUE(w->tabpage_8->isEnabled());
}

// Nothing listed: a refresh answered No leaves the new card behind, the sheet as it opened.
TEST_F(AssetSheetDb, ARefreshWithNothingListedDropsTheNewCardAnsweredNo)
{
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zckh"), QStringLiteral("K5"));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zcmc"), QStringLiteral("电梯"));
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_TRUE(w->dw_2->dataStore()->getItem(1, QStringLiteral("fds_zcmc")).isNull());
    EXPECT_FALSE(w->dw_2->hasPendingChanges());
    EXPECT_TRUE(w->dw_2->readOnly());
    EXPECT_EQ(menuState(w), QStringLiteral("1000"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_zl_gdzcb")).toInt(), 0);
}

TEST_F(AssetSheetDb, ASoldOrScrappedCardIsLockedAndAddsOnlyOnTheRegisterPage)
{
    addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
    addAsset(QStringLiteral("00100002"), QStringLiteral("K2"), QStringLiteral("电梯"), QStringLiteral("2024-06-01"));
    addAsset(QStringLiteral("00100003"), QStringLiteral("K3"), QStringLiteral("水泵"), QString(), QStringLiteral("2024-07-01"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    struct Case { int row; int page; const char *menu; };
    // The overhaul page of an asset without overhauls offers only adding.
    const Case cases[] = {
        {1, 1, "1110"}, {1, 2, "1000"},
        {2, 1, "1000"}, {2, 2, "0000"},
        {3, 1, "1000"}, {3, 2, "0000"},
    };
    for (const Case &c : cases) {
        w->tab_1->selectTab(1);
        w->dw_1->setRow(c.row);
        w->tab_1->selectTab(c.page);
        processEvents();
        SCOPED_TRACE(testing::Message() << "row " << c.row << " page " << c.page);
        EXPECT_EQ(menuState(w), QString::fromLatin1(c.menu));
        EXPECT_FALSE(item(w, "m_operation_modify")->checked());
        EXPECT_TRUE(w->dw_2->readOnly());
        // The locked asset keeps its pages open for viewing.
        EXPECT_TRUE(w->tabpage_1->isEnabled());
    }
    // A sale typed on the card and not stored locks nothing.
    w->tab_1->selectTab(1);
    w->dw_1->setRow(1);
    w->dw_2->dataStore()->setItem(1, QStringLiteral("fdd_csrq"), QDateTime(QDate(2024, 8, 1), QTime(0, 0)));
    w->dw_2->trigger(QStringLiteral("ue_ztjc"));
    EXPECT_EQ(menuState(w), QStringLiteral("1111"));
    EXPECT_TRUE(item(w, "m_operation_modify")->checked());
    EXPECT_FALSE(w->dw_2->readOnly());
}

TEST_F(AssetSheetDb, ANewCardAsksAboutUnsavedChangesFirst)
{
    addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    // 1 Yes (its save refused: the card number emptied), 2 No, 3 Cancel.
    struct Case { int answer; bool newCard; const char *refusal; };
    for (const Case &c : {Case{1, false, "请输入资产卡号!"}, Case{3, false, nullptr}, Case{2, true, nullptr}}) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        // A blank card number: the save refuses it.
        typeCell(w->dw_2, 1, QStringLiteral("fds_zckh"), QStringLiteral(" "));
        typeCell(w->dw_2, 1, QStringLiteral("fds_zcmc"), QStringLiteral("新空调"));
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存"));
        if (c.refusal)
            responder.answer(1, QString::fromUtf8(c.refusal));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_EQ(responder.pending(), 0);
        dw::DataStore *ds = w->dw_2->dataStore();
        ASSERT_EQ(ds->rowCount(), 1);
        if (c.newCard) {
            EXPECT_TRUE(ds->getItemString(1, QStringLiteral("fds_zcbm")).isEmpty());
            // No default in any field, not even a date.
            for (const char *col : {"fds_zcmc", "fds_zckh", "fdd_ysrq", "fdd_skrq", "fdn_dj"})
                EXPECT_TRUE(ds->getItem(1, QString::fromLatin1(col)).isNull()) << col;
            EXPECT_EQ(w->dw_2->getColumnName(), QStringLiteral("fds_zckh"));
            EXPECT_FALSE(w->dw_2->readOnly());
            EXPECT_FALSE(on(w, "m_operation_modify"));
            EXPECT_FALSE(on(w, "m_operation_del"));
            EXPECT_FALSE(w->tabpage_1->isEnabled());
            EXPECT_FALSE(w->tabpage_7->isEnabled());
        } else {
            EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_zcmc")), QStringLiteral("新空调"));
            EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_zcbm")), QStringLiteral("00100001"));
            ds->setItem(1, QStringLiteral("fds_zckh"), QStringLiteral("K1"));
            w->dw_2->reselectRow(1);
            ds->resetUpdate();
            w->dw_2->trigger(QStringLiteral("ue_ztjc"));
        }
    }
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_zcmc from tb_zl_gdzcb where fds_zcbm = '00100001'")).toString().trimmed(),
              QStringLiteral("空调"));
}

TEST_F(AssetSheetDb, TheSaveChecksInOrderThenNumbersPerBusinessPointInOneStep)
{
    addAsset(QStringLiteral("00100007"), QStringLiteral("K7"), QStringLiteral("空调"));
    addAsset(QStringLiteral("00200009"), QStringLiteral("K9"), QStringLiteral("水泵"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    struct Step { const char *column; const char *text; const char *message; };
    const Step steps[] = {
        {"fds_zcbh", "BH-NEW", "请输入资产卡号!"},
        {"fds_zckh", "K9", "资产卡号重复，请修改！"},
        {"fds_zckh", "K10", "请输入资产名称!"},
        {"fds_zcmc", "电梯", nullptr},
    };
    for (const Step &s : steps) {
        typeCell(w->dw_2, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        if (!s.message)
            continue;
        responder.answer(1, QString::fromUtf8(s.message));
        message().DoubleParm = 0;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(int(message().DoubleParm), 3) << s.message;
        EXPECT_EQ(responder.pending(), 0) << s.message;
        EXPECT_TRUE(on(w, "m_operation_save")) << s.message;
    }
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_zl_gdzcb")).toInt(), 2);
    message().DoubleParm = 5;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(responder.pending(), 0);
    // A after 7 takes 8; B's 9 is not looked at.
    const QString stored = QStringLiteral("select fds_zckh, fds_zcmc, fds_zcbh, fds_czybm, fds_ywdbm from tb_zl_gdzcb where fds_zcbm = ?");
    auto row = [&](const QString &code) {
        QVariantList values;
        QStringList out;
        if (reader().selectInto(stored, {code}, values) == 0)
            for (const QVariant &v : values)
                out << v.toString().trimmed();
        return out;
    };
    EXPECT_EQ(row(QStringLiteral("00100008")),
              (QStringList{QStringLiteral("K10"), QStringLiteral("电梯"), QStringLiteral("BH-NEW"), QStringLiteral("00000009"),
                           QStringLiteral("001")}));
    // The list and the grid end with the new card, which is current; the card is read-only and
    // opens its pages.
    const QStringList order = {QStringLiteral("00100007/K7"), QStringLiteral("00200009/K9"), QStringLiteral("00100008/K10")};
    EXPECT_EQ(rowsOf(w->dw_1), order);
    EXPECT_EQ(rowsOf(w->dw_dj), order);
    EXPECT_EQ(w->dw_1->getRow(), 3);
    EXPECT_EQ(w->dw_dj->getRow(), 3);
    EXPECT_EQ(menuState(w), QStringLiteral("1110"));
    EXPECT_TRUE(w->dw_2->readOnly());
    EXPECT_TRUE(w->tabpage_1->isEnabled());

    // A saved card keeps its code and owner; its own number is no duplicate, and the list shows
    // the change without a refresh.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zcmc"), QStringLiteral("客梯"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(row(QStringLiteral("00100008")).value(1), QStringLiteral("客梯"));
    EXPECT_EQ(w->dw_1->dataStore()->getItemString(3, QStringLiteral("fds_zcmc")).trimmed(), QStringLiteral("客梯"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_zl_gdzcb")).toInt(), 3);
    // Nothing changed (数据存盘 is off, the row-change question saves so): nothing said, the
    // outcome left alone.
    message().DoubleParm = 7;
    w->dw_2->trigger(QStringLiteral("ue_action_save"));
    EXPECT_EQ(int(message().DoubleParm), 7);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(AssetSheetDb, TheFirstCardOfABusinessPointTakesOne)
{
    addAsset(QStringLiteral("00200004"), QStringLiteral("K4"), QStringLiteral("水泵"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zckh"), QStringLiteral("K1"));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zcmc"), QStringLiteral("空调"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_zcbm from tb_zl_gdzcb where fds_zckh = 'K1'")).toString(),
              QStringLiteral("00100001"));
}

TEST_F(AssetSheetDb, ChangingAssetAsksAboutTheCardAndARefusalIsAskedAgain)
{
    addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
    addAsset(QStringLiteral("00100002"), QStringLiteral("K2"), QStringLiteral("电梯"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    auto edit = [&](const QString &card, const QString &name) {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        typeCell(w->dw_2, 1, QStringLiteral("fds_zckh"), card);
        typeCell(w->dw_2, 1, QStringLiteral("fds_zcmc"), name);
    };
    auto storedName = [&](const char *code) {
        return reader().selectValue(QStringLiteral("select fds_zcmc from tb_zl_gdzcb where fds_zcbm = ?"), {QString::fromLatin1(code)})
            .toString()
            .trimmed();
    };
    // Cancel stays, and so does a Yes whose save is refused; the next move is asked again.
    edit(QStringLiteral("K2"), QStringLiteral("改名"));
    responder.answer(3, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    EXPECT_EQ(w->dw_1->getRow(), 1);
    responder.answer(1, QStringLiteral("数据已更改,是否保存?")).answer(1, QStringLiteral("资产卡号重复，请修改！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    EXPECT_EQ(w->dw_1->getRow(), 1);
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zcmc")), QStringLiteral("改名"));
    EXPECT_EQ(responder.pending(), 0);
    // Yes with a save that goes through moves on.
    typeCell(w->dw_2, 1, QStringLiteral("fds_zckh"), QStringLiteral("K1"));
    responder.answer(1, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    EXPECT_EQ(w->dw_1->getRow(), 2);
    EXPECT_EQ(storedName("00100001"), QStringLiteral("改名"));
    // No moves on and drops the card's changes.
    edit(QStringLiteral("K2"), QStringLiteral("不存"));
    responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_prior")));
    EXPECT_EQ(w->dw_1->getRow(), 1);
    EXPECT_EQ(storedName("00100002"), QStringLiteral("电梯"));
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zcmc")), QStringLiteral("改名"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(AssetSheetDb, TheDictionaryButtonsOpenTheirEntriesOnAnEditableCardOnly)
{
    addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(w->dw_2->readOnly());
    w->dw_2->trigger(QStringLiteral("buttonclicked"), {1, 0, QStringLiteral("b_fds_zclb")});
    EXPECT_EQ(responder.pending(), 0);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    struct Case { const char *button; const char *type; };
    for (const Case &c : {Case{"b_fds_zclb", "044"}, Case{"b_fds_zjfs", "043"}, Case{"b_fds_zjff", "045"}, Case{"b_fds_syqk", "046"}}) {
        QString type, column;
        bool child = false;
        responder.onWindow(QStringLiteral("w_zl_zdjswh"), [&](ui::Window *win) {
            const gstru_cs parm = message().PowerObjectParm.value<gstru_cs>();
            type = parm.s.value(1);
            column = parm.s.value(3);
            child = parm.dwc.value(1) != nullptr;
            win->close();
        });
        w->dw_2->trigger(QStringLiteral("buttonclicked"), {1, 0, QString::fromLatin1(c.button)});
        EXPECT_EQ(type, QString::fromLatin1(c.type)) << c.button;
        EXPECT_EQ(column, QString::fromLatin1(c.button).mid(2)) << c.button;
        EXPECT_TRUE(child) << c.button;
        EXPECT_EQ(responder.pending(), 0) << c.button;
    }
}

TEST_F(AssetSheetDb, TheDeleteTakesTheCardWithItsRecordsButKeepsTransfers)
{
    addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
    addAsset(QStringLiteral("00100002"), QStringLiteral("K2"), QStringLiteral("电梯"));
    addAsset(QStringLiteral("00100003"), QStringLiteral("K3"), QStringLiteral("水泵"));
    execute("insert into tb_zl_zcdxjl (fds_dxbm, fds_zcbm, fdn_je) values ('0010000301', '00100003', 80.00)");
    execute("insert into tb_zl_zcfssb (fds_sbbm, fds_zcbm, fds_sbmc, fdn_sl, fdn_je) values ('0010000101', '00100001', '遥控器', 1, 20.00)");
    execute("insert into tb_zl_zctyjlb (fds_tybm, fds_zcbm, fds_tyyy) values ('0010000101', '00100001', '检修')");
    execute("insert into tb_zl_zcyjbd (fds_bdbm, fds_zcbm, fds_bdfs, fdn_bdje, fdn_bdhje) values ('0010000101', '00100001', '评估', -50.00, 1200.50)");
    execute("insert into tb_zl_zczyjl (fds_zybm, fds_zcbm, fds_cfdd) values ('0010000101', '00100001', '二楼')");
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    auto count = [&](const char *table, const char *code) {
        return reader().selectValue(QStringLiteral("select count(*) from %1 where fds_zcbm = ?").arg(QLatin1String(table)),
                                    {QString::fromLatin1(code)}).toInt();
    };
    // An asset with an overhaul stays, told why.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_last")));
    responder.answer(1, QStringLiteral("该资产有大修记录,不能删除!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(count("tb_zl_gdzcb", "00100003"), 1);
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    // An overhaul saved at another workstation while the question stands refuses the delete too.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_prior")));
    responder.answer(1, QStringLiteral("真的要删除吗?"), [&] {
        ASSERT_EQ(reader().execute(QStringLiteral("insert into tb_zl_zcdxjl (fds_dxbm, fds_zcbm, fdn_je) values ('0010000201', '00100002', 10.00)")), 0);
        reader().commit();
    });
    responder.answer(1, QStringLiteral("该资产有大修记录,不能删除!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(count("tb_zl_gdzcb", "00100002"), 1);
    EXPECT_EQ(count("tb_zl_zcdxjl", "00100002"), 1);
    EXPECT_EQ(responder.pending(), 0);
    // No keeps the asset.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_first")));
    responder.answer(2, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(count("tb_zl_gdzcb", "00100001"), 1);
    // Yes: the card with its equipment, suspensions and value changes; the transfer stays.
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.pending(), 0);
    for (const char *table : {"tb_zl_gdzcb", "tb_zl_zcfssb", "tb_zl_zctyjlb", "tb_zl_zcyjbd"})
        EXPECT_EQ(count(table, "00100001"), 0) << table;
    EXPECT_EQ(count("tb_zl_zczyjl", "00100001"), 1);
    const QStringList left = {QStringLiteral("00100002/K2"), QStringLiteral("00100003/K3")};
    EXPECT_EQ(rowsOf(w->dw_1), left);
    EXPECT_EQ(rowsOf(w->dw_dj), left);
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zcbm")), QStringLiteral("00100002"));
    EXPECT_EQ(w->dw_dj->getRow(), w->dw_1->getRow());
}

TEST_F(AssetSheetDb, DeletingTheLastAssetLeavesAnEmptyClosedCard)
{
    addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_zl_gdzcb")).toInt(), 0);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(w->dw_dj->rowCount(), 0);
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_TRUE(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zcbm")).isEmpty());
    EXPECT_EQ(menuState(w), QStringLiteral("1000"));
    EXPECT_FALSE(w->tabpage_1->isEnabled());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(AssetSheetDb, AQueryByACardColumnNarrowsListAndGridAlike)
{
    addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
    addAsset(QStringLiteral("00100002"), QStringLiteral("K2"), QStringLiteral("电梯"));
    addAsset(QStringLiteral("00100003"), QStringLiteral("K3"), QStringLiteral("水泵"));
    // The builder is on the card only, not in the list.
    execute("update tb_zl_gdzcb set fds_jzdw = '三菱' where fds_zcbm in ('00100002', '00100003')");
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    w->tab_1->selectTab(2);
    processEvents();
    responder.onWindow(QStringLiteral("wroot_dw_query"), [&](ui::Window *q) {
        auto *d = static_cast<ui::wroot_dw_query *>(q);
        d->ddlb_col[0]->setCurrentIndex(d->ddlb_col[0]->findText(QStringLiteral("建造单位")));
        d->ddlb_op[0]->setCurrentIndex(d->ddlb_op[0]->findText(QStringLiteral("=")));
        d->sle_value[0]->setText(QStringLiteral("三菱"));
        d->cb_ok->click();
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_query")));
    const QStringList found = {QStringLiteral("00100002/K2"), QStringLiteral("00100003/K3")};
    EXPECT_EQ(rowsOf(w->dw_1), found);
    EXPECT_EQ(rowsOf(w->dw_dj), found);
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zcbm")), QStringLiteral("00100002"));
    // The delete of the second card takes the right grid row, and a refresh keeps the condition.
    w->tab_1->selectTab(1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_last")));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(rowsOf(w->dw_1), QStringList{QStringLiteral("00100002/K2")});
    EXPECT_EQ(rowsOf(w->dw_dj), QStringList{QStringLiteral("00100002/K2")});
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(rowsOf(w->dw_1), QStringList{QStringLiteral("00100002/K2")});
    EXPECT_EQ(rowsOf(w->dw_dj), QStringList{QStringLiteral("00100002/K2")});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(AssetSheetDb, AUsedUpSequenceIsRefusedAndNothingIsStored)
{
    addAsset(QStringLiteral("00199999"), QStringLiteral("K9"), QStringLiteral("空调"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zckh"), QStringLiteral("K10"));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zcmc"), QStringLiteral("电梯"));
    responder.answer(1, QStringLiteral("资产编码已用完，不能再增加资产！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_zl_gdzcb")).toInt(), 1);
    // The card keeps what was typed, without a code.
    EXPECT_TRUE(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zcbm")).isEmpty());
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zckh")), QStringLiteral("K10"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
}

TEST_F(AssetSheetDb, TwoWorkstationsSavingCardsAtOnceNeverShareACodeOrACardNumber)
{
    // The other workstation's card: a different number takes the next code, the same number is refused.
    struct Case { const char *theirs; const char *message; const char *ours; };
    const Case cases[] = {
        {"K6", nullptr, "00100002"},
        {"K5", "资产卡号重复，请修改！", nullptr},
    };
    addAsset(QStringLiteral("00200001"), QStringLiteral("K0"), QStringLiteral("水泵"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.theirs);
        execute("delete from tb_zl_gdzcb where fds_ywdbm = '001'");
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_2, 1, QStringLiteral("fds_zckh"), QStringLiteral("K5"));
        typeCell(w->dw_2, 1, QStringLiteral("fds_zcmc"), QStringLiteral("空调"));
        const QString theirs = QString::fromLatin1(c.theirs);
        OtherWorkstation station(*other, [&theirs](Transaction &t) {
            return t.execute("insert into tb_zl_gdzcb (fds_zcbm, fds_zckh, fds_zcmc, fds_ywdbm) values ('00100001', ?, '电梯', '001')",
                             {theirs}) == 0;
        });
        w->dw_2->on(QStringLiteral("sqlpreview"), [&station](const QVariantList &a) {
            if (a.value(1).toInt() == int(dw::SqlKind::Insert))
                station.release();
            return 0;
        });
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        message().DoubleParm = 5;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(station.finish(), 0);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(int(message().DoubleParm), c.message ? 3 : 0);
        EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_zckh from tb_zl_gdzcb where fds_zcbm = '00100001'")).toString().trimmed(),
                  theirs);
        EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_zl_gdzcb where fds_zckh = 'K5'")).toInt(), 1);
        EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_zcbm from tb_zl_gdzcb where fds_zckh = 'K5' and fds_zcmc = '空调'")).toString(),
                  c.ours ? QString::fromLatin1(c.ours) : QString());
        w->dw_2->replace(QStringLiteral("sqlpreview"), [] { return 0; });
        // What was typed stays on a refused card; the next case starts a new one.
        if (c.message) {
            EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zckh")), QStringLiteral("K5"));
            w->dw_2->dataStore()->resetUpdate();
        }
    }
}

} // namespace

namespace {

// The card as the sheet shows it: every label, one line or two, within its rectangle in its font,
// and no label or field over another, all within the card's control.
TEST_F(AssetSheetDb, TheCardShowsEachLabelWholeBesideItsFieldWithNothingOverlapping)
{
    addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ui::DwControl *dw = w->dw_2;
    const test::FormSight s = test::formSight(dw);
    EXPECT_TRUE(s.cut.isEmpty()) << s.cut.join(u' ').toStdString();
    EXPECT_TRUE(s.overlapping.isEmpty()) << s.overlapping.join(u' ').toStdString();
    QStringList tight;
    int twoLine = 0;
    for (const dw::DwObject &o : dw->dataStore()->layout().objects) {
        if (o.kind != u"text")
            continue;
        const QString text = dw->painter().property(o, u"text", 1).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        twoLine += text.contains(u'\n');
        const QRect r = dw->painter().objectRect(o, 1);
        const QRect need = QFontMetrics(dw->painter().objectFont(o, 1)).boundingRect(r.adjusted(1, 0, -1, 0),
                                                                                      Qt::AlignTop | Qt::TextWordWrap, text);
        // A one-line label is drawn centred on its field; two lines need their full height.
        if (need.width() > r.width() - 2 || (text.contains(u'\n') && need.height() > r.height()))
            tight << QStringLiteral("%1 needs %2x%3, has %4x%5").arg(o.name()).arg(need.width()).arg(need.height())
                         .arg(r.width()).arg(r.height());
    }
    EXPECT_EQ(twoLine, 6);
    EXPECT_TRUE(tight.isEmpty()) << tight.join(u'\n').toStdString();
    EXPECT_EQ(s.inSight.size(), 72) << s.inSight.join(u'\n').toStdString();
}

struct LetterCase {
    const char *name;
    const char *column;
};

class AssetCardLetterDb : public AssetsDb, public ::testing::WithParamInterface<LetterCase> {};

// Letters typed into an amount of a new card are refused without a word when the field is left, a
// masked amount's as a plain one's: the field keeps them and the keyboard, and the figure typed
// over them is what is stored.
TEST_P(AssetCardLetterDb, AreRefusedInTheFieldAndTheCorrectionTypedOverThemIsStored)
{
    const LetterCase &c = GetParam();
    const QString column = QString::fromLatin1(c.column);
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zckh"), QStringLiteral("K1"));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zcmc"), QStringLiteral("空调"));
    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_2"), 1, column));
    typeKeys(QStringLiteral("abc"));
    key(w, QString(), Qt::Key_Tab);
    processEvents();
    EXPECT_EQ(w->dw_2->getColumnName(), column) << "the field keeps the keyboard";
    auto *line = qobject_cast<QLineEdit *>(w->dw_2->editor());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), QStringLiteral("abc"));
    EXPECT_TRUE(w->dw_2->dataStore()->getItem(1, column).isNull());
    // The correction goes wherever the keyboard is, as the operator's keys would.
    key(w, QString(), Qt::Key_End);
    key(w, QString(), Qt::Key_Home, Qt::ShiftModifier);
    typeKeys(QStringLiteral("1234.5"));
    key(w, QString(), Qt::Key_Tab);
    processEvents();
    EXPECT_NE(w->dw_2->getColumnName(), column) << "the corrected field let the cursor go";
    save(w);
    EXPECT_EQ(money(QStringLiteral("select %1 from tb_zl_gdzcb where fds_zckh = 'K1'").arg(column)), QStringLiteral("1234.50"));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(AssetSheet, AssetCardLetterDb, ::testing::Values(
    LetterCase{"original", "fdn_dj"},
    LetterCase{"bookedMasked", "fdn_rzyz"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
