#include "finlib/meters/w_cw_zbdy_readings.h"

#include "finlib/charges/uo_fsyf.h"
#include "finlib/meters/w_cw_zbdy.h"
#include "finlib/meters/w_cw_zbdy_rooms.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/pfc_sort.h"
#include "syslib/operators/uo_xmxz.h"

#include <QHash>
#include <QLineEdit>

namespace vq {

namespace {

Decimal numberOr0(ui::DwControl *dw, int row, const QString &column)
{
    return dw->isItemNull(row, column) ? Decimal() : dw->getItemNumber(row, column);
}

Decimal valueOr0(const QVariant &v)
{
    return Decimal::fromVariant(v).value_or(Decimal());
}

// The first row of `dw` whose column holds `value` (blanks of char columns aside); 0 when none.
int findRow(ui::DwControl *dw, const QString &column, const QString &value)
{
    for (int row = 1; row <= dw->rowCount(); ++row)
        if (dw->getItemString(row, column).trimmed() == value)
            return row;
    return 0;
}

bool isMonth(const QString &yyyymm)
{
    if (yyyymm.size() != 6)
        return false;
    bool ok = false;
    const int m = yyyymm.right(2).toInt(&ok);
    return ok && m >= 1 && m <= 12 && yyyymm.left(4).toInt() > 0;
}

} // namespace

w_cw_zbdy_readings::w_cw_zbdy_readings(ui::wroot_sheet *sheet, ui::UserObject *tabpage_3, ui::DwControl *dw_1,
                                       ui::CommandButton *cb_3, int &dex)
    : QObject(tabpage_3), m_items(sheet), ii_dex(dex), m_register(dw_1), m_cb_3(cb_3)
{
    st_3 = new ui::StaticText(tabpage_3, QStringLiteral("st_3"), QStringLiteral("仪表："));
    st_3->setPosition(14, 184, 274, 56);
    ddlb_3 = new ui::DropDownListBox(tabpage_3, QStringLiteral("ddlb_3"));
    ddlb_3->setPosition(293, 168, 571, 84);
    tv_2 = new ui::TreeView(tabpage_3, QStringLiteral("tv_2"));
    tv_2->setPosition(14, 372, 930, 1872);
    for (const char *p : {"bmp\\House.ico", "Custom035!", "Application5!", "DataWindow1!", "Library!", "bmp\\Fldropen.ico"})
        tv_2->addPicture(QString::fromLatin1(p));
    uo_3 = new uo_fsyf(tabpage_3);
    uo_3->setObjectName(QStringLiteral("uo_3"));
    uo_3->setPosition(9, 268, 626, 84);
    // The month lines up with the type list above it.
    uo_3->em_1->resize(ddlb_3->width(), uo_3->em_1->height());
    uo_3->resize(uo_3->em_1->x() + uo_3->em_1->width() + 4, uo_3->height());
    dw_2 = new uo_datawindow(tabpage_3, QStringLiteral("dw_2"));
    dw_2->setPosition(960, 16, 2750, 2228);
    dw_2->setDataObject(QStringLiteral("d_cw_zbcb"));
    dw_2->setReadOnly(true);

    ddlb_3->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { refresh(a.value(0).toInt()); });
    ddlb_3->declare(QStringLiteral("ue_select"));
    ddlb_3->on(QStringLiteral("ue_select"), [this] { ue_select(); });
    tv_2->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { treeSelected(long(a.value(1).toLongLong())); });
    tv_2->on(QStringLiteral("clicked"), [this](const QVariantList &a) { treeClicked(long(a.value(0).toLongLong())); });
    uo_3->on(QStringLiteral("ue_editchanged"), [this] { refresh(ii_dex); });
    // Left by the mouse the month raises nothing: a month other than the grid's is read all the same,
    // so readings typed next go into the rows of the month shown.
    uo_3->em_1->on(QStringLiteral("losefocus"), [this] {
        if (uo_3->is_rq.trimmed() != m_shownMonth.trimmed())
            refresh(ii_dex);
    });

    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return itemChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_2->on(QStringLiteral("itemerror"), [] { return 1; });
    dw_2->on(QStringLiteral("editchanged"), [this] { m_items.enable("m_operation_save", true); });
    dw_2->on(QStringLiteral("itemfocuschanged"), [this](const QVariantList &a) {
        if (a.value(0).toInt() != 0)
            if (auto *edit = qobject_cast<QLineEdit *>(dw_2->editor()))
                edit->selectAll();
    });
    dw_2->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        auto *w = dynamic_cast<w_cw_zbdy *>(m_items.sheet());
        if (row != 0)
            dw_2->setRow(row);
        else if (w && w->ipfc_sort)
            w->ipfc_sort->pfc_clicked_sort(dw_2, a.value(0).toInt(), a.value(1).toInt(), row, a.value(3).toString());
        return 0;
    });
    // A refused write is told once, by the save.
    dw_2->on(QStringLiteral("dberror"), [] { return 1; });
    dw_2->on(QStringLiteral("ue_action_save"), [this] { save(); });
    dw_2->on(QStringLiteral("ue_action_del"), [this] { deleteRow(); });
    if (m_cb_3)
        m_cb_3->on(QStringLiteral("clicked"), [this] { readVirtualMeters(); });

    // Made last: the picker picks its first project while it is made, and that refreshes the page.
    uo_2 = new uo_xmxz(tabpage_3, [this](const QString &project) { projectChosen(project); });
    uo_2->setObjectName(QStringLiteral("uo_2"));
    uo_2->setPosition(0, 0, 946, 152);
}

