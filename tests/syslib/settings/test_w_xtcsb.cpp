// The system parameters from the main menu: a change of the business point code asks and is saved
// in one transaction; without the save right there is no save.

#include "support/DeclaredSaves.h"
#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "main/kit/mainwindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

ui::DwControl *form(ui::Window *w)
{
    return control<ui::DwControl>(w, QStringLiteral("dw_1"));
}

} // namespace

class XtcsbDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        ASSERT_EQ(db().execute("delete from tb_gy_xtcsb"), 0);
        db().commit();
    }
    void storedPoint(const QString &typed, const QString &code)
    {
        ASSERT_EQ(db().execute("insert into tb_gy_xtcsb (fds_ywddm, fds_ywdbm, fds_ywdmc, fds_dybt) values (?, ?, '总部', '新城物业')",
                               {typed, code}),
                  0);
        db().commit();
    }
    // An operator who holds the module "05_01", and its save right "05_01_08" when `save`.
    void addParameterOperator(bool save)
    {
        addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
        ASSERT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', '05_01', '05', 'T')"), 0);
        if (save) {
            ASSERT_EQ(db().execute("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000001', '05_01_08', '05_01')"), 0);
        }
        db().commit();
    }
    // The stored row's values as "a|b|c"; empty when there is no row.
    QString row(const QString &columns)
    {
        QVariantList out;
        reader().selectInto(QStringLiteral("select %1 from tb_gy_xtcsb").arg(columns), {}, out);
        QStringList texts;
        for (const QVariant &v : out)
            texts << (v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString() : v.toString());
        return texts.join(u'|');
    }
};

