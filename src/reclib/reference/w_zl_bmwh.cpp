#include "reclib/reference/w_zl_bmwh.h"

#include "fun/forms/f_check_required.h"
#include "fun/rights/f_power_set.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/m_work.h"
#include "main/kit/save_question.h"
#include "main/kit/sheet_save_right.h"
#include "main/kit/uo_datawindow.h"
#include "main/kit/mainwindow.h"
#include "syslib/settings/gstru_cs.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Frame.h"

#include <QPointer>
#include <QScrollBar>

namespace vq {

namespace {

const QString kRoot = QStringLiteral("根结点");

// A count of live rows; nullopt when the read fails.
std::optional<long long> count(const QString &sql, const QVariantList &params)
{
    const QVariant n = sqlca().selectValue(sql, params);
    if (sqlca().SQLCode != 0)
        return std::nullopt;
    return Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong();
}

std::optional<long long> liveOperators(const QString &bmbm)
{
    return count(QStringLiteral("select count(*) from tb_gy_czyb where trim(fds_bmbm) = trim(?) and fdb_scbs = 0"), {bmbm});
}

std::optional<long long> liveChildren(const QString &bmbm)
{
    return count(QStringLiteral("select count(*) from tb_gy_bmb where trim(fds_sjbm) = trim(?) and fdb_scbs = 0"), {bmbm});
}

bool isNewRow(dw::DataStore *ds, int row)
{
    const dw::ItemStatus st = ds->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

bool pending(ui::DwControl *dw)
{
    return dw->dataStore()->modifiedCount() > 0 || dw->dataStore()->deletedCount() > 0;
}

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

} // namespace

w_zl_bmwh::w_zl_bmwh() : ui::wroot_single(QStringLiteral("w_zl_bmwh"))
{
    setTitle(QStringLiteral("部门维护"));
    setTag(QStringLiteral("机构部门"));
    setSize(2834, 1788);

    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(41, 188, 1029, 1364);
    st_1->setFrameStyle(QFrame::Box | QFrame::Plain);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("部门检索："));
    st_2->setPosition(96, 228, 402, 48);
    tv_1 = new ui::TreeView(this, QStringLiteral("tv_1"));
    tv_1->setPosition(82, 308, 937, 1192);
    QFont treeFont(QStringLiteral("宋体"));
    treeFont.setPointSize(9);
    tv_1->setFont(treeFont);
    for (const char *p : {"DeclareProcedure!", "Custom004!", "Blob!", "ConfigODBC!", "Custom057!", "Picture!", "Custom035!"})
        tv_1->addPicture(QString::fromLatin1(p));

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(1115, 188, 1641, 1364);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("部门情况"));
    tabpage_1->setPictureName(QStringLiteral("CreateLibrary5!"));
    cb_1 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_1"));
    cb_1->hide();
    tabpage_2 = new ui::UserObject(tab_1, QStringLiteral("tabpage_2"));
    tabpage_2->setObjectName(QStringLiteral("tabpage_2"));
    tabpage_2->setText(QStringLiteral("部门岗位"));
    tabpage_2->setPictureName(QStringLiteral("MoveMode!"));
    dw_gw = new uo_datawindow(tabpage_2, QStringLiteral("dw_gw"));
    dw_gw->setDataObject(QStringLiteral("d_bmgwwh"));
    dw_gw->setGeometry(ui::units::toPixels(201, 124, 1211, 936));
    dw_gw->setTransObject(&sqlca());
    cb_2 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_2"), QStringLiteral("岗位维护(&W)"));
    cb_2->setPosition(1010, 1104, 402, 84);
    cb_2->setEnabled(false);
    tab_1->openTab(tabpage_1);
    tab_1->openTab(tabpage_2);
    tab_1->selectTab(1);

    // The form lies over the first page's client area.
    dw_master->setDataObject(QStringLiteral("d_zl_bmwh"));
    dw_master->setGeometry(ui::units::toPixels(1234, 480, 1435, 748));
    dw_master->raise();
    idw_tab = dw_master;

    masterHandlers();
    postHandlers();
    treeHandlers();

