#include "tasklib/equipment/w_sb_sbwh.h"

#include "main/kit/save_question.h"
#include "tasklib/equipment/close_question.h"
#include "tasklib/equipment/equipment_file.h"

#include "carelib/common/care_checks.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_dw_ins.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

#include <optional>

namespace vq {

namespace {

struct Kind {
    const char *kind;
    const char *table;
    const char *code;        // the record code, column 1 of form and table
    int width;               // digits after the equipment code
    const char *opening;     // the date a new record starts with
    const char *dropDown;    // prepared at opening; empty: none
    const char *duplicate;   // a typed number unique per equipment; empty: none
    std::initializer_list<const char *> required;
};

const Kind kKinds[] = {
    {"byjh", "tb_sb_sbbyjhb", "fds_bybm", 3, "fdd_bzrq", "fds_bmbm", "fdn_xh", {"fdn_xh", "fds_bmbm"}},
    {"byjl", "tb_sb_sbbyjlb", "fds_jlbm", 3, "fdd_byrq", "fds_jhbm", "fdn_xh", {"fdn_xh"}},
    {"byjc", "tb_sb_sbbyjcb", "fds_jcbm", 3, "fdd_jcrq", "fds_bmbm", "fdn_xh", {"fdn_xh", "fds_bmbm"}},
    {"yxsj", "tb_sb_sbyxsjb", "fds_jlbm", 3, "fdd_tzrq", "", "", {"fdd_ksrq", "fdd_jsrq"}},
    {"gzsj", "tb_sb_sbgzsjb", "fds_jlbm", 4, "fdd_tzrq", "", "", {"fds_gzlx", "fds_gzyy"}},
    {"sbwx", "tb_sb_sbwxb", "fds_wxbm", 3, "fdd_wxrq", "", "fds_wxbh", {"fds_wxbh", "fds_wxr", "fdd_wxrq", "fds_wxnr"}},
};

const Kind *kindOf(const QString &kind)
{
    for (const Kind &k : kKinds)
        if (kind == QLatin1String(k.kind))
            return &k;
    return nullptr;
}

// The repair form's long texts: button, column, the editor's caption.
const char *const kLongTexts[][3] = {
    {"b_wxnr", "fds_wxnr", "维修内容详细信息"},
    {"b_wxjg", "fds_wxjg", "维修结果详细信息"},
    {"b_gzyy", "fds_gzyy", "故障原因详细信息"},
    {"b_wxhyy", "fds_wxhyy", "未修复原因详细信息"},
    {"b_bxyyfx", "fds_bxyyfx", "保修原因详细信息"},
};

} // namespace

bool repairLongText(const QString &button, QString &column, QString &caption)
{
    for (const auto &t : kLongTexts)
        if (button == QLatin1String(t[0])) {
            column = QString::fromLatin1(t[1]);
            caption = QString::fromUtf8(t[2]);
            return true;
        }
    return false;
}

namespace {

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

// How many other records of the equipment hold the number; nullopt when the count fails. The
// record itself (`own`, empty for a new one) never counts against itself.
std::optional<long long> othersHolding(const Kind &k, const QString &equipment, const QString &value, const QString &own)
{
    const QString column = QString::fromLatin1(k.duplicate);
    const QVariant number = column == QLatin1String("fdn_xh") ? QVariant(value.trimmed().toLongLong()) : QVariant(value.trimmed());
    return care::countOf(QStringLiteral("select count(*) from %1 where fds_sbbm = ? and %2 = ? and %3 <> ?")
                             .arg(QString::fromLatin1(k.table), column, QString::fromLatin1(k.code)),
                         {equipment, number, own});
}

} // namespace

w_sb_sbwh::w_sb_sbwh() : ui::wroot_response(QStringLiteral("w_sb_sbwh"))
{
    setTitle(QStringLiteral("设备维护"));
    setSize(2560, 1300);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2140, 1130, 340, 100);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
    cb_1->setPosition(1740, 1130, 340, 100);
    cb_1->setEnabled(false);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(30, 20, 2490, 1080);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setPictureName(QStringLiteral("Custom092!"));
    tab_1->openTab(tabpage_1);
    dw_1 = new uo_dw_ins(tabpage_1, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_sb_byjhf"));
    dw_1->setPosition(10, 10, 2440, 960);
    dw_1->setFrameShape(QFrame::NoFrame);

    dw_1->on(QStringLiteral("ue_action_new"), [this] { addNew(); });
    dw_1->on(QStringLiteral("ue_action_openedit"), [this] { copyCallers(); });
    dw_1->on(QStringLiteral("ue_action_save"), [this] { save(); });
    // A new record is the register's 增加记录, a changed one its 修改数据; the close asks its own question.
    declareSave(this, {.saver = dw_1, .right = SaveRight::openerAddOrChange([this] { return adding(); }), .answer = QStringLiteral("1")});
    dw_1->on(QStringLiteral("editchanged"), [this] { edited(); });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        edited();
        return itemChanged(a.value(1).toString(), a.value(2).toString());
    });
    dw_1->replace(QStringLiteral("itemerror"), [] { return 1; });
    // While a save may run again, a refused attempt is not told; the save tells its own message.
    dw_1->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    dw_1->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) { longText(a.value(2).toString()); });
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
        tabpage_1->setText(ist_cs.s.value(2));
        wf_dw_ini();
    });
}

