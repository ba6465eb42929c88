#include "tasklib/equipment/w_gz_sbwh.h"
#include "tasklib/equipment/equipment_file.h"
#include "tasklib/equipment/w_sb_sbwh.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/ties.h"
#include "main/kit/sheet_menu.h"
#include "main/kit/sheet_tabs.h"
#include "main/kit/uo_dw_ins.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/str_result_column.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

// The thirteen tables that hold a piece of equipment's rows, its file first.
const char *const kCategories[] = {"项目", "大楼", "套户"};

struct ModeDef {
    const char *mode;
    const char *table;
    const char *date;     // the month window's column; empty where the list retrieves itself
    const char *caption;  // of the record dialog
};
const ModeDef kModes[] = {
    {"sbda", "tb_sb_sbdab", "", ""},
    {"byjh", "tb_sb_sbbyjhb", "fdd_bzrq", "设备保养计划"},
    {"byjl", "tb_sb_sbbyjlb", "fdd_byrq", "设备保养记录"},
    {"byjc", "tb_sb_sbbyjcb", "fdd_jcrq", "设备保养检查"},
    {"yxsj", "tb_sb_sbyxsjb", "fdd_tzrq", "设备运行时间"},
    {"yxcs", "tb_sb_sbyxcsb", "", "设备运行参数记录维护"},
    {"gzsj", "tb_sb_sbgzsjb", "fdd_tzrq", "设备故障事件"},
    {"sbwx", "tb_sb_sbwxb", "fdd_wxrq", "设备维修"},
    {"xcjl", "tb_sb_sbxcjlb", "", "巡查记录维护"},
};

const ModeDef *modeDef(const QString &mode)
{
    for (const ModeDef &m : kModes)
        if (mode == QLatin1String(m.mode))
            return &m;
    return nullptr;
}

bool isGroupMode(const QString &mode)
{
    return mode == QLatin1String("yxcs") || mode == QLatin1String("xcjl");
}

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

uo_dw_ins *place(QWidget *page, const char *name, const char *object, int x, int y, int w, int h)
{
    auto *dw = new uo_dw_ins(page, QString::fromLatin1(name));
    dw->setDataObject(QString::fromLatin1(object));
    dw->setPosition(x, y, w, h);
    return dw;
}

ui::RadioButton *radio(QWidget *page, const char *name, const char *text, int x)
{
    auto *rb = new ui::RadioButton(page, QString::fromLatin1(name), QString::fromUtf8(text));
    rb->setPosition(x, 56, 480, 64);
    return rb;
}

} // namespace

MonthWindow monthWindow(const QDate &today)
{
    const QDate start(today.year(), today.month(), 1);
    return {start, start.addMonths(1)};
}

w_gz_sbwh::w_gz_sbwh() : ui::wroot_sheet(QStringLiteral("w_gz_sbwh"))
{
    setTitle(QStringLiteral("设备管理"));
    setSize(3584, 2236);

    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(50, 120, 923, 1892);
    st_1->setFrameShape(QFrame::Box);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("设备检索："));
    st_2->setPosition(105, 176, 402, 48);
    tv_1 = new ui::TreeView(this, QStringLiteral("tv_1"));
    tv_1->setPosition(110, 260, 805, 1692);
    for (const char *p : {"Application5!", "Application!", "Library5!", "LibraryOpen!", "UserObject5!", "UserObject1!"})
        tv_1->addPicture(QString::fromLatin1(p));
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(1006, 120, 2491, 1888);
    buildPages();
    tab_1->selectTab(1);
    idw_dw = dw_sbzl;

    tv_1->declare(QStringLiteral("ue_refresh"));
    tv_1->on(QStringLiteral("ue_refresh"), [this] { refreshTree(); });
    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) {
        ui::TreeViewItem it;
        if (tv_1->getItem(a.value(1).toLongLong(), it) == 1 && it.level > 2) {
            is_sbbm = it.data.toString();
            ue_retrieve();
        }
    });
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { choosePage(a.value(1).toInt()); });
    for (ui::RadioButton *rb : {rb_1, rb_2, rb_3, rb_4, rb_5, rb_6})
        rb->on(QStringLiteral("clicked"), [this, rb] { chooseKind(rb); });
    listEvents();

    replace(QStringLiteral("ue_action_new"), [this] { actionNew(); });
    replace(QStringLiteral("ue_action_openedit"), [this] { actionModify(); });
    replace(QStringLiteral("ue_action_del"), [this] { actionDelete(); });
    replace(QStringLiteral("ue_action_refresh"), [this] { actionRefresh(); });
    replace(QStringLiteral("ue_action_query"), [this] { actionQuery(); });
    for (const char *e : {"ue_ztsz", "ue_retrieve", "ue_newrow", "ue_edit", "ue_savepost", "ue_rowchang"})
        declare(QString::fromLatin1(e));
    on(QStringLiteral("ue_ztsz"), [this] { ue_ztsz(); });
    on(QStringLiteral("ue_retrieve"), [this] { ue_retrieve(); });
    on(QStringLiteral("ue_newrow"), [this] { ue_newrow(); });

    buildTree();

    on(QStringLiteral("open"), [this] {
        if (gs_czybm != QLatin1String("00000000"))
            f_power_set(im_work);
        for (const char *n : {"m_operation_reselectrow", "m_operation_addcopy", "m_move_first", "m_move_prior", "m_move_next",
                              "m_move_last", "m_operation_save", "m_operation_print"}) {
            if (ui::MenuItem *i = item(n)) {
                i->setVisible(false);
                i->setToolbarItemVisible(false);
            }
        }
        for (const char *n : {"m_operation_modify", "m_operation_del"})
            if (ui::MenuItem *i = item(n))
                i->setEnabled(false);
        idw_dw = dw_sbzl;
        wf_dw_ini(dw_sbzl);
        wf_dw_ini(dw_sbbyg, dw_sbbyf);
        wf_dw_ini(dw_sbyxg, dw_sbyxf);
        wf_dw_ini(dw_sbwxg, dw_sbwxf);
        wf_dw_ini(dw_xcjlg);
        wf_dw_ini(dw_xcjlf);
    });
}