    for (const char *e : {"ue_action_save", "ue_action_openedit"})
        replace(QString::fromLatin1(e), [this, e] { idw_tab->trigger(QString::fromLatin1(e)); });
    // A new department replaces the form's record: what was typed there is asked about first.
    replace(QStringLiteral("ue_action_new"), [this] {
        if (idw_tab == dw_master && leaveItem() != 0)
            return;
        idw_tab->trigger(QStringLiteral("ue_action_new"));
    });
    replace(QStringLiteral("ue_action_del"), [this] {
        if (ii_index == 1)
            deleteDepartment();
        else
            idw_tab->trigger(QStringLiteral("ue_action_del"));
    });

    on(QStringLiteral("open"), [this] {
        m_module = gs_mk_id;
        if (!gs_czybm.isEmpty() && gs_czybm != QLatin1String("00000000"))
            f_power_set(im_work, m_module);
        dw_master->insertRow(0);
        dw_master->setReadOnly(true);
        tv_1->post(QStringLiteral("ue_post_constructor"));
    });
    on(QStringLiteral("ue_postopen"), [this] {
        if (!im_work)
            return;
        for (const char *n : {"m_operation_modify", "m_operation_del"})
            if (ui::MenuItem *i = item(n))
                i->setEnabled(false);
        for (const char *n : {"m_operation_refrash", "m_operation_addcopy", "m_operation_reselectrow", "m_rept"}) {
            if (ui::MenuItem *i = item(n)) {
                i->setVisible(false);
                i->setToolbarItemVisible(false);
            }
        }
        dw_master->setTransObject(&sqlca());
    });
    replace(QStringLiteral("closequery"), [this] { return closeQuery(); });
}

ui::MenuItem *w_zl_bmwh::item(const char *name) const
{
    return im_work ? im_work->find(QString::fromLatin1(name)) : nullptr;
}

void w_zl_bmwh::enableByRight(const char *name, const char *code)
{
    ui::MenuItem *i = item(name);
    if (!i)
        return;
    const bool held = gs_czybm == QLatin1String("00000000")
                      || f_power_cb(m_module + QLatin1Char('_') + QString::fromLatin1(code));
    i->setEnabled(held);
}

// ---- the department form -----------------------------------------------------------------------

