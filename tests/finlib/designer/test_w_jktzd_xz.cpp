// The notice designer's field chooser, opened by name as the designer opens it: a gstru_cs with
// s[1] "1" and dw[1] its canvas, the shipped full notice read from the work folder's template
// library. What it lists, what its confirm hands back (the "!" form for a column the canvas's data
// source holds), the blank field's checks and name, and the cancel; then once from the designer
// itself, "字段" and a click on the canvas.

#include "finlib/DesignerFixture.h"

#include "finlib/designer/w_jktzd_xz.h"
#include "runtime/core/Message.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>

using namespace vq;
using namespace vq::test;

namespace {

// The catalogue's field rows that the shipped notice does not show, in the catalogue's order.
const QStringList kShippedOffered = {
    QStringLiteral("fds_lxmc|物业类型|1"), QStringLiteral("fds_dyhm|单元号|1"),   QStringLiteral("fds_fclc|楼层|1"),
    QStringLiteral("fds_fchm|房屋号|1"),   QStringLiteral("fds_xmbm|项目编码|1"), QStringLiteral("fds_dlbm|大楼编码|1"),
    QStringLiteral("fdn_jzmj|建筑面积|1"), QStringLiteral("fdn_tnmj|套内面积|1"), QStringLiteral("fds_fcbm|房产编码|1"),
    QStringLiteral("fds_zhbm|帐户编码|1")};
// The fee items' columns in the view's order: 物业费 (periodic), 水费 (metered, read as 水表), and an
// item whose name is null.
const QStringList kFeeOffered = {
    QStringLiteral("a801001001|物业费金额|0"),   QStringLiteral("e801001001|物业费|0"),
    QStringLiteral("a801002001|水表金额|0"),     QStringLiteral("b801002001|水表起始读数|0"),
    QStringLiteral("c801002001|水表终止读数|0"), QStringLiteral("d801002001|水表用量|0"),
    QStringLiteral("e801002001|水表|0"),         QStringLiteral("f801002001|水表单价|0"),
    QStringLiteral("g801002001|水表公摊量|0"),   QStringLiteral("h801002001|水表抄表日期|0"),
    QStringLiteral("a801003001|金额|0"),         QStringLiteral("e801003001||0")};

// The canvas's syntax with a column added to its data source (at its end), optionally with a
// column control showing it.
QString withColumn(QString syntax, const QString &name, const QString &type, bool control)
{
    const int id = syntax.count(QStringLiteral("\ncolumn=(")) + 2;   // the first has no line of its own
    syntax.replace(QStringLiteral("\nretrieve=\""),
                   QStringLiteral("\ncolumn=(type=%2 name=%1 dbname=\"v_cw_jkqd.%1\" )\nretrieve=\"").arg(name, type));
    syntax.replace(QStringLiteral(" FROM v_cw_jkqd\""), QStringLiteral(" ,v_cw_jkqd.%1 FROM v_cw_jkqd\"").arg(name));
    if (control)
        syntax.replace(QStringLiteral("\nhtmltable("),
                       QStringLiteral("\ncolumn(name=%1 band=detail id=%2 x=100 y=600 width=400 height=60 tabsequence=0 )\nhtmltable(")
                           .arg(name)
                           .arg(id));
    return syntax;
}

QString withText(QString syntax, const QString &name)
{
    return syntax.replace(QStringLiteral("\nhtmltable("),
                          QStringLiteral("\ntext(name=%1 band=detail x=100 y=700 width=200 height=56 text=\"x\" )\nhtmltable(").arg(name));
}

// Scripts the next chooser; `ran` tells afterwards that it came up. One left open is a failure.
void scriptChooser(Responder &responder, bool &ran, std::function<void(w_jktzd_xz *)> script)
{
    responder.onWindow(QStringLiteral("w_jktzd_xz"), [&ran, script](ui::Window *w) {
        ran = true;
        auto *x = dynamic_cast<w_jktzd_xz *>(w);
        ASSERT_TRUE(x);
        script(x);
        if (x->isOpen()) {
            ADD_FAILURE() << "the chooser is still open";
            x->forceClose();
        }
    });
}

class NoticeFieldChooserDb : public NoticeDb {
protected:
    void SetUp() override
    {
        NoticeDb::SetUp();
        execute("update tb_zl_ejfyb set fds_cbmc = '水表' where fds_ejfybm = '801002001'");
        execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs) values ('801003001', null, '周期类', 0)");
        createNoticeView();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), workDir() + QStringLiteral("vqwy_td.pbl")));
        responder.clear();
    }
    void TearDown() override
    {
        message().StringParm.clear();
        NoticeDb::TearDown();
    }

    // The designer's canvas: the shipped full notice of gs_workpath + gs_tdfile, `edit` applied to
    // its syntax first, with its one sample row.
    std::unique_ptr<ui::DwControl> canvas(const std::function<QString(QString)> &edit = {})
    {
        QString error;
        QString syntax = dw::libraryExport(gs_workpath + gs_tdfile, QStringLiteral("d_cw_jktzd"), &error);
        EXPECT_FALSE(syntax.isEmpty()) << error.toStdString();
        if (edit)
            syntax = edit(syntax);
        auto c = std::make_unique<ui::DwControl>();
        EXPECT_EQ(c->create(syntax, &error), 1) << error.toStdString();
        c->insertRow(0);
        return c;
    }

    // Opens the chooser as the designer does, lets `script` work it, and answers what it handed back.
    QString choose(ui::DwControl *on, const std::function<void(w_jktzd_xz *)> &script)
    {
        gstru_cs parm;
        parm.s[1] = QStringLiteral("1");
        parm.dw[1] = on;
        message().StringParm = QStringLiteral("untouched");
        bool ran = false;
        scriptChooser(responder, ran, script);
        open(QStringLiteral("w_jktzd_xz"), QVariant::fromValue(parm));
        EXPECT_TRUE(ran);
        return message().StringParm;
    }

    // The list as "name|caption|csbs", names in lower case (SQLite keeps the view's case).
    static QStringList listed(w_jktzd_xz *x)
    {
        QStringList out;
        for (int r = 1; r <= x->dw_1->rowCount(); ++r)
            out << x->dw_1->getItemString(r, QStringLiteral("fds_zde")).toLower() + u'|' + x->dw_1->getItemString(r, QStringLiteral("fds_zdc"))
                       + u'|' + x->dw_1->getItemString(r, QStringLiteral("fdb_csbs"));
        return out;
    }
    static int rowOfField(w_jktzd_xz *x, const QString &name)
    {
        for (int r = 1; r <= x->dw_1->rowCount(); ++r)
            if (x->dw_1->getItemString(r, QStringLiteral("fds_zde")).compare(name, Qt::CaseInsensitive) == 0)
                return r;
        return 0;
    }
};

