// The detailed receipt as the cashier makes it from "财务收款" with the samples "收据1" (grouped on
// the form's fee-name rows), "收据2" and "收据3" (itemised; "收据3" carrying the registration's
// balance): what the form and the lines show, the amounts and their rounding, the save through the
// one receipt save with the balance in its transaction, the print with its filler lines, and "确定"
// for the opener.
#include "finlib/DeskFixture.h"
#include "support/PdfText.h"

#include "finlib/receipts/receipt_save.h"
#include "finlib/desk/w_cw_skgl.h"
#include "finlib/receipts/w_cw_sksj.h"
#include "finlib/receipts/w_cw_sksj1.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/amounts/f_xxzdx.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwPrint.h"

#include <QFile>
#include "finlib/ReceiptDeclaredSave.h"

using namespace vq;
using namespace vq::test;

namespace {

// 物业管理费 (order 1), three months.
const QString kFee11 = QStringLiteral("0012024010100011"), kFee12 = QStringLiteral("0012024010100012"),
              kFee01 = QStringLiteral("0012024010100001");
const QString kWater = QStringLiteral("0012024010100002");     // 水费, meter "水", order 3: read 100 → 140
const QString kRecycled = QStringLiteral("0012024010100013");  // 中水费, meter "水", order 3: read 140 → 150
const QString kDeposit = QStringLiteral("0012024010100014");   // 押金, order 0
const QString kHotWater = QStringLiteral("0012024010100015");  // 热水费, metered without a meter name: no form row
const QString kLarge = QStringLiteral("0012024010100016");     // 物业管理费 202307, 720.00

QString money(const QVariant &v)
{
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? d->toString(2) : QStringLiteral("null");
}

// The desk's room 1-101 of 王五 with more to pay: three months of one fee, two water items on one
// meter, an item without receipt order, a metered item without a meter name; a carried balance of
// 0.40 on the registration; the department's book; a currency of rate 7.200.
class DetailedReceiptDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        execute("update tb_gy_xtcsb set fds_sjdy = '0', fdn_zd1 = 8, fdn_zd2 = 0, fdn_skjs = 2, fds_zd5 = '1'");
        execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_dqph, fds_jsph, fds_ywdbm) values ('001A0001', '收费处', '0000007', '0000050', '001')");
        execute("update tb_zl_khdab set fds_lxdh = '13912345678' where fds_khbm = 'KH00100001'");
        execute("update tb_zl_rzdjb set fdn_jyje = 0.40 where fds_djbh = '001202401010001'");
        execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_scbs, fdn_sjpx, fds_dw) values "
                "('001002009', '001002', '中水费', '走表类', '水', 0, 3, '立方米'), ('001002008', '001002', '热水费', '走表类', null, 0, 7, '吨')");
        execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_cbbm, fds_zy) values "
                "('0012024010100011', '00100001', '001001001001', '202309', '001001004', 100, '2023-09-30', null, null), "
                "('0012024010100012', '00100001', '001001001001', '202310', '001001004', 100, '2023-10-31', null, null), "
                "('0012024010100013', '00100001', '001001001001', '202401', '001002009', 30, '2024-01-31', '0012024010100013', null), "
                "('0012024010100014', '00100001', '001001001001', '202401', '001003001', 500, '2024-01-31', null, null), "
                "('0012024010100015', '00100001', '001001001001', '202401', '001002008', 20, '2024-01-31', null, null), "
                "('0012024010100016', '00100001', '001001001001', '202307', '001001004', 720, '2023-07-31', null, null)");
        execute("insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_gtl, fdn_sjyl, fdn_bb, fdn_ysje, fdb_sxbs) "
                "values ('0012024010100013', '00100001', '001001001001', '001002009', '202401', 140, 150, 1, 11, 1, 30, 1)");
        execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fdn_bzhl, fdb_scbs) values ('002', '美元', 7.200, 0)");
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), workDir() + QStringLiteral("vqwy_td.pbl")));
        execute("update tb_zl_ejfyb set fdn_zljll = 0.05 where fds_ejfybm = '001001004'");
        db().commit();
    }
    // The sample in use and how it prints, the receipt number's source, the collection decimals.
    void use(const char *sample, const char *sjdy = "0", int dylx = 0, const char *printMode = "1", int skjs = 2)
    {
        execute("update tb_gy_tdmc set fds_yzmc = ?, fdb_dylx = ? where fds_tdbm = '01'", {QString::fromUtf8(sample), dylx});
        execute("update tb_gy_xtcsb set fds_sjdy = ?, fds_zd5 = ?, fdn_skjs = ?",
                {QString::fromLatin1(sjdy), QString::fromLatin1(printMode), skjs});
        db().commit();
    }
    w_cw_skgl *openDesk()
    {
        w_cw_skgl *w = DeskDb::openDesk();
        execute("update tb_gy_czyb set fds_dqph = '0000012', fds_jsph = '0000050', fds_bmbm = '001A0001' where fds_czybm = '00000009'");
        db().commit();
        if (w)
            room(w, QStringLiteral("1-101"));
        return w;
    }
    static void pay(w_cw_skgl *w, const QString &ysbm, const QString &typed) { amount(w, ysbm, typed); }
    QString lateFee(w_cw_skgl *w)
    {
        w->cbx_1->setEnabled(true);
        EXPECT_TRUE(click(w, QStringLiteral("cbx_1")));
        return w->dw_1->getItemNumber(1, QStringLiteral("zljjs")).toString(2);
    }
    // Presses "收款(&S)..." with the detailed receipt scripted.
    void collectInto(w_cw_skgl *w, std::function<void(w_cw_sksj1 *)> script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_cw_sksj1"), [&opened, script](ui::Window *r) {
            opened = true;
            auto *receipt = dynamic_cast<w_cw_sksj1 *>(r);
            ASSERT_TRUE(receipt);
            processEvents();
            script(receipt);
            if (ui::isValid(receipt) && receipt->isOpen())
                receipt->forceClose();
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_TRUE(opened);
    }
    QStringList save(ui::Window *r, std::function<void()> meanwhile = {})
    {
        const int before = int(responder.messageTexts().size());
        responder.answer(1, QStringLiteral("你确定要保存收据吗！"), std::move(meanwhile));
        responder.answer(1);
        EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
        processEvents();
        QStringList said = responder.messageTexts().mid(before);
        said.removeAll(QStringLiteral("你确定要保存收据吗！"));
        responder.clear();
        return said;
    }
    void printTo(const QString &pdf)
    {
        responder.answerPrinter(1, pdf);
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printset")));
    }
    int receipts() { return reader().selectValue(QStringLiteral("select count(*) from tb_cw_skzd")).toInt(); }
    int lines() { return reader().selectValue(QStringLiteral("select count(*) from tb_cw_skmx")).toInt(); }
    QString year() { return QString::number(reader().serverNow().date().year()); }
    QString book(const char *table, const char *key)
    {
        return reader()
            .selectValue(QStringLiteral("select fds_dqph from %1 where %2").arg(QLatin1String(table), QLatin1String(key)))
            .toString()
            .trimmed();
    }
    QString balance() { return money(reader().selectValue(QStringLiteral("select fdn_jyje from tb_zl_rzdjb where fds_djbh = '001202401010001'"))); }
    // A display column down the rows, as text.
    static QStringList column(ui::DwControl *dw, const char *name, int places = -1)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << (dw->isItemNull(r, QString::fromLatin1(name)) ? QStringLiteral("-")
                    : places >= 0 ? dw->getItemNumber(r, QString::fromLatin1(name)).toString(places)
                                  : dw->getItemString(r, QString::fromLatin1(name)).trimmed());
        return out;
    }
    static QString head(w_cw_sksj1 *r, const char *c) { return r->dw_2->getItemNumber(1, QString::fromLatin1(c)).toString(2); }
};

