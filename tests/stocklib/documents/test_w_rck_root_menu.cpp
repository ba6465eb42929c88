// The lines' popup of the document sheets, from the edit button and the right mouse button over
// the lines: the items a document's lines allow, what each command does to the lines, and the
// popup refused on an approved document and absent before a document is begun.
#include "stocklib/documents/DocumentSheetFixture.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Menu.h"
#include "stocklib/common/uo_cmd_edit.h"
#include "stocklib/common/w_rck_wlmlcz.h"
#include "stocklib/documents/w_rck_zlck.h"
#include "stocklib/documents/w_rck_zltk.h"

using namespace vq;
using namespace vq::test;

namespace {

class LineMenuDb : public DocumentSheetDb {
protected:
    // The popup's shown items as "name:enabled", with the purchase-price item's caption.
    static QString items(const w_rck_root *w)
    {
        std::unique_ptr<ui::Menu> menu = w->lineMenu();
        if (!menu)
            return QStringLiteral("(no menu)");
        QStringList out;
        for (const char *n : {"m_add", "m_edit", "m_del", "m_-1", "m_retrieve", "m_find", "m_-2", "m_export", "m_print"}) {
            ui::MenuItem *i = menu->item(QStringLiteral("m_a1"))->find(QString::fromLatin1(n));
            if (!i->visible())
                continue;
            out << (QString::fromLatin1(n) == QLatin1String("m_export") ? i->text() : QString::fromLatin1(n)) + u':'
                       + QString::number(i->enabled() ? 1 : 0);
        }
        return out.join(u',');
    }
    // Lines with the given parts ("" none), the `current` one current.
    static void lines(w_rck_root *w, const QStringList &parts, int current)
    {
        w->dw_2->reset();
        for (const QString &p : parts)
            w->dw_2->setItem(w->dw_2->insertRow(0), QStringLiteral("fds_wlbm"), p);
        if (current > 0)
            w->dw_2->setRow(current);
    }
    static void rightClick(w_rck_root *w)
    {
        QWidget *vp = w->dw_2->viewport();
        const QPoint p = w->dw_2->rowCount() > 0 ? w->dw_2->cellRect(1, QStringLiteral("fdn_rcsl")).center() : QPoint(20, 40);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
        processEvents();
    }
};

TEST_F(LineMenuDb, TheItemsFollowTheDirectionAndTheLines)
{
    auto *issue = openArea<w_rck_zlck>("tmk_8");
    ASSERT_TRUE(issue);
    issue->pb_6->click();
    struct Case { const char *name; QStringList parts; int current; const char *items; };
    const Case cases[] = {
        {"one empty line", {""}, 1, "m_add:0,m_del:0,m_find:1,进价查询:0"},
        {"no line", {}, 0, "m_add:1,m_del:0,m_find:1,进价查询:0"},
        {"a part, then an empty current line", {"00000001", ""}, 2, "m_add:0,m_del:1,m_find:1,进价查询:0"},
        {"one line with a part", {"00000001"}, 1, "m_add:1,m_del:1,m_find:1,进价查询:1"},
        {"an empty first line, a part below", {"", "00000001"}, 1, "m_add:1,m_del:0,m_find:1,进价查询:0"},
    };
    for (const Case &c : cases) {
        lines(issue, c.parts, c.current);
        EXPECT_EQ(items(issue), QString::fromUtf8(c.items)) << c.name;
    }
    issue->ib_need_save = false;
    issue->close();
    processEvents();
    // A receipt has no purchase-price lookup.
    auto *receipt = openArea<w_rck_zltk>("tmk_9");
    ASSERT_TRUE(receipt);
    receipt->pb_6->click();
    lines(receipt, {QStringLiteral("00000001")}, 1);
    EXPECT_EQ(items(receipt), QStringLiteral("m_add:1,m_del:1,m_find:1"));
    receipt->ib_need_save = false;
}

TEST_F(LineMenuDb, TheChosenCommandActsOnTheLines)
{
    auto *w = openArea<w_rck_zlck>("tmk_8");
    ASSERT_TRUE(w);
    // Before a document is begun the button does nothing (no popup is answered).
    w->pb_9->click();
    rightClick(w);
    w->pb_6->click();
    w->ib_need_save = false;
    lines(w, {QStringLiteral("00000001")}, 1);

    // Add: a new current line, its code column current; nothing changed yet.
    responder.answerPopup(QStringLiteral("m_add"));
    w->pb_9->click();
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->dw_2->getRow(), 2);
    EXPECT_EQ(w->dw_2->getColumnName(), QStringLiteral("fds_cz"));
    EXPECT_FALSE(w->ib_need_save);
    // Delete, by the right mouse button: No keeps the line, Yes takes it; the only line leaves an empty one.
    w->dw_2->deleteRow(2);
    w->dw_2->setRow(1);
    for (int answer : {2, 1}) {
        responder.answerPopup(QStringLiteral("m_del"));
        responder.answer(answer, QStringLiteral("你确实要删除该行吗？"));
        rightClick(w);
    }
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_wlbm")), QString());
    EXPECT_EQ(w->dw_2->getColumnName(), QStringLiteral("fds_cz"));
    EXPECT_TRUE(w->ib_need_save);

    // Find: the part search of the current line, as Enter in its code column.
    bool searched = false;
    w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QStringLiteral("00101"));
    responder.onWindow(QStringLiteral("w_rck_wlmlcz"), [&](ui::Window *s) {
        searched = true;
        dynamic_cast<w_rck_wlmlcz *>(s)->pb_5->click();
    });
    responder.answerPopup(QStringLiteral("m_find"));
    w->pb_9->click();
    EXPECT_TRUE(searched);

    // The purchase price of the current line's part, in the header's warehouse; none without one.
    lines(w, {QStringLiteral("00000001")}, 1);
    bool looked = false;
    responder.onWindow(QStringLiteral("w_rck_jjcx"), [&](ui::Window *j) {
        looked = true;
        j->close();
    });
    responder.answerPopup(QStringLiteral("m_export"));
    w->pb_9->click();
    processEvents();
    EXPECT_TRUE(looked);
    w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QString());
    responder.answerPopup(QStringLiteral("m_export"));
    responder.answer(1, QStringLiteral("请先选择出库仓库！"));
    w->pb_9->click();
    // Dismissed: nothing.
    responder.answerPopup(QString());
    w->pb_9->click();
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    w->ib_need_save = false;
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(LineMenuDb, AnApprovedDocumentShowsNoPopup)
{
    addDocument(QStringLiteral("001202601010001"), QStringLiteral("06"), 1, {QStringLiteral("1")});
    execute("update tb_kcgl_rckzd set fdb_fhbz = 1");
    auto *w = openArea<w_rck_zlck>("tmk_8");
    ASSERT_TRUE(w);
    // Retrieved as the picker's search for approved documents would give it.
    const QString key = QStringLiteral("001202601010001");
    ASSERT_GE(f_setwhere(w->dw_1, QStringLiteral("fds_rckdbm = ?"), {key}), 1);
    EXPECT_TRUE(w->dw_2->readOnly());
    for (int way = 0; way < 2; ++way) {
        responder.answer(1, QStringLiteral("该单已经复核不能修改！"));
        if (way == 0)
            w->pb_9->click();
        else
            rightClick(w);
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
