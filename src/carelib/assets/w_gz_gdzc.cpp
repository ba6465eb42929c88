#include "carelib/assets/w_gz_gdzc.h"

#include "carelib/common/care_ties.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "fun/transactions/begin_trans.h"
#include "fun/transactions/numbering.h"
#include "main/kit/m_work.h"
#include "main/kit/save_question.h"
#include "main/kit/sheet_menu.h"
#include "main/kit/sheet_tabs.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/str_result_column.h"

namespace vq {

w_gz_gdzc::w_gz_gdzc() : ui::wroot_sheet(QStringLiteral("w_gz_gdzc"))
{
    setTitle(QStringLiteral("固定资产维护"));
    setTag(QStringLiteral("固定资产"));
    setSize(3625, 2252);

    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_gdzc_ll"));
    dw_1->setGeometry(ui::units::toPixels(59, 220, 955, 1788));
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(18, 124, 1042, 1908);
    st_1->setFrameStyle(QFrame::Box | QFrame::Plain);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("固定资产一览"));
    st_2->setPosition(110, 152, 402, 48);
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setPosition(18, 96, 1042, 224);
    st_1->lower();
    gb_1->lower();
    dw_1->raise();
    st_2->raise();
    buildPages();

    listHandlers();
    cardHandlers();
    saleHandlers();
    overhaulHandlers();
    changeHandlers();

    forwardRecordCommands(this, &idw_tab);
    // The query works with the card's columns whichever page is current (see queryCards).
    replace(QStringLiteral("ue_action_query"), [this] { queryCards(); });
    // One step each on the list, so that every move is an asset change with its question.
    replace(QStringLiteral("ue_move_first"), [this] {
        dw_1->scrollToRow(1);
        dw_1->setRow(1);
    });
    replace(QStringLiteral("ue_move_prior"), [this] {
        dw_1->scrollToRow(dw_1->getRow() - 1);
        dw_1->setRow(dw_1->getRow() - 1);
    });
    replace(QStringLiteral("ue_move_next"), [this] {
        dw_1->scrollToRow(dw_1->getRow() + 1);
        dw_1->setRow(dw_1->getRow() + 1);
    });
    replace(QStringLiteral("ue_move_last"), [this] {
        dw_1->scrollToRow(dw_1->rowCount());
        dw_1->setRow(dw_1->rowCount());
    });

    on(QStringLiteral("open"), [this] {
        m_module = gs_mk_id;
        dw_2->setTransObject(&sqlca());
        dw_1->setTransObject(&sqlca());
        dw_dj->setTransObject(&sqlca());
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
        // The list and the grid are filled once the sheet stands, through the card's refresh.
        post(QStringLiteral("ue_action_refresh"));
    });
}

