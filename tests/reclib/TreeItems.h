#pragma once
// Finding a tree item by its label, and reading a level's labels, as the operator reads the tree.

#include "reclib/pickers/uo_tree_jz.h"
#include "support/UiHarness.h"

#include <QTest>
#include <gtest/gtest.h>

namespace vq::test {

// The child of `parent` (0: the top level) with the label; 0 when none.
inline long treeChild(const uo_tree_jz &tv, long parent, const QString &label)
{
    long h = parent ? tv.findItem(ui::TreeNavigation::ChildTreeItem, parent) : tv.findItem(ui::TreeNavigation::RootTreeItem);
    for (; h > 0; h = tv.findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv.getItem(h, item);
        if (item.label == label)
            return h;
    }
    return 0;
}

// The labels of the children of `parent`, in tree order.
inline QStringList treeLabels(const uo_tree_jz &tv, long parent)
{
    QStringList out;
    for (long h = tv.findItem(ui::TreeNavigation::ChildTreeItem, parent); h > 0; h = tv.findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv.getItem(h, item);
        out << item.label;
    }
    return out;
}

// Chooses the item with the mouse, as the operator does: a click selects it and loads a project's buildings.
inline void chooseTreeItem(uo_tree_jz &tv, long handle)
{
    if (handle <= 0) {
        ADD_FAILURE() << "no tree item to choose";
        return;
    }
    tv.selectItem(handle);
    QTest::mouseClick(tv.viewport(), Qt::LeftButton, {}, tv.visualItemRect(tv.currentItem()).center());
}

// Clicks the child of `parent` with the label and lets the holder follow; its handle, 0 when none.
inline long clickTreeChild(uo_tree_jz *tv, long parent, const QString &label)
{
    const long h = treeChild(*tv, parent, label);
    EXPECT_GT(h, 0) << label.toStdString();
    if (h > 0) {
        chooseTreeItem(*tv, h);
        processEvents();
    }
    return h;
}

} // namespace vq::test
