#include "reclib/save_numbered.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QVector>

namespace vq {

int save_numbered(ui::DwControl *dw, const QString &column, const CodeSequence &seq, int firstNumber)
{
    QVector<int> fresh;
    for (int r = 1; r <= dw->rowCount(); ++r)
        if (dw->getItemStatus(r, QString()) == dw::ItemStatus::NewModified)
            fresh << r;
    Transaction &t = sqlca();
    const int rc = saveRetrying(t, [&] {
        if (!fresh.isEmpty()) {
            const QString first = nextCode(t, seq);
            if (first.isNull())
                return false;
            qlonglong start = first.right(seq.width).toLongLong();
            if (start == 1)
                start = firstNumber;
            if (QString::number(start + fresh.size() - 1).size() > seq.width) {
                ui::messageBox(gs_ts, seq.fullMessage, ui::Icon::Exclamation);
                return false;
            }
            for (int i = 0; i < fresh.size(); ++i)
                dw->setItem(fresh[i], column, seq.prefix + zeroPadded(QString::number(start + i), seq.width));
        }
        return dw->update(true, false) == 1;
    });
    if (rc == 0)
        dw->dataStore()->resetUpdate();
    return rc;
}

} // namespace vq
