#pragma once
// The tree view: items addressed by handles (longs, never reused), each with a label, a data value,
// a picture for the normal and the selected state and a has-children flag that shows the expand
// button before the children are loaded. Items stay in insertion order.
//
// Events (arguments): "clicked", "doubleclicked", "rightclicked" (handle), before the selection
// moves; "selectionchanging" (old, new; 1 refuses) and "selectionchanged" (old, new);
// "itempopulate" (handle) the first time an item with the flag and no children expands;
// "itemexpanded", "itemcollapsed" (handle); "key" (key, modifiers) on press and "keyup" on release.

#include "EventHost.h"
#include "Units.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <functional>

namespace vq::ui {

struct TreeViewItem {
    QString label;
    QVariant data;
    int pictureIndex = 0;          // 1-based into the tree's pictures; 0 none
    int selectedPictureIndex = 0;
    bool children = false;
    bool expanded = false;
    bool selected = false;
    bool bold = false;
    int level = 0;                 // 1 for top-level items (read only)
    long itemHandle = 0;           // read only
};

enum class TreeNavigation {
    RootTreeItem, NextTreeItem, PreviousTreeItem, ParentTreeItem, ChildTreeItem,
    FirstVisibleTreeItem, NextVisibleTreeItem, PreviousVisibleTreeItem, CurrentTreeItem
};

class TreeView : public QTreeWidget, public EventHost {
public:
    TreeView(QWidget *parent, const QString &name);

    void setPosition(int x, int y, int width, int height) { setGeometry(units::toPixels(x, y, width, height)); }
    // Adds a picture (a stock name or a file under the work folder); answers its 1-based index.
    int addPicture(const QString &name);
    int pictureCount() const { return int(m_pictures.size()); }

    // Inserts as the last child of `parent` (0: a top-level item); the new handle, or -1.
    long insertItemLast(long parent, const TreeViewItem &item);
    // Inserts the items as the last children of `parent` in one step (a level of thousands at
    // once); their handles in order, empty for an unknown parent.
    QVector<long> insertItemsLast(long parent, const QVector<TreeViewItem> &items);
    // Makes `items` the children of `parent` (0: the top level), as deleting its children and
    // inserting the items would; but a child without children of its own that equals the item at
    // its place (label, data, pictures, mark, bold, neither expanded) stays, with its handle: a
    // refresh that finds little changed makes and drops little. The handles in order, empty for an
    // unknown parent. No item below `parent` is left current, and no events are sent.
    QVector<long> replaceChildren(long parent, const QVector<TreeViewItem> &items);
    long insertItemFirst(long parent, const TreeViewItem &item);
    // Inserts among the children of `parent` in label order (text::compare), after equal labels.
    long insertItemSort(long parent, const TreeViewItem &item);
    int getItem(long handle, TreeViewItem &item) const;   // 1, or -1 for an unknown handle
    int setItem(long handle, const TreeViewItem &item);
    int deleteItem(long handle);                          // with every item below it
    // 0 when there is no such item.
    long findItem(TreeNavigation how, long handle = 0) const;
    // The first item, in tree order, whose data is `data`; 0 when none.
    long findItemByData(const QVariant &data) const;
    // Runs `work` once the tree's own event (a click, a key, a change of the current item) has
    // finished with the items it holds, or at once outside one: a rebuild asked for by a save that
    // the event started.
    void afterEvent(std::function<void()> work);
    bool insideEvent() const { return m_eventDepth > 0; }
    int selectItem(long handle);
    // No item current any more, with no events, as when the current item is deleted.
    void clearCurrent();
    int expandItem(long handle);
    int collapseItem(long handle);
    int expandAll(long handle);                           // the item and everything below
    int collapseAll(long handle);
    void setRedraw(bool on);
    int childCount(long handle) const;
    long itemAt(QPoint pos) const;

    QString hostWindowName() const override;
    QString hostObjectName() const override { return objectName(); }

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    QTreeWidgetItem *node(long handle) const;
    long handleOf(const QTreeWidgetItem *i) const;
    long insertAt(long parent, int position, const TreeViewItem &item);
    QTreeWidgetItem *made(const TreeViewItem &item);
    void apply(QTreeWidgetItem *i, const TreeViewItem &item);
    void showPicture(QTreeWidgetItem *i, bool selected);
    void forget(QTreeWidgetItem *i);
    void expandBelow(QTreeWidgetItem *i);
    bool keeps(const QTreeWidgetItem *i, const TreeViewItem &item) const;
    class RowsUnmeasured;
    class InEvent;

    QList<QIcon> m_pictures;
    QHash<long, QTreeWidgetItem *> m_items;
    long m_next = 1;
    long m_current = 0;
    bool m_reverting = false;
    int m_eventDepth = 0;
    QList<std::function<void()>> m_afterEvent;
};

} // namespace vq::ui
