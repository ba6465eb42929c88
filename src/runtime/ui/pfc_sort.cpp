#include "pfc_sort.h"

#include "DwControl.h"

namespace vq::ui {

int pfc_sort::pfc_clicked_sort(DwControl *dw, int, int, int, const QString &dwo)
{
    if (!dw || !dwo.endsWith(QLatin1String("_t"), Qt::CaseInsensitive))
        return 0;
    return dw->sortByHeader(dwo) == 1 ? 1 : 0;
}

} // namespace vq::ui
