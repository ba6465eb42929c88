// The splice functions on a DataWindow control: they work on the control's store, whose
// retrieve runs the control's retrieve events.
#include "fun/conditions/f_setwhere.h"

#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

dw::DataStore *storeOf(ui::DwControl *dw)
{
    return dw ? dw->dataStore() : nullptr;
}

// As after the control's own retrieve, the first row retrieved is the current one.
int firstRowCurrent(ui::DwControl *dw, int rows)
{
    if (dw && rows > 0 && dw->getRow() < 1)
        dw->setRow(1);
    return rows;
}

} // namespace

int f_setwhere(ui::DwControl *adw_1, const QString &as_where)
{
    return firstRowCurrent(adw_1, f_setwhere(storeOf(adw_1), as_where));
}

int gf_setwhere(ui::DwControl *as_dw, const QString &as_where)
{
    return firstRowCurrent(as_dw, gf_setwhere(storeOf(as_dw), as_where));
}

int f_setwhere(ui::DwControl *adw_1, const QString &as_where, const QVariantList &values)
{
    return firstRowCurrent(adw_1, f_setwhere(storeOf(adw_1), as_where, values));
}

int gf_setwhere(ui::DwControl *as_dw, const QString &as_where, const QVariantList &values)
{
    return firstRowCurrent(as_dw, gf_setwhere(storeOf(as_dw), as_where, values));
}

void f_dddwretrieve(ui::DwControl *arg_dw, const QString &arg_col)
{
    dw::DataStore *ds = storeOf(arg_dw);
    dw::DataStore *child = nullptr;
    if (!ds || ds->getChild(arg_col, child) != 1 || !child)
        return;
    child->setTransObject(&sqlca());
    child->retrieve();
}

} // namespace vq
