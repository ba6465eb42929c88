// The record pages: page 1's guard files, inspections and training, and pages 3 to 7 (patrols,
// visitors, handovers, cases, major events), each a form with its list in one editing cycle.
#include "tasklib/security/w_gz_bawh.h"
#include "tasklib/security/w_gz_bawh_shared.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/begin_trans.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "syslib/settings/gstru_cs.h"

#include <QLineEdit>

namespace vq {

using namespace bawh;

namespace {

const QString kGuards = QStringLiteral("ccc00000");

} // namespace

w_gz_bawh::RecordForm &w_gz_bawh::describe(RecordForm &f, uo_datawindow *form, uo_datawindow *list, const char *table,
                                            const char *key, const char *firstColumn)
{
    f.form = form;
    f.list = list;
    f.table = QString::fromLatin1(table);
    f.key = QString::fromLatin1(key);
    f.firstColumn = QString::fromLatin1(firstColumn);
    return f;
}

void w_gz_bawh::recordHandlers(RecordForm &f)
{
    uo_datawindow *form = f.form;
    form->setReadOnly(true);
    if (!f.recordPage)
        form->on(QStringLiteral("ue_ztjc"), [this, &f] { wf_kz(idw_tab, f.key); });
    else if (f.selectsEntered)
        form->on(QStringLiteral("itemfocuschanged"), [form] {
            if (auto *line = qobject_cast<QLineEdit *>(form->editor()))
                line->setSelection(0, 100);
            return 0;
        });
    form->on(QStringLiteral("ue_action_new"), [this, &f] { newRecord(f); });
    form->on(QStringLiteral("ue_action_save"), [this, &f] { saveRecord(f); });
    form->on(QStringLiteral("ue_action_del"), [this, &f] { deleteRecord(f); });
    form->on(QStringLiteral("ue_action_refresh"), [this, &f] { refreshRecords(f); });
    form->on(QStringLiteral("ue_action_query"), [this, &f] { openQuery(f.list, f.form); });
    editHandlers(form, f.itemError);
    listHandlers(f.list, form, f.lines, [&f](int row) {
        f_setwhere(f.form, f.key + QStringLiteral(" = ?"), {f.list->getItemString(row, f.key)});
    });
}

void w_gz_bawh::refreshRecords(RecordForm &f)
{
    if (!leaveRecord(f.form, f.lines))
        return;
    // Row 1 read back shows its record; with none the form is left blank, not with what was dropped.
    if (f.list->retrieve() < 1)
        blankRecord(f);
}

void w_gz_bawh::blankRecord(RecordForm &f)
{
    f.form->reset();
    if (f.lines)
        f.lines->reset();
    f.form->insertRow(0);
    f.form->setReadOnly(true);
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        enable(n, false);
}

void w_gz_bawh::newRecord(RecordForm &f)
{
    uo_datawindow *form = f.form;
    if (f.mayStart && !f.mayStart())
        return;
    if (!leaveRecord(form, f.lines))
        return;
    form->reset();
    if (f.lines)
        f.lines->reset();
    const int row = form->insertRow(0);
    form->scrollToRow(row);
    form->setRow(row);
    form->setReadOnly(false);
    form->setFocus();
    form->setColumn(f.firstColumn);
    if (f.started)
        f.started(row);
    enable("m_operation_modify", false);
    enable("m_operation_del", false);
}

void w_gz_bawh::saveRecord(RecordForm &f)
{
    uo_datawindow *form = f.form;
    dw::DataStore *ds = form->dataStore();
    form->acceptText();
    const int row = form->getRow();
    if (row < 1)
        return;
    if (!f_check_required(form)) {
        setSaveResult(3);
        return;
    }
    if (!checkRequired(form, row, f.required) || (f.checks && !f.checks(row)))
        return;
    const bool isNew = ds->getItemStatus(row, 0) == dw::ItemStatus::NewModified;
    if (isNew) {
        ds->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    }
    CodesUsedUp usedUp;
    auto save = [&]() -> bool {
        if (isNew) {
            // A dated prefix without the server's date has nothing to number under.
            const QString prefix = f.prefix(row);
            if (prefix.isNull())
                return false;
            const QString code = nextCode(sqlca(), prefixedSequence(f.table, f.key, prefix, f.width, kUsedUp), usedUp);
            if (code.isNull())
                return false;
            ds->setItem(row, f.key, code);
        }
        return ds->update(true, false) == 1;
    };
    if (!storeRetrying(save, usedUp, QStringLiteral("保存数据失败"))) {
        if (isNew)
            ds->setItem(row, f.key, QVariant());
        return;
    }
    ds->resetUpdate();
    form->setReadOnly(true);
    dw::DataStore *list = f.list->dataStore();
    if (isNew) {
        ds->rowsCopy(row, row, dw::Buffer::Primary, list, list->rowCount() + 1, dw::Buffer::Primary);
        list->resetUpdate();
        // Made current, the row reads the record back into the form through the list's row change.
        if (f.followsSaved)
            f.list->setRow(list->rowCount());
        f.list->scrollToRow(list->rowCount());
    } else if (f.list->getRow() > 0) {
        f.list->reselectRow(f.list->getRow());
    }
    if (f.saved)
        f.saved(isNew);
    showSaved(form);
}

void w_gz_bawh::deleteRecord(RecordForm &f)
{
    uo_datawindow *form = f.form;
    dw::DataStore *ds = form->dataStore();
    const int row = form->getRow();
    if (row < 1)
        return;
    const QString code = ds->getItemString(row, f.key);
    const bool stored = !isNewRow(ds, row);
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    if (stored) {
        // The table and key column are the program's own names.
        begin_trans();
        if (f.markLeft)
            sqlca().execute(QStringLiteral("update %1 set fdb_scbs = 1 where %2 = ?").arg(f.table, f.key), {code});
        else
            sqlca().execute(QStringLiteral("delete from %1 where %2 = ?").arg(f.table, f.key), {code});
        // Marking a guard left that no longer exists fails too.
        const bool done = sqlca().SQLCode == 0 && (!f.markLeft || sqlca().SQLNRows > 0);
        if (done)
            commit_trans();
        if (!done || sqlca().SQLCode != 0) {
            rollback_trans();
            say(QStringLiteral("删除失败"));
            return;
        }
    }
    ds->deleteRow(row);
    ds->resetUpdate();
    if (f.removed)
        f.removed();
    int at = 0;
    if (stored)
        for (int r = 1; r <= f.list->rowCount() && at == 0; ++r)
            if (f.list->getItemString(r, f.key) == code)
                at = r;
    if (at > 0)
        f.list->dataStore()->rowsDiscard(at, at, dw::Buffer::Primary);
    // The form never stays without a row, whether the list held the record or not: the list's first
    // record, or a blank one.
    if (f.list->rowCount() == 0) {
        blankRecord(f);
    } else {
        f.list->setRow(1);
        f.list->trigger(QStringLiteral("rowfocuschanged"), {1});
    }
    if (at > 0 || f.beepUnlisted)
        ui::beep();
}

void w_gz_bawh::openDictionary(uo_datawindow *form, const QString &type, const QString &column, bool withChild)
{
    gstru_cs parm;
    parm.s[1] = type;
    parm.s[3] = column;
    parm.dw[1] = form;
    if (withChild) {
        dw::DataStore *child = nullptr;
        form->dataStore()->getChild(column, child);
        if (child)
            child->setTransObject(&sqlca());
        parm.dwc[1] = child;
    }
    ui::openWindow(QStringLiteral("w_zl_zdjswh"), QVariant::fromValue(parm), this);
}

void w_gz_bawh::guardForm()
{
    RecordForm &f = describe(m_guard, dw_1, dw_2, "tb_bg_ygdab", "fds_ygbm", "fds_bmbm");
    f.markLeft = true;
    f.started = [this](int row) {
        reload(dw_1, "fds_bmbm");
        // The entries' names, so that a code chosen in the dictionary editor shows by name.
        for (const char *c : {"fds_jg", "fds_zzmm", "fds_whcd", "fds_zjbm"})
            reload(dw_1, c);
        dw_1->setItem(row, QStringLiteral("fds_bmbm"), kGuards);
    };
    f.required = {{"fds_bmbm", "请选择部门"}, {"fds_ygxm", "请输入保安姓名"}, {"fdd_rgsrq", "请输入上岗日期", true}};
    f.prefix = [](int) { return gs_ywdbm; };
    f.width = 5;
    f.saved = [this](bool isNew) {
        if (isNew)
            reload(dw_2, "fds_bmbm");
    };
    recordHandlers(f);
    dw_1->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        if (a.value(0).toInt() < 1)
            return 0;
        const QString button = a.value(2).toString();
        struct Entry { const char *button; const char *type; };
        for (const Entry &e : {Entry{"b_fds_jg", "017"}, Entry{"b_fds_zzmm", "019"}, Entry{"b_fds_whcd", "008"},
                               Entry{"b_fds_zjbm", "016"}})
            if (button.compare(QLatin1String(e.button), Qt::CaseInsensitive) == 0)
                openDictionary(dw_1, QString::fromLatin1(e.type), button.mid(2).toLower(), true);
        return 0;
    });
}

