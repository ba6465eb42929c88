#include "reclib/roomfees/fee_rows.h"

#include "fun/globals.h"
#include "fun/amounts/uo_cwcal.h"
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
    // The key is the room and the item; a standing row (or one another workstation wrote
    // meanwhile) takes the new standard and amount, and the payer when one is given.
    for (const fee_row &r : rows)
        if (trans.execute(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) "
                                         "values (?, ?, ?, ?, ?, ?) on conflict (fds_fcbm, fds_ejfybm) do update set "
                                         "fds_fybzbm = excluded.fds_fybzbm, fdn_je = excluded.fdn_je, fds_zhbm = case "
                                         "when excluded.fds_zhbm = '' then tb_zl_fcfyb.fds_zhbm else excluded.fds_zhbm end"),
                          {r.room + r.item, r.room, r.item, r.standard, r.amount.toVariant(), r.payer})
            != 0)
            return false;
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
    // Only the rent depends on the payer: any other item's charge text is its standard's, for every room.
    QString charge;
    const bool rent = item.trimmed() == QLatin1String(uo_cwcal::kRentItem);
    const auto cached = m_charges.constFind(standard + QLatin1Char('/') + item);
    if (rent || cached == m_charges.constEnd()) {
        charge = m_cal->wf_getgs(standard, item, payer, room);
        if (!rent)
            m_charges.insert(standard + QLatin1Char('/') + item, charge);
    } else {
        charge = *cached;
        m_cal->is_fybm = item;
    }
    const Decimal amount = m_cal->wf_cal(charge, QString(), Decimal(1), room + QLatin1String("&&1"));
    if (m_cal->ib_failed)
        return std::nullopt;
    return amount;
}

std::optional<QVector<fee_row>> price_fee_setting(Transaction &trans, const fee_setting &setting, int &undetermined, bool &told)
{
    undetermined = 0;
    told = false;
    QVector<fee_row> rows;
    fee_row_pricer pricer;
    for (const QString &room : setting.rooms) {
        QString payer;
        if (!setting.payerKind.isEmpty()) {
            QStringList payers;
            auto c = trans.open(QStringLiteral("select distinct fds_zhbm from v_zl_khzhb where fds_fcbm = ? and fdb_lskh = 0 "
                                               "and fdb_scbs = 0 and fds_rzlx = ?"),
                                {room, setting.payerKind});
            while (c->fetch() == 0)
                payers << c->value(0).toString().trimmed();
            if (trans.SQLCode == -1)
                return std::nullopt;
            if (payers.size() == 1)
                payer = payers.first();
            else
                ++undetermined;
        }
        QHash<QString, QString> standing;   // item -> its standing row's payer
        if (payer.isEmpty()) {
            auto c = trans.open(QStringLiteral("select fds_ejfybm, fds_zhbm from tb_zl_fcfyb where fds_fcbm = ?"), {room});
            while (c->fetch() == 0)
                standing.insert(c->value(0).toString().trimmed(), c->value(1).toString().trimmed());
            if (trans.SQLCode == -1)
                return std::nullopt;
        }
        for (const auto &[item, standard] : setting.items) {
            const std::optional<Decimal> amount = pricer.amount(standard, item, payer.isEmpty() ? standing.value(item) : payer, room);
            if (!amount) {
                told = true;
                return std::nullopt;
            }
            rows.append({room, item, standard, payer, *amount});
        }
    }
    return rows;
}

} // namespace vq
