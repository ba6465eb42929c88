// The permit page: the passes and permits of the selected application in a form and a list over
// one set of rows. "办理" opens the issue fields and lets permits be added; "退还" locks them and
// opens the return fields. A permit handed back cannot be edited again while issuing. Codes are
// one sequence per business point, drawn in the save's transaction; a code another workstation
// took meanwhile is drawn again.

#include "carelib/renovation/w_gz_eczx.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/begin_trans.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

namespace vq {

namespace {

const char *const kIssueFields[] = {"fds_zjmc", "fds_zjbh", "fdd_bzrq", "fds_cyrmc", "fdd_yxqsrq", "fdd_yxjssrq", "fds_jbr"};
const char *const kReturnFields[] = {"fdd_hsrq", "fds_hsjbr"};

// Handed back: a return date that, written yyyy-mm-dd, is after 1900-01-01.
bool handedBack(const QVariant &v)
{
    const QDateTime d = v.toDateTime();
    return !v.isNull() && d.isValid() && d.date() > QDate(1900, 1, 1);
}

bool blank(dw::DataStore *ds, int row, const char *column)
{
    return ds->getItemString(row, QString::fromLatin1(column)).trimmed().isEmpty();
}

} // namespace

void w_gz_eczx::permitHandlers()
{
    rb_1->raise();
    rb_2->raise();
    dw_bz->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_bz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_bz->dataStore()->shareData(dw_3->dataStore());
    dw_bz->setReadOnly(true);
    dw_3->setReadOnly(true);

    rb_1->on(QStringLiteral("clicked"), [this] {
        if (!rb_1->isChecked())
            return;
        enable("m_operation_add", true);
        if (dw_bz->rowCount() > 0) {
            enable("m_operation_del", true);
            dw_bz->setReadOnly(true);
        }
        ue_protect(0);
    });
    rb_2->on(QStringLiteral("clicked"), [this] {
        if (!rb_2->isChecked())
            return;
        enable("m_operation_add", false);
        enable("m_operation_del", false);
        ue_protect(1);
    });

    dw_bz->on(QStringLiteral("ue_ztjc"), [this] { permitsCheck(); });
    dw_bz->on(QStringLiteral("retrieveend"), [this] { permitsRetrieved(); });
    dw_bz->on(QStringLiteral("ue_action_new"), [this] { newPermit(); });
    onSave(dw_bz, [this] { savePermits(); });
    dw_bz->on(QStringLiteral("ue_action_del"), [this] { deletePermit(); });
    dw_bz->on(QStringLiteral("ue_action_refresh"), [this] {
        if (typedWorkFirst({dw_bz}, QStringLiteral("数据已更改,是否保存?")))
            retrievePermits();
    });
    dw_bz->on(QStringLiteral("ue_action_openedit"), [this] { openPermitEdit(); });
    for (const char *e : {"editchanged", "itemchanged"}) {
        dw_bz->on(QString::fromLatin1(e), [this] {
            enable("m_operation_save", true);
            return 0;
        });
    }
    dw_bz->replace(QStringLiteral("itemerror"), [] { return 3; });
    dw_bz->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });

    dw_3->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_3->setRow(a.value(2).toInt());
        return 0;
    });
    dw_3->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row == 0)
            return;
        dw_bz->scrollToRow(row);
        dw_bz->setRow(row);
    });
}

void w_gz_eczx::ue_protect(int ai_bz)
{
    const bool back = ai_bz == 1;
    const QString white = QStringLiteral("16777215");
    const QString grey = QString::number(gl_backcolor);
    QStringList protect;
    QStringList colour;
    auto set = [&](const char *column, bool locked) {
        protect << QStringLiteral("%1.protect=%2").arg(QString::fromLatin1(column)).arg(locked ? 1 : 0);
        colour << QStringLiteral("%1.background.color=%2").arg(QString::fromLatin1(column), locked ? grey : white);
    };
    for (const char *c : kIssueFields)
        set(c, back);
    for (const char *c : kReturnFields)
        set(c, !back);
    dw_bz->modify(protect.join(QLatin1Char(' ')) + QLatin1Char(' ') + colour.join(QLatin1Char(' ')));
}

void w_gz_eczx::applyMode()
{
    (rb_1->isChecked() ? rb_1 : rb_2)->trigger(QStringLiteral("clicked"));
}

void w_gz_eczx::retrievePermits()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    m_permitsOf = dw_1->dataStore()->getItemString(row, QStringLiteral("fds_sqbm"));
    f_setwhere(dw_bz, QStringLiteral("fds_sqbm = ?"), {m_permitsOf});
}

void w_gz_eczx::permitsRetrieved()
{
    const bool rows = dw_bz->rowCount() > 0;
    enable("m_operation_modify", rows);
    enable("m_operation_del", rows);
    if (!rows)
        dw_bz->insertRow(0);
    // The list's marker stands on the permit the form shows.
    dw_3->setRow(1);
    enable("m_operation_save", false);
    dw_bz->setReadOnly(true);
    setModify(false);
    enable("m_operation_add", true);
    applyMode();
}