void w_gz_sbwh::buildPages()
{
    openTabPages(tab_1, {{&tabpage_1, "tabpage_1", "设备资料", "Report!"},
                         {&tabpage_2, "tabpage_2", "设备保养", "BrowseClasses!"},
                         {&tabpage_3, "tabpage_3", "设备运行", "Continue!"},
                         {&tabpage_4, "tabpage_4", "设备维修", "CreateLibrary!"},
                         {&tabpage_5, "tabpage_5", "巡查记录", "CreateRuntime!"}});
    dw_sbzl = place(tabpage_1, "dw_sbzl", "d_sb_sbdawh", 20, 20, 2430, 1740);
    dw_sbzl->setFrameShape(QFrame::NoFrame);

    gb_1 = new ui::GroupBox(tabpage_2, QStringLiteral("gb_1"));
    gb_1->setPosition(20, 4, 1560, 136);
    rb_1 = radio(tabpage_2, "rb_1", "保养计划", 80);
    rb_2 = radio(tabpage_2, "rb_2", "保养记录", 580);
    rb_3 = radio(tabpage_2, "rb_3", "保养检查", 1080);
    rb_1->setChecked(true);
    dw_sbbyf = place(tabpage_2, "dw_sbbyf", "d_sb_byjhf", 20, 900, 2430, 860);
    dw_sbbyg = place(tabpage_2, "dw_sbbyg", "d_sb_byjhg", 20, 160, 2430, 720);

    gb_2 = new ui::GroupBox(tabpage_3, QStringLiteral("gb_2"));
    gb_2->setPosition(20, 4, 1560, 136);
    rb_4 = radio(tabpage_3, "rb_4", "运行时间记录", 80);
    rb_5 = radio(tabpage_3, "rb_5", "运行参数记录", 580);
    rb_6 = radio(tabpage_3, "rb_6", "故障事件记录", 1080);
    rb_4->setChecked(true);
    cb_2 = new ui::CommandButton(tabpage_3, QStringLiteral("cb_2"), QStringLiteral("运行参数..."));
    cb_2->setPosition(1700, 40, 400, 92);
    cb_2->setVisible(false);
    dw_sbyxf = place(tabpage_3, "dw_sbyxf", "d_sb_yxsjf", 20, 900, 2430, 860);
    dw_sbyxg = place(tabpage_3, "dw_sbyxg", "d_sb_yxsjg", 20, 160, 2430, 720);

    dw_sbwxg = place(tabpage_4, "dw_sbwxg", "d_sb_sbwxg", 20, 20, 2430, 720);
    dw_sbwxf = place(tabpage_4, "dw_sbwxf", "d_sb_sbwxf", 20, 760, 2430, 1000);

    cb_1 = new ui::CommandButton(tabpage_5, QStringLiteral("cb_1"), QStringLiteral("巡查项目..."));
    cb_1->setPosition(2050, 20, 400, 92);
    dw_xcjlg = place(tabpage_5, "dw_xcjlg", "d_sb_xcjlg", 20, 130, 2430, 700);
    dw_xcjlf = place(tabpage_5, "dw_xcjlf", "d_sb_xcjlf", 20, 850, 2430, 910);
}

ui::MenuItem *w_gz_sbwh::item(const char *name) const
{
    return sheetMenuItem(im_work, name);
}

QString w_gz_sbwh::recordTable(const QString &mode)
{
    const ModeDef *m = modeDef(mode);
    return m ? QString::fromLatin1(m->table) : QString();
}

