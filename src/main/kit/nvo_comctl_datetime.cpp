#include "main/kit/nvo_comctl_datetime.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTextCharFormat>

namespace vq {

namespace {

const char *const RangeFlags = "vqRangeFlags";
const char *const DefaultFormat = "vqDefaultFormat";

QByteArray colourKey(int part)
{
    return "vqMcColor" + QByteArray::number(part);
}

QColor toQColor(long v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

long colourValue(const QColor &c)
{
    return long(c.red()) + 256L * c.green() + 65536L * c.blue();
}

QDateTime toSeconds(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

// The picker's format letters are Qt's but for the AM/PM marker.
QString qtFormat(const QString &format)
{
    QString out;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) {
            const bool two = i + 1 < format.size() && format.at(i + 1) == QLatin1Char('t');
            out += two ? QStringLiteral("AP") : QStringLiteral("A");
            i += two ? 1 : 0;
            continue;
        }
        out += c;
    }
    return out;
}

QPalette::ColorRole roleOf(int part)
{
    switch (part) {
    case nvo_comctl_datetime::mcsc_background: return QPalette::Window;
    case nvo_comctl_datetime::mcsc_text: return QPalette::Text;
    case nvo_comctl_datetime::mcsc_titlebk: return QPalette::Highlight;
    case nvo_comctl_datetime::mcsc_titletext: return QPalette::HighlightedText;
    case nvo_comctl_datetime::mcsc_monthbk: return QPalette::Base;
    default: return QPalette::PlaceholderText;   // days of the months before and after
    }
}

void applyColour(QDateTimeEdit *w, int part, const QColor &c)
{
    QCalendarWidget *cal = w->calendarPopup() ? w->calendarWidget() : nullptr;
    if (!cal)
        return;
    QPalette pal = cal->palette();
    pal.setColor(roleOf(part), c);
    if (part == nvo_comctl_datetime::mcsc_text)
        pal.setColor(QPalette::WindowText, c);
    cal->setPalette(pal);
    if (part == nvo_comctl_datetime::mcsc_text) {
        QTextCharFormat f = cal->weekdayTextFormat(Qt::Monday);
        f.setForeground(c);
        for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
            cal->setWeekdayTextFormat(Qt::DayOfWeek(d), f);
    }
}

} // namespace

QDateTime nvo_comctl_datetime::of_getdatetime() const
{
    if (!ilhandle)
        return {};
    return toSeconds(ilhandle->dateTime());
}

bool nvo_comctl_datetime::of_setdatetime(const QDateTime &adtdatetime)
{
    if (!ilhandle || !adtdatetime.isValid())
        return false;
    ilhandle->setDateTime(toSeconds(adtdatetime));
    return true;
}

bool nvo_comctl_datetime::of_destroy()
{
    delete ilhandle.data();
    return true;
}

QWidget *nvo_comctl_datetime::of_gethandle() const
{
    return ilhandle.data();
}

long nvo_comctl_datetime::of_getrange(QDateTime &adtmin, QDateTime &adtmax) const
{
    adtmin = QDateTime();
    adtmax = QDateTime();
    if (!ilhandle)
        return -1;
    const long flags = ilhandle->property(RangeFlags).toLongLong();
    if (flags & gdtr_min)
        adtmin = toSeconds(ilhandle->minimumDateTime());
    if (flags & gdtr_max)
        adtmax = toSeconds(ilhandle->maximumDateTime());
    return flags;
}

bool nvo_comctl_datetime::of_setrange(const QDateTime &adtmin, const QDateTime &adtmax)
{
    if (!ilhandle)
        return false;
    long flags = 0;
    ilhandle->clearMinimumDateTime();
    ilhandle->clearMaximumDateTime();
    if (adtmin.isValid()) {
        flags += gdtr_min;
        ilhandle->setMinimumDateTime(toSeconds(adtmin));
    }
    if (adtmax.isValid()) {
        flags += gdtr_max;
        ilhandle->setMaximumDateTime(toSeconds(adtmax));
    }
    ilhandle->setProperty(RangeFlags, qlonglong(flags));
    return true;
}

bool nvo_comctl_datetime::of_setformat(const QString &asformat)
{
    if (!ilhandle)
        return false;
    // The editor drops what a new format does not show; the window keeps its whole value.
    const QDateTime value = ilhandle->dateTime();
    ilhandle->setDisplayFormat(asformat.isEmpty() ? ilhandle->property(DefaultFormat).toString() : qtFormat(asformat));
    ilhandle->setDateTime(value);
    return true;
}

bool nvo_comctl_datetime::of_setmcolor(int icolor, long lrgb)
{
    if (!ilhandle || icolor < mcsc_background || icolor > mcsc_trailingtext)
        return false;
    ilhandle->setProperty(colourKey(icolor), qlonglong(lrgb & 0xFFFFFF));
    applyColour(ilhandle, icolor, toQColor(lrgb));
    return true;
}

long nvo_comctl_datetime::of_getmcolor(int icolor) const
{
    if (!ilhandle || icolor < mcsc_background || icolor > mcsc_trailingtext)
        return -1;
    const QVariant set = ilhandle->property(colourKey(icolor));
    if (set.isValid())
        return long(set.toLongLong());
    QCalendarWidget *cal = ilhandle->calendarPopup() ? ilhandle->calendarWidget() : nullptr;
    return colourValue((cal ? cal->palette() : ilhandle->palette()).color(roleOf(icolor)));
}

void nvo_comctl_datetime::of_sethandle(QWidget *alhandle)
{
    auto *picker = qobject_cast<QDateTimeEdit *>(alhandle);
    if (!picker || picker == ilhandle)
        return;
    if (ilhandle)
        of_destroy();
    if (!picker->property(DefaultFormat).isValid())
        picker->setProperty(DefaultFormat, picker->displayFormat());
    ilhandle = picker;
}

QWidget *nvo_comctl_datetime::of_create(QWidget *alparent, long alstyle, int alx, int aly, int alwidth, int alheight)
{
    if (ilhandle)
        return ilhandle.data();
    if (!alparent)
        return nullptr;
    auto *picker = new QDateTimeEdit(alparent);
    picker->setObjectName(QStringLiteral("id_datetime"));
    // Up-down pickers (the time format among them) have no drop-down calendar.
    picker->setCalendarPopup(!(alstyle & dts_updown));
    if ((alstyle & dts_timeformat) == dts_timeformat)
        picker->setDisplayFormat(QStringLiteral("H:mm:ss"));
    else if (alstyle & dts_longdateformat)
        picker->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    else
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setProperty(DefaultFormat, picker->displayFormat());
    picker->setGeometry(alx, aly, alwidth, alheight);
    picker->show();
    ilhandle = picker;
    return picker;
}

} // namespace vq
