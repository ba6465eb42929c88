#include "stocklib/documents/w_rck_cgrk.h"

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

w_rck_cgrk::w_rck_cgrk()
    : w_rck_root(QStringLiteral("w_rck_cgrk"), QStringLiteral("02"), QStringLiteral("采购入库"), QStringLiteral("d_rck_cgrk"))
{
    dw_1->setPosition(30, 150, 3200, 230);
    dw_2->setPosition(30, 390, 3200, 990);

    loadSuppliers();
    dw_1->replace(QStringLiteral("itemchanged"), [this](const QVariantList &a) { return headerChanged(a.value(1).toString(), a.value(2).toString()); });

    on(QStringLiteral("ue_newdocument"), [this] {
        dw::DataStore *h = dw_1->dataStore();
        h->setItem(1, QStringLiteral("fdd_szrq"), f_getsysdate());
        takeOnlySupplier();
    });
}

int w_rck_cgrk::headerChanged(const QString &column, const QString &data)
{
    ib_need_save = true;
    if (data == QLatin1String("000000")) {
        f_zdwh(dw_1, column);
        return 1;
    }
    if (column == QLatin1String("fds_gysbm") && dw_1->getText() == kNewSupplier) {
        f_addddw(QStringLiteral("fds_gysbm"), QStringLiteral("w_zl_gyslr"), dw_1);
        // The cell shows what the entry left there, never the add entry itself.
        dw_1->cancelEdit();
        return 1;
    }
    return 0;
}

bool w_rck_cgrk::wf_save_check()
{
    const int row = dw_1->getRow();
    struct Required { const char *column; const char *message; };
    const Required required[] = {{"fds_gysbm", "供应商必须输入！"}, {"fds_fplx", "发票类型必须输入！"}, {"fds_cgybm", "采购员必须输入！"}};
    for (const Required &r : required) {
        const QString column = QString::fromLatin1(r.column);
        // Blanks count as a value; only nothing at all is refused.
        if (!dw_1->getItemString(row, column).isEmpty())
            continue;
        ui::messageBox(gs_ts, QString::fromUtf8(r.message));
        dw_1->setFocus();
        dw_1->setColumn(column);
        return false;
    }
    return true;
}

VQ_REGISTER_WINDOW(w_rck_cgrk);

} // namespace vq
