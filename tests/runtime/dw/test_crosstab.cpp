// Crosstab: the receivables per room and account by fee item, pivoted from their source rows,
// with row totals (crosstabsum), column totals and an average where the neighbours sum.

#include "runtime/core/Decimal.h"
#include "runtime/dw/Crosstab.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwDescribe.h"
#include "runtime/dw/DwSaveAs.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::dw;

namespace {

const char *const receivables =
    "datawindow(units=0 processing=3 crosstab.columns=\"fds_ejfymc\" "
    "crosstab.rows=\"fds_xmmc, fds_dlmc, fds_fjh, fds_khmc, fds_zjm, fdn_sqje\" "
    "crosstab.values=\"sum(fdn_ysje for crosstab), sum(fdn_yfje for crosstab)\" "
    "crosstab.sourcenames=\"fds_xmmc, fds_dlmc, fds_fjh, fds_khmc, fds_ejfymc, fds_zjm, fdn_ysje, fdn_yfje, fdn_sqje\" )\n"
    "header(height=160 )\nsummary(height=80 )\nfooter(height=0 )\ndetail(height=84 )\n"
    "table(column=(type=char(40) name=fds_xmmc dbname=\"v_tb_zl_fczlb.fds_xmmc\" )\n"
    "column=(type=char(40) name=fds_dlmc dbname=\"v_tb_zl_fczlb.fds_dlmc\" )\n"
    "column=(type=char(20) name=fds_fjh dbname=\"v_tb_zl_fczlb.fds_fjh\" )\n"
    "column=(type=char(60) name=fds_khmc dbname=\"tb_zl_khdab.fds_khmc\" )\n"
    "column=(type=char(30) name=fds_ejfymc dbname=\"tb_zl_ejfyb.fds_ejfymc\" )\n"
    "column=(type=char(20) name=fds_zjm dbname=\"tb_zl_khdab.fds_zjm\" )\n"
    "column=(type=decimal(2) name=fdn_ysje dbname=\"fdn_ysje\" )\n"
    "column=(type=decimal(2) name=fdn_yfje dbname=\"fdn_yfje\" )\n"
    "column=(type=decimal(2) name=fdn_sqje dbname=\"fdn_sqje\" )\n"
    "retrieve=\"SELECT fds_xmmc, fds_dlmc, fds_fjh, fds_khmc, fds_ejfymc, fds_zjm, fdn_ysje, fdn_yfje, fdn_sqje FROM v_report\" )\n"
    "text(name=rept_title band=foreground x=0 y=0 width=4215 height=428 text=\"Fds Ejfymc\" )\n"
    "text(name=t_2 band=header x=2478 y=16 width=654 height=52 text=\"@fds_ejfymc\" alignment=2 )\n"
    "text(name=fds_xmmc_t band=header x=9 y=90 width=466 height=48 text=\"项目名称\" )\n"
    "text(name=fdn_sqje_t band=header x=2121 y=90 width=347 height=48 text=\"累计尚欠\" )\n"
    "text(name=fdn_ysje_t band=header x=2478 y=90 width=329 height=48 text=\"应收\" )\n"
    "text(name=fdn_yfje_t band=header x=2816 y=90 width=311 height=48 text=\"已收\" )\n"
    "text(name=grand_sum_fdn_ysje_t band=header x=3136 y=90 width=352 height=48 text=\"应收小计\" )\n"
    "column(name=fds_xmmc band=detail id=1 x=9 y=4 width=466 height=76 )\n"
    "column(name=fds_fjh band=detail id=3 x=859 y=4 width=375 height=76 )\n"
    "column(name=fdn_sqje band=detail id=9 x=2121 y=4 width=347 height=76 format=\"############0.00\" )\n"
    "column(name=fdn_ysje band=detail id=7 x=2478 y=4 width=329 height=76 format=\"############0.00\" )\n"
    "column(name=fdn_yfje band=detail id=8 x=2816 y=4 width=311 height=76 format=\"############0.00\" )\n"
    "compute(name=grand_sum_fdn_ysje band=detail x=3136 y=4 width=352 height=76 expression=\"crosstabsum(1)\" )\n"
    "compute(name=grand_sum_fdn_yfje band=detail x=3497 y=4 width=357 height=76 expression=\"crosstabsum(2)\" )\n"
    "compute(name=fdn_wsxj band=detail x=3863 y=4 width=347 height=76 expression=\"crosstabsum(1) - crosstabsum(2)\" )\n"
    "compute(name=compute_1 band=summary x=2121 y=4 width=347 height=72 expression=\"sum(fdn_sqje for all)\" )\n"
    "compute(name=compute_27 band=summary x=2478 y=4 width=329 height=72 expression=\"sum(fdn_ysje for all )\" )\n"
    "compute(name=compute_28 band=summary x=2816 y=4 width=311 height=72 expression=\"sum(fdn_yfje for all )\" )\n"
    "compute(name=compute_29 band=summary x=3136 y=4 width=352 height=72 expression=\"sum(grand_sum_fdn_ysje for all )\" )\n"
    "compute(name=compute_3 band=summary x=3863 y=4 width=347 height=72 expression=\"avg( grand_sum_fdn_ysje  -  grand_sum_fdn_yfje  for all)\" )\n"
    "line(name=l_1 band=header x1=0 y1=150 x2=4215 y2=150 )\n";

class Crosstab : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(source.create(QString::fromUtf8(receivables)), 1) << source.lastError().toStdString();
    }
    void load(const char *rows)
    {
        QString error;
        ASSERT_GE(importString(source, QString::fromUtf8(rows), &error), 0) << error.toStdString();
        ASSERT_EQ(crosstab(source, pivot, &error), 1) << error.toStdString();
    }
    QString at(int row, const char *column)
    {
        const QVariant v = pivot.getItem(row, QString::fromLatin1(column));
        return v.isValid() ? v.value<Decimal>().toString(2) : QStringLiteral("null");
    }
    QString is(const char *what) { return describe(pivot.layout(), QString::fromLatin1(what)); }
    DataStore source;
    DataStore pivot;
};

