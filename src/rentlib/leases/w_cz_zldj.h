#pragma once
// The lease registration window ("租赁登记"): the lease form dw_1 (d_cz_zldj) with its room, rent
// and term, the tenant panel dw_2 (d_cz_khda) and the lease's payment events dw_3 (d_cz_fksjb).
// A modal window opened from the main menu without a parameter; it opens on an empty form.
//
// Every button with a right checks it when clicked. A save is one transaction that draws the
// lease and customer codes inside it and runs again from the start when another workstation's
// save came first; a save that fails leaves the forms as they were typed, without drawn codes.

#include "runtime/ui/wroot_sheet.h"

namespace vq {

namespace ui {
class CommandButton;
class DwControl;
class StaticText;
} // namespace ui

class w_cz_zldj : public ui::wroot_response {
public:
    w_cz_zldj();

    // 1 when the operator holds the right `as_tag` (or it is empty, or the super user asks);
    // else the refusal is told and 0.
    int wf_power_set(const QString &as_tag);
    // Offers to save unsaved input; false when the operator asked for the save and it did not
    // happen, so that the caller stops.
    bool wf_need_save();
    bool wf_save_check();

    enum class SaveOutcome { NothingToSave, Saved, NotSaved };
    SaveOutcome save();

    QString is_fds_zlbm;
    QString is_fds_zlbm_old;
    bool ib_need_save = false;

    ui::StaticText *st_1 = nullptr;
    ui::StaticText *st_2 = nullptr;
    ui::StaticText *st_3 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::DwControl *dw_2 = nullptr;
    ui::DwControl *dw_3 = nullptr;
    ui::DwControl *dw_4 = nullptr;
    ui::CommandButton *pb_1 = nullptr;
    ui::StaticText *zt_t = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_3 = nullptr;
    ui::CommandButton *cb_4 = nullptr;
    ui::CommandButton *cb_5 = nullptr;
    ui::CommandButton *cb_6 = nullptr;
    ui::CommandButton *cb_7 = nullptr;
    ui::CommandButton *cb_8 = nullptr;
    ui::CommandButton *cb_9 = nullptr;
    ui::CommandButton *cb_10 = nullptr;
    ui::CommandButton *cb_11 = nullptr;
    ui::CommandButton *cb_12 = nullptr;

private:
    void ue_postopen();
    // The form and the panel each emptied to one blank row, repainted once.
    void emptyForms();
    void setEditable(bool on);
    void applyTenantLabels();
    void focusColumn(ui::DwControl *dw, const QString &column);

    // Lease form
    void formRetrieveEnd(int rowcount);
    int formItemChanged(int row, const QString &column, const QString &data);
    int refuseTerm();
    void ue_edit(int row, const QString &column, const QVariant &typed);
    // Tenant panel
    int tenantItemChanged(int row, const QString &column, const QString &data);

    // Buttons
    void newClicked();
    void modifyClicked();
    void cancelClicked();
    void openClicked();
    void deleteClicked();
    void generateClicked();
    void renewClicked();
    void moveInClicked();
    void editEventsClicked();
    void exitClicked();

    bool m_exitAsked = false;
};

} // namespace vq
