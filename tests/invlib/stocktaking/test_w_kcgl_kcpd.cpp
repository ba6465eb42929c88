// The stock-taking sheet from its picture on 物料管理: the warehouse chooser, a new sheet's number,
// key and lines read back through a second connection, the refusals of a new sheet, and rights.
#include "invlib/stocktaking/StocktakingFixture.h"

using namespace vq;
using namespace vq::test;

namespace {

class NewSheetDb : public StocktakingDb {};

TEST_F(NewSheetDb, TheChooserOffersLiveWarehousesWithStockByNumberAndAnswersTheirCode)
{
    // Deleted with stock, live without stock, live with zero stock only, one named like the "all" entry.
    addWarehouse(QStringLiteral("00103"), QStringLiteral("K00"), QStringLiteral("旧库"), 1);
    addStock(QStringLiteral("00103"), QStringLiteral("00000001"), "1", "1", "1", QString());
    addWarehouse(QStringLiteral("00104"), QStringLiteral("K03"), QStringLiteral("空库"));
    addWarehouse(QStringLiteral("00105"), QStringLiteral("K04"), QStringLiteral("零库"));
    addStock(QStringLiteral("00105"), QStringLiteral("00000001"), "0", "1", "0", QString());
    addWarehouse(QStringLiteral("00106"), QStringLiteral("K05"), QStringLiteral("全部仓库"));
    addStock(QStringLiteral("00106"), QStringLiteral("00000002"), "1", "1", "1", QString());
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);

    struct Case { const char *picks; const char *answer; };
    const Case cases[] = {
        {"", ""},                       // OK before a choice only tells; 关闭 answers nothing
        {"总库", "00101"},
        {"总库 零库", "00105"},         // the last pick counts
        {"全部仓库", "00106"},          // its own code, not the "all" code
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picks);
        QString items;
        bool enabled = false;
        responder.onWindow(QStringLiteral("w_kcgl_ckxz"), [&](ui::Window *win) {
            auto *d = dynamic_cast<w_kcgl_ckxz *>(win);
            ASSERT_TRUE(d);
            QStringList names;
            for (int i = 1; i <= d->ddlb_1->count(); ++i)
                names << d->ddlb_1->text(i);
            items = names.join(u',');
            enabled = d->ddlb_1->isEnabled();
            EXPECT_TRUE(d->ddlb_1->text().isEmpty());
            for (const QString &p : QString::fromUtf8(c.picks).split(u' ', Qt::SkipEmptyParts))
                pick(d, p);
            if (QByteArray(c.picks) == "总库") {
                EXPECT_FALSE(shot(d, QStringLiteral("w_kcgl_ckxz.png")).isEmpty());
            }
            if (QByteArray(c.answer).isEmpty()) {
                responder.answer(1, QStringLiteral("盘点仓库必须选择！"));
                d->pb_1->click();
                ASSERT_TRUE(ui::isValid(d));
                d->pb_2->click();
            } else {
                d->pb_1->click();
            }
        });
        // The answer is taken as far as the open-sheet test, which another sheet of it stops.
        if (QByteArray(c.answer).size())
            addSheet(QStringLiteral("001") + today() + QStringLiteral("9") + QString::fromLatin1(c.answer).right(1), QStringLiteral("X") + QString::fromLatin1(c.answer), QString::fromLatin1(c.answer), 0);
        if (QByteArray(c.answer).size())
            responder.answer(1, QStringLiteral("该仓库有未复核盘点表，不能重新生成！"));
        w->pb_6->click();
        processEvents();
        EXPECT_EQ(items, QStringLiteral("总库,备件库,零库,全部仓库"));
        EXPECT_TRUE(enabled);
        EXPECT_EQ(responder.pending(), 0);
        // Nothing drawn: the window stays empty.
        EXPECT_EQ(w->dw_2->rowCount(), 0);
        execute("delete from tb_kcgl_pdb");
        execute("delete from tb_kcgl_pdmxb");
    }
}

TEST_F(NewSheetDb, OneEligibleWarehouseIsChosenAlreadyAndAFrameCloseAnswersNothing)
{
    execute("delete from tb_kcgl_kcb where fds_ckbm = '00102'");
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    responder.onWindow(QStringLiteral("w_kcgl_ckxz"), [&](ui::Window *win) {
        auto *d = dynamic_cast<w_kcgl_ckxz *>(win);
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->ddlb_1->isEnabled());
        EXPECT_EQ(d->ddlb_1->text(), QStringLiteral("总库"));
        EXPECT_EQ(d->is_fds_ckbm, QStringLiteral("00101"));
        d->close();
    });
    w->pb_6->click();
    processEvents();
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdb"), QStringLiteral("0"));
}

