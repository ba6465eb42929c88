#include "reclib/uo_khlx_all.h"

#include "fun/f_setwhere.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/uo_dw.h"

namespace vq {

uo_khlx_all::uo_khlx_all(QWidget *parent) : ui::UserObject(parent, QStringLiteral("uo_khlx_all"))
{
    setObjectName(QStringLiteral("uo_khlx_all"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    resize(ui::units::toPixelsX(2213), ui::units::toPixelsY(700));

    const auto form = [this](const QString &name, const QString &object, int y, int height) {
        auto *dw = new ui::uo_dw(this, name);
        dw->setPosition(14, y, 2185, height);
        dw->setFrameShape(QFrame::NoFrame);
        dw->setDataObject(object);
        dw->setTransObject(&sqlca());
        return dw;
    };
    dw_kh = form(QStringLiteral("dw_kh"), QStringLiteral("d_zl_khda_all"), 0, 228);
    dw_jt = form(QStringLiteral("dw_jt"), QStringLiteral("d_zl_khda_jt_all"), 220, 480);
    dw_gs = form(QStringLiteral("dw_gs"), QStringLiteral("d_zl_khda_gs_all"), 220, 480);
    dw_kh->dataStore()->shareData(dw_jt->dataStore());
    dw_kh->dataStore()->shareData(dw_gs->dataStore());
    dw_gs->hide();
    idw_kh = dw_kh;
    dw_kh->insertRow(0);

    declare(QStringLiteral("ue_retrieve"));
    on(QStringLiteral("ue_retrieve"), [this](const QVariantList &a) { ue_retrieve(a.value(0).toString()); });
}

void uo_khlx_all::ue_retrieve(const QString &as_khbm)
{
    QVariant kind = QStringLiteral("0");
    if (!as_khbm.isEmpty() && as_khbm != u"khbm")
        kind = sqlca().selectValue(QStringLiteral("select fds_khlx from tb_zl_khdab where fds_khbm = ?"), {as_khbm});
    const bool household = !kind.isNull() && kind.toString().trimmed() == u"0";
    dw_jt->setVisible(household);
    dw_gs->setVisible(!household);

    dw_kh->setRedraw(false);
    f_setwhere(dw_kh, QStringLiteral("fds_khbm = ?"), {as_khbm});
    if (dw_kh->rowCount() == 0)
        dw_kh->insertRow(0);
    dw_kh->setRedraw(true);
}

static const bool uo_khlx_all_registered =
    ui::registerUserObject(QStringLiteral("uo_khlx_all"), [](QWidget *parent) { return new uo_khlx_all(parent); });

} // namespace vq
