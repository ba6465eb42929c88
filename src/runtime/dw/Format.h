#pragma once
// Display formats of columns and computed fields, and string(x, fmt) in expressions.
//
// Numbers: "#" an optional digit, "0" a required one, "," anywhere in the whole part groups by
// thousands, "." the decimal point, "%" multiplies by 100; other characters, "quoted text" and
// \x are printed as they stand. Up to four sections "positive;negative;zero;null"; without a
// negative section a minus sign goes in front. Rounding is half away from zero.
// Dates and times: yyyy yy mm m mmm mmmm dd d ddd dddd hh h mm (minutes after h or before s) ss s
// fff (fractions), am/pm; letters without regard to case. "[shortdate]" is yyyy-mm-dd and "[time]"
// hh:mm:ss. "[general]" or an empty format gives the plain form; colour prefixes such as "[red]"
// are ignored. A null value gives the empty text (or the null section). Texts are shown unchanged.

#include <QString>
#include <QVariant>

namespace vq::dw {

// A number the picture cannot show (a percentage beyond the exact range) gives "" and, when
// asked, a message in *error; nothing is thrown.
QString formatValue(const QVariant &v, const QString &format, QString *error = nullptr);

enum class EditType { Text, Number, Date, DateTime, Time };

// Reads back what an operator typed into a field shown with `format`: "1,234.50" under
// "#,##0.00" gives 1234.50, "2024年03月01日" under "yyyy年mm月dd日" gives 2024-03-01. An empty
// text gives null. A text that cannot be read gives null and false in *ok. In a number a comma or
// a space groups three digits before the point, one kind throughout: "1,2" or "1 2" is no number.
QVariant parseEdited(const QString &text, const QString &format, EditType type, bool *ok = nullptr);

// "2024-03-01", "2024/3/1" or "2024.03.01", optionally followed by a time "hh:mm[:ss[.fff]]":
// a QDate, or a QDateTime when a time is given; null when it is no valid date.
QVariant parseDateText(const QString &text);
// "hh:mm[:ss[.fff]]", or the time part of a date and time text; null when it is no valid time.
QVariant parseTimeText(const QString &text);

} // namespace vq::dw
