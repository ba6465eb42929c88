// The fee items and charge standards sheet as the operator reaches it from the main menu: a fee
// item and its two standards (a fixed amount and a formula) are typed in the editor it opens,
// come back into the pages, are opened again and deleted with their refusals; the import of
// standard amounts from a text file changes the standards of the chosen item only, and a failing
// line changes nothing.
#include "finlib/FeeFixture.h"
#include "reclib/FormSight.h"

#include "finlib/fees/w_cw_edit.h"
#include "finlib/fees/w_cw_sfxm.h"
#include "finlib/common/receivable_parents.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "reclib/roomfees/fee_rows.h"
#include "support/DeclaredSaves.h"
#include "support/TieOrders.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "syslib/settings/gstru_cs.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kRights = {QStringLiteral("02_01_01"), QStringLiteral("02_01_03"), QStringLiteral("02_01_05"),
                             QStringLiteral("02_01_08"), QStringLiteral("02_01_09")};

class FeeSheetDb : public FeeDb {
protected:
    // Three periodic items of the regular category, one for each order of a tie test.
    static constexpr const char *kTieItems[] = {"001001006", "001001007", "001001008"};
    void addTieItems()
    {
        for (const char *item : kTieItems)
            execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, "
                    "fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values (?, '001001', ?, '周期类', 0, 0, 0, 0, 0, 2, 0, 6, '元')",
                    {QString::fromLatin1(item), QStringLiteral("保安费") + QString::fromLatin1(item).right(1)});
    }
    void SetUp() override
    {
        FeeDb::SetUp();
        // The editor's save rebuilds the payment-notice view and logs its statement in the work folder.
        ASSERT_TRUE(work.isValid());
        gs_workpath = work.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        FeeDb::TearDown();
        gs_workpath.clear();
    }
    // The next editor the sheet opens is worked by `script`, which must leave it closed.
    void inEditor(std::function<void(w_cw_edit *)> script)
    {
        responder.onWindow(QStringLiteral("w_cw_edit"), [this, script](ui::Window *w) {
            ++editors;
            auto *e = dynamic_cast<w_cw_edit *>(w);
            ASSERT_TRUE(e);
            script(e);
            if (e->isOpen()) {
                ADD_FAILURE() << "the editor is still open";
                e->forceClose();
            }
        });
    }
    void typeField(ui::Window *w, const QString &column, const QString &text)
    {
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, column, text));
    }
    QTemporaryDir work;
    int editors = 0;
    w_cw_sfxm *openSheet(const QStringList &rights = kRights)
    {
        if (!login(rights))
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_收费项目设置")));
        processEvents();
        return dynamic_cast<w_cw_sfxm *>(frame->activeSheet());
    }
    ui::MenuItem *menuItem(w_cw_sfxm *w, const char *name) { return w->im_work->find(QString::fromLatin1(name)); }
    void choose(w_cw_sfxm *w, const char *dw, const QString &column, const QString &value)
    {
        auto *grid = control<ui::DwControl>(w, QString::fromLatin1(dw));
        const int row = rowOf(grid, column, value);
        ASSERT_GT(row, 0) << value.toStdString();
        ASSERT_TRUE(clickRow(w, QString::fromLatin1(dw), row, column == QLatin1String("fds_fybzbm") ? QStringLiteral("fds_fybzmc")
                                                                                                    : QStringLiteral("fds_ejfymc")));
        processEvents();
    }
    void pickPage(w_cw_sfxm *w, int page)
    {
        w->tab_1->selectTab(page);
        processEvents();
    }
};

