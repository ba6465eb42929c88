#include "tasklib/equipment/close_question.h"

#include "fun/globals.h"
#include "main/kit/uo_dw_ins.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/WindowHooks.h"

namespace vq {

bool closesAfterSaving(uo_dw_ins *dw, const std::function<void()> &save)
{
    // A refused text keeps the dialog, with no question over it.
    if (dw->acceptText() != 1)
        return false;
    if (dw->ii_edit == 0)
        return true;
    if (ui::messageBox(gs_ts, QStringLiteral("数据已改变，是否保存"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
        return true;
    save();
    return dw->ii_save != -1;
}

bool closesAfterAsking(bool unsaved, const std::function<bool()> &save)
{
    if (!unsaved)
        return true;
    if (ui::messageBox(gs_ts, QStringLiteral("数据已改变，是否保存？"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return true;
    return save();
}

int closeHandingBack(ui::Window *dialog, bool asked, const std::function<bool()> &mayClose, const std::function<QString()> &answer)
{
    if (asked)
        return 0;
    if (!mayClose())
        return 1;
    ui::handBackOnClose(dialog, answer());
    return 0;
}

} // namespace vq
