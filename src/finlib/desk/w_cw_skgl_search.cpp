// The desk's two quick room searches above the tree: by room number (sle_1) among the operator's
// granted projects, and by the payer's mnemonic (sle_2) with the pick list dw_8 when several
// accounts match. Every value typed is bound, never spliced.
#include "finlib/desk/w_cw_skgl.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QKeyEvent>

namespace vq {

namespace {

const QString kGranted = QStringLiteral("select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?");

// Raises the field's key event for every key pressed in it, as the system's fields do.
class KeyEvents : public QObject {
public:
    KeyEvents(ui::SingleLineEdit *field, const QString &event) : QObject(field), m_field(field), m_event(event)
    {
        field->declare(event);
        field->installEventFilter(this);
        // The menu's keys otherwise come first (see MenuKeysFirst): this field keeps Ctrl+A.
        field->setProperty("vqKeepsSelectAll", true);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Ctrl+A selects what was typed, so that the next number replaces it; the sheet's menu
        // keeps the key everywhere else.
        if (o == m_field && e->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent *>(e)->matches(QKeySequence::SelectAll)) {
            e->accept();
            return true;
        }
        if (o == m_field && e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            const int code = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? 13 : k->key();
            m_field->trigger(m_event, {code, int(k->modifiers())});
        }
        return false;
    }

private:
    ui::SingleLineEdit *m_field;
    QString m_event;
};

} // namespace

void w_cw_skgl::connectSearches()
{
    new KeyEvents(sle_1, QStringLiteral("ue_key"));
    new KeyEvents(sle_2, QStringLiteral("ue_enter"));
    sle_1->on(QStringLiteral("ue_key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == 13)
            searchRoomNumber();
    });
    sle_2->on(QStringLiteral("ue_enter"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == 13)
            searchMnemonic();
    });
    dw_8->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        pickAccount(a.value(2).toInt());
        return 0;
    });
    // Enter in the list picks its row rather than moving on as Tab.
    dw_8->replace(QStringLiteral("enter"), [this] { return dw_8->trigger(QStringLiteral("ue_enter")); });
    dw_8->replace(QStringLiteral("ue_enter"), [this] {
        pickAccount(dw_8->getRow());
        return 1;
    });
    dw_8->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        dw_8->selectRow(0, false);
        if (a.value(0).toInt() > 0)
            dw_8->selectRow(a.value(0).toInt(), true);
    });
    dw_8->on(QStringLiteral("losefocus"), [this] { dw_8->setVisible(false); });
}

void w_cw_skgl::searchRoomNumber()
{
    const QString number = sle_1->text().trimmed();
    is_fds_fcbm.clear();
    // The read's status is not looked at: nothing found leaves the desk without a room.
    is_fds_fcbm = sqlca()
                      .selectValue(QStringLiteral("select fds_fcbm from v_tb_zl_fczlb where fds_fjh = ? and fds_xmbm in (")
                                       + kGranted + QStringLiteral(") limit 1"),
                                   {number, gs_czybm})
                      .toString()
                      .trimmed();
    if (is_fds_fcbm.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("没有你输入的房间号！"));
        sle_1->setFocus();
        sle_1->selectAll();
        return;
    }
    wf_selectfc();
}

void w_cw_skgl::searchMnemonic()
{
    const QString mnemonic = sle_2->text().trimmed().toUpper();
    if (mnemonic.isEmpty())
        return;
    QString condition = QStringLiteral("v_zl_khzhb.fds_zjm like ? and ");
    QVariantList values = {mnemonic + QLatin1Char('%')};
    if (!is_fds_xmbm.isEmpty()) {
        condition += QStringLiteral("tb_zl_fczlb.fds_xmbm = ?");
        values << is_fds_xmbm;
    } else {
        condition += QStringLiteral("tb_zl_fczlb.fds_xmbm in (") + kGranted + QLatin1Char(')');
        values << gs_czybm;
    }
    const int n = f_setwhere(dw_8, condition, values);
    if (n == 0) {
        ui::messageBox(gs_ts, QStringLiteral("请录入正确的助记码！"));
        sle_2->setFocus();
        sle_2->selectAll();
        return;
    }
    if (n == 1) {
        pickAccount(1);
        return;
    }
    dw_8->setVisible(true);
    dw_8->raise();
    dw_8->setFocus();
}

void w_cw_skgl::pickAccount(int row)
{
    if (row < 1 || row > dw_8->rowCount())
        return;
    is_fds_fcbm = dw_8->getItemString(row, QStringLiteral("fds_fcbm")).trimmed();
    is_fds_xmbm = dw_8->getItemString(row, QStringLiteral("fds_xmbm")).trimmed();
    const QString number = dw_8->getItemString(row, QStringLiteral("fds_fjh")).trimmed();
    const QString account = dw_8->getItemString(row, QStringLiteral("fds_zhbm")).trimmed();
    sle_1->setText(number);
    dw_5->setItem(1, QStringLiteral("fds_fjh"), number);
    dw::DataStore *payers = nullptr;
    if (dw_5->dataStore()->getChild(QStringLiteral("fds_zhbm"), payers) == 1 && payers) {
        payers->setTransObject(&sqlca());
        gf_setwhere(payers, payerCondition(), {is_fds_fcbm, is_fds_fcbm});
        // The account picked, even a former payer the list does not hold.
        dw_5->setItem(1, QStringLiteral("fds_zhbm"), payers->rowCount() > 0 ? account : QString());
    }
    tabChanged(0, ii_tab);
    dw_8->setVisible(false);
}

} // namespace vq
