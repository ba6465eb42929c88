// A field name read back from the stored field choice stands in a Modify text only as a name of the
// report's layout: a stored name carrying more assignments changes nothing, in the chooser's OK and
// in the print copy, and the operator is told once.
#include "reclib/ZlFixture.h"

#include "rentlib/common/f_dwprint.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/DwControl.h"
#include "syslib/settings/gstru_cs.h"

using namespace vq;
using namespace vq::test;

namespace {

const char *kNamesReport =
    "datawindow(units=0 processing=1 )\n"
    "header(height=80 )\n"
    "detail(height=72 )\n"
    "table(column=(type=char(20) name=fds_fh dbname=\"fds_fh\" )\n"
    "column=(type=char(20) name=fds_khmc dbname=\"fds_khmc\" )\n"
    "column=(type=char(20) name=fds_zj dbname=\"fds_zj\" )\n"
    "retrieve=\"select fds_fh, fds_khmc, fds_zj from tb_test_names\" )\n"
    "text(name=fds_fh_t band=header x=100 y=8 width=400 height=60 text=\"房号\" )\n"
    "text(name=fds_khmc_t band=header x=510 y=8 width=400 height=60 text=\"客户名称\" )\n"
    "text(name=fds_zj_t band=header x=920 y=8 width=400 height=60 text=\"面积\" )\n"
    "column(name=fds_fh band=detail id=1 x=100 y=4 width=400 height=64 )\n"
    "column(name=fds_khmc band=detail id=2 x=510 y=4 width=400 height=64 )\n"
    "compute(name=fds_khmc_c band=detail x=510 y=4 width=40 height=64 expression=\"'*'\" )\n"
    "column(name=fds_zj band=detail id=3 x=920 y=4 width=400 height=64 )\n";

const QString kCode = QStringLiteral("000094");
// The stored name of the report; PostgreSQL keeps 50 characters of a name, which still carry a SELECT.
const QString kHostile = QStringLiteral(
    "fds_fh.tag='x' DataWindow.Table.Select='select fds_czybm, fds_czyxm, fds_pass from tb_gy_czyb' fds_khmc");
const QString kHostileShort = QStringLiteral("DataWindow.Table.Select='select 1, 2, 3' fds_khmc");
const QString kOwnSelect = QStringLiteral("select fds_fh, fds_khmc, fds_zj from tb_test_names");

class StoredFieldNameDb : public ZlDb {
protected:
    void SetUp() override
    {
        ZlDb::SetUp();
        dw::registerLayout(QStringLiteral("d_test_names"), QString::fromUtf8(kNamesReport));
        form = std::make_unique<ui::Window>(QStringLiteral("w_test_names"));
        report = new ui::DwControl(form.get());
        report->setDataObject(QStringLiteral("d_test_names"));
        // The hostile name first, then a plain one that the layout has and one it no longer has.
        hostile = db().dbms() == Dbms::PostgreSQL ? kHostileShort : kHostile;
        store(hostile, 1, 1);
        store(QStringLiteral("fds_khmc"), 0, 2);
        store(QStringLiteral("fds_gone"), 1, 3);
    }
    void TearDown() override
    {
        form.reset();
        ZlDb::TearDown();
    }
    void store(const QString &name, int shown, int order)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fds_zdsm, fdb_xs, fdn_zdcd, fdn_zdpx) "
                                              "values (?, ?, '字段', ?, 300, ?)"),
                               {kCode, name, shown, order}),
                  0)
            << db().SQLErrText.toStdString();
    }
    // The layout as the hostile name would have changed it.
    void expectUntouched(const dw::DataStore &layout)
    {
        EXPECT_EQ(layout.describe(QStringLiteral("DataWindow.Table.Select")), kOwnSelect);
        EXPECT_NE(layout.describe(QStringLiteral("fds_fh.tag")), QStringLiteral("x"));
    }
    // The one message of the skipped names, naming both, the long one cut.
    void expectToldOnce()
    {
        const QStringList texts = responder.messageTexts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts.first().contains(QStringLiteral("2个字段名无效"))) << texts.first().toStdString();
        EXPECT_TRUE(texts.first().contains(QStringLiteral("fds_gone")));
        EXPECT_TRUE(texts.first().contains(hostile.left(40) + QStringLiteral("…")));
        EXPECT_FALSE(texts.first().contains(QStringLiteral("tb_gy_czyb")));
    }

    std::unique_ptr<ui::Window> form;
    ui::DwControl *report = nullptr;
    QString hostile;
};

TEST_F(StoredFieldNameDb, TheChooserAppliesOnlyNamesOfTheLayout)
{
    gstru_cs cs;
    cs.s[1] = QStringLiteral("租金");
    cs.s[2] = kCode;
    cs.dw[1] = report;
    cs.dw[2] = report;
    responder.answer(1, QStringLiteral("已跳过"));
    responder.answer(1, QStringLiteral("保存成功！"));
    responder.onWindow(QStringLiteral("w_zdchoose"), [](ui::Window *w) { click(w, QStringLiteral("cb_1")); });
    open(QStringLiteral("w_zdchoose"), QVariant::fromValue(cs));
    EXPECT_EQ(message().StringParm, QStringLiteral("ok"));
    expectUntouched(*report->dataStore());
    // The plain name of the layout was applied as stored.
    EXPECT_EQ(report->describe(QStringLiteral("fds_khmc.Width")), QStringLiteral("0"));
    EXPECT_EQ(report->describe(QStringLiteral("fds_khmc_c.Visible")), QStringLiteral("0"));
    expectToldOnce();
    EXPECT_EQ(responder.messages().size(), 2);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(StoredFieldNameDb, ThePrintCopyAppliesOnlyNamesOfTheLayout)
{
    responder.answer(1, QStringLiteral("已跳过"));
    auto copy = f_dwprint_copy(report, kCode, QString());
    ASSERT_TRUE(copy);
    expectUntouched(*copy);
    EXPECT_EQ(copy->describe(QStringLiteral("fds_khmc.Width")), QStringLiteral("0"));
    EXPECT_EQ(copy->describe(QStringLiteral("fds_fh.Visible")), QStringLiteral("1"));
    expectToldOnce();
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
