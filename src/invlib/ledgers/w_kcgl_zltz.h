#pragma once
// "租赁台帐": per part, warehouse and rental customer, what approved issues to the customer ("06")
// lent, what approved returns ("07") dated from the first such issue on brought back, and what is
// still out. The customer list holds the customers of approved issues, each entry keeping its code
// (a code without a name shows as the code); the query binds the chosen entry's code.

#include "invlib/inquiries/inquiry_sheet.h"

#include <QStringList>

namespace vq {

class w_kcgl_zltz : public inquiry_sheet {
    Q_OBJECT
public:
    w_kcgl_zltz();

    ui::DropDownListBox *ddlb_2;
    ui::StaticText *st_2;
    // The customer code of each entry of ddlb_2, in order.
    QStringList is_khbm;

    void wf_setwhere(const QString &as_text) override;

private:
    void fillCustomers();
    void print();
};

} // namespace vq
