// Saving a request with its work items, and deleting a request.
#include "carelib/services/w_gz_ycfw.h"

#include "carelib/common/care_ties.h"
#include "carelib/services/service_common.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/ties.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Expression.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

using namespace service;

namespace {

const QString kUsedUp = QStringLiteral("编码已用完，不能再增加记录！");

// The next request code of the business point today. Settlement lines of a deleted request still
// carry its code, so their codes count as taken.
QString nextRequestCode(CodesUsedUp &usedUp)
{
    const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    const QString own = nextCode(sqlca(), prefixedSequence(QStringLiteral("tb_fw_fwsqb"), QStringLiteral("fds_sqbm"), prefix, 2, kUsedUp), usedUp);
    if (own.isNull())
        return {};
    const QString settled = nextCode(sqlca(), prefixedSequence(QStringLiteral("tb_fw_fyjsb"), QStringLiteral("fds_sqbm"), prefix, 2, kUsedUp), usedUp);
    if (settled.isNull())
        return {};
    return std::max(own, settled);
}

} // namespace

void w_gz_ycfw::saveRequest()
{
    dw_sq->acceptText();
    dw_2->acceptText();
    dw::DataStore *form = dw_sq->dataStore();
    dw::DataStore *items = dw_2->dataStore();
    if (form->modifiedCount() == 0 && items->modifiedCount() == 0 && items->deletedCount() == 0)
        return;
    const int row = dw_sq->getRow();
    if (row < 1 || !gf_isnull(dw_sq))
        return setSaveResult(3);
    if (items->rowCount() == 0) {
        say(QStringLiteral("请添加申请项目"));
        return setSaveResult(3);
    }
    struct Required { const char *expression; const char *message; const char *column; };
    for (const Required &r : {Required{"fds_xmbh = '' OR IsNull(fds_xmbh)", "请输入申请编号", "fds_xmbh"},
                              Required{"fds_xmmc = '' OR IsNull(fds_xmmc)", "请输入项目名称", "fds_xmmc"}}) {
        const int at = items->find(QString::fromLatin1(r.expression), 1, items->rowCount());
        if (at > 0) {
            say(QString::fromUtf8(r.message));
            dw_2->setFocus();
            dw_2->setRow(at);
            dw_2->setColumn(QString::fromLatin1(r.column));
            return setSaveResult(3);
        }
    }
    // The catalogue's names and pricing standards are wider than the work item keeps; the columns
    // hold code-page-936 bytes, two for a Chinese character.
    for (int r = 1; r <= items->rowCount(); ++r) {
        if (text::len(items->getItemString(r, QStringLiteral("fds_xmmc"))) > 20
            || text::len(items->getItemString(r, QStringLiteral("fds_jjbz"))) > 20) {
            say(QStringLiteral("第") + QString::number(r) + QStringLiteral("行的项目名称或记价标准过长！"));
            return setSaveResult(3);
        }
    }
    const bool isNew = isNewRow(form, row);
    QStringList dropped;
    for (int r = 1; r <= items->deletedCount(); ++r) {
        const QString code = items->getItemString(r, QStringLiteral("fds_xmbm"), dw::Buffer::Delete);
        if (!code.trimmed().isEmpty())
            dropped << code;
    }
    CodesUsedUp usedUp;
    QString refusal;
    auto save = [&]() -> bool {
        refusal.clear();
        QString request = form->getItemString(row, QStringLiteral("fds_sqbm"));
        // A stored request is held while its items are written: deleted meanwhile, nothing is.
        bool gone = false;
        if (!isNew && !care::held(holdParent(sqlca(), care::request(request)), gone)) {
            if (gone)
                refusal = QStringLiteral("该申请单已被其他操作员删除（或修改），不能保存！");
            return false;
        }
        // An item whose workers were dispatched meanwhile stays, counted where the delete is written,
        // the items locked first so that a dispatch being saved now meets the delete.
        if (!dropped.isEmpty() && lockParent(sqlca(), care::workItems(dropped)) == Parent::Failed)
            return false;
        for (const QString &code : dropped) {
            const long long dispatched = countOf(QStringLiteral("select count(*) from tb_fw_fwpgb where trim(fds_xmbm) = trim(?)"), code);
            if (dispatched < 0)
                return false;
            if (dispatched > 0) {
                refusal = QStringLiteral("该项目有派工记录,不能删除!");
                return false;
            }
        }
        if (isNew) {
            request = nextRequestCode(usedUp);
            if (request.isNull())
                return false;
            form->setItem(row, QStringLiteral("fds_sqbm"), request);
            form->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
            form->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        }
        CodeRun codes(prefixedSequence(QStringLiteral("tb_fw_fwxmb"), QStringLiteral("fds_xmbm"), request, 2, kUsedUp));
        for (int r = 1; r <= items->rowCount(); ++r) {
            const bool newItem = isNewRow(items, r);
            items->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
            if (!newItem)
                continue;
            const QString next = codes.next(usedUp);
            if (next.isNull())
                return false;
            items->setItem(r, QStringLiteral("fds_sqbm"), request);
            items->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            items->setItem(r, QStringLiteral("fds_xmbm"), next);
        }
        return form->update(true, false) == 1 && items->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc != 0) {
        if (isNew)
            form->setItem(row, QStringLiteral("fds_sqbm"), QVariant());
        if (!refusal.isEmpty())
            say(refusal);
        else if (!usedUp.tell())
            say(QStringLiteral("保存数据失败!"));
        return setSaveResult(3);
    }
    form->resetUpdate();
    items->resetUpdate();
    setSaveResult(0);
    ui::beep();
    // Read-only before the saved request is read again: its rows come in without an editor
    // being opened on them, only to be dropped once they are shown.
    dw_sq->setReadOnly(true);
    dw_2->setReadOnly(true);
    if (isNew) {
        dw::DataStore *list = dw_1->dataStore();
        const int at = list->insertRow(0);
        for (const char *c : {"fds_sqbm", "fds_jddh", "fdd_jdrq", "fds_jdr", "fdn_mk"})
            list->setItem(at, QString::fromLatin1(c), form->getItem(row, QString::fromLatin1(c)));
        // Only the new line counts as read: the list may hold a great many.
        list->setItemStatus(at, 0, dw::Buffer::Primary, dw::ItemStatus::NotModified);
        dw_1->scrollToRow(at);
        dw_1->setRow(at);
    } else if (dw_1->getRow() > 0) {
        dw_1->reselectRow(dw_1->getRow());
    }
    cb_1->setEnabled(false);
    cb_2->setEnabled(false);
    for (ui::UserObject *p : {tabpage_2, tabpage_3}) {
        p->setEnabled(true);
        tab_1->setTabEnabled(tab_1->indexOf(p), true);
    }
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    enable("m_operation_save", false);
    setModify(false);
}

