#include "finlib/charges/reading_amount.h"

#include "finlib/charges/uo_cwcal.h"
#include "fun/amounts/f_round.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq::finlib {

ReadingCharge readingCharge(uo_cwcal &calc, const QString &item, const QString &account, const QString &room)
{
    const QString standard = calc.uf_getbz(item, account, room);
    QVariantList bz;
    ReadingCharge c;
    c.found = sqlca().selectInto(QStringLiteral("select fdn_shl, fdn_qfje, fdb_sffs from tb_zl_fybzb where fds_fybzbm = ?"), {standard}, bz) == 0;
    if (c.found) {
        c.loss = Decimal::fromVariant(bz.value(0)).value_or(Decimal(0));
        c.price = Decimal::fromVariant(bz.value(1)).value_or(Decimal(0));
        c.mode = Decimal::fromVariant(bz.value(2));
    }
    QVariantList qz;
    const bool itemFound =
        sqlca().selectInto(QStringLiteral("select fdn_qz from tb_zl_ejfyb where fds_ejfybm = ?"), {item}, qz) == 0 && !qz.isEmpty();
    c.places = f_qz_places(itemFound, itemFound ? qz.first() : QVariant());
    return c;
}

std::optional<Decimal> readingSettled(const QString &cbbm)
{
    if (cbbm.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Decimal> paid = Decimal::fromVariant(
        sqlca().selectValue(QStringLiteral("select sum(fdn_yfje) from v_cw_qkmxb where fds_cbbm = ?"), {cbbm.trimmed()}));
    return paid && *paid > Decimal(0) ? paid : std::nullopt;
}

void tellBelowSettled(const Decimal &settled)
{
    ui::messageBox(gs_ts, QStringLiteral("应收金额不能小于已收金额") + settled.toString(2));
}

int recomputeReading(dw::DataStore &ds, int row, const std::optional<Decimal> &syyl, const std::optional<Decimal> &yl,
                     const std::optional<Decimal> &gtl, const ReadingCharge &bz, uo_cwcal &calc, const std::optional<Decimal> &settled)
{
    if (row < 1 || row > ds.rowCount())
        return -1;
    const Decimal own = yl.value_or(Decimal(0)) - syyl.value_or(Decimal(0));
    if (own.isNegative())
        return -1;
    // A reading without a ratio reads 1, as the readings are generated.
    const QString ratioColumn = QStringLiteral("fdn_bb");
    const Decimal ratio = ds.isItemNull(row, ratioColumn) ? Decimal(1) : ds.getItemNumber(row, ratioColumn);
    const Decimal metered = own * ratio;
    const Decimal withLoss = metered * (Decimal(1) + bz.loss);
    const Decimal usage = withLoss + gtl.value_or(Decimal(0));
    // A refused sum leaves the row as it was: nothing is written before every check has passed.
    if (usage.isNegative()) {
        ui::messageBox(gs_ts, QStringLiteral("用量、损耗量、公摊量之和不能小于零!"));
        return -2;
    }
    Decimal price = bz.price;
    Decimal amount(0);
    if (bz.mode && bz.mode->isZero()) {
        amount = usage * price;
    } else if (usage > Decimal(0)) {
        const QString item = ds.getItemString(row, QStringLiteral("fds_ejfybm")).trimmed();
        const QString account = ds.getItemString(row, QStringLiteral("fds_zhbm")).trimmed();
        QString room = ds.getItemString(row, QStringLiteral("fds_fcbm")).trimmed();
        const QString charge = calc.wf_getgs(usage, item, account, room);
        QString placeholder;
        amount = calc.wf_cal(charge, placeholder, usage, room);
        // A charge that cannot be computed is no amount of 0: the calculator has said why.
        if (calc.ib_failed)
            return -2;
        price = amount.divide(usage, 4).value_or(price);
    }
    const std::optional<Decimal> rounded = f_qz_rule(bz.places, amount);
    // A receivable paid in part may not come to owe less than was paid.
    if (settled && rounded.value_or(Decimal(0)) < *settled) {
        tellBelowSettled(*settled);
        return -3;
    }
    ds.setItem(row, QStringLiteral("fdn_byyl"), metered.toVariant());
    ds.setItem(row, QStringLiteral("fdn_shl"), (withLoss - metered).toVariant());
    ds.setItem(row, QStringLiteral("fdn_sjyl"), usage.toVariant());
    ds.setItem(row, QStringLiteral("fdn_ysje"), rounded ? QVariant::fromValue(*rounded) : QVariant());
    ds.setItem(row, QStringLiteral("fdn_dj"), price.toVariant());
    return 0;
}

} // namespace vq::finlib
