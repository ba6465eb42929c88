#pragma once
// The designer's object tags and captions, shared by its names and its attribute panel. A tag is a
// run of entries "&" + letter + value ("&n" caption, "&i" initial value, "&v" 1: not printed).

#include <QString>
#include <QStringView>

namespace vq {

namespace ui {
class DwControl;
}

namespace jktzd {

// The object's tag in lower case; "" when the engine has none ("!" or "?").
QString describedTag(ui::DwControl *adw, const QString &object);

// Where the marker's entry stands in t: p its "&", q the next "&" after it; -1 when absent.
struct TagEntry {
    int p = -1;
    int q = -1;
};
TagEntry findEntry(const QString &t, const QString &marker);
// t with the marker's value set: the entry changed in place, or appended at the end.
QString withEntry(const QString &t, const QString &marker, const QString &value);

// A caption or initial value holding "&" would start a further entry: told, and true.
bool refusesAmpersand(const QString &value);

// A plain decimal number (sign, digits, one point), as a fee item's code is.
bool isNumber(QStringView s);
// A fee-item column of the notice view: its last six characters form a number.
bool isFeeColumn(const QString &name);

// fds_zdc of the catalogue row named so; "" when none (or no catalogue yet).
QString catalogueCaption(const QString &name);

struct FeeItem {
    QString name, meter, kind;   // fds_ejfymc, fds_cbmc, fds_fylx; empty when no such item
};
FeeItem feeItem(const QString &code);
// The figure a fee-item column's letter stands for: A "金额" ... H "抄表日期"; none for E.
QString feeSuffix(QChar letter);
// Caption of a fee-item column or reference: the meter of a metered item, else its name, and the
// letter's suffix.
QString feeCaption(const QString &reference);

} // namespace jktzd

} // namespace vq
