// The report field chooser over a report control: the fields listed under their header texts,
// the ticks kept per report code and listed again first on the next opening, the caller's layout
// changed by OK, and the choice applied again when the report is printed.
#include "reclib/ZlFixture.h"

#include "rentlib/common/f_dwprint.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"
#include "support/PdfText.h"
#include "syslib/settings/gstru_cs.h"

#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

const char *kReport =
    "datawindow(units=0 processing=1 )\n"
    "header(height=80 )\n"
    "detail(height=72 )\n"
    "table(column=(type=char(20) name=fds_fh dbname=\"fds_fh\" )\n"
    "column=(type=char(20) name=fds_khmc dbname=\"fds_khmc\" )\n"
    "column=(type=decimal(2) name=fds_zj dbname=\"fds_zj\" )\n"
    "column=(type=char(10) name=fds_bz dbname=\"fds_bz\" )\n"
    "column=(type=char(10) name=fds_xx dbname=\"fds_xx\" )\n"
    "column=(type=number name=fds_dj dbname=\"fds_dj\" )\n"
    "retrieve=\"select fds_fh, fds_khmc, fds_zj, fds_bz, fds_xx, fds_dj from tb_test_report\" )\n"
    "text(name=fds_fh_t band=header x=100 y=8 width=400 height=60 text=\"房号：\" )\n"
    "text(name=fds_khmc_t band=header x=510 y=8 width=400 height=60 text=\"客户名称\" )\n"
    "text(name=fds_zj_t band=header x=920 y=8 width=400 height=60 text=\"Area:\" )\n"
    "column(name=fds_fh band=detail id=1 x=100 y=4 width=400 height=64 )\n"
    "column(name=fds_khmc band=detail id=2 x=510 y=4 width=400 height=64 )\n"
    "compute(name=fds_khmc_c band=detail x=510 y=4 width=40 height=64 expression=\"'*'\" )\n"
    "column(name=fds_zj band=detail id=3 x=920 y=4 width=400 height=64 )\n"
    "column(name=fds_bz band=detail id=4 x=1330 y=4 width=200 height=64 tag=\"RoomNo\" )\n"
    "column(name=fds_xx band=detail id=5 x=1540 y=4 width=200 height=64 )\n"
    "column(name=fds_dj band=detail id=6 x=1750 y=4 width=200 height=64 tag=\"等级\" visible=\"1\tif(1=1,1,0)\" )\n"
    "line(name=l_1 band=header x1=0 y1=76 x2=2000 y2=76 )\n";

const QString kCode = QStringLiteral("000093");

class FieldChooserDb : public ZlDb {
protected:
    void SetUp() override
    {
        ZlDb::SetUp();
        dw::registerLayout(QStringLiteral("d_test_report"), QString::fromUtf8(kReport));
        form = std::make_unique<ui::Window>(QStringLiteral("w_test_report"));
        report = new ui::DwControl(form.get());
        report->setDataObject(QStringLiteral("d_test_report"));
        for (const auto &r : {std::pair{"一单元", "张三"}, std::pair{"二单元", "李四"}}) {
            const int row = report->insertRow(0);
            report->setItem(row, QStringLiteral("fds_fh"), QString::fromUtf8(r.first));
            report->setItem(row, QStringLiteral("fds_khmc"), QString::fromUtf8(r.second));
            report->setItem(row, QStringLiteral("fds_zj"), QStringLiteral("88.50"));
        }
    }
    void TearDown() override
    {
        form.reset();
        ZlDb::TearDown();
    }

    // Opens the chooser as the report browser does; its answer.
    QString choose(const QString &caption, std::function<void(ui::Window *)> script)
    {
        gstru_cs cs;
        cs.s[1] = caption;
        cs.s[2] = kCode;
        cs.dw[1] = report;
        cs.dw[2] = report;
        responder.onWindow(QStringLiteral("w_zdchoose"), std::move(script));
        open(QStringLiteral("w_zdchoose"), QVariant::fromValue(cs));
        return message().StringParm;
    }

