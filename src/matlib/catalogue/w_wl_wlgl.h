#pragma once
// "物料管理", opened from the main menu's 材料管理: one tab page per kind of record of the materials
// module. The sheet menu's record commands go by name to the main DataWindow of the page in front
// (idw_tab) and the record moves to its list (idw_list); selecting a page has it set its own state
// (ue_ztjc). Nothing is asked on leaving a page: its edits stay on screen.

#include "main/kit/sheet_menu.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <memory>

namespace vq {

class uo_datawindow;
class MasterFilePage;
class ReceiptPage;
class ReturnPage;
class RequisitionPage;
class ReturnFromUsePage;
class StockAdjustmentPage;

class w_wl_wlgl : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_wl_wlgl();
    ~w_wl_wlgl() override;

    ui::Tab *tab_1;
    ui::SingleLineEdit *sle_1;
    ui::UserObject *tabpage_1, *tabpage_2, *tabpage_3, *tabpage_4, *tabpage_5, *tabpage_6, *tabpage_7;
    // Receipts.
    ui::DwControl *dw_3;
    uo_datawindow *dw_rk;
    ui::StaticText *st_1;
    ui::CommandButton *cb_rk, *cb_1, *cb_2, *cb_3;
    ui::DwControl *dw_rkmx;
    // Returns to supplier.
    ui::CommandButton *cb_ck;
    ui::StaticText *st_2;
    ui::CommandButton *cb_6, *cb_5, *cb_4;
    ui::DwControl *dw_ckmx;
    // Requisitions; dw_9, hidden, holds the receipt batches a confirm draws from.
    ui::CommandButton *cb_ll;
    ui::DwControl *dw_9;
    ui::CommandButton *cb_9, *cb_8, *cb_7;
    ui::StaticText *st_3;
    ui::DwControl *dw_llmx;
    // Returns from use, stock adjustments.
    uo_datawindow *dw_ck, *dw_ll, *dw_tl, *dw_kc;
    ui::DwControl *dw_4, *dw_5, *dw_6, *dw_11;
    // Returns from use: the requisition (dw_7) and its lines (dw_tlmx); hidden, the return lines
    // (dw_8) and the receipt header (dw_10) a save writes.
    ui::DwControl *dw_7, *dw_tlmx, *dw_8, *dw_10;
    ui::StaticText *st_4;
    // Stock adjustments: the lines (dw_tzmx) and their buttons; hidden, the receipt header (dw_12)
    // and the receipt batches (dw_13) a save writes.
    uo_datawindow *dw_tzmx;
    ui::CommandButton *cb_10, *cb_11, *cb_12;
    ui::StaticText *st_5;
    ui::DwControl *dw_12, *dw_13;
    // Suppliers.
    ui::DwControl *dw_1;
    uo_datawindow *dw_da;
    // Materials.
    ui::DwControl *dw_2;
    uo_datawindow *dw_cl;

    ui::DwControl *idw_tab = nullptr;
    ui::DwControl *idw_list = nullptr;

    ui::MenuItem *item(const char *name) const;
    // An item the operator holds the right of (by its tag) is enabled; always for the super user.
    void enable(const char *name, bool on);
    // Switches editing off through 修改数据 when it is on.
    void setModify(bool checked);
    // The menu's edit flag, tick and toolbar state off, nothing triggered.
    void dropEditFlag();
    // The sheet's save right, read at each page's save whoever starts it (the menu, the gate's
    // question, a list's row change): false, told and the save's outcome 3, without it.
    bool saveRightHeld() const;

private:
    void buildPages();
    void switchPage(int index);
    void move(int row);

    QString m_module;
    std::unique_ptr<ReceiptPage> m_receipts;
    std::unique_ptr<ReturnPage> m_returns;
    std::unique_ptr<RequisitionPage> m_requisitions;
    std::unique_ptr<ReturnFromUsePage> m_returnsFromUse;
    std::unique_ptr<StockAdjustmentPage> m_adjustments;
    std::unique_ptr<MasterFilePage> m_suppliers;
    std::unique_ptr<MasterFilePage> m_materials;
    // Every page sets the same few items after each load and save.
    mutable SheetMenuItems m_items;
};

} // namespace vq
