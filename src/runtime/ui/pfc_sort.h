#pragma once
// The sort service: a click on a column's header text sorts the DataWindow by that column,
// ascending first and then the other way on each further click.

#include <QObject>
#include <QString>

namespace vq::ui {

class DwControl;

class pfc_sort : public QObject {
public:
    explicit pfc_sort(QObject *parent = nullptr) : QObject(parent) {}
    // From a DataWindow's clicked event; `dwo` is the clicked object's name. 1 when it sorted, 0 otherwise.
    int pfc_clicked_sort(DwControl *dw, int xpos, int ypos, int row, const QString &dwo);
};

} // namespace vq::ui
