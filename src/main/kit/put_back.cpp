// What a No was given over goes back as stored, so that nothing declined stays pending.
#include "main/kit/save_question.h"
#include "main/kit/save_question_detail.h"

#include "runtime/dw/PutBack.h"
#include "runtime/ui/CommandGate.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

namespace vq::kit_detail {

QList<QPointer<ui::DwControl>> typedForms(const ui::Window *w)
{
    QList<QPointer<ui::DwControl>> out;
    for (ui::DwControl *dw : w->findChildren<ui::DwControl *>())
        if (ui::windowOf(dw) == w && dw->property(kTypedWorkOptOut).toString().isEmpty() && dw->hasPendingChanges())
            out << dw;
    return out;
}

void putBack(const QList<QPointer<ui::DwControl>> &forms)
{
    for (const QPointer<ui::DwControl> &dw : forms)
        if (dw && dw->hasPendingChanges())
            dw::putBackAsStored(*dw->dataStore());
}

void declined(const TypedWork &work)
{
    if (work.drop)
        work.drop();
    QList<QPointer<ui::DwControl>> forms;
    for (ui::DwControl *dw : work.forms)
        if (dw)
            forms << dw;
    if (ui::insideCommand())
        thisCommand().declined << forms;
    else
        putBack(forms);
}

} // namespace vq::kit_detail
