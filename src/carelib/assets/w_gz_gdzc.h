#pragma once
// "固定资产维护" (main menu "固定资产", module "06_12"): every asset card in the list on the left,
// eight pages on the right (the register grid, then the asset's change records, its sale and its
// scrapping) and the chosen asset's card beneath them. The sheet menu's record commands go to the
// current page's DataWindow (idw_tab, the card on the register page); the moves go to the list.
//
// The list and the grid are read in asset-code order, so that row n of both is one card. Asset
// codes are the business point and five digits, drawn in the save's transaction, and the card
// number is checked again there, so two workstations never store one code or one card number.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <QHash>

#include <functional>
#include <optional>
#include <vector>

namespace vq {

struct CodesUsedUp;
class uo_datawindow;

class w_gz_gdzc : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_gz_gdzc();

    ui::DwControl *dw_1;
    ui::StaticText *st_1;
    ui::StaticText *st_2;
    ui::GroupBox *gb_1;
    uo_datawindow *dw_2;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_8;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::UserObject *tabpage_3;
    ui::UserObject *tabpage_4;
    ui::UserObject *tabpage_5;
    ui::UserObject *tabpage_6;
    ui::UserObject *tabpage_7;
    ui::DwControl *dw_dj;
    uo_datawindow *dw_dx;
    uo_datawindow *dw_zy;
    uo_datawindow *dw_ty;
    uo_datawindow *dw_bd;
    uo_datawindow *dw_fs;
    uo_datawindow *dw_cs;
    uo_datawindow *dw_bf;

    ui::DwControl *idw_tab = nullptr;
    int ii_tab = 0;
    // Set only while a refused change puts the list back on its row.
    bool ib_select = false;

    // Enables (true) or disables the pages after the register page.
    void ue_zt(bool ab_zt);
    // Locks `adw` and the menu's record items when the card's asset is stored as sold or scrapped.
    void ue_cs(ui::DwControl *adw);

    // The values that set apart the transfer, suspension, value-change and attached-equipment
    // pages, one family of change-record pages.
    struct ChangeVariant;

private:
    void buildPages();
    void switchPage(int newindex);
    void listHandlers();
    int leaveAsset(int currentrow);
    // Every page's changes to the shown asset asked about ("数据已更改,是否保存?"): 0 when they were
    // saved or dropped (No), 1 when they stay (Cancel, or a save that was refused).
    int askPending();
    // True when a record page holds rows changed and not saved.
    bool recordPagesPending() const;
    void loadAsset(int row);
    void queryCards();
    // Fills the list with the grid's cards, in the grid's order.
    void mirrorList();

    void cardHandlers();
    void dictionaryButton(int row, const QString &button);
    void newCard();
    void cardCheck();
    void cardRetrieved(int rows);
    void saveCard();
    // The card's own checks in the card save's order; false (outcome 3, told) at the first refusal.
    bool checkCard(int row);
    // Another card holds the row's card number; nullopt when the read failed.
    std::optional<bool> cardNumberTaken(int row);
    // Inside a save's transaction: false fails the save, `duplicate` telling that another card
    // holds the number (rather than that the read failed).
    bool cardNumberStillFree(int row, bool &duplicate);
    void refuseOnCard(const QString &text, const char *column);
    void refreshCards();
    void deleteCard();

    // The sale and scrapping pages: second forms on the card's row.
    void saleHandlers();
    void salePageCheck(uo_datawindow *form);
    void saveSale(uo_datawindow *form);

    // The asset code of the card's current row, empty when the card holds no saved asset.
    QString assetOnCard() const;

    void changeHandlers();
    void changeCheck(uo_datawindow *page, const ChangeVariant &v);
    void readChanges(uo_datawindow *page);
    void changesRetrieved(uo_datawindow *page, const ChangeVariant &v, int rows);
    void newChange(uo_datawindow *page, const ChangeVariant &v);
    void saveChanges(uo_datawindow *page, const ChangeVariant &v);
    void deleteChange(uo_datawindow *page, const ChangeVariant &v);

    // The overhaul page.
    void overhaulHandlers();
    void overhaulCheck();
    void overhaulRetrieved(int rows);
    void newOverhaul();
    void overhaulFees();
    void openFeeEditor();
    void saveOverhauls();
    void deleteOverhaul();
    // A page's edits enable the save; a refused value is dropped silently; entering a field
    // selects its text.
    void editFeedback(ui::DwControl *dw);

    // What the record pages share.
    // Whether the page holds rows of `asset` (own) and rows stored for another asset (other).
    static void rowsHeld(const ui::DwControl *page, const QString &asset, bool &own, bool &other);
    // Runs `save` under saveRetrying, a refused attempt's database message held back; 0 when stored.
    int storeRetrying(const std::function<bool()> &save);
    // Inside a record page's save: the card the records are written under, held against its delete
    // until the transaction ends; false when it is gone (`gone` set) or could not be read.
    static bool holdCard(const QString &asset, bool &gone);
    // A failed save: the card deleted meanwhile, the used-up sequence's message, else
    // "保存数据失败!"; outcome 3.
    void tellSaveFailed(CodesUsedUp &usedUp, bool cardGone = false, bool feeGone = false);
    // A refusal of the save at a row and column of the page; outcome 3.
    void refuseAt(ui::DwControl *page, int row, const char *column, const QString &text);
    // A stored save: outcome 0, the page read-only and out of edit mode.
    void pageStored(ui::DwControl *page);
    // "真的要删除吗?" answered Yes.
    static bool deleteConfirmed();
    // The statements run in one transaction; false (rolled back, "删除失败" told) when one fails.
    static bool deleteAtOnce(const std::vector<std::pair<QString, QVariantList>> &statements);
    // The row leaves the page alone: the others keep their pending edits, and the row that moves
    // up is read again only when it holds none.
    void dropRow(ui::DwControl *page, int row);

    ui::MenuItem *item(const char *name) const;
    void enable(const char *name, bool on);
    void setModify(bool checked);

    bool m_saving = false;
    // The module the sheet was opened for: its rights, whatever was chosen from the main menu since.
    QString m_module;
    // The asset whose overhauls the overhaul page holds.
    QString m_overhaulsOf;
    // The asset each change-record page was last read for: rows typed there belong to it.
    QHash<const ui::DwControl *, QString> m_changesOf;
};

} // namespace vq
