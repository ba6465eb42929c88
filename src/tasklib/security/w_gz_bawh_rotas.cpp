// The rota page: a rota is one post's shifts over a date range, a guard on each, rotating by its
// cycle; the generator writes its roster, a row per guard and day.
#include "tasklib/security/w_gz_bawh.h"
#include "tasklib/security/w_gz_bawh_shared.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

#include <QHash>

#include <vector>

namespace vq {

namespace bawh {

namespace {

// "fds_pbbm in (?, ...)" over the codes, which are bound; nothing matches an empty list.
QString linesIn(const QStringList &pbbm, QVariantList &args)
{
    QStringList marks;
    for (const QString &code : pbbm) {
        marks << QStringLiteral("?");
        args << code;
    }
    return marks.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("fds_pbbm in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

ParentRow rotaLines(const QStringList &pbbm)
{
    ParentRow lines{QStringLiteral("tb_ba_bapbb"), QString(), {}, false};
    lines.where = linesIn(pbbm, lines.args);
    return lines;
}

long long rosterOf(const QStringList &pbbm)
{
    QVariantList args;
    const QVariant n = sqlca().selectValue(QStringLiteral("select count(*) from tb_ba_pbjgb where ") + linesIn(pbbm, args), args);
    return sqlca().SQLCode == 0 ? whole(n) : -1;
}

} // namespace bawh

using namespace bawh;

namespace {

// A rota is told by its business point and group number together: sites share one database.
const QString kRota = QStringLiteral("fdn_lhts = ? and fds_ywdbm = ?");

QVariantList rotaOf(ui::DwControl *dw, int row)
{
    return {dw->getItem(row, QStringLiteral("fdn_lhts")), dw->getItemString(row, QStringLiteral("fds_ywdbm"))};
}

const QString kRosterQuestion = QStringLiteral("已经生成了排班详情,\r\n删除该记录时排班详情将会一起删除\r\n真的要删除吗?");

} // namespace

void w_gz_bawh::rotaForm()
{
    dw_12->setReadOnly(true);
    dw_6->setReadOnly(true);
    dw_6->raise();
    listHandlers(dw_12, dw_pb, dw_6, [this](int row) { f_setwhere(dw_pb, kRota, rotaOf(dw_12, row)); });
    dw_12->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_12->setRow(a.value(2).toInt());
        return 0;
    });
    savesOnEdit(dw_6);
    dw_6->replace(QStringLiteral("itemerror"), [] { return 1; });
    dw_11->replace(QStringLiteral("itemerror"), [] { return 1; });
    dw_11->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    dw_6->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });

    dw_pb->on(QStringLiteral("ue_ztjc"), [this] { wf_kz(idw_tab, QStringLiteral("fds_pbmc")); });
    dw_cx->on(QStringLiteral("ue_ztjc"), [this] { wf_kz(idw_tab, QStringLiteral("fds_jlbm")); });
    rosterPage();
    dw_pb->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        dw_pb->setReadOnly(true);
        dw_6->setReadOnly(true);
        enable("m_operation_save", false);
        const bool rows = a.value(0).toInt() > 0;
        enable("m_operation_modify", rows);
        enable("m_operation_del", rows);
        if (rows)
            f_setwhere(dw_6, kRota, rotaOf(dw_pb, 1));
    });
    dw_pb->on(QStringLiteral("ue_action_new"), [this] { newRota(); });
    dw_pb->on(QStringLiteral("ue_action_save"), [this] { saveRota(); });
    dw_pb->on(QStringLiteral("ue_action_del"), [this] { deleteRota(); });
    dw_pb->on(QStringLiteral("ue_action_refresh"), [this] {
        if (leaveRecord(dw_pb, dw_6))
            dw_12->retrieve();
    });
    dw_pb->on(QStringLiteral("ue_action_query"), [this] { openQuery(dw_12, dw_pb); });
    dw_pb->on(QStringLiteral("ue_action_openedit"), [this] {
        dw_6->setReadOnly(false);
        lineGuards(true);
    });
    dw_pb->on(QStringLiteral("ue_action_closeedit"), [this] { dw_6->setReadOnly(true); });
    dw_pb->on(QStringLiteral("editchanged"), [this] {
        enable("m_operation_save", true);
        return 0;
    });
    dw_pb->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        enable("m_operation_save", true);
        if (a.value(1).toString() != QLatin1String("fds_zdbm"))
            return 0;
        if (choosePost(a.value(2).toString()))
            return 0;
        say(QStringLiteral("该岗位尚未设置班次,不能排班!"));
        dw_pb->setItem(a.value(0).toInt(), QStringLiteral("fds_zdbm"), QString());
        // Refused as the emptied post: a refusal that kept the typed text would ask again.
        return 2;
    });
    dw_pb->replace(QStringLiteral("itemerror"), [] { return 1; });
}

