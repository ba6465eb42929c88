#pragma once
// A logged-in operator on a database with one estate: a building with two rooms, an owner
// registered live in the first room (王五) and one whose registration is deleted (赵六), a small
// service item catalogue; and the paid-service sheet opened from the main menu in either mode.

#include "rentlib/RefDataFixture.h"

#include "carelib/services/w_gz_ycfw.h"
#include "fun/globals.h"
#include "runtime/ui/Menu.h"

namespace vq::test {

class ServiceDb : public RefDataDb {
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
        execute("insert into tb_fw_fwxmwhb (fds_xmbm, fds_xmbh, fds_xmmc, fds_xmlb, fds_jjbz, fds_czybm, fds_ywdbm) values "
                "('001001', 'S1', '换灯泡', '电工', '按次', '00000009', '001'), "
                "('001002', 'S3', '通下水', '管工', '按次', '00000009', '001'), "
                "('001003', 'S3', '疏通马桶', '管工', '按小时', '00000009', '001'), "
                "('001004', 'S3', '换水龙头', '管工', '按个', '00000009', '001'), "
                "('001005', 'S5', '更换整套卫生间洁具及配件安装调试验收并清理', '管工', '按套', '00000009', '001')");
    }

    // A stored request of 王五 for 1-101 in the given mode, with the given work items (codes).
    void addRequest(const QString &code, int mode, const QString &ticket, const QStringList &items = {})
    {
        execute("insert into tb_fw_fwsqb (fds_sqbm, fds_jddh, fdd_jdrq, fds_jdr, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, "
                "fds_czybm, fds_ywdbm, fdn_mk) values (?, ?, ?, '张三', '001001', '001001001', '001001001001', 'KH00100001', "
                "'00000009', '001', ?)",
                {code, ticket, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), mode});
        for (const QString &item : items)
            execute("insert into tb_fw_fwxmb (fds_xmbm, fds_sqbm, fds_xmbh, fds_xmmc, fdn_sl, fdn_je, fdb_tgwl, fds_ywdbm) "
                    "values (?, ?, 'S1', '换灯泡', 1, 20, 0, '001')",
                    {item, code});
    }

    // The operator of an earlier login in the same test gone, so that another can log in with other rights.
    // `unsaved`: the sheet still holds changes, which closing drops.
    void forgetOperator(bool unsaved = false)
    {
        if (frame) {
            responder.answer(1, QStringLiteral("结束"));
            if (unsaved)
                responder.answer(2, QStringLiteral("有数据未存盘"));
            frame->close();
            processEvents();
            frame = nullptr;
        }
        execute("delete from user_power where user_id = '00000009'");
        execute("delete from mk_power where user_id = '00000009'");
        execute("delete from tb_gy_czyb where fds_czybm = '00000009'");
    }

    static QStringList allRights(const QString &module = QStringLiteral("06_08"))
    {
        QStringList out;
        for (const char *r : {"_01", "_02", "_03", "_05"})
            out << module + QLatin1String(r);
        return out;
    }

    // The sheet from its main-menu item ("m_有偿服务" or "m_报修管理").
    w_gz_ycfw *openSheet(const QString &menuItem = QStringLiteral("m_有偿服务"), const QStringList &rights = {})
    {
        const QString module = menuItem == QStringLiteral("m_报修管理") ? QStringLiteral("06_15") : QStringLiteral("06_08");
        frame = loginHolding(rights.isEmpty() ? allRights(module) : rights);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, menuItem));
        processEvents();
        EXPECT_EQ(gs_mk_id, module);
        return dynamic_cast<w_gz_ycfw *>(frame->activeSheet());
    }

    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString();
    }

    static ui::MenuItem *item(w_gz_ycfw *w, const char *name) { return w->im_work->find(QString::fromLatin1(name)); }

    // Today's prefix of the business point's codes.
    QString today() { return QStringLiteral("001") + reader().serverNow().date().toString(QStringLiteral("yyyyMMdd")); }

    ui::Frame *frame = nullptr;
};

} // namespace vq::test
