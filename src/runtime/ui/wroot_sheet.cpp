#include "wroot_sheet.h"

#include "Dialogs.h"
#include "DwControl.h"

#include <QGuiApplication>

namespace vq::ui {

const QStringList &wroot_sheet::sheetEvents()
{
    static const QStringList events = {
        QStringLiteral("ue_action_new"), QStringLiteral("ue_action_openedit"), QStringLiteral("ue_action_closeedit"),
        QStringLiteral("ue_action_del"), QStringLiteral("ue_action_save"), QStringLiteral("ue_action_refresh"),
        QStringLiteral("ue_action_newcopy"), QStringLiteral("ue_action_reselectrow"), QStringLiteral("ue_action_query"),
        QStringLiteral("ue_action_print"), QStringLiteral("ue_action_rept"), QStringLiteral("ue_lsjl"),
        QStringLiteral("ue_sj"), QStringLiteral("ue_help"), QStringLiteral("ue_move_first"),
        QStringLiteral("ue_move_prior"), QStringLiteral("ue_move_next"), QStringLiteral("ue_move_last"),
        QStringLiteral("ue_closesheet")};
    return events;
}

wroot_sheet::wroot_sheet(const QString &className, WindowType type) : Window(className, type)
{
    for (const QString &e : sheetEvents())
        declare(e);
    // Descendants chain after these (empty) scripts, so "the ancestor's runs first" holds for them.
    on(QStringLiteral("ue_postopen"), [] {});
    on(QStringLiteral("open"), [this] { post(QStringLiteral("ue_postopen")); });
    on(QStringLiteral("close"), [this] { im_work = nullptr; });
}

QString wroot_sheet::pendingQuestion()
{
    return QStringLiteral("有数据未存盘, 是否存盘 ?");
}

QString &wroot_sheet::questionTitle()
{
    static QString title = QGuiApplication::applicationDisplayName();
    return title;
}

bool wroot_sheet::hasPendingChanges() const
{
    for (const DwControl *dw : findChildren<DwControl *>())
        if (windowOf(dw) == this && dw->hasPendingChanges())
            return true;
    return false;
}

int wroot_sheet::defaultCloseQuery()
{
    // Only a sheet of the frame: a dialog built on the ancestor closes as its own buttons say.
    if (!isSheet() || !hasPendingChanges())
        return 0;
    switch (messageBox(questionTitle(), pendingQuestion(), Icon::Question, Buttons::YesNoCancel, 1)) {
    case 1:
        trigger(QStringLiteral("ue_action_save"));
        return hasPendingChanges() ? 1 : 0;
    case 2:
        return 0;
    default:
        return 1;
    }
}

void wroot_sheet::beforeOpen()
{
    if (m_menuClass.isEmpty() || menu())
        return;
    if (Menu *m = createMenu(m_menuClass)) {
        im_work = m;
        setMenu(m);
    }
}

} // namespace vq::ui
