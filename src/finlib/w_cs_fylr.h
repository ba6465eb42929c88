#pragma once
// The fee-entry sheet "费用录入" (module "02_04"): three pages, the meter readings (to come), the
// periodic receivables of a project's accounting month ("应收款生成": generated over a range of
// rooms, reviewed, corrected and stored numbered) and the manual receivables ("应收款录入").
// The sheet menu's record operations go to the current page's grid (idw_tab). While a
// generation or a save runs the sheet takes no other command and does not close.

#include "reclib/str_room_range.h"
#include "runtime/ui/wroot_sheet.h"

#include <memory>
#include <optional>

namespace vq::ui {
class CommandButton;
class DwControl;
class GroupBox;
class RadioButton;
class StaticText;
class Tab;
class UserObject;
}

namespace vq {

namespace finlib { class uo_cwcal; }
class uo_datawindow;
class uo_fsyf;
class uo_tree_jz;
class uo_xmxz;

class w_cs_fylr : public ui::wroot_sheet {
public:
    w_cs_fylr();
    ~w_cs_fylr() override;

    std::unique_ptr<finlib::uo_cwcal> iuo_cw;
    bool ib_open = false;
    ui::DwControl *idw_tab = nullptr;
    QString is_fds_fcbm;
    // The rooms of a batch the manual page works on; none while it works on single rooms.
    std::optional<str_room_range> is_pltj;

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::UserObject *tabpage_3;

    // The periodic receivables page.
    ui::StaticText *st_6;
    ui::StaticText *st_5;
    ui::RadioButton *rb_6;   // 按费用汇总
    ui::RadioButton *rb_5;   // 按房间汇总
    ui::CommandButton *cb_13;   // 校验
    ui::CommandButton *cb_10;   // 打印
    uo_datawindow *dw_sk;
    ui::CommandButton *cb_11;   // 生成
    ui::CommandButton *cb_22;   // 查询
    uo_xmxz *uo_xm = nullptr;
    uo_fsyf *uo_yf;
    ui::StaticText *st_2;
    ui::StaticText *st_3;
    ui::StaticText *st_4;
    ui::CommandButton *cb_3;    // 保存
    ui::GroupBox *gb_3;
    uo_datawindow *dw_4;

    // The manual receivables page (w_cs_fylr_entry.cpp).
    ui::DwControl *dw_3;
    ui::DwControl *dw_fw;
    ui::StaticText *st_23;
    ui::CommandButton *cb_12;   // 批量增加...
    uo_tree_jz *tv_1;

    void wf_power_cb();
    // The page's save of the generated and corrected receivables: 1 stored, -1 not.
    int ue_save();
    // Generation over the rooms given (the picker's answer); the button asks the picker first.
    void generate(const str_room_range &rooms);
    void query(const str_room_range &rooms);

private:
    void selectPage(int index);
    void ue_zt(bool ab_zt);
    void projectChosen(const QString &as_xmbm);
    void generateClicked();
    void queryClicked();
    void showByRoom();
    void showByFee();
    void check();
    int amountChanged(int row, const QString &column, const QString &data);
    int closeQuery();
    bool busy() const { return m_busy; }
    // The month of the month input as the tables hold it, "yyyymm".
    QString month() const;
    void failRun();

    bool m_busy = false;

    // The manual receivables page (w_cs_fylr_entry.cpp).
    void buildEntryPage();
    void entryTreeChosen(long handle);
    void entryListRetrieved(int rows);
    void entryRowChanged(int row);
    // Shows the room's receivables of its project's accounting month; false, the page's items
    // switched off, when the project has had no first month-end.
    bool entryShowRoom(const QString &room);
    void entryCorrect();
    void entryAdd();
    void entryDelete();
    void entryBatch();
    void entryMenu(const char *item, bool enabled) const;
    bool m_entryListing = false;   // the room list is being retrieved: its retrieveend follows it
    bool m_entryCorrecting = false;
};

} // namespace vq
