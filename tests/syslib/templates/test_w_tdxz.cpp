// The sample choice of one template: one tick per template moved by clicks, saved with the
// contract templates' flags for "03" in one transaction, and the saved, ticked sample opened in
// the print-position window.

#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "syslib/settings/gstru_cs.h"
#include "syslib/templates/w_tdxz.h"

using namespace vq;
using namespace vq::test;

namespace {

QStringList &adjusted()
{
    static QStringList log;
    return log;
}

struct PositionWindow : ui::Window {
    PositionWindow() : ui::Window(QStringLiteral("w_wztz"), ui::WindowType::Response)
    {
        on(QStringLiteral("open"), [] {
            const gstru_cs cs = message().PowerObjectParm.value<gstru_cs>();
            adjusted() << cs.s.value(1) + QLatin1Char('/') + cs.s.value(2);
        });
    }
};

// The rows as "sample:tick", in the list's order.
QStringList ticks(w_tdxz *w)
{
    QStringList out;
    dw::DataStore *ds = w->dw_1->dataStore();
    for (int r = 1; r <= ds->rowCount(); ++r)
        out << ds->getItemString(r, QStringLiteral("tb_gy_tdyz_fds_yzmc")) + QLatin1Char(':') + ds->getItemString(r, QStringLiteral("xz"));
    return out;
}

} // namespace

class SampleChoiceDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        adjusted().clear();
        addSuperUser(QStringLiteral("1"));
        for (const char *sample : {"合同A", "合同B"})
            ASSERT_EQ(db().execute("insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_xsck, fds_sjck, fdb_yzlx, fdb_csbs) "
                                   "values ('03', ?, '第一页', 1, ?, ?, '1', 0)",
                                   {QString::fromUtf8(sample), QStringLiteral("x_") + QString::fromUtf8(sample),
                                    QStringLiteral("y_") + QString::fromUtf8(sample)}),
                      0);
        for (const char *row : {"合同A", "合同B", "合同B", "其他"})
            ASSERT_EQ(db().execute("insert into tb_xs_htmb (fds_yzmc, fds_yzcs) values (?, '0')", {QString::fromUtf8(row)}), 0);
        db().commit();
    }
    w_tdxz *choose(const QString &code)
    {
        auto *w = dynamic_cast<w_tdxz *>(open(QStringLiteral("w_tdxz"), code));
        EXPECT_TRUE(w);
        if (w) {
            w->show();
            processEvents();
        }
        return w;
    }
    void clickOn(w_tdxz *w, int row) { ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), row, QStringLiteral("tb_gy_tdyz_fds_yzmc"))); }
    QString inUse(const QString &code)
    {
        return reader().selectValue(QStringLiteral("select fds_yzmc from tb_gy_tdmc where fds_tdbm = ?"), {code}).toString();
    }
    QStringList flags()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_yzmc, fds_yzcs from tb_xs_htmb order by fds_yzmc, fds_yzcs"));
        while (c->fetch() == 0)
            out << c->value(0).toString() + QLatin1Char(':') + c->value(1).toString();
        return out;
    }
    ui::WindowStandIn position{QStringLiteral("w_wztz"), [] { return new PositionWindow; }};
};

