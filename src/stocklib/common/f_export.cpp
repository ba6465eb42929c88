#include "stocklib/common/f_export.h"

#include "fun/globals.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwSaveAs.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

void f_export(ui::DwControl *as_dw)
{
    if (!as_dw)
        return;
    ui::FileRequest req;
    req.title = QStringLiteral("选择文件类型");
    req.defaultExtension = QStringLiteral("xls");
    req.filter = QStringLiteral(" Excel Files (*.xls), *.xls,Text Files (*.TXT),*.TXT,");
    if (ui::dialogs().fileSave(req) != 1 || req.path.isEmpty())
        return;
    const QStringList names = as_dw->describe(QStringLiteral("DataWindow.Objects")).split(QLatin1Char('\t'));
    for (const QString &n : names) {
        if (as_dw->describe(n + QStringLiteral(".Type")) != QLatin1String("compute"))
            continue;
        const QString e = as_dw->describe(n + QStringLiteral(".Expression"));
        if (e != QStringLiteral("'▼'") && e != QStringLiteral("if(getrow()=currentrow(),'▼','')"))
            continue;
        as_dw->modify(n + QStringLiteral(".Visible='0'"));
        // An empty expression does not parse: the marker shows the empty text instead.
        as_dw->modify(n + QStringLiteral(".Expression=") + dw::modifyValue(u"''"));
    }
    if (dw::saveAsText(*as_dw->dataStore(), req.path, QLatin1Char('\t'), QString(), true) == 1)
        ui::messageBox(QStringLiteral("状态提示框"), QStringLiteral("文件保存完毕!"));
    else
        ui::messageBox(gs_ts, QStringLiteral("文件保存失败!"));
}

} // namespace vq
