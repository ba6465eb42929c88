// Pages 3 and 5: the requisitions drawn for the chosen request, numbered under the request's code,
// and its settlement lines, numbered under the business point. Both lists belong to the request
// they were read or typed for, and are saved for it.
#include "carelib/services/w_gz_ycfw.h"

#include "carelib/common/care_ties.h"
#include "carelib/services/service_common.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/begin_trans.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

using namespace service;

namespace {
// fds_ltbm, where a typed number is copied, holds ten bytes.
constexpr int kKeyWidth = 10;
const QString kUsedUp = QStringLiteral("编码已用完，不能再增加记录！");

QString unsavedRows(const char *codeColumn)
{
    const QString c = QString::fromLatin1(codeColumn);
    return c + QStringLiteral(" = '' OR IsNull(") + c + QStringLiteral(")");
}
} // namespace

w_gz_ycfw::RowsPage w_gz_ycfw::materialsPage() const
{
    return {dw_ll, 3, "fds_llbm", "tb_fw_fwllb"};
}

w_gz_ycfw::RowsPage w_gz_ycfw::settlementPage() const
{
    return {dw_js, 5, "fds_jsbm", "tb_fw_fyjsb"};
}

QString &w_gz_ycfw::ownerOf(const RowsPage &p)
{
    return p.dw == dw_ll ? m_materialsOf : m_settlementOf;
}

bool w_gz_ycfw::rowsPending(const RowsPage &p) const
{
    p.dw->acceptText();
    return p.dw->modifiedCount() > 0
           || (p.dw->rowCount() > 0 && p.dw->find(unsavedRows(p.codeColumn), 1, p.dw->rowCount()) > 0);
}

bool w_gz_ycfw::rowsAsked(const RowsPage &p)
{
    TypedWork work;
    work.forms = {p.dw};
    work.pending = [this, &p] { return rowsPending(p); };
    work.question = QStringLiteral("数据已更改,是否存盘?");
    return typedWorkFirst(work);
}

void w_gz_ycfw::refreshRows(const RowsPage &p)
{
    ownerOf(p) = chosenRequest();
    f_setwhere(p.dw, QStringLiteral("fds_sqbm = ?"), {ownerOf(p)});
}

void w_gz_ycfw::rowsRetrieved(const RowsPage &p, int rows)
{
    enable("m_operation_save", false);
    enable("m_operation_modify", rows > 0);
    enable("m_operation_del", rows > 0);
    if (ii_index == p.index)
        setModify(false);
    enable("m_operation_add", true);
    p.dw->setReadOnly(true);
}

void w_gz_ycfw::enterRows(const RowsPage &p)
{
    // The list kept from an earlier visit to this request stays, its pending rows with it; rows
    // typed for another request were saved or dropped by the question before it was left.
    if (chosenRequest() != ownerOf(p) || p.dw->rowCount() == 0)
        refreshRows(p);
    enable("m_operation_add", true);
    const bool rows = p.dw->rowCount() > 0;
    enable("m_operation_modify", rows);
    enable("m_operation_del", rows);
    const bool pending = rows && rowsPending(p);
    enable("m_operation_save", pending);
    setModify(pending);
    p.dw->setReadOnly(!pending);
}

void w_gz_ycfw::rowsSaved(const RowsPage &p)
{
    p.dw->dataStore()->resetUpdate();
    ui::beep();
    setSaveResult(0);
    p.dw->setReadOnly(true);
    enable("m_operation_modify", p.dw->rowCount() > 0);
    enable("m_operation_del", p.dw->rowCount() > 0);
    enable("m_operation_save", false);
    if (ii_index == p.index)
        setModify(false);
}

