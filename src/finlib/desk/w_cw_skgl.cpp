#include "finlib/desk/w_cw_skgl.h"

#include "finlib/charges/reading_amount.h"

#include "finlib/common/money_right.h"
#include "finlib/charges/reading_receivable.h"
#include "finlib/charges/uo_cwcal.h"
#include "finlib/receipts/receipt_save.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/rights/f_power_set.h"
#include "fun/amounts/f_round.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/control_right.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/pfc_dwsrv.h"
#include "runtime/ui/pfc_n_cst_resize.h"
#include "runtime/ui/pfc_sort.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

// The payer list of a room: its current payers and the former ones still owing on it.
const QString kPayers = QStringLiteral(
    "fds_fcbm = ? and ( fdb_lskh = 0 or fds_zhbm in (select fds_zhbm from v_cw_qkmxb where fdn_sqje > 0 and fds_fcbm = ? "
    "group by fds_zhbm))");

std::optional<Decimal> item(ui::DwControl *dw, int row, const char *column)
{
    const QString c = QString::fromLatin1(column);
    return dw->isItemNull(row, c) ? std::nullopt : std::optional<Decimal>(dw->getItemNumber(row, c));
}

} // namespace

w_cw_skgl::w_cw_skgl() : ui::wroot_sheet(QStringLiteral("w_cw_skgl"))
{
    setTitle(QStringLiteral("财务收款"));
    setTag(QStringLiteral("财务收款"));
    setSize(3840, 2520);
    setFont(QFont(QStringLiteral("宋体"), 9));
    createControls();

    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("ue_action_openedit"), [this] {
        dw_1->setTabOrder(QStringLiteral("fdn_ysje"), 20);
        dw_4->modify(QStringLiteral("DataWindow.ReadOnly=No"));
    });
    on(QStringLiteral("ue_action_query"), [this] {
        if (windowProvided(QStringLiteral("w_zl_tree_fjcx")))
            ui::openWindow(QStringLiteral("w_zl_tree_fjcx"), QVariant::fromValue<QObject *>(tv_1), this);
    });
    declare(QStringLiteral("ue_reload"));
    on(QStringLiteral("ue_reload"), [this] { reloadPage(); });

    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { tabChanged(a.value(0).toInt(), a.value(1).toInt()); });
    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { treeChosen(long(a.value(1).toLongLong())); });

    // The payer chosen reloads the page once the choice has gone into the row.
    dw_5->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        if (a.value(1).toString() == QLatin1String("fds_zhbm"))
            post(QStringLiteral("ue_reload"));
        return 0;
    });

    dw_4->declare(QStringLiteral("ue_save"));
    dw_4->on(QStringLiteral("ue_save"), [this] { ue_save(); });
    dw_4->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return readingChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_4->on(QStringLiteral("itemerror"), [] { return 1; });
    // A refused write is told by the save once it has rolled back.
    dw_4->on(QStringLiteral("dberror"), [] { return 1; });

    cb_3->on(QStringLiteral("clicked"), [this] { collect(); });
    cb_1->on(QStringLiteral("clicked"), [this] { wf_opentf(QString()); });
    cb_4->on(QStringLiteral("clicked"), [this] { activateBooks(); });
    setUpGrid();
    setUpPages();
    connectSearches();
    connectIncome();
}

w_cw_skgl::~w_cw_skgl() = default;

