#pragma once
// The sources of the payment-notice view as far as it reads them, made where the schema does not
// carry them yet (the receivables, room and account views and the property types).

#include "runtime/db/Transaction.h"

namespace vq::test {

inline QString createNoticeSources(Transaction &t)
{
    const char *const statements[] = {
        "create table if not exists v_tb_cw_ysmxb (fds_yf varchar(6), fds_fcbm varchar(12), fds_zhbm varchar(8), "
        "fds_ejfybm varchar(9), fdn_ysje numeric(16,2), fds_cbbm varchar(20))",
        "create table if not exists v_tb_zl_fczlb (fds_fcbm varchar(12), fds_fjh varchar(20), fds_xmmc varchar(40), "
        "fds_dlmc varchar(40), fds_dyhm varchar(10), fds_fclc varchar(10), fds_fchm varchar(10), fds_xmbm varchar(6), "
        "fds_dlbm varchar(9), fdn_jzmj numeric(12,2), fdn_tnmj numeric(12,2), fds_wylx varchar(6))",
        "create table if not exists v_zl_khzhb (fds_zhbm varchar(8), fds_khmc varchar(40))",
        "create table if not exists tb_zl_wylxb (fds_lxbm varchar(6), fds_lxmc varchar(20))",
    };
    for (const char *sql : statements)
        if (t.execute(QString::fromUtf8(sql)) != 0)
            return t.SQLErrText;
    return QString();
}

} // namespace vq::test
