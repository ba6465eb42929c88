#include "wroot_sheet.h"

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

namespace sheet_parts {

void declareEvents(Window *w)
{
    for (const QString &e : wroot_sheet::sheetEvents())
        w->declare(e);
    // Descendants chain after these (empty) scripts, so "the ancestor's runs first" holds for them.
    w->on(QStringLiteral("ue_postopen"), [] {});
    w->on(QStringLiteral("open"), [w] { w->post(QStringLiteral("ue_postopen")); });
}

Menu *createMenu(Window *w, const QString &menuClass)
{
    if (menuClass.isEmpty() || w->menu())
        return nullptr;
    Menu *m = ui::createMenu(menuClass);
    if (m)
        w->setMenu(m);
    return m;
}

bool hasPendingChanges(const Window *w)
{
    for (const DwControl *dw : w->findChildren<DwControl *>())
        if (windowOf(dw) == w && dw->hasPendingChanges())
            return true;
    return w->holdsTypedWork();
}

} // namespace sheet_parts

wroot_sheet::wroot_sheet(const QString &className, WindowType type) : Window(className, type)
{
    sheet_parts::declareEvents(this);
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
    return sheet_parts::hasPendingChanges(this);
}

void wroot_sheet::beforeOpen()
{
    if (Menu *m = sheet_parts::createMenu(this, m_menuClass))
        im_work = m;
}

} // namespace vq::ui
