// The fee item editor opened as the fee item sheet opens it: a fee item changed and saved with
// the payment-notice view rebuilt after the save, a new metered item with its formula variables,
// a charge standard whose formula the evaluator refuses until it is right; a renamed meter with
// its variables and the formulas naming it, a changed rounding rule rewriting what the rooms pay,
// and a changed formula standard recomputing its rooms; a save the database refuses stores nothing.
#include "finlib/FeeFixture.h"

#include "finlib/NoticeSources.h"
#include "finlib/fees/w_cw_edit.h"
#include "main/kit/uo_datawindow.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "support/TieParents.h"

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
    void exec(const QString &sql, const QVariantList &args = {})
    {
        ASSERT_EQ(db().execute(sql, args), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
    // A standard of the periodic item 001001004, by a fixed amount or by a formula.
    void standard(const char *code, const char *amount, const char *formula = nullptr)
    {
        exec(QStringLiteral("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fds_qfgs, fdn_sfzq, "
                            "fdn_sfkqy, fdb_csbs, fdb_scbs) values (?, '001001004', ?, ?, %1, ?, 1, 0, 0, 0)")
                 .arg(QString::fromLatin1(amount)),
             {QString::fromLatin1(code), QStringLiteral("标准") + QString::fromLatin1(code).right(2), formula ? 1 : 0,
              formula ? QVariant(QString::fromUtf8(formula)) : QVariant()});
    }
    // A room of its own pays the standard: a room has one row per fee item.
    void pays(const char *standard, const char *item = "001001004")
    {
        const QString room = QStringLiteral("R") + QString::fromLatin1(standard);
        ASSERT_EQ(test::giveRooms(db(), {room}), 0);
        exec(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) "
                            "values (?, ?, ?, ?, 9.999, 'Z1')"),
             {room + QString::fromLatin1(item), room, QString::fromLatin1(item), QString::fromLatin1(standard)});
    }
    QString roomAmount(const char *standard)
    {
        const auto d = Decimal::fromVariant(
            reader().selectValue(QStringLiteral("select fdn_je from tb_zl_fcfyb where fds_fybzbm = ?"), {QString::fromLatin1(standard)}));
        if (!d)
            return QStringLiteral("null");
        QString t = d->round(5).toString();
        if (t.contains(QLatin1Char('.'))) {
            while (t.endsWith(QLatin1Char('0')))
                t.chop(1);
            if (t.endsWith(QLatin1Char('.')))
                t.chop(1);
        }
        return t;
    }
    QStringList variables(const char *item)
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_zdc, fds_table, fds_zdlx, fdb_sybs from tb_zl_gszdb where fds_zde = ? order by fds_zdc"),
                           {QString::fromLatin1(item)});
        while (c->fetch() == 0)
            out << QStringLiteral("%1|%2|%3|%4").arg(c->value(0).toString().trimmed(), c->value(1).toString().trimmed(),
                                                     c->value(2).toString().trimmed(), c->value(3).toString());
        return out;
    }
    // Opens the item or standard, lets `change` edit it and saves; true when it closed saved.
    bool editAndSave(const QString &key, bool item, const std::function<void(w_cw_edit *)> &change)
    {
        ui::DwControl grid(nullptr);
        grid.setDataObject(item ? QStringLiteral("d_dw_sfxm_free") : QStringLiteral("d_cw_sfbz"));
        const double closed = openEditor(key, item, &grid, [&](w_cw_edit *w) {
            change(w);
            if (item)
                responder.answer(1, QStringLiteral("成功!"));
            click(w, QStringLiteral("cb_1"));
            if (w->isOpen())
                w->forceClose();
        });
        EXPECT_EQ(responder.pending(), 0);
        return closed == 9;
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
    auto c = reader().open(QStringLiteral("select a001001004, e001001004, a001002001, d001002001, fdn_hjje from v_cw_jkqd"));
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

// The category deleted on another workstation after it was chosen: the save refuses with nothing
// stored and the form stays as typed.
TEST_F(FeeItemEditorDb, AnItemWhoseCategoryWasDeletedMeanwhileIsRefused)
{
    exec(QStringLiteral("insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('001007', '停车费', 0, 0)"));
    ui::DwControl grid(nullptr);
    grid.setDataObject(QStringLiteral("d_dw_sfxm_free"));
    const double closed = openEditor(QStringLiteral("add"), true, &grid, [&](w_cw_edit *w) {
        dw::DataStore *form = w->dw_1->dataStore();
        form->setItem(1, QStringLiteral("fds_yjfybm"), QStringLiteral("001007"));   // the category drop-down
        typeField(w, QStringLiteral("fds_ejfymc"), QStringLiteral("月租车位"));
        typeField(w, QStringLiteral("fds_cbmc"), QStringLiteral("车位"));
        ASSERT_EQ(secondConnection()->execute(QStringLiteral("update tb_zl_yjfyb set fdb_scbs = 1 where fds_yjfybm = '001007'")), 0);
        responder.answer(1, QStringLiteral("该费用类别已被其他操作员删除（或修改），不能保存！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(message().DoubleParm, 1);
        EXPECT_EQ(form->getItemString(1, QStringLiteral("fds_ejfymc")), QStringLiteral("月租车位"));
        EXPECT_FALSE(db().inTransaction());
        w->forceClose();
    });
    EXPECT_NE(closed, 9);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select count(*) from tb_zl_ejfyb where fds_yjfybm = '001007'"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_zl_gszdb where fds_zde like '001007%'"), QStringLiteral("0"));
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

TEST_F(FeeItemEditorDb, RenamingTheMeterRenamesItsVariablesAndTheFormulasThatNameIt)
{
    struct Case { const char *code, *before, *after; };
    const Case formulas[] = {
        {"00100100402", "水 * 2 + 1", "冷水 * 2 + 1"},
        {"00100100403", "(水)-水表", "(冷水)-水表"},
        {"00100100404", "水用量*1.5", "水用量*1.5"},
        {"00100100405", "max(水, 1)+水", "max(冷水, 1)+冷水"},
    };
    for (const Case &c : formulas)
        standard(c.code, "0", c.before);
    ASSERT_TRUE(editAndSave(QStringLiteral("001002001"), true, [&](w_cw_edit *w) {
        typeField(w, QStringLiteral("fds_cbmc"), QStringLiteral("冷水"));
    }));
    EXPECT_EQ(variables("001002001"), (QStringList{"冷水用量|tb_cw_ysmxb|2|1", "冷水金额|tb_cw_ysmxb|2|1"}));
    for (const Case &c : formulas)
        EXPECT_EQ(stored("select fds_qfgs from tb_zl_fybzb where fds_fybzbm = ?", {QString::fromLatin1(c.code)}),
                  QString::fromUtf8(c.after))
            << c.code;
    // An item whose variables were never made gets them under its new name; other items keep theirs.
    exec(QStringLiteral("delete from tb_zl_gszdb where fds_zde = '001002002'"));
    ASSERT_TRUE(editAndSave(QStringLiteral("001002002"), true, [&](w_cw_edit *w) {
        typeField(w, QStringLiteral("fds_cbmc"), QStringLiteral("峰电"));
    }));
    EXPECT_EQ(variables("001002002"), (QStringList{"峰电用量|tb_cw_ysmxb|2|1", "峰电金额|tb_cw_ysmxb|2|1"}));
    EXPECT_EQ(variables("001002003"), (QStringList{"气用量|tb_cw_ysmxb|2|1", "气金额|tb_cw_ysmxb|2|1"}));
}

TEST_F(FeeItemEditorDb, AChangedRoundingRuleRewritesWhatTheRoomsPay)
{
    exec(QStringLiteral("update tb_zl_fybzb set fdn_qfje = 12.346 where fds_fybzbm = '00100100401'"));
    // The rooms' amounts keep two places.
    standard("00100100406", "0.04");
    standard("00100100407", "-3.45");
    standard("00100100408", "0", "如果 建筑面积 > 0 金额 = 88.5 * 1.5 | 如果 建筑面积 <= 0 金额 = 0");
    for (const char *s : {"00100100401", "00100100406", "00100100407", "00100100408"})
        pays(s);
    pays("00100100501", "001001005");
    struct Case { const char *rule; QStringList amounts; };
    const Case cases[] = {
        {"角", {"12.3", "0.04", "-3.45", "132.8"}},
        {"元", {"12", "0.04", "-3.45", "133"}},
        {"分", {"12.35", "0.04", "-3.45", "132.75"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        ASSERT_TRUE(editAndSave(QStringLiteral("001001004"), true, [&](w_cw_edit *w) {
            typeField(w, QStringLiteral("fdn_qz"), QString::fromUtf8(c.rule));
        }));
        EXPECT_EQ((QStringList{roomAmount("00100100401"), roomAmount("00100100406"), roomAmount("00100100407"),
                               roomAmount("00100100408")}),
                  c.amounts);
    }
    // A rule the drop-down does not offer, set on the form: the places it names, as f_qz rounds.
    exec(QStringLiteral("update tb_zl_fcfyb set fdn_je = 1 where fds_fybzbm = '00100100401'"));
    exec(QStringLiteral("update tb_zl_fybzb set fdn_qfje = 12.3456 where fds_fybzbm = '00100100401'"));
    ASSERT_TRUE(editAndSave(QStringLiteral("001001004"), true, [&](w_cw_edit *w) {
        w->dw_1->dataStore()->setItem(1, QStringLiteral("fdn_qz"), 3);
        typeField(w, QStringLiteral("fds_ejfymc"), QStringLiteral("物业服务费"));
    }));
    // Three places (12.346), kept by the rooms' two: not whole yuan.
    EXPECT_EQ(roomAmount("00100100401"), QStringLiteral("12.35"));
    // Another item's room amounts are not touched.
    EXPECT_EQ(roomAmount("00100100501"), QStringLiteral("9.999"));
}

TEST_F(FeeItemEditorDb, AChangedRoundingRuleOfTheRentKeepsEachRoomsRentFromItsLease)
{
    // R1's payer account Z1 belongs to K1, a tenant with a live lease; the rent standard is the schema's fixed 0.
    exec(QStringLiteral("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fdn_fzje, fdb_scbs) values "
                        "('ZL1', 'R1', 'K1', 2865.55, 0)"));
    exec(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_zlbm, fdb_scbs) values "
                        "('DJ1', 'K1', 'R1', 'ZL1', 0)"));
    pays("00100100501", "001001005");
    struct Case { const char *rule, *amount; };
    for (const Case &c : {Case{"角", "2865.6"}, Case{"分", "2865.55"}}) {
        SCOPED_TRACE(c.rule);
        ASSERT_TRUE(editAndSave(QStringLiteral("001001005"), true, [&](w_cw_edit *w) {
            typeField(w, QStringLiteral("fdn_qz"), QString::fromUtf8(c.rule));
        }));
        EXPECT_EQ(roomAmount("00100100501"), QString::fromLatin1(c.amount));
    }
    // Without a leased registration the rent is 0, as the recalculation gives it.
    exec(QStringLiteral("update tb_zl_rzdjb set fdb_scbs = 1"));
    ASSERT_TRUE(editAndSave(QStringLiteral("001001005"), true, [&](w_cw_edit *w) {
        typeField(w, QStringLiteral("fdn_qz"), QString::fromUtf8("元"));
    }));
    EXPECT_EQ(roomAmount("00100100501"), QStringLiteral("0"));
}

TEST_F(FeeItemEditorDb, AChangedFormulaStandardRecomputesItsRoomsUnlessItNamesAMeter)
{
    standard("00100100408", "0", "如果 建筑面积 > 0 金额 = 88.5 * 1.5 | 如果 建筑面积 <= 0 金额 = 0");
    pays("00100100408");
    // The item rounds to the fen.
    struct Case { const char *formula, *amount; };
    const Case cases[] = {
        {"如果 建筑面积 > 0 金额 = 88.5 * 2.123 | 如果 建筑面积 <= 0 金额 = 0", "187.89"},
        {"如果 建筑面积 > 0 金额 = 水用量 * 2 | 如果 建筑面积 <= 0 金额 = 0", "0"},
        {"如果 建筑面积 > 0 金额 = 80 + 水金额 | 如果 建筑面积 <= 0 金额 = 0", "0"},
        {"如果 建筑面积 > 0 金额 = 80 | 如果 建筑面积 <= 0 金额 = 0", "80"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formula);
        ASSERT_TRUE(editAndSave(QStringLiteral("00100100408"), false, [&](w_cw_edit *w) {
            typeField(w, QStringLiteral("fds_fybzmc"), QStringLiteral("按面积%1").arg(++n));
            w->dw_1->dataStore()->setItem(1, QStringLiteral("fds_qfgs"), QString::fromUtf8(c.formula));   // as the formula editor writes it
        }));
        EXPECT_EQ(roomAmount("00100100408"), QString::fromLatin1(c.amount));
    }
}

TEST_F(FeeItemEditorDb, AFeeItemWhoseVariablesCannotBeWrittenStoresNothingUntilCorrected)
{
    // Another metered item's variables already carry the meter name "水".
    ui::DwControl grid(nullptr);
    grid.setDataObject(QStringLiteral("d_dw_sfxm_free"));
    openEditor(QStringLiteral("add"), true, &grid, [&](w_cw_edit *w) {
        w->dw_1->dataStore()->setItem(1, QStringLiteral("fds_yjfybm"), QStringLiteral("001002"));
        typeField(w, QStringLiteral("fds_ejfymc"), QStringLiteral("中水费"));
        typeField(w, QStringLiteral("fds_cbmc"), QStringLiteral("水"));
        // The runtime tells that the write failed (the server's text goes to the error log), then
        // the save its own failure.
        responder.answer(1, QStringLiteral("保存数据失败！")).answer(1, QStringLiteral("保存数据失败...!2"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(message().DoubleParm, 1);
        EXPECT_EQ(stored("select count(*) from tb_zl_ejfyb where fds_yjfybm = '001002'"), QStringLiteral("3"));
        // Another meter name then saves with that name's variables only.
        typeField(w, QStringLiteral("fds_cbmc"), QStringLiteral("中水"));
        responder.answer(1, QStringLiteral("成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_FALSE(w->isOpen());
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fds_cbmc from tb_zl_ejfyb where fds_ejfybm = '001002004'").trimmed(), QStringLiteral("中水"));
    EXPECT_EQ(variables("001002004"), (QStringList{"中水用量|tb_cw_ysmxb|2|1", "中水金额|tb_cw_ysmxb|2|1"}));
    EXPECT_EQ(variables("001002001"), (QStringList{"水用量|tb_cw_ysmxb|2|1", "水金额|tb_cw_ysmxb|2|1"}));
    EXPECT_EQ(grid.rowCount(), 1);
}

TEST_F(FeeItemEditorDb, AMeteredFormulaStandardStoresItsValueForAUsageOfOne)
{
    ASSERT_EQ(test::giveRooms(db(), {QStringLiteral("R1")}), 0);
    exec(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) "
                        "values ('R1W', 'R1', '001002001', '00100200101', 9.999, 'Z1')"));
    ASSERT_TRUE(editAndSave(QStringLiteral("00100200101"), false, [&](w_cw_edit *w) {
        typeField(w, QStringLiteral("fds_fybzmc"), QStringLiteral("阶梯水价"));
        w->dw_1->dataStore()->setItem(1, QStringLiteral("fdb_sffs"), 1);
        w->dw_1->dataStore()->setItem(1, QStringLiteral("fds_qfgs"),
                                      QStringLiteral("如果 水用量 <= 10 金额 = 水用量 * 2.5 | 如果 水用量 > 10 金额 = 水用量 * 3"));
    }));
    EXPECT_EQ(Decimal::fromVariant(reader().selectValue(QStringLiteral("select fdn_qfje from tb_zl_fybzb where fds_fybzbm = '00100200101'")))
                  .value_or(Decimal(-1)),
              Decimal::fromString(QStringLiteral("2.5")));
    EXPECT_EQ(roomAmount("00100200101"), QStringLiteral("9.999"));
}

} // namespace
