// The ties whose later table is one of this library's: projects, buildings, rooms and departments.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

RecordTie live(RecordTie t)
{
    return std::move(t).counting(QStringLiteral("fdb_scbs = 0"), {{QStringLiteral("fdb_scbs"), 0}}, {{{QStringLiteral("fdb_scbs"), 1}}});
}

const QString kProjectInUse = QStringLiteral("请先删除当前项目的下层项目或大楼信息!");
const QString kDeveloperInUse = QStringLiteral("此开发商在系统中已被使用，不能删除！");

const bool declared = declareTies(
    QStringLiteral("reclib"),
    {
        live(RecordTie::under(QStringLiteral("project_parent"), 1600, QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm"),
                        QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_sssj"), QStringLiteral("该上级项目已被删除，不能保存!"))
                 .guarding(kProjectInUse)),
        live(RecordTie::under(QStringLiteral("building_project"), 1600, QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm"),
                        QStringLiteral("tb_zl_dlb"), QStringLiteral("fds_xmbm"), QStringLiteral("该项目已被删除，不能保存!"))
                 .guarding(kProjectInUse)),
        live(RecordTie::under(QStringLiteral("room_building"), 1600, QStringLiteral("tb_zl_dlb"), QStringLiteral("fds_dlbm"),
                        QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_dlbm"), QStringLiteral("该大楼已被删除，不能保存!"))
                 .guarding(QStringLiteral("请先删除当前大楼下的房产信息!"))),
        live(RecordTie::under(QStringLiteral("project_developer"), 1600, QStringLiteral("tb_zl_kfsb"), QStringLiteral("fds_kfsbm"),
                        QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_kfsbm"), QStringLiteral("该开发商已被删除，不能保存!"))
                 .guarding(kDeveloperInUse)),
        live(RecordTie::under(QStringLiteral("building_developer"), 1600, QStringLiteral("tb_zl_kfsb"), QStringLiteral("fds_kfsbm"),
                        QStringLiteral("tb_zl_dlb"), QStringLiteral("fds_kfsbm"), QStringLiteral("该开发商已被删除，不能保存!"))
                 .guarding(kDeveloperInUse)),
        live(RecordTie::under(QStringLiteral("operator_department"), 1600, QStringLiteral("tb_gy_bmb"), QStringLiteral("fds_bmbm"),
                              QStringLiteral("tb_gy_czyb"), QStringLiteral("fds_bmbm"), QStringLiteral("该部门已被删除，不能保存！"))
                 .guarding(QStringLiteral("该部门还有人员不能删除！"))),
        live(RecordTie::under(QStringLiteral("department_parent"), 1600, QStringLiteral("tb_gy_bmb"), QStringLiteral("fds_bmbm"),
                              QStringLiteral("tb_gy_bmb"), QStringLiteral("fds_sjbm"), QStringLiteral("该上级部门已被删除，不能保存！"))
                 .guarding(QStringLiteral("你不能删除该部门，请先删除下级部门！"))),
        live(RecordTie::under(QStringLiteral("room_type"), 1601, QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm"),
                              QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_wylx"),
                              QStringLiteral("该物业类型已被其他操作员删除（或修改），不能保存！"))
                 .guarding(QStringLiteral("你不能删除该项,在相应库里有记录!"))),
        // A resident moved out is marked deleted and no longer keeps the room.
        live(RecordTie::under(QStringLiteral("room_resident"), 1601, QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"),
                              QStringLiteral("tb_zl_rzdjb"), QStringLiteral("fds_fcbm"),
                              QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！"))
                 .guarding(QStringLiteral("业主已经入住，不能删除...!"))),
        // A room's delete does not ask for its start readings: they stay with it as its meters' history.
        RecordTie::under(QStringLiteral("start_reading_room"), 1602, QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"),
                         QStringLiteral("tb_zl_cbdsb"), QStringLiteral("fds_fcbm"),
                         QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！")),
        // A customer goes with its last lease and keeps its account.
        RecordTie::under(QStringLiteral("account_customer"), 1602, QStringLiteral("tb_zl_khdab"), QStringLiteral("fds_khbm"),
                         QStringLiteral("tb_zl_khzhb"), QStringLiteral("fds_khbm"),
                         QStringLiteral("该客户已被其他操作员删除（或修改），不能保存！")),
        RecordTie::under(QStringLiteral("start_reading_customer"), 1602, QStringLiteral("tb_zl_khdab"), QStringLiteral("fds_khbm"),
                         QStringLiteral("tb_zl_cbdsb"), QStringLiteral("fds_khbm"),
                         QStringLiteral("该客户已被其他操作员删除（或修改），不能保存！")),
        RecordTie::under(QStringLiteral("fee_row_room"), 1602, QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"),
                         QStringLiteral("tb_zl_fcfyb"), QStringLiteral("fds_fcbm"),
                         QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！")),
        // The inspection names its registration by number in a column called after the room.
        RecordTie::under(QStringLiteral("inspection_registration"), 1602, QStringLiteral("tb_zl_rzdjb"), QStringLiteral("fds_djbh"),
                         QStringLiteral("tb_zl_rzyfb"), QStringLiteral("fds_fcbm"),
                         QStringLiteral("该入住登记已被其他操作员删除（或修改），不能保存！")),
        RecordTie::under(QStringLiteral("parcel_project"), 1602, QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm"),
                         QStringLiteral("tb_zl_cqzlb"), QStringLiteral("fds_xmbm"),
                         QStringLiteral("该项目已被其他操作员删除（或修改），不能保存！")),
        // Both lease windows refuse the lease's delete while a live resident moved in under it; each
        // counts first under the lease's lock and tells its own text.
        live(RecordTie::under(QStringLiteral("registration_lease"), 1602, QStringLiteral("tb_zl_zljlb"), QStringLiteral("fds_zlbm"),
                              QStringLiteral("tb_zl_rzdjb"), QStringLiteral("fds_zlbm"),
                              QStringLiteral("该租赁合同已被其他操作员删除（或修改），不能保存！"))
                 .guarding(QStringLiteral("该客户已经入住，只能办理退房手续!"))),
        // A department is deleted with its posts kept, as its delete asks nothing of them.
        RecordTie::under(QStringLiteral("post_department"), 1602, QStringLiteral("tb_gy_bmb"), QStringLiteral("fds_bmbm"),
                         QStringLiteral("tb_gy_bmgwb"), QStringLiteral("fds_bmbm"),
                         QStringLiteral("该部门已被其他操作员删除（或修改），不能保存！")),
    });

// A code compares alike on both sides of every tie from here on, a trailing blank left out.
const bool trimmed = trimTiesFrom(QStringLiteral("reclib"), 1605);
// Every dependant read by its trimmed code, as the statements that delete, count or join it compare it.
const bool dependantsIndexed = indexDependantsFrom(QStringLiteral("reclib"), 1630);

// The deletes refused for the record's own state, and those whose dependants the database does
// not hold yet: the window's count under the parent's lock, in the delete's retried transaction,
// still holds them.
const bool untied = declareUntied({
        {QStringLiteral("此数据是初始数据不能删除!"),
         QStringLiteral("the record's own initial-data mark (fdb_csbs): no tie (reference/w_zl_zdjswh.cpp)")},
        {QStringLiteral("初始数据,不能删除!"),
         QStringLiteral("the record's own initial-data mark (fdb_csbs): no tie (reference/w_zl_bmwh.cpp)")},
        {QStringLiteral("不能删除部门名称！"),
         QStringLiteral("the record's own initial-data mark (fdb_csbs): no tie (reference/w_zl_bmwh.cpp)")},
        {QStringLiteral("已经抄表,不能删除..."),
         QStringLiteral("the start reading's own read mark (fdb_cbbs), set on the row itself: no tie; read under the row's lock "
                        "(movein/w_zl_rzgl_cb.cpp:158)")},
});

} // namespace

} // namespace vq

// Found by the sweep of the schema and of the counts before a delete in this library's tables,
// and not tied, each with why.
namespace vq {

namespace {

const bool sweptNotHeldYet = declareUntied({
        operatorStamp(QStringLiteral("tb_gy_bmgwb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_cbdsb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_cqzlb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_dlb.fds_czybm")),
        {QStringLiteral("tb_zl_fcfyb.fds_zhbm"),
         QStringLiteral("names a payer account, which no part of the program deletes or marks deleted (fun/transactions/payer_account.cpp:23 "
                        "makes one, finlib/desk/desk_income.cpp:82 writes its balance only); the one writer takes a live payer of the room "
                        "(roomfees/fee_rows.cpp:30, currentPayer)")},
        operatorStamp(QStringLiteral("tb_zl_fczlb.fds_czybm")),
        {QStringLiteral("tb_zl_fczlb.fds_fjh"),
         QStringLiteral("names no record the program writes: the room's number, which also keys the opening data brought from outside (fjzl, only read: movein/w_zl_rzgl_cb.cpp:246)")},
        {QStringLiteral("tb_zl_fczlb.fds_xmbm"),
         QStringLiteral("the project of the room's building, copied from it (batchrooms/room_generation.cpp:54, rooms/w_zl_fcwh.cpp:280): held through room_building and building_project, whose deletes are refused while the room or its building lives; the meter delete's count only warns (finlib/meters/w_cw_zbdy_dw_1.cpp:350)")},
        operatorStamp(QStringLiteral("tb_zl_fhgzb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_jgjlb.fds_czybm")),
        {QStringLiteral("tb_zl_jgjlb.fds_djbh"),
         QStringLiteral("names no other record: the price record's own number, shared by its lines (not a registration number)")},
        {QStringLiteral("tb_zl_jgjlb.fds_fcbm"),
         QStringLiteral("no writer in the program: the price records are only read (the table's rows come from outside)")},
        operatorStamp(QStringLiteral("tb_zl_kfsb.fds_czybm")),
        {QStringLiteral("tb_zl_kfsb.fds_zhbm"),
         QStringLiteral("names no other record: the developer's bank account number, free text")},
        operatorStamp(QStringLiteral("tb_zl_khdab.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_rzdjb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_rzyfb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_tzglb.fds_czybm")),
        {QStringLiteral("tb_zl_tzglb.fds_lxbm"),
         QStringLiteral("names a project, building or room by the kind in fds_tzlx, or a cached layout (kind 图文咨询): no one parent table")},
        operatorStamp(QStringLiteral("tb_zl_wylxb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_xmb.fds_czybm")),
});

} // namespace

} // namespace vq

// A lease (the leasing library's table) under its room and its tenant. Its writers: 租赁登记's save
// (rentlib/leases/w_cz_zldj_save.cpp), which writes a new tenant before the lease, and the move-in
// console's lease entry (movein/w_zl_rzgl_dj_save.cpp); the transfer, the import and the
// initialisation write with the ties off. Neither the room's delete nor the lease's, which retires
// its tenant, counts leases: the ties guard no delete.
namespace vq {

namespace {

const bool leaseTies = declareTies(
    QStringLiteral("reclib"),
    {
        RecordTie::under(QStringLiteral("lease_room"), 1603, QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"),
                         QStringLiteral("tb_zl_zljlb"), QStringLiteral("fds_fcbm"), QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！")),
        RecordTie::under(QStringLiteral("lease_customer"), 1603, QStringLiteral("tb_zl_khdab"), QStringLiteral("fds_khbm"),
                         QStringLiteral("tb_zl_zljlb"), QStringLiteral("fds_khbm"), QStringLiteral("该客户已被其他操作员删除（或修改），不能保存！")),
    });

} // namespace

} // namespace vq

// A registration under its customer, a room's facilities under their room and an operator's project
// grants under their project (the system library's table, held here with the projects). The
// move-in writes a new customer before the registration; the tenant change rewrites its dates and
// reason only (rentlib/leases/d_zl_khtz.dw). The batch room entry writes the facilities of every
// room of its grid: a room deleted meanwhile refuses the batch whole. A customer goes only with its
// last lease and no live registration (movein/w_zl_rzgl_lease.cpp:231), a room's delete asks for
// its residents, a project's for its sub-projects and buildings: no delete is guarded here.
namespace vq {

namespace {

const bool heldTies = declareTies(
    QStringLiteral("reclib"),
    {
        RecordTie::under(QStringLiteral("registration_customer"), 1604, QStringLiteral("tb_zl_khdab"), QStringLiteral("fds_khbm"),
                         QStringLiteral("tb_zl_rzdjb"), QStringLiteral("fds_khbm"), QStringLiteral("该客户已被其他操作员删除（或修改），不能保存！")),
        RecordTie::under(QStringLiteral("facility_room"), 1604, QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"),
                         QStringLiteral("tb_zl_fsssb"), QStringLiteral("fds_fcbm"), QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！")),
        RecordTie::under(QStringLiteral("project_grant"), 1604, QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm"),
                         QStringLiteral("tb_gy_xmsqb"), QStringLiteral("fds_xmbm"), QStringLiteral("该项目已被其他操作员删除（或修改），不能保存！")),
    });

} // namespace

} // namespace vq