void w_gz_bawh::inspectionForm()
{
    RecordForm &f = describe(m_inspection, dw_jc, dw_3, "tb_ba_gzjcb", "fds_jcbm", "fds_ddmc");
    f.itemError = 1;
    f.started = [this](int row) {
        reload(dw_jc, "fds_ygbm", QStringLiteral("fdb_scbs = 0"));
        reload(dw_jc, "fds_zdbm", QStringLiteral("fdb_scbs = 0"));
        dw_jc->setItem(row, QStringLiteral("fdd_jcrq"), f_getsysdate());
    };
    f.required = {{"fds_zdbm", "请选择检查岗位"}, {"fds_ygbm", "请选择受检人"}, {"fdd_jcrq", "请输入检查日期", true}};
    f.prefix = [](int) { return todayPrefix(); };
    f.width = 2;
    f.saved = [this](bool) {
        reload(dw_jc, "fds_ygbm");
        reload(dw_jc, "fds_zdbm");
    };
    recordHandlers(f);
    dw_jc->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        if (a.value(2).toString().compare(QLatin1String("b_fds_zdbm"), Qt::CaseInsensitive) == 0)
            openDictionary(dw_jc, QStringLiteral("040"), QStringLiteral("fds_zdbm"), false);
        return 0;
    });
}

