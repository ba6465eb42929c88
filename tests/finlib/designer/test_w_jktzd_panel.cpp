// The designer's attribute panel (name, text, initial value, "…"), its font lists and band
// height, the preview and the print.

#include "finlib/DesignerLayout.h"

#include "finlib/noticeformula/w_jktzd_bdsset.h"
#include "support/PdfText.h"
#include "fun/globals.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/ProgramPrinter.h"

#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

class DesignerPanelDb : public DesignerLayoutDb {
protected:
    // Types into the name box and leaves it with Enter, as the operator does.
    void name(w_jktzd *w, const QString &typed)
    {
        w->activateWindow();
        type(w, QStringLiteral("sle_4"), typed);
        key(w, QStringLiteral("sle_4"), Qt::Key_Return);
    }
    // The initial-value box lies hidden over the canvas; its edit is run as its modified event.
    static void initial(w_jktzd *w, const QString &typed)
    {
        w->sle_5->setText(typed);
        w->sle_5->trigger(QStringLiteral("modified"));
    }
};

TEST_F(DesignerPanelDb, NamesGoIntoTheTagOrTheTextAsTyped)
{
    w_jktzd *w = designerOn(layout());
    ASSERT_TRUE(w);
    const struct {
        const char *object, *tag, *typed, *stored;
    } cases[] = {
        {"compute_2", nullptr, " 水费 ", "&n水费"},
        {"compute_1", "&N水费&v1", "电费", "&n电费&v1"},
        {"compute_1", "&v1&n水费", "电费", "&v1&n电费"},
        {"compute_1", "&nx", "O'Neil's", "&nO'Neil's"},
        {"sm2", nullptr, " 说明 ", "&n说明"},   // the operator's own column; its sample shows the name
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.object);
        const QString object = QString::fromLatin1(c.object);
        if (c.tag) {
            ASSERT_EQ(w->dw_1->setObjectProperty(object, QStringLiteral("tag"), QString::fromUtf8(c.tag)), 1);
        }
        pick(w, object);
        if (!w->sle_4->isEnabled())   // a column's name box is enabled only by what picked it
            w->sle_4->setEnabled(true);
        name(w, QString::fromUtf8(c.typed));
        EXPECT_EQ(tagOf(w, object), QString::fromUtf8(c.stored));
    }
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("sm2")), QStringLiteral("说明"));

    // A text takes the box's text with its blanks; an apostrophe stays.
    pick(w, QStringLiteral("t_1"));
    name(w, QStringLiteral("  O'Neil的通知 "));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.text")), QStringLiteral("  O'Neil的通知 "));

    // Fee-item and catalogue columns keep their names.
    for (const char *column : {"A801001001", "fds_khmc"}) {
        const QString object = QString::fromLatin1(column);
        const QString before = tagOf(w, object);
        pick(w, object);
        w->sle_4->setEnabled(true);
        name(w, QStringLiteral("别名"));
        EXPECT_EQ(tagOf(w, object), before) << column;
    }
    EXPECT_TRUE(responder.messageTexts().isEmpty());

    // Blank names are told; "&" is refused; nothing changes either way.
    pick(w, QStringLiteral("compute_1"));
    const QString syntax = w->dw_1->describe(QStringLiteral("datawindow.syntax"));
    responder.answer(1).answer(1);
    name(w, QStringLiteral("   "));
    name(w, QStringLiteral("水&电"));
    EXPECT_EQ(responder.messageTexts(), (QStringList{QStringLiteral("名称不能为空!"), QStringLiteral("名称中不能含有字符‘&’!")}));
    EXPECT_EQ(w->sle_4->text(), QStringLiteral("水&电"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.syntax")), syntax);

    // No current object: nothing, not even for blanks.
    w->ue_qc();
    w->is_zd.clear();
    name(w, QStringLiteral(" "));
    EXPECT_EQ(responder.messageTexts().size(), 2);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.syntax")), syntax);
}

TEST_F(DesignerPanelDb, InitialValuesGoIntoTheTagAndTheSample)
{
    w_jktzd *w = designerOn(layout());
    ASSERT_TRUE(w);
    const struct {
        const char *tag, *typed, *stored, *sample;
    } cases[] = {
        {"&N备注", "无", "&n备注&I无", "无"},
        {nullptr, "无", "&I无", "无"},
        {"plain", "无", "&I无", "无"},              // a tag without entries gives way
        {"&N备注&i无", "有", "&n备注&i有", "有"},
        {"&n备注&i无&v1", "", "&n备注&v1", ""},     // cleared: the entry goes
        {"&i无&n备注", " ", "&n备注", " "},
        {"&nABC&i1", "2", "&nabc&i2", "2"},
        {"&nx&i1", "O'Neil", "&nx&iO'Neil", "O'Neil"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(w->dw_1->setObjectProperty(QStringLiteral("sm2"), QStringLiteral("tag"), c.tag ? QString::fromUtf8(c.tag) : QString()), 1);
        pick(w, QStringLiteral("sm2"));
        initial(w, QString::fromUtf8(c.typed));
        EXPECT_EQ(tagOf(w, QStringLiteral("sm2")), QString::fromUtf8(c.stored));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("sm2")), QString::fromUtf8(c.sample));
    }

    // Clearing a column without the entry sends nothing; "&" is refused.
    ASSERT_EQ(w->dw_1->setObjectProperty(QStringLiteral("sm2"), QStringLiteral("tag"), QStringLiteral("&n备注")), 1);
    const QString syntax = w->dw_1->describe(QStringLiteral("datawindow.syntax"));
    pick(w, QStringLiteral("sm2"));
    initial(w, QString());
    responder.answer(1);
    initial(w, QStringLiteral("a&b"));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("名称中不能含有字符‘&’!")});
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.syntax")), syntax);

    // A fee-item column takes the entry but its sample stays.
    pick(w, QStringLiteral("A801001001"));
    initial(w, QStringLiteral("9"));
    EXPECT_EQ(tagOf(w, QStringLiteral("A801001001")), QStringLiteral("&n物业费金额&I9"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("A801001001")), QStringLiteral("物业费金额"));

    // Unticking empties and disables the box, the entry stays; ticking enables it again.
    pick(w, QStringLiteral("sm1"));
    ASSERT_TRUE(w->cbx_1->isChecked());
    w->cbx_1->click();
    EXPECT_FALSE(w->sle_5->isEnabled());
    EXPECT_EQ(w->sle_5->text(), QString());
    EXPECT_EQ(tagOf(w, QStringLiteral("sm1")), QStringLiteral("&n备注&iABC"));
    w->cbx_1->click();
    EXPECT_TRUE(w->sle_5->isEnabled());
}

