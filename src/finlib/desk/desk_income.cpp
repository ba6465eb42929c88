#include "finlib/desk/desk_income.h"

#include "finlib/common/accounting_month.h"
#include "finlib/desk/w_cw_skgl.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

namespace vq::finlib {

std::optional<Decimal> owedNow(Transaction &trans, const QString &ysbm)
{
    QVariantList row;
    if (trans.selectInto(QStringLiteral("select fdn_sqje from v_cw_qkmxb where fds_ysbm = ?"), {ysbm}, row) != 0)
        return std::nullopt;
    return Decimal::fromVariant(row.value(0)).value_or(Decimal(0));
}

bool bookIncome(Transaction &trans, const IncomeBooking &b, IncomeOutcome &out, CodesUsedUp &usedUp)
{
    out = IncomeOutcome();
    Decimal total(0);
    for (const IncomeLine &l : b.lines) {
        const std::optional<Decimal> owed = owedNow(trans, l.ysbm);
        if (trans.SQLCode < 0)
            return false;
        if (!owed || *owed < l.amount) {
            out.refusal = IncomeRefusal::Settled;
            return false;
        }
        total = total + l.amount;
    }
    if (b.debitsBalance) {
        QVariantList row;
        if (trans.selectInto(QStringLiteral("select fdn_zhye from tb_zl_khzhb where fds_zhbm = ?"), {b.account}, row) < 0)
            return false;
        out.balance = Decimal::fromVariant(row.value(0)).value_or(Decimal(0));
        if (total > out.balance) {
            out.refusal = IncomeRefusal::Balance;
            return false;
        }
    }
    // The month as the save finds it: a closing since the desk's checks has moved it on.
    QString month;
    const QString project = trans.selectValue(QStringLiteral("select fds_xmbm from tb_zl_fczlb where fds_fcbm = ?"), {b.room})
                                .toString().trimmed();
    if (trans.SQLCode < 0 || !accountingMonthInTransaction(trans, project, month))
        return false;
    if (month.isEmpty())
        month = b.month;
    const QString first = w_cw_skgl::wf_getsrbm(trans, usedUp);
    if (first.isNull())
        return false;
    const QDateTime now = trans.serverNow();
    if (!now.isValid())
        return false;
    const QString prefix = first.left(first.size() - 5);
    const int base = first.right(5).toInt();
    dw::DataStore ds(QStringLiteral("d_cw_srjl"));
    ds.setTransObject(&trans);
    for (int k = 0; k < b.lines.size(); ++k) {
        if (base + k > 99999) {
            usedUp.message = QStringLiteral("当日收入编码已用完！");
            return false;
        }
        const IncomeLine &l = b.lines.at(k);
        const QString code = prefix + zeroPadded(QString::number(base + k), 5);
        const int r = ds.insertRow(0);
        const QList<std::pair<const char *, QVariant>> values = {
            {"fds_srbm", code}, {"fds_ysbm", l.ysbm}, {"fds_ejfybm", l.ejfybm}, {"fds_srlx", b.type},
            {"fdn_srje", QVariant::fromValue(l.amount)}, {"fds_ysyf", l.ysyf}, {"fds_yf", month},
            {"fds_zhbm", b.account}, {"fds_fcbm", b.room}, {"fdd_srrq", QDateTime(now.date(), QTime(0, 0))},
            {"fds_czybm", b.operatorCode}, {"fds_ywdbm", b.businessPoint}};
        for (const auto &[column, v] : values)
            ds.setItem(r, QString::fromLatin1(column), v);
        out.codes << code;
    }
    if (ds.update(true, false) != 1)
        return false;
    if (b.debitsBalance) {
        // The balance read above in this transaction, lowered by the total: never below 0.
        if (trans.execute(QStringLiteral("update tb_zl_khzhb set fdn_zhye = ? where fds_zhbm = ?"),
                          {QVariant::fromValue(out.balance - total), b.account}) != 0)
            return false;
        if (trans.SQLNRows != 1)
            return false;
        out.balance = out.balance - total;
    }
    return true;
}

} // namespace vq::finlib
