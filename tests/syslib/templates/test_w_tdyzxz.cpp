// "套打样张" opened as an operator reaches it: "套打位置调整", a template, "样张预览"; on a copy of
// the shipped template library file.

#include "SampleSheetFixture.h"

#include "support/DeclaredSaves.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Frame.h"
#include "syslib/dictionary/uo_treeview.h"
#include "syslib/templates/w_tdsz.h"
#include "syslib/templates/w_tdyzxz.h"

using namespace vq;
using namespace vq::test;

TEST_F(SampleSheetDb, TheOpenStepShowsTheStoredPrintTypeAndWritesNothing)
{
    struct Case {
        const char *dylx;   // stored print type, as SQL
        const char *dyfs;
        bool overlay;
        bool network;
    };
    const Case cases[] = {{"1", "1", true, true}, {"0", "0", false, false}, {"null", "null", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dylx);
        ASSERT_EQ(db().execute(QStringLiteral("update tb_gy_tdmc set fdb_dylx = %1, fdb_dyfs = %2 where fds_tdbm = '01'")
                                   .arg(QString::fromLatin1(c.dylx), QString::fromLatin1(c.dyfs))),
                  0);
        db().commit();
        const QVariantList before = stored(QStringLiteral("01"));
        openSheet(QStringLiteral("收据"), [&](w_tdyzxz *w) {
            EXPECT_EQ(w->title(), QStringLiteral("套打样张"));
            EXPECT_EQ(w->rb_2->isChecked(), c.overlay);
            EXPECT_EQ(w->rb_1->isChecked(), !c.overlay);
            EXPECT_EQ(w->cb_7->isEnabled(), c.overlay);
            EXPECT_EQ(w->cbx_1->isChecked(), c.network);
            EXPECT_FALSE(w->cbx_1->isVisible());
            EXPECT_FALSE(w->cb_mb->isVisible());
        });
        EXPECT_EQ(stored(QStringLiteral("01")), before);
    }
}

TEST_F(SampleSheetDb, TheFirstPageIsLoadedWithTheDemonstrationData)
{
    openSheet(QStringLiteral("收据"), [&](w_tdyzxz *w) {
        EXPECT_EQ(w->is_cs.s.value(1), QStringLiteral("01"));
        EXPECT_EQ(w->is_cs.s.value(2), QStringLiteral("收据示范"));
        EXPECT_EQ(w->ddlb_1->text(1), QStringLiteral("第一页"));
        EXPECT_EQ(w->ddlb_1->text(), QStringLiteral("第一页"));
        EXPECT_EQ(w->is_bbmc, QStringLiteral("d_cw_sksj"));
        EXPECT_EQ(w->is_pbl, w_wztz::libraryPath(gs_workpath));
        EXPECT_EQ(w->dw_1->rowCount(), 1);
        EXPECT_EQ(w->dw_2->rowCount(), 1);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fjh")), QStringLiteral("0000001"));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_czybm")), QStringLiteral("操作员"));
        EXPECT_TRUE(responder.messages().isEmpty());
    });
}

TEST_F(SampleSheetDb, TheContractTemplateShowsItsTemplateButton)
{
    openSheet(QStringLiteral("购房合同"), [&](w_tdyzxz *w) { EXPECT_TRUE(w->cb_mb->isVisible()); });
}

TEST_F(SampleSheetDb, EachPrintTypeSwitchSetsTheAdjustButtonAndIsStored)
{
    ASSERT_EQ(db().execute("update tb_gy_tdmc set fdb_dylx = 1 where fds_tdbm = '01'"), 0);
    db().commit();
    openSheet(QStringLiteral("收据"), [&](w_tdyzxz *w) {
        struct Step {
            const char *button;
            bool adjust;
            int stored;
        };
        for (const Step &s : {Step{"rb_1", false, 0}, Step{"rb_2", true, 1}, Step{"rb_1", false, 0}}) {
            SCOPED_TRACE(s.button);
            ASSERT_TRUE(vq::test::clickOnScreen(w, QString::fromLatin1(s.button)));
            EXPECT_EQ(w->cb_7->isEnabled(), s.adjust);
            EXPECT_EQ(w->rb_2->isChecked(), s.adjust);
            EXPECT_EQ(stored(QStringLiteral("01")).value(0).toInt(), s.stored);
        }
    });
}