    static QString pageText(ui::Window *w)
    {
        return static_cast<ui::UserObject *>(control(w, QStringLiteral("tabpage_1")))->text();
    }

    // The list as "name|description|tick", in its order.
    static QStringList listed(ui::Window *w)
    {
        auto *list = control<ui::DwControl>(w, QStringLiteral("dw_1"));
        QStringList out;
        for (int row = 1; row <= list->rowCount(); ++row)
            out << QStringList{list->getItemString(row, QStringLiteral("fds_zdmc")),
                               list->getItemString(row, QStringLiteral("fds_zdsm")),
                               list->getItemString(row, QStringLiteral("fdb_xs"))}
                       .join(QLatin1Char('|'));
        return out;
    }

    QStringList stored()
    {
        return rows(QStringLiteral("select fds_zdmc, fds_zdsm, fdb_xs, fdn_zdcd, fdn_zdpx from tb_gy_zdxz "
                                   "where fds_bbbm = ? order by fdn_zdpx, fds_zdmc"),
                    {kCode});
    }

    std::unique_ptr<ui::Window> form;
    ui::DwControl *report = nullptr;
};

TEST_F(FieldChooserDb, TheChoiceIsStoredAppliedAndListedFirstWhenOpenedAgain)
{
    QStringList first;
    responder.answer(1, QStringLiteral("保存成功！"));
    const QString answer = choose(QStringLiteral("租金\r\n"), [&](ui::Window *w) {
        EXPECT_EQ(w->title(), QStringLiteral("报表-----字段选择"));
        EXPECT_EQ(pageText(w), QStringLiteral("租金字段选择"));
        first = listed(w);
        grab(w, QStringLiteral("w_zdchoose.png"));
        // Unticks the customer by its box, the room number by its description; the header changes nothing.
        EXPECT_TRUE(clickCheckBox(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdb_xs")));
        EXPECT_TRUE(clickRow(w, QStringLiteral("dw_1"), 4, QStringLiteral("fds_zdsm")));
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(answer, QStringLiteral("ok"));
    EXPECT_EQ(first, (QStringList{QStringLiteral("fds_fh|房号|1"), QStringLiteral("fds_khmc|客户名称|1"),
                                  QStringLiteral("fds_zj|area|1"), QStringLiteral("fds_bz|roomno|1"),
                                  QStringLiteral("fds_dj|等级|0")}));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("fds_fh|房号|1|400|100"), QStringLiteral("fds_khmc|客户名称|0|400|510"),
                                     QStringLiteral("fds_zj|area|1|400|920"), QStringLiteral("fds_bz|roomno|0|200|1330"),
                                     QStringLiteral("fds_dj|等级|0|200|1750")}));
    // OK changed the caller's layout: the unticked fields lose their width and companion.
    EXPECT_EQ(report->describe(QStringLiteral("fds_khmc.Width")), QStringLiteral("0"));
    EXPECT_EQ(report->describe(QStringLiteral("fds_khmc_c.Visible")), QStringLiteral("0"));
    EXPECT_EQ(report->describe(QStringLiteral("fds_fh.Width")), QStringLiteral("400"));

    // Printed, the report leaves out what was unticked.
    auto copy = f_dwprint_copy(report, kCode, QString());
    ASSERT_TRUE(copy);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(ui::printDataWindowToPdf(copy->layout(), *copy, file), 1);
    const QString text = pdfText(file);
    for (const char *shown : {"房号", "一单元", "二单元", "88.5"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown).normalized(QString::NormalizationForm_KC))) << shown << "\n" << text.toStdString();
    for (const char *hidden : {"客户名称", "张三", "李四"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(hidden))) << hidden;

    // Opened again after the header text changed: the stored rows, with their stored texts and
    // ticks; ticking all and OK adds no second row for any field.
    report->modify(QStringLiteral("fds_fh_t.Text='新房号'"));
    QStringList second;
    responder.answer(1, QStringLiteral("保存成功！"));
    EXPECT_EQ(choose(QStringLiteral("F"), [&](ui::Window *w) {
                  EXPECT_EQ(pageText(w), QStringLiteral("选择字段"));
                  second = listed(w);
                  click(w, QStringLiteral("rb_1"));
                  click(w, QStringLiteral("cb_1"));
              }),
              QStringLiteral("ok"));
    EXPECT_EQ(second, (QStringList{QStringLiteral("fds_fh|房号|1"), QStringLiteral("fds_khmc|客户名称|0"),
                                   QStringLiteral("fds_zj|area|1"), QStringLiteral("fds_bz|roomno|0"),
                                   QStringLiteral("fds_dj|等级|0")}));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("fds_fh|房号|1|400|100"), QStringLiteral("fds_khmc|客户名称|1|400|510"),
                                     QStringLiteral("fds_zj|area|1|400|920"), QStringLiteral("fds_bz|roomno|1|200|1330"),
                                     QStringLiteral("fds_dj|等级|1|200|1750")}));
    EXPECT_EQ(report->describe(QStringLiteral("fds_khmc_c.Visible")), QStringLiteral("1"));
    EXPECT_EQ(report->describe(QStringLiteral("fds_khmc.Width")), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FieldChooserDb, RecordedRowsComeFirstAndCancelSavesNothing)
{
    // A field the layout no longer has, and one recorded under an older text, before the rest.
    ASSERT_EQ(db().execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fds_zdsm, fdb_xs, fdn_zdcd, fdn_zdpx) values ('000093', 'fds_gone', '旧字段', 1, 300, 1)"), 0);
    ASSERT_EQ(db().execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fds_zdsm, fdb_xs, fdn_zdcd, fdn_zdpx) values ('000093', 'fds_zj', '旧租金', 0, 500, 5)"), 0);
    QStringList list;
    EXPECT_EQ(choose(QStringLiteral(""), [&](ui::Window *w) {
                  EXPECT_EQ(pageText(w), QStringLiteral("字段选择"));
                  list = listed(w);
                  click(w, QStringLiteral("rb_2"));
                  click(w, QStringLiteral("cb_2"));
              }),
              QStringLiteral("no"));
    EXPECT_EQ(list, (QStringList{QStringLiteral("fds_gone|旧字段|1"), QStringLiteral("fds_zj|旧租金|0"),
                                 QStringLiteral("fds_fh|房号|1"), QStringLiteral("fds_khmc|客户名称|1"),
                                 QStringLiteral("fds_bz|roomno|1"), QStringLiteral("fds_dj|等级|0")}));
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(report->describe(QStringLiteral("fds_khmc.Width")), QStringLiteral("400"));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

TEST_F(FieldChooserDb, ARefusedSaveKeepsTheDialogOpenUntilOkSavesAgain)
{
    int shownAfterFailure = -1;
    responder.answer(1);                                   // the engine's report of the failed save
    responder.answer(1, QStringLiteral("保存成功！"));
    const QString answer = choose(QStringLiteral("租金"), [&](ui::Window *w) {
        EXPECT_TRUE(clickCheckBox(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdb_xs")));
        ASSERT_EQ(db().execute("alter table tb_gy_zdxz rename to tb_gy_zdxz_away"), 0);
        db().commit();
        click(w, QStringLiteral("cb_1"));
        EXPECT_TRUE(w->isOpen());
        shownAfterFailure = responder.messages().size();
        // The layout keeps what OK changed before the save.
        EXPECT_EQ(report->describe(QStringLiteral("fds_khmc.Width")), QStringLiteral("0"));
        ASSERT_EQ(db().execute("alter table tb_gy_zdxz_away rename to tb_gy_zdxz"), 0);
        db().commit();
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(answer, QStringLiteral("ok"));
    EXPECT_EQ(shownAfterFailure, 1);
    EXPECT_NE(responder.messages().first().text, QStringLiteral("保存成功！"));
    EXPECT_EQ(stored().size(), 5);
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
