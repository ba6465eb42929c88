#include "matlib/catalogue/dictionary_button.h"

#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

void openDictionaryButton(ui::Window *owner, ui::DwControl *form, int row, const QString &button)
{
    if (row == 0 || !button.startsWith(QLatin1String("b_")) || button.size() <= 2)
        return;
    const QString column = button.mid(2);
    dw::DataStore *child = nullptr;
    form->dataStore()->getChild(column, child);
    if (child)
        child->setTransObject(&sqlca());
    gstru_cs parm;
    parm.s[1] = form->objectProperty(button, QStringLiteral("tag"));
    parm.s[3] = column;
    parm.dw[1] = form;
    parm.dwc[1] = child;
    ui::openWindow(QStringLiteral("w_zl_zdjswh"), QVariant::fromValue(parm), owner);
}

} // namespace vq
