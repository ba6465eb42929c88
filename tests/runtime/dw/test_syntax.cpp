// The layout syntax text: round trip, lower-cased texts, errors with their place, and the string
// edits that the designer and the chart builder make on the text before building it again.

#include "runtime/dw/DwLayout.h"

#include <gtest/gtest.h>

using namespace vq::dw;

namespace {

// Canonical form: sections in their fixed order, keys in canonical order, name first.
const char *const everyKind =
    "datawindow(units=0 color=16777215 processing=1 print.documentname=\"收款单\" print.orientation=1 print.margin.left=110 print.paper.size=9 print.preview=no )\n"
    "header(height=140 color=536870912 )\n"
    "summary(height=80 )\n"
    "footer(height=0 )\n"
    "detail(height=76 )\n"
    "group(level=1 header.height=72 trailer.height=68 by=(\"fds_xmbm\") newpage=no )\n"
    "group(level=2 header.height=0 trailer.height=60 by=(\"fds_xmbm\", \"fds_lx\") )\n"
    "table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=fds_xmbm dbname=\"tb_x.fds_xmbm\" )\n"
    "column=(type=char(10) update=yes updatewhereclause=yes name=fds_lx dbname=\"tb_x.fds_lx\" )\n"
    "column=(type=decimal(2) update=yes updatewhereclause=yes initial=\"0\" name=fdn_je dbname=\"tb_x.fdn_je\" )\n"
    "column=(type=datetime updatewhereclause=yes name=fdt_rq dbname=\"tb_x.fdt_rq\" )\n"
    "column=(type=long updatewhereclause=yes values=\"是~t1/否~t0/\" name=fdb_bs dbname=\"tb_x.fdb_bs\" )\n"
    "retrieve=\"SELECT fds_xmbm, fds_lx, fdn_je, fdt_rq, coalesce(fdb_bs, 0) FROM tb_x WHERE fds_xmbm = :as_xmbm AND fds_lx IN ('a', 'b')\n  ORDER BY 1\" "
    "arguments=((\"as_xmbm\", string), (\"ad_rq\", datetime)) update=\"tb_x\" updatewhere=1 updatekeyinplace=yes sort=\"fds_xmbm A fdn_je D\" )\n"
    "text(name=fds_xmbm_t band=header x=10 y=8 width=300 height=56 text=\"项目~(编码~)\" alignment=2 border=0 color=0 font.face=\"宋体\" font.height=-9 font.weight=400 font.charset=134 background.mode=1 background.color=536870912 )\n"
    "column(name=fds_xmbm band=detail id=1 x=10 y=4 width=300 height=64 format=\"[general]\" alignment=0 border=0 color=0 tag=\"&N项目\" visible=\"1~tif~(fdb_bs = 1, 0, 1~)\" protect=0 tabsequence=10 font.face=\"宋体\" font.height=-9 edit.autoselect=yes edit.limit=20 edit.required=yes )\n"
    "column(name=fds_lx band=detail id=2 x=320 y=4 width=200 height=64 tabsequence=20 values=\"甲类~t1/乙类~t2/\" ddlb.allowedit=no ddlb.limit=0 )\n"
    "column(name=fdn_je band=detail id=3 x=530 y=4 width=200 height=64 format=\"###,##0.00\" alignment=1 tabsequence=30 editmask.mask=\"###,##0.00\" editmask.spin=no )\n"
    "column(name=fdt_rq band=detail id=4 x=740 y=4 width=300 height=64 tabsequence=40 dddw.datacolumn=fdt_rq dddw.displaycolumn=fds_mc dddw.lines=8 dddw.name=\"ddw_rq\" )\n"
    "column(name=fdb_bs band=detail id=5 x=1050 y=4 width=80 height=64 tabsequence=50 checkbox.off=\"0\" checkbox.on=\"1\" checkbox.text=\"\" )\n"
    "column(name=fdb_bs_r band=detail id=5 x=1140 y=4 width=180 height=64 values=\"是~t1/否~t0/\" radiobuttons.columns=2 )\n"
    "compute(name=c_sum band=trailer.1 x=530 y=4 width=200 height=60 expression=\"sum~(fdn_je for group 1~)\" format=\"#,##0.00\" alignment=1 )\n"
    "compute(name=c_total band=summary x=530 y=8 width=200 height=60 expression=\"sum~(fdn_je for all~)\" )\n"
    "line(name=l_1 band=header x1=0 y1=136 x2=1400 y2=136 pen.style=0 pen.width=5 pen.color=0 )\n"
    "rectangle(name=r_1 band=detail x=0 y=0 width=1400 height=76 visible=0 pen.color=255 brush.hatch=7 brush.color=553648127 )\n"
    "bitmap(name=p_logo band=header x=1200 y=4 width=180 height=120 filename=\"bmp\\logo.bmp\" )\n"
    "htmltable(border=1 )\n";

DwLayout parsed(const QString &text)
{
    QString error;
    auto l = parseSyntax(text, &error);
    EXPECT_TRUE(l.has_value()) << error.toStdString();
    return l.value_or(DwLayout());
}

} // namespace