void w_gz_bawh::lineGuards(bool inService)
{
    dw::DataStore *child = nullptr;
    if (dw_6->dataStore()->getChild(QStringLiteral("fds_zbry"), child) != 1 || !child)
        return;
    child->setTransObject(&sqlca());
    if (inService)
        gf_setwhere(child, QStringLiteral("fdb_scbs = 0"));
    else
        child->retrieve();
}

bool w_gz_bawh::choosePost(const QString &post)
{
    dw::DataStore *lines = dw_6->dataStore();
    dw::DataStore *shifts = nullptr;
    if (lines->getChild(QStringLiteral("fds_bcbm"), shifts) != 1 || !shifts)
        return false;
    shifts->setTransObject(&sqlca());
    gf_setwhere(shifts, QStringLiteral("fds_zdbm = ?"), {post});
    // A saved line the new post drops goes to the delete buffer: the save removes it.
    while (lines->rowCount() > 0)
        lines->deleteRow(lines->rowCount());
    for (int r = 1; r <= shifts->rowCount(); ++r) {
        const int line = lines->insertRow(0);
        lines->setItem(line, QStringLiteral("fds_bcbm"), shifts->getItemString(r, QStringLiteral("fds_bcbm")));
    }
    if (lines->rowCount() == 0)
        return false;
    lineGuards(true);
    return true;
}

void w_gz_bawh::newRota()
{
    if (!leaveRecord(dw_pb, dw_6))
        return;
    dw_pb->reset();
    dw_6->reset();
    reload(dw_pb, "fds_zdbm");
    const int row = dw_pb->insertRow(0);
    dw_pb->scrollToRow(row);
    dw_pb->setRow(row);
    dw_pb->setReadOnly(false);
    dw_6->setReadOnly(false);
    dw_pb->setFocus();
    dw_pb->setColumn(QStringLiteral("fds_pbmc"));
    enable("m_operation_modify", false);
    enable("m_operation_del", false);
}