void w_gz_ycfw::deleteRow(const RowsPage &p)
{
    const int row = p.dw->getRow();
    if (row < 1)
        return;
    const QString code = p.dw->getItemString(row, QString::fromLatin1(p.codeColumn));
    if (confirm(QStringLiteral("真的要删除吗?")) != 1)
        return;
    if (!code.trimmed().isEmpty()) {
        begin_trans();
        sqlca().execute(QStringLiteral("delete from ") + QLatin1String(p.table) + QStringLiteral(" where ")
                            + QLatin1String(p.codeColumn) + QStringLiteral(" = ?"),
                        {code});
        if (sqlca().SQLCode == 0)
            commit_trans();
        if (sqlca().SQLCode != 0) {
            rollback_trans();
            return say(QStringLiteral("删除失败!"));
        }
    }
    ui::beep();
    // Only the deleted row leaves the list; the other rows keep what was typed into them.
    p.dw->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
    if (p.dw->rowCount() == 0)
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
}

bool w_gz_ycfw::saveRows(const RowsPage &p, const QString &prefix, int width, const QString &failed,
                         const QList<QPair<QString, QVariant>> &fixed)
{
    // The request the rows were typed for, which is the chosen one while the page is current.
    const QString request = ownerOf(p);
    if (request.trimmed().isEmpty()) {
        // Rows typed while no request was chosen belong to none: told, never dropped in silence.
        say(QStringLiteral("请先选择服务申请单!"));
        setSaveResult(3);
        return false;
    }
    dw::DataStore *rows = p.dw->dataStore();
    // Materials drawn keep their request from being deleted: they are written only while it is there.
    const bool tied = p.dw == dw_ll;
    // Settlement lines name other fee items, held as the request is.
    const bool charges = p.dw == dw_js;
    CodesUsedUp usedUp;
    bool gone = false, feeGone = false;
    auto save = [&]() -> bool {
        if (tied && !care::held(holdParent(sqlca(), care::request(request)), gone))
            return false;
        if (charges && !care::held(care::otherFeesHeld(*rows), feeGone))
            return false;
        CodeRun codes(prefixedSequence(QLatin1String(p.table), QLatin1String(p.codeColumn), prefix, width, kUsedUp));
        for (int r = 1; r <= rows->rowCount(); ++r) {
            const dw::ItemStatus st = rows->getItemStatus(r, 0);
            if (st == dw::ItemStatus::NewModified) {
                const QString next = codes.next(usedUp);
                if (next.isNull())
                    return false;
                rows->setItem(r, QLatin1String(p.codeColumn), next);
                rows->setItem(r, QStringLiteral("fds_sqbm"), request);
                rows->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
                for (const auto &[column, value] : fixed)
                    rows->setItem(r, column, value);
            }
            if (st == dw::ItemStatus::NewModified || st == dw::ItemStatus::DataModified)
                rows->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
        }
        return rows->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc != 0) {
        if (gone)
            say(QStringLiteral("该申请单已被其他操作员删除（或修改），不能保存！"));
        else if (feeGone)
            say(care::otherFeeGone());
        else if (!usedUp.tell())
            say(failed);
        setSaveResult(3);
        return false;
    }
    rowsSaved(p);
    return true;
}

void w_gz_ycfw::materialHandlers()
{
    dw_ll->on(QStringLiteral("ue_ztjc"), [this] { enterRows(materialsPage()); });
    dw_ll->on(QStringLiteral("ue_action_refresh"), [this] {
        if (rowsAsked(materialsPage()))
            refreshRows(materialsPage());
    });
    dw_ll->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { rowsRetrieved(materialsPage(), a.value(0).toInt()); });
    dw_ll->on(QStringLiteral("ue_action_new"), [this] { newMaterial(); });
    dw_ll->on(QStringLiteral("ue_action_save"), [this] { saveMaterials(); });
    dw_ll->on(QStringLiteral("ue_action_del"), [this] { deleteRow(materialsPage()); });
    dw_ll->on(QStringLiteral("ue_action_OpenEdit"), [this] { cb_4->setEnabled(true); });
    dw_ll->on(QStringLiteral("ue_action_CloseEdit"), [this] { cb_4->setEnabled(false); });
    dw_ll->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_ll->setRow(a.value(2).toInt());
        return 0;
    });
    dw_ll->on(QStringLiteral("editchanged"), [this] {
        enable("m_operation_save", true);
        return 0;
    });
    dw_ll->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        enable("m_operation_save", true);
        const int row = a.value(0).toInt();
        if (row > 0 && a.value(1).toString() == QLatin1String("fdn_sl"))
            return negativeQuantity(a.value(2).toString()) ? 1 : 0;
        if (row == 0 || a.value(1).toString() != QLatin1String("fds_lldh"))
            return 0;
        const QString number = a.value(2).toString();
        // Copied into the requisition key, which would otherwise cut it.
        if (text::len(number) > kKeyWidth) {
            say(QStringLiteral("领料单号不能超过10位！"));
            return 1;
        }
        dw_ll->dataStore()->setItem(row, QStringLiteral("fds_ltbm"), number);
        return 0;
    });
    dw_ll->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    cb_4->on(QStringLiteral("clicked"), [this] { chooseRequisition(); });
}

