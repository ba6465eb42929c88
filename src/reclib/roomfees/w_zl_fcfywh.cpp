#include "reclib/roomfees/w_zl_fcfywh.h"

#include "fun/rights/f_power_set.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "main/kit/control_right.h"
#include "main/kit/save_question.h"
#include "main/kit/sheet_save_right.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/roomfees/fee_choice.h"
#include "reclib/roomfees/fee_rows.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

#include <QRegularExpression>

namespace vq {

namespace {

const QString kModule = QStringLiteral("01_04");
const QStringList kKinds = {QStringLiteral("欠费"), QStringLiteral("周期预交"), QStringLiteral("押金"), QStringLiteral("帐户预交")};
const QString kDeposits = QStringLiteral("001003");
const QString kAccountPrepayment = QStringLiteral("001004001");

dw::DataStore *childOf(ui::DwControl *dw, const QString &column)
{
    dw::DataStore *c = nullptr;
    if (dw->dataStore()->getChild(column, c) != 1 || !c)
        return nullptr;
    c->setTransObject(&sqlca());
    return c;
}

} // namespace

w_zl_fcfywh::w_zl_fcfywh() : ui::wroot_sheet(QStringLiteral("w_zl_fcfywh"))
{
    setTitle(QStringLiteral("收费设置"));
    setSize(3662, 2120);
    setFont(QFont(QStringLiteral("宋体"), 9));

    tv_1 = new uo_tree_jz(this, QStringLiteral("tv_1"));
    tv_1->setPosition(18, 16, 850, 2000);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(882, 16, 2752, 2000);
    createPages();

    tv_1->on(QStringLiteral("selectionchanging"), [this] { return leaveRoom(); });
    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { treeChosen(long(a.value(1).toLongLong())); });
    tab_1->on(QStringLiteral("selectionchanged"), [this] { pageChosen(); });

    replace(QStringLiteral("ue_action_new"), [this] { addRows(); });
    replace(QStringLiteral("ue_action_openedit"), [this] { editMode(true); });
    replace(QStringLiteral("ue_action_closeedit"), [this] { editMode(false); });
    replace(QStringLiteral("ue_action_del"), [this] { deleteRow(); });
    replace(QStringLiteral("ue_action_save"), [this] {
        message().ReturnValue = save() ? 0 : 1;
    });
    replace(QStringLiteral("ue_action_refresh"), [this] {
        if (leaveRoom() == 0)
            retrieveRows();
    });
    replace(QStringLiteral("ue_action_query"), [this] {
        if (windowProvided(QStringLiteral("w_zl_tree_fjcx")))
            ui::openWindow(QStringLiteral("w_zl_tree_fjcx"), QVariant::fromValue<QObject *>(tv_1), this);
    });
    on(QStringLiteral("open"), [this] { opened(); });
}