QString w_gz_sbwh::dateColumn(const QString &mode)
{
    const ModeDef *m = modeDef(mode);
    return m ? QString::fromLatin1(m->date) : QString();
}

// ---- the tree

void w_gz_sbwh::buildTree()
{
    ui::TreeViewItem root;
    root.label = QStringLiteral("设备资料");
    root.data = QStringLiteral("0");
    root.pictureIndex = 1;
    root.selectedPictureIndex = 2;
    root.children = true;
    const long top = tv_1->insertItemLast(0, root);
    if (!m_treeRows.isValid()) {
        m_treeRows.setDataObject(QStringLiteral("d_sbb"));
        m_treeRows.setTransObject(&sqlca());
    }
    for (const char *word : kCategories) {
        ui::TreeViewItem cat;
        cat.label = QString::fromUtf8(word);
        cat.data = QStringLiteral("00");
        cat.pictureIndex = 3;
        cat.selectedPictureIndex = 4;
        cat.children = true;
        populate(tv_1->insertItemLast(top, cat), cat.label);
    }
    tv_1->expandAll(top);
}

// The site's equipment of one category, by number; a category without any shows no expand mark.
// Items already there that are unchanged stay (a refresh after one delete redraws one item).
void w_gz_sbwh::populate(long handle, const QString &category)
{
    dw::DataStore &ds = m_treeRows;
    const int rows = gf_setwhere(&ds, QStringLiteral("fds_ywdbm = ? and fds_gslb = ?"), {gs_ywdbm, category});
    QVector<ui::TreeViewItem> items;
    items.reserve(std::max(rows, 0));
    const int name = ds.columnNumber(QStringLiteral("fds_sbmc"));
    const int code = ds.columnNumber(QStringLiteral("fds_sbbm"));
    for (int r = 1; r <= rows; ++r) {
        ui::TreeViewItem it;
        it.label = ds.getItemString(r, name);
        it.data = ds.getItemString(r, code);
        it.pictureIndex = 5;
        it.selectedPictureIndex = 6;
        items.append(it);
    }
    tv_1->replaceChildren(handle, items);
    ui::TreeViewItem cat;
    tv_1->getItem(handle, cat);
    // Set only when it changes: setting an item redraws it and all it holds.
    const bool any = !items.isEmpty();
    if (cat.children != any || (!any && cat.expanded)) {
        cat.children = any;
        cat.expanded = cat.expanded && any;
        tv_1->setItem(handle, cat);
    }
}

// The root and the categories stand; what hangs below them is read again. As when the tree was
// built anew, nothing is current afterwards and every category with equipment is expanded.
void w_gz_sbwh::refreshTree()
{
    tv_1->setRedraw(false);
    const long top = tv_1->findItem(ui::TreeNavigation::RootTreeItem);
    if (!top) {
        buildTree();
    } else {
        tv_1->clearCurrent();
        for (long cat = tv_1->findItem(ui::TreeNavigation::ChildTreeItem, top); cat;
             cat = tv_1->findItem(ui::TreeNavigation::NextTreeItem, cat)) {
            ui::TreeViewItem c;
            tv_1->getItem(cat, c);
            populate(cat, c.label);
        }
        tv_1->expandAll(top);
    }
    tv_1->setRedraw(true);
}

// ---- the window's own events and functions

void w_gz_sbwh::wf_dw_ini(ui::DwControl *adw_dw1, ui::DwControl *adw_dw2)
{
    adw_dw1->setTransObject(&sqlca());
    adw_dw2->setTransObject(&sqlca());
    adw_dw1->setReadOnly(true);
    adw_dw2->setReadOnly(true);
    adw_dw1->dataStore()->shareData(adw_dw2->dataStore());
}

void w_gz_sbwh::wf_dw_ini(ui::DwControl *adw_dw)
{
    adw_dw->setTransObject(&sqlca());
    adw_dw->setReadOnly(true);
}

QString w_gz_sbwh::wf_getdate() const
{
    const MonthWindow m = monthWindow(f_getsysdate().date());
    return m.start.toString(QStringLiteral("yyyy-MM-dd")) + m.end.toString(QStringLiteral("yyyy-MM-dd"));
}

void w_gz_sbwh::wf_get_bm()
{
    idw_dw->insertRow(0);
    if (is_cs != QLatin1String("sbda"))
        idw_dw->setItem(1, 1, is_sbbm + QLatin1Char('N'));
}