void w_cw_skgl::createControls()
{
    dw_6 = new ui::DwControl(this);
    dw_6->setObjectName(QStringLiteral("dw_6"));
    dw_6->setDataObject(QStringLiteral("d_cw_qkmxb"));
    dw_6->setTransObject(&sqlca());
    dw_6->setVisible(false);

    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(9, 8, 1000, 2490);
    st_1->setFrameShape(QFrame::Box);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("房产检索："));
    st_2->setPosition(30, 40, 300, 64);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(340, 28, 640, 84);
    st_5 = new ui::StaticText(this, QStringLiteral("st_5"), QStringLiteral("助记码检索："));
    st_5->setPosition(30, 150, 300, 64);
    sle_2 = new ui::SingleLineEdit(this, QStringLiteral("sle_2"));
    sle_2->setPosition(340, 138, 640, 84);
    tv_1 = new uo_tree_jz(this, QStringLiteral("tv_1"));
    tv_1->setPosition(30, 250, 950, 2230);
    dw_8 = new uo_datawindow(this, QStringLiteral("dw_8"));
    dw_8->setPosition(30, 230, 950, 900);
    dw_8->setDataObject(QStringLiteral("d_cw_khxz_zjm"));
    dw_8->setVisible(false);

    dw_5 = new ui::DwControl(this);
    dw_5->setObjectName(QStringLiteral("dw_5"));
    dw_5->setPosition(1030, 8, 2000, 100);
    dw_5->setDataObject(QStringLiteral("d_cw_khxz"));
    dw_5->setTransObject(&sqlca());
    dw_5->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_5->insertRow(0);

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(1030, 116, 2790, 1420);
    tab_1->setFocusPolicy(Qt::ClickFocus);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("应收款"));
    tabpage_1->setPictureName(QStringLiteral("Custom011!"));
    tabpage_2 = new ui::UserObject(tab_1, QStringLiteral("tabpage_2"));
    tabpage_2->setText(QStringLiteral("其它费用收取"));
    tabpage_2->setPictureName(QStringLiteral("ComputeToday!"));
    tabpage_3 = new ui::UserObject(tab_1, QStringLiteral("tabpage_3"));
    tabpage_3->setText(QStringLiteral("押金记录"));
    tabpage_3->setPictureName(QStringLiteral("Compile!"));
    tabpage_4 = new ui::UserObject(tab_1, QStringLiteral("tabpage_4"));
    tabpage_4->setText(QStringLiteral("收款查询"));
    tabpage_4->setPictureName(QStringLiteral("Menu!"));

    dw_1 = new uo_datawindow(tabpage_1, QStringLiteral("dw_1"));
    dw_1->setPosition(9, 9, 2750, 1290);
    dw_1->setDataObject(QStringLiteral("d_cw_qkmxb"));
    dw_1->setTransObject(&sqlca());
    dw_2 = new uo_datawindow(tabpage_2, QStringLiteral("dw_2"));
    dw_2->setPosition(9, 9, 2750, 1290);
    dw_3 = new uo_datawindow(tabpage_3, QStringLiteral("dw_3"));
    dw_3->setPosition(9, 9, 2750, 1290);
    st_3 = new ui::StaticText(tabpage_4, QStringLiteral("st_3"), QStringLiteral("开始月份："));
    st_3->setPosition(20, 28, 280, 64);
    em_1 = new ui::EditMask(tabpage_4, QStringLiteral("em_1"), QStringLiteral("yyyy-mm"));
    em_1->setPosition(300, 16, 300, 84);
    em_1->setSpin(true);
    auto *ln_1 = new QFrame(tabpage_4);
    ln_1->setObjectName(QStringLiteral("ln_1"));
    ln_1->setFrameShape(QFrame::HLine);
    ln_1->setGeometry(ui::units::toPixels(610, 54, 40, 8));
    st_4 = new ui::StaticText(tabpage_4, QStringLiteral("st_4"), QStringLiteral("结束月份："));
    st_4->setPosition(660, 28, 280, 64);
    em_2 = new ui::EditMask(tabpage_4, QStringLiteral("em_2"), QStringLiteral("yyyy-mm"));
    em_2->setPosition(940, 16, 300, 84);
    em_2->setSpin(true);
    cb_5 = new ui::CommandButton(tabpage_4, QStringLiteral("cb_5"), QStringLiteral("查询(&Q)"));
    cb_5->setPosition(1300, 12, 340, 92);
    bindNoRight(cb_5, "a query of the page: it writes nothing");
    dw_7 = new uo_datawindow(tabpage_4, QStringLiteral("dw_7"));
    dw_7->setPosition(9, 120, 2750, 1180);
    for (ui::UserObject *p : {tabpage_1, tabpage_2, tabpage_3, tabpage_4})
        tab_1->openTab(p);

    cbx_1 = new ui::CheckBox(this, QStringLiteral("cbx_1"), QStringLiteral("滞纳金 "));
    cbx_1->setPosition(1040, 1570, 260, 72);
    cbx_1->setEnabled(false);
    cbx_2 = new ui::CheckBox(this, QStringLiteral("cbx_2"), QStringLiteral("全收"));
    cbx_2->setPosition(1310, 1570, 220, 72);
    cbx_2->setEnabled(false);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("收款(&S)..."));
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("退款(&R)..."));
    cb_6 = new ui::CommandButton(this, QStringLiteral("cb_6"), QStringLiteral("费用减免"));
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("出纳扎帐..."));
    bindNoRight(cb_2, "the cashier's closing is governed by no right of the desk: its own dialog reads what it needs");
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("收据启用..."));
    cb_7 = new ui::CommandButton(this, QStringLiteral("cb_7"), QStringLiteral("帐户结转"));
    bindNoRight(cb_7, "the carry-over is governed by no right of the desk: every operator of the desk may carry an account over");
    // As narrow as their captions allow, so the row stands whole in a frame of its own size.
    int x = 1560;
    for (ui::CommandButton *b : {cb_3, cb_1, cb_6, cb_2, cb_4, cb_7}) {
        b->setPosition(x, 1560, 330, 92);
        x += 342;
    }

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("抄表记录"));
    gb_1->setPosition(1030, 1680, 2790, 810);
    dw_4 = new ui::DwControl(gb_1);
    dw_4->setObjectName(QStringLiteral("dw_4"));
    dw_4->setPosition(20, 70, 2750, 720);
    dw_4->setDataObject(QStringLiteral("d_cw_cbjlmx"));
    dw_4->setTransObject(&sqlca());
    dw_4->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
    dw_4->insertRow(0);
    dw_8->raise();

    // The order the cashier tabs through.
    QWidget::setTabOrder(dw_5, tv_1);
    QWidget::setTabOrder(tv_1, tab_1);
    QWidget::setTabOrder(tab_1, sle_1);
    QWidget::setTabOrder(sle_1, sle_2);
    QWidget::setTabOrder(sle_2, dw_4);
    QWidget::setTabOrder(dw_4, cb_1);
    QWidget::setTabOrder(cb_1, cb_3);
    QWidget::setTabOrder(cb_3, cb_4);
    QWidget::setTabOrder(cb_4, cb_2);

    // A larger window shows more rows: the room tree grows down, the pages' grids take the new
    // width and height, and the buttons and the readings below move down with the window's edge.
    auto *resize = new ui::pfc_n_cst_resize(this);
    for (QWidget *w : std::initializer_list<QWidget *>{st_1, tv_1})
        resize->of_register(w, ui::pfc_n_cst_resize::ScaleBottom);
    for (QWidget *w : std::initializer_list<QWidget *>{tab_1, dw_1, dw_2, dw_3, dw_7})
        resize->of_register(w, ui::pfc_n_cst_resize::ScaleRightBottom);
    for (QWidget *w : std::initializer_list<QWidget *>{cbx_1, cbx_2, cb_3, cb_1, cb_6, cb_2, cb_4, cb_7})
        resize->of_register(w, ui::pfc_n_cst_resize::FixedBottom);
    resize->of_register(gb_1, 0, 100, 100, 0);
    resize->of_register(dw_4, ui::pfc_n_cst_resize::ScaleRight);
}

