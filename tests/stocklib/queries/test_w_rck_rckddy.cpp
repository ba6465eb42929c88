// The document print-out reached from a document sheet's Print: the form of each type printed to
// PDF and read back whole (title, header line, lines, totals, capitals, signatures), every line
// printed even when its part left the catalogue, and a document without lines that prints nothing.
#include "stocklib/StockFixture.h"

#include "stocklib/documents/w_rck_cgrk.h"
#include "stocklib/documents/w_rck_rckdxz.h"
#include "stocklib/queries/w_rck_rckddy.h"
#include "syslib/settings/gstru_cs.h"

#include <QRegularExpression>

using namespace vq;
using namespace vq::test;

namespace {

struct Line {
    const char *part;   // a code missing from the catalogue leaves the part's cells empty
    const char *quantity, *purchase, *issue, *amount;
};

struct Document {
    const char *name;
    const char *type;
    int issue;          // fdb_rcbz
    std::vector<Line> lines;
    std::vector<const char *> printed;   // the page as read back, each line's spaces squeezed to one
};

const char *const kNumber = "202601050001";

class PrintOutDb : public StockDb {
protected:
    void SetUp() override
    {
        StockDb::SetUp();
        addWarehouse(QStringLiteral("00101"), QStringLiteral("K01"), QStringLiteral("总库"));
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("1001"), QStringLiteral("螺丝"), QStringLiteral("01"));
        addPart(QStringLiteral("00000002"), QStringLiteral("1002"), QStringLiteral("垫片"), QStringLiteral("01"));
        execute("update tb_zl_wlml set fds_wlgg = '十字', fds_cdbm = '060901' where fds_wlbm = '00000001'");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) "
                "values ('060901', '060', '上海', '', '', 0, 0, '001')");
        execute("insert into tb_zl_gysb (fds_gysbm, fds_gysdm, fds_gysmc, fdb_scbs) values ('00001', 'S00001', '华联', 0)");
        execute("insert into tb_zl_rsdab (fds_ygbm, fds_ygxm, fds_ygbh, fdb_scbs) values ('00000021', '王五', '021', 0)");
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100001', '张三', 0)");
        execute("update tb_gy_xtcsb set fds_dybt = '华城物业'");
        db().commit();
    }

    // A stored, unreviewed document as another workstation left it, made by operator 00000009.
    void addDocument(const QString &key, const Document &d, const QString &customer = QStringLiteral("KH00100001"))
    {
        execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fdd_rckrq, fdb_rcbz, fds_rcklx, fdb_fhbz, fds_ckbm, "
                "fds_czybm, fds_fhr, fds_gysbm, fds_cgybm, fds_llr, fds_khbm, fds_bz) "
                "values (?, ?, ?, ?, ?, 0, '00101', '00000009', '赵六', '00001', '00000021', '00000021', ?, '维修用')",
                {key, QString::fromLatin1(kNumber), QDateTime(QDate(2026, 1, 5), QTime(9, 30)), d.issue,
                 QString::fromLatin1(d.type), customer});
        int n = 0;
        for (const Line &l : d.lines)
            execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fds_ckdw, fdn_rcsl, fdn_wljj, fdn_ckdj, fdn_je) "
                    "values (?, ?, ?, '个', ?, ?, ?, ?)",
                    {key + QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0')), key, QString::fromLatin1(l.part),
                     QString::fromLatin1(l.quantity), QString::fromLatin1(l.purchase), QString::fromLatin1(l.issue),
                     QString::fromLatin1(l.amount)});
        db().commit();
    }

    // The document's sheet (the purchase receipt from its picture, any other type's stand-in), the
    // document opened through its picker, then Print: the print-out it opened.
    w_rck_rckddy *printFromSheet(const QString &type, const QString &key)
    {
        w_rck_root *sheet = nullptr;
        if (type == QLatin1String("02")) {
            sheet = openRegister<w_rck_cgrk>(QStringLiteral("tmk_6"));
        } else {
            if (!frame)
                frame = loginHolding(allRights());
            sheet = dynamic_cast<w_rck_root *>(ui::openSheet(documentSheet(type)));
        }
        if (!sheet)
            return nullptr;
        processEvents();
        responder.onWindow(QStringLiteral("w_rck_rckdxz"), [&](ui::Window *win) {
            auto *p = dynamic_cast<w_rck_rckdxz *>(win);
            ASSERT_TRUE(p);
            for (int r = 1; r <= p->dw_1->rowCount(); ++r)
                if (p->dw_1->getItemString(r, QStringLiteral("fds_rckdbm")) == key) {
                    doubleClickCell(p, QStringLiteral("dw_1"), r, QStringLiteral("fds_rckdbh"));
                    processEvents();
                    return;
                }
            p->pb_5->click();
        });
        sheet->pb_2->click();
        processEvents();
        EXPECT_EQ(sheet->dw_1->getItemString(1, QStringLiteral("fds_rckdbm")), key);
        sheet->pb_7->click();
        processEvents();
        return dynamic_cast<w_rck_rckddy *>(frame->activeSheet());
    }

    // Print pressed with the form sent into `file`.
    static void printInto(w_rck_rckddy *w, const QString &file)
    {
        EXPECT_EQ(w->dw_1->modify(QStringLiteral("DataWindow.Print.Filename='%1'").arg(file)), QString());
        w->pb_1->click();
        processEvents();
    }

    // The page's lines, blanks squeezed, empty lines dropped. The face draws 户 with the glyph of 戶,
    // which the text then reads back.
    static QStringList pageLines(const QString &file)
    {
        return textLines(pdfText(file).replace(QChar(0x6236), QChar(0x6237)));
    }

    static QStringList expected(const std::vector<const char *> &lines)
    {
        QStringList out;
        for (const char *l : lines)
            out << QString::fromUtf8(l).normalized(QString::NormalizationForm_KC);
        return out;
    }
};

