// The designer's names and tags: free object names, the column list, tag entries read and written
// (an apostrophe kept, "&" refused), the captions the columns get at open, the panel filled for a
// picked object, the display form of expressions and the sample row.

#include "finlib/DesignerLayout.h"

#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "runtime/ui/Controls.h"

using namespace vq;
using namespace vq::test;

namespace {

class DesignerNamesDb : public DesignerLayoutDb {};

TEST_F(DesignerNamesDb, FreeNamesMatchWholeNamesAndTheColumnListRunsByColumnId)
{
    w_jktzd *w = designer();
    ASSERT_TRUE(w);
    // The shipped notice: texts t_1 to t_7, the line l_1, the band r_1; columns by id, not by place.
    EXPECT_EQ(w->is_sel, (QStringList{"fds_fjh", "fds_xmmc", "fds_dlmc", "fds_khmc", "fds_yf", "fdn_hjje"}));
    EXPECT_EQ(w->wf_getnum(QStringLiteral("t_")), QStringLiteral("t_8"));
    EXPECT_EQ(w->wf_getnum(QStringLiteral("r_")), QStringLiteral("r_2"));
    EXPECT_EQ(w->wf_getnum(QStringLiteral("l_")), QStringLiteral("l_2"));
    EXPECT_EQ(w->wf_getnum(QStringLiteral("compute_")), QStringLiteral("compute_1"));

    auto text = [w](const QString &name) {
        return w->dw_1->modify(QStringLiteral("create text(name=%1 band=detail x=10 y=10 width=100 height=60 text=\"x\" )").arg(name));
    };
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("destroy t_2")), QString());
    ASSERT_EQ(text(QStringLiteral("t_10")), QString());
    EXPECT_EQ(w->wf_getnum(QStringLiteral("t_")), QStringLiteral("t_2"));   // "t_2" beside "t_10"
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("destroy t_1")), QString());
    EXPECT_EQ(w->wf_getnum(QStringLiteral("t_")), QStringLiteral("t_1"));   // not taken by t_10
    for (int i = 1; i <= 100; ++i)
        ASSERT_EQ(text(QStringLiteral("x_%1").arg(i)), QString());
    EXPECT_EQ(w->wf_getnum(QStringLiteral("x_")), QString());

    // Counting a word; the next search starts on the last character of the one found.
    const struct {
        const char *parent, *child;
        int count;
    } counts[] = {
        {"SELECT a FROM (select b FROM c)", "select", 1},
        {"select a from (select b from c)", "select", 2},
        {"", "select", 0},
        {"aaa", "aa", 2},
        {"abab", "b", 2},
        {"abc", "", 0},
    };
    for (const auto &c : counts)
        EXPECT_EQ(w->wf_getnum(QString::fromLatin1(c.parent), QString::fromLatin1(c.child)), c.count) << c.parent << " / " << c.child;

    const struct {
        QStringList list;
        const char *removed;
        QStringList left;
    } removals[] = {
        {{"a", "b", "c"}, "c", {"a", "b"}},
        {{"a", "b", "c"}, "b", {"a", "c"}},
        {{"a", "b", "c"}, "x", {"a", "b", "c"}},
        {{"a", "b", "a"}, "a", {"b", "a"}},
        {{"a", "B"}, "b", {"a", "B"}},
        {{}, "a", {}},
    };
    for (const auto &r : removals) {
        QStringList list = r.list;
        w->wf_delxz(QString::fromLatin1(r.removed), list);
        EXPECT_EQ(list, r.left) << r.list.join(u',').toStdString() << " - " << r.removed;
    }
}