bool w_sb_sbwh::adding() const
{
    return ist_cs.s.value(3) == QLatin1String("A");
}

void w_sb_sbwh::wf_dw_ini()
{
    const QString kind = ist_cs.s.value(1);
    dw_1->setDataObject(QStringLiteral("d_sb_") + kind + QLatin1Char('f'));
    dw_1->setTransObject(&sqlca());
    const Kind *k = kindOf(kind);
    dw::DataStore *child = nullptr;
    if (k && *k->dropDown && dw_1->dataStore()->getChild(QString::fromLatin1(k->dropDown), child) == 1 && child) {
        child->setTransObject(&sqlca());
        if (kind == QLatin1String("byjl")) {
            // The plans of this equipment, and a blank entry last: a record carrying out no plan.
            gf_setwhere(child, QStringLiteral("fds_sbbm = ?"), {ist_cs.s.value(4)});
            const int blank = child->insertRow(0);
            child->setItem(blank, 1, QStringLiteral(""));
        } else {
            child->retrieve();
            if (child->rowCount() == 0)
                child->insertRow(0);
        }
    }
    if (adding())
        dw_1->trigger(QStringLiteral("ue_action_new"));
    else
        dw_1->trigger(QStringLiteral("ue_action_openedit"));
}

QString w_sb_sbwh::wf_get_bm(CodesUsedUp &usedUp)
{
    const Kind *k = kindOf(ist_cs.s.value(1));
    if (!k)
        return QString();
    return nextCode(sqlca(),
                    prefixedSequence(QString::fromLatin1(k->table), QString::fromLatin1(k->code), ist_cs.s.value(4), k->width,
                                     QStringLiteral("编码已用完，不能再增加记录！")),
                    usedUp);
}

void w_sb_sbwh::addNew()
{
    const Kind *k = kindOf(ist_cs.s.value(1));
    const int row = dw_1->insertRow(0);
    dw_1->setItem(row, QStringLiteral("fds_sbbm"), ist_cs.s.value(4));
    dw_1->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    if (k)
        dw_1->setItem(row, QString::fromLatin1(k->opening),
                      ist_cs.s.value(1) == QLatin1String("yxsj") ? get_datetime() : f_getsysdate());
    dw_1->setRow(row);
    dw_1->setFocus();
}

void w_sb_sbwh::copyCallers()
{
    ui::DwControl *caller = ist_cs.dw.value(1);
    const int r = static_cast<int>(ist_cs.d.value(1));
    if (caller && r >= 1 && r <= caller->rowCount()) {
        caller->rowsCopy(r, r, dw::Buffer::Primary, dw_1->dataStore(), 1, dw::Buffer::Primary);
        dw_1->dataStore()->resetUpdate();
        dw_1->setRow(1);
    }
    dw_1->setFocus();
}

void w_sb_sbwh::edited()
{
    if (dw_1->ii_edit == 0) {
        dw_1->ii_edit = 1;
        cb_1->setEnabled(true);
    }
}

int w_sb_sbwh::itemChanged(const QString &column, const QString &value)
{
    if (column == QLatin1String("fds_jhbm")) {
        fillFromPlan(value);
        return 0;
    }
    return checkDuplicate(column, value);
}

int w_sb_sbwh::checkDuplicate(const QString &column, const QString &value)
{
    const Kind *k = kindOf(ist_cs.s.value(1));
    if (!k || column != QLatin1String(k->duplicate))
        return 0;
    const QString own = adding() ? QString() : dw_1->dataStore()->getItemString(1, 1);
    const std::optional<long long> n = othersHolding(*k, ist_cs.s.value(4), value, own);
    if (!n || *n == 0)
        return 0;   // a failed count refuses nothing here; the save counts again
    say(dw_1->describe(column + QStringLiteral("_t.text")) + QStringLiteral(" 重复，请修改！"));
    return 1;
}

