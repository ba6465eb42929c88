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

// A code compares alike on both sides of every tie from here on, a trailing blank left out.
const bool trimmed = trimTiesFrom(QStringLiteral("carelib"), 1603);
// Every dependant read by its trimmed code, as the statements that delete, count or join it compare it.
const bool dependantsIndexed = indexDependantsFrom(QStringLiteral("carelib"), 1630);

// A request's and an application's room and applicant, picked among the live rooms of the building
// and the customers registered in the room; a service request's work items and settlement lines
// under it (its delete takes the items and, by its rule, leaves the lines: neither refuses it);
// the other fee items charged on a settlement line or an overhaul; an estate's works plans; an
// asset's attached equipment, suspensions, value changes and transfers, written for the card on
// show (its delete takes the first three and leaves the transfers). No delete here counts them; a
// request's delete takes its items, an asset's its attached equipment, suspensions and value changes.
RecordTie under(const char *id, const char *parent, const char *key, const char *dependant, const char *column, const char *saveText,
                bool softDeleted = true)
{
    RecordTie t = RecordTie::under(QString::fromLatin1(id), 1601, QString::fromLatin1(parent), QString::fromLatin1(key),
                                   QString::fromLatin1(dependant), QString::fromLatin1(column), QString::fromUtf8(saveText));
    t.softDeleted = softDeleted;
    return t;
}

const char *const kRoomGone = "该房间已被其他操作员删除（或修改），不能保存！";
const char *const kCustomerGone = "该客户已被其他操作员删除（或修改），不能保存！";
const char *const kRequestGone = "该申请单已被其他操作员删除（或修改），不能保存！";
const char *const kFeeGone = "该费用已被其他操作员删除（或修改），不能保存！";
const char *const kAssetGone = "该资产已被其他操作员删除（或修改），不能保存！";
// The other fee items' window is opened by each sheet for its own kind with the table that uses
// them, and refuses the delete of an item of that kind while a row of the table names it
// (finlib fees/w_cw_qtsfxm.cpp:115,129): an item of another kind is not counted there.
RecordTie feeUsed(RecordTie t, const char *kind)
{
    const QString fylx = QStringLiteral("fds_fylx");
    return std::move(t)
        .guarding(QStringLiteral("该费用已被使用，不能删除!"), 1602)
        .guardedWhere(QStringLiteral("fds_fylx = '%1'").arg(QLatin1String(kind)), {{fylx, QString::fromLatin1(kind)}},
                      {{fylx, QStringLiteral("09")}});
}

const bool declaredLater = declareTies(
    QStringLiteral("carelib"),
    {
        under("service_request_room", "tb_zl_fczlb", "fds_fcbm", "tb_fw_fwsqb", "fds_fcbm", kRoomGone),
        under("service_request_applicant", "tb_zl_khdab", "fds_khbm", "tb_fw_fwsqb", "fds_khbm", kCustomerGone),
        under("renovation_room", "tb_zl_fczlb", "fds_fcbm", "tb_zx_zxsqb", "fds_fcbm", kRoomGone),
        under("renovation_applicant", "tb_zl_khdab", "fds_khbm", "tb_zx_zxsqb", "fds_khbm", kCustomerGone),
        under("work_item_request", "tb_fw_fwsqb", "fds_sqbm", "tb_fw_fwxmb", "fds_sqbm", kRequestGone, false)
            .takenWithParent(),
        under("settlement_request", "tb_fw_fwsqb", "fds_sqbm", "tb_fw_fyjsb", "fds_sqbm", kRequestGone, false),
        feeUsed(under("settlement_fee", "tb_zl_qtsfxmb", "fds_ejfybm", "tb_fw_fyjsb", "fds_ejfybm", kFeeGone), "04"),
        feeUsed(under("overhaul_fee", "tb_zl_qtsfxmb", "fds_ejfybm", "tb_zl_zcdxjl", "fds_ejfybm", kFeeGone), "06"),
        under("plan_project", "tb_zl_xmb", "fds_xmbm", "tb_zx_fcdzx", "fds_xmbm", "该管理区域已被其他操作员删除（或修改），不能保存！"),
        under("attachment_asset", "tb_zl_gdzcb", "fds_zcbm", "tb_zl_zcfssb", "fds_zcbm", kAssetGone, false)
            .takenWithParent(),
        under("suspension_asset", "tb_zl_gdzcb", "fds_zcbm", "tb_zl_zctyjlb", "fds_zcbm", kAssetGone, false)
            .takenWithParent(),
        under("value_change_asset", "tb_zl_gdzcb", "fds_zcbm", "tb_zl_zcyjbd", "fds_zcbm", kAssetGone, false)
            .takenWithParent(),
        under("transfer_asset", "tb_zl_gdzcb", "fds_zcbm", "tb_zl_zczyjl", "fds_zcbm", kAssetGone, false),
    });

