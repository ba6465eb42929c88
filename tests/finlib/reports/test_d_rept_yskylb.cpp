// The receivables cross-tab in the report browser, opened by name as the statistics selector opens
// it: one line per room and account with two amounts per fee item, the totals exact to the fen, the
// title over the whole width, and the report printed to PDF.

#include "finlib/NoticeFixture.h"

#include "runtime/ui/DwControl.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"
#include "runtime/ui/wroot_dw_query.h"
#include "runtime/dw/DwRegistry.h"
#include "support/PdfText.h"
#include "syslib/settings/gstru_cs.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>

using namespace vq;
using namespace vq::test;

namespace {

class ReceivablesCrosstabDb : public NoticeDb {
protected:
    void SetUp() override
    {
        NoticeDb::SetUp();
        execute("update tb_gy_xtcsb set fds_dybt = '蓝桥物业'");
        execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs) values ('801003001', '电费', '周期类', 0)");
        // Room 2-101: two fee items in one line (one in two months); 10-101 one; 1-101 of the other project.
        receivable(1, QStringLiteral("202611"), QStringLiteral("801001001"), QStringLiteral("100.10"));
        receivable(1, QStringLiteral("202612"), QStringLiteral("801001001"), QStringLiteral("0.01"));
        receivable(1, QStringLiteral("202612"), QStringLiteral("801002001"), QStringLiteral("75.00"));
        receivable(2, QStringLiteral("202612"), QStringLiteral("801003001"), QStringLiteral("50.33"));
        receivable(4, QStringLiteral("202612"), QStringLiteral("801001001"), QStringLiteral("44.00"));
    }
    ui::Window *open(const QString &condition = QString(), const QVariantList &values = {})
    {
        gstru_cs p;
        const QStringList s{"T", "T", "d_rept_yskylb", condition, "应收款一览表", "000082", "统计月份： 202611 至 202612"};
        for (int i = 0; i < s.size(); ++i)
            p.s[i + 1] = s[i];
        p.values = values;
        return ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(p));
    }
    static QStringList lines(ui::DwControl *dw)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r) {
            QStringList cells;
            for (const char *c : {"fds_fjh", "fds_khmc", "fdn_ysje", "fdn_ysje_1", "fdn_ysje_2", "grand_sum_fdn_ysje", "fdn_wsxj"})
                cells << dw->getItemString(r, QString::fromLatin1(c)).trimmed();
            out << cells.join(u' ');
        }
        return out;
    }
};

TEST_F(ReceivablesCrosstabDb, EachRoomIsOneLineWithItsFeeItemsAndTheTotalsAreExact)
{
    ui::Window *w = open();
    ASSERT_TRUE(w);
    auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_1"));
    // The groups in fee item order: 水费, 物业费, 电费 (sorted); an item a room lacks stays empty.
    EXPECT_EQ(dw->describe(QStringLiteral("fdn_ysje_1.type")), QStringLiteral("column"));
    EXPECT_EQ(lines(dw), (QStringList{"2-101 张三 75.00 100.11  175.11 175.11", "10-101 O'Neil   50.33 50.33 50.33",
                                      "1-101 王五  44.00  44.00 44.00"}));
    // The totals row: each item's sum and the sum of the rows' differences, to the fen.
    for (const auto &[name, value] : {std::pair{"compute_27", "75.00"}, std::pair{"compute_27_1", "144.11"}, std::pair{"compute_29", "269.44"},
                                      std::pair{"compute_3", "269.44"}, std::pair{"compute_1", "269.44"}})
        EXPECT_EQ(dw->getItemString(1, QString::fromLatin1(name)).trimmed().toStdString(), value) << name;
    EXPECT_EQ(dw->getItemString(dw->find(QStringLiteral("fds_fjh = '2-101'"), 1, dw->rowCount()), QStringLiteral("fdn_sqje")).trimmed(),
              QStringLiteral("175.11"));
    // Three fee items: 2413 + 8 x 329 + 12 x 10 + 330.
    EXPECT_EQ(dw->describe(QStringLiteral("rept_title.width")), QStringLiteral("5495"));
    EXPECT_EQ(dw->describe(QStringLiteral("rept_title.text")), QStringLiteral("\r\n\n\n蓝桥物业应收款一览表"));
    EXPECT_EQ(dw->describe(QStringLiteral("t_bz.text")), QStringLiteral("统计月份： 202611 至 202612"));
    shot(w, QStringLiteral("d_rept_yskylb.png"));
    if (QMenu *exit = w->menu()->find(QStringLiteral("m_exit"))->dropDown()) {
        exit->popup(w->mapToGlobal(QPoint(80, 24)));
        processEvents();
        shot(exit, QStringLiteral("m_exit.png"));
        exit->hide();
    }
    w->forceClose();

    // A condition narrows the lines and the count of fee items alike: one project, two items.
    w = open(QStringLiteral("v_tb_zl_fczlb.fds_xmbm = ? and v_cw_qkmxb.fds_ejfybm <> ?"), {QStringLiteral("001001"), QStringLiteral("801003001")});
    ASSERT_TRUE(w);
    dw = control<ui::DwControl>(w, QStringLiteral("dw_1"));
    EXPECT_EQ(lines(dw), (QStringList{"2-101 张三 75.00 100.11  175.11 175.11"}));
    EXPECT_EQ(dw->describe(QStringLiteral("rept_title.width")), QString::number(2413 + 6 * 329 + 10 * 10 + 330));
    w->forceClose();
}

