// The meter grid dw_1 and the meter form dw_4 of the register page: adding, the numbered save,
// refreshing, the editing state, the deletion, the form's kind checks and the project choice.
#include "finlib/meters/w_cw_zbdy.h"

#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/f_getrownum.h"
#include "fun/transactions/parent_tie.h"
#include "main/kit/uo_datawindow.h"
#include "fun/transactions/record_codes.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DropNotice.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/pfc_sort.h"
#include "syslib/operators/uo_xmxz.h"

namespace vq {

namespace {

const QString kCode = QStringLiteral("fds_zbbm");

std::optional<long long> countOf(Transaction &t, const QString &sql, const QVariantList &params)
{
    const QVariant n = t.selectValue(sql, params);
    if (t.SQLCode == -1)
        return std::nullopt;
    return Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong();
}

// The room column that links rooms to a meter of the type; empty for the other types.
QString roomColumn(const QString &type)
{
    if (type == QLatin1String("058002"))
        return QStringLiteral("fds_qtys1");
    if (type == QLatin1String("058003"))
        return QStringLiteral("fds_qtys2");
    if (type == QLatin1String("058004"))
        return QStringLiteral("fds_qtys3");
    return {};
}

bool isNew(dw::DataStore *ds, int row)
{
    const dw::ItemStatus st = ds->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

} // namespace

void w_cw_zbdy::gridHandlers()
{
    dw_1->replace(QStringLiteral("ue_action_new"), [this] { addMeter(); });
    dw_1->replace(QStringLiteral("ue_action_save"), [this] { saveMeters(); });
    dw_1->replace(QStringLiteral("ue_action_refresh"), [this] { ddlb_2->trigger(QStringLiteral("selectionchanged"), {ii_m}); });
    dw_1->replace(QStringLiteral("ue_action_del"), [this] { deleteMeter(); });
    dw_1->replace(QStringLiteral("ue_ztjc"), [this] { ue_ztjc(); });
    // The grid chooses the row; editing happens in the form. The blank form shown while the grid
    // holds no meter stores nowhere: it stays read-only, so nothing typed there waits for a save.
    dw_1->replace(QStringLiteral("ue_action_openedit"), [this] {
        dw_1->setReadOnly(true);
        dw_4->setReadOnly(!dw::sameRows(*dw_1->dataStore(), *dw_4->dataStore()));
    });
    dw_1->replace(QStringLiteral("ue_action_closeedit"), [this] { dw_4->setReadOnly(true); });
    dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { retrieved(a.value(0).toInt()); });
    for (const char *e : {"editchanged", "itemchanged"})
        dw_1->on(QString::fromLatin1(e), [this] {
            enableItem("m_operation_save", true);
            return 0;
        });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    // A refused write is told once the save has given up, after the rollback.
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row == 0) {
            if (ipfc_sort)
                ipfc_sort->pfc_clicked_sort(dw_1, a.value(0).toInt(), a.value(1).toInt(), row, a.value(3).toString());
            return 1;
        }
        dw_1->setRow(row);
        return 0;
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row == 0)
            return;
        dw_1->setRow(row);
        dw_4->scrollToRow(row);
        dw_4->setRow(row);
        protectShare(row);
    });

    dw_4->setEnterMovesAsTab(true);
    dw_4->on(QStringLiteral("editchanged"), [this] {
        enableItem("m_operation_save", true);
        return 0;
    });
    dw_4->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return kindChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
}

bool w_cw_zbdy::editing() const
{
    ui::MenuItem *i = item("m_operation_modify");
    return i && i->checked();
}

void w_cw_zbdy::leaveEditing()
{
    if (editing())
        item("m_operation_modify")->trigger(QStringLiteral("clicked"));
}

// The same-level apportionment box is the operator's to set for a public meter only.
void w_cw_zbdy::protectShare(int row)
{
    dw::DataStore *ds = dw_1->dataStore();
    const bool publicOrEmpty = ds->isItemNull(row, QStringLiteral("fdn_yblx"))
                               || ds->getItemNumber(row, QStringLiteral("fdn_yblx")) == Decimal(0);
    dw_4->modify(QStringLiteral("fdn_tjft.protect=%1").arg(publicOrEmpty ? 0 : 1));
}

void w_cw_zbdy::retrieved(int rowcount)
{
    dw::DataStore *grid = dw_1->dataStore();
    if (rowcount == 0) {
        dw_4->dataStore()->shareDataOff();
        dw_4->reset();
        dw_4->insertRow(0);
        enableItem("m_operation_modify", false);
        enableItem("m_operation_del", false);
        enableItem("m_operation_save", false);
    } else {
        grid->shareData(dw_4->dataStore());
        enableItem("m_operation_modify", true);
        enableItem("m_operation_del", true);
        enableItem("m_operation_save", false);
    }
    leaveEditing();
    dw_1->setReadOnly(true);
}