void w_gz_bawh::saveRota()
{
    dw::DataStore *form = dw_pb->dataStore();
    dw::DataStore *lines = dw_6->dataStore();
    dw_pb->acceptText();
    dw_6->acceptText();
    const int row = dw_pb->getRow();
    if (row < 1)
        return;
    if (!f_check_required(dw_6)) {
        setSaveResult(3);
        return;
    }
    const auto stop = [this, row](const QString &text, const char *column) { stopAt(dw_pb, row, text, QString::fromLatin1(column)); };
    const QDateTime start = form->getItemDateTime(row, QStringLiteral("fdd_qyrq"));
    const QDateTime end = form->getItemDateTime(row, QStringLiteral("fdd_zzrq"));
    if (blank(form->getItem(row, QStringLiteral("fds_zdbm"))))
        return stop(QStringLiteral("请选择岗位!"), "fds_zdbm");
    if (noDate(start))
        return stop(QStringLiteral("请输入启用日期!"), "fdd_qyrq");
    if (noDate(end))
        return stop(QStringLiteral("请输入终止日期!"), "fdd_zzrq");
    if (end.date().toString(Qt::ISODate) < start.date().toString(Qt::ISODate))
        return stop(QStringLiteral("终止日期不能小于起始日期!"), "fdd_zzrq");
    const QVariant cycle = form->getItem(row, QStringLiteral("fdn_lhzq"));
    if (cycle.isNull() || whole(cycle) < 1)
        return stop(QStringLiteral("请输入轮换周期!"), "fdn_lhzq");
    for (int r = 1; r <= lines->rowCount(); ++r) {
        if (lines->getItemString(r, QStringLiteral("fds_zbry")).isEmpty()) {
            stopAt(dw_6, r, QStringLiteral("请输入值班人员!"), QStringLiteral("fds_zbry"));
            return;
        }
    }
    // Lines another post dropped leave with their roster rows; having any, the operator is asked,
    // here and again after the rollback when the save finds a roster generated meanwhile.
    QStringList dropped;
    for (int r = 1; r <= lines->deletedCount(); ++r)
        dropped << lines->getItemString(r, QStringLiteral("fds_pbbm"), dw::Buffer::Delete, true);
    bool asked = false;
    if (!dropped.isEmpty() && rosterOf(dropped) > 0) {
        if (ui::messageBox(gs_ts, kRosterQuestion, ui::Icon::Question, ui::Buttons::YesNo, 2) != 1) {
            setSaveResult(3);
            return;
        }
        asked = true;
    }
    const bool isNew = form->getItemStatus(row, 0) == dw::ItemStatus::NewModified;
    QList<int> added;
    for (int r = 1; r <= lines->rowCount(); ++r)
        if (lines->getItemStatus(r, 0) == dw::ItemStatus::NewModified || lines->getItemStatus(r, 0) == dw::ItemStatus::New)
            added << r;
    CodesUsedUp usedUp;
    bool unasked = false;
    auto save = [&]() -> bool {
        unasked = false;
        // The dropped lines locked before their roster is counted: a generation writing under them
        // now meets the lock.
        if (!dropped.isEmpty()) {
            if (lockParent(sqlca(), rotaLines(dropped)) == Parent::Failed)
                return false;
            const long long roster = rosterOf(dropped);
            if (roster < 0)
                return false;
            if (roster > 0 && !asked) {
                unasked = true;
                return false;
            }
        }
        QVariant group = form->getItem(row, QStringLiteral("fdn_lhts"));
        if (isNew) {
            const QVariant high = sqlca().selectValue(QStringLiteral("select max(fdn_lhts) from tb_ba_bapbb where fds_ywdbm = ?"), {gs_ywdbm});
            if (sqlca().SQLCode < 0)
                return false;
            group = high.isNull() ? 1 : whole(high) + 1;
            form->setItem(row, QStringLiteral("fdn_lhts"), group);
            form->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        }
        const QString prefix = added.isEmpty() ? QString() : todayPrefix();
        if (!numberRows(lines, added, QStringLiteral("fds_pbbm"),
                        prefixedSequence(QStringLiteral("tb_ba_bapbb"), QStringLiteral("fds_pbbm"), prefix, 3, kUsedUp), usedUp))
            return false;
        for (const QString &code : dropped) {
            if (sqlca().execute(QStringLiteral("delete from tb_ba_pbjgb where fds_pbbm = ?"), {code}) != 0)
                return false;
        }
        for (int r = 1; r <= lines->rowCount(); ++r)
            for (const char *c : {"fds_pbmc", "fds_zdbm", "fdd_qyrq", "fdd_zzrq", "fdn_lhzq"})
                lines->setItem(r, QString::fromLatin1(c), form->getItem(row, QString::fromLatin1(c)));
        // Another site's rota edited here stays that site's: its new lines take its business point.
        const QString point = form->getItemString(row, QStringLiteral("fds_ywdbm"));
        for (int r : added) {
            lines->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
            lines->setItem(r, QStringLiteral("fds_ywdbm"), point.isEmpty() ? gs_ywdbm : point);
            lines->setItem(r, QStringLiteral("fdn_lhts"), group);
        }
        return lines->update(true, false) == 1;
    };
    while (!storeRetrying(save, usedUp, QStringLiteral("保存数据失败"), &unasked)) {
        if (!unasked)
            return;
        if (ui::messageBox(gs_ts, kRosterQuestion, ui::Icon::Question, ui::Buttons::YesNo, 2) != 1) {
            setSaveResult(3);
            return;
        }
        asked = true;
    }
    lines->resetUpdate();
    form->resetUpdate();
    dw::DataStore *list = dw_12->dataStore();
    if (isNew) {
        form->rowsCopy(row, row, dw::Buffer::Primary, list, list->rowCount() + 1, dw::Buffer::Primary);
        list->resetUpdate();
        dw_12->setRow(list->rowCount());
        dw_12->scrollToRow(list->rowCount());
        reload(dw_12, "fds_zdbm");
    } else {
        replaceListRow(dw_12, form, row);
        list->resetUpdate();
    }
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    enable("m_operation_save", false);
    setModify(false);
    dw_6->setReadOnly(true);
    dw_pb->setReadOnly(true);
    lineGuards(false);
}

