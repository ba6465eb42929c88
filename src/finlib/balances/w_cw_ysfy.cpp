#include "finlib/balances/w_cw_ysfy.h"

#include "main/kit/save_question.h"

#include "fun/conditions/receipt_undone.h"
#include "finlib/charges/uo_cwcal.h"
#include "finlib/desk/w_cw_skgl.h"
#include "fun/forms/f_center.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QRegularExpression>

namespace vq {

namespace {

const QString kNoRoomFees = QStringLiteral(
    "fds_fylx = '一次性' and fdb_scbs = 0 and fds_ejfybm <> '001004001' and fds_ejfybm <> '001005001'");

bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// A month as the form's edit gives it: "yyyy-mm", or a date "yyyy-mm-dd" (its first ten characters).
// Calendar months from the start's to the end's, both included.
int monthsFrom(const QDate &start, const QDate &end)
{
    return (end.year() - start.year()) * 12 + end.month() - start.month() + 1;
}

std::optional<QDate> monthTyped(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{1,2})(?:-(\\d{1,2}))?"));
    const QRegularExpressionMatch m = form.match(text.trimmed().left(10));
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.hasCaptured(3) ? m.captured(3).toInt() : 1);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString dayText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

w_cw_ysfy::w_cw_ysfy() : ui::wroot_sheet(QStringLiteral("w_cw_ysfy"), ui::WindowType::Response)
{
    declarePicker(this, "the fees chosen are handed back to the opener");
    setMenuClassName(QString());
    setTitle(QStringLiteral("费用选择"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(2960, 1740);

    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_cw_fycshlr"));
    // One line's form at a time.
    dw_1->setPosition(20, 16, 2890, 596);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2510, 1560, 400, 100);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)..."));
    cb_1->setPosition(2070, 1560, 400, 100);
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_cw_khysjl"));
    dw_2->setPosition(20, 660, 2890, 860);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("添加(&A)"));
    cb_3->setPosition(20, 1560, 400, 100);
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("删除(&D)"));
    cb_4->setPosition(460, 1560, 400, 100);

    for (const char *e : {"ue_enter", "ue_addrow", "ue_getchild", "ue_setcolumn"})
        dw_1->declare(QString::fromLatin1(e));
    dw_1->on(QStringLiteral("enter"), [this] { return dw_1->trigger(QStringLiteral("ue_enter")); });
    dw_1->on(QStringLiteral("ue_enter"), [this] {
        dw_1->pressKey(Qt::Key_Tab);
        return 1;
    });
    dw_1->on(QStringLiteral("ue_addrow"), [this] { ue_addrow(); });
    dw_1->on(QStringLiteral("ue_getchild"), [this] { ue_getchild(); });
    // Posted by the column rules: the focus moves once the key that left the column has been handled.
    dw_1->on(QStringLiteral("ue_setcolumn"), [this](const QVariantList &a) {
        dw_1->setFocus();
        dw_1->setColumn(a.value(0).toString());
    });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return itemChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    // A typed payer stands although it names no account; anything else refused is refused quietly.
    dw_1->on(QStringLiteral("itemerror"), [](const QVariantList &a) { return a.value(1).toString() == u"fds_zhbm" ? 2 : 1; });
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });
    dw_2->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row > 0)
            dw_2->setRow(row);
    });
    dw_2->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row < 1)
            return;
        dw_1->setRedraw(false);
        dw_1->setRow(row);
        dw_1->scrollToRow(row);
        dw_1->trigger(QStringLiteral("ue_getchild"));
        dw_1->setRedraw(true);
    });
    cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    cb_1->on(QStringLiteral("clicked"), [this] { handOver(); });
    cb_3->on(QStringLiteral("clicked"), [this] { dw_1->trigger(QStringLiteral("ue_addrow")); });
    cb_4->on(QStringLiteral("clicked"), [this] {
        // The line left current offers the case's whole list (fetched before its editor is made)
        // and is the one the list marks.
        dw_1->trigger(QStringLiteral("ue_getchild"));
        dw_1->deleteRow(dw_1->getRow());
        const int row = dw_1->getRow();
        if (row >= 1 && dw_2->getRow() != row)
            dw_2->setRow(row);
    });
    on(QStringLiteral("open"), [this] {
        setUp();
        iuo_cw = std::make_unique<finlib::uo_cwcal>();
        f_center(this);
    });
}

