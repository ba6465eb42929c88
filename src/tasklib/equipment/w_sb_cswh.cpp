#include "tasklib/equipment/w_sb_cswh.h"

#include "main/kit/save_question.h"
#include "tasklib/equipment/close_question.h"
#include "tasklib/equipment/equipment_file.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_datawindow.h"
#include "main/kit/uo_dw_ins.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

struct Kind {
    const char *header;
    const char *grid;
    const char *table;
    const char *code;        // the row code, grid column 1
    const char *group;       // the group number, grid column 2
    int width;               // digits of the row code after the equipment code
    int groupWidth;
    const char *date;        // written onto every row from the header
    const char *person;      // the operator's name on a new group
    const char *entry;       // the dictionary entry of a row
    const char *entryType;   // of tb_sb_sbzdb
    std::initializer_list<const char *> headerRequired;
    const char *gridRequired;
};

const Kind kReadings = {"d_sb_yxcswh", "d_sb_yxcsf", "tb_sb_sbyxcsb", "fds_jlbm", "fds_xh", 4, 6, "fdd_jlrq", "fds_jlr",
                        "fds_csmc", "2", {"fds_jlr", "fdd_jlrq"}, "fds_csz"};
const Kind kPatrols = {"d_sb_xcjlwh", "d_sb_xcjlf", "tb_sb_sbxcjlb", "fds_xcbm", "fds_xcbh", 3, 10, "fdd_xcrq", "fds_xcr",
                       "fds_xcxm", "1", {"fds_fzr", "fds_xcr", "fdd_xcrq"}, "fds_xcqk"};

const QString kUsedUp = QStringLiteral("编码已用完，不能再增加记录！");

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

} // namespace

w_sb_cswh::w_sb_cswh() : ui::wroot_response(QStringLiteral("w_sb_cswh"))
{
    setTitle(QStringLiteral("设备运行参数记录维护"));
    setSize(2400, 1400);
    dw_2 = new uo_datawindow(this, QStringLiteral("dw_2"));
    dw_2->setPosition(30, 20, 2330, 220);
    dw_1 = new uo_dw_ins(this, QStringLiteral("dw_1"));
    dw_1->setPosition(30, 260, 2330, 920);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
    cb_1->setPosition(1580, 1220, 340, 100);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1980, 1220, 340, 100);

    dw_2->on(QStringLiteral("ue_action_new"), [this] { newHeader(); });
    dw_2->declare(QStringLiteral("ue_retrieve"));
    dw_2->on(QStringLiteral("ue_retrieve"), [this](const QVariantList &a) { loadGroup(a.value(0).toString()); });
    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return headerChanged(a.value(1).toString(), a.value(2).toString());
    });
    dw_2->on(QStringLiteral("editchanged"), [this] {
        if (!adding())
            dw_1->ii_edit = 1;
    });
    dw_1->on(QStringLiteral("ue_action_new"), [this] { newRows(); });
    dw_1->on(QStringLiteral("ue_action_save"), [this] { save(); });
    // A new reading or patrol is the register's 增加记录, a changed one its 修改数据; the close asks its
    // own question.
    declareSave(this, {.saver = dw_1, .right = SaveRight::openerAddOrChange([this] { return adding(); }), .answer = QStringLiteral("1")});
    dw_1->on(QStringLiteral("editchanged"), [this] { dw_1->ii_edit = 1; });
    dw_1->on(QStringLiteral("itemchanged"), [this] {
        dw_1->ii_edit = 1;
        return 0;
    });
    // The save tells its own failure.
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (const int row = a.value(2).toInt(); row > 0)
            dw_1->setRow(row);
    });

    cb_1->on(QStringLiteral("clicked"), [this] {
        dw_1->trigger(QStringLiteral("ue_action_save"));
        if (dw_1->ii_save == 1) {
            m_asked = true;
            closeWithReturn(QStringLiteral("1"));
        }
    });
    cb_2->on(QStringLiteral("clicked"), [this] {
        if (!mayClose())
            return;
        m_asked = true;
        closeWithReturn(dw_1->ii_save == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    });
    on(QStringLiteral("closequery"), [this] {
        return closeHandingBack(this, m_asked, [this] { return mayClose(); },
                                [this] { return dw_1->ii_save == 1 ? QStringLiteral("1") : QStringLiteral("0"); });
    });
    on(QStringLiteral("open"), [this] {
        const gstru_cs cs = message().PowerObjectParm.value<gstru_cs>();
        is_cs = cs.s.value(1);
        is_sbbm = cs.s.value(3);
        setTitle(cs.s.value(2));
        const Kind &k = readings() ? kReadings : kPatrols;
        dw_2->setDataObject(QString::fromLatin1(k.header));
        dw_1->setDataObject(QString::fromLatin1(k.grid));
        dw_1->setTransObject(&sqlca());
        dw_2->setTransObject(&sqlca());
        // The names of the entries the rows store.
        dw::DataStore *child = nullptr;
        if (dw_1->dataStore()->getChild(QString::fromLatin1(k.entry), child) == 1 && child) {
            child->setTransObject(&sqlca());
            child->retrieve();
        }
        dw_1->ii_save = 0;
        dw_1->ii_edit = 0;
        dw_1->is_rw = cs.s.value(4);
        if (adding())
            dw_2->trigger(QStringLiteral("ue_action_new"));
        else
            dw_2->trigger(QStringLiteral("ue_retrieve"), {cs.s.value(5)});
    });
}

