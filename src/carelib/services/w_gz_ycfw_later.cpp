// Pages 4 and 6: the completion date, opinion and remark of each work item (完工验收), and the
// follow-up visit of the request (回访记录). Neither page holds rows of its own: page 4 shows the
// item list's rows, page 6 the request form's row, so their saves write those rows.
#include "carelib/services/w_gz_ycfw.h"

#include "carelib/services/service_common.h"
#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

#include <QLineEdit>

namespace vq {

using namespace service;

void w_gz_ycfw::laterPageHandlers()
{
    dw_wg->on(QStringLiteral("ue_ztjc"), [this] { enterLaterPage(dw_wg); });
    dw_hf->on(QStringLiteral("ue_ztjc"), [this] { enterLaterPage(dw_hf); });
    dw_wg->on(QStringLiteral("ue_action_save"), [this] { saveCompletion(); });
    dw_hf->on(QStringLiteral("ue_action_save"), [this] { saveFollowUp(); });
    for (uo_datawindow *dw : {dw_wg, dw_hf}) {
        for (const char *e : {"itemchanged", "editchanged"})
            dw->on(QString::fromLatin1(e), [this] {
                enable("m_operation_save", true);
                return 0;
            });
        dw->on(QStringLiteral("itemfocuschanged"), [dw] {
            if (auto *edit = qobject_cast<QLineEdit *>(dw->editor()))
                edit->setSelection(0, 100);
            return 0;
        });
        dw->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    }
    // The settlement lines leave a refused value to the control, which tells it.
    for (uo_datawindow *dw : {dw_ll, dw_wg, dw_hf})
        dw->replace(QStringLiteral("itemerror"), [] { return 1; });
}

void w_gz_ycfw::showStored(uo_datawindow *dw)
{
    if (dw == dw_wg) {
        for (int r = 1; r <= dw_2->rowCount(); ++r)
            if (!isNewRow(dw_2->dataStore(), r))
                dw_2->reselectRow(r);
        return;
    }
    const int row = dw_sq->getRow();
    if (row > 0 && !isNewRow(dw_sq->dataStore(), row))
        dw_sq->reselectRow(row);
}

bool w_gz_ycfw::leaveLaterPage(uo_datawindow *dw)
{
    // The page writes the rows of the item list or the request form, which the next page shows:
    // what was typed here is saved or dropped before it is left.
    TypedWork work;
    work.forms = {dw};
    work.question = QStringLiteral("数据已更改,是否存盘?");
    work.drop = [this, dw] { showStored(dw); };
    return typedWorkFirst(work);
}

void w_gz_ycfw::enterLaterPage(uo_datawindow *dw)
{
    // Each visit shows the rows as stored.
    showStored(dw);
    if (dw == dw_wg) {
        dw_2->dataStore()->shareData(dw_wg->dataStore());
        showRow(dw_wg, dw_2->getRow());
    } else {
        dw_sq->dataStore()->shareData(dw_hf->dataStore());
        showRow(dw_hf, dw_sq->getRow());
    }
    dw->setTransObject(&sqlca());
    enable("m_operation_modify", true);
    for (const char *n : {"m_operation_save", "m_operation_del", "m_operation_add"})
        enable(n, false);
    setModify(false);
    dw->setReadOnly(true);
}

bool w_gz_ycfw::saveShared(uo_datawindow *dw)
{
    m_saving = true;
    const int rc = saveRetrying(sqlca(), [dw] { return dw->dataStore()->update(true, false) == 1; });
    m_saving = false;
    if (rc != 0) {
        say(QStringLiteral("保存数据失败!"));
        setSaveResult(3);
        return false;
    }
    ui::beep();
    dw->dataStore()->resetUpdate();
    if (dw->getRow() > 0)
        dw->reselectRow(dw->getRow());
    setSaveResult(0);
    enable("m_operation_modify", true);
    enable("m_operation_del", false);
    enable("m_operation_save", false);
    setModify(false);
    return true;
}

void w_gz_ycfw::saveCompletion()
{
    dw_wg->acceptText();
    const int row = dw_wg->getRow();
    if (row < 1)
        return;
    // Only the item shown needs its date; the others are written as they stand.
    if (noDate(dw_wg->dataStore()->getItem(row, QStringLiteral("fdd_wcrq")))) {
        say(QStringLiteral("请输入完工日期!"));
        setSaveResult(3);
        dw_wg->setFocus();
        dw_wg->setColumn(QStringLiteral("fdd_wcrq"));
        return;
    }
    dw_wg->setRedraw(false);
    if (saveShared(dw_wg))
        ue_zt();
    showRow(dw_wg, dw_2->getRow());
    dw_wg->setRedraw(true);
}

void w_gz_ycfw::saveFollowUp()
{
    dw_hf->acceptText();
    const int row = dw_hf->getRow();
    if (row < 1)
        return;
    dw::DataStore *ds = dw_hf->dataStore();
    auto noText = [ds, row](const char *column) { return ds->getItemString(row, QString::fromLatin1(column)).isEmpty(); };
    struct Check { bool missing; const char *message; const char *column; };
    for (const Check &c : {Check{noText("fds_hfr"), "请输入回访人", "fds_hfr"},
                           Check{noDate(ds->getItem(row, QStringLiteral("fdd_hfsj"))), "请输入回访时间", "fdd_hfsj"},
                           Check{noText("fds_hfxs"), "请输入回访形式", "fds_hfxs"}}) {
        if (c.missing) {
            say(QString::fromUtf8(c.message));
            setSaveResult(3);
            dw_hf->setFocus();
            dw_hf->setColumn(QString::fromLatin1(c.column));
            return;
        }
    }
    saveShared(dw_hf);
}

} // namespace vq
