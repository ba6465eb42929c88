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
// before a delete, and not tied, each with why.
const bool swept = declareUntied({
        {QStringLiteral("cent_gn_mk.mk_id"),
         QStringLiteral("the delivered catalogue of functions and modules: rows of the schema only (syslib/schema/007_cent_gn_mk.sql, 060_cent_mk_fee_settings.sql); no part of the program writes or deletes either table")},
        {QStringLiteral("cent_mk.group_id"),
         QStringLiteral("the delivered catalogue of modules and groups: rows of the schema only (syslib/schema/005_cent_group.sql, 006_cent_mk.sql); no part of the program writes or deletes either table")},
        {QStringLiteral("mk_power.group_id"),
         QStringLiteral("an operator's grant of a delivered group, taken from the catalogue the rights window lists (operators/rights_grants.cpp:50); no part of the program deletes a group (syslib/schema/005_cent_group.sql)")},
        {QStringLiteral("mk_power.mk_id"),
         QStringLiteral("an operator's grant of a delivered module, taken from the catalogue the rights window lists (operators/rights_grants.cpp:50); no part of the program deletes a module (syslib/schema/006_cent_mk.sql)")},
        {QStringLiteral("tb_gy_bbmc.fds_sjck"),
         QStringLiteral("names no other record: the report's print layout, a layout of the program by name (finlib/schema/987_tb_gy_bbmc_finance_rows.sql), as the templates' pages name theirs")},
        {QStringLiteral("tb_gy_tdyz.fds_tdbm"),
         QStringLiteral("the delivered pages of the delivered templates: rows of the schema only (syslib/schema/312_tb_gy_tdyz.sql, finlib/schema/138_tb_gy_tdyz_receipts.sql); the template window rewrites a page's layout only (templates/uo_tdset.cpp:462), and nothing deletes a template")},
        {QStringLiteral("tb_gy_xmsqb.fds_bm"),
         QStringLiteral("names no other record: the grant's own code, the operator's code followed by the project's")},
        operatorStamp(QStringLiteral("tb_gy_xmsqb.fds_czybm")),
        {QStringLiteral("tb_gy_xtzdwh.fds_bm"),
         QStringLiteral("names a delivered dictionary type (tb_gy_xtzdb), which no form writes or deletes (syslib/schema/009_tb_gy_xtzdb.sql)")},
        {QStringLiteral("tb_gy_zdxz.fds_bbbm"),
         QStringLiteral("names a report of the delivered catalogue (tb_gy_bbmc), which no window adds to or deletes from (reports/w_rept_bbmc.cpp:63 renames only)")},
        {QStringLiteral("user_power.gn_mk_id"),
         QStringLiteral("an operator's grant of a delivered function, taken from the catalogue the rights window lists (operators/rights_grants.cpp:61); no part of the program deletes a function (syslib/schema/007_cent_gn_mk.sql)")},
        {QStringLiteral("user_power.mk_id"),
         QStringLiteral("an operator's grant of a delivered module, taken from the catalogue the rights window lists (operators/rights_grants.cpp:61); no part of the program deletes a module (syslib/schema/006_cent_mk.sql)")},
});

} // namespace

} // namespace vq
