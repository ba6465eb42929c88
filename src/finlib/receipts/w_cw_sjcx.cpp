#include "finlib/receipts/w_cw_sjcx.h"

#include "finlib/receipts/f_getdatawindow.h"
#include "finlib/receipts/receipt_save.h"
#include "finlib/receipts/receipt_window.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/control_right.h"
#include "main/kit/save_question.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Expression.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/pfc_n_cst_resize.h"
#include "runtime/ui/str_result_column.h"

namespace vq {

namespace {

const QString kSample1 = QStringLiteral("收据1");
// The right to correct a listed receipt's number and date.
constexpr char kCorrectionRight[] = "02_09_01";

bool itemised(const QString &sample)
{
    return sample == u"收据2" || sample == u"收据3";
}

QString sampleInUse()
{
    return sqlca().selectValue(QStringLiteral("select fds_yzmc from tb_gy_tdmc where fds_tdbm = ?"), {QStringLiteral("01")}).toString().trimmed();
}

// A receipt number asked for is found typed with its year or without: what the number is stored
// as, or any year's "yyyy-" form of it.
QString receiptNumberTerm(const QString &column, const QString &op, const QString &value)
{
    if (column != u"fds_sjh" || op != u"=" || value.isEmpty())
        return QString();
    const QString yearless = dw::Expression::literal(QStringLiteral("-") + receiptNumber(value));
    return QStringLiteral("trim(fds_sjh) = %1 or (len(trim(fds_sjh)) = len(%2) + 4 and right(trim(fds_sjh), len(%2)) = %2)")
        .arg(dw::Expression::literal(value), yearless);
}

// A control's layout from the template library file, bound to sqlca.
void buildFromTemplate(ui::DwControl *dw, const QString &tdbm, const QString &kind)
{
    QString error;
    dw->create(dw::libraryExport(gs_workpath + gs_tdfile, f_getdatawindow(tdbm, kind)), &error);
    dw->setTransObject(&sqlca());
}

// The whole part of a number on a row, none when the row, the column or its value is missing.
std::optional<long long> wholeNumber(ui::DwControl *dw, int row, const QString &column)
{
    if (!dw->dataStore() || row < 1 || row > dw->rowCount() || dw->dataStore()->columnNumber(column) < 1 || dw->isItemNull(row, column))
        return std::nullopt;
    return dw->getItemNumber(row, column).truncate(0).toLongLong();
}

} // namespace

w_cw_sjcx::w_cw_sjcx() : ui::wroot_sheet(QStringLiteral("w_cw_sjcx"))
{
    setTitle(QStringLiteral("收款收据"));
    setTag(QStringLiteral("收据查询"));
    // The menu's rights are never set here: the corrections' save reads its own, for every operator.
    declareSaveRight(this, SaveRight::idForEveryOperator(QString::fromLatin1(kCorrectionRight)));
    setSize(3090, 2296);
    setFont(QFont(QStringLiteral("宋体"), 9));
    createControls();

    dw_5->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        if (a.value(0).toInt() >= 1)
            showReceipt();
    });
    dw_5->on(QStringLiteral("retrieveend"), [this] { showReceipt(); });
    dw_5->on(QStringLiteral("clicked"), [this](const QVariantList &a) { return listClicked(a.value(2).toInt(), a.value(3).toString()); });
    // The save tells its own failure once it has rolled back.
    dw_5->on(QStringLiteral("dberror"), [] { return 1; });
    // The views never keep the focus.
    dw_1->on(QStringLiteral("getfocus"), [this] { setFocus(); });
    dw_3->on(QStringLiteral("getfocus"), [this] { setFocus(); });

    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("ue_postopen"), [this] { postOpened(); });
    // Corrected numbers and dates not yet saved are asked about before the list is read again.
    on(QStringLiteral("ue_action_refresh"), [this] {
        TypedWork work;
        work.forms = {dw_5};
        work.saver = this;
        if (typedWorkFirst(work))
            f_setwhere(dw_5, QStringLiteral("fds_sjh <> ''"));
    });
    on(QStringLiteral("ue_action_query"), [this] {
        ui::str_result_column parm;
        parm.adw_result = dw_5;
        parm.adw_column = dw_5;
        parm.as_term = receiptNumberTerm;
        ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    });
    auto move = [this](int row) {
        if (row >= 1 && row <= dw_5->rowCount()) {
            dw_5->setRow(row);
            dw_5->scrollToRow(row);
        }
    };
    on(QStringLiteral("ue_move_first"), [move] { move(1); });
    on(QStringLiteral("ue_move_prior"), [this, move] { move(dw_5->getRow() - 1); });
    on(QStringLiteral("ue_move_next"), [this, move] { move(dw_5->getRow() + 1); });
    on(QStringLiteral("ue_move_last"), [this, move] { move(dw_5->rowCount()); });
    on(QStringLiteral("ue_action_save"), [this] { save(); });
    on(QStringLiteral("ue_action_print"), [this] { reprint(); });
}

