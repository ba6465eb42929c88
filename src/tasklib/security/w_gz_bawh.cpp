#include "tasklib/security/w_gz_bawh.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "fun/transactions/begin_trans.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "main/kit/m_work.h"
#include "main/kit/sheet_menu.h"
#include "main/kit/save_question.h"
#include "main/kit/sheet_tabs.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/str_result_column.h"
#include "syslib/settings/gstru_cs.h"

#include <QHash>
#include <QLineEdit>

#include <vector>

namespace vq {

namespace {

const QString kGuards = QStringLiteral("ccc00000");
const QString kUsedUp = QStringLiteral("编码已用完，不能再增加记录！");

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

bool isNewRow(dw::DataStore *ds, int row)
{
    const dw::ItemStatus st = ds->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

// A number as read from the database or a DataWindow, whatever its kind; 0 when none.
long long whole(const QVariant &v)
{
    return Decimal::fromVariant(v).value_or(Decimal(0)).toLongLong();
}

bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty();
}

// The failure of a save: the database's own reason when it gave one.
QString failure(const QString &text)
{
    const QString why = sqlca().SQLErrText.trimmed();
    return why.isEmpty() ? text : text + QLatin1Char('\n') + why;
}

// Every drop-down of a form read once: a form that starts on an inserted row, never retrieved,
// would otherwise offer empty lists.
void readDropDowns(ui::DwControl *dw)
{
    dw::DataStore *ds = dw->dataStore();
    for (int c = 1; c <= ds->columnCount(); ++c) {
        dw::DataStore *child = nullptr;
        if (ds->getChild(ds->columnName(c), child) == 1 && child) {
            child->setTransObject(&sqlca());
            child->retrieve();
        }
    }
}

// A saved header in place of the list's current row, which stays current.
void replaceListRow(ui::DwControl *list, dw::DataStore *from, int row)
{
    const int at = list->getRow();
    if (at < 1)
        return;
    dw::DataStore *rows = list->dataStore();
    list->setRedraw(false);
    from->rowsCopy(row, row, dw::Buffer::Primary, rows, at + 1, dw::Buffer::Primary);
    rows->rowsDiscard(at, at, dw::Buffer::Primary);
    rows->setRow(at);
    list->setRedraw(true);
}

uo_datawindow *place(QWidget *page, const char *name, const char *object, int x, int y, int w, int h)
{
    auto *dw = new uo_datawindow(page, QString::fromLatin1(name));
    if (object)
        dw->setDataObject(QString::fromLatin1(object));
    dw->setGeometry(ui::units::toPixels(x, y, w, h));
    return dw;
}

} // namespace

w_gz_bawh::w_gz_bawh() : ui::wroot_sheet(QStringLiteral("w_gz_bawh"))
{
    setTitle(QStringLiteral("保安管理"));
    setTag(QStringLiteral("保安管理"));
    setSize(3397, 2092);

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(14, 12, 3351, 1968);
    openTabPages(tab_1, {{&tabpage_1, "tabpage_1", "保安档案", "Library!"},
                         {&tabpage_2, "tabpage_2", "保安排班", "Preferences!"},
                         {&tabpage_3, "tabpage_3", "保安巡逻", "Run!"},
                         {&tabpage_4, "tabpage_4", "来访登记", "CreateLibrary5!"},
                         {&tabpage_5, "tabpage_5", "交接班记录", "Custom023!"},
                         {&tabpage_6, "tabpage_6", "治安案件报案登记", ""},
                         {&tabpage_7, "tabpage_7", "重大事件记录", "RunReport!"}});
    buildGuardPage();
    buildRotaPage();
    buildOtherPages();
    guardForm();
    inspectionForm();
    trainingForm();
    eventForm();
    patrolPage();
    visitorForm();
    handoverForm();
    caseForm();
    shiftForm();
    rotaForm();
    tab_1->selectTab(1);
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { pageSetup(a.value(1).toInt()); });

    forwardRecordCommands(this, &idw_tab);

    on(QStringLiteral("open"), [this] {
        if (gs_czybm != QLatin1String("00000000"))
            f_power_set(im_work);
        // Operations this sheet passes to no page: hidden even for an operator holding their rights.
        for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_move", "m_operation_print",
                              "m_move_first", "m_move_prior", "m_move_next", "m_move_last"}) {
            if (ui::MenuItem *i = item(n)) {
                if (QByteArray(n).startsWith("m_move_"))
                    i->setToolbarItemVisible(false);
                else {
                    i->setVisible(false);
                    i->setToolbarItemVisible(false);
                }
            }
        }
        pageSetup(1);
    });
}

void w_gz_bawh::buildGuardPage()
{
    rb_9 = new ui::RadioButton(tabpage_1, QStringLiteral("rb_9"), QStringLiteral("训练考核"));
    rb_9->setPosition(1486, 92, 402, 60);
    rb_8 = new ui::RadioButton(tabpage_1, QStringLiteral("rb_8"), QStringLiteral("工作检查"));
    rb_8->setPosition(896, 100, 402, 60);
    rb_7 = new ui::RadioButton(tabpage_1, QStringLiteral("rb_7"), QStringLiteral("资料"));
    rb_7->setPosition(311, 100, 402, 60);
    gb_1 = new ui::GroupBox(tabpage_1, QStringLiteral("gb_1"), QStringLiteral("资料类型"));
    gb_1->setPosition(123, 28, 1943, 160);
    gb_1->lower();
    st_1 = new ui::StaticText(tabpage_1, QStringLiteral("st_1"), QStringLiteral("保安资料一览"));
    st_1->setPosition(2665, 708, 402, 48);
    st_1->setStyleSheet(QStringLiteral("color: navy;"));
    dw_2 = place(tabpage_1, "dw_2", "d_ba_bada_grid", 41, 808, 3077, 800);
    dw_4 = place(tabpage_1, "dw_4", "d_ba_xlkh_grid", 41, 452, 3077, 1124);
    dw_3 = place(tabpage_1, "dw_3", "d_bz_gzjc_grid", 41, 808, 3077, 800);
    dw_1 = place(tabpage_1, "dw_1", "d_ba_bada", 73, 208, 3022, 584);
    dw_jc = place(tabpage_1, "dw_jc", "d_ba_gzjc", 69, 188, 3022, 580);
    dw_kh = place(tabpage_1, "dw_kh", "d_ba_xlkh", 73, 208, 3022, 256);
    st_1->raise();
    for (uo_datawindow *list : {dw_2, dw_4, dw_3})
        list->setReadOnly(true);
    for (uo_datawindow *form : {dw_1, dw_jc, dw_kh})
        form->setFrameShape(QFrame::NoFrame);
    for (QWidget *hidden : {static_cast<QWidget *>(dw_4), static_cast<QWidget *>(dw_3), static_cast<QWidget *>(dw_jc),
                            static_cast<QWidget *>(dw_kh)})
        hidden->hide();

    rb_7->declare(QStringLiteral("ue_clicked"));
    rb_7->on(QStringLiteral("ue_clicked"), [this](const QVariantList &a) {
        const bool zl = a.value(0).toBool(), jc = a.value(1).toBool(), sh = a.value(2).toBool();
        dw_1->setVisible(zl);
        dw_2->setVisible(zl);
        dw_jc->setVisible(jc);
        dw_3->setVisible(jc);
        dw_kh->setVisible(sh);
        dw_4->setVisible(sh);
    });
    for (ui::RadioButton *rb : {rb_7, rb_8, rb_9})
        rb->on(QStringLiteral("clicked"), [this, rb] { chooseKind(rb); });

    listHandlers(dw_2, dw_1, "fds_ygbm");
    listHandlers(dw_3, dw_jc, "fds_jcbm");
    listHandlers(dw_4, dw_kh, "fds_khbm");
    dw_2->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row > 0)
            dw_2->setRow(row);
        return 1;
    });
}