TEST_F(DesignerNamesDb, TagEntriesAreReadAndWrittenInLowerCaseThroughTheObject)
{
    w_jktzd *w = designer();
    ASSERT_TRUE(w);
    const QString t = QStringLiteral("t_1");
    auto setTag = [&](const QString &tag) { ASSERT_EQ(w->dw_1->setObjectProperty(t, QStringLiteral("tag"), tag), 1); };

    const struct {
        const char *tag, *marker, *value;
    } reads[] = {
        {"&N水费&i5", "&n", "水费"}, {"&N水费&i5", "&i", "5"}, {"&N水费&i5", "&v", ""}, {"&iABC", "&I", "abc"},
        {"", "&n", ""},           {"&v1&n", "&n", ""},
    };
    for (const auto &r : reads) {
        setTag(QString::fromUtf8(r.tag));
        EXPECT_EQ(w->wf_getcs(w->dw_1, t, QString::fromLatin1(r.marker)), QString::fromUtf8(r.value)) << r.tag << " " << r.marker;
    }

    const struct {
        const char *tag, *marker, *value, *stored;
    } writes[] = {
        {"", " 新名 ", "&n", "&n新名"},
        {"&n水费&i5", "7", "&i", "&n水费&i7"},
        {"&n水费&i5", "电费", "&n", "&n电费&i5"},
        {"&N水费", "1", "&v", "&n水费&v1"},
        {"&v1&n水费", "电费", "&n", "&v1&n电费"},
        {"&nABC&i1", "O'Neil's", "&n", "&nO'Neil's&i1"},   // the apostrophe stays as typed
    };
    for (const auto &c : writes) {
        setTag(QString::fromUtf8(c.tag));
        EXPECT_TRUE(w->wf_setname(t, QString::fromUtf8(c.marker), QString::fromLatin1(c.value)));
        EXPECT_EQ(tagOf(w, t), QString::fromUtf8(c.stored)) << c.tag << " + " << c.value << c.marker;
    }
    EXPECT_TRUE(responder.messageTexts().isEmpty());

    // "&" would start a further entry: refused, the tag unchanged.
    setTag(QStringLiteral("&n水费"));
    responder.answer(1);
    EXPECT_FALSE(w->wf_setname(t, QStringLiteral("水&电"), QStringLiteral("&n")));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("名称中不能含有字符‘&’!")});
    EXPECT_EQ(tagOf(w, t), QStringLiteral("&n水费"));
    // No object named: nothing sent.
    const QString before = w->dw_1->describe(QStringLiteral("datawindow.syntax"));
    EXPECT_FALSE(w->wf_setname(QString(), QStringLiteral("x"), QStringLiteral("&n")));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.syntax")), before);
}

