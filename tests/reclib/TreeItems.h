#pragma once
// Finding a tree item by its label, as the operator reads the tree.

#include "reclib/uo_tree_jz.h"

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

} // namespace vq::test
