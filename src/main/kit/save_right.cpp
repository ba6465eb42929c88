#include "main/kit/save_right.h"

#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "main/kit/superuser.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

#include <functional>

namespace vq {

QString noRightText()
{
    return QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
}

namespace {

// The super user passes before anything is read.
bool toldUnlessHeld(const std::function<bool()> &held)
{
    if (gs_czybm == SuperUserCode || held())
        return true;
    ui::messageBox(gs_ts, noRightText(), ui::Icon::Information);
    return false;
}

} // namespace

bool rightHeldAtWrite(const QString &right)
{
    return toldUnlessHeld([&] { return f_power_cb(right); });
}

bool moduleHeldAtWrite(const QString &module)
{
    return toldUnlessHeld([&] {
        QVariantList row;
        return sqlca().selectInto(QStringLiteral("select mk_id from mk_power where user_id = ? and mk_id = ?"), {gs_czybm, module},
                                  row) == 0
               && !row.isEmpty() && row.first().toString().trimmed() == module;
    });
}

} // namespace vq
