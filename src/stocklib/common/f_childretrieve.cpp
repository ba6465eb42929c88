#include "stocklib/common/f_childretrieve.h"

#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"

namespace vq {

int f_childretrieve(const QString &as_dwoname, ui::DwControl *as_dw)
{
    dw::DataStore *child = nullptr;
    if (!as_dw || as_dw->dataStore()->getChild(as_dwoname, child) != 1 || !child)
        return -1;
    child->setTransObject(&sqlca());
    return child->retrieve();
}

} // namespace vq