TEST(Syntax, EveryKindRoundTripsUnchanged)
{
    const QString text = QString::fromUtf8(everyKind);
    const DwLayout l = parsed(text);
    EXPECT_EQ(printSyntax(l).toStdString(), text.toStdString());

    ASSERT_EQ(l.columns.size(), 5u);
    EXPECT_EQ(l.columnName(3), "fdn_je");
    EXPECT_EQ(l.columnType(3)->type, ColType::Decimal);
    EXPECT_EQ(l.columnType(3)->size, 2);
    EXPECT_EQ(l.groups.size(), 2u);
    EXPECT_EQ(listItems(l.groups[1].value(u"by")), (QStringList{"fds_xmbm", "fds_lx"}));
    ASSERT_EQ(l.arguments().size(), 2u);
    EXPECT_EQ(l.arguments()[1].name, "ad_rq");
    EXPECT_EQ(l.arguments()[1].type, "datetime");
    EXPECT_TRUE(l.table.value(u"retrieve").contains("IN ('a', 'b')\n  ORDER BY 1"));
    EXPECT_EQ(l.findObject(u"FDS_XMBM_T")->props.value(u"text"), "项目(编码)");
    EXPECT_EQ(l.findObject(u"fds_xmbm")->props.value(u"visible"), "1\tif(fdb_bs = 1, 0, 1)");
    EXPECT_EQ(l.columns[4].value(u"values"), "是\t1/否\t0/");
    EXPECT_EQ(l.objects.size(), 12u);
}

TEST(Syntax, StoredDataRowsRoundTripWithNullsAndEscapes)
{
    const QString text = QString::fromUtf8(
        "datawindow(units=0 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=76 )\n"
        "table(column=(type=char(10) name=code dbname=\"code\" )\ncolumn=(type=char(30) name=text dbname=\"text\" )\n"
        "column=(type=decimal(2) name=amount dbname=\"amount\" )\n)\n"
        "data((\"01\", \"水费~(月~)\", \"1.50\")\n(\"02\", \"say ~\"hi~\" ~~\", null)\n(\"\", \"\", \"0\"))\n"
        "htmltable(border=1 )\n");
    const DwLayout l = parsed(text);
    EXPECT_EQ(printSyntax(l).toStdString(), text.toStdString());
    ASSERT_EQ(l.data.size(), 3u);
    EXPECT_EQ(l.data[0][1].value_or("?"), QString::fromUtf8("水费(月)"));
    EXPECT_EQ(l.data[1][1].value_or("?"), "say \"hi\" ~");
    EXPECT_FALSE(l.data[1][2].has_value());
    ASSERT_TRUE(l.data[2][0].has_value());   // an empty text is no null
    EXPECT_TRUE(l.data[2][0]->isEmpty());

    // Written freely: bare values, commas optional, any case.
    const DwLayout loose = parsed(QString::fromUtf8(
        "table(column=(type=char(10) name=code dbname=\"code\" ) column=(type=char(30) name=text dbname=\"text\" )\n"
        "column=(type=decimal(2) name=amount dbname=\"amount\" ) )\n"
        "DATA( (01 \"水费(月)\" 1.50) (\"02\", \"say ~\"hi~\" ~~\", NULL) (\"\" \"\" 0) )"));
    EXPECT_EQ(loose.data, l.data);
    EXPECT_TRUE(parsed(QStringLiteral("table(column=(type=char(1) name=a dbname=\"a\" ) )")).data.empty());
}

TEST(Syntax, LowerCasedTextStillParsesToTheLowerCasedLayout)
{
    const QString lower = QString::fromUtf8(everyKind).toLower();
    const DwLayout l = parsed(lower);
    EXPECT_EQ(printSyntax(l).toStdString(), lower.toStdString());
    EXPECT_EQ(l.columnIndex(u"FDN_JE"), 3);
    EXPECT_EQ(l.table.value(u"retrieve").left(6), "select");
}

