// Lease termination: the termination date, reason and handler on the tenant's live registration
// under a lease, opened by name with the lease code. "确定(&O)" refuses a tenant who still holds a
// prepayment or an unrefunded deposit for the room, as the move-in console does; otherwise it
// writes the three columns in one committed update and opens the move-out dialog for the tenant.
#include "fun/conditions/f_setwhere.h"

#include "main/kit/save_question.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "fun/transactions/move_out_holds.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

class w_cz_tzgl : public ui::Window {
public:
    w_cz_tzgl() : ui::Window(QStringLiteral("w_cz_tzgl"), ui::WindowType::Response)
    {
        // Nothing in the program opens it and its one description names no right for its write.
        declareSave(this, {.store = [this] { return store(); },
                           .right = SaveRight::none("no window opens it, and no right is given for the termination"),
                           .answer = QStringLiteral("1")});
        setTitle(QStringLiteral("退租管理"));
        setSize(1400, 760);
        setFixedSize(size());
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(37, 32, 1323, 520);
        dw_1->setDataObject(QStringLiteral("d_zl_khtz"));
        dw_1->setTransObject(&sqlca());
        dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
        auto *cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
        cb_1->setPosition(548, 600, 402, 84);
        auto *cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
        cb_2->setPosition(958, 600, 402, 84);
        cb_2->setCancelButton(true);

        on(QStringLiteral("open"), [this] {
            f_center(this);
            dw::DataStore *handlers = nullptr;
            if (dw_1->dataStore()->getChild(QStringLiteral("fds_tzjbr"), handlers) == 1 && handlers) {
                handlers->setTransObject(&sqlca());
                handlers->retrieve();
            }
            f_setwhere(dw_1, QStringLiteral("tb_zl_rzdjb.fds_zlbm = ?"), {message().StringParm.trimmed()});
        });
        cb_1->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    }

private:
    // Writes the termination and opens the move-out for the tenant, without closing; true when it
    // wrote. Its answer, "1", is handed back by whoever closes it after.
    bool store()
    {
        if (dw_1->acceptText() != 1 || dw_1->rowCount() < 1)
            return false;
        gstru_cs parm;
        parm.s[1] = dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
        parm.s[2] = dw_1->getItemString(1, QStringLiteral("fds_fcbm")).trimmed();
        parm.s[3] = dw_1->getItemString(1, QStringLiteral("fds_zlbm")).trimmed();
        const QString hold = move_out_hold(parm.s[1], parm.s[2]);
        if (!hold.isEmpty()) {
            ui::messageBox(gs_ts, hold, ui::Icon::Information);
            return false;
        }
        Transaction &t = sqlca();
        const QString number = dw_1->getItemString(1, QStringLiteral("fds_djbh")).trimmed();
        const int saved = saveRetrying(t, [&] {
            return t.execute(QStringLiteral("update tb_zl_rzdjb set fdd_tzrq = ?, fds_tzyy = ?, fds_tzjbr = ? where fds_djbh = ?"),
                             {dw_1->getItem(1, QStringLiteral("fdd_tzrq")), dw_1->getItem(1, QStringLiteral("fds_tzyy")),
                              dw_1->getItem(1, QStringLiteral("fds_tzjbr")), number})
                   == 0;
        });
        if (saved != 0) {
            ui::messageBox(gs_ts, QStringLiteral("保存失败！"), ui::Icon::Information);
            return false;
        }
        dw_1->dataStore()->resetUpdate();
        ui::openWindow(QStringLiteral("w_zl_khqc_lr"), QVariant::fromValue(parm), this);
        return true;
    }

    ui::DwControl *dw_1 = nullptr;
};

VQ_REGISTER_WINDOW(w_cz_tzgl);

} // namespace vq