TEST_F(DesignerNamesDb, ColumnsGetTheirCaptionsAtOpenWithoutCountingAsChanges)
{
    w_jktzd *w = designerOn(layout());
    ASSERT_TRUE(w);
    const struct {
        const char *column, *tag;
    } cases[] = {
        {"fds_khmc", "&n客户名称"},      // the catalogue's caption
        {"A801001001", "&n物业费金额"},  // a plain item by its name
        {"E801001001", "&n物业费"},
        {"A801002002", "&n电表金额"},    // a metered item by its meter
        {"E801002002", "&n电表"},
        {"A999999999", "&n金额"},        // no such item: the suffix alone
        {"E999999999", "&nold"},         // ... and nothing to say: the tag kept
        {"sm1", "&n备注&iABC"},          // the operator's own column keeps its tag
        {"compute_1", "&n小计"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tagOf(w, QString::fromLatin1(c.column)), QString::fromUtf8(c.tag)) << c.column;
    EXPECT_EQ(tagOf(w, QStringLiteral("sm2")), QStringLiteral("?"));
    EXPECT_EQ(w->is_syntax, w->dw_1->describe(QStringLiteral("datawindow.syntax")));
}

TEST_F(DesignerNamesDb, PickingAnObjectFillsThePanelByItsKind)
{
    w_jktzd *w = designerOn(layout());
    ASSERT_TRUE(w);
    struct Shown {
        const char *object, *name, *bds, *hhbds;
        bool nameEnabled, formulaEnabled;
        const char *initial;
        bool ticked;
    };
    const Shown cases[] = {
        {"compute_2", "", "A801002002 * 2", "电表金额 * 2", true, true, "", false},
        {"compute_1", "小计", "fdn_hjje + 1", "合计金额 + 1", true, true, "", false},
        {"A801001001", "物业费金额", "", "", false, false, "", false},
        {"fds_khmc", "客户名称", "", "", false, false, "", false},
        {"sm1", "备注", "", "", false, false, "abc", true},
        {"t_1", "缴款通知单", "", "", true, false, "abc", true},   // a text leaves the initial value as it was
        {"l_1", "缴款通知单", "", "", false, false, "abc", true},
    };
    for (const Shown &c : cases) {
        w->is_zd = QString::fromLatin1(c.object);
        w->wf_zdjx(w->dw_1, w->is_zd);
        SCOPED_TRACE(c.object);
        EXPECT_EQ(w->sle_4->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(w->sle_bds->text(), QString::fromUtf8(c.bds));
        EXPECT_EQ(w->sle_hhbds->text(), QString::fromUtf8(c.hhbds));
        EXPECT_EQ(w->sle_4->isEnabled(), c.nameEnabled);
        EXPECT_EQ(w->cb_2->isEnabled(), c.formulaEnabled);
        EXPECT_EQ(w->sle_5->text(), QString::fromUtf8(c.initial));
        EXPECT_EQ(w->cbx_1->isChecked(), c.ticked);
        EXPECT_EQ(w->cbx_1->isEnabled(), c.ticked);
        EXPECT_FALSE(w->sle_5->isEnabled());   // ticked without its clicked
    }
}

TEST_F(DesignerNamesDb, ExpressionsShowCaptionsInPlaceOfNames)
{
    w_jktzd *w = designerOn(layout());
    ASSERT_TRUE(w);
    const struct {
        const char *text, *token;
    } tokens[] = {
        {"", ""}, {"   ", ""}, {" fds_yf", ""}, {"(a)", ""}, {"fds_yf+1", "fds_yf"}, {"fds_yf", "fds_yf"}, {"ab cd ", "ab"},
        {"fds_yf ", "fds_yf"},
    };
    for (const auto &c : tokens)
        EXPECT_EQ(w->wf_getcol(QString::fromLatin1(c.text)), QString::fromLatin1(c.token)) << '"' << c.text << '"';
    EXPECT_EQ(w->wf_getcol(QString()), QString());

    const struct {
        const char *expression, *shown;
    } cases[] = {
        {"", ""},
        {"  A801001001 * D801001001  ", "物业费金额 * 物业费用量"},
        {"A801002002 * D801002002", "电表金额 * 电表用量"},
        {"E801001001+'/'+e801002002", "物业费+'/'+电表"},
        {"if(a > 0, b, c)", "如果(a > 0, b, c)"},
        {"IF(fds_yf = '202612', fdn_hjje, 0)", "如果(收费月份 = '202612', 合计金额, 0)"},
        {"compute_1 * 100 + 0.05 - 7", "小计 * 100 + 0.05 - 7"},   // numbers stand for themselves
        {"unknown_name + sm1", "unknown_name + 备注"},
        {"A999999999 + X801001001", "金额 + 物业费"},
        {"\"a,b\" + (fds_khmc)", "\"a,b\" + (客户名称)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(w->wf_bdsjx(QString::fromUtf8(c.expression)), QString::fromUtf8(c.shown)) << c.expression;
    EXPECT_EQ(w->wf_bdsjx(QString()), QString());
}

TEST_F(DesignerNamesDb, SampleRowShowsCaptionsOfTextColumns)
{
    execute("update tb_gy_xtcsb set fds_dybt = null");
    w_jktzd *w = designerOn(layout(false));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    const struct {
        const char *column, *sample;
    } cases[] = {
        {"tt", "物业公司"},          // no heading set; shown by no column, so kept
        {"fds_khmc", "客户名称"},
        {"A801001001", "物业费金额"},
        {"E801001001", "物业费"},    // no meter: the item's name
        {"X801001001", "物业费"},    // a letter without a figure: the name alone
        {"E801002002", "电表"},      // the meter
        {"E999999999", ""},
        {"sm1", "abc"},              // the initial value kept in its tag
        {"sm2", ""},
        {"A801002002", ""},          // numbers get no caption
        {"fdn_hjje", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(w->dw_1->getItemString(1, QString::fromLatin1(c.column)), QString::fromUtf8(c.sample)) << c.column;
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_yf")), f_getsysdate().toString(QStringLiteral("yyyyMM")));

    // A heading set; a second run keeps the one row.
    execute("update tb_gy_xtcsb set fds_dybt = '花园物业'");
    w->trigger(QStringLiteral("ue_title"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("tt")), QStringLiteral("花园物业"));
    // A canvas without a row gets one.
    w->dw_1->deleteRow(1);
    w->ue_title();
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("客户名称"));
}

TEST_F(DesignerNamesDb, MonthColumnShownOnTheNoticeShowsItsCaption)
{
    // A text column is always captioned, the month column too.
    w_jktzd *w = designerOn(layout());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_yf")), QStringLiteral("收费月份"));
}

} // namespace