void w_cw_zbdy::ue_ztjc()
{
    dw_1->acceptText();
    if (dw_1->rowCount() == 0) {
        enableItem("m_operation_modify", false);
        enableItem("m_operation_del", false);
        enableItem("m_operation_save", false);
        return;
    }
    enableItem("m_operation_del", true);
    enableItem("m_operation_modify", true);
    if (dw_1->modifiedCount() > 0) {
        enableItem("m_operation_save", true);
        if (!editing() && item("m_operation_modify"))
            item("m_operation_modify")->trigger(QStringLiteral("clicked"));
        return;
    }
    enableItem("m_operation_save", false);
    leaveEditing();
    dw_1->setReadOnly(true);
    dw_4->setReadOnly(true);
}

void w_cw_zbdy::addMeter()
{
    addMeterUnder(tv_1->findItem(ui::TreeNavigation::CurrentTreeItem));
}

void w_cw_zbdy::addMeterUnder(long handle)
{
    if (is_xmbm.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择项目!"));
        uo_1->setFocus();
        return;
    }
    const QString text = ddlb_2->text();
    if (text.isEmpty() || text == QLatin1String("null") || text == QLatin1String("none")) {
        ui::messageBox(gs_ts, QStringLiteral("请选择仪表"));
        return;
    }
    const QString type = typeCode();
    ui::TreeViewItem parent;
    const bool onItem = handle > 0 && tv_1->getItem(handle, parent) == 1;
    QString parentCode;
    int level = 1;
    if (onItem && parent.level != 1) {
        // The parent's use as stored: a change not saved yet does not count.
        const QVariant use = sqlca().selectValue(QStringLiteral("select fdn_yblx from tb_cw_zbdyb where trim(fds_zbbm) = trim(?)"),
                                                 {parent.data.toString()});
        if (sqlca().SQLCode != 0 || (!use.isNull() && Decimal::fromVariant(use).value_or(Decimal(1)) == Decimal(0))) {
            ui::messageBox(gs_ts, QStringLiteral("公用表不允许添加下级分表!"));
            return;
        }
        parentCode = parent.data.toString();
        level = parent.level;
    } else if (onItem) {
        level = parent.level;
    }
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->insertRow(0);
    if (row <= 0)
        return;
    dw_1->scrollToRow(row);
    dw_1->setRow(row);
    ds->setItem(row, QStringLiteral("fds_sjbm"), parentCode.isEmpty() ? QStringLiteral("") : parentCode);
    ds->setItem(row, QStringLiteral("fdn_js"), level);
    ds->setItem(row, QStringLiteral("fds_xmbm"), is_xmbm);
    ds->setItem(row, QStringLiteral("fds_zblx"), type);
    ds->setItem(row, QStringLiteral("fdn_tjft"), 1);
    ds->setItem(row, QStringLiteral("fdn_xjft"), 0);
    ds->setItem(row, QStringLiteral("fdn_yblx"), 1);
    enableItem("m_operation_del", true);
    // After an empty retrieval the form holds a blank row of its own.
    ds->shareData(dw_4->dataStore());
    dw_4->scrollToRow(row);
    dw_4->setRow(row);
    protectShare(row);
    dw_4->setReadOnly(false);
    dw_4->setFocus();
    dw_4->setColumn(QStringLiteral("fds_zbbh"));
}

