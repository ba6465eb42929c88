#pragma once
// The sources of the payment-notice view for one room: the room, its project and building and its
// property type and account Z1 of customer K1 in the schema's own tables.

#include "runtime/db/Transaction.h"

#include <QVector>
#include <tuple>

namespace vq::test {

// Room R1 (room number 101) of project 001001 "花园", building 001001001 "一栋", property type L1
// "住宅"; account Z1 of "张三". Empty, or the error of the statement that failed.
inline QString createNoticeSources(Transaction &t)
{
    const char *const statements[] = {
        "insert into tb_zl_xmb (fds_xmbm, fds_xmmc) values ('001001', '花园')",
        "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dlmc) values ('001001001', '001001', '一栋')",
        "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc) values ('L1', '住宅')",
        "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fdn_jzmj, fdn_tnmj, "
        "fds_wylx) values ('R1', '101', '001001', '001001001', '1', '1', '01', 88.5, 80, 'L1')",
        "insert into tb_zl_khdab (fds_khbm, fds_khmc) values ('K1', '张三')",
        "insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('Z1', 'K1')",
    };
    for (const char *sql : statements)
        if (t.execute(QString::fromUtf8(sql)) != 0)
            return t.SQLErrText;
    return QString();
}

// Receivables of room R1 and account Z1 in month 202612, each "item, amount, reading code".
inline QString addReceivables(Transaction &t, const QVector<std::tuple<QString, QString, QString>> &rows)
{
    static int serial = 0;
    for (const auto &[item, amount, reading] : rows) {
        if (t.execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_yf, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje, fds_cbbm) "
                                     "values (?, '202612', 'R1', 'Z1', ?, ?, ?)"),
                      {QStringLiteral("Y%1").arg(++serial), item, amount, reading}) != 0)
            return t.SQLErrText;
    }
    return QString();
}

} // namespace vq::test