QString w_cw_zbdy_readings::month() const
{
    const QString rq = uo_3->is_rq.trimmed();
    return rq.left(4) + rq.right(2);
}

QString w_cw_zbdy_readings::project() const
{
    return (uo_2 ? uo_2->is_fds_xmbm : m_picked).trimmed();
}

QString w_cw_zbdy_readings::typeCode() const
{
    const QString text = ddlb_3->text().trimmed();
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.mid(blank + 1).trimmed();
}

// ---- project and month ----------------------------------------------------------------------------

void w_cw_zbdy_readings::projectChosen(const QString &project)
{
    m_picked = project;
    const QString yf = sqlca()
                           .selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where trim(fds_xmbm) = trim(?)"), {project})
                           .toString()
                           .trimmed();
    const QString shown = yf.left(4) + QLatin1Char('-') + yf.right(2);
    if (yf.isEmpty() || shown == u"0000-00" || shown == u"-")
        return;
    uo_3->setMonth(shown);
    const int below = sqlca()
                          .selectValue(QStringLiteral("select count(*) from tb_zl_xmb where trim(fds_sssj) = trim(?) and fdb_scbs = 0"), {project})
                          .toInt();
    if (below < 1)
        refresh(ii_dex);
    else
        ui::messageBox(gs_ts, QStringLiteral("有下级项目"));
}

// ---- the refresh -------------------------------------------------------------------------------------

bool w_cw_zbdy_readings::leaveReadings()
{
    dw_2->acceptText();
    if (!m_typed)
        return true;
    switch (ui::messageBox(gs_ts, QStringLiteral("数据已更改，是否保存?"), ui::Icon::Question, ui::Buttons::YesNoCancel)) {
    case 1:
        return save();
    case 2:
        m_typed = false;
        return true;
    default:
        return false;
    }
}

void w_cw_zbdy_readings::showShown()
{
    for (int i = 1; i <= uo_2->ddlb_1->count(); ++i)
        if (uo_2->ddlb_1->itemData(i - 1).toString() == m_shownProject) {
            uo_2->ddlb_1->selectItem(i);
            uo_2->is_fds_xmbm = m_shownProject;
        }
    uo_3->setMonth(m_shownMonth);
    ddlb_3->selectItem(m_shownIndex);
    ii_dex = m_shownIndex;
}

void w_cw_zbdy_readings::refresh(int index)
{
    if (m_refreshing)
        return;
    const QString project = this->project();
    const QString text = ddlb_3->text().trimmed();
    const bool hasType = !project.isEmpty() && !text.isEmpty() && text.contains(QLatin1Char(' '));
    // A month still being typed reads nothing yet.
    if (hasType && !isMonth(month())) {
        ii_dex = index;
        return;
    }
    if ((project.isEmpty() || text.isEmpty() || hasType) && !leaveReadings()) {
        showShown();
        return;
    }
    m_refreshing = true;
    const auto shownNow = [&] {
        m_typed = false;
        m_shownProject = project;
        m_shownMonth = uo_3->is_rq;
        m_shownIndex = ii_dex;
        m_refreshing = false;
    };
    if (project.isEmpty()) {
        dw_2->reset();
        shownNow();
        return;
    }
    ii_dex = 0;
    if (text.isEmpty()) {
        dw_2->reset();
        shownNow();
        return;
    }
    if (!hasType) {
        m_refreshing = false;
        return;
    }
    ii_dex = index;
    const QString type = typeCode();
    if (m_register)
        f_setwhere(m_register, QStringLiteral("fds_xmbm = ? and fds_zblx = ?"), {project, type});
    f_setwhere(dw_2,
               QStringLiteral("fds_xmbm = ? and fds_yf = ? and fds_zbbm in (select fds_zbbm from tb_cw_zbdyb where fds_zblx = ?)"),
               {project, month(), type});
    ddlb_3->trigger(QStringLiteral("ue_select"));
    shownNow();
}