bool w_sb_cswh::adding() const
{
    return dw_1->is_rw == QLatin1String("A");
}

void w_sb_cswh::fillEquipment()
{
    const int row = dw_2->insertRow(0);
    dw_2->setRow(row);
    QVariantList found;
    if (sqlca().selectInto(QStringLiteral("select fds_sbbh, fds_sbmc from tb_sb_sbdab where fds_sbbm = ?"), {is_sbbm}, found) == 0
        && found.size() >= 2) {
        dw_2->setItem(row, QStringLiteral("fds_sbbh"), found[0]);
        dw_2->setItem(row, QStringLiteral("fds_sbmc"), found[1]);
    }
}

void w_sb_cswh::newHeader()
{
    fillEquipment();
    const Kind &k = readings() ? kReadings : kPatrols;
    dw_2->setItem(1, QString::fromLatin1(k.date), readings() ? f_getsysdate() : get_datetime());
    dw_2->setItem(1, QString::fromLatin1(k.person), gs_czyxm);
    dw_1->trigger(QStringLiteral("ue_action_new"));
    dw_2->setFocus();
    dw_2->setColumn(3);
}

void w_sb_cswh::newRows()
{
    const Kind &k = readings() ? kReadings : kPatrols;
    dw::DataStore entries;
    entries.setDataObject(QStringLiteral("d_sb_zdwh"));
    entries.setTransObject(&sqlca());
    const int n = gf_setwhere(&entries, QStringLiteral("fds_sbbm = ? and fds_zdlx = ?"), {is_sbbm, QString::fromLatin1(k.entryType)});
    if (n < 1) {
        say(QStringLiteral("增加失败！"));
        return;
    }
    dw_2->acceptText();
    const QVariant date = dw_2->dataStore()->getItem(1, QString::fromLatin1(k.date));
    for (int i = 1; i <= n; ++i) {
        const int row = dw_1->insertRow(0);
        dw_1->setItem(row, QStringLiteral("fds_sbbm"), is_sbbm);
        dw_1->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        dw_1->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        dw_1->setItem(row, QString::fromLatin1(k.person), gs_czyxm);
        dw_1->setItem(row, QString::fromLatin1(k.date), date);
        dw_1->setItem(row, QString::fromLatin1(k.entry), entries.getItemString(i, QStringLiteral("fds_zdbm")));
    }
    dw_1->setRow(1);
}

void w_sb_cswh::loadGroup(const QString &group)
{
    // The header is the group's alone: nothing of one shown before stays in it.
    dw_2->reset();
    fillEquipment();
    const Kind &k = readings() ? kReadings : kPatrols;
    f_setwhere(dw_1, QStringLiteral("fds_sbbm = ? and %1 = ?").arg(QString::fromLatin1(k.group)), {is_sbbm, group});
    const QStringList shared = readings() ? QStringList{QStringLiteral("fds_jlr"), QStringLiteral("fdd_jlrq")}
                                          : QStringList{QStringLiteral("fds_fzr"), QStringLiteral("fds_xcr"), QStringLiteral("fdd_xcrq")};
    const bool rows = dw_1->rowCount() > 0;
    for (const QString &c : shared)
        dw_2->setItem(1, c, rows ? dw_1->dataStore()->getItem(1, c) : QVariant());
    dw_2->dataStore()->resetUpdate();
}

