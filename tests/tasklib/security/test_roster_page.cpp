// The roster page: every roster row listed, its checks, the codes of rows added by hand, and the
// deletes, read back through a second connection.
#include "tasklib/SecurityFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/w_dw_print_options.h"
#include "support/PdfText.h"
#include "syslib/reports/w_rept_borw.h"
#include "syslib/settings/gstru_cs.h"

#include <QDir>

using namespace vq;
using namespace vq::test;

namespace {

class RosterPageDb : public SecurityDb {
protected:
    void SetUp() override
    {
        SecurityDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0)");
        execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc) values ('00100001', '040901', '早班')");
    }

    // A stored roster row on 2010-06-15, 08:00 to 16:00.
    void addRow(const QString &code, const QString &guard, const QString &point = QStringLiteral("001"))
    {
        execute("insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fdd_dbrq, fds_zdbm, fds_bcbm, fds_zbry, fds_czybm, fds_ywdbm, fdd_kssj, fdd_jssj) "
                "values (?, '00120100601001', ?, '040901', '00100001', ?, '99999999', ?, ?, ?)",
                {code, QDateTime(QDate(2010, 6, 15), QTime(0, 0)), guard, point, QDateTime(QDate(2010, 6, 15), QTime(8, 0)),
                 QDateTime(QDate(2010, 6, 15), QTime(16, 0))});
    }

    w_gz_bawh *openRoster()
    {
        w_gz_bawh *w = openSheet();
        if (!w)
            return nullptr;
        w->tab_1->selectTab(2);
        processEvents();
        EXPECT_TRUE(click(w, QStringLiteral("rb_3")));
        processEvents();
        EXPECT_EQ(w->idw_tab, w->dw_cx);
        prefix = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
        return w;
    }

    int save(w_gz_bawh *w, const char *message = nullptr)
    {
        if (message)
            responder.answer(1, QString::fromUtf8(message));
        vq::message().DoubleParm = -1;
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        return int(vq::message().DoubleParm);
    }

    // Edit mode on: a retrieval makes the grid read-only and leaves the item as it was.
    void editing(w_gz_bawh *w)
    {
        if (item(w, "m_operation_modify")->checked()) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        EXPECT_FALSE(w->dw_cx->readOnly());
    }

    // A new row filled in for a duty of `day`, 08:00 to 16:00.
    void addDuty(w_gz_bawh *w, const QString &guard, const QString &day = QStringLiteral("2010-06-20"))
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        const int r = w->dw_cx->rowCount();
        typeCell(w->dw_cx, r, QStringLiteral("fdd_dbrq"), day);
        typeCell(w->dw_cx, r, QStringLiteral("fds_zdbm"), QStringLiteral("东门"));
        typeCell(w->dw_cx, r, QStringLiteral("fds_bcbm"), QStringLiteral("早班"));
        typeCell(w->dw_cx, r, QStringLiteral("fdd_kssj"), day + QStringLiteral(" 08:00"));
        typeCell(w->dw_cx, r, QStringLiteral("fdd_jssj"), day + QStringLiteral(" 16:00"));
        typeCell(w->dw_cx, r, QStringLiteral("fds_zbry"), guard);
    }

    QString prefix;
};