void w_gz_bawh::trainingForm()
{
    RecordForm &f = describe(m_training, dw_kh, dw_4, "tb_ba_xlkhb", "fds_khbm", "fds_ygbm");
    f.beepUnlisted = false;
    f.started = [this](int) { reload(dw_kh, "fds_ygbm", QStringLiteral("fdb_scbs = 0")); };
    f.required = {{"fds_ygbm", "请输入保安名称"}, {"fds_khnr", "请输入考核内容"}};
    // Numbered per guard.
    f.prefix = [this](int row) { return dw_kh->getItemString(row, QStringLiteral("fds_ygbm")); };
    f.saved = [this](bool isNew) {
        if (isNew)
            reload(dw_4, "fds_ygbm");
        reload(dw_kh, "fds_ygbm");
    };
    recordHandlers(f);
}

// ---- pages 4 to 7 -------------------------------------------------------------------------------

void w_gz_bawh::eventForm()
{
    RecordForm &f = describe(m_event, dw_sj, dw_10, "tb_ba_zdsjjlb", "fds_djbm", "fds_djbh");
    f.recordPage = true;
    // The list's current row stays where it was; the form goes on showing the saved record.
    f.followsSaved = false;
    f.started = [this](int row) {
        dw_sj->setItem(row, QStringLiteral("fdd_djsj"), f_getsysdate());
        dw_sj->setItem(row, QStringLiteral("fdd_fssj"), get_datetime());
    };
    f.prefix = [](int) { return gs_ywdbm; };
    recordHandlers(f);
}

// ---- patrols: one patrol is the checklist's rows, the form their shared header -------------------

