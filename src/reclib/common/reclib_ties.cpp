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
    });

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

// Not held yet: found by the sweep of the schema and of the counts before a delete, in this
// library's tables; kept apart from the declarations above until their writers are listed.
namespace vq {

namespace {

const bool sweptNotHeldYet = declareUntied({
        {QStringLiteral("tb_gy_bmgwb.fds_bmbm"),
         QStringLiteral("not held yet: names a row of tb_gy_bmb, tb_zl_wlbmb by its key; the writers of tb_gy_bmgwb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_gy_bmgwb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_cbdsb.fds_czybm")),
        {QStringLiteral("tb_zl_cbdsb.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_zl_cbdsb are not all listed yet")},
        {QStringLiteral("tb_zl_cbdsb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_zl_cbdsb are not all listed yet")},
        {QStringLiteral("tb_zl_cbdsb.fds_khbm"),
         QStringLiteral("not held yet: names a row of tb_ba_xlkhb, tb_zl_khdab, tb_zl_khzhb, tb_zl_khzlb by its key; the writers of tb_zl_cbdsb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_cqzlb.fds_czybm")),
        {QStringLiteral("tb_zl_cqzlb.fds_xmbm"),
         QStringLiteral("not held yet: names a row of tb_cw_yjb, tb_fw_fwxmb, tb_fw_fwxmwhb, tb_zl_xmb, tb_zx_qcye by its key; the writers of tb_zl_cqzlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_dlb.fds_czybm")),
        {QStringLiteral("tb_zl_fcfyb.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_zl_fcfyb are not all listed yet")},
        {QStringLiteral("tb_zl_fcfyb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_zl_fcfyb are not all listed yet")},
        {QStringLiteral("tb_zl_fcfyb.fds_fybzbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fybzb by its key; the writers of tb_zl_fcfyb are not all listed yet")},
        {QStringLiteral("tb_zl_fcfyb.fds_zhbm"),
         QStringLiteral("not held yet: names a row of tb_zl_khzhb by its key; the writers of tb_zl_fcfyb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_fczlb.fds_czybm")),
        {QStringLiteral("tb_zl_fczlb.fds_fjh"),
         QStringLiteral("not held yet: names a row of fjzl by its key; the writers of tb_zl_fczlb are not all listed yet")},
        {QStringLiteral("tb_zl_fczlb.fds_xmbm"),
         QStringLiteral("not held yet: counted before the delete (finlib/meters/w_cw_zbdy_dw_1.cpp:350); the writers of tb_zl_fczlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_fhgzb.fds_czybm")),
        {QStringLiteral("tb_zl_fsssb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_zl_fsssb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_jgjlb.fds_czybm")),
        {QStringLiteral("tb_zl_jgjlb.fds_djbh"),
         QStringLiteral("not held yet: names a row of tb_zl_rzdjb by its key; the writers of tb_zl_jgjlb are not all listed yet")},
        {QStringLiteral("tb_zl_jgjlb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_zl_jgjlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_kfsb.fds_czybm")),
        {QStringLiteral("tb_zl_kfsb.fds_zhbm"),
         QStringLiteral("not held yet: names a row of tb_zl_khzhb by its key; the writers of tb_zl_kfsb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_khdab.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_rzdjb.fds_czybm")),
        {QStringLiteral("tb_zl_rzdjb.fds_khbm"),
         QStringLiteral("not held yet: counted before the delete (reclib/movein/w_zl_rzgl_lease.cpp:231); the writers of tb_zl_rzdjb are not all listed yet")},
        {QStringLiteral("tb_zl_rzdjb.fds_zlbm"),
         QStringLiteral("not held yet: counted before the delete (reclib/movein/w_zl_rzgl_lease.cpp:204); the writers of tb_zl_rzdjb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_rzyfb.fds_czybm")),
        {QStringLiteral("tb_zl_rzyfb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_zl_rzyfb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_tzglb.fds_czybm")),
        {QStringLiteral("tb_zl_tzglb.fds_lxbm"),
         QStringLiteral("not held yet: names a row of tb_kcgl_rcklx, tb_zl_wylxb by its key; the writers of tb_zl_tzglb are not all listed yet")},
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
