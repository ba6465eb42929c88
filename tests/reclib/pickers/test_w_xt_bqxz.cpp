// The label chooser over a caller's layout: hidden fields on the left and shown ones on the right,
// each by its label; OK answers the chosen hidden field, Cancel "no"; the caller is left as it was.
#include "reclib/ZlFixture.h"

#include "fun/forms/field_labels.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

using namespace vq;
using namespace vq::test;

namespace {

const char *kLabelled =
    "datawindow(units=0 processing=1 )\n"
    "header(height=80 )\n"
    "detail(height=72 )\n"
    "table(column=(type=char(20) name=fds_fh dbname=\"fds_fh\" initial=\"房号：\" )\n"
    "column=(type=decimal(2) name=fds_zj dbname=\"fds_zj\" )\n"
    "column=(type=date name=fds_rq dbname=\"fds_rq\" )\n"
    "column=(type=char(20) name=fds_khmc dbname=\"fds_khmc\" initial=\"NULL\" )\n"
    "column=(type=char(20) name=fds_bz dbname=\"fds_bz\" initial=\"房号： \" )\n"
    "column=(type=varchar(20) name=fds_colon dbname=\"fds_colon\" initial=\":\" )\n"
    "retrieve=\"select fds_fh, fds_zj, fds_rq, fds_khmc, fds_bz, fds_colon from tb_test_label\" )\n"
    "text(name=fds_fh_t band=header x=100 y=8 width=400 height=60 text=\"不用\" )\n"
    "column(name=fds_fh band=detail id=1 x=100 y=4 width=400 height=64 )\n"
    "column(name=fds_zj band=detail id=2 x=510 y=4 width=400 height=64 tag=\"Area:\" visible=\"0\" )\n"
    "column(name=fds_rq band=detail id=3 x=920 y=4 width=400 height=64 visible=\"0\" )\n"
    "compute(name=c_mc band=detail x=1330 y=4 width=200 height=64 expression=\"'甲'\" tag=\"名称\" visible=\"1\tif(1=1,1,0)\" )\n"
    "column(name=fds_khmc band=detail id=4 x=1540 y=4 width=200 height=64 visible=\"0\" )\n"
    "column(name=fds_bz band=detail id=5 x=1750 y=4 width=200 height=64 visible=\"0\" )\n"
    "column(name=fds_colon band=detail id=6 x=1960 y=4 width=200 height=64 visible=\"0\" )\n";

const char *kTextsOnly =
    "datawindow(units=0 processing=1 )\n"
    "header(height=80 )\n"
    "detail(height=72 )\n"
    "table(column=(type=char(20) name=fds_fh dbname=\"fds_fh\" )\n"
    "retrieve=\"select fds_fh from tb_test_label\" )\n"
    "text(name=t_1 band=header x=100 y=8 width=400 height=60 text=\"标题\" tag=\"标题\" )\n";

class LabelChooserDb : public ZlDb {
protected:
    void SetUp() override
    {
        ZlDb::SetUp();
        dw::registerLayout(QStringLiteral("d_test_labelled"), QString::fromUtf8(kLabelled));
        dw::registerLayout(QStringLiteral("d_test_texts_only"), QString::fromUtf8(kTextsOnly));
        form = std::make_unique<ui::Window>(QStringLiteral("w_test_label"));
        caller = new ui::DwControl(form.get());
    }
    void TearDown() override
    {
        form.reset();
        ZlDb::TearDown();
    }

    QString choose(const QString &layout, std::function<void(ui::Window *)> script)
    {
        caller->setDataObject(layout);
        responder.onWindow(QStringLiteral("w_xt_bqxz"), std::move(script));
        open(QStringLiteral("w_xt_bqxz"), QVariant::fromValue(caller));
        return message().StringParm;
    }

    // A list as "name|label", in its order.
    static QStringList listed(ui::Window *w, const QString &list)
    {
        auto *dw = control<ui::DwControl>(w, list);
        QStringList out;
        for (int row = 1; row <= dw->rowCount(); ++row)
            out << dw->getItemString(row, QStringLiteral("fds_zdmc")) + QLatin1Char('|')
                       + dw->getItemString(row, QStringLiteral("fds_bqmc"));
        return out;
    }

