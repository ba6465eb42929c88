#include "finlib/receipts/f_getdatawindow.h"

#include "runtime/db/Transaction.h"

namespace vq {

QString f_getdatawindow(const QString &as_tdbm, const QString &as_lx)
{
    QString ls_datawindow = QStringLiteral("");
    const bool display = as_lx == u"显示";
    if (!display && as_lx != u"打印")
        return ls_datawindow;
    Transaction &t = sqlca();
    QVariantList row;
    if (t.selectInto(QStringLiteral("select fds_yzmc, fdb_dylx from tb_gy_tdmc where fds_tdbm = ?"), {as_tdbm}, row) != 0)
        return ls_datawindow;
    const QVariant ls_fds_yzmc = row.value(0);
    const bool overlay = !display && !row.value(1).isNull() && row.value(1).toInt() == 1;
    const QString column = overlay ? QStringLiteral("fds_sjck") : QStringLiteral("fds_xsck");
    QVariantList page;
    // The column is one of the two names above, never outside input.
    if (t.selectInto(QStringLiteral("select %1 from tb_gy_tdyz where fds_ys = '第一页' and fds_yzmc = ? and fds_tdbm = ?").arg(column),
                     {ls_fds_yzmc, as_tdbm}, page) == 0)
        ls_datawindow = page.value(0).isNull() ? QString() : page.value(0).toString();
    return ls_datawindow;
}

} // namespace vq
