#include "reclib/projects/str_zl_detail.h"

#include "fun/rights/f_power_set.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "runtime/core/Message.h"

namespace vq {

str_zl_detail zl_detailParm()
{
    const QVariant &parm = message().PowerObjectParm;
    return parm.metaType() == QMetaType::fromType<str_zl_detail>() ? parm.value<str_zl_detail>() : str_zl_detail();
}

bool zl_maySave()
{
    return gs_czybm == SuperUserCode || f_power_cb(QString::fromLatin1(kZlSaveRight));
}

} // namespace vq
