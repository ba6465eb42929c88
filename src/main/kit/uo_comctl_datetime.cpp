#include "main/kit/uo_comctl_datetime.h"

#include "fun/transactions/f_getsysdate.h"
#include "runtime/ui/Units.h"

#include <QDateTimeEdit>
#include <QResizeEvent>

namespace vq {

namespace {

const QString DisplayFormat = QStringLiteral("yyyy年MM月dd日");

// The year, month and day at their fixed places in the display form; invalid when they make no date.
QDate fromDisplayForm(const QString &text)
{
    bool y = false, m = false, d = false;
    const QDate date(text.mid(0, 4).toInt(&y), text.mid(5, 2).toInt(&m), text.mid(8, 2).toInt(&d));
    return y && m && d ? date : QDate();
}

} // namespace

uo_comctl_datetime::uo_comctl_datetime(QWidget *parent, const QString &name)
    : ui::UserObject(parent, QStringLiteral("uo_comctl_datetime"))
{
    setObjectName(name);
    declare(QStringLiteral("key"));
    m_picker = new QDateTimeEdit(this);
    m_picker->setObjectName(QStringLiteral("datetimepick"));
    m_picker->setCalendarPopup(true);
    setFocusProxy(m_picker);
    resize(ui::units::toPixels(QSize(507, 84)));

    // Runs once, also when the by-name creation raises it again.
    on(QStringLiteral("constructor"), [this] {
        if (m_constructed)
            return 0L;
        m_constructed = true;
        iuodatetime.of_sethandle(m_picker);
        iuodatetime.of_setdatetime(f_getsysdate());
        refresh();
        iuodatetime.of_setformat(DisplayFormat);
        return 0L;
    });
    on(QStringLiteral("of_getdatetime"), [this] {
        const QDateTime t = iuodatetime.of_getdatetime();
        return t.isValid() ? QVariant(t) : QVariant();
    });
    on(QStringLiteral("refresh"), [this] { refresh(); });
    trigger(QStringLiteral("constructor"));
}

void uo_comctl_datetime::refresh()
{
    if (cdate.isEmpty())
        return;
    const QDate d = fromDisplayForm(cdate);
    if (d.isValid())
        iuodatetime.of_setdatetime(QDateTime(d, QTime(0, 0)));
}

void uo_comctl_datetime::of_getobject(nvo_comctl_datetime *&auodatetimepicker)
{
    auodatetimepicker = &iuodatetime;
}

void uo_comctl_datetime::resizeEvent(QResizeEvent *e)
{
    ui::UserObject::resizeEvent(e);
    m_picker->setGeometry(rect());
}

// Holders of other libraries place it by name.
static const bool uo_comctl_datetime_registered = ui::registerUserObject(
    QStringLiteral("uo_comctl_datetime"), [](QWidget *parent) { return new uo_comctl_datetime(parent); });

} // namespace vq
