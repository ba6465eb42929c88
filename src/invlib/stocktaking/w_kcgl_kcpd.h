#pragma once
// "库存盘点": one stock-taking sheet at a time, its header in dw_1 and its lines in dw_2. A new sheet
// is drawn from the stock of one warehouse and saved at once; the operator types the counted
// quantities, saves, and the review makes the sheet final. The sheet's key and its line keys are
// drawn inside the first save's transaction, which also repeats the number's duplicate test and the
// open-sheet test on what is stored, so one warehouse never gets two open sheets. The buttons act
// for the operator holding the stock module's rights (06_07_03 new, _01 open, _02 save, _05 delete,
// _06 print).

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <optional>

namespace vq {

class uo_cmd_help;
class uo_cmd_pic;
struct CodeSequence;
struct CodesUsedUp;
namespace ui {
class pfc_sort;
}

class w_kcgl_kcpd : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_kcgl_kcpd();

    ui::DwControl *dw_1;
    ui::DwControl *dw_2;
    uo_cmd_pic *pb_1;   // 保存
    uo_cmd_pic *pb_2;   // 打开
    uo_cmd_pic *pb_3;   // 删除
    uo_cmd_help *pb_4;  // 帮助
    uo_cmd_pic *pb_5;   // 退出
    uo_cmd_pic *pb_6;   // 新增
    uo_cmd_pic *pb_7;   // 打印
    uo_cmd_pic *pb_8;   // 复核
    ui::StaticText *st_1, *st_2, *st_5, *st_3;
    uo_cmd_pic *pb_9;   // 清除零库存
    uo_cmd_pic *pb_10;  // 导出
    uo_cmd_pic *pb_11;  // 筛选

    bool ib_need_save = false;
    ui::pfc_sort *ipfc_sort = nullptr;

    // The sheet keys of this business point and the server's day: point, "yyyymmdd", two digits.
    static CodeSequence sheetKeys();

    bool wf_save_check() { return true; }
    // Before the count shown is left (a new one, another opened, the close): false when it stays.
    bool wf_need_save();
    QString wf_getbh();
    // Empty when the day's keys of this business point are used up.
    QString wf_getbm();
    bool wf_check_root();

private:
    void constructHeader();
    void constructLines();
    void constructButtons();

    void ue_action_new();
    // The lines of the warehouse's stock; false, with no line left, when the stock could not be read whole.
    bool ue_new(const QString &as_fds_ckbm, const QString &as_fds_pdbm);
    void ue_action_save();
    void ue_action_del();
    void ue_action_openedit();
    void ue_action_print();
    void ue_sethj();
    void retrieveEnd();
    void clearZeroStock();
    void filterLines();
    void review();

    int linesItemChanged(const QString &column, const QString &data);
    int linesClicked(int x, int y, int row, const QString &object);
    // Inside the save's transaction: the stored rows checked again, a new sheet keyed, both written.
    bool writeSheet(QString &refusal, CodesUsedUp &usedUp);
    // Inside the review's transaction: the stored sheet, lines and stock; false with `refusal` set
    // (or empty: say nothing) when the sheet may not be reviewed.
    bool writeReview(const QString &key, QString &refusal, bool &silent, QDateTime &reviewed, QDateTime &entered);
    bool m_saving = false;
};

} // namespace vq