// A renovation's charge lines and a move-in's share a table; only the renovation sheet counts them
// against its items' delete. A move-in refund copies the line it refunds, whose item may be deleted
// since (reclib movein/w_zl_rzsf.cpp:151).
const bool declaredFees = declareTies(
    QStringLiteral("carelib"),
    {
        feeUsed(RecordTie::under(QStringLiteral("renovation_fee"), 1602, QStringLiteral("tb_zl_qtsfxmb"), QStringLiteral("fds_ejfybm"),
                                 QStringLiteral("tb_zx_zxsfb"), QStringLiteral("fds_ejfybm"), QString::fromUtf8(kFeeGone))
                    .exempting(QStringLiteral("trim(new.fds_tkr) = '2'"), {{QStringLiteral("fds_tkr"), QStringLiteral("2")}}),
                "03"),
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

// Found by the sweep of the schema (a column carrying another table's key) and not tied, with why.
const bool swept = declareUntied({
        {QStringLiteral("tb_bg_zcgl.fds_bmbm"),
         QStringLiteral("a copy written with the overhaul it books: the asset card's user department (assets/w_gz_gdzc_records.cpp:190), kept as the card had it")},
        operatorStamp(QStringLiteral("tb_bg_zcgl.fds_czybm")),
        {QStringLiteral("tb_bg_zcgl.fds_ejfybm"),
         QStringLiteral("a copy written with the overhaul it books (assets/w_gz_gdzc_records.cpp:186), whose own fee item is tied (overhaul_fee)")},
        {QStringLiteral("tb_bg_zcgl.fds_mxbm"),
         QStringLiteral("a copy written with the overhaul it books: that overhaul's code (assets/w_gz_gdzc_records.cpp:207), deleted with it (assets/w_gz_gdzc_records.cpp:239)")},
        {QStringLiteral("tb_bg_zcgl.fds_zbbm"),
         QStringLiteral("held through overhaul_asset: the asset of the overhaul it books, written with that overhaul (assets/w_gz_gdzc_records.cpp:206)")},
        operatorStamp(QStringLiteral("tb_fw_fwllb.fds_czybm")),
        {QStringLiteral("tb_fw_fwllb.fds_ltbm"),
         QStringLiteral("names no row when typed: a typed requisition number is copied into it (services/w_gz_ycfw_rows.cpp:236)")},
        operatorStamp(QStringLiteral("tb_fw_fwpgb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_fw_fwsqb.fds_czybm")),
        {QStringLiteral("tb_fw_fwsqb.fds_dlbm"),
         QStringLiteral("held through service_request_room: the form offers only the live rooms of the building chosen (services/w_gz_ycfw_form.cpp:160), and a live room keeps its building (room_building)")},
        {QStringLiteral("tb_fw_fwsqb.fds_xmbm"),
         QStringLiteral("held through service_request_room: the building is chosen among the project's (services/w_gz_ycfw_form.cpp:159) and the room among its live rooms; a live room keeps its building and that its project (room_building, building_project)")},
        operatorStamp(QStringLiteral("tb_fw_fwxmb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_fw_fwxmwhb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_fw_fyjsb.fds_czybm")),
        {QStringLiteral("tb_fw_fyjsb.fds_xmbm"),
         QStringLiteral("names no other record: always \"1\" (services/w_gz_ycfw_rows.cpp:382)")},
        operatorStamp(QStringLiteral("tb_zl_gdzcb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_zcdxjl.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_zcfssb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_zctyjlb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_zcyjbd.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_zczyjl.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zx_fcdzx.fds_czybm")),
        {QStringLiteral("tb_zx_fcdzx.fds_dlbm"),
         QStringLiteral("a building's fund outlives its record: the plan's building list holds every building of the estate, deleted ones included (funds/w_gz_fcdzx_plans.cpp:206)")},
        operatorStamp(QStringLiteral("tb_zx_qcye.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zx_zcjl.fds_czybm")),
        {QStringLiteral("tb_zx_zcjl.fds_dlbm"),
         QStringLiteral("a copy of its plan's building taken as the row is added (funds/w_gz_fcdzx_expenditures.cpp:55), which may be a building deleted since (tb_zx_fcdzx.fds_dlbm)")},
        operatorStamp(QStringLiteral("tb_zx_zxbzb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zx_zxdwb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zx_zxsfb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zx_zxsqb.fds_czybm")),
        {QStringLiteral("tb_zx_zxsqb.fds_dlbm"),
         QStringLiteral("held through renovation_room: the form offers only the live rooms of the building chosen (renovation/w_gz_eczx.cpp:419), and a live room keeps its building (room_building)")},
        {QStringLiteral("tb_zx_zxsqb.fds_xmbm"),
         QStringLiteral("held through renovation_room: the building is chosen among the project's (renovation/w_gz_eczx.cpp:417) and the room among its live rooms; a live room keeps its building and that its project (room_building, building_project)")},
});

} // namespace

} // namespace vq
