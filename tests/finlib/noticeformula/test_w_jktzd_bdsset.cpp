// The notice formula editor opened from the designer's "…" on a computed field: its field list,
// the translation between the layout's names and the readable ones, the keypad and the lists'
// double-clicks, the check, the name edit, "确定" and "关闭", and the function help.

#include "finlib/DesignerLayout.h"

#include "finlib/noticeformula/w_jktzd_bdsset.h"
#include "finlib/noticeformula/w_jktzd_hssm.h"
#include "fun/globals.h"
#include "runtime/ui/Controls.h"
#include "support/PdfText.h"

#include <QDir>

#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

// The row of a list whose column reads the value, blanks aside; 0 when none does.
int listRow(ui::DwControl *list, const QString &column, const QString &value)
{
    for (int r = 1; r <= list->rowCount(); ++r)
        if (list->getItemString(r, column).trimmed() == value)
            return r;
    return 0;
}

class FormulaDb : public DesignerLayoutDb {
protected:
    void SetUp() override
    {
        DesignerLayoutDb::SetUp();
        // A second metered item read on the same meter.
        execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_scbs) values "
                "('801002003', '备用电费', '走表类', '电表', 0)");
    }

    // The designer's test notice with every letter of the metered item, a periodic item's C
    // column, the second item on the same meter, and computed fields of widths 0 and 1.
    static QString notice()
    {
        QString text = layout();
        QString columns, select;
        for (const char *c : {"B801002002", "C801002002", "D801002002", "F801002002", "G801002002", "H801002002", "C801001001",
                              "A801002003"}) {
            columns += QStringLiteral("column=(type=decimal(2) updatewhereclause=yes name=%1 dbname=\"v_cw_jkqd.%1\" )\n").arg(QString::fromLatin1(c));
            select += QStringLiteral(" ,v_cw_jkqd.") + QString::fromLatin1(c);
        }
        text.insert(text.indexOf(QStringLiteral("retrieve=\"")), columns);
        text.insert(text.indexOf(QStringLiteral(" FROM v_cw_jkqd")), select);
        const QString computes = QStringLiteral(
            "compute(name=compute_w0 band=detail x=2200 y=700 width=0 height=60 expression=\"1\" tag=\"&n零宽\" )\n"
            "compute(name=compute_w1 band=detail x=2200 y=800 width=1 height=60 expression=\"1\" tag=\"&N一宽\" )\n"
            "compute(name=compute_v band=detail x=2200 y=900 width=300 height=60 expression=\"2\" tag=\"&v1&nSum合计\" )\n");
        text.insert(text.indexOf(QStringLiteral("htmltable(")), computes);
        return text;
    }

    // The designer on that notice with compute_1 picked (its expression set first when given),
    // then "…": the script drives the editor, which is closed with "关闭(&C)" if it is still open.
    w_jktzd *withEditor(const std::function<void(w_jktzd_bdsset *)> &script, const QString &expression = QString())
    {
        w_jktzd *w = designerOn(notice());
        if (!w)
            return nullptr;
        if (!expression.isNull()) {
            EXPECT_EQ(w->dw_1->setObjectProperty(QStringLiteral("compute_1"), QStringLiteral("expression"), expression), 1);
        }
        pick(w, QStringLiteral("compute_1"));
        bool ran = false;
        responder.onWindow(QStringLiteral("w_jktzd_bdsset"), [&](ui::Window *x) {
            ran = true;
            auto *e = qobject_cast<w_jktzd_bdsset *>(x);
            ASSERT_TRUE(e);
            script(e);
            if (e->isOpen())
                click(e, QStringLiteral("cb_2"));
        });
        EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_TRUE(ran) << "the editor opened";
        return w;
    }

    static QStringList listRows(w_jktzd_bdsset *e)
    {
        QStringList out;
        for (int r = 1; r <= e->dw_1->rowCount(); ++r)
            out << e->dw_1->getItemString(r, QStringLiteral("fds_zde")).trimmed() + u'|' + e->dw_1->getItemString(r, QStringLiteral("fds_zdc"));
        return out;
    }
    QString expressionOf(w_jktzd *w) const { return w->dw_1->describe(QStringLiteral("compute_1.expression")); }
};