void w_gz_bawh::patrolPage()
{
    RecordForm &f = describe(m_patrol, dw_xl, dw_5, "tb_ba_baxlb", "fds_xh", "fds_zdbm");
    f.recordPage = true;
    f.itemError = 1;
    f.lines = dw_xm;
    f.required = {{"fds_zdbm", "请选择岗位!"}, {"fds_bcbm", "请选择班次!"}, {"fds_zbry", "请选择值班人员!"},
                  {"fdd_dbsj", "请输入当班时间!", true}, {"fdd_xlsj", "请输入巡逻时间!", true}};
    // A patrol's checklist is the live patrol items.
    f.mayStart = [] {
        if (whole(sqlca().selectValue(QStringLiteral("select count(fds_zdbm) from tb_gy_xtzdwh where fds_bm = '041' and fdb_scbs = 0"))) != 0)
            return true;
        say(QStringLiteral("请先维护巡逻项目"));
        return false;
    };
    f.started = [this](int row) {
        dw_xm->setReadOnly(false);
        // The items as they read now; later changes to the dictionary reach the next patrol.
        auto items = sqlca().open(QStringLiteral("select fds_sjmc from tb_gy_xtzdwh where fds_bm = '041' and fdb_scbs = 0 order by fds_zdbm"));
        while (items->fetch() == 0) {
            const int line = dw_xm->insertRow(0);
            dw_xm->setItem(line, QStringLiteral("fds_xcxm"), items->value(0));
        }
        items.reset();
        reload(dw_xl, "fds_zbry", QStringLiteral("fdb_scbs = 0"));
        dw_xl->setItem(row, QStringLiteral("fdd_dbsj"), f_getsysdate());
        dw_xl->setItem(row, QStringLiteral("fdd_xlsj"), get_datetime());
    };
    f.removed = [this] { dw_xm->reset(); };
    recordHandlers(f);
    dw_xl->replace(QStringLiteral("ue_action_save"), [this] { savePatrol(); });
    dw_xl->on(QStringLiteral("retrieveend"), [this] { dw_xm->setReadOnly(true); });
    dw_xl->on(QStringLiteral("ue_action_openedit"), [this] { dw_xm->setReadOnly(false); });
    dw_xl->on(QStringLiteral("ue_action_closeedit"), [this] { dw_xm->setReadOnly(true); });
    // A post is taken only with shifts of its own, which the shift's list then offers.
    dw_xl->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        if (a.value(1).toString() != QLatin1String("fds_zdbm"))
            return 0;
        if (reload(dw_xl, "fds_bcbm", QStringLiteral("fds_zdbm = ?"), {a.value(2).toString()}) != 0)
            return 0;
        say(QStringLiteral("该岗位尚未设置班次!"));
        dw_xl->setItem(a.value(0).toInt(), QStringLiteral("fds_zdbm"), QString());
        // Refused as the emptied post: a refusal that kept the typed text would ask again.
        return 2;
    });
    dw_5->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row > 0)
            f_setwhere(dw_xm, QStringLiteral("fds_xh = ?"), {dw_5->getItemString(row, QStringLiteral("fds_xh"))});
    });
    for (uo_datawindow *grid : {dw_5, dw_xm})
        grid->on(QStringLiteral("clicked"), [grid](const QVariantList &a) {
            const int row = a.value(2).toInt();
            if (row == 0)
                return 0;
            grid->setRow(row);
            return 1;
        });
    savesOnEdit(dw_xm);
    dw_xm->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    cb_2->on(QStringLiteral("clicked"), [this] { openDictionary(dw_xm, QStringLiteral("041"), QStringLiteral("fds_xcxm"), false); });
}

