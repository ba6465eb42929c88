// The ties whose later table is one of this library's: the service requests' dispatches and
// materials, the renovation applications' charges and permits and their contractor, the fund's
// expenditures under their plan, an asset's overhauls. The parents here are deleted outright.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

RecordTie hard(const char *id, const char *parent, const char *key, const char *dependant, const char *column, const char *saveText,
               const char *deleteText)
{
    RecordTie t = RecordTie::under(QString::fromLatin1(id), 1600, QString::fromLatin1(parent), QString::fromLatin1(key),
                                   QString::fromLatin1(dependant), QString::fromLatin1(column), QString::fromUtf8(saveText))
                      .guarding(QString::fromUtf8(deleteText));
    t.softDeleted = false;
    return t;
}

const bool declared = declareTies(
    QStringLiteral("carelib"),
    {
        hard("dispatch_item", "tb_fw_fwxmb", "fds_xmbm", "tb_fw_fwpgb", "fds_xmbm", "该项目已被其他操作员删除（或修改），不能保存！",
             "该项目有派工记录,不能删除!"),
        hard("materials_request", "tb_fw_fwsqb", "fds_sqbm", "tb_fw_fwllb", "fds_sqbm", "该申请单已被其他操作员删除（或修改），不能保存！",
             "该申请单有领料记录,不能删除!"),
        // The renovation charges name their application only as their type '03'; other types name
        // other records in the same column.
        hard("renovation_charge", "tb_zx_zxsqb", "fds_sqbm", "tb_zx_zxsfb", "fds_wjbm", "该申请单已被其他操作员删除（或修改），不能保存！",
             "该申请单有收费记录,不能删除!")
            .counting(QStringLiteral("fds_lx = '03'"), {{QStringLiteral("fds_lx"), QStringLiteral("03")}},
                      {{{QStringLiteral("fds_lx"), QStringLiteral("01")}}})
            .exempting(QStringLiteral("coalesce(new.fds_lx, '') <> '03'"), {{QStringLiteral("fds_lx"), QStringLiteral("01")}}),
        hard("renovation_permit", "tb_zx_zxsqb", "fds_sqbm", "tb_zx_zxbzb", "fds_sqbm", "该申请单已被其他操作员删除（或修改），不能保存！",
             "该申请单有办证记录,不能删除!"),
        hard("renovation_contractor", "tb_zx_zxdwb", "fds_dwbm", "tb_zx_zxsqb", "fds_dwbm",
             "该装修单位已被其他操作员删除（或修改），不能保存！", "该单位有装修记录,不能删除!"),
        hard("expenditure_plan", "tb_zx_fcdzx", "fds_jhbm", "tb_zx_zcjl", "fds_jhbm", "该计划单已被其他操作员删除（或修改），不能保存！",
             "该计划单有支出记录,不能删除!"),
        hard("overhaul_asset", "tb_zl_gdzcb", "fds_zcbm", "tb_zl_zcdxjl", "fds_zcbm", "该资产已被其他操作员删除（或修改），不能保存！",
             "该资产有大修记录,不能删除!"),
    });

// The application's delete takes its work items with it, and an item with dispatches keeps its
// parent: dispatch_item refuses that delete.
const bool untied = declareUntied({
        {QStringLiteral("该申请单有派工记录,不能删除!"),
         QStringLiteral("held through dispatch_item: the application's delete deletes its items (services/w_gz_ycfw_save.cpp)")},
});

} // namespace

} // namespace vq

