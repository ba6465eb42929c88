#pragma once
// The developer register ("开发商信息维护"), a modal dialog over the project window: browse,
// add, change, save and soft-delete developers, and choose one, whose code it closes with (a
// null string when closed without choosing). Opened with a str_zl_detail; it opens for browsing
// unless the project window is editing and the operator may save there.

#include "fun/transactions/numbering.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {
class Transaction;
}

namespace vq::ui {
class CommandButton;
class DwControl;
class Tab;
class UserObject;
class uo_dw;
}

namespace vq {

class w_zl_zlwh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_zl_zlwh();

    // The current row holds a change not yet saved in one of the columns 2 to 17.
    bool wf_fds_kfsbm_test(ui::DwControl *dw_status);
    // The code for a new developer: the business point and the highest three-digit tail of any
    // developer code, plus one; null when none can be drawn (a used-up sequence in `usedUp`).
    static QString wf_fds_kfsbm_max(Transaction &trans, CodesUsedUp &usedUp);
    // The same on sqlca outside a transaction, a used-up sequence said at once.
    QString wf_fds_kfsbm_max();

    ui::CommandButton *cb_6;   // 刷新
    ui::CommandButton *cb_l;   // >|
    ui::CommandButton *cb_n;   // >
    ui::CommandButton *cb_p;   // <
    ui::CommandButton *cb_f;   // |<
    ui::CommandButton *cb_zj;  // 增加
    ui::CommandButton *cb_5;   // 删除
    ui::CommandButton *cb_4;   // 修改
    ui::CommandButton *cb_3;   // 保存
    ui::CommandButton *cb_2;   // 确定
    ui::CommandButton *cb_1;   // 关闭
    ui::Tab *tab_1;
    ui::UserObject *tp_wh;
    ui::uo_dw *dw_1;
    ui::uo_dw *io_dst = nullptr;

private:
    enum class Saved { Nothing, Refused, Written };
    void refresh();
    void moveTo(int target, bool first, bool last);
    void addDeveloper();
    Saved save();
    void deleteDeveloper();
    void choose();
    void retrieved(int rows);
    // One whole write of the form; a new developer takes its code inside it. False after the
    // rollback, with the reason told.
    bool write(int row, const std::function<bool()> &change);

    bool ib_maysave = false;
    bool ib_writing = false;
    QString is_dberror;
    QString is_written;   // the code of the current developer at the last write
};

} // namespace vq