void w_sb_sbwh::fillFromPlan(const QString &plan)
{
    if (ist_cs.s.value(1) != QLatin1String("byjl") || plan.trimmed().isEmpty())
        return;
    QVariantList found;
    if (sqlca().selectInto(QStringLiteral("select fds_bynr, fds_byr, fdn_yjfy from tb_sb_sbbyjhb where fds_bybm = ?"), {plan},
                           found) != 0
        || found.size() < 3)
        return;
    if (!found[0].toString().trimmed().isEmpty())
        dw_1->setItem(1, QStringLiteral("fds_bynr"), found[0]);
    if (!found[1].toString().trimmed().isEmpty())
        dw_1->setItem(1, QStringLiteral("fds_byr"), found[1]);
    if (!found[2].isNull() && found[2].toDouble() > 0)
        dw_1->setItem(1, QStringLiteral("fdn_sjfy"), found[2]);
}

void w_sb_sbwh::longText(const QString &button)
{
    gstru_cs cs;
    if (!repairLongText(button, cs.s[1], cs.s[2]))
        return;
    cs.dw[1] = dw_1;
    cs.d[2] = 0;
    ui::openWindow(QStringLiteral("w_zlwd_tsyd"), QVariant::fromValue(cs), this);
}

void w_sb_sbwh::save()
{
    dw_1->acceptText();
    if (dw_1->ii_edit == 0)
        return;
    dw_1->ii_save = -1;
    const Kind *k = kindOf(ist_cs.s.value(1));
    if (!k || dw_1->rowCount() < 1)
        return;
    for (const char *c : k->required)
        if (f_check_null(dw_1, QString::fromLatin1(c), 0) == -1)
            return;
    // Read at the write, whether 保存 or the close's Yes runs it.
    if (!saveRightHeld(this))
        return;
    dw::DataStore *ds = dw_1->dataStore();
    const bool isNew = adding();
    CodesUsedUp usedUp;
    bool duplicate = false;
    bool gone = false;
    auto attempt = [&]() -> bool {
        duplicate = false;
        // Written only while the piece of equipment is there: its delete waits for this save.
        if (!holdEquipment(sqlca(), ist_cs.s.value(4), gone))
            return false;
        // Counted again in the save's transaction: a number another workstation stored meanwhile.
        if (*k->duplicate) {
            const QString own = isNew ? QString() : ds->getItemString(1, 1);
            const std::optional<long long> n
                = othersHolding(*k, ist_cs.s.value(4), ds->getItemString(1, QString::fromLatin1(k->duplicate)), own);
            if (!n)
                return false;
            if (*n > 0) {
                duplicate = true;
                return false;
            }
        }
        if (isNew) {
            const QString code = wf_get_bm(usedUp);
            if (code.isEmpty())
                return false;
            ds->setItem(1, 1, code);
        }
        return ds->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), attempt);
    m_saving = false;
    if (rc != 0) {
        if (isNew)
            ds->setItem(1, 1, QVariant());
        if (gone) {
            say(QStringLiteral("该设备已被其他操作员删除（或修改），不能保存！"));
        } else if (duplicate) {
            const QString column = QString::fromLatin1(k->duplicate);
            say(dw_1->describe(column + QStringLiteral("_t.text")) + QStringLiteral(" 重复，请修改！"));
            dw_1->setFocus();
            dw_1->setColumn(column);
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
    intoCallersList();
}

void w_sb_sbwh::intoCallersList()
{
    ui::DwControl *caller = ist_cs.dw.value(1);
    if (!caller)
        return;
    const int r = static_cast<int>(ist_cs.d.value(1));
    if (ist_cs.s.value(3) == QLatin1String("M")) {
        caller->reselectRow(r);
        caller->trigger(QStringLiteral("rowfocuschanged"), {r});
        return;
    }
    // The new record takes the place of an empty list's placeholder, or follows the last row.
    dw::DataStore *to = caller->dataStore();
    if (r == 1 && to->rowCount() > 0)
        to->rowsDiscard(1, 1, dw::Buffer::Primary);
    const int before = std::min(std::max(r, 1), to->rowCount() + 1);
    dw_1->dataStore()->rowsCopy(1, 1, dw::Buffer::Primary, to, before, dw::Buffer::Primary);
    to->resetUpdate();
    caller->scrollToRow(before);
}

bool w_sb_sbwh::mayClose()
{
    return closesAfterSaving(dw_1, [this] { save(); });
}

VQ_REGISTER_WINDOW(w_sb_sbwh);

} // namespace vq