void w_cw_zbdy::saveMeters()
{
    dw_4->acceptText();
    dw_1->acceptText();
    dw::DataStore *ds = dw_1->dataStore();
    struct Required { const char *column; const char *text; };
    for (const Required &r : {Required{"fds_zbbh", "请输入编号!"}, Required{"fds_zbmc", "请输入名称!"},
                              Required{"fds_zblx", "请输入类型!"}}) {
        const QString column = QString::fromLatin1(r.column);
        int found = 0;
        for (int row = 1; row <= ds->rowCount() && !found; ++row)
            if (ds->getItemString(row, column).trimmed().isEmpty())
                found = row;
        if (found) {
            ui::messageBox(gs_ts, QString::fromUtf8(r.text));
            dw_1->setFocus();
            dw_1->setRow(found);
            dw_1->setColumn(column);
            message().DoubleParm = 3;
            return;
        }
    }
    for (const char *column : {"fds_zbbh", "fds_zbmc"})
        if (gf_check_mult(dw_1, QString::fromLatin1(column)) == -1) {
            message().DoubleParm = 3;
            return;
        }

    // New meters take consecutive codes of the business point in list order, drawn inside the
    // save's transaction; rows read from the database keep theirs.
    QVector<int> fresh;
    for (int row = 1; row <= ds->rowCount(); ++row)
        if (ds->getItemStatus(row, 0) == dw::ItemStatus::NewModified)
            fresh << row;
    CodesUsedUp usedUp;
    // The master meters the rows hang under, held against their delete.
    const QStringList masters = parentsWritten(*ds, QStringLiteral("fds_sjbm"));
    bool masterGone = false;
    const int rc = saveRetrying(sqlca(), [&] {
        const Parent held = holdEach(sqlca(), QStringLiteral("tb_cw_zbdyb"), kCode, masters, false);
        masterGone = held == Parent::Gone;
        if (held != Parent::Live)
            return false;
        if (!fresh.isEmpty()) {
            const QStringList codes = next_codes(
                sqlca(),
                prefixedSequence(QStringLiteral("tb_cw_zbdyb"), kCode, gs_ywdbm, 5, QStringLiteral("仪表编码已用完，不能再增加仪表！")),
                int(fresh.size()), usedUp);
            if (codes.size() != fresh.size())
                return false;
            for (int i = 0; i < fresh.size(); ++i) {
                ds->setItem(fresh[i], kCode, codes[i]);
                ds->setItem(fresh[i], QStringLiteral("fds_czybm"), gs_czybm);
                ds->setItem(fresh[i], QStringLiteral("fds_ywdbm"), gs_ywdbm);
            }
        }
        return ds->update(true, false) == 1;
    });
    if (rc != 0) {
        if (masterGone)
            ui::messageBox(gs_ts, QStringLiteral("该上级表已被其他操作员删除（或修改），不能保存！"), ui::Icon::StopSign);
        else if (!usedUp.tell())
            ui::messageBox(gs_ts, QStringLiteral("保存数据失败"), ui::Icon::StopSign);
        message().DoubleParm = 3;
        return;
    }
    ui::beep();
    ds->resetUpdate();
    dw_1->setReadOnly(true);
    dw_4->setReadOnly(true);
    enableItem("m_operation_save", false);
    enableItem("m_operation_modify", true);
    leaveEditing();
    const int current = dw_1->getRow();
    const QString code = current > 0 ? ds->getItemString(current, kCode).trimmed() : QString();
    if (m_changingItem) {
        m_rebuildPending = true;
    } else {
        ddlb_2->trigger(QStringLiteral("ue_select"));
        selectMeter(code);
    }
    // New meters can be chosen as parents from now on.
    for (ui::DwControl *dw : {static_cast<ui::DwControl *>(dw_1), dw_4}) {
        dw::DataStore *child = nullptr;
        if (dw->dataStore()->getChild(QStringLiteral("fds_sjbm"), child) == 1 && child) {
            child->setTransObject(&sqlca());
            child->retrieve();
        }
    }
}

