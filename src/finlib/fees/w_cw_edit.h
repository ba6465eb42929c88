#pragma once
// The fee item editor "收费项目设置": one fee item (d[2] = 99) or one charge standard (any other
// d[2]) of the gstru_cs it is opened with: s[1] "add" (a charge standard's followed by its fee item
// code) or the code to change, s[2] the form, s[3] its key column, s[5] the parent column of a new
// record, s[6] the caption, dw[1] the opener's grid, which receives the saved row. A saved record
// closes it with 9; a refused save leaves 1 in the message's number and the window open.
//
// Formulas are checked and computed by our own evaluator; a fee item's save keeps its formula
// variables and the formulas naming its meter in step, rewrites the room amounts when its
// rounding changed, commits, and then rebuilds the payment-notice view.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

#include <QPointer>

namespace vq {

namespace dw {
class DataStore;
}
class uo_datawindow;

class w_cw_edit : public ui::wroot_response {
public:
    w_cw_edit();

    // The window functions; the code and text functions themselves live in w_cw_edit_functions.
    QString wf_replace(const QString &as_string, const QString &as_child, const QString &as_rep);
    void wf_gscl();
    void wf_jejs(const QString &as_fybm, const QString &as_gs, dw::DataStore *ads);
    void wf_qz(const QString &as_fybm);
    QString wf_getxh(const QString &as_xh);
    QString wf_getbm();
    void wf_createjkd();

    ui::DwControl *dw_4;
    ui::DwControl *dw_3;
    ui::DwControl *dw_2;
    uo_datawindow *dw_1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_1;

    gstru_cs is_cs;
    QPointer<ui::DwControl> idw_cz;

    // The editor adds a record for its opener (its 增加记录), else changes one (its 修改数据).
    bool adding() const;

private:
    void setUp();
    // The hidden formula variables of metered items and the standards that have a formula.
    void readVariablesAndFormulas();
    void itemChanged(const QString &column, const QString &data, int &result);
    void cycleRule(int months);
    void meterNameRequired(const QString &type);
    void buttonClicked(const QString &name);
    int ue_savecheck();
    void save();
    // Stores the form and hands the record to the opener's grid; the window stays open.
    bool store();
    bool saveItem();
    bool saveStandard();
    void refused();
    int closeQuery();
    bool itemEditor() const;
};

} // namespace vq
