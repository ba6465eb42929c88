#pragma once
// The date field of report, query and period windows: a date picker with a drop-down calendar
// that starts at the database server's date and shows "yyyy年MM月dd日". The holder reads the chosen
// date through the wrapper `iuodatetime` (of_getdatetime), or by name: "of_getdatetime" answers
// the shown date and time, "refresh" shows the date held in `cdate`.

#include "main/kit/nvo_comctl_datetime.h"
#include "runtime/ui/Controls.h"

class QDateTimeEdit;

namespace vq {

class uo_comctl_datetime : public ui::UserObject {
public:
    explicit uo_comctl_datetime(QWidget *parent = nullptr, const QString &name = QStringLiteral("uo_comctl_datetime"));

    // Made before the picker window, alive as long as the control.
    nvo_comctl_datetime iuodatetime;
    // A date in the display form "yyyy年MM月dd日", shown by refresh().
    QString cdate;

    // Shows the date in `cdate`; nothing when it is empty or holds no date.
    void refresh();
    void of_getobject(nvo_comctl_datetime *&auodatetimepicker);
    // The picker window the wrapper drives.
    QDateTimeEdit *picker() const { return m_picker; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QDateTimeEdit *m_picker;
    bool m_constructed = false;
};

} // namespace vq
