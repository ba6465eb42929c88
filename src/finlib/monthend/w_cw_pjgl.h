#pragma once
// "票据管理" (main menu "票据领退管理", module "02_03"): the register of receipt and invoice books
// (tb_cw_sjglb) issued to, or returned by, an operator or a department. New batches and
// corrections are entered in w_cw_pjlymx, which reads the holder and kinds chosen here; a batch
// already activated is neither corrected nor deleted.

#include "runtime/ui/wroot_sheet.h"

namespace vq {
namespace ui {
class DwControl;
class GroupBox;
class RadioButton;
} // namespace ui
struct CodeSequence;

class w_cw_pjgl : public ui::wroot_sheet {
public:
    w_cw_pjgl();

    ui::GroupBox *gb_2 = nullptr;
    ui::RadioButton *rb_4 = nullptr;   // 部门领用
    ui::RadioButton *rb_3 = nullptr;   // 个人领用
    ui::DwControl *dw_2 = nullptr;     // operator picker
    ui::DwControl *dw_3 = nullptr;     // department picker
    ui::GroupBox *gb_1 = nullptr;
    ui::RadioButton *rb_6 = nullptr;   // 发票
    ui::RadioButton *rb_5 = nullptr;   // 收据
    ui::GroupBox *gb_3 = nullptr;
    ui::RadioButton *rb_2 = nullptr;   // 退还
    ui::RadioButton *rb_1 = nullptr;   // 领用
    ui::DwControl *dw_1 = nullptr;     // the register

    // The next issue code as it stands now; the batch's save draws it again (issueCodes).
    QString wf_getlybm();
    // The issue codes of this business point and the server's year: "yyyy" and four digits.
    static CodeSequence issueCodes();
    // The holder chosen: the operator's or the department's code, as the person button says.
    QString holder() const;

private:
    void openRegister();
    void newBatch();
    void correct();
    void deleteBatch();
    void refresh();
    void holderKind(bool person);
    void rowChanged();
    void leaveEditing();
    bool active(int row) const;
};

} // namespace vq
