// The receipt windows' shared helpers: the collection rounding, the digit cells of a printed
// amount, the template layout lookup, and the currencies delivered with the system.
#include "finlib/receipts/f_getcfje.h"
#include "finlib/receipts/f_getdatawindow.h"
#include "finlib/receipts/f_round_sk.h"
#include "finlib/receipts/gstru_parm.h"
#include "finlib/receipts/receipt_save.h"

#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

std::optional<Decimal> dec(const char *s)
{
    return s ? Decimal::parse(s) : std::nullopt;
}

struct RoundCase {
    const char *name;
    const char *precision;   // fdn_skjs; null: the column null; "none": no parameter row
    const char *amount;
    const char *expected;    // null: null
};

void PrintTo(const RoundCase &c, std::ostream *os) { *os << c.name; }

class RoundSkDb : public test::DbTest, public testing::WithParamInterface<RoundCase> {};

TEST_P(RoundSkDb, RoundsToTheCollectionPrecision)
{
    const RoundCase &c = GetParam();
    ASSERT_EQ(db().execute(QStringLiteral("delete from tb_gy_xtcsb")), 0);
    if (!c.precision || std::string_view(c.precision) != "none") {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_xtcsb (fds_ywdbm, fdn_skjs) values ('001', ?)"),
                               {c.precision ? QVariant(QString::fromLatin1(c.precision).toInt()) : QVariant()}),
                  0)
            << db().SQLErrText.toStdString();
    }
    const std::optional<Decimal> got = f_round_sk(dec(c.amount));
    ASSERT_EQ(got.has_value(), c.expected != nullptr);
    if (got) {
        EXPECT_EQ(got->toString().toStdString(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, RoundSkDb,
    testing::Values(RoundCase{"fen_unchanged", "2", "88.85", "88.85"}, RoundCase{"fen_three_places", "2", "1.005", "1.01"},
                    RoundCase{"jiao_half_up", "1", "88.85", "88.9"}, RoundCase{"jiao_down", "1", "88.84", "88.8"},
                    RoundCase{"jiao_negative_half", "1", "-12.35", "-12.4"}, RoundCase{"yuan_half", "0", "88.5", "89"},
                    RoundCase{"yuan_negative_half", "0", "-88.5", "-89"}, RoundCase{"yuan_twelve_and_half", "0", "12.5", "13"},
                    RoundCase{"no_parameter_row_whole_yuan", "none", "88.5", "89"},
                    RoundCase{"null_precision_keeps_fen", nullptr, "88.855", "88.86"},
                    RoundCase{"precision_above_two_keeps_fen", "3", "1.2345", "1.23"},
                    RoundCase{"negative_precision_keeps_fen", "-1", "15.555", "15.56"},
                    RoundCase{"null_amount", "2", nullptr, nullptr}),
    [](const testing::TestParamInfo<RoundCase> &i) { return std::string(i.param.name); });

struct CellCase {
    const char *name;
    const char *amount;
    QList<int> positions;
    QStringList cells;
};

void PrintTo(const CellCase &c, std::ostream *os) { *os << c.name; }

class DigitCells : public testing::TestWithParam<CellCase> {};

TEST_P(DigitCells, EachCellHoldsOneCharacterAndTheHighestTheSign)
{
    const CellCase &c = GetParam();
    QStringList got;
    for (int p : c.positions)
        got << f_getcfje(dec(c.amount), p);
    EXPECT_EQ(got, c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, DigitCells,
    testing::Values(
        CellCase{"thousands", "1234.5", {1, 2, 3, 4, 5, 6, 7, 12},
                 {QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"),
                  QStringLiteral("￥1"), QString(), QString()}},
        CellCase{"zero", "0", {1, 2, 3, 4}, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("￥0"), QString()}},
        CellCase{"negative", "-12.3", {1, 2, 3, 4, 5, 6},
                 {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("￥-"), QString()}},
        CellCase{"below_one", "0.07", {1, 2, 3}, {QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("￥0")}},
        CellCase{"position_zero_or_below", "88", {0, -1}, {QString(), QString()}}),
    [](const testing::TestParamInfo<CellCase> &i) { return std::string(i.param.name); });

TEST(DigitCellNulls, ANullAmountOrPositionGivesNull)
{
    EXPECT_TRUE(f_getcfje(std::nullopt, 1).isNull());
    EXPECT_TRUE(f_getcfje(Decimal(5), std::nullopt).isNull());
    EXPECT_FALSE(f_getcfje(Decimal(5), 9).isNull());
}

// A receipt number is its integer value with at least seven digits; any other text stays as typed.
TEST(ReceiptNumber, ANumberGetsSevenDigitsAndAnyOtherTextStaysAsTyped)
{
    struct Case { const char *typed, *number; };
    const Case cases[] = {
        {"123", "0000123"},       {"0", "0000000"},           {"000", "0000000"},     {"  45 ", "0000045"},
        {"+0012.50", "0000012"},  {"12.", "0000012"},         {"12345678", "12345678"}, {"00123456789", "123456789"},
        {"abc", "abc"},           {"12a", "12a"},             {"1.2.3", "1.2.3"},      {"-5", "-5"},
        {"+", "+"},               {".5", ".5"},               {"++1", "++1"},          {"1 2", "1 2"},
        {"", ""},                 {"１２３", "１２３"},      {"12.5x", "12.5x"},     {"7\n", "0000007"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(receiptNumber(QString::fromUtf8(c.typed)), QString::fromUtf8(c.number));
    }
    EXPECT_EQ(storedReceiptNumber(QStringLiteral(" 88 "), 2026), QStringLiteral("2026-0000088"));
}

TEST(ParameterRecord, CarriesItsMembersThroughAVariant)
{
    gstru_parm p;
    p.s1 = QStringLiteral("a");
    p.s5 = QStringLiteral("e");
    p.d2 = *Decimal::parse("1.25");
    const gstru_parm back = QVariant::fromValue(p).value<gstru_parm>();
    EXPECT_EQ(back.s1, QStringLiteral("a"));
    EXPECT_EQ(back.s5, QStringLiteral("e"));
    EXPECT_EQ(back.d2.toString(2), QStringLiteral("1.25"));
    EXPECT_TRUE(back.win1.isNull());
    EXPECT_TRUE(back.dw4.isNull());
}

class TemplateLayoutDb : public test::DbTest {
protected:
    void page(const char *tdbm, const char *yzmc, const char *ys, const QVariant &xsck, const QVariant &sjck)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_xsck, fds_sjck) "
                                              "values (?, ?, ?, 1, ?, ?)"),
                               {QString::fromUtf8(tdbm), QString::fromUtf8(yzmc), QString::fromUtf8(ys), xsck, sjck}),
                  0)
            << db().SQLErrText.toStdString();
    }
    void templateRow(const char *tdbm, const QVariant &yzmc, const QVariant &dylx)
    {
        ASSERT_EQ(db().execute(QStringLiteral("delete from tb_gy_tdmc where fds_tdbm = ?"), {QString::fromUtf8(tdbm)}), 0);
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_tdmc (fds_tdbm, fds_tdmc, fds_yzmc, fdb_dylx) values (?, 'x', ?, ?)"),
                               {QString::fromUtf8(tdbm), yzmc, dylx}),
                  0)
            << db().SQLErrText.toStdString();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        db().execute(QStringLiteral("delete from tb_gy_tdyz where fds_tdbm in ('T1', 'T2', 'T3', 'T4', 'T5')"));
        // Two templates whose samples carry the same name.
        templateRow("T1", QStringLiteral("样张"), 1);
        page("T1", "样张", "第一页", QStringLiteral("t1_show"), QStringLiteral("t1_print"));
        page("T1", "样张", "第二页", QStringLiteral("t1_show2"), QStringLiteral("t1_print2"));
        page("T1", "旧样张", "第一页", QStringLiteral("t1_old"), QStringLiteral("t1_old_print"));
        templateRow("T2", QStringLiteral("样张"), 0);
        page("T2", "样张", "第一页", QStringLiteral("t2_show"), QStringLiteral("t2_print"));
        templateRow("T3", QStringLiteral("样张"), QVariant());
        page("T3", "样张", "第一页", QStringLiteral("t3_show"), QVariant());
        // A sample without its first page; a template without a sample in use.
        templateRow("T4", QStringLiteral("无首页"), 1);
        page("T4", "无首页", "第二页", QStringLiteral("t4_show2"), QStringLiteral("t4_print2"));
        templateRow("T5", QVariant(), 0);
        page("T5", "", "第一页", QStringLiteral("t5_show"), QStringLiteral("t5_print"));
    }
};