void w_gz_ycfw::chooseRequisition()
{
    const int row = dw_ll->getRow();
    if (row < 1)
        return;
    gstru_cs parm;
    parm.s[1] = QStringLiteral("tl");
    parm.s[2] = QString();
    message().StringParm.clear();
    message().PowerObjectParm = QVariant();
    ui::openWindow(QStringLiteral("w_wl_clxz"), QVariant::fromValue(parm), this);
    const QVariant answer = message().PowerObjectParm;
    message().PowerObjectParm = QVariant();
    if (message().StringParm == QLatin1String("ggg") || !answer.canConvert<gstru_cs>())
        return;
    const QString number = answer.value<gstru_cs>().s.value(1);
    // A return from use may carry the same number: the requisition is the one of kind L.
    QVariantList head;
    const int found = sqlca().selectInto(QStringLiteral("select fds_ltbm, fds_ltdh, fdd_ltrq, fds_llr from tb_wl_ltlzb "
                                                        "where fds_ltdh = ? and fds_ltfl = 'L'"),
                                         {number}, head);
    if (found == 100)
        return say(QStringLiteral("该领料单已不存在！"));
    QVariantList sums;
    if (found != 0
        || sqlca().selectInto(QStringLiteral("select sum(fdn_sl), sum(fdn_je) from tb_wl_ltlmxb where trim(fds_ltbm) = trim(?)"),
                              {head.value(0)}, sums) != 0)
        return say(QStringLiteral("读取领料单失败！"));
    dw::DataStore *ds = dw_ll->dataStore();
    ds->setItem(row, QStringLiteral("fds_ltbm"), head.value(0));
    ds->setItem(row, QStringLiteral("fds_lldh"), head.value(1));
    ds->setItem(row, QStringLiteral("fdd_llrq"), head.value(2));
    ds->setItem(row, QStringLiteral("fds_llr"), head.value(3));
    ds->setItem(row, QStringLiteral("fdn_sl"), sums.value(0));
    ds->setItem(row, QStringLiteral("fdn_je"), sums.value(1));
    enable("m_operation_save", true);
}

void w_gz_ycfw::newMaterial()
{
    const int row = dw_ll->insertRow(0);
    dw_ll->scrollToRow(row);
    dw_ll->setRow(row);
    dw_ll->setFocus();
    dw_ll->setColumn(QStringLiteral("fds_lldh"));
    dw::DataStore *ds = dw_ll->dataStore();
    ds->setItem(row, QStringLiteral("fdd_llrq"), f_getsysdate());
    ds->setItem(row, QStringLiteral("fds_llr"), QStringLiteral(""));
    cb_4->setEnabled(true);
    enable("m_operation_del", true);
    dw_ll->setReadOnly(false);
}

