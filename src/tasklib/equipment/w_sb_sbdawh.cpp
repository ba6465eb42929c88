#include "tasklib/equipment/w_sb_sbdawh.h"

#include "main/kit/save_question.h"
#include "tasklib/equipment/close_question.h"

#include "carelib/common/care_checks.h"
#include "carelib/common/stamp_new_row.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_dw_ins.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

const char *const kUnique[] = {"fds_zcbm", "fds_sbbh", "fds_sbmc"};
const char *const kRequired[] = {"fds_zcbm", "fds_sbbh", "fds_sbmc", "fds_gslb"};

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

// How many other files of the site hold `value` in `column`; nullopt when the count fails. The
// file being edited is left out: its own value typed back is no duplicate.
std::optional<long long> othersHolding(const QString &column, const QString &value, const QString &own)
{
    return care::countOf(QStringLiteral("select count(*) from tb_sb_sbdab where fds_ywdbm = ? and %1 = ? and fds_sbbm <> ?").arg(column),
                         {gs_ywdbm, value, own});
}

} // namespace

w_sb_sbdawh::w_sb_sbdawh() : ui::wroot_response(QStringLiteral("w_sb_sbdawh"))
{
    setTitle(QStringLiteral("设备维护"));
    setSize(2560, 1960);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(30, 20, 2490, 1740);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("设备资料"));
    tabpage_1->setPictureName(QStringLiteral("Custom092!"));
    tab_1->openTab(tabpage_1);
    dw_1 = new uo_dw_ins(tabpage_1, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_sb_sbdawh"));
    dw_1->setPosition(10, 10, 2440, 1620);
    dw_1->setFrameShape(QFrame::NoFrame);
    dw_1->setTransObject(&sqlca());
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
    cb_1->setPosition(1740, 1790, 340, 100);
    cb_1->setEnabled(false);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2140, 1790, 340, 100);

    dw_1->on(QStringLiteral("ue_action_new"), [this] { addNew(); });
    dw_1->on(QStringLiteral("ue_action_openedit"), [this] { copyCallers(); });
    dw_1->on(QStringLiteral("ue_action_save"), [this] { save(); });
    // A new file is the register's 增加记录, a changed one its 修改数据; the close asks its own question.
    declareSave(this, {.saver = dw_1,
                       .right = SaveRight::openerAddOrChange([this] { return ist_cs.s.value(3) == QLatin1String("A"); }),
                       .answer = QStringLiteral("1")});
    dw_1->on(QStringLiteral("editchanged"), [this] { edited(); });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        edited();
        return checkUnique(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_1->replace(QStringLiteral("itemerror"), [] { return 1; });
    // While a save may run again, a refused attempt is not told; the save tells its own message.
    dw_1->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    dw_1->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        if (a.value(2).toString() != QLatin1String("b_zysx"))
            return;
        gstru_cs cs;
        cs.dw[1] = dw_1;
        cs.s[1] = QStringLiteral("fds_zysx");
        cs.s[2] = QStringLiteral("操作方法及注意事项");
        cs.d[2] = 0;
        ui::openWindow(QStringLiteral("w_zlwd_tsyd"), QVariant::fromValue(cs), this);
    });
    cb_1->on(QStringLiteral("clicked"), [this] {
        save();
        if (dw_1->ii_save == 1)
            closeWithReturn(QStringLiteral("1"));
    });
    cb_2->on(QStringLiteral("clicked"), [this] {
        if (!mayClose())
            return;
        m_asked = true;
        closeWithReturn(is_sav);
    });
    on(QStringLiteral("closequery"), [this] { return closeHandingBack(this, m_asked, [this] { return mayClose(); }, [this] { return is_sav; }); });
    on(QStringLiteral("open"), [this] {
        ist_cs = message().PowerObjectParm.value<gstru_cs>();
        wf_dw_ini();
    });
}

void w_sb_sbdawh::wf_dw_ini()
{
    dw_1->modify(QStringLiteral("b_fwzx.visible='0' b_jscs.visible='0' b_sbtp.visible='0' b_zyfj.visible='0'"));
    if (ist_cs.s.size() >= 3 && ist_cs.s.value(3) == QLatin1String("A"))
        dw_1->trigger(QStringLiteral("ue_action_new"));
    else
        dw_1->trigger(QStringLiteral("ue_action_openedit"));
}

