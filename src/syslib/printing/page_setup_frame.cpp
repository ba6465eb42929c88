#include "syslib/printing/page_setup_frame.h"

#include "runtime/ui/Units.h"

#include <QFont>
#include <QTabBar>

namespace vq {

PagePlacer buildPageSetupFrame(ui::wroot_sheet *w, ui::Tab *&tab_1, ui::UserObject *&tabpage_1)
{
    w->setMenuClassName(QString());
    w->setTitle(QStringLiteral("打印设置"));
    w->setFont(QFont(QStringLiteral("宋体"), 9));
    w->setSize(1600, 1090);
    w->setFixedSize(w->size());

    tab_1 = new ui::Tab(w, QStringLiteral("tab_1"));
    tab_1->setPosition(37, 32, 1518, 840);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("页面设置"));
    tab_1->openTab(tabpage_1);
    // Where the page starts in the window, for the controls placed on it.
    const QPoint page = tab_1->pos() + QPoint(2, tab_1->tabBar()->sizeHint().height());
    return [page](QWidget *c, int x, int y, int width, int height) {
        c->setGeometry(ui::units::toPixels(x, y, width, height).translated(-page));
    };
}

} // namespace vq
