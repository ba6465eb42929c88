#pragma once
// The move-in and lease registration dialog: mode "rz" registers a customer moving into a room
// ("入住登记", form d_zl_rzdj_dj over the registrations), any other mode records a lease of a room
// to a tenant ("出租管理", form d_zl_zldj over the leases); the customer panel uo_kh holds the
// owner or tenant. Opened with a gstru_cs: s[1] the mode, s[2] "add" and the room code for a new
// record or the registration number / lease code of an existing one, dw[1] the opener's list,
// which a save narrows to the saved record. It answers nothing.
//
// Every save is one transaction that draws its codes inside it (customer, registration, lease,
// meter rows) and runs again from the start when another workstation's save came first. A save
// that fails leaves the dialog open with what the operator typed, the codes and flags it set
// taken back.

#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

#include <QDateTime>
#include <optional>

namespace vq {

class Decimal;
class uo_datawindow;
class uo_khlx;
namespace ui {
class CommandButton;
class DwControl;
class Tab;
class UserObject;
} // namespace ui

class w_zl_rzgl_dj : public ui::wroot_response {
public:
    w_zl_rzgl_dj();

    // The lease form's room number and areas, from the room view.
    void wf_fczl(const QString &as_fcbm, ui::DwControl *adw_1);
    // The mnemonic a new record's customer starts with: the project's and the building's short
    // codes and the room's house number; empty for a room not found.
    static QString roomKey(const QString &as_fcbm);

    gstru_cs is_cs;
    QString is_lx;

    ui::CommandButton *cb_9 = nullptr;  // "导入保存", the import's own save; never shown
    ui::CommandButton *cb_3 = nullptr;  // "资料导入", the opening-data import; never shown
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    uo_datawindow *dw_1 = nullptr;
    uo_khlx *uo_kh = nullptr;

    // The panel's customer form in use.
    ui::DwControl *idw_kh() const;

private:
    void opened();
    void retrieveEnd(int rowcount);
    int itemChanged(int row, const QString &column, const QString &data);
    void ue_edit(int row);
    void ue_zzrq(const QDateTime &adt_rq, const QVariant &ai_zq);
    Decimal rentArea() const;
    // The unrounded rent of a lease read back, where its stored rent and total were worked from
    // its unit price; none where they were typed (or the room's area has changed since).
    std::optional<Decimal> storedPriceRent(int row) const;
    int refusePeriod();

    void saveClicked(ui::CommandButton *button);
    void ue_rz(ui::CommandButton *button);
    void ue_cz();
    void importOpeningData();
    // Focus on a column of a form after a refusal.
    static void focusColumn(ui::DwControl *dw, const QString &column);

    bool m_saving = false;
    // The rent worked out from the unit price, every decimal kept: the form's column holds two,
    // and the contract total is worked from this one while the column still shows it rounded.
    std::optional<Decimal> m_exactRent;
    // The rent, unit price and total are still those read back.
    bool m_rentAsStored = false;
};

} // namespace vq
