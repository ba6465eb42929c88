// This library's deletes refused for the record's own state: no tie to declare.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

const bool untied = declareUntied({
    {QStringLiteral("不能删除正在使用系统的操作员！"), QStringLiteral("the operator of the session itself: no tie (operators/w_czywh.cpp)")},
});

} // namespace

} // namespace vq

namespace vq {

namespace {

// Found by the sweep of the schema (a column carrying another table's key) and of the counts
// before a delete, and not tied: a column is tied once every writer of its table is listed.
const bool swept = declareUntied({
        {QStringLiteral("cent_gn_mk.mk_id"),
         QStringLiteral("not held yet: names a row of cent_mk by its key; the writers of cent_gn_mk are not all listed yet")},
        {QStringLiteral("cent_mk.group_id"),
         QStringLiteral("not held yet: names a row of cent_group by its key; the writers of cent_mk are not all listed yet")},
        {QStringLiteral("mk_power.group_id"),
         QStringLiteral("not held yet: names a row of cent_group by its key; the writers of mk_power are not all listed yet")},
        {QStringLiteral("mk_power.mk_id"),
         QStringLiteral("not held yet: names a row of cent_mk by its key; the writers of mk_power are not all listed yet")},
        {QStringLiteral("tb_gy_bbmc.fds_sjck"),
         QStringLiteral("not held yet: names a row of tb_gy_tdyz by its key; the writers of tb_gy_bbmc are not all listed yet")},
        {QStringLiteral("tb_gy_tdyz.fds_tdbm"),
         QStringLiteral("not held yet: names a row of tb_gy_tdmc, tb_zl_cqzlb by its key; the writers of tb_gy_tdyz are not all listed yet")},
        {QStringLiteral("tb_gy_xmsqb.fds_bm"),
         QStringLiteral("not held yet: names a row of tb_gy_bmgwb, tb_gy_xtzdb, tb_zx_qcye, tb_zx_zcjl by its key; the writers of tb_gy_xmsqb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_gy_xmsqb.fds_czybm")),
        {QStringLiteral("tb_gy_xmsqb.fds_xmbm"),
         QStringLiteral("not held yet: names a row of tb_cw_yjb, tb_fw_fwxmb, tb_fw_fwxmwhb, tb_zl_xmb, tb_zx_qcye by its key; the writers of tb_gy_xmsqb are not all listed yet")},
        {QStringLiteral("tb_gy_xtzdwh.fds_bm"),
         QStringLiteral("not held yet: names a row of tb_gy_bmgwb, tb_gy_xtzdb, tb_zx_qcye, tb_zx_zcjl by its key; the writers of tb_gy_xtzdwh are not all listed yet")},
        {QStringLiteral("tb_gy_zdxz.fds_bbbm"),
         QStringLiteral("not held yet: names a row of tb_gy_bbmc by its key; the writers of tb_gy_zdxz are not all listed yet")},
        {QStringLiteral("user_power.gn_mk_id"),
         QStringLiteral("not held yet: names a row of cent_gn_mk by its key; the writers of user_power are not all listed yet")},
        {QStringLiteral("user_power.mk_id"),
         QStringLiteral("not held yet: names a row of cent_mk by its key; the writers of user_power are not all listed yet")},
});

} // namespace

} // namespace vq
