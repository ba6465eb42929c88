#include "pfc_dwsrv.h"

#include "DwControl.h"

namespace vq::ui {

pfc_dwsrv::pfc_dwsrv(DwControl *dw) : QObject(dw), m_dw(dw) {}

long pfc_dwsrv::pfc_enter(DwControl *dw)
{
    if (!dw)
        dw = m_dw;
    dw->pressKey(Qt::Key_Tab);
    return 1;
}

int pfc_dwsrv::of_setpreview(bool on)
{
    return m_dw->setPrintPreview(on);
}

} // namespace vq::ui