w_cw_ysfy::~w_cw_ysfy() = default;

bool w_cw_ysfy::withRoom() const
{
    return igs_cs.s.size() >= 1 && !igs_cs.s.value(1).isEmpty();
}

QString w_cw_ysfy::feeCondition() const
{
    return withRoom() ? QStringLiteral("fdb_scbs = 0") : kNoRoomFees;
}

void w_cw_ysfy::setUp()
{
    const QVariant parm = message().PowerObjectParm;
    if (parm.canConvert<gstru_cs>())
        igs_cs = parm.value<gstru_cs>();
    dw_1->setTransObject(&sqlca());
    dw_2->setTransObject(&sqlca());
    dw_1->dataStore()->shareData(dw_2->dataStore());
    // The list shows every item's name, whatever the form offers.
    dw::DataStore *names = nullptr;
    if (dw_2->dataStore()->getChild(QStringLiteral("fds_ejfybm"), names) == 1 && names) {
        names->setTransObject(&sqlca());
        names->retrieve();
    }
    dw_1->trigger(QStringLiteral("ue_getchild"));
    dw_1->modify(QStringLiteral("t_1.visible=0 t_4.visible=0 t_9.visible=0 fdd_sfrq.visible=0 fds_sjh.visible=0 "
                                "fds_czybm.visible=0 title.text='收款记录'"));
    dw_1->trigger(QStringLiteral("ue_addrow"));
}

void w_cw_ysfy::ue_getchild()
{
    dw::DataStore *child = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_ejfybm"), child) != 1 || !child)
        return;
    child->setTransObject(&sqlca());
    if (withRoom()) {
        gf_setwhere(child, feeCondition(), {});
        // The payer stays the desk's; its list names it.
        dw::DataStore *payers = nullptr;
        if (dw_1->dataStore()->getChild(QStringLiteral("fds_zhbm"), payers) == 1 && payers && payers->rowCount() == 0) {
            payers->setTransObject(&sqlca());
            gf_setwhere(payers, QStringLiteral("fds_zhbm = ?"), {igs_cs.s.value(2)});
        }
        dw_1->modify(QStringLiteral("fds_zhbm.protect=1"));
    } else {
        // The payer is typed.
        dw_1->modify(QStringLiteral("fds_zhbm.dddw.name='' "));
        gf_setwhere(child, feeCondition(), {});
        dw_1->modify(QStringLiteral("fds_zhbm.protect=0"));
    }
}

void w_cw_ysfy::ue_addrow()
{
    const int row = dw_1->insertRow(0);
    if (row < 1)
        return;
    dw_1->setRow(row);
    dw_1->scrollToRow(row);
    dw_2->setRow(dw_1->getRow());
    dw_2->scrollToRow(dw_1->getRow());
    dw::DataStore *ds = dw_1->dataStore();
    // The fees already on other lines, each bound as a value.
    QStringList taken;
    if (ds->rowCount() >= 2)
        for (int r = 1; r <= ds->rowCount(); ++r)
            if (!blank(ds->getItem(r, QStringLiteral("fds_ejfybm"))))
                taken << ds->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed();
    dw::DataStore *child = nullptr;
    if (ds->getChild(QStringLiteral("fds_ejfybm"), child) == 1 && child) {
        if (!taken.isEmpty()) {
            QString condition = QLatin1Char('(') + feeCondition() + QLatin1Char(')');
            QVariantList values;
            for (const QString &code : taken) {
                condition += QStringLiteral(" and fds_ejfybm <> ?");
                values << code;
            }
            gf_setwhere(child, condition, values);
        }
        if (child->rowCount() == 1)
            ds->setItem(row, QStringLiteral("fds_ejfybm"), child->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed());
    }
    const QString number = sqlca()
                               .selectValue(QStringLiteral("select fds_fjh from tb_zl_fczlb where trim(fds_fcbm) = trim(?)"), {igs_cs.s.value(1)})
                               .toString()
                               .trimmed();
    ds->setItem(row, QStringLiteral("fds_fjh"), number);
    if (number.isEmpty())
        ds->setItem(row, QStringLiteral("fds_zhbm"), ds->getItem(1, QStringLiteral("fds_zhbm")));
    else
        ds->setItem(row, QStringLiteral("fds_zhbm"), igs_cs.s.value(2));
}

