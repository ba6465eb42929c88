#pragma once
// The sheet ancestor of the working windows. When a sheet opens it creates its own sheet menu
// (`m_work` unless the descendant names another or none) as `im_work`, before the sheet's open
// runs, and the menu goes with the sheet when it closes. It declares the user events the sheet
// menus trigger, so that one without a script does nothing. Its own open posts `ue_postopen`.

#include "Menu.h"
#include "Window.h"

namespace vq::ui {

class wroot_sheet : public Window {
    Q_OBJECT
public:
    explicit wroot_sheet(const QString &className, WindowType type = WindowType::Main);

    // The sheet events of the sheet menus.
    static const QStringList &sheetEvents();

    // The menu class the sheet gets when it opens; empty: no menu.
    QString menuClassName() const { return m_menuClass; }
    void setMenuClassName(const QString &name) { m_menuClass = name; }

    Menu *im_work = nullptr;

    // The question asked before typed changes are left behind (by the program's rule, CommandGate.h), and the title it is asked under
    // (the application's, once the program has set it).
    static QString pendingQuestion();
    static QString &questionTitle();
    // The sheet's own DataWindow controls holding typing not yet stored, or what it holds besides.
    bool hasPendingChanges() const;

protected:
    void beforeOpen() override;

private:
    QString m_menuClass = QStringLiteral("m_work");
};

// The parts of the sheet ancestor that a working window of the frame's own kind shares (wroot_mdi).
namespace sheet_parts {
// Declares the sheet events and ue_postopen, which the window's open posts.
void declareEvents(Window *w);
// The sheet menu of the class, set as the window's menu; null when the class is empty or the
// window has a menu already. A class no library registered is a RuntimeError.
Menu *createMenu(Window *w, const QString &menuClass);
// The window's own DataWindow controls holding typing not yet stored, or what it holds besides.
bool hasPendingChanges(const Window *w);
} // namespace sheet_parts

// A plain sheet without the sheet menu.
class w_sheet : public Window {
    Q_OBJECT
public:
    explicit w_sheet(const QString &className) : Window(className, WindowType::Main) {}
};

// The response-window ancestor: a modal dialog.
class wroot_response : public Window {
    Q_OBJECT
public:
    explicit wroot_response(const QString &className) : Window(className, WindowType::Response) {}
};

} // namespace vq::ui
