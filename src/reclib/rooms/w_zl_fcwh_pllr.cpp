#include "reclib/rooms/w_zl_fcwh_pllr.h"

#include "main/kit/save_question.h"

#include "fun/amounts/f_gsjs.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "reclib/rooms/room_areas.h"
#include "syslib/settings/gstru_cs.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QHash>

namespace vq {

namespace {

const QStringList kAreas = {QStringLiteral("fdn_jzmj"), QStringLiteral("fdn_tnmj"), QStringLiteral("fdn_gtmj"), QStringLiteral("fdn_gtxs")};
// A change of these asks for the fees again.
const QStringList kFeeAreas = {QStringLiteral("fdn_jzmj"), QStringLiteral("fdn_tnmj"), QStringLiteral("fdn_symj")};

std::optional<Decimal> area(ui::DwControl *dw, int row, const QString &column)
{
    return dw->isItemNull(row, column) ? std::nullopt : std::optional<Decimal>(dw->getItemNumber(row, column));
}

bool refuseNegativeArea(const QString &column, const QString &text)
{
    const QString refusal = negativeAreaRefusal(column, text);
    if (refusal.isEmpty())
        return false;
    ui::beep();
    ui::messageBox(gs_ts, refusal, ui::Icon::StopSign);
    return true;
}

// The hourglass while a save runs.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

} // namespace

w_zl_fcwh_pllr::w_zl_fcwh_pllr() : ui::wroot_sheet(QStringLiteral("w_zl_fcwh_pllr"), ui::WindowType::Response)
{
    // The room register's 批量录入 right guards every save of the batch, whoever starts it.
    declareSave(this, {.store = [this] { return save(false); }, .right = SaveRight::id(QStringLiteral("01_02_09"))});
    setMenuClassName(QString());
    setTitle(QStringLiteral("批量录入"));
    setSize(3400, 1700);
    setFixedSize(size());
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(30, 30, 3340, 1480);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("批量录入"));
    tabpage_1->setPowerTipText(QStringLiteral("批量录入房间信息"));
    tab_1->openTab(tabpage_1);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_pllr_xxlr"));
    dw_1->setPosition(60, 130, 3280, 1360);
    dw_1->setEnterMovesAsTab(true);
    dw_1->setTransObject(&sqlca());
    dw_1->raise();
    cb_2 = new ui::uo_cmdbtn(this, QStringLiteral("cb_2"), QStringLiteral("确定(&O)"));
    cb_2->setPosition(2620, 1560, 340, 92);
    cb_3 = new ui::uo_cmdbtn(this, QStringLiteral("cb_3"), QStringLiteral("关闭(&C)"));
    cb_3->setPosition(3020, 1560, 340, 92);
    cb_3->setCancelButton(true);
    cb_4 = new ui::uo_cmdbtn(this, QStringLiteral("cb_4"), QStringLiteral("房间附设"));
    cb_4->setPosition(2220, 1560, 340, 92);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_4);

    on(QStringLiteral("open"), [this] { opened(); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row >= 1)
            dw_1->setRow(row);
        return 1;
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        if (a.value(0).toInt() >= 1 && dw_1->rowCount() > 0) {
            dw_1->selectRow(0, false);
            dw_1->selectRow(a.value(0).toInt(), true);
        }
        return 0;
    });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        fill(a.value(2).toInt(), a.value(3).toString());
        return 0;
    });
    // The save tells its failure once it has ended; an attempt run again is not reported.
    dw_1->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    // A value the grid refuses is refused without a box of its own.
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    // A negative area is refused as the room form refuses it, the cursor kept in the cell.
    dw_1->on(QStringLiteral("itemchanged"), [](const QVariantList &a) {
        return refuseNegativeArea(a.value(1).toString(), a.value(2).toString()) ? 1 : 0;
    });
    cb_4->on(QStringLiteral("clicked"), [this] {
        if (dw_1->rowCount() < 1)
            return;
        ui::openWindow(QStringLiteral("w_zl_fsss"), dw_1->getItemString(1, QStringLiteral("fds_fcbm")).trimmed(), this);
    });
    cb_2->on(QStringLiteral("clicked"), [this] {
        if (saveRightHeld(this))
            save(true);
    });
    cb_3->on(QStringLiteral("clicked"), [this] { close(); });
    // Every way out (关闭, Esc, the close box) asks the window's own question; Yes stores and closes.
    on(QStringLiteral("closequery"), [this] {
        dw_1->acceptText();
        if (dw_1->modifiedCount() > 0)
            ui::beep();
        TypedWork work;
        work.forms = {dw_1};
        work.question = QStringLiteral("您要保存所作的修改吗？");
        work.buttons = ui::Buttons::YesNo;
        work.save = [this] { return save(false); };
        return typedWorkFirst(work) ? 0 : 1;
    });
}