TEST(Syntax, WrittenFreelyPrintsCanonicallyAndStably)
{
    // Name last, blanks around '=', CR LF, plain parentheses and a literal tab inside quotes,
    // upper-case keys: what hand-written and spliced texts look like.
    const QString loose = QString::fromUtf8(
        "DataWindow( Units = 0 )\r\n"
        "table(  column=(type=char(50) updatewhereclause=yes name=col1T1 dbname=\"col1T1\" )retrieve=\"select 1\" )\r\n"
        "text(band=detail alignment=\"0\" text=\"Col(1)\"  Name=Col1T1_t visible=\"1\t0\" X=\"50\" )\r\n");
    const DwLayout l = parsed(loose);
    const QString once = printSyntax(l);
    EXPECT_EQ(once.toStdString(),
              "datawindow(units=0 )\nheader()\nsummary()\nfooter()\ndetail()\n"
              "table(column=(type=char(50) updatewhereclause=yes name=col1T1 dbname=\"col1T1\" )\nretrieve=\"select 1\" )\n"
              "text(name=Col1T1_t band=detail x=50 text=\"Col~(1~)\" alignment=0 visible=\"1~t0\" )\n"
              "htmltable(border=1 )\n");
    EXPECT_EQ(printSyntax(parsed(once)), once);
    EXPECT_EQ(parsed(once), l);
}

TEST(Syntax, EscapedAndPlainParenthesesReadTheSame)
{
    const DwLayout a = parsed("compute(name=c band=detail expression=\"sum~(x for all~)\" )");
    const DwLayout b = parsed("compute(name=c band=detail expression=\"sum(x for all)\" )");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.objects[0].props.value(u"expression"), "sum(x for all)");
}

TEST(Syntax, QuotesAndTildesSurviveEscaping)
{
    DwLayout l;
    DwObject t;
    t.kind = "text";
    t.props.set("name", "t_1");
    t.props.set("text", "say \"hi\" ~ (now)\r\nnext");
    l.objects.push_back(t);
    l.table.set("retrieve", "select \"a\" from t where x ~ 'y(z)'");
    const QString text = printSyntax(l);
    EXPECT_TRUE(text.contains("text=\"say ~\"hi~\" ~~ ~(now~)~r~nnext\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("retrieve=\"select ~\"a~\" from t where x ~~ 'y(z)'\"")) << text.toStdString();
    EXPECT_EQ(parsed(text), l);
}

struct BadText {
    const char *name;
    const char *text;
    const char *where;   // "line L, column C"
    const char *what;
};

class SyntaxErrors : public ::testing::TestWithParam<BadText> {};