void w_gz_bawh::buildRotaPage()
{
    rb_1 = new ui::RadioButton(tabpage_2, QStringLiteral("rb_1"), QStringLiteral("排班表"));
    rb_1->setPosition(119, 28, 338, 64);
    rb_2 = new ui::RadioButton(tabpage_2, QStringLiteral("rb_2"), QStringLiteral("班次设置"));
    rb_2->setPosition(549, 28, 338, 64);
    rb_3 = new ui::RadioButton(tabpage_2, QStringLiteral("rb_3"), QStringLiteral("排班查询"));
    rb_3->setPosition(978, 28, 338, 64);
    cb_3 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_3"), QStringLiteral("生成排班表"));
    cb_3->setPosition(2743, 16, 402, 92);
    cb_3->setEnabled(false);
    cb_1 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_1"), QStringLiteral("生成排班表"));
    cb_1->setPosition(2743, 16, 402, 92);
    cb_1->raise();
    cb_1->on(QStringLiteral("clicked"), [this] { generateRoster(); });
    dw_11 = place(tabpage_2, "dw_11", "d_ba_pbjgb", 41, 1336, 389, 164);
    dw_11->hide();

    tab_2 = new ui::Tab(tabpage_2, QStringLiteral("tab_2"));
    tab_2->setPosition(14, 120, 3296, 1720);
    tab_2->tabBar()->hide();
    struct Page { ui::UserObject **page; const char *name; const char *text; };
    for (const Page &p : {Page{&tabpage_8, "tabpage_8", "排班表"}, Page{&tabpage_9, "tabpage_9", "班次设置"},
                          Page{&tabpage_10, "tabpage_10", "排班查询"}}) {
        auto *page = new ui::UserObject(tab_2, QString::fromLatin1(p.name));
        page->setObjectName(QString::fromLatin1(p.name));
        page->setText(QString::fromUtf8(p.text));
        tab_2->openTab(page);
        *p.page = page;
    }
    dw_12 = place(tabpage_8, "dw_12", "d_ba_bapbb_ll", 9, 16, 800, 1580);
    dw_pb = place(tabpage_8, "dw_pb", "d_ba_bapbb_free", 823, 16, 2430, 380);
    dw_6 = place(tabpage_8, "dw_6", "d_ba_bapbb", 823, 410, 2430, 1186);
    dw_bc = place(tabpage_9, "dw_bc", "d_ba_bcwh", 9, 16, 3240, 1580);
    dw_cx = place(tabpage_10, "dw_cx", "d_ba_pbjgb", 9, 16, 3240, 1580);
    dw_pb->setFrameShape(QFrame::NoFrame);

    for (int n = 1; n <= 3; ++n) {
        ui::RadioButton *rb = n == 1 ? rb_1 : n == 2 ? rb_2 : rb_3;
        rb->on(QStringLiteral("clicked"), [this, n, rb] {
            if (rb->isChecked())
                tab_2->selectTab(n);
        });
    }
    tab_2->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { subPageSetup(a.value(1).toInt()); });
}

void w_gz_bawh::buildOtherPages()
{
    dw_5 = place(tabpage_3, "dw_5", "d_ba_baxl_grid", 9, 16, 1000, 1800);
    dw_xl = place(tabpage_3, "dw_xl", "d_ba_baxl", 1024, 16, 2290, 700);
    st_6 = new ui::StaticText(tabpage_3, QStringLiteral("st_6"), QStringLiteral("巡逻详情："));
    st_6->setPosition(1033, 740, 402, 64);
    cb_2 = new ui::CommandButton(tabpage_3, QStringLiteral("cb_2"), QStringLiteral("巡逻项目"));
    cb_2->setPosition(2903, 724, 402, 92);
    dw_xm = place(tabpage_3, "dw_xm", "d_ba_baxl_xcxm", 1024, 830, 2290, 986);
    dw_xl->setFrameShape(QFrame::NoFrame);
    dw_xl->on(QStringLiteral("ue_ztjc"), [this] { wf_kz(idw_tab, QStringLiteral("fds_xh")); });
    struct Pair { uo_datawindow **form; uo_datawindow **list; ui::UserObject *page; const char *f; const char *fo;
                  const char *l; const char *lo; const char *key; };
    // Pages 4 to 7: a record form above its list.
    for (const Pair &p : {Pair{&dw_lf, &dw_7, tabpage_4, "dw_lf", "d_ba_lfdj", "dw_7", "d_ba_lfdj_grid", "fds_djbm"},
                          Pair{&dw_jb, &dw_9, tabpage_5, "dw_jb", "d_ba_jjbjl", "dw_9", "d_ba_jjbjl_grid", "fds_jlbm"},
                          Pair{&dw_aj, &dw_8, tabpage_6, "dw_aj", "d_ba_zaaj", "dw_8", "d_ba_zaaj_grid", "fds_djbm"},
                          Pair{&dw_sj, &dw_10, tabpage_7, "dw_sj", "d_ba_zdsj", "dw_10", "d_ba_zdsj_grid", "fds_djbm"}}) {
        uo_datawindow *form = *p.form = place(p.page, p.f, p.fo, 9, 16, 3300, 900);
        uo_datawindow *list = *p.list = place(p.page, p.l, p.lo, 9, 930, 3300, 900);
        list->setReadOnly(true);
        form->setFrameShape(QFrame::NoFrame);
        // Entering the page: the form's rows decide the menu, or it starts with one blank row.
        const QString key = QString::fromLatin1(p.key);
        form->on(QStringLiteral("ue_ztjc"), [this, form, list, key] {
            if (wf_kz(idw_tab, key) != 0)
                return;
            form->setTransObject(&sqlca());
            list->setTransObject(&sqlca());
            readDropDowns(form);
            form->insertRow(0);
            for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
                enable(n, false);
            form->setReadOnly(true);
            list->setReadOnly(true);
        });
    }
}

