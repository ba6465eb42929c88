// The refunds page: against each renovation charge of the selected application, the part of the
// amount collected that is retained and the part paid back, always adding up to the amount
// collected as typed. Once the charges page has rows, both pages work on the very same rows.

#include "carelib/renovation/w_gz_eczx.h"

#include "fun/amounts/typed_amount.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

#include <optional>

namespace vq {

void w_gz_eczx::refundHandlers()
{
    dw_tf->setReadOnly(true);
    dw::DataStore *items = nullptr;
    if (dw_tf->dataStore()->getChild(QStringLiteral("fds_ejfybm"), items) == 1 && items) {
        items->setTransObject(&sqlca());
        items->retrieve();
    }
    dw_tf->on(QStringLiteral("ue_ztjc"), [this] { refundsCheck(); });
    dw_tf->on(QStringLiteral("retrieveend"), [this] { refundsRetrieved(); });
    onSave(dw_tf, [this] { saveRefunds(); });
    dw_tf->on(QStringLiteral("editchanged"), [this] {
        enable("m_operation_save", true);
        return 0;
    });
    dw_tf->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        enable("m_operation_save", true);
        return refundRule(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_tf->replace(QStringLiteral("itemerror"), [] { return 1; });
    dw_tf->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
}

void w_gz_eczx::retrieveRefunds(const QString &application)
{
    // Retrieved through the shared rows, they are the charges page's rows of this application too.
    if (m_refundsShared)
        m_chargesOf = application;
    m_refundsOf = application;
    f_setwhere(dw_tf, QStringLiteral("fds_wjbm = ?"), {application});
}

void w_gz_eczx::refundsRetrieved()
{
    dw_tf->setRow(1);
    enable("m_operation_modify", dw_tf->rowCount() > 0);
    enable("m_operation_save", false);
    enable("m_operation_del", false);
    setModify(false);
    dw_tf->setReadOnly(true);
}

void w_gz_eczx::refundsCheck()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    const QString code = dw_1->dataStore()->getItemString(row, QStringLiteral("fds_sqbm"));
    // The rows present are this application's when the charges page (or this page) read them for it;
    // lines added there and not saved belong to the application they were added for.
    const QString holder = m_refundsShared ? m_chargesOf : m_refundsOf;
    dw::DataStore *ds = dw_tf->dataStore();
    if (holder != code || (ds->rowCount() == 0 && ds->deletedCount() == 0)) {
        retrieveRefunds(code);
        return;
    }
    // Sharing the charges page's rows, the marker still stands on a line of this page.
    if (dw_tf->getRow() < 1)
        dw_tf->setRow(1);
    enable("m_operation_modify", true);
    enable("m_operation_del", false);
    enable("m_operation_add", false);
    if (ds->modifiedCount() > 0) {
        enable("m_operation_save", true);
        setModify(true);
    } else {
        enable("m_operation_save", false);
        dw_tf->setReadOnly(true);
        setModify(false);
    }
}

int w_gz_eczx::refundRule(int row, const QString &column, const QString &typed)
{
    if (row == 0)
        return 0;
    const bool deduction = column == QLatin1String("fdn_kcje");
    if (!deduction && column != QLatin1String("fdn_thje"))
        return 0;
    dw::DataStore *ds = dw_tf->dataStore();
    const QString other = deduction ? QStringLiteral("fdn_thje") : QStringLiteral("fdn_kcje");
    const std::optional<Decimal> collected = Decimal::fromVariant(ds->getItem(row, QStringLiteral("fdn_sfje")));
    // The rest is worked from the typed amount as it will be stored, so both add up to the whole.
    const std::optional<Decimal> value = typedAtColumn(ds, column, typed);
    if (!collected || !value) {
        ds->setItem(row, other, QVariant());
        return 0;
    }
    const Decimal rest = *collected - *value;
    if (rest < Decimal(0)) {
        ui::messageBox(gs_ts, deduction ? QStringLiteral("扣除金额不能大于收费金额!") : QStringLiteral("退还金额不能大于收费金额!"));
        return 1;
    }
    ds->setItem(row, other, rest);
    return 0;
}

bool w_gz_eczx::negativeRefund()
{
    dw::DataStore *ds = dw_tf->dataStore();
    struct Check { const char *column; const char *text; };
    for (const Check &c : {Check{"fdn_kcje", "扣除金额不能小于零!"}, Check{"fdn_thje", "退还金额不能小于零!"}}) {
        for (int r = 1; r <= ds->rowCount(); ++r) {
            const auto v = Decimal::fromVariant(ds->getItem(r, QString::fromLatin1(c.column)));
            if (!v || *v >= Decimal(0))
                continue;
            ui::messageBox(gs_ts, QString::fromUtf8(c.text));
            dw_tf->setFocus();
            dw_tf->setRow(r);
            dw_tf->setColumn(QString::fromLatin1(c.column));
            return true;
        }
    }
    return false;
}

void w_gz_eczx::saveRefunds()
{
    dw::DataStore *ds = dw_tf->dataStore();
    dw_tf->acceptText();
    if (ds->modifiedCount() == 0)
        return;
    if (negativeRefund()) {
        message().DoubleParm = 3;
        return;
    }
    m_saving = true;
    const int rc = saveRetrying(sqlca(), [ds] { return ds->update(true, false) == 1; });
    m_saving = false;
    if (rc != 0) {
        ui::messageBox(gs_ts, QStringLiteral("保存数据失败!"));
        message().DoubleParm = 3;
        return;
    }
    pageSaved(dw_tf);
}

} // namespace vq
