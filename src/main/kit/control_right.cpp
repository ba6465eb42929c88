#include "main/kit/control_right.h"

#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "main/kit/save_question.h"
#include "main/kit/superuser.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"

#include <QWidget>

namespace vq {

namespace {

// What is kept on the control: the right, whether the super user is read for it, or why none.
constexpr char kBoundRight[] = "vqBoundRight";
constexpr char kBoundSuperUserRead[] = "vqBoundRightSuperUserRead";
constexpr char kBoundNoRight[] = "vqBoundNoRight";

bool heldNow(const QString &right, SuperUser superUser)
{
    return (superUser == SuperUser::Holds && gs_czybm == SuperUserCode) || f_power_cb(right);
}

void record(QObject *control, const QString &right, SuperUser superUser)
{
    control->setProperty(kBoundRight, right);
    control->setProperty(kBoundSuperUserRead, superUser == SuperUser::IsRead);
}

} // namespace

bool bindRight(QWidget *control, const QString &right, RightFace face, SuperUser superUser)
{
    const bool held = heldNow(right, superUser);
    if (!control)
        return held;
    record(control, right, superUser);
    if (face == RightFace::Shown)
        control->setVisible(held);
    else
        control->setEnabled(held);
    return held;
}

bool bindRight(ui::MenuItem *item, const QString &right, SuperUser superUser)
{
    const bool held = heldNow(right, superUser);
    if (!item)
        return held;
    record(item, right, superUser);
    item->setRightAllowed(held);
    item->setVisible(held);
    if (!held)
        item->setToolbarItemVisible(false);
    return held;
}

void bindNoRight(QObject *control, const char *reason)
{
    if (control)
        control->setProperty(kBoundNoRight, QString::fromUtf8(reason));
}

QString boundRight(const QObject *control)
{
    return control ? control->property(kBoundRight).toString() : QString();
}

bool rightBound(const QObject *control)
{
    return !boundRight(control).isEmpty() || (control && !control->property(kBoundNoRight).toString().isEmpty());
}

bool boundRightHeld(const QObject *control)
{
    const QString right = boundRight(control);
    if (right.isEmpty())
        return true;
    return rightHeldAtWrite(right, control->property(kBoundSuperUserRead).toBool() ? SuperUser::IsRead : SuperUser::Holds);
}

bool menuItemRightHeld(ui::MenuItem *item, ui::Window *sheet)
{
    if (!item)
        return true;
    if (!boundRight(item).isEmpty())
        return boundRightHeld(item);
    const QString tag = item->tag().trimmed();
    if (tag == u"02")
        return saveRightHeld(sheet);
    const QString module = f_power_module(item->menu());
    return tag.isEmpty() || module.isEmpty() || rightHeldAtWrite(module + QLatin1Char('_') + tag);
}

} // namespace vq
