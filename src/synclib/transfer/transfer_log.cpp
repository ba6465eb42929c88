#include "synclib/transfer/transfer_log.h"

#include "runtime/db/Transaction.h"

namespace vq::transfer_log {

namespace {

long count(Transaction &centre, const QString &sql, const QVariantList &params)
{
    const QVariant v = centre.selectValue(sql, params);
    return centre.SQLCode == 0 ? v.toLongLong() : 0;
}

long kindCount(Transaction &centre, const QString &ywdbm, int k)
{
    return count(centre, QStringLiteral("select count(*) from tb_gy_synclib where fds_ywdbm = ? and fdn_lx = ?"), {ywdbm, k});
}

std::optional<QDateTime> kindTime(Transaction &centre, const QString &ywdbm, int k)
{
    const QVariant v = centre.selectValue(QStringLiteral("select fdd_cssj from tb_gy_synclib where fds_ywdbm = ? and fdn_lx = ?"), {ywdbm, k});
    if (centre.SQLCode != 0 || v.isNull())
        return std::nullopt;
    const QDateTime t = v.toDateTime();
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

} // namespace

long siteCount(Transaction &centre, const QString &ywdbm)
{
    return count(centre, QStringLiteral("select count(*) from tb_gy_synclib where fds_ywdbm = ?"), {ywdbm});
}

QString orderRefusal(Transaction &centre, int k)
{
    if (k == 2 && count(centre, QStringLiteral("select count(*) from tb_gy_synclib where fdn_lx < 2"), {}) == 0)
        return QStringLiteral("首次传输房产资料前，请先对基础数据进行传输！");
    if (k == 3 && count(centre, QStringLiteral("select count(*) from tb_gy_synclib where fdn_lx = 0"), {}) == 0
        && count(centre, QStringLiteral("select count(*) from tb_gy_synclib where fdn_lx < 3"), {}) < 2)
        return QStringLiteral("首次传输财务数据前，请先对基础数据和房产资料进行传输！");
    return QString();
}

Start incrementalStart(Transaction &centre, const QString &ywdbm, int k)
{
    Start s;
    s.rows = kindCount(centre, ywdbm, k);
    if (s.rows > 0) {
        s.since = kindTime(centre, ywdbm, k);
        return s;
    }
    s.rows = kindCount(centre, ywdbm, 0);
    if (s.rows == 1)
        s.since = kindTime(centre, ywdbm, 0);
    return s;
}

namespace {

void recordRows(Transaction &centre, const QString &ywdbm, int k, const QDateTime &began)
{
    const QString add = QStringLiteral("insert into tb_gy_synclib (fds_ywdbm, fdn_lx, fdd_cssj) values (?, ?, ?)");
    const QString set = QStringLiteral("update tb_gy_synclib set fdd_cssj = ? where fds_ywdbm = ? and fdn_lx = ?");
    if (k == 0) {
        centre.execute(QStringLiteral("delete from tb_gy_synclib where fds_ywdbm = ?"), {ywdbm});
        centre.execute(add, {ywdbm, 0, began});
        return;
    }
    if (kindCount(centre, ywdbm, k) == 0)
        centre.execute(add, {ywdbm, k, began});
    else
        centre.execute(set, {began, ywdbm, k});
    if (siteCount(centre, ywdbm) == 4) {
        const QVariant earliest = centre.selectValue(
            QStringLiteral("select min(fdd_cssj) from tb_gy_synclib where fds_ywdbm = ? and fdn_lx > 0"), {ywdbm});
        if (centre.SQLCode == 0 && !earliest.isNull())
            centre.execute(set, {earliest, ywdbm, 0});
    }
}

} // namespace

void record(Transaction &centre, const QString &ywdbm, int k, const QDateTime &began)
{
    // The site's rows change together or not at all.
    const bool own = centre.begin() == 0;
    recordRows(centre, ywdbm, k, began);
    if (own && centre.commit() != 0)
        centre.rollback();
}

} // namespace vq::transfer_log