void w_cw_skgl::opened()
{
    iuo_cw = std::make_unique<finlib::uo_cwcal>();
    if (gs_czybm != SuperUserCode) {
        f_power_set(im_work);
        wf_power_set();
        if (ii_tp == 0) {
            ui::messageBox(gs_ts, QStringLiteral("用户在此窗口中没有任何可操作的标签页，请在获得操作权限后再进入！"));
            close();
            return;
        }
    }
    trimMenu();
    dw_8->setTransObject(&sqlca());
}

void w_cw_skgl::trimMenu()
{
    if (!im_work)
        return;
    for (const char *n : {"m_move_first", "m_move_prior", "m_move_next", "m_move_last"})
        if (ui::MenuItem *i = im_work->find(QString::fromLatin1(n)))
            i->setToolbarItemVisible(false);
    for (const char *n : {"m_operation_addcopy", "m_operation_print", "m_operation_add", "m_operation_del", "m_operation_reselectrow"})
        if (ui::MenuItem *i = im_work->find(QString::fromLatin1(n))) {
            i->setVisible(false);
            i->setToolbarItemVisible(false);
        }
    if (ui::MenuItem *i = im_work->find(QStringLiteral("m_move")))
        i->setVisible(false);
}

void w_cw_skgl::wf_power_set()
{
    // A lookup that fails grants nothing.
    // Hiding the page on show moves the tab control along: no page is chosen by that.
    m_settingRights = true;
    const std::pair<const char *, ui::UserObject *> pages[] = {
        {"02_07_08", tabpage_1}, {"02_07_09", tabpage_2}, {"02_07_10", tabpage_3}, {"02_07_06", tabpage_4}};
    int first = 0;
    int n = 0;
    for (const auto &[right, page] : pages) {
        ++n;
        const bool held = f_power_cb(QString::fromLatin1(right));
        tab_1->setPageVisible(page, held);
        if (held && first == 0)
            first = n;
        if (!held && page == tabpage_1)
            dw_1->setVisible(false);
    }
    m_settingRights = false;
    ii_tp = first;
    const std::pair<const char *, QWidget *> buttons[] = {
        {"02_07_11", cb_3}, {"02_07_12", cb_1}, {"02_07_13", cb_4}, {"02_07_14", cb_6}};
    for (const auto &[right, button] : buttons)
        bindRight(button, QString::fromLatin1(right));
}