void w_gz_sbwh::ue_ztsz()
{
    ui::MenuItem *add = item("m_operation_add");
    ui::MenuItem *modify = item("m_operation_modify");
    ui::MenuItem *del = item("m_operation_del");
    bool adds = true, changes = false;
    if (is_cs == QLatin1String("sbda")) {
        changes = !is_sbbm.isEmpty();
    } else {
        adds = !is_sbbm.isEmpty();
        // The placeholder row carries the equipment code only: a reading or patrol is a record
        // by its group number, the other lists' rows by their own code (column 1).
        if (idw_dw->rowCount() > 0) {
            if (is_cs == QLatin1String("yxcs"))
                changes = !idw_dw->getItemString(1, QStringLiteral("fds_xh")).isEmpty();
            else if (is_cs == QLatin1String("xcjl"))
                changes = !idw_dw->getItemString(1, QStringLiteral("fds_xcbh")).isEmpty();
            else
                changes = !idw_dw->dataStore()->getItemString(1, 1).isEmpty();
        }
    }
    // MenuItem::setEnabled keeps an item that the rights turned off, off.
    if (add)
        add->setEnabled(adds);
    if (modify)
        modify->setEnabled(changes);
    if (del)
        del->setEnabled(changes);
}

void w_gz_sbwh::ue_retrieve()
{
    if (isGroupMode(is_cs)) {
        idw_dw->trigger(QStringLiteral("ue_retrieve"));
        return;
    }
    if (!is_sbbm.isEmpty()) {
        const QString date = dateColumn(is_cs);
        if (date.isEmpty()) {
            f_setwhere(idw_dw, QStringLiteral("fds_sbbm = ?"), {is_sbbm});
        } else {
            const MonthWindow m = monthWindow(f_getsysdate().date());
            f_setwhere(idw_dw, QStringLiteral("fds_sbbm = ? and %1 >= ? and %1 < ?").arg(date),
                       {is_sbbm, QDateTime(m.start, QTime(0, 0)), QDateTime(m.end, QTime(0, 0))});
        }
    } else {
        idw_dw->reset();
    }
    ue_ztsz();
    if (idw_dw->rowCount() == 0)
        ue_newrow();
}

void w_gz_sbwh::ue_newrow()
{
    idw_dw->insertRow(0);
    if (is_cs != QLatin1String("sbda"))
        idw_dw->setItem(1, QStringLiteral("fds_sbbm"), is_sbbm);
    // The placeholder is never written.
    idw_dw->dataStore()->resetUpdate();
}

// ---- pages

void w_gz_sbwh::choosePage(int index)
{
    switch (index) {
    case 1: is_cs = QStringLiteral("sbda"); idw_dw = dw_sbzl; break;
    case 2:
        is_cs = rb_1->isChecked() ? QStringLiteral("byjh") : rb_2->isChecked() ? QStringLiteral("byjl") : QStringLiteral("byjc");
        idw_dw = dw_sbbyg;
        break;
    case 3:
        is_cs = rb_4->isChecked() ? QStringLiteral("yxsj") : rb_5->isChecked() ? QStringLiteral("yxcs") : QStringLiteral("gzsj");
        idw_dw = dw_sbyxg;
        break;
    case 4: is_cs = QStringLiteral("sbwx"); idw_dw = dw_sbwxg; break;
    case 5: is_cs = QStringLiteral("xcjl"); idw_dw = dw_xcjlg; break;
    default: return;
    }
    if (idw_dw->rowCount() < 1 || idw_dw->getItemString(1, QStringLiteral("fds_sbbm")) != is_sbbm) {
        idw_dw->setRedraw(false);
        ue_retrieve();
        idw_dw->setRedraw(true);
    } else {
        ue_ztsz();
    }
}

void w_gz_sbwh::chooseKind(ui::RadioButton *rb)
{
    if (!rb->isChecked())
        return;
    struct Kind { ui::RadioButton *rb; const char *mode; uo_dw_ins *list; uo_dw_ins *form; };
    const Kind kinds[] = {{rb_1, "byjh", dw_sbbyg, dw_sbbyf}, {rb_2, "byjl", dw_sbbyg, dw_sbbyf},
                          {rb_3, "byjc", dw_sbbyg, dw_sbbyf}, {rb_4, "yxsj", dw_sbyxg, dw_sbyxf},
                          {rb_5, "yxcs", dw_sbyxg, dw_sbyxf}, {rb_6, "gzsj", dw_sbyxg, dw_sbyxf}};
    for (const Kind &k : kinds) {
        if (k.rb != rb)
            continue;
        is_cs = QString::fromLatin1(k.mode);
        if (k.list == dw_sbyxg)
            cb_2->setVisible(is_cs == QLatin1String("yxcs"));
        k.list->setRedraw(false);
        k.form->setRedraw(false);
        k.list->dataStore()->shareDataOff();
        k.list->setDataObject(QStringLiteral("d_sb_") + is_cs + QLatin1Char('g'));
        k.form->setDataObject(QStringLiteral("d_sb_") + is_cs + QLatin1Char('f'));
        // A reading's rows cannot share the list of readings: list and form keep their own.
        if (is_cs == QLatin1String("yxcs")) {
            wf_dw_ini(k.list);
            wf_dw_ini(k.form);
        } else {
            wf_dw_ini(k.list, k.form);
        }
        idw_dw = k.list;
        ue_retrieve();
        k.list->setRedraw(true);
        k.form->setRedraw(true);
        return;
    }
}

