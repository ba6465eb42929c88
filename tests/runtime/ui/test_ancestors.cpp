// The window ancestors on a real database: the master form of wroot_single answering the sheet
// menu, the query dialog narrowing a list, the print options dialog, and the small services.
#include "support/UiHarness.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/m_treeview_rbutton.h"
#include "runtime/ui/pfc_n_cst_string.h"
#include "runtime/ui/pfc_sort.h"
#include "runtime/ui/uo_cmdbtn.h"
#include "runtime/ui/uo_dw_single.h"
#include "runtime/ui/w_dw_print_options.h"
#include "runtime/ui/wroot_dw_query.h"
#include "runtime/ui/wroot_single.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest-spi.h>

using namespace vq;
using namespace vq::ui;

namespace {

const char *const formText =
    "datawindow(units=0 processing=0 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=400 )\n"
    "table(column=(type=char(10) update=yes updatewhereclause=yes key=yes name=fds_bm dbname=\"tb_ui_room.fds_bm\" )\n"
    "column=(type=char(20) update=yes updatewhereclause=yes name=fds_mc dbname=\"tb_ui_room.fds_mc\" )\n"
    "column=(type=decimal(2) update=yes updatewhereclause=yes name=fdn_mj dbname=\"tb_ui_room.fdn_mj\" )\n"
    "retrieve=\"select fds_bm, fds_mc, fdn_mj from tb_ui_room order by fds_bm\" update=\"tb_ui_room\" updatewhere=0 "
    "updatekeyinplace=yes )\n"
    "text(name=fds_bm_t band=detail x=10 y=4 width=300 height=56 text=\"房间编码\" )\n"
    "text(name=fds_mc_t band=detail x=10 y=100 width=300 height=56 text=\"房间名称\" )\n"
    "text(name=fdn_mj_t band=detail x=10 y=200 width=300 height=56 text=\"建筑面积\" )\n"
    "column(name=fds_bm band=detail id=1 x=320 y=4 width=300 height=64 tabsequence=10 )\n"
    "column(name=fds_mc band=detail id=2 x=320 y=100 width=500 height=64 tabsequence=20 )\n"
    "column(name=fdn_mj band=detail id=3 x=320 y=200 width=300 height=64 tabsequence=30 )\n";

struct w_room_test : wroot_single {
    QStringList log;
    w_room_test() : wroot_single(QStringLiteral("w_room_test"))
    {
        setMenuClassName(QString());
        resize(700, 400);
        dw_master->setGeometry(0, 0, 700, 400);
        dw_master->create(QString::fromUtf8(formText));
        dw_master->setTransObject(&sqlca());
        // The window's own script runs after the ancestor passed the event on.
        on(QStringLiteral("ue_action_save"), [this] { log << QStringLiteral("window save %1").arg(message().ReturnValue.toInt()); });
    }
};

class AncestorsDb : public vq::test::UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("create table tb_ui_room (fds_bm varchar(10) not null primary key, "
                                              "fds_mc varchar(20), fdn_mj numeric(12,2))")),
                  0)
            << db().SQLErrText.toStdString();
        const struct { const char *bm, *mc, *mj; } rows[] = {
            {"001", "A栋101", "88.50"}, {"002", "A栋102", "120.00"}, {"003", "B栋O'Hara", "66.25"}};
        for (const auto &r : rows)
            ASSERT_EQ(db().execute(QStringLiteral("insert into tb_ui_room values (?, ?, ?)"),
                                   {QString::fromUtf8(r.bm), QString::fromUtf8(r.mc),
                                    Decimal::fromString(QString::fromLatin1(r.mj)).toVariant()}),
                      0);
        w = new w_room_test;
        w->open();
        ASSERT_EQ(w->dw_master->retrieve(), 3);
    }
    w_room_test *w = nullptr;
};

