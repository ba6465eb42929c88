#include "carelib/renovation/w_gz_eczx.h"

#include "carelib/common/care_checks.h"
#include "carelib/common/care_ties.h"
#include "carelib/common/stamp_new_row.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "main/kit/m_work.h"
#include "main/kit/sheet_menu.h"
#include "main/kit/save_question.h"
#include "main/kit/sheet_save_right.h"
#include "main/kit/sheet_tabs.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/str_result_column.h"

#include <optional>

namespace vq {

namespace {

const QString kQuestion = QStringLiteral("数据已更改,是否保存?");

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

} // namespace

w_gz_eczx::w_gz_eczx() : ui::wroot_sheet(QStringLiteral("w_gz_eczx"))
{
    setTitle(QStringLiteral("二次装修"));
    setTag(QStringLiteral("二次装修"));
    setSize(3461, 2172);

    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(46, 148, 1024, 1780);
    st_1->setFrameStyle(QFrame::Box | QFrame::Plain);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("装修记录："));
    st_2->setPosition(91, 180, 402, 48);
    st_2->raise();
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zx_zxsq_ll"));
    dw_1->setGeometry(ui::units::toPixels(78, 244, 965, 1660));
    buildPages();
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("费用设置..."));
    cb_2->setPosition(2962, 156, 402, 84);
    cb_2->hide();
    cb_2->raise();

    listHandlers();
    formHandlers();
    reviewHandlers(dw_sp, true);
    reviewHandlers(dw_ys, false);
    chargeHandlers();
    permitHandlers();
    refundHandlers();

    forwardRecordCommands(this, &idw_tab);
    // One step each: the question is asked once, and Cancel keeps the list where it was.
    replace(QStringLiteral("ue_move_first"), [this] { dw_1->setRow(1); });
    replace(QStringLiteral("ue_move_prior"), [this] { dw_1->setRow(dw_1->getRow() - 1); });
    replace(QStringLiteral("ue_move_next"), [this] { dw_1->setRow(dw_1->getRow() + 1); });
    replace(QStringLiteral("ue_move_last"), [this] { dw_1->setRow(dw_1->rowCount()); });
    replace(QStringLiteral("closequery"), [this] { return closeQuery(); });

    on(QStringLiteral("open"), [this] {
        m_module = gs_mk_id;
        dw_2->setTransObject(&sqlca());
        dw_1->setTransObject(&sqlca());
        dw_sq->setTransObject(&sqlca());
        dw_1->dataStore()->shareData(dw_sq->dataStore());
        // The grid never retrieves, so its drop-downs are read here; the list's and the form's show
        // the same rows, read once, until the form narrows its own (ownChild).
        for (const char *c : {"fds_khbm", "fds_xmbm", "fds_dlbm", "fds_fcbm"}) {
            const QString column = QString::fromLatin1(c);
            dw::DataStore *child = nullptr;
            if (dw_sq->dataStore()->getChild(column, child) != 1 || !child)
                continue;
            child->setTransObject(&sqlca());
            child->retrieve();
            for (ui::DwControl *dw : {static_cast<ui::DwControl *>(dw_1), static_cast<ui::DwControl *>(dw_2)}) {
                dw::DataStore *same = nullptr;
                if (dw->dataStore()->getChild(column, same) == 1 && same) {
                    same->setTransObject(&sqlca());
                    child->shareData(same);
                }
            }
        }
        // The rights first: they would show again an item without a right of its own.
        if (gs_czybm != QLatin1String("00000000"))
            f_power_set(im_work, m_module);
        for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"}) {
            if (ui::MenuItem *i = item(n)) {
                i->setVisible(false);
                i->setToolbarItemVisible(false);
            }
        }
        switchPage(1);
        // The list is filled once the sheet stands, as the refresh command fills it.
        post(QStringLiteral("ue_action_refresh"));
    });
}