TEST_F(DetailedReceiptDb, TheGroupedFormAddsUpEachFeeNameWhileEveryPaidRowKeepsALineOfItsOwn)
{
    use("收据1");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    for (const QString &m : {kFee11, kFee12, kFee01})
        pay(w, m, QStringLiteral("100"));
    pay(w, kWater, QStringLiteral("50"));
    pay(w, kRecycled, QStringLiteral("30"));
    pay(w, kDeposit, QStringLiteral("500"));
    pay(w, kHotWater, QStringLiteral("20"));
    const QString fee = lateFee(w);
    ASSERT_NE(fee, QStringLiteral("0.00"));
    collectInto(w, [&](w_cw_sksj1 *r) {
        EXPECT_EQ(r->is_yzmc, QStringLiteral("收据1"));
        // The fixed rows: the live items' names in receipt order (meters by their meter name), then "其它".
        EXPECT_EQ(column(r->dw_1, "tb_zl_ejfyb_fds_ejfymc"),
                  (QStringList{QStringLiteral("物业管理费"), QStringLiteral("租金"), QStringLiteral("水"), QStringLiteral("电"),
                               QStringLiteral("气"), QStringLiteral("滞纳金"), QStringLiteral("其它")}));
        EXPECT_EQ(column(r->dw_1, "fdn_mxje", 2), (QStringList{QStringLiteral("300.00"), QStringLiteral("-"), QStringLiteral("80.00"),
                                                              QStringLiteral("-"), QStringLiteral("-"), fee, QStringLiteral("500.00")}));
        // Two water items on one meter: the smaller previous, the larger current reading, usages summed.
        EXPECT_EQ(QStringList({column(r->dw_1, "tb_cw_cbjlb_fdn_syds", 2).value(2), column(r->dw_1, "tb_cw_cbjlb_fdn_byds", 2).value(2),
                               column(r->dw_1, "tb_cw_cbjlb_fdn_gtl", 2).value(2), column(r->dw_1, "tb_cw_cbjlb_fdn_sjyl", 2).value(2)}),
                  (QStringList{QStringLiteral("100.00"), QStringLiteral("150.00"), QStringLiteral("4.00"), QStringLiteral("98.00")}));
        EXPECT_EQ(column(r->dw_1, "fdn_sjpx").value(6), QStringLiteral("99999"));
        EXPECT_EQ(column(r->dw_1, "fds_khmc").value(6), QStringLiteral("王五"));
        EXPECT_EQ(column(r->dw_1, "fds_lxdh").value(0), QStringLiteral("13912345678"));
        // Every paid row a line, the one without a form row too, and the late fee last.
        EXPECT_EQ(column(r->dw_5, "fds_ejfybm"),
                  (QStringList{QStringLiteral("001001004"), QStringLiteral("001001004"), QStringLiteral("001001004"), QStringLiteral("001002001"),
                               QStringLiteral("001002009"), QStringLiteral("001003001"), QStringLiteral("001002008"), QStringLiteral("001005001")}));
        const Decimal total = Decimal::fromString(QStringLiteral("900.00")) + Decimal::fromString(fee);
        EXPECT_EQ(head(r, "fdn_fkje"), total.toString(2));
        EXPECT_EQ(head(r, "fdn_ybje"), total.toString(2));
        EXPECT_EQ(head(r, "fdn_ssje"), total.toString(2));
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QStringLiteral("王五"));
        EXPECT_FALSE(shot(r, QStringLiteral("w_cw_sksj1_grouped.png")).isEmpty());
    });
}