// What the pages' controls answer themselves: the file page's buttons and record operations, and
// the lists of readings and patrols, which retrieve and delete a group of rows as one record.
void w_gz_sbwh::listEvents()
{
    dw_sbzl->on(QStringLiteral("ue_action_new"), [this] { openFileDialog(QStringLiteral("A")); });
    dw_sbzl->on(QStringLiteral("ue_action_openedit"), [this] { openFileDialog(QStringLiteral("M")); });
    dw_sbzl->on(QStringLiteral("ue_action_del"), [this] { deleteEquipment(); });
    dw_sbzl->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) { fileButton(a.value(2).toString()); });

    for (uo_dw_ins *list : {dw_sbbyg, dw_sbyxg, dw_sbwxg, dw_xcjlg}) {
        list->on(QStringLiteral("ue_action_new"), [this, list] { openRecordDialog(list, QStringLiteral("A")); });
        list->on(QStringLiteral("ue_action_openedit"), [this, list] { openRecordDialog(list, QStringLiteral("M")); });
    }
    for (uo_dw_ins *list : {dw_sbyxg, dw_xcjlg}) {
        list->on(QStringLiteral("ue_retrieve"), [this, list] { retrieveGroups(list, true); });
        list->on(QStringLiteral("ue_action_refresh"), [this, list] { retrieveGroups(list, false); });
        list->on(QStringLiteral("ue_action_del"), [this, list] { deleteGroup(list); });
    }
    // The form beside a list of readings or patrols shows every row of the current group.
    dw_sbyxg->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        if (is_cs == QLatin1String("yxcs"))
            showGroup(dw_sbyxg, a.value(0).toInt());
    });
    dw_xcjlg->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { showGroup(dw_xcjlg, a.value(0).toInt()); });
    cb_2->on(QStringLiteral("clicked"), [this] { openDictionary(QStringLiteral("2")); });
    cb_1->on(QStringLiteral("clicked"), [this] { openDictionary(QStringLiteral("1")); });
    // The repair's long texts, to read only.
    dw_sbwxf->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        gstru_cs cs;
        if (!repairLongText(a.value(2).toString(), cs.s[1], cs.s[2]))
            return;
        cs.dw[1] = dw_sbwxf;
        cs.d[2] = 1;
        ui::openWindow(QStringLiteral("w_zlwd_tsyd"), QVariant::fromValue(cs), this);
    });
    // The delete tells its own failure.
    for (uo_dw_ins *list : {dw_sbbyg, dw_sbyxg, dw_sbwxg, dw_xcjlg})
        list->on(QStringLiteral("dberror"), [this] { return m_deleting ? 1 : 0; });
    // The form beside a list shows the list's current row.
    const std::pair<uo_dw_ins *, uo_dw_ins *> pairs[] = {{dw_sbbyg, dw_sbbyf}, {dw_sbyxg, dw_sbyxf}, {dw_sbwxg, dw_sbwxf}};
    for (const auto &[list, form] : pairs)
        list->on(QStringLiteral("rowfocuschanged"), [this, list = list, form = form](const QVariantList &a) {
            // The form's current row too: its long-text buttons read that row.
            if (const int row = a.value(0).toInt(); is_cs != QLatin1String("yxcs") && row > 0) {
                form->setRow(row);
                form->scrollToRow(row);
            }
        });
    // A row clicked becomes current, so the form beside the list shows it.
    for (uo_dw_ins *list : {dw_sbbyg, dw_sbyxg, dw_sbwxg, dw_xcjlg})
        list->on(QStringLiteral("clicked"), [list](const QVariantList &a) {
            if (const int row = a.value(2).toInt(); row > 0)
                list->setRow(row);
        });
}

// The form of a list of readings or patrols.
ui::DwControl *w_gz_sbwh::groupForm(ui::DwControl *list) const
{
    return list == dw_sbyxg ? static_cast<ui::DwControl *>(dw_sbyxf) : dw_xcjlf;
}

void w_gz_sbwh::showGroup(ui::DwControl *list, int row)
{
    if (row < 1 || row > list->rowCount() || is_sbbm.isEmpty())
        return;
    const bool readings = list == dw_sbyxg;
    const QString column = readings ? QStringLiteral("fds_xh") : QStringLiteral("fds_xcbh");
    const QString group = list->getItemString(row, column);
    if (group.isEmpty())
        return;
    f_setwhere(groupForm(list), QStringLiteral("fds_sbbm = ? and %1 = ?").arg(column), {is_sbbm, group});
}

