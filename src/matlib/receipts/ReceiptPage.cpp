// The receipt page's states and its answers to the sheet menu.
#include "matlib/receipts/ReceiptPage.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/dictionary_button.h"
#include "matlib/catalogue/follow_first_row.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/str_result_column.h"

#include <QRegularExpression>

namespace vq {

ReceiptPage::ReceiptPage(w_wl_wlgl *sheet) : m_sheet(sheet), m_header(sheet->dw_rk), m_lines(sheet->dw_rkmx), m_list(sheet->dw_3)
{
    m_list->setDataObject(QStringLiteral("d_wl_rkll"));
    m_header->setDataObject(QStringLiteral("d_wl_rkdj"));
    m_lines->setDataObject(QStringLiteral("d_wl_rkdj_grid"));

    m_header->on(QStringLiteral("ue_ztjc"), [this] { ue_ztjc(); });
    m_header->on(QStringLiteral("ue_zt"), [this] { ue_zt(); });
    m_header->on(QStringLiteral("ue_action_new"), [this] { startNew(); });
    m_header->on(QStringLiteral("ue_action_openedit"), [this] { editing(true); });
    m_header->on(QStringLiteral("ue_action_closeedit"), [this] { editing(false); });
    m_header->on(QStringLiteral("ue_action_refresh"), [this] { refresh(); });
    m_header->on(QStringLiteral("ue_action_query"), [this] { query(); });
    m_header->on(QStringLiteral("ue_action_save"), [this] { save(); });
    m_header->on(QStringLiteral("ue_action_del"), [this] { remove(); });
    for (ui::DwControl *dw : {static_cast<ui::DwControl *>(m_header), m_lines}) {
        dw->on(QStringLiteral("editchanged"), [this] {
            m_sheet->enable("m_operation_save", true);
            return 0;
        });
        // A refused attempt is not shown while the save may run again; the save tells its own message.
        dw->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    }
    m_header->on(QStringLiteral("itemchanged"), [this] {
        m_sheet->enable("m_operation_save", true);
        return 0;
    });
    // A value the column refuses is dropped without a message and the focus moves on.
    m_header->replace(QStringLiteral("itemerror"), [] { return 3; });
    m_header->on(QStringLiteral("itemfocuschanged"), [this](const QVariantList &a) {
        // Suppliers added meanwhile are offered.
        if (a.value(0).toInt() != 0 && a.value(1).toString() == QLatin1String("fds_gysbm"))
            f_dddwretrieve(m_header, QStringLiteral("fds_gysbm"));
        return 0;
    });
    m_header->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { headerLoaded(a.value(0).toInt()); });
    m_header->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        openDictionaryButton(m_sheet, m_header, a.value(0).toInt(), a.value(2).toString());
        return 0;
    });

    m_lines->setEnterMovesAsTab(true);
    m_lines->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        lineChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
        return 0;
    });
    // A value that is no number stays in its cell, without a message.
    m_lines->replace(QStringLiteral("itemerror"), [] { return 1; });

    m_sheet->cb_3->on(QStringLiteral("clicked"), [this] { pick(false); });
    m_sheet->cb_1->on(QStringLiteral("clicked"), [this] { pick(true); });
    m_sheet->cb_2->on(QStringLiteral("clicked"), [this] { deleteLine(); });
    m_sheet->cb_rk->on(QStringLiteral("clicked"), [this] { confirm(); });

    m_list->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            m_list->setRow(a.value(2).toInt());
        return 0;
    });
    m_list->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { chooseRow(a.value(0).toInt()); });
    followFirstRow(m_list, [this](int row) { chooseRow(row); });
}

ReceiptPage::~ReceiptPage() = default;

void ReceiptPage::buttonsOn(bool on, bool confirm)
{
    for (ui::CommandButton *b : {m_sheet->cb_1, m_sheet->cb_2, m_sheet->cb_3})
        b->setEnabled(on);
    m_sheet->cb_rk->setEnabled(confirm);
}