void w_cw_zbdy_readings::ue_select()
{
    Transaction &t = sqlca();
    const QString type = typeCode();
    const QString project = this->project();
    const QString name =
        t.selectValue(QStringLiteral("select fds_xmmc from tb_zl_xmb where trim(fds_xmbm) = trim(?)"), {project}).toString().trimmed();
    const int meters =
        t.selectValue(QStringLiteral("select count(*) from tb_cw_zbdyb where trim(fds_xmbm) = trim(?) and fds_zblx = ?"), {project, type}).toInt();
    const QString yf = month();
    const QString previous = w_cw_zbdy::wf_getsy(uo_3->is_rq.trimmed());

    tv_2->setRedraw(false);
    if (const long top = tv_2->findItem(ui::TreeNavigation::RootTreeItem); top > 0)
        tv_2->deleteItem(top);
    ui::TreeViewItem top;
    top.label = name;
    top.pictureIndex = 1;
    top.selectedPictureIndex = 6;
    top.children = meters > 0;
    const long root = tv_2->insertItemLast(0, top);

    const int deepest =
        t.selectValue(QStringLiteral("select max(fdn_js) from tb_cw_zbdyb where trim(fds_xmbm) = trim(?) and fds_zblx = ?"), {project, type}).toInt();
    ui::DwControl *reg = m_register;
    for (int level = 1; reg && level <= deepest; ++level) {
        bool any = false;
        for (int row = 1; row <= reg->rowCount(); ++row) {
            if (reg->isItemNull(row, QStringLiteral("fdn_js")) || reg->getItemNumber(row, QStringLiteral("fdn_js")) != Decimal(level))
                continue;
            any = true;
            const QString code = reg->getItemString(row, QStringLiteral("fds_zbbm")).trimmed();
            const QString parentCode = reg->getItemString(row, QStringLiteral("fds_sjbm")).trimmed();
            long parent = root;
            // A meter whose parent is not among the rows shown hangs under the project.
            if (!parentCode.isEmpty())
                if (const int p = findRow(reg, QStringLiteral("fds_zbbm"), parentCode); p > 0)
                    if (const long h = reg->getItemNumber(p, QStringLiteral("jb")).toLongLong(); h > 0)
                        parent = h;
            const int below =
                t.selectValue(QStringLiteral("select count(*) from tb_cw_zbdyb where trim(fds_sjbm) = trim(?)"), {code}).toInt();
            ui::TreeViewItem item;
            item.label = QStringLiteral("[%1级表]").arg(level) + reg->getItemString(row, QStringLiteral("fds_zbmc")).trimmed();
            item.data = code;
            item.pictureIndex = level + 1;
            item.selectedPictureIndex = 6;
            item.children = below > 0;
            const long handle = tv_2->insertItemLast(parent, item);

            bool found = false;
            for (int r = 1; r <= dw_2->rowCount() && !found; ++r)
                found = dw_2->getItemString(r, QStringLiteral("fds_zbbm")).trimmed() == code
                        && dw_2->getItemString(r, QStringLiteral("fds_xmbm")).trimmed() == project
                        && dw_2->getItemString(r, QStringLiteral("fds_yf")).trimmed() == yf;
            if (!found) {
                const int r = dw_2->insertRow(0);
                dw_2->setItem(r, QStringLiteral("fds_xmbm"), project);
                dw_2->setItem(r, QStringLiteral("fds_yf"), yf);
                dw_2->setItem(r, QStringLiteral("fds_zbbm"), code);
                dw_2->setItem(r, QStringLiteral("fds_zbbh"), reg->getItemString(row, QStringLiteral("fds_zbbh")).trimmed());
                const Decimal before = valueOr0(
                    t.selectValue(QStringLiteral("select fdn_byds from tb_cw_zbdsb where trim(fds_xmbm) = trim(?) and trim(fds_zbbm) = trim(?) and fds_yf = ?"),
                                  {project, code, previous}));
                dw_2->setItem(r, QStringLiteral("fdn_syds"), before.toVariant());
                dw_2->setItem(r, QStringLiteral("js"), level);
            }
            reg->setItem(row, QStringLiteral("jb"), qlonglong(handle));
        }
        if (!any)
            break;
    }
    if (m_cb_3)
        m_cb_3->setTag(QString::number(deepest));
    if (reg)
        reg->dataStore()->resetUpdate();
    tv_2->expandAll(root);
    tv_2->setRedraw(true);
}

