// The hand-in picker "缴款单选择": the stored hand-ins of every cashier and business point whose
// hand-in date lies in a range, in the order the database gives them. It is opened with the
// date-range dialog's answer (the start and the end "yyyy-mm-dd", 20 characters), whose two dates
// are bound, never spliced into the SELECT; a text that holds no two dates lists nothing.
// "确定(&O)" or a double-click on a row answers that row's hand-in number, "关闭(&C)", Esc and the
// close box the empty string.
#include "fun/forms/f_center.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_zl_jkdxz : public ui::wroot_response {
public:
    w_zl_jkdxz() : ui::wroot_response(QStringLiteral("w_zl_jkdxz"))
    {
        setTitle(QStringLiteral("缴款单选择"));
        setSize(3190, 1300);
        setFixedSize(size());
        setFont(QFont(QStringLiteral("宋体"), 9));
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(30, 30, 3130, 1060);
        dw_1->setDataObject(QStringLiteral("d_cw_jkdcx"));
        dw_1->setTransObject(&sqlca());
        dw_1->setReadOnly(true);
        dw_1->setEnterMovesAsTab(true);
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
        cb_1->setPosition(2410, 1140, 330, 96);
        cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
        cb_2->setPosition(2810, 1140, 330, 96);
        cb_2->setCancelButton(true);

        on(QStringLiteral("open"), [this] { opened(); });
        dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
            if (a.value(2).toInt() > 0)
                dw_1->setRow(a.value(2).toInt());
            return 0;
        });
        dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
            if (a.value(2).toInt() > 0 && dw_1->rowCount() > 0) {
                dw_1->setRow(a.value(2).toInt());
                choose();
            }
            return 0;
        });
        cb_1->on(QStringLiteral("clicked"), [this] { choose(); });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
        on(QStringLiteral("close"), [] { message().StringParm.clear(); });
    }

    ui::DwControl *dw_1;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

private:
    void opened()
    {
        f_center(this);
        const QString range = message().StringParm.trimmed();
        const QDate from = QDate::fromString(range.left(10), QStringLiteral("yyyy-MM-dd"));
        const QDate to = QDate::fromString(range.right(10), QStringLiteral("yyyy-MM-dd"));
        if (range.size() != 20 || !from.isValid() || !to.isValid()) {
            dw_1->reset();
            return;
        }
        // Hand-in dates are whole days: up to the end day's midnight and all of that day.
        f_setwhere(dw_1, QStringLiteral("fdd_jkrq >= ? and fdd_jkrq < ?"),
                   {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))});
        if (dw_1->rowCount() > 0)
            dw_1->setRow(1);
    }
    void choose()
    {
        const int row = dw_1->getRow();
        if (row < 1 || dw_1->rowCount() < 1) {
            ui::messageBox(gs_ts, QStringLiteral("请先选择缴款单据！"));
            return;
        }
        closeWithReturn(dw_1->getItemString(row, QStringLiteral("fds_jkh")).trimmed());
    }
};

VQ_REGISTER_WINDOW(w_zl_jkdxz);

} // namespace vq