void w_zl_bmwh::masterHandlers()
{
    dw_master->declare(QStringLiteral("ue_kz"));
    // While a save may run again, a refused attempt is not reported; the last one's error is.
    dw_master->on(QStringLiteral("dberror"), [this](const QVariantList &a) {
        if (!m_saving)
            return 0;
        m_dbError = a.value(1).toString();
        return 1;
    });
    dw_master->on(QStringLiteral("ue_kz"), [this] { ue_kz(); });

    dw_master->replace(QStringLiteral("ue_action_new"), [this] {
        dw::DataStore *ds = dw_master->dataStore();
        dw_master->reset();
        const int row = dw_master->insertRow(0);
        dw_master->setRow(row);
        il_oldhandle = row;
        ds->setItem(row, QStringLiteral("fds_sjbm"),
                    is_handle.isEmpty() || is_handle == kRoot ? QStringLiteral("") : is_handle);
        ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        ds->setItem(row, QStringLiteral("fdb_csbs"), 0);
        ds->setItem(row, QStringLiteral("fdb_scbs"), 0);
        // The parent and marks filled here are not typing: the row stays untouched until typed into.
        ds->setItemStatus(row, 0, dw::Buffer::Primary, dw::ItemStatus::New);
        dw_master->modify(QStringLiteral("fds_sjbm.protect=true"));
        for (const char *c : {"fds_bmmc", "fds_bmbh", "fds_bmdh", "fds_fzr", "fds_fzrdh", "fds_dqph", "fds_jsph"})
            dw_master->modify(QString::fromLatin1(c) + QStringLiteral(".protect=false"));
        dw_master->modify(QStringLiteral("fds_bmbh.Background.Color='16777215'"));
        dw_master->setFocus();
        dw_master->setColumn(QStringLiteral("fds_bmmc"));
        dw_master->ib_need_save = true;
        dw_master->modify(QStringLiteral("datawindow.readonly=no"));
        enableByRight("m_operation_save", "02");
    });

    dw_master->on(QStringLiteral("ue_action_openedit"), [this] {
        const auto top = count(QStringLiteral("select count(*) from tb_gy_bmb where fds_sjbm = '' and fdb_scbs = 0"), {});
        if (!top || *top < 1) {
            dw_master->modify(QStringLiteral("datawindow.readonly=yes"));
            return;
        }
        dw_master->setFocus();
        dw_master->modify(QStringLiteral("datawindow.readonly=no"));
        dw_master->modify(QStringLiteral("fds_sjbm.protect=true"));
        for (const char *c : {"fds_bmbh", "fds_bmmc", "fds_bmdh", "fds_fzr", "fds_fzrdh", "fds_dqph", "fds_jsph"})
            dw_master->modify(QString::fromLatin1(c) + QStringLiteral(".protect=false"));
        dw_master->setColumn(QStringLiteral("fds_bmmc"));
        ue_kz();
    });
    dw_master->on(QStringLiteral("ue_action_closeedit"), [this] { dw_master->setReadOnly(true); });

    // The save is the form's own: the class's plain save would write the record unchecked.
    dw_master->replace(QStringLiteral("ue_action_save"), [this] { saveDepartment(); });
    dw_master->replace(QStringLiteral("ue_action_refresh"), [] {});
    dw_master->replace(QStringLiteral("ue_move_prior"), [this] {
        const int row = dw_master->getRow() - 1;
        if (row >= 1) {
            dw_master->setRow(row);
            dw_master->scrollToRow(row);
        }
    });
    dw_master->replace(QStringLiteral("ue_key"), [this](const QVariantList &a) {
        const int key = a.value(0).toInt();
        if (key != Qt::Key_Down && key != Qt::Key_Up)
            return 0;
        if (dw_master->getRow() == dw_master->rowCount()) {
            if (ui::messageBox(gs_ts, QStringLiteral("数据已经改变要保存吗?是/否?"), ui::Icon::Question, ui::Buttons::YesNo, 2) == 1)
                dw_master->trigger(QStringLiteral("ue_action_save"));
            return 0;
        }
        dw_master->setFocus();
        dw_master->setRow(dw_master->rowCount());
        dw_master->setColumn(QStringLiteral("fds_bmbh"));
        return 0;
    });
    // A record being typed can be saved, by the operator's right.
    for (const char *e : {"editchanged", "itemchanged"}) {
        dw_master->on(QString::fromLatin1(e), [this] {
            enableByRight("m_operation_save", "02");
            return 0;
        });
    }
    dw_master->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int current = a.value(0).toInt();
        if (current == 0)
            return;
        dw_master->setRow(current);
        const int last = dw_master->rowCount();
        const bool first = current == 1;
        const bool atEnd = !first && current == last;
        for (const char *n : {"m_move_first", "m_move_prior"})
            if (ui::MenuItem *i = item(n))
                i->setEnabled(!first);
        for (const char *n : {"m_move_next", "m_move_last"})
            if (ui::MenuItem *i = item(n))
                i->setEnabled(!atEnd);
        ue_kz();
    });
    dw_master->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        if (a.value(0).toInt() >= 1)
            ue_kz();
    });
}

void w_zl_bmwh::ue_kz()
{
    const int row = dw_master->getRow();
    const bool initial = row > 0 && dw_master->dataStore()->getItemNumber(row, QStringLiteral("fdb_csbs")) == Decimal(1);
    if (initial) {
        dw_master->modify(QStringLiteral("fds_bmmc.protect=1"));
        dw_master->modify(QStringLiteral("fds_bmmc.Background.Color='%1'").arg(gl_backcolor));
    } else {
        dw_master->modify(QStringLiteral("fds_bmmc.protect=0"));
        dw_master->modify(QStringLiteral("fds_bmmc.Background.Color='16777215'"));
    }
}

QString w_zl_bmwh::wf_bmbm_max(const QString &as_ywdbm, CodesUsedUp &usedUp)
{
    return nextCode(sqlca(),
                    prefixedSequence(QStringLiteral("tb_gy_bmb"), QStringLiteral("fds_bmbm"), as_ywdbm + QLatin1Char('A'), 4,
                                     QStringLiteral("部门编码已超过9999个，不能再增加部门！")),
                    usedUp);
}

