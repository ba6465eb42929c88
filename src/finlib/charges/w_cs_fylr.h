#pragma once
// The fee-entry sheet "费用录入" (module "02_04"): three pages, the month's meter readings of the
// rooms' metered fee items ("抄表数据录入": generated, imported, typed, recalculated, stored), the
// periodic receivables of a project's accounting month ("应收款生成": generated over a range of
// rooms, reviewed, corrected and stored numbered) and the manual receivables ("应收款录入").
// The sheet menu's record operations go to the current page's grid (idw_tab). While a
// generation or a save runs the sheet takes no other command and does not close.

#include "finlib/charges/reading_amount.h"
#include "fun/conditions/str_room_range.h"
#include "runtime/ui/wroot_sheet.h"

#include "runtime/core/Decimal.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>

namespace vq::ui {
class CheckBox;
class CommandButton;
class DropDownListBox;
class SingleLineEdit;
class DwControl;
class GroupBox;
class RadioButton;
class StaticText;
class Tab;
class UserObject;
}

namespace vq {

namespace dw { class DataStore; }
class Transaction;
struct CodesUsedUp;
namespace finlib { class uo_cwcal; class MeterShares; }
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

    int ii_index = 0;

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::UserObject *tabpage_3;

    // The meter-reading page.
    ui::CheckBox *cbx_1;         // 起数
    ui::DwControl *dw_5;         // the lines of the last reading file
    ui::CommandButton *cb_8;     // 读数接口
    ui::StaticText *st_7;
    ui::StaticText *st_8;
    ui::CommandButton *cb_7;     // 总表读数录入
    ui::GroupBox *gb_2;
    ui::CommandButton *cb_6;     // 重算
    ui::CommandButton *cb_1;     // 生成
    ui::StaticText *st_9;        // under 生成: why it is greyed
    ui::CommandButton *cb_2;     // 查询
    uo_xmxz *uo_1 = nullptr;
    uo_fsyf *uo_2;
    ui::CommandButton *cb_4;     // 生效
    ui::DwControl *dw_2;         // rooms found by sle_1
    ui::RadioButton *rb_4;       // 指定
    ui::RadioButton *rb_3;       // 全部
    ui::RadioButton *rb_1;       // 按房间
    ui::DropDownListBox *ddlb_2; // the metered fee items
    ui::RadioButton *rb_2;       // 按仪表
    ui::SingleLineEdit *sle_1;
    ui::CommandButton *cb_9;     // 分摊计算
    ui::GroupBox *gb_1;
    ui::CommandButton *cb_5;     // 保存
    ui::DwControl *dw_1;         // the month's readings

    // The periodic receivables page.
    ui::StaticText *st_6;
    ui::StaticText *st_5;
    ui::RadioButton *rb_6;   // 按费用汇总
    ui::RadioButton *rb_5;   // 按房间汇总
    ui::CommandButton *cb_13;   // 校验
    ui::CommandButton *cb_10;   // 打印
    uo_datawindow *dw_sk;
    ui::CommandButton *cb_11;   // 生成
    ui::StaticText *st_10;      // under 生成: why it is greyed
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

    // The rights of the writes, read again by each write whoever starts it (its button, the
    // close's, a run's or a query's question, the meter list's change).
    static constexpr char kReadingsSaveRight[] = "02_04_10";
    static constexpr char kReceivablesSaveRight[] = "02_04_13";
    static constexpr char kEffectiveRight[] = "02_04_08";
    void wf_power_cb();
    // The page's save of the generated and corrected receivables: 1 stored, -1 not.
    int ue_save();
    // Generation over the rooms given (the picker's answer); the button asks the picker first.
    void generate(const str_room_range &rooms);
    void query(const str_room_range &rooms);