void w_gz_eczx::buildPages()
{
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(1088, 148, 2295, 1784);
    openTabPages(tab_1, {{&tabpage_6, "tabpage_6", "申请", "Copy!"},
                         {&tabpage_1, "tabpage_1", "审批", "BrowseClasses!"},
                         {&tabpage_2, "tabpage_2", "收费", "CrossTab!"},
                         {&tabpage_3, "tabpage_3", "办证", "ApplicationIcon!"},
                         {&tabpage_4, "tabpage_4", "巡查", "ShowWatch!"},
                         {&tabpage_5, "tabpage_5", "验收", "SingletonReturn!"},
                         {&tabpage_7, "tabpage_7", "退费", "Custom083!"}});
    auto place = [](ui::UserObject *page, const char *name, const char *object, int x, int y, int w, int h) {
        auto *dw = new uo_datawindow(page, QString::fromLatin1(name));
        if (object)
            dw->setDataObject(QString::fromLatin1(object));
        dw->setGeometry(ui::units::toPixels(x, y, w, h));
        return dw;
    };
    dw_sq = place(tabpage_6, "dw_sq", "d_zx_zxsq_grid", 18, 1028, 2213, 616);
    dw_sp = place(tabpage_1, "dw_sp", "d_zx_zxsp", 5, 1012, 2226, 580);
    dw_sf = place(tabpage_2, "dw_sf", "d_zx_zxsf", 27, 1024, 2199, 612);
    rb_2 = new ui::RadioButton(tabpage_3, QStringLiteral("rb_2"), QStringLiteral("退还"));
    rb_2->setPosition(1202, 1040, 238, 60);
    rb_1 = new ui::RadioButton(tabpage_3, QStringLiteral("rb_1"), QStringLiteral("办理"));
    rb_1->setPosition(933, 1040, 238, 60);
    rb_1->setChecked(true);
    dw_bz = place(tabpage_3, "dw_bz", "d_zx_zxbz_free", 896, 1020, 1353, 624);
    dw_3 = place(tabpage_3, "dw_3", "d_zx_zxbz", 27, 1036, 837, 608);
    dw_ys = place(tabpage_5, "dw_ys", "d_zx_zxys", 37, 1004, 2199, 576);
    dw_tf = place(tabpage_7, "dw_tf", "d_zx_zxtf", 32, 1028, 2194, 612);
    tab_1->setPageVisible(tabpage_4, false);
    tab_1->selectTab(1);
    ue_zt(false);
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { switchPage(a.value(1).toInt()); });

    // The form lies over the upper part of every page and stays whichever page is current.
    dw_2 = new uo_datawindow(this, QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_zx_zxsq"));
    dw_2->setGeometry(ui::units::toPixels(1120, 292, 2240, 992));
    dw_2->raise();

    // Moving in the grid selects nothing: only the list does.
    dw_sq->setReadOnly(true);
    dw_sq->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_sq->setRow(a.value(2).toInt());
        return 0;
    });
}

void w_gz_eczx::ue_zt(bool ab_zt)
{
    for (ui::UserObject *p : {tabpage_1, tabpage_2, tabpage_3, tabpage_4, tabpage_5, tabpage_7}) {
        p->setEnabled(ab_zt);
        const int at = tab_1->indexOf(p);
        if (at >= 0)
            tab_1->setTabEnabled(at, ab_zt);
    }
}

ui::MenuItem *w_gz_eczx::item(const char *name) const
{
    return sheetMenuItem(im_work, name);
}

void w_gz_eczx::enable(const char *name, bool on)
{
    // An item the operator holds no right to stays off, whatever the page asks.
    enableWithinRights(item(name), on, m_module);
}

void w_gz_eczx::onSave(ui::DwControl *dw, std::function<void()> save)
{
    dw->on(QStringLiteral("ue_action_save"), [this, save = std::move(save)] {
        if (sheetSaveRightHeld(m_module))
            save();
    });
}

void w_gz_eczx::setModify(bool checked)
{
    setModifyChecked(im_work, checked);
}

void w_gz_eczx::switchPage(int newindex)
{
    if (idw_tab)
        idw_tab->acceptText();
    cb_2->hide();
    switch (newindex) {
    case 1: idw_tab = dw_2; break;
    case 2: idw_tab = dw_sp; break;
    case 3:
        cb_2->show();
        idw_tab = dw_sf;
        break;
    case 4: idw_tab = dw_bz; break;
    case 6: idw_tab = dw_ys; break;
    case 7: idw_tab = dw_tf; break;
    default: break;
    }
    ii_index = newindex;
    if (idw_tab)
        idw_tab->trigger(QStringLiteral("ue_ztjc"));
}

// ---- the list ------------------------------------------------------------------------------------

