#include "reclib/customers/uo_khlx_base.h"

#include "fun/conditions/f_setwhere.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Window.h"
#include "runtime/ui/uo_dw.h"

namespace vq {

uo_khlx_base::uo_khlx_base(QWidget *parent, const QString &className, const QString &common, const QString &household,
                           const QString &company)
    : ui::UserObject(parent, className)
{
    setObjectName(className);
    setFont(QFont(QStringLiteral("宋体"), 9));
    resize(ui::units::toPixelsX(2213), ui::units::toPixelsY(700));

    const auto form = [this](const QString &name, const QString &object, int y, int height) {
        auto *dw = new ui::uo_dw(this, name);
        dw->setPosition(14, y, 2185, height);
        dw->setFrameShape(QFrame::NoFrame);
        // One customer fills each form: nothing to scroll to.
        dw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dw->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dw->setDataObject(object);
        dw->setTransObject(&sqlca());
        return dw;
    };
    dw_kh = form(QStringLiteral("dw_kh"), common, 0, 228);
    dw_jt = form(QStringLiteral("dw_jt"), household, 220, 480);
    dw_gs = form(QStringLiteral("dw_gs"), company, 220, 480);
    dw_kh->dataStore()->shareData(dw_jt->dataStore());
    dw_kh->dataStore()->shareData(dw_gs->dataStore());
    dw_gs->hide();
    idw_kh = dw_kh;
    dw_kh->insertRow(0);

    declare(QStringLiteral("ue_retrieve"));
    declare(QStringLiteral("ue_xzkh"));
    on(QStringLiteral("ue_retrieve"), [this](const QVariantList &a) { ue_retrieve(a.value(0).toString()); });
    on(QStringLiteral("ue_xzkh"), [this] { ue_xzkh(); });
    dw_kh->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        if (a.value(2).toString() == u"b_khmc")
            pickCustomer();
        return 0;
    });
}

void uo_khlx_base::ue_retrieve(const QString &as_khbm)
{
    QVariant kind = QStringLiteral("0");
    if (!as_khbm.isEmpty() && as_khbm != u"khbm")
        kind = sqlca().selectValue(QStringLiteral("select fds_khlx from tb_zl_khdab where fds_khbm = ?"), {as_khbm});
    const bool household = !kind.isNull() && kind.toString().trimmed() == u"0";
    dw_jt->setVisible(household);
    dw_gs->setVisible(!household);
    (household ? dw_jt : dw_gs)->setReadOnly(dw_kh->readOnly());

    dw_kh->setRedraw(false);
    f_setwhere(dw_kh, QStringLiteral("fds_khbm = ?"), {as_khbm});
    if (dw_kh->rowCount() == 0)
        dw_kh->insertRow(0);
    dw_kh->setRedraw(true);
}

void uo_khlx_base::ue_xzkh()
{
    is_cs = gstru_cs();
    is_cs.dw[1] = dw_kh;
}

void uo_khlx_base::pickCustomer()
{
    // A placed panel's own ue_xzkh runs after the class's and may change is_cs.
    trigger(QStringLiteral("ue_xzkh"));
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_zl_khxz"), QVariant::fromValue(is_cs), ui::windowOf(this));
    const QString code = message().StringParm;
    if (!code.isEmpty())
        ue_retrieve(code);
}

} // namespace vq
