#include "invlib/stocktaking/w_rck_pdbxz.h"

#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"

namespace vq {

w_rck_pdbxz::w_rck_pdbxz() : ui::wroot_sheet(QStringLiteral("w_rck_pdbxz"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("入出库单选择"));
    setSize(2600, 1400);
    setFixedSize(size());
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(20, 20, 2550, 1160);
    pb_5 = new uo_cmd_pic(this, QStringLiteral("pb_5"), QStringLiteral("退出(&E)"), QStringLiteral(".\\bmp\\cmd\\exit.gif"));
    pb_5->setPosition(2270, 1220, 300, 110);
    pb_1 = new uo_cmd_pic(this, QStringLiteral("pb_1"), QStringLiteral("确定(&O)"), QStringLiteral(".\\bmp\\cmd\\ok.gif"));
    pb_1->setPosition(1940, 1220, 300, 110);

    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() < 1)
            return 0;
        dw_1->setRow(a.value(2).toInt());
        return 1;
    });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            pb_1->click();
        return 0;
    });
    pb_1->on(QStringLiteral("clicked"), [this] { choose(); });
    pb_5->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    on(QStringLiteral("close"), [] {
        if (message().StringParm.isNull())
            message().StringParm = QString();
    });
    on(QStringLiteral("open"), [this] { opened(); });
}

void w_rck_pdbxz::opened()
{
    is_lx = message().StringParm;
    message().StringParm = QString();
    // The other kinds have no list in this system.
    if (is_lx != QLatin1String("01"))
        return;
    dw_1->setDataObject(QStringLiteral("d_kcgl_pdb_sheet"));
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    dw_1->retrieve();
}

void w_rck_pdbxz::choose()
{
    if (is_lx != QLatin1String("01"))
        return;
    const int row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount())
        return;
    closeWithReturn(dw_1->getItemString(row, QStringLiteral("fds_pdbm")).trimmed());
}

VQ_REGISTER_WINDOW(w_rck_pdbxz);

} // namespace vq