    // The meter-reading page. Recomputes a row's usage, loss, billed usage, unit price and amount
    // from the readings and shared amount given: 0, -1 current below previous, -2 the sum below
    // zero (told); on -1 and -2 the row is left as it was.
    int ue_jejs(int row, const std::optional<Decimal> &syyl, const std::optional<Decimal> &yl,
                const std::optional<Decimal> &gtl);
    // The fee item code of the meter chosen in ddlb_2, "" while none.
    QString ue_select() const;
    // The save of the reading grid (cb_5): 1 stored, -1 not (told).
    int saveReadings();
    // The save's transaction on `trans` (the store's own): the new rows numbered, every change
    // stored, an effective reading's changed amount carried into its receivable. 0 committed; -1
    // rolled back, with a refusal to tell in `refusal` or `usedUp` (else the failure is the save's).
    static int storeReadings(dw::DataStore &ds, Transaction &trans, QString &refusal, CodesUsedUp &usedUp);

    // The apportionment (w_cs_fylr_apportion.cpp). The month's master meters of the project, from
    // the run's start to its end; never shown, never saved.
    std::unique_ptr<dw::DataStore> ids_gt;
    // Reads ids_gt and raises the meters that take part in same-level apportionment: 1, or
    // -99999 no master readings, -99997 a parent recorded less than its meters (both told).
    int wf_zbgt(const QString &as_xmbm, const QString &as_yf);
    // Appends the codes of every meter of ids_gt below `as_sj`, depth first.
    void wf_getsj(const QString &as_sj, QStringList &as_tj) const;
    // Spreads every public meter of the type over the rooms below its parent; 0.
    int wf_pubgt(const QString &zblx);
    // A reading row's share per household, by quantity and by area (gtlx 1 gross, else inner).
    Decimal wf_gt(const QString &as_cbbm) const;
    Decimal wf_gtjs(const QString &as_cbbm) const;
    Decimal wf_mjgt(const QString &as_cbbm, int gtlx) const;

private:
    // The module the sheet was opened for: its rights, whatever was chosen from the main menu since.
    QString m_module;
    void makeReadingsPage();
    void scriptReadingsPage();
    void fillMeters();
    void readingsProject(const QString &as_xmbm);
    void generateReadings();
    bool readReadings(const QString &sql, const QVariantList &args, const QString &month);
    void queryReadings();
    void importReadings();
    void recalculate();
    void makeEffective();
    // The apportionment run (cb_9): true when the operator said Yes to its question.
    bool apportion();
    void meterChosen(int index);
    void searchRooms();
    // By meter: the chosen meter's fee item code in `meter`; false after telling none is chosen.
    bool meterOfOptions(QString &meter);
    // Offers to save the grid's unsaved readings: false when the operator cancels or the save fails.
    bool readingsSaved();

    void selectPage(int index);
    void ue_zt(bool ab_zt);
    // The project's current accounting month "yyyy-mm"; empty before its first month-end.
    static QString accountingMonth(const QString &as_xmbm);
    // The note "该项目尚未初始月结" of a page, hidden until a project without its initial closing is chosen.
    ui::StaticText *noInitialClosingNote(QWidget *page, int x, int y);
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

    // The reading grid's own events (w_cs_fylr_grid.cpp).
    void scriptReadingGrid();
    int readingChanged(int row, const QString &column, const QString &data);
    int readingClicked(int row, const QString &object);
    void readingDates(int row, const QString &object);
    void ue_retrieve();

    bool m_busy = false;
    QString m_generatedProject;   // the project of the rows the last generation put in the grid

    // What a reading row is charged by: its standard's loss rate, unit price and mode (none
    // found: unit price 0 in the unit-price mode), and its fee item's rounding rule.
    using Charge = finlib::ReadingCharge;
    Charge readingCharge(int row) const;
    // `settled`: what the row's receivable has been paid, when the row is effective and paid.
    int ue_jejs(int row, const std::optional<Decimal> &syyl, const std::optional<Decimal> &yl,
                const std::optional<Decimal> &gtl, const Charge &bz, const std::optional<Decimal> &settled);

    // The run's shares, from wf_zbgt to the run's end, the rooms and kinds it has given to, and
    // the charges of the month's rows read with them.
    std::unique_ptr<finlib::MeterShares> m_shares;
    QSet<QString> m_apportioned;
    QHash<QString, Charge> m_charges;
    // Rows a run left whole because their receivables are paid; named at the run's end.
    finlib::LeftPaid m_leftPaid;
    bool readShares(const QString &as_xmbm, const QString &as_yf);
    bool firstOfRoom(const QString &as_cbbm) const;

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
