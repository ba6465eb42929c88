#include "main/kit/save_right.h"

#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "main/kit/save_question.h"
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

// The super user passes before anything is read, unless the window reads the right for him too.
bool toldUnlessHeld(const QString &right, const std::function<bool()> &held, SuperUser superUser = SuperUser::Holds)
{
    if ((superUser == SuperUser::Holds && gs_czybm == SuperUserCode) || held())
        return true;
    if (firstRefusalInCommand(right))
        ui::messageBox(gs_ts, noRightText(), ui::Icon::Information);
    return false;
}

} // namespace

bool rightHeldAtWrite(const QString &right, SuperUser superUser)
{
    return toldUnlessHeld(right, [&] { return f_power_cb(right); }, superUser);
}

bool moduleHeldAtWrite(const QString &module)
{
    return toldUnlessHeld(module, [&] {
        QVariantList row;
        return sqlca().selectInto(QStringLiteral("select mk_id from mk_power where user_id = ? and mk_id = ?"), {gs_czybm, module},
                                  row) == 0
               && !row.isEmpty() && row.first().toString().trimmed() == module;
    });
}

} // namespace vq
