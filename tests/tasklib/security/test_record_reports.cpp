// The printed registers of the record pages, opened in the report browser from a catalogue row and
// printed to PDF: every printed line compared whole.
#include "tasklib/SecurityFixture.h"

#include "runtime/ui/w_dw_print_options.h"
#include "support/PdfText.h"
#include "syslib/reports/w_rept_borw.h"
#include "syslib/settings/gstru_cs.h"

#include <QDir>
#include <QRegularExpression>

using namespace vq;
using namespace vq::test;

namespace {

class RecordReportsDb : public SecurityDb {
protected:
    void SetUp() override
    {
        SecurityDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0), "
                "('016901', '016', '身份证', 0)");
        execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc) values ('00100001', '040901', '早班')");
        addGuard(QStringLiteral("00100001"), QStringLiteral("张三"));
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园小区', 0, '001')");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fdb_scbs) values ('001001001001', '101', '001001', 0)");
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100001', '王一', 0)");
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_scbs) "
                "values ('D1', 'KH00100001', '001001001001', '0', 1, 0)");
        const QDateTime at(QDate(2010, 6, 1), QTime(9, 30));
        execute("insert into tb_ba_lfdjb (fds_djbm, fdd_lfrq, fds_lfrmc, fds_zjbm, fds_zjbh, fds_xmbm, fds_fcbm, fds_khbm, fdd_lkrq, "
                "fds_zbr, fds_bz, fds_ywdbm) values ('00120100601001', ?, '来客甲', '016901', '110101', '001001', '001001001001', "
                "'KH00100001', ?, '张三', '送货', '001'), ('00220100601001', ?, '来客乙', null, null, null, null, null, null, null, null, '002')",
                {at, at.addSecs(3600), at.addSecs(60)});
        execute("insert into tb_ba_jjbjlb (fds_jlbm, fds_zdbm, fds_bcbm, fds_ygbm, fds_bbqk, fdt_jjsj, fds_jbr, fds_jjwp, fds_jjqk, fds_bz, "
                "fds_ywdbm) values ('00120100601001', '040901', '00100001', '张三', '无事', ?, '李四', '钥匙', '正常', '无', '001')",
                {at});
        execute("insert into tb_ba_zaajb (fds_djbm, fds_djbh, fdd_djsj, fds_djr, fds_bar, fds_xb, fdd_basj, fds_fadd, fds_jyaq, fds_ywdbm) "
                "values ('001001', '201002', ?, '张三', '王一', '男', ?, '车库', '车被划', '001')",
                {QDateTime(QDate(2010, 6, 1), QTime(0, 0)), at});
        execute("insert into tb_ba_zdsjjlb (fds_djbm, fds_djbh, fdd_djsj, fds_djr, fdd_fssj, fds_fsdd, fds_sjms, fds_clqk, fds_bz, fds_ywdbm) "
                "values ('001001', '201001', ?, '张三', ?, '东门', '停电', '已修复', '夜间', '001')",
                {QDateTime(QDate(2010, 6, 1), QTime(0, 0)), at});
        execute("update tb_gy_xtcsb set fds_dybt = '本公司'");
    }

    // The report printed from the browser, as pdftotext lays it out, each line's runs of blanks
    // made one blank.
    QStringList printed(const QString &report, const QString &code, const QString &name)
    {
        execute("insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fdn_dyfx, fdn_dysz) values (?, ?, 1, 9)", {code, name});
        gstru_cs p;
        p.s[1] = QStringLiteral("T");
        p.s[2] = QStringLiteral("T");
        p.s[3] = report;
        p.s[5] = name;
        p.s[6] = code;
        auto *w = dynamic_cast<w_rept_borw *>(ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(p)));
        if (!w) {
            ADD_FAILURE() << report.toStdString();
            return {};
        }
        processEvents();
        const QString pdf = QDir(QStringLiteral(VQ_BINARY_DIR "/test-output")).filePath(report + QStringLiteral(".pdf"));
        QDir().mkpath(QFileInfo(pdf).path());
        QFile::remove(pdf);
        responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
            click(dlg, QStringLiteral("rb_pdf"));
            type(dlg, QStringLiteral("sle_file"), pdf);
            click(dlg, QStringLiteral("cb_ok"));
        });
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_dy")));
        processEvents();
        w->close();
        processEvents();
        QStringList lines;
        for (QString line : pdfText(pdf).split(QLatin1Char('\n'))) {
            line = line.simplified();
            if (!line.isEmpty())
                lines << line;
        }
        return lines;
    }
};

TEST_F(RecordReportsDb, EachRegisterPrintsItsTitleHeadingsAndEveryRecordWhole)
{
    ASSERT_TRUE(openSheet());
    const QString today = QStringLiteral("打印日期:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    struct Case { const char *report; const char *code; const char *name; QStringList lines; };
    const Case cases[] = {
        {"d_rept_ba_lfdj", "000983", "来访登记表",
         {QStringLiteral("本公司来访登记表"), today,
          QStringLiteral("来访时间 来访人姓名 证件名称 证件编号 访问项目 房号 被访人 离开时间 值班员 备注"),
          QStringLiteral("2010-06-01 09:30 来客甲 身份证 110101 花园小区 101 王一 2010-06-01 10:30 张三 送货"),
          QStringLiteral("2010-06-01 09:31 来客乙"), QStringLiteral("2")}},
        {"d_rept_ba_jjbjlb", "000984", "交接班记录表",
         {QStringLiteral("本公司交接班记录表"), today,
          QStringLiteral("岗位 班次 值班员 本办发生情况及处理结果 交接时间 接班人 交接物品 交接情况 备注"),
          QStringLiteral("东门 早班 张三 无事 2010-06-01 09:30 李四 钥匙 正常 无")}},
        {"d_rept_ba_zaajb", "000985", "治安案件报案登记表",
         {QStringLiteral("本公司治安案件报案登记表"), today,
          QStringLiteral("登记编号 登记时间 登记人 报案人 性别 年龄 工作单位 住址 报案时间 报案方式 发案时间 发案地点 被告人 性别 年龄 "
                         "工作单位 家庭住址 特征 简要案情 受害情况 损失物品及数量 处理情况 备注"),
          QStringLiteral("201002 2010-06-01 张三 王一 男 2010-06-01 09:30 车库 车被划")}},
        {"d_rept_ba_zdsjb", "000986", "重大事件登记表",
         {QStringLiteral("本公司重大事件登记表"), today,
          QStringLiteral("登记编号 登记时间 登记人 发生时间 发生地点 事件描述 处理情况 备注"),
          QStringLiteral("201001 2010-06-01 张三 2010-06-01 09:30 东门 停电 已修复 夜间")}},
    };
    for (const Case &c : cases) {
        const QStringList lines = printed(QString::fromLatin1(c.report), QString::fromLatin1(c.code), QString::fromUtf8(c.name));
        EXPECT_EQ(lines, c.lines) << c.report << "\n" << lines.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
