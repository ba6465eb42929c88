#include "main/kit/save_question.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

void setSaveResult(int n)
{
    message().DoubleParm = n;
}

bool saveFailed()
{
    return int(message().DoubleParm) == 3;
}

bool saveChangesFirst(ui::DwControl *form)
{
    return saveChangesFirst(form, QStringLiteral("数据已更改,是否保存"));
}

bool saveChangesFirst(ui::DwControl *form, const QString &question)
{
    const int answer = ui::messageBox(gs_ts, question, ui::Icon::Question, ui::Buttons::YesNoCancel, 1);
    if (answer == 3)
        return false;
    if (answer == 1) {
        setSaveResult(0);
        form->trigger(QStringLiteral("ue_action_save"));
        if (saveFailed())
            return false;
    }
    return true;
}

} // namespace vq