int w_sb_cswh::headerChanged(const QString &column, const QString &data)
{
    if (!adding())
        dw_1->ii_edit = 1;
    if (dw_1->rowCount() < 1)
        return 0;
    dw::DataStore *header = dw_2->dataStore();
    const int c = header->columnNumber(column);
    if (c < 1)
        return 0;
    bool ok = true;
    const QVariant value = dw::DataStore::convert(QVariant(data), header->columnType(c), &ok);
    if (!ok)
        return 0;
    header->setItem(1, c, value);
    const bool date = column == QLatin1String("fdd_jlrq") || column == QLatin1String("fdd_xcrq");
    const QVariant onRows = date ? header->getItem(1, c) : QVariant(data.trimmed());
    for (int r = 1; r <= dw_1->rowCount(); ++r)
        dw_1->setItem(r, column, onRows);
    return 0;
}

QString w_sb_cswh::wf_get_bm(Transaction &trans, CodesUsedUp &usedUp)
{
    const Kind &k = readings() ? kReadings : kPatrols;
    const QString next = nextCode(
        trans, prefixedSequence(QString::fromLatin1(k.table), QString::fromLatin1(k.code), is_sbbm, k.width, kUsedUp), usedUp);
    if (next.isNull())
        return QString();
    CodeSequence groups;
    groups.table = QString::fromLatin1(k.table);
    groups.column = QString::fromLatin1(k.group);
    groups.where = QStringLiteral("fds_sbbm = ?");
    groups.args = {is_sbbm};
    groups.prefix = QStringLiteral("");
    groups.width = k.groupWidth;
    groups.fullMessage = kUsedUp;
    const QString group = nextCode(trans, groups, usedUp);
    if (group.isNull())
        return QString();
    const QString highest = zeroPadded(QString::number(next.right(k.width).toLongLong() - 1), k.width);
    return highest + QLatin1Char(',') + group;
}

void w_sb_cswh::save()
{
    dw_2->acceptText();
    dw_1->acceptText();
    if (dw_1->ii_edit == 0)
        return;
    dw_1->ii_save = -1;
    const Kind &k = readings() ? kReadings : kPatrols;
    for (const char *c : k.headerRequired)
        if (f_check_null(dw_2, QString::fromLatin1(c), 0) == -1)
            return;
    if (f_check_null(dw_1, QString::fromLatin1(k.gridRequired), 1) == -1)
        return;
    // Read at the write, whether 保存 or the close's Yes runs it.
    if (!saveRightHeld(this))
        return;
    dw::DataStore *ds = dw_1->dataStore();
    const bool isNew = adding();
    CodesUsedUp usedUp;
    bool gone = false;
    const int rc = saveRetrying(sqlca(), [&]() -> bool {
        // Written only while the piece of equipment is there: its delete waits for this save.
        if (!holdEquipment(sqlca(), is_sbbm, gone))
            return false;
        if (isNew && ds->rowCount() > 0) {
            const QString bm = wf_get_bm(sqlca(), usedUp);
            if (bm.isNull())
                return false;
            const qlonglong b = bm.section(QLatin1Char(','), 0, 0).toLongLong();
            const QString group = bm.section(QLatin1Char(','), 1);
            if (QString::number(b + ds->rowCount()).size() > k.width) {
                usedUp.message = kUsedUp;
                return false;
            }
            for (int i = 1; i <= ds->rowCount(); ++i) {
                ds->setItem(i, 1, is_sbbm + zeroPadded(QString::number(b + i), k.width));
                ds->setItem(i, 2, group);
            }
        }
        return ds->update(true, false) == 1;
    });
    if (rc != 0) {
        if (gone)
            say(QStringLiteral("该设备已被其他操作员删除（或修改），不能保存！"));
        else if (!usedUp.tell())
            say(QStringLiteral("数据保存失败，请检查！"));
        return;
    }
    ds->resetUpdate();
    dw_1->ii_save = 1;
    dw_1->ii_edit = 0;
}

bool w_sb_cswh::mayClose()
{
    dw_2->acceptText();
    dw_1->acceptText();
    return closesAfterAsking(dw_1->ii_edit == 1, [this] {
        dw_1->trigger(QStringLiteral("ue_action_save"));
        return dw_1->ii_save != -1;
    });
}

VQ_REGISTER_WINDOW(w_sb_cswh);

} // namespace vq
