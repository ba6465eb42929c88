#pragma once
// Drives one date-time picker window (a Qt date-time editor) by its handle: the date and time it
// shows, the allowed range, the display format and the colours of its drop-down calendar; or
// makes such a window as a child of another. It keeps no date of its own: the window holds it.
// Every operation without a live window gives its no-window answer and does nothing.

#include <QDateTime>
#include <QPointer>
#include <QString>

class QDateTimeEdit;
class QWidget;

namespace vq {

class nvo_comctl_datetime {
public:
    // Picker styles, for of_create.
    static constexpr long dts_updown = 0x01;
    static constexpr long dts_shownone = 0x02;
    static constexpr long dts_shortdateformat = 0x00;
    static constexpr long dts_longdateformat = 0x04;
    static constexpr long dts_timeformat = 0x09;
    static constexpr long dts_appcanparse = 0x10;
    static constexpr long dts_rightalign = 0x20;
    // Parts of the drop-down calendar, for of_setmcolor and of_getmcolor.
    static constexpr int mcsc_background = 0;
    static constexpr int mcsc_text = 1;
    static constexpr int mcsc_titlebk = 2;
    static constexpr int mcsc_titletext = 3;
    static constexpr int mcsc_monthbk = 4;
    static constexpr int mcsc_trailingtext = 5;
    // Which bounds a range carries (bits, added together).
    static constexpr long gdtr_min = 1;
    static constexpr long gdtr_max = 2;

    nvo_comctl_datetime() = default;
    nvo_comctl_datetime(const nvo_comctl_datetime &) = delete;
    nvo_comctl_datetime &operator=(const nvo_comctl_datetime &) = delete;

    // The date and time shown, to the second; null without a window.
    QDateTime of_getdatetime() const;
    // Shows a date and time; false without a window. The editor always holds a date, so a null
    // one is refused (false) and the shown date stays.
    bool of_setdatetime(const QDateTime &adtdatetime);
    // Destroys the driven window; true also when there is none.
    bool of_destroy();
    // The driven window, or null.
    QWidget *of_gethandle() const;
    // The allowed range: the answer holds gdtr_min and gdtr_max for the bounds set (a bound not
    // set comes back null); -1 without a window.
    long of_getrange(QDateTime &adtmin, QDateTime &adtmax) const;
    // A null bound means no limit on that side.
    bool of_setrange(const QDateTime &adtmin, const QDateTime &adtmax);
    // The picker's format: "yyyy年MM月dd日", "yyyy-MM-dd HH:mm:ss" ("tt" is AM/PM); empty
    // restores the format the window had when it was made or attached.
    bool of_setformat(const QString &asformat);
    // A colour value (red + 256 × green + 65536 × blue) of a calendar part.
    bool of_setmcolor(int icolor, long lrgb);
    long of_getmcolor(int icolor) const;
    // Drives an existing picker; one driven before is destroyed. A widget that is not a picker
    // leaves the wrapper as it was; the window already driven stays driven.
    void of_sethandle(QWidget *alhandle);
    // Makes a picker child of `alparent` at a pixel position and drives it; a window already
    // driven is answered instead. Null when `alparent` is null.
    QWidget *of_create(QWidget *alparent, long alstyle, int alx, int aly, int alwidth, int alheight);

private:
    QPointer<QDateTimeEdit> ilhandle;
};

} // namespace vq
