#include "stocklib/documents/w_rck_thck.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "rentlib/common/f_zdwh.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "stocklib/common/f_addddw.h"

namespace vq {

namespace {

const QString kNewSupplier = QStringLiteral("00000");

} // namespace

w_rck_thck::w_rck_thck()
    : w_rck_root(QStringLiteral("w_rck_thck"), QStringLiteral("03"), QStringLiteral("退货出库"), QStringLiteral("d_rck_thck"))
{
    loadSuppliers();
    dw_1->replace(QStringLiteral("itemchanged"), [this](const QVariantList &a) { return headerChanged(a.value(1).toString(), a.value(2).toString()); });

    on(QStringLiteral("ue_newdocument"), [this] {
        dw::DataStore *h = dw_1->dataStore();
        // The second date starts as the document's date, as a changed date keeps it.
        h->setItem(1, QStringLiteral("fdd_szrq"), h->getItem(1, QStringLiteral("fdd_rckrq")));
        takeOnlySupplier();
    });
}

int w_rck_thck::headerChanged(const QString &column, const QString &data)
{
    ib_need_save = true;
    if (column == QLatin1String("fds_gysbm")) {
        if (data != kNewSupplier)
            return 0;
        f_addddw(QStringLiteral("fds_gysbm"), QStringLiteral("w_zl_gyslr"), dw_1);
        // The cell shows what the entry left there, never the add entry itself.
        dw_1->cancelEdit();
        return 1;
    }
    if (column == QLatin1String("fdd_rckrq")) {
        const QDate day = QDate::fromString(data.left(10), QStringLiteral("yyyy-MM-dd"));
        dw_1->setItem(1, QStringLiteral("fdd_szrq"), day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant());
        return 0;
    }
    if (data == QLatin1String("000000")) {
        f_zdwh(dw_1, column);
        return 1;
    }
    return 0;
}

bool w_rck_thck::wf_save_check()
{
    const int row = dw_1->getRow();
    if (!dw_1->getItemString(row, QStringLiteral("fds_gysbm")).trimmed().isEmpty())
        return true;
    ui::messageBox(gs_ts, QStringLiteral("供应商必须输入！"));
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fds_gysbm"));
    return false;
}

VQ_REGISTER_WINDOW(w_rck_thck);

} // namespace vq
