#include "reclib/common/save_numbered.h"

#include "fun/globals.h"
#include "fun/transactions/record_codes.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"

#include <QVector>

namespace vq {

int save_numbered(ui::DwControl *dw, const QString &column, const CodeSequence &seq, int firstNumber, CodesUsedUp *told)
{
    QVector<int> fresh;
    for (int r = 1; r <= dw->rowCount(); ++r)
        if (dw->getItemStatus(r, QString()) == dw::ItemStatus::NewModified)
            fresh << r;
    Transaction &t = sqlca();
    CodesUsedUp usedUp;
    const int rc = saveRetrying(t, [&] {
        if (!fresh.isEmpty()) {
            const QStringList codes = next_codes(t, seq, fresh.size(), usedUp, firstNumber);
            if (codes.isEmpty())
                return false;
            for (int i = 0; i < fresh.size(); ++i)
                dw->setItem(fresh[i], column, codes[i]);
        }
        return dw->update(true, false) == 1;
    });
    if (rc == 0)
        dw->dataStore()->resetUpdate();
    else if (told)
        *told = usedUp;
    else
        usedUp.tell();
    return rc;
}

} // namespace vq
