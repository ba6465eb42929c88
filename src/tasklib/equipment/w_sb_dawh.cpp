#include "tasklib/equipment/w_sb_dawh.h"

#include "main/kit/save_question.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

bool isNew(dw::DataStore *ds, int row)
{
    const dw::ItemStatus st = ds->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

} // namespace

w_sb_dawh::w_sb_dawh() : ui::wroot_response(QStringLiteral("w_sb_dawh"))
{
    setSize(2400, 1300);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setPosition(30, 30, 2330, 1040);
    const char *names[] = {"cb_add", "cb_del", "cb_sav", "cb_close"};
    const char *texts[] = {"增加(&A)", "删除(&D)", "保存(&S)", "关闭(&C)"};
    ui::CommandButton **buttons[] = {&cb_add, &cb_del, &cb_sav, &cb_close};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = new ui::CommandButton(this, QString::fromLatin1(names[i]), QString::fromUtf8(texts[i]));
        (*buttons[i])->setPosition(860 + i * 380, 1110, 340, 100);
    }
    cb_add->setVisible(false);
    cb_del->setVisible(false);

    dw_1->on(QStringLiteral("ue_action_new"), [this] { addRow(); });
    dw_1->on(QStringLiteral("ue_action_del"), [this] { deleteRow(); });
    dw_1->on(QStringLiteral("ue_action_save"), [this] { save(); });
    // Its lists are the equipment's file: a change of it is the register's 修改数据. The close asks its
    // own question.
    declareSave(this, {.saver = dw_1, .right = SaveRight::openerOperation("01")});
    for (const char *e : {"itemchanged", "editchanged"})
        dw_1->on(QString::fromLatin1(e), [this] {
            ib_need_save = true;
            return 0;
        });
    dw_1->replace(QStringLiteral("itemerror"), [] { return 1; });
    dw_1->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    cb_add->on(QStringLiteral("clicked"), [this] { dw_1->trigger(QStringLiteral("ue_action_new")); });
    cb_del->on(QStringLiteral("clicked"), [this] { dw_1->trigger(QStringLiteral("ue_action_del")); });
    cb_sav->on(QStringLiteral("clicked"), [this] { dw_1->trigger(QStringLiteral("ue_action_save")); });
    cb_close->on(QStringLiteral("clicked"), [this] { close(); });
    on(QStringLiteral("closequery"), [this] { return mayClose() ? 0 : 1; });
    on(QStringLiteral("open"), [this] { opened(); });
}

QString w_sb_dawh::table() const
{
    return is_cs == QLatin1String("jscs") ? QStringLiteral("tb_sb_sbjscsb")
           : is_cs == QLatin1String("zyfj") ? QStringLiteral("tb_sb_sbfjb")
                                            : QStringLiteral("tb_sb_sbdab");
}

QString w_sb_dawh::keyColumn() const
{
    return is_cs == QLatin1String("jscs") ? QStringLiteral("fds_csbm")
           : is_cs == QLatin1String("zyfj") ? QStringLiteral("fds_fjbm")
                                            : QStringLiteral("fds_sbbm");
}

void w_sb_dawh::opened()
{
    const gstru_cs cs = message().PowerObjectParm.value<gstru_cs>();
    is_cs = cs.s.value(1);
    is_sbbm = cs.s.value(3);
    setTitle(cs.s.value(2));
    if (is_cs != QLatin1String("fwzx")) {
        cb_add->setVisible(true);
        cb_del->setVisible(true);
        dw_1->setFrameShadow(QFrame::Sunken);
    }
    dw_1->setDataObject(is_cs == QLatin1String("fwzx")   ? QStringLiteral("d_sb_fwzx")
                        : is_cs == QLatin1String("jscs") ? QStringLiteral("d_sb_jscs")
                                                         : QStringLiteral("d_sb_zyfj"));
    dw_1->setTransObject(&sqlca());
    if (cs.s.size() > 3 && cs.s.value(4) == QLatin1String("R")) {
        dw_1->setReadOnly(true);
        cb_add->setEnabled(false);
        cb_del->setEnabled(false);
        cb_sav->setEnabled(false);
    }
    if (f_setwhere(dw_1, QStringLiteral("fds_sbbm = ?"), {is_sbbm}) < 1)
        dw_1->trigger(QStringLiteral("ue_action_new"));
}

