// usp_tb_cw_yjcx: the money of a project's accounting month, one row for the month-end closing's
// summary (d_cw_yjcx). Arguments: the month "yyyymm" and the project code. The same statement runs
// on both backends, in one read, so the amounts agree with each other; the differences are taken
// here in Decimal, exact to the fen.
//
// The receivables counted are the project's (by the room's project) other than deposits (fee
// category "001003"), of the month or earlier; a month text compares as written, so the opening
// month "000000" is earlier than any. What pays a receivable: the lines of receipts that are not
// void (a refund's negated lines take theirs back), its income records of type "减免" or
// "帐户结转", each in the accounting month it carries, and what it takes up from prepayment
// (v_cw_ysmxb_yjdk, the one rule the owing view reads too): its figure as of its own month in that
// month, and in each later month the change since the month before, as a refund that retires a
// month it counted takes it back, another prepayment of its months makes up for one, or a receipt
// line or income record of the receivable leaves less of it to take up.
// Nothing after the month is counted, so a closed month shows what it held at its end.
//   fdn_syqk 往月应收  receivables of earlier months less what paid them in earlier months
//   fdn_byys 本月应收  receivables of the month
//   fdn_bysk 收本月    receipt lines of the month paying receivables of the month
//   fdn_wysk 收往月    receipt lines of the month paying receivables of earlier months
//   fdn_wyjz 往月结转  income records of the month (reductions, carry-overs from the payers' balances)
//                      and the change in the month of what receivables take up from prepayment
//   fdn_byqk 本月欠款  receivables of the month less all that paid them up to the month's end
//   fdn_wyqk 往月欠款  receivables of earlier months less all that paid them up to the month's end
//   fdn_byyj 预交金额  lines of the month's receipts of the project paying no receivable, deposits,
//                      late fees and one-off items (settled when paid) left out: prepayments and
//                      account prepayments
//   fdn_yjje 收押金    lines of the month's receipts of the project with a deposit fee item
// The month "000000" (no initial closing yet) gives zeros.
//
// The receivables counted (r) are not materialized: each part joins them by its own keys, as a
// plain query over the base tables would, with no copy of every receivable kept between the parts.

#include "finlib/monthend/usp_tb_cw_yjcx.h"

#include "runtime/core/Decimal.h"
#include "runtime/db/Procedures.h"

