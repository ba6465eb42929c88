// The payment-event editor of a lease: opened with a lease code to add an event to it, or with an
// event code to change that event. Its save closes with "1"; closing without one answers "".
#include "fun/forms/f_center.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

namespace vq {

class w_cz_sjedit : public ui::Window {
public:
    w_cz_sjedit() : ui::Window(QStringLiteral("w_cz_sjedit"), ui::WindowType::Response)
    {
        setTitle(QStringLiteral("事件编辑"));
        setSize(1400, 800);
        setFixedSize(size());
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(37, 32, 1323, 560);
        dw_1->setDataObject(QStringLiteral("d_cz_fksjb_detail"));
        dw_1->setTransObject(&sqlca());
        dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
        auto *cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
        cb_1->setPosition(548, 640, 402, 84);
        auto *cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
        cb_2->setPosition(958, 640, 402, 84);
        cb_2->setCancelButton(true);

        on(QStringLiteral("open"), [this] {
            f_center(this);
            const QString key = message().StringParm.trimmed();
            if (f_setwhere(dw_1, QStringLiteral("tb_cz_fksjb.fds_zlmxbm = ?"), {key}) < 1) {
                // No such event: the key is the lease the new one belongs to.
                dw_1->reset();
                m_lease = key;
                dw_1->insertRow(0);
                dw_1->setItem(1, QStringLiteral("fds_zlbm"), key);
                dw_1->setItem(1, QStringLiteral("fdb_scbs"), 0);
                dw_1->setItem(1, QStringLiteral("fds_czybm"), gs_czybm);
                dw_1->setItem(1, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            }
            dw_1->setFocus();
        });
        // The event is stored under the right of the lease's 编辑 button that opened it (its tag).
        declareSave(this, {.store = [this] { return store(); },
                           .right = SaveRight::from([this] {
                               const ui::Window *opener = openerOf(this);
                               const auto *edit = opener ? dynamic_cast<const ui::CommandButton *>(
                                                               opener->findChild<QObject *>(QStringLiteral("pb_1")))
                                                         : nullptr;
                               return edit ? edit->tag().trimmed() : QString();
                           }),
                           .answer = QStringLiteral("1")});
        cb_1->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    }

private:
    bool refuse(const QString &text, const char *column)
    {
        ui::messageBox(gs_ts, text, ui::Icon::Information);
        dw_1->setFocus();
        dw_1->setColumn(QString::fromLatin1(column));
        return false;
    }
    bool check()
    {
        const QDateTime first = dw_1->getItemDateTime(1, QStringLiteral("fdd_ksyf"));
        const QDateTime last = dw_1->getItemDateTime(1, QStringLiteral("fdd_jsyf"));
        if (dw_1->isItemNull(1, QStringLiteral("fdd_jkrq")))
            return refuse(QStringLiteral("请输入缴款日期！"), "fdd_jkrq");
        if (dw_1->isItemNull(1, QStringLiteral("fdd_ksyf")))
            return refuse(QStringLiteral("请输入开始月份！"), "fdd_ksyf");
        if (dw_1->isItemNull(1, QStringLiteral("fdd_jsyf")))
            return refuse(QStringLiteral("请输入结束月份！"), "fdd_jsyf");
        if (last.date().toString(QStringLiteral("yyyyMM")) < first.date().toString(QStringLiteral("yyyyMM")))
            return refuse(QStringLiteral("结束月份不能小于开始月份！"), "fdd_jsyf");
        if (dw_1->isItemNull(1, QStringLiteral("fdn_jkje")) || dw_1->getItemNumber(1, QStringLiteral("fdn_jkje")) <= Decimal())
            return refuse(QStringLiteral("请输入应付金额！"), "fdn_jkje");
        return true;
    }
    // Stores the event without closing; true when it stored.
    bool store()
    {
        if (dw_1->acceptText() != 1 || dw_1->rowCount() < 1 || !check())
            return false;
        Transaction &t = sqlca();
        CodesUsedUp usedUp;
        const bool fresh = !m_lease.isEmpty();
        // The code is drawn inside the save: a failed save gives none away.
        const int saved = saveRetrying(t, [&] {
            if (fresh) {
                const QString code = nextCode(t,
                                              prefixedSequence(QStringLiteral("tb_cz_fksjb"), QStringLiteral("fds_zlmxbm"), m_lease, 3,
                                                               QStringLiteral("该租赁的事件编码已用完！")),
                                              usedUp);
                if (code.isNull())
                    return false;
                dw_1->setItem(1, QStringLiteral("fds_zlmxbm"), code);
            }
            return dw_1->update(true, false) == 1;
        });
        if (saved != 0) {
            if (fresh)
                dw_1->setItem(1, QStringLiteral("fds_zlmxbm"), QVariant());
            if (!usedUp.tell())
                ui::messageBox(gs_ts, QStringLiteral("保存失败！"), ui::Icon::Information);
            return false;
        }
        dw_1->dataStore()->resetUpdate();
        return true;
    }

    ui::DwControl *dw_1 = nullptr;
    QString m_lease;
};

VQ_REGISTER_WINDOW(w_cz_sjedit);

} // namespace vq