void w_zl_bmwh::saveDepartment()
{
    dw::DataStore *ds = dw_master->dataStore();
    dw_master->acceptText();
    const int row = dw_master->getRow();
    if (row < 1)
        return;
    // A new row nobody typed into holds nothing to store: the save stores nothing and says nothing.
    if (ds->getItemStatus(row, 0) == dw::ItemStatus::New) {
        message().ReturnValue = 0;
        return;
    }
    const QString dqph = ds->getItemString(row, QStringLiteral("fds_dqph"));
    const QString jsph = ds->getItemString(row, QStringLiteral("fds_jsph"));
    const QString current = dqph.isNull() ? QStringLiteral("") : dqph;
    const QString end = jsph.isNull() ? QStringLiteral("") : jsph;
    if ((!current.isEmpty() || !end.isEmpty()) && !(current < end)) {
        // The record stays unsaved, so that closing still asks.
        say(QStringLiteral("当前收据号必须小于结束收据号!"));
        dw_master->setFocus();
        dw_master->setRow(row);
        dw_master->setColumn(QStringLiteral("fds_dqph"));
        message().ReturnValue = 1;
        return;
    }
    // The sheet's save right, read now whoever asks for the save (the menu, the close's or a tree
    // change's question); a form with nothing to store asks for none.
    if ((dw_master->ib_need_save || pending(dw_master)) && !sheetSaveRightHeld(m_module)) {
        message().ReturnValue = 1;
        return;
    }
    const bool isNew = isNewRow(ds, row);
    is_bmbm = ds->getItemString(row, QStringLiteral("fds_bmbm"));
    const QString bmbh = ds->getItemString(row, QStringLiteral("fds_bmbh"));
    const QString bmmc = ds->getItemString(row, QStringLiteral("fds_bmmc"));

    // The checks, the code and the update run as one save, again from the start when another
    // workstation's save took the code first.
    QString refusal;
    CodesUsedUp usedUp;
    const QString self = isNew ? QString() : QStringLiteral(" and fds_bmbm <> ?");
    auto save = [&]() -> bool {
        struct Check { const char *column; QString value; QString text; };
        for (const Check &c : {Check{"fds_bmbh", bmbh, QStringLiteral("部门编号重复!")},
                               Check{"fds_bmmc", bmmc, QStringLiteral("部门名称重复!")}}) {
            QVariantList params{c.value, gs_ywdbm};
            if (!isNew)
                params << is_bmbm;
            const auto n = count(QStringLiteral("select count(*) from tb_gy_bmb where %1 = ? and fdb_scbs = 0 and fds_ywdbm = ?")
                                         .arg(QString::fromLatin1(c.column)) + self,
                                 params);
            if (!n)
                return false;
            if (*n > 0) {
                refusal = c.text;
                return false;
            }
        }
        // A row nobody typed into stays out of the table, and takes no code.
        if (isNew && ds->getItemStatus(row, 0) == dw::ItemStatus::NewModified) {
            const QString code = wf_bmbm_max(gs_ywdbm, usedUp);
            if (code.isNull())
                return false;
            ds->setItem(row, QStringLiteral("fds_bmbm"), code);
            is_bmbm = code;
        }
        return ds->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc != 0) {
        usedUp.tell();
        if (!refusal.isEmpty())
            say(refusal);
        else if (!m_dbError.isEmpty())
            ui::tellDatabaseError(QStringLiteral("保存数据失败！"), m_dbError, QString(), gs_ts);
        else
            say(QStringLiteral("保存失败!"));
        m_dbError.clear();
        message().ReturnValue = 1;
        return;
    }
    ds->resetUpdate();
    if (auto *frame = qobject_cast<ui::Frame *>(mainwindow.data()))
        frame->setMicroHelp(QStringLiteral("数据存盘, 数据已经存入库中"));
    dw_master->ib_need_save = false;
    message().ReturnValue = 0;
    say(QStringLiteral("保存成功!"));
    dw_master->ib_allow_edit = false;
    dw_master->setFocus();
    dw_master->modify(QStringLiteral("fds_sjbm.protect=false"));
    dw_master->modify(QStringLiteral("fds_bmbh.protect=false"));
    dw_master->modify(QStringLiteral("fds_bmbh.Background.Color='16777215'"));
    dw_master->trigger(QStringLiteral("ue_action_CloseEdit"));
    tv_1->trigger(QStringLiteral("ue_post_constructor"));
    message().ReturnValue = 0;
}