const char *const twoRooms =
    "花园\tA栋\t101\t张三\t水费\tzs\t100\t40\t500\n"
    "花园\tA栋\t101\t张三\t电费\tzs\t200\t160\t500\n"
    "花园\tA栋\t102\t李四\t水费\tls\t300\t0\t300\n";

TEST_F(Crosstab, OneRowPerRoomWithAValuePairPerFeeItem)
{
    load(twoRooms);
    ASSERT_EQ(pivot.rowCount(), 2);
    EXPECT_EQ(pivot.getItemString(1, "fds_fjh"), "101");
    EXPECT_EQ(pivot.getItemString(2, "fds_fjh"), "102");
    const struct { int row; const char *column; const char *value; } cells[] = {
        {1, "fdn_ysje", "100.00"}, {1, "fdn_yfje", "40.00"}, {1, "fdn_ysje_1", "200.00"}, {1, "fdn_yfje_1", "160.00"},
        {2, "fdn_ysje", "300.00"}, {2, "fdn_yfje", "0.00"},
        // A fee item that only other rows have is empty here.
        {2, "fdn_ysje_1", "null"}, {2, "fdn_yfje_1", "null"},
        {1, "grand_sum_fdn_ysje", "300.00"}, {1, "grand_sum_fdn_yfje", "200.00"}, {1, "fdn_wsxj", "100.00"},
        {2, "grand_sum_fdn_ysje", "300.00"}, {2, "fdn_wsxj", "300.00"},
        {1, "fdn_sqje", "500.00"},
        {1, "compute_1", "800.00"}, {1, "compute_27", "400.00"}, {1, "compute_27_1", "200.00"},
        {1, "compute_28_1", "160.00"}, {1, "compute_29", "600.00"},
        // Under 未收小计 the average of the rows' differences, 100 and 300.
        {1, "compute_3", "200.00"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(at(c.row, c.column).toStdString(), c.value) << c.row << " " << c.column;
    EXPECT_EQ(pivot.getItemStatus(1, 0), ItemStatus::NotModified);
}

TEST_F(Crosstab, GroupsRepeatTheObjectsOverTheValueColumns)
{
    load(twoRooms);
    // Fee items sorted: 水费 then 电费; the block is 2478..3127 wide plus a gap: 658 per group.
    const struct { const char *what; const char *answer; } cases[] = {
        {"t_2.Text", "水费"}, {"t_2_1.Text", "电费"}, {"t_2_1.X", "3136"},
        {"fdn_ysje.X", "2478"}, {"fdn_ysje_1.X", "3136"}, {"fdn_yfje_1.X", "3474"},
        {"fdn_ysje_1_t.Text", "应收"}, {"fdn_ysje_1_t.X", "3136"}, {"compute_27_1.X", "3136"},
        {"grand_sum_fdn_ysje.X", "3794"}, {"grand_sum_fdn_ysje_t.X", "3794"}, {"fdn_wsxj.X", "4521"},
        {"fdn_sqje.X", "2121"}, {"fds_xmmc.X", "9"}, {"rept_title.X", "0"},
        {"l_1.X2", "4873"}, {"l_1.X1", "0"},
        {"fdn_ysje_1.ColType", "decimal(2)"}, {"fdn_ysje_2.Type", "!"},
        {"DataWindow.Column.Count", "10"}, {"DataWindow.Table.Select",
         "SELECT fds_xmmc, fds_dlmc, fds_fjh, fds_khmc, fds_ejfymc, fds_zjm, fdn_ysje, fdn_yfje, fdn_sqje FROM v_report"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(is(c.what).toStdString(), c.answer) << c.what;
}

TEST_F(Crosstab, ColumnSetFollowsTheData)
{
    load("花园\tA栋\t101\t张三\t燃气费\tzs\t5\t5\t0\n"
         "花园\tA栋\t101\t张三\t水费\tzs\t1\t0\t0\n"
         "花园\tA栋\t101\t张三\t电费\tzs\t2\t0\t0\n"
         "花园\tA栋\t101\t张三\t水费\tzs\t10\t0\t0\n");
    ASSERT_EQ(pivot.rowCount(), 1);
    EXPECT_EQ(is("DataWindow.Column.Count"), "12");
    // Column values in code order: 水费, 燃气费, 电费; the two 水费 rows summed in one cell.
    const struct { const char *column; const char *value; const char *heading; const char *amount; } groups[] = {
        {"t_2", "水费", "fdn_ysje", "11.00"}, {"t_2_1", "燃气费", "fdn_ysje_1", "5.00"}, {"t_2_2", "电费", "fdn_ysje_2", "2.00"},
    };
    for (const auto &g : groups) {
        EXPECT_EQ(is((std::string(g.column) + ".Text").c_str()), QString::fromUtf8(g.value)) << g.column;
        EXPECT_EQ(at(1, g.heading).toStdString(), g.amount) << g.heading;
    }
    EXPECT_EQ(at(1, "grand_sum_fdn_ysje"), "18.00");
}

TEST_F(Crosstab, WithoutRowsTheValueColumnsGo)
{
    load("");
    EXPECT_EQ(pivot.rowCount(), 0);
    EXPECT_EQ(is("DataWindow.Column.Count"), "6");
    EXPECT_EQ(is("fdn_ysje.Type"), "!");
    EXPECT_EQ(is("grand_sum_fdn_ysje.X"), "2478");
    EXPECT_EQ(is("grand_sum_fdn_ysje.Expression"), "0");
}

TEST(CrosstabDefinition, RefusesWhatItCannotPivot)
{
    const struct { const char *name; const char *datawindow; const char *error; } cases[] = {
        {"no_columns", "processing=3 crosstab.rows=\"a\" crosstab.values=\"sum(b for crosstab)\"", "no columns"},
        {"no_values", "processing=3 crosstab.columns=\"a\" crosstab.rows=\"a\"", "no values"},
        {"not_an_aggregate", "processing=3 crosstab.columns=\"a\" crosstab.values=\"b\"", "is no aggregate for crosstab"},
        {"unknown_row", "processing=3 crosstab.columns=\"a\" crosstab.rows=\"zz\" crosstab.values=\"sum(b for crosstab)\"", "crosstab row zz is no column"},
    };
    for (const auto &c : cases) {
        auto l = parseSyntax(QStringLiteral("datawindow(%1 )\ntable(column=(type=char(4) name=a dbname=\"a\" ) "
                                            "column=(type=decimal(2) name=b dbname=\"b\" ) retrieve=\"select a, b from t\" )")
                                 .arg(QString::fromLatin1(c.datawindow)));
        ASSERT_TRUE(l.has_value()) << c.name;
        QString error;
        EXPECT_FALSE(CrosstabDefinition::of(*l, &error).has_value()) << c.name;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.error))) << c.name << ": " << error.toStdString();
    }
}

} // namespace
