#pragma once
// Driving windows headless, as an operator would: open a window by class name, type into its
// controls and click its buttons and menu items by name, read back what the screen shows, and
// grab a window into a PNG under the build folder.
//
//   UiTest fixture: a scripted Responder for the test's dialogs; every window still open at the
//   end is closed without asking. UiDbTest adds a fresh database that sqlca() is connected to.

#include "Responder.h"
#include "TestDb.h"
#include "runtime/ui/Window.h"

#include <QDir>
#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace vq::ui { class DwControl; class Frame; class MenuItem; }

namespace vq::test {

// Delivers posted events and timers that are due.
void processEvents(int milliseconds = 0);

// A control of `root` by object name (searching all descendants); a test failure when missing.
QWidget *control(const QWidget *root, const QString &name);
template <class T> T *control(const QWidget *root, const QString &name)
{
    QWidget *w = control(root, name);
    T *t = qobject_cast<T *>(w);
    if (w && !t)
        ADD_FAILURE() << "control " << name.toStdString() << " is a " << w->metaObject()->className();
    return t;
}

// Focuses the control, selects what it holds and types `text` key by key.
bool type(const QWidget *root, const QString &name, const QString &text);
// Types `text` key by key wherever the keyboard is, as the operator's keys go.
void typeKeys(const QString &text);
// Focuses the control and sends it one key (with modifiers); to the focused widget when `name` is empty.
void key(const QWidget *root, const QString &name, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Presses a shortcut on the window as the keyboard would.
void shortcut(QWidget *window, const QKeySequence &keys);
// Clicks a button (or check box, radio button) with the mouse; a test failure when hidden or disabled.
bool click(const QWidget *root, const QString &name);
// Clicks the button where it shows on the screen: the click goes to whatever lies on top at the
// point of its mark or centre, as the mouse's would; a test failure when that is not the button.
bool clickOnScreen(const QWidget *root, const QString &name);
// Chooses a menu item of the window's menu (for a sheet: the frame's bar) as the operator would;
// a test failure when the item or one above it is hidden or disabled.
bool chooseMenu(vq::ui::Window *w, const QString &itemName);
// Clicks the toolbar button of a menu item in the frame's toolbar.
bool clickToolbar(vq::ui::Frame *frame, const QString &itemName);
// What the control shows: a label's, edit's, button's text, a combo box's current text.
QString text(const QWidget *root, const QString &name);

// Cells of a DataWindow control `dw` of `root` (rows from 1), in print preview on the row's page.
// Clicks the cell as the operator would, a read-only one too; true once its row is the current row.
bool clickRow(const QWidget *root, const QString &dw, int row, const QString &column);
// Double-clicks the cell as the operator would (the first click as clickRow); true once it was sent.
bool doubleClickCell(const QWidget *root, const QString &dw, int row, const QString &column);
// Clicks the cell as the operator would; true once it is the current cell, with the keyboard on it.
bool focusCell(const QWidget *root, const QString &dw, int row, const QString &column);
// Clicks the cell, then its check box, as the operator ticks or unticks it.
bool clickCheckBox(const QWidget *root, const QString &dw, int row, const QString &column);
// Clicks the cell and types `text` into its editor, replacing what it held; Enter or Tab is the test's own key.
bool typeInCell(const QWidget *root, const QString &dw, int row, const QString &column, const QString &text);
// Opens the cell's drop-down list with the mouse (a click on the cell, a click on the field that
// opens there) and clicks the entry that shows `entry`; a test failure when the list does not open
// or lacks the entry.
bool chooseInCell(const QWidget *root, const QString &dw, int row, const QString &column, const QString &entry);
// Types `text` into the cell and leaves it with Tab, so the control accepts (or refuses) the value.
bool enterInCell(const QWidget *root, const QString &dw, int row, const QString &column, const QString &text);
// Sets a column of row 1 as a script-driven operator would: the field made current, the text put in
// and accepted.
void setField(vq::ui::DwControl *dw, const QString &column, const QString &text);
// What the cell shows: its editor's text while it is being edited, else the text painted there.
QString cellText(const QWidget *root, const QString &dw, int row, const QString &column);
// What `column` of the control shows down its rows, joined by "|": "-" for a value left out as the
// row above shows it (the layout's repeated values), the cell's text otherwise.
QString shownDown(const QWidget *root, const QString &dw, const QString &column);

// Delivers events until `done` answers true; false (and a test failure) when it still has not after
// `guardMs`, which only keeps a broken test from hanging.
bool waitFor(const std::function<bool()> &done, int guardMs = 20000);

// Opens a window by class name as the program does; for response windows script the Responder first.
vq::ui::Window *open(const QString &className, const QVariant &parm = {}, vq::ui::Window *parent = nullptr);

// Where tests write their pictures.
inline QString outputDir()
{
#ifdef VQ_BINARY_DIR
    const QString dir = QStringLiteral(VQ_BINARY_DIR "/test-output");
#else
    const QString dir = QDir::tempPath() + QStringLiteral("/vq-test-output");
#endif
    QDir().mkpath(dir);
    return dir;
}
// Renders the widget into a PNG file; answers the path, empty on failure.
QString grabTo(QWidget *w, const QString &path);
// Renders the widget into outputDir()/fileName (inline, so the test's own build folder is used).
inline QString grab(QWidget *w, const QString &fileName)
{
    return grabTo(w, QDir(outputDir()).filePath(fileName));
}

// Closes the window as the close box of its frame does: through the window system, with no close
// value of the window's own (a sheet through its sub-window's close box).
void closeByFrame(vq::ui::Window *w);

// Closes every window still open, without asking (end of a test).
void closeAllWindows();

class UiTest : public ::testing::Test {
protected:
    void TearDown() override;
    Responder responder;
};

// A window test on a fresh database: sqlca() is connected to it (suite names end in "Db").
class UiDbTest : public DbTest {
protected:
    void TearDown() override;
    Responder responder;
};

} // namespace vq::test