bool w_cw_ysfy::refuse(const QString &column, const QString &text)
{
    ui::messageBox(gs_ts, text);
    dw_1->setFocus();
    dw_1->setColumn(column);
    return false;
}

int w_cw_ysfy::wf_check()
{
    dw::DataStore *ds = dw_1->dataStore();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        const QString fee = ds->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed();
        const QString kind =
            sqlca().selectValue(QStringLiteral("select fds_fylx from tb_zl_ejfyb where trim(fds_ejfybm) = trim(?)"), {fee}).toString().trimmed();
        if (fee.isEmpty())
            return refuse(QStringLiteral("fds_ejfybm"), QStringLiteral("费用名称不能为空，请检查！"));
        if (ds->isItemNull(r, QStringLiteral("fdn_fkje")) || ds->getItemNumber(r, QStringLiteral("fdn_fkje")).isZero())
            return refuse(QStringLiteral("fdn_fkje"), QStringLiteral("应收金额不能为空，请检查！"));
        if (kind != u"周期类")
            continue;
        for (const auto &[column, empty] : {std::pair{"fdd_ksyf", "开始月份为空，请检查！"}, std::pair{"fdd_jsyf", "结束月份为空，请检查！"}}) {
            const QString c = QString::fromLatin1(column);
            if (ds->isItemNull(r, c))
                return refuse(c, QString::fromUtf8(empty));
            if (!ds->getItemDateTime(r, c).date().isValid())
                return refuse(c, QStringLiteral("月份输入非法，请检查！"));
        }
    }
    return 1;
}

int w_cw_ysfy::itemChanged(int row, const QString &column, const QString &data)
{
    if (column == u"fds_ejfybm")
        return feeChosen(row, data.trimmed());
    if (column == u"fdd_ksyf") {
        if (!monthTyped(data)) {
            ui::messageBox(gs_ts, QStringLiteral("日期输入非法请检查！"));
            return 1;
        }
        return 0;
    }
    if (column == u"fdd_jsyf")
        return endMonthTyped(row, data);
    if (column == u"fds_zhbm") {
        dw::DataStore *ds = dw_1->dataStore();
        for (int r = 1; r <= ds->rowCount(); ++r)
            ds->setItem(r, QStringLiteral("fds_zhbm"), data);
    }
    return 0;
}