void w_gz_eczx::listHandlers()
{
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row == 0)
            return 0;
        dw_1->setRow(row);
        return 1;
    });
    dw_1->on(QStringLiteral("rowfocuschanging"), [this] { return leaveApplication(); });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { selectApplication(a.value(0).toInt()); });
}

QList<ui::DwControl *> w_gz_eczx::pendingPages() const
{
    QList<ui::DwControl *> out;
    QList<dw::DataStore *> seen;
    for (ui::DwControl *dw : {static_cast<ui::DwControl *>(dw_2), static_cast<ui::DwControl *>(dw_sf),
                              static_cast<ui::DwControl *>(dw_tf), static_cast<ui::DwControl *>(dw_bz)}) {
        dw::DataStore *ds = dw->dataStore();
        // Sharing the charges page's rows, the refunds are saved with them.
        if (seen.contains(ds) || (dw == dw_tf && m_refundsShared))
            continue;
        seen << ds;
        if (ds->modifiedCount() > 0 || ds->deletedCount() > 0)
            out << dw;
    }
    return out;
}

bool w_gz_eczx::savePending()
{
    // The charges page's save sends the refunds typed on the shared rows: they are checked first.
    if (m_refundsShared && dw_sf->dataStore()->modifiedCount() > 0 && negativeRefund()) {
        setSaveResult(3);
        return false;
    }
    for (ui::DwControl *dw : pendingPages()) {
        setSaveResult(0);
        dw->trigger(QStringLiteral("ue_action_save"));
        if (int(message().DoubleParm) == 3)
            return false;
    }
    return pendingPages().isEmpty();
}

int w_gz_eczx::leaveApplication()
{
    // A refused text stops the move unasked, the text and the keyboard kept.
    if (!acceptTyping({idw_tab}))
        return 1;
    if (pendingPages().isEmpty())
        return 0;
    const int answer = ui::messageBox(gs_ts, kQuestion, ui::Icon::Question, ui::Buttons::YesNoCancel, 1);
    if (answer == 3 || (answer == 1 && !savePending()))
        return 1;
    if (answer == 2)
        dropPagePending();
    if (ui::MenuItem *modify = item("m_operation_modify"))
        modify->setToolbarItemDown(false);
    return 0;
}

void w_gz_eczx::selectApplication(int row)
{
    if (row == 0)
        return;
    const QString code = dw_1->dataStore()->getItemString(row, QStringLiteral("fds_sqbm"));
    if (code.trimmed().isEmpty())
        return;
    f_setwhere(dw_2, QStringLiteral("fds_sqbm = ?"), {code});
    switchPage(ii_index);
}

int w_gz_eczx::closeQuery()
{
    if (!acceptTyping({idw_tab}))
        return 1;
    if (pendingPages().isEmpty())
        return 0;
    const int answer = ui::messageBox(gs_ts, kQuestion, ui::Icon::Question, ui::Buttons::YesNoCancel, 1);
    if (answer == 2)
        return 0;
    if (answer == 3)
        return 1;
    return savePending() ? 0 : 1;
}

// ---- the application form ------------------------------------------------------------------------

void w_gz_eczx::formHandlers()
{
    dw_2->declare(QStringLiteral("ue_zt"));
    dw_2->on(QStringLiteral("ue_zt"), [this](const QVariantList &a) { ue_zt(a.value(0).toBool()); });
    dw_2->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { formRetrieved(a.value(0).toInt()); });
    dw_2->on(QStringLiteral("ue_ztjc"), [this] { formCheck(); });
    dw_2->on(QStringLiteral("ue_action_new"), [this] { newApplication(); });
    onSave(dw_2, [this] { saveApplication(); });
    dw_2->on(QStringLiteral("ue_action_del"), [this] { deleteApplication(); });
    dw_2->on(QStringLiteral("ue_action_refresh"), [this] { refreshList(); });
    dw_2->on(QStringLiteral("ue_action_query"), [this] {
        ui::str_result_column parm;
        parm.adw_result = dw_1;
        parm.adw_column = dw_2;
        parm.ai_bz = 0;
        ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    });
    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        enable("m_operation_save", true);
        cascade(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
        return 0;
    });
    dw_2->on(QStringLiteral("editchanged"), [this] {
        enable("m_operation_save", true);
        return 0;
    });
    dw_2->replace(QStringLiteral("itemerror"), [] { return 1; });
    // While a save may run again, a refused attempt is not reported; the save tells its own message.
    dw_2->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    dw_2->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        if (a.value(0).toInt() != 0)
            ui::openWindow(QStringLiteral("w_zx_zxdw"), QVariant::fromValue(static_cast<ui::DwControl *>(dw_2)), this);
        return 0;
    });
}

