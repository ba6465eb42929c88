#include "finlib/receipts/w_cw_sksj1.h"

#include "main/kit/save_question.h"

#include "finlib/receipts/f_getdatawindow.h"
#include "finlib/receipts/f_round_sk.h"
#include "finlib/receipts/receipt_window.h"
#include "fun/amounts/typed_amount.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

const QString kLateFee = QStringLiteral("001005001");
const QString kOther = QStringLiteral("其它");
constexpr int kNoOrder = 99999;

std::optional<Decimal> amount(ui::DwControl *dw, int row, const QString &column)
{
    return dw->isItemNull(row, column) ? std::nullopt : std::optional<Decimal>(dw->getItemNumber(row, column));
}

std::optional<Decimal> amountOf(const QVariant &v) { return v.isNull() ? std::nullopt : Decimal::fromVariant(v); }

// A fee item as the receipt shows it; `found` false when the catalogue has no such item.
struct FeeItem {
    bool found = false;
    int order = 0;   // null read as 0
    QString name, meterName, kind, unit;
    bool metered() const { return kind == u"走表类"; }
};

FeeItem feeItem(const QString &code, bool liveOnly)
{
    FeeItem f;
    QVariantList row;
    const QString sql = QStringLiteral("select fdn_sjpx, fds_ejfymc, fds_cbmc, fds_fylx, fds_dw from tb_zl_ejfyb where fds_ejfybm = ?")
                        + (liveOnly ? QStringLiteral(" and fdb_scbs = 0") : QString());
    if (sqlca().selectInto(sql, {code}, row) != 0)
        return f;
    f.found = true;
    f.order = row.value(0).isNull() ? 0 : row.value(0).toInt();
    f.name = row.value(1).toString().trimmed();
    f.meterName = row.value(2).toString().trimmed();
    f.kind = row.value(3).toString().trimmed();
    f.unit = row.value(4).toString().trimmed();
    return f;
}

// The four readings of a reading record; none when it is missing.
std::optional<QVariantList> readings(const QString &cbbm)
{
    QVariantList row;
    if (cbbm.isEmpty()
        || sqlca().selectInto(QStringLiteral("select fdn_syds, fdn_byds, fdn_gtl, fdn_sjyl from tb_cw_cbjlb where fds_cbbm = ?"), {cbbm}, row) != 0)
        return std::nullopt;
    return row;
}

// A period text ("yyyy-mm-dd") as that day at 00:00; blanks count as no period, a text that is no
// date as 1900-01-01.
std::optional<QDateTime> periodDay(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return QDateTime(d.isValid() ? d : QDate(1900, 1, 1), QTime(0, 0));
}

bool hasColumn(ui::DwControl *dw, const char *column) { return dw->dataStore()->columnNumber(QString::fromLatin1(column)) > 0; }

} // namespace