// ---- the field list and the translation -------------------------------------------------------

TEST_F(FormulaDb, FieldListOffersEachNamedFieldUnderOneNameOfItsOwn)
{
    withEditor([](w_jktzd_bdsset *e) {
        const QStringList rows = listRows(e);
        const QStringList listed = {
            "compute_1|小计", "compute_w1|一宽", "compute_v|sum合计",
            "A801001001|物业费金额", "E801001001|物业费", "X801001001|物业费·X801001001", "C801001001|物业费终止读数",
            "A801002002|电表金额", "B801002002|电表起始读数", "C801002002|电表终止读数", "D801002002|电表用量", "E801002002|电表",
            "F801002002|电表单价", "G801002002|电表公摊量", "H801002002|电表抄表日期", "A801002003|电表金额·A801002003",
            "A999999999|金额", "fds_xmmc|项目名称", "fds_yf|收费月份"};
        for (const QString &r : listed)
            EXPECT_TRUE(rows.contains(r)) << r.toStdString();
        for (const char *absent : {"compute_w0", "compute_2", "E999999999", "sm1", "sm2", "tt"})
            EXPECT_FALSE(std::any_of(rows.begin(), rows.end(), [absent](const QString &r) { return r.startsWith(QString::fromLatin1(absent) + u'|'); }))
                << absent;
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.last(), QStringLiteral("fds_yf|缴款月份"));
        QStringList captions;
        for (int i = 0; i + 1 < rows.size(); ++i)
            captions << rows[i].section(u'|', 1);
        QStringList sorted = captions;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(captions, sorted) << "by caption, the month last";
        QStringList unique = captions;
        unique.removeDuplicates();
        EXPECT_EQ(unique.size(), captions.size()) << "no two fields read alike";
        EXPECT_EQ(e->dw_2->rowCount(), 4) << "the shipped functions";
        EXPECT_EQ(e->windowTitle(), QStringLiteral("编辑表达式"));
        EXPECT_FALSE(e->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "no close box";
    });
}

TEST_F(FormulaDb, TheLayoutsFormulaReadsInDisplayNamesAndGoesBackUnchanged)
{
    const QString stored = QStringLiteral("if(a801001001>100,a801001001*0.05,0)+c801002002-b801002002+compute_w1*2");
    QString shown;
    w_jktzd *w = withEditor([&](w_jktzd_bdsset *e) {
        EXPECT_EQ(e->sle_1->text(), QStringLiteral("小计"));
        EXPECT_EQ(e->sle_2->text(), stored);
        shown = e->sle_3->text();
        EXPECT_EQ(shown, QStringLiteral("如果(物业费金额>100,物业费金额*0.05,0)+电表终止读数-电表起始读数+一宽*2"));
        grab(e, QStringLiteral("jktzd_bdsset.png"));
        click(e, QStringLiteral("cb_1"));
        EXPECT_FALSE(e->isOpen());
    }, stored);
    ASSERT_TRUE(w);
    const QString back = QStringLiteral("if(A801001001>100,A801001001*0.05,0)+C801002002-B801002002+compute_w1*2");
    EXPECT_EQ(expressionOf(w), back);
    EXPECT_EQ(w->sle_bds->text(), back);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("compute_1.format")), QStringLiteral("0.00"));
    EXPECT_EQ(w->sle_4->text(), QStringLiteral("小计"));
}

TEST_F(FormulaDb, AnUnchangedFormulaConfirmedKeepsEachOfItsFields)
{
    const QString stored = QStringLiteral("A801002003+A801002002+E801001001+X801001001");
    w_jktzd *w = withEditor([](w_jktzd_bdsset *e) {
        EXPECT_EQ(e->sle_3->text(), QStringLiteral("电表金额·A801002003+电表金额+物业费+物业费·X801001001"));
        click(e, QStringLiteral("cb_1"));
    }, stored);
    ASSERT_TRUE(w);
    EXPECT_EQ(expressionOf(w), stored);
}