void w_gz_eczx::formRetrieved(int rows)
{
    if (rows < 1) {
        dw_2->insertRow(0);
        ue_zt(false);
        enable("m_operation_modify", false);
        enable("m_operation_del", false);
    } else {
        ue_zt(true);
        enable("m_operation_modify", true);
        enable("m_operation_del", true);
    }
    enable("m_operation_save", false);
    dw_2->setReadOnly(true);
}

void w_gz_eczx::formCheck()
{
    dw::DataStore *ds = dw_2->dataStore();
    if (ds->rowCount() == 0) {
        dw_2->insertRow(0);
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
        dw_2->setReadOnly(true);
        dw_1->setReadOnly(true);
        dw_sq->setReadOnly(true);
        setModify(false);
        return;
    }
    const int row = std::max(1, dw_2->getRow());
    if (ds->getItemString(row, QStringLiteral("fds_sqbm")).trimmed().isEmpty()) {
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
        dw_2->setReadOnly(true);
        return;
    }
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    if (ds->modifiedCount() > 0) {
        enable("m_operation_save", true);
        setModify(true);
        dw_2->setReadOnly(false);
    } else {
        setModify(false);
        dw_2->setReadOnly(true);
        enable("m_operation_save", false);
    }
}

void w_gz_eczx::newApplication()
{
    // Every page's pending lines belong to the application shown: asked about before it goes.
    if (leaveApplication() != 0)
        return;
    dw_2->reset();
    const int row = dw_2->insertRow(0);
    dw_2->scrollToRow(row);
    dw_2->setRow(row);
    dw_2->setReadOnly(false);
    dw_2->setFocus();
    dw_2->setColumn(QStringLiteral("fdd_sqrq"));
    dw_2->dataStore()->setItem(row, QStringLiteral("fdd_sqrq"), f_getsysdate());
    dw_2->dataStore()->setItem(row, QStringLiteral("fdd_zxqsrq"), f_getsysdate());
    enable("m_operation_modify", false);
    enable("m_operation_del", false);
    ue_zt(false);
}

void w_gz_eczx::cascade(int row, const QString &column, const QString &value)
{
    if (row == 0)
        return;
    dw::DataStore *ds = dw_2->dataStore();
    struct Step { const char *column; const char *child; QString where; QStringList emptied; };
    const Step steps[] = {
        {"fds_xmbm", "fds_dlbm", QStringLiteral("fds_xmbm = ?"),
         {QStringLiteral("fds_dlbm"), QStringLiteral("fds_fcbm"), QStringLiteral("fds_khbm")}},
        {"fds_dlbm", "fds_fcbm", QStringLiteral("fds_dlbm = ? and fdb_scbs=0"),
         {QStringLiteral("fds_fcbm"), QStringLiteral("fds_khbm")}},
        {"fds_fcbm", "fds_khbm",
         QStringLiteral("fds_khbm in (select fds_khbm from tb_zl_rzdjb where fdb_scbs = 0 and fds_rzlx = '0' and fds_fcbm = ?)"),
         {QStringLiteral("fds_khbm")}},
    };
    for (const Step &s : steps) {
        if (column != QLatin1String(s.column))
            continue;
        if (dw::DataStore *child = ownChild(s.child)) {
            child->setTransObject(&sqlca());
            gf_setwhere(child, s.where, {value});
        }
        for (const QString &c : s.emptied)
            ds->setItem(row, c, QStringLiteral(""));
        return;
    }
    if (column == QLatin1String("fds_dwbm")) {
        const QVariant licence = sqlca().selectValue(QStringLiteral("select fds_zzhm from tb_zx_zxdwb where fds_dwbm = ?"), {value});
        ds->setItem(row, QStringLiteral("fds_zzhm"), licence.isNull() ? QStringLiteral("") : licence.toString());
    }
}