ui::MenuItem *w_gz_bawh::item(const char *name) const
{
    return sheetMenuItem(im_work, name);
}

void w_gz_bawh::enable(const char *name, bool on)
{
    // An item without its right keeps it off (f_power_set), whatever is asked here.
    if (ui::MenuItem *i = item(name))
        i->setEnabled(on);
}

void w_gz_bawh::setModify(bool on)
{
    setModifyChecked(im_work, on);
}

void w_gz_bawh::savesOnEdit(ui::DwControl *dw)
{
    for (const char *e : {"itemchanged", "editchanged"})
        dw->on(QString::fromLatin1(e), [this] {
            enable("m_operation_save", true);
            return 0;
        });
}

bool w_gz_bawh::storeRetrying(const std::function<bool()> &save, CodesUsedUp &usedUp, const QString &failed)
{
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc != 0) {
        if (!usedUp.tell())
            say(failure(failed));
        setSaveResult(3);
        return false;
    }
    ui::beep();
    setSaveResult(0);
    return true;
}

void w_gz_bawh::showSaved(ui::DwControl *dw)
{
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    enable("m_operation_save", false);
    setModify(false);
    dw->setReadOnly(true);
}

int w_gz_bawh::wf_kz(ui::DwControl *adw, const QString &ls_zj)
{
    if (!adw)
        return 0;
    const int rows = adw->rowCount();
    if (rows == 0) {
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
        return 0;
    }
    const int row = std::max(1, adw->getRow());
    const bool saved = !blank(adw->getItem(row, ls_zj));
    enable("m_operation_modify", saved);
    enable("m_operation_del", saved);
    if (adw->modifiedCount() != 0) {
        enable("m_operation_save", true);
        setModify(true);
    } else {
        enable("m_operation_save", false);
        setModify(false);
        adw->setReadOnly(true);
    }
    return rows;
}

void w_gz_bawh::pageSetup(int newindex)
{
    if (idw_tab)
        idw_tab->acceptText();
    switch (newindex) {
    case 1:
        if (!rb_7->isChecked() && !rb_8->isChecked() && !rb_9->isChecked()) {
            rb_7->setChecked(true);
            rb_7->trigger(QStringLiteral("clicked"));
            dw_1->insertRow(0);
        } else if (rb_7->isChecked()) {
            rb_7->trigger(QStringLiteral("clicked"));
        } else if (rb_8->isChecked()) {
            rb_8->trigger(QStringLiteral("clicked"));
        } else {
            rb_9->trigger(QStringLiteral("clicked"));
        }
        break;
    case 2:
        if (rb_1->isChecked())
            subPageSetup(1);
        else if (rb_2->isChecked())
            subPageSetup(2);
        else if (rb_3->isChecked())
            subPageSetup(3);
        else {
            rb_1->setChecked(true);
            subPageSetup(1);
        }
        break;
    case 3:
        idw_tab = dw_xl;
        if (dw_xl->rowCount() == 0) {
            dw_xl->setTransObject(&sqlca());
            readDropDowns(dw_xl);
            dw_xl->insertRow(0);
            dw_5->setTransObject(&sqlca());
            dw_5->setReadOnly(true);
            dw_xm->setTransObject(&sqlca());
        }
        idw_tab->trigger(QStringLiteral("ue_ztjc"));
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        idw_tab = newindex == 4 ? dw_lf : newindex == 5 ? dw_jb : newindex == 6 ? dw_aj : dw_sj;
        idw_tab->trigger(QStringLiteral("ue_ztjc"));
        break;
    default:
        break;
    }
}

void w_gz_bawh::subPageSetup(int newindex)
{
    auto noItems = [this] {
        for (const char *n : {"m_operation_save", "m_operation_modify", "m_operation_del"})
            enable(n, false);
    };
    switch (newindex) {
    case 1:
        cb_1->setVisible(gs_czybm == QLatin1String("00000000") || f_power_cb(QStringLiteral("06_02_10")));
        idw_tab = dw_pb;
        if (dw_pb->rowCount() == 0) {
            dw_pb->setTransObject(&sqlca());
            dw_pb->setReadOnly(true);
            dw_pb->insertRow(0);
            noItems();
            dw_6->setTransObject(&sqlca());
            dw_6->setReadOnly(true);
            dw_12->setTransObject(&sqlca());
            dw_12->setReadOnly(true);
        }
        break;
    case 2:
        cb_1->hide();
        idw_tab = dw_bc;
        if (dw_bc->rowCount() == 0)
            noItems();
        break;
    case 3:
        cb_1->hide();
        idw_tab = dw_cx;
        if (dw_cx->rowCount() == 0)
            noItems();
        break;
    default:
        return;
    }
    idw_tab->trigger(QStringLiteral("ue_ztjc"));
}

void w_gz_bawh::chooseKind(ui::RadioButton *rb)
{
    if (!rb->isChecked())
        return;
    rb_7->trigger(QStringLiteral("ue_clicked"), {rb == rb_7, rb == rb_8, rb == rb_9});
    uo_datawindow *form = rb == rb_7 ? dw_1 : rb == rb_8 ? dw_jc : dw_kh;
    if (rb != rb_7 && form->rowCount() == 0) {
        form->setRedraw(false);
        form->insertRow(0);
        form->setRedraw(true);
    }
    if (rb == rb_9) {
        st_1->hide();
        st_1->setText(QStringLiteral("训练考核一览表"));
    } else {
        st_1->setText(rb == rb_8 ? QStringLiteral("工作检查一览表") : QStringLiteral("保安资料一览表"));
        st_1->show();
    }
    idw_tab = form;
    idw_tab->trigger(QStringLiteral("ue_ztjc"));
}

void w_gz_bawh::listHandlers(uo_datawindow *list, uo_datawindow *form, const char *key, ui::DwControl *lines)
{
    list->on(QStringLiteral("rowfocuschanging"), [this, form, lines] { return leaveRecord(form, lines) ? 0 : 1; });
    list->on(QStringLiteral("rowfocuschanged"), [this, list, form, key](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row == 0)
            return;
        if (ui::MenuItem *modify = item("m_operation_modify")) {
            modify->setChecked(false);
            modify->setToolbarItemDown(false);
        }
        const QString column = QString::fromLatin1(key);
        f_setwhere(form, column + QStringLiteral(" = ?"), {list->getItemString(row, column)});
    });
}