TEST_F(FormulaDb, TokensTranslateByNumberFeeColumnCatalogueTagAndIf)
{
    withEditor([](w_jktzd_bdsset *e) {
        const struct {
            const char *layout, *shown;
        } cases[] = {
            {"", ""},
            {" A801001001 ", "物业费金额"},
            {"A801001001 + 1", "物业费金额 + 1"},
            {"e801001001", "物业费"},
            {"A801001001+E801001001", "物业费金额+物业费"},
            {"a801001001*100+0.05", "物业费金额*100+0.05"},
            {"a999999999", "金额"},
            {"e999999999+1", "e999999999+1"},   // nothing to show: the layout's name stays
            {"IF(x>1,2,3)", "如果(x>1,2,3)"},
            {"iF(x>1,2,3)", "如果(x>1,2,3)"},
            {"abc", "abc"},
            {"a801001001^2", "a801001001^2"},
            {"compute_v*fds_xmmc", "sum合计*项目名称"},
            {"fds_fjh", "房号"},
        };
        for (const auto &c : cases)
            EXPECT_EQ(e->wf_jsbds(QString::fromUtf8(c.layout)), QString::fromUtf8(c.shown)) << c.layout;
        EXPECT_EQ(e->wf_jsbds(QString()), QString());
    });
}

// ---- the text routines --------------------------------------------------------------------------

