// The ties whose later table is one of this library's: projects, buildings and rooms.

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
        live(RecordTie::under(QStringLiteral("room_type"), 1600, QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm"),
                        QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_wylx"),
                        QStringLiteral("该物业类型已被其他操作员删除（或修改），不能保存！"))
                 .guarding(QStringLiteral("你不能删除该项,在相应库里有记录!"))),
    });

} // namespace

} // namespace vq