void w_gz_eczx::saveApplication()
{
    dw::DataStore *ds = dw_2->dataStore();
    dw_2->acceptText();
    const int row = dw_2->getRow();
    if (row < 1 || ds->modifiedCount() == 0)
        return;
    auto refuse = [&](const QString &text, const char *column) {
        say(text);
        dw_2->setFocus();
        dw_2->setColumn(QString::fromLatin1(column));
        setSaveResult(3);
    };
    if (!f_check_required(dw_2)) {
        setSaveResult(3);
        return;
    }
    if (care::noDate(ds->getItem(row, QStringLiteral("fdd_sqrq"))))
        return refuse(QStringLiteral("请输入申请日期!"), "fdd_sqrq");
    if (ds->getItemString(row, QStringLiteral("fds_khbm")).trimmed().isEmpty())
        return refuse(QStringLiteral("请输入申请客户!"), "fds_khbm");
    if (ds->getItemString(row, QStringLiteral("fds_dwbm")).trimmed().isEmpty())
        return refuse(QStringLiteral("请输入装修单位!"), "fds_dwbm");
    const bool isNew = ds->isRowNew(row);
    // A contractor chosen now is held while the application naming it is written: its delete waits.
    const QString contractor = ds->getItemString(row, QStringLiteral("fds_dwbm"));
    const bool naming = isNew || ds->getItemStatus(row, QStringLiteral("fds_dwbm")) == dw::ItemStatus::DataModified;
    CodesUsedUp usedUp;
    bool gone = false;
    auto save = [&]() -> bool {
        if (naming && !care::held(holdParent(sqlca(), care::contractor(contractor)), gone))
            return false;
        if (isNew && !care::stampNewRow(ds, row, QStringLiteral("tb_zx_zxsqb"), QStringLiteral("fds_sqbm"), 6,
                                        QStringLiteral("装修申请编码已用完，不能再增加申请单！"), usedUp))
            return false;
        return ds->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc != 0) {
        if (isNew)
            ds->setItem(row, QStringLiteral("fds_sqbm"), QVariant());
        if (gone)
            say(QStringLiteral("该装修单位已被其他操作员删除（或修改），不能保存！"));
        else if (!usedUp.tell())
            say(QStringLiteral("保存数据失败!"));
        setSaveResult(3);
        return;
    }
    ds->resetUpdate();
    setSaveResult(0);
    ui::beep();
    if (isNew) {
        dw::DataStore *list = dw_1->dataStore();
        ds->rowsCopy(row, row, dw::Buffer::Primary, list, list->rowCount() + 1, dw::Buffer::Primary);
        list->resetUpdate();
        dw_1->setRow(list->rowCount());
        dw_1->scrollToRow(list->rowCount());
        dw::DataStore *owners = nullptr;
        if (list->getChild(QStringLiteral("fds_khbm"), owners) == 1 && owners) {
            owners->setTransObject(&sqlca());
            owners->retrieve();
        }
        dw_sq->setRow(list->rowCount());
        dw_sq->scrollToRow(list->rowCount());
        ue_zt(true);
    } else if (dw_1->getRow() > 0) {
        dw_1->reselectRow(dw_1->getRow());
    }
    enable("m_operation_add", true);
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    enable("m_operation_save", false);
    setModify(false);
    dw_2->setReadOnly(true);
    for (const char *c : {"fds_fcbm", "fds_khbm"}) {
        if (dw::DataStore *child = ownChild(c)) {
            child->setTransObject(&sqlca());
            child->retrieve();
        }
    }
}

dw::DataStore *w_gz_eczx::ownChild(const char *column)
{
    // The form's drop-down stops sharing the grid's rows before it is read on its own: the list and
    // the grid keep theirs.
    dw::DataStore *child = nullptr;
    if (dw_2->dataStore()->getChild(QString::fromLatin1(column), child) != 1 || !child)
        return nullptr;
    child->shareDataOff();
    return child;
}