TEST(FormulaText, ReplaceTakesWholeNamesOnlyAndGoesOnBehindWhatItPut)
{
    const struct {
        const char *text, *name, *rep, *result;
    } cases[] = {
        {"物业费金额+物业费", "物业费", "x", "物业费金额+x"},
        {"(物业费)", "物业费", "x", "(x)"},
        {"物业费 +1", "物业费", "x", "x +1"},
        {"物业费 金额", "物业费", "x", "物业费 金额"},
        {"(a)物业费", "物业费", "x", "(a)物业费"},
        {"物业费,物业费^2", "物业费", "x", "x,x^2"},
        {"如果(缴款月份='12',1,0)", "如果", "if", "if(缴款月份='12',1,0)"},
        {"合计+合计", "合计", "合计", "合计+合计"},   // a name that replaces itself ends
        {"物业费", "", "x", ""},
        {"", "物业费", "x", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(w_jktzd_bdsset::wf_replace(QString::fromUtf8(c.text), QString::fromUtf8(c.name), QString::fromUtf8(c.rep)),
                  QString::fromUtf8(c.result))
            << c.text;
}

TEST(FormulaText, DelcharGetcolCutAtTheirOwnRules)
{
    EXPECT_EQ(w_jktzd_bdsset::wf_delchar(QStringLiteral("a b  c"), QStringLiteral(" ")), QStringLiteral("abc"));
    EXPECT_EQ(w_jktzd_bdsset::wf_delchar(QStringLiteral("aabb"), QStringLiteral("ab")), QString());
    EXPECT_EQ(w_jktzd_bdsset::wf_delchar(QStringLiteral("ab"), QString()), QString());
    const struct {
        const char *text, *name;
    } cols[] = {{"水费金额+1", "水费金额"}, {"+1", ""}, {" 水费", ""}, {"水费", "水费"}, {"a'b", "a"}, {"x,y", "x"}};
    for (const auto &c : cols)
        EXPECT_EQ(w_jktzd_bdsset::wf_getcol(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
}

TEST(FormulaText, ChecksOfOperatorsAndDecimalPointsTellTheFirstFault)
{
    const struct {
        const char *formula, *message;   // null: passes
    } cases[] = {
        {"1.5", nullptr},
        {"1.5+2.5+3.5", nullptr},
        {"3*", "运算符*不应出现在公式最后!"},
        {"a>=", "运算符=不应出现在公式最后!"},
        {"5.", "运算符.不应出现在公式最后!"},
        {".5", "小数点前应是数字!"},
        {"1.5+2.+3", "小数点后应是数字!"},
        {"1.2.3", "错误的表达式：\r\n.2."},
        {"1.5+.5", "小数点前应是数字!"},
        {"1.5>2.5", nullptr},
    };
    w_jktzd_bdsset e;
    for (const auto &c : cases) {
        Responder responder;
        if (c.message)
            responder.answer(1);
        EXPECT_EQ(e.wf_xsd(QString::fromUtf8(c.formula)), c.message ? -1 : 1) << c.formula;
        if (!c.message) {
            EXPECT_TRUE(responder.messages().isEmpty()) << c.formula;
            continue;
        }
        ASSERT_EQ(responder.messages().size(), 1) << c.formula;
        const DialogCall &m = responder.messages().first();
        EXPECT_EQ(m.text, QString::fromUtf8(c.message));
        EXPECT_EQ(m.title, QStringLiteral("公式检测结果"));
        EXPECT_EQ(m.icon, ui::Icon::StopSign);
    }
}

// ---- keys and lists -----------------------------------------------------------------------------

TEST_F(FormulaDb, KeysAppendWhereTheirTokenMayFollowAndElseBeep)
{
    withEditor([this](w_jktzd_bdsset *e) {
        const struct {
            const char *formula, *names;        // sle_3 and sle_2 before
            std::vector<const char *> keys;
            const char *formulaAfter, *namesAfter, *added;
            int beeps;
        } cases[] = {
            {"", "", {"cb_26"}, "如果", "", "如果", 0},
            {"  ", "", {"cb_26"}, "如果", "", "如果", 0},
            {"1,", "", {"cb_26"}, "1, 如果", "", "如果", 0},
            {"1", "", {"cb_26"}, "1", "", "", 1},
            {"6", "", {"cb_24"}, "6.", "", ".", 0},
            {"", "", {"cb_24"}, "", "", "", 1},
            {"6.", "", {"cb_24"}, "6.", "", "", 1},
            {"a)", "", {"cb_25"}, "a) ,", "", ",", 0},
            {"a^", "", {"cb_25"}, "a^", "", "", 1},
            {"a=", "", {"cb_25"}, "a=", "", "", 1},
            {"", "", {"cb_25"}, "", "", "", 1},
            {"a", "", {"cb_23", "cb_22"}, "a < =", "", "=", 0},
            {"a<", "", {"cb_23"}, "a<", "", "", 1},
            {"a>", "", {"cb_23"}, "a> <", "", "<", 0},
            {"a=", "", {"cb_21"}, "a=", "", "", 1},
            {"a=", "", {"cb_22"}, "a= =", "", "=", 0},
            {"", "", {"cb_8", "cb_13", "cb_9"}, "(2", "(", "2", 1},
            {"12", "", {"cb_8"}, "(", "(", "(", 0},
            {"(a", "(a", {"cb_9"}, "(a)", "(a)", ")", 0},
            {"(a)", "(a)", {"cb_8"}, "(a)", "(a)", "", 1},
            {"", "", {"cb_18"}, "7", "", "7", 0},
            {"12+", "", {"cb_18"}, "12+7", "", "7", 0},
            {"16", "", {"cb_18"}, "167", "", "7", 0},
            {"12+ ", "", {"cb_18"}, "12+7", "", "7", 0},
            {"a)", "", {"cb_18"}, "a)", "", "", 1},
            {"a,", "", {"cb_18"}, "a,", "", "", 1},
            {"电费", "", {"cb_18"}, "电费", "", "", 1},
            {"", "", {"cb_4"}, "", "", "", 1},
            {"5", "", {"cb_4"}, "5", "", "", 1},
            {"a", "a", {"cb_4"}, "a+", "a+", "+", 0},
            {"a+", "a+", {"cb_5"}, "a+", "a+", "", 1},
            {"a ", "a  ", {"cb_6"}, "a *", "a  *", "*", 0},
            {"(a)", "(a)", {"cb_7"}, "(a)/", "(a)/", "/", 0},
            // Undo takes the first occurrence of the last addition out, again and again.
            {"1.5+6", "", {"cb_24", "cb_10", "cb_10"}, "15+6", "", ".", 0},
            {"a+b", "", {"cb_10"}, "a+b", "", "", 0},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.formula) + " " + c.keys.front());
            e->sle_3->setText(QString::fromUtf8(c.formula));
            e->sle_2->setText(QString::fromUtf8(c.names));
            e->is_add.clear();
            const int before = responder.beeps();
            for (const char *k : c.keys)
                ASSERT_TRUE(click(e, QString::fromLatin1(k)));
            EXPECT_EQ(e->sle_3->text(), QString::fromUtf8(c.formulaAfter));
            EXPECT_EQ(e->sle_2->text(), QString::fromUtf8(c.namesAfter));
            EXPECT_EQ(e->is_add, QString::fromUtf8(c.added));
            EXPECT_EQ(responder.beeps() - before, c.beeps);
        }
        // Typing clears the last addition, so undo then is the line's own.
        e->sle_3->setText(QStringLiteral("1"));
        click(e, QStringLiteral("cb_4"));
        type(e, QStringLiteral("sle_3"), QStringLiteral("x"));
        key(e, QStringLiteral("sle_3"), Qt::Key_Return);
        EXPECT_TRUE(e->is_add.isEmpty());
    });
}

TEST_F(FormulaDb, DoubleClicksPutAFieldOrFunctionWhereOneMayStand)
{
    withEditor([this](w_jktzd_bdsset *e) {
        const int fee = listRow(e->dw_1, QStringLiteral("fds_zdc"), QStringLiteral("物业费金额"));
        const int abs = listRow(e->dw_2, QStringLiteral("fds_zde"), QStringLiteral("abs(数值)"));
        ASSERT_GT(fee, 0);
        ASSERT_GT(abs, 0);
        const struct {
            bool function;
            const char *formula, *names, *formulaAfter, *namesAfter;
            bool beep;
        } cases[] = {
            {false, "", "x", "物业费金额", "A801001001", false},
            {false, " ", "", "物业费金额", "A801001001", false},
            {false, "1+  ", " 1+ ", "1+物业费金额", "1+A801001001", false},
            {false, "(", "(", "(物业费金额", "(A801001001", false},
            {false, "2^", "2^", "2^物业费金额", "2^A801001001", false},
            {false, "1", "1", "1", "1", true},
            {false, "(1)", "(1)", "(1)", "(1)", true},
            {false, "1,", "1,", "1,", "1,", true},
            {false, "1>", "1>", "1>", "1>", true},
            {false, "物业费", "E801001001", "物业费", "E801001001", true},
            {true, "", "", "abs(数值)", "abs(数值)", false},
            {true, "(1)", "(1)", "(1)abs(数值)", "(1)abs(数值)", false},
            {true, "1,", "1,", "1,", "1,", true},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.formula);
            e->sle_3->setText(QString::fromUtf8(c.formula));
            e->sle_2->setText(QString::fromUtf8(c.names));
            e->is_add = QStringLiteral("before");
            const int beeps = responder.beeps();
            ASSERT_TRUE(doubleClickCell(e, c.function ? QStringLiteral("dw_2") : QStringLiteral("dw_1"), c.function ? abs : fee,
                                        QStringLiteral("fds_zdc")));
            EXPECT_EQ(e->sle_3->text(), QString::fromUtf8(c.formulaAfter));
            EXPECT_EQ(e->sle_2->text(), QString::fromUtf8(c.namesAfter));
            EXPECT_EQ(e->is_add, c.beep ? QStringLiteral("before") : QString::fromUtf8(c.function ? "abs(数值)" : "物业费金额"));
            EXPECT_EQ(responder.beeps() - beeps, c.beep ? 1 : 0);
        }
    });
}

// ---- check, name, confirm and close -------------------------------------------------------------

TEST_F(FormulaDb, CheckTellsTheFirstFaultOrAPlaceholderLeftElseBeeps)
{
    withEditor([this](w_jktzd_bdsset *e) {
        const struct {
            const char *formula, *title, *message;   // null message: one beep
        } cases[] = {
            {"   ", "信息提示", "表达式不能为空 !"},
            {"1 . 5", nullptr, nullptr},
            {"物业费金额 >=", "公式检测结果", "运算符=不应出现在公式最后!"},
            {"1.2.3", "公式检测结果", "错误的表达式：\r\n.2."},
            {"f_xxzdx(数值)", "提示信息", "请替换‘数值’"},
            {"round(数值,位数)", "提示信息", "请替换‘数值’"},   // the first function's placeholder found
            {"round(物业费金额,2)", nullptr, nullptr},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.formula);
            e->sle_3->setText(QString::fromUtf8(c.formula));
            const int beeps = responder.beeps();
            const int shown = int(responder.messages().size());
            if (c.message)
                responder.answer(1);
            ASSERT_TRUE(click(e, QStringLiteral("cb_3")));
            EXPECT_TRUE(e->cb_3->isEnabled());
            EXPECT_EQ(e->sle_3->text(), QString::fromUtf8(c.formula)) << "the box keeps its text";
            if (!c.message) {
                EXPECT_EQ(responder.beeps() - beeps, 1);
                EXPECT_EQ(responder.messages().size(), shown);
                continue;
            }
            ASSERT_EQ(responder.messages().size(), shown + 1);
            EXPECT_EQ(responder.messages().last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(responder.messages().last().title, QString::fromUtf8(c.title));
        }
    });
}

TEST_F(FormulaDb, TheNameEditWritesTheTagKeepingItsOtherFields)
{
    withEditor([this](w_jktzd_bdsset *e) {
        ui::DwControl *canvas = e->is_cs.dw.value(1);
        const struct {
            const char *tag, *typed, *stored;
        } cases[] = {
            {"&nold&i2", "合计", "&n合计&i2"},
            {"&nold", "合计", "&N合计"},
            {"", "合计", "&n合计"},
            {"ABC", "合计", "abc&n合计"},
            {"X&NOld&Y", "合计", "x&n合计&y"},
            {"&v1&nold", "合计", "&v1&N合计"},   // the print flag stays
            {"&nold&v1", " 合计 ", "&n合计&v1"},
            {"&nold", "合&计", "&nold"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.tag);
            ASSERT_EQ(canvas->setObjectProperty(QStringLiteral("compute_1"), QStringLiteral("tag"), QString::fromUtf8(c.tag)), 1);
            const bool refused = QString::fromUtf8(c.typed).contains(u'&');
            if (refused)
                responder.answer(1, QStringLiteral("名称中不能含有字符‘&’!"));
            e->sle_1->setText(QString());
            type(e, QStringLiteral("sle_1"), QString::fromUtf8(c.typed));
            key(e, QStringLiteral("sle_1"), Qt::Key_Return);
            EXPECT_EQ(canvas->describe(QStringLiteral("compute_1.tag")), QString::fromUtf8(c.stored));
            EXPECT_EQ(responder.pending(), 0);
        }
        type(e, QStringLiteral("sle_1"), QStringLiteral("新名"));
        key(e, QStringLiteral("sle_1"), Qt::Key_Return);
        click(e, QStringLiteral("cb_2"));
    });
}

TEST_F(FormulaDb, CloseKeepsTheNewNameAndTheExpressionAndTheDesignerShowsBoth)
{
    w_jktzd *w = withEditor([](w_jktzd_bdsset *e) {
        e->sle_3->setText(QStringLiteral("物业费金额+1"));
        type(e, QStringLiteral("sle_1"), QStringLiteral("新名"));
        key(e, QStringLiteral("sle_1"), Qt::Key_Return);
        click(e, QStringLiteral("cb_2"));
    });
    ASSERT_TRUE(w);
    EXPECT_EQ(expressionOf(w), QStringLiteral("fdn_hjje + 1"));
    EXPECT_EQ(w->sle_bds->text(), QStringLiteral("fdn_hjje + 1"));
    EXPECT_EQ(w->sle_4->text(), QStringLiteral("新名"));
}

struct ConfirmCase {
    const char *name;
    const char *formula, *meaning;
    const char *message;      // null: taken
    const char *stored;       // the field's expression afterwards
    bool twoDecimals;         // the field shows two decimals afterwards; else its format stays
};

class FormulaConfirmDb : public FormulaDb, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(FormulaConfirmDb, ConfirmSetsWhatTheLayoutTakesAndTellsWhatItRefuses)
{
    const ConfirmCase &c = GetParam();
    QString lineAfter, formatBefore;
    bool stayed = false;
    w_jktzd *w = withEditor([&](w_jktzd_bdsset *e) {
        formatBefore = e->is_cs.dw.value(1)->describe(QStringLiteral("compute_1.format"));
        e->sle_3->setText(QString::fromUtf8(c.formula));
        e->sle_1->setText(QString::fromUtf8(c.meaning));
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        click(e, QStringLiteral("cb_1"));
        stayed = e->isOpen();
        lineAfter = e->sle_4->text();
    });
    ASSERT_TRUE(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(expressionOf(w), QString::fromUtf8(c.stored));
    EXPECT_EQ(stayed, c.message != nullptr);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("compute_1.format")), c.twoDecimals ? QStringLiteral("0.00") : formatBefore);
    EXPECT_EQ(w->sle_bds->text(), QString::fromUtf8(c.stored));
    if (QString::fromUtf8(c.message ? c.message : "") == u"表达式不正确!") {
        // The engine's answer, then the assignment tried, with the layout's names.
        EXPECT_TRUE(lineAfter.contains(QStringLiteral(" |compute_1.Expression = '")) && lineAfter.endsWith(u'\''))
            << lineAfter.toStdString();
        EXPECT_GT(lineAfter.indexOf(QStringLiteral(" |")), 0) << "the engine's answer first";
    }
}

