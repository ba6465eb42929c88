#pragma once
// "欠款催收": the receivables still owed and due by a cut-off date (the server's date plus the
// dunning days), within the projects the operator may see and the scope chosen, shown as arrears
// letters ("催款单", one per payer account) or as the arrears list ("确定(&O)") in the report
// browser. The condition goes to the browser with every value bound. The window writes nothing.

#include "fun/conditions/conditions.h"
#include "runtime/ui/wroot_sheet.h"

#include <QDate>

namespace vq {

namespace ui {
class CheckBox;
class CommandButton;
class DwControl;
class EditMask;
class GroupBox;
class StaticText;
} // namespace ui

class w_cw_qkcs : public ui::wroot_response {
    Q_OBJECT
public:
    w_cw_qkcs();

    ui::StaticText *st_1, *st_2;
    ui::EditMask *em_1;
    ui::GroupBox *gb_1;
    ui::DwControl *dw_1;
    ui::CheckBox *cbx_1;
    ui::CommandButton *cb_3, *cb_1, *cb_2;

    // The cut-off date: today on the server's clock plus the days typed (none or 0: today).
    QDate wf_getwhere();
    // The chosen scope over the three named columns; an empty name leaves its column out.
    BoundCondition wf_getfilter(const QString &as_xmzd, const QString &as_wylxzd, const QString &as_dlzd);
    // The report condition: the scope, the cut-off and the operator's projects.
    BoundCondition reportCondition();

private:
    void ue_cs();
    void openReport(const QString &dataObject, const QString &code);
};

} // namespace vq
