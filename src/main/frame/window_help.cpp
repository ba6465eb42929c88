#include "main/frame/window_help.h"

#include "fun/globals.h"
#include "runtime/core/Paths.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Window.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionGroupBox>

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

void keepCaptionClear(ui::GroupBox *box, const QWidget *picture)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.textAlignment = box->alignment();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    const QFontMetrics fm(box->font());
    const int clear = picture->geometry().right() + 3 - (box->x() + label.left());
    QString title = box->title();
    const auto leading = [&title] { return title.left(title.indexOf(title.trimmed())); };
    while (fm.horizontalAdvance(leading()) < clear && title.size() < 80)
        title.prepend(QLatin1Char(' '));
    box->setTitle(title);
}

void setBackColor(ui::Window *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace vq
