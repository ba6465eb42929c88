// Describe: the answers the windows read from a layout, "!" and "?" included.

#include "runtime/core/Decimal.h"
#include "runtime/dw/DwDescribe.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/dw/Expression.h"

#include <gtest/gtest.h>

using namespace vq::dw;

namespace {

// A report layout like the ones the windows describe: header labels, detail columns, a group.
const char *const report =
    "datawindow(units=0 color=16777215 processing=1 print.orientation=1 print.paper.size=9 print.preview=no )\n"
    "header(height=412 )\nsummary(height=80 )\nfooter(height=0 )\ndetail(height=76 )\n"
    "group(level=1 header.height=72 trailer.height=68 by=(\"fds_xmmc\") )\n"
    "table(column=(type=char(30) updatewhereclause=yes key=yes name=fds_xmmc dbname=\"v_x.fds_xmmc\" )\n"
    "column=(type=decimal(2) update=yes updatewhereclause=yes initial=\"0\" name=fdn_ysje dbname=\"v_x.fdn_ysje\" )\n"
    "column=(type=long updatewhereclause=yes name=fdn_sl dbname=\"v_x.fdn_sl\" )\n"
    "column=(type=datetime updatewhereclause=yes name=fdt_rq dbname=\"v_x.fdt_rq\" )\n"
    "retrieve=\"SELECT fds_xmmc, fdn_ysje, fdn_sl, fdt_rq FROM v_x\" update=\"v_x\" )\n"
    "text(name=rept_title band=header x=0 y=0 width=4215 height=346 text=\"应收款一览表\" alignment=2 border=4 font.face=\"宋体\" font.height=-12 font.weight=700 )\n"
    "text(name=fds_xmmc_t band=header.1 x=9 y=20 width=466 height=48 text=\"项目名称\" alignment=2 )\n"
    "column(name=fds_xmmc band=detail id=1 x=9 y=4 width=466 height=76 format=\"[general]\" tag=\"&n项目\" visible=\"1~tif~(fdn_sl > 0, 1, 0~)\" tabsequence=10 edit.limit=30 edit.autoselect=yes )\n"
    "column(name=fdn_ysje band=detail id=2 x=485 y=4 width=329 height=76 format=\"############0.00\" alignment=1 protect=1 background.color=16777215 )\n"
    "compute(name=compute_1 band=summary x=485 y=4 width=329 height=72 expression=\"sum~(fdn_ysje for all~)\" format=\"############0.00\" )\n"
    "line(name=l_1 band=header x1=0 y1=408 x2=4215 y2=408 pen.width=5 pen.color=0 )\n"
    "rectangle(name=r_1 band=detail x=0 y=0 width=10 height=10 visible=0 pen.color=255 brush.color=553648127 )\n"
    "bitmap(name=p_1 band=header x=10 y=10 width=100 height=100 filename=\"bmp\\logo.bmp\" )\n"
    "htmltable(border=1 )\n";

DwLayout reportLayout()
{
    QString error;
    auto l = parseSyntax(QString::fromUtf8(report), &error);
    EXPECT_TRUE(l.has_value()) << error.toStdString();
    return l.value_or(DwLayout());
}

struct Case {
    const char *name;
    const char *what;
    const char *answer;
};

class DescribeAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(DescribeAnswers, AreTheLayoutsValues)
{
    static const DwLayout l = reportLayout();
    EXPECT_EQ(describe(l, QString::fromUtf8(GetParam().what)).toStdString(), GetParam().answer) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Describe, DescribeAnswers, ::testing::Values(
    Case{"objects_in_layout_order", "DataWindow.Objects", "rept_title\tfds_xmmc_t\tfds_xmmc\tfdn_ysje\tcompute_1\tl_1\tr_1\tp_1"},
    Case{"objects_any_case", "datawindow.objects", "rept_title\tfds_xmmc_t\tfds_xmmc\tfdn_ysje\tcompute_1\tl_1\tr_1\tp_1"},
    Case{"column_count", "Datawindow.column.Count", "4"},
    Case{"column_name_by_number", "#2.Name", "fdn_ysje"},
    Case{"column_type_by_number", "#2.ColType", "decimal(2)"},
    Case{"column_number_out_of_range", "#5.Name", "!"},
    Case{"select", "DataWindow.Table.Select", "SELECT fds_xmmc, fdn_ysje, fdn_sl, fdt_rq FROM v_x"},
    Case{"update_table", "DataWindow.Table.UpdateTable", "v_x"},
    Case{"detail_height", "DataWindow.Detail.Height", "76"},
    Case{"header_height", "datawindow.header.height", "412"},
    Case{"footer_height_zero", "DataWindow.Footer.Height", "0"},
    Case{"group_header_height", "DataWindow.Header.1.Height", "72"},
    Case{"group_trailer_height", "DataWindow.Trailer.1.Height", "68"},
    Case{"no_such_group", "DataWindow.Header.2.Height", "!"},
    Case{"print_orientation", "DataWindow.Print.Orientation", "1"},
    Case{"print_paper_size", "DataWindow.Print.Paper.Size", "9"},
    Case{"print_preview", "datawindow.Print.Preview", "no"},
    Case{"print_copies_default", "DataWindow.Print.Copies", "1"},
    Case{"printer_not_chosen", "datawindow.printer", "?"},
    Case{"readonly_default", "DataWindow.ReadOnly", "no"},
    Case{"unknown_datawindow_property", "DataWindow.Nonsense", "!"},
    Case{"type_column", "fds_xmmc.Type", "column"},
    Case{"type_compute", "compute_1.type", "compute"},
    Case{"type_text", "rept_title.Type", "text"},
    Case{"type_line", "l_1.Type", "line"},
    Case{"type_rectangle", "r_1.Type", "rectangle"},
    Case{"type_bitmap", "p_1.Type", "bitmap"},
    Case{"coltype_char", "fds_xmmc.ColType", "char(30)"},
    Case{"coltype_long", "fdn_sl.Coltype", "long"},
    Case{"coltype_datetime", "fdt_rq.coltype", "datetime"},
    Case{"coltype_of_text", "rept_title.ColType", "!"},
    Case{"band_detail", "fds_xmmc.Band", "detail"},
    Case{"band_group_header", "fds_xmmc_t.Band", "header.1"},
    Case{"x", "fdn_ysje.X", "485"},
    Case{"width", "fdn_ysje.Width", "329"},
    Case{"height_alias", "rept_title.H", "346"},
    Case{"line_end", "l_1.X2", "4215"},
    Case{"line_has_no_x", "l_1.X", "!"},
    Case{"rectangle_has_no_x1", "r_1.X1", "!"},
    Case{"visible_default", "fdn_ysje.Visible", "1"},
    Case{"visible_hidden", "r_1.visible", "0"},
    Case{"visible_expression", "fds_xmmc.Visible", "1\tif(fdn_sl > 0, 1, 0)"},
    Case{"tag", "fds_xmmc.tag", "&n项目"},
    Case{"tag_not_set", "fdn_ysje.tag", "?"},
    Case{"header_text", "fds_xmmc_t.Text", "项目名称"},
    Case{"text_of_column", "fds_xmmc.Text", "!"},
    Case{"expression", "compute_1.Expression", "sum(fdn_ysje for all)"},
    Case{"initial_of_column", "fdn_ysje.Initial", "0"},
    Case{"initial_not_set", "fds_xmmc.Initial", "?"},
    Case{"protect", "fdn_ysje.Protect", "1"},
    Case{"tabsequence", "fds_xmmc.TabSequence", "10"},
    Case{"key", "fds_xmmc.Key", "yes"},
    Case{"key_default", "fdn_ysje.key", "no"},
    Case{"dbname", "fdn_ysje.dbName", "v_x.fdn_ysje"},
    Case{"edit_limit", "fds_xmmc.Edit.Limit", "30"},
    Case{"edit_not_set", "fds_xmmc.Edit.Required", "?"},
    Case{"font_face", "rept_title.Font.Face", "宋体"},
    Case{"font_weight", "rept_title.font.weight", "700"},
    Case{"color_default", "rept_title.Color", "0"},
    Case{"background_color", "fdn_ysje.BackGround.Color", "16777215"},
    Case{"pen_color", "r_1.pen.Color", "255"},
    Case{"format", "fdn_ysje.Format", "############0.00"},
    Case{"filename", "p_1.Filename", "bmp\\logo.bmp"},
    Case{"column_without_object", "fdn_sl.Name", "fdn_sl"},
    Case{"unknown_object", "nothing.X", "!"},
    Case{"unknown_property", "fds_xmmc.Nonsense", "!"},
    Case{"no_property", "fds_xmmc", "!"},
    Case{"evaluate_constant", "evaluate('1 + 2', 0)", "3"},
    Case{"evaluate_bad", "evaluate('1 +', 0)", "!"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Describe, SyntaxIsTheCanonicalText)
{
    const DwLayout l = reportLayout();
    EXPECT_EQ(describe(l, u"DataWindow.Syntax"), printSyntax(l));
    EXPECT_EQ(parseSyntax(describe(l, u"datawindow.syntax")), l);
}

// Rows for Evaluate: one column "n" and pages of two rows.
class TwoPerPage : public ExprContext {
public:
    int columnIndex(const QString &name) const override { return name.compare("n", Qt::CaseInsensitive) == 0 ? 1 : 0; }
    QVariant columnValue(int, int row) const override { return QVariant::fromValue(vq::Decimal::fromString(QString::number(row * 10))); }
    int rowCount() const override { return 5; }
    int page(int row) const override { return (row + 1) / 2; }
};

TEST(Describe, EvaluateSeesTheRowsAndPages)
{
    const DwLayout l = reportLayout();
    const TwoPerPage rows;
    struct { const char *what; const char *answer; } cases[] = {
        {"evaluate('page()', 3)", "2"},
        {"Evaluate('page()',5)", "3"},
        {"evaluate('n * 2', 4)", "80"},
        {"evaluate('sum(n for all)', 1)", "150"},
        {"evaluate(\"string(n, '0000')\", 2)", "0020"},
        {"evaluate('nosuchcolumn', 1)", "!"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(describe(l, QString::fromUtf8(c.what), &rows).toStdString(), c.answer) << c.what;
}

} // namespace
