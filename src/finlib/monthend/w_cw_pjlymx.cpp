#include "finlib/monthend/w_cw_pjlymx.h"

#include "main/kit/save_question.h"

#include "finlib/monthend/w_cw_pjgl.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QRegularExpression>

namespace vq {

namespace {

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

// A range number: one to ten digits, read as a whole number.
std::optional<long long> rangeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

} // namespace

w_cw_pjlymx::w_cw_pjlymx() : ui::wroot_sheet(QStringLiteral("w_cw_pjlymx"), ui::WindowType::Response)
{
    // A new batch is the register's 增加记录, a correction its 修改数据, under the register's module;
    // the register reads "保存" after a Yes at the close as after the button.
    declareSave(this, {.store = storedWhenNothingPending(this, [this] { save(); }),
                       .right = SaveRight::openerAddOrChange([this] { return !m_correcting; }),
                       .answer = QStringLiteral("保存")});
    setMenuClassName(QString());
    setTitle(QStringLiteral("票据领用"));
    setSize(2000, 760);
    setFont(QFont(QStringLiteral("宋体"), 9));

    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_cw_pjlrmx"));
    dw_1->setPosition(20, 20, 1940, 470);
    dw_1->setTransObject(&sqlca());
    f_dddwretrieve(dw_1, QStringLiteral("fds_lyr"));
    f_dddwretrieve(dw_1, QStringLiteral("fds_czybm"));
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
    cb_1->setPosition(1240, 540, 320, 96);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1620, 540, 320, 96);

    dw_1->declare(QStringLiteral("ue_enter"));
    dw_1->on(QStringLiteral("enter"), [this] { return dw_1->trigger(QStringLiteral("ue_enter")); });
    dw_1->on(QStringLiteral("ue_enter"), [this] {
        dw_1->pressKey(Qt::Key_Tab);
        return 1;
    });
    // The save speaks for itself once its transaction has ended.
    dw_1->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    // The button's save stays open, as the close's does not.
    cb_1->on(QStringLiteral("clicked"), [this] {
        if (saveRightHeld(this))
            save();
    });
    cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(ib_save ? QStringLiteral("保存") : QString()); });
    on(QStringLiteral("ue_action_new"), [this] { newBatch(); });
    on(QStringLiteral("open"), [this] {
        const QString code = message().StringParm;
        m_correcting = !code.isEmpty();
        if (code.isEmpty())
            trigger(QStringLiteral("ue_action_new"));
        else
            f_setwhere(dw_1, QStringLiteral("fds_lybm = ?"), {code});
    });
}

void w_cw_pjlymx::newBatch()
{
    auto *reg = dynamic_cast<w_cw_pjgl *>(ui::findOpenWindow(QStringLiteral("w_cw_pjgl")));
    if (!reg)
        return;
    const bool person = reg->rb_3->isChecked();
    const int row = dw_1->insertRow(0);
    dw_1->scrollToRow(row);
    dw::DataStore *ds = dw_1->dataStore();
    const QString code = reg->wf_getlybm();
    ds->setItem(row, QStringLiteral("fdb_lylx"), reg->rb_1->isChecked() ? 0 : 1);
    ds->setItem(row, QStringLiteral("fdb_lyf"), person ? 0 : 1);
    ds->setItem(row, QStringLiteral("fds_pjlx"), reg->rb_5->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    ds->setItem(row, QStringLiteral("fds_lyr"), reg->holder());
    ds->setItem(row, QStringLiteral("fds_lybm"), code);
    ds->setItem(row, QStringLiteral("fds_lybh"), code);
    ds->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    ds->setItem(row, QStringLiteral("fdd_lryr"), f_getsysdate());
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fds_kshm"));
}

void w_cw_pjlymx::save()
{
    if (dw_1->acceptText() != 1)
        return;
    dw::DataStore *ds = dw_1->dataStore();
    if (ds->rowCount() < 1)
        return;
    const QString start = ds->getItemString(1, QStringLiteral("fds_kshm")).trimmed();
    const QString end = ds->getItemString(1, QStringLiteral("fds_jshm")).trimmed();
    ds->setItem(1, QStringLiteral("fdb_qybs"), 0);
    if (start.isEmpty()) {
        say(QStringLiteral("请输入票据开始号码！"));
        return;
    }
    if (end.isEmpty()) {
        say(QStringLiteral("请输入票据结束号码！"));
        return;
    }
    const std::optional<long long> first = rangeNumber(start), last = rangeNumber(end);
    if (!first || !last) {
        say(QStringLiteral("票据号码必须是数字，请检查！"));
        return;
    }
    if (*first >= *last) {
        say(QStringLiteral("结束号码必须大于开始号码"));
        return;
    }
    ds->setItem(1, QStringLiteral("fds_kshm"), zeroPadded(QString::number(*first), 7));
    ds->setItem(1, QStringLiteral("fds_jshm"), zeroPadded(QString::number(*last), 7));

    const dw::ItemStatus status = ds->getItemStatus(1, 0);
    const bool isNew = status == dw::ItemStatus::New || status == dw::ItemStatus::NewModified;
    Transaction &t = sqlca();
    CodesUsedUp usedUp;
    bool activated = false;
    m_saving = true;
    const int rc = saveRetrying(t, [&] {
        activated = false;
        if (isNew) {
            const QString shown = ds->getItemString(1, QStringLiteral("fds_lybm")).trimmed();
            const QString code = nextCode(t, w_cw_pjgl::issueCodes(), usedUp);
            if (code.isEmpty())
                return false;
            const QString number = ds->getItemString(1, QStringLiteral("fds_lybh")).trimmed();
            if (number.isEmpty() || number == shown)
                ds->setItem(1, QStringLiteral("fds_lybh"), code);
            ds->setItem(1, QStringLiteral("fds_lybm"), code);
        } else {
            // Activated since it was read: the batch stays as it is.
            const QVariant flag = t.selectValue(QStringLiteral("select coalesce(fdb_qybs, 0) from tb_cw_sjglb where fds_lybm = ?"),
                                                {ds->getItemString(1, QStringLiteral("fds_lybm"))});
            if (t.SQLCode != 0)
                return false;
            if (flag.toInt() != 0) {
                activated = true;
                return false;
            }
        }
        return ds->update(true, false) == 1;
    });
    m_saving = false;
    if (rc == 0) {
        ds->resetUpdate();
        ib_save = true;
        return;
    }
    if (activated)
        say(QStringLiteral("该记录已经启用不能进行修改！"));
    else if (!usedUp.tell())
        say(QStringLiteral("保存失败！"));
}

VQ_REGISTER_WINDOW(w_cw_pjlymx);

} // namespace vq