TEST_F(NewSheetDb, ANewSheetIsNumberedKeyedDrawnFromTheStockAndSavedAtOnce)
{
    // A stock row whose part is not in the catalogue shows empty part columns and still counts.
    addStock(QStringLiteral("00101"), QStringLiteral("00000099"), "1", "2", "2", QStringLiteral("Z"));
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_ckbm")), QStringLiteral("00101"));
    drawSheet(w, QStringLiteral("总库"));
    EXPECT_EQ(responder.pending(), 0);
    const QString key = QStringLiteral("001") + today() + QStringLiteral("01");
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_pdbm")), key);
    EXPECT_FALSE(w->ib_need_save);
    EXPECT_FALSE(w->dw_1->readOnly());
    EXPECT_FALSE(w->dw_2->readOnly());
    EXPECT_EQ(storedLines(key), QStringLiteral("00001 00000001 5.00 5.00 0010100000001/00002 00000002 10.00 10.00 0010100000002/"
                                               "00003 00000099 1.00 1.00 0010100000099"));
    EXPECT_EQ(storedOn2nd("select fds_pdbh from tb_kcgl_pdb where fds_pdbm = ?", {key}), today() + QStringLiteral("01"));
    EXPECT_EQ(storedOn2nd("select fds_pdr from tb_kcgl_pdb where fds_pdbm = ?", {key}), QStringLiteral("李四"));
    EXPECT_EQ(storedOn2nd("select fds_czybm from tb_kcgl_pdb where fds_pdbm = ?", {key}), QStringLiteral("00000009"));
    EXPECT_EQ(storedOn2nd("select fds_ckbm from tb_kcgl_pdb where fds_pdbm = ?", {key}), QStringLiteral("00101"));
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdb where fds_pdbm = ? and fdd_srsj is not null and fdb_fhbz = 0", {key}),
              QStringLiteral("1"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_wlmc")), QStringLiteral("螺丝"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_wldw")), QStringLiteral("个"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_hw")), QStringLiteral("101"));
    EXPECT_TRUE(w->dw_2->getItemString(3, QStringLiteral("fds_wlmc")).isEmpty());
    // A fresh line gains nothing; its amount shows the stock amount's difference from quantity × cost.
    EXPECT_EQ(shown(w, 1, "fdn_yksl"), QStringLiteral("0.00"));
    EXPECT_EQ(shown(w, 2, "fdn_ykje"), QStringLiteral("-0.10"));
    EXPECT_EQ(w->st_2->text(), QStringLiteral("3"));
    EXPECT_EQ(w->st_3->text(), QStringLiteral("-0.10"));
    typeCell(w->dw_2, 1, QStringLiteral("fdn_scsl"), QStringLiteral("4"));
    EXPECT_FALSE(shot(w, QStringLiteral("w_kcgl_kcpd.png")).isEmpty());
}

TEST_F(NewSheetDb, NumbersAndKeysRunPerDayAndPerBusinessPoint)
{
    struct Case { const char *name; const char *before; const char *number; const char *key; };
    // `before`: "point:number tail" pairs of reviewed sheets stored first.
    const Case cases[] = {
        {"first of the day", "", "01", "01"},
        {"after another business point's", "002:01", "02", "01"},
        {"after its own two", "001:01 001:02", "03", "03"},
        {"past the ninety-ninth number", "002:99", "100", "01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_kcgl_pdb");
        execute("delete from tb_kcgl_pdmxb");
        for (const QString &s : QString::fromLatin1(c.before).split(u' ', Qt::SkipEmptyParts))
            addSheet(s.left(3) + today() + s.mid(4).right(2), today() + s.mid(4), QStringLiteral("00102"), 1);
        w_kcgl_kcpd *w = openSheet();
        ASSERT_TRUE(w);
        drawSheet(w, QStringLiteral("总库"));
        EXPECT_EQ(responder.pending(), 0);
        const QString key = QStringLiteral("001") + today() + QString::fromLatin1(c.key);
        EXPECT_EQ(storedOn2nd("select fds_pdbh from tb_kcgl_pdb where fds_pdbm = ?", {key}), today() + QString::fromLatin1(c.number));
        EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdmxb where fds_pdbm = ? and fds_mxbm like ?", {key, key + QLatin1Char('%')}),
                  QStringLiteral("2"));
        w->close();
        processEvents();
    }
}