void w_cw_skgl::wf_selectfc()
{
    is_fds_xmbm.clear();
    QVariantList row;
    QString number;
    if (sqlca().selectInto(QStringLiteral("select fds_xmbm, fds_fjh from tb_zl_fczlb where fds_fcbm = ?"), {is_fds_fcbm}, row) == 0) {
        is_fds_xmbm = row.value(0).toString().trimmed();
        number = row.value(1).toString().trimmed();
        sle_1->setText(number);
    }
    dw_5->setItem(1, QStringLiteral("fds_fjh"), number);
    dw::DataStore *payers = nullptr;
    if (dw_5->dataStore()->getChild(QStringLiteral("fds_zhbm"), payers) == 1 && payers) {
        payers->setTransObject(&sqlca());
        gf_setwhere(payers, kPayers, {is_fds_fcbm, is_fds_fcbm});
        dw_5->setItem(1, QStringLiteral("fds_zhbm"),
                      payers->rowCount() > 0 ? payers->getItemString(1, QStringLiteral("fds_zhbm")).trimmed() : QString());
    }
    tabChanged(0, ii_tab);
}

QString w_cw_skgl::wf_getyf(const QString &) const
{
    return sqlca().selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {is_fds_xmbm}).toString().trimmed();
}

QString w_cw_skgl::payerCondition()
{
    return kPayers;
}

QString w_cw_skgl::wf_getsrbm(Transaction &trans, CodesUsedUp &usedUp)
{
    // The server's date read on the save's own connection.
    const QDateTime now = trans.serverNow();
    if (!now.isValid())
        return QString();
    const QString prefix = gs_ywdbm + now.toString(QStringLiteral("yyyyMMdd"));
    return nextCode(trans,
                    prefixedSequence(QStringLiteral("tb_cw_srjlb"), QStringLiteral("fds_srbm"), prefix, 5,
                                     QStringLiteral("当日收入编码已用完！")),
                    usedUp);
}

void w_cw_skgl::treeChosen(long handle)
{
    ui::TreeViewItem item;
    if (handle < 1 || tv_1->getItem(handle, item) != 1)
        return;
    const QString kind = treeItemKind(item.data);
    const QString code = treeItemCode(item.data);
    if (kind == u"项目") {
        is_fds_fcbm.clear();
        sle_1->clear();
        is_fds_xmbm = code;
        dw_5->setItem(1, QStringLiteral("fds_fjh"), QString());
        dw_5->setItem(1, QStringLiteral("fds_zhbm"), QString());
        tabChanged(0, ii_tab);
    } else if (kind == u"房间") {
        is_fds_fcbm = code;
        // Running through the tree with an arrow key loads the room once, when the key is released.
        if (tv_1->arrowKeyHeld()) {
            tv_1->ib_select = true;
            return;
        }
        wf_selectfc();
    }
}

