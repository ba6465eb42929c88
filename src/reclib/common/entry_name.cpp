#include "reclib/common/entry_name.h"

#include "runtime/db/Transaction.h"

namespace vq {

bool isEntryCode(const QString &value)
{
    if (value.isEmpty())
        return false;
    for (QChar c : value)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString entryNameOf(const QString &code)
{
    const QVariant name = sqlca().selectValue(QStringLiteral("select fds_sjmc from tb_gy_xtzdwh where fds_zdbm = ?"), {code});
    return sqlca().SQLCode == 0 ? name.toString() : QString();
}

} // namespace vq