// ---- the tree ------------------------------------------------------------------------------------

void w_zl_bmwh::treeHandlers()
{
    tv_1->declare(QStringLiteral("ue_post_constructor"));
    // A save asked for inside the tree's own change (the question as another department is chosen)
    // builds the tree once that change has finished, and the department chosen is found again.
    tv_1->on(QStringLiteral("ue_post_constructor"), [this] {
        if (!tv_1->insideEvent()) {
            buildTree();
            return;
        }
        tv_1->afterEvent([sheet = QPointer<w_zl_bmwh>(this)] {
            if (sheet && sheet->isOpen())
                sheet->buildTreeKeepingChoice();
        });
    });
    tv_1->on(QStringLiteral("itempopulate"), [] {});
    tv_1->on(QStringLiteral("selectionchanging"), [this] { return leaveItem(); });
    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { selectItem(a.value(1).toLongLong()); });
}

void w_zl_bmwh::buildTree()
{
    if (const long root = tv_1->findItem(ui::TreeNavigation::RootTreeItem))
        tv_1->deleteItem(root);
    dw::DataStore ds(QStringLiteral("ddw_bmb"));
    ds.setTransObject(&sqlca());
    gf_setwhere(&ds, QStringLiteral("fds_sjbm = ? and fdb_scbs = 0 order by fds_bmbm"), {QStringLiteral("")});
    if (is_gjdbt.isEmpty())
        is_gjdbt = QStringLiteral("部门");
    ui::TreeViewItem root;
    root.label = is_gjdbt;
    root.data = kRoot;
    root.pictureIndex = 1;
    root.selectedPictureIndex = 7;
    const long rootHandle = tv_1->insertItemFirst(0, root);
    if (ds.rowCount() == 0)
        return;
    for (int row = 1; row <= ds.rowCount(); ++row) {
        const QString code = ds.getItemString(row, QStringLiteral("fds_bmbm"));
        ui::TreeViewItem item;
        item.label = ds.getItemString(row, QStringLiteral("fds_bmmc"));
        item.data = code;
        item.pictureIndex = 2;
        item.selectedPictureIndex = 7;
        const long n = liveChildren(code).value_or(0);
        item.children = n != 0;
        const long h = tv_1->insertItemLast(rootHandle, item);
        if (n > 0)
            getchilditem(h, code, tv_1);
    }
    tv_1->expandItem(rootHandle);
    tv_1->selectItem(rootHandle);
}

void w_zl_bmwh::buildTreeKeepingChoice()
{
    ui::TreeViewItem chosen;
    tv_1->getItem(tv_1->findItem(ui::TreeNavigation::CurrentTreeItem), chosen);
    buildTree();
    const QString code = chosen.data.toString();
    if (code.isEmpty() || code == kRoot)
        return;
    if (const long h = tv_1->findItemByData(code))
        tv_1->selectItem(h);
}

bool w_zl_bmwh::getchilditem(long fjd, const QString &fbz, ui::TreeView *tv)
{
    dw::DataStore ds(QStringLiteral("ddw_bmb"));
    ds.setTransObject(&sqlca());
    gf_setwhere(&ds, QStringLiteral("fds_sjbm = ? and fdb_scbs = 0 order by fds_bmbm"), {fbz});
    if (ds.rowCount() <= 0)
        return false;
    ui::TreeViewItem parent;
    tv->getItem(fjd, parent);
    for (int row = 1; row <= ds.rowCount(); ++row) {
        const QString code = ds.getItemString(row, QStringLiteral("fds_bmbm"));
        ui::TreeViewItem item;
        item.label = ds.getItemString(row, QStringLiteral("fds_bmmc"));
        item.data = code;
        item.pictureIndex = parent.level + 1;
        item.selectedPictureIndex = 7;
        const long n = liveChildren(code).value_or(0);
        item.children = n != 0;
        const long h = tv->insertItemLast(fjd, item);
        if (n > 0)
            getchilditem(h, code, tv_1);
    }
    return true;
}