INSTANTIATE_TEST_SUITE_P(Formula, FormulaConfirmDb, ::testing::Values(
    ConfirmCase{"condition_on_the_month", "如果(缴款月份='12',1,0)", "小计", nullptr, "if(fds_yf='12',1,0)", true},
    ConfirmCase{"function_of_a_field", "f_xxzdx( 物业费金额 )", "大写", nullptr, "f_xxzdx( A801001001 )", false},
    ConfirmCase{"unknown_name_refused", "某某+1", "小计", "表达式不正确!", "fdn_hjje + 1", false},
    ConfirmCase{"unknown_function_refused", "f_nothing(1)", "小计", "表达式不正确!", "fdn_hjje + 1", false},
    ConfirmCase{"back_to_itself_refused", "小计+1", "小计", "表达式不正确!", "fdn_hjje + 1", false},
    ConfirmCase{"blank_formula", "   ", "小计", "请输入表达式", "fdn_hjje + 1", false},
    ConfirmCase{"no_meaning", "物业费金额", " ", "请输入表达式的代表意义!", "fdn_hjje + 1", false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the function help ----------------------------------------------------------------------------

TEST_F(FormulaDb, TheLinkShowsTheSelectedFunctionsDescription)
{
    QString seen;
    bool readOnly = false;
    withEditor([&](w_jktzd_bdsset *e) {
        const int row = listRow(e->dw_2, QStringLiteral("fds_zde"), QStringLiteral("round(数值,位数)"));
        ASSERT_GT(row, 0);
        ASSERT_TRUE(clickRow(e, QStringLiteral("dw_2"), row, QStringLiteral("fds_zdc")));
        responder.onWindow(QStringLiteral("w_jktzd_hssm"), [&](ui::Window *h) {
            auto *help = qobject_cast<w_jktzd_hssm *>(h);
            ASSERT_TRUE(help);
            EXPECT_EQ(help->windowTitle(), QStringLiteral("函数说明"));
            seen = help->mle_1->toPlainText();
            readOnly = help->mle_1->isReadOnly();
            grab(help, QStringLiteral("jktzd_hssm.png"));
            click(help, QStringLiteral("cb_1"));
        });
        QTest::mouseClick(e->st_2, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_TRUE(e->isOpen()) << "the editor stays";
    });
    QVariantList want;
    ASSERT_EQ(db().selectInto(QStringLiteral("select fds_hssm from tb_gy_jktzd where fds_zde = 'round(数值,位数)'"), {}, want), 0);
    EXPECT_EQ(seen, want.value(0).toString());
    EXPECT_TRUE(seen.contains(QStringLiteral("四舍五入")));
    EXPECT_TRUE(readOnly);
}

TEST_F(FormulaDb, WithoutFunctionsTheLinkOpensNothing)
{
    execute("delete from tb_gy_jktzd where fdb_csbs = 0");
    withEditor([](w_jktzd_bdsset *e) {
        EXPECT_EQ(e->dw_2->rowCount(), 0);
        QTest::mouseClick(e->st_2, Qt::LeftButton);
        processEvents();
    });
    for (const DialogCall &c : responder.calls())
        EXPECT_NE(c.text, QStringLiteral("w_jktzd_hssm"));
}

} // namespace

namespace {

// ---- end to end ---------------------------------------------------------------------------------

class FormulaPrintDb : public DesignerDb {};

TEST_F(FormulaPrintDb, AFormulaWrittenInTheEditorPrintsOnTheNotice)
{
    receivable(1, QStringLiteral("202612"), QStringLiteral("801001001"), QStringLiteral("120.50"));
    w_jktzd *w = designer();
    ASSERT_TRUE(w);
    w->show();
    w->activateWindow();
    processEvents();
    // A new computed field placed on empty canvas.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_表达式")));
    QWidget *v = w->dw_1->viewport();
    const QPoint at = ui::units::toPixels(QPoint(2400, 600));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(v->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
    processEvents();
    const QString field = w->is_zd;
    ASSERT_EQ(w->dw_1->describe(field + QStringLiteral(".type")), QStringLiteral("compute"));
    responder.onWindow(QStringLiteral("w_jktzd_bdsset"), [](ui::Window *x) {
        auto *e = qobject_cast<w_jktzd_bdsset *>(x);
        EXPECT_TRUE(e->sle_3->text().isEmpty()) << "a new field's placeholder is not shown";
        type(e, QStringLiteral("sle_1"), QStringLiteral("大写合计"));
        key(e, QStringLiteral("sle_1"), Qt::Key_Return);
        const int row = listRow(e->dw_2, QStringLiteral("fds_zde"), QStringLiteral("f_xxzdx(数值)"));
        ASSERT_GT(row, 0);
        ASSERT_TRUE(doubleClickCell(e, QStringLiteral("dw_2"), row, QStringLiteral("fds_zdc")));
        e->sle_3->setText(e->sle_3->text().replace(QStringLiteral("数值"), QStringLiteral("合计金额")));
        click(e, QStringLiteral("cb_1"));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    EXPECT_EQ(w->dw_1->describe(field + QStringLiteral(".expression")), QStringLiteral("f_xxzdx(fdn_hjje)"));
    EXPECT_EQ(w->sle_4->text(), QStringLiteral("大写合计"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_保存")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_返回")));
    processEvents();
    ASSERT_FALSE(ui::findOpenWindow(QStringLiteral("w_jktzd")));
    if (ui::Window *n = ui::findOpenWindow(QStringLiteral("w_jktzd_dy")))
        n->close();
    processEvents();

    // The notices of December printed from "缴款通知单".
    responder.onWindow(QStringLiteral("w_jktzd_query"), [](ui::Window *q) {
        type(q, QStringLiteral("em_2"), QStringLiteral("2026-12"));
        click(q, QStringLiteral("cb_1"));
    });
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_缴款通知单")));
    processEvents();
    auto *n = qobject_cast<w_jktzd_dy *>(ui::findOpenWindow(QStringLiteral("w_jktzd_dy")));
    ASSERT_TRUE(n);
    ASSERT_GE(n->dw_1->rowCount(), 1);
    const QString pdf = QDir(outputDir()).filePath(QStringLiteral("notice_formula_%1.pdf").arg(int(db().dbms())));
    QFile::remove(pdf);
    responder.answerPrinter(1, pdf);
    responder.onWindow(QStringLiteral("w_dw_print_options"), [](ui::Window *o) {
        click(o, QStringLiteral("cb_printer"));
        click(o, QStringLiteral("cb_ok"));
    });
    ASSERT_TRUE(chooseMenu(n, QStringLiteral("m_operation_print")));
    processEvents();
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("壹佰贰拾元伍角"))) << printed.toStdString();
}

} // namespace
