#include "fun/forms/f_setdwtab_0.h"

#include "fun/forms/dwcolumns.h"
#include "runtime/ui/DwControl.h"

namespace vq {

void f_setdwtab_0(ui::DwControl *pdw)
{
    for (int n = 1; n <= detail::dwColumnCount(pdw); ++n)
        pdw->modify(detail::dwColumnName(pdw, n) + QLatin1String(".TabSequence = 0"));
}

void f_setdwprotect(ui::DwControl *pdw, long sab)
{
    if (!pdw)
        return;
    for (int n = 1; n <= detail::dwColumnCount(pdw); ++n)
        pdw->modify(detail::dwColumnName(pdw, n) + QStringLiteral(".Protect = '%1'").arg(sab));
}

void f_savedwtab(ui::DwControl *pdw, QStringList &rtnary)
{
    const int count = detail::dwColumnCount(pdw);
    while (rtnary.size() < count)
        rtnary.append(QString());
    for (int n = 1; n <= count; ++n)
        rtnary[n - 1] = pdw->describe(detail::dwColumnName(pdw, n) + QLatin1String(".TabSequence"));
}

void f_restoredwtab(ui::DwControl *pdw, const QStringList &rtnary)
{
    const int count = detail::dwColumnCount(pdw);
    for (int n = 1; n <= count && n <= rtnary.size(); ++n)
        pdw->modify(detail::dwColumnName(pdw, n) + QLatin1String(".TabSequence = ") + rtnary[n - 1]);
}

void f_getmaxmincolname(ui::DwControl *pdw, QString &pmaxcolname, QString &pmincolname)
{
    int highest = 0;
    int lowest = 1000;
    for (int n = 1; n <= detail::dwColumnCount(pdw); ++n) {
        const QString name = detail::dwColumnName(pdw, n);
        const int tab = pdw->describe(name + QLatin1String(".TabSequence")).toInt();
        if (tab > highest) {
            highest = tab;
            pmaxcolname = name;
        }
        if (tab > 0 && tab < lowest) {
            lowest = tab;
            pmincolname = name;
        }
    }
}

} // namespace vq