void w_gz_ycfw::saveMaterials()
{
    dw_ll->acceptText();
    dw::DataStore *rows = dw_ll->dataStore();
    const int missing = rows->rowCount() > 0 ? rows->find(QStringLiteral("fds_lldh = '' OR IsNull(fds_lldh)"), 1, rows->rowCount()) : 0;
    if (missing > 0) {
        say(QStringLiteral("请选择领料单!"));
        dw_ll->setFocus();
        dw_ll->setRow(missing);
        return setSaveResult(3);
    }
    if (saveRows(materialsPage(), m_materialsOf, 2, QStringLiteral("保存数据失败"), {}))
        cb_4->setEnabled(false);
}

void w_gz_ycfw::settlementHandlers()
{
    dw_js->on(QStringLiteral("ue_ztjc"), [this] { enterRows(settlementPage()); });
    dw_js->on(QStringLiteral("ue_action_refresh"), [this] {
        if (rowsAsked(settlementPage()))
            refreshRows(settlementPage());
    });
    dw_js->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { rowsRetrieved(settlementPage(), a.value(0).toInt()); });
    dw_js->on(QStringLiteral("ue_action_new"), [this] { newSettlement(); });
    dw_js->on(QStringLiteral("ue_action_save"), [this] { saveSettlement(); });
    dw_js->on(QStringLiteral("ue_action_del"), [this] { deleteRow(settlementPage()); });
    dw_js->on(QStringLiteral("itemfocuschanged"), [this](const QVariantList &a) {
        // A line may name a fee item deleted since: entering the column lists them all.
        if (a.value(1).toString() == QLatin1String("fds_ejfybm"))
            reloadFees(false);
        return 0;
    });
    for (const char *e : {"itemchanged", "editchanged"})
        dw_js->on(QString::fromLatin1(e), [this] {
            enable("m_operation_save", true);
            return 0;
        });
    dw_js->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
}

void w_gz_ycfw::reloadFees(bool liveOnly)
{
    dw::DataStore *child = childOf(dw_js, "fds_ejfybm");
    if (!child)
        return;
    if (!liveOnly) {
        gf_setwhere(child, QStringLiteral("fds_fylx = ?"), {QStringLiteral("04")});
        return;
    }
    if (gf_setwhere(child, QStringLiteral("fds_fylx = ? and fdb_scbs = 0"), {QStringLiteral("04")}) == 0) {
        const int r = child->insertRow(0);
        child->setItem(r, QStringLiteral("fds_ejfybm"), QStringLiteral(""));
        child->setItem(r, QStringLiteral("fds_fylx"), QStringLiteral("04"));
    }
}

void w_gz_ycfw::newSettlement()
{
    const int row = dw_js->insertRow(0);
    dw_js->scrollToRow(row);
    dw_js->setRow(row);
    dw_js->setFocus();
    dw_js->setColumn(QStringLiteral("fds_ejfybm"));
    enable("m_operation_del", true);
    dw_js->setReadOnly(false);
    reloadFees(true);
}

void w_gz_ycfw::saveSettlement()
{
    dw_js->acceptText();
    dw::DataStore *rows = dw_js->dataStore();
    struct Check { const char *expression; const char *message; const char *column; };
    for (const Check &c : {Check{"fds_ejfybm = '' OR IsNull(fds_ejfybm)", "请输入费用名称", "fds_ejfybm"},
                           Check{"fdn_ysje <= 0 OR IsNull(fdn_ysje)", "请输入应收金额", "fdn_ysje"},
                           Check{"fdn_yhje < 0", "优惠金额不能小于零", "fdn_yhje"}}) {
        const int at = rows->rowCount() > 0 ? rows->find(QString::fromLatin1(c.expression), 1, rows->rowCount()) : 0;
        if (at > 0) {
            say(QString::fromUtf8(c.message));
            setSaveResult(3);
            dw_js->setFocus();
            dw_js->setRow(at);
            dw_js->setColumn(QString::fromLatin1(c.column));
            return;
        }
    }
    saveRows(settlementPage(), gs_ywdbm, 5, QStringLiteral("保存数据失败!"), {{QStringLiteral("fds_xmbm"), QStringLiteral("1")}});
}

} // namespace vq
