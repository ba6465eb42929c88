// The request form on page 1: its retrieval, the new request, the state check, the cascade of
// project, building, room and applicant, the list's refresh and query by mode, the edit toggle and
// the dictionary button.
#include "carelib/services/w_gz_ycfw.h"

#include "carelib/services/service_common.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "main/kit/m_work.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/str_result_column.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

using namespace service;

void w_gz_ycfw::formHandlers()
{
    dw_sq->declare(QStringLiteral("ue_enabled"));
    dw_sq->declare(QStringLiteral("ue_xg"));
    dw_sq->on(QStringLiteral("ue_enabled"), [this](const QVariantList &a) { ue_enabled(a.value(0).toBool()); });
    dw_sq->on(QStringLiteral("ue_xg"), [this] { return formChanged(); });
    dw_sq->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { formRetrieved(a.value(0).toInt()); });
    dw_sq->on(QStringLiteral("ue_ztjc"), [this] { formCheck(); });
    dw_sq->on(QStringLiteral("ue_action_new"), [this] { newRequest(); });
    dw_sq->on(QStringLiteral("ue_action_save"), [this] { saveRequest(); });
    dw_sq->on(QStringLiteral("ue_action_del"), [this] { deleteRequest(); });
    dw_sq->on(QStringLiteral("ue_action_refresh"), [this] { refreshList(); });
    dw_sq->on(QStringLiteral("ue_action_query"), [this] {
        ui::str_result_column parm;
        parm.adw_result = dw_1;
        parm.adw_column = dw_sq;
        // The mode is the sheet's own number, a literal of the kept filter expression.
        parm.as_where = QStringLiteral("fdn_mk = ") + QString::number(ii_mk);
        ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    });
    dw_sq->on(QStringLiteral("ue_action_OpenEdit"), [this] {
        dw_2->setReadOnly(false);
        cb_1->setEnabled(true);
        cb_2->setEnabled(true);
    });
    dw_sq->on(QStringLiteral("ue_action_CloseEdit"), [this] { dw_2->setReadOnly(true); });
    dw_sq->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        enable("m_operation_save", true);
        cascade(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
        return 0;
    });
    dw_sq->on(QStringLiteral("editchanged"), [this] {
        enable("m_operation_save", true);
        return 0;
    });
    dw_sq->replace(QStringLiteral("itemerror"), [] { return 1; });
    // While a save may run again, a refused attempt is not reported; the save tells its own message.
    dw_sq->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    dw_sq->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        dictionaryButton(a.value(0).toInt(), a.value(2).toString());
        return 0;
    });
}

void w_gz_ycfw::formRetrieved(int rows)
{
    cb_1->setEnabled(false);
    cb_2->setEnabled(false);
    if (rows < 1) {
        dw_sq->insertRow(0);
        dw_2->reset();
        ue_enabled(false);
        return;
    }
    const int row = std::max(1, dw_sq->getRow());
    f_setwhere(dw_2, QStringLiteral("fds_sqbm = ?"), {dw_sq->getItemString(row, QStringLiteral("fds_sqbm"))});
}

void w_gz_ycfw::formCheck()
{
    dw_wg->dataStore()->shareDataOff();
    dw_hf->dataStore()->shareDataOff();
    enable("m_operation_add", true);
    if (dw_sq->rowCount() == 0) {
        dw_sq->setTransObject(&sqlca());
        dw_sq->insertRow(0);
        dw_2->setTransObject(&sqlca());
        dw_1->setTransObject(&sqlca());
        // Binding reads the drop-downs, so a new request has its choices before any retrieval.
        for (const char *c : {"fds_xmbm", "fds_dlbm", "fds_fcbm", "fds_khbm", "fds_zyfl"})
            if (dw::DataStore *child = childOf(dw_sq, c))
                child->retrieve();
        if (dw::DataStore *names = childOf(dw_2, "fds_xmmc"))
            names->retrieve();
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
        for (ui::DwControl *dw : {static_cast<ui::DwControl *>(dw_sq), static_cast<ui::DwControl *>(dw_2), dw_1})
            dw->setReadOnly(true);
        return;
    }
    const int row = std::max(1, dw_sq->getRow());
    if (dw_sq->getItemString(row, QStringLiteral("fds_sqbm")).trimmed().isEmpty()) {
        enable("m_operation_modify", false);
        enable("m_operation_del", false);
        setModify(false);
    } else {
        enable("m_operation_modify", true);
        enable("m_operation_del", true);
    }
    const bool changed = dw_sq->modifiedCount() > 0 || dw_2->modifiedCount() != 0;
    enable("m_operation_save", changed);
    setModify(changed);
    dw_sq->setReadOnly(!changed);
    dw_2->setReadOnly(!changed);
}

