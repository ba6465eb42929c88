#include "main/kit/save_right.h"

#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "main/kit/superuser.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

QString noRightText()
{
    return QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
}

bool rightHeldAtWrite(const QString &right)
{
    if (gs_czybm == SuperUserCode || f_power_cb(right))
        return true;
    ui::messageBox(gs_ts, noRightText(), ui::Icon::Information);
    return false;
}

} // namespace vq