void w_zl_bmwh::selectItem(long newhandle)
{
    is_bmbm = QStringLiteral("");
    cb_2->setEnabled(false);
    if (newhandle <= 0)
        return;
    ui::TreeViewItem it;
    tv_1->getItem(newhandle, it);
    is_handle = it.data.toString();
    il_handle = newhandle;
    if (it.level == 1)
        return;
    if (il_oldhandle > 0 && ib_need_save)
        return;
    dw_master->setRedraw(false);
    f_setwhere(dw_master, QStringLiteral("fds_bmbm = ?"), {is_handle});
    dw_master->setRedraw(true);
    is_bmbm = is_handle;
    cb_2->setEnabled(true);
    f_setwhere(dw_gw, QStringLiteral("fds_bmbm = ?"), {is_bmbm});
    if (tv_1->childCount(newhandle) == 0 && it.children) {
        it.children = false;
        tv_1->setItem(newhandle, it);
    }
    enableByRight("m_operation_modify", "01");
    enableByRight("m_operation_del", "05");
    if (ui::MenuItem *save = item("m_operation_save"))
        save->setEnabled(false);
    if (ui::MenuItem *modify = item("m_operation_modify")) {
        modify->setChecked(false);
        modify->setToolbarItemDown(false);
        // The edit flag follows the check mark, so that the next click opens editing.
        if (auto *menu = qobject_cast<m_work *>(im_work))
            menu->beditable = false;
    }
}

int w_zl_bmwh::leaveItem()
{
    TypedWork work;
    work.forms = {idw_tab};
    work.question = QStringLiteral("数据已经改变要保存吗?是/否?");
    work.buttons = ui::Buttons::YesNo;
    work.defaultButton = 2;
    // Yes goes on only when both saves held: a refused department keeps the item whichever page
    // is shown and whatever the posts' save did.
    work.save = [this] {
        message().ReturnValue = 0;
        dw_gw->trigger(QStringLiteral("ue_action_save"));
        const bool posts = message().ReturnValue.toInt() != 1 && !ib_need_save && !pending(dw_gw);
        message().ReturnValue = 0;
        dw_master->trigger(QStringLiteral("ue_action_save"));
        const bool department = message().ReturnValue.toInt() != 1 && !pending(dw_master);
        return posts && department;
    };
    work.drop = [this] { dw_master->ib_need_save = false; };
    return typedWorkFirst(work) ? 0 : 1;
}

