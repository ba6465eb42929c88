// The frame at the first start of an installation: without a business point it opens the system
// parameters before it shows, and goes on only once a point is saved.

#include "support/SessionFixture.h"

#include "fun/amounts/f_round.h"
#include "fun/globals.h"
#include "main/start/halt.h"
#include "main/start/vqhome.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"

using namespace vq;
using namespace vq::test;

namespace {

ui::DwControl *form(ui::Window *w)
{
    return control<ui::DwControl>(w, QStringLiteral("dw_1"));
}

} // namespace

class FirstStartDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        ASSERT_EQ(db().execute("delete from tb_gy_xtcsb"), 0);
        db().commit();
    }
    // The stored row's values as "a|b|c"; empty when there is no row.
    QString row(const QString &columns)
    {
        QVariantList out;
        db().selectInto(QStringLiteral("select %1 from tb_gy_xtcsb").arg(columns), {}, out);
        QStringList texts;
        for (const QVariant &v : out)
            texts << (v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString() : v.toString());
        return texts.join(u'|');
    }
};

TEST_F(FirstStartDb, FirstStartOpensTheParametersAndASavedPointLetsTheFrameOpen)
{
    addSuperUser(QStringLiteral("S1"));
    responder.onWindow(QStringLiteral("w_xtcsb"), [this](ui::Window *w) {
        ui::DwControl *dw = form(w);
        ASSERT_EQ(dw->rowCount(), 1);
        dw::DataStore *ds = dw->dataStore();
        // The new row's values, fdn_ckts set by the window.
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_sjdy")), QStringLiteral("0"));
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fdn_skjs")), QStringLiteral("1"));
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fdn_zd1")), QStringLiteral("3"));
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fdn_ckts")), QStringLiteral("0"));
        EXPECT_EQ(ds->getItem(1, QStringLiteral("fdn_zd3")).value<Decimal>(), Decimal::parse("1.00").value());
        EXPECT_EQ(dw->getColumnName(), QStringLiteral("fds_ywddm"));
        setField(dw, QStringLiteral("fds_ywddm"), QStringLiteral("3"));
        setField(dw, QStringLiteral("fds_ywdmc"), QStringLiteral("滨江管理处"));
        setField(dw, QStringLiteral("fds_dybt"), QStringLiteral("   "));
        responder.answer(1, QStringLiteral("打印表头不能为空!"));
        click(w, QStringLiteral("cb_3"));
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_dybt")), QString());
        EXPECT_EQ(dw->getColumnName(), QStringLiteral("fds_dybt"));
        // Letters in a number field are dropped without a word, the value put back.
        setField(dw, QStringLiteral("fdn_zd1"), QStringLiteral("ab"));
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fdn_zd1")), QStringLiteral("3"));
        setField(dw, QStringLiteral("fds_dybt"), QStringLiteral("滨江物业"));
        shot(w, QStringLiteral("w_xtcsb.png"));
        responder.answer(1, QStringLiteral("保存成功!"));
        click(w, QStringLiteral("cb_3"));
        EXPECT_EQ(gs_ywdbm, QStringLiteral("003"));
        click(w, QStringLiteral("cb_1"));
    });
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    EXPECT_FALSE(halted());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(gs_ywdbm, QStringLiteral("003"));
    EXPECT_EQ(gs_ywdmc, QStringLiteral("滨江管理处"));
    EXPECT_EQ(row("fds_ywddm, fds_ywdbm, fds_dybt, fdn_zd1, fds_kchsfs"),
              QStringLiteral("3|003|滨江物业|3|0"));
    // The columns no form writes come from the table, so a new installation rounds at once.
    EXPECT_EQ(row("fdn_jejs, fdn_mjjs, fdn_zjjq"), QStringLiteral("2|2|2"));
    EXPECT_EQ(f_round(Decimal::parse("12.345"))->toString(), QStringLiteral("12.35"));
    EXPECT_EQ(responder.messageTexts(), (QStringList{QStringLiteral("打印表头不能为空!"), QStringLiteral("保存成功!")}));
}

TEST_F(FirstStartDb, FirstStartClosedWithoutAPointEndsTheProgram)
{
    addSuperUser(QStringLiteral("S1"));
    responder.onWindow(QStringLiteral("w_xtcsb"), [this](ui::Window *w) {
        // The new row counts as changed: the close button asks.
        responder.answer(2, QStringLiteral("数据已经发生改变要保存吗?"));
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_FALSE(loginAs(QStringLiteral("GUEST"), QStringLiteral("s1")));
    EXPECT_TRUE(halted());
    EXPECT_TRUE(row("fds_ywdbm").isEmpty());
}

