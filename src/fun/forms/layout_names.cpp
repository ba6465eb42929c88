#include "fun/forms/layout_names.h"

#include "fun/conditions/conditions.h"
#include "fun/globals.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

bool isLayoutName(const dw::DataStore &layout, const QString &name)
{
    if (!isPlainName(name))
        return false;
    const QString type = layout.describe(name + QStringLiteral(".type"));
    return !type.isEmpty() && type != u"!" && type != u"?";
}

void reportSkippedNames(const QStringList &names)
{
    if (names.isEmpty())
        return;
    // A stored name may be of any length: each is shown cut, and only the first few.
    constexpr int Shown = 5, Width = 40;
    QStringList shown;
    for (const QString &n : names.mid(0, Shown))
        shown << (n.size() > Width ? n.left(Width) + QStringLiteral("…") : n);
    if (names.size() > Shown)
        shown << QStringLiteral("…");
    ui::messageBox(gs_ts, QStringLiteral("报表的字段选择中有%1个字段名无效，已跳过：\n%2")
                              .arg(names.size())
                              .arg(shown.join(QLatin1Char('\n'))),
                   ui::Icon::Exclamation);
}

} // namespace vq
