#pragma once
// The simple dictionary editor "字典维护": opened by f_zdwh with a dictionary type code, it starts on
// one new entry of that type; the operator types the name (the mnemonic follows from it), the
// mnemonic and the remark, and OK saves under a code drawn in the save's transaction (the last
// character of the business point, the last two of the type and three digits, the highest under
// that prefix plus one; the first of a type ends in 002). It closes with the code saved last, or "".
// A parameter of four or more characters opens the entry with that code instead. Add is offered
// only while the type tree window is open.

#include "fun/transactions/numbering.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_cmd_pic;


class w_zl_zdwh : public ui::wroot_sheet {
public:
    w_zl_zdwh();

    // The next entry code of the type after `as_fds_zdbm` (a code of the form), or from the table
    // when it is empty; null when none can be drawn (a used-up sequence in `usedUp`). The entries
    // window's own rule.
    QString wf_fds_zdbm_max(const QString &as_fds_bm, const QString &as_fds_zdbm, CodesUsedUp &usedUp);
    // True when the current row's name is free in the form and among the live entries of the type.
    bool wf_sjmc();

    ui::DwControl *dw_1;
    uo_cmd_pic *pb_1;
    uo_cmd_pic *pb_2;
    uo_cmd_pic *pb_3;

    QString is_fds_bm;
    QString is_save = QStringLiteral("");
    bool ib_need_save = false;

private:
    void add();
    void save();
    void exit();
    void emptyName(int row);
};

} // namespace vq
