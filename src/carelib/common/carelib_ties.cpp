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