TEST_F(XtcsbDb, ChangingTheCodeAsksAndSavesInOneTransaction)
{
    storedPoint(QStringLiteral("1"), QStringLiteral("001"));
    addParameterOperator(true);
    ui::Frame *frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_TRUE(frame);
    ASSERT_EQ(gs_ywdbm, QStringLiteral("001"));

    QStringList statements;
    responder.onWindow(QStringLiteral("w_xtcsb"), [&](ui::Window *w) {
        ui::DwControl *dw = form(w);
        dw->on(QStringLiteral("sqlpreview"), [&](const QVariantList &a) {
            statements << QStringLiteral("%1 in transaction %2").arg(a.value(2).toString().section(u' ', 0, 0)).arg(sqlca().inTransaction());
        });
        EXPECT_TRUE(control(w, QStringLiteral("cb_3"))->isVisible());
        setField(dw, QStringLiteral("fds_ywddm"), QStringLiteral("2"));
        responder.answer(1, QStringLiteral("你确认要改变业务点编号吗？")).answer(1, QStringLiteral("保存成功!"));
        click(w, QStringLiteral("cb_3"));
        EXPECT_EQ(gs_ywdbm, QStringLiteral("002"));

        // No keeps the code and saves the other changes.
        setField(dw, QStringLiteral("fds_ywddm"), QStringLiteral("5"));
        setField(dw, QStringLiteral("fds_dybt"), QStringLiteral("滨江物业"));
        responder.answer(2, QStringLiteral("你确认要改变业务点编号吗？")).answer(1, QStringLiteral("保存成功!"));
        click(w, QStringLiteral("cb_3"));
        EXPECT_EQ(dw->dataStore()->getItemString(1, QStringLiteral("fds_ywddm")), QStringLiteral("2"));
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统参数")));
    EXPECT_EQ(gs_mk_id, QStringLiteral("05_01"));
    EXPECT_EQ(row("fds_ywddm, fds_ywdbm, fds_dybt"), QStringLiteral("2|002|滨江物业"));
    EXPECT_EQ(reader().selectValue("select count(*) from tb_gy_xtcsb").toInt(), 1);
    EXPECT_EQ(statements, (QStringList{QStringLiteral("UPDATE in transaction 1"), QStringLiteral("UPDATE in transaction 1")}))
        << statements.join(u'\n').toStdString();
    const QVector<DialogCall> boxes = responder.messages();
    ASSERT_GE(boxes.size(), 1);
    EXPECT_EQ(boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(boxes[0].defaultButton, 2);
}

// A commit the server refuses is no success: the parameters the program holds stay, and the
// changes stay to be saved again.
TEST_F(XtcsbDb, ACommitTheServerRefusesIsToldAsAFailure)
{
    if (testDbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "SQLite has no check deferred to the commit";
    storedPoint(QStringLiteral("1"), QStringLiteral("001"));
    addParameterOperator(true);
    ASSERT_EQ(db().execute(QStringLiteral("create function refuse_at_commit() returns trigger language plpgsql as "
                                          "'begin raise exception ''refused''; end'")),
              0)
        << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("create constraint trigger refuse_at_commit after update on tb_gy_xtcsb "
                                          "deferrable initially deferred for each row execute function refuse_at_commit()")),
              0)
        << db().SQLErrText.toStdString();
    db().commit();
    ui::Frame *frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_TRUE(frame);
    responder.onWindow(QStringLiteral("w_xtcsb"), [&](ui::Window *w) {
        ui::DwControl *dw = form(w);
        setField(dw, QStringLiteral("fds_ywdmc"), QStringLiteral("分部"));
        responder.answer(1, QStringLiteral("保存失败!"));
        click(w, QStringLiteral("cb_3"));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(dw->dataStore()->modifiedCount(), 1);
        EXPECT_FALSE(sqlca().inTransaction());
        responder.answer(2, QStringLiteral("数据已经发生改变要保存吗?"));
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统参数")));
    EXPECT_NE(gs_ywdmc, QStringLiteral("分部"));
    EXPECT_EQ(row("fds_ywdmc"), QStringLiteral("总部"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(responder.messageTexts().contains(QStringLiteral("保存成功!")));
    ASSERT_EQ(db().execute(QStringLiteral("drop trigger refuse_at_commit on tb_gy_xtcsb")), 0);
    ASSERT_EQ(db().execute(QStringLiteral("drop function refuse_at_commit()")), 0);
    db().commit();
}

// A value a number field cannot take is dropped without a word: the field shows its value again,
// the cursor may move on, and nothing is saved.
TEST_F(XtcsbDb, AValueANumberFieldCannotTakeIsPutBackWithoutAWord)
{
    storedPoint(QStringLiteral("1"), QStringLiteral("001"));
    addParameterOperator(true);
    ui::Frame *frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_TRUE(frame);
    const QString before = row(QStringLiteral("fdn_zd1, fdn_ckts"));
    const struct {
        const char *column, *typed;
    } cases[] = {{"fdn_zd1", "abc"}, {"fdn_ckts", "三十"}};
    responder.onWindow(QStringLiteral("w_xtcsb"), [&](ui::Window *w) {
        ui::DwControl *dw = form(w);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            const QString column = QString::fromLatin1(c.column);
            const QVariant shown = dw->dataStore()->getItem(1, column);
            EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, column, QString::fromUtf8(c.typed)));
            EXPECT_EQ(dw->dataStore()->getItem(1, column), shown);
            EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, column).toDouble(), shown.toDouble()) << "the stored value shows again";
        }
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统参数")));
    EXPECT_FALSE(findOpenWindow(QStringLiteral("w_xtcsb")));
    EXPECT_EQ(row(QStringLiteral("fdn_zd1, fdn_ckts")), before);
}

// Every way out over a change asks the close button's question, and nothing else: Yes stores and the
// window stays, No closes with nothing stored.
TEST_F(XtcsbDb, EveryWayOutAsksTheCloseButtonsQuestionOnce)
{
    storedPoint(QStringLiteral("1"), QStringLiteral("001"));
    addParameterOperator(true);
    ui::Frame *frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_TRUE(frame);
    const QString ask = QStringLiteral("数据已经发生改变要保存吗?");
    enum class Way { CloseButton, EscInTheForm, CloseBox };
    struct Case { const char *name; Way way; int answer; };
    const Case cases[] = {
        {"关闭, No", Way::CloseButton, 2}, {"关闭, Yes", Way::CloseButton, 1},
        {"Esc, No", Way::EscInTheForm, 2}, {"Esc, Yes", Way::EscInTheForm, 1},
        {"close box, No", Way::CloseBox, 2}, {"close box, Yes", Way::CloseBox, 1},
    };
    int title = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString typed = QStringLiteral("表头%1").arg(++title);
        responder.clear();
        responder.onWindow(QStringLiteral("w_xtcsb"), [&](ui::Window *w) {
            QPointer<ui::Window> open(w);
            ui::DwControl *dw = form(w);
            setField(dw, QStringLiteral("fds_dybt"), typed);
            responder.answer(c.answer, ask);
            if (c.answer == 1)
                responder.answer(1, QStringLiteral("保存成功!"));
            switch (c.way) {
            case Way::CloseButton:
                click(w, QStringLiteral("cb_1"));
                break;
            case Way::EscInTheForm:
                dw->setFocus();
                key(w, QStringLiteral("dw_1"), Qt::Key_Escape);
                break;
            case Way::CloseBox:
                closeByFrame(w);
                break;
            }
            processEvents();
            EXPECT_EQ(responder.pending(), 0);
            EXPECT_EQ(bool(open) && open->isOpen(), c.answer == 1);
            // Saved: the next way out asks nothing.
            if (open && open->isOpen())
                click(open, QStringLiteral("cb_1"));
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统参数")));
        int questions = 0;
        for (const DialogCall &box : responder.messages())
            questions += box.buttons != ui::Buttons::OK;
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(row("fds_dybt") == typed, c.answer == 1);
    }
}

TEST_F(XtcsbDb, WithoutTheSaveRightThereIsNoSaveAndEscClosesWithoutAsking)
{
    storedPoint(QStringLiteral("1"), QStringLiteral("001"));
    addParameterOperator(false);
    ui::Frame *frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_TRUE(frame);
    responder.onWindow(QStringLiteral("w_xtcsb"), [](ui::Window *w) {
        EXPECT_FALSE(control(w, QStringLiteral("cb_3"))->isVisible());
        ui::DwControl *dw = form(w);
        setField(dw, QStringLiteral("fds_dybt"), QStringLiteral("改过"));
        dw->setFocus();
        key(w, QStringLiteral("dw_1"), Qt::Key_Escape);
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统参数")));
    EXPECT_FALSE(findOpenWindow(QStringLiteral("w_xtcsb")));
    EXPECT_EQ(row("fds_dybt"), QStringLiteral("新城物业"));
    EXPECT_TRUE(responder.messages().isEmpty());
}

// Never holding 05_01_08, 关闭 still asks over a typed title: its Yes is a save asked for, refused in
// the kit's words, and the window stays with nothing stored; No then closes.
TEST_F(XtcsbDb, WithoutTheSaveRightTheCloseButtonsYesIsToldTheRefusal)
{
    storedPoint(QStringLiteral("1"), QStringLiteral("001"));
    addParameterOperator(false);
    ui::Frame *frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_TRUE(frame);
    const QString ask = QStringLiteral("数据已经发生改变要保存吗?");
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    bool reached = false;
    responder.onWindow(QStringLiteral("w_xtcsb"), [&](ui::Window *w) {
        reached = true;
        QPointer<ui::Window> d(w);
        setField(form(w), QStringLiteral("fds_dybt"), QStringLiteral("滨江物业"));
        responder.clear();
        responder.answer(1, ask).answer(1, noRight);
        click(w, QStringLiteral("cb_1"));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), (QStringList{ask, noRight}));
        ASSERT_TRUE(d && d->isOpen()) << "a refused Yes closed it";
        EXPECT_EQ(row("fds_dybt"), QStringLiteral("新城物业"));
        responder.answer(2, ask);
        click(w, QStringLiteral("cb_1"));
        EXPECT_FALSE(d && d->isOpen());
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统参数")));
    ASSERT_TRUE(reached);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(row("fds_dybt"), QStringLiteral("新城物业"));
}

// The business point code keyed in as the operator does: a click into "业务点编号", the keys into the
// field that opens, Tab, the save. The field takes one character and the code is two zeros and it:
// keys past the one character are refused with a beep and the field shows what it took before the
// save, so "001" keyed gives the typed code 0 and the business point 000.
struct KeyedPointCase {
    const char *name;
    bool firstStart;   // the frame's first start on an empty table (super user), or the menu (operator)
    const char *keys;
    const char *shown;  // the field after the keys
    int beeps;
    const char *stored; // fds_ywddm|fds_ywdbm read by a second connection
};

class XtcsbKeyedDb : public XtcsbDb, public ::testing::WithParamInterface<KeyedPointCase> {};

TEST_P(XtcsbKeyedDb, TheKeyedCodeIsSavedAsTheFieldShowsIt)
{
    const KeyedPointCase c = GetParam();
    if (c.firstStart) {
        addSuperUser(QStringLiteral("S1"));
    } else {
        storedPoint(QStringLiteral("2"), QStringLiteral("002"));
        addParameterOperator(true);
    }
    responder.onWindow(QStringLiteral("w_xtcsb"), [&](ui::Window *w) {
        ui::DwControl *dw = form(w);
        ASSERT_TRUE(focusCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ywddm")));
        QWidget *editor = dw->editor();
        ASSERT_TRUE(editor);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        const int beepsBefore = responder.beeps();
        QTest::keyClicks(editor, QString::fromLatin1(c.keys));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ywddm")), QString::fromLatin1(c.shown));
        EXPECT_EQ(responder.beeps() - beepsBefore, c.beeps);
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(dw->getColumnName(), QStringLiteral("fds_dybt"));
        EXPECT_EQ(dw->dataStore()->getItemString(1, QStringLiteral("fds_ywddm")), QString::fromLatin1(c.shown));
        if (c.firstStart) {
            setField(dw, QStringLiteral("fds_ywdmc"), QStringLiteral("滨江管理处"));
            setField(dw, QStringLiteral("fds_dybt"), QStringLiteral("滨江物业"));
        } else {
            responder.answer(1, QStringLiteral("你确认要改变业务点编号吗？"));
        }
        responder.answer(1, QStringLiteral("保存成功!"));
        click(w, QStringLiteral("cb_3"));
        EXPECT_EQ(responder.pending(), 0);
        click(w, QStringLiteral("cb_1"));
    });
    ui::Frame *frame = c.firstStart ? loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"))
                                    : loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_TRUE(frame);
    if (!c.firstStart) {
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统参数")));
    }
    EXPECT_EQ(row(QStringLiteral("fds_ywddm, fds_ywdbm")), QString::fromLatin1(c.stored));
    EXPECT_EQ(gs_ywdbm, QString::fromLatin1(c.stored).section(u'|', 1));
    EXPECT_EQ(reader().selectValue("select count(*) from tb_gy_xtcsb").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, XtcsbKeyedDb,
    ::testing::Values(KeyedPointCase{"FirstStartOneKey", true, "1", "1", 0, "1|001"},
                      KeyedPointCase{"FirstStartThreeKeys", true, "001", "0", 2, "0|000"},
                      KeyedPointCase{"FirstStartALetter", true, "A", "A", 0, "A|00A"},
                      KeyedPointCase{"MenuOneKeyOverTheStoredCode", false, "1", "1", 0, "1|001"},
                      KeyedPointCase{"MenuThreeKeysOverTheStoredCode", false, "001", "0", 2, "0|000"}),
    [](const ::testing::TestParamInfo<KeyedPointCase> &i) { return std::string(i.param.name); });

// 系统参数 through the rule every declared save meets, driven here step by step: its question has
// Yes and No only, a Yes stores and leaves the window open, and the save tells "保存成功!" in a box,
// which the shared driver cannot answer. A print title typed: 关闭 and No closes storing nothing;
// typed again, 05_01_08 taken away from another workstation: 关闭's Yes and 保存 are refused and it
// stays; granted again, the close box's Yes stores the title once, and 关闭 then asks nothing.
TEST_F(XtcsbDb, EveryWayOutAndTheSaveReadTheRightAtTheWrite)
{
    storedPoint(QStringLiteral("1"), QStringLiteral("001"));
    addParameterOperator(true);
    ui::Frame *frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_TRUE(frame);
    const QString ask = QStringLiteral("数据已经发生改变要保存吗?");
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    auto stored = [this] { return row("fds_dybt") + QStringLiteral("|") + reader().selectValue("select count(*) from tb_gy_xtcsb").toString(); };
    auto reach = [&](const std::function<void(ui::Window *)> &inside) {
        bool reached = false;
        responder.onWindow(QStringLiteral("w_xtcsb"), [&](ui::Window *w) {
            reached = true;
            QPointer<ui::Window> d(w);
            setField(form(w), QStringLiteral("fds_dybt"), QStringLiteral("滨江物业"));
            inside(w);
            EXPECT_FALSE(d && d->isOpen()) << "left open";
            if (d && d->isOpen())
                d->close();
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统参数")));
        ASSERT_TRUE(reached);
    };
    ASSERT_EQ(stored(), QStringLiteral("新城物业|1"));

    reach([&](ui::Window *w) {
        responder.answer(2, ask);
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored(), QStringLiteral("新城物业|1")) << "No stored";

    std::unique_ptr<Transaction> other = secondConnection();
    reach([&](ui::Window *w) {
        QPointer<ui::Window> d(w);
        ASSERT_EQ(other->execute(QStringLiteral("delete from user_power where user_id = '00000001' and gn_mk_id = '05_01_08'")), 0);
        other->commit();
        responder.answer(1, ask).answer(1, noRight);
        click(w, QStringLiteral("cb_1"));
        ASSERT_TRUE(d && d->isOpen()) << "a Yes without the right closed it";
        responder.answer(1, noRight);
        click(w, QStringLiteral("cb_3"));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(stored(), QStringLiteral("新城物业|1")) << "stored without the right";

        ASSERT_EQ(other->execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000001', '05_01_08', '05_01')")), 0);
        other->commit();
        responder.answer(1, ask).answer(1, QStringLiteral("保存成功!"));
        closeByFrame(w);
        ASSERT_TRUE(d && d->isOpen()) << "its Yes stores and stays";
        EXPECT_EQ(stored(), QStringLiteral("滨江物业|1"));
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored(), QStringLiteral("滨江物业|1")) << "Yes stores once";
}

// 系统参数 through the rule every declared save meets: its question has Yes and No only, and its Yes
// stores and stays open on what it stored.
TEST_F(XtcsbDb, DeclaredSave_w_xtcsb)
{
    storedPoint(QStringLiteral("1"), QStringLiteral("001"));
    addParameterOperator(true);
    ui::Frame *frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_TRUE(frame);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_xtcsb"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_xtcsb"), inside);
                               ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_系统参数")));
                           },
                       .type = [](ui::Window *w) { setField(form(w), QStringLiteral("fds_dybt"), QStringLiteral("滨江物业")); },
                       .stored = [this] { return row("fds_dybt") + QStringLiteral("|") + reader().selectValue("select count(*) from tb_gy_xtcsb").toString(); },
                       .before = QStringLiteral("新城物业|1"),
                       .after = QStringLiteral("滨江物业|1"),
                       .closeButton = QStringLiteral("cb_1"),
                       .saveRight = QStringLiteral("05_01_08"),
                       .question = QStringLiteral("数据已经发生改变要保存吗?"),
                       .yesNo = true,
                       .told = {QStringLiteral("保存成功!")},
                       .yesStays = true});
}
