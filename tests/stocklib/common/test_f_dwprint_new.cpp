// The report print of the stock lists: the print options dialog's command as OK applies it, and a
// list printed through it into a PDF, read back with pdftotext.
#include "stocklib/StockFixture.h"

#include "runtime/core/Message.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/ProgramPrinter.h"
#include "stocklib/common/f_dwprint_new.h"
#include "stocklib/common/w_dwprint.h"

using namespace vq;
using namespace vq::test;

namespace {

class ReportPrintDb : public StockDb {
protected:
    void SetUp() override
    {
        StockDb::SetUp();
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        for (int n = 1; n <= 150; ++n)
            addPart(QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), QStringLiteral("P%1").arg(n, 4, 10, QLatin1Char('0')),
                    QStringLiteral("配件%1").arg(n), QStringLiteral("01"));
        execute("update tb_zl_wlml set fds_wlgg = 'M6X20'");
        execute("delete from tb_gy_bbmc where fds_bbbm = '990010'");
        execute("insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fdn_dyfx, fdn_dysz) values ('990010', '配件清单', 1, 9)");
        execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fds_zdsm, fdb_xs, fdn_zdcd, fdn_zdpx) values ('990010', 'fds_wlgg', '', 0, 300, 1)");
        db().commit();
        frame = loginHolding(allRights());
    }

    // Opens the dialog on `ds`, runs `script`, presses OK, and leaves with 取消 when it stays open.
    // The close value, or 0 when it was left with 取消 after OK.
    double optionsOk(dw::DataStore *ds, const std::function<void(w_dwprint *)> &script)
    {
        responder.onWindow(QStringLiteral("w_dwprint"), [&](ui::Window *win) {
            auto *w = dynamic_cast<w_dwprint *>(win);
            ASSERT_TRUE(w);
            script(w);
            w->cb_ok->click();
            if (ui::isValid(w)) {
                w->cb_cancel->click();
                message().DoubleParm = 0;
            }
        });
        message().DoubleParm = 0;
        ui::openWindow(QStringLiteral("w_dwprint"), QVariant::fromValue(ds));
        processEvents();
        return message().DoubleParm;
    }
    static QString settings(dw::DataStore &ds)
    {
        QStringList out;
        for (const char *p : {"rangeinclude", "collate", "page.range", "copies", "filename"})
            out << ds.describe(QStringLiteral("datawindow.print.") + QString::fromLatin1(p).replace(QStringLiteral("rangeinclude"), QStringLiteral("page.rangeinclude")));
        return out.join(u'|');
    }
    QString pdf(const char *name) { return workDir() + QString::fromLatin1(name); }
};

