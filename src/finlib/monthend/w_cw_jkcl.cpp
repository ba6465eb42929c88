#include "finlib/monthend/w_cw_jkcl.h"

#include "finlib/meters/sheet_items.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/rights/f_power_set.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "main/kit/superuser.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/DateTime.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz");
const QString kAmount = QStringLiteral("#####################0.00");

// The receipts of a hand-in after `lastEnd` (none: all of them) up to `end`; "000000" receipts
// never enter one. Columns are qualified for the report's joins.
QString receiptsAfter(const QDateTime &lastEnd, QVariantList &values, const QString &czybm, const QDateTime &end)
{
    values = {czybm};
    QString where = QStringLiteral("tb_cw_skzd.fds_czybm = ?");
    if (lastEnd.isValid()) {
        where += QStringLiteral(" and tb_cw_skzd.fdd_srsj > ?");
        values << lastEnd;
    }
    where += QStringLiteral(" and tb_cw_skzd.fdd_srsj <= ? and tb_cw_skzd.fds_yf <> '000000'");
    values << end;
    return where;
}

// A stored hand-in's receipts: its cashier's from its start through its end.
QString receiptsWithin(const QVariant &czybm, const QVariant &start, const QVariant &end, QVariantList &values)
{
    values = {czybm, start, end};
    return QStringLiteral("tb_cw_skzd.fds_czybm = ? and tb_cw_skzd.fdd_srsj >= ? and tb_cw_skzd.fdd_srsj <= ? "
                          "and tb_cw_skzd.fds_yf <> '000000'");
}

} // namespace

w_cw_jkcl::w_cw_jkcl() : ui::wroot_sheet(QStringLiteral("w_cw_jkcl"))
{
    setTitle(QStringLiteral("出纳扎帐"));
    setSize(3400, 2000);
    setFont(QFont(QStringLiteral("宋体"), 9));

    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(40, 40, 2000, 400);
    dw_1->setDataObject(QStringLiteral("d_cw_jkcl"));
    dw_1->setTransObject(&sqlca());
    dw_1->hide();
    // The store tells its own failure once it has rolled back.
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });
    dw_1->on(QStringLiteral("doubleclicked"), [] { return 0; });

    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setPosition(20, 20, 3340, 1860);
    dw_2->setDataObject(QStringLiteral("d_cw_skzd_mx"));
    dw_2->setTransObject(&sqlca());
    dw_2->setReadOnly(true);
    dw_2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_2->insertRow(0);
    typedWorkOptOut(this, "a hand-in worked out from the receipts and a read-only list of them: nothing typed can be pending");

    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("ue_action_refresh"), [this] { prepare(); });
    on(QStringLiteral("ue_action_save"), [this] { store(); });
    on(QStringLiteral("ue_action_query"), [this] { query(); });
    on(QStringLiteral("ue_action_print"), [this] { print(); });
}

void w_cw_jkcl::enable(const char *item, bool on)
{
    sheet_items(this).enable(item, on);
}

void w_cw_jkcl::opened()
{
    if (!im_work)
        return;
    // Its own module, opened from the desk; the module chosen last stays what it was for the other sheets.
    if (gs_czybm != SuperUserCode)
        f_power_set(im_work, QStringLiteral("02_08"));
    sheet_items items(this);
    for (const char *n : {"m_operation_modify", "m_operation_add", "m_operation_addcopy", "m_operation_del", "m_operation_reselectrow",
                          "m_move_first", "m_move_prior", "m_move_next", "m_move_last", "m_move", "m_sp1", "m_rept"}) {
        if (ui::MenuItem *i = items.item(n)) {
            i->setVisible(false);
            i->setToolbarItemVisible(false);
        }
    }
    enable("m_operation_save", false);
    enable("m_operation_print", false);
}