void w_gz_bawh::deleteRota()
{
    dw::DataStore *form = dw_pb->dataStore();
    const int row = dw_pb->getRow();
    if (row < 1)
        return;
    const QVariantList rota = rotaOf(dw_pb, row);
    const QStringList key = {dw_pb->getItemString(row, QStringLiteral("fdn_lhts")), dw_pb->getItemString(row, QStringLiteral("fds_ywdbm"))};
    const bool stored = !isNewRow(form, row);
    const QString roster = QStringLiteral("tb_ba_pbjgb where fds_pbbm in (select fds_pbbm from tb_ba_bapbb where ") + kRota + QLatin1Char(')');
    const auto rosterRows = [&]() -> long long {
        const QVariant n = sqlca().selectValue(QStringLiteral("select count(*) from ") + roster, rota);
        return sqlca().SQLCode == 0 ? whole(n) : -1;
    };
    bool withRoster = stored && rosterRows() > 0;
    if (ui::messageBox(gs_ts, withRoster ? kRosterQuestion : QStringLiteral("真的要删除吗?"), ui::Icon::Question,
                       ui::Buttons::YesNo, 2) != 1)
        return;
    while (stored) {
        // Counted again where the delete writes, the rota's lines locked first: a roster generated
        // meanwhile, or being generated now, is not taken unasked.
        bool unasked = false;
        const int rc = saveRetrying(sqlca(), [&]() -> bool {
            unasked = false;
            if (lockParent(sqlca(), ParentRow{QStringLiteral("tb_ba_bapbb"), kRota, rota, false}) == Parent::Failed)
                return false;
            const long long made = rosterRows();
            if (made < 0)
                return false;
            if (made > 0 && !withRoster) {
                unasked = true;
                return false;
            }
            return sqlca().execute(QStringLiteral("delete from ") + roster, rota) == 0
                   && sqlca().execute(QStringLiteral("delete from tb_ba_bapbb where ") + kRota, rota) == 0;
        });
        if (rc == 0)
            break;
        if (!unasked) {
            say(QStringLiteral("删除失败"));
            return;
        }
        if (ui::messageBox(gs_ts, kRosterQuestion, ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
            return;
        withRoster = true;
    }
    dw_pb->reset();
    dw_6->reset();
    int at = 0;
    if (stored)
        for (int r = 1; r <= dw_12->rowCount() && at == 0; ++r)
            if (dw_12->getItemString(r, QStringLiteral("fdn_lhts")) == key.value(0)
                && dw_12->getItemString(r, QStringLiteral("fds_ywdbm")) == key.value(1))
                at = r;
    if (at > 0)
        dw_12->dataStore()->rowsDiscard(at, at, dw::Buffer::Primary);
    if (dw_12->rowCount() == 0) {
        dw_pb->insertRow(0);
    } else {
        dw_12->setRow(1);
        dw_12->trigger(QStringLiteral("rowfocuschanged"), {1});
    }
    ui::beep();
}

// The roster of the rota shown, one row per guard and day, replacing the rota's earlier roster.
void w_gz_bawh::generateRoster()
{
    ui::DwControl *header = idw_tab;
    if (!header || header->getRow() < 1 || dw_6->getRow() < 1)
        return;
    if (header->modifiedCount() != 0 || dw_6->modifiedCount() != 0) {
        say(QStringLiteral("请先保存数据!"));
        return;
    }
    const QString rota = dw_6->getItemString(1, QStringLiteral("fds_pbbm"));
    if (rota.isEmpty())
        return;
    const int hrow = header->getRow();
    const QDate start = header->dataStore()->getItemDateTime(hrow, QStringLiteral("fdd_qyrq")).date();
    const QDate end = header->dataStore()->getItemDateTime(hrow, QStringLiteral("fdd_zzrq")).date();
    const long long days = start.isValid() && end.isValid() ? start.daysTo(end) + 1 : 0;
    if (days <= 0)
        return;
    const long long cycle = whole(header->dataStore()->getItem(hrow, QStringLiteral("fdn_lhzq")));
    dw::DataStore *lines = dw_6->dataStore();
    const int n = lines->rowCount();
    const QString post = lines->getItemString(1, QStringLiteral("fds_zdbm"));

    // Each shift's times are read once per run; a shift gone or without times stops it unwritten.
    struct Times { QTime from, to; };
    QHash<QString, Times> times;
    for (int r = 1; r <= n; ++r) {
        const QString shift = lines->getItemString(r, QStringLiteral("fds_bcbm"));
        if (times.contains(shift))
            continue;
        QVariantList out;
        const int rc = sqlca().selectInto(QStringLiteral("select fdd_kssj, fdd_jssj from tb_ba_bcwhb where fds_bcbm = ?"), {shift}, out);
        const QDateTime from = out.value(0).toDateTime();
        const QDateTime to = out.value(1).toDateTime();
        if (rc != 0 || !from.isValid() || !to.isValid()) {
            say(QStringLiteral("班次不存在，不能生成排班表！"));
            return;
        }
        // Only hours and minutes count.
        times.insert(shift, {QTime(from.time().hour(), from.time().minute()), QTime(to.time().hour(), to.time().minute())});
    }

    dw_11->setDataObject(QStringLiteral("d_ba_pbjgb"));
    dw_11->setTransObject(&sqlca());
    dw_11->reset();
    dw::DataStore *buffer = dw_11->dataStore();
    dw_11->setRedraw(false);
    // Each rota row's shift and guard, read once rather than once per day.
    std::vector<QString> shifts;
    std::vector<QVariant> guards;
    for (int r = 1; r <= n; ++r) {
        shifts.push_back(lines->getItemString(r, QStringLiteral("fds_bcbm")));
        guards.push_back(lines->getItem(r, QStringLiteral("fds_zbry")));
    }
    const auto col = [buffer](const char *name) { return buffer->columnNumber(QString::fromLatin1(name)); };
    const int cPbbm = col("fds_pbbm"), cZdbm = col("fds_zdbm"), cBcbm = col("fds_bcbm"), cZbry = col("fds_zbry"),
              cYwdbm = col("fds_ywdbm"), cCzybm = col("fds_czybm"), cDbrq = col("fdd_dbrq"), cKssj = col("fdd_kssj"),
              cJssj = col("fdd_jssj");
    int k = 1;
    long long c = 0;
    QDate day = start;
    for (long long i = 1; i <= days; ++i, day = day.addDays(1)) {
        ++c;
        for (int j = 1; j <= n; ++j) {
            int r = j + k - 1;
            if (r > n)
                r -= n;
            const QString &shift = shifts[size_t(r - 1)];
            const Times t = times.value(shift);
            const int row = buffer->insertRow(0);
            buffer->setItem(row, cPbbm, rota);
            buffer->setItem(row, cZdbm, post);
            buffer->setItem(row, cBcbm, shift);
            buffer->setItem(row, cZbry, guards[size_t(j - 1)]);
            buffer->setItem(row, cYwdbm, gs_ywdbm);
            buffer->setItem(row, cCzybm, gs_czybm);
            // An end not after the start (a 24-hour shift too) falls on the next day.
            const QDate last = t.from >= t.to ? day.addDays(1) : day;
            buffer->setItem(row, cDbrq, QDateTime(day, QTime(0, 0)));
            buffer->setItem(row, cKssj, QDateTime(day, t.from));
            buffer->setItem(row, cJssj, QDateTime(last, t.to));
        }
        if (c >= cycle) {
            ++k;
            c = 0;
            if (k > n)
                k = 1;
        }
    }
    dw_11->setRedraw(true);

    // The codes are drawn inside the transaction, before the earlier roster goes, so that freed
    // codes are not used again and two workstations generating at once take distinct ones.
    QList<int> all;
    for (int r = 1; r <= buffer->rowCount(); ++r)
        all << r;
    // Every line the roster is made from, held while it is written: a line dropped or deleted
    // meanwhile refuses the run, and a save dropping one waits for it.
    QStringList made;
    for (int r = 1; r <= n; ++r)
        made << lines->getItemString(r, QStringLiteral("fds_pbbm"));
    CodesUsedUp usedUp;
    bool deleted = false;
    bool gone = false;
    auto save = [&]() -> bool {
        deleted = false;
        const long long live = holdParents(sqlca(), rotaLines(made));
        gone = live >= 0 && live < made.size();
        if (live < made.size())
            return false;
        // Without the server's date there is no prefix to number under.
        if (!numberRows(buffer, all, QStringLiteral("fds_jlbm"),
                        prefixedSequence(QStringLiteral("tb_ba_pbjgb"), QStringLiteral("fds_jlbm"), todayPrefix(), 6, kUsedUp), usedUp))
            return false;
        if (sqlca().execute(QStringLiteral("delete from tb_ba_pbjgb where fds_pbbm = ?"), {rota}) != 0)
            return false;
        deleted = true;
        return buffer->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc != 0) {
        if (gone)
            say(QStringLiteral("该排班已被其他操作员删除（或修改），不能生成排班表！"));
        else if (!usedUp.tell())
            say(failure(deleted ? QStringLiteral("保存数据失败1") : QStringLiteral("保存数据失败")));
        return;
    }
    buffer->resetUpdate();
    ui::beep();
}

} // namespace vq
