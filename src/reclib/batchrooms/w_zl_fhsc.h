#pragma once
// "房号生成": the room-number rules with their lines, and the generation of one building's rooms of
// one property type from a rule. Opened by the room register with the building code; closes with
// the property type code after a generation, so the register refreshes.

#include "reclib/batchrooms/room_rules.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_zl_fhsc : public ui::wroot_sheet {
public:
    w_zl_fhsc();

    ui::DwControl *dw_1;
    ui::DwControl *dw_2;
    ui::DwControl *dw_3;
    ui::SingleLineEdit *sle_1;
    ui::CommandButton *cb_2;
    ui::StaticText *st_1;
    ui::DropDownListBox *ddlb_1;
    ui::CommandButton *cb_7;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::StaticText *st_2, *st_3, *st_4, *st_5;
    ui::CommandButton *cb_4, *cb_5, *cb_1, *cb_6;

    QString is_dlbm;
    QString is_wylx;
    QString is_gzmc;
    ui::DwControl *io_dst = nullptr;

    // The rule grammar on the window's grids (room_rules.h holds it).
    int wf_jxsub(QStringList &as_gz, const QString &as_char);
    int wf_gzdh(QStringList &as_gz);
    int wf_scfh(ui::DwControl *adw_1);
    void wf_px(ui::DwControl *adw_1);
    bool wf_gzjy();

private:
    void buildControls();
    void chooseType(int index);
    void rulesRetrieved();
    void ruleClicked(int row);
    void addRule();
    void addLine();
    void deleteLine();
    // True when stored; `tell`: "保存成功!" then.
    bool saveLines(bool tell);
    void generate();
    bool generateHere();
    bool generateOnServer();
    QVector<RoomRuleLine> gridLines(ui::DwControl *dw) const;

    bool m_saving = false;
    QString m_dbError;   // the database's text of the last refused attempt of a save
};

} // namespace vq
