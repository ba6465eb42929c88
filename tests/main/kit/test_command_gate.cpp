// The rule over typed work inside any command of a window, whatever its script does: a form it empties
// or reads again while holding typing asks first, once (not at all where the window's own check asked),
// and the script goes on as answered: Cancel stops it with the typing kept, Yes saves first and stops
// when the save did not work, No drops. A text the form refuses stops it with no question.
#include "main/kit/save_question.h"
#include "support/UiHarness.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <QApplication>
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

// How the command reaches the form: the window's own button, or a double-click in its other list.
enum class Way { Button, DoubleClick };

struct Case {
    const char *name;
    Way way;
    bool ownCheck;       // the button's script asks its own question first
    int answer;          // to the question: 1 Yes, 2 No, 3 Cancel; 0: a refused text, no question
    Saves saves;
    bool goesOn;         // the script passed the form's reset
    bool kept;           // the typing still in the form
    int saved;           // times the window's save ran
};

const Case kCases[] = {
    {"ButtonCancelKeeps", Way::Button, false, 3, Saves::Works, false, true, 0},
    {"ButtonYesSavesThenGoesOn", Way::Button, false, 1, Saves::Works, true, false, 1},
    {"ButtonYesWhoseSaveFailsStops", Way::Button, false, 1, Saves::Fails, false, true, 1},
    {"ButtonNoDrops", Way::Button, false, 2, Saves::Works, true, false, 0},
    {"ButtonRefusedTextStopsUnasked", Way::Button, false, 0, Saves::Works, false, true, 0},
    {"OwnCheckAsksAloneYes", Way::Button, true, 1, Saves::Works, true, false, 1},
    {"OwnCheckAsksAloneNo", Way::Button, true, 2, Saves::Works, true, false, 0},
    {"DoubleClickCancelKeeps", Way::DoubleClick, false, 3, Saves::Works, false, true, 0},
    {"DoubleClickNoDrops", Way::DoubleClick, false, 2, Saves::Works, true, false, 0},
};

class CommandGate : public test::UiTest, public testing::WithParamInterface<Case> {};

TEST_P(CommandGate, AFormEmptiedInsideACommandAsksOnceAndTheScriptGoesOnAsAnswered)
{
    const Case &c = GetParam();
    auto window = std::make_unique<Window>(QStringLiteral("w_gate_holder"));
    window->resize(900, 600);
    auto *form = new DwControl(window.get());
    form->setObjectName(QStringLiteral("dw_1"));
    form->setGeometry(0, 0, 900, 280);
    auto *list = new DwControl(window.get());
    list->setObjectName(QStringLiteral("dw_2"));
    list->setGeometry(0, 290, 900, 200);
    auto *button = new CommandButton(window.get(), QStringLiteral("cb_new"), QStringLiteral("新增"));
    button->setGeometry(0, 500, 100, 40);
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
        if (c.saves == Saves::Works)
            form->dataStore()->resetUpdate();
        else
            setSaveResult(3);
    };
    window->on(QStringLiteral("ue_action_save"), save);
    form->on(QStringLiteral("ue_action_save"), save);
    bool wentOn = false;
    const auto command = [&] {
        if (c.ownCheck && !typedWorkFirst({form}, QStringLiteral("保存吗?")))
            return;
        form->reset();
        wentOn = true;
    };
    button->on(QStringLiteral("clicked"), command);
    list->on(QStringLiteral("doubleclicked"), command);
    window->show();
    QApplication::setActiveWindow(window.get());
    test::processEvents();

    ASSERT_TRUE(test::typeInCell(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fds_mc"), QStringLiteral("东区")));
    if (c.answer == 0) {
        ASSERT_TRUE(test::typeInCell(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fdn_mj"), QStringLiteral("abc")));
        responder.answer(1, QStringLiteral("“abc”不是"));   // the field's own refusal, once
    } else {
        form->acceptText();
        responder.answer(c.answer, QString::fromUtf8(c.ownCheck ? "保存吗?" : "数据已更改,是否存盘?"));
    }
    const qsizetype before = responder.messages().size();
    if (c.way == Way::Button)
        button->click();
    else
        ASSERT_TRUE(test::doubleClickCell(window.get(), QStringLiteral("dw_2"), 1, QStringLiteral("fds_fh")));
    test::processEvents();

    int questions = 0;
    const QVector<test::DialogCall> boxes = responder.messages();
    for (qsizetype i = before; i < boxes.size(); ++i)
        questions += boxes[i].buttons != Buttons::OK;
    EXPECT_EQ(questions, c.answer == 0 ? 0 : 1);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(wentOn, c.goesOn);
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(form->rowCount() == 1 && form->getItemString(1, "fds_mc") == QStringLiteral("东区"), c.kept);
    if (c.answer == 0) {
        EXPECT_EQ(test::cellText(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fdn_mj")), QStringLiteral("abc"));
        form->cancelEdit();
    }
    window.reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandGate, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &i) { return std::string(i.param.name); });

} // namespace
