#pragma once
// The DataWindow service a DataWindow control holds as `inv_dw`.

#include <QObject>

namespace vq::ui {

class DwControl;

class pfc_dwsrv : public QObject {
public:
    explicit pfc_dwsrv(DwControl *dw);
    // Enter in the control: moves on to the next field as Tab does; answers 1 (handled).
    long pfc_enter(DwControl *dw);
    // Print preview on or off.
    int of_setpreview(bool on);
    // The right-button choices of a report grid; the service keeps them for its holder.
    void pfc_rbuttondown_suppress(bool on) { m_suppress = on; }
    void pfc_rbuttondown_popupmenu(bool on) { m_popup = on; }
    void pfc_rbuttondown_preview(bool on) { m_previewMenu = on; }
    bool rbuttondownSuppressed() const { return m_suppress; }

private:
    DwControl *m_dw;
    bool m_suppress = false;
    bool m_popup = false;
    bool m_previewMenu = false;
};

} // namespace vq::ui