void w_gz_bawh::savePatrol()
{
    dw_xl->acceptText();
    dw_xm->acceptText();
    if (dw_xl->modifiedCount() == 0 && dw_xm->modifiedCount() == 0)
        return;
    const int row = dw_xl->getRow();
    if (row < 1)
        return;
    if (!checkRequired(dw_xl, row, m_patrol.required))
        return;
    dw::DataStore *header = dw_xl->dataStore();
    dw::DataStore *lines = dw_xm->dataStore();
    const dw::ItemStatus status = header->getItemStatus(row, 0);
    const bool isNew = status == dw::ItemStatus::NewModified;
    const bool changed = isNew || status == dw::ItemStatus::DataModified;
    if (changed) {
        for (int i = 1; i <= lines->rowCount(); ++i) {
            lines->setItem(i, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            lines->setItem(i, QStringLiteral("fds_czybm"), gs_czybm);
            for (const char *c : {"fds_zdbm", "fds_bcbm", "fdd_dbsj", "fdd_xlsj", "fds_zbry"}) {
                const QString column = QString::fromLatin1(c);
                lines->setItem(i, column, header->getItem(row, column));
            }
        }
    }
    CodesUsedUp usedUp;
    auto save = [&]() -> bool {
        if (isNew) {
            const QString day = todayPrefix();
            if (day.isNull())
                return false;
            const QString number = nextCode(
                sqlca(), prefixedSequence(QStringLiteral("tb_ba_baxlb"), QStringLiteral("fds_xh"), gs_ywdbm, 3, kUsedUp), usedUp);
            if (number.isNull())
                return false;
            const QStringList codes = next_codes(
                sqlca(), prefixedSequence(QStringLiteral("tb_ba_baxlb"), QStringLiteral("fds_xlbm"), day, 2, kUsedUp),
                lines->rowCount(), usedUp);
            if (codes.size() != lines->rowCount())
                return false;
            header->setItem(row, QStringLiteral("fds_xh"), number);
            for (int i = 1; i <= lines->rowCount(); ++i) {
                lines->setItem(i, QStringLiteral("fds_xh"), number);
                lines->setItem(i, QStringLiteral("fds_xlbm"), codes.at(i - 1));
            }
        }
        return lines->update(true, false) == 1;
    };
    if (!storeRetrying(save, usedUp, QStringLiteral("保存数据失败!")))
        return;
    dw::DataStore *list = dw_5->dataStore();
    if (isNew) {
        header->rowsCopy(row, row, dw::Buffer::Primary, list, list->rowCount() + 1, dw::Buffer::Primary);
        reload(dw_5, "fds_bcbm");
        reload(dw_5, "fds_zdbm");
    } else if (changed) {
        replaceListRow(dw_5, header, row);
    }
    list->resetUpdate();
    header->resetUpdate();
    lines->resetUpdate();
    showSaved(dw_xl);
    dw_xm->setReadOnly(true);
    reload(dw_xl, "fds_zbry");
}

// ---- visitors -------------------------------------------------------------------------------------

void w_gz_bawh::visitorForm()
{
    RecordForm &f = describe(m_visit, dw_lf, dw_7, "tb_ba_lfdjb", "fds_djbm", "fds_lfrmc");
    f.recordPage = true;
    f.selectsEntered = false;
    f.started = [this](int row) {
        dw_lf->setItem(row, QStringLiteral("fdd_lfrq"), get_datetime());
        reload(dw_lf, "fds_zbr", QStringLiteral("fdb_scbs = 0"));
    };
    f.prefix = [](int) { return todayPrefix(); };
    f.saved = [this](bool isNew) {
        if (isNew && dw_7->rowCount() == 1)
            for (const char *c : {"fds_xmbm", "fds_fcbm", "fds_khbm", "fds_zjbm"})
                reload(dw_7, c);
        reload(dw_lf, "fds_zbr");
    };
    recordHandlers(f);
    dw_lf->replace(QStringLiteral("ue_action_refresh"), [this] { visitsInRange(); });
    dw_7->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (const int row = a.value(2).toInt(); row > 0)
            dw_7->setRow(row);
    });
    dw_lf->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (a.value(2).toString().compare(QLatin1String("b_fds_zjbm"), Qt::CaseInsensitive) == 0)
            openDictionary(dw_lf, QStringLiteral("016"), QStringLiteral("fds_zjbm"), false);
        else if (row > 0)
            visitedPerson(row);
        return 0;
    });
    // Project, room and person visited narrow one another; a person chosen brings the room.
    dw_lf->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        const QString column = a.value(1).toString();
        const QString data = a.value(2).toString();
        if (column == QLatin1String("fds_xmbm")) {
            reload(dw_lf, "fds_fcbm", QStringLiteral("fds_xmbm = ?"), {data});
            dw_lf->setItem(row, QStringLiteral("fds_fcbm"), QString());
            dw_lf->setItem(row, QStringLiteral("fds_khbm"), QString());
        } else if (column == QLatin1String("fds_fcbm")) {
            reload(dw_lf, "fds_khbm", QStringLiteral("tb_zl_rzdjb.fds_fcbm = ?"), {data});
            dw_lf->setItem(row, QStringLiteral("fds_khbm"), QString());
        } else if (column == QLatin1String("fds_khbm")) {
            visitedRoom(row, data);
        }
        return 0;
    });
}

