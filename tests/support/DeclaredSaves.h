#pragma once
// The one rule over every dialog that declares a save, driven through the real dialog as the
// operator reaches it: typing, then 关闭 and the close box — Cancel keeps the dialog on the typing,
// No closes it storing nothing, a Yes after the save's right was taken away meanwhile is refused and
// stays, and Yes (the right granted again) stores once. A dialog whose close is the cancel
// of its entry closes over the typing unasked and stores nothing.
//
// Each library's tests drive its own dialogs: a test named DeclaredSave_<class> calls
// driveDeclaredSave; expectEveryDeclaredSaveDriven, run in the same test program, finds every
// declared save of the library from the window registry and names one without its test.

#include "support/Responder.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace vq {
class Transaction;
namespace ui { class Window; }
} // namespace vq

namespace vq::test {

struct DeclaredSaveCase {
    // Reaches the dialog as the operator does (the main menu, its opener) and runs `inside` while
    // the dialog is open: from the responder's onWindow for a response window, right after the
    // open for another; `inside` leaves it closed.
    std::function<void(const std::function<void(ui::Window *)> &inside)> reach{};
    // Types one entry into the open dialog, as the operator does.
    std::function<void(ui::Window *)> type{};
    // What the save stores, read through a second connection (a count, the row's fields).
    std::function<QString()> stored{};
    // stored() before any save and after one, both worked out by hand.
    QString before{};
    QString after{};
    // The dialog's own close button (关闭, 退出); empty: the close box alone.
    QString closeButton{};
    // The right its save reads ("02_07_13"; a module's own id, "04_04", is the module right), held
    // by the operator at the start (taken away and granted again from another workstation while
    // the dialog is open). Empty: none guards the save (its declaration names why).
    QString saveRight{};
    // The question at the close; empty: the kit's.
    QString question{};
    // The dialog asks its own question with Yes and No only: nothing to cancel.
    bool yesNo = false;
    // What the save tells after a Yes that stored ("保存成功!"), answered in order.
    QStringList told{};
    // A Yes at its own close button stores and leaves the dialog open on what it stored; the
    // close box then closes it unasked.
    bool yesStays = false;
};

// Drives `c` through every answer; `cls` is the dialog's class, the test's name DeclaredSave_<cls>.
// `second` gives a connection of another workstation (the right granted through it).
void driveDeclaredSave(Responder &responder, const std::function<std::unique_ptr<Transaction>()> &second,
                       const QString &cls, const DeclaredSaveCase &c);

// A sheet (a working window with its sheet menu) and a window of the frame's kind keep their
// ue_action_save; every other window declares.
bool keepsSheetSave(const ui::Window *w);

// Every window registered from `srcFolder` ("src/finlib/") that declares a save, a sheet's excepted,
// has its DeclaredSave_<class> test in this test program; and every such test names a declared save.
void expectEveryDeclaredSaveDriven(const QString &srcFolder);

} // namespace vq::test
