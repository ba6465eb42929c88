// Modify: the statements the windows and the designer send, with their answers; a refused
// statement leaves the whole layout as it was.

#include "runtime/dw/DwDescribe.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/dw/DwModify.h"
#include "runtime/dw/Expression.h"
#include "runtime/dw/LayoutSafety.h"

#include <gtest/gtest.h>

using namespace vq::dw;

namespace {

// A notice layout on the designer's canvas: a band rectangle, texts, two columns, a line.
const char *const notice =
    "datawindow(units=0 processing=0 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=1200 )\n"
    "group(level=1 header.height=40 trailer.height=40 by=(\"fds_fcbm\") )\n"
    "table(column=(type=char(20) updatewhereclause=yes name=fds_fcbm dbname=\"v_cw_jkqd.fds_fcbm\" )\n"
    "column=(type=decimal(2) updatewhereclause=yes name=fdn_je dbname=\"v_cw_jkqd.fdn_je\" )\n"
    "column=(type=char(40) updatewhereclause=yes name=fds_khmc dbname=\"v_cw_jkqd.fds_khmc\" )\n"
    "retrieve=\"SELECT fds_fcbm, fdn_je, fds_khmc FROM v_cw_jkqd\" )\n"
    "rectangle(name=r_1 band=detail x=0 y=0 width=0 height=0 visible=0 pen.color=0 )\n"
    "text(name=t_1 band=detail x=10 y=10 width=219 height=56 text=\"缴款通知单\" border=0 )\n"
    "column(name=fds_fcbm band=detail id=1 x=10 y=80 width=686 height=60 tag=\"&n房号\" )\n"
    "column(name=fdn_je band=detail id=2 x=400 y=80 width=302 height=76 format=\"##########0.00\" )\n"
    "line(name=l_1 band=detail x1=100 y1=200 x2=900 y2=200 pen.color=255 )\n"
    "htmltable(border=1 )\n";

DwLayout noticeLayout()
{
    QString error;
    auto l = parseSyntax(QString::fromUtf8(notice), &error);
    EXPECT_TRUE(l.has_value()) << error.toStdString();
    return l.value_or(DwLayout());
}

struct Applied {
    const char *name;
    const char *statement;
    const char *what;     // a Describe after the Modify
    const char *answer;
};

class ModifyApplies : public ::testing::TestWithParam<Applied> {};

TEST_P(ModifyApplies, AnswersEmptyAndChangesTheProperty)
{
    DwLayout l = noticeLayout();
    EXPECT_EQ(modify(l, QString::fromUtf8(GetParam().statement)).toStdString(), "");
    EXPECT_EQ(describe(l, QString::fromUtf8(GetParam().what)).toStdString(), GetParam().answer);
    // Whatever changed survives the text: Create from the Syntax gives the same layout.
    EXPECT_EQ(parseSyntax(describe(l, u"DataWindow.Syntax")), l);
}

INSTANTIATE_TEST_SUITE_P(Modify, ModifyApplies, ::testing::Values(
    Applied{"quoted_value", "t_1.Width = '350'", "t_1.width", "350"},
    Applied{"bare_value", "t_1.x=5", "t_1.X", "5"},
    Applied{"equals_without_blanks", "t_1.X='20'", "t_1.x", "20"},
    Applied{"blank_before_equals_only", "t_1.Y= 30", "t_1.Y", "30"},
    Applied{"double_quoted", "t_1.text = \"收据\"", "t_1.Text", "收据"},
    Applied{"height_alias", "t_1.H=70", "t_1.Height", "70"},
    Applied{"line_end", "l_1.X2 = '1200'", "l_1.x2", "1200"},
    Applied{"negative_font_height", "t_1.font.height= -12", "t_1.Font.Height", "-12"},
    Applied{"pen_colour", "l_1.pen.Color = 0", "l_1.pen.color", "0"},
    Applied{"background_mode", "t_1.Background.Mode = '0'", "t_1.background.mode", "0"},
    Applied{"alignment_any_case", "t_1.AlignMent = '2'", "t_1.alignment", "2"},
    Applied{"tag_with_escaped_quote", "fds_fcbm.tag = '&n房~'号'", "fds_fcbm.Tag", "&n房'号"},
    Applied{"tag_empty", "fds_fcbm.tag = ''", "fds_fcbm.Tag", ""},
    Applied{"visible_expression", "t_1.visible=\"1~tif(fdn_je > 0, 1, 0)\"", "t_1.Visible", "1\tif(fdn_je > 0, 1, 0)"},
    Applied{"visible_default_and_tab", "t_1.visible=\"1\t1\"", "t_1.visible", "1\t1"},
    Applied{"dbname", "fdn_je.dbName='金额'", "fdn_je.dbname", "金额"},
    Applied{"initial", "fds_khmc.Initial = '无'", "fds_khmc.initial", "无"},
    Applied{"column_by_number", "#2.x = 410", "fdn_je.X", "410"},
    Applied{"rename_text", "t_1.name = t_9", "t_9.Text", "缴款通知单"},
    Applied{"detail_height", "DataWindow.Detail.Height = '1400'", "DataWindow.Detail.Height", "1400"},
    Applied{"header_height", "datawindow.header.height=356", "DataWindow.Header.Height", "356"},
    Applied{"group_header_height", "DataWindow.Header.1.Height=60", "DataWindow.Header.1.Height", "60"},
    Applied{"readonly_yes", "DataWindow.ReadOnly=Yes", "DataWindow.ReadOnly", "yes"},
    Applied{"readonly_no", "DataWindow.ReadOnly=No", "datawindow.readonly", "no"},
    Applied{"preview", "datawindow.Print.Preview = yes", "DataWindow.Print.Preview", "yes"},
    Applied{"orientation", "DataWindow.Print.Orientation = 2", "DataWindow.Print.Orientation", "2"},
    Applied{"paper_size", "DataWindow.Print.Paper.Size = 9", "DataWindow.Print.Paper.Size", "9"},
    Applied{"margin", "DataWindow.Print.Margin.Left = 110", "DataWindow.Print.Margin.Left", "110"},
    Applied{"printer", "DataWindow.Printer = 'HP LaserJet'", "DataWindow.Printer", "HP LaserJet"},
    Applied{"select", "DataWindow.Table.Select = 'SELECT fds_fcbm, fdn_je, fds_khmc FROM v_cw_jkqd WHERE fdn_je > 0'",
            "DataWindow.Table.Select", "SELECT fds_fcbm, fdn_je, fds_khmc FROM v_cw_jkqd WHERE fdn_je > 0"},
    Applied{"print_command_page_range",
            "datawindow.print.page.rangeinclude = 1 datawindow.print.collate = yes datawindow.print.page.range = '2,5,8-10' datawindow.print.copies = 2 datawindow.print.filename =''",
            "DataWindow.Print.Page.Range", "2,5,8-10"},
    Applied{"print_command_copies",
            "datawindow.print.page.rangeinclude = 0 datawindow.print.collate = no datawindow.print.copies = 1 datawindow.print.filename ='/tmp/a.prn'",
            "DataWindow.Print.FileName", "/tmp/a.prn"},
    Applied{"create_compute",
            "Create compute(name=compute_1 moveable=1 resizeable=1 band=detail font.charset=\"134\" font.face=\"宋体\" "
            "font.family=\"0\" font.height=\"-9\" font.pitch=\"2\" font.weight=\"400\" background.mode=\"2\" "
            "background.color=\"16777215\" color=\"0\" x=\"100\" y=\"200\" height=\"72\" width=\"402\" format=\"[GENERAL]\" "
            "expression=\"'表达式1'\" alignment=\"0\" border=\"2\" crosstab.repeat=no )",
            "compute_1.Expression", "'表达式1'"},
    Applied{"create_text_name_last",
            "Create text(band=detail alignment=\"2\" text=\"text2\" border=\"2\" color=\"0\" x=\"5\" y=\"6\" height=\"56\" "
            "width=\"219\" name=t_2 resizeable=1 moveable=1 font.face=\"宋体\" background.color=\"536870912\" )",
            "DataWindow.Objects", "r_1\tt_1\tfds_fcbm\tfdn_je\tl_1\tt_2"},
    Applied{"create_text_in_foreground_with_line_break",
            "create text(band=foreground alignment=\"2\" text=\"第一行\n第~\"二~\"行\" border=\"4\" x=\"0\" y=\"0\" name=rept_title visible=\"1\t1\" )",
            "rept_title.Text", "第一行\n第\"二\"行"},
    Applied{"create_line", "Create line(band=detail x1=\"1\" y1=\"2\" x2=\"801\" y2=\"2\" name=l_2 pen.color=\"255\" )", "l_2.X2", "801"},
    Applied{"create_rectangle", "create rectangle(band=detail x=\"1\" y=\"2\" height=\"512\" width=\"2135\" name=r_2 brush.color=\"553648127\" )",
            "r_2.Width", "2135"},
    Applied{"create_column_of_table",
            "Create column(name=fds_khmc band=detail id=3 alignment=\"0\" tabsequence=32766 x=\"1\" y=\"1\" format=\"[general]\" "
            "tag=\"&N客户\" edit.limit=50 edit.case=any )",
            "fds_khmc.Edit.Limit", "50"},
    Applied{"create_text_copy_of_escaped_parentheses",
            "create text(name=t_1_1 band=detail x=10 y=10 text=\"缴款~(通知~)\" )", "t_1_1.Text", "缴款(通知)"},
    Applied{"destroy", "destroy l_1", "l_1.Type", "!"},
    Applied{"destroy_column_object", "destroy column fdn_je", "fdn_je.X", "0"},
    Applied{"two_assignments", "t_1.x=1 t_1.y=2", "t_1.Y", "2"}),
    [](const auto &info) { return std::string(info.param.name); });

struct Refused {
    const char *name;
    const char *statement;
    const char *error;   // the whole answer; one ending in ": " is followed by the parser's message
};

class ModifyRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ModifyRefuses, WithAnErrorTextAndLeavesTheLayout)
{
    DwLayout l = noticeLayout();
    const QString before = describe(l, u"DataWindow.Syntax");
    const QString expected = QString::fromUtf8(GetParam().error);
    const QString answer = modify(l, QString::fromUtf8(GetParam().statement));
    if (expected.endsWith(u": "))
        EXPECT_TRUE(answer.startsWith(expected) && answer.size() > expected.size()) << answer.toStdString();
    else
        EXPECT_EQ(answer.toStdString(), expected.toStdString());
    EXPECT_EQ(describe(l, u"DataWindow.Syntax"), before);
}

