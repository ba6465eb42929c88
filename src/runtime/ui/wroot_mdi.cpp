#include "wroot_mdi.h"

#include "Units.h"
#include "wroot_sheet.h"

#include <QEvent>
#include <QMdiArea>

namespace vq::ui {

namespace {

// The controls stand on the client area; a sheet opened there would cover them.
class ClientPanel : public QWidget {
public:
    explicit ClientPanel(QWidget *area) : QWidget(area)
    {
        setObjectName(QStringLiteral("client"));
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Window);
        area->installEventFilter(this);
        resize(area->size());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == parentWidget())
            resize(parentWidget()->size());
        return QWidget::eventFilter(watched, event);
    }
};

} // namespace

wroot_mdi::wroot_mdi(const QString &className) : Frame(className), m_client(new ClientPanel(mdiArea()->viewport()))
{
    sheet_parts::declareEvents(this);
    on(QStringLiteral("close"), [this] { im_work = nullptr; });
}

void wroot_mdi::setClientSize(int width, int height)
{
    mdiArea()->setMinimumSize(units::toPixelsX(width), units::toPixelsY(height));
}

void wroot_mdi::beforeOpen()
{
    if (Menu *m = sheet_parts::createMenu(this, QStringLiteral("m_work")))
        im_work = m;
}

} // namespace vq::ui