void w_gz_bawh::visitedRoom(int row, const QString &customer)
{
    // Of several live registrations the owner's first, then the lowest room code.
    const QString room = sqlca()
                             .selectValue(QStringLiteral("select fds_fcbm from tb_zl_rzdjb where fds_khbm = ? and fdb_scbs = 0 "
                                                         "order by case when fds_rzlx = '0' then 0 else 1 end, fds_fcbm"),
                                          {customer})
                             .toString();
    const QString project = room.isEmpty() ? QString()
                                           : sqlca().selectValue(QStringLiteral("select fds_xmbm from tb_zl_fczlb where fds_fcbm = ?"), {room}).toString();
    dw_lf->setItem(row, QStringLiteral("fds_xmbm"), project);
    dw_lf->setItem(row, QStringLiteral("fds_fcbm"), room);
}

void w_gz_bawh::visitedPerson(int row)
{
    if (dw_lf->readOnly())
        return;
    gstru_cs parm;
    parm.s[1] = QStringLiteral("all");
    parm.dw[1] = dw_lf;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_zl_rz_khxz"), QVariant::fromValue(parm), this);
    const QString customer = message().StringParm;
    if (customer.isEmpty())
        return;
    for (const char *c : {"fds_xmbm", "fds_fcbm", "fds_khbm"})
        reload(dw_lf, c);
    visitedRoom(row, customer);
    dw_lf->setItem(row, QStringLiteral("fds_khbm"), customer);
    enable("m_operation_save", true);
}

void w_gz_bawh::visitsInRange()
{
    if (!leaveRecord(dw_lf, nullptr))
        return;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_sjd"), QVariant(), this);
    const QString range = message().StringParm;
    const QDate start = QDate::fromString(range.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate end = QDate::fromString(range.right(10), QStringLiteral("yyyy-MM-dd"));
    if (range.size() != 20 || !start.isValid() || !end.isValid()) {
        dw_7->retrieve();
        return;
    }
    // From the first day's midnight to the midnight after the last day, both included.
    const int rows = f_setwhere(dw_7, QStringLiteral("fdd_lfrq >= ? and fdd_lfrq <= ?"),
                                {QDateTime(start, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))});
    if (rows < 1) {
        dw_lf->reset();
        dw_lf->insertRow(0);
        return;
    }
    dw_7->trigger(QStringLiteral("rowfocuschanged"), {1});
}

// ---- handovers -----------------------------------------------------------------------------------

void w_gz_bawh::handoverForm()
{
    RecordForm &f = describe(m_handover, dw_jb, dw_9, "tb_ba_jjbjlb", "fds_jlbm", "fds_zdbm");
    f.recordPage = true;
    f.started = [this](int row) {
        reload(dw_jb, "fds_zdbm", QStringLiteral("fdb_scbs = 0"));
        dw_jb->setItem(row, QStringLiteral("fdt_jjsj"), get_datetime());
    };
    f.prefix = [](int) { return todayPrefix(); };
    f.saved = [this](bool isNew) {
        if (isNew)
            for (const char *c : {"fds_bcbm", "fds_zdbm", "fds_ygbm"})
                reload(dw_9, c);
        else
            reload(dw_jb, "fds_zdbm");
    };
    recordHandlers(f);
    // The shift follows the post: a post narrows the shifts, a shift needs a post first.
    dw_jb->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        const QString column = a.value(1).toString();
        if (column == QLatin1String("fds_zdbm")) {
            reload(dw_jb, "fds_bcbm", QStringLiteral("fds_zdbm = ?"), {a.value(2).toString()});
        } else if (column == QLatin1String("fds_bcbm") && blank(dw_jb->getItem(row, QStringLiteral("fds_zdbm")))) {
            say(QStringLiteral("请先选择岗位!"));
            dw_jb->setItem(row, QStringLiteral("fds_bcbm"), QString());
            dw_jb->setFocus();
            dw_jb->setColumn(QStringLiteral("fds_zdbm"));
            return 2;
        }
        return 0;
    });
}

// ---- cases ----------------------------------------------------------------------------------------

void w_gz_bawh::caseForm()
{
    RecordForm &f = describe(m_case, dw_aj, dw_8, "tb_ba_zaajb", "fds_djbm", "fds_djbh");
    f.recordPage = true;
    f.started = [this](int row) {
        dw_aj->setItem(row, QStringLiteral("fdd_djsj"), f_getsysdate());
        dw_aj->setItem(row, QStringLiteral("fdd_basj"), get_datetime());
    };
    // The columns tagged "&" are the required ones here.
    f.checks = [this](int) { return gf_isnull(dw_aj); };
    f.prefix = [](int) { return gs_ywdbm; };
    recordHandlers(f);
}

} // namespace vq