bool w_gz_bawh::leaveRecord(ui::DwControl *form, ui::DwControl *lines)
{
    // The save that Yes starts makes its own row current in the list: that change asks nothing.
    if (m_leaving)
        return true;
    form->acceptText();
    if (lines)
        lines->acceptText();
    if (form->modifiedCount() == 0 && (!lines || (lines->modifiedCount() == 0 && lines->deletedCount() == 0)))
        return true;
    m_leaving = true;
    const bool go = saveChangesFirst(form);
    m_leaving = false;
    return go;
}

// ---- the forms of page 1 ------------------------------------------------------------------------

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
    form->on(QStringLiteral("ue_action_refresh"), [&f] { f.list->retrieve(); });
    form->on(QStringLiteral("ue_action_query"), [this, &f] {
        ui::str_result_column parm;
        parm.adw_result = f.list;
        parm.adw_column = f.form;
        ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    });
    savesOnEdit(form);
    form->replace(QStringLiteral("itemerror"), [&f] { return f.itemError; });
    // A refused attempt that saveRetrying runs again is not told; the save tells its own message.
    form->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    form->on(QStringLiteral("retrieveend"), [this, form](const QVariantList &a) {
        const bool rows = a.value(0).toInt() > 0;
        form->setReadOnly(true);
        enable("m_operation_save", false);
        enable("m_operation_modify", rows);
        enable("m_operation_del", rows);
    });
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