void w_gz_sbwh::openDictionary(const QString &type)
{
    if (!windowProvided(QStringLiteral("w_sb_zdwh")))
        return;
    gstru_cs cs;
    cs.s[1] = type;
    cs.s[2] = is_sbbm;
    ui::openWindow(QStringLiteral("w_sb_zdwh"), QVariant::fromValue(cs), this);
    // The names of entries added or renamed there.
    ui::DwControl *form = type == QLatin1String("2") ? static_cast<ui::DwControl *>(dw_sbyxf) : dw_xcjlf;
    form->setTransObject(&sqlca());
    dw::DataStore *child = nullptr;
    const QString column = type == QLatin1String("2") ? QStringLiteral("fds_csmc") : QStringLiteral("fds_xcxm");
    if (form->dataStore()->getChild(column, child) == 1 && child) {
        child->setTransObject(&sqlca());
        child->retrieve();
        form->viewport()->update();
    }
}

void w_gz_sbwh::retrieveGroups(ui::DwControl *list, bool month)
{
    const bool readings = list == dw_sbyxg;
    ui::DwControl *form = groupForm(list);
    list->setRedraw(false);
    form->setRedraw(false);
    if (!is_sbbm.isEmpty()) {
        if (month) {
            const QString date = readings ? QStringLiteral("fdd_jlrq") : QStringLiteral("fdd_xcrq");
            const MonthWindow m = monthWindow(f_getsysdate().date());
            f_setwhere(list, QStringLiteral("fds_sbbm = ? and %1 >= ? and %1 < ?").arg(date),
                       {is_sbbm, QDateTime(m.start, QTime(0, 0)), QDateTime(m.end, QTime(0, 0))});
        } else {
            f_setwhere(list, QStringLiteral("fds_sbbm = ?"), {is_sbbm});
        }
    } else {
        list->reset();
    }
    ue_ztsz();
    // A retrieval that yields rows makes row 1 current and so fills the form itself.
    if (list->rowCount() == 0) {
        ue_newrow();
        form->reset();
    }
    list->setRedraw(true);
    form->setRedraw(true);
}

void w_gz_sbwh::deleteGroup(ui::DwControl *list)
{
    const bool readings = list == dw_sbyxg;
    const int row = list->getRow();
    const QString group = row > 0 ? list->getItemString(row, readings ? QStringLiteral("fds_xh") : QStringLiteral("fds_xcbh"))
                                  : QString();
    if (group.isEmpty())
        return;
    if (ui::messageBox(gs_ts, readings ? QStringLiteral("确定要删除当前记录吗？") : QStringLiteral("确定要删除该记录吗？"),
                       ui::Icon::Question, ui::Buttons::YesNoCancel, 2) != 1)
        return;
    const QString sql = readings ? QStringLiteral("delete from tb_sb_sbyxcsb where trim(fds_sbbm) = trim(?) and fds_xh = ?")
                                 : QStringLiteral("delete from tb_sb_sbxcjlb where trim(fds_sbbm) = trim(?) and fds_xcbh = ?");
    if (sqlca().execute(sql, {is_sbbm, group}) == -1) {
        sqlca().rollback();
        say(QStringLiteral("数据删除失败！"));
        return;
    }
    sqlca().commit();
    list->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
    if (list->rowCount() == 0)
        groupForm(list)->reset();
    else
        showGroup(list, list->getRow());
}

void w_gz_sbwh::openGroupDialog(ui::DwControl *list, const QString &mode)
{
    const ModeDef *m = modeDef(is_cs);
    const bool readings = is_cs == QLatin1String("yxcs");
    const int row = list->getRow();
    QString group;
    if (mode == QLatin1String("A")) {
        // Entries flagged deleted count too: the dialog itself finds no live one and says so.
        const QString kind = readings ? QStringLiteral("2") : QStringLiteral("1");
        const QVariant entries =
            sqlca().selectValue(QStringLiteral("select count(*) from tb_sb_sbzdb where trim(fds_sbbm) = trim(?) and fds_zdlx = ?"), {is_sbbm, kind});
        if (sqlca().SQLCode != 0 || entries.toLongLong() < 1) {
            say(readings ? QStringLiteral("该设备还未设置运行参数，请先进行设置后再增加记录！")
                         : QStringLiteral("该设备还未设置巡查项目，请先进行设置后再增加记录！"));
            return;
        }
    } else {
        // A change needs the reading or patrol it changes.
        group = row > 0 ? list->getItemString(row, readings ? QStringLiteral("fds_xh") : QStringLiteral("fds_xcbh")) : QString();
        if (group.isEmpty())
            return;
    }
    if (!windowProvided(QStringLiteral("w_sb_cswh")))
        return;
    gstru_cs cs;
    cs.s[1] = is_cs;
    cs.s[2] = QString::fromUtf8(m->caption);
    cs.s[3] = is_sbbm;
    cs.s[4] = mode;
    if (!group.isEmpty())
        cs.s[5] = group;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_sb_cswh"), QVariant::fromValue(cs), this);
    if (mode == QLatin1String("M") && message().StringParm == QLatin1String("1")) {
        list->reselectRow(row);
        showGroup(list, row);
    }
}