void w_cw_zbdy::deleteMeter()
{
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->getRow();
    if (row <= 0 || row > ds->rowCount())
        return;
    const bool stored = !isNew(ds, row);
    const long handle = long(ds->getItemNumber(row, QStringLiteral("jb")).toLongLong());
    if (stored) {
        const QString code = ds->getItemString(row, kCode).trimmed();
        // The meter's own project: the picker may hold one refused for its sub-projects.
        const QString project = ds->getItemString(row, QStringLiteral("fds_xmbm")).trimmed();
        const QString column = roomColumn(ds->getItemString(row, QStringLiteral("fds_zblx")).trimmed());
        const QString readingsSql =
            QStringLiteral("select count(fds_cbbm) from tb_cw_zbdsb where fds_xmbm = ? and trim(fds_zbbm) = trim(?)");
        const QString subMetersSql = QStringLiteral("select count(*) from tb_cw_zbdyb where trim(fds_sjbm) = trim(?)");
        // Counts that cannot be read keep the meter, as readings or sub-meters would.
        const std::optional<long long> readingsBefore = usageCount(sqlca(), readingsSql, {project, code});
        const std::optional<long long> subMetersBefore = usageCount(sqlca(), subMetersSql, {code});
        if (!readingsBefore || !subMetersBefore) {
            ui::messageBox(gs_ts, QStringLiteral("删除数据失败!"));
            return;
        }
        if (*readingsBefore > 0) {
            ui::messageBox(gs_ts, QStringLiteral("该表有抄表数据,不能删除!"));
            return;
        }
        if (!column.isEmpty()
            && countOf(sqlca(), QStringLiteral("select count(fds_fcbm) from tb_zl_fczlb where fds_xmbm = ? and %1 = ? and fdb_scbs = 0").arg(column),
                       {project, code})
                       .value_or(0)
                   > 0)
            ui::messageBox(gs_ts, QStringLiteral("该表在房间上级表中已经被选定\r\n如果删除,你需要重新定义房间仪表!"));
        bool subMeter = *subMetersBefore > 0;
        for (int r = 1; r <= ds->rowCount() && !subMeter; ++r)
            subMeter = ds->getItemString(r, QStringLiteral("fds_sjbm")).trimmed() == code;
        if (subMeter) {
            ui::messageBox(gs_ts, QStringLiteral("有下级表,不能删除!"));
            return;
        }
        if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo) == 2)
            return;
        // The checks again inside the transaction, against the tables: another workstation may
        // have read the meter or hung a sub-meter on it meanwhile.
        QString refusal;
        const int rc = saveRetrying(sqlca(), [&] {
            refusal.clear();
            // Locked first: a reading or a sub-meter being saved meanwhile holds the meter.
            if (lockParent(sqlca(), ParentRow{QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_zbbm = ?"), {code}, false})
                == Parent::Failed)
                return false;
            const auto readings = usageCount(sqlca(), readingsSql, {project, code});
            const auto subMeters = usageCount(sqlca(), subMetersSql, {code});
            if (!readings || !subMeters)
                return false;
            if (*readings > 0 || *subMeters > 0) {
                refusal = *readings > 0 ? QStringLiteral("该表有抄表数据,不能删除!") : QStringLiteral("有下级表,不能删除!");
                return false;
            }
            if (sqlca().execute(QStringLiteral("delete from tb_cw_zbdyb where trim(fds_zbbm) = trim(?)"), {code}) != 0)
                return false;
            if (!column.isEmpty()
                && sqlca().execute(QStringLiteral("update tb_zl_fczlb set %1 = '' where fds_xmbm = ? and %1 = ? and fdb_scbs = 0").arg(column),
                                   {project, code})
                       != 0)
                return false;
            return true;
        });
        if (rc != 0) {
            ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("删除数据失败!") : refusal);
            return;
        }
    } else if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo) == 2) {
        return;
    }
    // Only that row leaves the grid: the others keep the edits not saved yet.
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    if (ds->rowCount() == 0) {
        enableItem("m_operation_modify", false);
        enableItem("m_operation_save", false);
        enableItem("m_operation_del", false);
        dw_4->dataStore()->shareDataOff();
        dw_4->reset();
        dw_4->insertRow(0);
    } else {
        const int next = qMin(row, ds->rowCount());
        dw_1->setRow(next);
        dw_4->setRow(next);
    }
    if (stored && handle > 0)
        tv_1->deleteItem(handle);
    ui::beep();
}

void w_cw_zbdy::projectChosen(const QString &as_xmbm)
{
    if (as_xmbm.isEmpty())
        return;
    const long long children = countOf(sqlca(), QStringLiteral("select count(fds_xmbm) from tb_zl_xmb where trim(fds_sssj) = trim(?) and fdb_scbs = 0"),
                                       {as_xmbm})
                                   .value_or(0);
    if (children > 0) {
        // The register keeps the meters of the project it showed; the picker's first pick, made
        // before the window opens, is told once it has.
        if (ib_open)
            ui::messageBox(gs_ts, QStringLiteral("有下级项目"));
        else
            m_refusedAtOpen = true;
        return;
    }
    is_xmbm = as_xmbm;
    ddlb_2->trigger(QStringLiteral("selectionchanged"), {ii_m});
}

int w_cw_zbdy::kindChanged(int row, const QString &column, const QString &data)
{
    enableItem("m_operation_save", true);
    if (row == 0 || column != QLatin1String("fdn_yblx"))
        return 0;
    dw::DataStore *ds = dw_4->dataStore();
    if (Decimal::parse(data.trimmed()).value_or(Decimal(1)) != Decimal(0)) {
        ds->setItem(row, QStringLiteral("fdn_tjft"), 1);
        dw_4->modify(QStringLiteral("fdn_tjft.protect=1"));
        return 0;
    }
    const QString code = ds->getItemString(row, kCode).trimmed();
    if (!code.isEmpty()) {
        if (countOf(sqlca(), QStringLiteral("select count(*) from tb_cw_zbdyb where trim(fds_sjbm) = trim(?)"), {code}).value_or(0) > 0) {
            ui::messageBox(gs_ts, QStringLiteral("该总表有下级分表,不能设置成公用表!"));
            return 1;
        }
        const QString link = roomColumn(ds->getItemString(row, QStringLiteral("fds_zblx")).trimmed());
        if (!link.isEmpty()
            && countOf(sqlca(), QStringLiteral("select count(*) from tb_zl_fczlb where %1 = ? and fdb_scbs = 0").arg(link), {code})
                       .value_or(0)
                   >= 1) {
            ui::messageBox(gs_ts, QStringLiteral("该总表已经被选择成用户总表，不能修改成公用表!"));
            ds->setItem(row, QStringLiteral("fdn_yblx"), 1);
            return 1;
        }
    }
    dw_4->modify(QStringLiteral("fdn_tjft.protect=0"));
    return 0;
}

} // namespace vq