TEST_F(TemplateLayoutDb, TheFirstPageOfTheSampleInUseNamesTheLayout)
{
    struct Case {
        const char *tdbm;
        const char *lx;
        QString expected;
    };
    const QList<Case> cases = {
        {"T1", "显示", QStringLiteral("t1_show")}, {"T1", "打印", QStringLiteral("t1_print")},
        {"T2", "显示", QStringLiteral("t2_show")}, {"T2", "打印", QStringLiteral("t2_show")},
        {"T3", "打印", QStringLiteral("t3_show")}, {"T1", "", QString()},
        {"T1", "print", QString()},               {"T4", "显示", QString()},
        {"T4", "打印", QString()},                 {"T5", "显示", QString()},
        {"T9", "显示", QString()},
    };
    for (const Case &c : cases) {
        const QString got = f_getdatawindow(QString::fromUtf8(c.tdbm), QString::fromUtf8(c.lx));
        EXPECT_EQ(got, c.expected) << c.tdbm << " " << c.lx;
        EXPECT_FALSE(got.isNull()) << c.tdbm << " " << c.lx;
    }
    // A page column holding null gives null.
    ASSERT_EQ(db().execute(QStringLiteral("update tb_gy_tdmc set fdb_dylx = 1 where fds_tdbm = 'T3'")), 0);
    EXPECT_TRUE(f_getdatawindow(QStringLiteral("T3"), QStringLiteral("打印")).isNull());
}

