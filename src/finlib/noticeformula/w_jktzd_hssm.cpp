#include "finlib/noticeformula/w_jktzd_hssm.h"

#include "fun/forms/f_center.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"

namespace vq {

w_jktzd_hssm::w_jktzd_hssm() : ui::wroot_response(QStringLiteral("w_jktzd_hssm"))
{
    setTitle(QStringLiteral("函数说明"));
    setSize(1600, 1100);
    setFixedSize(size());
    const QFont face(QStringLiteral("宋体"), 9);
    setFont(face);
    mle_1 = new ui::MultiLineEdit(this, QStringLiteral("mle_1"));
    mle_1->setPosition(27, 24, 1540, 880);
    mle_1->setReadOnly(true);
    mle_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mle_1->setFont(face);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("关闭(&C)"));
    cb_1->setPosition(1165, 940, 402, 84);
    cb_1->setFont(face);
    on(QStringLiteral("open"), [this] { opening(); });
    cb_1->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
}

void w_jktzd_hssm::opening()
{
    const QString function = message().StringParm;
    QVariantList got;
    if (sqlca().selectInto(QStringLiteral("select fds_hssm from tb_gy_jktzd where fds_zde = ?"), {function}, got) == 0)
        mle_1->setText(got.value(0).toString());
    f_center(this);
}

VQ_REGISTER_WINDOW(w_jktzd_hssm);

} // namespace vq