TEST_P(SyntaxErrors, AreReportedWithTheirPlace)
{
    QString error;
    EXPECT_FALSE(parseSyntax(QString::fromUtf8(GetParam().text), &error).has_value());
    EXPECT_TRUE(error.startsWith(QString::fromLatin1(GetParam().where))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLatin1(GetParam().what))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Syntax, SyntaxErrors, ::testing::Values(
    BadText{"unknown_section", "datawindow()\nwidget(name=w )", "line 2, column 1", "unknown section 'widget'"},
    BadText{"missing_equals", "text(name t_1 )", "line 1, column 11", "'=' expected"},
    BadText{"unterminated_quote", "header(height=10 )\ntext(name=t_1 text=\"abc )", "line 2, column 20", "unterminated"},
    BadText{"missing_close", "text(name=t_1 x=1", "line 1, column 18", "')' expected"},
    BadText{"unknown_type", "table(column=(type=money name=a dbname=\"t.a\" ) )", "line 1, column 15", "unknown column type 'money'"},
    BadText{"column_id_out_of_range", "table(column=(type=long name=a dbname=\"t.a\" ) )\ncolumn(name=b id=2 )",
            "line 2, column 1", "id 2 names no column"},
    BadText{"twice", "detail(height=1 )\ndetail(height=2 )", "line 2, column 1", "detail given twice"},
    BadText{"unbalanced_bare", "table(column=(type=char(30 name=a dbname=\"t.a\" ) )", "line 1, column 20", "unbalanced"},
    BadText{"data_row_short", "table(column=(type=long name=a dbname=\"a\" ) column=(type=long name=b dbname=\"b\" ) )\ndata((1, 2)\n(3))",
            "line 3, column 1", "data row 2 has 1 values, the table 2 columns"},
    BadText{"data_value_list", "table(column=(type=long name=a dbname=\"a\" ) )\ndata(((1)))", "line 2, column 7", "cannot be a list"},
    BadText{"data_without_row", "table(column=(type=long name=a dbname=\"a\" ) )\ndata(1)", "line 2, column 6", "'(' expected"},
    BadText{"data_twice", "data()\ndata()", "line 2, column 1", "data given twice"},
    BadText{"list_nested_too_deep", "table(arguments=((((((((((((((((((((((((((((((((((((((((\"a\")))))))))))))))))))))))))))))))))))))))) )",
            "line 1, column 49", "list nested more than 32 deep"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the string edits made on the text -------------------------------------------------------

namespace {

const char *const notice =
    "datawindow(units=0 processing=0 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=1200 )\n"
    "table(column=(type=char(20) updatewhereclause=yes name=fds_fcbm dbname=\"v_cw_jkqd.fds_fcbm\" )\n"
    "column=(type=decimal(2) updatewhereclause=yes name=fdn_je dbname=\"v_cw_jkqd.fdn_je\" )\n"
    "retrieve=\"SELECT v_cw_jkqd.fds_fcbm, (select max(x) from t) as m, v_cw_jkqd.fdn_je FROM v_cw_jkqd\" )\n"
    "rectangle(name=r_1 band=detail x=0 y=0 width=10 height=10 pen.color=0 )\n"
    "text(name=t_1 band=detail x=10 y=10 text=\"缴款~(通知~)\" )\n"
    "column(name=fds_fcbm band=detail id=1 x=10 y=80 )\n"
    "text(name=t_3 band=detail x=400 y=10 text=\"合计\" )\n"
    "column(name=fdn_je band=detail id=2 x=400 y=80 format=\"##########0.00\" )\n"
    "htmltable(border=1 )\n";

} // namespace

TEST(SyntaxEdits, AddedColumnBeforeRetrieveAndObjectBeforeHtmltable)
{
    QString s = QString::fromUtf8(notice).toLower();
    // The table entry goes right before "retrieve=", the select item before the outer FROM
    // (the sub-select's from is passed over), the control before "htmltable".
    s.insert(s.indexOf("retrieve="), "column=(type=char(20) updatewhereclause=yes name=sm1 dbname=\"v_cw_jkqd.sm1\" )\r\n");
    const qsizetype outerFrom = s.indexOf(" from v_cw_jkqd");
    s.insert(outerFrom, ",v_cw_jkqd.sm1 \r\n");
    s.insert(s.indexOf("htmltable"),
             "column(name=sm1 moveable=1 resizeable=1 band=detail id=3 x=\"100\" y=\"200\" height=\"76\" width=\"302\" "
             "format=\"[general]\" tag=\"&N备注\" edit.focusrectangle=no edit.limit=0 tabsequence=20 )");

    const DwLayout l = parsed(s);
    ASSERT_EQ(l.columns.size(), 3u);
    EXPECT_EQ(l.columnName(3), "sm1");
    EXPECT_EQ(l.columns[2].value(u"dbname"), "v_cw_jkqd.sm1");
    EXPECT_TRUE(l.table.value(u"retrieve").contains(",v_cw_jkqd.sm1 \r\n from v_cw_jkqd"));
    const DwObject *c = l.columnObject(3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "sm1");
    EXPECT_EQ(c->props.value(u"tag"), "&N备注");
    EXPECT_EQ(&l.objects.back(), c);
}

TEST(SyntaxEdits, CutObjectEndsAtTheNextObjectKeyword)
{
    const DwLayout before = parsed(QString::fromUtf8(notice));
    QString s = printSyntax(before);
    // The object's text runs from "text(name=t_1 " to the nearest object keyword after it.
    const qsizetype head = s.indexOf("text(name=t_1 ");
    ASSERT_GE(head, 0);
    const QString rest = s.mid(head + 14);
    qsizetype end = -1;
    for (const char *kw : {"column(", "compute(", "text(", "line(", "rectangle(", "htmltable("}) {
        const qsizetype at = rest.indexOf(QLatin1String(kw));
        if (at >= 0 && (end < 0 || at < end))
            end = at;
    }
    ASSERT_GE(end, 0);
    s = s.left(head) + rest.mid(end);

    const DwLayout after = parsed(s);
    EXPECT_EQ(after.findObject(u"t_1"), nullptr);
    ASSERT_EQ(after.objects.size(), before.objects.size() - 1);
    DwLayout expected = before;
    expected.objects.erase(expected.objects.begin() + 1);
    EXPECT_EQ(after, expected);
}

TEST(SyntaxEdits, ObjectTextBetweenItsOpeningAndFirstCloseIsTheWholeDefinition)
{
    const DwLayout l = parsed(QString::fromUtf8(notice));
    const QString s = printSyntax(l);
    for (const char *name : {"t_3", "r_1"}) {
        const qsizetype at = s.indexOf(QString::fromLatin1(name) + u' ');
        const qsizetype open = s.lastIndexOf(u'(', at);
        const qsizetype close = s.indexOf(u')', at);
        const qsizetype kindAt = s.lastIndexOf(u'\n', open) + 1;
        const QString copy = s.mid(kindAt, open - kindAt) + s.mid(open, at - open) + name + "_1" +
                             s.mid(at + qsizetype(strlen(name)), close - at - qsizetype(strlen(name)) + 1);
        const DwLayout one = parsed(copy);
        ASSERT_EQ(one.objects.size(), 1u) << copy.toStdString();
        DwObject expected = *l.findObject(QString::fromLatin1(name));
        expected.props.set("name", QString::fromLatin1(name) + "_1");
        EXPECT_EQ(one.objects[0], expected);
    }
}

TEST(SyntaxEdits, GridSplicedBetweenRetrieveFromAndHtmltable)
{
    const QString base = QString::fromUtf8(
        "datawindow(units=0 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=400 )\n"
        "table(column=(type=char(10) name=a dbname=\"a\" )\nretrieve=\"SELECT 'x' as a FROM tb_gy_xtcsb\" )\n"
        "text(name=curcol band=detail text=\"0\" )\ntext(name=currow band=detail text=\"0\" )\n"
        "column(name=a band=detail id=1 )\nhtmltable(border=1 )\n");
    const QString tab = "\t";
    const QString decl = "\r\ncolumn=(type=char(50) updatewhereclause=yes name=col1T1 dbname=\"col1T1\" )";
    const QString item = "\r\n,convert(varchar,'') as col1T1";
    const QString objs = "\r\ntext(band=detail alignment=\"0\" text=\"Col1T1:\" border=\"0\" color=\"0\" x=\"50\" y=\"50\" height=\"100\" width=\"220\"  name=Col1T1_t visible=\"1" + tab +
                         "0\"  resizeable=0  moveable=0  font.face=\"宋体\" font.height=\"-9\" font.weight=\"400\"  font.family=\"0\" font.pitch=\"2\" font.charset=\"134\" background.mode=\"2\" background.color=\"16777215\" )"
                         "\r\ncolumn(band=detail id=2 alignment=\"2\" tabsequence=0 border=\"2\" color=\"0\" x=\"50\" y=\"50\" height=\"100\" width=\"220\" format=\"[general]\"  name=col1T1 resizeable=0  moveable=0 edit.limit=50 edit.case=any edit.focusrectangle=no edit.autoselect=yes edit.autohscroll=yes  font.face=\"宋体\" font.height=\"-9\" font.weight=\"400\"  font.family=\"2\" font.pitch=\"2\" font.charset=\"134\" background.mode=\"1\" background.color=\"536870912\" )";
    const QString src = printSyntax(parsed(base));
    const qsizetype r = src.indexOf("retrieve=");
    const qsizetype f = src.indexOf("FROM", r);
    const qsizetype h = src.indexOf("htmltable(border", f);
    ASSERT_TRUE(r >= 0 && f >= 0 && h >= 0);
    const QString spliced = src.left(r) + decl + src.mid(r, f - r) + item + " " + src.mid(f, h - f) + objs + src.mid(h);

    const DwLayout l = parsed(spliced);
    ASSERT_EQ(l.columns.size(), 2u);
    EXPECT_EQ(l.columnName(2), "col1T1");
    EXPECT_TRUE(l.table.value(u"retrieve").contains(",convert(varchar,'') as col1T1 FROM"));
    EXPECT_EQ(l.findObject(u"col1t1_t")->props.value(u"visible"), "1\t0");
    EXPECT_EQ(l.findObject(u"col1T1")->props.number(u"id"), 2);
    EXPECT_EQ(l.objects.size(), 5u);
}

TEST(SyntaxBounds, ThousandsOfNestedListsAreRefusedWithTheirPlace)
{
    const int deep = 100000;
    const QString text = "table(arguments=" + QString(deep, u'(') + "\"a\"" + QString(deep, u')') + " )";
    QString error;
    EXPECT_FALSE(parseSyntax(text, &error).has_value());
    EXPECT_EQ(error.toStdString(), "line 1, column 49: list nested more than 32 deep");
}

// A label may hold a slash, written "~/" in the code table ("Letter 8 1~/2 x 11 in~t1/").
TEST(CodeTable, ASlashInALabelIsWrittenWithATilde)
{
    const std::vector<vq::dw::CodeEntry> t = vq::dw::parseCodeTable(QStringLiteral("Letter 8 1~/2 x 11 in\t1/A4\t9//B5\t13"));
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].display, QStringLiteral("Letter 8 1/2 x 11 in"));
    EXPECT_EQ(t[0].code, QStringLiteral("1"));
    EXPECT_EQ(t[1].display, QStringLiteral("A4"));
    EXPECT_EQ(t[2].code, QStringLiteral("13"));
}

namespace {

// A property read as a number: the whole value, or what stands before a tab, read as a whole
// number; anything else gives the default.
TEST(PropertyNumbers, AreTheValueReadAsAWholeNumberOrTheDefault)
{
    const struct {
        const char16_t *value;
        int expected;
    } cases[] = {
        {u"76", 76},          {u"0", 0},           {u"-9", -9},           {u"007", 7},
        {u"-0", 0},           {u"+5", 5},          {u" 12 ", 12},         {u"12\tif(a = 1, 2, 3)", 12},
        {u"999999999", 999999999}, {u"2147483647", 2147483647}, {u"-2147483648", -2147483647 - 1},
        {u"2147483648", -1},  {u"-", -1},          {u"", -1},             {u"12a", -1},
        {u"1.5", -1},         {u"--1", -1},        {u"１２", -1},         {u"1 2", -1},
    };
    for (const auto &c : cases) {
        PropertyMap p;
        p.set(QStringLiteral("height"), QString::fromUtf16(c.value));
        EXPECT_EQ(p.number(u"height", -1), c.expected) << QString::fromUtf16(c.value).toStdString();
    }
    EXPECT_EQ(PropertyMap().number(u"height", 4), 4) << "absent";
}

} // namespace

// Two layouts of one shape read apart share what they have alike; a change made afterwards to
// either stays its own, and what differed is left as it was.
TEST(SharedParts, EqualObjectsAndColumnsShareAndStayIndependent)
{
    DwLayout a = parsed(QString::fromUtf8(everyKind));
    const DwLayout b = parsed(QString::fromUtf8(everyKind).replace(QStringLiteral("text=\"项目~(编码~)\""),
                                                                  QStringLiteral("text=\"项目\"")));
    const DwLayout before = a;
    ASSERT_NE(a.objects[0], b.objects[0]);
    a.shareEqualParts(b);
    EXPECT_EQ(a, before) << "sharing changes no content";
    EXPECT_NE(a.objects[0], b.objects[0]);
    EXPECT_EQ(a.objects[0].props.value(u"text"), QStringLiteral("项目(编码)"));
    for (size_t i = 1; i < a.objects.size(); ++i)
        EXPECT_EQ(a.objects[i], b.objects[i]) << i;

    a.objects[1].props.set(QStringLiteral("x"), QStringLiteral("99"));
    a.columns[0].set(QStringLiteral("dbname"), QStringLiteral("tb_y.fds_xmbm"));
    EXPECT_EQ(b.objects[1].props.value(u"x"), QStringLiteral("10"));
    EXPECT_EQ(b.columns[0].value(u"dbname"), QStringLiteral("tb_x.fds_xmbm"));
    EXPECT_NE(a.objects[1], b.objects[1]);
    EXPECT_EQ(a.objects[2], b.objects[2]);

    // A shorter layout shares its places that agree; nothing beyond them is touched.
    DwLayout shorter = parsed(QString::fromUtf8(everyKind));
    shorter.objects.resize(2);
    shorter.shareEqualParts(b);
    EXPECT_EQ(shorter.objects.size(), 2u);
    EXPECT_EQ(shorter.objects[1], b.objects[1]);
}