struct Itemised {
    const char *name;
    const char *sample;
    int skjs;
    std::vector<std::pair<QString, const char *>> paid;   // receivable, amount
    const char *jyje;                                     // the registration's balance; null: empty
    const char *receive, *forward, *broughtIn;            // after the opening
    const char *typed, *forwardTyped;                     // amount received typed; null: none
};

void PrintTo(const Itemised &c, std::ostream *os) { *os << c.name; }

class ItemisedAmountsDb : public DetailedReceiptDb, public testing::WithParamInterface<Itemised> {};

TEST_P(ItemisedAmountsDb, TheAmountToReceiveIsTheLinesAndTheBalanceRoundedAndTheRestIsCarried)
{
    const Itemised &c = GetParam();
    use(c.sample, "0", 0, "1", c.skjs);
    execute("update tb_zl_rzdjb set fdn_jyje = ? where fds_djbh = '001202401010001'", {c.jyje ? QVariant(QString::fromLatin1(c.jyje)) : QVariant()});
    db().commit();
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    for (const auto &[ysbm, amount] : c.paid)
        pay(w, ysbm, QString::fromLatin1(amount));
    collectInto(w, [&](w_cw_sksj1 *r) {
        EXPECT_EQ(head(r, "fdn_ssje"), QString::fromLatin1(c.receive));
        EXPECT_EQ(head(r, "fdn_ybje"), QString::fromLatin1(c.receive));
        EXPECT_EQ(head(r, "fdn_bywj"), QString::fromLatin1(c.forward));
        EXPECT_EQ(head(r, "fdn_sywj"), QString::fromLatin1(c.broughtIn));
        const int n = r->dw_1->rowCount();
        ASSERT_EQ(n, int(c.paid.size()));
        EXPECT_EQ(column(r->dw_1, "tb_cw_skzd_fdn_ssje", 2), QStringList(n, QString::fromLatin1(c.receive)));
        const bool three = std::string_view(c.sample) == "收据3";
        EXPECT_EQ(column(r->dw_1, "tb_cw_skzd_fdn_bywj", 2), QStringList(n, three ? QString::fromLatin1(c.forward) : QStringLiteral("-")));
        // "收据2" brings nothing in, so the amount received is not the cashier's to type.
        EXPECT_EQ(r->dw_2->describe(QStringLiteral("fdn_ssje.tabsequence")) == u"0", !three);
        const QString received = Decimal::fromString(QString::fromLatin1(c.typed ? c.typed : c.receive)).toString(2);
        const QString forward = QString::fromLatin1(c.typed ? c.forwardTyped : c.forward);
        if (c.typed) {
            setField(r->dw_2, QStringLiteral("fdn_ssje"), QString::fromLatin1(c.typed));
            EXPECT_EQ(head(r, "fdn_bywj"), forward);
            EXPECT_EQ(column(r->dw_1, "tb_cw_skzd_fdn_bywj", 2), QStringList(n, forward));
            EXPECT_EQ(column(r->dw_1, "tb_cw_skzd_fdn_ssje", 2), QStringList(n, received));
        }
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("301"));
        EXPECT_TRUE(save(r).isEmpty());
        QVariantList h;
        ASSERT_EQ(reader().selectInto(QStringLiteral("select fdn_sywj, fdn_bywj, fdn_ssje, fdn_fkje from tb_cw_skzd"), {}, h), 0);
        EXPECT_EQ(QStringList({money(h.value(0)), money(h.value(1)), money(h.value(2)), money(h.value(3))}),
                  (QStringList{QString::fromLatin1(c.broughtIn), forward, received, head(r, "fdn_fkje")}));
        // Carried on the registration for the next receipt, with "收据3" only.
        EXPECT_EQ(balance(), three ? forward : (c.jyje ? Decimal::fromString(QString::fromLatin1(c.jyje)).toString(2) : QStringLiteral("null")));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, ItemisedAmountsDb,
    testing::Values(Itemised{"one_decimal_on_2", "收据2", 1, {{kFee01, "100"}, {kWater, "23.45"}}, "0.40", "123.50", "-0.05", "0.00", nullptr, nullptr},
                    Itemised{"no_decimals_on_3", "收据3", 0, {{kFee01, "100"}, {kWater, "0.40"}}, "0.30", "101.00", "-0.30", "0.30", nullptr, nullptr},
                    Itemised{"typed_90_on_3", "收据3", 0, {{kFee01, "99.80"}}, "0.40", "100.00", "0.20", "0.40", "90", "10.20"},
                    // Taken as stored (90.01) before the rest is carried: 90.01 + 10.19 = 100.20.
                    Itemised{"typed_three_places_on_3", "收据3", 0, {{kFee01, "99.80"}}, "0.40", "100.00", "0.20", "0.40", "90.005", "10.19"},
                    Itemised{"empty_balance_counts_0", "收据3", 0, {{kFee01, "99.80"}}, nullptr, "100.00", "-0.20", "0.00", "100", "-0.20"},
                    Itemised{"exact_on_2_stores_no_balance", "收据2", 2, {{kFee01, "99.80"}}, "0.40", "99.80", "0.00", "0.00", nullptr, nullptr}),
    [](const testing::TestParamInfo<Itemised> &i) { return std::string(i.param.name); });

TEST_F(DetailedReceiptDb, ItemisedLinesComeInReceiptOrderWithTheirOwnReadingsMonthAndUnit)
{
    use("收据2");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kDeposit, QStringLiteral("500"));
    pay(w, kRecycled, QStringLiteral("30"));
    pay(w, kWater, QStringLiteral("50"));
    pay(w, kFee01, QStringLiteral("100"));
    pay(w, kFee12, QStringLiteral("0"));
    collectInto(w, [&](w_cw_sksj1 *r) {
        // Orders 1, 3, 3 and 0 (last, as 99999); a meter's items by its meter name; the unpaid row none.
        EXPECT_EQ(column(r->dw_1, "fds_ejfymc"),
                  (QStringList{QStringLiteral("物业管理费"), QStringLiteral("水"), QStringLiteral("水"), QStringLiteral("押金")}));
        EXPECT_EQ(column(r->dw_1, "tb_zl_ejfyb_fdn_sjpx"),
                  (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("99999")}));
        EXPECT_EQ(column(r->dw_1, "tb_zl_ejfyb_fds_dw"),
                  (QStringList{QStringLiteral("元"), QStringLiteral("立方米"), QStringLiteral("立方米"), QStringLiteral("元")}));
        // Two water items on one meter keep their own readings.
        const QStringList syds = column(r->dw_1, "fdn_syds", 2), byds = column(r->dw_1, "fdn_byds", 2);
        const QStringList water = {syds.value(1) + u'/' + byds.value(1), syds.value(2) + u'/' + byds.value(2)};
        EXPECT_TRUE(water.contains(QStringLiteral("100.00/140.00")) && water.contains(QStringLiteral("140.00/150.00"))) << water.join(u' ').toStdString();
        EXPECT_EQ(syds.value(0), QStringLiteral("-"));
        EXPECT_EQ(column(r->dw_1, "tb_cw_skmx_fds_ysyf").value(0), QStringLiteral("202312"));
        EXPECT_EQ(column(r->dw_1, "fds_lxdh").value(3), QStringLiteral("13912345678"));
        // The lines follow the form; the desk's blank periods give no dates.
        EXPECT_EQ(column(r->dw_5, "fds_ejfybm").value(0), QStringLiteral("001001004"));
        EXPECT_EQ(column(r->dw_5, "fds_ejfybm").value(3), QStringLiteral("001003001"));
        EXPECT_EQ(column(r->dw_5, "fdd_ksrq"), QStringList(4, QStringLiteral("-")));
        EXPECT_EQ(head(r, "fdn_fkje"), QStringLiteral("680.00"));
    });
}