void w_gz_sbwh::openRecordDialog(ui::DwControl *list, const QString &mode)
{
    const ModeDef *m = modeDef(is_cs);
    if (!m)
        return;
    if (isGroupMode(is_cs)) {
        openGroupDialog(list, mode);
        return;
    }
    // A change needs the record it changes.
    if (mode == QLatin1String("M") && list->getRow() < 1)
        return;
    const QString dialog = QStringLiteral("w_sb_sbwh");
    if (!windowProvided(dialog))
        return;
    gstru_cs cs;
    cs.s[1] = is_cs;
    cs.s[2] = QString::fromUtf8(m->caption);
    cs.s[3] = mode;
    cs.s[4] = is_sbbm;
    cs.dw[1] = list;
    const bool placeholderOnly = list->rowCount() == 1 && list->dataStore()->getItemString(1, 1).isEmpty();
    cs.d[1] = mode == QLatin1String("M") ? list->getRow() : placeholderOnly ? 1 : list->rowCount() + 1;
    ui::openWindow(dialog, QVariant::fromValue(cs), this);
}

// ---- the file page

void w_gz_sbwh::openFileDialog(const QString &mode)
{
    if (!windowProvided(QStringLiteral("w_sb_sbdawh")))
        return;
    gstru_cs cs;
    cs.s[3] = mode;
    cs.dw[1] = dw_sbzl;
    ui::openWindow(QStringLiteral("w_sb_sbdawh"), QVariant::fromValue(cs), this);
}

void w_gz_sbwh::fileButton(const QString &button)
{
    if (is_sbbm.isEmpty())
        return;
    gstru_cs cs;
    cs.s[4] = QStringLiteral("W");
    cs.s[1] = button.right(4);
    cs.s[3] = is_sbbm;
    if (button == QLatin1String("b_fwzx") || button == QLatin1String("b_jscs") || button == QLatin1String("b_zyfj")) {
        cs.s[2] = button == QLatin1String("b_fwzx")   ? QStringLiteral("服务中心维护")
                  : button == QLatin1String("b_jscs") ? QStringLiteral("技术参数维护")
                                                      : QStringLiteral("主要附件维护");
        if (windowProvided(QStringLiteral("w_sb_dawh")))
            ui::openWindow(QStringLiteral("w_sb_dawh"), QVariant::fromValue(cs), this);
    } else if (button == QLatin1String("b_sbtp")) {
        ui::openWindow(QStringLiteral("w_sb_drawgl"), QVariant::fromValue(cs), this);
    } else if (button == QLatin1String("b_zysx")) {
        cs.dw[1] = dw_sbzl;
        cs.s[1] = QStringLiteral("fds_zysx");
        cs.s[2] = QStringLiteral("操作方法及注意事项");
        cs.d[2] = 1;
        ui::openWindow(QStringLiteral("w_zlwd_tsyd"), QVariant::fromValue(cs), this);
    }
}

// The piece of equipment with all its rows, in one transaction; asked before it opens.
void w_gz_sbwh::deleteEquipment()
{
    const int row = dw_sbzl->getRow();
    const QString code = row > 0 ? dw_sbzl->getItemString(row, QStringLiteral("fds_sbbm")) : QString();
    if (code.isEmpty())
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("删除设备后，与该设备相关的所有信息都讲被删除。确定要删除当前设备吗？"),
                       ui::Icon::Question, ui::Buttons::YesNoCancel, 2) != 1)
        return;
    // The file locked first: a reading or record being saved for the piece meets the lock, and of the
    // two one runs again and sees the other, so that no row is left under a deleted piece. A
    // statement matching no row is no failure.
    const int rc = saveRetrying(sqlca(), [&]() -> bool {
        if (lockParent(sqlca(), equipmentFile(code)) == Parent::Failed)
            return false;
        for (const QString &taken : takenWith(QStringLiteral("tb_sb_sbdab")))
            if (sqlca().execute(taken, {code}) == -1)
                return false;
        return sqlca().execute(QStringLiteral("delete from tb_sb_sbdab where trim(fds_sbbm) = trim(?)"), {code}) != -1;
    });
    if (rc != 0) {
        // Told after the rollback, so that no lock is held while the operator reads it.
        const QString why = sqlca().SQLErrText.trimmed();
        say(why.isEmpty() ? QStringLiteral("删除失败！") : QStringLiteral("删除失败！\n") + why);
        return;
    }
    is_sbbm.clear();
    dw_sbzl->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
}

