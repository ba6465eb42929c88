// The receivables cross-tab in the report browser, opened by name as the statistics selector opens
// it: one line per room and account with two amounts per fee item, the totals exact to the fen, the
// title over the whole width, and the report printed to PDF.

#include "finlib/NoticeFixture.h"

#include "runtime/ui/DwControl.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"
#include "support/PdfText.h"
#include "syslib/settings/gstru_cs.h"

#include <QDir>
#include <QFile>
#include <QMenu>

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

} // namespace