int w_cw_skgl::readingChanged(int row, const QString &column, const QString &data)
{
    if (row < 1 || dw_4->isItemNull(row, QStringLiteral("fds_cbbm")))
        return row < 1 ? 0 : 1;
    const bool reading = column == QLatin1String("fdn_syds") || column == QLatin1String("fdn_byds") || column == QLatin1String("fdn_gtl");
    // A correction is stored at once: it takes the edit right of the desk.
    if (reading && !moneyRight(QStringLiteral("02_07_01")))
        return 1;
    // Read as the control reads it: "1,200" counts as its number.
    const auto typed = [this, &column](const QString &text) { return typedNumber(*dw_4->dataStore(), column, text); };
    int rc;
    if (column == QLatin1String("fdn_syds"))
        rc = ue_jejs(row, typed(data), item(dw_4, row, "fdn_byds"), item(dw_4, row, "fdn_gtl"));
    else if (column == QLatin1String("fdn_byds"))
        rc = ue_jejs(row, item(dw_4, row, "fdn_syds"), typed(data), item(dw_4, row, "fdn_gtl"));
    else if (column == QLatin1String("fdn_gtl")) {
        const std::optional<Decimal> g = typed(data);
        if (g && *g < Decimal(0)) {
            ui::messageBox(gs_ts, QStringLiteral("公摊量不能小于零...!"));
            return 1;
        }
        rc = ue_jejs(row, item(dw_4, row, "fdn_syds"), item(dw_4, row, "fdn_byds"), g);
    } else {
        return 0;
    }
    if (rc == -1) {
        ui::messageBox(gs_ts, column == QLatin1String("fdn_syds") ? QStringLiteral("上月读数不能大于本月读数...!")
                                                                  : QStringLiteral("本月读数不能小于上月读数...!"));
        return 1;
    }
    if (rc == -2 || rc == -3)
        return 1;
    // The value goes into the row once accepted; the save runs after it.
    dw_4->post(QStringLiteral("ue_save"));
    return 0;
}

int w_cw_skgl::ue_jejs(int row, std::optional<Decimal> syyl, std::optional<Decimal> yl, std::optional<Decimal> gtl)
{
    if (!iuo_cw || row < 1 || row > dw_4->rowCount())
        return -1;
    // One reckoning with the reading grid's.
    dw::DataStore *ds = dw_4->dataStore();
    const finlib::ReadingCharge bz =
        finlib::readingCharge(*iuo_cw, ds->getItemString(row, QStringLiteral("fds_ejfybm")).trimmed(),
                              ds->getItemString(row, QStringLiteral("fds_zhbm")).trimmed(),
                              ds->getItemString(row, QStringLiteral("fds_fcbm")).trimmed());
    // A paid receivable is never lowered below what it has been paid.
    return finlib::recomputeReading(*ds, row, syyl, yl, gtl, bz, *iuo_cw,
                                    finlib::readingSettled(ds->getItemString(row, QStringLiteral("fds_cbbm"))));
}

void w_cw_skgl::ue_save()
{
    if (!moneyRight(QStringLiteral("02_07_01")))
        return;
    dw_4->acceptText();
    if (dw_4->rowCount() < 1 || dw_4->isItemNull(1, QStringLiteral("fds_cbbm")))
        return;
    const QString code = dw_4->getItemString(1, QStringLiteral("fds_cbbm")).trimmed();
    const std::optional<Decimal> amount = item(dw_4, 1, "fdn_ysje");
    Transaction &t = sqlca();
    QString refusal;
    // An effective reading's receivable carries its amount: both are stored together.
    const int rc = saveRetrying(t, [&] {
        refusal.clear();
        if (dw_4->update(true, false) != 1)
            return false;
        return readingAmountIntoReceivable(t, code, &refusal);
    });
    if (rc != 0) {
        if (refusal.isEmpty())
            ui::messageBox(gs_ts, QStringLiteral("修改失败！"), ui::Icon::Exclamation);
        else
            ui::messageBox(gs_ts, refusal);
        loadReading();
        return;
    }
    dw_4->dataStore()->resetUpdate();
    const int r = dw_1->getRow();
    if (r > 0 && amount) {
        // What was paid is read again: another cashier may have collected since the list was read.
        QVariantList paid;
        if (sqlca().selectInto(QStringLiteral("select fdn_yfje from v_cw_qkmxb where fds_ysbm = ?"),
                               {dw_1->getItemString(r, QStringLiteral("fds_ysbm")).trimmed()}, paid)
                == 0
            && !paid.isEmpty())
            dw_1->setItem(r, QStringLiteral("fdn_yfje"), Decimal::fromVariant(paid.first()).value_or(Decimal(0)).toVariant());
        dw_1->setItem(r, QStringLiteral("fdn_ysje"), *amount);
        dw_1->setItem(r, QStringLiteral("fdn_sqje"), *amount - dw_1->getItemNumber(r, QStringLiteral("fdn_yfje")));
    }
}