void w_zl_fcfywh::createPages()
{
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("收费项目"));
    tabpage_1->setPictureName(QStringLiteral("Custom076!"));
    dw_1 = new uo_datawindow(tabpage_1, QStringLiteral("dw_1"));
    dw_1->setPosition(20, 20, 2690, 1680);
    dw_1->setDataObject(QStringLiteral("d_zl_fcfywh"));
    dw_1->setReadOnly(true);
    cb_1 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_1"), QStringLiteral("房间仪表..."));
    cb_1->setPosition(1860, 1740, 402, 84);
    cb_2 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_2"), QStringLiteral("收费项目设置..."));
    cb_2->setPosition(2290, 1740, 420, 84);

    tabpage_2 = new ui::UserObject(tab_1, QStringLiteral("tabpage_2"));
    tabpage_2->setText(QStringLiteral("初始费用录入"));
    tabpage_2->setPictureName(QStringLiteral("Custom039!"));
    st_1 = new ui::StaticText(tabpage_2, QStringLiteral("st_1"), QStringLiteral("费用类别"));
    st_1->setPosition(20, 36, 240, 60);
    ddlb_1 = new ui::DropDownListBox(tabpage_2, QStringLiteral("ddlb_1"));
    ddlb_1->setPosition(270, 24, 500, 84);
    ddlb_1->setItems(kKinds);
    ddlb_1->selectItem(1);
    dw_2 = new uo_datawindow(tabpage_2, QStringLiteral("dw_2"));
    dw_2->setPosition(20, 120, 2690, 1580);
    dw_2->setDataObject(QStringLiteral("d_cw_ysmxb_cs"));
    dw_2->setReadOnly(true);
    dw_3 = new uo_datawindow(tabpage_2, QStringLiteral("dw_3"));
    dw_3->setPosition(20, 120, 2690, 1580);
    dw_3->setDataObject(QStringLiteral("d_zl_fcfy_skjl"));
    dw_3->setReadOnly(true);
    dw_3->setVisible(false);
    cb_3 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_3"), QStringLiteral("增加"));
    cb_3->setPosition(1460, 1740, 402, 84);
    cb_5 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_5"), QStringLiteral("修改"));
    cb_5->setPosition(1880, 1740, 402, 84);
    cb_4 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_4"), QStringLiteral("维修资金"));
    cb_4->setPosition(2300, 1740, 402, 84);

    tab_1->openTab(tabpage_1);
    tab_1->openTab(tabpage_2);

    for (ui::DwControl *list : {static_cast<ui::DwControl *>(dw_1), static_cast<ui::DwControl *>(dw_2),
                                static_cast<ui::DwControl *>(dw_3)})
        list->on(QStringLiteral("clicked"), [list](const QVariantList &a) {
            if (a.value(2).toInt() > 0)
                list->setRow(a.value(2).toInt());
            return 0;
        });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return itemChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    // The standards a row offers are its own item's live ones, narrowed before the list opens.
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        narrowStandards(a.value(0).toInt());
        return 0;
    });
    dw_1->on(QStringLiteral("itemfocuschanged"), [this](const QVariantList &a) {
        if (a.value(1).toString() == u"fds_fybzbm")
            narrowStandards(a.value(0).toInt());
        return 0;
    });
    // A refused write is told once the save has given up, not on each attempt.
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });
    cb_1->on(QStringLiteral("clicked"), [this] {
        if (windowProvided(QStringLiteral("w_cw_zbdy")))
            ui::openSheet(QStringLiteral("w_cw_zbdy"), QStringLiteral("1"));
    });
    cb_2->on(QStringLiteral("clicked"), [this] {
        if (!windowProvided(QStringLiteral("w_cw_sfxm")))
            return;
        // The fee items are a module of their own, opened under its rights.
        const QString module = gs_mk_id;
        gs_mk_id = QStringLiteral("02_01");
        ui::openSheet(QStringLiteral("w_cw_sfxm"));
        gs_mk_id = module;
    });
    ddlb_1->on(QStringLiteral("selectionchanged"), [this] { retrieveEntries(); });
    cb_3->on(QStringLiteral("clicked"), [this] { openEntry(false); });
    cb_5->on(QStringLiteral("clicked"), [this] { openEntry(true); });
    cb_4->on(QStringLiteral("clicked"), [this] {
        if (windowProvided(QStringLiteral("w_jj_qcye")))
            ui::openWindow(QStringLiteral("w_jj_qcye"), {}, this);
    });
}

void w_zl_fcfywh::opened()
{
    for (ui::DwControl *dw : {static_cast<ui::DwControl *>(dw_1), static_cast<ui::DwControl *>(dw_2),
                              static_cast<ui::DwControl *>(dw_3)})
        dw->setTransObject(&sqlca());
    m_module = gs_mk_id;
    if (gs_czybm != SuperUserCode)
        f_power_set(im_work, m_module);
    followRights();
    pageChosen();
}

bool w_zl_fcfywh::held(const char *operation) const
{
    return gs_czybm == SuperUserCode || f_power_cb(kModule + QLatin1Char('_') + QLatin1String(operation));
}

