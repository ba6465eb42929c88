#pragma once
// The MDI frame: one copy per work folder, the menu m_frame, the module bar, and the exit that
// asks, logs the operator's exit and ends the program.
//
// User events: ue_power (the menu's groups and items shown by the operator's module rights in
// mk_power and captioned from cent_mk, then the module bar dw_1 listing the same modules) and
// ue_CloseAll (every sheet closed with its closequery).

#include "runtime/ui/Frame.h"

#include <QList>
#include <QPointer>

namespace vq::ui {
class DwControl;
class MenuItem;
}

namespace vq {

class w_frame : public ui::Frame {
    Q_OBJECT
public:
    w_frame();

    // Shows the groups and items by the module rights of gs_czybm, starting from the menu as it was
    // created (what one operator's rights showed is not left to the next), and gives each tagged one
    // the runtime's right by the same answer; changes no enabled state.
    void wf_power();
    // The module bar: the modules of gs_czybm (every module for the super user).
    void wf_mk();
    void wf_closeall();
    // Runs the clicked handler of the menu item at a group's and an item's place, each from 1.
    void runModule(int groupMenuNum, int mkMenuNum);

private:
    void createModuleBar();
    void rememberCreatedMenu();
    void restoreCreatedMenu();

    struct CreatedItem {
        QPointer<ui::MenuItem> item;
        bool visible;
        QString text;
    };
    QList<CreatedItem> m_createdMenu;

    ui::DwControl *dw_1 = nullptr;
    bool m_exitConfirmed = false;
};

} // namespace vq
