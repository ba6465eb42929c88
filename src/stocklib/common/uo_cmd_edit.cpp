#include "stocklib/common/uo_cmd_edit.h"

#include "runtime/core/Message.h"
#include "runtime/ui/EventHost.h"
#include "runtime/ui/Window.h"

#include <QFont>

namespace vq {

QString uo_cmd_edit_event(const QString &word)
{
    static const struct { const char *word; const char *event; } table[] = {
        {"add", "ue_action_new"},         {"edit", "ue_action_openedit"}, {"del", "ue_action_del"},
        {"retrieve", "ue_action_refresh"}, {"find", "ue_action_query"},    {"export", "ue_action_export"},
        {"print", "ue_action_print"},
    };
    for (const auto &e : table)
        if (word == QLatin1String(e.word))
            return QString::fromLatin1(e.event);
    return QString();
}

uo_cmd_edit::uo_cmd_edit(QWidget *parent, const QString &name)
    : uo_cmd_pic(parent, name, QStringLiteral(" 编辑(&D)"), QStringLiteral(".\\bmp\\cmd\\edit.gif"))
{
    declare(QStringLiteral("ue_setmenu"));
    on(QStringLiteral("clicked"), [this] {
        message().StringParm = QString();
        trigger(QStringLiteral("ue_setmenu"));
        const QString event = uo_cmd_edit_event(message().StringParm);
        if (event.isEmpty())
            return;
        if (ui::Window *w = ui::windowOf(this))
            w->trigger(event);
    });
}

} // namespace vq
