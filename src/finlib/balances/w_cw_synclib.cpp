#include "finlib/balances/w_cw_synclib.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/roomfees/fee_choice.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"

#include <QCursor>

namespace vq {

namespace {

// The entries 增加记录 offers: the fee entry's mode and its name.
const std::pair<int, const char *> kEntries[] = {{2, "周期预交"}, {3, "押金录入"}, {4, "帐户预交"}};

} // namespace

w_cw_synclib::w_cw_synclib() : ui::wroot_sheet(QStringLiteral("w_cw_synclib"))
{
    setTitle(QStringLiteral("预交、押金费用初始"));
    setSize(3662, 2120);
    setFont(QFont(QStringLiteral("宋体"), 9));

    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("房产检索："));
    st_2->setPosition(18, 24, 400, 60);
    tv_1 = new uo_tree_jz(this, QStringLiteral("tv_1"));
    tv_1->setPosition(18, 96, 850, 1920);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("欠款明细"));
    st_1->setPosition(890, 24, 400, 60);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setPosition(890, 96, 2740, 1100);
    dw_1->setDataObject(QStringLiteral("d_cw_ysmxb_cs"));
    dw_1->setReadOnly(true);
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("收款明细"));
    gb_1->setPosition(890, 1220, 2740, 796);
    dw_2 = new uo_datawindow(gb_1, QStringLiteral("dw_2"));
    dw_2->setPosition(20, 72, 2700, 700);
    dw_2->setDataObject(QStringLiteral("d_ysklr"));
    dw_2->setReadOnly(true);

    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { treeChosen(long(a.value(1).toLongLong())); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        if (a.value(0).toInt() > 0)
            retrieveDetail();
    });
    dw_1->on(QStringLiteral("retrieveend"), [this] { retrieveDetail(); });

    replace(QStringLiteral("ue_action_new"), [this] { addEntry(); });
    replace(QStringLiteral("ue_action_query"), [this] {
        if (windowProvided(QStringLiteral("w_zl_tree_fjcx")))
            ui::openWindow(QStringLiteral("w_zl_tree_fjcx"), QVariant::fromValue<QObject *>(tv_1), this);
    });
    on(QStringLiteral("open"), [this] { opened(); });
}

void w_cw_synclib::opened()
{
    dw_1->setTransObject(&sqlca());
    dw_2->setTransObject(&sqlca());
    dw_2->insertRow(0);
    if (!im_work)
        return;
    for (const char *n : {"m_move_first", "m_move_prior", "m_move_next", "m_move_last"})
        if (ui::MenuItem *i = im_work->find(QString::fromLatin1(n)))
            i->setToolbarItemVisible(false);
    if (ui::MenuItem *i = im_work->find(QStringLiteral("m_move")))
        i->setVisible(false);
    for (const char *n : {"m_operation_addcopy", "m_operation_print", "m_operation_reselectrow", "m_operation_save"})
        if (ui::MenuItem *i = im_work->find(QString::fromLatin1(n))) {
            i->setVisible(false);
            i->setToolbarItemVisible(false);
        }
    // Nothing to enter for until a room is chosen.
    if (ui::MenuItem *i = im_work->find(QStringLiteral("m_operation_add")))
        i->setEnabled(false);
}

void w_cw_synclib::treeChosen(long handle)
{
    // Each room passed with an arrow key is remembered; the entry waits for the key's release.
    if (tv_1->roomChosen(handle, is_fds_fcbm) != uo_tree_jz::RoomChoice::Chosen)
        return;
    if (im_work)
        if (ui::MenuItem *i = im_work->find(QStringLiteral("m_operation_add")))
            i->setEnabled(true);
    retrieveReceivables();
}

void w_cw_synclib::retrieveReceivables()
{
    dw::DataStore *payers = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_zhbm"), payers) == 1 && payers) {
        payers->setTransObject(&sqlca());
        gf_setwhere(payers, QStringLiteral("fds_fcbm = ?"), {is_fds_fcbm});
    }
    f_setwhere(dw_1, QStringLiteral("tb_cw_ysmxb.fds_fcbm = ?"), {is_fds_fcbm});
}

void w_cw_synclib::retrieveDetail()
{
    dw_2->setRedraw(false);
    const int row = dw_1->getRow();
    if (row > 0) {
        f_setwhere(dw_2, QStringLiteral("fds_ysbm = ?"),
                   {dw_1->getItemString(row, QStringLiteral("tb_cw_ysmxb_fds_ysbm")).trimmed()});
    } else {
        dw_2->reset();
        dw_2->insertRow(0);
    }
    dw_2->setRedraw(true);
}

void w_cw_synclib::addEntry()
{
    if (is_fds_fcbm.isEmpty())
        return;
    int mode = 0;
    ui::Menu menu(QStringLiteral("m_cw_synclib"));
    ui::MenuItem *entries = menu.addItem(QStringLiteral("m_entries"), QStringLiteral("entries"));
    for (const auto &[m, name] : kEntries) {
        const QString text = QString::fromUtf8(name);
        entries->addItem(QStringLiteral("m_") + text, text)->on(QStringLiteral("clicked"), [&mode, m = m] { mode = m; });
    }
    menu.popup(QCursor::pos(), entries);
    if (mode == 0 || !windowProvided(QStringLiteral("w_cw_fyxz")))
        return;
    fee_choice_parm parm;
    parm.d[1] = mode;
    parm.s[1] = is_fds_fcbm;
    parm.fees = fee_choice_of_kind(mode);
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_cw_fyxz"), QVariant::fromValue(parm), this);
    if (message().StringParm == u"确定")
        retrieveReceivables();
}

VQ_REGISTER_WINDOW(w_cw_synclib);

} // namespace vq
