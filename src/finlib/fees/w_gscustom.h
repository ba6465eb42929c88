#pragma once
// The fee formula editor "收费项目公式": the formula of one charge standard composed from keys and
// word lists, checked rule by rule and by the evaluator that bills it, and handed on. Opened with
// a gstru_cs: s[1] the formula, s[2] the standard's code, s[3] the opener's grid column, s[4] "1"
// for grid mode (dw[1] receives the formula on its current row; the opener saves it), anything
// else for database mode (tb_zl_fybzb.fds_qfgs of the standard is updated here). Closes with "ok"
// after a save, with "" after "返回(&C)".
//
// Every key and list only appends at the end of the formula, judging by its last character or
// word; a refusal is one beep. Only the space is a blank: line breaks and any other character
// count as text.

#include "runtime/ui/Controls.h"
#include "runtime/ui/ListBox.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

class uo_command;

class w_gscustom : public ui::wroot_response {
public:
    w_gscustom();

    // The ten window functions of the checks (w_gscustom_check.cpp): 1 passes, -1 after the
    // fault's one message box.
    int wf_getcharnum(const QString &as_string, const QString &as_child);
    int wf_zyysf(const QString &as_gs, const QString &as_mid);
    QString wf_delchar(const QString &as_string, const QString &as_child);
    int wf_xsd(const QString &as_gs);
    int wf_bdschecked(const QString &as_left, const QString &as_mid, int as_bz);
    int wf_expresschecked(const QString &as_gs);
    int wf_zzychecked(const QString &as_left, const QString &as_mid, int as_bz);
    int wf_jegschecked(const QString &as_gs);
    int wf_rgcheck(const QString &as_tj);
    int wf_tjgschecked(const QString &as_gs);

    ui::CommandButton *cb_25;
    ui::CommandButton *cb_24;
    ui::CommandButton *cb_23;
    ui::ListBox *lb_2;
    uo_command *cb_22;
    uo_command *cb_21;
    uo_command *cb_20;
    uo_command *cb_19;
    ui::CommandButton *cb_18;
    ui::CommandButton *cb_17;
    ui::CommandButton *cb_16;
    ui::CommandButton *cb_15;
    ui::CommandButton *cb_14;
    ui::CommandButton *cb_13;
    ui::CommandButton *cb_12;
    ui::CommandButton *cb_11;
    ui::CommandButton *cb_10;
    ui::CommandButton *cb_9;
    ui::CommandButton *cb_8;
    ui::CommandButton *cb_7;
    ui::ListBox *lb_1;
    ui::CommandButton *cb_6;
    ui::CommandButton *cb_5;
    ui::CommandButton *cb_4;
    ui::CommandButton *cb_3;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::MultiLineEdit *mle_1;
    ui::GroupBox *gb_6;
    ui::GroupBox *gb_1;
    ui::GroupBox *gb_2;
    ui::GroupBox *gb_3;
    ui::StaticText *st_1;
    ui::GroupBox *gb_4;
    ui::ListBox *lb_4;
    ui::ListBox *lb_5;
    ui::ListBox *lb_3;

    gstru_cs is_cs;
    ui::MultiLineEdit *mle_gs = nullptr;

protected:
    // Without a title bar the window draws its own edge, so it stands apart from the one below.
    void paintEvent(QPaintEvent *event) override;

private:
    void createControls();
    void fillLists();
    void setUp();
    void readVariables();

    // The keys and lists (w_gscustom.cpp); each replaces the whole formula, the caret then at its end.
    void setFormula(const QString &text);
    void digit(ui::CommandButton *key);
    void point();
    void sign(ui::CommandButton *key);
    void openBracket();
    void closeBracket();
    void comparison(ui::CommandButton *key, const QString &refused);
    void undo();
    void variableChosen(int index);
    void keywordChosen(int index);
    void save();

    // The whole-formula check behind "公式检测(&E)" (w_gscustom_check.cpp); its outcome, -1 for a
    // refused formula, is left in ii_check for the save.
    void check();
    int runCheck(const QString &text);
    int ii_check = 1;
    // Only the space is a blank: a line break or a tab at either end stays.
    static QString blankTrimmed(const QString &s);
    // The non-empty entries of a list, trimmed, in list order.
    QStringList entries(const ui::ListBox *list) const;
};

} // namespace vq