void w_cw_zbdy_readings::treeSelected(long handle)
{
    ui::TreeViewItem item;
    if (handle == 0 || tv_2->getItem(handle, item) != 1)
        return;
    const QString code = item.data.toString().trimmed();
    if (code.isEmpty())
        return;
    if (const int row = findRow(dw_2, QStringLiteral("fds_zbbm"), code); row > 0) {
        dw_2->scrollToRow(row);
        dw_2->setRow(row);
    }
}

void w_cw_zbdy_readings::treeClicked(long handle)
{
    ui::TreeViewItem item;
    if (handle == 0 || tv_2->childCount(handle) > 0 || tv_2->getItem(handle, item) != 1)
        return;
    // Sub-meters of another type or project are not in the tree: the expand button goes.
    item.children = false;
    tv_2->setItem(handle, item);
    tv_2->selectItem(handle);
}

// ---- typing, save and delete -------------------------------------------------------------------------

int w_cw_zbdy_readings::itemChanged(int row, const QString &column, const QString &data)
{
    m_items.enable("m_operation_save", true);
    const std::optional<Decimal> typed = Decimal::parse(QString(data).remove(QLatin1Char(',')));
    if (column == u"fdn_byds" || column == u"fdn_syds") {
        const bool current = column == u"fdn_byds";
        const QString other = current ? QStringLiteral("fdn_syds") : QStringLiteral("fdn_byds");
        if (typed && !dw_2->isItemNull(row, other)) {
            const Decimal usage = current ? *typed - dw_2->getItemNumber(row, other) : dw_2->getItemNumber(row, other) - *typed;
            if (usage < Decimal()) {
                ui::messageBox(gs_ts, QStringLiteral("本月读数不能小于上月读数"));
                return 1;
            }
            dw_2->setItem(row, QStringLiteral("byyl"), usage.toVariant());
        } else {
            dw_2->setItem(row, QStringLiteral("byyl"), QVariant());
        }
    }
    m_typed = true;
    return 0;
}

bool w_cw_zbdy_readings::save()
{
    if (dw_2->acceptText() != 1)
        return false;
    for (int row = 1; row <= dw_2->rowCount(); ++row) {
        if (dw_2->getItemStatus(row, QString()) != dw::ItemStatus::NewModified)
            continue;
        dw_2->setItem(row, QStringLiteral("fds_cbbm"),
                      dw_2->getItemString(row, QStringLiteral("fds_zbbm")).trimmed()
                          + dw_2->getItemString(row, QStringLiteral("fds_yf")).trimmed());
        dw_2->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        dw_2->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    }
    Transaction &t = sqlca();
    // The meters read, held against their delete.
    const QStringList meters = parentsWritten(*dw_2->dataStore(), QStringLiteral("fds_zbbm"));
    bool meterGone = false;
    const int rc = saveRetrying(t, [&] {
        const Parent held = holdEach(t, QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_zbbm"), meters, false);
        meterGone = held == Parent::Gone;
        if (held != Parent::Live)
            return false;
        // A meter's month another workstation stored meanwhile refuses the whole save.
        for (int row = 1; row <= dw_2->rowCount(); ++row) {
            if (dw_2->getItemStatus(row, QString()) != dw::ItemStatus::NewModified)
                continue;
            const QVariant n = t.selectValue(QStringLiteral("select count(*) from tb_cw_zbdsb where trim(fds_zbbm) = trim(?) and fds_yf = ?"),
                                             {dw_2->getItemString(row, QStringLiteral("fds_zbbm")).trimmed(),
                                              dw_2->getItemString(row, QStringLiteral("fds_yf")).trimmed()});
            if (t.SQLCode != 0 || n.toInt() > 0)
                return false;
        }
        return dw_2->update(true, false) == 1;
    });
    if (rc != 0) {
        ui::messageBox(gs_ts, meterGone ? QStringLiteral("该仪表已被其他操作员删除（或修改），不能保存！") : QStringLiteral("保存数据失败!"));
        return false;
    }
    dw_2->dataStore()->resetUpdate();
    ui::beep();
    m_typed = false;
    m_items.enable("m_operation_save", false);
    m_items.enable("m_operation_modify", true);
    m_items.setEditing(false);
    return true;
}

void w_cw_zbdy_readings::deleteRow()
{
    const int row = dw_2->getRow();
    if (row < 1)
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo) == 2)
        return;
    dw_2->deleteRow(row);
    m_typed = true;
}