TEST_F(NoticeFieldChooserDb, OpensOnTheCatalogueAndTheFeeItemsLessWhatTheCanvasShows)
{
    struct Case {
        const char *name;
        std::function<QString(QString)> edit;
        QStringList offered;
    };
    QStringList fees = kFeeOffered;
    fees.removeAll(QStringLiteral("a801001001|物业费金额|0"));
    QStringList shipped = kShippedOffered;
    shipped.removeAll(QStringLiteral("fds_zhbm|帐户编码|1"));
    const Case cases[] = {
        {"the shipped notice", {}, kShippedOffered + kFeeOffered},
        // A field in the data source without its control is still offered.
        {"an amount and the account placed, the type only in the source",
         [](QString s) {
             s = withColumn(s, QStringLiteral("a801001001"), QStringLiteral("decimal(2)"), true);
             s = withColumn(s, QStringLiteral("fds_zhbm"), QStringLiteral("char(20)"), true);
             return withColumn(s, QStringLiteral("fds_lxmc"), QStringLiteral("char(20)"), false);
         },
         shipped + fees},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto on = canvas(c.edit);
        const QString got = choose(on.get(), [&](w_jktzd_xz *x) {
            EXPECT_EQ(x->title(), QStringLiteral("显示字段选择"));
            EXPECT_EQ(listed(x), c.offered);
            EXPECT_EQ(x->dw_1->getRow(), 1);
            for (const char *t : {"确定(&Y)", "取消(&C)", "空白字段", "长度", "表达意义："}) {
                bool shown = false;
                for (const char *n : {"cb_1", "cb_2", "cbx_1", "st_1", "st_2"})
                    shown = shown || text(x, QString::fromLatin1(n)) == QString::fromUtf8(t);
                EXPECT_TRUE(shown) << t;
            }
            if (&c == &cases[0])
                shot(x, QStringLiteral("w_jktzd_xz.png"));
            click(x, QStringLiteral("cb_2"));
        });
        EXPECT_EQ(got, QString());
        EXPECT_TRUE(responder.messages().isEmpty());
    }
}

