// The ties whose later table is one of this library's: the car-park records under their car park,
// an entry of the equipment dictionary of the car-park type; the rota's lines under their shift.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

RecordTie carPark(const char *id, const char *table)
{
    return RecordTie::under(QString::fromLatin1(id), 1600, QStringLiteral("tb_sb_sbzdb"), QStringLiteral("fds_zdbm"),
                            QString::fromLatin1(table), QStringLiteral("fds_zdbm"), QStringLiteral("该停车场已被删除，不能保存！"))
        .ofKind(QStringLiteral("fds_zdlx = '3'"), {{QStringLiteral("fds_zdlx"), QStringLiteral("3")}})
        .guarding(QStringLiteral("该停车场已经投入使用，不允许删除！"));
}

RecordTie rotaShift()
{
    RecordTie t = RecordTie::under(QStringLiteral("rota_shift"), 1600, QStringLiteral("tb_ba_bcwhb"), QStringLiteral("fds_bcbm"),
                                   QStringLiteral("tb_ba_bapbb"), QStringLiteral("fds_bcbm"),
                                   QStringLiteral("该班次已被其他操作员删除（或修改），不能保存！"))
                      .guarding(QStringLiteral("该班次在排班表中已经被使用,不能删除!"));
    t.softDeleted = false;
    return t;
}

const bool declared = declareTies(QStringLiteral("tasklib"), {carPark("car_entry_park", "tb_cl_crdjb"),
                                                              carPark("car_space_park", "tb_cl_gdcwb"),
                                                              carPark("car_card_park", "tb_cl_ykblb"), rotaShift()});

} // namespace

} // namespace vq
