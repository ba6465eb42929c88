#include "main/kit/uo_dw_ins.h"

#include "main/kit/uo_datawindow.h"

namespace vq {

uo_dw_ins::uo_dw_ins(QWidget *parent, const QString &name) : ui::DwControl(parent)
{
    uo_datawindow_setup(this, name);
}

} // namespace vq
