#include "reclib/common/leave_changed.h"

#include "fun/globals.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/uo_dw.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

int leaveChangedForm(ui::Window *w, ui::uo_dw *form)
{
    if (!form->ib_need_save)
        return 0;
    ui::MenuItem *modify = w->menu() ? w->menu()->find(QStringLiteral("m_operation_modify")) : nullptr;
    if (ui::messageBox(sappname, ui::wroot_sheet::pendingQuestion(), ui::Icon::Question, ui::Buttons::YesNo) == 1) {
        const bool editing = modify && modify->checked();
        w->trigger(QStringLiteral("ue_action_save"));
        if (form->ib_need_save) {
            ui::messageBox(sappname, QStringLiteral("存盘不成功，请检查。"));
            return 1;
        }
        // A save that ends edit mode through the modify item has toggled it already: once is enough.
        if (modify && modify->checked() != editing)
            return 0;
    } else {
        // Not kept: the form shows what is stored again, whether or not the move then goes ahead.
        form->discardChanges();
    }
    if (modify)
        modify->trigger(QStringLiteral("clicked"));
    return 0;
}

} // namespace vq