void w_gz_gdzc::buildPages()
{
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(1083, 124, 2450, 1904);
    openTabPages(tab_1, {{&tabpage_8, "tabpage_8", "资产登记", "Custom039!"},
                         {&tabpage_1, "tabpage_1", "大修记录", "Custom091!"},
                         {&tabpage_2, "tabpage_2", "内部转移", "Custom092!"},
                         {&tabpage_3, "tabpage_3", "停用记录", "Custom093!"},
                         {&tabpage_4, "tabpage_4", "原价变动", "Custom094!"},
                         {&tabpage_5, "tabpage_5", "附属设备", "Custom095!"},
                         {&tabpage_6, "tabpage_6", "出售记录", "Custom096!"},
                         {&tabpage_7, "tabpage_7", "报废清理", "Custom097!"}});
    dw_dj = new ui::DwControl(tabpage_8);
    dw_dj->setObjectName(QStringLiteral("dw_dj"));
    dw_dj->setDataObject(QStringLiteral("d_zl_gdzc_grid"));
    dw_dj->setGeometry(ui::units::toPixels(5, 8, 2377, 524));
    auto place = [](ui::UserObject *page, const char *name, const char *layout, int height) {
        auto *dw = new uo_datawindow(page, QString::fromLatin1(name));
        dw->setDataObject(QString::fromLatin1(layout));
        dw->setGeometry(ui::units::toPixels(5, 8, 2331, height));
        dw->setReadOnly(true);
        return dw;
    };
    dw_dx = place(tabpage_1, "dw_dx", "d_zl_gdzc_dxjl", 472);
    dw_zy = place(tabpage_2, "dw_zy", "d_zl_zczyjl", 472);
    dw_ty = place(tabpage_3, "dw_ty", "d_zl_zctyjl", 472);
    dw_bd = place(tabpage_4, "dw_bd", "d_zl_zcyjbd", 472);
    dw_fs = place(tabpage_5, "dw_fs", "d_zl_zcfsb", 472);
    // The sale and scrapping forms leave room for the caption above the card.
    dw_cs = place(tabpage_6, "dw_cs", "d_zl_gdzc_cs", 430);
    dw_bf = place(tabpage_7, "dw_bf", "d_zl_gdzc_bf", 430);
    for (ui::UserObject *page : {tabpage_6, tabpage_7}) {
        auto *caption = new ui::StaticText(page, page == tabpage_6 ? QStringLiteral("st_3") : QStringLiteral("st_56"),
                                           QStringLiteral("资产资料："));
        caption->setPosition(18, 444, 402, 48);
        caption->setStyleSheet(QStringLiteral("color: rgb(0,0,128)"));
    }
    tab_1->selectTab(1);
    ue_zt(false);
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { switchPage(a.value(1).toInt()); });

    // The card lies over the lower part of every page and stays whichever page is current.
    dw_2 = new uo_datawindow(this, QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_zl_gdzc"));
    dw_2->setGeometry(ui::units::toPixels(1125, 780, 2386, 1232));
    dw_2->raise();
}

void w_gz_gdzc::ue_zt(bool ab_zt)
{
    for (ui::UserObject *p : {tabpage_1, tabpage_2, tabpage_3, tabpage_4, tabpage_5, tabpage_6, tabpage_7}) {
        p->setEnabled(ab_zt);
        const int at = tab_1->indexOf(p);
        if (at >= 0)
            tab_1->setTabEnabled(at, ab_zt);
    }
}

QString w_gz_gdzc::assetOnCard() const
{
    const int row = dw_2->getRow();
    return row > 0 ? dw_2->dataStore()->getItemString(row, QStringLiteral("fds_zcbm")).trimmed() : QString();
}

ui::MenuItem *w_gz_gdzc::item(const char *name) const
{
    return sheetMenuItem(im_work, name);
}

void w_gz_gdzc::enable(const char *name, bool on)
{
    // An item the operator holds no right to stays off, whatever the page asks.
    enableWithinRights(item(name), on, m_module);
}

void w_gz_gdzc::setModify(bool checked)
{
    setModifyChecked(im_work, checked);
}

void w_gz_gdzc::rowsHeld(const ui::DwControl *page, const QString &asset, bool &own, bool &other)
{
    const dw::DataStore *ds = page->dataStore();
    own = other = false;
    for (int r = 1; r <= ds->rowCount(); ++r) {
        const QString code = ds->getItemString(r, QStringLiteral("fds_zcbm")).trimmed();
        own = own || code == asset;
        other = other || (!code.isEmpty() && code != asset);
    }
}

int w_gz_gdzc::storeRetrying(const std::function<bool()> &save)
{
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    return rc;
}

bool w_gz_gdzc::holdCard(const QString &asset, bool &gone)
{
    return care::held(holdParent(sqlca(), care::assetCard(asset)), gone);
}

void w_gz_gdzc::tellSaveFailed(CodesUsedUp &usedUp, bool cardGone, bool feeGone)
{
    if (cardGone)
        ui::messageBox(gs_ts, QStringLiteral("该资产已被其他操作员删除（或修改），不能保存！"));
    else if (feeGone)
        ui::messageBox(gs_ts, care::otherFeeGone());
    else if (!usedUp.tell())
        ui::messageBox(gs_ts, QStringLiteral("保存数据失败!"));
    setSaveResult(3);
}

