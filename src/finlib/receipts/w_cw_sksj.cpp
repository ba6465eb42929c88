#include "finlib/receipts/w_cw_sksj.h"

#include "main/kit/save_question.h"

#include "finlib/receipts/f_getdatawindow.h"
#include "finlib/receipts/f_round_sk.h"
#include "finlib/receipts/receipt_window.h"
#include "finlib/desk/w_cw_skgl.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/conditions/f_setwhere.h"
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

std::optional<Decimal> amount(ui::DwControl *dw, int row, const char *column)
{
    const QString c = QString::fromLatin1(column);
    return dw->isItemNull(row, c) ? std::nullopt : std::optional<Decimal>(dw->getItemNumber(row, c));
}

// A period text of the desk ("yyyy-mm-dd") as that day at 00:00; a text that is no date, 1900-01-01.
QDateTime periodDay(const QString &text)
{
    const QDate d = QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return QDateTime(d.isValid() ? d : QDate(1900, 1, 1), QTime(0, 0));
}

} // namespace

w_cw_sksj::w_cw_sksj() : ui::wroot_sheet(QStringLiteral("w_cw_sksj"), ui::WindowType::Response)
{
    // The desk's collection right, whichever window opened the receipt; the opener reads "确定"
    // after a Yes at the close as after 确定.
    declareSave(this, {.store = [this] { return save(true); }, .right = SaveRight::id(QStringLiteral("02_07_11")),
                       .answer = QStringLiteral("确定")});
    setMenuClassName(QString());
    setTitle(QStringLiteral("收款收据"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(3420, 2140);

    dw_3 = new ui::DwControl(this);
    dw_3->setObjectName(QStringLiteral("dw_3"));
    dw_3->setPosition(2400, 1960, 400, 100);
    dw_3->hide();
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setPosition(30, 1440, 3340, 440);
    dw_2 = new ui::DwControl(gb_1);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setPosition(40, 60, 3260, 360);
    dw_2->setDataObject(QStringLiteral("d_cw_skzd"));
    dw_2->setEnterMovesAsTab(true);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2960, 1940, 400, 100);
    cb_2->setCancelButton(true);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("打印(&P)"));
    cb_3->setPosition(2520, 1940, 400, 100);
    cb_3->setEnabled(false);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
    cb_1->setPosition(2080, 1940, 400, 100);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(30, 20, 3340, 1400);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->hide();
    dw_5 = new ui::DwControl(this);
    dw_5->setObjectName(QStringLiteral("dw_5"));
    dw_5->setDataObject(QStringLiteral("d_wysk_print"));
    dw_5->hide();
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
    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return headerChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    // No item-error handling of its own: a value the header cannot take is told by the control.
    // The on-screen receipt never keeps the focus.
    dw_1->on(QStringLiteral("getfocus"), [this] { setFocus(); });

    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("ue_postopen"), [this] { postOpened(); });
    cb_1->on(QStringLiteral("clicked"), [this] { save(); });
    cb_3->on(QStringLiteral("clicked"), [this] { print(); });
    cb_2->on(QStringLiteral("clicked"), [this] {
        closeWithReturn(cb_1->isEnabled() ? QString() : QStringLiteral("确定"));
    });
    // Closed by the frame too, the opener learns whether a receipt was issued.
    // (At the close itself, not before it, so that the close's question over typing asks first.)
    on(QStringLiteral("close"), [this] { message().StringParm = cb_1->isEnabled() ? QString() : QStringLiteral("确定"); });
}

void w_cw_sksj::beforeOpen()
{
    ui::wroot_sheet::beforeOpen();
    if (m_constructed)
        return;
    m_constructed = true;
    dw_2->trigger(QStringLiteral("constructor"));
}

