#include "stocklib/queries/w_rck_rckddy.h"

#include "fun/conditions/f_setwhere.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

const QString kPurchase = QStringLiteral("d_rck_cgrkd");

} // namespace

w_rck_rckddy::w_rck_rckddy() : ui::wroot_sheet(QStringLiteral("w_rck_rckddy"))
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("入出库单打印"));
    setSize(3400, 1900);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(kPurchase);
    dw_1->setPosition(30, 30, 3320, 1560);
    dw_1->setReadOnly(true);
    pb_1 = new uo_cmd_pic(this, QStringLiteral("pb_1"), QStringLiteral("打印(&P)"), QStringLiteral(".\\bmp\\cmd\\print.gif"));
    pb_1->setPosition(2680, 1640, 300, 110);
    pb_2 = new uo_cmd_pic(this, QStringLiteral("pb_2"), QStringLiteral("退出(&E)"), QStringLiteral(".\\bmp\\cmd\\exit.gif"));
    pb_2->setPosition(3030, 1640, 300, 110);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QString());
    st_1->setPosition(10, 10, 3360, 1770);
    st_1->setFrameShape(QFrame::Box);
    st_1->lower();
    // The form prints as it is laid out, without a print-options window; an empty form does not.
    pb_1->on(QStringLiteral("clicked"), [this] {
        if (dw_1->rowCount() > 0)
            dw_1->print();
    });
    pb_2->on(QStringLiteral("clicked"), [this] { close(); });
    on(QStringLiteral("open"), [this] { opened(); });
}

QString w_rck_rckddy::layoutOf(const QString &rcklx)
{
    static const struct { const char *types[6]; const char *layout; } forms[] = {
        {{"01", "10", "11", "12"}, "d_rck_dbckd"},
        {{"02", "03"}, "d_rck_cgrkd"},
        {{"04", "05"}, "d_rck_llckd"},
        {{"06"}, "d_rck_zlckd"},
        {{"07"}, "d_rck_xsthd"},
        {{"08", "09"}, "d_rck_dbckd"},
    };
    for (const auto &f : forms)
        for (const char *t : f.types)
            if (t && rcklx == QLatin1String(t))
                return QString::fromLatin1(f.layout);
    return kPurchase;
}

void w_rck_rckddy::opened()
{
    gstru_cs parm;
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        parm = message().PowerObjectParm.value<gstru_cs>();
    const QString rcklx = parm.s.value(1);
    const QString layout = layoutOf(rcklx);
    if (layout != dw_1->dataObject())
        dw_1->setDataObject(layout);
    // A return to the supplier has no purchaser.
    if (rcklx == QLatin1String("03"))
        dw_1->modify(QStringLiteral("v_tb_kcgl_rckd_fds_cgyxm.visible=0 v_tb_kcgl_rckd_fds_cgyxm_t.visible=0"));
    dw_1->setTransObject(&sqlca());
    f_setwhere(dw_1, QStringLiteral("v_tb_kcgl_rckd.fds_rckdbm = ?"), {parm.s.value(2)});
}

VQ_REGISTER_WINDOW(w_rck_rckddy);

} // namespace vq