void w_cw_sjcx::createControls()
{
    dw_4 = new ui::DwControl(this);
    dw_4->setObjectName(QStringLiteral("dw_4"));
    dw_4->setPosition(480, 1488, 82, 92);
    dw_4->setDataObject(QStringLiteral("d_wysk_print"));
    dw_4->hide();
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setPosition(174, 1516, 165, 96);
    dw_2->setDataObject(QStringLiteral("d_cw_skzd"));
    dw_2->hide();
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(73, 784, 2907, 1268);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_3 = new ui::DwControl(this);
    dw_3->setObjectName(QStringLiteral("dw_3"));
    dw_3->setPosition(73, 784, 2907, 1268);
    dw_3->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_3->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The print copy of the reprint stands out of sight: it is printed, never looked at here.
    dw_6 = new ui::DwControl(this);
    dw_6->setObjectName(QStringLiteral("dw_6"));
    dw_6->setPosition(2651, 196, 302, 300);
    dw_6->hide();
    dw_5 = new ui::DwControl(this);
    dw_5->setObjectName(QStringLiteral("dw_5"));
    dw_5->setPosition(73, 136, 2907, 628);
    dw_5->setDataObject(QStringLiteral("d_cw_sjcx"));
    dw_5->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_5->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The list widens with the window and the receipt below takes the rest, so that a larger
    // window shows more of both rather than the same cut-off view.
    auto *resize = new ui::pfc_n_cst_resize(this);
    resize->of_register(dw_5, ui::pfc_n_cst_resize::ScaleRight);
    resize->of_register(dw_1, ui::pfc_n_cst_resize::ScaleRightBottom);
    resize->of_register(dw_3, ui::pfc_n_cst_resize::ScaleRightBottom);
}

void w_cw_sjcx::beforeOpen()
{
    ui::wroot_sheet::beforeOpen();
    if (m_constructed)
        return;
    m_constructed = true;
    construct();
}

// The controls' constructors, in their creation order.
void w_cw_sjcx::construct()
{
    Transaction &t = sqlca();
    dw_4->setTransObject(&t);
    constructReceiptHeader(dw_2);

    buildFromTemplate(dw_1, QStringLiteral("01"), QStringLiteral("显示"));
    const QString sample = sampleInUse();
    if (sample == kSample1) {
        buildFromTemplate(dw_3, QStringLiteral("01"), QStringLiteral("打印"));
        dw_1->retrieve({QString()});
    } else if (itemised(sample)) {
        buildFromTemplate(dw_3, QStringLiteral("01"), QStringLiteral("打印"));
    } else {
        buildFromTemplate(dw_3, QStringLiteral("02"), QStringLiteral("显示"));
        const int lines = int(t.selectValue(QStringLiteral("select fdn_zd1 from tb_gy_xtcsb")).toLongLong());
        if (dw_1->dataStore() && dw_1->dataStore()->columnNumber(QStringLiteral("fds_ejfybm")) > 0)
            for (int n = 1; n <= lines; ++n)
                dw_1->setItem(dw_1->insertRow(0), QStringLiteral("fds_ejfybm"), QString(n, u' '));
    }
    // The views only show: an editable template column would open its editor on them.
    for (ui::DwControl *view : {dw_1, dw_3})
        view->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
    // dw_3 lies under dw_1 until a receipt of metered fees only is shown.
    dw_3->hide();
    dw_5->setTransObject(&t);
}

void w_cw_sjcx::opened()
{
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    auto item = [this](const char *name) { return im_work ? im_work->find(QString::fromLatin1(name)) : nullptr; };
    for (const char *name : {"m_operation_addcopy", "m_operation_modify", "m_operation_add", "m_operation_del", "m_operation_reselectrow"})
        if (ui::MenuItem *i = item(name)) {
            i->setToolbarItemVisible(false);
            i->setVisible(false);
        }
    // The right is looked up for every operator, the super user included; without it the hidden
    // 数据存盘 takes no key either.
    if (bindRight(item("m_operation_save"), QString::fromLatin1(kCorrectionRight), SuperUser::IsRead)) {
        dw_5->setTabOrder(QStringLiteral("fds_sjh"), 10);
        dw_5->setTabOrder(QStringLiteral("fdd_sfrq"), 20);
    }
    if (ui::MenuItem *i = item("m_rept"))
        i->setVisible(false);
    dw_5->setFocus();

    is_yzmc = sampleInUse();
    if (itemised(is_yzmc)) {
        dw_1->setPrintPreview(true);
        dw_1->modify(QStringLiteral("DataWindow.Print.Margin.Left=0 DataWindow.Print.Margin.Top=0"));
    }
    buildFromTemplate(dw_6, QStringLiteral("01"), QStringLiteral("打印"));
    dw_6->modify(QStringLiteral("DataWindow.Print.Preview=Yes"));
}

