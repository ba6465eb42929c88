// The rule over typed work inside any command of a window, whatever its script does: a form it empties
// or reads again (through the control or its store) while it, or the window outside its forms' rows,
// holds typing asks first, once (not at all where the window's own check asked), and the script goes
// on as answered: Cancel stops it with the typing kept, Yes saves first and stops when the save did
// not work, No drops. A text the form refuses stops it with no question. A choice in a plain list the
// window chooses its record with is such a command, and goes back when stopped.
#include "main/kit/save_question.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "support/UiHarness.h"
#include "runtime/ui/CommandGate.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/ListBox.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <memory>

using namespace vq;
using namespace vq::ui;

namespace {

const char *const kRoomLayout =
    "datawindow(units=0 processing=1 )\n"
    "header(height=64 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) update=yes key=yes name=fds_fh dbname=\"t_gate_room.fds_fh\" )\n"
    "column=(type=char(20) update=yes name=fds_mc dbname=\"t_gate_room.fds_mc\" )\n"
    "column=(type=decimal(2) update=yes name=fdn_mj dbname=\"t_gate_room.fdn_mj\" )\n"
    "retrieve=\"select fds_fh, fds_mc, fdn_mj from t_gate_room\" update=\"t_gate_room\" updatewhere=0 )\n"
    "column(name=fds_fh band=detail id=1 x=10 y=4 width=300 height=64 tabsequence=10 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fds_mc band=detail id=2 x=320 y=4 width=500 height=64 tabsequence=20 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fdn_mj band=detail id=3 x=830 y=4 width=300 height=64 tabsequence=30 font.face=\"宋体\" font.height=-9 )\n";

enum class Saves { Works, Fails };

// How the command reaches the form: the window's own button (a picture button, whose right check
// stands before its script, or one marked as the drop the operator asks for), a double-click in its
// other list, a choice in a plain list box or a drop-down list the window chooses its record with, a
// check box marked as such a drop (a "show all" tick that reads the rows again).
enum class Way { Button, PictureButton, DropButton, DoubleClick, ListBox, DropDown, DropCheckBox };

// What the command drops: the form through its control, the form straight through its store (a
// script past the control), or another form while the window holds typing outside any form's rows;
// or nothing: the script only refuses while typing is pending (a review that wants it stored first),
// and the text is still in the cell when the button is pressed.
enum class Drop { Control, Store, HeldOutside, NoneChecksPending };

struct Case {
    const char *name;
    Way way;
    Drop drop;
    bool ownCheck;       // the button's script asks its own question first
    int answer;          // to the question: 1 Yes, 2 No, 3 Cancel; 0: a refused text, no question; -1: no question
    Saves saves;
    bool goesOn;         // the script passed the drop
    bool kept;           // the typing still held
    int saved;           // times the window's save ran
};

const Case kCases[] = {
    {"ButtonCancelKeeps", Way::Button, Drop::Control, false, 3, Saves::Works, false, true, 0},
    {"ButtonYesSavesThenGoesOn", Way::Button, Drop::Control, false, 1, Saves::Works, true, false, 1},
    {"ButtonYesWhoseSaveFailsStops", Way::Button, Drop::Control, false, 1, Saves::Fails, false, true, 1},
    {"ButtonNoDrops", Way::Button, Drop::Control, false, 2, Saves::Works, true, false, 0},
    {"ButtonRefusedTextStopsUnasked", Way::Button, Drop::Control, false, 0, Saves::Works, false, true, 0},
    {"OwnCheckAsksAloneYes", Way::Button, Drop::Control, true, 1, Saves::Works, true, false, 1},
    {"OwnCheckAsksAloneNo", Way::Button, Drop::Control, true, 2, Saves::Works, true, false, 0},
    {"DoubleClickCancelKeeps", Way::DoubleClick, Drop::Control, false, 3, Saves::Works, false, true, 0},
    {"DoubleClickNoDrops", Way::DoubleClick, Drop::Control, false, 2, Saves::Works, true, false, 0},
    {"StoreResetCancelKeeps", Way::Button, Drop::Store, false, 3, Saves::Works, false, true, 0},
    {"StoreResetYesSavesThenGoesOn", Way::Button, Drop::Store, false, 1, Saves::Works, true, false, 1},
    {"StoreResetYesWhoseSaveFailsStops", Way::Button, Drop::Store, false, 1, Saves::Fails, false, true, 1},
    {"StoreResetNoDrops", Way::Button, Drop::Store, false, 2, Saves::Works, true, false, 0},
    {"StoreResetAfterOwnCheckAsksAlone", Way::Button, Drop::Store, true, 2, Saves::Works, true, false, 0},
    {"HeldOutsideCancelKeeps", Way::Button, Drop::HeldOutside, false, 3, Saves::Works, false, true, 0},
    {"HeldOutsideYesSavesThenGoesOn", Way::Button, Drop::HeldOutside, false, 1, Saves::Works, true, false, 1},
    {"HeldOutsideYesWhoseSaveFailsStops", Way::Button, Drop::HeldOutside, false, 1, Saves::Fails, false, true, 1},
    {"HeldOutsideNoDrops", Way::Button, Drop::HeldOutside, false, 2, Saves::Works, true, false, 0},
    {"HeldOutsideThroughStoreCancelKeeps", Way::DoubleClick, Drop::HeldOutside, false, 3, Saves::Works, false, true, 0},
    {"ListBoxCancelGoesBack", Way::ListBox, Drop::Control, false, 3, Saves::Works, false, true, 0},
    {"ListBoxYesSavesThenGoesOn", Way::ListBox, Drop::Control, false, 1, Saves::Works, true, false, 1},
    {"ListBoxYesWhoseSaveFailsGoesBack", Way::ListBox, Drop::Control, false, 1, Saves::Fails, false, true, 1},
    {"ListBoxNoDrops", Way::ListBox, Drop::Control, false, 2, Saves::Works, true, false, 0},
    {"ListBoxRefusedTextGoesBackUnasked", Way::ListBox, Drop::Control, false, 0, Saves::Works, false, true, 0},
    {"DropDownCancelGoesBack", Way::DropDown, Drop::Control, false, 3, Saves::Works, false, true, 0},
    {"DropDownYesSavesThenGoesOn", Way::DropDown, Drop::Control, false, 1, Saves::Works, true, false, 1},
    {"DropDownNoDrops", Way::DropDown, Drop::Control, false, 2, Saves::Works, true, false, 0},
    {"PendingCheckSeesTextLeftInCell", Way::Button, Drop::NoneChecksPending, false, 2, Saves::Works, false, true, 0},
    {"PendingCheckRefusedTextStopsUnasked", Way::Button, Drop::NoneChecksPending, false, 0, Saves::Works, false, true, 0},
    {"PictureButtonCancelKeeps", Way::PictureButton, Drop::Control, false, 3, Saves::Works, false, true, 0},
    {"PictureButtonYesSavesThenGoesOn", Way::PictureButton, Drop::Store, false, 1, Saves::Works, true, false, 1},
    {"PictureButtonNoDrops", Way::PictureButton, Drop::Control, false, 2, Saves::Works, true, false, 0},
    {"PictureButtonAfterOwnCheckAsksAlone", Way::PictureButton, Drop::Control, true, 2, Saves::Works, true, false, 0},
    {"PictureButtonRefusedTextStopsUnasked", Way::PictureButton, Drop::Control, false, 0, Saves::Works, false, true, 0},
    {"PictureButtonPendingCheckSeesTextLeftInCell", Way::PictureButton, Drop::NoneChecksPending, false, 2, Saves::Works, false, true, 0},
    {"DropButtonDropsUnasked", Way::DropButton, Drop::Control, false, -1, Saves::Works, true, false, 0},
    {"DropButtonRefusedTextStopsUnasked", Way::DropButton, Drop::Control, false, 0, Saves::Works, false, true, 0},
    {"DropCheckBoxDropsUnasked", Way::DropCheckBox, Drop::Control, false, -1, Saves::Works, true, false, 0},
};

// A window that keeps typing of its own outside any form's rows (ticks it writes, a header its save
// copies into rows).
class Holder : public Window {
public:
    Holder() : Window(QStringLiteral("w_gate_holder")) {}
    bool holdsTypedWork() const override { return held; }
    bool held = false;
};

class CommandGate : public test::UiTest, public testing::WithParamInterface<Case> {};

TEST_P(CommandGate, AFormEmptiedInsideACommandAsksOnceAndTheScriptGoesOnAsAnswered)
{
    const Case &c = GetParam();
    auto window = std::make_unique<Holder>();
    window->resize(900, 760);
    auto *form = new DwControl(window.get());
    form->setObjectName(QStringLiteral("dw_1"));
    form->setGeometry(0, 0, 900, 280);
    auto *list = new DwControl(window.get());
    list->setObjectName(QStringLiteral("dw_2"));
    list->setGeometry(0, 290, 900, 200);
    auto *button = new CommandButton(window.get(), QStringLiteral("cb_new"), QStringLiteral("新增"));
    button->setGeometry(0, 500, 100, 40);
    auto *picture = new uo_cmd_pic(window.get(), QStringLiteral("pb_new"), QStringLiteral("新增"));
    picture->setGeometry(0, 550, 100, 40);
    auto *dropButton = new CommandButton(window.get(), QStringLiteral("cb_cancel"), QStringLiteral("取消"));
    dropButton->setGeometry(0, 600, 100, 40);
    typedWorkOptOut(dropButton, "取消 drops what is not saved");
    auto *dropTick = new CheckBox(window.get(), QStringLiteral("cbx_all"), QStringLiteral("全部"));
    dropTick->setGeometry(0, 650, 100, 30);
    typedWorkOptOut(dropTick, "全部 reads every room again and drops what is not saved");
    auto *rooms = new ListBox(window.get(), QStringLiteral("lb_1"));
    rooms->setGeometry(120, 500, 200, 120);
    auto *kinds = new DropDownListBox(window.get(), QStringLiteral("ddlb_1"));
    kinds->setGeometry(340, 500, 200, 30);
    for (const QString &room : {QStringLiteral("101"), QStringLiteral("102")}) {
        rooms->addItem(room);
        kinds->addItem(room);
    }
    rooms->selectItem(1);
    kinds->selectItem(1);
    for (DwControl *dw : {form, list}) {
        QString error;
        ASSERT_EQ(dw->create(QString::fromUtf8(kRoomLayout), &error), 1) << error.toStdString();
        dw->insertRow(0);
        dw->dataStore()->setItem(1, "fds_fh", QStringLiteral("101"));
        dw->dataStore()->resetUpdate();
    }
    int saved = 0;
    const auto save = [&] {
        ++saved;
        if (c.saves == Saves::Works) {
            form->dataStore()->resetUpdate();
            window->held = false;
        } else {
            setSaveResult(3);
        }
    };
    window->on(QStringLiteral("ue_action_save"), save);
    declareSave(window.get(), {.right = SaveRight::none("a window of the test")});
    form->on(QStringLiteral("ue_action_save"), save);
    bool wentOn = false;
    const auto command = [&] {
        if (c.ownCheck && !typedWorkFirst({form}, QStringLiteral("保存吗?")))
            return;
        if (c.drop == Drop::NoneChecksPending) {
            if (form->modifiedCount() > 0) {
                messageBox(QStringLiteral("提示"), QStringLiteral("请先存盘！"));
                return;
            }
        } else if (c.drop == Drop::Control)
            form->reset();
        else if (c.drop == Drop::Store)
            form->dataStore()->reset();
        else if (c.way == Way::DoubleClick)
            list->dataStore()->reset();
        else
            list->reset();
        if (c.drop == Drop::HeldOutside)
            window->held = false;
        wentOn = true;
    };
    for (CommandButton *b : {button, static_cast<CommandButton *>(picture), dropButton})
        b->on(QStringLiteral("clicked"), command);
    dropTick->on(QStringLiteral("clicked"), command);
    list->on(QStringLiteral("doubleclicked"), command);
    rooms->on(QStringLiteral("selectionchanged"), command);
    kinds->on(QStringLiteral("selectionchanged"), command);
    window->show();
    QApplication::setActiveWindow(window.get());
    test::processEvents();

    if (c.drop == Drop::HeldOutside) {
        window->held = true;
    } else {
        ASSERT_TRUE(test::typeInCell(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fds_mc"), QStringLiteral("东区")));
    }
    if (c.answer == 0) {
        ASSERT_TRUE(test::typeInCell(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fdn_mj"), QStringLiteral("abc")));
        responder.answer(1, QStringLiteral("“abc”不是"));   // the field's own refusal, once
    } else if (c.drop == Drop::NoneChecksPending) {
        responder.answer(1, QStringLiteral("请先存盘！"));
    } else if (c.answer < 0) {
        form->acceptText();
    } else {
        form->acceptText();
        responder.answer(c.answer, QString::fromUtf8(c.ownCheck ? "保存吗?" : "数据已更改,是否存盘?"));
    }
    const qsizetype before = responder.messages().size();
    // The buttons are pressed with the mouse: the press takes the focus from the field before the click.
    switch (c.way) {
    case Way::Button:
        ASSERT_TRUE(test::click(window.get(), button->objectName()));
        break;
    case Way::PictureButton:
        ASSERT_TRUE(test::click(window.get(), picture->objectName()));
        break;
    case Way::DropButton:
        ASSERT_TRUE(test::click(window.get(), dropButton->objectName()));
        break;
    case Way::DropCheckBox:
        QTest::mouseClick(dropTick, Qt::LeftButton, {}, QPoint(8, dropTick->height() / 2));
        break;
    case Way::DoubleClick:
        ASSERT_TRUE(test::doubleClickCell(window.get(), QStringLiteral("dw_2"), 1, QStringLiteral("fds_fh")));
        break;
    case Way::ListBox:
        QTest::mouseClick(rooms->viewport(), Qt::LeftButton, {}, rooms->visualItemRect(rooms->item(1)).center());
        break;
    case Way::DropDown:
        kinds->setFocus();
        test::processEvents();
        QTest::keyClick(kinds, Qt::Key_Down);
        break;
    }
    test::processEvents();

    int questions = 0;
    const QVector<test::DialogCall> boxes = responder.messages();
    for (qsizetype i = before; i < boxes.size(); ++i)
        questions += boxes[i].buttons != Buttons::OK;
    EXPECT_EQ(questions, c.answer <= 0 || c.drop == Drop::NoneChecksPending ? 0 : 1);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(wentOn, c.goesOn);
    EXPECT_EQ(saved, c.saved);
    if (c.drop == Drop::HeldOutside) {
        EXPECT_EQ(window->held, c.kept);
    } else {
        EXPECT_EQ(form->rowCount() == 1 && form->getItemString(1, "fds_mc") == QStringLiteral("东区"), c.kept);
    }
    // A stopped choice shows the record the form still holds.
    if (c.way == Way::ListBox) {
        EXPECT_EQ(rooms->selectedIndex(), c.goesOn ? 2 : 1);
        EXPECT_TRUE(rooms->currentItem() && rooms->currentItem()->isSelected());
        EXPECT_EQ(rooms->selectedItems().size(), 1);
    }
    if (c.way == Way::DropDown) {
        EXPECT_EQ(kinds->selectedIndex(), c.goesOn ? 2 : 1);
    }
    if (c.answer == 0) {
        EXPECT_EQ(test::cellText(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fdn_mj")), QStringLiteral("abc"));
        form->cancelEdit();
    }
    window.reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandGate, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &i) { return std::string(i.param.name); });

// What a tree's change posts (a re-read after the change, as a list following the tree does) runs
// inside the change: the answer given there holds, No leaves nothing typed pending whether or not
// the posted event reads the form again, and a posted event whose host went releases the command.
enum class Posted { OwnQuestionThenReread, RereadsAnotherForm, HostGone };

struct PostedCase {
    const char *name;
    Posted posted;
    int answer;   // to the tree change's question
    int saved;
};

const PostedCase kPostedCases[] = {
    {"NoHoldsForTheFormsOwnQuestion", Posted::OwnQuestionThenReread, 2, 0},
    {"YesHoldsForTheFormsOwnQuestion", Posted::OwnQuestionThenReread, 1, 1},
    {"NoPutsBackAFormNotReadAgain", Posted::RereadsAnotherForm, 2, 0},
    {"NoWithThePostedEventsHostGone", Posted::HostGone, 2, 0},
};

class PostedInCommand : public test::UiTest, public testing::WithParamInterface<PostedCase> {};

TEST_P(PostedInCommand, AnEventTheCommandPostsRunsUnderItsAnswer)
{
    const PostedCase &c = GetParam();
    auto window = std::make_unique<Window>(QStringLiteral("w_gate_posted"));
    window->resize(900, 600);
    auto *tree = new TreeView(window.get(), QStringLiteral("tv_1"));
    tree->setGeometry(0, 0, 200, 300);
    TreeViewItem item;
    item.label = QStringLiteral("东区");
    const long first = tree->insertItemLast(0, item);
    item.label = QStringLiteral("西区");
    const long second = tree->insertItemLast(0, item);
    auto *form = new DwControl(window.get());
    form->setObjectName(QStringLiteral("dw_1"));
    form->setGeometry(210, 0, 690, 200);
    QPointer<DwControl> list = new DwControl(window.get());
    list->setObjectName(QStringLiteral("dw_2"));
    list->setGeometry(210, 210, 690, 200);
    for (DwControl *dw : {form, list.data()}) {
        QString error;
        ASSERT_EQ(dw->create(QString::fromUtf8(kRoomLayout), &error), 1) << error.toStdString();
        dw->insertRow(0);
        dw->dataStore()->setItem(1, "fds_fh", QStringLiteral("101"));
        dw->dataStore()->setItem(1, "fds_mc", QStringLiteral("一号"));
        dw->dataStore()->resetUpdate();
    }
    int saved = 0;
    window->on(QStringLiteral("ue_action_save"), [&] {
        ++saved;
        form->dataStore()->resetUpdate();
    });
    declareSave(window.get(), {.right = SaveRight::none("a window of the test")});
    tree->selectItem(first);
    list->declare(QStringLiteral("ue_retrieve"));
    list->on(QStringLiteral("ue_retrieve"), [&] {
        if (c.posted == Posted::OwnQuestionThenReread && !typedWorkFirst({form}, QStringLiteral("保存吗?")))
            return;
        if (c.posted == Posted::OwnQuestionThenReread)
            form->reset();
        else
            list->reset();
    });
    tree->on(QStringLiteral("selectionchanged"), [&] {
        list->post(QStringLiteral("ue_retrieve"));
        if (c.posted == Posted::HostGone)
            delete list.data();
    });
    window->show();
    QApplication::setActiveWindow(window.get());
    test::processEvents();

    ASSERT_TRUE(test::typeInCell(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fds_mc"), QStringLiteral("东区")));
    form->acceptText();
    responder.answer(c.answer, QStringLiteral("数据已更改,是否存盘?"));
    const QRect line = tree->visualItemRect(tree->topLevelItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, line.center());
    test::processEvents();

    EXPECT_EQ(tree->findItem(TreeNavigation::CurrentTreeItem), second);
    int questions = 0;
    for (const test::DialogCall &box : responder.messages())
        questions += box.buttons != Buttons::OK;
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(saved, c.saved);
    EXPECT_FALSE(insideCommand());
    EXPECT_FALSE(form->hasPendingChanges());
    if (c.posted != Posted::OwnQuestionThenReread) {
        // Not read again: put back as it was stored, the row still there.
        ASSERT_EQ(form->rowCount(), 1);
        EXPECT_EQ(form->getItemString(1, "fds_mc"), QStringLiteral("一号"));
    }
    window.reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, PostedInCommand, testing::ValuesIn(kPostedCases),
                         [](const testing::TestParamInfo<PostedCase> &i) { return std::string(i.param.name); });

} // namespace