void w_cw_sksj::opened()
{
    auto *from = qobject_cast<ui::DwControl *>(message().PowerObjectParm.value<QObject *>());
    if (!from || from->rowCount() < 1) {
        close();
        return;
    }
    Transaction &t = sqlca();
    const int rows = from->rowCount();

    // "02" only when every row paid with a positive amount is a metered receivable.
    QString code = QStringLiteral("01");
    if (t.selectValue(QStringLiteral("select fdn_zd2 from tb_gy_xtcsb")).toInt() == 1) {
        for (int r = 1; r <= rows; ++r) {
            const std::optional<Decimal> paid = amount(from, r, "bcfkje");
            if (!paid || *paid <= Decimal(0))
                continue;
            if (from->getItemString(r, QStringLiteral("fds_ysbm")).trimmed().isEmpty()) {
                code = QStringLiteral("01");
                break;
            }
            // A fee item that is not in the catalogue counts as not metered.
            const QString kind = t.selectValue(QStringLiteral("select fds_fylx from tb_zl_ejfyb where fds_ejfybm = ?"),
                                               {from->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed()})
                                     .toString()
                                     .trimmed();
            if (kind != u"走表类") {
                code = QStringLiteral("01");
                break;
            }
            code = QStringLiteral("02");
        }
    }
    dw_1->create(dw::libraryExport(gs_workpath + gs_tdfile, f_getdatawindow(code, QStringLiteral("显示"))));
    is_fds_tdbm = code;
    dw_1->show();
    dw_1->setTransObject(&t);

    // The receipt number: typed, or the current number of the operator's or the department's book.
    QString number;
    if (!takeReceiptNumber(dw_1, dw_2, dw_3, number)) {
        close();
        return;
    }

    // Who and where.
    const ReceiptParty party = receiptParty(from);
    const QString &fcbm = party.fcbm, &zhbm = party.zhbm, &fjh = party.fjh, &xmbm = party.xmbm, &khmc = party.khmc;
    const QDateTime today = f_getsysdate();
    dw_5->setTransObject(&t);

    // One on-screen line and one saved line per paid row, in the rows' order, never merged.
    auto screenLine = [&](const QString &item, const Decimal &paid) {
        const int s = dw_1->insertRow(0);
        dw_1->scrollToRow(s);
        dw_1->setItem(s, QStringLiteral("fds_fjh"), fjh);
        dw_1->setItem(s, QStringLiteral("fds_khmc"), khmc);
        dw_1->setItem(s, QStringLiteral("fdd_sfrq"), today);
        dw_1->setItem(s, QStringLiteral("fds_ejfybm"), item);
        dw_1->setItem(s, QStringLiteral("tb_zl_ejfyb_fds_ejfymc"),
                      t.selectValue(QStringLiteral("select fds_ejfymc from tb_zl_ejfyb where fds_ejfybm = ?"), {item}).toString().trimmed());
        dw_1->setItem(s, QStringLiteral("fdn_mxje"), paid);
        dw_1->setItem(s, QStringLiteral("fds_czybm"), gs_czybm);
        return s;
    };
    m_listedOwed.clear();
    m_lateFees.clear();
    for (int r = 1; r <= rows; ++r) {
        const std::optional<Decimal> paid = amount(from, r, "bcfkje");
        if (!paid || paid->isZero())
            continue;
        const QString item = from->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed();
        const QString ysbm = from->getItemString(r, QStringLiteral("fds_ysbm")).trimmed();
        const QString yf = from->getItemString(r, QStringLiteral("fds_yf")).trimmed();
        const int s = screenLine(item, *paid);
        if (code == u"02") {
            dw_1->setItem(s, QStringLiteral("fds_ksyf"), yf);
            QVariantList due;
            if (t.selectInto(QStringLiteral("select fdn_ysje, fds_cbbm from tb_cw_ysmxb where fds_ysbm = ?"), {ysbm}, due) == 0) {
                dw_1->setItem(s, QStringLiteral("fdn_ysje"), due.value(0));
                QVariantList reading;
                const QString cbbm = due.value(1).toString().trimmed();
                if (!cbbm.isEmpty()
                    && t.selectInto(QStringLiteral("select fdn_syds, fdn_byds from tb_cw_cbjlb where fds_cbbm = ?"), {cbbm}, reading) == 0) {
                    dw_1->setItem(s, QStringLiteral("fdn_qsds"), reading.value(0));
                    dw_1->setItem(s, QStringLiteral("fdn_jsds"), reading.value(1));
                }
            }
        }
        const int l = dw_5->insertRow(0);
        dw_5->scrollToRow(l);
        dw_5->setItem(l, QStringLiteral("fds_ejfybm"), item);
        dw_5->setItem(l, QStringLiteral("fds_ysbm"), ysbm);
        dw_5->setItem(l, QStringLiteral("fds_ysyf"), yf);
        dw_5->setItem(l, QStringLiteral("fds_zy"), from->getItemString(r, QStringLiteral("fds_zy")));
        dw_5->setItem(l, QStringLiteral("fdn_mxje"), *paid);
        const QString lease = from->getItemString(r, QStringLiteral("fds_zlmxbm")).trimmed();
        if (!lease.isEmpty())
            dw_5->setItem(l, QStringLiteral("fds_zlmxbm"), lease);
        // The desk's blank period texts count as no period.
        const QString ks = from->getItemString(r, QStringLiteral("fds_ksyf")).trimmed();
        const QString js = from->getItemString(r, QStringLiteral("fds_jsyf")).trimmed();
        if (!ks.isEmpty() && !js.isEmpty()) {
            dw_5->setItem(l, QStringLiteral("fdd_ksrq"), periodDay(ks));
            dw_5->setItem(l, QStringLiteral("fdd_jsrq"), periodDay(js));
        }
        m_listedOwed << amount(from, r, "fdn_sqje");
    }

    // The late fee the desk hands over as the text of zlj.
    const QString zlj = from->objectProperty(QStringLiteral("zlj"), QStringLiteral("text")).trimmed();
    const std::optional<Decimal> lateFee = Decimal::parse(zlj);
    if (lateFee && *lateFee > Decimal(0)) {
        screenLine(kLateFee, *lateFee);
        const int l = dw_5->insertRow(0);
        dw_5->scrollToRow(l);
        dw_5->setItem(l, QStringLiteral("fds_ejfybm"), kLateFee);
        dw_5->setItem(l, QStringLiteral("fdn_mxje"), *lateFee);
        m_listedOwed << std::nullopt;
        m_lateFees = receiptLateFees(from);
    }

    const QString month = t.selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {xmbm}).toString().trimmed();
    const std::initializer_list<std::pair<const char *, QVariant>> head = {
        {"fds_sjh", number}, {"fds_xmbm", xmbm}, {"fds_fcbm", fcbm}, {"fds_fjh", fjh}, {"fds_zhbm", zhbm}, {"fds_khmc", khmc},
        {"fds_yf", month}, {"fds_sjzt", QStringLiteral("0")}, {"fdd_sfrq", today}, {"fds_czybm", gs_czybm}, {"fds_ywdbm", gs_ywdbm}};
    for (const auto &[column, v] : head)
        dw_2->setItem(1, QString::fromLatin1(column), v);
    // The book's number shows on the receipt as the typed one does.
    if (!number.isEmpty())
        showReceiptNumber(dw_1, number);
    dw_2->setColumn(QStringLiteral("fds_sjh"));
    dw_2->setFocus();
    dw_1->setRedraw(true);

    // Blank lines up to the receipt form's lines, each with a fee code of its own.
    const int lines = int(t.selectValue(QStringLiteral("select fdn_zd1 from tb_gy_xtcsb")).toLongLong());
    int count = int(amount(from, 1, "hs").value_or(Decimal(0)).toLongLong()) + (zlj.isEmpty() ? 0 : 1);
    for (int n = count + 1; n <= lines; ++n) {
        const int s = dw_1->insertRow(0);
        dw_1->setItem(s, QStringLiteral("fds_ejfybm"), QString(n, u' '));
        dw_1->setItem(s, QStringLiteral("fds_czybm"), gs_czybm);
    }
    dw_1->scrollToRow(1);
}

