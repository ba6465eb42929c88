#include "finlib/notices/w_cw_qkcs.h"

#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "fun/forms/scope_form.h"
#include "main/kit/save_question.h"
#include "reclib/common/window_provided.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

const char *const kScope[] = {"fds_xmbm", "fds_wylx", "fds_dlbm"};
const QString kRoomView = QStringLiteral("v_tb_zl_fczlb.");

} // namespace

w_cw_qkcs::w_cw_qkcs() : ui::wroot_response(QStringLiteral("w_cw_qkcs"))
{
    setTitle(QStringLiteral("欠款催收"));
    typedWorkOptOut(this, "a scope chosen for a printed reminder: nothing typed can be pending");
    setSize(1440, 820);
    setFixedSize(size());
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setFont(QFont(QStringLiteral("宋体"), 9));

    // Created in the order whose constructors see the box ticked before the scope form asks.
    cbx_1 = new ui::CheckBox(this, QStringLiteral("cbx_1"), QStringLiteral("全部欠款"));
    cbx_1->setPosition(60, 660, 340, 76);
    cbx_1->setChecked(true);
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("催款范围"));
    gb_1->setPosition(30, 150, 1380, 460);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(70, 220, 1300, 300);
    dw_1->setFrameShape(QFrame::NoFrame);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_1->setDataObject(QStringLiteral("d_zl_fccx"));
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("催款单"));
    cb_3->setPosition(420, 650, 300, 96);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
    cb_1->setPosition(750, 650, 300, 96);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1080, 650, 300, 96);
    cb_2->setCancelButton(true);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("天"));
    st_2->setPosition(760, 56, 80, 60);
    em_1 = new ui::EditMask(this, QStringLiteral("em_1"), QStringLiteral("###"));
    em_1->setPosition(420, 44, 320, 80);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("催款天数："));
    st_1->setPosition(80, 56, 320, 60);
    st_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QFont face(QStringLiteral("宋体"), 9);
    for (QWidget *w : std::initializer_list<QWidget *>{cbx_1, gb_1, cb_3, cb_1, cb_2, st_2, em_1, st_1})
        w->setFont(face);
    gb_1->lower();
    setTabOrder(em_1, dw_1);
    setTabOrder(dw_1, cbx_1);
    setTabOrder(cbx_1, cb_3);
    setTabOrder(cb_3, cb_1);
    setTabOrder(cb_1, cb_2);

    on(QStringLiteral("open"), [this] {
        setUpScopeForm(dw_1);
        ue_cs();
        const QVariant days = sqlca().selectValue(QStringLiteral("select fdn_ckts from tb_gy_xtcsb"));
        em_1->setText(sqlca().SQLCode == 0 && !days.isNull() ? QString::number(days.toLongLong()) : QString());
        em_1->selectAll();
        em_1->setFocus();
    });
    em_1->on(QStringLiteral("getfocus"), [this] { em_1->selectAll(); });
    cbx_1->on(QStringLiteral("clicked"), [this] { ue_cs(); });
    cb_3->on(QStringLiteral("clicked"), [this] { openReport(QStringLiteral("d_cw_ckd_print"), QStringLiteral("000017")); });
    cb_1->on(QStringLiteral("clicked"), [this] { openReport(QStringLiteral("d_cw_qfmxb"), QStringLiteral("000013")); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
}

void w_cw_qkcs::ue_cs()
{
    const bool all = cbx_1->isChecked();
    for (const char *c : kScope)
        dw_1->modify(QStringLiteral("%1.Background.Color='%2'").arg(QLatin1String(c)).arg(all ? gl_backcolor : 16777215L));
    int order = 10;
    for (const char *c : kScope) {
        dw_1->setTabOrder(QString::fromLatin1(c), all ? 0 : order);
        order += 10;
    }
    if (all && dw_1->rowCount() > 0)
        for (const char *c : kScope)
            dw_1->setItem(1, QString::fromLatin1(c), QString());
}

QDate w_cw_qkcs::wf_getwhere()
{
    dw_1->acceptText();
    const QDate today = f_getsysdate().date();
    bool ok = false;
    const int days = em_1->text().trimmed().toInt(&ok);
    return ok && days >= 1 ? today.addDays(days) : today;
}

BoundCondition w_cw_qkcs::wf_getfilter(const QString &as_xmzd, const QString &as_wylxzd, const QString &as_dlzd)
{
    dw_1->acceptText();
    BoundCondition f;
    const QString columns[] = {as_xmzd, as_wylxzd, as_dlzd};
    for (int i = 0; i < 3; ++i) {
        if (columns[i].isEmpty())
            continue;
        const QString value = scopeCode(dw_1, QString::fromLatin1(kScope[i]));
        if (value.isEmpty())
            continue;
        f.sql += (f.sql.isEmpty() ? QString() : QStringLiteral(" and ")) + columns[i] + QStringLiteral(" = ?");
        f.values << value;
    }
    return f;
}

BoundCondition w_cw_qkcs::reportCondition()
{
    dw_1->acceptText();
    BoundCondition w = wf_getfilter(kRoomView + QLatin1String(kScope[0]), kRoomView + QLatin1String(kScope[1]),
                                    kRoomView + QLatin1String(kScope[2]));
    // Due on the cut-off day at any hour, and before it.
    w.sql += (w.sql.isEmpty() ? QString() : QStringLiteral(" and ")) + QStringLiteral("fdd_ysrq < ?");
    w.values << QDateTime(wf_getwhere().addDays(1), QTime(0, 0));
    const BoundCondition projects = oneOf(sqlca().dbms(), kRoomView + QStringLiteral("fds_xmbm"), sqxmCodes(gs_sqxm));
    w.sql += QStringLiteral(" and ") + projects.sql;
    w.values += projects.values;
    return w;
}

void w_cw_qkcs::openReport(const QString &dataObject, const QString &code)
{
    if (!windowProvided(QStringLiteral("w_rept_borw")))
        return;
    const BoundCondition w = reportCondition();
    gstru_cs cs;
    cs.s[1] = QStringLiteral("T");
    cs.s[2] = QStringLiteral("T");
    cs.s[3] = dataObject;
    cs.s[4] = w.sql;
    cs.s[6] = code;
    cs.s[8] = QString();
    cs.s[9] = QStringLiteral("T");
    cs.values = w.values;
    ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(cs), this);
}

VQ_REGISTER_WINDOW(w_cw_qkcs);

} // namespace vq