namespace vq {

namespace {

const QString kDeposits = QStringLiteral("001003");
const QString kLateFee = QStringLiteral("001005001");
const QString kOneOff = QStringLiteral("一次性");

} // namespace

QString yjcxStatement()
{
    static const QString sql = QStringLiteral(
        "with r as not materialized ("
        " select y.fds_ysbm, y.fds_yf, y.fdn_ysje from tb_cw_ysmxb y"
        " join tb_zl_fczlb f on trim(f.fds_fcbm) = trim(y.fds_fcbm)"
        " left join tb_zl_ejfyb e on trim(e.fds_ejfybm) = trim(y.fds_ejfybm)"
        " where f.fds_xmbm = ? and y.fds_yf <= ? and coalesce(e.fds_yjfybm, '') <> ?),"
        " p as ("
        " select r.fds_yf as ryf, z.fds_yf as pyf, m.fdn_mxje as je, 1 as sk from r"
        " join tb_cw_skmx m on m.fds_ysbm = r.fds_ysbm"
        " join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh"
        " where coalesce(z.fds_sjzt, '0') <> '2' and z.fds_yf <= ?"
        " union all"
        " select r.fds_yf, s.fds_yf, s.fdn_srje, 0 from r"
        " join tb_cw_srjlb s on s.fds_ysbm = r.fds_ysbm"
        " where s.fds_srlx in ('减免', '帐户结转') and s.fds_yf <= ?"
        " union all"
        " select r.fds_yf, d.fds_yf, d.fdn_je, 0 from r"
        " join v_cw_ysmxb_yjdk d on d.fds_ysbm = r.fds_ysbm"
        " where d.fds_yf <= ?)"
        " select a.ys_before, a.ys_month, b.paid_early, b.paid_before, b.paid_month, b.wysk, b.bysk, b.wyjz, c.byyj, c.yjje"
        " from (select sum(case when fds_yf < ? then fdn_ysje end) as ys_before,"
        "              sum(case when fds_yf = ? then fdn_ysje end) as ys_month from r) a"
        " cross join (select sum(case when ryf < ? and pyf < ? then je end) as paid_early,"
        "                    sum(case when ryf < ? then je end) as paid_before,"
        "                    sum(case when ryf = ? then je end) as paid_month,"
        "                    sum(case when ryf < ? and pyf = ? and sk = 1 then je end) as wysk,"
        "                    sum(case when ryf = ? and pyf = ? and sk = 1 then je end) as bysk,"
        "                    sum(case when pyf = ? and sk = 0 then je end) as wyjz from p) b"
        " cross join (select sum(case when coalesce(m.fds_ysbm, '') = '' and coalesce(e.fds_yjfybm, '') <> ?"
        "                              and coalesce(m.fds_ejfybm, '') <> ? and coalesce(trim(e.fds_fylx), '') <> ?"
        "                         then m.fdn_mxje end) as byyj,"
        "                    sum(case when trim(e.fds_yjfybm) = trim(?) then m.fdn_mxje end) as yjje"
        "             from tb_cw_skzd z join tb_cw_skmx m on m.fds_sklsh = z.fds_sklsh"
        "             left join tb_zl_ejfyb e on trim(e.fds_ejfybm) = trim(m.fds_ejfybm)"
        "             where z.fds_xmbm = ? and z.fds_yf = ? and coalesce(z.fds_sjzt, '0') <> '2') c");
    return sql;
}

QVariantList yjcxParams(const QString &month, const QString &project)
{
    return {project, month, kDeposits, month, month, month,
            month, month,
            month, month, month, month, month, month, month, month, month,
            kDeposits, kLateFee, kOneOff, kDeposits, project, month};
}

namespace {

Decimal amount(const QVariant &v)
{
    return v.isNull() ? Decimal(0) : Decimal::fromVariant(v).value_or(Decimal(0)).round(2);
}

QVector<QVariantList> yjcx(Transaction &t, const QVariantList &args)
{
    const QString month = args.value(0).toString().trimmed();
    const QString project = args.value(1).toString().trimmed();
    QVariantList out{project, month};
    if (month == QLatin1String("000000") || month.isEmpty()) {
        for (int i = 0; i < 9; ++i)
            out << QVariant::fromValue(Decimal(0).round(2));
        return {out};
    }
    const QString sql = yjcxStatement();
    const QVariantList params = yjcxParams(month, project);
    QVariantList v;
    if (t.selectInto(sql, params, v) == -1)
        return {};
    const Decimal ysBefore = amount(v.value(0)), ysMonth = amount(v.value(1));
    const Decimal paidEarly = amount(v.value(2)), paidBefore = amount(v.value(3)), paidMonth = amount(v.value(4));
    out << QVariant::fromValue(ysBefore - paidEarly)     // fdn_syqk
        << QVariant::fromValue(ysMonth)                  // fdn_byys
        << QVariant::fromValue(amount(v.value(6)))       // fdn_bysk
        << QVariant::fromValue(amount(v.value(5)))       // fdn_wysk
        << QVariant::fromValue(ysMonth - paidMonth)      // fdn_byqk
        << QVariant::fromValue(ysBefore - paidBefore)    // fdn_wyqk
        << QVariant::fromValue(amount(v.value(7)))       // fdn_wyjz
        << QVariant::fromValue(amount(v.value(8)))       // fdn_byyj
        << QVariant::fromValue(amount(v.value(9)));      // fdn_yjje
    return {out};
}

} // namespace

VQ_PROCEDURE("usp_tb_cw_yjcx", yjcx);

} // namespace vq