struct EndToEnd {
    const char *name;
    const char *sample;
    const char *sjdy;
    int dylx;               // 1: overlay print, filled up to the form's 8 lines
    const char *printMode;
    bool lateFee;
    const char *typed;      // mode "0"
    const char *stored;
    const char *bookTable, *bookKey, *bookAfter;
};

void PrintTo(const EndToEnd &c, std::ostream *os) { *os << c.name; }

class DetailedEndToEndDb : public DetailedReceiptDb, public testing::WithParamInterface<EndToEnd> {};

TEST_P(DetailedEndToEndDb, AReceiptIsNumberedSavedWithItsBookPrintedAndReportedToTheDesk)
{
    const ui::RawBytesKeptBesideFiles rawKept; // the printer codes read back below
    const EndToEnd &c = GetParam();
    use(c.sample, c.sjdy, c.dylx, c.printMode, 0);
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    const QString pdf = workDir() + QStringLiteral("receipt.pdf");
    printTo(pdf);
    pay(w, kFee01, QStringLiteral("100"));
    pay(w, kWater, QStringLiteral("20.30"));
    const QString fee = c.lateFee ? lateFee(w) : QString();
    const bool three = std::string_view(c.sample) == "收据3";
    QString serial, received;
    QStringList filler;
    collectInto(w, [&](w_cw_sksj1 *r) {
        if (c.typed)
            setField(r->dw_2, QStringLiteral("fds_sjh"), QString::fromLatin1(c.typed));
        else
            EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), QString::fromLatin1(c.stored));
        setField(r->dw_2, QStringLiteral("fds_bz"), QStringLiteral("现金付讫"));
        received = head(r, "fdn_ssje");
        EXPECT_TRUE(save(r).isEmpty());
        EXPECT_FALSE(r->cb_1->isEnabled());
        EXPECT_TRUE(r->cb_3->isEnabled());
        serial = r->dw_2->getItemString(1, QStringLiteral("fds_sklsh"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
        for (int row = 1; row <= r->dw_4->rowCount(); ++row)
            filler << QStringList{QString::number(r->dw_4->getItemString(row, QStringLiteral("fds_ejfymc")).size()),
                                  r->dw_4->getItemString(row, QStringLiteral("fds_khmc")).trimmed(),
                                  r->dw_4->getItemNumber(row, QStringLiteral("fdn_mxje")).toString(2),
                                  three ? r->dw_4->getItemNumber(row, QStringLiteral("tb_cw_skzd_fdn_sywj")).toString(2) : QString()}
                          .join(u' ');
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(message().StringParm, QStringLiteral("确定"));
    const QString number = year() + u'-' + QString::fromLatin1(c.stored);
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_sjh from tb_cw_skzd where fds_sklsh = ?"), {serial}).toString().trimmed(), number);
    EXPECT_EQ(lines(), c.lateFee ? 3 : 2);
    EXPECT_EQ(book(c.bookTable, c.bookKey), QString::fromLatin1(c.bookAfter));

    // The itemised overlay is filled up with copies of the last line, its own values cleared.
    if (c.dylx == 1 && std::string_view(c.sample) != "收据1") {
        const int printed = c.lateFee ? 3 : 2;
        ASSERT_EQ(filler.size(), 8);
        for (int n = printed + 1; n <= 8; ++n)
            EXPECT_EQ(filler.value(n - 1), QStringLiteral("%1 王五 0.00 %2").arg(n).arg(three ? QStringLiteral("0.40") : QString()));
    } else if (std::string_view(c.sample) == "收据1") {
        EXPECT_EQ(filler.size(), 7);   // the form's fixed rows, never filled up
    }
    const QString text = pdfText(pdf);
    for (const QString &want : {number, QStringLiteral("1-101"), QStringLiteral("王五"), QStringLiteral("物业管理费"), QStringLiteral("100.00"),
                                QStringLiteral("20.30"), received, f_xxzdx(Decimal::fromString(received))}) {
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
    }
    if (c.lateFee) {
        EXPECT_TRUE(text.contains(QStringLiteral("滞纳金")) && text.contains(fee)) << text.toStdString();
    }
    // The balances brought in and carried forward; the overlay prints no labels.
    if (three) {
        EXPECT_TRUE(text.contains(QStringLiteral("0.40")) && (c.dylx == 1 || text.contains(QStringLiteral("上次未缴")))) << text.toStdString();
    }
    QFile raw(pdf + QStringLiteral(".raw"));
    if (std::string_view(c.printMode) == "0") {
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_EQ(raw.readAll(), QByteArray("\x1b\x14\x1b\x43\x0c", 5));
    } else {
        EXPECT_FALSE(raw.exists());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, DetailedEndToEndDb,
    testing::Values(EndToEnd{"grouped_typed", "收据1", "0", 1, "1", true, "45", "0000045", "tb_gy_czyb", "fds_czybm = '00000009'", "0000012"},
                    EndToEnd{"itemised_operators_book_raw", "收据2", "1", 1, "0", true, nullptr, "0000012", "tb_gy_czyb",
                             "fds_czybm = '00000009'", "0000013"},
                    EndToEnd{"carried_departments_book", "收据3", "2", 1, "1", false, nullptr, "0000007", "tb_gy_bmb",
                             "fds_bmbm = '001A0001'", "0000008"},
                    EndToEnd{"carried_direct_print", "收据3", "0", 0, "1", false, "46", "0000046", "tb_gy_bmb", "fds_bmbm = '001A0001'",
                             "0000007"}),
    [](const testing::TestParamInfo<EndToEnd> &i) { return std::string(i.param.name); });

// The itemised receipt through the rule every declared save meets, reached by the desk's
// "收款(&S)..." with 100.00 typed on December's fee: the receipt number typed, under the desk's
// collection right.
TEST_F(DetailedReceiptDb, DeclaredSave_w_cw_sksj1)
{
    use("收据2");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee01, QStringLiteral("100"));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_cw_sksj1"),
                      receiptCollected(responder, w, QStringLiteral("w_cw_sksj1"), reader()));
}

TEST_F(DetailedReceiptDb, ABalanceThatCannotBeWrittenOrHasChangedLeavesNothingStored)
{
    use("收据3", "1");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    if (db().dbms() == Dbms::PostgreSQL) {
        ASSERT_EQ(db().execute("create function test_refuse() returns trigger language plpgsql as $$ begin raise exception 'refused'; end $$"), 0);
        ASSERT_EQ(db().execute("create trigger test_refuse before update on tb_zl_rzdjb for each row execute function test_refuse()"), 0);
    } else {
        ASSERT_EQ(db().execute("create trigger test_refuse before update on tb_zl_rzdjb begin select raise(abort, 'refused'); end"), 0);
    }
    db().commit();
    pay(w, kFee01, QStringLiteral("99.80"));
    auto other = secondConnection();
    collectInto(w, [&](w_cw_sksj1 *r) {
        EXPECT_EQ(save(r), QStringList{QStringLiteral("收据保存失败！")});
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), QStringLiteral("0000012"));
        EXPECT_TRUE(r->cb_1->isEnabled());
        EXPECT_EQ(receipts(), 0);
        EXPECT_EQ(lines(), 0);
        EXPECT_EQ(book("tb_gy_czyb", "fds_czybm = '00000009'"), QStringLiteral("0000012"));
        EXPECT_EQ(balance(), QStringLiteral("0.40"));
        ASSERT_EQ(db().execute("drop trigger test_refuse" + QString(db().dbms() == Dbms::PostgreSQL ? " on tb_zl_rzdjb" : "")), 0);
        db().commit();
        // Another receipt carried the balance on meanwhile.
        EXPECT_EQ(save(r, [&] { ASSERT_EQ(other->execute("update tb_zl_rzdjb set fdn_jyje = 5 where fds_djbh = '001202401010001'"), 0); }),
                  QStringList{QStringLiteral("上次未缴金额已变化，请重新收款！")});
        EXPECT_TRUE(r->cb_1->isEnabled());
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(message().StringParm, QString());
    EXPECT_EQ(receipts(), 0);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(book("tb_gy_czyb", "fds_czybm = '00000009'"), QStringLiteral("0000012"));
    EXPECT_EQ(balance(), QStringLiteral("5.00"));
}

// "收据3" and a payer account deleted: deleted while the receipt asks its question, the balance
// brought in cannot be carried on, and the receipt is not stored; deleted before the receipt opens,
// it brings in no balance and the registration keeps its 0.40 for whoever carries it on. The payer's
// balance on his second room is never touched.
TEST_F(DetailedReceiptDb, ADeletedPayerAccountNeitherBringsInNorLosesTheBalance)
{
    use("收据3", "0");
    payerOfTwoRooms();
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    pay(w, kFee01, QStringLiteral("99.80"));
    collectInto(w, [&](w_cw_sksj1 *r) {
        EXPECT_EQ(head(r, "fdn_sywj"), QStringLiteral("0.40"));
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("301"));
        EXPECT_EQ(save(r, [&] { ASSERT_EQ(other->execute("update tb_zl_khzhb set fdb_scbs = 1 where fds_zhbm = '00100001'"), 0); }),
                  QStringList{QStringLiteral("未缴金额无法结转，请检查收款人帐户！")});
        EXPECT_TRUE(r->cb_1->isEnabled());
        // Not stored: the close asks over the typing, and No drops it.
        responder.answer(2, QStringLiteral("有数据未存盘"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(receipts(), 0);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(balance(), QStringLiteral("0.40"));

    collectInto(w, [&](w_cw_sksj1 *r) {
        EXPECT_EQ(head(r, "fdn_sywj"), QStringLiteral("0.00"));
        EXPECT_EQ(head(r, "fdn_ssje"), QStringLiteral("99.80"));
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("302"));
        EXPECT_TRUE(save(r).isEmpty());
        EXPECT_FALSE(r->cb_1->isEnabled());
    });
    EXPECT_EQ(receipts(), 1);
    EXPECT_EQ(money(reader().selectValue(QStringLiteral("select fdn_ssje from tb_cw_skzd"))), QStringLiteral("99.80"));
    EXPECT_EQ(balance(), QStringLiteral("0.40"));
    EXPECT_EQ(money(reader().selectValue(QStringLiteral("select fdn_jyje from tb_zl_rzdjb where fds_djbh = '001202401010006'"))),
              QStringLiteral("9.00"));
}

// The payer registered twice on the room (a move-in and a lease) with different balances: the
// receipt brings in the first registration's and the save carries the rest on to both.
TEST_F(DetailedReceiptDb, TwoRegistrationsOfThePayerOnTheRoomBringInTheFirstsBalanceAndBothCarryTheRest)
{
    use("收据3", "0", 0, "1", 0);
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fdn_jyje) values "
            "('001202401010000', 'KH00100001', '001001001001', '1', 0, 0, 1, 7), "
            "('001202401010009', 'KH00100001', '001001001001', '1', 0, 0, 0, 3)");
    db().commit();
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee01, QStringLiteral("99.80"));
    collectInto(w, [&](w_cw_sksj1 *r) {
        EXPECT_EQ(head(r, "fdn_sywj"), QStringLiteral("0.40"));
        setField(r->dw_2, QStringLiteral("fdn_ssje"), QStringLiteral("90"));
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("301"));
        EXPECT_TRUE(save(r).isEmpty());
        EXPECT_FALSE(r->cb_1->isEnabled());
    });
    EXPECT_EQ(receipts(), 1);
    std::unique_ptr<Cursor> c = reader().open(QStringLiteral("select fds_djbh, fdn_jyje from tb_zl_rzdjb where fds_khbm = 'KH00100001' order by fds_djbh"));
    QStringList stored;
    while (c->fetch() == 0)
        stored << c->value(0).toString().trimmed().right(2) + u' ' + money(c->value(1));
    // The deleted registration keeps its own.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("00 7.00"), QStringLiteral("01 10.20"), QStringLiteral("09 10.20")}));
}

