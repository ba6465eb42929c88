#pragma once
// Rooms, customers and receivables of two projects for the payment notices and the dunning
// letters, and an operator holding both modules who may see the projects 001001 to 001004.
//
//   project 001001 花园  building 001001001 一栋: R1 unit 2 (2-101, 张三, 住宅), R2 unit 10 (10-101, O'Neil, 商铺)
//                        building 001001002 二栋: R3 (1-203, 李四, 住宅)
//   project 001002 松苑  building 001002001 松一栋: R4 (1-101, 王五, 住宅)
//   project 001003 空园 has no room; project 001004 and building 001001009 are deleted.
// Fee items of the test's own (the shipped ones set aside): 801001001 物业费, 801002001 水费 (metered).
// Accounting months: 001001 at 202612, 001002 "000000".

#include "finlib/FeeFixture.h"

#include "finlib/fees/wf_createjkd.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"

namespace vq::test {

class NoticeDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs) values ('001001', 'A', '花园', 0), "
                "('001002', 'B', '松苑', 0), ('001003', 'C', '空园', 0), ('001004', 'D', '旧园', 1)");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_dldm, fds_xmbm, fds_dlmc, fds_dldh, fdb_scbs) values "
                "('001001001', '01', '001001', '一栋', '01', 0), ('001001002', '02', '001001', '二栋', '02', 0), "
                "('001002001', '01', '001002', '松一栋', '01', 0), ('001001009', '09', '001001', '拆楼', '09', 1)");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('L1', '住宅', 0), ('L2', '商铺', 0), ('L9', '废类', 1)");
        const char *rooms[][8] = {{"R1", "2-101", "001001", "001001001", "2", "1", "01", "L1"},
                                  {"R2", "10-101", "001001", "001001001", "10", "1", "01", "L2"},
                                  {"R3", "1-203", "001001", "001001002", "1", "2", "03", "L1"},
                                  {"R4", "1-101", "001002", "001002001", "1", "1", "01", "L1"},
                                  {"R9", "9-901", "001004", "001001009", "9", "9", "01", "L1"}};
        const char *customers[][2] = {{"张三", "13800000001"}, {"O'Neil", "13800000002"}, {"李四", "13800000003"},
                                      {"王五", "13800000004"}, {"旧户", ""}};
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::number(i + 1);
            QVariantList room;
            for (const char *v : rooms[i])
                room << QString::fromUtf8(v);
            room << (i == 4 ? 1 : 0);
            execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                    "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, ?, ?, ?, ?, ?, ?, 88.5, 80, ?)", room);
            execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khxb, fds_lxdh, fds_zjm) values (?, ?, '男', ?, ?)",
                    {QStringLiteral("K") + n, QString::fromUtf8(customers[i][0]), QString::fromUtf8(customers[i][1]),
                     QStringLiteral("ZJ") + n});
            execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values (?, ?)", {QStringLiteral("Z") + n, QStringLiteral("K") + n});
            execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs) values (?, ?, ?, '0', 0)",
                    {QStringLiteral("D") + n, QStringLiteral("K") + n, QStringLiteral("R") + (i == 4 ? QStringLiteral("9") : n)});
        }
        execute("update tb_zl_ejfyb set fdb_scbs = 1");
        execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs) values "
                "('801001001', '物业费', '周期类', 0), ('801002001', '水费', '走表类', 0)");
        execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202612'), ('001002', '000000')");
    }

    // The payment-notice view over the live fee items, as the fee-item set-up makes it.
    void createNoticeView()
    {
        responder.answer(1, QStringLiteral("成功!"));
        ASSERT_EQ(cw::wf_createjkd(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    }

    // One receivable: room number n (account Zn), month, item, amount, due date, reading code.
    void receivable(int n, const QString &month, const QString &item, const QString &amount, const QString &due = QStringLiteral("2026-12-10"),
                    const QString &reading = QString(), const QString &zy = QString())
    {
        static int serial = 0;
        execute("insert into tb_cw_ysmxb (fds_ysbm, fds_yf, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_cbbm, fds_zy) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {QStringLiteral("Y%1").arg(++serial, 6, 10, QLatin1Char('0')), month, QStringLiteral("R%1").arg(n), QStringLiteral("Z%1").arg(n),
                 item, amount, QDateTime(QDate::fromString(due, Qt::ISODate), QTime(0, 0)), reading.isEmpty() ? QVariant() : QVariant(reading),
                 zy.isEmpty() ? QVariant() : QVariant(zy)});
    }

    // The operator of both modules, granted the four projects.
    ui::Frame *loginClerk()
    {
        for (const char *p : {"001001", "001002", "001003", "001004"})
            execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values (?, '00000009', '001', ?)",
                    {QStringLiteral("00000009") + QString::fromLatin1(p), QString::fromLatin1(p)});
        return login({QStringLiteral("02_10_00"), QStringLiteral("02_12_00")});
    }
};

} // namespace vq::test
