// A sheet as a whole: the checks before a save, a save refused or failing and run again, the delete,
// reopening through the sheet chooser, printing to PDF, and two workstations drawing sheets at once.
#include "invlib/stocktaking/StocktakingFixture.h"

#include "stocklib/common/w_dwprint.h"
#include "runtime/ui/ProgramPrinter.h"
#include "support/OtherWorkstation.h"

#include <QFile>

using namespace vq;
using namespace vq::test;

namespace {

class SheetDb : public StocktakingDb {
protected:
    QString key(int n = 1) { return QStringLiteral("001") + today() + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
    w_kcgl_kcpd *drawn(const QString &warehouse = QStringLiteral("总库"))
    {
        w_kcgl_kcpd *w = openSheet();
        if (w)
            drawSheet(w, warehouse);
        return w;
    }
    // Reopens the sheet on row `row` of the chooser (0: leaves it), as the operator picks it.
    QStringList reopen(w_kcgl_kcpd *w, int row)
    {
        QStringList listedNumbers;
        responder.onWindow(QStringLiteral("w_rck_pdbxz"), [&](ui::Window *win) {
            auto *d = dynamic_cast<w_rck_pdbxz *>(win);
            ASSERT_TRUE(d);
            for (int r = 1; r <= d->dw_1->rowCount(); ++r)
                listedNumbers << d->dw_1->getItemString(r, QStringLiteral("fds_pdbh")).trimmed()
                                     + (d->dw_1->getItemNumber(r, QStringLiteral("fdb_fhbz")) == Decimal(1) ? QStringLiteral("*") : QString());
            if (row == 0) {
                EXPECT_FALSE(shot(d, QStringLiteral("w_rck_pdbxz.png")).isEmpty());
                d->pb_5->click();
                return;
            }
            ASSERT_TRUE(doubleClickCell(d, QStringLiteral("dw_1"), row, QStringLiteral("fds_pdbh")));
        });
        w->pb_2->click();
        processEvents();
        return listedNumbers;
    }
};

TEST_F(SheetDb, TheHeaderChecksNameTheFirstFaultAndSendNothing)
{
    addSheet(QStringLiteral("002") + today() + QStringLiteral("01"), QStringLiteral("N-1"), QStringLiteral("00102"), 1);
    w_kcgl_kcpd *w = drawn();
    ASSERT_TRUE(w);
    struct Case { const char *number; const char *warehouse; bool noDate; const char *message; };
    const Case cases[] = {
        {"  ", "", false, "盘点单编号不能为空，请输入！"},   // both empty: only the number is told
        {" N-1  ", "00101", false, "盘点单号输入重复，请检查！"},
        {"N-2", " ", false, "仓库不能为空，请选择！"},
        {"N-2", "00101", true, "盘点日期不能为空，请输入！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        w->dw_1->setItem(1, QStringLiteral("fds_pdbh"), QString::fromLatin1(c.number));
        w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QString::fromLatin1(c.warehouse));
        w->dw_1->setItem(1, QStringLiteral("fdd_pdrq"), c.noDate ? QVariant() : QVariant(QDateTime(f_getsysdate().date(), QTime(0, 0))));
        w->ib_need_save = true;
        int statements = 0;
        w->dw_2->on(QStringLiteral("sqlpreview"), [&] { ++statements; return 0; });
        responder.answer(1, QString::fromUtf8(c.message));
        w->pb_1->click();
        EXPECT_EQ(statements, 0);
        EXPECT_EQ(message().ReturnValue.toInt(), 1);
        // New asks to save first; the refused save keeps the sheet and draws none.
        responder.answer(1, QStringLiteral("需要保存当前数据吗？")).answer(1, QString::fromUtf8(c.message));
        w->pb_6->click();
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_TRUE(w->ib_need_save);
    }
    // Its own number, with blanks about it, saves; a second press says nothing.
    w->dw_1->setItem(1, QStringLiteral("fds_pdbh"), QStringLiteral(" ") + today() + QStringLiteral("01 "));
    w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QStringLiteral("00101"));
    w->dw_1->setItem(1, QStringLiteral("fdd_pdrq"), QDateTime(f_getsysdate().date(), QTime(0, 0)));
    typeCell(w->dw_1, 1, QStringLiteral("fds_bz"), QStringLiteral("年终"));
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    w->pb_1->click();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedOn2nd("select fds_bz from tb_kcgl_pdb where fds_pdbm = ?", {key()}), QStringLiteral("年终"));
}