bool w_gz_bawh::refuse(uo_datawindow *form, const QString &text, const QString &column)
{
    say(text);
    form->setFocus();
    form->setColumn(column);
    setSaveResult(3);
    return false;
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
    if (!f.checks(row))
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
            const CodeSequence seq = f.code(row);
            if (seq.prefix.isNull())
                return false;
            const QString code = nextCode(sqlca(), seq, usedUp);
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
    // The form never stays without a row: the list's first record, or a blank one.
    if (at > 0 || !stored) {
        if (f.list->rowCount() == 0) {
            form->insertRow(0);
            form->setReadOnly(true);
            for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
                enable(n, false);
        } else {
            f.list->setRow(1);
            f.list->trigger(QStringLiteral("rowfocuschanged"), {1});
        }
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

namespace {

// Reads a drop-down again: with `where` added for this one retrieval, or as it stands. The rows
// read, or -1.
int reload(ui::DwControl *dw, const char *column, const QString &where = QString(), const QVariantList &values = {})
{
    dw::DataStore *child = nullptr;
    if (dw->dataStore()->getChild(QString::fromLatin1(column), child) != 1 || !child)
        return -1;
    child->setTransObject(&sqlca());
    if (where.isEmpty())
        return child->retrieve();
    return gf_setwhere(child, where, values);
}

// The business point and the server's date "yyyymmdd"; null when the server's date cannot be read.
QString todayPrefix()
{
    const QDateTime today = f_getsysdate();
    return today.isValid() ? gs_ywdbm + today.toString(QStringLiteral("yyyyMMdd")) : QString();
}

bool noDate(const QDateTime &d)
{
    return !d.isValid() || d.date().toString(QStringLiteral("yyyy-MM-dd")) <= QLatin1String("1900-01-01");
}

} // namespace

void w_gz_bawh::guardForm()
{
    RecordForm &f = m_guard;
    f.form = dw_1;
    f.list = dw_2;
    f.key = QStringLiteral("fds_ygbm");
    f.table = QStringLiteral("tb_bg_ygdab");
    f.firstColumn = QStringLiteral("fds_bmbm");
    f.markLeft = true;
    f.started = [this](int row) {
        reload(dw_1, "fds_bmbm");
        // The entries' names, so that a code chosen in the dictionary editor shows by name.
        for (const char *c : {"fds_jg", "fds_zzmm", "fds_whcd", "fds_zjbm"})
            reload(dw_1, c);
        dw_1->setItem(row, QStringLiteral("fds_bmbm"), kGuards);
    };
    f.checks = [this, &f](int row) {
        if (blank(dw_1->getItem(row, QStringLiteral("fds_bmbm"))))
            return refuse(f.form, QStringLiteral("请选择部门"), QStringLiteral("fds_bmbm"));
        if (blank(dw_1->getItem(row, QStringLiteral("fds_ygxm"))))
            return refuse(f.form, QStringLiteral("请输入保安姓名"), QStringLiteral("fds_ygxm"));
        if (noDate(dw_1->getItemDateTime(row, QStringLiteral("fdd_rgsrq"))))
            return refuse(f.form, QStringLiteral("请输入上岗日期"), QStringLiteral("fdd_rgsrq"));
        return true;
    };
    f.code = [](int) {
        return prefixedSequence(QStringLiteral("tb_bg_ygdab"), QStringLiteral("fds_ygbm"), gs_ywdbm, 5, kUsedUp);
    };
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
    RecordForm &f = m_inspection;
    f.form = dw_jc;
    f.list = dw_3;
    f.key = QStringLiteral("fds_jcbm");
    f.table = QStringLiteral("tb_ba_gzjcb");
    f.firstColumn = QStringLiteral("fds_ddmc");
    f.itemError = 1;
    f.started = [this](int row) {
        reload(dw_jc, "fds_ygbm", QStringLiteral("fdb_scbs = 0"));
        reload(dw_jc, "fds_zdbm", QStringLiteral("fdb_scbs = 0"));
        dw_jc->setItem(row, QStringLiteral("fdd_jcrq"), f_getsysdate());
    };
    f.checks = [this, &f](int row) {
        if (blank(dw_jc->getItem(row, QStringLiteral("fds_zdbm"))))
            return refuse(f.form, QStringLiteral("请选择检查岗位"), QStringLiteral("fds_zdbm"));
        if (blank(dw_jc->getItem(row, QStringLiteral("fds_ygbm"))))
            return refuse(f.form, QStringLiteral("请选择受检人"), QStringLiteral("fds_ygbm"));
        if (noDate(dw_jc->getItemDateTime(row, QStringLiteral("fdd_jcrq"))))
            return refuse(f.form, QStringLiteral("请输入检查日期"), QStringLiteral("fdd_jcrq"));
        return true;
    };
    f.code = [](int) {
        const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
        return prefixedSequence(QStringLiteral("tb_ba_gzjcb"), QStringLiteral("fds_jcbm"), prefix, 2, kUsedUp);
    };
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
    RecordForm &f = m_training;
    f.form = dw_kh;
    f.list = dw_4;
    f.key = QStringLiteral("fds_khbm");
    f.table = QStringLiteral("tb_ba_xlkhb");
    f.firstColumn = QStringLiteral("fds_ygbm");
    f.beepUnlisted = false;
    f.started = [this](int) { reload(dw_kh, "fds_ygbm", QStringLiteral("fdb_scbs = 0")); };
    f.checks = [this, &f](int row) {
        if (blank(dw_kh->getItem(row, QStringLiteral("fds_ygbm"))))
            return refuse(f.form, QStringLiteral("请输入保安名称"), QStringLiteral("fds_ygbm"));
        if (blank(dw_kh->getItem(row, QStringLiteral("fds_khnr"))))
            return refuse(f.form, QStringLiteral("请输入考核内容"), QStringLiteral("fds_khnr"));
        return true;
    };
    f.code = [this](int row) {
        return prefixedSequence(QStringLiteral("tb_ba_xlkhb"), QStringLiteral("fds_khbm"),
                                dw_kh->getItemString(row, QStringLiteral("fds_ygbm")), 3, kUsedUp);
    };
    f.saved = [this](bool isNew) {
        if (isNew)
            reload(dw_4, "fds_ygbm");
        reload(dw_kh, "fds_ygbm");
    };
    recordHandlers(f);
}

// ---- shifts ---------------------------------------------------------------------------------------

// ---- pages 4 to 7 -------------------------------------------------------------------------------

void w_gz_bawh::eventForm()
{
    RecordForm &f = m_event;
    f.form = dw_sj;
    f.list = dw_10;
    f.key = QStringLiteral("fds_djbm");
    f.table = QStringLiteral("tb_ba_zdsjjlb");
    f.firstColumn = QStringLiteral("fds_djbh");
    f.recordPage = true;
    // The list's current row stays where it was; the form goes on showing the saved record.
    f.followsSaved = false;
    f.started = [this](int row) {
        dw_sj->setItem(row, QStringLiteral("fdd_djsj"), f_getsysdate());
        dw_sj->setItem(row, QStringLiteral("fdd_fssj"), get_datetime());
    };
    f.checks = [](int) { return true; };
    f.code = [](int) { return prefixedSequence(QStringLiteral("tb_ba_zdsjjlb"), QStringLiteral("fds_djbm"), gs_ywdbm, 3, kUsedUp); };
    recordHandlers(f);
    listHandlers(dw_10, dw_sj, "fds_djbm");
}

// ---- patrols: one patrol is the checklist's rows, the form their shared header -------------------

void w_gz_bawh::patrolPage()
{
    RecordForm &f = m_patrol;
    f.form = dw_xl;
    f.list = dw_5;
    f.key = QStringLiteral("fds_xh");
    f.table = QStringLiteral("tb_ba_baxlb");
    f.firstColumn = QStringLiteral("fds_zdbm");
    f.recordPage = true;
    f.itemError = 1;
    f.lines = dw_xm;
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
    listHandlers(dw_5, dw_xl, "fds_xh", dw_xm);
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
    struct Check { const char *column; const char *text; bool date; };
    for (const Check &c : {Check{"fds_zdbm", "请选择岗位!", false}, Check{"fds_bcbm", "请选择班次!", false},
                           Check{"fds_zbry", "请选择值班人员!", false}, Check{"fdd_dbsj", "请输入当班时间!", true},
                           Check{"fdd_xlsj", "请输入巡逻时间!", true}}) {
        const QString column = QString::fromLatin1(c.column);
        if (c.date ? noDate(dw_xl->getItemDateTime(row, column)) : blank(dw_xl->getItem(row, column))) {
            refuse(dw_xl, QString::fromUtf8(c.text), column);
            return;
        }
    }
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
    RecordForm &f = m_visit;
    f.form = dw_lf;
    f.list = dw_7;
    f.key = QStringLiteral("fds_djbm");
    f.table = QStringLiteral("tb_ba_lfdjb");
    f.firstColumn = QStringLiteral("fds_lfrmc");
    f.recordPage = true;
    f.selectsEntered = false;
    f.started = [this](int row) {
        dw_lf->setItem(row, QStringLiteral("fdd_lfrq"), get_datetime());
        reload(dw_lf, "fds_zbr", QStringLiteral("fdb_scbs = 0"));
    };
    f.checks = [](int) { return true; };
    f.code = [](int) { return prefixedSequence(QStringLiteral("tb_ba_lfdjb"), QStringLiteral("fds_djbm"), todayPrefix(), 3, kUsedUp); };
    f.saved = [this](bool isNew) {
        if (isNew && dw_7->rowCount() == 1)
            for (const char *c : {"fds_xmbm", "fds_fcbm", "fds_khbm", "fds_zjbm"})
                reload(dw_7, c);
        reload(dw_lf, "fds_zbr");
    };
    recordHandlers(f);
    listHandlers(dw_7, dw_lf, "fds_djbm");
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
    RecordForm &f = m_handover;
    f.form = dw_jb;
    f.list = dw_9;
    f.key = QStringLiteral("fds_jlbm");
    f.table = QStringLiteral("tb_ba_jjbjlb");
    f.firstColumn = QStringLiteral("fds_zdbm");
    f.recordPage = true;
    f.started = [this](int row) {
        reload(dw_jb, "fds_zdbm", QStringLiteral("fdb_scbs = 0"));
        dw_jb->setItem(row, QStringLiteral("fdt_jjsj"), get_datetime());
    };
    f.checks = [](int) { return true; };
    f.code = [](int) { return prefixedSequence(QStringLiteral("tb_ba_jjbjlb"), QStringLiteral("fds_jlbm"), todayPrefix(), 3, kUsedUp); };
    f.saved = [this](bool isNew) {
        if (isNew)
            for (const char *c : {"fds_bcbm", "fds_zdbm", "fds_ygbm"})
                reload(dw_9, c);
        else
            reload(dw_jb, "fds_zdbm");
    };
    recordHandlers(f);
    listHandlers(dw_9, dw_jb, "fds_jlbm");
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
    RecordForm &f = m_case;
    f.form = dw_aj;
    f.list = dw_8;
    f.key = QStringLiteral("fds_djbm");
    f.table = QStringLiteral("tb_ba_zaajb");
    f.firstColumn = QStringLiteral("fds_djbh");
    f.recordPage = true;
    f.started = [this](int row) {
        dw_aj->setItem(row, QStringLiteral("fdd_djsj"), f_getsysdate());
        dw_aj->setItem(row, QStringLiteral("fdd_basj"), get_datetime());
    };
    // The columns tagged "&" are the required ones here.
    f.checks = [this](int) { return gf_isnull(dw_aj); };
    f.code = [](int) { return prefixedSequence(QStringLiteral("tb_ba_zaajb"), QStringLiteral("fds_djbm"), gs_ywdbm, 3, kUsedUp); };
    recordHandlers(f);
    listHandlers(dw_8, dw_aj, "fds_djbm");
}

void w_gz_bawh::shiftForm()
{
    dw_bc->declare(QStringLiteral("ue_clicked"));
    dw_bc->on(QStringLiteral("ue_clicked"), [this] { shiftPosts(); });
    dw_bc->on(QStringLiteral("ue_ztjc"), [this] { wf_kz(idw_tab, QStringLiteral("fds_bcbm")); });
    dw_bc->on(QStringLiteral("ue_action_new"), [this] {
        const int row = dw_bc->insertRow(0);
        dw_bc->scrollToRow(row);
        dw_bc->setRow(row);
        dw_bc->setReadOnly(false);
        // The posts first: the cell's editor opens on the list as it stands.
        dw_bc->trigger(QStringLiteral("ue_clicked"));
        dw_bc->setFocus();
        dw_bc->setColumn(QStringLiteral("fds_zdbm"));
    });
    dw_bc->on(QStringLiteral("ue_action_save"), [this] { saveShifts(); });
    dw_bc->on(QStringLiteral("ue_action_del"), [this] { deleteShift(); });
    dw_bc->on(QStringLiteral("ue_action_refresh"), [this] { dw_bc->retrieve(); });
    dw_bc->on(QStringLiteral("ue_action_query"), [this] {
        ui::str_result_column parm;
        parm.adw_result = dw_bc;
        parm.adw_column = dw_bc;
        ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    });
    savesOnEdit(dw_bc);
    dw_bc->replace(QStringLiteral("itemerror"), [] { return 3; });
    dw_bc->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    dw_bc->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        const bool rows = a.value(0).toInt() > 0;
        dw_bc->setReadOnly(true);
        enable("m_operation_save", false);
        enable("m_operation_modify", rows);
        enable("m_operation_del", rows);
    });
    dw_bc->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_bc->setRow(a.value(2).toInt());
        return 0;
    });
    dw_bc->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        if (a.value(2).toString().compare(QLatin1String("b_fds_zdbm"), Qt::CaseInsensitive) != 0)
            return 0;
        if (a.value(0).toInt() > 0)
            dw_bc->setRow(a.value(0).toInt());
        openDictionary(dw_bc, QStringLiteral("040"), QStringLiteral("fds_zdbm"), false);
        dw_bc->trigger(QStringLiteral("ue_clicked"));
        return 0;
    });
}