void w_sb_sbdawh::addNew()
{
    const int row = dw_1->insertRow(0);
    dw_1->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    dw_1->setRow(row);
    dw_1->setFocus();
}

void w_sb_sbdawh::copyCallers()
{
    ui::DwControl *caller = ist_cs.dw.value(1);
    if (caller && caller->rowCount() > 0) {
        caller->rowsCopy(1, 1, dw::Buffer::Primary, dw_1->dataStore(), 1, dw::Buffer::Primary);
        dw_1->dataStore()->resetUpdate();
        dw_1->setRow(1);
    }
    dw_1->setFocus();
}

void w_sb_sbdawh::edited()
{
    if (dw_1->ii_edit == 0) {
        dw_1->ii_edit = 1;
        cb_1->setEnabled(true);
    }
}

int w_sb_sbdawh::checkUnique(int row, const QString &column, const QString &value)
{
    if (std::find(std::begin(kUnique), std::end(kUnique), column) == std::end(kUnique))
        return 0;
    const QString own = dw_1->getItemString(row, QStringLiteral("fds_sbbm"));
    const std::optional<long long> n = othersHolding(column, value.trimmed(), own);
    if (!n)
        return 0;   // a failed count refuses nothing here; the save counts again
    if (*n == 0)
        return 0;
    say(dw_1->describe(column + QStringLiteral("_t.text")) + QStringLiteral(" 重复，请修改！"));
    return 1;
}

void w_sb_sbdawh::save()
{
    dw_1->acceptText();
    if (dw_1->ii_edit == 0)
        return;
    dw_1->ii_save = -1;
    const int row = dw_1->getRow() > 0 ? dw_1->getRow() : 1;
    if (row > dw_1->rowCount())
        return;
    for (const char *c : kRequired)
        if (f_check_null(dw_1, QString::fromLatin1(c), 0) == -1)
            return;
    // Read at the write, whether 保存 or the close's Yes runs it.
    if (!saveRightHeld(this))
        return;
    dw::DataStore *ds = dw_1->dataStore();
    const bool adding = ist_cs.s.value(3) == QLatin1String("A");
    CodesUsedUp usedUp;
    QString duplicate;
    auto attempt = [&]() -> bool {
        duplicate.clear();
        // Once more in the save's transaction, so that two workstations never store one value twice.
        const QString own = adding ? QString() : ds->getItemString(row, QStringLiteral("fds_sbbm"));
        for (const char *c : kUnique) {
            const QString column = QString::fromLatin1(c);
            const std::optional<long long> n = othersHolding(column, ds->getItemString(row, column).trimmed(), own);
            if (!n)
                return false;
            if (*n > 0) {
                duplicate = column;
                return false;
            }
        }
        if (adding && !care::stampNewRow(ds, row, QStringLiteral("tb_sb_sbdab"), QStringLiteral("fds_sbbm"), 3,
                                         QStringLiteral("设备编码已用完，不能再增加设备！"), usedUp))
            return false;
        return ds->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), attempt);
    m_saving = false;
    if (rc != 0) {
        if (adding)
            ds->setItem(row, QStringLiteral("fds_sbbm"), QVariant());
        if (!duplicate.isEmpty()) {
            say(dw_1->describe(duplicate + QStringLiteral("_t.text")) + QStringLiteral(" 重复，请修改！"));
            dw_1->setFocus();
            dw_1->setColumn(duplicate);
        } else if (!usedUp.tell()) {
            say(QStringLiteral("数据保存失败，请检查！"));
        }
        return;
    }
    ds->resetUpdate();
    say(QStringLiteral("数据保存成功！"));
    dw_1->ii_save = 1;
    dw_1->ii_edit = 0;
    is_sav = QStringLiteral("1");
    ui::DwControl *caller = ist_cs.dw.value(1);
    if (!caller)
        return;
    if (!adding) {
        caller->reselectRow(1);
        return;
    }
    // The new file in place of the caller's row 1, stored and unchanged.
    dw::DataStore *to = caller->dataStore();
    if (to->rowCount() > 0)
        to->rowsDiscard(1, 1, dw::Buffer::Primary);
    ds->rowsCopy(row, row, dw::Buffer::Primary, to, 1, dw::Buffer::Primary);
    to->resetUpdate();
    caller->setRow(1);
}

bool w_sb_sbdawh::mayClose()
{
    return closesAfterSaving(dw_1, [this] { save(); });
}

VQ_REGISTER_WINDOW(w_sb_sbdawh);

} // namespace vq