TEST_F(SheetDb, AFailingFirstSaveStoresNothingAndTheNextPressWritesLinesAndHeaderTogether)
{
    blockUpdates(QStringLiteral("tb_kcgl_pdb"), true, QStringLiteral("insert"));
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    drawSheet(w, QStringLiteral("总库"), {QStringLiteral("保存失败！")});
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(w->ib_need_save);
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdmxb"), QStringLiteral("0"));
    // Printing and reviewing an unsaved sheet are refused.
    responder.answer(1, QStringLiteral("请先输入数据保存后再打印！")).answer(1, QStringLiteral("请先输入数据保存后再复核！"));
    w->pb_7->click();
    w->pb_8->click();
    typeCell(w->dw_2, 2, QStringLiteral("fdn_scsl"), QStringLiteral("9"));
    blockUpdates(QStringLiteral("tb_kcgl_pdb"), false);
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedLines(key()), QStringLiteral("00001 00000001 5.00 5.00 0010100000001/00002 00000002 10.00 9.00 0010100000002"));
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdb where fds_pdbm = ?", {key()}), QStringLiteral("1"));
}

TEST_F(SheetDb, ASheetReviewedElsewhereIsNeitherSavedNorDeleted)
{
    w_kcgl_kcpd *w = drawn();
    ASSERT_TRUE(w);
    execute("update tb_kcgl_pdb set fdb_fhbz = 1");
    typeCell(w->dw_2, 1, QStringLiteral("fdn_scsl"), QStringLiteral("1"));
    responder.answer(1, QStringLiteral("该单已经复核不能修改！"));
    w->pb_1->click();
    EXPECT_TRUE(w->ib_need_save);
    responder.answer(1, QStringLiteral("你确实要删除该单吗？")).answer(1, QStringLiteral("该单已经复核不能删除！"));
    w->pb_3->click();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedLines(key()), QStringLiteral("00001 00000001 5.00 5.00 0010100000001/00002 00000002 10.00 10.00 0010100000002"));
    EXPECT_EQ(w->dw_2->rowCount(), 2);
}

TEST_F(SheetDb, DeleteAsksRemovesSheetAndLinesAndClearsTheWindow)
{
    w_kcgl_kcpd *w = drawn();
    ASSERT_TRUE(w);
    // No: nothing changes.
    responder.answer(2, QStringLiteral("你确实要删除该单吗？"));
    w->pb_3->click();
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    // A delete the database refuses is told and keeps the sheet.
    blockUpdates(QStringLiteral("tb_kcgl_pdb"), true, QStringLiteral("delete"));
    responder.answer(1, QStringLiteral("你确实要删除该单吗？")).answer(1, QStringLiteral("删除失败！"));
    w->pb_3->click();
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdmxb"), QStringLiteral("2"));
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    blockUpdates(QStringLiteral("tb_kcgl_pdb"), false);
    responder.answer(1, QStringLiteral("你确实要删除该单吗？"));
    w->pb_3->click();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdb"), QStringLiteral("0"));
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdmxb"), QStringLiteral("0"));
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_TRUE(w->dw_1->getItemString(1, QStringLiteral("fds_czybm")).isEmpty());
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_TRUE(w->st_3->text().isEmpty());
    // The blank row is not deleted: nothing is asked.
    w->pb_3->click();
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SheetDb, ADeleteThatCannotTellWhetherTheSheetIsStoredDeletesNothingAndKeepsIt)
{
    w_kcgl_kcpd *w = drawn();
    ASSERT_TRUE(w);
    // The sheet table out of reach: its count cannot be read.
    execute("alter table tb_kcgl_pdb rename to tb_kcgl_pdb_away");
    responder.answer(1, QStringLiteral("你确实要删除该单吗？")).answer(1, QStringLiteral("删除失败！"));
    w->pb_3->click();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdmxb where fds_pdbm = ?", {key()}), QStringLiteral("2"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_pdbm")), key());
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_FALSE(w->dw_1->readOnly());
}

