// A list printed as a titled report: the stored column choice, the title of the print heading and
// the report's name, the remark, no row marker, the control's rows; the control itself untouched.
#include "rentlib/RefDataFixture.h"

#include "rentlib/common/f_dwprint.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/DwPrint.h"
#include "support/PdfText.h"

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

const char *kRentList =
    "datawindow(units=0 processing=1 )\n"
    "header(height=80 )\n"
    "detail(height=72 )\n"
    "table(column=(type=char(20) name=fds_fh dbname=\"fds_fh\" )\n"
    "column=(type=char(20) name=fds_khmc dbname=\"fds_khmc\" )\n"
    "column=(type=char(20) name=fds_zj dbname=\"fds_zj\" )\n"
    "retrieve=\"select fds_fh, fds_khmc, fds_zj from tb_test_rent\" )\n"
    "text(name=fds_fh_t band=header x=100 y=8 width=400 height=60 text=\"房号\" border=6 )\n"
    "text(name=fds_khmc_t band=header x=510 y=8 width=400 height=60 text=\"客户名称\" )\n"
    "text(name=fds_zj_t band=header x=920 y=8 width=400 height=60 text=\"租金\" )\n"
    "text(name=fds_bz_t band=header x=1400 y=8 width=300 height=60 text=\"隐藏\" visible=\"0\" )\n"
    "compute(name=compute_1 band=detail x=0 y=4 width=80 height=64 expression=\"'▼'\" )\n"
    "column(name=fds_fh band=detail id=1 x=100 y=4 width=400 height=64 )\n"
    "column(name=fds_khmc band=detail id=2 x=510 y=4 width=400 height=64 )\n"
    "column(name=fds_zj band=detail id=3 x=920 y=4 width=400 height=64 )\n";

class ReportPrintDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        dw::registerLayout(QStringLiteral("d_test_rent"), QString::fromUtf8(kRentList));
        // The print heading of the system parameters.
        execute("update tb_gy_xtcsb set fds_dybt = '万家物业'");
        execute("delete from tb_gy_bbmc where fds_bbbm = '000093'");
        execute("insert into tb_gy_bbmc (fds_bbbm, fds_bbmc) values ('000093', '租金\"定价\"~t''表')");
        form = std::make_unique<ui::Window>(QStringLiteral("w_test_rent"));
        dw = new ui::DwControl(form.get());
        dw->setDataObject(QStringLiteral("d_test_rent"));
        for (const auto &r : {std::pair{"一单元", "张三"}, std::pair{"二单元", "李四"}}) {
            const int row = dw->insertRow(0);
            dw->dataStore()->setItem(row, QStringLiteral("fds_fh"), QString::fromUtf8(r.first));
            dw->dataStore()->setItem(row, QStringLiteral("fds_khmc"), QString::fromUtf8(r.second));
            dw->dataStore()->setItem(row, QStringLiteral("fds_zj"), QStringLiteral("1200.00"));
        }
    }
    void TearDown() override
    {
        form.reset();
        RefDataDb::TearDown();
    }
    std::unique_ptr<ui::Window> form;
    ui::DwControl *dw = nullptr;
};

