#include "finlib/charges/w_cw_cbrqlr.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Dialogs.h"

#include <QDate>

namespace vq {

w_cw_cbrqlr::w_cw_cbrqlr() : ui::wroot_response(QStringLiteral("w_cw_cbrqlr"))
{
    declarePicker(this, "the reading date typed is handed back to the opener");
    setTitle(QStringLiteral("抄表日期"));
    setSize(1120, 520);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("抄表日期："));
    st_1->setPosition(96, 112, 320, 72);
    em_1 = new ui::EditMask(this, QStringLiteral("em_1"), QStringLiteral("yyyy-mm-dd"));
    em_1->setPosition(430, 96, 560, 92);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定[&O]"));
    cb_1->setPosition(96, 290, 402, 100);
    cb_1->setDefaultButton(true);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消[&C]"));
    cb_2->setPosition(588, 290, 402, 100);
    cb_2->setCancelButton(true);
    setTabOrder(em_1, cb_1);
    setTabOrder(cb_1, cb_2);

    on(QStringLiteral("open"), [this] {
        f_center(this);
        em_1->setFocus();
    });
    cb_1->on(QStringLiteral("clicked"), [this] { confirm(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
}

void w_cw_cbrqlr::confirm()
{
    const QDate date = em_1->value().toDate();
    if (!date.isValid() || date <= QDate(1900, 1, 1)) {
        ui::messageBox(gs_ts, QStringLiteral("请录入正确的抄表日期!"));
        em_1->setFocus();
        return;
    }
    closeWithReturn(date.toString(QStringLiteral("yyyy-MM-dd")));
}

VQ_REGISTER_WINDOW(w_cw_cbrqlr);

} // namespace vq