const char *const kHeadings = "序号 物料编号 物料名称 规格 产地 单位 单价 数量 金额";

// The first line's part is in the catalogue, the second's is not; the amounts are stored at four
// places, so a line prints its amount to the fen while the total adds the exact ones.
const std::vector<Line> kMoneyLines = {
    {"00000001", "1", "1234567.885", "1.5", "1234567.885"},
    {"99999999", "0.01", "0.5", "0.25", "0.005"},
};

const Document kDocuments[] = {
    {"purchase receipt", "02", 0, kMoneyLines,
     {"华城物业采购入库单", "单号： 202601050001 日期： 2026-01-05 仓库： 总库 供应商： 华联", kHeadings,
      "1 1001 螺丝 十字 上海 个 1,234,567.885 1.00 1,234,567.89", "2 个 0.50 0.01 0.01",
      "品种合计 2 数量合计 1.01 金额合计 1,234,567.89 金额大写 壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分",
      "采购员： 王五 制单： 李四 复核： 赵六"}},
    {"return without purchaser, at the issue price", "03", 1, kMoneyLines,
     {"华城物业退货出库单", "单号： 202601050001 日期： 2026-01-05 仓库： 总库 供应商： 华联", kHeadings,
      "1 1001 螺丝 十字 上海 个 1.50 1.00 1,234,567.89", "2 个 0.25 0.01 0.01",
      "品种合计 2 数量合计 1.01 金额合计 1,234,567.89 金额大写 壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分",
      "制单： 李四 复核： 赵六"}},
    {"requisition", "04", 1, {{"00000002", "4", "2", "2.5", "10"}},
     {"华城物业领料出库单", "客户名称： 张三 仓库： 总库 日期： 2026-01-05 NO： 202601050001", kHeadings,
      "1 1002 垫片 个 2.50 4.00 10.00", "品种合计 1 数量合计 4.00 金额合计 10.00 金额大写 壹拾元整",
      "备注： 维修用 制单： 李四 领料人： 王五 保管："}},
    {"sales issue", "06", 1, {{"00000001", "2", "1", "3.3333", "6.6666"}},
     {"华城物业销售出库单", "单号： 202601050001 日期： 2026-01-05 仓库： 总库 客户名称： 张三", kHeadings,
      "1 1001 螺丝 十字 上海 个 3.3333 2.00 6.67", "品种合计 1 数量合计 2.00 金额合计 6.67 金额大写 陆元陆角柒分",
      "经办人： 王五 制单： 李四 复核： 赵六"}},
    // The amounts are the rounded products of price and quantity, not the stored ones.
    {"sales return", "07", 0, {{"00000001", "3", "1", "3.3333", "9.99"}, {"00000002", "1", "1", "0.125", "0.12"}},
     {"华城物业销售退库单", "单号： 202601050001 日期： 2026-01-05 仓库： 总库 客户名称： 张三", kHeadings,
      "1 1001 螺丝 十字 上海 个 3.3333 3.00 10.00", "2 1002 垫片 个 0.125 1.00 0.13",
      "品种合计 2 数量合计 4.00 金额合计 10.13 金额大写 壹拾元壹角叁分", "经办人： 王五 制单： 李四 复核： 赵六"}},
    // 1.005 as a double is a little less, which would print 1.00 and "壹元整".
    {"opening stock", "01", 0, {{"00000002", "67", "0.015", "0", "1.005"}},
     {"华城物业建帐入库单", "单号： 202601050001 日期： 2026-01-05 仓库： 总库", kHeadings,
      "1 1002 垫片 个 0.015 67.00 1.01", "品种合计 1 数量合计 67.00 金额合计 1.01 金额大写 壹元零壹分",
      "制单： 李四 复核： 赵六"}},
    {"a type without a form of its own", "13", 1, {{"00000002", "1", "1", "2", "2"}},
     {"华城物业辅料出库单", "单号： 202601050001 日期： 2026-01-05 仓库： 总库 供应商： 华联", kHeadings,
      "1 1002 垫片 个 2.00 1.00 2.00", "品种合计 1 数量合计 1.00 金额合计 2.00 金额大写 贰元整",
      "采购员： 王五 制单： 李四 复核： 赵六"}},
};

