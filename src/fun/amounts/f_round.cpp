#include "fun/amounts/f_round.h"

#include "runtime/db/Transaction.h"

namespace vq {

namespace {

// The value read into the decimals: 0 when there is no row (or the query fails), null when the column is.
std::optional<int> decimalsRead(const QString &sql, const QVariantList &params, int whenNoRow)
{
    QVariantList row;
    if (sqlca().selectInto(sql, params, row) != 0 || row.isEmpty())
        return whenNoRow;
    const std::optional<Decimal> d = Decimal::fromVariant(row.first());
    if (!d)
        return std::nullopt;
    return int(d->toLongLong());
}

std::optional<Decimal> roundBy(const std::optional<Decimal> &v, const std::optional<int> &n)
{
    if (!v || !n)
        return std::nullopt;
    return v->round(*n);
}

std::optional<Decimal> roundByParameter(const char *column, const std::optional<Decimal> &v)
{
    // The column names are fixed here, never taken from a caller.
    const QString sql = QStringLiteral("select %1 from tb_gy_xtcsb").arg(QLatin1String(column));
    return roundBy(v, decimalsRead(sql, {}, 0));
}

} // namespace

std::optional<Decimal> f_round(const std::optional<Decimal> &an_je)
{
    return roundByParameter("fdn_jejs", an_je);
}

std::optional<Decimal> f_round_mj(const std::optional<Decimal> &an_mj)
{
    return roundByParameter("fdn_mjjs", an_mj);
}

std::optional<Decimal> f_round_zj(const std::optional<Decimal> &an_je)
{
    return roundByParameter("fdn_zjjq", an_je);
}

std::optional<Decimal> f_qz(const QString &as_fybm, const std::optional<Decimal> &an_je)
{
    QVariantList row;
    const bool found =
        sqlca().selectInto(QStringLiteral("select fdn_qz from tb_zl_ejfyb where fds_ejfybm = ?"), {as_fybm}, row) == 0 && !row.isEmpty();
    return f_qz_rule(f_qz_places(found, found ? row.first() : QVariant()), an_je);
}

int f_qz_places(bool found, const QVariant &fdn_qz)
{
    if (!found)
        return 0;
    const std::optional<Decimal> d = Decimal::fromVariant(fdn_qz);
    return d ? int(d->toLongLong()) : 2;
}

std::optional<Decimal> f_qz_rule(int q, const std::optional<Decimal> &an_je)
{
    const std::optional<Decimal> r = roundBy(an_je, q);
    if (!r)
        return r;
    // Below one unit of the kept place (zero and negatives included) the amount stays as it is.
    static const Decimal limits[] = {Decimal(1), Decimal::fromRaw(1, 1), Decimal::fromRaw(1, 2)};
    if (q >= 0 && q <= 2 && *r < limits[q])
        return an_je;
    return r;
}

} // namespace vq
