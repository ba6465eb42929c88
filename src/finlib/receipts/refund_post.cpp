#include "finlib/receipts/refund_post.h"

#include "fun/conditions/receipt_undone.h"
#include "finlib/common/accounting_month.h"
#include "fun/transactions/numbering.h"
#include "main/kit/f_getsklsh.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"

#include <QDateTime>
#include <optional>

namespace vq::finlib {

namespace {

QVariant money(const std::optional<Decimal> &d)
{
    return d ? QVariant::fromValue(*d) : QVariant();
}

} // namespace

QString refundLineCode(const QString &serial, int n)
{
    return serial + zeroPadded(QString::number(n), 2);
}

bool postRefund(Transaction &trans, const RefundRequest &r, RefundOutcome &out)
{
    out = RefundOutcome();
    QVariantList h;
    const int found = trans.selectInto(QStringLiteral("select fds_sjh, fds_sjzt, fds_xmbm, fds_zhbm, fds_fcbm, fdn_fkje, fdn_ssje "
                                                      "from tb_cw_skzd where fds_sklsh = ?"),
                                       {r.issuedSerial}, h);
    if (found < 0)
        return false;
    if (found == 100) {
        out.refusal = RefundRefusal::BadData;
        return false;
    }
    const QString state = h.value(1).toString().trimmed();
    if (!h.value(1).isNull() && state != QLatin1String("0")) {
        out.refusal = RefundRefusal::Refunded;
        return false;
    }
    const QVariant refunded = trans.selectValue(
        receiptUndoneCount(QStringLiteral("in ('1', '2')")), {r.issuedSerial});
    if (trans.SQLCode < 0)
        return false;
    if (refunded.toLongLong() > 0) {
        out.refusal = RefundRefusal::Refunded;
        return false;
    }
    CodesUsedUp usedUp;
    const QString serial = f_getsklsh(trans, usedUp);
    if (serial.isNull() || serial.size() != 15) {
        if (trans.SQLCode >= 0)
            out.refusal = RefundRefusal::BadData;
        return false;
    }
    out.serial = serial;
    const QString project = h.value(2).toString().trimmed();
    const QString account = h.value(3).toString().trimmed();
    const QString room = h.value(4).toString().trimmed();
    QString month;
    if (!accountingMonthInTransaction(trans, project, month))
        return false;
    // The carried amount of the payer's customer in the room, before the reversal.
    const QString customer =
        trans.selectValue(QStringLiteral("select fds_khbm from tb_zl_khzhb where fds_zhbm = ? and fdb_scbs = 0"), {account}).toString().trimmed();
    if (trans.SQLCode < 0)
        return false;
    const QVariant carried = trans.selectValue(
        QStringLiteral("select fdn_jyje from tb_zl_rzdjb where fdb_scbs = 0 and fds_khbm = ? and fds_fcbm = ?"), {customer, room});
    if (trans.SQLCode < 0)
        return false;
    const Decimal before = Decimal::fromVariant(carried).value_or(Decimal(0));
    const std::optional<Decimal> fkje = Decimal::fromVariant(h.value(5)), ssje = Decimal::fromVariant(h.value(6));
    const std::optional<Decimal> after = fkje && ssje ? std::optional<Decimal>(before - *ssje + *fkje) : std::nullopt;

    QStringList lines;
    {
        auto cur = trans.open(QStringLiteral("select fds_skmxbm from tb_cw_skmx where fds_sklsh = ? order by fds_skmxbm"), {r.issuedSerial});
        int rc;
        while ((rc = cur->fetch()) == 0)
            lines << cur->value(0).toString();
        if (rc < 0)
            return false;
    }
    if (lines.isEmpty()) {
        out.refusal = RefundRefusal::BadData;
        return false;
    }
    for (int n = 1; n <= lines.size(); ++n)
        if (trans.execute(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fdd_ksrq, "
                                         "fdd_jsrq, fds_zy, fds_ysbm, fds_ywdbm, fds_zlmxbm) "
                                         "select ?, ?, fds_ejfybm, -fdn_mxje, fds_ysyf, fdd_ksrq, fdd_jsrq, fds_zy, fds_ysbm, "
                                         "fds_ywdbm, fds_zlmxbm from tb_cw_skmx where fds_skmxbm = ?"),
                          {refundLineCode(serial, n), serial, lines.at(n - 1)})
                != 0
            || trans.SQLNRows != 1)
            return false;
    const QDateTime now = trans.serverNow();
    if (!now.isValid())
        return false;
    // The stored header's own amounts, negated; a header stored without a business point is this site's.
    if (trans.execute(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fdn_fkje, "
                                     "fdn_ssje, fds_bzbm, fdn_ybje, fds_yf, fds_jsfs, fdd_sfrq, fds_bz, fds_sjzt, fdd_srsj, fds_czybm, "
                                     "fds_ywdbm, fds_xmbm, fdn_sywj, fdn_bywj) "
                                     "select ?, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, -fdn_fkje, -fdn_ssje, fds_bzbm, "
                                     "-fdn_ybje, ?, fds_jsfs, ?, fds_bz, '1', ?, ?, "
                                     "coalesce(nullif(trim(fds_ywdbm), ''), (select max(p.fds_ywdbm) from tb_gy_xtcsb p)), fds_xmbm, ?, ? "
                                     "from tb_cw_skzd where fds_sklsh = ?"),
                      {serial, month, QDateTime(r.date, QTime(0, 0)), now, r.operatorCode, QVariant::fromValue(before), money(after),
                       r.issuedSerial})
            != 0
        || trans.SQLNRows != 1)
        return false;
    if (r.sample == u"收据3"
        && trans.execute(QStringLiteral("update tb_zl_rzdjb set fdn_jyje = ? where fdb_scbs = 0 and fds_khbm = ? and fds_fcbm = ?"),
                         {money(after), customer, room})
               != 0)
        return false;
    return true;
}

} // namespace vq::finlib
