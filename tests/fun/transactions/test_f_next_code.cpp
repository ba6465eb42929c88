// The next code of a fixed width, and the message when the old code is too long.
#include "fun/transactions/f_next_code.h"
#include "fun/globals.h"

#include "support/Responder.h"

#include <gtest/gtest.h>

namespace {

struct CodeCase {
    const char *name;
    QString oldCode;
    int length;
    QString initCode;
    const char *expected;
    const char *message;  // the text of the box shown, or nullptr
};

void PrintTo(const CodeCase &c, std::ostream *os) { *os << c.name; }

class NextCode : public testing::TestWithParam<CodeCase> {};

TEST_P(NextCode, GivesTheNextCode)
{
    const CodeCase &c = GetParam();
    vq::sappname = QStringLiteral("物业管理系统");
    vq::test::Responder responder;
    if (c.message)
        responder.answer(1);
    EXPECT_EQ(vq::f_next_code(c.oldCode, c.length, c.initCode), QString::fromUtf8(c.expected));
    if (c.message) {
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages().first().title, QStringLiteral("物业管理系统"));
        EXPECT_EQ(responder.messages().first().text, QString::fromUtf8(c.message));
    } else {
        EXPECT_TRUE(responder.messages().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, NextCode,
    testing::Values(CodeCase{"plus_one", QStringLiteral("00012"), 5, QStringLiteral("00001"), "00013", nullptr},
                    CodeCase{"empty_takes_initial", QStringLiteral(""), 5, QStringLiteral("1"), "00001", nullptr},
                    CodeCase{"empty_initial_zero", QStringLiteral(""), 4, QStringLiteral(""), "0000", nullptr},
                    CodeCase{"not_a_number_counts_zero", QStringLiteral("AB12"), 4, QStringLiteral(""), "0001", nullptr},
                    CodeCase{"grows_past_the_width", QStringLiteral("99999"), 5, QStringLiteral(""), "100000", nullptr},
                    CodeCase{"too_long", QStringLiteral("123456"), 5, QStringLiteral(""), "",
                             "错误: 所输的编码长度超过了5位，请重新输入。"},
                    CodeCase{"zero_width", QStringLiteral(""), 0, QStringLiteral("1"), "",
                             "错误: 所输的编码长度超过了0位，请重新输入。"},
                    CodeCase{"null_old_takes_initial", QString(), 3, QStringLiteral("7"), "007", nullptr}),
    [](const testing::TestParamInfo<CodeCase> &i) { return std::string(i.param.name); });

} // namespace