void w_gz_gdzc::refuseAt(ui::DwControl *page, int row, const char *column, const QString &text)
{
    ui::messageBox(gs_ts, text);
    page->setFocus();
    page->setRow(row);
    page->scrollToRow(row);
    page->setColumn(QString::fromLatin1(column));
    setSaveResult(3);
}

void w_gz_gdzc::pageStored(ui::DwControl *page)
{
    setSaveResult(0);
    ui::beep();
    page->dataStore()->resetUpdate();
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    enable("m_operation_save", false);
    setModify(false);
    page->setReadOnly(true);
}

bool w_gz_gdzc::deleteConfirmed()
{
    return ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) == 1;
}

bool w_gz_gdzc::deleteAtOnce(const std::vector<std::pair<QString, QVariantList>> &statements)
{
    begin_trans();
    for (const auto &[sql, values] : statements)
        if (sqlca().SQLCode == 0)
            sqlca().execute(sql, values);
    if (sqlca().SQLCode == 0)
        commit_trans();
    if (sqlca().SQLCode == 0)
        return true;
    rollback_trans();
    ui::messageBox(gs_ts, QStringLiteral("删除失败"));
    return false;
}

void w_gz_gdzc::dropRow(ui::DwControl *page, int row)
{
    dw::DataStore *ds = page->dataStore();
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    if (row <= ds->rowCount() && !ds->isRowNew(row) && !ds->isRowModified(row))
        page->reselectRow(row);
    page->acceptText();
    if (page->rowCount() == 0)
        for (const char *n : {"m_operation_modify", "m_operation_save", "m_operation_del"})
            enable(n, false);
    ui::beep();
}

void w_gz_gdzc::switchPage(int newindex)
{
    if (idw_tab)
        idw_tab->acceptText();
    ui::DwControl *const pages[] = {dw_2, dw_dx, dw_zy, dw_ty, dw_bd, dw_fs, dw_cs, dw_bf};
    if (newindex < 1 || newindex > 8)
        return;
    idw_tab = pages[newindex - 1];
    ii_tab = newindex;
    idw_tab->trigger(QStringLiteral("ue_ztjc"));
}

// ---- the list ------------------------------------------------------------------------------------

void w_gz_gdzc::listHandlers()
{
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row == 0)
            return 0;
        dw_1->setRow(row);
        return 1;
    });
    dw_1->on(QStringLiteral("rowfocuschanging"), [this](const QVariantList &a) { return leaveAsset(a.value(0).toInt()); });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { loadAsset(a.value(0).toInt()); });
    // Moving in the grid selects nothing: only the list does.
    dw_dj->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_dj->setRow(a.value(2).toInt());
        return 0;
    });
}

bool w_gz_gdzc::recordPagesPending() const
{
    for (ui::DwControl *page : {static_cast<ui::DwControl *>(dw_dx), static_cast<ui::DwControl *>(dw_zy),
                                static_cast<ui::DwControl *>(dw_ty), static_cast<ui::DwControl *>(dw_bd),
                                static_cast<ui::DwControl *>(dw_fs)})
        if (page && page->dataStore()->modifiedCount() > 0)
            return true;
    return false;
}

