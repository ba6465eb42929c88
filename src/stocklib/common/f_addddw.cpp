#include "stocklib/common/f_addddw.h"

#include "fun/conditions/conditions.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

QString f_addddw(const QString &as_dwoname, const QString &as_win, ui::DwControl *as_dw)
{
    gstru_cs parm;
    parm.s[1] = QString();
    parm.s[2] = QString();
    parm.s[3] = as_dw->describe(as_dwoname + QStringLiteral(".Tag"));
    parm.dw[1] = as_dw;
    message().StringParm.clear();
    ui::openWindow(as_win, QVariant::fromValue(parm), ui::windowOf(as_dw));
    const QString key = message().StringParm;
    dw::DataStore *rows = as_dw->dataStore();
    if (key.isEmpty()) {
        if (as_dw->getRow() > 0)
            rows->setItem(as_dw->getRow(), as_dwoname, QStringLiteral(""));
        return QStringLiteral("");
    }
    dw::DataStore *child = nullptr;
    if (rows->getChild(as_dwoname, child) != 1 || !child)
        return QStringLiteral("");
    const QString display = as_dw->describe(as_dwoname + QStringLiteral(".dddw.displaycolumn"));
    const QString data = as_dw->describe(as_dwoname + QStringLiteral(".dddw.datacolumn"));
    const QString table = child->describe(QStringLiteral("DataWindow.Table.UpdateTable"));
    // The names come from the layouts; only the key is a value.
    if (!isPlainName(display) || !isPlainName(data) || !isPlainName(table))
        return QStringLiteral("");
    QVariantList found;
    const int rc = sqlca().selectInto(QStringLiteral("select %1 from %2 where %3 = ?").arg(display, table, data), {key}, found);
    // The read ends its own unit of work where the connection does not commit by itself.
    if (!sqlca().settings.AutoCommit && sqlca().inTransaction())
        sqlca().commit();
    if (rc != 0 || found.isEmpty() || found.first().isNull())
        return QStringLiteral("");
    const int added = child->insertRow(0);
    child->setItem(added, data, key);
    child->setItem(added, display, found.first().toString().trimmed());
    if (rows->rowCount() > 0)
        rows->setItem(1, as_dwoname, key);
    child->setRow(added);
    as_dw->acceptText();
    return key;
}

} // namespace vq
