// Saving the layout into its library entry: the stored text without selection colours and
// design marks and with the unprinted objects hidden; a read-only library file keeps the work;
// the question before closing and switching; "重新选择".

#include "finlib/DesignerFixture.h"
#include "support/DeclaredSaves.h"

#include "finlib/designer/m_jktzd.h"
#include "fun/globals.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"

#include <QApplication>
#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

const QString kAsk = QStringLiteral("是否保存当前修改?");

class DesignerSaveDb : public DesignerDb {
protected:
    // The designer with nothing asked or told so far.
    w_jktzd *open()
    {
        w_jktzd *w = designer();
        responder.clear();
        return w;
    }
    QString stored(const char *entry) const { return dw::libraryExport(library(), QString::fromLatin1(entry)); }
    // A layout built from a text, to read the stored objects as the printing would.
    static QString describeIn(const QString &syntax, const QString &what)
    {
        ui::DwControl probe;
        probe.create(syntax);
        return probe.describe(what);
    }
    void readOnly() { ASSERT_TRUE(QFile::setPermissions(library(), QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup)); }
    // An operator's edit: a text moved, as a drag leaves it.
    static void moveText(w_jktzd *w) { ASSERT_EQ(w->dw_1->modify(QStringLiteral("t_2.x = '150'")), QString()); }
};

