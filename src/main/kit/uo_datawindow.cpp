#include "main/kit/uo_datawindow.h"

#include "runtime/db/Transaction.h"
#include "runtime/ui/Units.h"

#include <QScrollBar>

namespace vq {

const QStringList &uo_datawindow::hooks()
{
    static const QStringList names = {
        QStringLiteral("ue_action_new"),     QStringLiteral("ue_action_del"),      QStringLiteral("ue_action_save"),
        QStringLiteral("ue_action_openedit"), QStringLiteral("ue_action_refresh"), QStringLiteral("ue_action_closeedit"),
        QStringLiteral("ue_action_query"),   QStringLiteral("ue_ztjc")};
    return names;
}

void uo_datawindow_setup(ui::DwControl *dw, const QString &name)
{
    dw->setObjectName(name);
    dw->resize(ui::units::toPixels(QSize(494, 360)));
    dw->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    dw->setFocusPolicy(Qt::StrongFocus);
    dw->verticalScrollBar()->setTracking(true);
    dw->horizontalScrollBar()->setTracking(true);

    dw->declare(QStringLiteral("uo_enter"));
    for (const QString &hook : uo_datawindow::hooks())
        dw->declare(hook);
    // The Tab is handled to its end, item and focus events included, before Enter counts as handled.
    dw->on(QStringLiteral("uo_enter"), [dw] {
        dw->pressKey(Qt::Key_Tab);
        return 1L;
    });
    dw->on(QStringLiteral("enter"), [dw] { return dw->trigger(QStringLiteral("uo_enter")); });
    // No item-error handling of its own: a holder that answers the event decides whether a refusal
    // is told, and one that does not leaves it to the control's own box.

    dw->on(QStringLiteral("constructor"), [dw] { dw->setTransObject(&sqlca()); });
    dw->trigger(QStringLiteral("constructor"));
}

uo_datawindow::uo_datawindow(QWidget *parent, const QString &name) : ui::DwControl(parent)
{
    uo_datawindow_setup(this, name);
}

} // namespace vq
