#pragma once
// "入出库汇总查询": the approved document lines of one direction totalled per part over a period,
// opened with 0 for the receipts (report "000112") and 1 for the issues ("000113"). The type list
// holds the live types of that direction that some document uses; "全部类型" filters by the lines'
// direction alone. Dates, type, category, warehouse and search text reach the database as values.

#include "invlib/inquiries/inquiry_sheet.h"

namespace vq {

class uo_comctl_datetime;
class uo_wlfj;

class w_cw_rckhzcx : public inquiry_sheet {
    Q_OBJECT
public:
    w_cw_rckhzcx();

    ui::StaticText *st_2;
    uo_comctl_datetime *uo_2;
    uo_comctl_datetime *uo_3;
    ui::StaticText *st_8;
    ui::DropDownListBox *ddlb_1;
    uo_wlfj *tv_1;

    int ii_rcbz = 0;

    void wf_setwhere(const QString &as_text) override;
    QString reportCode() const;

private:
    void fillTypes();
    void query();
    void print();
};

} // namespace vq
