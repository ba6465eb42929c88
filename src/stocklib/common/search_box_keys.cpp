#include "stocklib/common/search_box_keys.h"

#include "runtime/ui/DwControl.h"

#include <QKeyEvent>

namespace vq {

bool searchBoxArrow(QObject *watched, QEvent *event, const QWidget *box, ui::DwControl *list)
{
    if (watched != box || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    list->setFocus();
    const int row = list->getRow();
    const int next = key == Qt::Key_Up ? row - 1 : row + 1;
    if (next >= 1 && next <= list->rowCount()) {
        list->setRow(next);
        list->scrollToRow(next);
    }
    return true;
}

} // namespace vq
