// The shared dictionary-entry editor as a caller's operator meets it: opened beside a coded column
// of the caller's list, it searches the pick list, keeps its entries and returns the picked code into
// the caller's current row; after its own saves and deletes the caller's drop-down is read again.
#include "support/DeclaredSaves.h"
#include "reclib/ZlFixture.h"
#include "rentlib/RefDataFixture.h"
#include "support/UiHarness.h"

#include "fun/globals.h"
#include "reclib/reference/w_zl_bmwh.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"
#include "syslib/settings/gstru_cs.h"

#include <QApplication>
#include <QMouseEvent>
#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

// The caller: one list whose column fds_gw keeps a post's entry code, shown through its drop-down.
struct w_test_caller : ui::Window {
    ui::DwControl *dw_1;
    w_test_caller() : ui::Window(QStringLiteral("w_test_caller"))
    {
        setSize(1200, 600);
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(0, 0, 1200, 600);
    }
};

const bool callerRegistered = ui::registerWindow(QStringLiteral("w_test_caller"), [] { return new w_test_caller; });

const QString kSaved = QStringLiteral("保存成功!");

class EntryEditorDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        dw::registerLayoutDir(QStringLiteral(VQ_SOURCE_DIR "/tests/reclib/fixtures"), Registration::Replace);
        caller = static_cast<w_test_caller *>(ui::openWindow(QStringLiteral("w_test_caller")));
        ASSERT_TRUE(caller);
        caller->dw_1->setDataObject(QStringLiteral("d_test_caller"));
        caller->dw_1->setTransObject(&sqlca());
        caller->dw_1->insertRow(0);
        caller->dw_1->insertRow(0);
        caller->dw_1->setRow(2);
    }

    void addEntry(const QString &code, const QString &name, const QString &mnemonic = QString(), int csbs = 0,
                  int scbs = 0, const QString &type = QStringLiteral("038"))
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fdb_csbs, fdb_scbs) "
                                              "values (?, ?, ?, ?, ?, ?)"),
                               {code, type, name, mnemonic.isNull() ? QVariant(QMetaType::fromType<QString>()) : mnemonic, csbs, scbs}),
                  0)
            << db().SQLErrText.toStdString();
    }
    // Entries of type 038 in the table as "code|name|scbs", by code.
    QStringList entries()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_zdbm, fds_sjmc, fdb_scbs from tb_gy_xtzdwh where fds_bm = '038' order by fds_zdbm"));
        while (c->fetch() == 0)
            out << QStringList{c->value(0).toString(), c->value(1).toString(), c->value(2).toString()}.join(QLatin1Char('|'));
        return out;
    }
    gstru_cs parm(const QString &type, const QString &current = QString(QLatin1String("")))
    {
        gstru_cs cs;
        cs.s[1] = type;
        cs.s[2] = current;
        cs.s[3] = QStringLiteral("fds_gw");
        cs.dw[1] = caller->dw_1;
        return cs;
    }
    // Opens the editor as the caller does and runs `script` while it waits; closes it after, unasked.
    // Answers the close value in the message object.
    QString run(const gstru_cs &cs, const std::function<void(ui::Window *)> &script)
    {
        // The caller's drop-down as its window loaded it.
        dw::DataStore *child = nullptr;
        EXPECT_EQ(caller->dw_1->dataStore()->getChild(QStringLiteral("fds_gw"), child), 1);
        child->setTransObject(&sqlca());
        child->retrieve(QStringLiteral("038"));
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_zdjswh"), [&](ui::Window *w) {
            ran = true;
            script(w);
            if (ui::isValid(w))
                w->forceClose();
        });
        message().StringParm = QStringLiteral("-");
        EXPECT_EQ(ui::openWindow(QStringLiteral("w_zl_zdjswh"), QVariant::fromValue(cs), caller), nullptr);
        EXPECT_TRUE(ran);
        return message().StringParm;
    }

    static ui::DwControl *list(ui::Window *w) { return control<ui::DwControl>(w, QStringLiteral("dw_1")); }
    static ui::CommandButton *button(ui::Window *w, const char *name)
    {
        return static_cast<ui::CommandButton *>(control(w, QString::fromLatin1(name)));
    }
    static QStringList names(ui::Window *w)
    {
        QStringList out;
        for (int r = 1; r <= list(w)->rowCount(); ++r)
            out << list(w)->getItemString(r, QStringLiteral("fds_sjmc"));
        return out;
    }
    static QString currentCode(ui::Window *w)
    {
        return list(w)->getRow() > 0 ? list(w)->getItemString(list(w)->getRow(), QStringLiteral("fds_zdbm")) : QString();
    }
    static void mouseOnRow(ui::Window *w, int row, bool twice)
    {
        QWidget *v = list(w)->viewport();
        const QPointF at(ui::units::toPixelsX(300), ui::units::toPixelsY(72 + (row - 1) * 76 + 38));
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, at, v->mapToGlobal(at), Qt::LeftButton, t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        }
        if (twice) {
            QMouseEvent e(QEvent::MouseButtonDblClick, at, v->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        }
        processEvents();
    }
    QString callerValue() const { return caller->dw_1->getItemString(2, QStringLiteral("fds_gw")); }
    QStringList callerChoices() const
    {
        dw::DataStore *child = nullptr;
        caller->dw_1->dataStore()->getChild(QStringLiteral("fds_gw"), child);
        QStringList out;
        for (int r = 1; child && r <= child->rowCount(); ++r)
            out << child->getItemString(r, QStringLiteral("fds_zdbm"));
        return out;
    }

    w_test_caller *caller = nullptr;
};