void w_zl_fcwh_pllr::opened()
{
    // The rooms come from the range picker as criteria; anything else lists no room.
    if (!message().PowerObjectParm.canConvert<str_room_range>())
        return;
    is_range = message().PowerObjectParm.value<str_room_range>();
    is_xmbm = is_range.project;
    const BoundCondition rooms = roomRangeCondition(is_range, sqlca().dbms());
    if (f_setwhere(dw_1, rooms.sql, rooms.values) < 0) {
        ui::tellDatabaseError(QStringLiteral("读取房间资料失败!"), sqlca().SQLErrText, QString(), gs_ts);
        return;
    }
    dw_1->setSort(QStringLiteral("fds_xmbm a, fds_wylx a, fds_dlbm a, dy a, lc a, fh a"));
    dw_1->sort();
    if (dw_1->rowCount() > 0)
        dw_1->setRow(1);
}

void w_zl_fcwh_pllr::fill(int row, const QString &column)
{
    if (row < 1 || dw_1->rowCount() < 1 || column.isEmpty())
        return;
    if (dw_1->describe(column + QStringLiteral(".Protect")).toInt() == 1
        || dw_1->describe(column + QStringLiteral(".TabSequence")).toInt() < 1)
        return;
    const bool number = dw_1->describe(column + QStringLiteral(".ColType")).left(7).toUpper() == QLatin1String("DECIMAL");
    gstru_cs parm;
    parm.s[1] = dw_1->describe(column + QStringLiteral("_t.Text"));
    parm.s[2] = number ? (dw_1->isItemNull(row, column) ? QString() : dw_1->getItemNumber(row, column).toString())
                       : dw_1->getItemString(row, column);
    parm.s[3] = dw_1->describe(column + QStringLiteral(".Edit.Limit"));
    message().StringParm = QString();
    ui::openWindow(QStringLiteral("w_zl_lrdgz"), QVariant::fromValue(parm), this);
    const QString value = message().StringParm;
    if (value.isNull())
        return;
    std::optional<Decimal> amount;
    if (number) {
        // A text that is no number fills nothing: written as 0 it would clear every room's figure.
        amount = Decimal::parse(value);
        if (!amount) {
            ui::messageBox(gs_ts, QStringLiteral("“%1”不是数值，不能填入%2！").arg(value, parm.s.value(1)), ui::Icon::Exclamation);
            return;
        }
        if (refuseNegativeArea(column, value))
            return;
    }
    const QVariant filled = number ? QVariant::fromValue(*amount) : QVariant(value);
    for (int r = 1; r <= dw_1->rowCount(); ++r)
        dw_1->setItem(r, column, filled);
    if (!number || !kAreas.contains(column) || amount->isZero())
        return;
    dw_1->acceptText();
    const auto jz = area(dw_1, 1, kAreas[0]), tn = area(dw_1, 1, kAreas[1]), gt = area(dw_1, 1, kAreas[2]),
               xs = area(dw_1, 1, kAreas[3]);
    ue_js(jz ? &*jz : nullptr, tn ? &*tn : nullptr, gt ? &*gt : nullptr, xs ? &*xs : nullptr, column);
}

void w_zl_fcwh_pllr::ue_js(const Decimal *jz, const Decimal *tn, const Decimal *gt, const Decimal *xs, const QString &as_zd)
{
    const auto opt = [](const Decimal *d) { return d ? std::optional<Decimal>(*d) : std::nullopt; };
    const RoomAreas a = deriveAreas({opt(jz), opt(tn), opt(gt), opt(xs)}, as_zd);
    QVariant values[4];
    int columns[4];
    const std::optional<Decimal> derived[] = {a.gross, a.inner, a.shared, a.coefficient};
    for (int i = 0; i < 4; ++i) {
        values[i] = derived[i] ? QVariant::fromValue(*derived[i]) : QVariant();
        columns[i] = dw_1->dataStore()->columnNumber(kAreas[i]);
    }
    for (int r = 1; r <= dw_1->rowCount(); ++r)
        for (int i = 0; i < 4; ++i)
            dw_1->setItem(r, columns[i], values[i]);
}