TEST_F(DesignerPanelDb, FormulaButtonOpensTheEditorOnTheComputedField)
{
    w_jktzd *w = designerOn(layout());
    ASSERT_TRUE(w);
    pick(w, QStringLiteral("t_1"));   // no expression: nothing
    w->cb_2->setEnabled(true);
    const auto calls = responder.calls().size();
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    EXPECT_EQ(responder.calls().size(), calls);
    pick(w, QStringLiteral("compute_1"));
    gstru_cs got;
    responder.onWindow(QStringLiteral("w_jktzd_bdsset"), [&got](ui::Window *x) {
        if (auto *e = qobject_cast<w_jktzd_bdsset *>(x))
            got = e->is_cs;
        click(x, QStringLiteral("cb_2"));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    EXPECT_EQ(got.s.value(1), QStringLiteral("小计"));
    EXPECT_EQ(got.s.value(2), QStringLiteral("fdn_hjje + 1"));
    EXPECT_EQ(got.s.value(3), QStringLiteral("compute_1"));
    EXPECT_EQ(got.dw.value(1), w->dw_1);
    EXPECT_EQ(w->sle_bds->text(), QStringLiteral("fdn_hjje + 1")) << "closed without a formula";
}

TEST_F(DesignerPanelDb, FontListsChangeTheSelectionAndTheBandHeightBox)
{
    w_jktzd *w = designer();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ddlb_2->text(), QStringLiteral("9"));
    EXPECT_EQ(w->ddlb_1->text(1), QStringLiteral("Arial"));   // sorted
    EXPECT_EQ(w->ddlb_3->count(), 6);
    auto choose = [](ui::DropDownListBox *list, const QString &item) {
        list->setCurrentIndex(list->findText(item));
        Q_EMIT list->activated(list->currentIndex());
    };
    auto font = [w](const char *object, const char *property) {
        return w->dw_1->describe(QString::fromLatin1(object) + QStringLiteral(".font.") + QString::fromLatin1(property));
    };
    const QString syntax = w->dw_1->describe(QStringLiteral("datawindow.syntax"));
    choose(w->ddlb_3, QStringLiteral("加粗"));   // nothing selected: nothing
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.syntax")), syntax);

    w->is_xzdwo = QStringList{"t_2", "l_1", "fds_khmc"};
    choose(w->ddlb_3, QStringLiteral("加粗"));
    EXPECT_EQ(font("t_2", "weight"), QStringLiteral("700"));
    EXPECT_EQ(font("fds_khmc", "weight"), QStringLiteral("700"));
    EXPECT_EQ(font("t_3", "weight"), QStringLiteral("400"));
    const struct {
        const char *item, *property, *value;
    } styles[] = {
        {"斜体", "italic", "1"}, {"下划线", "underline", "1"}, {"去粗", "weight", "400"}, {"取消斜体", "italic", "0"},
        {"取消下划线", "underline", "0"},
    };
    for (const auto &s : styles) {
        choose(w->ddlb_3, QString::fromUtf8(s.item));
        EXPECT_EQ(font("t_2", s.property), QString::fromLatin1(s.value)) << s.item;
        EXPECT_EQ(font("fds_khmc", s.property), QString::fromLatin1(s.value)) << s.item;
    }
    choose(w->ddlb_2, QStringLiteral("12"));
    EXPECT_EQ(font("t_2", "height"), QStringLiteral("-12"));
    choose(w->ddlb_1, QStringLiteral("黑体"));
    EXPECT_EQ(font("fds_khmc", "face"), QStringLiteral("黑体"));
    EXPECT_EQ(font("t_2", "face"), QStringLiteral("黑体"));
    // A size not in the list, typed and left; a text that is no size changes nothing.
    w->activateWindow();
    type(w, QStringLiteral("ddlb_2"), QStringLiteral("15"));
    key(w, QStringLiteral("ddlb_2"), Qt::Key_Return);
    EXPECT_EQ(font("t_2", "height"), QStringLiteral("-15"));
    type(w, QStringLiteral("ddlb_2"), QStringLiteral("1 t_3.visible=0"));
    key(w, QStringLiteral("ddlb_2"), Qt::Key_Return);
    EXPECT_EQ(font("t_2", "height"), QStringLiteral("-15"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_3.visible")), QStringLiteral("1"));
    EXPECT_TRUE(responder.messageTexts().isEmpty());

    // The band height as typed, 0 too.
    for (const char *height : {"1500", "0"}) {
        type(w, QStringLiteral("em_dh"), QString::fromLatin1(height));
        key(w, QStringLiteral("em_dh"), Qt::Key_Tab);
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Detail.Height")), QString::fromLatin1(height));
    }
    EXPECT_NE(w->dw_1->describe(QStringLiteral("datawindow.syntax")), w->is_syntax);
}

TEST_F(DesignerPanelDb, PreviewShowsFourNoticesAndPrintingPrintsWhatTheCanvasHolds)
{
    w_jktzd *w = designer();
    ASSERT_TRUE(w);
    // Rows before, after the preview is turned on, after it is turned off.
    const struct {
        int before, on, off;
    } cases[] = {{1, 4, 1}, {2, 2, 2}, {3, 3, 1}};
    for (const auto &c : cases) {
        while (w->dw_1->rowCount() < c.before)
            w->dw_1->insertRow(0);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_预览")));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("yes"));
        EXPECT_EQ(w->dw_1->rowCount(), c.on) << c.before;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_预览")));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("no"));
        EXPECT_EQ(w->dw_1->rowCount(), c.off) << c.before;
        while (w->dw_1->rowCount() > 1)
            w->dw_1->deleteRow(w->dw_1->rowCount());
    }

    // Printed to a PDF chosen as the printer: the sample once in the design view, four times in the preview.
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("design.pdf")), preview = dir.filePath(QStringLiteral("preview.pdf"));
    responder.answerPrinter(1, design);
    ASSERT_EQ(ui::printerSetup(), 1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_打印")));
    EXPECT_EQ(pdfText(design).count(QStringLiteral("缴款通知单")), 1);
    EXPECT_TRUE(pdfText(design).contains(QStringLiteral("项目名称")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_预览")));
    responder.answerPrinter(1, preview);
    ASSERT_EQ(ui::printerSetup(), 1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_打印")));
    EXPECT_EQ(pdfText(preview).count(QStringLiteral("缴款通知单")), 4);
    EXPECT_EQ(pdfText(preview).count(QStringLiteral("项目名称")), 1);
    EXPECT_TRUE(responder.messageTexts().isEmpty());

    // A print that fails is told.
    responder.answerPrinter(1, dir.filePath(QStringLiteral("missing/folder/x.pdf")));
    ASSERT_EQ(ui::printerSetup(), 1);
    responder.answer(1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_打印")));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("打印失败!")});
}

TEST_F(DesignerPanelDb, PanelFilledForAPickedComputedField)
{
    w_jktzd *w = designerOn(layout());
    ASSERT_TRUE(w);
    pick(w, QStringLiteral("compute_1"));
    w->resize(1500, 950);
    processEvents();
    EXPECT_FALSE(grab(w, QStringLiteral("w_jktzd_panel.png")).isEmpty());
    EXPECT_EQ(w->sle_hhbds->text(), QStringLiteral("合计金额 + 1"));
    EXPECT_EQ(w->sle_4->text(), QStringLiteral("小计"));
}

} // namespace