TEST_F(ReceivablesCrosstabDb, ThePrintedReportShowsTheFeeItemsValuesTotalsAndTitle)
{
    ui::Window *w = open();
    ASSERT_TRUE(w);
    const QString pdf = QDir(outputDir()).filePath(QStringLiteral("d_rept_yskylb_%1").arg(int(db().dbms())));
    QFile::remove(pdf + QStringLiteral(".pdf"));
    responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
        click(dlg, QStringLiteral("rb_pdf"));
        type(dlg, QStringLiteral("sle_file"), pdf);
        click(dlg, QStringLiteral("cb_ok"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_dy")));
    processEvents();
    const QString text = pdfText(pdf + QStringLiteral(".pdf")).simplified();
    for (const char *shown : {"蓝桥物业应收款一览表", "水费", "物业费", "电费", "应收小计", "未收小计", "合计", "100.11", "175.11", "269.44"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " in " << text.toStdString();
    w->forceClose();
}

// The outstanding of a room and account as the first form of the statement read it, one sub-select
// per line; the layout's statement must give its rows whatever the condition.
const char kCorrelatedSelect[] =
    "SELECT v_tb_zl_fczlb.fds_xmmc, v_tb_zl_fczlb.fds_dlmc, v_tb_zl_fczlb.fds_fjh, tb_zl_khdab.fds_khmc, tb_zl_ejfyb.fds_ejfymc, tb_zl_khdab.fds_zjm, "
    "sum(v_cw_qkmxb.fdn_ysje) as fdn_ysje, sum(v_cw_qkmxb.fdn_yfje) as fdn_yfje, (select sum(a.fdn_sqje) from v_cw_qkmxb a "
    "where a.fds_fcbm = v_cw_qkmxb.fds_fcbm and a.fds_zhbm = v_cw_qkmxb.fds_zhbm) as fdn_sqje "
    "FROM tb_zl_ejfyb, v_cw_qkmxb, v_tb_zl_fczlb, tb_zl_khzhb, tb_zl_khdab "
    "WHERE ( tb_zl_ejfyb.fds_ejfybm = v_cw_qkmxb.fds_ejfybm ) and ( v_cw_qkmxb.fds_fcbm = v_tb_zl_fczlb.fds_fcbm ) "
    "and ( tb_zl_khdab.fds_khbm = tb_zl_khzhb.fds_khbm ) and ( tb_zl_khzhb.fds_zhbm = v_cw_qkmxb.fds_zhbm ) "
    "GROUP BY tb_zl_ejfyb.fds_ejfymc, v_tb_zl_fczlb.fds_xmbm, v_tb_zl_fczlb.fds_dlbm, v_tb_zl_fczlb.fds_xmmc, v_tb_zl_fczlb.fds_dlmc, "
    "v_tb_zl_fczlb.fds_dldh, v_tb_zl_fczlb.dy, v_tb_zl_fczlb.lc, v_tb_zl_fczlb.fh, v_tb_zl_fczlb.fds_fjh, v_cw_qkmxb.fds_fcbm, "
    "v_cw_qkmxb.fds_zhbm, tb_zl_khdab.fds_khmc, tb_zl_khdab.fds_zjm "
    "ORDER BY v_tb_zl_fczlb.fds_xmbm ASC, v_tb_zl_fczlb.fds_dldh ASC, v_tb_zl_fczlb.dy ASC, v_tb_zl_fczlb.lc ASC, "
    "v_tb_zl_fczlb.fh ASC, tb_zl_khdab.fds_khmc ASC";

// Every cell of every line; lines of the same room and customer, which the sort leaves in any
// order, taken as a set.
QStringList allLines(ui::DwControl *dw)
{
    const dw::DataStore &ds = *dw->dataStore();
    QStringList out;
    QString runKey;
    qsizetype runStart = 0;
    for (int r = 1; r <= ds.rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c <= ds.columnCount(); ++c)
            cells << ds.getItemString(r, c).trimmed();
        const QString key = cells.mid(0, 5).join(u'|');
        if (key != runKey) {
            std::sort(out.begin() + runStart, out.end());
            runStart = out.size();
            runKey = key;
        }
        out << cells.join(u'|');
    }
    std::sort(out.begin() + runStart, out.end());
    return out;
}

TEST_F(ReceivablesCrosstabDb, TheStatementGivesTheCorrelatedFormsLinesUnderEveryCondition)
{
    // Room 2-101 also under O'Neil's account; 10.00 paid of its November 物业费; 10-101 a December
    // receivable beside November's.
    receivable(1, QStringLiteral("202610"), QStringLiteral("801001001"), QStringLiteral("9.90"));
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_yf, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje) values ('X1', '202612', 'R1', 'Z2', '801001001', 20.00)");
    receivable(2, QStringLiteral("202611"), QStringLiteral("801001001"), QStringLiteral("12.00"));
    const QString paid = reader().selectValue("select fds_ysbm from tb_cw_ysmxb where fds_fcbm = 'R1' and fds_yf = '202611'").toString();
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fdn_ssje, fds_sjzt, fds_ywdbm) values ('L1', 'S1', 'Z1', 'R1', 10.00, '0', '001')");
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm, fds_ywdbm) values ('L101', 'L1', '801001001', 10.00, ?, '001')",
            {paid});
    QString layout = dw::layoutText(QStringLiteral("d_rept_yskylb"));
    layout.replace(QRegularExpression(QStringLiteral("retrieve=\"[^\"]*\"")), QStringLiteral("retrieve=\"%1\"").arg(QLatin1String(kCorrelatedSelect)));
    dw::registerLayout(QStringLiteral("d_test_yskylb_correlated"), layout, Registration::Replace);

    auto openAs = [](const char *name, const QString &condition, const QVariantList &values) {
        gstru_cs p;
        const QStringList s{"T", "T", QString::fromLatin1(name), condition, "应收款一览表", "000082", ""};
        for (int i = 0; i < s.size(); ++i)
            p.s[i + 1] = s[i];
        p.values = values;
        return ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(p));
    };
    auto query = [this](ui::Window *w) {
        responder.onWindow(QStringLiteral("wroot_dw_query"), [](ui::Window *dlg) {
            auto *d = static_cast<ui::wroot_dw_query *>(dlg);
            d->ddlb_col[0]->setCurrentIndex(d->ddlb_col[0]->findText(QStringLiteral("客户名称")));
            ASSERT_GE(d->ddlb_col[0]->currentIndex(), 0);
            ASSERT_TRUE(type(d, QStringLiteral("sle_value1"), QStringLiteral("张三")));
            click(d, QStringLiteral("cb_ok"));
        });
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_cx")));
        processEvents();
    };
    const QString months = QStringLiteral("v_cw_qkmxb.fds_yf >= ? and v_cw_qkmxb.fds_yf <= ?");
    const struct {
        const char *name;
        QString condition;
        QVariantList values;
        bool queried;
        const char *outstanding; // 2-101 张三's, over every month whatever the condition
    } cases[] = {
        {"no_condition", QString(), {}, false, "175.01"},
        {"december_only", months, {QStringLiteral("202612"), QStringLiteral("202612")}, false, "175.01"},
        {"project_and_building", QStringLiteral("v_tb_zl_fczlb.fds_xmbm = ? and v_tb_zl_fczlb.fds_dlbm = ? and ") + months,
         {QStringLiteral("001001"), QStringLiteral("001001001"), QStringLiteral("202611"), QStringLiteral("202612")}, false, "175.01"},
        {"october_then_query", months, {QStringLiteral("202610"), QStringLiteral("202610")}, true, "175.01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui::Window *ours = openAs("d_rept_yskylb", c.condition, c.values);
        ui::Window *correlated = openAs("d_test_yskylb_correlated", c.condition, c.values);
        ASSERT_TRUE(ours && correlated);
        if (c.queried) {
            query(ours);
            query(correlated);
        }
        auto *dw = control<ui::DwControl>(ours, QStringLiteral("dw_1"));
        const QStringList lines = allLines(dw);
        EXPECT_GT(lines.size(), 0);
        EXPECT_EQ(lines, allLines(control<ui::DwControl>(correlated, QStringLiteral("dw_1"))));
        const long row = dw->find(QStringLiteral("fds_fjh = '2-101' and fds_khmc = '张三'"), 1, dw->rowCount());
        ASSERT_GT(row, 0);
        EXPECT_EQ(dw->getItemString(row, QStringLiteral("fdn_sqje")).trimmed().toStdString(), c.outstanding);
        ours->forceClose();
        correlated->forceClose();
    }
}

} // namespace
