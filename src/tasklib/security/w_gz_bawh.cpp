#include "tasklib/security/w_gz_bawh.h"
#include "tasklib/security/w_gz_bawh_shared.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "main/kit/control_right.h"
#include "main/kit/m_work.h"
#include "main/kit/sheet_menu.h"
#include "main/kit/save_question.h"
#include "main/kit/sheet_tabs.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/str_result_column.h"

namespace vq {

namespace bawh {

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

long long whole(const QVariant &v)
{
    return Decimal::fromVariant(v).value_or(Decimal(0)).toLongLong();
}

bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty();
}

bool noDate(const QDateTime &d)
{
    return !d.isValid() || d.date().toString(QStringLiteral("yyyy-MM-dd")) <= QLatin1String("1900-01-01");
}

QString failure(const QString &text)
{
    const QString why = sqlca().SQLErrText.trimmed();
    return why.isEmpty() ? text : text + QLatin1Char('\n') + why;
}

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

int reload(ui::DwControl *dw, const char *column, const QString &where, const QVariantList &values)
{
    dw::DataStore *child = nullptr;
    if (dw->dataStore()->getChild(QString::fromLatin1(column), child) != 1 || !child)
        return -1;
    child->setTransObject(&sqlca());
    if (where.isEmpty())
        return child->retrieve();
    return gf_setwhere(child, where, values);
}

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

QString todayPrefix()
{
    const QDateTime today = f_getsysdate();
    return today.isValid() ? gs_ywdbm + today.toString(QStringLiteral("yyyyMMdd")) : QString();
}

} // namespace bawh

using namespace bawh;

