// The global functions as DataWindow expressions call them by name.
#include "fun/globals.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/Expression.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

QVariant evaluate(const char *text)
{
    QString error;
    const dw::Expression e = dw::Expression::parse(QString::fromUtf8(text), &error);
    EXPECT_TRUE(e.isValid()) << error.toStdString();
    const QVariant v = e.evaluate(dw::EmptyContext(), 0, &error);
    EXPECT_TRUE(error.isEmpty()) << text << ": " << error.toStdString();
    return v;
}

struct CallCase {
    const char *name;
    const char *expression;
    const char *expected;
};

void PrintTo(const CallCase &c, std::ostream *os) { *os << c.name; }

class ExpressionCall : public testing::TestWithParam<CallCase> {};

TEST_P(ExpressionCall, GivesTheFunctionsResult)
{
    EXPECT_EQ(evaluate(GetParam().expression).toString(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Functions, ExpressionCall,
    testing::Values(CallCase{"capitals", "f_xxzdx(12.30)", "壹拾贰元叁角"},
                    CallCase{"capitals_in_a_text", "'(大写) ' + F_XXZDX(1005)", "(大写) 壹仟零伍元整"},
                    CallCase{"second_converter", "f_mtrans(1.5, 4)", "壹万伍仟元整"},
                    CallCase{"box_capital", "f_midje(1234.56, 6, 0)", "壹"},
                    CallCase{"box_from_the_right", "f_getje_print(1234.56, 2)", "5"},
                    CallCase{"initials", "f_getfirstletter('物业管理')", "WYGL"},
                    CallCase{"occurrences", "f_getnum('a,b,c', ',')", "2"},
                    CallCase{"month_days", "f_getmonthdays(date('2024-02-10'))", "29"}),
    [](const testing::TestParamInfo<CallCase> &i) { return std::string(i.param.name); });

class ExpressionCallDb : public test::DbTest {};

TEST_F(ExpressionCallDb, PrintDateHeadingFromTheServersDate)
{
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_czyb (fds_czybm) values ('00000000')")), 0)
        << db().SQLErrText.toStdString();
    const QString heading = evaluate("'打印日期：' + String(f_getsysdate(), 'yyyy-mm-dd')").toString();
    EXPECT_EQ(heading, QStringLiteral("打印日期：") + clock::today().toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(ExpressionCallDb, RoundingAndLookupsReadTheDatabase)
{
    db().execute(QStringLiteral("insert into tb_gy_xtcsb (fds_ywdmc, fdn_jejs) values (?, 1)"), {QStringLiteral("管理处")});
    EXPECT_EQ(evaluate("f_round(12.35)").toString(), QStringLiteral("12.4"));
    EXPECT_EQ(evaluate("f_getywdmc()").toString(), QStringLiteral("管理处"));
    EXPECT_EQ(evaluate("f_qz('none', 7.6)").toString(), QStringLiteral("8"));
}

} // namespace
