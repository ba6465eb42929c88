#pragma once
// Rooms for the range picker and its criteria: one granted project P1 with two buildings, rooms
// without a unit stored as null and as empty beside unit '1' and '2', floors 1, 2 and 10, two
// property types, a deleted room, and a project P2 the operator was not granted.

#include "reclib/ZlFixture.h"

namespace vq::test {

class RoomRangeDb : public ZlDb {
protected:
    void SetUp() override
    {
        ZlDb::SetUp();
        for (const char *sql : {
                 "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('P00001', '01', '东区')",
                 "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('P00002', '02', '西区')",
                 "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc) values ('B00000001', 'P00001', '01', '一号楼')",
                 "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc) values ('B00000002', 'P00001', '02', '二号楼')",
                 "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc) values ('B00000003', 'P00002', '01', '西一楼')",
                 "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm, fdb_scbs) values ('000001', '住宅', 0, 0)",
                 "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm, fdb_scbs) values ('000002', '商铺', 0, 0)",
                 "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000007', 'P00001')",
             })
            ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << db().SQLErrText.toStdString();
        struct Room { const char *code, *project, *building, *unit, *floor, *number, *type; int deleted; };
        const Room rooms[] = {
            {"R01", "P00001", "B00000001", nullptr, "1", "01", "000001", 0},
            {"R02", "P00001", "B00000001", "", "1", "02", "000001", 0},
            {"R03", "P00001", "B00000001", "1", "1", "01", "000001", 0},
            {"R04", "P00001", "B00000001", "1", "2", "01", "000001", 0},
            {"R05", "P00001", "B00000001", nullptr, "2", "01", "000002", 0},
            {"R06", "P00001", "B00000002", "1", "1", "01", "000001", 0},
            {"R07", "P00001", "B00000001", nullptr, "1", "03", "000001", 1},
            {"R08", "P00002", "B00000003", "", "1", "01", "000001", 0},
            {"R09", "P00001", "B00000001", "2", "10", "01", "000001", 0},
        };
        for (const Room &r : rooms) {
            const auto v = [](const char *t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(QMetaType(QMetaType::QString)); };
            ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, "
                                                  "fds_fclc, fds_fchm, fds_wylx, fdb_scbs) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {v(r.code), v(r.code), v(r.project), v(r.building), v(r.unit), v(r.floor), v(r.number),
                                    v(r.type), r.deleted}),
                      0)
                << db().SQLErrText.toStdString();
        }
    }
};

} // namespace vq::test