TEST_F(NoticeFieldChooserDb, ConfirmHandsBackNameTypeAndCaptionMarkedWhenTheSourceHasTheColumn)
{
    execute("update tb_gy_jktzd set fds_zdc = null where fds_zde = 'fds_dlbm'");
    struct Case {
        const char *name;
        std::function<QString(QString)> edit;
        QString field;   // clicked; "" presses confirm on the row current at opening
        QString result;
    };
    const Case cases[] = {
        {"the first row unclicked", {}, QString(), QStringLiteral("fds_lxmc|char(16)|物业类型")},
        {"a catalogue field", {}, QStringLiteral("fdn_jzmj"), QStringLiteral("fdn_jzmj|decimal(3)|建筑面积")},
        {"a null caption is empty", {}, QStringLiteral("fds_dlbm"), QStringLiteral("fds_dlbm|char(9)|")},
        {"a fee item's amount", {}, QStringLiteral("a801002001"), QStringLiteral("a801002001|decimal(2)|水表金额")},
        {"a reading date", {}, QStringLiteral("h801002001"), QStringLiteral("h801002001|datetime|水表抄表日期")},
        {"a catalogue field in the source without its control",
         [](QString s) { return withColumn(s, QStringLiteral("fds_lxmc"), QStringLiteral("char(20)"), false); },
         QStringLiteral("fds_lxmc"), QStringLiteral("fds_lxmc|char(16)|物业类型!")},
        {"a fee item in the source without its control",
         [](QString s) { return withColumn(s, QStringLiteral("d801002001"), QStringLiteral("decimal(2)"), false); },
         QStringLiteral("d801002001"), QStringLiteral("d801002001|decimal(2)|水表用量!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto on = canvas(c.edit);
        const QString got = choose(on.get(), [&](w_jktzd_xz *x) {
            if (!c.field.isEmpty()) {
                const int row = rowOfField(x, c.field);
                ASSERT_GT(row, 0);
                ASSERT_TRUE(clickRow(x, QStringLiteral("dw_1"), row, QStringLiteral("fds_zdc")));
            }
            click(x, QStringLiteral("cb_1"));
        });
        // The view names its fee-item columns in upper case on SQLite.
        EXPECT_EQ(got.section(u'|', 0, 0).toLower() + u'|' + got.section(u'|', 1), c.result);
        EXPECT_TRUE(responder.messages().isEmpty());
    }
}

TEST_F(NoticeFieldChooserDb, ABlankFieldNeedsLengthAndMeaningAndTakesTheSmallestFreeNumber)
{
    struct Case {
        const char *name;
        std::function<QString(QString)> edit;
        QString length, meaning;
        QString refusal;   // the message, after which the chooser stays open
        QString result;
    };
    const auto taken = [](QString s) {
        s = withText(s, QStringLiteral("sm1"));
        s = withText(s, QStringLiteral("sm10"));
        s = withColumn(s, QStringLiteral("sm2"), QStringLiteral("char(10)"), false);
        return withColumn(s, QStringLiteral("sm4"), QStringLiteral("char(10)"), true);
    };
    const Case cases[] = {
        {"no length", {}, QString(), QStringLiteral("备注"), QStringLiteral("请输入长度"), QString()},
        {"length 0", {}, QStringLiteral("0"), QStringLiteral("备注"), QStringLiteral("请输入长度"), QString()},
        {"blank meaning", {}, QStringLiteral("20"), QStringLiteral("   "), QStringLiteral("请输入表达意义"), QString()},
        {"a separator in the meaning", {}, QStringLiteral("20"), QStringLiteral("甲|乙"), QStringLiteral("表达意义中不能含有字符‘|’!"), QString()},
        {"a flag at its end", {}, QStringLiteral("20"), QStringLiteral("注意!"), QStringLiteral("表达意义中不能含有字符‘!’!"), QString()},
        {"a fresh notice", {}, QStringLiteral("20"), QStringLiteral("  备 注 "), QString(), QStringLiteral("sm1?char(20)?备 注")},
        // Whole names: sm10 leaves sm1's number taken only by sm1 itself; a column without a control counts.
        {"sm1, sm10, sm2 in the source and sm4 placed", taken, QStringLiteral("8"), QStringLiteral("O'Neil 的说明"), QString(),
         QStringLiteral("sm3?char(8)?O'Neil 的说明")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto on = canvas(c.edit);
        responder.clear();
        if (!c.refusal.isEmpty())
            responder.answer(1, c.refusal);
        const QString got = choose(on.get(), [&](w_jktzd_xz *x) {
            click(x, QStringLiteral("cbx_1"));
            type(x, QStringLiteral("em_1"), c.length);
            type(x, QStringLiteral("sle_1"), c.meaning);
            click(x, QStringLiteral("cb_1"));
            if (c.refusal.isEmpty())
                return;
            EXPECT_TRUE(x->isOpen());
            click(x, QStringLiteral("cb_2"));
        });
        EXPECT_EQ(got, c.result);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(responder.messages().isEmpty());
        } else {
            ASSERT_EQ(responder.messages().size(), 1);
            EXPECT_EQ(responder.messages()[0].title, gs_ts);
            EXPECT_EQ(responder.messages()[0].text, c.refusal);
        }
    }
}

// Before the fee items are set up the database has no notice view.
TEST_F(NoticeFieldChooserDb, WithoutTheViewItSaysSoOffersTheCatalogueAndConfirmsNothing)
{
    execute("drop view v_cw_jkqd");
    auto on = canvas();
    responder.answer(1).answer(1);
    const QString got = choose(on.get(), [](w_jktzd_xz *x) {
        EXPECT_EQ(listed(x), kShippedOffered);
        click(x, QStringLiteral("cb_1"));
        EXPECT_TRUE(x->isOpen());
        click(x, QStringLiteral("cb_2"));
    });
    EXPECT_EQ(got, QString());
    ASSERT_EQ(responder.messages().size(), 2);
    for (const DialogCall &m : responder.messages()) {
        EXPECT_EQ(m.title, QStringLiteral("s"));
        EXPECT_EQ(m.text, QStringLiteral("读取缴款通知单视图失败！\n详细原因已记入系统出错日志。"));
    }
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_gy_errmsg where err_message like '%v_cw_jkqd%'")).toInt(), 2)
        << "the database's text in the error log";
}

TEST_F(NoticeFieldChooserDb, CancelAndTheTitleBarsCloseHandBackNothing)
{
    auto on = canvas();
    EXPECT_EQ(choose(on.get(), [](w_jktzd_xz *x) {
                  clickRow(x, QStringLiteral("dw_1"), 2, QStringLiteral("fds_zdc"));
                  // Neither button is the default or the cancel one.
                  for (int k : {Qt::Key_Return, Qt::Key_Escape}) {
                      key(x, QStringLiteral("sle_1"), k);
                      EXPECT_TRUE(x->isOpen()) << k;
                  }
                  click(x, QStringLiteral("cb_2"));
              }),
              QString());
    EXPECT_EQ(choose(on.get(), [](w_jktzd_xz *x) { x->close(); }), QString());
}

class ChooserFromDesignerDb : public DesignerDb {
protected:
    // A left click on the canvas at a point of the layout, as the mouse gives it.
    static void clickCanvas(w_jktzd *w, QPoint layout)
    {
        QWidget *v = w->dw_1->viewport();
        const QPoint at = ui::units::toPixels(layout);
        for (auto [type, button, held] : {std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
                                          std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons(Qt::NoButton)}}) {
            QMouseEvent e(type, QPointF(at), QPointF(v->mapToGlobal(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        }
        processEvents();
    }
    // "字段", a click on free canvas, and `script` working the chooser that comes up.
    void addField(w_jktzd *w, QPoint at, const std::function<void(w_jktzd_xz *)> &script)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_字段")));
        bool asked = false;
        scriptChooser(responder, asked, script);
        clickCanvas(w, at);
        EXPECT_TRUE(asked);
    }
};

TEST_F(ChooserFromDesignerDb, AFieldChosenStandsWhereTheCanvasWasClickedAndIsOfferedNoMore)
{
    w_jktzd *w = designer();
    ASSERT_TRUE(w);
    w->show();
    processEvents();
    responder.clear();   // the view's "成功!"
    const auto offers = [](w_jktzd_xz *x, const QString &name) {
        for (int r = 1; r <= x->dw_1->rowCount(); ++r)
            if (x->dw_1->getItemString(r, QStringLiteral("fds_zde")) == name)
                return r;
        return 0;
    };
    const QPoint at(2400, 600);
    addField(w, at, [&](w_jktzd_xz *x) {
        EXPECT_EQ(offers(x, QStringLiteral("fds_fjh")), 0);
        const int row = offers(x, QStringLiteral("fds_lxmc"));
        ASSERT_GT(row, 0);
        ASSERT_TRUE(clickRow(x, QStringLiteral("dw_1"), row, QStringLiteral("fds_zdc")));
        click(x, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_lxmc.type")), QStringLiteral("column"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_lxmc.x")), QString::number(ui::units::fromPixelsX(ui::units::toPixels(at).x())));
    EXPECT_TRUE(w->dw_1->dataStore()->getSQLSelect().contains(QStringLiteral("fds_lxmc")));
    // Offered no more; a cancel adds nothing and says nothing.
    const QString objects = w->dw_1->describe(QStringLiteral("datawindow.objects"));
    const QString select = w->dw_1->dataStore()->getSQLSelect();
    addField(w, QPoint(2400, 800), [&](w_jktzd_xz *x) {
        EXPECT_EQ(offers(x, QStringLiteral("fds_lxmc")), 0);
        EXPECT_GT(offers(x, QStringLiteral("fds_dyhm")), 0);
        click(x, QStringLiteral("cb_2"));
    });
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.objects")), objects);
    EXPECT_EQ(w->dw_1->dataStore()->getSQLSelect(), select);
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'\n').toStdString();
}

} // namespace
