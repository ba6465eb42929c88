#pragma once
// Up and Down pressed in a list's search box move the list's current row, scrolled into view, and
// give the list the focus, as the stock lists and the part search have it.

class QEvent;
class QObject;
class QWidget;

namespace vq::ui {
class DwControl;
}

namespace vq {

// For an event filter on `box`: true when the event was Up or Down there and went to `list`.
bool searchBoxArrow(QObject *watched, QEvent *event, const QWidget *box, ui::DwControl *list);

} // namespace vq