TEST_F(SheetDb, TheChooserListsEverySheetByNumberAndReopensTheOnePicked)
{
    addSheet(QStringLiteral("002") + today() + QStringLiteral("01"), today() + QStringLiteral("01"), QStringLiteral("00102"), 1);
    execute("insert into tb_kcgl_pdmxb (fds_mxbm, fds_pdbm, fds_wlbm, fdn_zcsl, fdn_scsl, fdn_cbdj, fdn_kcje) "
            "values (?, ?, '00000003', 2, 1, 4, 8)",
            {QStringLiteral("002") + today() + QStringLiteral("0100001"), QStringLiteral("002") + today() + QStringLiteral("01")});
    w_kcgl_kcpd *w = drawn();
    ASSERT_TRUE(w);
    // Left without a choice: the sheet on show stays, with its changes.
    typeCell(w->dw_2, 1, QStringLiteral("fdn_scsl"), QStringLiteral("3"));
    responder.answer(2, QStringLiteral("需要保存当前数据吗？"));
    const QStringList numbers = reopen(w, 0);
    EXPECT_EQ(numbers, (QStringList{today() + QStringLiteral("01*"), today() + QStringLiteral("02")}));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fdn_scsl")), QStringLiteral("3.00"));

    // The reviewed sheet of the other business point: read-only, its line and totals shown. The count
    // still typed goes with the sheet left, asked again (No).
    responder.answer(2, QStringLiteral("数据已更改,是否存盘?"));
    reopen(w, 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_ckbm")), QStringLiteral("00102"));
    EXPECT_EQ(listed(w->dw_2, "fds_wlbm"), QStringLiteral("00000003"));
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_TRUE(w->dw_2->readOnly());
    EXPECT_EQ(w->st_2->text(), QStringLiteral("1"));
    EXPECT_EQ(w->st_3->text(), QStringLiteral("-4.00"));
    responder.answer(1, QStringLiteral("该单已经复核不能删除！"));
    w->pb_3->click();
    // Back to the open one: editable again, its stored counts.
    reopen(w, 2);
    EXPECT_FALSE(w->dw_1->readOnly());
    EXPECT_FALSE(w->dw_2->readOnly());
    EXPECT_EQ(listed(w->dw_2, "fdn_scsl"), QStringLiteral("5.00,10.00"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SheetDb, TheChooserOnAnEmptyTableOrAnotherKindAnswersNothing)
{
    for (const char *kind : {"01", "02", "03", ""}) {
        SCOPED_TRACE(kind);
        bool stayed = false;
        responder.onWindow(QStringLiteral("w_rck_pdbxz"), [&](ui::Window *win) {
            auto *d = dynamic_cast<w_rck_pdbxz *>(win);
            ASSERT_TRUE(d);
            d->pb_1->click();
            stayed = ui::isValid(d);
            d->pb_5->click();
        });
        ui::openWindow(QStringLiteral("w_rck_pdbxz"), QString::fromLatin1(kind));
        processEvents();
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(message().StringParm.isEmpty());
    }
}

TEST_F(SheetDb, ThePrintCarriesTheSheetsHeadingLineAndEveryLine)
{
    w_kcgl_kcpd *w = drawn();
    ASSERT_TRUE(w);
    typeCell(w->dw_2, 1, QStringLiteral("fdn_scsl"), QStringLiteral("4"));
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    const QString file = workDir() + QStringLiteral("sheet.pdf");
    responder.answerPrinter(1, workDir() + QStringLiteral("unused.pdf"));
    ui::printerSetup();
    responder.answerFile(file);
    responder.onWindow(QStringLiteral("w_dwprint"), [&](ui::Window *win) {
        auto *d = dynamic_cast<w_dwprint *>(win);
        ASSERT_TRUE(d);
        d->cbx_print_to_file->setChecked(true);
        d->cb_ok->click();
    });
    w->pb_7->click();
    processEvents();
    ASSERT_TRUE(QFile::exists(file));
    QStringList lines;
    for (const QString &l : pdfText(file).split(u'\n'))
        if (!l.simplified().isEmpty())
            lines << l.simplified();
    const QString date = f_getsysdate().toString(QStringLiteral("yyyy-MM-dd"));
    // Title, heading line, column headers, both lines and the totals, each whole.
    const QStringList expected = {
        QStringLiteral("库存盘点表"),
        QStringLiteral("盘点单号：%1 仓库：总库 盘点人：李四 盘点日期：%2").arg(today() + QStringLiteral("01"), date),
        QStringLiteral("物料编号 物料名称 规格 产地 单位 货位 单价 帐存数量 实存数量 帐存金额 实存金额 盈亏数量 盈亏金额 备注说明"),
        QStringLiteral("1001 螺丝 个 101 3.00 5.00 4.00 15.00 12.00 -1.00 -3.00"),
        QStringLiteral("1002 垫片 个 102 1.50 10.00 10.00 15.10 15.00 0.00 -0.10"),
        QStringLiteral("2 30.10 27.00 -3.10"),
    };
    QStringList normalized;
    for (const QString &e : expected)
        normalized << e.normalized(QString::NormalizationForm_KC);
    ASSERT_GE(lines.size(), normalized.size());
    EXPECT_EQ(lines.mid(0, normalized.size()), normalized) << lines.join(u'\n').toStdString();
    EXPECT_FALSE(pdfText(file).contains(QStringLiteral("▼")));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SheetDb, TwoWarehousesOfOneBusinessPointDrawnAtOnceGetDistinctKeys)
{
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    const QString number = today() + QStringLiteral("01");
    const QString first = key(1);
    OtherWorkstation theirs(*other, [&](Transaction &t) {
        return t.execute("insert into tb_kcgl_pdb (fds_pdbm, fds_pdbh, fds_ckbm, fdb_fhbz, fds_ywdbm) values (?, ?, '00102', 0, '001')",
                         {first, number}) == 0;
    });
    beforeFirstInsert(w->dw_2, [&] { theirs.finish(); });
    // The number was drawn before theirs was stored: the save refuses it until it is changed.
    drawSheet(w, QStringLiteral("总库"), {QStringLiteral("盘点单号输入重复，请检查！")});
    EXPECT_EQ(theirs.finish(), 0);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(w->ib_need_save);
    w->dw_1->setItem(1, QStringLiteral("fds_pdbh"), today() + QStringLiteral("02"));
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_pdbm")), key(2));
    EXPECT_EQ(storedOn2nd("select fds_ckbm from tb_kcgl_pdb where fds_pdbm = ?", {key(2)}), QStringLiteral("00101"));
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdmxb where fds_pdbm = ? and fds_mxbm like ?", {key(2), key(2) + QLatin1Char('%')}),
              QStringLiteral("2"));
}

TEST_F(SheetDb, OneWarehouseDrawnAtOnceOnTwoWorkstationsGetsOneOpenSheet)
{
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    const QString theirKey = QStringLiteral("002") + today() + QStringLiteral("01");
    // Theirs makes the same open-sheet test in its save before it stores its sheet.
    OtherWorkstation theirs(*other, [&](Transaction &t) {
        const QVariant open = t.selectValue("select count(*) from tb_kcgl_pdb where fds_ckbm = ? and coalesce(fdb_fhbz, 0) = 0 and fds_pdbm <> ?",
                                            {QStringLiteral("00101"), QString()});
        return t.SQLCode == 0 && open.toInt() == 0
               && t.execute("insert into tb_kcgl_pdb (fds_pdbm, fds_pdbh, fds_ckbm, fdb_fhbz, fds_ywdbm) values (?, 'THEIRS', '00101', 0, '002')",
                            {theirKey}) == 0;
    });
    // Theirs commits as soon as ours writes its first line, before ours can commit.
    beforeFirstInsert(w->dw_2, [&] { theirs.finish(); });
    drawSheet(w, QStringLiteral("总库"), {QStringLiteral("该仓库有未复核盘点表，不能重新生成！")});
    EXPECT_EQ(theirs.finish(), 0);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdb where fds_ckbm = '00101' and fdb_fhbz = 0"), QStringLiteral("1"));
    EXPECT_EQ(storedOn2nd("select count(*) from tb_kcgl_pdmxb"), QStringLiteral("0"));
}

} // namespace

namespace {

TEST_F(SheetDb, NewAndExitAskAboutUnsavedCountsAndNoDropsThem)
{
    w_kcgl_kcpd *w = drawn();
    ASSERT_TRUE(w);
    typeCell(w->dw_2, 1, QStringLiteral("fdn_scsl"), QStringLiteral("2"));
    responder.answer(2, QStringLiteral("需要保存当前数据吗？"));
    drawSheet(w, QStringLiteral("备件库"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_ckbm")), QStringLiteral("00102"));
    EXPECT_EQ(storedLines(key(1)), QStringLiteral("00001 00000001 5.00 5.00 0010100000001/00002 00000002 10.00 10.00 0010100000002"));
    typeCell(w->dw_2, 1, QStringLiteral("fdn_scsl"), QStringLiteral("1"));
    responder.answer(2, QStringLiteral("需要保存当前数据吗？"));
    w->pb_5->click();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(ui::isValid(w));
    EXPECT_EQ(storedLines(key(2)), QStringLiteral("00001 00000003 2.00 2.00 0010200000003"));
}

} // namespace

namespace {

TEST_F(SheetDb, DeletingASheetNeverStoredTouchesNoStoredSheet)
{
    // Another business point's sheet happens to hold nothing of ours; ours fails its first save.
    blockUpdates(QStringLiteral("tb_kcgl_pdmxb"), true, QStringLiteral("insert"));
    w_kcgl_kcpd *w = openSheet();
    ASSERT_TRUE(w);
    drawSheet(w, QStringLiteral("总库"), {QStringLiteral("保存失败！")});
    blockUpdates(QStringLiteral("tb_kcgl_pdmxb"), false);
    // Meanwhile a sheet of the same key is stored elsewhere: the delete must leave it.
    addSheet(key(1), QStringLiteral("ELSEWHERE"), QStringLiteral("00102"), 0);
    responder.answer(1, QStringLiteral("你确实要删除该单吗？"));
    w->pb_3->click();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedOn2nd("select fds_pdbh from tb_kcgl_pdb where fds_pdbm = ?", {key(1)}), QStringLiteral("ELSEWHERE"));
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_TRUE(w->ib_need_save);
}

} // namespace
