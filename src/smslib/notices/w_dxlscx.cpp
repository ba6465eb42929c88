#include "smslib/notices/w_dxlscx.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "smslib/notices/sms_controls.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Units.h"

#include <QButtonGroup>

namespace vq {

w_dxlscx::w_dxlscx() : ui::Window(QStringLiteral("w_dxlscx"), ui::WindowType::Main)
{
    setTitle(QStringLiteral("短信发送历史"));
    setSize(3227, 1792);
    pb_4 = pictureButton(this, "pb_4", "退出(&E)", "exit.gif", 2790, 1560);
    pb_3 = pictureButton(this, "pb_3", "清除历史", "delete.gif", 2085, 40);
    pb_2 = pictureButton(this, "pb_2", "清除历史", "delete.gif", 2080, 40);
    pb_1 = pictureButton(this, "pb_1", "查询(&Q)", "find.gif", 1720, 40);
    // The operator sees one clear button: the one in front.
    pb_2->raise();
    rb_3 = new ui::RadioButton(this, QStringLiteral("rb_3"), QStringLiteral("失败"));
    rb_3->setPosition(2900, 170, 260, 64);
    rb_2 = new ui::RadioButton(this, QStringLiteral("rb_2"), QStringLiteral("已发"));
    rb_2->setPosition(2900, 100, 260, 64);
    rb_1 = new ui::RadioButton(this, QStringLiteral("rb_1"), QStringLiteral("未发"));
    rb_1->setPosition(2900, 30, 260, 64);
    auto *group = new QButtonGroup(this);
    for (ui::RadioButton *rb : {rb_1, rb_2, rb_3})
        group->addButton(rb);
    rb_2->setChecked(true);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_dxfsb_cgfs"));
    dw_1->setPosition(37, 250, 3113, 1300);
    dw_1->setReadOnly(true);
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    uo_2->setPosition(1090, 40, 600, 90);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("时间段："));
    st_1->setPosition(37, 56, 240, 64);
    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_1->setPosition(290, 40, 600, 90);
    ln_1 = new QFrame(this);
    ln_1->setObjectName(QStringLiteral("ln_1"));
    ln_1->setFrameShape(QFrame::HLine);
    ln_1->setGeometry(ui::units::toPixels(920, 84, 150, 4));
    // The clear's own message tells a failure; the database's text goes to the log.
    dw_1->on(QStringLiteral("dberror"), [](const QVariantList &a) {
        ui::logDatabaseError(QStringLiteral("历史清除"), a.value(1).toString(), a.value(2).toString());
        return 1;
    });

    pb_1->on(QStringLiteral("clicked"), [this] { query(); });
    pb_2->on(QStringLiteral("clicked"), [this] { clear(QStringLiteral("历史清楚失败！")); });
    pb_3->on(QStringLiteral("clicked"), [this] { clear(QStringLiteral("历史清除失败！")); });
    pb_4->on(QStringLiteral("clicked"), [this] { close(); });
    on(QStringLiteral("open"), [this] {
        f_center(this);
        dw_1->setTransObject(&sqlca());
    });
}

void w_dxlscx::query()
{
    if (rb_1->isChecked()) {
        f_setwhere(dw_1, QStringLiteral("fdb_cgbs = 0"), {});
        return;
    }
    if (rb_2->isChecked()) {
        // Whole days: from the first day's midnight up to the midnight after the last.
        const QDate first = uo_1->iuodatetime.of_getdatetime().date();
        const QDate last = uo_2->iuodatetime.of_getdatetime().date();
        f_setwhere(dw_1, QStringLiteral("fdd_cgsj >= ? and fdd_cgsj < ? and fdb_cgbs = 1"),
                   {QDateTime(first, QTime(0, 0)), QDateTime(last.addDays(1), QTime(0, 0))});
        return;
    }
    f_setwhere(dw_1, QStringLiteral("fdb_cgbs < 0"), {});
}

void w_dxlscx::clear(const QString &failure)
{
    const int n = dw_1->rowCount();
    for (int i = 0; i < n; ++i)
        dw_1->deleteRow(1);
    Transaction &t = sqlca();
    if (dw_1->update() == 1) {
        t.commit();
        return;
    }
    t.rollback();
    ui::messageBox(QStringLiteral("提示信息"), failure);
}

VQ_REGISTER_WINDOW(w_dxlscx);

} // namespace vq