void w_cw_sksj::postOpened()
{
    // The amount settled is the lines' exact sum, whatever the template's totals show.
    Decimal total(0);
    for (int r = 1; r <= dw_5->rowCount(); ++r)
        if (const std::optional<Decimal> a = amount(dw_5, r, "fdn_mxje"))
            total += *a;
    dw_2->setItem(1, QStringLiteral("fdn_ybje"), total);
    dw_2->setItem(1, QStringLiteral("fdn_fkje"), total);
    dw_2->setItem(1, QStringLiteral("fdn_ssje"), f_round_sk(total).value_or(total));
    showReceiptFoot(dw_1, dw_2->getItem(1, QStringLiteral("fdn_ssje")), dw_2->getItem(1, QStringLiteral("fds_jsfs")));
}

int w_cw_sksj::headerChanged(int, const QString &column, const QString &text)
{
    receiptHeaderChanged(dw_1, dw_2, column, text, m_converted);
    if (column == u"fdn_ssje") {
        const std::optional<Decimal> received = Decimal::parse(text.trimmed());
        showReceiptFoot(dw_1, received ? received->toVariant() : QVariant(), dw_2->getItem(1, QStringLiteral("fds_jsfs")));
    } else if (column == u"fds_jsfs") {
        showReceiptFoot(dw_1, dw_2->getItem(1, QStringLiteral("fdn_ssje")), text);
    }
    return 0;
}

bool w_cw_sksj::checkDates() { return receiptDatesValid(dw_2); }

bool w_cw_sksj::wf_check_save() { return receiptHeaderValid(dw_2); }

VQ_REGISTER_WINDOW(w_cw_sksj);

} // namespace vq