TEST_F(NewSheetDb, ANewSheetIsRefusedBeforeAnythingIsStored)
{
    struct Case { const char *name; const char *message; std::function<void(StocktakingDb *)> setUp; };
    const Case cases[] = {
        {"an open sheet of the warehouse made elsewhere", "该仓库有未复核盘点表，不能重新生成！",
         [](StocktakingDb *t) { t->addSheet(QStringLiteral("002") + t->today() + QStringLiteral("01"), QStringLiteral("X1"), QStringLiteral("00101"), 0); }},
        {"the business point's hundredth sheet of the day", "盘点单编码已用完，不能再生成盘点表！",
         [](StocktakingDb *t) {
             for (int n = 1; n <= 99; ++n)
                 t->addSheet(QStringLiteral("001") + t->today() + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')),
                             QStringLiteral("Y%1").arg(n), QStringLiteral("00102"), 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_kcgl_pdb");
        execute("delete from tb_kcgl_pdmxb");
        c.setUp(this);
        const QString before = storedOn2nd("select count(*) from tb_kcgl_pdb");
        w_kcgl_kcpd *w = openSheet();
        ASSERT_TRUE(w);
        drawSheet(w, QStringLiteral("总库"), {QString::fromUtf8(c.message)});
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->dw_2->rowCount(), 0);
        EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdb"), before);
        EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdmxb"), QStringLiteral("0"));
        w->close();
        processEvents();
    }
}

TEST_F(NewSheetDb, StockGoneWhileChoosingIsToldAndAZeroStockWarehouseStillGetsItsLines)
{
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    responder.onWindow(QStringLiteral("w_kcgl_ckxz"), [&](ui::Window *win) {
        auto *d = dynamic_cast<w_kcgl_ckxz *>(win);
        ASSERT_TRUE(d);
        pick(d, QStringLiteral("备件库"));
        execute("delete from tb_kcgl_kcb where fds_ckbm = '00102'");
        d->pb_1->click();
    });
    responder.answer(1, QStringLiteral("该库房没有库存数据，不能生成盘点表！"));
    w->pb_6->click();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);

    execute("update tb_kcgl_kcb set fdn_kcsl = 0, fdn_kcje = 0");
    drawSheet(w, QStringLiteral("总库"));
    const QString key = QStringLiteral("001") + today() + QStringLiteral("01");
    EXPECT_EQ(storedLines(key), QStringLiteral("00001 00000001 0.00 0.00 0010100000001/00002 00000002 0.00 0.00 0010100000002"));
}

TEST_F(NewSheetDb, AStockReadFailingMidwayStoresNoSheetAndSaysSo)
{
    // The catalogue's second part of the warehouse cannot be read: the first line is read, the second fails.
    execute("alter table tb_zl_wlml rename to tb_zl_wlml_kept");
    execute("create view tb_zl_wlml as select fds_wlbm, fds_wlbh, fds_wlmc, fds_wlgg, fds_cdbm, fds_cx, "
            "case when fds_wlbm = '00000002' then cast(abs(-9223372036854775807 + 7 - length(fds_wlbm)) as varchar(20)) "
            "else fds_ckdw end as fds_ckdw from tb_zl_wlml_kept");
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    drawSheet(w, QStringLiteral("总库"), {QStringLiteral("生成盘点表失败！")});
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdb"), QStringLiteral("0"));
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdmxb"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_TRUE(w->dw_1->getItemString(1, QStringLiteral("fds_pdbm")).isEmpty());
    EXPECT_FALSE(w->ib_need_save);
}

TEST_F(NewSheetDb, TheButtonsActOnlyForTheirRights)
{
    // Only the right to open the stock module's sheets: new, save, delete and print are refused.
    w_kcgl_kcpd *w = openSheet({QStringLiteral("06_07_01")});
    ASSERT_TRUE(w);
    for (uo_cmd_pic *b : {w->pb_6, w->pb_1, w->pb_3, w->pb_7}) {
        responder.answer(1, QStringLiteral("你没有此项操作权限，请与系统管理员联系！"));
        b->click();
        processEvents();
        EXPECT_EQ(responder.pending(), 0) << b->objectName().toStdString();
    }
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdb"), QStringLiteral("0"));
    // Opening is held: the chooser comes.
    bool chooser = false;
    responder.onWindow(QStringLiteral("w_rck_pdbxz"), [&](ui::Window *win) {
        chooser = true;
        dynamic_cast<w_rck_pdbxz *>(win)->pb_5->click();
    });
    w->pb_2->click();
    processEvents();
    EXPECT_TRUE(chooser);
}

} // namespace

namespace {

TEST_F(NewSheetDb, TheDaysNumberAfterTheHundredthIsRefusedAsADuplicateUntilItIsChanged)
{
    // 99 numbers of the day taken at another business point; ours draws the hundredth.
    for (int n = 1; n <= 99; ++n)
        addSheet(QStringLiteral("002") + today() + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')),
                 today() + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("00102"), 1);
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    drawSheet(w, QStringLiteral("总库"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_pdbh")), today() + QStringLiteral("100"));
    execute("update tb_kcgl_pdb set fdb_fhbz = 1");
    w->dw_1->setItem(1, QStringLiteral("fdb_fhbz"), 1);
    // Its last two digits raise nothing: the next sheet computes the same number and is refused.
    drawSheet(w, QStringLiteral("总库"), {QStringLiteral("盘点单号输入重复，请检查！")});
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(w->ib_need_save);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_pdbh")), today() + QStringLiteral("100"));
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdb where fds_ywdbm = '001'"), QStringLiteral("1"));
    typeCell(w->dw_1, 1, QStringLiteral("fds_pdbh"), today() + QStringLiteral("101"));
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedOn2nd("select fds_pdbm from tb_kcgl_pdb where fds_pdbh = ?", {today() + QStringLiteral("101")}),
              QStringLiteral("001") + today() + QStringLiteral("02"));
}

} // namespace
