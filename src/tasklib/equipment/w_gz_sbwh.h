#pragma once
// "设备管理" (main menu, module "06_01"): the equipment of the site in a tree by category on the left,
// and on the right five pages for the chosen piece: its file, then its maintenance, running, repair
// and patrol records. The mode (is_cs), the piece (is_sbbm) and the current list (idw_dw) tie the
// two sides together; the sheet menu's new, modify, delete, refresh and query act on them. Records
// are edited in the dialogs only, so every control here is read-only.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/wroot_sheet.h"

#include <QDate>

namespace vq {

class uo_dw_ins;

// The month a record list shows: the 1st of `today`'s month (included) to the 1st of the next
// (excluded).
struct MonthWindow {
    QDate start;
    QDate end;
};
MonthWindow monthWindow(const QDate &today);

class w_gz_sbwh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_gz_sbwh();

    ui::StaticText *st_1;
    ui::StaticText *st_2;
    ui::TreeView *tv_1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::UserObject *tabpage_3;
    ui::UserObject *tabpage_4;
    ui::UserObject *tabpage_5;

    uo_dw_ins *dw_sbzl;
    uo_dw_ins *dw_sbbyf;
    uo_dw_ins *dw_sbbyg;
    ui::RadioButton *rb_1;
    ui::RadioButton *rb_2;
    ui::RadioButton *rb_3;
    ui::GroupBox *gb_1;
    uo_dw_ins *dw_sbyxf;
    uo_dw_ins *dw_sbyxg;
    ui::RadioButton *rb_4;
    ui::RadioButton *rb_5;
    ui::RadioButton *rb_6;
    ui::GroupBox *gb_2;
    ui::CommandButton *cb_2;
    uo_dw_ins *dw_sbwxg;
    uo_dw_ins *dw_sbwxf;
    uo_dw_ins *dw_xcjlg;
    uo_dw_ins *dw_xcjlf;
    ui::CommandButton *cb_1;

    QString is_cs = QStringLiteral("sbda");
    QString is_sbbm;
    ui::DwControl *idw_dw = nullptr;

    void ue_ztsz();
    void ue_retrieve();
    void ue_newrow();
    void wf_dw_ini(ui::DwControl *adw_dw1, ui::DwControl *adw_dw2);
    void wf_dw_ini(ui::DwControl *adw_dw);
    // The month window as "yyyy-mm-dd" twice, 20 characters.
    QString wf_getdate() const;
    void wf_get_bm();

    // The record table of a mode, and the date column its month window tests (empty: none).
    static QString recordTable(const QString &mode);
    static QString dateColumn(const QString &mode);

private:
    // The tree's rows, read category by category: its layout is made and its statement checked
    // once, not at every refresh.
    dw::DataStore m_treeRows;

    void buildTree();
    void populate(long handle, const QString &category);
    void refreshTree();
    void buildPages();
    void choosePage(int index);
    void chooseKind(ui::RadioButton *rb);
    void listEvents();

    void actionNew();
    void actionModify();
    void actionDelete();
    void actionRefresh();
    void actionQuery();

    void fileButton(const QString &button);
    void openFileDialog(const QString &mode);
    void deleteEquipment();
    // Retrieves a list of readings or patrols for is_sbbm, in the month window when `month`.
    void retrieveGroups(ui::DwControl *list, bool month);
    void deleteGroup(ui::DwControl *list);
    void openRecordDialog(ui::DwControl *list, const QString &mode);
    void openGroupDialog(ui::DwControl *list, const QString &mode);
    ui::DwControl *groupForm(ui::DwControl *list) const;
    // Fills the form of a list of readings or patrols with the group of the list's `row`.
    void showGroup(ui::DwControl *list, int row);
    // The equipment's patrol items ("1") or running parameters ("2"), then the form's names read again.
    void openDictionary(const QString &type);

    ui::MenuItem *item(const char *name) const;
    bool m_inModify = false;
    bool m_deleting = false;
};

} // namespace vq
