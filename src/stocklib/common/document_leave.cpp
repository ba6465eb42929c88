#include "stocklib/common/document_leave.h"

#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

bool leaveDocument(ui::DwControl *header, ui::DwControl *lines, bool &needSave, bool mayStore, const std::function<void()> &store)
{
    if (!acceptTyping({header, lines}))
        return false;
    TypedWork work;
    work.pending = [&needSave] { return needSave; };
    work.question = QStringLiteral("需要保存当前数据吗？");
    work.buttons = ui::Buttons::YesNo;
    work.save = [&] {
        if (!mayStore) {
            ui::messageBox(gs_ts, QStringLiteral("你没有此项操作权限，请与系统管理员联系！"));
            return false;
        }
        store();
        return !needSave;
    };
    work.drop = [&needSave] { needSave = false; };
    return typedWorkFirst(work);
}

} // namespace vq