TEST_F(DetailedReceiptDb, ACurrencyConvertsTheAmountDueAndTheCheckAsksForTheNumberFirst)
{
    use("收据1");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kLarge, QStringLiteral("720"));
    collectInto(w, [&](w_cw_sksj1 *r) {
        setField(r->dw_2, QStringLiteral("fds_bzbm"), QStringLiteral("002"));
        EXPECT_EQ(head(r, "fdn_ybje"), QStringLiteral("100.00"));
        EXPECT_EQ(head(r, "fdn_ssje"), QStringLiteral("720.00"));
        setField(r->dw_2, QStringLiteral("fdn_ssje"), QStringLiteral("700"));
        EXPECT_EQ(head(r, "fdn_ybje"), QStringLiteral("100.00"));
        EXPECT_EQ(head(r, "fdn_bywj"), QStringLiteral("20.00"));
        // Neither number nor date: only the number is asked for.
        r->dw_2->setItem(1, QStringLiteral("fdd_sfrq"), QVariant());
        responder.answer(1);
        EXPECT_FALSE(r->wf_check_save());
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请输入收据号！")});
        responder.clear();
        responder.answer(2, QStringLiteral("有数据未存盘"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(message().StringParm, QString());
    EXPECT_EQ(receipts(), 0);
}

TEST_F(DetailedReceiptDb, CashiersInBothReceiptWindowsOnOneDepartmentBookTakeDistinctNumbers)
{
    use("收据3", "2");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee11, QStringLiteral("50"));
    auto other = secondConnection();
    collectInto(w, [&](w_cw_sksj1 *r) {
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), QStringLiteral("0000007"));
        const QStringList said = save(r, [&] {
            // A cashier elsewhere saves on the same book through the same save.
            dw::DataStore header(QStringLiteral("d_cw_skzd")), lines(QStringLiteral("d_wysk_print")), book(QStringLiteral("d_cw_sjh_bm"));
            for (dw::DataStore *ds : {&header, &lines, &book})
                ds->setTransObject(other.get());
            header.insertRow(0);
            header.setItem(1, QStringLiteral("fds_fcbm"), kRoom);
            header.setItem(1, QStringLiteral("fds_sjzt"), QStringLiteral("0"));
            header.setItem(1, QStringLiteral("fdd_sfrq"), other->serverNow());
            f_setwhere(&book, QStringLiteral("fds_bmbm = ?"), {QStringLiteral("001A0001")});
            ReceiptSave s;
            s.header = &header;
            s.lines = &lines;
            s.book = &book;
            CodesUsedUp usedUp;
            EXPECT_EQ(saveReceipt(*other, s, usedUp).number, QStringLiteral("0000007"));
            // And this desk's next collection goes through the simple receipt window meanwhile.
            execute("update tb_gy_tdmc set fds_yzmc = '收据示范' where fds_tdbm = '01'");
            db().commit();
            pay(w, kFee11, QStringLiteral("0"));
            pay(w, kFee12, QStringLiteral("60"));
            bool simple = false;
            responder.onWindow(QStringLiteral("w_cw_sksj"), [&](ui::Window *s2) {
                simple = true;
                processEvents();
                EXPECT_TRUE(save(s2).isEmpty());
                ASSERT_TRUE(click(s2, QStringLiteral("cb_2")));
            });
            ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
            processEvents();
            EXPECT_TRUE(simple);
        });
        EXPECT_TRUE(said.isEmpty()) << said.join(u' ').toStdString();
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    QStringList stored;
    std::unique_ptr<Cursor> cur = reader().open(QStringLiteral("select fds_sjh from tb_cw_skzd order by fds_sklsh"));
    while (cur->fetch() == 0)
        stored << cur->value(0).toString().trimmed().mid(5);
    cur.reset();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("0000007"), QStringLiteral("0000008"), QStringLiteral("0000009")}));
    EXPECT_EQ(book("tb_gy_bmb", "fds_bmbm = '001A0001'"), QStringLiteral("0000010"));
    EXPECT_EQ(money(reader().selectValue(QStringLiteral("select sum(fdn_mxje) from tb_cw_skmx"))), QStringLiteral("110.00"));
}

} // namespace
