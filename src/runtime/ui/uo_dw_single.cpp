#include "uo_dw_single.h"

#include "runtime/core/Message.h"

namespace vq::ui {

uo_dw_single::uo_dw_single(QWidget *parent, const QString &name) : uo_dw(parent, name)
{
    replace(QStringLiteral("ue_action_new"), [this] {
        const int row = insertRow(0);
        setRow(row);
        scrollToRow(row);
        ib_need_save = true;
    });
    replace(QStringLiteral("ue_action_save"), [this] {
        if (save() == 1)
            message().ReturnValue = 1;
    });
}

} // namespace vq::ui