INSTANTIATE_TEST_SUITE_P(Modify, ModifyRefuses, ::testing::Values(
    Refused{"unknown_object", "t_99.x = 5", "Line 1 Column 1: unknown object t_99"},
    Refused{"unknown_property", "t_1.nonsense = 5", "Line 1 Column 1: unknown property t_1.nonsense"},
    Refused{"line_has_no_width", "l_1.Width = '350'", "Line 1 Column 1: unknown property l_1.Width"},
    Refused{"rectangle_has_no_x2", "r_1.X2 = '5'", "Line 1 Column 1: unknown property r_1.X2"},
    Refused{"not_a_number", "t_1.x = 'abc'", "Line 1 Column 1: 'abc' is no whole number for t_1.x"},
    Refused{"bad_expression", "t_1.visible=\"1~tif(fdn_je > , 1)\"",
            "Line 1 Column 1: invalid expression for t_1.visible: "},
    Refused{"fourth_statement_fails", "t_1.x=1 l_1.x2=2 t_1.text='a' compute_9.expression='x'",
            "Line 1 Column 31: unknown object compute_9"},
    Refused{"apostrophe_in_value", "fds_fcbm.tag = '&n房'号'", "Line 1 Column 21: blank expected after the value"},
    Refused{"apostrophe_ends_value_then_garbage", "fdn_je.dbName='it's'", "Line 1 Column 19: blank expected after the value"},
    Refused{"unterminated", "t_1.text = 'abc", "Line 1 Column 12: unterminated quoted value"},
    Refused{"no_equals", "t_1.x 5", "Line 1 Column 7: '=' expected"},
    Refused{"no_value", "t_1.x =", "Line 1 Column 8: value expected"},
    Refused{"second_of_three_fails", "t_1.x=1\nt_1.y=abc t_1.width=3", "Line 2 Column 1: 'abc' is no whole number for t_1.y"},
    Refused{"type_is_read_only", "t_1.type = 'line'", "Line 1 Column 1: t_1.type cannot be changed"},
    Refused{"readonly_yes_or_no", "DataWindow.ReadOnly=maybe", "Line 1 Column 1: DataWindow.ReadOnly takes yes or no, not 'maybe'"},
    Refused{"orientation_range", "DataWindow.Print.Orientation = 3", "Line 1 Column 1: DataWindow.Print.Orientation takes 0, 1 or 2, not '3'"},
    Refused{"copies_number", "datawindow.print.copies = two", "Line 1 Column 1: 'two' is no whole number for DataWindow.print.copies"},
    Refused{"syntax_read_only", "DataWindow.Syntax = 'x'", "Line 1 Column 1: DataWindow.Syntax cannot be changed"},
    Refused{"unknown_datawindow_property", "DataWindow.Nonsense = 1", "Line 1 Column 1: unknown property DataWindow.Nonsense"},
    Refused{"select_with_separator", "DataWindow.Table.Select = 'SELECT 1; DELETE FROM tb_x'",
            "Line 1 Column 1: 数据窗口的数据源只能是一条语句，不能含有“;”"},
    Refused{"select_that_deletes", "DataWindow.Table.Select = 'DELETE FROM v_cw_jkqd'",
            "Line 1 Column 1: 数据窗口的数据源必须是 SELECT 语句"},
    Refused{"create_duplicate_name", "create text(name=t_1 band=detail text=\"x\" )", "Line 1 Column 1: an object named t_1 already exists"},
    Refused{"create_without_name", "Create text(band=detail alignment=\"2\" text=\"x\" name= )", "Line 1 Column 1: value expected"},
    Refused{"create_empty_name", "Create text(band=detail text=\"x\" name=\"\" )", "Line 1 Column 1: a new text needs a name"},
    Refused{"create_column_beyond_table", "Create column(name=sm9 band=detail id=4 x=\"1\" )",
            "Line 1 Column 1: column sm9: id 4 names no column of the table"},
    Refused{"create_unknown_kind", "create widget(name=w )", "Line 1 Column 8: unknown object kind 'widget'"},
    Refused{"create_unknown_band", "create text(name=t_5 band=trailer.3 )", "Line 1 Column 1: unknown band trailer.3"},
    Refused{"create_bad_expression", "create compute(name=c_1 band=detail expression=\"sum(\" )",
            "Line 1 Column 1: invalid expression for c_1: "},
    Refused{"create_unclosed", "create text(name=t_5 band=detail text=\"a)\"", "Line 1 Column 8: ')' expected"},
    Refused{"destroy_unknown", "destroy t_77", "Line 1 Column 1: unknown object t_77"},
    Refused{"rename_to_taken", "t_1.name = l_1", "Line 1 Column 1: an object named l_1 already exists"},
    Refused{"rename_column", "fdn_je.name = x", "Line 1 Column 1: the name of column fdn_je cannot be changed"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Modify, OperatorTextThroughTheHelperStaysOneValue)
{
    struct { const char *name; const char *typed; } cases[] = {
        {"apostrophe", "O'Brien"},
        {"an_assignment_inside", "x' t_1.x='999"},
        {"double_quote_and_tilde", "say \"hi\" ~t"},
        {"line_break", "a\nb"},
    };
    for (const auto &c : cases) {
        DwLayout l = noticeLayout();
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(modify(l, QStringLiteral("t_1.text = ") + modifyValue(typed)), "") << c.name;
        EXPECT_EQ(describe(l, u"t_1.Text"), typed) << c.name;
        EXPECT_EQ(describe(l, u"t_1.X"), "10") << c.name;
    }
}

TEST(Modify, PropertySetDirectlyTakesTheValueAsItIs)
{
    DwLayout l = noticeLayout();
    EXPECT_EQ(setProperty(l, u"t_1", u"text", "it's \"quoted\""), "");
    EXPECT_EQ(describe(l, u"t_1.text"), "it's \"quoted\"");
    EXPECT_EQ(setProperty(l, u"r_1", u"x", "40"), "");
    EXPECT_EQ(describe(l, u"r_1.x"), "40");
    EXPECT_EQ(setProperty(l, u"DataWindow", u"Detail.Height", "900"), "");
    EXPECT_EQ(describe(l, u"DataWindow.Detail.Height"), "900");
    const QString before = describe(l, u"DataWindow.Syntax");
    EXPECT_EQ(setProperty(l, u"r_1", u"x", "far"), "'far' is no whole number for r_1.x");
    EXPECT_EQ(describe(l, u"DataWindow.Syntax"), before);
}

} // namespace

namespace {

// The notice with two computed fields, the second reading the first.
DwLayout withComputes()
{
    DwLayout l = noticeLayout();
    EXPECT_EQ(modify(l, u"create compute(name=compute_1 band=detail x=10 y=300 width=200 height=60 expression=\"fdn_je * 2\" ) "
                        u"create compute(name=compute_2 band=detail x=10 y=400 width=200 height=60 expression=\"compute_1 + 1\" )"),
              QString());
    return l;
}

} // namespace

TEST(Modify, AComputedExpressionReadsOnlyWhatTheLayoutAndTheLanguageKnow)
{
    registerFunction(QStringLiteral("f_test_known"), [](const QVariantList &a) { return a.value(0); }, vq::Registration::Replace);
    const struct {
        const char *statement, *error;   // "" taken; else how the answer ends
    } cases[] = {
        {"compute_2.expression = 'fdn_je * 2 + compute_1'", ""},
        {"compute_2.expression = 'Round(FDN_JE, 2)'", ""},
        {"compute_2.expression = 'f_test_known(fdn_je)'", ""},
        {"compute_2.expression = 'fdn_xx + 1'", "compute_2.expression: unknown name fdn_xx"},
        {"compute_2.expression = 'f_nothing(1)'", "compute_2.expression: unknown function f_nothing"},
        {"compute_2.expression = 'compute_2 + 1'", "compute_2.expression: the expression refers back to compute_2"},
        {"compute_1.expression = 'compute_2 * 2'", "compute_1.expression: the expression refers back to compute_1"},
        {"compute_2.expression = 'fdn_je +'", "invalid expression for compute_2.expression: "},
        {"t_1.width = '-5'", "t_1.width cannot be below 0"},
        {"t_1.Height = '-1'", "t_1.Height cannot be below 0"},
        {"t_1.width = '0'", ""},
        {"l_1.x2 = '-5'", ""},
    };
    for (const auto &c : cases) {
        DwLayout l = withComputes();
        const QString before = describe(l, u"DataWindow.Syntax");
        const QString answer = modify(l, QString::fromUtf8(c.statement));
        const QString error = QString::fromUtf8(c.error);
        if (error.isEmpty()) {
            EXPECT_EQ(answer, QString()) << c.statement;
        } else {
            EXPECT_TRUE(answer.startsWith(u"Line 1 Column 1: ") && answer.contains(error)) << c.statement << ": " << answer.toStdString();
            EXPECT_EQ(describe(l, u"DataWindow.Syntax"), before) << c.statement;
        }
    }
}

TEST(Modify, AComputedFieldsTypeIsTheKindOfItsValue)
{
    registerFunction(QStringLiteral("f_test_known"), [](const QVariantList &a) { return a.value(0); }, vq::Registration::Replace);
    const struct {
        const char *expression, *coltype;
    } cases[] = {
        {"fdn_je * 2", "number"},
        {"compute_1 + 1", "number"},
        {"if(fdn_je > 0, 1, 0)", "number"},
        {"abs(fdn_je)", "number"},
        {"fds_khmc + '先生'", "char(255)"},
        {"if(fdn_je > 0, '欠', '清')", "char(255)"},
        {"today()", "date"},
        {"f_test_known(1)", "!"},
    };
    for (const auto &c : cases) {
        DwLayout l = withComputes();
        ASSERT_EQ(setProperty(l, u"compute_2", u"expression", QString::fromUtf8(c.expression)), QString()) << c.expression;
        EXPECT_EQ(describe(l, u"compute_2.coltype"), QString::fromUtf8(c.coltype)) << c.expression;
    }
    EXPECT_EQ(describe(withComputes(), u"fdn_je.coltype"), QStringLiteral("decimal(2)")) << "a column's own type as before";
}
