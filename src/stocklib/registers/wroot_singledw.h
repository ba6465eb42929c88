#pragma once
// The list sheet of the stock registers: the live rows of one table in dw_1, never written through
// the list. Adding and changing open the register's entry window (is_win) as a modal window; it
// saves the row itself and closes with the row's key, which the list then reads alone and puts in
// place (ue_rowcopy). Deleting asks, runs the register's wf_del in one transaction and ends it.
// The edit button's popup, a right click and a double click follow the sheet menu's rights.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <functional>
#include <memory>

namespace vq {

namespace dw {
class DataStore;
}
class uo_cmd_edit;
class uo_cmd_help;
class uo_cmd_pic;
struct gstru_cs;

class wroot_singledw : public ui::wroot_sheet {
    Q_OBJECT
public:
    wroot_singledw(const QString &className, const QString &title, const QString &dataObject, const QString &win,
                   const QString &primary);

    ui::DwControl *dw_1;
    uo_cmd_edit *pb_1;
    uo_cmd_help *pb_2;
    uo_cmd_pic *pb_3;

    QString is_bm;
    QString is_win;
    QString is_primary;

    // The edit popup as it would show now: 修改 and 删除 need a current row; 新增, 修改, 删除 and
    // 打印 follow their sheet-menu items.
    std::unique_ptr<ui::Menu> editMenu() const;

    // The report text of a list titled `title`: "仓库信息维护" gives "仓库信息一览表".
    static QString reportText(const QString &title);

protected:
    // Runs inside the delete's transaction on sqlca, with a current row: checks use, soft-deletes.
    // 0 when deleted; otherwise `refusal` may hold the register's message, told after the rollback.
    virtual int wf_del(QString &refusal);
    void wf_setwhere();
    // Reads the row of key `bm` and puts it in place, or at the end when the list lacks it.
    virtual void ue_rowcopy(const QString &bm);
    // A sheet-menu item's state, which the popup and the double click follow.
    bool menuAllows(const char *item) const;
    // Whether 修改 and 删除 have something to act on: the list's current row.
    virtual bool hasTarget() const;
    // Opens the entry window (`win`, else is_win) modally with `parm`; the key it saved, or empty.
    QString openEntry(const gstru_cs &parm, const QString &win = QString());
    // Opens is_win with `parm` and puts the row it saved in place in the list; `saved` then runs
    // with its key, the list's redraw still off.
    void enterAndCopy(const gstru_cs &parm, const std::function<void(const QString &key)> &saved = {});
    // Asks, then runs wf_del and ends its transaction; a refusal or failure is told. True when deleted.
    bool deleteConfirmed();
    // Runs `del` in one transaction on sqlca and ends it: committed when it answers 0. Otherwise
    // rolled back, then its refusal told and, when `sayFailed`, "删除失败！".
    static bool deleteUnit(const std::function<int(QString &refusal)> &del, bool sayFailed = true);

    // The sheet menu's items within the operator's rights.
    void applyRights();
    // Loads the drop-downs of `dw`'s dictionary columns with every entry of their types.
    static void loadDictionaries(ui::DwControl *dw);

private:
    // The store ue_rowcopy reads one row into, made from the list's layout once.
    dw::DataStore &rowReader();
    std::unique_ptr<dw::DataStore> m_rowReader;
    // While enterAndCopy copies the row an entry added: it goes to the end, the list is not searched.
    bool m_copyIsNew = false;

    void openDetail(const QString &key);
    void deleteRow();
    void printList();
    void setMenu();
    void currentKey();
};

} // namespace vq