TEST_F(TemplateLayoutDb, TheDeliveredCurrencyIsTheBaseCurrencyListedThroughItsDropDown)
{
    QVariantList row;
    ASSERT_EQ(db().selectInto(QStringLiteral("select fds_bzmc, fdn_bzhl, fdb_csbs, fdb_scbs, fdb_bwbbs from tb_cw_bzb where fds_bzbm = '001'"),
                              {}, row),
              0);
    EXPECT_EQ(row.value(0).toString().trimmed(), QStringLiteral("人民币"));
    EXPECT_EQ(Decimal::fromVariant(row.value(1))->toString(3), QStringLiteral("1.000"));
    EXPECT_EQ(row.value(2).toInt(), 1);
    EXPECT_EQ(row.value(3).toInt(), 0);
    EXPECT_EQ(row.value(4).toInt(), 1);
    // A rate keeps three places.
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fdn_bzhl) values ('002', '美元', 6.825)")), 0);
    EXPECT_EQ(Decimal::fromVariant(db().selectValue(QStringLiteral("select fdn_bzhl from tb_cw_bzb where fds_bzbm = '002'")))->toString(3),
              QStringLiteral("6.825"));
    EXPECT_EQ(db().selectValue(QStringLiteral("select fdb_scbs from tb_cw_bzb where fds_bzbm = '002'")).toInt(), 0);

    dw::DataStore ds(QStringLiteral("ddw_bz"));
    ds.setTransObject(&db());
    ASSERT_EQ(ds.retrieve(), 2);
    EXPECT_EQ(ds.getItemString(1, QStringLiteral("fds_bzbm")).trimmed(), QStringLiteral("001"));
    EXPECT_EQ(ds.getItemString(1, QStringLiteral("fds_bzmc")).trimmed(), QStringLiteral("人民币"));
}

} // namespace