void w_zl_fcfywh::followRights()
{
    const bool room = !is_fcbm.isEmpty();
    // The right is bound to the button and read again at its click; the room decides the rest.
    const auto bind = [](QWidget *b, const char *operation, bool state) {
        b->setEnabled(bindRight(b, kModule + QLatin1Char('_') + QLatin1String(operation), RightFace::Enabled) && state);
    };
    bind(cb_3, "03", room);
    bind(cb_5, "01", room);
    bind(cb_4, "01", true);
    if (im_work) {
        // The items keep their rights apart from this state (f_power_set), so enabling grants nothing.
        if (ui::MenuItem *i = im_work->find(QStringLiteral("m_operation_add")))
            i->setEnabled(tab_1->page(tab_1->selectedTab()) == tabpage_1 && (room || !is_dlbm.isEmpty()));
        for (const char *name : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            if (ui::MenuItem *i = im_work->find(QString::fromLatin1(name)))
                i->setEnabled(tab_1->page(tab_1->selectedTab()) == tabpage_1 && room);
    }
}

int w_zl_fcfywh::kind() const
{
    const int k = kKinds.indexOf(ddlb_1->text()) + 1;
    return k > 0 ? k : 1;
}

int w_zl_fcfywh::leaveRoom()
{
    TypedWork work;
    work.forms = {dw_1};
    work.question = QStringLiteral("数据已更改,是否保存?");
    work.buttons = ui::Buttons::YesNo;
    work.save = [this] { return save(); };
    work.drop = [this] { dw_1->dataStore()->resetUpdate(); };
    return typedWorkFirst(work) ? 0 : 1;
}

void w_zl_fcfywh::treeChosen(long handle)
{
    // Held arrow keys move on; the tree announces the item once the key is released.
    if (tv_1->arrowKeyHeld()) {
        tv_1->ib_select = true;
        return;
    }
    ui::TreeViewItem item;
    if (handle < 1 || tv_1->getItem(handle, item) != 1)
        return;
    const QString kind = treeItemKind(item.data);
    const QString code = treeItemCode(item.data);
    if (kind == u"房间") {
        is_fcbm = code;
        is_dlbm = code.left(9);
        is_xmbm = code.left(6);
    } else if (kind == u"大楼") {
        is_dlbm = code;
        is_xmbm = code.left(6);
        is_fcbm.clear();
    } else if (kind == u"项目") {
        is_xmbm = code;
        is_dlbm.clear();
        is_fcbm.clear();
    } else {
        is_xmbm.clear();
        is_dlbm.clear();
        is_fcbm.clear();
    }
    pageChosen();
}

void w_zl_fcfywh::pageChosen()
{
    // Back on the fee rows, what was typed there before is asked about before they are read again.
    if (tab_1->page(tab_1->selectedTab()) == tabpage_2)
        retrieveEntries();
    else if (leaveRoom() == 0)
        retrieveRows();
    followRights();
}

void w_zl_fcfywh::retrieveRows()
{
    // The payers offered are the room's current ones; a former payer a row still names keeps its name.
    if (dw::DataStore *payers = childOf(dw_1, QStringLiteral("fds_zhbm")))
        gf_setwhere(payers,
                    QStringLiteral("fds_fcbm = ? and fdb_scbs = 0 and (fdb_lskh = 0 or fds_zhbm in "
                                   "(select fds_zhbm from tb_zl_fcfyb where fds_fcbm = ?))"),
                    {is_fcbm, is_fcbm});
    if (dw::DataStore *standards = childOf(dw_1, QStringLiteral("fds_fybzbm")))
        gf_setwhere(standards,
                    QStringLiteral("(fdb_scbs = 0 and fds_ejfybm in (select fds_ejfybm from tb_zl_fcfyb where fds_fcbm = ?)) "
                                   "or fds_fybzbm in (select fds_fybzbm from tb_zl_fcfyb where fds_fcbm = ?)"),
                    {is_fcbm, is_fcbm});
    f_setwhere(dw_1, QStringLiteral("tb_zl_fcfyb.fds_fcbm = ?"), {is_fcbm});
}

void w_zl_fcfywh::narrowStandards(int row)
{
    dw::DataStore *standards = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_fybzbm"), standards) != 1 || !standards)
        return;
    const QString item = row >= 1 && row <= dw_1->rowCount() ? dw_1->getItemString(row, QStringLiteral("fds_ejfybm")).trimmed() : QString();
    // A code goes into the filter's text only as a plain code; anything else offers nothing.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    standards->setFilter(plain.match(item).hasMatch()
                             ? QStringLiteral("trim(fds_ejfybm) = '%1' and fdb_scbs = 0").arg(item)
                             : QStringLiteral("1 = 0"));
    standards->filter();
}

