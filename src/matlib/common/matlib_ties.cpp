// This library's deletes whose dependants the database does not hold yet.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

const bool untied = declareUntied({
    {QStringLiteral("该单有退料记录,不能删除!"),
     QStringLiteral("not held yet: a return names the requisition line it returns, counted under the line's lock "
                    "(requisitions/RequisitionPage.cpp)")},
});

} // namespace

} // namespace vq

// Not held yet: found by the sweep of the schema and of the counts before a delete, in this
// library's tables; kept apart from the declarations above until their writers are listed.
namespace vq {

namespace {

const bool sweptNotHeldYet = declareUntied({
        operatorStamp(QStringLiteral("tb_wl_clsxb.fds_czybm")),
        {QStringLiteral("tb_wl_clsxb.fds_flbm"),
         QStringLiteral("not held yet: names a row of tb_zl_pzflb by its key; the writers of tb_wl_clsxb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_gysb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_wl_kctjmxb.fds_czybm")),
        {QStringLiteral("tb_wl_kctjmxb.fds_tzbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbtzb, tb_wl_kctjzb, tb_zl_tzglb by its key; the writers of tb_wl_kctjmxb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_kctjzb.fds_czybm")),
        {QStringLiteral("tb_wl_kctjzb.fds_kcbm"),
         QStringLiteral("not held yet: names a row of tb_kcgl_kcb, tb_wl_rckzb by its key; the writers of tb_wl_kctjzb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_ltlmxb.fds_czybm")),
        {QStringLiteral("tb_wl_ltlmxb.fds_llbm"),
         QStringLiteral("not held yet: names a row of tb_fw_fwllb by its key; the writers of tb_wl_ltlmxb are not all listed yet")},
        {QStringLiteral("tb_wl_ltlmxb.fds_ltbm"),
         QStringLiteral("not held yet: names a row of tb_wl_ltlzb by its key; the writers of tb_wl_ltlmxb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_ltlzb.fds_czybm")),
        {QStringLiteral("tb_wl_ltlzb.fds_fjh"),
         QStringLiteral("not held yet: names a row of fjzl by its key; the writers of tb_wl_ltlzb are not all listed yet")},
        {QStringLiteral("tb_wl_ltlzb.fds_llbm"),
         QStringLiteral("not held yet: names a row of tb_fw_fwllb by its key; the writers of tb_wl_ltlzb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_rckmxb.fds_czybm")),
        {QStringLiteral("tb_wl_rckmxb.fds_kcbm"),
         QStringLiteral("not held yet: names a row of tb_kcgl_kcb, tb_wl_rckzb by its key; the writers of tb_wl_rckmxb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_rckzb.fds_czybm")),
        {QStringLiteral("tb_wl_rckzb.fds_gysbm"),
         QStringLiteral("not held yet: names a row of tb_wl_gysb, tb_zl_gysb by its key; the writers of tb_wl_rckzb are not all listed yet")},
});

} // namespace

} // namespace vq