void ReceiptPage::ue_zt()
{
    dw::DataStore *header = m_header->dataStore();
    const int row = std::max(1, m_header->getRow());
    const bool any = header->rowCount() > 0;
    const bool confirmed = any && header->getItemNumber(row, QStringLiteral("fdb_sx")) == Decimal(1);
    ui::MenuItem *modify = m_sheet->item("m_operation_modify");
    const bool ticked = modify && modify->checked();
    m_sheet->enable("m_operation_save", false);
    buttonsOn(false, false);
    if (!confirmed && any) {
        const bool stored = !header->getItemString(row, QStringLiteral("fds_kcbm")).trimmed().isEmpty();
        m_sheet->enable("m_operation_modify", stored);
        m_sheet->enable("m_operation_del", stored);
        if (m_sheet->idw_tab)
            m_sheet->idw_tab->acceptText();
        if (header->modifiedCount() > 0 || m_lines->dataStore()->modifiedCount() > 0) {
            m_sheet->enable("m_operation_save", true);
            if (!ticked)
                m_sheet->setModify(true);
            return;
        }
    } else {
        m_sheet->enable("m_operation_modify", false);
        m_sheet->enable("m_operation_del", false);
    }
    if (ticked)
        m_sheet->setModify(false);
    m_header->setReadOnly(true);
    m_lines->setReadOnly(true);
}

void ReceiptPage::ue_ztjc()
{
    if (m_header->rowCount() == 0) {
        for (ui::DwControl *dw : {static_cast<ui::DwControl *>(m_header), m_list, m_lines})
            dw->setTransObject(&sqlca());
        m_header->insertRow(0);
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            m_sheet->enable(n, false);
        for (ui::DwControl *dw : {static_cast<ui::DwControl *>(m_header), m_list, m_lines})
            dw->setReadOnly(true);
    }
    ue_zt();
}

void ReceiptPage::startNew()
{
    m_header->acceptText();
    if (m_header->dataStore()->modifiedCount() > 0 && !saveChangesFirst(m_header))
        return;
    m_header->reset();
    m_lines->reset();
    const int row = m_header->insertRow(0);
    m_header->scrollToRow(row);
    m_header->setRow(row);
    m_header->setReadOnly(false);
    m_lines->setReadOnly(false);
    buttonsOn(true, false);
    m_header->setFocus();
    m_header->setColumn(QStringLiteral("fds_rcdh"));
    m_header->setItem(row, QStringLiteral("fdd_rcrq"), f_getsysdate());
    m_sheet->enable("m_operation_modify", false);
    m_sheet->enable("m_operation_del", false);
    m_header->setItem(row, QStringLiteral("fds_rcdh"), proposeNumber());
}

QString ReceiptPage::proposeNumber()
{
    const QDateTime today = f_getsysdate();
    if (today.isNull())
        return QString();
    const QString prefix = QStringLiteral("RK") + today.toString(QStringLiteral("yyyyMM"));
    // The numbers are text the operator may have changed: the last three characters of each count.
    const QVariant highest = sqlca().selectValue(
        QStringLiteral("select max(substr(rtrim(fds_rcdh), length(rtrim(fds_rcdh)) - 2, 3)) from tb_wl_rckzb "
                       "where substr(fds_rcdh, 1, 8) = ?"),
        {prefix});
    if (sqlca().SQLCode != 0)
        return QString();
    const QString tail = highest.isNull() ? QString() : highest.toString().trimmed();
    if (tail.isEmpty())
        return prefix + QStringLiteral("001");
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const int last = digits.match(tail).hasMatch() ? tail.right(3).toInt() : 0;
    return prefix + QString::number(last + 1).rightJustified(3, QLatin1Char('0'));
}

void ReceiptPage::editing(bool on)
{
    m_lines->setReadOnly(!on);
    buttonsOn(on, on);
}

void ReceiptPage::refresh()
{
    m_list->setRedraw(false);
    f_setwhere(m_list, QStringLiteral("fds_rclx = 'R' and fds_jhlb = '订单入库'"));
    m_list->setRedraw(true);
}

void ReceiptPage::query()
{
    ui::str_result_column parm;
    parm.adw_result = m_list;
    parm.adw_column = m_header;
    ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), m_sheet);
}

void ReceiptPage::headerLoaded(int rows)
{
    // The lines follow first, so the state is that of the receipt now shown.
    if (rows > 0) {
        f_setwhere(m_lines, QStringLiteral("fds_kcbm = ?"),
                   {m_header->dataStore()->getItemString(std::max(1, m_header->getRow()), QStringLiteral("fds_kcbm"))});
    } else {
        m_lines->reset();
    }
    ue_zt();
}

} // namespace vq