void w_gz_bawh::shiftPosts()
{
    // The posts read only while the form is read-only; a line being edited chooses live ones.
    dw::DataStore *child = nullptr;
    if (dw_bc->dataStore()->getChild(QStringLiteral("fds_zdbm"), child) != 1 || !child)
        return;
    child->setTransObject(&sqlca());
    gf_setwhere(child, dw_bc->readOnly() ? QStringLiteral("fds_bm = '040'") : QStringLiteral("fds_bm = '040' and fdb_scbs = 0"));
}

void w_gz_bawh::saveShifts()
{
    dw::DataStore *ds = dw_bc->dataStore();
    dw_bc->acceptText();
    auto stop = [this](const QString &text, const char *column) {
        say(text);
        dw_bc->setFocus();
        if (column)
            dw_bc->setColumn(QString::fromLatin1(column));
        setSaveResult(3);
    };
    auto noTime = [ds](int row, const QString &column) {
        const QDateTime t = ds->getItemDateTime(row, column);
        return !t.isValid() || t.time().toString(QStringLiteral("hh:mm")) == QLatin1String("00:00");
    };
    const int n = ds->rowCount();
    QList<int> added;
    for (int i = 1; i <= n; ++i) {
        const QString post = ds->getItemString(i, QStringLiteral("fds_zdbm"));
        const QString name = ds->getItemString(i, QStringLiteral("fds_bcmc"));
        if (post.isEmpty())
            return stop(QStringLiteral("请选择岗位"), "fds_zdbm");
        if (name.isEmpty())
            return stop(QStringLiteral("请输入班次名称"), "fds_bcmc");
        for (int j = i + 1; j <= n; ++j) {
            if (ds->getItemString(j, QStringLiteral("fds_zdbm")) == post && ds->getItemString(j, QStringLiteral("fds_bcmc")) == name)
                return stop(QStringLiteral("第%1行与第%2行岗位和班次重复!").arg(i).arg(j), nullptr);
        }
        if (noTime(i, QStringLiteral("fdd_kssj")))
            return stop(QStringLiteral("请输入开始时间"), "fdd_kssj");
        if (noTime(i, QStringLiteral("fdd_jssj")))
            return stop(QStringLiteral("请输入结束时间"), "fdd_jssj");
        if (ds->getItemStatus(i, 0) == dw::ItemStatus::NewModified)
            added << i;
    }
    for (int r : added) {
        ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
        ds->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    }
    CodesUsedUp usedUp;
    auto save = [&]() -> bool {
        if (!added.isEmpty()) {
            const QStringList codes = next_codes(
                sqlca(), prefixedSequence(QStringLiteral("tb_ba_bcwhb"), QStringLiteral("fds_bcbm"), gs_ywdbm, 5, kUsedUp),
                int(added.size()), usedUp);
            if (codes.size() != added.size())
                return false;
            for (int k = 0; k < added.size(); ++k)
                ds->setItem(added.at(k), QStringLiteral("fds_bcbm"), codes.at(k));
        }
        return ds->update(true, false) == 1;
    };
    if (!storeRetrying(save, usedUp, QStringLiteral("保存数据失败"))) {
        for (int r : added)
            ds->setItem(r, QStringLiteral("fds_bcbm"), QVariant());
        return;
    }
    ds->resetUpdate();
    showSaved(dw_bc);
    dw_bc->trigger(QStringLiteral("ue_clicked"));
}