void w_zl_bmwh::deleteDepartment()
{
    if (is_handle.isEmpty()) {
        say(QStringLiteral("没有选中删除项，请选择！"));
        return;
    }
    ui::TreeViewItem it;
    if (tv_1->getItem(il_handle, it) == 1 && it.level == 1) {
        say(QStringLiteral("不能删除部门名称！"));
        return;
    }
    // A check that cannot be read refuses, as a department that may not go would be.
    const auto csbs = count(QStringLiteral("select coalesce(max(fdb_csbs), 0) from tb_gy_bmb where trim(fds_bmbm) = trim(?)"), {is_handle});
    if (!csbs) {
        say(QStringLiteral("删除失败!"));
        return;
    }
    if (*csbs == 1) {
        say(QStringLiteral("初始数据,不能删除!"));
        return;
    }
    // The refusal, empty when the department may go; told by the caller, after any rollback.
    auto refusal = [this]() -> QString {
        const auto people = liveOperators(is_handle);
        if (!people)
            return QStringLiteral("删除失败!");
        if (*people > 0)
            return QStringLiteral("该部门还有人员不能删除！");
        const auto children = liveChildren(is_handle);
        if (!children)
            return QStringLiteral("删除失败!");
        if (*children > 0)
            return QStringLiteral("你不能删除该部门，请先删除下级部门！");
        return QString();
    };
    if (const QString why = refusal(); !why.isEmpty()) {
        say(why);
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("你确实要删除该部门吗？"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    // Counted again in the delete's transaction: an operator or a department saved under it
    // meanwhile keeps it.
    QString why;
    if (saveRetrying(sqlca(), [&] {
            why = refusal();
            return why.isEmpty()
                   && sqlca().execute(QStringLiteral("update tb_gy_bmb set fdb_scbs = 1 where trim(fds_bmbm) = trim(?)"), {is_handle}) == 0;
        })
        != 0) {
        if (!why.isEmpty())
            say(why);
        else
            say(QStringLiteral("删除失败!"));
        return;
    }
    if (const long selected = tv_1->findItem(ui::TreeNavigation::CurrentTreeItem))
        tv_1->deleteItem(selected);
    say(QStringLiteral("删除成功!"));
}

int w_zl_bmwh::closeQuery()
{
    const bool posts = ib_need_save || pending(dw_gw);
    if (!dw_master->ib_need_save && !posts)
        return 0;
    const int answer = ui::messageBox(sappname, QStringLiteral("有数据未存盘, 退出前是否存盘 ?"), ui::Icon::Question,
                                      ui::Buttons::YesNoCancel, 1);
    if (answer == 3)
        return 1;
    if (answer == 2)
        return 0;
    // Both pages are saved: the posts first, then the department, as on leaving a tree item.
    if (posts) {
        message().ReturnValue = 0;
        dw_gw->trigger(QStringLiteral("ue_action_save"));
        if (message().ReturnValue.toInt() == 1 || ib_need_save)
            return 1;
    }
    if (dw_master->ib_need_save) {
        message().ReturnValue = 0;
        dw_master->trigger(QStringLiteral("ue_action_save"));
        if (message().ReturnValue.toInt() == 1) {
            dw_master->ib_need_save = true;
            return 1;
        }
    }
    return 0;
}

// ---- the posts page ------------------------------------------------------------------------------

void w_zl_bmwh::fillPostChoices()
{
    dw::DataStore *child = nullptr;
    if (dw_gw->dataStore()->getChild(QStringLiteral("fds_gwbm"), child) != 1 || !child)
        return;
    child->setTransObject(&sqlca());
    gf_setwhere(child, QStringLiteral("fds_bm = ?"), {QStringLiteral("038")});
    if (child->rowCount() == 0) {
        const int row = child->insertRow(0);
        child->setItem(row, QStringLiteral("fds_zdbm"), QStringLiteral(""));
    }
}

void w_zl_bmwh::switchPage(int newindex)
{
    const bool first = newindex == 1;
    idw_tab = first ? static_cast<ui::DwControl *>(dw_master) : static_cast<ui::DwControl *>(dw_gw);
    dw_master->setVisible(first);
    for (const char *n : {"m_move_first", "m_move_prior", "m_move_next", "m_move_last", "m_operation_query"}) {
        if (ui::MenuItem *i = item(n)) {
            i->setEnabled(first);
            i->setToolbarItemVisible(first);
        }
    }
    ii_index = newindex;
}

void w_zl_bmwh::postHandlers()
{
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { switchPage(a.value(1).toInt()); });

    dw_gw->setReadOnly(true);
    fillPostChoices();

    dw_gw->on(QStringLiteral("ue_action_new"), [this] {
        dw_gw->setReadOnly(false);
        if (is_bmbm.isEmpty()) {
            say(QStringLiteral("请选择部门"));
            return;
        }
        enableByRight("m_operation_save", "02");
        const int row = dw_gw->insertRow(0);
        if (row < 1) {
            say(QStringLiteral("插入失败"));
            return;
        }
        dw_gw->setFocus();
        dw_gw->setColumn(QStringLiteral("fds_gwbm"));
    });
    dw_gw->on(QStringLiteral("ue_action_openedit"), [this] {
        const int row = dw_gw->getRow();
        dw_gw->setRedraw(false);
        if (row > 0) {
            dw_gw->scrollToRow(row);
            dw_gw->setRow(row);
        }
        dw_gw->setRedraw(true);
        dw_gw->setReadOnly(false);
        dw_gw->setFocus();
        dw_gw->setColumn(QStringLiteral("fds_gwbm"));
    });
    dw_gw->on(QStringLiteral("ue_action_del"), [this] {
        if (dw_gw->getRow() > 0)
            dw_gw->deleteRow(dw_gw->getRow());
        ib_need_save = true;
        enableByRight("m_operation_save", "02");
    });
    dw_gw->on(QStringLiteral("ue_action_save"), [this] { savePosts(); });
    dw_gw->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_gw->setRow(a.value(2).toInt());
        return 0;
    });
    dw_gw->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        if (a.value(0).toInt() > 0)
            dw_gw->setRow(a.value(0).toInt());
    });
    dw_gw->on(QStringLiteral("losefocus"), [this] { dw_gw->acceptText(); });
    for (const char *e : {"editchanged", "itemchanged"}) {
        dw_gw->on(QString::fromLatin1(e), [this] {
            ui::MenuItem *save = item("m_operation_save");
            if (save && !save->enabled())
                enableByRight("m_operation_save", "02");
            return 0;
        });
    }
    dw_gw->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        if (a.value(0).toInt() < 1) {
            for (const char *n : {"m_operation_modify", "m_operation_del"})
                if (ui::MenuItem *i = item(n))
                    i->setEnabled(false);
            return;
        }
        enableByRight("m_operation_modify", "01");
        enableByRight("m_operation_del", "05");
        ui::MenuItem *modify = item("m_operation_modify");
        if (modify && modify->toolbarItemDown())
            modify->click();
    });

    cb_2->on(QStringLiteral("clicked"), [this] {
        dw::DataStore *child = nullptr;
        dw_gw->dataStore()->getChild(QStringLiteral("fds_gwbm"), child);
        if (child)
            child->setTransObject(&sqlca());
        gstru_cs parm;
        parm.s[1] = QStringLiteral("038");
        parm.s[2] = QStringLiteral("");
        parm.s[3] = QStringLiteral("fds_gwbm");
        parm.dw[1] = dw_gw;
        parm.dwc[1] = child;
        message().StringParm.clear();
        ui::openWindow(QStringLiteral("w_zl_zdjswh"), QVariant::fromValue(parm), this);
        if (!message().StringParm.isEmpty()) {
            enableByRight("m_operation_save", "02");
            ib_need_save = true;
        }
        fillPostChoices();
    });
}