void w_gz_eczx::permitsCheck()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    // Rows typed and not saved stay while the application does: only another one retrieves.
    if (m_permitsOf != dw_1->dataStore()->getItemString(row, QStringLiteral("fds_sqbm")))
        retrievePermits();
    dw::DataStore *ds = dw_bz->dataStore();
    if (ds->rowCount() > 0) {
        enable("m_operation_modify", true);
        enable("m_operation_del", true);
        if (ds->modifiedCount() > 0) {
            enable("m_operation_save", true);
            // Editable first, so that the refusal for a permit handed back stands.
            dw_bz->setReadOnly(false);
            setModify(true);
        } else {
            enable("m_operation_save", false);
            setModify(false);
            dw_bz->setReadOnly(true);
        }
    } else {
        if (ui::MenuItem *modify = item("m_operation_modify"))
            modify->setToolbarItemDown(false);
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
        dw_bz->insertRow(0);
        setModify(false);
        dw_bz->setReadOnly(true);
    }
    enable("m_operation_add", true);
    applyMode();
}

void w_gz_eczx::newPermit()
{
    dw::DataStore *ds = dw_bz->dataStore();
    int target = 1;
    if (ds->rowCount() == 0) {
        dw_bz->insertRow(0);
    } else if (!blank(ds, 1, "fds_blbm")) {
        target = dw_bz->insertRow(0);
        dw_bz->scrollToRow(target);
        dw_bz->setRow(target);
    }
    dw_bz->setReadOnly(false);
    dw_bz->setFocus();
    dw_bz->setColumn(QStringLiteral("fds_zjmc"));
    // Stamped with the application the page's permits are of, whichever the form shows at the save.
    ds->setItem(target, QStringLiteral("fds_sqbm"), m_permitsOf);
    ds->setItem(target, QStringLiteral("fdd_bzrq"), f_getsysdate());
    ds->setItem(target, QStringLiteral("fds_jbr"), gs_czyxm);
    enable("m_operation_modify", false);
    enable("m_operation_del", true);
}

void w_gz_eczx::savePermits()
{
    dw::DataStore *ds = dw_bz->dataStore();
    dw_bz->acceptText();
    if (ds->modifiedCount() == 0)
        return;
    if (!f_check_required(dw_bz)) {
        message().DoubleParm = 3;
        return;
    }
    struct Need { const char *column; const char *text; };
    for (const Need &n : {Need{"fds_zjmc", "请输入证件名称!"}, Need{"fds_cyrmc", "请输入持有人!"}}) {
        for (int r = 1; r <= ds->rowCount(); ++r) {
            if (!blank(ds, r, n.column))
                continue;
            // The untouched empty row is never written, so it needs nothing.
            if (ds->getItemStatus(r, 0) == dw::ItemStatus::New)
                continue;
            ui::messageBox(gs_ts, QString::fromUtf8(n.text));
            dw_bz->setFocus();
            dw_bz->setRow(r);
            dw_bz->setColumn(QString::fromLatin1(n.column));
            message().DoubleParm = 3;
            return;
        }
    }
    QList<int> added;
    for (int r = 1; r <= ds->rowCount(); ++r) {
        const dw::ItemStatus st = ds->getItemStatus(r, 0);
        if (st == dw::ItemStatus::NewModified)
            added << r;
        else if (st == dw::ItemStatus::DataModified)
            ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
    }
    if (saveLines(dw_bz, added, QStringLiteral("tb_zx_zxbzb"), QStringLiteral("fds_blbm"),
                  QStringLiteral("办证编码已用完，不能再增加办证记录！"), QStringLiteral("fds_sqbm"), m_permitsOf))
        pageSaved(dw_bz);
}

void w_gz_eczx::deletePermit()
{
    dw::DataStore *ds = dw_bz->dataStore();
    const int row = dw_bz->getRow();
    if (row < 1)
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    const dw::ItemStatus st = ds->getItemStatus(row, 0);
    if (st != dw::ItemStatus::New && st != dw::ItemStatus::NewModified) {
        const QString code = ds->getItemString(row, QStringLiteral("fds_blbm"));
        begin_trans();
        sqlca().execute(QStringLiteral("delete from tb_zx_zxbzb where fds_blbm = ?"), {code});
        if (sqlca().SQLCode == 0)
            commit_trans();
        if (sqlca().SQLCode != 0) {
            rollback_trans();
            ui::messageBox(gs_ts, QStringLiteral("删除失败!"));
        } else {
            ui::beep();
            // Gone from the table already: the row leaves the page without waiting for a save.
            ds->rowsDiscard(row, row, dw::Buffer::Primary);
        }
    } else {
        ds->rowsDiscard(row, row, dw::Buffer::Primary);
    }
    dw_bz->acceptText();
    if (ds->modifiedCount() == 0)
        ds->resetUpdate();
    if (ds->rowCount() == 0) {
        for (const char *n : {"m_operation_save", "m_operation_modify", "m_operation_del"})
            enable(n, false);
        dw_bz->setReadOnly(true);
    }
}

void w_gz_eczx::openPermitEdit()
{
    if (!rb_1->isChecked())
        return;
    const int row = dw_bz->getRow();
    if (row < 1 || !handedBack(dw_bz->dataStore()->getItem(row, QStringLiteral("fdd_hsrq"))))
        return;
    if (ui::MenuItem *modify = item("m_operation_modify"))
        modify->click();
    dw_bz->setReadOnly(true);
}

void w_gz_eczx::dropPagePending()
{
    // Without the question they would be filed under the next application at a later save.
    if (dw_sf->dataStore()->modifiedCount() > 0 || dw_sf->dataStore()->deletedCount() > 0) {
        dw_sf->reset();
        m_chargesOf.clear();
        m_refundsOf.clear();
    }
    if (!m_refundsShared && dw_tf->dataStore()->modifiedCount() > 0) {
        dw_tf->reset();
        m_refundsOf.clear();
    }
    if (dw_bz->dataStore()->modifiedCount() > 0) {
        dw_bz->reset();
        m_permitsOf.clear();
    }
}

} // namespace vq
