#include "wroot_sheet.h"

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