    std::unique_ptr<ui::Window> form;
    ui::DwControl *caller = nullptr;
};

TEST_F(LabelChooserDb, HiddenFieldsAreOfferedByLabelAndTheChosenOneAnswers)
{
    QStringList hidden, shown;
    const QString answer = choose(QStringLiteral("d_test_labelled"), [&](ui::Window *w) {
        EXPECT_EQ(w->title(), QStringLiteral("标签选择"));
        hidden = listed(w, QStringLiteral("dw_1"));
        shown = listed(w, QStringLiteral("dw_2"));
        grab(w, QStringLiteral("w_xt_bqxz.png"));
        EXPECT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_bqmc")));
        auto *list = control<ui::DwControl>(w, QStringLiteral("dw_1"));
        EXPECT_TRUE(list->isSelected(2));
        EXPECT_FALSE(list->isSelected(1));
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(answer, QStringLiteral("c_mc"));
    // Numbers and dates by their tags, computed fields by their tags, text columns by their initial values.
    EXPECT_EQ(hidden, (QStringList{QStringLiteral("fds_zj|area"), QStringLiteral("c_mc|名称"),
                                   QStringLiteral("fds_bz|房号"), QStringLiteral("fds_colon|")}));
    EXPECT_EQ(shown, QStringList{QStringLiteral("fds_fh|房号")});
    EXPECT_EQ(caller->describe(QStringLiteral("fds_zj.Visible")), QStringLiteral("0"));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

TEST_F(LabelChooserDb, CancelAnswersNoAndOkWithoutAChoiceAsksForOne)
{
    EXPECT_EQ(choose(QStringLiteral("d_test_labelled"), [&](ui::Window *w) {
                  EXPECT_TRUE(clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_bqmc")));
                  click(w, QStringLiteral("cb_2"));
              }),
              QStringLiteral("no"));

    responder.answer(1, QStringLiteral("请选择标签名称！"));
    EXPECT_EQ(choose(QStringLiteral("d_test_texts_only"), [&](ui::Window *w) {
                  EXPECT_TRUE(listed(w, QStringLiteral("dw_1")).isEmpty());
                  EXPECT_TRUE(listed(w, QStringLiteral("dw_2")).isEmpty());
                  click(w, QStringLiteral("cb_1"));
                  EXPECT_TRUE(w->isOpen());
                  click(w, QStringLiteral("cb_2"));
              }),
              QStringLiteral("no"));
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().first().title, QStringLiteral("提示信息"));
}

TEST(FieldLabels, RemovalAndColons)
{
    struct Case {
        const char *name;
        QString in, child, out;
    };
    for (const Case &c : {Case{"each dash", QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("abc")},
                          Case{"joined by a removal", QStringLiteral("aabb"), QStringLiteral("ab"), QString()},
                          Case{"nothing to remove", QStringLiteral("abc"), QString(), QString()},
                          Case{"line ends", QStringLiteral("A\r\nB"), QStringLiteral("\r"), QStringLiteral("A\nB")}})
        EXPECT_EQ(wf_char(c.in, c.child), c.out) << c.name;
    for (const Case &c : {Case{"full-width", QStringLiteral("面积："), {}, QStringLiteral("面积")},
                          Case{"blanks around", QStringLiteral(" 名称 : "), {}, QStringLiteral(" 名称 ")},
                          Case{"one colon only", QStringLiteral("名称::"), {}, QStringLiteral("名称:")},
                          Case{"no colon keeps its blanks", QStringLiteral("名称 "), {}, QStringLiteral("名称 ")},
                          Case{"colon alone", QStringLiteral(":"), {}, QString()}})
        EXPECT_EQ(withoutTrailingColon(c.in), c.out) << c.name;
    EXPECT_EQ(lowerLatin(QStringLiteral("RoomNo 房号")), QStringLiteral("roomno 房号"));
}

} // namespace
