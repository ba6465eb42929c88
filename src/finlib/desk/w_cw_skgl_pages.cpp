// The desk's four pages: the page change that reloads the page chosen for the room and payer on
// the desk, the prepaid and deposit lists, the income query between two months, the refund popup
// of the deposit and query lists, and the cashier hand-in.
#include "finlib/desk/w_cw_skgl.h"

#include "finlib/common/money_right.h"
#include "fun/conditions/f_setwhere.h"
#include "main/kit/f_getbackcolor.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Menu.h"

#include <QCursor>
#include <QKeyEvent>

#include <array>

namespace vq {

namespace {

// Page 1: what the account still owes on the room, and everything of the current month.
const QString kReceivables =
    QStringLiteral("fds_fcbm = ? and fds_zhbm = ? and (fdn_sqje > 0 or fds_yf = ?) and fdb_thyj = 0");
const QString kPrepaid = QStringLiteral("fds_fcbm = ? and fds_zhbm = ? and fdn_ysje > 0");
const QString kDeposits = QStringLiteral("fds_fcbm = ? and fds_zhbm = ? and fds_xmbm = ?");
const QString kIncome = QStringLiteral("fds_fcbm = ? and fds_zhbm = ? and fds_yf >= ? and fds_yf <= ? and fds_xmbm = ?");

// Enter in a month field moves on along the chain start month, end month, query button.
class EnterMovesTo : public QObject {
public:
    EnterMovesTo(QWidget *field, QWidget *next) : QObject(field), m_next(next) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_next->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_next;
};

// "yyyy-mm" as shown to "yyyymm".
QString month(const ui::EditMask *field)
{
    const QString t = field->text();
    return t.left(4) + t.right(2);
}

} // namespace

void w_cw_skgl::setUpPages()
{
    dw_2->setDataObject(QStringLiteral("d_cw_yjhzb"));
    dw_3->setDataObject(QStringLiteral("d_cw_yjcs"));
    dw_3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_7->setDataObject(QStringLiteral("d_cw_qkmxb_cx"));
    // The lists' ground is the colour the marker hides in on the rows not current.
    for (ui::DwControl *list : {dw_2, dw_3, dw_7}) {
        list->setTransObject(&sqlca());
        list->modify(QStringLiteral("datawindow.color=%1").arg(f_getbackcolor()));
    }
    // The lists are read only: a click makes its row current and leaves the focus where it was.
    for (ui::DwControl *list : {dw_2, dw_3})
        list->on(QStringLiteral("clicked"), [list](const QVariantList &a) {
            const int row = a.value(2).toInt();
            if (row > 0)
                list->setRow(row);
            return 1;
        });
    for (ui::DwControl *list : {dw_3, dw_7})
        list->on(QStringLiteral("rbuttondown"), [this, list] {
            refundPopup(list);
            return 1;
        });

    new EnterMovesTo(em_1, em_2);
    new EnterMovesTo(em_2, cb_5);
    cb_5->on(QStringLiteral("clicked"), [this] { queryPage(); });
    cb_2->on(QStringLiteral("clicked"), [this] {
        if (windowProvided(QStringLiteral("w_cw_jkcl")))
            ui::openSheet(QStringLiteral("w_cw_jkcl"));
    });
}

void w_cw_skgl::tabChanged(int, int newindex)
{
    if (m_settingRights)
        return;
    if (ii_tp != -1 && newindex < ii_tp) {
        const int p = ii_tp;
        ii_tp = -1;
        // The control may already stand on that page (the pages before it hidden).
        if (tab_1->selectedTab() == p)
            tabChanged(0, p);
        else
            tab_1->selectTab(p);
        return;
    }
    if (newindex < 1 || newindex > 4)
        return;
    ii_tab = newindex;
    dw_5->acceptText();
    const QString m = wf_getyf(is_fds_xmbm);
    const QString a = dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed();
    static const std::array<ui::DwControl *w_cw_skgl::*, 4> grids = {&w_cw_skgl::dw_1, &w_cw_skgl::dw_2, &w_cw_skgl::dw_3,
                                                                    &w_cw_skgl::dw_7};
    ui::DwControl *list = this->*grids[size_t(newindex - 1)];
    // Without a room (page 1) or a project (the others) the page is only emptied.
    if ((newindex == 1 ? is_fds_fcbm : is_fds_xmbm).isEmpty()) {
        list->reset();
        if (newindex == 1)
            gridRowChanged();
        return;
    }
    idw_dw = list;
    switch (newindex) {
    case 1:
        dw_1->setRedraw(false);
        f_setwhere(dw_1, kReceivables, {is_fds_fcbm, a, m});
        // The late fee shown belongs to the page before; mostly none shows, and then nothing changes.
        if (!dw_1->objectProperty(QStringLiteral("zlj"), QStringLiteral("text")).isEmpty())
            dw_1->setObjectProperty(QStringLiteral("zlj"), QStringLiteral("text"), QString());
        dw_1->setRedraw(true);
        break;
    case 2: {
        dw_2->setRedraw(false);
        // Only the account asked for can be listed: its name is all the drop-down needs.
        dw::DataStore *names = nullptr;
        if (dw_2->dataStore()->getChild(QStringLiteral("fds_zhbm"), names) == 1 && names) {
            names->setTransObject(&sqlca());
            gf_setwhere(names, QStringLiteral("fds_zhbm = ?"), {a});
        }
        f_setwhere(dw_2, kPrepaid, {is_fds_fcbm, a});
        dw_2->setRedraw(true);
        break;
    }
    case 3:
        dw_3->setRedraw(false);
        f_setwhere(dw_3, kDeposits, {is_fds_fcbm, a, is_fds_xmbm});
        dw_3->setRedraw(true);
        break;
    default: {
        const QString shown = m.left(4) + QLatin1Char('-') + m.right(2);
        em_1->setText(shown);
        em_2->setText(shown);
        queryPage();
        break;
    }
    }
    cb_3->setEnabled(newindex <= 2);
    cb_6->setEnabled(newindex == 1);
}

void w_cw_skgl::queryPage()
{
    if (is_fds_xmbm.isEmpty())
        return;
    const QString account = dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed();
    dw_7->setRedraw(false);
    f_setwhere(dw_7, kIncome, {is_fds_fcbm, account, month(em_1), month(em_2), is_fds_xmbm});
    dw_7->setRedraw(true);
}

std::unique_ptr<ui::Menu> w_cw_skgl::refundMenu(ui::DwControl *list) const
{
    std::unique_ptr<ui::Menu> menu(ui::createMenu(QStringLiteral("m_keymenu")));
    ui::MenuItem *m_a1 = menu ? menu->item(QStringLiteral("m_a1")) : nullptr;
    if (!m_a1)
        return nullptr;
    for (const char *n : {"m_del", "m_add", "m_-1", "m_-2", "m_retrieve", "m_find", "m_export", "m_print"})
        if (ui::MenuItem *i = m_a1->find(QString::fromLatin1(n)))
            i->setVisible(false);
    ui::MenuItem *edit = m_a1->find(QStringLiteral("m_edit"));
    edit->setText(QStringLiteral("收据退费"));
    if (list->getRow() < 1)
        edit->setEnabled(false);
    return menu;
}

void w_cw_skgl::refundPopup(ui::DwControl *list)
{
    std::unique_ptr<ui::Menu> menu = refundMenu(list);
    if (!menu)
        return;
    message().StringParm = QString();
    menu->popup(QCursor::pos(), menu->item(QStringLiteral("m_a1")));
    if (message().StringParm != QLatin1String("edit"))
        return;
    // The receipt of the row a left click made current; the right click chooses no row.
    wf_opentf(list->getItemString(list->getRow(), QStringLiteral("fds_sjh")).trimmed());
}

bool w_cw_skgl::wf_opentf(const QString &receipt)
{
    if (!moneyRight(QStringLiteral("02_07_12")))
        return false;
    if (!windowProvided(QStringLiteral("w_cw_tf")))
        return false;
    message().StringParm = QString();
    ui::openWindow(QStringLiteral("w_cw_tf"), receipt, this);
    // However it was closed, only the empty text says nothing was refunded.
    if (message().StringParm.isEmpty())
        return false;
    reloadPage();
    return true;
}

} // namespace vq