namespace {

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

bool w_gz_bawh::storeRetrying(const std::function<bool()> &save, CodesUsedUp &usedUp, const QString &failed,
                              const bool *leftToCaller)
{
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc != 0 && leftToCaller && *leftToCaller)
        return false;
    if (rc != 0) {
        if (!usedUp.tell()) {
            say(failure(failed));
        }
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
        bindRight(cb_1, QStringLiteral("06_02_10"));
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

void w_gz_bawh::listHandlers(uo_datawindow *list, ui::DwControl *form, ui::DwControl *lines, const std::function<void(int row)> &show)
{
    list->on(QStringLiteral("rowfocuschanging"), [this, form, lines] { return leaveRecord(form, lines) ? 0 : 1; });
    list->on(QStringLiteral("rowfocuschanged"), [this, show](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row == 0)
            return;
        if (ui::MenuItem *modify = item("m_operation_modify")) {
            modify->setChecked(false);
            modify->setToolbarItemDown(false);
        }
        show(row);
    });
}

bool w_gz_bawh::checkRequired(uo_datawindow *form, int row, const std::vector<Required> &required)
{
    for (const Required &r : required) {
        const QString column = QString::fromLatin1(r.column);
        if (r.date ? noDate(form->getItemDateTime(row, column)) : blank(form->getItem(row, column)))
            return stopAt(form, row, QString::fromUtf8(r.text), column);
    }
    return true;
}

bool w_gz_bawh::leaveRecord(ui::DwControl *form, ui::DwControl *lines)
{
    // The save that Yes starts makes its own row current in the list: that change asks nothing.
    if (m_leaving)
        return true;
    TypedWork work;
    work.forms = {form};
    if (lines)
        work.forms << lines;
    work.question = QStringLiteral("数据已更改,是否保存");
    m_leaving = true;
    const bool go = typedWorkFirst(work);
    m_leaving = false;
    return go;
}

bool w_gz_bawh::holdsTypedWork() const
{
    // The rota's header and the patrol's header are copied into rows by their saves: no update table
    // of their own counts them.
    return dw_pb->holdsTyping() || dw_xl->holdsTyping();
}

void w_gz_bawh::editHandlers(ui::DwControl *dw, int itemError)
{
    savesOnEdit(dw);
    dw->replace(QStringLiteral("itemerror"), [itemError] { return itemError; });
    // A refused attempt that saveRetrying runs again is not told; the save tells its own message.
    dw->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    dw->on(QStringLiteral("retrieveend"), [this, dw](const QVariantList &a) {
        const bool rows = a.value(0).toInt() > 0;
        dw->setReadOnly(true);
        enable("m_operation_save", false);
        enable("m_operation_modify", rows);
        enable("m_operation_del", rows);
    });
}

void w_gz_bawh::openQuery(ui::DwControl *result, ui::DwControl *columns)
{
    ui::str_result_column parm;
    parm.adw_result = result;
    parm.adw_column = columns;
    ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
}

// ---- the grid pages: shifts and roster ----------------------------------------------------------

w_gz_bawh::GridPage &w_gz_bawh::describe(GridPage &g, uo_datawindow *grid, const char *table, const char *key, int width)
{
    g.grid = grid;
    g.table = QString::fromLatin1(table);
    g.key = QString::fromLatin1(key);
    g.width = width;
    return g;
}

void w_gz_bawh::gridHandlers(GridPage &g)
{
    uo_datawindow *grid = g.grid;
    editHandlers(grid, 3);
    grid->on(QStringLiteral("ue_action_save"), [this, &g] { saveGrid(g); });
    grid->on(QStringLiteral("ue_action_del"), [this, &g] { deleteGrid(g); });
    grid->on(QStringLiteral("ue_action_refresh"), [this, grid] {
        if (leaveRecord(grid, nullptr))
            grid->retrieve();
    });
    grid->on(QStringLiteral("ue_action_query"), [this, grid] { openQuery(grid, grid); });
}

bool w_gz_bawh::stopAt(ui::DwControl *grid, int row, const QString &text, const QString &column)
{
    say(text);
    grid->setFocus();
    grid->scrollToRow(row);
    grid->setRow(row);
    if (!column.isEmpty())
        grid->setColumn(column);
    setSaveResult(3);
    return false;
}

bool w_gz_bawh::numberRows(dw::DataStore *ds, const QList<int> &rows, const QString &column, const CodeSequence &seq,
                           CodesUsedUp &usedUp)
{
    if (rows.isEmpty())
        return true;
    if (seq.prefix.isNull())
        return false;
    const QStringList codes = next_codes(sqlca(), seq, int(rows.size()), usedUp);
    if (codes.size() != rows.size())
        return false;
    for (int k = 0; k < rows.size(); ++k)
        ds->setItem(rows.at(k), column, codes.at(k));
    return true;
}

void w_gz_bawh::saveGrid(GridPage &g)
{
    dw::DataStore *ds = g.grid->dataStore();
    g.grid->acceptText();
    QList<int> added;
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (!g.checks(r))
            return;
        // Only rows added here and filled in are new records; read rows keep their code and stamps.
        if (ds->getItemStatus(r, 0) == dw::ItemStatus::NewModified)
            added << r;
    }
    for (int r : added) {
        ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
        ds->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        if (g.stamp)
            g.stamp(r);
    }
    CodesUsedUp usedUp;
    auto save = [&]() -> bool {
        const QString prefix = added.isEmpty() ? QString() : g.prefix();
        return numberRows(ds, added, g.key, prefixedSequence(g.table, g.key, prefix, g.width, kUsedUp), usedUp)
               && ds->update(true, false) == 1;
    };
    if (!storeRetrying(save, usedUp, QStringLiteral("保存数据失败"))) {
        // Numbered again by the next save.
        for (int r : added)
            ds->setItem(r, g.key, QVariant());
        return;
    }
    ds->resetUpdate();
    showSaved(g.grid);
    if (g.saved)
        g.saved();
}

void w_gz_bawh::deleteGrid(GridPage &g)
{
    dw::DataStore *ds = g.grid->dataStore();
    const int row = g.grid->getRow();
    if (row < 1)
        return;
    const QString code = ds->getItemString(row, g.key);
    const bool stored = !isNewRow(ds, row);
    // Asked before the question and again in the delete's transaction, so that a row another
    // workstation makes depend on this one meanwhile keeps it.
    auto refused = [&](int u) {
        if (u < 0)
            say(failure(QStringLiteral("删除失败!")));
        else if (u > 0)
            say(g.inUseText);
        return u != 0;
    };
    if (stored && g.inUse && refused(g.inUse(code)))
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    if (stored) {
        int u = 0;
        const int done = saveRetrying(sqlca(), [&] {
            u = g.inUse ? g.inUse(code) : 0;
            // The table and key column are the program's own names.
            return u == 0 && sqlca().execute(QStringLiteral("delete from %1 where %2 = ?").arg(g.table, g.key), {code}) == 0;
        });
        if (done != 0) {
            if (u != 0)
                refused(u);
            else
                say(QStringLiteral("删除失败!"));
            return;
        }
    }
    // Out of the grid without a delete of its own; the row moving up is read again unless it
    // is new or holds edits not yet saved.
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    if (row <= ds->rowCount() && ds->getItemStatus(row, 0) == dw::ItemStatus::NotModified)
        g.grid->reselectRow(row);
    ui::beep();
    if (ds->rowCount() == 0)
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
}

VQ_REGISTER_WINDOW(w_gz_bawh);

} // namespace vq
