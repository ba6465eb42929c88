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

bool readingSettled(Transaction &trans, const QString &cbbm, std::optional<Decimal> &settled)
{
    settled.reset();
    if (cbbm.trimmed().isEmpty())
        return true;
    QVariantList row;
    if (trans.selectInto(QStringLiteral("select sum(fdn_yfje) from v_cw_qkmxb where fds_cbbm = ?"), {cbbm.trimmed()}, row) < 0)
        return false;
    const std::optional<Decimal> paid = row.isEmpty() || row.first().isNull() ? std::nullopt : Decimal::fromVariant(row.first());
    if (paid && *paid > Decimal(0))
        settled = paid->rescaled(2);
    return true;
}

QString belowSettledText(const Decimal &settled)
{
    return QStringLiteral("应收金额不能小于已收金额") + settled.toString(2);
}

void tellBelowSettled(const Decimal &settled)
{
    ui::messageBox(gs_ts, belowSettledText(settled));
}

void LeftPaid::add(const dw::DataStore &ds, int row, const Decimal &settled)
{
    const QString room = ds.getItemString(row, QStringLiteral("fds_fcbm")).trimmed();
    const QString item = ds.getItemString(row, QStringLiteral("fds_ejfybm")).trimmed();
    const QString fjh = sqlca().selectValue(QStringLiteral("select fds_fjh from tb_zl_fczlb where fds_fcbm = ?"), {room}).toString().trimmed();
    const QString meter = sqlca().selectValue(QStringLiteral("select fds_ejfymc from tb_zl_ejfyb where fds_ejfybm = ?"), {item}).toString().trimmed();
    const QString line = QStringLiteral("房间‘") + (fjh.isEmpty() ? room : fjh) + QStringLiteral("’的‘") + (meter.isEmpty() ? item : meter)
                         + QStringLiteral("’已收") + settled.toString(2);
    if (!m_rows.contains(line))
        m_rows << line;
}

void LeftPaid::tell()
{
    if (m_rows.isEmpty())
        return;
    const QString text = QStringLiteral("下列抄表记录的应收款已收款，应收金额不能小于已收金额，未重新计算：\r\n") + m_rows.join(QStringLiteral("\r\n"));
    m_rows.clear();
    ui::messageBox(gs_ts, text);
}

int recomputeReading(dw::DataStore &ds, int row, const std::optional<Decimal> &syyl, const std::optional<Decimal> &yl,
                     const std::optional<Decimal> &gtl, const ReadingCharge &bz, uo_cwcal &calc, const std::optional<Decimal> &settled,
                     bool quiet, ReadingRule rule)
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
    const bool moveOut = rule == ReadingRule::MoveOut;
    // A refused sum leaves the row as it was: nothing is written before every check has passed.
    if (usage.isNegative() && !moveOut) {
        ui::messageBox(gs_ts, QStringLiteral("用量、损耗量、公摊量之和不能小于零!"));
        return -2;
    }
    Decimal price = bz.price;
    Decimal amount(0);
    if (bz.mode && bz.mode->isZero()) {
        amount = usage * price;
    } else if (usage > Decimal(0) || (moveOut && usage.isNegative())) {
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
        if (!quiet)
            tellBelowSettled(*settled);
        return -3;
    }
    ds.setItem(row, QStringLiteral("fdn_byyl"), metered.toVariant());
    ds.setItem(row, QStringLiteral("fdn_shl"), (withLoss - (moveOut ? own : metered)).toVariant());
    ds.setItem(row, QStringLiteral("fdn_sjyl"), usage.toVariant());
    ds.setItem(row, QStringLiteral("fdn_ysje"), rounded ? QVariant::fromValue(*rounded) : QVariant());
    ds.setItem(row, QStringLiteral("fdn_dj"), price.toVariant());
    return 0;
}

} // namespace vq::finlib