TEST_F(FeeSheetDb, AFeeItemWithAFixedAndAFormulaStandardIsAddedChangedAndDeleted)
{
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("收费项目设置"));
    EXPECT_EQ(w->dw_1->rowCount(), 10);
    EXPECT_TRUE(w->tab_1->isPageVisible(w->tabpage_2));
    EXPECT_FALSE(menuItem(w, "m_operation_save")->visible());

    // A new fee item: the editor saves it into the grid.
    inEditor([&](w_cw_edit *e) {
        EXPECT_EQ(e->title(), QStringLiteral("收费项目设置"));
        e->dw_1->dataStore()->setItem(1, QStringLiteral("fds_yjfybm"), QStringLiteral("001001"));   // the category drop-down
        typeField(e, QStringLiteral("fds_ejfymc"), QStringLiteral("保安费"));
        ASSERT_TRUE(typeInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fylx"), QStringLiteral("周期类")));
        key(e, QString(), Qt::Key_Tab);
        processEvents();
        responder.answer(1, QStringLiteral("成功!"));
        ASSERT_TRUE(click(e, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(stored("select fds_ejfymc from tb_zl_ejfyb where fds_ejfybm = '001001006'"), QStringLiteral("保安费"));
    EXPECT_EQ(w->dw_1->rowCount(), 11);

    // Its standards page: no standard yet, the placeholder row, modify off.
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001001006"));
    EXPECT_EQ(w->dw_3->dataStore()->getItemString(w->dw_3->getRow(), QStringLiteral("fds_ejfybm")), QStringLiteral("001001006"));
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_fybzbm")), QStringLiteral("1"));
    EXPECT_FALSE(menuItem(w, "m_operation_modify")->enabled());
    EXPECT_TRUE(menuItem(w, "m_operation_add")->enabled());

    // A fixed amount and a formula standard, each typed in the editor.
    struct NewStandard { const char *code, *name; const char *formula; };
    const NewStandard standards[] = {
        {"00100100601", "固定标准", nullptr},
        {"00100100602", "面积标准", "如果 建筑面积 > 0 金额 = 建筑面积 * 1.5 | 如果 建筑面积 <= 0 金额 = 0"},
    };
    for (const NewStandard &st : standards) {
        SCOPED_TRACE(st.code);
        inEditor([&](w_cw_edit *e) {
            EXPECT_EQ(e->title(), QStringLiteral("收费标准设置"));
            EXPECT_EQ(e->dw_1->dataStore()->getItemString(1, QStringLiteral("fds_ejfybm")), QStringLiteral("001001006"));
            typeField(e, QStringLiteral("fds_fybzmc"), QString::fromUtf8(st.name));
            if (!st.formula) {
                typeField(e, QStringLiteral("fdn_qfje"), QStringLiteral("120"));
            } else {
                ASSERT_TRUE(typeInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fdb_sffs"), QStringLiteral("公式定义")));
                key(e, QString(), Qt::Key_Tab);
                processEvents();
                // As the formula editor writes it.
                e->dw_1->dataStore()->setItem(1, QStringLiteral("fds_qfgs"), QString::fromUtf8(st.formula));
            }
            ASSERT_TRUE(click(e, QStringLiteral("cb_1")));
        });
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        processEvents();
        EXPECT_EQ(stored("select fds_fybzmc from tb_zl_fybzb where fds_fybzbm = ?", {QString::fromLatin1(st.code)}),
                  QString::fromUtf8(st.name));
    }
    EXPECT_EQ(stored("select fdn_qfje from tb_zl_fybzb where fds_fybzbm = '00100100601'").toDouble(), 120);
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(rowOf(w->dw_2, QStringLiteral("fds_fybzbm"), QStringLiteral("1")), 0);
    EXPECT_EQ(w->dw_4->dataStore()->rowCount(), 2);
    EXPECT_EQ(w->dw_4->describe(QStringLiteral("b_gs.visible")), QStringLiteral("0"));
    // The form names the new item, not its code.
    EXPECT_EQ(w->dw_4->describe(QStringLiteral("Evaluate('LookUpDisplay(fds_ejfybm)', 1)")), QStringLiteral("保安费"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_cw_sfxm_standards.png")).isEmpty());

    // Changed in the editor: the grid shows the row read again; the edit toggle ends off.
    choose(w, "dw_2", QStringLiteral("fds_fybzbm"), QStringLiteral("00100100601"));
    inEditor([&](w_cw_edit *e) {
        EXPECT_EQ(e->dw_1->dataStore()->getItemString(1, QStringLiteral("fds_fybzbm")), QStringLiteral("00100100601"));
        typeField(e, QStringLiteral("fdn_qfje"), QStringLiteral("150"));
        ASSERT_TRUE(click(e, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    EXPECT_EQ(editors, 4);
    EXPECT_FALSE(menuItem(w, "m_operation_modify")->checked());
    EXPECT_EQ(Decimal::fromVariant(w->dw_2->dataStore()->getItem(w->dw_2->getRow(), QStringLiteral("fdn_qfje"))), Decimal(150));

    // The formula standard deleted: No keeps it; Yes marks it and takes it off the rooms.
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je) "
            "values ('D1', '001001001001', '001001006', '00100100602', 0)");
    choose(w, "dw_2", QStringLiteral("fds_fybzbm"), QStringLiteral("00100100602"));
    responder.answer(2, QStringLiteral("真的要删除此收费标准码?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_fybzb where fds_fybzbm = '00100100602'"), QStringLiteral("0"));
    responder.answer(1, QStringLiteral("真的要删除此收费标准码?")).answer(1, QStringLiteral("删除成功...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    processEvents();
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_fybzb where fds_fybzbm = '00100100602'"), QStringLiteral("1"));
    EXPECT_EQ(stored("select count(*) from tb_zl_fcfyb where fds_fybzbm = '00100100602'"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_2->rowCount(), 1);

    // An initial standard stays.
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_fybzbm")), QStringLiteral("00100100401"));
    responder.answer(1, QStringLiteral("初始数据不能删除...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));

    // The fee item page: the refusals, then the delete.
    pickPage(w, 1);
    EXPECT_FALSE(shot(frame, QStringLiteral("w_cw_sfxm_items.png")).isEmpty());
    choose(w, "dw_1", QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
    EXPECT_FALSE(menuItem(w, "m_operation_del")->enabled());
    responder.answer(1, QStringLiteral("初始数据不能删除...!"));
    w->dw_1->trigger(QStringLiteral("ue_action_del"));
    choose(w, "dw_1", QStringLiteral("fds_ejfybm"), QStringLiteral("001001006"));
    EXPECT_TRUE(menuItem(w, "m_operation_del")->enabled());
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_ejfybm) values ('0012026120100001', '001001006')");
    responder.answer(1, QStringLiteral("该收费项目已经有应收款存在，不能删除！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    // Receipt lines are looked at first.
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_ejfybm) values ('00120261201000101', '001001006')");
    responder.answer(1, QStringLiteral("该收费项目已经有收款存在，不能删除！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    execute("delete from tb_cw_skmx");
    execute("delete from tb_cw_ysmxb");
    execute("insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_zdlx) values ('保安用量', '001001006', '2')");
    responder.answer(2, QStringLiteral("真的要删除此收费项目码?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_ejfyb where fds_ejfybm = '001001006'"), QStringLiteral("0"));
    responder.answer(1, QStringLiteral("真的要删除此收费项目码?")).answer(1, QStringLiteral("删除成功...!1"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    processEvents();
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_ejfyb where fds_ejfybm = '001001006'"), QStringLiteral("1"));
    EXPECT_EQ(stored("select count(*) from tb_zl_gszdb where fds_zde = '001001006'"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_zl_fcfyb where fds_ejfybm = '001001006'"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_zl_fybzb where fds_ejfybm = '001001006'"), QStringLiteral("2"));
    EXPECT_EQ(rowOf(w->dw_1, QStringLiteral("fds_ejfybm"), QStringLiteral("001001006")), 0);
    EXPECT_EQ(rowOf(w->dw_3, QStringLiteral("fds_ejfybm"), QStringLiteral("001001006")), 0);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    processEvents();
    EXPECT_EQ(rowOf(w->dw_1, QStringLiteral("fds_ejfybm"), QStringLiteral("001001006")), 0);
    EXPECT_EQ(responder.pending(), 0);
}

// The question stands outside the delete's transaction: another workstation writes meanwhile without
// waiting, and a receivable of the item written then still keeps the item, told after the rollback.
TEST_F(FeeSheetDb, AFeeItemDeleteAsksBeforeItsTransactionAndCountsAgainInside)
{
    execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, "
            "fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('001001006', '001001', '保安费', '周期类', 0, 0, 0, 0, 0, 2, 0, 6, '元')");
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 1);
    choose(w, "dw_1", QStringLiteral("fds_ejfybm"), QStringLiteral("001001006"));
    long otherWrite = -2;
    responder.answer(1, QStringLiteral("真的要删除此收费项目码?"), [&] {
        otherWrite = reader().execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_ejfybm) values (?, ?)"),
                                      {QStringLiteral("0012026120100001"), QStringLiteral("001001006")});
    });
    responder.answer(1, QStringLiteral("该收费项目已经有应收款存在，不能删除！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    processEvents();
    EXPECT_EQ(otherWrite, 0) << reader().SQLErrText.toStdString();
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_ejfyb where fds_ejfybm = '001001006'"), QStringLiteral("0"));
    EXPECT_GT(rowOf(w->dw_1, QStringLiteral("fds_ejfybm"), QStringLiteral("001001006")), 0);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(responder.pending(), 0);
}

// The editor saving under a fee item that another workstation deleted after the editor opened:
// the item itself changed, or a new standard of it. The refusal after the rollback, the editor
// left open with what was typed, and nothing stored.
TEST_F(FeeSheetDb, TheEditorsSaveUnderAFeeItemDeletedMeanwhileStoresNothing)
{
    addTieItems();
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    struct Case {
        const char *name;
        int page;
        const char *grid;
        const char *menu;
        const char *item;
        const char *column;   // what is typed in the editor
        const char *typed;
        const char *unchanged;   // what the other workstation's delete leaves, read after the refusal
        const char *expected;
    };
    const Case cases[] = {
        {"the item itself, renamed", 1, "dw_1", "m_operation_modify", "001001006", "fds_ejfymc", "改名保安费",
         "select fds_ejfymc || '|' || fdb_scbs from tb_zl_ejfyb where fds_ejfybm = '001001006'", "保安费6|1"},
        {"a new standard of the item", 2, "dw_3", "m_operation_add", "001001007", "fds_fybzmc", "新标准",
         "select count(*) from tb_zl_fybzb where fds_ejfybm = '001001007'", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = QString::fromLatin1(c.item);
        pickPage(w, c.page);
        choose(w, c.grid, QStringLiteral("fds_ejfybm"), item);
        bool refused = false;
        inEditor([&](w_cw_edit *e) {
            typeField(e, QString::fromLatin1(c.column), QString::fromUtf8(c.typed));
            if (c.page == 2)
                typeField(e, QStringLiteral("fdn_qfje"), QStringLiteral("80"));
            // The fee item's delete, committed on the other workstation before this save.
            std::unique_ptr<Transaction> other = secondConnection();
            ASSERT_EQ(saveRetrying(*other,
                                   [&] {
                                       return other->execute(QStringLiteral("update tb_zl_ejfyb set fdb_scbs = 1 where fds_ejfybm = ?"), {item}) == 0
                                              && other->execute(QStringLiteral("delete from tb_zl_gszdb where fds_zde = ?"), {item}) == 0;
                                   }),
                      0);
            responder.answer(1, QStringLiteral("该收费项目已被其他操作员删除（或修改），不能保存！"));
            ASSERT_TRUE(click(e, QStringLiteral("cb_1")));
            refused = e->isOpen();
            EXPECT_EQ(e->dw_1->dataStore()->getItemString(1, QString::fromLatin1(c.column)), QString::fromUtf8(c.typed));
            EXPECT_FALSE(sqlca().inTransaction());
            e->forceClose();
        });
        ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(c.menu)));
        processEvents();
        EXPECT_TRUE(refused);
        EXPECT_EQ(stored(c.unchanged), QString::fromUtf8(c.expected));
        EXPECT_EQ(stored("select count(*) from tb_zl_gszdb where fds_zde = ?", {item}), QStringLiteral("0"));
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(FeeSheetDb, TheStandardFormNamesAShippedStandardsItem)
{
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    for (const char *item : {"001001004", "001002001"}) {
        choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QString::fromLatin1(item));
        EXPECT_EQ(w->dw_4->describe(QStringLiteral("Evaluate('LookUpDisplay(fds_ejfybm)', 1)")),
                  w->dw_3->dataStore()->getItemString(w->dw_3->getRow(), QStringLiteral("fds_ejfymc")));
    }
    EXPECT_EQ(w->dw_4->describe(QStringLiteral("Evaluate('LookUpDisplay(fds_ejfybm)', 1)")), QStringLiteral("水费"));
}

TEST_F(FeeSheetDb, TheStandardPageCutsNoColumnOrCaption)
{
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    // The item list shows the whole name; its other columns lie wholly beyond the edge.
    EXPECT_EQ(formSight(w->dw_3).cut, QStringList());
    auto *usage = control<QCheckBox>(w, QStringLiteral("cbx_1"));
    EXPECT_LE(usage->sizeHint().width(), usage->width());
    EXPECT_FALSE(usage->geometry().intersects(w->cb_1->geometry()));
}

TEST_F(FeeSheetDb, ACategoryAddedFromTheEditorsButtonIsOfferedInTheSheetsGridToo)
{
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    const auto offered = [](ui::DwControl *dw) {
        dw::DataStore *child = nullptr;
        QStringList out;
        if (dw->dataStore()->getChild(QStringLiteral("fds_yjfybm"), child) == 1 && child)
            for (int r = 1; r <= child->rowCount(); ++r)
                out << child->getItemString(r, QStringLiteral("fds_yjfymc")).trimmed();
        return out;
    };
    EXPECT_FALSE(offered(w->dw_1).contains(QStringLiteral("代收费用")));
    inEditor([&](w_cw_edit *e) {
        // The category window stores a category meanwhile.
        responder.onWindow(QStringLiteral("w_xs_yjfywh"), [this](ui::Window *c) {
            execute("insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('001099', '代收费用', 0, 0)");
            click(c, QStringLiteral("cb_2"));
        });
        EXPECT_EQ(e->dw_1->pressButton(QStringLiteral("b_yjfy"), 1), 1);
        EXPECT_TRUE(offered(e->dw_1).contains(QStringLiteral("代收费用")));
        // A new fee item closed untouched asks nothing.
        ASSERT_TRUE(click(e, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_EQ(editors, 1);
    EXPECT_TRUE(offered(w->dw_1).contains(QStringLiteral("代收费用")));
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(FeeSheetDb, AStandardEditorAsksOnCloseAlsoUntouched)
{
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001002001"));
    // The water standard and a new one of water, closed untouched and closed after a typed name:
    // the flag set at open and the item the sheet gave count as changes, so each asks (answered
    // No) and nothing is stored.
    struct Close { const char *name; const char *menu; bool typed; };
    const Close closes[] = {{"shipped untouched", "m_operation_modify", false}, {"new untouched", "m_operation_add", false},
                            {"shipped typed", "m_operation_modify", true}, {"new typed", "m_operation_add", true}};
    for (const Close &c : closes) {
        SCOPED_TRACE(c.name);
        choose(w, "dw_2", QStringLiteral("fds_fybzbm"), QStringLiteral("00100200101"));
        inEditor([&](w_cw_edit *e) {
            if (c.typed)
                typeField(e, QStringLiteral("fds_fybzmc"), QStringLiteral("阶梯水价"));
            responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
            ASSERT_TRUE(click(e, QStringLiteral("cb_2")));
        });
        ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(c.menu)));
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messages().size(), 1);
        responder.clear();
    }
    EXPECT_EQ(editors, 4);
    EXPECT_EQ(stored("select count(*) from tb_zl_fybzb where fds_ejfybm = '001002001'"), QStringLiteral("1"));
    EXPECT_EQ(stored("select fds_fybzmc from tb_zl_fybzb where fds_fybzbm = '00100200101'"), QStringLiteral("水费标准"));
}

// Letters in the amount of a standard are dropped without a word: the editor puts the stored
// amount back, and nothing is changed.
TEST_F(FeeSheetDb, LettersInAStandardsAmountArePutBackWithoutAWord)
{
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001002001"));
    choose(w, "dw_2", QStringLiteral("fds_fybzbm"), QStringLiteral("00100200101"));
    const QString before = stored("select fdn_qfje from tb_zl_fybzb where fds_fybzbm = '00100200101'");
    inEditor([&](w_cw_edit *e) {
        const QVariant shown = e->dw_1->dataStore()->getItem(1, QStringLiteral("fdn_qfje"));
        typeField(e, QStringLiteral("fdn_qfje"), QStringLiteral("abc"));
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(e->dw_1->dataStore()->getItem(1, QStringLiteral("fdn_qfje")), shown);
        EXPECT_EQ(cellText(e, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_qfje")).toDouble(), shown.toDouble()) << "the stored amount shows again";
        responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(click(e, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fdn_qfje from tb_zl_fybzb where fds_fybzbm = '00100200101'"), before);
}

// Letters typed and 保存 pressed: the amount is put back without a word while the button takes the
// keyboard; the operator types the correction into 交纳金额 and saves, and that is what is stored.
TEST_F(FeeSheetDb, AStandardsAmountCorrectedAfterItsRefusalIsTheOneSaved)
{
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001002001"));
    choose(w, "dw_2", QStringLiteral("fds_fybzbm"), QStringLiteral("00100200101"));
    const QString before = stored("select fdn_qfje from tb_zl_fybzb where fds_fybzbm = '00100200101'");
    inEditor([&](w_cw_edit *e) {
        auto *dw = control<ui::DwControl>(e, QStringLiteral("dw_1"));
        const QString shown = cellText(e, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_qfje"));
        ASSERT_TRUE(typeInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_qfje"), QStringLiteral("abc")));
        auto *save = control<QPushButton>(e, QStringLiteral("cb_1"));
        ASSERT_TRUE(save && save->isEnabled());
        QTest::mousePress(save, Qt::LeftButton);
        processEvents();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cellText(e, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_qfje")), shown) << "the stored amount shows again";
        // The press is taken back off the button; the keyboard goes back to the amount.
        save->setDown(false);
        ASSERT_TRUE(typeInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_qfje"), QStringLiteral("0.55")));
        QWidget *f = QApplication::focusWidget();
        ASSERT_TRUE(f && dw->editor() && (f == dw->editor() || dw->editor()->isAncestorOf(f))) << "the keyboard is in 交纳金额";
        QTest::mouseClick(save, Qt::LeftButton);
        processEvents();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(e->isOpen()) << "the save closes the editor";
        if (e->isOpen()) {
            responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
            ASSERT_TRUE(click(e, QStringLiteral("cb_2")));
        }
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_NE(before, QStringLiteral("0.5500"));
    EXPECT_EQ(stored("select fdn_qfje from tb_zl_fybzb where fds_fybzbm = '00100200101'"), QStringLiteral("0.5500"));
}

TEST_F(FeeSheetDb, AnOperatorWithoutTheStandardRightSeesTheFeeItemPageOnly)
{
    w_cw_sfxm *w = openSheet({QStringLiteral("02_01_01"), QStringLiteral("02_01_08")});
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->tab_1->isPageVisible(w->tabpage_1));
    EXPECT_FALSE(w->tab_1->isPageVisible(w->tabpage_2));
    EXPECT_EQ(w->dw_1->rowCount(), 10);
}

// The page rights of an operator who is not the super user, one fresh database each.
struct PageRights { const char *name; QStringList rights; bool items, standards; int page; };

class SheetRightsDb : public FeeSheetDb, public ::testing::WithParamInterface<PageRights> {};

TEST_P(SheetRightsDb, ThePagesFollowTheOperatorsPageRights)
{
    const PageRights &c = GetParam();
    w_cw_sfxm *w = openSheet(c.rights);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tab_1->isPageVisible(w->tabpage_1), c.items);
    EXPECT_EQ(w->tab_1->isPageVisible(w->tabpage_2), c.standards);
    EXPECT_EQ(w->ii_index, c.page);
    // The standard page alone still lists the fee items to choose from.
    EXPECT_EQ(w->dw_3->rowCount(), c.page == 0 ? 0 : 10);
    // Without a page the sheet's add opens no editor.
    if (c.page == 0) {
        inEditor([](w_cw_edit *e) { e->forceClose(); });
        w->trigger(QStringLiteral("ue_action_new"));
        processEvents();
        EXPECT_EQ(editors, 0);
        responder.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rights, SheetRightsDb,
    ::testing::Values(PageRights{"StandardRightOnly", {QStringLiteral("02_01_01"), QStringLiteral("02_01_09")}, false, true, 2},
                      PageRights{"NeitherRight", {QStringLiteral("02_01_01")}, false, false, 0}),
    [](const ::testing::TestParamInfo<PageRights> &info) { return std::string(info.param.name); });

TEST_F(FeeSheetDb, AStandardDeleteThatFailsKeepsTheRoomsThatPayIt)
{
    execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_csbs, fdb_scbs) "
            "values ('00100100402', '001001004', '临时标准', 0, 5, 0, 0)");
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je) "
            "values ('D1', '001001001001', '001001004', '00100100402', 5)");
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
    choose(w, "dw_2", QStringLiteral("fds_fybzbm"), QStringLiteral("00100100402"));
    // Another workstation takes the standard away meanwhile: its mark cannot be set.
    execute("delete from tb_zl_fybzb where fds_fybzbm = '00100100402'");
    responder.answer(1, QStringLiteral("真的要删除此收费标准码?")).answer(1, QStringLiteral("删除失败...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select count(*) from tb_zl_fcfyb where fds_fybzbm = '00100100402'"), QStringLiteral("1"));
}

// The import: tariff lists as a spreadsheet saves them, each line with its own cells only.
class AmountImportDb : public FeeSheetDb {
protected:
    QString file(const QStringList &lines)
    {
        const QString path = m_dir.filePath(QStringLiteral("amounts%1.txt").arg(++m_files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString &line : lines)
            f.write(line.toUtf8() + "\r\n");
        return path;
    }
    // As stored, at the column's four places.
    QString amount(const char *code)
    {
        return Decimal::fromVariant(reader().selectValue("select fdn_qfje from tb_zl_fybzb where fds_fybzbm = ?",
                                                     {QString::fromLatin1(code)}))
            .value_or(Decimal(-1))
            .toString(4);
    }
    void run(w_cw_sfxm *w, const QString &path, const QString &answerText)
    {
        responder.answerFile(path);
        if (!answerText.isEmpty())
            responder.answer(1, answerText);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        processEvents();
    }
    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(AmountImportDb, OnlyTheNamedStandardsOfTheChosenItemChange)
{
    // Water: its initial standard and a second one; electricity has a standard of the same name,
    // and water a deleted one of that name.
    execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_csbs, fdb_scbs) "
            "values ('00100200102', '001002001', '阶梯二', 0, 1, 0, 0)");
    execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_csbs, fdb_scbs) "
            "values ('00100200103', '001002001', '阶梯二', 0, 1, 0, 1)");
    execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_csbs, fdb_scbs) "
            "values ('00100200202', '001002002', '阶梯二', 0, 1, 0, 0)");
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001002001"));

    // The name column may stand right of the price; other columns are ignored; an empty price,
    // a line without a name and a name of no standard change nothing.
    run(w, file({QStringLiteral("单价\t备注\t 标准名称 "), QStringLiteral("2.5\t\t水费标准"), QStringLiteral("0.5885\tx\t阶梯二"),
                 QStringLiteral("\t\t电费标准"), QStringLiteral("9\t\t没有此标准"), QStringLiteral("6")}),
        QStringLiteral("读取更新成功！"));
    EXPECT_EQ(amount("00100200101"), QStringLiteral("2.5000"));
    EXPECT_EQ(amount("00100200102"), QStringLiteral("0.5885"));
    EXPECT_EQ(amount("00100200103"), QStringLiteral("1.0000"));
    EXPECT_EQ(amount("00100200202"), QStringLiteral("1.0000"));

    // A price that is no number: nothing of the file is written, and the line is named.
    run(w, file({QStringLiteral("标准名称\t单价"), QStringLiteral("水费标准\t4"), QStringLiteral("阶梯二\tabc")}),
        QStringLiteral("阶梯二 'abc'"));
    EXPECT_EQ(amount("00100200101"), QStringLiteral("2.5000"));
    EXPECT_EQ(amount("00100200102"), QStringLiteral("0.5885"));
    // A line the import refuses (more than the 30 cells a line may hold): nothing written either.
    run(w, file({QStringLiteral("标准名称\t单价"), QStringLiteral("水费标准\t4") + QString(29, QLatin1Char('\t'))}),
        QStringLiteral("读取失败！"));
    EXPECT_EQ(amount("00100200101"), QStringLiteral("2.5000"));
    // Checked, the file needs the column of amounts: without it nothing happens, with no word.
    control<QCheckBox>(w, QStringLiteral("cbx_1"))->setChecked(true);
    run(w, file({QStringLiteral("标准名称\t单价"), QStringLiteral("水费标准\t7")}), QString());
    EXPECT_EQ(amount("00100200101"), QStringLiteral("2.5000"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(AmountImportDb, AnAmountIsSharedOverTheMonthsUsage)
{
    // Project 001001 is in month 202612; its room used 250 of water that month under the standard.
    execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202612')");
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je) "
            "values ('D1', '001001001001', '001002001', '00100200101', 0)");
    execute("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_sjyl) "
            "values ('00120261201000', '001001001001', '001002001', '202612', 200)");
    execute("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_sjyl) "
            "values ('00120261201001', '001001001001', '001002001', '202612', 50)");
    // A reading of another month does not count.
    execute("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_sjyl) "
            "values ('00120261101000', '001001001001', '001002001', '202611', 750)");
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001002001"));
    control<QCheckBox>(w, QStringLiteral("cbx_1"))->setChecked(true);
    run(w, file({QStringLiteral("标准名称\t金额"), QStringLiteral("水费标准\t1000")}), QStringLiteral("读取更新成功！"));
    EXPECT_EQ(amount("00100200101"), QStringLiteral("4.0000"));
    // Another item of the same name and standard name shares the amount over its own usage.
    execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdb_csbs, fdb_scbs) "
            "values ('001002004', '001002', '水费', '走表类', 0, 0)");
    execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_csbs, fdb_scbs) "
            "values ('00100200401', '001002004', '水费标准', 0, 1, 0, 0)");
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je) "
            "values ('D2', '001001001001', '001002004', '00100200401', 0)");
    execute("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_sjyl) "
            "values ('00120261201002', '001001001001', '001002004', '202612', 100)");
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    processEvents();
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001002004"));
    run(w, file({QStringLiteral("标准名称\t金额"), QStringLiteral("水费标准\t1000")}), QStringLiteral("读取更新成功！"));
    EXPECT_EQ(amount("00100200401"), QStringLiteral("10.0000"));
    EXPECT_EQ(amount("00100200101"), QStringLiteral("4.0000"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

// A receivable written for a fee item (through the periodic generation's hold of its parents) and
// the item's delete on two workstations, in the three orders: never a receivable of a deleted item.
TEST_F(FeeSheetDb, AReceivableAndTheFeeItemsDeleteNeverLeaveAnOrphanInAnyOrder)
{
    addTieItems();
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 1);
    int i = 0;
    for (const TieOrder order : kTieOrders) {
        SCOPED_TRACE(tieOrderName(order));
        const QString item = QString::fromLatin1(kTieItems[i]);
        const QString receivable = QStringLiteral("00120261201000%1").arg(++i, 2, 10, QLatin1Char('0'));
        ReceivableParents here = ReceivableParents::Failed;
        const auto writeReceivable = [&](Transaction &t, ReceivableParents &held) {
            held = holdReceivableParents(t, {item}, {});
            return held == ReceivableParents::Live
                   && t.execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_ejfybm, fdn_ysje) values (?, ?, 300)"), {receivable, item}) == 0;
        };
        const TieSide save{[&] { EXPECT_EQ(saveRetrying(db(), [&] { return writeReceivable(db(), here); }), -1); },
                           [&](Transaction &t) {
                               ReceivableParents held;
                               return writeReceivable(t, held);
                           }};
        const TieSide del{[&] {
                              choose(w, "dw_1", QStringLiteral("fds_ejfybm"), item);
                              responder.answer(1, QStringLiteral("真的要删除此收费项目码?"))
                                  .answer(1, QStringLiteral("该收费项目已经有应收款存在，不能删除！"));
                              ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
                              processEvents();
                          },
                          [&](Transaction &t) {
                              return lockAndCount(t, ParentRow{QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm = ?"), {item}},
                                                  QStringLiteral("select count(*) from tb_cw_ysmxb where fds_ejfybm = ?"), {item})
                                         == 0
                                     && t.execute(QStringLiteral("update tb_zl_ejfyb set fdb_scbs = 1 where fds_ejfybm = ?"), {item}) == 0;
                          }};
        std::unique_ptr<Transaction> other = secondConnection();
        EXPECT_EQ(runTie(order, *other, save, del), 0);
        const QString state = stored(QStringLiteral("select fdb_scbs from tb_zl_ejfyb where fds_ejfybm = ?"), {item});
        const QString receivables = stored(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_ejfybm = ?"), {item});
        if (tieSaveWins(order)) {
            EXPECT_EQ(state + receivables, QStringLiteral("01"));
        } else {
            EXPECT_EQ(here, ReceivableParents::ItemGone);
            EXPECT_EQ(receivableParentGone(here), QStringLiteral("收费项目已被其他操作员删除（或修改），不能保存！"));
            EXPECT_EQ(state + receivables, QStringLiteral("10"));
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }
}

// A room's fee row written for a fee item (as the room fee sheet and its chooser write them) and the
// item's delete, which takes the item's room fee rows with it, on two workstations in the
// three orders: never a room fee row of a deleted item.
TEST_F(FeeSheetDb, ARoomFeeRowAndTheFeeItemsDeleteNeverLeaveAnOrphanInAnyOrder)
{
    addTieItems();
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fdb_scbs) values ('009009009001', '901', '001001', 0)");
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 1);
    int i = 0;
    for (const TieOrder order : kTieOrders) {
        SCOPED_TRACE(tieOrderName(order));
        const QString item = QString::fromLatin1(kTieItems[i++]);
        QString gone;
        const auto write = [&](Transaction &t, Parent &held) {
            const bool written =
                write_fee_rows(t, {fee_row{QStringLiteral("009009009001"), item, QString(), QString(), Decimal(30)}}, gone);
            held = written ? Parent::Live : gone.isEmpty() ? Parent::Failed : Parent::Gone;
            return written;
        };
        Parent here = Parent::Failed;
        const TieSide save = heldSave(db(), write, here);
        const TieSide del{[&] {
                              choose(w, "dw_1", QStringLiteral("fds_ejfybm"), item);
                              responder.answer(1, QStringLiteral("真的要删除此收费项目码?")).answer(1, QStringLiteral("删除成功...!1"));
                              ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
                              processEvents();
                          },
                          deletingGuarded(ParentRow{QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm = ?"), {item}},
                                          QStringLiteral("select count(*) from tb_cw_ysmxb where fds_ejfybm = ?"),
                                          {QStringLiteral("delete from tb_zl_fcfyb where fds_ejfybm = ?"),
                                           QStringLiteral("update tb_zl_ejfyb set fdb_scbs = 1 where fds_ejfybm = ?")},
                                          {item})};
        std::unique_ptr<Transaction> other = secondConnection();
        EXPECT_EQ(runTie(order, *other, save, del), 0) << other->SQLErrText.toStdString();
        // Whoever came first, the item is deleted and no room pays it.
        EXPECT_EQ(stored(QStringLiteral("select fdb_scbs from tb_zl_ejfyb where fds_ejfybm = ?"), {item}), QStringLiteral("1"));
        EXPECT_EQ(stored(QStringLiteral("select count(*) from tb_zl_fcfyb where fds_ejfybm = ?"), {item}), QStringLiteral("0"));
        if (!tieSaveWins(order)) {
            EXPECT_EQ(here, Parent::Gone);
            EXPECT_EQ(gone, QStringLiteral("该收费项目已被其他操作员删除（或修改），不能保存！"));
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }
}

// A room's fee row written under a charge standard and the standard's delete, which takes the
// standard's room fee rows with it, on two workstations in the three orders: never a room fee row
// under a deleted standard.
TEST_F(FeeSheetDb, ARoomFeeRowAndTheStandardsDeleteNeverLeaveAnOrphanInAnyOrder)
{
    addTieItems();
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fdb_scbs) values ('009009009001', '901', '001001', 0)");
    for (const char *item : kTieItems)
        execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_csbs, fdb_scbs) "
                "values (?, ?, '标准', 0, 30, 0, 0)",
                {QString::fromLatin1(item) + QStringLiteral("01"), QString::fromLatin1(item)});
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    int i = 0;
    for (const TieOrder order : kTieOrders) {
        SCOPED_TRACE(tieOrderName(order));
        const QString item = QString::fromLatin1(kTieItems[i++]);
        const QString standard = item + QStringLiteral("01");
        QString gone;
        const auto write = [&](Transaction &t, Parent &held) {
            const bool written =
                write_fee_rows(t, {fee_row{QStringLiteral("009009009001"), item, standard, QString(), Decimal(30)}}, gone);
            held = written ? Parent::Live : gone.isEmpty() ? Parent::Failed : Parent::Gone;
            return written;
        };
        Parent here = Parent::Failed;
        const TieSide save{[&] {
                               // Refused by the standard's tie, told in its own text.
                               responder.answer(1, QStringLiteral("收费标准已被其他操作员删除（或修改），不能保存！"));
                               EXPECT_EQ(saveRetrying(db(), [&] { return write(db(), here); }), -1);
                           },
                           [&](Transaction &t) {
                               Parent held = Parent::Failed;
                               return write(t, held);
                           }};
        const TieSide del{[&] {
                              choose(w, "dw_3", QStringLiteral("fds_ejfybm"), item);
                              choose(w, "dw_2", QStringLiteral("fds_fybzbm"), standard);
                              responder.answer(1, QStringLiteral("真的要删除此收费标准码?")).answer(1, QStringLiteral("删除成功...!"));
                              ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
                              processEvents();
                          },
                          deletingGuarded(ParentRow{QStringLiteral("tb_zl_fybzb"), QStringLiteral("fds_fybzbm = ?"), {standard}}, QString(),
                                          {QStringLiteral("delete from tb_zl_fcfyb where fds_fybzbm = ?"),
                                           QStringLiteral("update tb_zl_fybzb set fdb_scbs = 1 where fds_fybzbm = ?")},
                                          {standard})};
        std::unique_ptr<Transaction> other = secondConnection();
        EXPECT_EQ(runTie(order, *other, save, del), 0) << other->SQLErrText.toStdString();
        // Whoever came first, the standard is deleted and no room pays by it.
        EXPECT_EQ(stored(QStringLiteral("select fdb_scbs from tb_zl_fybzb where fds_fybzbm = ?"), {standard}), QStringLiteral("1"));
        EXPECT_EQ(stored(QStringLiteral("select count(*) from tb_zl_fcfyb where fds_fybzbm = ?"), {standard}), QStringLiteral("0"));
        if (!tieSaveWins(order)) {
            EXPECT_EQ(here, Parent::Failed);
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }
}

// A room fee row another workstation stores while the delete's question stands is taken with the
// standard: the question does not depend on the rows, so it is not asked again.
TEST_F(FeeSheetDb, ARoomFeeRowStoredDuringTheStandardsQuestionGoesWithIt)
{
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fdb_scbs) values ('009009009001', '901', '001001', 0)");
    execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_csbs, fdb_scbs) "
            "values ('00100100402', '001001004', '临时标准', 0, 5, 0, 0)");
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
    choose(w, "dw_2", QStringLiteral("fds_fybzbm"), QStringLiteral("00100100402"));
    std::unique_ptr<Transaction> other = secondConnection();
    responder
        .answer(1, QStringLiteral("真的要删除此收费标准码?"),
                [&] {
                    QString gone;
                    EXPECT_EQ(saveRetrying(*other, [&] {
                                  return write_fee_rows(*other,
                                                        {fee_row{QStringLiteral("009009009001"), QStringLiteral("001001004"),
                                                                 QStringLiteral("00100100402"), QString(), Decimal(5)}},
                                                        gone);
                              }),
                              0);
                })
        .answer(1, QStringLiteral("删除成功...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_fybzb where fds_fybzbm = '00100100402'"), QStringLiteral("1"));
    EXPECT_EQ(stored("select count(*) from tb_zl_fcfyb where fds_fybzbm = '00100100402'"), QStringLiteral("0"));
}

namespace {

// The editor's rights: the sheet's two pages and its 增加记录, the right the editor's save reads.
const QStringList kAddRights = {QStringLiteral("02_01_03"), QStringLiteral("02_01_08"), QStringLiteral("02_01_09")};

} // namespace

TEST_F(FeeSheetDb, DeclaredSave_w_cw_edit)
{
    w_cw_sfxm *w = openSheet(kAddRights);
    ASSERT_TRUE(w);
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_cw_edit"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_cw_edit"), inside);
                               ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
                           },
                       .type =
                           [this](ui::Window *e) {
                               typeField(e, QStringLiteral("fds_fybzmc"), QStringLiteral("固定标准"));
                               typeField(e, QStringLiteral("fdn_qfje"), QStringLiteral("120"));
                           },
                       // The item's standards and the new one's amount; the shipped standard is the only one.
                       .stored =
                           [this] {
                               const auto amount = Decimal::fromVariant(
                                   reader().selectValue(QStringLiteral("select fdn_qfje from tb_zl_fybzb where fds_fybzbm = '00100100402'")));
                               return stored("select count(*) from tb_zl_fybzb where fds_ejfybm = '001001004'") + QLatin1Char('|')
                                      + (amount ? amount->toString(2) : QStringLiteral("-"));
                           },
                       .before = QStringLiteral("1|-"),
                       .after = QStringLiteral("2|120.00"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("02_01_03"),
                       .question = QStringLiteral("数据已更改,是否保存?")});
    // The saved standard came back into the page's grid.
    EXPECT_GT(rowOf(w->dw_2, QStringLiteral("fds_fybzbm"), QStringLiteral("00100100402")), 0);
}

TEST_F(FeeSheetDb, DeclaredSave_w_xs_yjfywh)
{
    w_cw_sfxm *w = openSheet(kAddRights);
    ASSERT_TRUE(w);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_xs_yjfywh"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               // From a new fee item's category button; the item closed untouched.
                               responder.onWindow(QStringLiteral("w_cw_edit"), [&](ui::Window *e) {
                                   responder.onWindow(QStringLiteral("w_xs_yjfywh"), inside);
                                   EXPECT_EQ(static_cast<w_cw_edit *>(e)->dw_1->pressButton(QStringLiteral("b_yjfy"), 1), 1);
                                   ASSERT_TRUE(click(e, QStringLiteral("cb_2")));
                               });
                               ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
                           },
                       .type =
                           [](ui::Window *c) {
                               ASSERT_TRUE(click(c, QStringLiteral("cb_4")));
                               const int row = control<ui::DwControl>(c, QStringLiteral("dw_1"))->rowCount();
                               ASSERT_TRUE(enterInCell(c, QStringLiteral("dw_1"), row, QStringLiteral("fds_yjfymc"), QStringLiteral("代收费用")));
                           },
                       // The shipped categories of business point 001 end at 001005.
                       .stored =
                           [this] {
                               return stored("select count(*) || '|' || coalesce(max(fds_yjfybm), '') from tb_zl_yjfyb where fds_yjfymc = '代收费用'");
                           },
                       .before = QStringLiteral("0|"),
                       .after = QStringLiteral("1|001006"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("02_01_03")});
}
