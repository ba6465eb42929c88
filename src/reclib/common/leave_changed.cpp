#include "reclib/common/leave_changed.h"

#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/uo_dw.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

int leaveChangedForm(ui::Window *w, ui::uo_dw *form, LeftUnsaved onNo)
{
    // The text still in the field first: a refusal keeps the record, with no question over it.
    if (!acceptTyping({form}))
        return 1;
    if (!form->ib_need_save)
        return 0;
    ui::MenuItem *modify = w->menu() ? w->menu()->find(QStringLiteral("m_operation_modify")) : nullptr;
    const bool editing = modify && modify->checked();
    TypedWork work;
    work.pending = [form] { return form->ib_need_save; };
    work.question = ui::wroot_sheet::pendingQuestion();
    work.buttons = ui::Buttons::YesNo;
    // The window names the sheet whose save right the Yes reads before anything is stored.
    work.saver = w;
    work.save = [w, form] {
        w->trigger(QStringLiteral("ue_action_save"));
        if (form->ib_need_save) {
            ui::messageBox(sappname, QStringLiteral("存盘不成功，请检查。"));
            return false;
        }
        return true;
    };
    work.drop = [form, onNo] {
        if (onNo == LeftUnsaved::KeptShown)
            form->keepChangesShown();
        else
            form->discardChanges();
    };
    if (!typedWorkFirst(work))
        return 1;
    // A save that ends edit mode through the modify item has toggled it already: once is enough.
    if (modify && modify->checked() == editing)
        modify->trigger(QStringLiteral("clicked"));
    return 0;
}

} // namespace vq
