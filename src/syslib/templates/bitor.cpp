#include "syslib/templates/bitor.h"

#include "runtime/ui/Dialogs.h"

namespace vq {

long bitor_(const QVector<long> &values)
{
    if (values.size() < 2) {
        ui::messageBox(QStringLiteral("Error"), QStringLiteral("This function needs 2 values!"), ui::Icon::StopSign);
        return -1;
    }
    long v = values.first();
    for (int k = 1; k < values.size(); ++k)
        v |= values.at(k);
    return v;
}

} // namespace vq