void w_cw_sjcx::postOpened()
{
    const auto amount = [this](const char *column) -> QVariant {
        const QString c = QString::fromLatin1(column);
        if (!dw_1->dataStore() || dw_1->rowCount() < 1 || dw_1->dataStore()->columnNumber(c) < 1)
            return {};
        return QVariant::fromValue(dw_1->getItemNumber(1, c));
    };
    dw_2->setItem(1, QStringLiteral("fdn_ybje"), amount("ssje"));
    dw_2->setItem(1, QStringLiteral("fdn_fkje"), amount("ysje"));
    dw_2->setItem(1, QStringLiteral("fdn_ssje"), amount("ssje"));
}

// The display routine: the current receipt on the template's display, filled up to the form's lines.
void w_cw_sjcx::showReceipt()
{
    Transaction &t = sqlca();
    const QString sample = sampleInUse();
    const int row = dw_5->getRow();
    const QString serial = row > 0 ? dw_5->getItemString(row, QStringLiteral("fds_sklsh")) : QString();
    if (sample == kSample1) {
        if (row > 0)
            dw_1->retrieve({serial});
        return;
    }
    if (itemised(sample)) {
        if (row > 0)
            f_setwhere(dw_1, QStringLiteral("tb_cw_skzd.fds_sklsh = ?"), {serial});
        return;
    }
    QVariantList p;
    t.selectInto(QStringLiteral("select fdn_zd1, fdn_zd2 from tb_gy_xtcsb"), {}, p);
    const std::optional<Decimal> zd1 = Decimal::fromVariant(p.value(0));
    const int lines = zd1 ? int(zd1->toLongLong()) : 0;
    const bool zd1Known = zd1.has_value();
    const bool ownMetered = Decimal::fromVariant(p.value(1)).value_or(Decimal(0)) == Decimal(1);
    const auto fill = [](ui::DwControl *dw, const QString &key, int from, int to) {
        if (!dw->dataStore() || dw->dataStore()->columnNumber(key) < 1)
            return;
        for (int n = from; n <= to; ++n)
            dw->setItem(dw->insertRow(0), key, QString(n, u' '));
    };
    if (row < 1) {
        dw_1->setRedraw(false);
        dw_1->reset();
        fill(dw_1, QStringLiteral("tb_zl_ejfyb_fds_ejfymc"), 1, lines);
        dw_1->setRedraw(true);
        return;
    }
    ui::DwControl *shown = dw_1;
    if (ownMetered) {
        const long long others =
            Decimal::fromVariant(t.selectValue(QStringLiteral("select count(*) from tb_cw_skmx where fds_sklsh = ? and not exists "
                                                              "(select 1 from tb_zl_ejfyb e where trim(e.fds_ejfybm) = trim(tb_cw_skmx.fds_ejfybm) "
                                                              "and trim(e.fds_fylx) = ?)"),
                                               {serial, QStringLiteral("走表类")}))
                .value_or(Decimal(0))
                .toLongLong();
        dw_1->setRedraw(false);
        dw_3->setRedraw(false);
        if (others == 0) {
            shown = dw_3;
            dw_1->hide();
            dw_3->show();
        } else {
            dw_3->hide();
            dw_1->show();
        }
        dw_1->setRedraw(true);
        dw_3->setRedraw(true);
    }
    shown->setRedraw(false);
    f_setwhere(shown, QStringLiteral("fds_sklsh = ?"), {serial});
    const std::optional<long long> hs = wholeNumber(shown, 1, QStringLiteral("hs"));
    if (shown->rowCount() < 1 || !hs || !zd1Known || *hs >= lines) {
        shown->setRedraw(true);
        return;
    }
    fill(shown, shown == dw_3 ? QStringLiteral("fds_ejfybm") : QStringLiteral("tb_zl_ejfyb_fds_ejfymc"), int(*hs) + 1, lines);
    carryReceiptFoot(shown);
    shown->setRedraw(true);
}

int w_cw_sjcx::listClicked(int row, const QString &object)
{
    if (row > 0 && row != dw_5->getRow()) {
        dw_5->setRow(row);
        dw_5->scrollToRow(row);
    }
    return dw_5->describe(object + QStringLiteral(".TabSequence")) == u"0" ? 1 : 0;
}

bool w_cw_sjcx::wf_check_save()
{
    return receiptHeaderValid(dw_2);
}

VQ_REGISTER_WINDOW(w_cw_sjcx);

} // namespace vq
