#pragma once
// Reaching a window's record as the operator does: the window a main-menu item opened, edit mode
// switched on from the sheet menu, a tree item found by its data, a sheet-menu item chosen.

#include "support/UiHarness.h"

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <functional>

namespace vq::test {

// The window the menu item opened: the frame's active sheet, or a window of the frame's own kind.
inline ui::Window *opened(ui::Frame *frame)
{
    if (ui::Window *sheet = frame->activeSheet())
        return sheet;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *w = dynamic_cast<ui::Window *>(top); w && w != frame && w->isVisible())
            return w;
    return nullptr;
}

// 修改数据 until the form takes typing; whether it does. Off, a sheet may leave its form writable and
// protect every column instead, so where 修改数据 can be chosen its check mark tells too.
inline bool editing(ui::Window *w, ui::DwControl *form)
{
    ui::MenuItem *modify = w->menu() ? w->menu()->find(QStringLiteral("m_operation_modify")) : nullptr;
    const auto on = [form, modify] {
        return !form->readOnly() && (!modify || modify->checked() || !modify->isEffectivelyEnabled() || !modify->visible());
    };
    for (int i = 0; i < 2 && !on(); ++i)
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    return on();
}

// The tree item whose data is `data`; 0 when none.
inline long treeItemOf(ui::TreeView *tv, const QString &data)
{
    for (long h = 1; h < 10000; ++h) {
        ui::TreeViewItem it;
        if (tv->getItem(h, it) == 1 && it.data.toString() == data)
            return h;
    }
    return 0;
}

// Clicks an object drawn in the form (a button, a picture) on row 1 with the mouse.
inline void clickInForm(ui::DwControl *dw, const QString &object)
{
    QWidget *vp = dw->viewport();
    const QPointF p(dw->cellRect(1, object).center());
    QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
    processEvents();
}

// Shows each page of each of the window's tabs in turn, as the operator clicks them; a page the
// window hides is left alone.
inline void showEveryPage(ui::Window *w)
{
    for (ui::Tab *tab : w->findChildren<ui::Tab *>())
        for (int i = 1; w->isOpen() && i <= tab->pageCount(); ++i)
            if (tab->isPageVisible(tab->page(i)) && tab->selectedTab() != i) {
                tab->selectTab(i);
                processEvents();
            }
}

// Chooses the window's menu item.
inline std::function<void(ui::Window *)> menu(const char *item)
{
    return [item](ui::Window *w) { EXPECT_TRUE(chooseMenu(w, QString::fromLatin1(item))); };
}

// Runs `each` on every window the frame's menu items (those with a tag, as the operator's rights show
// them) and its module bar's rows open, while it is open: a sheet or plain window once it shows, a
// response window inside its modal loop through `inside`, which the test's responder runs when one
// opens. What is still open afterwards is closed unasked.
inline void eachWindowOpened(ui::Frame *frame, std::function<void(ui::Window *)> &inside, const std::function<void(ui::Window *)> &each)
{
    const auto visit = [&](const std::function<bool()> &choose) {
        inside = each;
        const QList<ui::Window *> before = frame->sheets();
        const bool chosen = choose();
        processEvents();
        inside = {};
        if (!chosen)
            return;
        for (QPointer<ui::Window> sheet : frame->sheets())
            if (sheet && !before.contains(sheet)) {
                each(sheet);
                if (sheet && sheet->isOpen())
                    sheet->forceClose();
            }
        if (QPointer<ui::Window> w = opened(frame); w && w != frame && !w->isSheet()) {
            each(w);
            if (w && w->isOpen())
                w->forceClose();
        }
        processEvents();
    };
    std::function<void(ui::MenuItem *)> walk = [&](ui::MenuItem *menu) {
        for (ui::MenuItem *i : menu->items()) {
            if (i->isSeparator() || !i->visible() || !i->isEffectivelyEnabled())
                continue;
            if (!i->items().isEmpty())
                walk(i);
            else if (!i->tag().isEmpty())   // the untagged ones end or restart the session
                visit([&] { return chooseMenu(frame, i->name()); });
        }
    };
    walk(frame->menu());
    if (auto *bar = qobject_cast<ui::DwControl *>(control(frame, QStringLiteral("dw_1"))))
        for (int r = 1; r <= bar->rowCount(); ++r)
            visit([&] { return clickRow(frame, QStringLiteral("dw_1"), r, QStringLiteral("mk_name")); });
}

} // namespace vq::test