void w_gz_bawh::deleteShift()
{
    dw::DataStore *ds = dw_bc->dataStore();
    const int row = dw_bc->getRow();
    if (row < 1)
        return;
    const QString code = ds->getItemString(row, QStringLiteral("fds_bcbm"));
    // Counted before the question and again in the delete's transaction, so that a rota line
    // another workstation saves meanwhile keeps its shift.
    auto used = [&code]() -> int {
        const QVariant n = sqlca().selectValue(QStringLiteral("select count(*) from tb_ba_bapbb where fds_bcbm = ?"), {code});
        if (sqlca().SQLCode != 0)
            return -1;
        return whole(n) > 0 ? 1 : 0;
    };
    auto refused = [&](int u) {
        if (u < 0)
            say(failure(QStringLiteral("删除失败!")));
        else if (u > 0)
            say(QStringLiteral("该班次在排班表中已经被使用,不能删除!"));
        return u != 0;
    };
    if (refused(used()))
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    begin_trans();
    const int u = used();
    if (u != 0) {
        rollback_trans();
        refused(u);
        return;
    }
    sqlca().execute(QStringLiteral("delete from tb_ba_bcwhb where fds_bcbm = ?"), {code});
    if (sqlca().SQLCode == 0)
        commit_trans();
    if (sqlca().SQLCode != 0) {
        rollback_trans();
        say(QStringLiteral("删除失败!"));
        return;
    }
    // Gone from the table already: the row leaves the form without a deletion for a later save.
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    // The line moving into its place is read again, unless it is new or holds edits not saved.
    if (row <= ds->rowCount()) {
        const dw::ItemStatus st = ds->getItemStatus(row, 0);
        if (st == dw::ItemStatus::NotModified)
            dw_bc->reselectRow(row);
    }
    ui::beep();
    if (ds->rowCount() == 0)
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
}

// ---- rotas ----------------------------------------------------------------------------------------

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
    dw_12->on(QStringLiteral("rowfocuschanging"), [this] { return leaveRecord(dw_pb, dw_6) ? 0 : 1; });
    dw_12->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row == 0)
            return;
        if (ui::MenuItem *modify = item("m_operation_modify")) {
            modify->setChecked(false);
            modify->setToolbarItemDown(false);
        }
        f_setwhere(dw_pb, kRota, rotaOf(dw_12, row));
    });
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
    dw_pb->on(QStringLiteral("ue_action_refresh"), [this] { dw_12->retrieve(); });
    dw_pb->on(QStringLiteral("ue_action_query"), [this] {
        ui::str_result_column parm;
        parm.adw_result = dw_12;
        parm.adw_column = dw_pb;
        ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    });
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
    auto stop = [this](const QString &text, const char *column) {
        say(text);
        dw_pb->setFocus();
        dw_pb->setColumn(QString::fromLatin1(column));
        setSaveResult(3);
    };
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
            say(QStringLiteral("请输入值班人员!"));
            dw_6->setFocus();
            dw_6->scrollToRow(r);
            dw_6->setRow(r);
            dw_6->setColumn(QStringLiteral("fds_zbry"));
            setSaveResult(3);
            return;
        }
    }
    // Lines another post dropped leave with their roster rows; having any, the operator is asked.
    QStringList dropped;
    for (int r = 1; r <= lines->deletedCount(); ++r)
        dropped << lines->getItemString(r, QStringLiteral("fds_pbbm"), dw::Buffer::Delete, true);
    if (!dropped.isEmpty()) {
        long long roster = 0;
        for (const QString &code : dropped)
            roster += whole(sqlca().selectValue(QStringLiteral("select count(*) from tb_ba_pbjgb where fds_pbbm = ?"), {code}));
        if (roster > 0
            && ui::messageBox(gs_ts, kRosterQuestion, ui::Icon::Question, ui::Buttons::YesNo, 2) != 1) {
            setSaveResult(3);
            return;
        }
    }
    const bool isNew = form->getItemStatus(row, 0) == dw::ItemStatus::NewModified;
    QList<int> added;
    for (int r = 1; r <= lines->rowCount(); ++r)
        if (lines->getItemStatus(r, 0) == dw::ItemStatus::NewModified || lines->getItemStatus(r, 0) == dw::ItemStatus::New)
            added << r;
    CodesUsedUp usedUp;
    auto save = [&]() -> bool {
        QVariant group = form->getItem(row, QStringLiteral("fdn_lhts"));
        if (isNew) {
            const QVariant high = sqlca().selectValue(QStringLiteral("select max(fdn_lhts) from tb_ba_bapbb where fds_ywdbm = ?"), {gs_ywdbm});
            if (sqlca().SQLCode < 0)
                return false;
            group = high.isNull() ? 1 : whole(high) + 1;
            form->setItem(row, QStringLiteral("fdn_lhts"), group);
            form->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        }
        QStringList codes;
        if (!added.isEmpty()) {
            const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
            codes = next_codes(sqlca(), prefixedSequence(QStringLiteral("tb_ba_bapbb"), QStringLiteral("fds_pbbm"), prefix, 3, kUsedUp),
                               int(added.size()), usedUp);
            if (codes.size() != added.size())
                return false;
        }
        for (const QString &code : dropped) {
            if (sqlca().execute(QStringLiteral("delete from tb_ba_pbjgb where fds_pbbm = ?"), {code}) != 0)
                return false;
        }
        for (int r = 1; r <= lines->rowCount(); ++r)
            for (const char *c : {"fds_pbmc", "fds_zdbm", "fdd_qyrq", "fdd_zzrq", "fdn_lhzq"})
                lines->setItem(r, QString::fromLatin1(c), form->getItem(row, QString::fromLatin1(c)));
        // Another site's rota edited here stays that site's: its new lines take its business point.
        const QString point = form->getItemString(row, QStringLiteral("fds_ywdbm"));
        for (int k = 0; k < added.size(); ++k) {
            const int r = added.at(k);
            lines->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
            lines->setItem(r, QStringLiteral("fds_ywdbm"), point.isEmpty() ? gs_ywdbm : point);
            lines->setItem(r, QStringLiteral("fdn_lhts"), group);
            lines->setItem(r, QStringLiteral("fds_pbbm"), codes.at(k));
        }
        return lines->update(true, false) == 1;
    };
    if (!storeRetrying(save, usedUp, QStringLiteral("保存数据失败")))
        return;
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
        begin_trans();
        // Counted again where the delete writes: a roster generated meanwhile is not taken unasked.
        const long long made = rosterRows();
        if (made > 0 && !withRoster) {
            rollback_trans();
            if (ui::messageBox(gs_ts, kRosterQuestion, ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
                return;
            withRoster = true;
            continue;
        }
        bool done = made >= 0 && sqlca().execute(QStringLiteral("delete from ") + roster, rota) == 0;
        done = done && sqlca().execute(QStringLiteral("delete from tb_ba_bapbb where ") + kRota, rota) == 0;
        if (done)
            commit_trans();
        if (!done || sqlca().SQLCode != 0) {
            rollback_trans();
            say(QStringLiteral("删除失败"));
            return;
        }
        break;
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
    CodesUsedUp usedUp;
    bool deleted = false;
    auto save = [&]() -> bool {
        deleted = false;
        // Without the server's date there is no prefix to number under.
        const QDateTime today = f_getsysdate();
        if (!today.isValid())
            return false;
        const QString prefix = gs_ywdbm + today.toString(QStringLiteral("yyyyMMdd"));
        const QStringList codes = next_codes(sqlca(), prefixedSequence(QStringLiteral("tb_ba_pbjgb"), QStringLiteral("fds_jlbm"), prefix, 6, kUsedUp),
                                             buffer->rowCount(), usedUp);
        if (codes.size() != buffer->rowCount())
            return false;
        if (sqlca().execute(QStringLiteral("delete from tb_ba_pbjgb where fds_pbbm = ?"), {rota}) != 0)
            return false;
        deleted = true;
        for (int r = 1; r <= buffer->rowCount(); ++r)
            buffer->setItem(r, QStringLiteral("fds_jlbm"), codes.at(r - 1));
        return buffer->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc != 0) {
        if (!usedUp.tell())
            say(failure(deleted ? QStringLiteral("保存数据失败1") : QStringLiteral("保存数据失败")));
        return;
    }
    buffer->resetUpdate();
    ui::beep();
}

// The roster page: every roster row in one grid, corrected, added to and pruned by hand.
void w_gz_bawh::rosterPage()
{
    dw_cx->setTransObject(&sqlca());
    dw_cx->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row > 0)
            dw_cx->setRow(row);
    });
    savesOnEdit(dw_cx);
    dw_cx->replace(QStringLiteral("itemerror"), [] { return 3; });
    dw_cx->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    dw_cx->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        const bool rows = a.value(0).toInt() != 0;
        dw_cx->setReadOnly(true);
        enable("m_operation_save", false);
        enable("m_operation_modify", rows);
        enable("m_operation_del", rows);
    });
    dw_cx->on(QStringLiteral("ue_action_new"), [this] {
        const int row = dw_cx->insertRow(0);
        dw_cx->scrollToRow(row);
        dw_cx->setRow(row);
        dw_cx->setReadOnly(false);
        dw_cx->setFocus();
        dw_cx->setColumn(QStringLiteral("fdd_dbrq"));
    });
    dw_cx->on(QStringLiteral("ue_action_save"), [this] { saveRoster(); });
    dw_cx->on(QStringLiteral("ue_action_del"), [this] { deleteRoster(); });
    dw_cx->on(QStringLiteral("ue_action_refresh"), [this] { dw_cx->retrieve(); });
    dw_cx->on(QStringLiteral("ue_action_query"), [this] {
        ui::str_result_column parm;
        parm.adw_result = dw_cx;
        parm.adw_column = dw_cx;
        ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    });
}