CodeSequence w_cw_jkcl::handInCodes()
{
    return prefixedSequence(QStringLiteral("tb_cw_jkb"), QStringLiteral("fds_jkh"),
                            gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyy")) + gs_czybm, 4, QString());
}

QString w_cw_jkcl::wf_getjkh()
{
    const CodeSequence codes = handInCodes();
    CodesUsedUp usedUp;
    const QString next = nextCode(sqlca(), codes, usedUp);
    // The 10,000th of a year is shown as it would be numbered; its store is refused.
    if (next.isEmpty() && usedUp)
        return codes.prefix + QStringLiteral("10000");
    return next;
}

bool w_cw_jkcl::readPeriod(Transaction &trans, const QString &czybm, Period &out, const QDateTime &end)
{
    out = Period();
    QVariantList row;
    if (trans.selectInto(QStringLiteral("select count(*), max(fdd_jkjssj) from tb_cw_jkb where fds_czybm = ?"), {czybm}, row) < 0)
        return false;
    out.handIns = Decimal::fromVariant(row.value(0)).value_or(Decimal(0)).toLongLong();
    out.lastEnd = dateTimeOf(row.value(1));
    // A hand-in without an end leaves nothing after it, as a comparison with null finds nothing.
    if (out.handIns > 0 && !out.lastEnd.isValid())
        return true;
    QVariantList params = {czybm};
    QString sql = QStringLiteral("select min(fdd_srsj), max(fdd_srsj) from tb_cw_skzd where fds_czybm = ?");
    if (out.handIns > 0) {
        sql += QStringLiteral(" and fdd_srsj > ?");
        params << out.lastEnd;
    }
    if (end.isValid()) {
        sql += QStringLiteral(" and fdd_srsj <= ?");
        params << end;
    }
    if (trans.selectInto(sql, params, row) < 0)
        return false;
    out.start = dateTimeOf(row.value(0));
    out.end = end.isValid() && out.start.isValid() ? end : dateTimeOf(row.value(1));
    if (!out.end.isValid())
        return true;
    const QString where = receiptsAfter(out.handIns > 0 ? out.lastEnd : QDateTime(), params, czybm, out.end);
    if (trans.selectInto(QStringLiteral("select count(*), sum(fdn_ssje) from tb_cw_skzd where ") + where, params, row) < 0)
        return false;
    out.count = Decimal::fromVariant(row.value(0)).value_or(Decimal(0)).toLongLong();
    out.sum = Decimal::fromVariant(row.value(1)).value_or(Decimal(0)).rescaled(2);
    return true;
}

void w_cw_jkcl::setHeader(const QString &jkh, const QString &jkr, const Decimal &jkje, const QDateTime &jkrq, const QDateTime &kssj,
                          const QDateTime &jssj)
{
    dw_2->setObjectProperty(QStringLiteral("jkh"), QStringLiteral("text"), jkh);
    dw_2->setObjectProperty(QStringLiteral("jkr"), QStringLiteral("text"), jkr);
    dw_2->setObjectProperty(QStringLiteral("jkje"), QStringLiteral("text"), jkje.toString(2));
    dw_2->setObjectProperty(QStringLiteral("jkrq"), QStringLiteral("text"), jkrq.toString(QStringLiteral("yyyy-MM-dd")));
    dw_2->setObjectProperty(QStringLiteral("kssj"), QStringLiteral("text"), kssj.toString(kStamp));
    dw_2->setObjectProperty(QStringLiteral("jssj"), QStringLiteral("text"), jssj.toString(kStamp));
}

void w_cw_jkcl::clearHeader()
{
    for (const char *o : {"jkh", "jkr", "jkje", "jkrq", "kssj", "jssj"})
        dw_2->setObjectProperty(QString::fromLatin1(o), QStringLiteral("text"), QString());
}

void w_cw_jkcl::prepare()
{
    m_prepared = false;
    dw_1->reset();
    dw_1->insertRow(0);
    dw_2->reset();

    Period p;
    if (readPeriod(sqlca(), gs_czybm, p) && p.end.isValid()) {
        QVariantList values;
        const QString where = receiptsAfter(p.handIns > 0 ? p.lastEnd : QDateTime(), values, gs_czybm, p.end);
        f_setwhere(dw_2, where, values);
    }
    if (dw_2->rowCount() < 1) {
        clearHeader();
        ui::messageBox(gs_ts, QStringLiteral("没有收款记录！"));
        return;
    }
    // What the operator sees is what the store checks again.
    p.count = dw_2->rowCount();
    p.sum = dw_2->getItemNumber(1, QStringLiteral("skzj")).rescaled(2);
    const QString jkh = wf_getjkh();
    const QDateTime today = f_getsysdate();
    dw_1->setItem(1, QStringLiteral("fds_jkh"), jkh);
    dw_1->setItem(1, QStringLiteral("fds_czybm"), gs_czybm);
    dw_1->setItem(1, QStringLiteral("fdn_jkje"), p.sum);
    dw_1->setItem(1, QStringLiteral("fdd_jkkssj"), p.start);
    dw_1->setItem(1, QStringLiteral("fdd_jkjssj"), p.end);
    dw_1->setItem(1, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->setItem(1, QStringLiteral("fdd_jkrq"), today);
    setHeader(jkh, gs_czyxm, p.sum, today, p.start, p.end);
    m_period = p;
    m_shownJkh = jkh;
    m_prepared = true;
    enable("m_operation_save", true);
}

void w_cw_jkcl::store()
{
    if (dw_2->rowCount() < 1 || dw_1->rowCount() < 1)
        return;
    // Only a hand-in prepared here is stored, never a shown one.
    if (!m_prepared)
        return;
    dw::DataStore *ds = dw_1->dataStore();
    Transaction &t = sqlca();
    bool changed = false;
    QString stored;
    const int rc = saveRetrying(t, [&] {
        changed = false;
        // Receipts being saved now are waited for (and later ones held back until the commit), so
        // what is read below is every receipt up to the end.
        if (t.dbms() == Dbms::PostgreSQL && t.execute(QStringLiteral("lock table tb_cw_skzd in share mode")) != 0)
            return false;
        Period now;
        if (!readPeriod(t, gs_czybm, now, m_period.end))
            return false;
        if (!(now == m_period)) {
            changed = true;
            return false;
        }
        CodesUsedUp usedUp;   // the 10,000th of a year: refused as any failed store
        stored = nextCode(t, handInCodes(), usedUp);
        if (stored.isEmpty())
            return false;
        ds->setItem(1, QStringLiteral("fds_jkh"), stored);
        ds->setItem(1, QStringLiteral("fdd_jkrq"), f_getsysdate());
        return ds->update(true, false) == 1;
    });
    if (rc == 0) {
        ds->resetUpdate();
        m_prepared = false;
        m_shownJkh = stored;
        dw_2->setObjectProperty(QStringLiteral("jkh"), QStringLiteral("text"), stored);
        dw_2->setObjectProperty(QStringLiteral("jkrq"), QStringLiteral("text"),
                                ds->getItemDateTime(1, QStringLiteral("fdd_jkrq")).toString(QStringLiteral("yyyy-MM-dd")));
        enable("m_operation_save", false);
        enable("m_operation_print", true);
        ui::messageBox(gs_ts, QStringLiteral("缴款成功！"));
        return;
    }
    ds->setItem(1, QStringLiteral("fds_jkh"), m_shownJkh);
    ui::messageBox(gs_ts, changed ? QStringLiteral("收款记录已变化，请重新刷新！") : QStringLiteral("缴款失败！"));
}

void w_cw_jkcl::query()
{
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_sjd"), QVariant(), this);
    const QString range = message().StringParm;
    if (range.isEmpty())
        return;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_zl_jkdxz"), range, this);
    const QString jkh = message().StringParm;
    if (jkh.isEmpty())
        return;
    wf_jkcx(jkh);
}

void w_cw_jkcl::wf_jkcx(const QString &as_jkh)
{
    m_prepared = false;
    f_setwhere(dw_1, QStringLiteral("fds_jkh = ?"), {as_jkh});
    if (dw_1->rowCount() < 1)
        return;
    const QDateTime start = dw_1->getItemDateTime(1, QStringLiteral("fdd_jkkssj"));
    const QDateTime end = dw_1->getItemDateTime(1, QStringLiteral("fdd_jkjssj"));
    const QString czybm = dw_1->getItemString(1, QStringLiteral("fds_czybm"));
    QVariantList values;
    const QString where = receiptsWithin(czybm, dw_1->getItem(1, QStringLiteral("fdd_jkkssj")),
                                         dw_1->getItem(1, QStringLiteral("fdd_jkjssj")), values);
    f_setwhere(dw_2, where, values);
    const QString name =
        sqlca().selectValue(QStringLiteral("select fds_czyxm from tb_gy_czyb where fds_czybm = ?"), {czybm}).toString().trimmed();
    setHeader(dw_1->getItemString(1, QStringLiteral("fds_jkh")).trimmed(), name,
              dw_1->getItemNumber(1, QStringLiteral("fdn_jkje")), dw_1->getItemDateTime(1, QStringLiteral("fdd_jkrq")), start, end);
    enable("m_operation_print", true);
    enable("m_operation_save", false);
}

void w_cw_jkcl::print()
{
    const QString jkh = dw_1->rowCount() > 0 ? dw_1->getItemString(1, QStringLiteral("fds_jkh")).trimmed() : QString();
    QVariantList row;
    // No stored hand-in under the number: its values stay null and the report lists nothing.
    if (sqlca().selectInto(QStringLiteral("select fdd_jkkssj, fdd_jkjssj, fds_czybm from tb_cw_jkb where fds_jkh = ?"), {jkh}, row) != 0)
        row = {QVariant(), QVariant(), QVariant()};
    QVariantList values;
    const QString where = receiptsWithin(row.value(2), row.value(0), row.value(1), values);
    gstru_cs parm;
    parm.s[1] = QStringLiteral("T");
    parm.s[2] = QStringLiteral("T");
    parm.s[3] = QStringLiteral("d_cw_sskylb");
    parm.s[4] = where;
    parm.s[6] = QStringLiteral("000012");
    parm.s[7] = QStringLiteral("缴款号：") + jkh + QStringLiteral("   收费员：") + gs_czyxm;
    parm.values = values;
    if (windowProvided(QStringLiteral("w_rept_borw")))
        ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(parm), this);
}

VQ_REGISTER_WINDOW(w_cw_jkcl);

} // namespace vq