bool w_zl_fcwh_pllr::save(bool tell)
{
    dw_1->acceptText();
    const Hourglass wait;
    // Any saved row whose area changed has its fees computed again, not row 1 alone.
    bool areasChanged = false;
    for (int r = 1; r <= dw_1->rowCount() && !areasChanged; ++r)
        for (const QString &c : kFeeAreas)
            if (dw_1->getItemStatus(r, c) == dw::ItemStatus::DataModified)
                areasChanged = true;
    const BoundCondition rooms = roomRangeCondition(is_range, sqlca().dbms());
    Transaction &t = sqlca();
    bool typeGone = false;
    enum class Step { Rooms, Facilities, Fees } failed = Step::Rooms;
    // The property types the rows are given, held against their delete.
    const QStringList types = parentsWritten(*dw_1->dataStore(), QStringLiteral("fds_wylx"));
    m_saving = true;
    const int rc = saveRetrying(t, [&] {
        failed = Step::Rooms;
        const Parent held = holdEach(t, QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm"), types);
        typeGone = held == Parent::Gone;
        if (held != Parent::Live)
            return false;
        if (dw_1->update(true, false) != 1)
            return false;
        failed = Step::Facilities;
        if (il_fssl >= 1 && !writeFacilities())
            return false;
        failed = Step::Fees;
        return !areasChanged || f_gsjs_pending(rooms.sql, rooms.values, FailedCharge::Refuse) == 1;
    });
    m_saving = false;
    if (rc != 0) {
        const QString why = t.SQLErrText;
        if (typeGone) {
            ui::messageBox(gs_ts, QStringLiteral("该物业类型已被其他操作员删除（或修改），不能保存！"), ui::Icon::StopSign);
        } else if (failed == Step::Facilities) {
            ui::beep();
            ui::messageBox(gs_ts, QStringLiteral("由于以下原因，不能保存附设信息!\r\n") + why, ui::Icon::StopSign);
        } else if (failed == Step::Fees) {
            ui::messageBox(gs_ts, QStringLiteral("房间的费用不能重新计算，没有保存任何修改！"), ui::Icon::StopSign);
        } else {
            ui::tellDatabaseError(QStringLiteral("保存房间资料失败，没有保存任何修改！"), why, QString(), gs_ts);
        }
        return false;
    }
    dw_1->dataStore()->resetUpdate();
    // The close's Yes closes the window: its outcome is told by nothing more.
    if (tell)
        ui::messageBox(gs_ts, QStringLiteral("保存成功!"), ui::Icon::Information);
    return true;
}

bool w_zl_fcwh_pllr::writeFacilities()
{
    Transaction &t = sqlca();
    // The type's flag of every room of the range in one read; a room the range no longer holds
    // is asked alone.
    const QString flagOf = QStringLiteral("select f.fds_fcbm, coalesce(w.fdb_fdgm, 0) from tb_zl_fczlb f "
                                          "join tb_zl_wylxb w on trim(w.fds_lxbm) = trim(f.fds_wylx) where ");
    const BoundCondition inRange = roomRangeCondition(is_range, t.dbms(), QStringLiteral("f.fds_fcbm"));
    QHash<QString, bool> keepsOwn;
    {
        auto c = t.open(flagOf + inRange.sql, inRange.values);
        int rc;
        while ((rc = c->fetch()) == 0) {
            const QString room = c->value(0).toString().trimmed();
            if (!keepsOwn.contains(room))
                keepsOwn.insert(room, c->value(1).toInt() == 1);
        }
        if (rc == -1)
            return false;
    }
    // The lines' own values, made once for every room; the codes are the room's.
    QVector<QVariantList> lines;
    for (int i = 1; i <= il_fssl && i < is_fsxx.size(); ++i) {
        const gs_fsxx &line = is_fsxx[i];
        lines.append({QVariant(), QVariant(), line.as_mc, QVariant::fromValue(line.ad_mj), QVariant::fromValue(line.ad_dj),
                      QVariant::fromValue(line.ad_zj), gs_ywdbm});
    }
    for (int row = 1; row <= dw_1->rowCount(); ++row) {
        const QString room = dw_1->getItemString(row, QStringLiteral("fds_fcbm")).trimmed();
        bool keeps = false;
        if (const auto known = keepsOwn.constFind(room); known != keepsOwn.cend()) {
            keeps = *known;
        } else {
            QVariantList flag;
            const int rc = t.selectInto(flagOf + QStringLiteral("f.fds_fcbm = ?"), {room}, flag);
            if (rc == -1)
                return false;
            keeps = rc == 0 && flag.value(1).toInt() == 1;
        }
        if (keeps)
            continue;
        // A range of the key, so that each room's delete reads its own facilities and not the table.
        if (t.execute(QStringLiteral("delete from tb_zl_fsssb where fds_fsbm >= ? and fds_fsbm <= ? and substr(fds_fsbm, 1, 12) = ?"),
                      {room, room + QStringLiteral("999999"), room})
            != 0)
            return false;
        for (int i = 0; i < lines.size(); ++i) {
            QVariantList values = lines[i];
            values[0] = room + is_fsxx[i + 1].as_xh;
            values[1] = room;
            if (t.execute(QStringLiteral("insert into tb_zl_fsssb (fds_fsbm, fds_fcbm, fds_ssmc, fdn_ssmj, fdn_ssdj, "
                                         "fdn_sszj, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?)"),
                          values)
                != 0)
                return false;
        }
    }
    return true;
}

VQ_REGISTER_WINDOW(w_zl_fcwh_pllr);

} // namespace vq