TEST_F(AncestorsDb, SheetEventsReachTheMasterFormAndItsSaveCommits)
{
    w->trigger(QStringLiteral("ue_action_OpenEdit"));
    EXPECT_TRUE(w->dw_master->ib_allow_edit);
    w->trigger(QStringLiteral("ue_action_new"));
    ASSERT_EQ(w->dw_master->rowCount(), 1);
    dw::DataStore *s = w->dw_master->dataStore();
    s->setItem(1, "fds_bm", QStringLiteral("004"));
    s->setItem(1, "fds_mc", QStringLiteral("C栋201"));
    s->setItem(1, "fdn_mj", Decimal::fromString(QStringLiteral("90.10")));
    w->trigger(QStringLiteral("ue_action_save"));
    EXPECT_EQ(w->log, QStringList{QStringLiteral("window save 0")});
    EXPECT_EQ(db().selectValue(QStringLiteral("select fds_mc from tb_ui_room where fds_bm = ?"), {QStringLiteral("004")}),
              QVariant(QStringLiteral("C栋201")));
    EXPECT_FALSE(w->dw_master->ib_need_save);
}

TEST_F(AncestorsDb, FailedSaveRollsBackAndLeavesOneInTheReturnValue)
{
    w->trigger(QStringLiteral("ue_action_new"));
    dw::DataStore *s = w->dw_master->dataStore();
    s->setItem(1, "fds_bm", QStringLiteral("001"));   // the key is taken
    s->setItem(1, "fds_mc", QStringLiteral("重复"));
    responder.answer(1);   // the DataWindow's own database error message
    w->trigger(QStringLiteral("ue_action_save"));
    EXPECT_EQ(w->log, QStringList{QStringLiteral("window save 1")});
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_ui_room")).toInt(), 3);
    EXPECT_TRUE(w->dw_master->ib_need_save);
}

TEST_F(AncestorsDb, InsideACallersTransactionTheSaveOnlyWritesAndAnswersTheCheckThatFailed)
{
    ASSERT_EQ(w->dw_master->modify(QStringLiteral("fds_mc.edit.required=yes")), QString());
    w->trigger(QStringLiteral("ue_action_new"));
    dw::DataStore *s = w->dw_master->dataStore();
    s->setItem(1, "fds_bm", QStringLiteral("004"));
    Transaction &t = sqlca();
    // The required name empty: no box, the transaction still the caller's; the caller tells.
    ASSERT_EQ(t.begin(), 0);
    EXPECT_EQ(w->dw_master->save(), int(uo_dw::SaveRequiredEmpty));
    EXPECT_TRUE(t.inTransaction());
    EXPECT_EQ(t.rollback(), 0);
    EXPECT_TRUE(responder.messages().isEmpty());
    responder.answer(1, QStringLiteral("房间名称 为空值"));
    EXPECT_FALSE(w->dw_master->requiredFilled());
    // Written, neither committed nor flagged saved: the caller's rollback leaves all to save again.
    s->setItem(1, "fds_mc", QStringLiteral("C栋201"));
    ASSERT_EQ(t.begin(), 0);
    EXPECT_EQ(w->dw_master->save(), 1);
    EXPECT_TRUE(t.inTransaction());
    EXPECT_EQ(t.rollback(), 0);
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_ui_room")).toInt(), 3);
    EXPECT_EQ(s->modifiedCount(), 1);
    // A key taken: the write's failure answered, the database's message told after the rollback.
    s->setItem(1, "fds_bm", QStringLiteral("001"));
    ASSERT_EQ(t.begin(), 0);
    EXPECT_EQ(w->dw_master->save(), int(uo_dw::SaveWriteFailed));
    EXPECT_TRUE(t.inTransaction());
    responder.answer(1);
    EXPECT_EQ(t.rollback(), 0);
    EXPECT_EQ(responder.pending(), 0);
    // Outside a transaction it commits on its own.
    s->setItem(1, "fds_bm", QStringLiteral("004"));
    EXPECT_EQ(w->dw_master->save(), 1);
    EXPECT_FALSE(t.inTransaction());
    EXPECT_EQ(db().selectValue(QStringLiteral("select fds_mc from tb_ui_room where fds_bm = ?"), {QStringLiteral("004")}),
              QVariant(QStringLiteral("C栋201")));
}

