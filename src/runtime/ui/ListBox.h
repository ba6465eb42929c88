#pragma once
// A list box: items numbered from 1 in the order added (unsorted), one item selected at a time.
// "selectionchanged" (index, 1-based) is raised each time the operator moves the selection, by
// mouse or keyboard; choosing the item already selected is no change, and setting the items or
// the selection from code raises nothing. The operator's change is a command of the typed-work
// gate (a row change): stopped, the selection goes back.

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

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    void goBack(int row);

    bool m_quiet = false;
    bool m_wentBack = false;
    int m_shown = -1;      // the row the window's script last saw
};

} // namespace vq::ui
