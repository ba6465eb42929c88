#include "reclib/fee_rows.h"

#include "fun/globals.h"
#include "fun/uo_cwcal.h"
#include "runtime/db/Transaction.h"

namespace vq {

namespace {

bool counted(Transaction &trans, const QString &sql, const QVariantList &values)
{
    const QVariant n = trans.selectValue(sql, values);
    return trans.SQLCode == 0 && Decimal::fromVariant(n).value_or(Decimal(0)) > Decimal(0);
}

} // namespace

bool standardOfItem(Transaction &trans, const QString &standard, const QString &item)
{
    return counted(trans,
                   QStringLiteral("select count(*) from tb_zl_fybzb where fds_fybzbm = ? and fds_ejfybm = ? and fdb_scbs = 0"),
                   {standard.trimmed(), item.trimmed()});
}

bool currentPayer(Transaction &trans, const QString &account, const QString &room)
{
    return counted(trans,
                   QStringLiteral("select count(*) from v_zl_khzhb where fds_zhbm = ? and fds_fcbm = ? and fdb_lskh = 0 "
                                  "and fdb_scbs = 0"),
                   {account.trimmed(), room.trimmed()});
}

bool write_fee_rows(Transaction &trans, const QVector<fee_row> &rows)
{
    for (const fee_row &r : rows) {
        const QVariant payer = r.payer.isEmpty() ? QVariant() : QVariant(r.payer);
        if (trans.execute(QStringLiteral("update tb_zl_fcfyb set fds_fybzbm = ?, fdn_je = ?, fds_zhbm = coalesce(?, fds_zhbm) "
                                         "where fds_fcbm = ? and fds_ejfybm = ?"),
                          {r.standard, r.amount.toVariant(), payer, r.room, r.item})
            != 0)
            return false;
        if (trans.SQLNRows > 0)
            continue;
        // The key is the room and the item; the unique pair refuses a second workstation's twin.
        if (trans.execute(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) "
                                         "values (?, ?, ?, ?, ?, ?)"),
                          {r.room + r.item, r.room, r.item, r.standard, r.amount.toVariant(), r.payer})
            != 0)
            return false;
    }
    return true;
}

fee_row_pricer::fee_row_pricer() : m_cal(uo_cwcal::create()) {}

fee_row_pricer::~fee_row_pricer() = default;

std::optional<Decimal> fee_row_pricer::amount(const QString &standard, const QString &item, const QString &payer,
                                              const QString &room)
{
    auto known = m_periodic.constFind(item);
    if (known == m_periodic.constEnd()) {
        const QVariant type = sqlca().selectValue(QStringLiteral("select fds_fylx from tb_zl_ejfyb where fds_ejfybm = ?"), {item});
        if (sqlca().SQLCode == -1)
            return std::nullopt;
        known = m_periodic.insert(item, type.toString().trimmed() == QStringLiteral("周期类"));
    }
    if (!*known)
        return Decimal(0);
    const QString charge = m_cal->wf_getgs(standard, item, payer, room);
    const Decimal amount = m_cal->wf_cal(charge, QString(), Decimal(1), room + QLatin1String("&&1"));
    if (m_cal->ib_failed)
        return std::nullopt;
    return amount;
}

} // namespace vq
