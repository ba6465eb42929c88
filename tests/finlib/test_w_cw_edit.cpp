// The fee item editor opened as the fee item sheet opens it: a fee item changed and saved with
// the payment-notice view rebuilt after the save, a new metered item with its formula variables,
// and a charge standard whose formula the evaluator refuses until it is right.
#include "finlib/FeeFixture.h"

#include "NoticeSources.h"
#include "finlib/w_cw_edit.h"
#include "main/uo_datawindow.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"

#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

class FeeItemEditorDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        ASSERT_TRUE(work.isValid());
        gs_workpath = work.path() + QLatin1Char('/');
        // The operator logs in first: the room's project comes after the login's project check.
        ASSERT_TRUE(login());
        ASSERT_EQ(createNoticeSources(db()), QString());
        ASSERT_EQ(addReceivables(db(), {{"001001004", "120.5", ""}}), QString());
    }
    void TearDown() override
    {
        FeeDb::TearDown();
        gs_workpath.clear();
    }
    // Opens the editor as the sheet does, with `grid` as the opener's grid; the close value.
    double openEditor(const QString &key, bool item, ui::DwControl *grid, const std::function<void(w_cw_edit *)> &script)
    {
        gstru_cs cs;
        cs.s[1] = key;
        cs.s[2] = item ? QStringLiteral("d_dw_sfxm_free") : QStringLiteral("d_cw_sfbz_free");
        cs.s[3] = item ? QStringLiteral("fds_ejfybm") : QStringLiteral("fds_fybzbm");
        cs.s[5] = key.startsWith(QLatin1String("add")) ? (item ? QStringLiteral("fds_yjfybm") : QStringLiteral("fds_ejfybm")) : QString();
        cs.s[6] = item ? QStringLiteral("收费项目设置") : QStringLiteral("收费标准设置");
        cs.d[2] = item ? 99 : 88;
        cs.dw[1] = grid;
        bool ran = false;
        responder.onWindow(QStringLiteral("w_cw_edit"), [&](ui::Window *w) {
            ran = true;
            auto *e = dynamic_cast<w_cw_edit *>(w);
            ASSERT_TRUE(e);
            script(e);
        });
        open(QStringLiteral("w_cw_edit"), QVariant::fromValue(cs));
        EXPECT_TRUE(ran);
        return message().DoubleParm;
    }
    void typeField(ui::Window *w, const QString &column, const QString &text)
    {
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, column, text));
    }
    QTemporaryDir work;
};