// A fee refused at its question is put back in the field (result 2), so the cashier sees the
// line's fee kept and is not asked again on leaving the field.
int w_cw_ysfy::feeChosen(int row, const QString &fee)
{
    Transaction &t = sqlca();
    QVariantList item;
    t.selectInto(QStringLiteral("select fds_fylx, fds_ejfymc from tb_zl_ejfyb where trim(fds_ejfybm) = trim(?)"), {fee}, item);
    const QString kind = item.value(0).toString().trimmed(), name = item.value(1).toString().trimmed();
    if (kind == u"走表类"
        && ui::messageBox(gs_ts, QStringLiteral("录入的金额可对以后发生的") + name + QStringLiteral("进行冲销，要预交吗？"),
                          ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return 2;
    dw::DataStore *ds = dw_1->dataStore();
    if (kind != u"周期类") {
        dw_1->modify(QStringLiteral("fdd_ksyf.protect=1 fdd_jsyf.protect=1 fdd_ksyf.background.color=%1 fdd_jsyf.background.color=%1")
                         .arg(gl_backcolor));
        ds->setItem(row, QStringLiteral("fdn_fkje"), Decimal(0));
        ds->setItem(row, QStringLiteral("fdd_ksyf"), QVariant());
        ds->setItem(row, QStringLiteral("fdd_jsyf"), QVariant());
        return 0;
    }
    const QString room = igs_cs.s.value(1), payer = igs_cs.s.value(2);
    const long long owing =
        t.selectValue(QStringLiteral("select count(*) from v_cw_qkmxb where trim(fds_fcbm) = trim(?) and trim(fds_ejfybm) = trim(?) and fds_zhbm = ? and fdn_sqje > 0"),
                      {room, fee, payer})
            .toLongLong();
    if (owing > 0
        && ui::messageBox(gs_ts, QStringLiteral("该费用有往月欠款，你要进行预交吗？"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return 2;
    dw_1->modify(QStringLiteral("fdd_ksyf.protect=0 fdd_jsyf.protect=0 fdd_ksyf.background.color=16777215 "
                                "fdd_jsyf.background.color=16777215"));
    const std::optional<QDate> start = proposedStart(fee);
    ds->setItem(row, QStringLiteral("fdd_ksyf"), start ? QVariant(QDateTime(*start, QTime(0, 0))) : QVariant());
    // An end month already on the line was priced for the fee it held: the months shown are priced
    // for this one, or, when they no longer run from the start, the end month is asked for again.
    if (!ds->isItemNull(row, QStringLiteral("fdd_jsyf"))) {
        const QDate end = ds->getItemDateTime(row, QStringLiteral("fdd_jsyf")).date();
        const std::optional<int> months = start ? std::optional<int>(monthsFrom(*start, end)) : std::nullopt;
        const std::optional<Decimal> amount = months && *months >= 1 ? periodAmount(fee, months) : std::nullopt;
        if (!amount)
            ds->setItem(row, QStringLiteral("fdd_jsyf"), QVariant());
        ds->setItem(row, QStringLiteral("fdn_fkje"), amount.value_or(Decimal(0)));
    }
    dw_1->post(QStringLiteral("ue_setcolumn"), {QStringLiteral("fdd_ksyf")});
    return 0;
}

int w_cw_ysfy::endMonthTyped(int row, const QString &data)
{
    dw::DataStore *ds = dw_1->dataStore();
    const QVariant ks = ds->getItem(row, QStringLiteral("fdd_ksyf"));
    if (!ks.isNull() && !ks.toDateTime().date().isValid()) {
        ui::messageBox(gs_ts, QStringLiteral("开始日期输入非法请检查！"));
        return 1;
    }
    const std::optional<QDate> end = monthTyped(data);
    const QString fee = ds->getItemString(row, QStringLiteral("fds_ejfybm")).trimmed();
    if (fee.isEmpty()) {
        // No amount can follow from the months: the end month typed is not kept.
        ui::messageBox(gs_ts, QStringLiteral("请先选择预交的费用！"));
        dw_1->post(QStringLiteral("ue_setcolumn"), {QStringLiteral("fds_ejfybm")});
        return 2;
    }
    std::optional<int> months;
    if (!ks.isNull() && end) {
        const QDate start = ks.toDateTime().date();
        months = monthsFrom(start, *end);
        if (*months < 1) {
            ui::messageBox(gs_ts, QStringLiteral("结束月份必须大于开始月份！"));
            return 1;
        }
    }
    if (const std::optional<Decimal> amount = periodAmount(fee, months))
        ds->setItem(row, QStringLiteral("fdn_fkje"), *amount);
    return 0;
}

std::optional<QDate> w_cw_ysfy::proposedStart(const QString &fee) const
{
    Transaction &t = sqlca();
    const QString room = igs_cs.s.value(1), payer = igs_cs.s.value(2);
    const QString project =
        t.selectValue(QStringLiteral("select fds_xmbm from tb_zl_fczlb where trim(fds_fcbm) = trim(?)"), {room}).toString().trimmed();
    const QString month = t.selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {project}).toString().trimmed();
    std::optional<QDate> start;
    const QDate first = QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (first.isValid()) {
        start = first;
        const long long charged =
            t.selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_zhbm = ? and trim(fds_fcbm) = trim(?) and fds_yf = ? and trim(fds_ejfybm) = trim(?)"),
                          {payer, room, month, fee})
                .toLongLong();
        if (charged > 0)
            start = first.addMonths(1);
    }
    // Paid through: the last period of the fee on a valid receipt whose number no refunded or
    // void receipt carries.
    const QVariant last = t.selectValue(
        QStringLiteral("select max(j.fdd_jsrq) from v_cw_skjl j where j.fds_fcbm = ? and j.fds_zhbm = ? and j.fds_ejfybm = ? "
                       "and j.fds_sjzt = '0' and not ")
            + receiptUndoneBySerial(QStringLiteral("j.fds_sklsh"), QStringLiteral("<> '0'")),
        {room, payer, fee});
    if (!last.isNull()) {
        const QDate paid = last.toDateTime().date().addMonths(1);
        if (paid.isValid() && (!start || paid > *start))
            start = paid;
    }
    return start;
}

std::optional<Decimal> w_cw_ysfy::periodAmount(const QString &fee, std::optional<int> months) const
{
    if (!months || !iuo_cw)
        return std::nullopt;
    const QString room = igs_cs.s.value(1), payer = igs_cs.s.value(2);
    // wf_cal rounds by the rule of the item wf_getgs has just remembered.
    const QString expression = iuo_cw->wf_getgs(Decimal(*months), fee, payer, room);
    const Decimal a = iuo_cw->wf_cal(expression, QString(), Decimal(1), room);
    return a * Decimal(*months);
}

void w_cw_ysfy::handOver()
{
    if (dw_1->getRow() < 1)
        return;
    if (dw_1->acceptText() != 1)
        return;
    if (wf_check() != 1)
        return;
    auto *desk = dynamic_cast<w_cw_skgl *>(ui::findOpenWindow(QStringLiteral("w_cw_skgl")));
    if (!desk)
        return;
    dw::DataStore *ds = dw_1->dataStore();
    ui::DwControl *list = desk->dw_6;
    const QString room = igs_cs.s.value(1);
    for (int r = 1; r <= ds->rowCount(); ++r) {
        const int n = list->insertRow(0);
        list->setItem(n, QStringLiteral("fds_fcbm"), room);
        list->setItem(n, QStringLiteral("fds_zhbm"), ds->getItemString(r, QStringLiteral("fds_zhbm")));
        list->setItem(n, QStringLiteral("fds_yf"), QString());
        list->setItem(n, QStringLiteral("fds_ysbm"), QString());
        list->setItem(n, QStringLiteral("fds_zy"), ds->getItemString(r, QStringLiteral("fds_bz")));
        for (const auto &[from, to] : {std::pair{"fdd_ksyf", "fds_ksyf"}, std::pair{"fdd_jsyf", "fds_jsyf"}}) {
            const QString day = dayText(ds->getItem(r, QString::fromLatin1(from)));
            list->setItem(n, QString::fromLatin1(to), day.isEmpty() ? QVariant() : QVariant(day));
        }
        list->setItem(n, QStringLiteral("fds_ejfybm"), ds->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed());
        list->setItem(n, QStringLiteral("bcfkje"), ds->getItem(r, QStringLiteral("fdn_fkje")));
    }
    close();
    const QString sample =
        sqlca().selectValue(QStringLiteral("select fds_yzmc from tb_gy_tdmc where fds_tdbm = '01'")).toString().trimmed();
    const QString window = sample.isEmpty() || sample == u"收据示范" ? QStringLiteral("w_cw_sksj") : QStringLiteral("w_cw_sksj1");
    if (windowProvided(window))
        ui::openWindow(window, QVariant::fromValue<QObject *>(list), desk);
}

VQ_REGISTER_WINDOW(w_cw_ysfy);

} // namespace vq