void w_cw_skgl::collect()
{
    if (!moneyRight(QStringLiteral("02_07_11")))
        return;
    dw_6->reset();
    dw_6->setObjectProperty(QStringLiteral("zlj"), QStringLiteral("text"), QString());
    QVariantList n;
    if (sqlca().selectInto(QStringLiteral("select count(*) from tb_cw_yjb where fds_xmbm = ?"), {is_fds_xmbm}, n) != 0
        || n.value(0).toLongLong() < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请先进行初始月结后再进行收款！"));
        return;
    }
    if (ii_tab == 3)
        return;
    const QString account = dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed();
    QString window;
    if (ii_tab == 1) {
        if (is_fds_fcbm.isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("请先选择收费房间！"));
            return;
        }
        if (account.isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("请先维护房间收费人！"));
            return;
        }
        idw_dw->acceptText();
        if (idw_dw->find(QStringLiteral("bcfkje <> 0"), 1, idw_dw->rowCount()) <= 0) {
            ui::messageBox(gs_ts, QStringLiteral("请输入本次付款金额！"));
            return;
        }
        if (idw_dw->find(QStringLiteral("bcfkje > fdn_sqje and fdn_sqje > 0"), 1, idw_dw->rowCount()) > 0) {
            ui::messageBox(gs_ts, QStringLiteral("付款金额不能大于尚欠金额，请检查！"));
            return;
        }
        // A payment against what the row owes would raise the debt (a credit owed back keeps its negative payments).
        if (idw_dw->find(QStringLiteral("(bcfkje < 0 and fdn_sqje > 0) or (bcfkje > 0 and fdn_sqje < 0)"), 1, idw_dw->rowCount()) > 0) {
            ui::messageBox(gs_ts, ReceiptSaveOutcome{ReceiptSaveResult::WrongSign, {}, {}, {}}.message());
            return;
        }
        if (cbx_1->isChecked())
            idw_dw->setObjectProperty(QStringLiteral("zlj"), QStringLiteral("text"),
                                      idw_dw->getItemNumber(1, QStringLiteral("zljjs")).toString(2));
        const QString sample =
            sqlca().selectValue(QStringLiteral("select fds_yzmc from tb_gy_tdmc where fds_tdbm = '01'")).toString().trimmed();
        window = sample == u"收据1" || sample == u"收据2" || sample == u"收据3" ? QStringLiteral("w_cw_sksj1")
                                                                                : QStringLiteral("w_cw_sksj");
        if (!windowProvided(window))
            return;
        message().StringParm.clear();
        ui::openWindow(window, QVariant::fromValue<QObject *>(idw_dw), this);
    } else if (ii_tab == 2) {
        gstru_cs parm;
        if (!is_fds_fcbm.isEmpty() && account.isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("该房间没有入住客户，请检查！"));
            return;
        }
        parm.s[2] = is_fds_fcbm.isEmpty() ? QString() : account;
        parm.s[1] = is_fds_fcbm;
        dw_1->acceptText();
        if (dw_1->find(QStringLiteral("bcfkje <> 0"), 1, dw_1->rowCount()) > 0) {
            for (int r = 1; r <= dw_1->rowCount(); ++r)
                if (!dw_1->isItemNull(r, QStringLiteral("bcfkje")) && !dw_1->getItemNumber(r, QStringLiteral("bcfkje")).isZero())
                    dw_1->rowsCopy(r, r, dw::Buffer::Primary, dw_6->dataStore(), 1, dw::Buffer::Primary);
            if (cbx_1->isChecked())
                dw_6->setObjectProperty(QStringLiteral("zlj"), QStringLiteral("text"),
                                        dw_1->getItemNumber(1, QStringLiteral("zljjs")).toString(2));
        }
        if (!windowProvided(QStringLiteral("w_cw_ysfy")))
            return;
        message().StringParm.clear();
        ui::openWindow(QStringLiteral("w_cw_ysfy"), QVariant::fromValue(parm), this);
    } else {
        return;
    }
    if (!message().StringParm.isEmpty())
        reloadPage();
}

void w_cw_skgl::activateBooks()
{
    const QString mode = sqlca().selectValue(QStringLiteral("select fds_sjdy from tb_gy_xtcsb")).toString().trimmed();
    if (mode == QLatin1String("0")) {
        ui::messageBox(gs_ts, QStringLiteral("手工输入收据号不能进行收据设置！"));
        return;
    }
    if (windowProvided(QStringLiteral("w_cw_sjsz")))
        ui::openWindow(QStringLiteral("w_cw_sjsz"), mode, this);
}

VQ_REGISTER_WINDOW(w_cw_skgl);

} // namespace vq
