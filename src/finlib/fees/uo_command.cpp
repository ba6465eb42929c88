#include "finlib/fees/uo_command.h"

#include <QKeyEvent>

namespace vq {

uo_command::uo_command(QWidget *parent, const QString &name, const QString &text) : ui::CommandButton(parent, name, text)
{
    setPosition(0, 0, 352, 92);
    setFont(QFont(QStringLiteral("宋体"), 9));
    setCursor(Qt::PointingHandCursor);
    declare(QStringLiteral("press_enter"));
    on(QStringLiteral("press_enter"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Return || a.value(0).toInt() == Qt::Key_Enter)
            click();
    });
}

void uo_command::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    trigger(QStringLiteral("press_enter"), {key, uint(e->modifiers())});
    // Enter has done its work; other keys go on as for any button.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        ui::CommandButton::keyPressEvent(e);
}

} // namespace vq