void w_zl_fcfywh::retrieveEntries()
{
    const int k = kind();
    dw_2->setVisible(k == 1);
    dw_3->setVisible(k != 1);
    if (k == 1) {
        if (dw::DataStore *payers = childOf(dw_2, QStringLiteral("fds_zhbm")))
            gf_setwhere(payers, QStringLiteral("fds_fcbm = ?"), {is_fcbm});
        f_setwhere(dw_2,
                   QStringLiteral("tb_cw_ysmxb.fds_fcbm = ? and tb_cw_ysmxb.fds_ejfybm <> ? and not exists "
                                  "(select 1 from tb_zl_ejfyb e where e.fds_ejfybm = tb_cw_ysmxb.fds_ejfybm and trim(e.fds_yjfybm) = trim(?))"),
                   {is_fcbm, kAccountPrepayment, kDeposits});
        return;
    }
    QString condition = QStringLiteral("fds_fcbm = ? and ");
    QVariantList values{is_fcbm};
    if (k == 2) {
        condition += QStringLiteral("fds_ejfybm in (select fds_ejfybm from tb_zl_ejfyb where fds_fylx = ?)");
        values << QStringLiteral("周期类");
    } else if (k == 3) {
        condition += QStringLiteral("fds_ejfybm in (select fds_ejfybm from tb_zl_ejfyb where fds_yjfybm = ?)");
        values << kDeposits;
    } else {
        condition += QStringLiteral("fds_ejfybm = ?");
        values << kAccountPrepayment;
    }
    f_setwhere(dw_3, condition, values);
}

// ---- the sheet's commands on the fee rows ---------------------------------------------------------

void w_zl_fcfywh::addRows()
{
    if (tab_1->page(tab_1->selectedTab()) != tabpage_1)
        return;
    if (is_fcbm.isEmpty() && is_dlbm.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请先选择房间或大楼!"));
        return;
    }
    if (leaveRoom() != 0 || !windowProvided(QStringLiteral("w_zl_fcfyxz")))
        return;
    gstru_cs parm;
    parm.s[1] = is_fcbm;
    parm.s[2] = is_dlbm;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_zl_fcfyxz"), QVariant::fromValue(parm), this);
    if (message().StringParm == u"确定")
        retrieveRows();
}

void w_zl_fcfywh::editMode(bool on)
{
    m_editing = on;
    dw_1->setReadOnly(!on);
}

int w_zl_fcfywh::itemChanged(int row, const QString &column, const QString &data)
{
    const QString value = data.trimmed();
    if (column == u"fds_fybzbm") {
        if (!standardOfItem(sqlca(), value, dw_1->getItemString(row, QStringLiteral("fds_ejfybm")))) {
            ui::messageBox(gs_ts, QStringLiteral("收费标准必须是该收费项目的有效标准！"));
            return 1;
        }
    } else if (column == u"fds_zhbm") {
        if (!value.isEmpty() && !currentPayer(sqlca(), value, is_fcbm)) {
            ui::messageBox(gs_ts, QStringLiteral("收费人必须是该房间的当前住户！"));
            return 1;
        }
    }
    return 0;
}

