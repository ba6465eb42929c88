// Required-value and duplicate checks on a DataWindow control, with the messages they show.
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"

#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "support/UiHarness.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

const char *const checkLayout =
    "datawindow(units=0 )\nheader(height=64 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
    "column=(type=char(20) name=fds_mc dbname=\"t.fds_mc\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
    "column=(type=date name=fdd_rq dbname=\"t.fdd_rq\" )\n"
    "column=(type=datetime name=fdd_sj dbname=\"t.fdd_sj\" )\n"
    "column=(type=time name=fdd_time dbname=\"t.fdd_time\" )\n"
    "column=(type=char(20) name=fds_bz dbname=\"t.fds_bz\" )\n"
    "retrieve=\"select fds_bm, fds_mc, fdn_je, fdd_rq, fdd_sj, fdd_time, fds_bz from t\" )\n"
    "text(name=fds_bm_t band=header x=10 y=4 width=200 height=56 text=\"编码\" )\n"
    "text(name=fds_mc_t band=header x=220 y=4 width=200 height=56 text=\"名称\" )\n"
    "text(name=fdn_je_t band=header x=430 y=4 width=200 height=56 text=\"金额\" )\n"
    "text(name=fdd_rq_t band=header x=640 y=4 width=200 height=56 text=\"日期\" )\n"
    "text(name=fdd_sj_t band=header x=850 y=4 width=200 height=56 text=\"时间\" )\n"
    "text(name=fdd_time_t band=header x=1060 y=4 width=200 height=56 text=\"时刻\" )\n"
    "column(name=fds_bm band=detail id=1 x=10 y=4 width=200 height=64 tabsequence=10 )\n"
    "column(name=fds_mc band=detail id=2 x=220 y=4 width=200 height=64 tabsequence=20 tag=\"&\" edit.required=yes )\n"
    "column(name=fdn_je band=detail id=3 x=430 y=4 width=200 height=64 tabsequence=30 )\n"
    "column(name=fdd_rq band=detail id=4 x=640 y=4 width=200 height=64 tabsequence=40 )\n"
    "column(name=fdd_sj band=detail id=5 x=850 y=4 width=200 height=64 tabsequence=50 )\n"
    "column(name=fdd_time band=detail id=6 x=1060 y=4 width=200 height=64 tabsequence=60 )\n"
    "column(name=fds_bz band=detail id=7 x=1270 y=4 width=200 height=64 tabsequence=70 tag=\"&\" )\n";

struct Row {
    QVariant bm, mc, je, rq, sj, time, bz;
};

class Checks : public test::UiTest {
protected:
    void SetUp() override
    {
        gs_ts = QStringLiteral("提示信息");
        sappname = QStringLiteral("物业管理系统");
        window = std::make_unique<ui::Window>(QStringLiteral("w_check_test"));
        window->resize(900, 400);
        dw = new ui::DwControl(window.get());
        dw->setObjectName(QStringLiteral("dw_1"));
        dw->setGeometry(0, 0, 900, 400);
        QString error;
        ASSERT_EQ(dw->create(QString::fromUtf8(checkLayout), &error), 1) << error.toStdString();
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        UiTest::TearDown();
    }
    // Rows as retrieved (flags reset) unless `asNew`.
    void rows(std::initializer_list<Row> list, bool asNew = false)
    {
        dw::DataStore *s = dw->dataStore();
        for (const Row &r : list) {
            const int n = s->insertRow(0);
            const QVariant values[] = {r.bm, r.mc, r.je, r.rq, r.sj, r.time, r.bz};
            for (int c = 0; c < 7; ++c)
                if (!values[c].isNull())
                    s->setItem(n, c + 1, values[c]);
        }
        if (!asNew)
            s->resetUpdate();
        dw->setRow(1);
        dw->setColumn(1);
    }
    QStringList boxes() const
    {
        QStringList out;
        for (const test::DialogCall &c : responder.messages())
            out << c.title + QLatin1Char('|') + c.text;
        return out;
    }
    std::unique_ptr<ui::Window> window;
    ui::DwControl *dw = nullptr;
};

