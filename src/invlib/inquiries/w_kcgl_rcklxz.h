#pragma once
// "入出库流水帐": every approved receipt and issue line of one warehouse, or of all in use, over a
// range of document dates, with the running balance the line view reports; narrowed by the part
// search. The current line's document opens in the document print-out; the list prints as report
// "000111". Writes nothing.

#include "invlib/inquiries/inquiry_sheet.h"

class QFrame;

namespace vq {

class uo_comctl_datetime;

class w_kcgl_rcklxz : public inquiry_sheet {
    Q_OBJECT
public:
    w_kcgl_rcklxz();

    ui::StaticText *st_2;
    uo_cmd_pic *pb_3;   // 单据
    uo_comctl_datetime *uo_2;
    uo_comctl_datetime *uo_3;
    QFrame *ln_1;

    void wf_setwhere(const QString &as_text) override;

private:
    void readMovements();
    void query();
    void print();
    void openDocument();
};

} // namespace vq
