#pragma once
// A logged-in operator holding the renovation module, on a database with one estate: a building
// with two rooms, an owner registered live in the first room (王五) and one whose registration is
// deleted (赵六), and two contractors; and the renovation sheet opened from the main menu.

#include "rentlib/RefDataFixture.h"

#include "carelib/renovation/w_gz_eczx.h"
#include "fun/globals.h"
#include "runtime/ui/Menu.h"

namespace vq::test {

class RenovationDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fdb_scbs) values "
                "('001001001001', '1-101', '001001', '001001001', '1', '1', '1', 0), "
                "('001001001002', '1-102', '001001', '001001001', '1', '1', '2', 0)");
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values "
                "('KH00100001', '王五', '0', 0), ('KH00100002', '赵六', '0', 0)");
        execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'KH00100001'), ('00100002', 'KH00100002')");
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202401010001', 'KH00100001', '001001001001', '0', 1, 1, 0), "
                "('001202401010002', 'KH00100002', '001001001001', '0', 1, 1, 1)");
        execute("insert into tb_zx_zxdwb (fds_dwbm, fds_dwmc, fds_zzhm, fds_ywdbm) values "
                "('001001', '好家装饰', 'LIC-1', '001'), ('001002', '无照队', null, '001')");
    }

    // A stored application of 王五 for 1-101.
    void addApplication(const QString &code, const QString &scope, const QString &date = QStringLiteral("2024-03-01"))
    {
        execute("insert into tb_zx_zxsqb (fds_sqbm, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, fds_dwbm, fds_zzhm, fds_zxfwnr, "
                "fdd_sqrq, fds_czybm, fds_ywdbm) values (?, '001001', '001001001', '001001001001', 'KH00100001', '001001', "
                "'LIC-1', ?, ?, '00000009', '001')",
                {code, scope, QDateTime(QDate::fromString(date, Qt::ISODate), QTime(0, 0))});
    }

    w_gz_eczx *openSheet(const QStringList &rights = allRights())
    {
        frame = loginHolding(rights);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_二次装修")));
        processEvents();
        EXPECT_EQ(gs_mk_id, QStringLiteral("06_10"));
        return dynamic_cast<w_gz_eczx *>(frame->activeSheet());
    }

    static QStringList allRights()
    {
        return {QStringLiteral("06_10_01"), QStringLiteral("06_10_02"), QStringLiteral("06_10_03"), QStringLiteral("06_10_05")};
    }

    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString();
    }

    static ui::MenuItem *item(w_gz_eczx *w, const char *name) { return w->im_work->find(QString::fromLatin1(name)); }

    ui::Frame *frame = nullptr;
};

} // namespace vq::test