void w_gz_eczx::deleteApplication()
{
    dw::DataStore *ds = dw_2->dataStore();
    const int row = dw_2->getRow();
    if (row < 1)
        return;
    const QString code = ds->getItemString(row, QStringLiteral("fds_sqbm"));
    // Counted before the question and again inside the delete's transaction, so that a charge or
    // permit another workstation adds meanwhile refuses the delete. The refusal, empty when none;
    // told after any rollback.
    auto refusal = [&code]() -> QString {
        const auto charges = care::countOf(QStringLiteral("select count(*) from tb_zx_zxsfb where trim(fds_wjbm) = trim(?) and fds_lx = '03'"), {code});
        if (!charges)
            return QStringLiteral("删除失败");
        if (*charges > 0)
            return QStringLiteral("该申请单有收费记录,不能删除!");
        const auto permits = care::countOf(QStringLiteral("select count(*) from tb_zx_zxbzb where trim(fds_sqbm) = trim(?)"), {code});
        if (!permits)
            return QStringLiteral("删除失败");
        if (*permits > 0)
            return QStringLiteral("该申请单有办证记录,不能删除!");
        return QString();
    };
    const bool isNew = ds->isRowNew(row);
    if (!isNew) {
        if (const QString why = refusal(); !why.isEmpty()) {
            say(why);
            return;
        }
    }
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    if (isNew) {
        dw_2->reset();
        if (dw_1->rowCount() == 0)
            emptyState();
        else
            selectApplication(1);
        ui::beep();
        return;
    }
    // The application locked before the recount: a charge or permit being saved under it meets the
    // lock, and of the two one runs again and sees the other.
    QString why;
    if (care::deleteGuarded(care::application(code), refusal, {QStringLiteral("delete from tb_zx_zxsqb where trim(fds_sqbm) = trim(?)")}, {code}, why)
        != 0) {
        say(why.isEmpty() ? QStringLiteral("删除失败") : why);
        return;
    }
    dw_2->reset();
    int at = 0;
    for (int r = 1; r <= dw_1->rowCount() && at == 0; ++r)
        if (dw_1->dataStore()->getItemString(r, QStringLiteral("fds_sqbm")) == code)
            at = r;
    if (at > 0) {
        // The row goes from the list without the question: the form holds nothing any more.
        dw_1->dataStore()->rowsDiscard(at, at, dw::Buffer::Primary);
        if (dw_1->rowCount() == 0)
            emptyState();
        else {
            dw_1->setRow(1);
            selectApplication(1);
        }
    }
    ui::beep();
}

void w_gz_eczx::emptyState()
{
    dw_2->insertRow(0);
    ue_zt(false);
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        enable(n, false);
    tab_1->selectTab(1);
}

void w_gz_eczx::refreshList()
{
    if (leaveApplication() != 0)
        return;
    dw_1->setRedraw(false);
    dw_1->retrieve();
    dw_1->setRedraw(true);
    if (dw_1->rowCount() > 0) {
        selectApplication(std::max(1, dw_1->getRow()));
    } else {
        // Nothing listed: an application typed in the form goes with the refresh.
        dw_2->reset();
        emptyState();
    }
}

// ---- the approval and acceptance pages -----------------------------------------------------------

void w_gz_eczx::reviewHandlers(uo_datawindow *dw, bool approval)
{
    // Both show the form's row: a change typed on any of the three is pending on all.
    dw->on(QStringLiteral("ue_ztjc"), [this, dw] {
        dw_2->dataStore()->shareData(dw->dataStore());
        enable("m_operation_del", false);
        enable("m_operation_add", false);
        enable("m_operation_modify", true);
        const bool changed = dw_2->dataStore()->modifiedCount() > 0;
        enable("m_operation_save", changed);
        setModify(changed);
        dw->setReadOnly(!changed);
    });
    for (const char *e : {"editchanged", "itemchanged"}) {
        dw->on(QString::fromLatin1(e), [this] {
            enable("m_operation_save", true);
            return 0;
        });
    }
    dw->replace(QStringLiteral("itemerror"), [] { return 1; });
    dw->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    onSave(dw, [this, dw, approval] {
        dw->acceptText();
        dw::DataStore *ds = dw_2->dataStore();
        if (ds->modifiedCount() == 0)
            return;
        if (!approval && !f_check_required(dw)) {
            setSaveResult(3);
            return;
        }
        m_saving = true;
        const int rc = saveRetrying(sqlca(), [ds] { return ds->update(true, false) == 1; });
        m_saving = false;
        if (rc == 0) {
            ds->resetUpdate();
            ui::beep();
            setSaveResult(0);
        } else {
            say(QStringLiteral("保存数据失败!"));
            setSaveResult(3);
        }
        if (approval)
            enable("m_operation_save", false);
    });
}

VQ_REGISTER_WINDOW(w_gz_eczx);

} // namespace vq