TEST_F(DesignerSaveDb, StoredTextIsCleanAndTheCanvasGoesOnEditing)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("fds_yf.tag = '&n收费月份&v1' t_2.x = '150'")), QString());
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("r_1.visible = '1'")), QString());
    w->ue_color(QStringLiteral("t_3"), true);
    w->ue_color(QStringLiteral("l_1"), true);
    w->is_xzdwo = QStringList{QStringLiteral("t_3"), QStringLiteral("l_1")};
    w->is_zd = QStringLiteral("t_3");
    w->sle_4->setText(QStringLiteral("大楼:"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_保存")));
    EXPECT_EQ(responder.beeps(), 1);
    EXPECT_TRUE(responder.messages().isEmpty());

    const QString text = stored("d_cw_jktzd");
    EXPECT_EQ(describeIn(text, QStringLiteral("t_2.x")), QStringLiteral("150"));
    for (const QString &n : std::as_const(w->is_dwo)) {
        SCOPED_TRACE(n.toStdString());
        if (w->dw_1->describe(n + QStringLiteral(".type")) != u"line") {   // a line has no border
            EXPECT_EQ(describeIn(text, n + QStringLiteral(".border")), QStringLiteral("0"));
        }
        EXPECT_EQ(describeIn(text, n + QStringLiteral(".moveable")), QStringLiteral("0"));
        EXPECT_EQ(describeIn(text, n + QStringLiteral(".resizeable")), QStringLiteral("0"));
    }
    EXPECT_EQ(describeIn(text, QStringLiteral("r_1.visible")), QStringLiteral("0"));
    EXPECT_EQ(describeIn(text, QStringLiteral("t_3.background.color")), QStringLiteral("16777215"));
    EXPECT_EQ(describeIn(text, QStringLiteral("l_1.pen.color")), QStringLiteral("0"));
    // Back to editing: the marks again, the panel and the current object cleared, the selection list kept.
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_2.border")), QStringLiteral("2"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_2.moveable")), QStringLiteral("1"));
    EXPECT_EQ(w->is_zd, QString());
    EXPECT_EQ(w->sle_4->text(), QString());
    EXPECT_EQ(w->is_xzdwo.size(), 2);
    EXPECT_EQ(w->is_syntax, w->dw_1->describe(QStringLiteral("datawindow.syntax")));
    // Nothing left to save: closing asks nothing; the overlay's entry is untouched.
    EXPECT_EQ(dw::libraryExport(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), QStringLiteral("d_cw_jktzd_td")),
              stored("d_cw_jktzd_td"));
    // Not printed: hidden in the stored layout, shown on the canvas.
    EXPECT_EQ(describeIn(text, QStringLiteral("fds_yf.visible")), QStringLiteral("0"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_yf.visible")), QStringLiteral("1"));
    EXPECT_EQ(describeIn(text, QStringLiteral("fds_khmc.visible")), QStringLiteral("1"));
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(DesignerSaveDb, ReadOnlyLibraryKeepsTheWorkAndTheMarks)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("fds_yf.tag = '&n收费月份&v1'")), QString());
    moveText(w);
    const QString before = stored("d_cw_jktzd");
    const QString snapshot = w->is_syntax;
    readOnly();
    w->is_zd = QStringLiteral("t_2");
    w->sle_4->setText(QStringLiteral("项目:"));
    const QString failed = QStringLiteral("保存失败!,请检查") + gs_workpath + gs_tdfile + QStringLiteral("是否具有只读属性");
    responder.answer(1, failed);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_保存")));
    EXPECT_EQ(responder.messageTexts(), QStringList{failed});
    EXPECT_EQ(responder.beeps(), 0);
    EXPECT_EQ(stored("d_cw_jktzd"), before);
    // The operator goes on where he was: the edit, the marks, the unprinted object shown, the panel.
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_2.x")), QStringLiteral("150"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_2.border")), QStringLiteral("2"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_khmc.resizeable")), QStringLiteral("1"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_yf.visible")), QStringLiteral("1"));
    EXPECT_EQ(w->is_syntax, snapshot);
    EXPECT_EQ(w->is_zd, QStringLiteral("t_2"));
    EXPECT_EQ(w->sle_4->text(), QStringLiteral("项目:"));

    // Switching asks, the save fails again: no switch, the menu keeps its mode.
    m_jktzd *m = w->im_menu;
    responder.answer(1, kAsk).answer(1, failed);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_套打字段")));
    EXPECT_EQ(w->is_dwoname, QStringLiteral("d_cw_jktzd"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_2.x")), QStringLiteral("150"));
    EXPECT_EQ(m->m_tdzd->tag(), QStringLiteral("1"));
    EXPECT_EQ(m->m_tdzd->text(), QStringLiteral("套打字段"));
    EXPECT_FALSE(m->m_rexz->visible());
    EXPECT_TRUE(m->m_add->enabled());

    // Closing: Yes, the save fails, the window stays with the work; the next question comes again.
    responder.answer(1, kAsk).answer(1, failed);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(ui::isValid(w));
    EXPECT_TRUE(ui::findOpenWindow(QStringLiteral("w_jktzd")));
    EXPECT_FALSE(w->ib_quit);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_2.border")), QStringLiteral("2"));
    EXPECT_EQ(responder.pending(), 0);

    // Once the file is writable again, a save restores the editing state as usual.
    ASSERT_TRUE(QFile::setPermissions(library(), QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_保存")));
    EXPECT_EQ(describeIn(stored("d_cw_jktzd"), QStringLiteral("t_2.x")), QStringLiteral("150"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_2.border")), QStringLiteral("2"));
    EXPECT_EQ(w->is_syntax, w->dw_1->describe(QStringLiteral("datawindow.syntax")));
}

TEST_F(DesignerSaveDb, ClosingAsksYesNoCancel)
{
    w_jktzd_dy *n = notices();
    ASSERT_TRUE(n);
    responder.clear();
    struct Case { int answer; bool closes; bool saved; };
    for (const Case &c : {Case{3, false, false}, Case{2, true, false}, Case{1, true, true}}) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(chooseMenu(n, QStringLiteral("m_sj")));
        processEvents();
        auto *w = qobject_cast<w_jktzd *>(ui::findOpenWindow(QStringLiteral("w_jktzd")));
        ASSERT_TRUE(w);
        const QString before = stored("d_cw_jktzd");
        moveText(w);
        const QString edited = w->dw_1->describe(QStringLiteral("datawindow.syntax"));
        responder.clear();
        responder.answer(c.answer, kAsk);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_返回")));
        processEvents();
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages()[0].title, gs_ts);
        EXPECT_EQ(responder.messages()[0].icon, ui::Icon::Question);
        EXPECT_EQ(responder.messages()[0].buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(!ui::findOpenWindow(QStringLiteral("w_jktzd")), c.closes);
        const QString now = stored("d_cw_jktzd");
        EXPECT_EQ(now != before, c.saved);
        if (c.saved) {
            // Saved on the way out: the stored text is clean, no design marks were put back.
            EXPECT_EQ(describeIn(now, QStringLiteral("t_2.x")), QStringLiteral("150"));
            EXPECT_EQ(describeIn(now, QStringLiteral("t_2.border")), QStringLiteral("0"));
            EXPECT_EQ(responder.beeps(), 1);
        }
        if (!c.closes) {
            EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.syntax")), edited);
            w->forceClose();
            processEvents();
        }
    }
}

// The band height typed and the field not left: the close box leaves it first, as a click elsewhere
// would, so the designer's question asks over it and Yes stores it.
TEST_F(DesignerSaveDb, TheCloseBoxTakesTheHeightStillInItsField)
{
    w_jktzd_dy *n = notices();
    ASSERT_TRUE(n);
    ASSERT_TRUE(chooseMenu(n, QStringLiteral("m_sj")));
    processEvents();
    QPointer<w_jktzd> w = qobject_cast<w_jktzd *>(ui::findOpenWindow(QStringLiteral("w_jktzd")));
    ASSERT_TRUE(w);
    ASSERT_NE(w->em_dh->text(), QStringLiteral("333"));
    w->activateWindow();
    ASSERT_TRUE(type(w, QStringLiteral("em_dh"), QStringLiteral("333")));
    ASSERT_EQ(QApplication::focusWidget(), w->em_dh);
    responder.clear();
    responder.answer(1, kAsk);
    closeByFrame(w);
    EXPECT_EQ(responder.messageTexts(), QStringList{kAsk});
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(w);
    EXPECT_EQ(describeIn(stored("d_cw_jktzd"), QStringLiteral("DataWindow.Detail.Height")), QStringLiteral("333"));
}

// The band height typed and the field not left, then a menu item that replaces the layout: the item
// leaves the field first, so its question asks over the height; Yes stores it into the entry being
// left, No leaves the entry as stored. 正文编辑 is the switch's item once the overlay shows.
TEST_F(DesignerSaveDb, TheMenuItemsTakeTheHeightStillInItsField)
{
    struct Case { const char *name; bool overlayFirst; const char *item; const char *entry; int answer; };
    const Case cases[] = {
        {"套打字段 Yes", false, "m_套打字段", "d_cw_jktzd", 1},
        {"套打字段 No", false, "m_套打字段", "d_cw_jktzd", 2},
        {"正文编辑 Yes", true, "m_套打字段", "d_cw_jktzd_td", 1},
        {"正文编辑 No", true, "m_套打字段", "d_cw_jktzd_td", 2},
        {"重新选择 Yes", true, "m_rexz", "d_cw_jktzd_td", 1},
        {"重新选择 No", true, "m_rexz", "d_cw_jktzd_td", 2},
    };
    w_jktzd_dy *n = notices();
    ASSERT_TRUE(n);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(chooseMenu(n, QStringLiteral("m_sj")));
        processEvents();
        QPointer<w_jktzd> w = qobject_cast<w_jktzd *>(ui::findOpenWindow(QStringLiteral("w_jktzd")));
        ASSERT_TRUE(w);
        if (c.overlayFirst) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_套打字段")));
            ASSERT_EQ(w->im_menu->m_tdzd->text(), QStringLiteral("正文编辑"));
        }
        const QString original = stored(c.entry);
        const QString before = describeIn(original, QStringLiteral("DataWindow.Detail.Height"));
        ASSERT_NE(before, QStringLiteral("333"));
        EXPECT_EQ(w->em_dh->text(), before);
        w->activateWindow();
        ASSERT_TRUE(type(w, QStringLiteral("em_dh"), QStringLiteral("333")));
        ASSERT_EQ(QApplication::focusWidget(), w->em_dh);
        responder.clear();
        responder.answer(c.answer, kAsk);
        ASSERT_TRUE(chooseMenu(w, QString::fromUtf8(c.item)));
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages()[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(describeIn(stored(c.entry), QStringLiteral("DataWindow.Detail.Height")),
                  c.answer == 1 ? QStringLiteral("333") : before);
        w->forceClose();
        processEvents();
        ASSERT_EQ(dw::libraryImport(library(), QString::fromLatin1(c.entry), original, QString(), nullptr), 1);
    }
}

TEST_F(DesignerSaveDb, SwitchingAsksAndSavesOnYes)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    const QString full = stored("d_cw_jktzd");
    // No: the overlay comes, the edit of the full notice is dropped.
    moveText(w);
    responder.answer(2, kAsk);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_套打字段")));
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(responder.messages()[0].icon, ui::Icon::Question);
    EXPECT_EQ(w->is_dwoname, QStringLiteral("d_cw_jktzd_td"));
    EXPECT_EQ(w->im_menu->m_tdzd->tag(), QStringLiteral("2"));
    EXPECT_EQ(stored("d_cw_jktzd"), full);
    // Yes on the way back: the overlay's edit is saved into the overlay's entry first.
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("fds_fjh.x = '444'")), QString());
    responder.answer(1, kAsk);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_套打字段")));
    EXPECT_EQ(describeIn(stored("d_cw_jktzd_td"), QStringLiteral("fds_fjh.x")), QStringLiteral("444"));
    EXPECT_EQ(stored("d_cw_jktzd"), full);
    EXPECT_EQ(w->is_dwoname, QStringLiteral("d_cw_jktzd"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_2.x")), QStringLiteral("100"));
    EXPECT_EQ(w->is_syntax, w->dw_1->describe(QStringLiteral("datawindow.syntax")));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DesignerSaveDb, RechoosingStartsTheOverlayFromTheFullNotice)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    const QString full = stored("d_cw_jktzd");
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_套打字段")));
    ASSERT_TRUE(w->im_menu->m_rexz->visible());
    // With the overlay changed it asks first, as a switch does; No drops the change.
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("fds_fjh.x = '444'")), QString());
    responder.answer(2, kAsk);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_rexz")));
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(w->is_dwoname, QStringLiteral("d_cw_jktzd_td"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.type")), QStringLiteral("text"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_dlmc.type")), QStringLiteral("column"));
    EXPECT_TRUE(w->is_dwo.contains(QStringLiteral("t_1")));
    // The full notice under the overlay's name counts as unsaved; the menu stays in overlay mode.
    EXPECT_EQ(w->im_menu->m_tdzd->tag(), QStringLiteral("2"));
    EXPECT_TRUE(w->unsavedChanges());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_保存")));
    EXPECT_EQ(describeIn(stored("d_cw_jktzd_td"), QStringLiteral("t_1.type")), QStringLiteral("text"));
    EXPECT_EQ(describeIn(stored("d_cw_jktzd_td"), QStringLiteral("fds_fjh.x")), QStringLiteral("330"));
    EXPECT_EQ(stored("d_cw_jktzd"), full);

    // Rechoosing again and closing asks whether to save.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_rexz")));
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("t_1.x = '1200'")), QString());
    responder.answer(3, kAsk);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(responder.pending(), 0);
}