TEST_F(FeeItemEditorDb, AFeeItemChangedAndSavedRebuildsTheNoticeView)
{
    ui::DwControl grid(nullptr);
    grid.setDataObject(QStringLiteral("d_dw_sfxm_free"));
    grid.setTransObject(&sqlca());
    grid.retrieve();
    grid.setRow(rowOf(&grid, QStringLiteral("fds_ejfybm"), QStringLiteral("001001004")));
    const double closed = openEditor(QStringLiteral("001001004"), true, &grid, [&](w_cw_edit *w) {
        EXPECT_EQ(w->title(), QStringLiteral("收费项目设置"));
        EXPECT_FALSE(w->cb_1->isEnabled());
        // An existing periodic item: category fixed, meter name not required.
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_cbmc.tag")), QString());
        // The category button opens the fee categories dialog by name.
        bool categories = false;
        responder.onWindow(QStringLiteral("w_xs_yjfywh"), [&](ui::Window *c) {
            categories = true;
            click(c, QStringLiteral("cb_2"));
        });
        EXPECT_EQ(w->dw_1->pressButton(QStringLiteral("b_yjfy"), 1), 1);
        EXPECT_TRUE(categories);
        typeField(w, QStringLiteral("fds_ejfymc"), QStringLiteral("物业服务费"));
        EXPECT_TRUE(w->cb_1->isEnabled());
        EXPECT_FALSE(grab(w, QStringLiteral("w_cw_edit.png")).isEmpty());
        responder.answer(1, QStringLiteral("成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_FALSE(w->isOpen());
    });
    EXPECT_EQ(closed, 9);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fds_ejfymc from tb_zl_ejfyb where fds_ejfybm = '001001004'"), QStringLiteral("物业服务费"));
    EXPECT_EQ(grid.dataStore()->getItemString(grid.getRow(), QStringLiteral("fds_ejfymc")).trimmed(), QStringLiteral("物业服务费"));
    // The view has the item's columns by name, with its new name.
    auto c = db().open(QStringLiteral("select a001001004, e001001004, a001002001, d001002001, fdn_hjje from v_cw_jkqd"));
    ASSERT_EQ(c->fetch(), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(Decimal::fromVariant(c->value(0)).value_or(Decimal(0)), Decimal::fromString(QStringLiteral("120.5")));
    EXPECT_EQ(c->value(1).toString(), QStringLiteral("物业服务费"));
    EXPECT_EQ(Decimal::fromVariant(c->value(2)).value_or(Decimal(-1)), Decimal(0));
    EXPECT_EQ(Decimal::fromVariant(c->value(4)).value_or(Decimal(0)), Decimal::fromString(QStringLiteral("120.5")));
}

TEST_F(FeeItemEditorDb, ANewMeteredItemNeedsItsMeterNameAndGetsItsVariables)
{
    ui::DwControl grid(nullptr);
    grid.setDataObject(QStringLiteral("d_dw_sfxm_free"));
    const double closed = openEditor(QStringLiteral("add"), true, &grid, [&](w_cw_edit *w) {
        dw::DataStore *form = w->dw_1->dataStore();
        EXPECT_EQ(form->getItemString(1, QStringLiteral("fds_fylx")), QStringLiteral("走表类"));
        form->setItem(1, QStringLiteral("fds_yjfybm"), QStringLiteral("001002"));   // the category drop-down
        typeField(w, QStringLiteral("fds_ejfymc"), QStringLiteral("热水费"));
        // Changing the type to metered makes the meter name required.
        form->setItem(1, QStringLiteral("fds_fylx"), QStringLiteral("周期类"));
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fylx"), QStringLiteral("走表类")));
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_cbmc.tag")), QStringLiteral("&"));
        responder.answer(1, QStringLiteral("表名不能为空...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(message().DoubleParm, 1);
        typeField(w, QStringLiteral("fds_cbmc"), QStringLiteral("热水"));
        responder.answer(1, QStringLiteral("成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(closed, 9);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fds_ejfymc from tb_zl_ejfyb where fds_ejfybm = '001002004'"), QStringLiteral("热水费"));
    EXPECT_EQ(stored("select count(*) from tb_zl_gszdb where fds_zde = '001002004' and fds_zdc in ('热水用量', '热水金额')"),
              QStringLiteral("2"));
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.dataStore()->modifiedCount(), 0);
}

TEST_F(FeeItemEditorDb, AFormulaTheEvaluatorCannotComputeIsRefused)
{
    ui::DwControl grid(nullptr);
    grid.setDataObject(QStringLiteral("d_cw_sfbz"));
    const double closed = openEditor(QStringLiteral("add001001004"), false, &grid, [&](w_cw_edit *w) {
        dw::DataStore *form = w->dw_1->dataStore();
        EXPECT_EQ(form->getItemString(1, QStringLiteral("fds_ejfybm")), QStringLiteral("001001004"));
        typeField(w, QStringLiteral("fds_fybzmc"), QStringLiteral("按面积"));
        // A longer cycle frees the start month and starts it at "1月".
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_sfzq"), QStringLiteral("3")));
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        EXPECT_EQ(form->getItemNumber(1, QStringLiteral("fdn_sfkqy")), Decimal(1));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fdn_sfkqy.protect")), QStringLiteral("0"));
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdb_sffs"), QStringLiteral("公式定义")));
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        EXPECT_EQ(form->getItemNumber(1, QStringLiteral("fdb_sffs")), Decimal(1));
        // A formula standard without a formula, then one the evaluator cannot read.
        responder.answer(1, QStringLiteral("金额公式不能为空...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        form->setItem(1, QStringLiteral("fds_qfgs"), QStringLiteral("建筑面积*(1.5"));   // as the formula editor writes it
        responder.answer(1, QStringLiteral("金额公式有误...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(message().DoubleParm, 1);
        EXPECT_EQ(stored("select count(*) from tb_zl_fybzb where fds_fybzmc = '按面积'"), QStringLiteral("0"));
        form->setItem(1, QStringLiteral("fds_qfgs"), QStringLiteral("如果 建筑面积 > 0 金额 = 建筑面积 * 1.5 | 如果 建筑面积 <= 0 金额 = 0"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(closed, 9);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fds_fybzmc from tb_zl_fybzb where fds_ejfybm = '001001004' and fds_qfgs like '如果%'"),
              QStringLiteral("按面积"));
    EXPECT_EQ(grid.rowCount(), 1);
}

} // namespace