w_cw_sksj1::w_cw_sksj1() : ui::wroot_sheet(QStringLiteral("w_cw_sksj1"), ui::WindowType::Response)
{
    // The desk's collection right, whichever window opened the receipt; the opener reads "确定"
    // after a Yes at the close as after 确定.
    declareSave(this, {.store = [this] { return save(true); }, .right = SaveRight::id(QStringLiteral("02_07_11")),
                       .answer = QStringLiteral("确定")});
    setMenuClassName(QString());
    setTitle(QStringLiteral("收款收据"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(3250, 2140);

    dw_3 = new ui::DwControl(this);
    dw_3->setObjectName(QStringLiteral("dw_3"));
    dw_3->setPosition(2300, 1960, 400, 100);
    dw_3->hide();
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("收据输入"));
    gb_1->setPosition(30, 1440, 3163, 440);
    dw_2 = new ui::DwControl(gb_1);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setPosition(40, 60, 3080, 360);
    dw_2->setDataObject(QStringLiteral("d_cw_skzd"));
    // Enter moves on as Tab does.
    dw_2->setEnterMovesAsTab(true);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2790, 1940, 400, 100);
    cb_2->setCancelButton(true);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("打印(&P)"));
    cb_3->setPosition(2350, 1940, 400, 100);
    cb_3->setEnabled(false);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
    cb_1->setPosition(1910, 1940, 400, 100);
    dw_5 = new ui::DwControl(this);
    dw_5->setObjectName(QStringLiteral("dw_5"));
    dw_5->setDataObject(QStringLiteral("d_wysk_print"));
    dw_5->hide();
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(30, 20, 3127, 1400);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->hide();
    dw_4 = new ui::DwControl(this);
    dw_4->setObjectName(QStringLiteral("dw_4"));
    dw_4->hide();
    const QFont face(QStringLiteral("宋体"), 9);
    for (QWidget *w : std::initializer_list<QWidget *>{cb_1, cb_2, cb_3, gb_1})
        w->setFont(face);
    setTabOrder(dw_2, cb_1);
    setTabOrder(cb_1, cb_3);
    setTabOrder(cb_3, cb_2);

    dw_2->on(QStringLiteral("constructor"), [this] { constructReceiptHeader(dw_2); });
    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) { return headerChanged(a.value(1).toString(), a.value(2).toString()); });
    // No item-error handling of its own: a value the header cannot take is told by the control.
    // The on-screen receipt never keeps the focus.
    dw_1->on(QStringLiteral("getfocus"), [this] { setFocus(); });

    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("ue_postopen"), [this] { postOpened(); });
    // Whichever way it closes, the opener learns whether a receipt was issued.
    // (At the close itself, not before it, so that the close's question over typing asks first.)
    on(QStringLiteral("close"), [this] { message().StringParm = cb_1->isEnabled() ? QString() : QStringLiteral("确定"); });
    cb_1->on(QStringLiteral("clicked"), [this] { save(); });
    cb_3->on(QStringLiteral("ue_clicked"), [this] { ue_clicked(); });
    cb_3->on(QStringLiteral("clicked"), [this] { print(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
}

void w_cw_sksj1::beforeOpen()
{
    ui::wroot_sheet::beforeOpen();
    if (m_constructed)
        return;
    m_constructed = true;
    dw_2->trigger(QStringLiteral("constructor"));
}

bool w_cw_sksj1::itemised() const { return is_yzmc == u"收据2" || is_yzmc == u"收据3"; }

void w_cw_sksj1::opened()
{
    auto *from = qobject_cast<ui::DwControl *>(message().PowerObjectParm.value<QObject *>());
    if (!from || from->rowCount() < 1) {
        close();
        return;
    }
    Transaction &t = sqlca();
    is_fds_tdbm = QStringLiteral("01");
    dw_1->create(dw::libraryExport(gs_workpath + gs_tdfile, f_getdatawindow(is_fds_tdbm, QStringLiteral("显示"))));
    dw_1->show();
    dw_1->setTransObject(&t);
    is_yzmc = t.selectValue(QStringLiteral("select fds_yzmc from tb_gy_tdmc where fds_tdbm = '01'")).toString().trimmed();
    if (itemised()) {
        setSize(3301, 2140);
        dw_1->setPosition(30, 20, 3100, 1400);
        gb_1->setPosition(30, 1440, 3209, 440);
        ue_open(from);
        return;
    }
    setSize(3250, 2140);
    dw_1->setPosition(30, 20, 3127, 1400);
    gb_1->setPosition(30, 1440, 3163, 440);

    QString number;
    if (!takeReceiptNumber(dw_1, dw_2, dw_3, number)) {
        close();
        return;
    }
    const ReceiptParty p = receiptParty(from);
    const QDateTime today = f_getsysdate();
    dw_5->setTransObject(&t);
    grouped(from, p.fjh, p.khmc, p.lxdh, today);
    showReceipt(number, p, today, {{"fds_bz", dw_1->rowCount() > 0 ? QVariant(dw_1->getItemString(1, QStringLiteral("fds_bz"))) : QVariant(QString())}});
    dw_1->setRedraw(true);
}

void w_cw_sksj1::showReceipt(const QString &number, const ReceiptParty &p, const QDateTime &today,
                             std::initializer_list<std::pair<const char *, QVariant>> more)
{
    const QString month = sqlca().selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {p.xmbm}).toString().trimmed();
    showReceiptNumber(dw_1, number);
    const std::initializer_list<std::pair<const char *, QVariant>> head = {
        {"fds_sjh", number}, {"fds_xmbm", p.xmbm}, {"fds_fcbm", p.fcbm}, {"fds_fjh", p.fjh}, {"fds_zhbm", p.zhbm}, {"fds_khmc", p.khmc},
        {"fds_yf", month}, {"fds_sjzt", QStringLiteral("0")}, {"fdd_sfrq", today}, {"fds_czybm", gs_czybm}, {"fds_ywdbm", gs_ywdbm}};
    for (const auto &[column, v] : head)
        dw_2->setItem(1, QString::fromLatin1(column), v);
    for (const auto &[column, v] : more)
        dw_2->setItem(1, QString::fromLatin1(column), v);
    dw_2->setColumn(QStringLiteral("fds_sjh"));
    dw_2->setFocus();
    dw_1->modify(QStringLiteral("DataWindow.Print.Margin.Left=0 DataWindow.Print.Margin.Top=0"));
    dw_1->setPrintPreview(true);
    dw_1->acceptText();
}

void w_cw_sksj1::grouped(ui::DwControl *from, const QString &fjh, const QString &khmc, const QString &lxdh, const QDateTime &today)
{
    // The form's fixed rows, one per fee name, with the header on every row.
    dw_1->retrieve({QString()});
    const QString remark = dw_1->describe(QStringLiteral("fds_bz.initial"));
    for (int r = 1; r <= dw_1->rowCount(); ++r) {
        dw_1->setItem(r, QStringLiteral("fds_fjh"), fjh);
        dw_1->setItem(r, QStringLiteral("fds_khmc"), khmc);
        dw_1->setItem(r, QStringLiteral("fdd_sfrq"), today);
        dw_1->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
        dw_1->setItem(r, QStringLiteral("fds_lxdh"), lxdh);
        dw_1->setItem(r, QStringLiteral("fds_bz"), remark == u"?" || remark == u"!" ? QString() : remark);
    }
    // The form row of a group name, compared as a value.
    auto rowOf = [this](const QString &name) {
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            if (dw_1->getItemString(r, QStringLiteral("tb_zl_ejfyb_fds_ejfymc")).trimmed() == name)
                return r;
        return 0;
    };
    auto add = [this](int row, const Decimal &paid, int order) {
        const Decimal was = amount(dw_1, row, QStringLiteral("fdn_mxje")).value_or(Decimal(0));
        dw_1->setItem(row, QStringLiteral("fdn_mxje"), was + paid);
        dw_1->setItem(row, QStringLiteral("fdn_sjpx"), order);
    };
    m_listedOwed.clear();
    m_lateFees.clear();
    for (int r = 1; r <= from->rowCount(); ++r) {
        const std::optional<Decimal> paid = amount(from, r, QStringLiteral("bcfkje"));
        if (!paid || paid->isZero())
            continue;
        // An item not in the catalogue, or deleted, goes to "其它" with no readings.
        const FeeItem f = feeItem(from->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed(), true);
        int order = f.order;
        QString group;
        if (!f.found || order == 0) {
            group = kOther;
            order = kNoOrder;
        } else {
            group = f.metered() ? f.meterName : f.name;
        }
        if (const int row = rowOf(group)) {
            add(row, *paid, order);
            if (f.found && f.metered() && order > 0 && order != kNoOrder) {
                const QVariantList read =
                    readings(from->getItemString(r, QStringLiteral("fds_cbbm")).trimmed()).value_or(QVariantList{0, 0, 0, 0});
                const Decimal syds = amountOf(read.value(0)).value_or(Decimal(0)), byds = amountOf(read.value(1)).value_or(Decimal(0));
                const Decimal gtl = amountOf(read.value(2)).value_or(Decimal(0)), sjyl = amountOf(read.value(3)).value_or(Decimal(0));
                const std::optional<Decimal> s0 = amount(dw_1, row, QStringLiteral("tb_cw_cbjlb_fdn_syds"));
                const std::optional<Decimal> b0 = amount(dw_1, row, QStringLiteral("tb_cw_cbjlb_fdn_byds"));
                const std::optional<Decimal> g0 = amount(dw_1, row, QStringLiteral("tb_cw_cbjlb_fdn_gtl"));
                const std::optional<Decimal> j0 = amount(dw_1, row, QStringLiteral("tb_cw_cbjlb_fdn_sjyl"));
                dw_1->setItem(row, QStringLiteral("tb_cw_cbjlb_fdn_syds"), s0 && *s0 < syds ? *s0 : syds);
                dw_1->setItem(row, QStringLiteral("tb_cw_cbjlb_fdn_byds"), b0 && *b0 > byds ? *b0 : byds);
                dw_1->setItem(row, QStringLiteral("tb_cw_cbjlb_fdn_gtl"), g0 ? *g0 + gtl : gtl);
                dw_1->setItem(row, QStringLiteral("tb_cw_cbjlb_fdn_sjyl"), j0 ? *j0 + sjyl : sjyl);
            }
        }
        addLine(from, r, *paid);
    }
    const std::optional<Decimal> lateFee = Decimal::parse(from->objectProperty(QStringLiteral("zlj"), QStringLiteral("text")).trimmed());
    if (lateFee && *lateFee > Decimal(0)) {
        const FeeItem f = feeItem(kLateFee, false);
        const bool other = !f.found || f.order == 0;
        if (const int row = rowOf(other ? kOther : f.name))
            add(row, *lateFee, other ? kNoOrder : f.order);
        addLateFeeLine(*lateFee);
        m_lateFees = receiptLateFees(from);
    }
}

void w_cw_sksj1::addLine(ui::DwControl *from, int r, const Decimal &paid)
{
    const int l = dw_5->insertRow(0);
    dw_5->scrollToRow(l);
    dw_5->setItem(l, QStringLiteral("fds_ejfybm"), from->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed());
    dw_5->setItem(l, QStringLiteral("fds_ysbm"), from->getItemString(r, QStringLiteral("fds_ysbm")).trimmed());
    dw_5->setItem(l, QStringLiteral("fds_ysyf"), from->getItemString(r, QStringLiteral("fds_yf")).trimmed());
    dw_5->setItem(l, QStringLiteral("fds_zy"), from->getItemString(r, QStringLiteral("fds_zy")));
    dw_5->setItem(l, QStringLiteral("fdn_mxje"), paid);
    const QString lease = from->getItemString(r, QStringLiteral("fds_zlmxbm")).trimmed();
    if (!lease.isEmpty())
        dw_5->setItem(l, QStringLiteral("fds_zlmxbm"), lease);
    const std::optional<QDateTime> ks = periodDay(from->getItemString(r, QStringLiteral("fds_ksyf")));
    const std::optional<QDateTime> js = periodDay(from->getItemString(r, QStringLiteral("fds_jsyf")));
    if (ks && js) {
        dw_5->setItem(l, QStringLiteral("fdd_ksrq"), *ks);
        dw_5->setItem(l, QStringLiteral("fdd_jsrq"), *js);
    }
    m_listedOwed << amount(from, r, QStringLiteral("fdn_sqje"));
}

void w_cw_sksj1::addLateFeeLine(const Decimal &fee)
{
    const int l = dw_5->insertRow(0);
    dw_5->scrollToRow(l);
    dw_5->setItem(l, QStringLiteral("fds_ejfybm"), kLateFee);
    dw_5->setItem(l, QStringLiteral("fdn_mxje"), fee);
    m_listedOwed << std::nullopt;
}

Decimal w_cw_sksj1::linesTotal() const
{
    Decimal total(0);
    for (int r = 1; r <= dw_5->rowCount(); ++r)
        if (const std::optional<Decimal> a = amount(dw_5, r, QStringLiteral("fdn_mxje")))
            total += *a;
    return total;
}

void w_cw_sksj1::ue_open(ui::DwControl *ldw_dw)
{
    Transaction &t = sqlca();
    QString number;
    if (!takeReceiptNumber(dw_1, dw_2, dw_3, number)) {
        close();
        return;
    }
    const ReceiptParty p = receiptParty(ldw_dw);
    // The carried balance of the live payer account's customer on the room, from the first of the
    // customer's registrations there: the account and registration the save reads again and
    // carries it on to. An empty one counts 0.
    Decimal carried(0);
    if (is_yzmc == u"收据3") {
        const QVariant jyje = t.selectValue(QStringLiteral("select r.fdn_jyje from tb_zl_rzdjb r where r.fdb_scbs = 0 and r.fds_fcbm = ? and "
                                                           "r.fds_khbm = (select k.fds_khbm from tb_zl_khzhb k where k.fds_zhbm = ? "
                                                           "and k.fdb_scbs = 0) "
                                                           "order by r.fds_djbh"),
                                            {p.fcbm, p.zhbmAsHanded});
        carried = amountOf(jyje).value_or(Decimal(0));
    } else {
        dw_2->setTabOrder(QStringLiteral("fdn_ssje"), 0);
    }
    dw_5->setTransObject(&t);
    ldw_dw->setSort(QStringLiteral("px a,tb_zl_ejfyb_fds_ejfymc a"));
    ldw_dw->sort();
    const QDateTime today = f_getsysdate();
    m_listedOwed.clear();
    m_lateFees.clear();
    auto screenLine = [this](const QString &code, const QString &name, const Decimal &paid, int order, const QString &unit) {
        const int s = dw_1->insertRow(0);
        dw_1->scrollToRow(s);
        dw_1->setItem(s, QStringLiteral("fds_ejfybm"), code);
        dw_1->setItem(s, QStringLiteral("fds_ejfymc"), name);
        dw_1->setItem(s, QStringLiteral("tb_zl_ejfyb_fds_dw"), unit);
        dw_1->setItem(s, QStringLiteral("fdn_mxje"), paid);
        dw_1->setItem(s, QStringLiteral("tb_zl_ejfyb_fdn_sjpx"), order);
        return s;
    };
    for (int r = 1; r <= ldw_dw->rowCount(); ++r) {
        const std::optional<Decimal> paid = amount(ldw_dw, r, QStringLiteral("bcfkje"));
        if (!paid || paid->isZero())
            continue;
        const QString code = ldw_dw->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed();
        // Whatever its deleted mark; an item not in the catalogue shows its code, last in order.
        const FeeItem f = feeItem(code, false);
        const int order = f.order == 0 ? kNoOrder : f.order;
        const QString name = !f.found ? code : f.metered() ? f.meterName : f.name;
        const int s = screenLine(code, name, *paid, order, f.unit);
        if (f.found && f.metered())
            if (const std::optional<QVariantList> read = readings(ldw_dw->getItemString(r, QStringLiteral("fds_cbbm")).trimmed())) {
                dw_1->setItem(s, QStringLiteral("fdn_syds"), read->value(0));
                dw_1->setItem(s, QStringLiteral("fdn_byds"), read->value(1));
                dw_1->setItem(s, QStringLiteral("fdn_gtl"), read->value(2));
                dw_1->setItem(s, QStringLiteral("fdn_sjyl"), read->value(3));
            }
        dw_1->setItem(s, QStringLiteral("tb_cw_skmx_fds_ysyf"), ldw_dw->getItemString(r, QStringLiteral("fds_yf")).trimmed());
        addLine(ldw_dw, r, *paid);
        const int l = dw_5->rowCount();
        if (!dw_5->isItemNull(l, QStringLiteral("fdd_ksrq"))) {
            dw_1->setItem(s, QStringLiteral("tb_cw_skmx_fdd_ksrq"), dw_5->getItemDateTime(l, QStringLiteral("fdd_ksrq")));
            dw_1->setItem(s, QStringLiteral("tb_cw_skmx_fdd_jsrq"), dw_5->getItemDateTime(l, QStringLiteral("fdd_jsrq")));
        }
    }
    const std::optional<Decimal> lateFee = Decimal::parse(ldw_dw->objectProperty(QStringLiteral("zlj"), QStringLiteral("text")).trimmed());
    if (lateFee && *lateFee > Decimal(0)) {
        const FeeItem f = feeItem(kLateFee, false);
        const int s = screenLine(kLateFee, f.found ? f.name : kLateFee, *lateFee, f.order == 0 ? kNoOrder : f.order, QString());
        dw_1->setItem(s, QStringLiteral("fdn_gtl"), 0);
        dw_1->setItem(s, QStringLiteral("fdn_sjyl"), 0);
        addLateFeeLine(*lateFee);
        m_lateFees = receiptLateFees(ldw_dw);
    }
    for (int s = 1; s <= dw_1->rowCount(); ++s) {
        dw_1->setItem(s, QStringLiteral("fds_fjh"), p.fjh);
        dw_1->setItem(s, QStringLiteral("fds_khmc"), p.khmc);
        dw_1->setItem(s, QStringLiteral("fdd_sfrq"), today);
        dw_1->setItem(s, QStringLiteral("fds_czybm"), gs_czybm);
        dw_1->setItem(s, QStringLiteral("fds_lxdh"), p.lxdh);
        dw_1->setItem(s, QStringLiteral("fds_bz"), QString());
    }
    showReceipt(number, p, today, {{"fdn_sywj", QVariant::fromValue(carried)}});

    // What is owed is the lines' exact sum; only the amount to receive is rounded, the rest carried.
    const Decimal owed = linesTotal() + carried;
    const Decimal receive = f_round_sk(owed).value_or(owed);
    const Decimal forward = owed - receive;
    for (int s = 1; s <= dw_1->rowCount(); ++s) {
        dw_1->setItem(s, QStringLiteral("tb_cw_skzd_fdn_ssje"), receive);
        if (is_yzmc == u"收据3") {
            dw_1->setItem(s, QStringLiteral("tb_cw_skzd_fdn_sywj"), carried);
            dw_1->setItem(s, QStringLiteral("tb_cw_skzd_fdn_bywj"), forward);
        }
    }
    dw_2->setItem(1, QStringLiteral("fdn_bywj"), forward);
    // Kept for ue_postopen, which reads the display's amount to receive.
    dw_2->setItem(1, QStringLiteral("fdn_ssje"), receive);
    dw_1->setRedraw(true);
}

void w_cw_sksj1::postOpened()
{
    const Decimal total = linesTotal();
    dw_2->setItem(1, QStringLiteral("fdn_fkje"), total);
    if (itemised()) {
        // The amount to receive as the opening rounded it, in the receipt's currency too.
        const std::optional<Decimal> receive = amount(dw_2, 1, QStringLiteral("fdn_ssje"));
        dw_2->setItem(1, QStringLiteral("fdn_ybje"), receive ? QVariant::fromValue(*receive) : QVariant());
    } else {
        // Any sample that does not itemise starts as "收据1": the total rounded, nothing carried.
        const Decimal receive = f_round_sk(total).value_or(total);
        dw_2->setItem(1, QStringLiteral("fdn_ybje"), total);
        dw_2->setItem(1, QStringLiteral("fdn_ssje"), receive);
        // The form shows the amount to receive as an edit of it would.
        if (hasColumn(dw_1, "tb_cw_skzd_fdn_ssje"))
            for (int s = 1; s <= dw_1->rowCount(); ++s)
                dw_1->setItem(s, QStringLiteral("tb_cw_skzd_fdn_ssje"), receive);
    }
}

int w_cw_sksj1::headerChanged(const QString &column, const QString &text)
{
    if (column == u"fdn_ssje") {
        // What is not received now is carried forward, shown on every line.
        // As stored: what is carried forward is worked from the amount the receipt will hold.
        const Decimal received = typedAtColumn(dw_2->dataStore(), QStringLiteral("fdn_ssje"), text).value_or(Decimal(0));
        const Decimal forward = amount(dw_2, 1, QStringLiteral("fdn_sywj")).value_or(Decimal(0))
                                + amount(dw_2, 1, QStringLiteral("fdn_fkje")).value_or(Decimal(0)) - received;
        dw_2->setItem(1, QStringLiteral("fdn_bywj"), forward);
        if (hasColumn(dw_1, "tb_cw_skzd_fdn_ssje"))
            for (int s = 1; s <= dw_1->rowCount(); ++s) {
                dw_1->setItem(s, QStringLiteral("tb_cw_skzd_fdn_ssje"), received);
                if (hasColumn(dw_1, "tb_cw_skzd_fdn_bywj"))
                    dw_1->setItem(s, QStringLiteral("tb_cw_skzd_fdn_bywj"), forward);
            }
        return 0;
    }
    receiptHeaderChanged(dw_1, dw_2, column, text, m_converted);
    return 0;
}

bool w_cw_sksj1::wf_check_save() { return receiptHeaderValid(dw_2); }

VQ_REGISTER_WINDOW(w_cw_sksj1);

} // namespace vq