TEST_F(AncestorsDb, ReselectRowReadsTheCurrentRowAgainFromTheDatabase)
{
    w->dw_master->setRow(2);
    w->dw_master->dataStore()->setItem(1, "fds_mc", QStringLiteral("未存"));
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("update tb_ui_room set fdn_mj = 121.50 where fds_bm in ('001', '002')")), 0);
    w->trigger(QStringLiteral("ue_action_reselectrow"));   // the sheet menu's 重取记录
    dw::DataStore *s = w->dw_master->dataStore();
    EXPECT_EQ(s->getItemNumber(2, "fdn_mj"), Decimal::fromString(QStringLiteral("121.50")));
    EXPECT_EQ(s->getItemNumber(1, "fdn_mj"), Decimal::fromString(QStringLiteral("88.50")));   // only the current row
    EXPECT_EQ(s->getItemString(1, "fds_mc"), QStringLiteral("未存"));
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(AncestorsDb, EditModeProtectsEveryColumnWhileOff)
{
    struct Case { const char *event; const char *protect; bool allow; };
    const Case cases[] = {{"ue_action_openedit", "0", true}, {"ue_action_CloseEdit", "1", false},
                          {"UE_ACTION_OPENEDIT", "0", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        w->trigger(QString::fromLatin1(c.event));
        EXPECT_EQ(w->dw_master->ib_allow_edit, c.allow);
        for (const char *col : {"fds_bm", "fds_mc", "fdn_mj"})
            EXPECT_EQ(w->dw_master->describe(QString::fromLatin1(col) + QStringLiteral(".protect")).remove(QLatin1Char('"')).remove(QLatin1Char('\'')),
                      QString::fromLatin1(c.protect))
                << col;
    }
}

// Escape over a refused text puts the field back to its value and takes back the change flag its
// typing raised, unless a value was taken or the rows were changed before it; over a text nobody
// refused, Escape is the window's and the typing stays.
TEST_F(AncestorsDb, EscapeOverARefusedTextTakesBackWhatItsTypingFlagged)
{
    struct Case {
        const char *name;
        bool newRow;          // the row was begun by the new-record event
        const char *before;   // a name typed and taken first; null: none
        const char *typed;    // typed into the area
        bool refused;
        bool needSave;        // the flag after Escape
    };
    const Case cases[] = {
        {"StoredRowNothingElse", false, nullptr, "abc", true, false},
        {"AValueTakenFirst", false, "东区", "abc", true, true},
        {"NewRow", true, nullptr, "abc", true, true},
        {"NoRefusalTheTypingStays", false, nullptr, "12", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(w->dw_master->retrieve(), 3);
        w->trigger(QStringLiteral("ue_action_openedit"));
        if (c.newRow)
            w->trigger(QStringLiteral("ue_action_new"));
        w->show();
        test::processEvents();
        if (c.before) {
            ASSERT_TRUE(test::enterInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_mc"), QString::fromUtf8(c.before)));
        }
        const QString shown = test::cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_mj"));
        ASSERT_TRUE(test::typeInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_mj"), QString::fromUtf8(c.typed)));
        if (c.refused) {
            responder.answer(1, QStringLiteral("不是"));
            test::key(w, QString(), Qt::Key_Tab);
            ASSERT_EQ(responder.pending(), 0);
        }
        EXPECT_TRUE(w->dw_master->ib_need_save);
        test::key(w, QString(), Qt::Key_Escape);
        EXPECT_EQ(test::cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_mj")),
                  c.refused ? shown : QString::fromUtf8(c.typed));
        EXPECT_EQ(w->dw_master->ib_need_save, c.needSave);
        EXPECT_EQ(w->dw_master->hasPendingChanges(), c.needSave && !c.newRow);   // a new row nobody typed into holds nothing
        EXPECT_TRUE(w->isVisible());
        w->dw_master->cancelEdit();
    }
}

TEST_F(AncestorsDb, MovesChangeTheCurrentRowWithinTheRows)
{
    struct Case { const char *event; int row; };
    const Case cases[] = {{"ue_move_last", 3}, {"ue_move_next", 3}, {"ue_move_prior", 2}, {"ue_move_first", 1},
                          {"ue_move_prior", 1}};
    for (const Case &c : cases) {
        w->trigger(QString::fromLatin1(c.event));
        EXPECT_EQ(w->dw_master->getRow(), c.row) << c.event;
    }
}

// The query dialog, driven as the operator fills it.
void query(Window *dlg, int column, const QString &op, const QString &value)
{
    auto *q = static_cast<wroot_dw_query *>(dlg);
    q->ddlb_col[0]->setCurrentIndex(column);
    q->ddlb_op[0]->setCurrentIndex(q->ddlb_op[0]->findText(op));
    vq::test::type(dlg, QStringLiteral("sle_value1"), value);
    vq::test::click(dlg, QStringLiteral("cb_ok"));
}

TEST_F(AncestorsDb, QueryDialogNarrowsTheListWithTheOperatorsCondition)
{
    struct Case { const char *name; int column; const char *op; const char *value; QStringList codes; };
    const Case cases[] = {
        {"text equal", 1, "=", "A栋102", {"002"}},
        {"contains", 1, "包含", "A栋", {"001", "002"}},
        {"a quote is only text", 1, "=", "B栋O'Hara", {"003"}},
        {"number", 2, ">=", "88.5", {"001", "002"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool offered = false;
        responder.onWindow(QStringLiteral("wroot_dw_query"), [&](Window *dlg) {
            auto *q = static_cast<wroot_dw_query *>(dlg);
            offered = q->ddlb_col[0]->count() == 3 && q->ddlb_col[0]->itemText(1) == QStringLiteral("房间名称");
            query(dlg, c.column, QString::fromUtf8(c.op), QString::fromUtf8(c.value));
        });
        w->trigger(QStringLiteral("ue_action_query"));
        EXPECT_TRUE(offered);
        QStringList codes;
        for (int r = 1; r <= w->dw_master->rowCount(); ++r)
            codes << w->dw_master->dataStore()->getItemString(r, "fds_bm");
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(AncestorsDb, QueryDialogRefusesAValueThatIsNoNumber)
{
    responder.onWindow(QStringLiteral("wroot_dw_query"), [&](Window *dlg) {
        query(dlg, 2, QStringLiteral("="), QStringLiteral("八十"));
        EXPECT_TRUE(isValid(dlg));
        vq::test::click(dlg, QStringLiteral("cb_cancel"));
    });
    responder.answer(1, QStringLiteral("不是有效的数值"));
    w->trigger(QStringLiteral("ue_action_query"));
    EXPECT_EQ(w->dw_master->rowCount(), 3);
}

TEST_F(AncestorsDb, PrintOptionsSetThePrintPropertiesAndAnswerOne)
{
    stru_cw_sksj parm{w->dw_master, QStringLiteral("报表"), QString()};
    responder.onWindow(QStringLiteral("w_dw_print_options"), [&](Window *dlg) {
        auto *p = static_cast<w_dw_print_options *>(dlg);
        p->em_copies->setValue(2);
        vq::test::type(dlg, QStringLiteral("sle_range"), QStringLiteral("1-3,5"));
        vq::test::click(dlg, QStringLiteral("rb_landscape"));
        vq::test::click(dlg, QStringLiteral("cb_ok"));
    });
    openWindow(QStringLiteral("w_dw_print_options"), QVariant::fromValue(parm));
    EXPECT_EQ(message().DoubleParm, 1);
    EXPECT_EQ(w->dw_master->describe(QStringLiteral("datawindow.print.copies")), QStringLiteral("2"));
    EXPECT_EQ(w->dw_master->describe(QStringLiteral("datawindow.print.orientation")), QStringLiteral("1"));
}

// A PDF file typed for the print that is there already is replaced only after a question: 否 keeps
// the dialog on the name, 是 takes it; a name the save dialog chose was asked about there.
TEST_F(AncestorsDb, PrintOptionsAskBeforeTheyReplaceAFile)
{
    const QString pdf = vq::test::outputDir() + QStringLiteral("/replace_asked.pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier print");
    f.close();
    const QString asked = QStringLiteral("文件“%1”已存在，要替换它吗？").arg(QDir::toNativeSeparators(pdf));
    stru_cw_sksj parm{w->dw_master, QStringLiteral("报表"), QString()};
    int shown = 0;
    responder.onWindow(QStringLiteral("w_dw_print_options"), [&](Window *dlg) {
        vq::test::click(dlg, QStringLiteral("rb_pdf"));
        vq::test::type(dlg, QStringLiteral("sle_file"), pdf);
        responder.answer(2, asked);
        vq::test::click(dlg, QStringLiteral("cb_ok"));
        shown = int(responder.messageTexts().size());
        EXPECT_TRUE(isValid(dlg));
        responder.answer(1, asked);
        vq::test::click(dlg, QStringLiteral("cb_ok"));
    });
    openWindow(QStringLiteral("w_dw_print_options"), QVariant::fromValue(parm));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(responder.messageTexts(), (QStringList{asked, asked}));
    EXPECT_EQ(message().DoubleParm, 1);
    EXPECT_EQ(w->dw_master->describe(QStringLiteral("datawindow.print.filename")), pdf);
    // Chosen through the save dialog, which asked about it there.
    responder.clear();
    responder.onWindow(QStringLiteral("w_dw_print_options"), [&](Window *dlg) {
        vq::test::click(dlg, QStringLiteral("rb_pdf"));
        responder.answerFile(pdf);
        vq::test::click(dlg, QStringLiteral("cb_file"));
        vq::test::click(dlg, QStringLiteral("cb_ok"));
    });
    openWindow(QStringLiteral("w_dw_print_options"), QVariant::fromValue(parm));
    EXPECT_EQ(responder.messageTexts(), QStringList{});
    EXPECT_EQ(message().DoubleParm, 1);
}

TEST_F(AncestorsDb, HeaderClickSortsThroughTheSortService)
{
    pfc_sort sorter;
    EXPECT_EQ(sorter.pfc_clicked_sort(w->dw_master, 0, 0, 0, QStringLiteral("fds_mc")), 0);
    EXPECT_EQ(sorter.pfc_clicked_sort(w->dw_master, 0, 0, 0, QStringLiteral("fdn_mj_t")), 1);
    EXPECT_EQ(w->dw_master->dataStore()->getItemString(1, "fds_bm"), QStringLiteral("003"));
}

TEST_F(AncestorsDb, LineListAppendsAndSetsOneOnASuccessfulSave)
{
    uo_dw_single list(w, QStringLiteral("dw_list"));
    list.create(QString::fromUtf8(formText));
    list.setTransObject(&sqlca());
    list.retrieve();
    list.trigger(QStringLiteral("ue_action_new"));
    EXPECT_EQ(list.rowCount(), 4);
    list.dataStore()->setItem(4, "fds_bm", QStringLiteral("009"));
    message().ReturnValue = 0;
    list.trigger(QStringLiteral("ue_action_save"));
    EXPECT_EQ(message().ReturnValue.toInt(), 1);
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_ui_room")).toInt(), 4);
}

TEST(Services, GetTokenTakesTheTextBeforeTheSeparator)
{
    struct Case { const char *source, *token, *rest; };
    const Case cases[] = {{"房号+面积+单价", "房号", "面积+单价"}, {"单价", "单价", ""}, {"+x", "", "x"}, {"", "", ""}};
    for (const Case &c : cases) {
        QString s = QString::fromUtf8(c.source);
        EXPECT_EQ(pfc_n_cst_string::of_gettoken(s, QStringLiteral("+")), QString::fromUtf8(c.token)) << c.source;
        EXPECT_EQ(s, QString::fromUtf8(c.rest)) << c.source;
    }
}

using ServicesUi = vq::test::UiTest;

TEST_F(ServicesUi, TreePopupLeavesItsCommandInTheMessage)
{
    m_treeview_rbutton menu;
    struct Case { const char *item; const char *command; };
    const Case cases[] = {{"m_expandall", "expandall"}, {"m_unexpandall", "unexpandall"}, {"", ""}};
    for (const Case &c : cases) {
        message().StringParm.clear();
        responder.answerPopup(QString::fromLatin1(c.item));
        menu.popup(QPoint(5, 5), menu.m_1);
        EXPECT_EQ(message().StringParm, QString::fromLatin1(c.command)) << c.item;
    }
}

TEST_F(ServicesUi, ButtonClassScriptRunsBeforeTheButtonsOwn)
{
    Window w(QStringLiteral("w_buttons"));
    uo_cmdbtn b(&w, QStringLiteral("cb_1"), QStringLiteral("确定"));
    QStringList log;
    b.on(QStringLiteral("clicked"), [&] { log << QStringLiteral("own"); });
    b.click();
    EXPECT_EQ(log, QStringList{QStringLiteral("own")});
    EXPECT_TRUE(b.hasScript(QStringLiteral("clicked")));
}

} // namespace