void w_gz_bawh::saveRoster()
{
    dw::DataStore *ds = dw_cx->dataStore();
    dw_cx->acceptText();
    const auto stop = [this](int row, const QString &text, const char *column) {
        say(text);
        dw_cx->setFocus();
        dw_cx->scrollToRow(row);
        dw_cx->setRow(row);
        dw_cx->setColumn(QString::fromLatin1(column));
        setSaveResult(3);
    };
    QList<int> added;
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (blank(ds->getItem(r, QStringLiteral("fds_zdbm"))))
            return stop(r, QStringLiteral("请选择岗位"), "fds_zdbm");
        if (blank(ds->getItem(r, QStringLiteral("fds_bcbm"))))
            return stop(r, QStringLiteral("请选择班次!"), "fds_bcbm");
        if (noDate(ds->getItemDateTime(r, QStringLiteral("fdd_dbrq"))))
            return stop(r, QStringLiteral("请输入当班日期!"), "fdd_dbrq");
        const QDateTime start = ds->getItemDateTime(r, QStringLiteral("fdd_kssj"));
        const QDateTime end = ds->getItemDateTime(r, QStringLiteral("fdd_jssj"));
        if (noDate(start))
            return stop(r, QStringLiteral("请输入开始时间"), "fdd_kssj");
        if (noDate(end))
            return stop(r, QStringLiteral("请输入结束时间"), "fdd_jssj");
        if (end <= start)
            return stop(r, QStringLiteral("结束时间必须大于开始时间!"), "fdd_jssj");
        // Only rows added here and filled in are new records; read rows keep their code and stamps.
        if (ds->getItemStatus(r, 0) == dw::ItemStatus::NewModified)
            added << r;
    }
    for (int r : added) {
        ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
        ds->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        ds->setItem(r, QStringLiteral("fds_pbbm"), gs_ywdbm + QStringLiteral("001"));
    }
    CodesUsedUp usedUp;
    auto save = [&]() -> bool {
        if (!added.isEmpty()) {
            const QDateTime today = f_getsysdate();
            if (!today.isValid())
                return false;
            const QString prefix = gs_ywdbm + today.toString(QStringLiteral("yyyyMMdd"));
            const QStringList codes = next_codes(sqlca(), prefixedSequence(QStringLiteral("tb_ba_pbjgb"), QStringLiteral("fds_jlbm"), prefix, 6, kUsedUp),
                                                 int(added.size()), usedUp);
            if (codes.size() != added.size())
                return false;
            for (int k = 0; k < added.size(); ++k)
                ds->setItem(added.at(k), QStringLiteral("fds_jlbm"), codes.at(k));
        }
        return ds->update(true, false) == 1;
    };
    if (!storeRetrying(save, usedUp, QStringLiteral("保存数据失败")))
        return;
    ds->resetUpdate();
    showSaved(dw_cx);
}

void w_gz_bawh::deleteRoster()
{
    dw::DataStore *ds = dw_cx->dataStore();
    const int row = dw_cx->getRow();
    if (row < 1)
        return;
    const QString code = ds->getItemString(row, QStringLiteral("fds_jlbm"));
    const bool stored = !isNewRow(ds, row);
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    if (stored) {
        begin_trans();
        const bool done = sqlca().execute(QStringLiteral("delete from tb_ba_pbjgb where fds_jlbm = ?"), {code}) == 0;
        if (done)
            commit_trans();
        if (!done || sqlca().SQLCode != 0) {
            rollback_trans();
            say(QStringLiteral("删除失败!"));
            return;
        }
    }
    // Out of the grid without a delete of its own; the row moving up is read again unless it
    // holds edits not yet saved.
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    if (row <= ds->rowCount() && ds->getItemStatus(row, 0) == dw::ItemStatus::NotModified)
        dw_cx->reselectRow(row);
    ui::beep();
    if (ds->rowCount() == 0)
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
}

VQ_REGISTER_WINDOW(w_gz_bawh);

} // namespace vq
