#pragma once
// "编辑表达式": the formula of one computed field of the payment notice. Opened by the designer
// with a gstru_cs: s[1] the field's display name, s[2] its expression with the layout's names,
// s[3] its object name, dw[1] the designer's canvas, which the editor reads and changes directly.
// The operator writes the formula in readable form in sle_3 (fields under their display names,
// "如果" for if); sle_2 follows it with the layout's names as far as the lists, the brackets and
// the operators built it. "确定(&Y)" translates sle_3 back, sets it on the field and closes with
// it; "关闭(&C)" closes with the empty text.
//
// Display names are unique in the field list: a second field of another layout name that would
// read the same is listed as "<name>·<layout name>", so translating back finds each field again.

#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

namespace vq::ui {
class CommandButton;
class DwControl;
class GroupBox;
class SingleLineEdit;
class StaticText;
}

namespace vq {

class w_jktzd_bdsset : public ui::wroot_response {
    Q_OBJECT
public:
    w_jktzd_bdsset();

    ui::StaticText *st_2;          // 说明: the selected function's description
    ui::SingleLineEdit *sle_4;     // the engine's answer to a refused formula
    ui::CommandButton *cb_26, *cb_25, *cb_24, *cb_23, *cb_22, *cb_21;   // 如果 逗号 点 < = >
    ui::CommandButton *cb_20, *cb_19, *cb_18, *cb_17, *cb_16, *cb_15, *cb_14, *cb_13, *cb_12, *cb_11;   // 9 to 0
    ui::CommandButton *cb_10;      // 撤消(&U)
    ui::CommandButton *cb_9, *cb_8;                 // ) (
    ui::CommandButton *cb_7, *cb_6, *cb_5, *cb_4;   // / * - +
    ui::SingleLineEdit *sle_3;     // the formula, readable form
    ui::CommandButton *cb_3;       // 校验(&J)
    ui::SingleLineEdit *sle_2;     // the formula with the layout's names, display only
    ui::StaticText *st_1;          // "="
    ui::SingleLineEdit *sle_1;     // the field's display name
    ui::CommandButton *cb_2;       // 关闭(&C)
    ui::CommandButton *cb_1;       // 确定(&Y)
    ui::DwControl *dw_1;           // the fields, d_cw_jktzd_zdxz
    ui::GroupBox *gb_1;
    ui::DwControl *dw_2;           // the functions, d_cw_jktzd_hs
    ui::GroupBox *gb_2;

    gstru_cs is_cs;
    QString is_add;                // what the last key or double-click appended, for undo

    // A digit at the end of the formula, where a digit may follow.
    void ue_sz(const QString &as_sz);
    // The formula (no blanks) against the operator and decimal-point rules: 1, or -1 after telling.
    int wf_xsd(const QString &as_gs);
    // One list row per offered field of the layout: computed fields first, then the columns.
    void wf_addcol(ui::DwControl *adw);
    // The text without any occurrence of as_child.
    static QString wf_delchar(const QString &as_string, const QString &as_child);
    // Every whole-name occurrence of as_child replaced by as_rep.
    static QString wf_replace(const QString &as_string, const QString &as_child, const QString &as_rep);
    // The layout form in readable form.
    QString wf_jsbds(const QString &as_bds);
    // The leading name of a text, up to the first separator.
    static QString wf_getcol(const QString &as_zd);
    // The value of one tag field of an object, read in lower case.
    static QString wf_getcs(ui::DwControl *adw, const QString &as_col, const QString &as_cs);

private:
    void opening();
    void check();
    void confirm();
    void rename();
    void undo();
    void insertFromList(ui::DwControl *list, int row, bool function);
    void showHelpText();
    // The readable name of one token, by the rules of the translation; empty when none.
    QString displayName(const QString &token);
};

} // namespace vq
