#include "fun/conditions/receipt_undone.h"

namespace vq {

namespace {

QString undoneOf(const QString &what, const QString &serial, const QString &state)
{
    return QStringLiteral("select %1 from tb_cw_skzd o join tb_cw_skzd u on u.fds_sjh = o.fds_sjh "
                          "and coalesce(u.fds_ywdbm, o.fds_ywdbm, '') = coalesce(o.fds_ywdbm, u.fds_ywdbm, '') where o.fds_sklsh = %2 and u.fds_sjzt %3")
        .arg(what, serial, state);
}

} // namespace

QString receiptUndoneBySerial(const QString &serial, const QString &state)
{
    return QStringLiteral("exists (") + undoneOf(QStringLiteral("1"), serial, state) + u')';
}

QString receiptUndoneCount(const QString &state)
{
    return undoneOf(QStringLiteral("count(*)"), QStringLiteral("?"), state);
}

} // namespace vq
