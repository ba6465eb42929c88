#include "syslib/settings/uo_cmd_help.h"

#include "fun/globals.h"
#include "runtime/core/Paths.h"
#include "runtime/ui/EventHost.h"

#include <QFileInfo>

namespace vq {

uo_cmd_help::uo_cmd_help(QWidget *parent, const QString &name) : ui::CommandButton(parent, name, QStringLiteral("帮助(&H)"))
{
    setFont(QFont(QStringLiteral("宋体"), 9, QFont::Normal));
    resize(ui::units::toPixels(QSize(325, 88)));
    // The picture is taken by file name from the program folder; without the file the text stays alone.
    const QString file = workPath(gs_workpath, QStringLiteral("bmp\\cmd\\help.gif"));
    if (QFileInfo::exists(file)) {
        const QPixmap picture(file);
        setIcon(picture);
        setIconSize(picture.size());
    }
    on(QStringLiteral("clicked"), [this] {
        if (auto *holder = dynamic_cast<ui::EventHost *>(parentWidget()))
            holder->trigger(QStringLiteral("ue_help"));
    });
}

} // namespace vq