TEST_F(PrintOutDb, EachTypePrintsItsFormWithEveryLineAndTheTotalInCapitals)
{
    int n = 0;
    for (const Document &d : kDocuments) {
        const QString key = QStringLiteral("00120260105%1").arg(++n, 4, 10, QLatin1Char('0'));
        addDocument(key, d);
        w_rck_rckddy *w = printFromSheet(QString::fromLatin1(d.type), key);
        ASSERT_TRUE(w) << d.name;
        EXPECT_EQ(w->title(), QStringLiteral("入出库单打印")) << d.name;
        EXPECT_EQ(w->dw_1->rowCount(), int(d.lines.size())) << d.name;
        const QString file = workDir() + QStringLiteral("form%1.pdf").arg(n);
        printInto(w, file);
        ASSERT_TRUE(QFile::exists(file)) << d.name;
        EXPECT_EQ(pageLines(file).join(u'\n').toStdString(), expected(d.printed).join(u'\n').toStdString()) << d.name;
        // Printing leaves the form open; Exit closes it.
        ASSERT_TRUE(ui::isValid(w));
        w->pb_2->click();
        processEvents();
        EXPECT_FALSE(ui::isValid(w)) << d.name;
        while (frame->activeSheet())
            frame->activeSheet()->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PrintOutDb, ACustomerOutsideTheRegisterPrintsAsTheDocumentHoldsIt)
{
    const Document d{"sales issue", "06", 1, {{"00000001", "1", "1", "2", "2"}}, {}};
    addDocument(QStringLiteral("001202601050001"), d, QStringLiteral("散客王先生"));
    w_rck_rckddy *w = printFromSheet(QStringLiteral("06"), QStringLiteral("001202601050001"));
    ASSERT_TRUE(w);
    const QString file = workDir() + QStringLiteral("walkin.pdf");
    printInto(w, file);
    EXPECT_EQ(pageLines(file).value(1).toStdString(),
              QStringLiteral("单号： 202601050001 日期： 2026-01-05 仓库： 总库 客户名称： 散客王先生").normalized(QString::NormalizationForm_KC).toStdString());
}

TEST_F(PrintOutDb, ADocumentWithoutLinesShowsAnEmptyFormThatDoesNotPrint)
{
    const Document d{"empty", "02", 0, {}, {}};
    addDocument(QStringLiteral("001202601050001"), d);
    w_rck_rckddy *w = printFromSheet(QStringLiteral("02"), QStringLiteral("001202601050001"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    const QString file = workDir() + QStringLiteral("empty.pdf");
    printInto(w, file);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(ui::isValid(w));
    EXPECT_EQ(responder.messages().size(), 0);
}

// The document code travels as a value: a code holding a quote matches only itself.
TEST_F(PrintOutDb, TheDocumentCodeIsMatchedAsAValue)
{
    const Document d{"odd key", "04", 1, {{"00000002", "1", "1", "2", "2"}}, {}};
    addDocument(QStringLiteral("0012026'1050001"), d);
    addDocument(QStringLiteral("001202601050002"), d);
    if (!frame)
        frame = loginHolding(allRights());
    struct Case { const char *code; int rows; };
    const Case cases[] = {{"0012026'1050001", 1}, {"' or '1'='1", 0}, {"", 0}};
    for (const Case &c : cases) {
        gstru_cs parm;
        parm.s[1] = QStringLiteral("04");
        parm.s[2] = QString::fromLatin1(c.code);
        auto *w = dynamic_cast<w_rck_rckddy *>(ui::openWindow(QStringLiteral("w_rck_rckddy"), QVariant::fromValue(parm)));
        ASSERT_TRUE(w) << c.code;
        processEvents();
        EXPECT_EQ(w->dw_1->dataObject(), QStringLiteral("d_rck_llckd"));
        EXPECT_EQ(w->dw_1->rowCount(), c.rows) << c.code;
        w->close();
        processEvents();
    }
}

} // namespace
