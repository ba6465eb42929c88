#pragma once
// The twin browsers of the error log and the login log: one list of the whole log, sorted by a
// header click, a row or the whole log deleted, exported to a spreadsheet, printed.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_single.h"

#include <QHash>

namespace vq {

struct LogBrowserSetup {
    QString className, title, tag, dataObject, table;
    QString module;              // "05_06": the rights are module + "_08" .. "_11"
    QString question;            // the single delete's confirmation
    QString timeColumn, operatorColumn;   // what a single delete matches
    QHash<QString, QString> sortable;     // header cell -> column
};

class log_browser : public ui::wroot_single {
    Q_OBJECT
public:
    explicit log_browser(const LogBrowserSetup &setup);

    ui::CommandButton *cb_1, *cb_2, *cb_3, *cb_4, *cb_5;
    bool ibl_sort = false;

    void wf_power_set();

private:
    void headerClicked(const QString &object);
    void deleteRow();
    void deleteAll();
    void exportList();
    void printList();

    LogBrowserSetup m_setup;
};

} // namespace vq