void w_zl_bmwh::savePosts()
{
    dw::DataStore *ds = dw_gw->dataStore();
    dw_gw->acceptText();
    if (pending(dw_gw) && !sheetSaveRightHeld(m_module)) {
        message().ReturnValue = 1;
        return;
    }
    const int rows = ds->rowCount();
    for (int row = 1; row <= rows; ++row) {
        if (ds->getItemString(row, QStringLiteral("fds_gwbm")).isEmpty()) {
            say(QStringLiteral("部门岗位不能为空，请录入！"));
            return;
        }
    }
    bool anyNew = false;
    for (int row = 1; row <= rows; ++row)
        anyNew = anyNew || isNewRow(ds, row);
    if (is_bmbm.isEmpty() && anyNew) {
        say(QStringLiteral("请选择部门"));
        return;
    }
    if (gf_check_mult(dw_gw, QStringLiteral("fds_gwbm")) == -1)
        return;
    QVector<int> fresh;
    for (int row = 1; row <= rows; ++row)
        if (isNewRow(ds, row))
            fresh << row;
    // A save with nothing to store tells nothing: the department's own save may refuse right after.
    const bool storing = ds->modifiedCount() > 0 || ds->deletedCount() > 0;
    Transaction &t = sqlca();
    // Numbered inside the retried save: a department deleted meanwhile refuses its new posts.
    const int rc = saveRetrying(t, [&] {
        const QVariant highest = t.selectValue(
            QStringLiteral("select max(substr(fds_bm, 9, 3)) from tb_gy_bmgwb where substr(fds_bm, 1, 8) = ?"), {is_bmbm});
        if (t.SQLCode == -1)
            return false;
        const long top = highest.isNull() ? 0 : highest.toString().toLong();
        for (int row : std::as_const(fresh)) {
            ds->setItem(row, QStringLiteral("fds_bm"), is_bmbm + QString::number(top + row).rightJustified(3, QLatin1Char('0')));
            ds->setItem(row, QStringLiteral("fds_bmbm"), is_bmbm);
            ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            ds->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        }
        return dw_gw->update(true, false) == 1;
    });
    if (rc == 0) {
        ds->resetUpdate();
        ib_need_save = false;
        message().ReturnValue = 0;
        if (storing)
            say(QStringLiteral("保存成功！"));
        dw_gw->setReadOnly(true);
        f_setwhere(dw_gw, QStringLiteral("fds_bmbm = ?"), {is_bmbm});
        return;
    }
    say(QStringLiteral("数据保存失败，请检查！"));
    ib_need_save = true;
    message().ReturnValue = 1;
}

VQ_REGISTER_WINDOW(w_zl_bmwh);

} // namespace vq