bool w_zl_fcfywh::save()
{
    if (dw_1->acceptText() != 1)
        return false;
    if (dw_1->modifiedCount() == 0)
        return true;
    // Read now whoever asks for the save: the menu, or the question as another room is chosen.
    if (!sheetSaveRightHeld(m_module))
        return false;
    Transaction &t = sqlca();
    // Checked and priced before the transaction, so no box stands while it holds its locks.
    QVector<QPair<int, Decimal>> amounts;
    fee_row_pricer pricer;
    for (int row = 1; row <= dw_1->rowCount(); ++row) {
        if (dw_1->dataStore()->getItemStatus(row, 0, dw::Buffer::Primary) == dw::ItemStatus::NotModified)
            continue;
        const QString item = dw_1->getItemString(row, QStringLiteral("fds_ejfybm")).trimmed();
        const QString standard = dw_1->getItemString(row, QStringLiteral("fds_fybzbm")).trimmed();
        const QString payer = dw_1->getItemString(row, QStringLiteral("fds_zhbm")).trimmed();
        const QString stored = dw_1->getItemString(row, QStringLiteral("fds_zhbm"), dw::Buffer::Primary, true).trimmed();
        if (!standardOfItem(t, standard, item)) {
            ui::messageBox(gs_ts, QStringLiteral("收费标准必须是该收费项目的有效标准！"));
            dw_1->setRow(row);
            dw_1->setColumn(QStringLiteral("fds_fybzbm"));
            return false;
        }
        if (!payer.isEmpty() && payer != stored && !currentPayer(t, payer, is_fcbm)) {
            ui::messageBox(gs_ts, QStringLiteral("收费人必须是该房间的当前住户！"));
            dw_1->setRow(row);
            dw_1->setColumn(QStringLiteral("fds_zhbm"));
            return false;
        }
        const std::optional<Decimal> amount = pricer.amount(standard, item, payer, is_fcbm);
        if (!amount)
            return false;
        amounts.append({row, *amount});
    }
    // The fee items and the room the rows are written under, held against their deletes (the fee
    // item's delete takes its room-fee rows with it).
    const QStringList items = parentsWritten(*dw_1->dataStore(), QStringLiteral("fds_ejfybm"));
    const QStringList rooms = parentsWritten(*dw_1->dataStore(), QStringLiteral("fds_fcbm"));
    QString gone;
    const int saved = saveRetrying(t, [&] {
        if (!hold_fee_parents(t, items, rooms, gone))
            return false;
        for (const auto &[row, amount] : std::as_const(amounts))
            dw_1->setItem(row, QStringLiteral("fdn_je"), amount.toVariant());
        return dw_1->update(true, false) == 1;
    });
    if (saved != 0) {
        ui::messageBox(gs_ts, gone.isEmpty() ? QStringLiteral("保存数据失败...!") : gone);
        return false;
    }
    dw_1->dataStore()->resetUpdate();
    return true;
}

void w_zl_fcfywh::deleteRow()
{
    const int row = dw_1->getRow();
    if (row < 1 || tab_1->page(tab_1->selectedTab()) != tabpage_1)
        return;
    const QString name = dw_1->getItemText(row, QStringLiteral("fds_ejfybm")).trimmed();
    if (ui::messageBox(gs_ts, QStringLiteral("确实要删除收费项目‘%1’吗？").arg(name), ui::Icon::Question, ui::Buttons::YesNo, 2)
        != 1)
        return;
    const QString key = dw_1->getItemString(row, QStringLiteral("fds_dybm"), dw::Buffer::Primary, true);
    Transaction &t = sqlca();
    if (saveRetrying(t, [&] { return t.execute(QStringLiteral("delete from tb_zl_fcfyb where fds_dybm = ?"), {key}) == 0; }) != 0) {
        ui::messageBox(gs_ts, QStringLiteral("删除数据失败...!"));
        return;
    }
    // Only that row leaves the grid: the others keep what the operator typed.
    dw_1->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
}

// ---- opening entries --------------------------------------------------------------------------------

void w_zl_fcfywh::openEntry(bool edit)
{
    if (is_fcbm.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择房间...!"));
        return;
    }
    const int k = kind();
    fee_choice_parm parm;
    parm.d[1] = k;
    parm.s[1] = is_fcbm;
    if (edit) {
        ui::DwControl *list = k == 1 ? static_cast<ui::DwControl *>(dw_2) : dw_3;
        const int row = list->getRow();
        const QString code = row < 1 ? QString()
                                     : list->getItemString(row, k == 1 ? QStringLiteral("tb_cw_ysmxb_fds_ysbm")
                                                                       : QStringLiteral("fds_sklsh"))
                                           .trimmed();
        if (code.isEmpty())
            return;
        parm.s[8] = code;
    }
    parm.fees = fee_choice_of_kind(k, edit);
    if (!windowProvided(QStringLiteral("w_cw_fyxz")))
        return;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_cw_fyxz"), QVariant::fromValue(parm), this);
    if (!message().StringParm.isEmpty())
        retrieveEntries();
}

VQ_REGISTER_WINDOW(w_zl_fcfywh);

} // namespace vq
