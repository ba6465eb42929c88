// The editor's formula-text and code functions as tables of named cases, and the codes drawn
// from the tables, deleted rows included.

#include "finlib/fees/w_cw_edit_functions.h"

#include "fun/globals.h"
#include "support/Responder.h"
#include "support/TestDb.h"
#include "support/UiHarness.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

struct ReplaceCase {
    const char *name;
    const char *text;
    const char *child;
    const char *rep;
    const char *expected;
};

const ReplaceCase replaceCases[] = {
    {"OperatorAfterButWordAfterSecond", "水+2-水表", "水", "自来水", "自来水+2-水表"},
    {"InBrackets", "(水)", "水", "电", "(电)"},
    {"Alone", "水", "水", "电", "电"},
    {"PartOfLongerWord", "a水", "水", "电", "a水"},
    {"PartOfVariable", "水用量*2", "水", "电", "水用量*2"},
    {"BlanksStayInPlace", "x = 水 + 1", "水", "电", "x = 电 + 1"},
    {"EmptyText", "", "水", "电", ""},
    {"EmptyName", "水+1", "", "电", ""},
    {"NewNameHoldsOldOnceEach", "水+水*2", "水", "水", "水+水*2"},
    {"NewNameHoldsOldAsOperand", "水+(水)", "水", "水+水", "水+水+(水+水)"},
    {"NewNameContainsOld", "水*3+水", "水", "冷水", "冷水*3+冷水"},
};

class WfReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(WfReplace, ReplacesWholeOperandsOnlyAndEnds)
{
    const ReplaceCase &c = GetParam();
    EXPECT_EQ(cw::wf_replace(QString::fromUtf8(c.text), QString::fromUtf8(c.child), QString::fromUtf8(c.rep)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, WfReplace, ::testing::ValuesIn(replaceCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct CodeCase {
    const char *name;
    bool item;           // a fee item code, else a charge standard code
    const char *parent;
    const char *highest; // highest code in use, "" none
    const char *expected; // "" refused
};

const CodeCase codeCases[] = {
    {"FirstItem", true, "001002", "", "001002001"},
    {"NextItem", true, "001002", "001002007", "001002008"},
    {"LastItem", true, "001002", "001002998", "001002999"},
    {"PastLastItemRefused", true, "001002", "001002999", ""},
    {"FirstStandard", false, "001002001", "", "00100200101"},
    {"NextStandard", false, "001002001", "00100200198", "00100200199"},
    {"After99", false, "001002001", "00100200199", "001002001A1"},
    {"AfterA9", false, "001002001", "001002001A9", "001002001B1"},
    {"AfterQ9", false, "001002001", "001002001Q9", "001002001R1"},
    {"AfterA0", false, "001002001", "001002001A0", "001002001A1"},
    {"AfterA1", false, "001002001", "001002001A1", "001002001A2"},
    {"PastZ9Refused", false, "001002001", "001002001Z9", ""},
};

class FeeCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(FeeCodes, FollowsTheHighestAndRefusesPastTheEnd)
{
    const CodeCase &c = GetParam();
    const QString parent = QString::fromUtf8(c.parent), highest = QString::fromUtf8(c.highest);
    const std::optional<QString> code = c.item ? cw::nextItemCode(parent, highest) : cw::nextStandardCode(parent, highest);
    EXPECT_EQ(code.value_or(QString()), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, FeeCodes, ::testing::ValuesIn(codeCases),
                         [](const auto &info) { return std::string(info.param.name); });

class CodesDb : public test::UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        gs_ts = QStringLiteral("提示信息");
    }
    void TearDown() override
    {
        UiDbTest::TearDown();
        gs_ts = QStringLiteral("提示信息");   // the program's own, for the tests after
    }
    void exec(const QString &sql)
    {
        ASSERT_EQ(db().execute(sql), 0) << db().SQLErrText.toStdString();
    }
};

TEST_F(CodesDb, DeletedRowsCountAndAFullCategoryIsRefusedWithAMessage)
{
    exec(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fdb_scbs) values "
                        "('001002006', '001002', 0), ('001002007', '001002', 1), ('001003999', '001003', 0)"));
    exec(QStringLiteral("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fdb_scbs) values "
                        "('00100200699', '001002006', 0), ('001002006A3', '001002006', 1)"));
    EXPECT_EQ(cw::wf_getbm(QStringLiteral("fds_yjfybm"), QStringLiteral("001002")), QStringLiteral("001002008"));
    EXPECT_EQ(cw::wf_getbm(QStringLiteral("fds_yjfybm"), QStringLiteral("001009")), QStringLiteral("001009001"));
    EXPECT_EQ(cw::wf_getbm(QStringLiteral("fds_ejfybm"), QStringLiteral("001002006")), QStringLiteral("001002006A4"));
    responder.answer(1, QStringLiteral("编码已用完"));
    EXPECT_EQ(cw::wf_getbm(QStringLiteral("fds_yjfybm"), QStringLiteral("001003")), QString());
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
