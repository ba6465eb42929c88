#pragma once
// "入出库单打印": one stock document as a printable form whose layout follows its type. Opened
// with a gstru_cs: s[1] the type code, s[2] the document code. Only reads; answers nothing.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_cmd_pic;

class w_rck_rckddy : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_rck_rckddy();

    ui::DwControl *dw_1;
    uo_cmd_pic *pb_1;   // 打印
    uo_cmd_pic *pb_2;   // 退出
    ui::StaticText *st_1;

    // The form of a document type; a type the table does not name keeps the purchase form.
    static QString layoutOf(const QString &rcklx);

private:
    void opened();
};

} // namespace vq