TEST_F(SampleChoiceDb, ClicksMoveTheOneTickAndTheSaveStoresIt)
{
    struct Case {
        const char *what;
        const char *code;
        const char *stored;          // the sample in use before; null: as delivered
        std::vector<int> clicks;
        QStringList before, after;
        const char *saved;           // the sample in use after the save
        bool adjustable;             // 位置调整 enabled after the save
    };
    const QStringList delivered = {QStringLiteral("收据1:0"), QStringLiteral("收据2:0"), QStringLiteral("收据3:0"), QStringLiteral("收据示范:1")};
    const Case cases[] = {
        {"the tick moves", "01", nullptr, {2}, delivered,
         {QStringLiteral("收据1:0"), QStringLiteral("收据2:1"), QStringLiteral("收据3:0"), QStringLiteral("收据示范:0")}, "收据2", false},
        {"A to B to A", "01", nullptr, {1, 4}, delivered, delivered, "收据示范", false},
        {"the ticked row clicked", "01", nullptr, {4}, delivered, delivered, "收据示范", false},
        {"names matching none", "01", "无此样张", {2, 3},
         {QStringLiteral("收据1:0"), QStringLiteral("收据2:0"), QStringLiteral("收据3:0"), QStringLiteral("收据示范:0")},
         {QStringLiteral("收据1:0"), QStringLiteral("收据2:0"), QStringLiteral("收据3:0"), QStringLiteral("收据示范:0")}, "无此样张", false},
        {"one unticked sample", "02", "别的", {1}, {QStringLiteral("走表收据示范:0")}, {QStringLiteral("走表收据示范:1")}, "走表收据示范", true},
        {"one ticked row", "04", nullptr, {1}, {QStringLiteral("缴款通知单:1")}, {QStringLiteral("缴款通知单:1")}, "缴款通知单", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = QString::fromLatin1(c.code);
        if (c.stored) {
            ASSERT_EQ(db().execute("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = ?", {QString::fromUtf8(c.stored), code}), 0);
            db().commit();
        }
        w_tdxz *w = choose(code);
        ASSERT_TRUE(w);
        EXPECT_EQ(ticks(w), c.before);
        for (int row : c.clicks)
            clickOn(w, row);
        EXPECT_EQ(ticks(w), c.after);
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(inUse(code), QString::fromUtf8(c.saved));
        EXPECT_EQ(ticks(w), c.after);   // refilled from the table
        EXPECT_EQ(w->cb_1->isEnabled(), c.adjustable);
        EXPECT_EQ(flags(), (QStringList{QStringLiteral("其他:0"), QStringLiteral("合同A:0"), QStringLiteral("合同B:0"), QStringLiteral("合同B:0")}));
        w->close();
        ASSERT_EQ(db().execute("update tb_gy_tdmc set fds_yzmc = (case fds_tdbm when '01' then '收据示范' when '02' then '走表收据示范' "
                               "when '03' then '购房合同示范' else '缴款通知单' end)"),
                  0);
        db().commit();
    }
    EXPECT_TRUE(adjusted().isEmpty());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SampleChoiceDb, TheContractChoiceSetsTheFlagsOfItsNameOnly)
{
    w_tdxz *w = choose(QStringLiteral("03"));
    ASSERT_TRUE(w);
    EXPECT_EQ(ticks(w), (QStringList{QStringLiteral("合同A:0"), QStringLiteral("合同B:0")}));
    EXPECT_FALSE(w->cb_1->isEnabled());
    // A stored choice naming none of the samples: clicks tick nothing and the save leaves every flag "0".
    clickOn(w, 2);
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    EXPECT_EQ(flags(), (QStringList{QStringLiteral("其他:0"), QStringLiteral("合同A:0"), QStringLiteral("合同B:0"), QStringLiteral("合同B:0")}));
    w->close();

    ASSERT_EQ(db().execute("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = '03'", {QStringLiteral("合同A")}), 0);
    db().commit();
    w = choose(QStringLiteral("03"));
    ASSERT_TRUE(w);
    shot(w, QStringLiteral("w_tdxz.png"));
    clickOn(w, 2);
    EXPECT_FALSE(w->cb_1->isEnabled());
    // The row moved to with the keys after the tick moved there: refused until saved.
    w->dw_1->setRow(1);
    w->dw_1->setRow(2);
    responder.answer(1, QStringLiteral("请先保存数据!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    EXPECT_EQ(inUse(QStringLiteral("03")), QStringLiteral("合同B"));
    EXPECT_EQ(flags(), (QStringList{QStringLiteral("其他:0"), QStringLiteral("合同A:0"), QStringLiteral("合同B:1"), QStringLiteral("合同B:1")}));
    EXPECT_FALSE(w->cb_1->isEnabled());   // first row current again, unticked
    clickOn(w, 2);
    responder.onWindow(QStringLiteral("w_wztz"), [](ui::Window *p) { p->close(); });
    ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    EXPECT_EQ(adjusted(), QStringList{QStringLiteral("03/合同B")});
    w->close();
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SampleChoiceDb, ARefusedStatementStoresNothingAndKeepsTheMovedTick)
{
    ASSERT_EQ(db().execute("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = '03'", {QStringLiteral("合同A")}), 0);
    ASSERT_EQ(db().execute("drop table tb_xs_htmb"), 0);
    db().commit();
    w_tdxz *w = choose(QStringLiteral("03"));
    ASSERT_TRUE(w);
    clickOn(w, 2);
    responder.answer(1, QStringLiteral("保存失败！"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    EXPECT_EQ(inUse(QStringLiteral("03")), QStringLiteral("合同A"));
    EXPECT_EQ(ticks(w), (QStringList{QStringLiteral("合同A:0"), QStringLiteral("合同B:1")}));
    w->close();
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SampleChoiceDb, ATemplateWithoutPagesListsNothingAndTheSaveStopsAtOnce)
{
    ASSERT_EQ(db().execute("delete from tb_gy_tdyz where fds_tdbm = '03'"), 0);
    db().commit();
    w_tdxz *w = choose(QStringLiteral("03"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(ticks(w).isEmpty());
    EXPECT_FALSE(w->cb_1->isEnabled());
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    EXPECT_EQ(flags(), (QStringList{QStringLiteral("其他:0"), QStringLiteral("合同A:0"), QStringLiteral("合同B:0"), QStringLiteral("合同B:0")}));
    w->close();
}

// The road to the print-position window with the mouse: a row clicked moves the tick, the save
// stores it, a click on the ticked row enables 位置调整, which opens it for that sample.
TEST_F(SampleChoiceDb, TheTickedSavedSampleIsAdjustedByMouse)
{
    w_tdxz *w = choose(QStringLiteral("01"));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->cb_1->isEnabled());
    clickOn(w, 2);
    ASSERT_TRUE(clickOnScreen(w, QStringLiteral("cb_3")));
    processEvents();
    EXPECT_EQ(inUse(QStringLiteral("01")), QStringLiteral("收据2"));
    clickOn(w, 2);
    EXPECT_TRUE(w->cb_1->isEnabled());
    responder.onWindow(QStringLiteral("w_wztz"), [](ui::Window *wztz) { wztz->close(); });
    ASSERT_TRUE(clickOnScreen(w, QStringLiteral("cb_1")));
    processEvents();
    EXPECT_EQ(adjusted(), QStringList{QStringLiteral("01/收据2")});
    EXPECT_EQ(responder.pending(), 0);
}
