// The balance of a maintenance fund: its opening balance and the payments collected under its fee
// item, less every amount planned and spent on it.
#include "carelib/funds/w_gz_fcdzx.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

// The four sums of a fund, each read alone.
std::optional<Decimal> w_gz_fcdzx::fundBalance(const QString &fybm, const QString &key, const QString &plan)
{
    QString opening, collected, planned, spent;
    QVariantList collectedArgs;
    if (fybm == QLatin1String("009009009")) {
        opening = QStringLiteral("select fdn_qcje from tb_zx_qcye where fds_xmbm = ? and fds_dlbm = ''");
        collected = QStringLiteral("select sum(m.fdn_mxje) from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh "
                                   "where trim(m.fds_ejfybm) = trim(?) and z.fds_xmbm = ?");
        collectedArgs = {fybm, key};
        planned = QStringLiteral("select sum(fdn_jhje) from tb_zx_fcdzx where trim(fds_xmbm) = trim(?) and fds_lx = '1' and fds_jhbm <> ?");
        spent = QStringLiteral("select sum(e.fdn_zcje) from tb_zx_zcjl e join tb_zx_fcdzx p on trim(p.fds_jhbm) = trim(e.fds_jhbm) "
                               "where trim(p.fds_xmbm) = trim(?) and p.fds_lx = '1'");
    } else if (fybm == QLatin1String("009009008")) {
        opening = QStringLiteral("select fdn_qcje from tb_zx_qcye where fds_dlbm = ?");
        // The building's rooms as a range of the room code, which the receipts' index reads; the
        // prefix test keeps out what a collation may put among them.
        collected = QStringLiteral("select sum(m.fdn_mxje) from tb_cw_skzd z join tb_cw_skmx m on m.fds_sklsh = z.fds_sklsh "
                                   "where z.fds_fcbm >= ? and z.fds_fcbm <= ? and substr(z.fds_fcbm, 1, 9) = ? and trim(m.fds_ejfybm) = trim(?)");
        collectedArgs = {key, key + QStringLiteral("999"), key, fybm};
        planned = QStringLiteral("select sum(fdn_jhje) from tb_zx_fcdzx where fds_dlbm = ? and fds_lx = '0' and fds_jhbm <> ?");
        spent = QStringLiteral("select sum(e.fdn_zcje) from tb_zx_zcjl e join tb_zx_fcdzx p on trim(p.fds_jhbm) = trim(e.fds_jhbm) "
                               "where p.fds_dlbm = ? and p.fds_lx = '0'");
    } else {
        return Decimal(0);
    }
    bool ok = true;
    auto read = [&ok](const QString &sql, const QVariantList &args) -> Decimal {
        if (!ok)
            return Decimal(0);
        const QVariant v = sqlca().selectValue(sql, args);
        if (sqlca().SQLCode < 0) {
            ok = false;
            return Decimal(0);
        }
        if (v.isNull())
            return Decimal(0);
        const std::optional<Decimal> d = Decimal::fromVariant(v);
        ok = d.has_value();
        return d.value_or(Decimal(0));
    };
    const Decimal qcye = read(opening, {key});
    const Decimal ss = read(collected, collectedArgs);
    const Decimal jh = read(planned, {key, plan});
    const Decimal zc = read(spent, {key});
    if (!ok)
        return std::nullopt;
    return qcye + ss - jh - zc;
}

int w_gz_fcdzx::wf_getye(const QString &as_fybm, const QString &as_xmbm, const std::optional<Decimal> &an_je, const QString &as_jhbm)
{
    if (!an_je || an_je->isZero())
        return 1;
    if (as_xmbm.trimmed().isEmpty())
        return 1;
    // No plan to leave out: a code no plan has, never a null that would leave out every plan.
    const QString plan = as_jhbm.trimmed().isEmpty() ? QStringLiteral("") : as_jhbm.trimmed();
    const std::optional<Decimal> balance = fundBalance(as_fybm, as_xmbm.trimmed(), plan);
    if (!balance) {
        ui::messageBox(gs_ts, QStringLiteral("读取资金余额失败！"));
        return -1;
    }
    if (*an_je > *balance) {
        ui::messageBox(gs_ts, QStringLiteral("计划金额大于资金余额") + balance->toString(2));
        return -1;
    }
    return 0;
}

} // namespace vq
