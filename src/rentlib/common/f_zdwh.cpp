#include "rentlib/common/f_zdwh.h"

#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

namespace vq {

QString f_zdwh(ui::DwControl *as_dw, const QString &as_zdmc)
{
    const QString type = as_dw->describe(as_zdmc + QStringLiteral("_t.Tag"));
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_zl_zdwh"), type, ui::windowOf(as_dw));
    const QString v = message().StringParm;
    dw::DataStore *rows = as_dw->dataStore();
    const int current = as_dw->getRow();
    if (v.isEmpty()) {
        if (current > 0)
            rows->setItem(current, as_zdmc, QStringLiteral(""));
        as_dw->acceptText();
        return QStringLiteral("");
    }
    dw::DataStore *child = nullptr;
    if (rows->getChild(as_zdmc, child) != 1 || !child)
        return QStringLiteral("");
    QVariantList found;
    if (sqlca().selectInto(QStringLiteral("select fds_sjmc from tb_gy_xtzdwh where fds_zdbm = ?"), {v}, found) != 0
        || found.isEmpty())
        return QStringLiteral("");
    const int added = child->insertRow(0);
    child->setItem(added, QStringLiteral("fds_zdbm"), v);
    child->setItem(added, QStringLiteral("fds_sjmc"), found.first());
    if (current > 0)
        rows->setItem(current, as_zdmc, v);
    child->setRow(added);
    as_dw->acceptText();
    return v;
}

} // namespace vq