QVariant text(const char *s) { return QString::fromUtf8(s); }
QVariant money(const char *s) { return Decimal::fromString(QString::fromLatin1(s)).toVariant(); }

TEST_F(Checks, TaggedColumnOfBlanksHoldsAValue)
{
    rows({{text("001"), text("   "), money("1"), {}, {}, {}, text("x")}});
    EXPECT_TRUE(gf_isnull(dw));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(Checks, EmptyTaggedColumnIsToldAndTakesTheFocus)
{
    rows({{text("001"), {}, money("1"), {}, {}, {}, {}}});
    message().DoubleParm = 0;
    responder.answer(1);
    EXPECT_FALSE(gf_isnull(dw));
    // Of two empty tagged columns only the first is told.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("提示信息|请输入‘名称’")});
    EXPECT_EQ(dw->getColumnName(), QStringLiteral("fds_mc"));
    EXPECT_EQ(message().DoubleParm, 3);
}

// Which column is required is read as the describe of "#n.name" and then "<name>.tag" reads it.
struct TagCase {
    const char *name;
    const char *objects;   // the layout's objects over three columns fds_bm, fds_mc, fds_bz
    const char *told;      // nullptr: nothing told, the check passes
};

void PrintTo(const TagCase &c, std::ostream *os) { *os << c.name; }

class RequiredTags : public Checks, public testing::WithParamInterface<TagCase> {};

TEST_P(RequiredTags, TheColumnToldIsTheOneDescribeCallsRequired)
{
    const TagCase &c = GetParam();
    const QString layout = QStringLiteral("datawindow(units=0 )\nheader(height=64 )\ndetail(height=72 )\n"
                                          "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
                                          "column=(type=char(20) name=fds_mc dbname=\"t.fds_mc\" )\n"
                                          "column=(type=char(20) name=fds_bz dbname=\"t.fds_bz\" )\n"
                                          "retrieve=\"select fds_bm, fds_mc, fds_bz from t\" )\n"
                                          "text(name=fds_mc_t band=header x=10 y=4 width=200 height=56 text=\"名称\" )\n"
                                          "text(name=fds_bz_t band=header x=220 y=4 width=200 height=56 text=\"备注\" )\n")
                           + QString::fromUtf8(c.objects);
    QString error;
    ASSERT_EQ(dw->create(layout, &error), 1) << error.toStdString();
    dw->dataStore()->insertRow(0);
    dw->setRow(1);
    message().DoubleParm = 0;
    if (c.told)
        responder.answer(1);
    EXPECT_EQ(gf_isnull(dw), c.told == nullptr);
    EXPECT_EQ(boxes(), c.told ? QStringList{QStringLiteral("提示信息|请输入‘") + QString::fromUtf8(c.told) + QStringLiteral("’")}
                              : QStringList());
}

#define COL(n, id, more) "column(name=" n " band=detail id=" id " x=10 y=4 width=200 height=64 tabsequence=10 " more " )\n"
INSTANTIATE_TEST_SUITE_P(
    Layouts, RequiredTags,
    testing::Values(
        TagCase{"tagged_column", COL("fds_bm", "1", "") COL("fds_mc", "2", "tag=\"&\"") COL("fds_bz", "3", "tag=\"&\""), "名称"},
        TagCase{"none_tagged", COL("fds_bm", "1", "") COL("fds_mc", "2", "tag=\"x\"") COL("fds_bz", "3", ""), nullptr},
        TagCase{"tag_other_than_the_mark", COL("fds_mc", "2", "tag=\"& \"") COL("fds_bz", "3", "tag=\"&&\""), nullptr},
        // No object shows the column: the table column's name finds the object of that name.
        TagCase{"no_column_object", COL("fds_bm", "1", "") "text(name=fds_mc band=header x=400 y=4 width=20 height=56 text=\"\" tag=\"&\" )\n",
                "名称"},
        TagCase{"name_in_another_case", COL("fds_bm", "1", "") COL("FDS_MC", "2", "tag=\"&\""), "名称"},
        // Of two column objects of one id the first names the column.
        TagCase{"first_object_of_an_id", COL("fds_mc", "2", "") COL("fds_mc2", "2", "tag=\"&\"") COL("fds_bz", "3", "tag=\"&\""), "备注"},
        // Of two objects of one name the first holds the tag.
        TagCase{"first_object_of_a_name",
                "text(name=fds_mc band=header x=400 y=4 width=20 height=56 text=\"\" )\n" COL("fds_mc", "2", "tag=\"&\""), nullptr},
        TagCase{"earlier_object_of_the_name_tagged",
                "text(name=fds_bz band=header x=400 y=4 width=20 height=56 text=\"\" tag=\"&\" )\n" COL("fds_bz", "3", ""), "备注"}),
    [](const testing::TestParamInfo<TagCase> &i) { return std::string(i.param.name); });
#undef COL

struct NullCase {
    const char *name;
    const char *column;
    int all;
    int currentRow;  // 0: no current row
    std::vector<QVariant> values;  // the column's value per row
    int expected;
    const char *message;  // nullptr: no message
};

void PrintTo(const NullCase &c, std::ostream *os) { *os << c.name; }

class CheckNull : public Checks, public testing::WithParamInterface<NullCase> {};

TEST_P(CheckNull, FindsTheEmptyValueByType)
{
    const NullCase &c = GetParam();
    dw::DataStore *s = dw->dataStore();
    for (const QVariant &v : c.values) {
        const int r = s->insertRow(0);
        s->setItem(r, "fds_bm", QStringLiteral("%1").arg(r));
        if (!v.isNull())
            s->setItem(r, QString::fromUtf8(c.column), v);
    }
    s->resetUpdate();
    if (c.currentRow > 0)
        dw->setRow(c.currentRow);
    if (c.message)
        responder.answer(1);
    EXPECT_EQ(f_check_null(dw, QString::fromUtf8(c.column), c.all), c.expected);
    EXPECT_EQ(boxes(), c.message ? QStringList{QStringLiteral("提示信息|") + QString::fromUtf8(c.message)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Types, CheckNull,
    testing::Values(
        NullCase{"decimal_zero_in_a_row", "fdn_je", 1, 1, {money("5"), money("0"), money("3")}, -1, "金额 为空，请录入数据！"},
        NullCase{"decimal_all_set", "fdn_je", 1, 1, {money("5"), money("0.01")}, 1, nullptr},
        NullCase{"date_1900", "fdd_rq", 1, 1, {QDate(2024, 5, 1), QDate(1900, 1, 1)}, -1, "日期 为空，请录入数据！"},
        NullCase{"datetime_1900", "fdd_sj", 1, 1, {QDateTime(QDate(1900, 1, 1), QTime(0, 0))}, -1, "时间 为空，请录入数据！"},
        NullCase{"datetime_1900_with_time", "fdd_sj", 1, 1, {QDateTime(QDate(1900, 1, 1), QTime(8, 0))}, 1, nullptr},
        NullCase{"time_never_empty", "fdd_time", 1, 1, {QVariant(), QVariant()}, 1, nullptr},
        NullCase{"char_blanks", "fds_mc", 1, 1, {text("a"), text("  ")}, -1, "名称 为空，请录入数据！"},
        NullCase{"no_label_object", "fds_bz", 1, 1, {QVariant()}, -1, "部分数据 为空，请录入数据！"},
        NullCase{"current_row_only", "fdn_je", 0, 1, {money("5"), QVariant()}, 1, nullptr},
        NullCase{"current_row_empty", "fdn_je", 0, 2, {money("5"), QVariant()}, -1, "金额 为空，请录入数据！"},
        NullCase{"no_rows", "fdn_je", 1, 0, {}, 0, nullptr},
        NullCase{"no_current_row", "fdn_je", 0, 0, {}, 0, nullptr}),
    [](const testing::TestParamInfo<NullCase> &i) { return std::string(i.param.name); });

TEST_F(Checks, RequiredColumnsOfRetrievedRowsAreNotLookedAt)
{
    rows({{text("001"), {}, money("1"), {}, {}, {}, {}}});
    EXPECT_TRUE(f_check_required(dw));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(Checks, RequiredColumnOfANewRowIsToldAndShown)
{
    rows({{text("001"), text("甲"), money("1"), {}, {}, {}, {}}});
    rows({{text("002"), {}, money("1"), {}, {}, {}, {}}}, true);
    responder.answer(1);
    EXPECT_FALSE(f_check_required(dw));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("物业管理系统|名称 为空值, 请输入数据")});
    EXPECT_EQ(dw->getColumnName(), QStringLiteral("fds_mc"));
    EXPECT_LE(dw->firstVisibleRow(), 2);
    EXPECT_GE(dw->lastVisibleRow(), 2);
}

TEST_F(Checks, RequiredCheckOfAnEmptyDataWindowPasses)
{
    EXPECT_TRUE(f_check_required(dw));
}

struct MultCase {
    const char *name;
    std::vector<QVariant> codes;
    int expected;
    const char *message;
};

void PrintTo(const MultCase &c, std::ostream *os) { *os << c.name; }

class CheckMult : public Checks, public testing::WithParamInterface<MultCase> {};

TEST_P(CheckMult, ReportsTheFirstRepeatedValue)
{
    const MultCase &c = GetParam();
    dw::DataStore *s = dw->dataStore();
    for (const QVariant &v : c.codes) {
        const int r = s->insertRow(0);
        if (!v.isNull())
            s->setItem(r, "fds_bm", v);
    }
    if (c.message)
        responder.answer(1);
    EXPECT_EQ(gf_check_mult(dw, QStringLiteral("fds_bm")), c.expected);
    EXPECT_EQ(boxes(), c.message ? QStringList{QStringLiteral("提示信息|") + QString::fromUtf8(c.message)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Values, CheckMult,
    testing::Values(MultCase{"abab", {text("A"), text("B"), text("A"), text("B")}, -1, "'编码' 第1行与第3重复,存盘失败!"},
                    MultCase{"later_pair", {text("A"), text("B"), text("C"), text("B")}, -1, "'编码' 第2行与第4重复,存盘失败!"},
                    MultCase{"all_different", {text("A"), text("B"), text("C")}, 1, nullptr},
                    MultCase{"single_row", {text("A")}, 1, nullptr},
                    MultCase{"no_rows", {}, 1, nullptr},
                    MultCase{"two_empty_texts", {text(""), text("")}, -1, "'编码' 第1行与第2重复,存盘失败!"},
                    MultCase{"two_nulls", {QVariant(), QVariant()}, 1, nullptr}),
    [](const testing::TestParamInfo<MultCase> &i) { return std::string(i.param.name); });

TEST_F(Checks, KeyColumnNameAndBaseType)
{
    const char *keyed = "datawindow(units=0 )\ndetail(height=72 )\n"
                        "table(column=(type=char(10) name=fds_mc dbname=\"t.fds_mc\" )\n"
                        "column=(type=char(7) key=yes name=fds_fcbm dbname=\"t.fds_fcbm\" )\n"
                        "retrieve=\"select fds_mc, fds_fcbm from t\" update=\"t\" )\n";
    ASSERT_EQ(dw->create(QString::fromUtf8(keyed)), 1);
    QString name = QStringLiteral("x"), type = QStringLiteral("y");
    f_getdwpkey(dw, name, type);
    EXPECT_EQ(name, QStringLiteral("fds_fcbm"));
    EXPECT_EQ(type, QStringLiteral("char"));

    ASSERT_EQ(dw->create(QString::fromUtf8(checkLayout)), 1);
    f_getdwpkey(dw, name, type);
    EXPECT_EQ(name, QString());
    EXPECT_EQ(type, QString());
}

} // namespace