// ---- the sheet menu

void w_gz_sbwh::actionNew()
{
    if (is_sbbm.isEmpty() && is_cs != QLatin1String("sbda")) {
        say(QStringLiteral("请选择设备！"));
        return;
    }
    message().StringParm.clear();
    idw_dw->trigger(QStringLiteral("ue_action_new"));
    if (message().StringParm != QLatin1String("1"))
        return;
    if (isGroupMode(is_cs)) {
        idw_dw->trigger(QStringLiteral("ue_retrieve"));
        idw_dw->scrollToRow(idw_dw->rowCount());
        return;
    }
    if (ui::MenuItem *modify = item("m_operation_modify"); modify && !modify->enabled())
        ue_ztsz();
    if (is_cs == QLatin1String("sbda")) {
        is_sbbm = dw_sbzl->rowCount() > 0 ? dw_sbzl->dataStore()->getItemString(1, 1) : QString();
        ue_ztsz();
        tv_1->trigger(QStringLiteral("ue_refresh"));
    }
}

void w_gz_sbwh::actionModify()
{
    // The menu's toggle reaches here on; clicking it once more turns it off again, which comes back
    // as the close of editing and must not open the dialog a second time.
    if (m_inModify)
        return;
    m_inModify = true;
    idw_dw->trigger(QStringLiteral("ue_action_openedit"));
    if (ui::MenuItem *modify = item("m_operation_modify"))
        modify->click();
    m_inModify = false;
}

void w_gz_sbwh::actionDelete()
{
    idw_dw->dataStore()->resetUpdate();
    if (is_cs == QLatin1String("sbda") || isGroupMode(is_cs)) {
        idw_dw->trigger(QStringLiteral("ue_action_del"));
        if (idw_dw->rowCount() == 0) {
            ue_ztsz();
            ue_newrow();
            if (is_cs == QLatin1String("sbda"))
                tv_1->trigger(QStringLiteral("ue_refresh"));
        }
        return;
    }
    const int row = idw_dw->getRow();
    if (row < 1)
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("确定要删除该记录吗？"), ui::Icon::Question, ui::Buttons::YesNoCancel, 2) != 1)
        return;
    dw::DataStore *ds = idw_dw->dataStore();
    ds->resetUpdate();
    idw_dw->deleteRow(row);
    // A retried save: the record's piece may be deleted meanwhile at another workstation.
    m_deleting = true;
    const int updated = saveRetrying(sqlca(), [&] { return idw_dw->update(true, false) == 1; });
    m_deleting = false;
    if (updated != 0) {
        // The record is still stored: it goes back into the list where it stood.
        ds->rowsMove(1, ds->deletedCount(), dw::Buffer::Delete, ds, row, dw::Buffer::Primary);
        ds->resetUpdate();
        say(QStringLiteral("数据删除失败！"));
        return;
    }
    ds->resetUpdate();
    if (idw_dw->rowCount() == 0) {
        ue_ztsz();
        ue_newrow();
    }
}

void w_gz_sbwh::actionRefresh()
{
    if (is_cs == QLatin1String("sbda")) {
        tv_1->trigger(QStringLiteral("ue_refresh"));
        return;
    }
    if (isGroupMode(is_cs)) {
        idw_dw->trigger(QStringLiteral("ue_action_refresh"));
        return;
    }
    if (!is_sbbm.isEmpty())
        f_setwhere(idw_dw, QStringLiteral("fds_sbbm = ?"), {is_sbbm});
    else
        idw_dw->reset();
    ue_ztsz();
    if (idw_dw->rowCount() == 0)
        ue_newrow();
}

void w_gz_sbwh::actionQuery()
{
    if (is_cs == QLatin1String("sbda")) {
        if (windowProvided(QStringLiteral("w_sb_tree_sbcx")))
            ui::openWindow(QStringLiteral("w_sb_tree_sbcx"), QVariant::fromValue(static_cast<QObject *>(tv_1)), this);
        return;
    }
    if (is_sbbm.isEmpty()) {
        say(QStringLiteral("查询前请选择设备！"));
        return;
    }
    ui::str_result_column parm;
    parm.adw_result = idw_dw;
    parm.adw_column = idw_dw;
    // The code is quoted as an expression literal: it comes from the equipment file, never typed.
    parm.as_filter = QStringLiteral("fds_sbbm='") + QString(is_sbbm).remove(QLatin1Char('\'')) + QStringLiteral("' ");
    ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    if (idw_dw->rowCount() == 0)
        ue_newrow();
}

VQ_REGISTER_WINDOW(w_gz_sbwh);

} // namespace vq