void w_sb_dawh::addRow()
{
    const int row = dw_1->insertRow(0);
    dw::DataStore *ds = dw_1->dataStore();
    ds->setItem(row, QStringLiteral("fds_sbbm"), is_sbbm);
    if (is_cs != QLatin1String("fwzx")) {
        ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        ds->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    }
    dw_1->setFocus();
    dw_1->scrollToRow(row);
    dw_1->setRow(row);
    dw_1->setColumn(3);
}

// Only the deletion reaches the database: other rows' edits and new rows without their codes stay
// pending for the save.
void w_sb_dawh::deleteRow()
{
    const int row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount())
        return;
    dw::DataStore *ds = dw_1->dataStore();
    if (isNew(ds, row)) {
        ds->rowsDiscard(row, row, dw::Buffer::Primary);
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("确定要删除当前记录吗？"), ui::Icon::Question, ui::Buttons::YesNoCancel, 2) != 1)
        return;
    // Read at the write, as the save reads it.
    if (!saveRightHeld(this))
        return;
    const QString key = ds->getItemString(row, keyColumn(), dw::Buffer::Primary, true);
    if (sqlca().execute(QStringLiteral("delete from %1 where %2 = ?").arg(table(), keyColumn()), {key}) == -1) {
        sqlca().rollback();
        say(QStringLiteral("数据删除失败！"));
        return;
    }
    sqlca().commit();
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    ib_need_save = ds->modifiedCount() > 0;
}

void w_sb_dawh::save()
{
    dw_1->acceptText();
    if (!ib_need_save)
        return;
    message().DoubleParm = -1;
    dw::DataStore *ds = dw_1->dataStore();
    const QStringList required = is_cs == QLatin1String("zyfj")   ? QStringList{QStringLiteral("fdn_xh"), QStringLiteral("fds_fjmc")}
                                 : is_cs == QLatin1String("jscs") ? QStringList{QStringLiteral("fds_xmmc")}
                                                                  : QStringList{};
    for (const QString &c : required)
        if (f_check_null(dw_1, c, 1) == -1)
            return;
    QVector<int> added;
    for (int r = 1; r <= ds->rowCount(); ++r)
        if (ds->getItemStatus(r, 0) == dw::ItemStatus::NewModified)
            added << r;
    if (is_cs == QLatin1String("fwzx") && !added.isEmpty()) {
        // The service centre belongs to the file; without a stored file there is nothing to keep it in.
        say(QStringLiteral("该设备档案不存在，数据保存失败，请检查！"));
        return;
    }
    // Read at the write, whether 保存 or the close's Yes runs it.
    if (!saveRightHeld(this))
        return;
    CodesUsedUp usedUp;
    auto attempt = [&]() -> bool {
        if (!added.isEmpty()) {
            const QStringList codes = next_codes(
                sqlca(), prefixedSequence(table(), keyColumn(), is_sbbm, 2, QStringLiteral("编码已用完，不能再增加记录！")),
                int(added.size()), usedUp);
            if (codes.size() != added.size())
                return false;
            for (int i = 0; i < added.size(); ++i)
                ds->setItem(added[i], keyColumn(), codes[i]);
        }
        return ds->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), attempt);
    m_saving = false;
    if (rc != 0) {
        for (int r : added)
            ds->setItem(r, keyColumn(), QVariant());
        if (!usedUp.tell())
            say(QStringLiteral("数据保存失败，请检查！"));
        return;
    }
    ds->resetUpdate();
    message().DoubleParm = 1;
    ib_need_save = false;
}

bool w_sb_dawh::mayClose()
{
    dw_1->acceptText();
    if (!ib_need_save)
        return true;
    if (ui::messageBox(gs_ts, QStringLiteral("数据已改变，是否保存？"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return true;
    dw_1->trigger(QStringLiteral("ue_action_save"));
    return message().DoubleParm == 1;
}

VQ_REGISTER_WINDOW(w_sb_dawh);

} // namespace vq
