#include "stocklib/common/f_setdw.h"

#include "rentlib/common/f_dwprint.h"
#include "runtime/ui/DwControl.h"

namespace vq {

void f_setdw(ui::DwControl *adw, const QString &as_bbbm)
{
    if (!adw || !adw->dataStore())
        return;
    // One repaint however many fields the report has.
    if (f_dwprint_columns(*adw->dataStore(), as_bbbm, [adw] { adw->setRedraw(false); }))
        adw->setRedraw(true);
}

} // namespace vq
