#include "main/window_help.h"

#include "fun/globals.h"
#include "runtime/core/Paths.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"

#include <QFileInfo>

namespace vq {

void installHelpKey(ui::Window *w)
{
    w->declare(QStringLiteral("ue_keydown"));
    w->declare(QStringLiteral("ue_help"));
    w->on(QStringLiteral("key"), [w](const QVariantList &args) { w->trigger(QStringLiteral("ue_keydown"), args); });
    w->on(QStringLiteral("ue_keydown"), [w](const QVariantList &args) {
        if (args.value(0).toInt() == Qt::Key_F1)
            w->trigger(QStringLiteral("ue_help"));
    });
    w->on(QStringLiteral("ue_help"), [w] {
        const QString file = QStringLiteral("help\\zomahelp.hlp");
        if (QFileInfo::exists(workPath(gs_workpath, file)))
            ui::showHelp(file, w->tag());
    });
}

void setBackColor(ui::Window *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace vq
