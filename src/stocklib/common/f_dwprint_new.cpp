#include "stocklib/common/f_dwprint_new.h"

#include "rentlib/common/f_dwprint.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/Window.h"

namespace vq {

void f_dwprint_new(ui::DwControl *as_dw, const QString &as_bbbm, const QString &as_bz)
{
    auto copy = f_dwprint_blank(as_dw);
    if (!copy)
        return;
    if (dw::DataStore *rows = as_dw->dataStore(); rows && rows->rowCount() > 0) {
        rows->rowsCopy(1, rows->rowCount(), dw::Buffer::Primary, copy.get(), 1, dw::Buffer::Primary);
        copy->setRow(as_dw->getRow());
    }
    message().DoubleParm = 0;
    ui::openWindow(QStringLiteral("w_dwprint"), QVariant::fromValue(copy.get()));
    if (message().DoubleParm != 1)
        return;
    f_dwprint_dress(*copy, as_bbbm, nullptr, as_bz);
    // The drop-downs name on paper what they name on screen, entries the sheet added included.
    if (dw::DataStore *rows = as_dw->dataStore()) {
        for (int c = 1; c <= rows->columnCount(); ++c) {
            const QString column = rows->columnName(c);
            dw::DataStore *shown = nullptr, *printed = nullptr;
            if (rows->getChild(column, shown) != 1 || !shown || shown->rowCount() == 0 || copy->getChild(column, printed) != 1
                || !printed)
                continue;
            printed->reset();
            shown->rowsCopy(1, shown->rowCount(), dw::Buffer::Primary, printed, 1, dw::Buffer::Primary);
        }
    }
    QVariantList row;
    int orientation = 0;
    int paper = 0;
    if (sqlca().selectInto(QStringLiteral("select fdn_dyfx, fdn_dysz from tb_gy_bbmc where fds_bbbm = ?"), {as_bbbm}, row) == 0
        && row.size() == 2) {
        orientation = int(Decimal::fromVariant(row[0]).value_or(Decimal(0)).toLongLong());
        paper = int(Decimal::fromVariant(row[1]).value_or(Decimal(0)).toLongLong());
    }
    copy->modify(QStringLiteral("DataWindow.Print.Orientation=%1").arg(orientation));
    copy->modify(QStringLiteral("DataWindow.Print.Paper.Size=%1").arg(paper));
    ui::printDataWindow(*copy);
}

} // namespace vq
