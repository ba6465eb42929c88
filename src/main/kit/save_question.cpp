#include "main/kit/save_question.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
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

QString typedWorkQuestion()
{
    return QStringLiteral("数据已更改,是否存盘?");
}

bool acceptTyping(const QList<ui::DwControl *> &forms)
{
    for (ui::DwControl *dw : forms)
        if (dw && dw->acceptText() != 1)
            return false;
    return true;
}

bool typedWorkPending(const TypedWork &work)
{
    for (const ui::DwControl *dw : work.forms)
        if (dw && (dw->modifiedCount() > 0 || dw->deletedCount() > 0))
            return true;
    return work.pending && work.pending();
}

namespace {

// Yes: the sheet's save, judged by what it leaves.
bool saveTypedWork(const TypedWork &work)
{
    if (work.save)
        return work.save();
    ui::EventHost *saver = work.saver;
    if (!saver && !work.forms.isEmpty())
        saver = work.forms.first();
    if (!saver)
        return false;
    setSaveResult(0);
    saver->trigger(QStringLiteral("ue_action_save"));
    return !saveFailed() && !typedWorkPending(work);
}

} // namespace

bool typedWorkFirst(const TypedWork &work)
{
    if (!acceptTyping(work.forms))
        return false;
    if (!typedWorkPending(work))
        return true;
    const QString question = work.question.isEmpty() ? typedWorkQuestion() : work.question;
    const int answer = ui::messageBox(gs_ts, question, ui::Icon::Question, work.buttons, work.defaultButton);
    if (answer == 1)
        return saveTypedWork(work);
    if (answer == 2) {
        if (work.drop)
            work.drop();
        return true;
    }
    return false;
}

bool typedWorkFirst(std::initializer_list<ui::DwControl *> forms, const QString &question)
{
    TypedWork work;
    work.forms = QList<ui::DwControl *>(forms);
    work.question = question;
    return typedWorkFirst(work);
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
