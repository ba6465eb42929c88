#include "matlib/catalogue/follow_first_row.h"

#include "runtime/ui/DwControl.h"

#include <memory>

namespace vq {

void followFirstRow(ui::DwControl *list, std::function<void(int)> choose)
{
    // The list's current row when its retrieval started.
    auto before = std::make_shared<int>(0);
    list->on(QStringLiteral("retrievestart"), [list, before] {
        *before = list->getRow();
        return 0;
    });
    list->on(QStringLiteral("retrieveend"), [before, choose = std::move(choose)](const QVariantList &a) {
        if (*before == 1 && a.value(0).toInt() > 0)
            choose(1);
        return 0;
    });
}

} // namespace vq
