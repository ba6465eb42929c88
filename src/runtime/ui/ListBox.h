#pragma once
// A list box: items numbered from 1 in the order added (unsorted), one item selected at a time.
// "selectionchanged" (index, 1-based) is raised each time the operator moves the selection, by
// mouse or keyboard; choosing the item already selected is no change, and setting the items or
// the selection from code raises nothing.

#include "Controls.h"

#include <QListWidget>
#include <utility>

namespace vq::ui {

class ListBox : public Control<QListWidget> {
public:
    ListBox(QWidget *parent, const QString &name);
    int addItem(const QString &text);          // the item's index
    int totalItems() const { return count(); }
    QString text(int index) const;             // "" beyond the end
    // Removes every item.
    void resetItems();
    // Selects the item (0 clears the selection); the index, or -1 beyond the end.
    int selectItem(int index);
    int selectedIndex() const { return currentRow() + 1; }
    // The scroll bars stand whether or not the items need them.
    void setScrollBars(bool horizontal, bool vertical);

private:
    bool m_quiet = false;
};

} // namespace vq::ui