// ---- virtual master meters -----------------------------------------------------------------------------

void w_cw_zbdy_readings::readVirtualMeters()
{
    const int deepest = m_cb_3 ? m_cb_3->tag().toInt() : 0;
    if (deepest < 1 || dw_2->rowCount() < 1)
        return;
    dw_2->acceptText();
    Transaction &t = sqlca();
    const QString yf = month();
    const int kind = w_cw_zbdy_rooms::meterTypes().indexOf(typeCode());
    static const QStringList fees{QStringLiteral("%水费%"), QStringLiteral("%电费%"), QStringLiteral("%气费%")};
    const QString link = kind >= 0 ? w_cw_zbdy_rooms::linkColumns()[kind] : QString();

    // Each row's parent meter, and the rows that are parents of rows shown: their usage is what
    // their sub-meters pass up, so a second press gives the same totals.
    QHash<QString, QString> parentOf;
    for (int row = 1; row <= dw_2->rowCount(); ++row) {
        const QString code = dw_2->getItemString(row, QStringLiteral("fds_zbbm")).trimmed();
        parentOf.insert(code, t.selectValue(QStringLiteral("select fds_sjbm from tb_cw_zbdyb where trim(fds_zbbm) = trim(?)"), {code})
                                  .toString()
                                  .trimmed());
    }
    for (int row = 1; row <= dw_2->rowCount(); ++row) {
        const QString code = dw_2->getItemString(row, QStringLiteral("fds_zbbm")).trimmed();
        for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it)
            if (it.value() == code) {
                dw_2->setItem(row, QStringLiteral("byyl"), Decimal().toVariant());
                break;
            }
    }

    bool changed = false;
    for (int level = deepest; level >= 1; --level) {
        for (int p = 1; p <= dw_2->rowCount(); ++p) {
            if (dw_2->isItemNull(p, QStringLiteral("js")) || dw_2->getItemNumber(p, QStringLiteral("js")) != Decimal(level))
                continue;
            const QString code = dw_2->getItemString(p, QStringLiteral("fds_zbbm")).trimmed();
            int rooms = 0;
            Decimal usage;
            if (kind >= 0) {
                // `link` is one of the three column names above, never outside input.
                rooms = t.selectValue(QStringLiteral("select count(*) from tb_zl_fczlb where %1 = ?").arg(link), {code}).toInt();
                usage = valueOr0(t.selectValue(
                    QStringLiteral("select sum(fdn_byds - fdn_syds) from tb_cw_cbjlb where fds_yf = ? and fds_ejfybm in "
                                   "(select fds_ejfybm from tb_zl_ejfyb where fds_ejfymc like ?) and fds_fcbm in "
                                   "(select fds_fcbm from tb_zl_fczlb where %1 = ?)")
                        .arg(link),
                    {yf, fees[kind], code}));
            }
            const Decimal previous = numberOr0(dw_2, p, QStringLiteral("fdn_syds"));
            if (rooms >= 1) {
                dw_2->setItem(p, QStringLiteral("byyl"), usage.toVariant());
                dw_2->setItem(p, QStringLiteral("fdn_byds"), (previous + usage).toVariant());
                changed = true;
            } else {
                usage = numberOr0(dw_2, p, QStringLiteral("byyl"));
            }
            const QString parent = parentOf.value(code);
            if (parent.isEmpty())
                continue;
            if (const int q = findRow(dw_2, QStringLiteral("fds_zbbm"), parent); q > 0) {
                const Decimal sq = numberOr0(dw_2, q, QStringLiteral("fdn_syds"));
                const Decimal uq = numberOr0(dw_2, q, QStringLiteral("byyl"));
                dw_2->setItem(q, QStringLiteral("byyl"), (uq + usage).toVariant());
                dw_2->setItem(q, QStringLiteral("fdn_byds"), (sq + uq + usage).toVariant());
                changed = true;
            }
        }
    }
    if (changed) {
        // Worked-out readings are the operator's to keep: saving them needs no further keystroke.
        m_typed = true;
        m_items.enable("m_operation_save", true);
    }
}

} // namespace vq
