#include "reclib/common/window_provided.h"

#include "fun/globals.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"

namespace vq {

bool windowProvided(const QString &className)
{
    if (ui::isWindowRegistered(className))
        return true;
    ui::messageBox(gs_ts, QStringLiteral("该功能暂未提供！"), ui::Icon::Information);
    return false;
}

} // namespace vq
