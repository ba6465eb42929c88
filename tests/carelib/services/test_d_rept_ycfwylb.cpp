// The printable list of service requests in the report browser, opened by name as the statistics
// selector opens it, and printed to PDF: title, print date, the columns with the names behind the
// codes, and the count.
#include "carelib/ServiceFixture.h"

#include "runtime/ui/Window.h"
#include "support/PdfText.h"
#include "syslib/settings/gstru_cs.h"

#include <QDir>
#include <QFile>

using namespace vq;
using namespace vq::test;

namespace {

class ServiceReportDb : public ServiceDb {};

TEST_F(ServiceReportDb, ThePrintedListShowsTitleDateNamesAndTheCount)
{
    addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-101"));
    addRequest(QStringLiteral("0012024030102"), 1, QStringLiteral("J-102"));
    execute("update tb_fw_fwsqb set fds_hfr = '周回访', fds_zyfl = '' where fds_sqbm = '0012024030102'");
    execute("update tb_gy_xtcsb set fds_dybt = '蓝桥物业'");
    frame = loginHolding(allRights());
    ASSERT_TRUE(frame);
    gstru_cs p;
    const QStringList s{"T", "T", "d_rept_ycfwylb", QString(), "有偿服务一览表", "000130", QString()};
    for (int i = 0; i < s.size(); ++i)
        p.s[i + 1] = s[i];
    ui::Window *w = ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(p));
    ASSERT_TRUE(w);
    processEvents();
    const QString pdf = QDir(outputDir()).filePath(QStringLiteral("d_rept_ycfwylb_%1").arg(int(db().dbms())));
    QFile::remove(pdf + QStringLiteral(".pdf"));
    responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
        click(dlg, QStringLiteral("rb_pdf"));
        type(dlg, QStringLiteral("sle_file"), pdf);
        click(dlg, QStringLiteral("cb_ok"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_dy")));
    processEvents();
    const QString text = pdfText(pdf + QStringLiteral(".pdf")).simplified();
    // Read back as NFKC: the full-width colon comes back plain.
    const QString printed = QStringLiteral("打印日期:") + reader().serverNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    for (const QString &shown : {QStringLiteral("蓝桥物业有偿服务一览表"), printed, QStringLiteral("接待单号"), QStringLiteral("管理区名称"),
                                 QStringLiteral("回访人"), QStringLiteral("主任意见"), 
                                 QStringLiteral("花园"), QStringLiteral("A座"), QStringLiteral("1-101"), QStringLiteral("王五"),
                                 QStringLiteral("2024-03-01"), QStringLiteral("周回访")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    // One line per request, names in place of the codes; the count closes the list.
    EXPECT_EQ(text.count(QStringLiteral("2024-03-01 张三 花园 A座 1-101 王五")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("KH00100001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("王五.*\\b2\\s*$")))) << text.toStdString();
    w->forceClose();
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