int w_gz_ycfw::formChanged()
{
    dw_sq->acceptText();
    dw_2->acceptText();
    return dw_sq->modifiedCount() != 0 || dw_2->modifiedCount() != 0 || dw_2->deletedCount() != 0 ? 3 : -1;
}

void w_gz_ycfw::newRequest()
{
    if (!savePendingFirst(QStringLiteral("数据已更改,是否保存"), true))
        return;
    dw_sq->reset();
    dw_2->reset();
    const int row = dw_sq->insertRow(0);
    dw_sq->scrollToRow(row);
    dw_sq->setRow(row);
    dw_sq->setReadOnly(false);
    dw_2->setReadOnly(false);
    dw_sq->setFocus();
    dw_sq->setColumn(QStringLiteral("fds_jddh"));
    dw::DataStore *ds = dw_sq->dataStore();
    ds->setItem(row, QStringLiteral("fdd_jdrq"), f_getsysdate());
    ds->setItem(row, QStringLiteral("fds_jdr"), gs_czyxm);
    ds->setItem(row, QStringLiteral("fdn_mk"), ii_mk);
    ds->setItem(row, QStringLiteral("fds_hfr"), QStringLiteral(""));
    ds->setItem(row, QStringLiteral("fds_wcqx"), QStringLiteral(""));
    ds->setItem(row, QStringLiteral("fdd_yysj"), get_datetime());
    cb_1->setEnabled(true);
    cb_2->setEnabled(true);
    enable("m_operation_modify", false);
    enable("m_operation_del", false);
    ue_enabled(false);
}

void w_gz_ycfw::cascade(int row, const QString &column, const QString &value)
{
    if (row == 0)
        return;
    struct Step { const char *column; const char *child; const char *where; QStringList emptied; };
    const Step steps[] = {
        {"fds_xmbm", "fds_dlbm", "fds_xmbm = ?", {QStringLiteral("fds_dlbm"), QStringLiteral("fds_fcbm"), QStringLiteral("fds_khbm")}},
        {"fds_dlbm", "fds_fcbm", "fds_dlbm = ? and fdb_scbs=0", {QStringLiteral("fds_fcbm"), QStringLiteral("fds_khbm")}},
        {"fds_fcbm", "fds_khbm", "fds_khbm in (select fds_khbm from tb_zl_rzdjb where fdb_scbs = 0 and fds_fcbm = ?)",
         {QStringLiteral("fds_khbm")}},
    };
    for (const Step &s : steps) {
        if (column != QLatin1String(s.column))
            continue;
        if (dw::DataStore *child = childOf(dw_sq, s.child))
            gf_setwhere(child, QString::fromLatin1(s.where), {value});
        for (const QString &c : s.emptied)
            dw_sq->dataStore()->setItem(row, c, QStringLiteral(""));
        return;
    }
}

void w_gz_ycfw::refreshList()
{
    dw_1->setRedraw(false);
    f_setwhere(dw_1, QStringLiteral("fdn_mk = ?"), {ii_mk});
    dw_1->setRedraw(true);
}

void w_gz_ycfw::dictionaryButton(int row, const QString &button)
{
    if (row == 0 || dw_sq->readOnly())
        return;
    const QString category = dw_sq->objectProperty(button, QStringLiteral("tag"));
    if (category.isEmpty() || button.size() <= 2)
        return;
    const QString column = button.mid(2);
    gstru_cs parm;
    parm.s[1] = category;
    parm.s[3] = column;
    parm.dw[1] = dw_sq;
    parm.dwc[1] = childOf(dw_sq, column.toLatin1().constData());
    ui::openWindow(QStringLiteral("w_zl_zdjswh"), QVariant::fromValue(parm), this);
}

} // namespace vq