namespace vq {

namespace {

// Found by the sweep of the schema (a column carrying another table's key) and of the counts
// before a delete, and not tied: a column is tied once every writer of its table is listed.
const bool swept = declareUntied({
        {QStringLiteral("tb_bg_zcgl.fds_bmbm"),
         QStringLiteral("not held yet: names a row of tb_gy_bmb, tb_zl_wlbmb by its key; the writers of tb_bg_zcgl are not all listed yet")},
        operatorStamp(QStringLiteral("tb_bg_zcgl.fds_czybm")),
        {QStringLiteral("tb_bg_zcgl.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_bg_zcgl are not all listed yet")},
        {QStringLiteral("tb_bg_zcgl.fds_mxbm"),
         QStringLiteral("not held yet: names a row of tb_cw_ysjlb, tb_kcgl_pdmxb, tb_kcgl_rckmx, tb_wl_kctjmxb, tb_wl_ltlmxb, tb_wl_rckmxb, tb_zx_zxsfb by its key; the writers of tb_bg_zcgl are not all listed yet")},
        {QStringLiteral("tb_bg_zcgl.fds_zbbm"),
         QStringLiteral("not held yet: names a row of tb_cw_zbdyb by its key; the writers of tb_bg_zcgl are not all listed yet")},
        operatorStamp(QStringLiteral("tb_fw_fwllb.fds_czybm")),
        {QStringLiteral("tb_fw_fwllb.fds_ltbm"),
         QStringLiteral("not held yet: names a row of tb_wl_ltlzb by its key; the writers of tb_fw_fwllb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_fw_fwpgb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_fw_fwsqb.fds_czybm")),
        {QStringLiteral("tb_fw_fwsqb.fds_dlbm"),
         QStringLiteral("not held yet: names a row of tb_zl_dlb, tb_zx_qcye by its key; the writers of tb_fw_fwsqb are not all listed yet")},
        {QStringLiteral("tb_fw_fwsqb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_fw_fwsqb are not all listed yet")},
        {QStringLiteral("tb_fw_fwsqb.fds_khbm"),
         QStringLiteral("not held yet: names a row of tb_ba_xlkhb, tb_zl_khdab, tb_zl_khzhb, tb_zl_khzlb by its key; the writers of tb_fw_fwsqb are not all listed yet")},
        {QStringLiteral("tb_fw_fwsqb.fds_xmbm"),
         QStringLiteral("not held yet: names a row of tb_cw_yjb, tb_fw_fwxmb, tb_fw_fwxmwhb, tb_zl_xmb, tb_zx_qcye by its key; the writers of tb_fw_fwsqb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_fw_fwxmb.fds_czybm")),
        {QStringLiteral("tb_fw_fwxmb.fds_sqbm"),
         QStringLiteral("not held yet: names a row of tb_fw_fwsqb, tb_zx_zxsqb by its key; the writers of tb_fw_fwxmb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_fw_fwxmwhb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_fw_fyjsb.fds_czybm")),
        {QStringLiteral("tb_fw_fyjsb.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_fw_fyjsb are not all listed yet")},
        {QStringLiteral("tb_fw_fyjsb.fds_sqbm"),
         QStringLiteral("not held yet: names a row of tb_fw_fwsqb, tb_zx_zxsqb by its key; the writers of tb_fw_fyjsb are not all listed yet")},
        {QStringLiteral("tb_fw_fyjsb.fds_xmbm"),
         QStringLiteral("not held yet: names a row of tb_cw_yjb, tb_fw_fwxmb, tb_fw_fwxmwhb, tb_zl_xmb, tb_zx_qcye by its key; the writers of tb_fw_fyjsb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_gdzcb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_zcdxjl.fds_czybm")),
        {QStringLiteral("tb_zl_zcdxjl.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_zl_zcdxjl are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_zcfssb.fds_czybm")),
        {QStringLiteral("tb_zl_zcfssb.fds_zcbm"),
         QStringLiteral("not held yet: names a row of tb_bg_zcgl, tb_zl_gdzcb by its key; the writers of tb_zl_zcfssb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_zctyjlb.fds_czybm")),
        {QStringLiteral("tb_zl_zctyjlb.fds_zcbm"),
         QStringLiteral("not held yet: names a row of tb_bg_zcgl, tb_zl_gdzcb by its key; the writers of tb_zl_zctyjlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_zcyjbd.fds_czybm")),
        {QStringLiteral("tb_zl_zcyjbd.fds_zcbm"),
         QStringLiteral("not held yet: names a row of tb_bg_zcgl, tb_zl_gdzcb by its key; the writers of tb_zl_zcyjbd are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_zczyjl.fds_czybm")),
        {QStringLiteral("tb_zl_zczyjl.fds_zcbm"),
         QStringLiteral("not held yet: names a row of tb_bg_zcgl, tb_zl_gdzcb by its key; the writers of tb_zl_zczyjl are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zx_fcdzx.fds_czybm")),
        {QStringLiteral("tb_zx_fcdzx.fds_dlbm"),
         QStringLiteral("not held yet: names a row of tb_zl_dlb, tb_zx_qcye by its key; the writers of tb_zx_fcdzx are not all listed yet")},
        {QStringLiteral("tb_zx_fcdzx.fds_xmbm"),
         QStringLiteral("not held yet: names a row of tb_cw_yjb, tb_fw_fwxmb, tb_fw_fwxmwhb, tb_zl_xmb, tb_zx_qcye by its key; the writers of tb_zx_fcdzx are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zx_qcye.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zx_zcjl.fds_czybm")),
        {QStringLiteral("tb_zx_zcjl.fds_dlbm"),
         QStringLiteral("not held yet: names a row of tb_zl_dlb, tb_zx_qcye by its key; the writers of tb_zx_zcjl are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zx_zxbzb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zx_zxdwb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zx_zxsfb.fds_czybm")),
        {QStringLiteral("tb_zx_zxsfb.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_zx_zxsfb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zx_zxsqb.fds_czybm")),
        {QStringLiteral("tb_zx_zxsqb.fds_dlbm"),
         QStringLiteral("not held yet: names a row of tb_zl_dlb, tb_zx_qcye by its key; the writers of tb_zx_zxsqb are not all listed yet")},
        {QStringLiteral("tb_zx_zxsqb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_zx_zxsqb are not all listed yet")},
        {QStringLiteral("tb_zx_zxsqb.fds_khbm"),
         QStringLiteral("not held yet: names a row of tb_ba_xlkhb, tb_zl_khdab, tb_zl_khzhb, tb_zl_khzlb by its key; the writers of tb_zx_zxsqb are not all listed yet")},
        {QStringLiteral("tb_zx_zxsqb.fds_xmbm"),
         QStringLiteral("not held yet: names a row of tb_cw_yjb, tb_fw_fwxmb, tb_fw_fwxmwhb, tb_zl_xmb, tb_zx_qcye by its key; the writers of tb_zx_zxsqb are not all listed yet")},
});

} // namespace

} // namespace vq
