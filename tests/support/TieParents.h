#pragma once
// The parents a fixture's rows name, made where the fixture does not make them itself: the database
// refuses a room under a property type, a resident in a room, a fee item under a category, or a
// receivable, reading or receipt under a room or fee item, a start reading or fee row under a room,
// customer or account, that is not there.

#include "runtime/db/Transaction.h"

#include <QStringList>

namespace vq::test {

namespace detail {

inline int giveEach(Transaction &t, const QString &sql, const QStringList &codes)
{
    for (const QString &code : codes)
        if (t.execute(sql, {code, code}) != 0)
            return -1;
    return 0;
}

} // namespace detail

// Property types `codes`, each named after its code, unless already there.
inline int givePropertyTypes(Transaction &t, const QStringList &codes)
{
    return detail::giveEach(t,
                            QStringLiteral("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc) select cast(? as varchar(6)), '类型' where not exists "
                                           "(select 1 from tb_zl_wylxb where fds_lxbm = ?)"),
                            codes);
}

// Fee categories `codes`, unless already there.
inline int giveFeeCategories(Transaction &t, const QStringList &codes)
{
    return detail::giveEach(t,
                            QStringLiteral("insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc) select cast(? as varchar(6)), '类别' where not exists "
                                           "(select 1 from tb_zl_yjfyb where fds_yjfybm = ?)"),
                            codes);
}

// Fee items `codes`, bare (no category), unless already there.
inline int giveFeeItems(Transaction &t, const QStringList &codes)
{
    return detail::giveEach(t,
                            QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc) select cast(? as varchar(9)), '费用' where not exists "
                                           "(select 1 from tb_zl_ejfyb where fds_ejfybm = ?)"),
                            codes);
}

// Rooms `codes`, bare (no building, no property type), unless already there.
inline int giveRooms(Transaction &t, const QStringList &codes)
{
    return detail::giveEach(t,
                            QStringLiteral("insert into tb_zl_fczlb (fds_fcbm) select cast(? as varchar(12)) where not exists "
                                           "(select 1 from tb_zl_fczlb where fds_fcbm = ?)"),
                            codes);
}

// Stock suppliers `codes`, each named after its code, unless already there.
inline int giveSuppliers(Transaction &t, const QStringList &codes)
{
    return detail::giveEach(t,
                            QStringLiteral("insert into tb_zl_gysb (fds_gysbm, fds_gysmc, fdb_scbs) select cast(? as varchar(5)), '供应商', 0 "
                                           "where not exists (select 1 from tb_zl_gysb where fds_gysbm = ?)"),
                            codes);
}

// Customers `codes`, each named after its code, unless already there.
inline int giveCustomers(Transaction &t, const QStringList &codes)
{
    return detail::giveEach(t,
                            QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) select cast(? as varchar(10)), '客户', 0 "
                                           "where not exists (select 1 from tb_zl_khdab where fds_khbm = ?)"),
                            codes);
}

// Payer accounts `codes`, of no customer, unless already there.
inline int giveAccounts(Transaction &t, const QStringList &codes)
{
    return detail::giveEach(t,
                            QStringLiteral("insert into tb_zl_khzhb (fds_zhbm) select cast(? as varchar(8)) where not exists "
                                           "(select 1 from tb_zl_khzhb where fds_zhbm = ?)"),
                            codes);
}

// Leases `codes`, bare (no room, no tenant), unless already there.
inline int giveLeases(Transaction &t, const QStringList &codes)
{
    return detail::giveEach(t,
                            QStringLiteral("insert into tb_zl_zljlb (fds_zlbm) select cast(? as varchar(15)) where not exists "
                                           "(select 1 from tb_zl_zljlb where fds_zlbm = ?)"),
                            codes);
}

} // namespace vq::test