TEST_F(ReportPrintDb, ThePdfHoldsTheTitleTheChosenColumnsAndTheRows)
{
    // The customer's column hidden, the rent widened; rows applied in their order.
    execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fds_zdsm, fdb_xs, fdn_zdcd, fdn_zdpx) values ('000093', 'fds_zj', '租金', 1, 600, 920)");
    execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fds_zdsm, fdb_xs, fdn_zdcd, fdn_zdpx) values ('000093', 'fds_khmc', '客户名称', 0, 400, 510)");
    auto copy = f_dwprint_copy(dw, QStringLiteral("000093"), QStringLiteral("打印日期：2026-12-27"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->rowCount(), 2);
    EXPECT_EQ(copy->describe(QStringLiteral("fds_khmc.Width")), QStringLiteral("0"));
    EXPECT_EQ(copy->describe(QStringLiteral("fds_zj.Width")), QStringLiteral("600"));
    EXPECT_EQ(copy->describe(QStringLiteral("compute_1.Visible")), QStringLiteral("0"));
    EXPECT_EQ(copy->describe(QStringLiteral("fds_fh_t.Y")), QStringLiteral("356"));
    EXPECT_EQ(copy->describe(QStringLiteral("fds_fh_t.Border")), QStringLiteral("0"));
    // The rightmost shown label is the rent's (920 + 600), less the marker's width and 4.
    EXPECT_EQ(copy->describe(QStringLiteral("rept_title.Width")), QStringLiteral("1436"));
    EXPECT_EQ(copy->describe(QStringLiteral("rept_title.Text")), QStringLiteral("\r\r\n万家物业租金\"定价\"~t'表"));
    EXPECT_EQ(copy->describe(QStringLiteral("t_bz.Width")), QStringLiteral("920"));
    // The control is as it was.
    EXPECT_EQ(dw->describe(QStringLiteral("fds_khmc.Width")), QStringLiteral("400"));
    EXPECT_EQ(dw->describe(QStringLiteral("rept_title.Width")), QStringLiteral("!"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rent.pdf"));
    ASSERT_EQ(ui::printDataWindowToPdf(copy->layout(), *copy, file), 1);
    const QString text = pdfText(file);
    for (const char *shown : {"万家物业租金\"定价\"~t'表", "打印日期：2026-12-27", "房号", "租金", "一单元", "二单元", "1200.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown).normalized(QString::NormalizationForm_KC))) << shown << "\n" << text.toStdString();
    for (const char *hidden : {"客户名称", "张三", "▼"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(hidden))) << hidden;
}

TEST_F(ReportPrintDb, WithoutAFlaggedChoiceTheDesignStandsAndAnUnknownReportHasTheHeadingAlone)
{
    execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fds_zdsm, fdb_xs, fdn_zdcd, fdn_zdpx) values ('000999', 'fds_khmc', '客户名称', null, 0, 1)");
    auto copy = f_dwprint_copy(dw, QStringLiteral("000999"), QStringLiteral(""));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->describe(QStringLiteral("fds_khmc.Width")), QStringLiteral("400"));
    EXPECT_EQ(copy->describe(QStringLiteral("fds_khmc.Visible")), QStringLiteral("1"));
    EXPECT_EQ(copy->describe(QStringLiteral("rept_title.Text")), QStringLiteral("\r\r\n万家物业"));
    // No printer here: the print says so and offers the set-up; declined, nothing is printed.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    const QString offered = QStringLiteral("没有可用的打印机，未能打印。现在设置打印机（或打印到PDF文件）吗？");
    responder.answer(2, offered);
    f_dwprint(dw, QStringLiteral("000999"), QStringLiteral(""));
    EXPECT_EQ(responder.messageTexts(), QStringList{offered});
}

TEST_F(ReportPrintDb, ThePrintStepPrintsTheTitledCopyWhereTheListSendsItsPrint)
{
    execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fds_zdsm, fdb_xs, fdn_zdcd, fdn_zdpx) values ('000093', 'fds_khmc', '客户名称', 0, 400, 510)");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    // The list's design prints into a file instead of a printer; the copy is made from that design.
    QString printing = QString::fromUtf8(kRentList);
    printing.replace(QStringLiteral("datawindow(units=0 processing=1 )"),
                     QStringLiteral("datawindow(units=0 processing=1 print.filename=\"%1\" )").arg(file));
    dw::registerLayout(QStringLiteral("d_test_rent_pdf"), printing, Registration::Replace);
    ui::DwControl *list = new ui::DwControl(form.get());
    list->setDataObject(QStringLiteral("d_test_rent_pdf"));
    dw->dataStore()->rowsCopy(1, dw->rowCount(), dw::Buffer::Primary, list->dataStore(), 1, dw::Buffer::Primary);
    f_dwprint(list, QStringLiteral("000093"), QStringLiteral("备注：十二月"));
    ASSERT_TRUE(QFile::exists(file));
    const QString text = pdfText(file);
    for (const char *shown : {"万家物业租金\"定价\"~t'表", "备注：十二月", "一单元", "二单元"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown).normalized(QString::NormalizationForm_KC))) << shown << "\n" << text.toStdString();
    for (const char *hidden : {"张三", "▼"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(hidden))) << hidden;
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

} // namespace