namespace {
QStringList &handed()
{
    static QStringList log;
    return log;
}
struct Recorder : ui::Window {
    explicit Recorder(const QString &name) : ui::Window(name, ui::WindowType::Response)
    {
        on(QStringLiteral("open"), [this] {
            const gstru_cs cs = message().PowerObjectParm.value<gstru_cs>();
            handed() << className() + QLatin1Char(':') + cs.s.value(1) + QLatin1Char('/') + cs.s.value(2) + QLatin1Char('|') + message().StringParm;
            close();
        });
    }
};
} // namespace

TEST_F(SampleSheetDb, AdjustingHandsTheTemplateAndSampleAndTheChoiceTheTemplateOnly)
{
    ASSERT_EQ(db().execute("update tb_gy_tdmc set fdb_dylx = 1 where fds_tdbm = '01'"), 0);
    db().commit();
    handed().clear();
    ui::WindowStandIn wztz{QStringLiteral("w_wztz"), [] { return new Recorder(QStringLiteral("w_wztz")); }};
    ui::WindowStandIn tdxz{QStringLiteral("w_tdxz"), [] { return new Recorder(QStringLiteral("w_tdxz")); }};
    openSheet(QStringLiteral("收据"), [&](w_tdyzxz *w) {
        ASSERT_TRUE(vq::test::clickOnScreen(w, QStringLiteral("cb_7")));
        ASSERT_TRUE(vq::test::clickOnScreen(w, QStringLiteral("cb_1")));
        EXPECT_EQ(w->is_cs.s.value(2), QStringLiteral("收据示范"));
    });
    EXPECT_EQ(handed(), (QStringList{QStringLiteral("w_wztz:01/收据示范|"), QStringLiteral("w_tdxz:/|01")}));
}

TEST_F(SampleSheetDb, ARefusedSwitchIsToldAndTheButtonsShowWhatIsStored)
{
    openSheet(QStringLiteral("收据"), [&](w_tdyzxz *w) {
        ASSERT_TRUE(w->rb_1->isChecked());
        // The table out of reach while the sheet stands: the write is refused.
        ASSERT_EQ(db().execute("alter table tb_gy_tdmc rename to tb_gy_tdmc_away"), 0);
        db().commit();
        responder.answer(1, QStringLiteral("保存失败！"));
        ASSERT_TRUE(vq::test::click(w, QStringLiteral("rb_2")));
        EXPECT_TRUE(w->rb_1->isChecked());
        EXPECT_FALSE(w->rb_2->isChecked());
        EXPECT_FALSE(w->cb_7->isEnabled());
        ASSERT_EQ(db().execute("alter table tb_gy_tdmc_away rename to tb_gy_tdmc"), 0);
        db().commit();
    });
    EXPECT_EQ(stored(QStringLiteral("01")).value(0).toInt(), 0);
    EXPECT_EQ(responder.pending(), 0);
}

// 关闭 is the window's cancel and the window saves nothing as it closes: an object of the test
// template's page moved with the arrow key, then the close box: closed unasked, neither the page's
// layout nor its print layout written to the template library file.
TEST_F(SampleSheetDb, DeclaredSave_w_tdyzxz)
{
    addDesignPage();
    loginSheetOperator();
    ASSERT_TRUE(frame);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_tdyzxz"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               openSheet(QStringLiteral("测试"), [&](w_tdyzxz *w) { inside(w); });
                           },
                       .type =
                           [](ui::Window *d) {
                               auto *w = dynamic_cast<w_tdyzxz *>(d);
                               ASSERT_TRUE(w);
                               click(w->dw_1, middle(w->dw_1, QStringLiteral("c_a")));
                               press(w->dw_1, Qt::Key_Right);
                               ASSERT_EQ(w->dw_1->describe(QStringLiteral("c_a.x")), QStringLiteral("405"));
                           },
                       .stored = [this] { return storedLayout(QStringLiteral("d_t9_show")) + u'|' + storedLayout(QStringLiteral("d_t9_print")); },
                       .before = kLayout + u'|' + kLayout,
                       .after = kLayout + u'|' + kLayout,
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("05_09_02")});
}