// Starting the overlay again over an edit of it asks as a switch does: Yes stores the edit into the
// overlay's entry before the full notice comes; a Yes whose save fails starts nothing and keeps it.
TEST_F(DesignerSaveDb, RechoosingOverAnEditOfTheOverlayAsksAndYesStoresItFirst)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    const QString full = stored("d_cw_jktzd");
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_套打字段")));
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("fds_fjh.x = '444'")), QString());

    readOnly();
    const QString overlay = stored("d_cw_jktzd_td");
    const QString failed = QStringLiteral("保存失败!,请检查") + gs_workpath + gs_tdfile + QStringLiteral("是否具有只读属性");
    responder.clear();
    responder.answer(1, kAsk).answer(1, failed);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_rexz")));
    EXPECT_EQ(responder.messageTexts(), (QStringList{kAsk, failed}));
    EXPECT_EQ(stored("d_cw_jktzd_td"), overlay);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_fjh.x")), QStringLiteral("444"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.type")), QStringLiteral("!"));
    EXPECT_TRUE(w->unsavedChanges());

    ASSERT_TRUE(QFile::setPermissions(library(), QFile::ReadOwner | QFile::WriteOwner));
    responder.clear();
    responder.answer(1, kAsk);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_rexz")));
    EXPECT_EQ(responder.messageTexts(), QStringList{kAsk});
    EXPECT_EQ(describeIn(stored("d_cw_jktzd_td"), QStringLiteral("fds_fjh.x")), QStringLiteral("444"));
    EXPECT_EQ(describeIn(stored("d_cw_jktzd_td"), QStringLiteral("t_1.type")), QStringLiteral("!"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.type")), QStringLiteral("text"));
    EXPECT_EQ(w->is_dwoname, QStringLiteral("d_cw_jktzd_td"));
    EXPECT_EQ(stored("d_cw_jktzd"), full);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DesignerSaveDb, SelectingOneObjectCountsAsAChange)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    w->is_syntax = w->dw_1->describe(QStringLiteral("datawindow.syntax"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_全部文本")));
    responder.answer(2, kAsk);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

// The designer's save writes the library file, guarded by no right of its own; its close asks
// its own question, from the close box (返回 is a menu item).
TEST_F(DesignerSaveDb, DeclaredSave_w_jktzd)
{
    w_jktzd_dy *n = notices();
    ASSERT_TRUE(n);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_jktzd"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               ASSERT_TRUE(chooseMenu(n, QStringLiteral("m_sj")));
                               processEvents();
                               ui::Window *w = ui::findOpenWindow(QStringLiteral("w_jktzd"));
                               ASSERT_TRUE(w);
                               inside(w);
                           },
                       .type = [](ui::Window *w) { moveText(static_cast<w_jktzd *>(w)); },
                       .stored = [this] { return describeIn(stored("d_cw_jktzd"), QStringLiteral("t_2.x")); },
                       .before = QStringLiteral("100"),
                       .after = QStringLiteral("150"),
                       .question = kAsk});
}
