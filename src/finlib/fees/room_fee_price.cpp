#include "finlib/fees/room_fee_price.h"

#include "fun/amounts/f_round.h"
#include "fun/amounts/uo_cwcal.h"
#include "fun/conditions/conditions.h"
#include "runtime/db/Transaction.h"

#include <QVector>
#include <utility>

namespace vq {

Decimal roomFeePrice(Transaction &t, uo_cwcal &calc, const QString &item, const QString &standard, const QString &room,
                     const QString &account, std::optional<int> rounding)
{
    QVariantList st;
    t.selectInto(QStringLiteral("select fdb_sffs, fdn_qfje, fds_qfgs from tb_zl_fybzb where fds_fybzbm = ?"), {standard}, st);
    Decimal a = st.size() > 1 ? Decimal::fromVariant(st[1]).value_or(Decimal(0)) : Decimal(0);
    if (st.size() > 2 && Decimal::fromVariant(st[0]).value_or(Decimal(0)) == Decimal(1)) {
        const QString g = uo_cwcal::uf_midgs(st[2].toString(), Decimal(1));
        a = calc.wf_cal(g, QString(), Decimal(1), room + QStringLiteral("&&3"));
    } else if (item.trimmed() == QLatin1String(uo_cwcal::kRentItem)) {
        // The rent is the payer's lease's, as the recalculation charges it, never the standard's fixed amount.
        a = Decimal::parse(calc.wf_getgs(standard, account, Decimal(1))).value_or(Decimal(0));
    }
    return rounding ? f_qz_rule(*rounding, a).value_or(a) : a;
}

bool repriceRoomsOf(Transaction &t, const QStringList &standards)
{
    if (standards.isEmpty())
        return true;
    struct Row {
        QString code, room, account, item, standard;
        std::optional<int> rounding;
    };
    QVector<Row> rows;
    {
        const BoundCondition in = oneOf(t.dbms(), QStringLiteral("f.fds_fybzbm"), standards);
        auto c = t.open(QStringLiteral("select f.fds_dybm, f.fds_fcbm, f.fds_zhbm, f.fds_ejfybm, f.fds_fybzbm, e.fdn_qz "
                                       "from tb_zl_fcfyb f join tb_zl_ejfyb e on trim(e.fds_ejfybm) = trim(f.fds_ejfybm) "
                                       "where e.fds_fylx <> '走表类' and ") + in.sql,
                        in.values);
        int rc;
        while ((rc = c->fetch()) == 0) {
            Row r{c->value(0).toString().trimmed(), c->value(1).toString().trimmed(), c->value(2).toString().trimmed(),
                  c->value(3).toString().trimmed(), c->value(4).toString().trimmed(), std::nullopt};
            if (!c->value(5).isNull())
                r.rounding = c->value(5).toInt();
            rows << r;
        }
        if (rc < 0)
            return false;
    }
    auto calc = uo_cwcal::create();
    for (const Row &r : std::as_const(rows)) {
        calc->is_fybm = r.item;
        const Decimal a = roomFeePrice(t, *calc, r.item, r.standard, r.room, r.account, r.rounding);
        if (t.execute(QStringLiteral("update tb_zl_fcfyb set fdn_je = ? where fds_dybm = ?"), {a.toVariant(), r.code}) != 0)
            return false;
    }
    return true;
}

} // namespace vq