int w_gz_gdzc::askPending()
{
    // Every page's rows typed for this asset, not the current page's alone: the others would be read
    // away once the next asset shows.
    auto pendingPages = [this] {
        QList<ui::DwControl *> pending;
        QList<const dw::DataStore *> seen;
        for (ui::DwControl *page : {static_cast<ui::DwControl *>(idw_tab), static_cast<ui::DwControl *>(dw_2),
                                    static_cast<ui::DwControl *>(dw_dx), static_cast<ui::DwControl *>(dw_zy),
                                    static_cast<ui::DwControl *>(dw_ty), static_cast<ui::DwControl *>(dw_bd),
                                    static_cast<ui::DwControl *>(dw_fs)}) {
            if (!page)
                continue;
            const dw::DataStore *ds = page->dataStore();
            if (seen.contains(ds))
                continue;
            seen << ds;
            if (ds->modifiedCount() > 0)
                pending << page;
        }
        return pending;
    };
    TypedWork work;
    // A refused text stops the command unasked, the text and the keyboard kept.
    work.forms = {idw_tab};
    work.pending = [&] { return !pendingPages().isEmpty(); };
    work.question = QStringLiteral("数据已更改,是否保存?");
    work.save = [&] {
        for (ui::DwControl *page : pendingPages()) {
            // Judged by each save alone: the sale and scrapping saves leave the outcome as it was.
            setSaveResult(0);
            page->trigger(QStringLiteral("ue_action_save"));
            if (saveFailed())
                return false;
        }
        return true;
    };
    // No: the record pages' rows go, and each page reads the next asset's when it shows; the card is
    // read again anyway, its typing given up here so that reading it asks nothing more.
    work.drop = [&] {
        for (ui::DwControl *page : pendingPages()) {
            if (page == dw_dx || page == dw_zy || page == dw_ty || page == dw_bd || page == dw_fs)
                page->reset();
            else
                page->dataStore()->resetUpdate();
        }
    };
    return typedWorkFirst(work) ? 0 : 1;
}

int w_gz_gdzc::leaveAsset(int currentrow)
{
    // A refused change puts the list back on its row: that set-back goes through unasked, and
    // the operator's next move is asked about again.
    if (ib_select) {
        ib_select = false;
        return 0;
    }
    if (!idw_tab)
        return 0;
    if (askPending() != 0) {
        if (dw_1->getRow() != currentrow) {
            ib_select = true;
            dw_1->setRow(currentrow);
        }
        ib_select = false;
        return 1;
    }
    if (ui::MenuItem *modify = item("m_operation_modify"))
        modify->setToolbarItemDown(false);
    return 0;
}

void w_gz_gdzc::queryCards()
{
    // The list carries only five of the card's columns: the condition narrows the register grid,
    // which holds them all, and the list follows it, so that row n of both stays one card.
    ui::str_result_column parm;
    parm.adw_result = dw_dj;
    parm.adw_column = dw_2;
    ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    if (int(message().DoubleParm) == 1)
        mirrorList();
}

void w_gz_gdzc::mirrorList()
{
    dw::DataStore *grid = dw_dj->dataStore();
    dw::DataStore *list = dw_1->dataStore();
    dw_1->setRedraw(false);
    dw_1->reset();
    for (int r = 1; r <= grid->rowCount(); ++r) {
        const int at = dw_1->insertRow(0);
        for (const char *c : {"fds_zcbm", "fds_zckh", "fds_zcmc", "fds_zclb", "fds_zcbh"})
            list->setItem(at, QString::fromLatin1(c), grid->getItem(r, QString::fromLatin1(c)));
    }
    list->resetUpdate();
    dw_1->setRedraw(true);
    // As a retrieval of the list does: its first row becomes current and loads the card.
    if (list->rowCount() > 0) {
        list->setRow(1);
        dw_1->scrollToRow(1);
        loadAsset(1);
    }
}

void w_gz_gdzc::loadAsset(int row)
{
    if (row == 0)
        return;
    const QString code = dw_1->dataStore()->getItemString(row, QStringLiteral("fds_zcbm"));
    if (code.trimmed().isEmpty())
        return;
    f_setwhere(dw_2, QStringLiteral("fds_zcbm = ?"), {code});
    dw_dj->scrollToRow(row);
    dw_dj->setRow(row);
    if (idw_tab)
        idw_tab->trigger(QStringLiteral("ue_ztjc"));
}

VQ_REGISTER_WINDOW(w_gz_gdzc);

} // namespace vq
