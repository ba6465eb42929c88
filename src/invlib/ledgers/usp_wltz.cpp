// usp_wltz (@rq1, @rq2, @fds_ckbm): the parts ledger. The days are "yyyy-mm-dd", both included;
// a document's day is its date, stored at 00:00. @fds_ckbm is a warehouse's code, or anything
// else (the operator's code) for every warehouse in use. What the stock posting moved counts:
// approved receipts at their amount, approved issues at the cost they were posted at (quantity
// times unit cost where a line posted earlier kept none), a transfer issuing from its warehouse and
// receiving into the other at that cost, and the lines of reviewed stock-taking sheets, a gain as a
// receipt and a loss as an issue at the value they posted (dated by the sheet's day), so the closing
// stock is the stock the postings left. Opening is everything before the first day. Rows come by
// part number.
#include "invlib/ledgers/usp_wltz.h"

#include "runtime/core/Decimal.h"
#include "runtime/db/Procedures.h"

namespace vq {

namespace {

const QString kInUse = QStringLiteral(" in (select fds_ckbm from tb_zl_ckb where fdb_scbs = 0)");

QVariant number(const QVariant &v, int scale)
{
    return QVariant::fromValue(Decimal::fromVariant(v).value_or(Decimal(0)).round(scale));
}

QVector<QVariantList> wltz(Transaction &t, const QVariantList &args)
{
    const QDate first = QDate::fromString(args.value(0).toString().trimmed(), QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(args.value(1).toString().trimmed(), QStringLiteral("yyyy-MM-dd"));
    const QString code = args.value(2).toString().trimmed();
    if (!first.isValid() || !last.isValid())
        return {};
    QVariantList found;
    const int rc = t.selectInto(QStringLiteral("select fds_ckbm from tb_zl_ckb where fds_ckbm = ?"), {code}, found);
    if (rc == -1)
        return {};
    const QString ckbm = rc == 0 ? code : QString();
    auto c = t.open(wltzStatement(!ckbm.isEmpty()), wltzParams(first, last, ckbm));
    if (!c)
        return {};
    QVector<QVariantList> rows;
    int f = 0;
    while ((f = c->fetch()) == 0) {
        QVariantList r;
        r.reserve(13);
        for (int i = 0; i < 5; ++i)
            r << c->value(i).toString().trimmed();
        for (int i = 5; i < 11; ++i)
            r << number(c->value(i), i % 2 ? 4 : 2);
        r << c->value(11).toString().trimmed() << c->value(12).toString().trimmed();
        rows << r;
    }
    if (f < 0)
        return {};
    return rows;
}

} // namespace

QString wltzStatement(bool oneWarehouse)
{
    const QString where = oneWarehouse ? QStringLiteral(" = ?") : kInUse;
    return QStringLiteral(
               "with x as ("
               " select m.fds_wlbm, h.fdd_rckrq as rq, h.fdb_rcbz as rc, m.fdn_rcsl as sl,"
               " case when h.fdb_rcbz = 0 then round(m.fdn_je, 2) else coalesce(m.fdn_cbje, round(m.fdn_rcsl * m.fdn_wljj, 2)) end as je"
               " from tb_kcgl_rckzd h join tb_kcgl_rckmx m on m.fds_rckdbm = h.fds_rckdbm"
               " where h.fdb_fhbz = 1 and h.fdd_rckrq < ? and h.fds_ckbm%1"
               " union all"
               " select m.fds_wlbm, h.fdd_rckrq, 0, m.fdn_rcsl, coalesce(m.fdn_cbje, round(m.fdn_rcsl * m.fdn_wljj, 2))"
               " from tb_kcgl_rckzd h join tb_kcgl_rckmx m on m.fds_rckdbm = h.fds_rckdbm"
               " where h.fdb_fhbz = 1 and h.fdb_rcbz = 1 and h.fdd_rckrq < ? and h.fds_dbck%1"
               " union all"
               " select m.fds_wlbm, p.fdd_pdrq, case when m.fdn_scsl > m.fdn_zcsl then 0 else 1 end,"
               " abs(m.fdn_scsl - m.fdn_zcsl), abs(coalesce(m.fdn_cbje, round((m.fdn_scsl - m.fdn_zcsl) * m.fdn_cbdj, 2)))"
               " from tb_kcgl_pdb p join tb_kcgl_pdmxb m on m.fds_pdbm = p.fds_pdbm"
               " where p.fdb_fhbz = 1 and m.fdn_scsl <> m.fdn_zcsl and p.fdd_pdrq < ? and p.fds_ckbm%1),"
               " t as (select fds_wlbm,"
               " sum(case when rq < ? then case when rc = 0 then sl else -sl end else 0 end) as qcsl,"
               " sum(case when rq < ? then case when rc = 0 then je else -je end else 0 end) as qcje,"
               " sum(case when rq >= ? and rc = 0 then sl else 0 end) as rksl,"
               " sum(case when rq >= ? and rc = 0 then je else 0 end) as rkje,"
               " sum(case when rq >= ? and rc = 1 then sl else 0 end) as cksl,"
               " sum(case when rq >= ? and rc = 1 then je else 0 end) as ckje"
               " from x group by fds_wlbm)"
               " select w.fds_wlbh, w.fds_wlmc, w.fds_wlgg, w.fds_wlcd, w.fds_ckdw, t.qcsl, t.qcje, t.rksl, t.rkje,"
               " t.cksl, t.ckje, w.fds_fjbm, w.fds_zjm"
               " from t join v_tb_zl_wlml w on w.fds_wlbm = t.fds_wlbm"
               " order by w.fds_wlbh, w.fds_wlbm")
        .arg(where);
}

QVariantList wltzParams(const QDate &first, const QDate &last, const QString &ckbm)
{
    const QDateTime from(first, QTime(0, 0)), to(last.addDays(1), QTime(0, 0));
    QVariantList out{to};
    if (!ckbm.isEmpty())
        out << ckbm;
    for (int i = 0; i < 2; ++i) {
        out << to;
        if (!ckbm.isEmpty())
            out << ckbm;
    }
    for (int i = 0; i < 6; ++i)
        out << from;
    return out;
}

VQ_PROCEDURE("usp_wltz", wltz);

} // namespace vq