void w_gz_ycfw::deleteRequest()
{
    const int row = dw_sq->getRow();
    if (row < 1)
        return;
    const QString code = dw_sq->getItemString(row, QStringLiteral("fds_sqbm"));
    const bool isNew = isNewRow(dw_sq->dataStore(), row);
    // Counted before the question and again inside the delete's transaction: a dispatch or
    // material row another workstation adds meanwhile refuses the delete.
    auto blockedBy = [&code]() -> QString {
        // The items' codes begin with the request's code.
        const long long dispatch = countOf(QStringLiteral("select count(*) from tb_fw_fwpgb where fds_xmbm like ?"), code + QStringLiteral("%"));
        if (dispatch < 0)
            return QStringLiteral("删除失败");
        if (dispatch > 0)
            return QStringLiteral("该申请单有派工记录,不能删除!");
        const long long materials = countOf(QStringLiteral("select count(*) from tb_fw_fwllb where trim(fds_sqbm) = trim(?)"), code);
        if (materials < 0)
            return QStringLiteral("删除失败");
        if (materials > 0)
            return QStringLiteral("该申请单有领料记录,不能删除!");
        return {};
    };
    if (!isNew) {
        const QString blocked = blockedBy();
        if (!blocked.isEmpty())
            return say(blocked);
    }
    if (confirm(QStringLiteral("真的要删除吗?")) != 1)
        return;
    // The request locked before the recount: a dispatch or material row being saved under it meets
    // the lock, and of the two one runs again and sees the other.
    // A request never saved has nothing under it: only its own rows, if any, go.
    QString failed;
    if (care::deleteGuarded(care::request(code), isNew ? std::function<QString()>([] { return QString(); }) : blockedBy,
                            takenWith(QStringLiteral("tb_fw_fwsqb")) << QStringLiteral("delete from tb_fw_fwsqb where trim(fds_sqbm) = trim(?)"),
                            {code}, failed)
        != 0)
        return say(failed.isEmpty() ? QStringLiteral("删除失败") : failed);
    dw_sq->dataStore()->resetUpdate();
    dw_2->reset();
    const int at = code.isEmpty() ? 0 : dw_1->find(QStringLiteral("fds_sqbm = ") + dw::Expression::literal(code), 1, dw_1->rowCount());
    if (at > 0) {
        m_choosing = true;
        dw_1->dataStore()->rowsDiscard(at, at, dw::Buffer::Primary);
        m_choosing = false;
        if (dw_1->rowCount() == 0) {
            dw_sq->reset();
            dw_sq->insertRow(0);
            ue_enabled(false);
        } else {
            m_choosing = true;
            dw_1->setRow(1);
            m_choosing = false;
            chooseRequest(1);
        }
    }
    ui::beep();
}

} // namespace vq
