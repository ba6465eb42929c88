#pragma once
// The SMS history "短信发送历史": the queued rows, the rows sent within whole days, or the failed
// rows, and the clearing of the rows listed (the only place rows are removed).

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

namespace vq {

class uo_cmd_pic;
class uo_comctl_datetime;

class w_dxlscx : public ui::Window {
    Q_OBJECT
public:
    w_dxlscx();

    uo_cmd_pic *pb_4, *pb_3, *pb_2, *pb_1;
    ui::RadioButton *rb_3, *rb_2, *rb_1;
    ui::DwControl *dw_1;
    uo_comctl_datetime *uo_2, *uo_1;
    ui::StaticText *st_1;
    QFrame *ln_1;

private:
    void query();
    void clear(const QString &failure);
};

} // namespace vq