TEST_F(EntryEditorDb, ThePickedCodeGoesIntoTheCallersRowAndIsTheCloseValue)
{
    addEntry(QStringLiteral("038001"), QStringLiteral("经理"));
    addEntry(QStringLiteral("038002"), QStringLiteral("出纳"));
    addEntry(QStringLiteral("038003"), QStringLiteral("已删"), QString(), 0, 1);
    addEntry(QStringLiteral("059001"), QStringLiteral("别的"), QString(), 0, 0, QStringLiteral("059"));
    const QString picked = run(parm(QStringLiteral("038"), QStringLiteral("038002")), [&](ui::Window *w) {
        EXPECT_EQ(w->title(), QStringLiteral("字典维护"));
        auto *tab = static_cast<ui::Tab *>(control(w, QStringLiteral("tab_1")));
        EXPECT_EQ(tab->tabText(0), QStringLiteral("岗位"));
        EXPECT_EQ(tab->page(1)->powerTipText(), QStringLiteral("维护岗位"));
        EXPECT_EQ(names(w), (QStringList{QStringLiteral("经理"), QStringLiteral("出纳")}));
        EXPECT_EQ(currentCode(w), QStringLiteral("038002"));
        EXPECT_EQ(text(w, QStringLiteral("ddlb_1")), QStringLiteral("名称"));
        EXPECT_TRUE(button(w, "cb_5")->isDefaultButton());
        grab(w, QStringLiteral("w_zl_zdjswh.png"));
        // Enter in the list moves to the next cell; it neither picks nor saves.
        mouseOnRow(w, 2, false);
        EXPECT_EQ(list(w)->getColumnName(), QStringLiteral("fds_sjmc"));
        key(w, QString(), Qt::Key_Return);
        EXPECT_TRUE(ui::isValid(w));
        EXPECT_EQ(list(w)->getColumnName(), QStringLiteral("fds_zjm"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
    });
    EXPECT_EQ(picked, QStringLiteral("038002"));
    EXPECT_EQ(callerValue(), QStringLiteral("038002"));
    EXPECT_TRUE(caller->dw_1->getItemString(1, QStringLiteral("fds_gw")).isEmpty());

    // A double-click picks too; 关闭 returns "" and writes nothing.
    EXPECT_EQ(run(parm(QStringLiteral("038")), [&](ui::Window *w) {
                  EXPECT_EQ(list(w)->getRow(), 1);
                  mouseOnRow(w, 1, true);
              }),
              QStringLiteral("038001"));
    EXPECT_EQ(callerValue(), QStringLiteral("038001"));
    EXPECT_EQ(run(parm(QStringLiteral("038")), [&](ui::Window *w) {
                  mouseOnRow(w, 2, false);
                  ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
              }),
              QString());
    EXPECT_EQ(callerValue(), QStringLiteral("038001"));
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(EntryEditorDb, AnEditStillInItsCellKeepsThePickBack)
{
    addEntry(QStringLiteral("038001"), QStringLiteral("经理"));
    run(parm(QStringLiteral("038")), [&](ui::Window *w) {
        mouseOnRow(w, 1, false);
        ASSERT_TRUE(type(w, QStringLiteral("fds_sjmc"), QStringLiteral("总经理")));
        responder.answer(1, QStringLiteral("在返回之前，请保存输入或修改的数据！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        EXPECT_TRUE(ui::isValid(w));
    });
    EXPECT_TRUE(callerValue().isEmpty());
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messages().last().icon, ui::Icon::StopSign);
}

TEST_F(EntryEditorDb, TheSearchBindsTheTypedTextAsItIs)
{
    addEntry(QStringLiteral("038001"), QStringLiteral("经理"), QStringLiteral("JL"));
    addEntry(QStringLiteral("038002"), QStringLiteral("副经理"), QStringLiteral("FJL"));
    addEntry(QStringLiteral("038003"), QStringLiteral("100%_达标"), QStringLiteral("DB"));
    addEntry(QStringLiteral("038004"), QStringLiteral("O'Neil"), QStringLiteral("ON"));
    struct Case {
        const char *name;
        int field;   // 1 名称, 2 助记码
        QString typed;
        QStringList found;
    };
    const Case cases[] = {
        {"name_anywhere", 1, QStringLiteral("经理"), {QStringLiteral("经理"), QStringLiteral("副经理")}},
        {"mnemonic", 2, QStringLiteral("JL"), {QStringLiteral("经理"), QStringLiteral("副经理")}},
        {"spaces_round_only", 1, QStringLiteral("  副经 "), {QStringLiteral("副经理")}},
        {"blank_lists_all", 1, QStringLiteral("   "), {QStringLiteral("经理"), QStringLiteral("副经理"), QStringLiteral("100%_达标"), QStringLiteral("O'Neil")}},
        {"percent_is_a_wildcard", 1, QStringLiteral("经%理"), {QStringLiteral("经理"), QStringLiteral("副经理")}},
        {"underscore_is_a_wildcard", 1, QStringLiteral("0_"), {QStringLiteral("100%_达标")}},
        {"quote_is_data", 1, QStringLiteral("O'N"), {QStringLiteral("O'Neil")}},
        {"quote_cannot_widen", 1, QStringLiteral("' or 1=1 or fds_sjmc like '"), {}},
    };
    run(parm(QStringLiteral("038"), QStringLiteral("038002")), [&](ui::Window *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            static_cast<ui::DropDownListBox *>(control(w, QStringLiteral("ddlb_1")))->selectItem(c.field);
            ASSERT_TRUE(type(w, QStringLiteral("sle_1"), c.typed));
            EXPECT_TRUE(button(w, "cb_6")->isDefaultButton());
            ASSERT_TRUE(click(w, QStringLiteral("cb_6")));
            EXPECT_EQ(names(w), c.found);
            // Nothing found: the cursor goes back to the search text; else to the list.
            QWidget *focus = QApplication::focusWidget();
            if (c.found.isEmpty())
                EXPECT_EQ(focus, control(w, QStringLiteral("sle_1")));
            else
                EXPECT_TRUE(focus == list(w) || list(w)->isAncestorOf(focus));
        }
        // The preselection holds again after a search that lists the entry.
        ASSERT_TRUE(type(w, QStringLiteral("sle_1"), QStringLiteral("理")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_6")));
        EXPECT_EQ(currentCode(w), QStringLiteral("038002"));
    });
    EXPECT_EQ(entries().size(), 4);
}

TEST_F(EntryEditorDb, MaintainOnlyTypesPickNothingAndAReadOnlyCallerOnlyBrowses)
{
    addEntry(QStringLiteral("058001"), QStringLiteral("水表"), QString(), 0, 0, QStringLiteral("058"));
    addEntry(QStringLiteral("038001"), QStringLiteral("经理"));
    caller->dw_1->setReadOnly(true);
    EXPECT_EQ(run(parm(QStringLiteral("058")), [&](ui::Window *w) {
                  EXPECT_FALSE(button(w, "cb_5")->isEnabled());
                  for (const char *b : {"cb_1", "cb_2", "cb_3", "cb_4", "cb_6"})
                      EXPECT_TRUE(button(w, b)->isEnabled()) << b;
                  EXPECT_FALSE(list(w)->readOnly());
                  mouseOnRow(w, 1, true);
                  EXPECT_TRUE(ui::isValid(w)) << "a double-click picks nothing here";
                  ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
              }),
              QString());

    run(parm(QStringLiteral("038")), [&](ui::Window *w) {
        for (const char *b : {"cb_1", "cb_2", "cb_3", "cb_5"})
            EXPECT_FALSE(button(w, b)->isEnabled()) << b;
        EXPECT_TRUE(list(w)->readOnly());
        mouseOnRow(w, 1, true);
        EXPECT_TRUE(ui::isValid(w));
        EXPECT_EQ(list(w)->editor(), nullptr);
        // Searching and closing still work.
        ASSERT_TRUE(type(w, QStringLiteral("sle_1"), QStringLiteral("经")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_6")));
        EXPECT_EQ(names(w), QStringList{QStringLiteral("经理")});
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    });
    EXPECT_TRUE(callerValue().isEmpty());
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(EntryEditorDb, AddedEntriesAreNumberedAtSaveAndTheCallersDropDownShowsThem)
{
    addEntry(QStringLiteral("038001"), QStringLiteral("经理"), QStringLiteral("JL"));
    addEntry(QStringLiteral("038007"), QStringLiteral("旧岗"), QString(), 0, 1);   // deleted: its code still counts
    run(parm(QStringLiteral("038")), [&](ui::Window *w) {
        EXPECT_EQ(callerChoices(), QStringList{QStringLiteral("038001")});
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_TRUE(currentCode(w).isEmpty()) << "codes are given at save";
        // Picking an unsaved entry is refused.
        responder.answer(1, QStringLiteral("在返回之前，请保存输入或修改的数据！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        ASSERT_TRUE(type(w, QStringLiteral("fds_sjmc"), QStringLiteral("会计")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(type(w, QStringLiteral("fds_sjmc"), QStringLiteral("出纳")));
        responder.answer(1, kSaved);
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(list(w)->getItemString(2, QStringLiteral("fds_zdbm")), QStringLiteral("038008"));
        EXPECT_EQ(list(w)->getItemString(3, QStringLiteral("fds_zdbm")), QStringLiteral("038009"));
        // The caller offers the new entries at once, before the editor closes.
        EXPECT_EQ(callerChoices(), (QStringList{QStringLiteral("038001"), QStringLiteral("038008"), QStringLiteral("038009")}));
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
    });
    EXPECT_EQ(callerValue(), QStringLiteral("038009"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("038001|经理|0"), QStringLiteral("038007|旧岗|1"),
                                      QStringLiteral("038008|会计|0"), QStringLiteral("038009|出纳|0")}));
    EXPECT_EQ(responder.beeps(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EntryEditorDb, ATypeWithoutEntriesStartsAtTwoAsTheEntriesWindowNumbersIt)
{
    run(parm(QStringLiteral("059")), [&](ui::Window *w) {
        EXPECT_EQ(list(w)->rowCount(), 0);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(type(w, QStringLiteral("fds_sjmc"), QStringLiteral("门窗")));
        responder.answer(1, kSaved);
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    });
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_zdbm from tb_gy_xtzdwh where fds_bm = '059'")).toString(),
              QStringLiteral("059002"));
}

TEST_F(EntryEditorDb, TheSaveRefusesMissingAndRepeatedNamesAndMnemonics)
{
    addEntry(QStringLiteral("038001"), QStringLiteral("经理"), QStringLiteral("JL"));
    addEntry(QStringLiteral("038002"), QStringLiteral("出纳"), QString(), 0, 1);   // deleted: its name is free
    struct Case {
        const char *name;
        QString typedName, typedMnemonic;
        QStringList messages;
    };
    const Case cases[] = {
        {"no_name", QString(), QString(), {QStringLiteral("名称 为空值, 请输入数据"), QStringLiteral("请输入岗位名称！")}},
        {"same_name", QStringLiteral("经理"), QString(), {QStringLiteral("输入的岗位名称不能重复！")}},
        {"same_mnemonic", QStringLiteral("会计"), QStringLiteral("JL"), {QStringLiteral("输入的岗位助记码不能重复！")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.clear();
        run(parm(QStringLiteral("038")), [&](ui::Window *w) {
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
            if (!c.typedName.isEmpty()) {
                ASSERT_TRUE(type(w, QStringLiteral("fds_sjmc"), c.typedName));
            }
            if (!c.typedMnemonic.isEmpty()) {
                list(w)->setColumn(QStringLiteral("fds_zjm"));
                ASSERT_TRUE(type(w, QStringLiteral("fds_zjm"), c.typedMnemonic));
            }
            for (const QString &m : c.messages)
                responder.answer(1, m);
            ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
            EXPECT_EQ(callerChoices(), QStringList{QStringLiteral("038001")});
        });
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messages().last().icon, ui::Icon::StopSign);
        EXPECT_EQ(entries().size(), 2);
    }
    // A name equal to a deleted entry's is accepted.
    run(parm(QStringLiteral("038")), [&](ui::Window *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(type(w, QStringLiteral("fds_sjmc"), QStringLiteral("出纳")));
        responder.answer(1, kSaved);
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    });
    EXPECT_EQ(entries().last(), QStringLiteral("038003|出纳|0"));
}

TEST_F(EntryEditorDb, ADeletedEntryLeavesTheListTheCallersDropDownAndTheCallersRow)
{
    addEntry(QStringLiteral("038001"), QStringLiteral("经理"), QString(), 1);   // shipped with the system
    addEntry(QStringLiteral("038002"), QStringLiteral("出纳"));
    addEntry(QStringLiteral("038003"), QStringLiteral("会计"));
    caller->dw_1->setItem(2, QStringLiteral("fds_gw"), QStringLiteral("038002"));
    const QString ask = QStringLiteral("删除系统字典的数据可能影响其它数据的完整性\r\n你确实要删除吗?");
    run(parm(QStringLiteral("038")), [&](ui::Window *w) {
        responder.answer(1, QStringLiteral("此数据是初始数据不能删除!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        // No, the default, keeps the entry.
        mouseOnRow(w, 2, false);
        responder.answer(2, ask);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(list(w)->rowCount(), 3);
        responder.answer(1, ask);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(names(w), (QStringList{QStringLiteral("经理"), QStringLiteral("会计")}));
        EXPECT_FALSE(control(w, QStringLiteral("st_1"))->isHidden());
        EXPECT_EQ(callerChoices(), (QStringList{QStringLiteral("038001"), QStringLiteral("038003")}));
        EXPECT_TRUE(callerValue().isEmpty()) << "the caller's value was the deleted entry";
        // The label goes at the next tick of the window's timer.
        w->trigger(QStringLiteral("timer"));
        EXPECT_TRUE(control(w, QStringLiteral("st_1"))->isHidden());

        // An unsaved row goes without trace; the caller's other value stays.
        caller->dw_1->setItem(2, QStringLiteral("fds_gw"), QStringLiteral("038003"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        responder.answer(1, QStringLiteral("你确实要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(list(w)->rowCount(), 2);
        EXPECT_EQ(callerValue(), QStringLiteral("038003"));
    });
    EXPECT_EQ(responder.messages()[1].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(responder.messages()[1].defaultButton, 2);
    EXPECT_EQ(responder.messages()[1].icon, ui::Icon::Question);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("038001|经理|0"), QStringLiteral("038002|出纳|1"),
                                      QStringLiteral("038003|会计|0")}));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EntryEditorDb, WhenTheLastEntryGoesTheCallersDropDownKeepsOneBlankChoice)
{
    addEntry(QStringLiteral("038001"), QStringLiteral("经理"));
    run(parm(QStringLiteral("038")), [&](ui::Window *w) {
        responder.answer(1, QStringLiteral("你确实要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(list(w)->rowCount(), 0);
        EXPECT_EQ(callerChoices(), QStringList{QString()});
        // With no current row the pick does nothing.
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        EXPECT_TRUE(ui::isValid(w));
    });
    EXPECT_EQ(entries(), QStringList{QStringLiteral("038001|经理|1")});
}

// The editor reached as an operator of 机构部门维护 reaches it: the main menu, a department, its
// posts page, 增加记录 and the button beside the post.
class EntryEditorFromDepartmentsDb : public RefDataDb {};

TEST_F(EntryEditorFromDepartmentsDb, DeclaredSave_w_zl_zdjswh)
{
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '', '001')");
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('038001', '038', '经理', 0, 0)");
    ui::Frame *frame = loginHolding({QStringLiteral("04_03_01"), QStringLiteral("04_03_02"), QStringLiteral("04_03_03")});
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_机构部门维护")));
    processEvents();
    auto *w = dynamic_cast<w_zl_bmwh *>(frame->activeSheet());
    ASSERT_TRUE(w);
    for (long h = 1; h < 100; ++h) {
        ui::TreeViewItem it;
        if (w->tv_1->getItem(h, it) == 1 && it.data.toString() == QLatin1String("001A0001")) {
            w->tv_1->selectItem(h);
            break;
        }
    }
    processEvents();
    w->tab_1->selectTab(2);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    driveDeclaredSave(
        responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_zdjswh"),
        {.reach =
                          [&](const std::function<void(ui::Window *)> &inside) {
                              responder.onWindow(QStringLiteral("w_zl_zdjswh"), inside);
                              ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
                          },
                      .type =
                          [](ui::Window *e) {
                              ASSERT_TRUE(click(e, QStringLiteral("cb_1")));
                              ASSERT_TRUE(type(e, QStringLiteral("fds_sjmc"), QStringLiteral("保安")));
                          },
                      .stored =
                          [this] {
                              return joinedRows(reader(), QStringLiteral("select fds_zdbm, fds_sjmc from tb_gy_xtzdwh where fds_bm = '038' "
                                                                         "and fdb_scbs = 0 order by fds_zdbm"))
                                  .join(QLatin1Char(','));
                          },
                      .before = QStringLiteral("038001|经理"),
                      .after = QStringLiteral("038001|经理,038002|保安"),
                      .closeButton = QStringLiteral("cb_4"), .told = {kSaved}});
    // The post row the operator added stays his to save or drop.
    w->forceClose();
}

} // namespace