TEST_F(ReportPrintDb, TheOptionsDialogAppliesOneCommandOnOk)
{
    dw::DataStore ds(QStringLiteral("d_zl_wlbmb_sheet"));
    ds.setTransObject(&sqlca());
    ASSERT_EQ(ds.retrieve(), 150);
    ds.setRow(1);
    // Without a printer OK only says so; the set-up's choice is shown at once.
    responder.answer(1, QStringLiteral("没有安装打印机，请检查！"));
    responder.answerPrinter(1, pdf("set-up.pdf"));
    QString shown;
    EXPECT_EQ(optionsOk(&ds, [&](w_dwprint *w) {
                  w->sle_printer->setText(QStringLiteral("?"));
                  w->cb_ok->click();
                  w->cb_printer->click();
                  shown = w->sle_printer->text();
                  w->cb_cancel->click();
              }),
              -1);
    EXPECT_EQ(shown, pdf("set-up.pdf"));
    EXPECT_EQ(settings(ds), QStringLiteral("0|yes||1|"));

    struct Case { int parity; bool collate; const char *mode; const char *pages; const char *copies; const char *file; double closed; const char *applied; };
    const Case cases[] = {
        {1, false, "a", "", "1", nullptr, 1, "0|no||1|"},
        {2, true, "p", "2,5,8-10", "2", nullptr, 1, "1|yes|2,5,8-10|2|"},
        {3, true, "p", "", "", nullptr, 1, "2|yes||1|"},            // no pages, no copies: neither is assigned
        {1, true, "c", "", "1", nullptr, 1, "0|yes|1|1|"},          // the current row's page
        {2, false, "a", "", "4", "", 0, "0|yes||1|"},               // the file prompt cancelled: nothing applied
        {1, true, "a", "", "3", "/tmp/o'k.prn", 1, "0|yes||3|/tmp/o'k.prn"},
    };
    for (const Case &c : cases) {
        dw::DataStore ds(QStringLiteral("d_zl_wlbmb_sheet"));
        ds.setTransObject(&sqlca());
        ds.retrieve();
        ds.setRow(1);
        if (c.file)
            responder.answerFile(QString::fromUtf8(c.file));
        EXPECT_EQ(optionsOk(&ds, [&](w_dwprint *w) {
                      EXPECT_EQ(w->ddlb_range->text(), QStringLiteral("全部"));
                      EXPECT_EQ(w->is_page_range, QStringLiteral("a"));
                      w->ddlb_range->selectItem(c.parity);
                      w->cbx_collate->setChecked(c.collate);
                      ui::RadioButton *rb = *c.mode == 'a' ? w->rb_all : *c.mode == 'c' ? w->rb_current_page : w->rb_pages;
                      rb->click();
                      EXPECT_EQ(w->sle_page_range->isEnabled(), *c.mode == 'p');
                      w->sle_page_range->setText(QString::fromUtf8(c.pages));
                      w->em_copies->setText(QString::fromUtf8(c.copies));
                      w->cbx_print_to_file->setChecked(c.file != nullptr);
                  }),
                  c.closed) << c.mode << c.pages;
        EXPECT_EQ(settings(ds), QString::fromUtf8(c.applied)) << c.mode << c.pages;
    }
    // Leaving the typed pages empties and disables the box.
    responder.onWindow(QStringLiteral("w_dwprint"), [&](ui::Window *win) {
        auto *w = dynamic_cast<w_dwprint *>(win);
        ASSERT_TRUE(w);
        w->rb_pages->click();
        w->sle_page_range->setText(QStringLiteral("3"));
        w->rb_current_page->click();
        shown = w->sle_page_range->text() + u'/' + QString::number(w->sle_page_range->isEnabled()) + u'/' + w->is_page_range;
        EXPECT_FALSE(shot(w, QStringLiteral("w_dwprint.png")).isEmpty());
        w->cb_cancel->click();
    });
    ui::openWindow(QStringLiteral("w_dwprint"), QVariant::fromValue(&ds));
    processEvents();
    EXPECT_EQ(shown, QStringLiteral("/0/c"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReportPrintDb, AListPrintsTitledWithItsChoiceAndOnlyTheOddPagesAsked)
{
    QWidget holder;
    ui::DwControl list(&holder);
    list.setDataObject(QStringLiteral("d_zl_wlbmb_sheet"));
    list.setTransObject(&sqlca());
    ASSERT_EQ(list.retrieve(), 150);
    list.setRow(2);
    const QString remark = QStringLiteral("仓库：\"总库\"");
    responder.answerPrinter(1, pdf("unused.pdf"));
    ui::printerSetup();

    // Cancel: nothing printed; the copy held the rows and the current row, not yet the choice.
    QString seen;
    responder.onWindow(QStringLiteral("w_dwprint"), [&](ui::Window *win) {
        auto *w = dynamic_cast<w_dwprint *>(win);
        ASSERT_TRUE(w);
        seen = QStringLiteral("%1@%2 %3 %4").arg(w->idw_dw->rowCount()).arg(w->idw_dw->getRow())
                   .arg(w->idw_dw->describe(QStringLiteral("fds_wlgg.Visible")), w->idw_dw->describe(QStringLiteral("DataWindow.Header.Height")));
        w->cb_cancel->click();
    });
    f_dwprint_new(&list, QStringLiteral("990010"), remark);
    processEvents();
    EXPECT_EQ(seen, QStringLiteral("150@2 1 412"));
    EXPECT_FALSE(QFile::exists(pdf("unused.pdf")));

    auto printInto = [&](const QString &file, int parity) {
        responder.answerFile(file);
        responder.onWindow(QStringLiteral("w_dwprint"), [&, parity](ui::Window *win) {
            auto *w = dynamic_cast<w_dwprint *>(win);
            ASSERT_TRUE(w);
            w->ddlb_range->selectItem(parity);
            w->cbx_print_to_file->setChecked(true);
            w->cb_ok->click();
        });
        f_dwprint_new(&list, QStringLiteral("990010"), remark);
        processEvents();
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        return pdfText(file);
    };
    const QString all = printInto(pdf("all.pdf"), 1);
    const QString odd = printInto(pdf("odd.pdf"), 2);
    const int pages = int(all.count(u'\f'));
    ASSERT_GE(pages, 3);
    EXPECT_EQ(int(odd.count(u'\f')), (pages + 1) / 2);
    // Title and remark, the quote kept; the hidden column and the marker not printed.
    for (const QString &s : {QStringLiteral("配件清单"), remark, QStringLiteral("物料名称"), QStringLiteral("配件1 ")})
        EXPECT_TRUE(all.contains(s.normalized(QString::NormalizationForm_KC))) << s.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("M6X20")));
    EXPECT_FALSE(all.contains(QStringLiteral("▼")));
    // The second page is not among the odd ones.
    const QString second = all.section(u'\f', 1, 1).trimmed().section(u'\n', -1).trimmed();
    EXPECT_FALSE(second.isEmpty());
    EXPECT_FALSE(odd.contains(second)) << second.toStdString();
    // The list on screen keeps its columns.
    EXPECT_EQ(list.describe(QStringLiteral("fds_wlgg.Visible")), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