TEST_F(RosterPageDb, TheSaveChecksEachValueInTurnAndStoresANightDutyWithItsCodeAndStamps)
{
    addRow(QStringLiteral("00220100615000001"), QStringLiteral("别点"), QStringLiteral("002"));
    w_gz_bawh *w = openRoster();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_cx->rowCount(), 0);
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(usable(w, n)) << n;
    // The refresh lists every business point's rows.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(w->dw_cx->rowCount(), 1);
    EXPECT_TRUE(w->dw_cx->readOnly());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_FALSE(w->dw_cx->readOnly());
    EXPECT_EQ(w->dw_cx->getRow(), 2);
    struct Step { const char *column; const char *text; const char *message; };
    const Step steps[] = {
        {"fds_zbry", "值班", "请选择岗位"},
        {"fds_zdbm", "东门", "请选择班次!"},
        {"fds_bcbm", "早班", "请输入当班日期!"},
        {"fdd_dbrq", "1900-01-01", "请输入当班日期!"},
        {"fdd_dbrq", "2010-06-15", "请输入开始时间"},
        {"fdd_kssj", "2010-06-15 20:00", "请输入结束时间"},
        {"fdd_jssj", "2010-06-15 20:00", "结束时间必须大于开始时间!"},
        {"fdd_jssj", "2010-06-16 08:00", nullptr},
    };
    for (const Step &s : steps) {
        typeCell(w->dw_cx, 2, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        if (!s.message)
            continue;
        EXPECT_EQ(save(w, s.message), 3) << s.message;
        EXPECT_EQ(w->dw_cx->getRow(), 2) << s.message;
        EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QStringLiteral("1")) << s.message;
    }
    // The guard may stay empty.
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_jlbm || '/' || fds_pbbm || '/' || fds_czybm || '/' || fds_ywdbm from tb_ba_pbjgb where fds_ywdbm = '001'"),
              prefix + QStringLiteral("000001/001001/") + gs_czybm + QStringLiteral("/001"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fdd_jssj from tb_ba_pbjgb where fds_ywdbm = '001'")).toDateTime(),
              QDateTime(QDate(2010, 6, 16), QTime(8, 0)));
    EXPECT_TRUE(w->dw_cx->readOnly());
    EXPECT_FALSE(usable(w, "m_operation_save"));
    EXPECT_TRUE(usable(w, "m_operation_del"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RosterPageDb, RowsAddedTogetherTakeConsecutiveCodesAndARefusedSaveNumbersThemAgain)
{
    w_gz_bawh *w = openRoster();
    ASSERT_TRUE(w);
    addRow(prefix + QStringLiteral("000004"), QStringLiteral("老王"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    editing(w);
    typeCell(w->dw_cx, 1, QStringLiteral("fds_zbry"), QStringLiteral("老李"));
    // A row for next month's duty carries the day of saving in its code.
    addDuty(w, QStringLiteral("甲"), QDate::currentDate().addMonths(1).toString(Qt::ISODate));
    addDuty(w, QStringLiteral("乙"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(save(w, "请选择岗位"), 3);
    EXPECT_EQ(w->dw_cx->getRow(), 4);
    EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QStringLiteral("1"));
    // Meanwhile another save took the next code.
    addRow(prefix + QStringLiteral("000005"), QStringLiteral("别台"));
    w->dw_cx->dataStore()->rowsDiscard(4, 4, dw::Buffer::Primary);
    addDuty(w, QStringLiteral("丙"));
    ASSERT_EQ(save(w), 0);
    QStringList got;
    for (const char *g : {"老李", "甲", "乙", "丙"})
        got << stored("select fds_jlbm || '/' || fds_czybm from tb_ba_pbjgb where fds_zbry = ?", {QString::fromUtf8(g)}).mid(11);
    EXPECT_EQ(got, (QStringList{QStringLiteral("000004/99999999"), QStringLiteral("000006/") + gs_czybm,
                                QStringLiteral("000007/") + gs_czybm, QStringLiteral("000008/") + gs_czybm}));
    EXPECT_TRUE(usable(w, "m_operation_modify"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RosterPageDb, DeletesRemoveOneStoredRowAndKeepTheGridsOtherEdits)
{
    addRow(QStringLiteral("00120100615000001"), QStringLiteral("一"));
    addRow(QStringLiteral("00120100615000002"), QStringLiteral("二"));
    addRow(QStringLiteral("00120100615000003"), QStringLiteral("三"));
    w_gz_bawh *w = openRoster();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_cx->rowCount(), 3);
    // Refresh asks before pending edits go; No drops them.
    editing(w);
    typeCell(w->dw_cx, 3, QStringLiteral("fds_zbry"), QStringLiteral("丢"));
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(w->dw_cx->getItemString(3, QStringLiteral("fds_zbry")), QStringLiteral("三"));
    EXPECT_EQ(w->dw_cx->modifiedCount(), 0);
    editing(w);
    typeCell(w->dw_cx, 2, QStringLiteral("fds_zbry"), QStringLiteral("二改"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_cx"), 1, QStringLiteral("fds_zbry")));
    ASSERT_EQ(w->dw_cx->getRow(), 1);
    struct Step { int answer; const char *rows; };
    const Step steps[] = {{2, "一,二,三"}, {1, "二,三"}};
    for (const Step &s : steps) {
        responder.answer(s.answer, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        QStringList names;
        for (const char *c : {"00120100615000001", "00120100615000002", "00120100615000003"}) {
            const QString n = stored("select fds_zbry from tb_ba_pbjgb where fds_jlbm = ?", {QString::fromLatin1(c)});
            if (!n.isEmpty())
                names << n;
        }
        EXPECT_EQ(names.join(QLatin1Char(',')), QString::fromUtf8(s.rows)) << s.answer;
    }
    // The unsaved neighbour moved up with its edit; deleting then adding saves without deleting twice.
    ASSERT_EQ(w->dw_cx->rowCount(), 2);
    EXPECT_EQ(w->dw_cx->getItemString(1, QStringLiteral("fds_zbry")), QStringLiteral("二改"));
    addDuty(w, QStringLiteral("四"));
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QStringLiteral("3"));
    EXPECT_EQ(stored("select fds_zbry from tb_ba_pbjgb where fds_jlbm = '00120100615000002'"), QStringLiteral("二改"));
    // A row never saved goes from the grid alone; the last row gone switches the items off.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(w->dw_cx->rowCount(), 3);
    EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QStringLiteral("3"));
    for (int left = 3; left > 0; --left) {
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    }
    EXPECT_EQ(w->dw_cx->rowCount(), 0);
    EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QStringLiteral("0"));
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(usable(w, n)) << n;
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RosterPageDb, TheGridShowsARepeatedDatePostAndShiftOnlyOnTheirFirstRow)
{
    addRow(QStringLiteral("00120100615000001"), QStringLiteral("值一"));
    addRow(QStringLiteral("00120100615000002"), QStringLiteral("值二"));
    execute("insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fdd_dbrq, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm) "
            "values ('00120100615000003', '00120100601001', ?, '040901', '00100001', '值三', '001')",
            {QDateTime(QDate(2010, 6, 16), QTime(0, 0))});
    w_gz_bawh *w = openRoster();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_cx->rowCount(), 3);
    processEvents();
    // Per row, date, post, shift and guard: "-" left out as the row above shows it.
    auto shown = [w](int row) {
        QString out;
        for (const char *c : {"fdd_dbrq", "fds_zdbm", "fds_bcbm", "fds_zbry"})
            out += w->dw_cx->painter().repeatsAbove(*w->dw_cx->dataStore()->layout().findObject(QString::fromLatin1(c)), row, 1) ? u'-' : u'x';
        return w->dw_cx->getItemString(row, QStringLiteral("fds_zbry")).trimmed() + QLatin1Char(' ') + out;
    };
    EXPECT_EQ(shown(1), QStringLiteral("值一 xxxx"));
    EXPECT_EQ(shown(2), QStringLiteral("值二 ---x"));
    EXPECT_EQ(shown(3), QStringLiteral("值三 xxxx"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RosterPageDb, ThePrintedRosterShowsEachDutyWithRepeatedDatePostAndShiftOnce)
{
    addRow(QStringLiteral("00120100615000001"), QStringLiteral("值一"));
    addRow(QStringLiteral("00220100615000002"), QStringLiteral("值二"), QStringLiteral("002"));
    execute("insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fdn_dyfx, fdn_dysz) values ('000982', '保安排班表', 1, 9)");
    // The browser titles the report with the system's heading and the catalogue name.
    execute("update tb_gy_xtcsb set fds_dybt = '本公司'");
    ASSERT_TRUE(openRoster());
    gstru_cs p;
    p.s[1] = QStringLiteral("T");
    p.s[2] = QStringLiteral("T");
    p.s[3] = QStringLiteral("d_rept_bapbjgb");
    p.s[5] = QStringLiteral("保安排班表");
    p.s[6] = QStringLiteral("000982");
    auto *w = dynamic_cast<w_rept_borw *>(ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(p)));
    ASSERT_TRUE(w);
    processEvents();
    const QString pdf = QDir(QStringLiteral(VQ_BINARY_DIR "/test-output")).filePath(QStringLiteral("d_rept_bapbjgb.pdf"));
    QDir().mkpath(QFileInfo(pdf).path());
    QFile::remove(pdf);
    responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
        click(dlg, QStringLiteral("rb_pdf"));
        type(dlg, QStringLiteral("sle_file"), pdf);
        click(dlg, QStringLiteral("cb_ok"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_dy")));
    processEvents();
    const QString text = pdfText(pdf);
    for (const char *seen : {"本公司保安排班表", "打印日期:", "当班日期", "值班员", "2010-06-15 08:00", "2010-06-15 16:00", "值一", "值二"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(seen))) << seen << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("东门")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("早班")), 1);
    // Two starts and two ends, and the duty date once.
    EXPECT_EQ(text.count(QStringLiteral("2010-06-15")), 5);
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
