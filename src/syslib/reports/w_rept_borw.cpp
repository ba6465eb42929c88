#include "syslib/reports/w_rept_borw.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "main/kit/f_getbt.h"
#include "main/kit/uo_comctl_datetime.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/WorkProgress.h"
#include "runtime/ui/pfc_dwsrv.h"
#include "runtime/ui/pfc_sort.h"
#include "runtime/ui/w_dw_print_options.h"
#include "syslib/printing/f_printsetup.h"
#include "syslib/printing/m_print.h"

#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace vq {

namespace {

// Cross-tab reports keep their design's edit setting.
bool isCrosstab(const QString &code)
{
    static const QStringList codes = {QStringLiteral("000022"), QStringLiteral("000032"), QStringLiteral("000036"),
                                      QStringLiteral("000080"), QStringLiteral("000082"), QStringLiteral("000004"),
                                      QStringLiteral("000101"), QStringLiteral("000106"), QStringLiteral("000117"),
                                      QStringLiteral("000118")};
    return codes.contains(code);
}

// Cross-tab reports whose header a click does not sort.
bool unsorted(const QString &code)
{
    static const QStringList codes = {QStringLiteral("000022"), QStringLiteral("000032"), QStringLiteral("000036"),
                                      QStringLiteral("000080"), QStringLiteral("000082"), QStringLiteral("000004"),
                                      QStringLiteral("000101"), QStringLiteral("000106"), QStringLiteral("000117")};
    return codes.contains(code);
}

// Cross-tab reports whose title a press does not fit again.
bool fixedTitle(const QString &code)
{
    static const QStringList codes = {QStringLiteral("000022"), QStringLiteral("000032"), QStringLiteral("000082"),
                                      QStringLiteral("000004"), QStringLiteral("000101"), QStringLiteral("000106"),
                                      QStringLiteral("000036")};
    return codes.contains(code);
}

// Reports whose header line carries the print date.
bool headerWithDate(const QString &code)
{
    static const QStringList codes = {QStringLiteral("000103"), QStringLiteral("000075"), QStringLiteral("000077"),
                                      QStringLiteral("000078"), QStringLiteral("000079")};
    return codes.contains(code);
}

// The selector's period and scope, read from its open window; null values without one.
QVariantList selectorArguments(const QString &code)
{
    ui::Window *selector = ui::findOpenWindow(QStringLiteral("w_tjbb"));
    auto month = [selector](const char *name) -> QVariant {
        auto *em = selector ? selector->findChild<ui::EditMask *>(QString::fromLatin1(name)) : nullptr;
        if (!em)
            return QVariant(QMetaType(QMetaType::QString));
        const QString t = em->text();
        return t.left(4) + t.right(2);
    };
    auto date = [selector](const char *name) -> QVariant {
        auto *uo = selector ? selector->findChild<uo_comctl_datetime *>(QString::fromLatin1(name)) : nullptr;
        return uo ? QVariant(uo->iuodatetime.of_getdatetime()) : QVariant(QMetaType(QMetaType::QDateTime));
    };
    if (code == u"000085" || code == u"000087" || code == u"000102" || code == u"000031")
        return {month("em_1"), month("em_2")};
    if (code == u"000103" || code == u"000141")
        return {date("uo_1"), date("uo_2")};
    if (code == u"000119") {
        auto *scope = selector ? selector->findChild<ui::DwControl *>(QStringLiteral("dw_1")) : nullptr;
        const QVariant project = scope && scope->rowCount() >= 1 ? QVariant(scope->getItemString(1, QStringLiteral("fds_xmbm")))
                                                                 : QVariant(QMetaType(QMetaType::QString));
        return {date("uo_1"), date("uo_2"), project};
    }
    return {};
}

// The retrieval arguments a report code takes when no condition is given.
QVariantList codeArguments(const QString &code, const QString &header)
{
    // The header "统计月份： yyyymm 至 yyyymm": the first month from byte 12, the last at its end.
    if (code == u"000027")
        return {text::mid(header, 12, 6), text::right(header, 6)};
    if (code == u"000081")
        return {QString(QLatin1String(""))};
    return selectorArguments(code);
}

} // namespace

QString w_rept_borw::titlePrefix(const QString &code)
{
    return code.isNull() || code == QLatin1String("000017") ? QStringLiteral("\r\n") : QStringLiteral("\r\n\n\n");
}

w_rept_borw::w_rept_borw() : ui::Window(QStringLiteral("w_rept_borw"))
{
    setTitle(QStringLiteral("报表浏览"));
    setSize(4672, 2836);
    im_print = new m_print;
    setMenu(im_print);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new QMenuBar(this);
    m_bar->setNativeMenuBar(false);
    im_print->fillMenuBar(m_bar);
    column->setMenuBar(m_bar);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    im_print->fillToolBar(m_toolBar);
    column->addWidget(m_toolBar);
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("client"));
    column->addWidget(area, 1);

    // A white frame behind the report.
    st_1 = new ui::StaticText(area, QStringLiteral("st_1"));
    st_1->setPosition(23, 32, 4599, 2484);
    st_1->setFrameStyle(QFrame::Box | QFrame::Plain);
    st_1->setAutoFillBackground(true);
    QPalette white = st_1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::white);
    st_1->setPalette(white);
    st_1->setFont(QFont(QStringLiteral("宋体"), 9));
    dw_1 = new uo_datawindow(area, QStringLiteral("dw_1"));
    dw_1->setPosition(64, 76, 4553, 2424);
    dw_1->setFrameShape(QFrame::NoFrame);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->raise();
    ipfc_sort = new ui::pfc_sort(this);
    inv_dw = new ui::pfc_dwsrv(dw_1);
    inv_dw->of_setpreview(true);

    for (const char *e : {"ue_zdxz", "ue_dc", "ue_dyyl", "ue_dysz", "ue_dy", "ue_query", "ue_action_refresh", "ue_save",
                          "ue_title", "ue_dcdbf"})
        declare(QString::fromLatin1(e));
    for (const char *e : {"mouseup", "ue_mousedown", "ue_titlewidth", "ue_key"})
        dw_1->declare(QString::fromLatin1(e));
    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape && !busy())
            close();
    });
    // While the report is read or printed the window takes no other command and stays open.
    on(QStringLiteral("closequery"), [this] { return busy() ? 1 : 0; });
    on(QStringLiteral("ue_action_refresh"), [this] {
        if (!busy())
            reading([this] { retrieveInScope(); });
    });
    const std::pair<const char *, void (w_rept_borw::*)()> commands[] = {
        {"ue_query", &w_rept_borw::ue_query}, {"ue_zdxz", &w_rept_borw::ue_zdxz}, {"ue_save", &w_rept_borw::ue_save},
        {"ue_title", &w_rept_borw::ue_title}, {"ue_dc", &w_rept_borw::ue_dc},     {"ue_dcdbf", &w_rept_borw::ue_dcdbf},
    };
    for (const auto &[name, command] : commands)
        on(QString::fromLatin1(name), [this, command = command] {
            if (!busy())
                (this->*command)();
        });
    on(QStringLiteral("ue_dyyl"), [this] {
        if (!busy())
            ue_dyyl();
    });
    on(QStringLiteral("ue_dysz"), [this] { printThroughOptions(s(6)); });
    on(QStringLiteral("ue_dy"), [this] { printThroughOptions(QStringLiteral("")); });
    // The grid: a header click sorts, the right button goes to the DataWindow service, and a press
    // fits the title once it has been handled (Escape reaches the window's key handling).
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (!unsorted(s(6)))
            ipfc_sort->pfc_clicked_sort(dw_1, a.value(0).toInt(), a.value(1).toInt(), a.value(2).toInt(), a.value(3).toString());
        dw_1->trigger(QStringLiteral("ue_mousedown"), a);
        return 0;
    });
    dw_1->on(QStringLiteral("rbuttondown"), [this](const QVariantList &a) {
        const int x = a.value(0).toInt(), y = a.value(1).toInt();
        const long row = a.value(2).toInt();
        const QString dwo = a.value(3).toString();
        inv_dw->pfc_rbuttondown_suppress(dw_1, x, y, row, dwo);
        inv_dw->pfc_rbuttondown_popupmenu(dw_1, x, y, row, dwo);
        inv_dw->pfc_rbuttondown_preview(dw_1, x, y, row, dwo);
        return 0;
    });
    dw_1->on(QStringLiteral("ue_mousedown"), [this] {
        if (!fixedTitle(s(6)))
            dw_1->post(QStringLiteral("ue_titlewidth"));
    });
    dw_1->on(QStringLiteral("ue_titlewidth"), [this] { titleWidth(); });
    dw_1->on(QStringLiteral("retrievestart"), [this] {
        if (!m_inQuery)
            return 0;
        m_queryRetrieved = true;
        return 1;
    });
}

QString w_rept_borw::condition() const
{
    const QString where = s(4);
    return where.isEmpty() || where == QLatin1String("***") ? QString() : where;
}

long w_rept_borw::number(const QString &what) const
{
    bool ok = false;
    const long n = dw_1->describe(what).trimmed().toLong(&ok);
    return ok ? n : 0;
}

void w_rept_borw::retrieveInScope()
{
    dw_1->retrieve(m_args);
}

void w_rept_borw::opened()
{
    setIcon(QStringLiteral("bmp\\vq2.ico"));
    f_center(this);
    ijg_cs = message().PowerObjectParm.value<gstru_cs>();
    const QString code = s(6);

    dw_1->setDataObject(s(3));
    dw_1->setTransObject(&sqlca());
    m_ownSelect = dw_1->dataStore()->getSQLSelect();
    dw_1->setObjectProperty(QStringLiteral("rept_title"), QStringLiteral("text"), titlePrefix(code) + f_getbt(code));
    if (code == QLatin1String("000118"))
        wf_width();
    if (!isCrosstab(code))
        dw_1->modify(QStringLiteral("datawindow.readonly=yes"));
    dw_1->setRedraw(false);

    ui::MenuItem *edit = im_print->m_edit;
    if (has(1) && s(1) != QLatin1String("T")) {
        edit->item(QStringLiteral("m_zdxz"))->setEnabled(false);
        edit->item(QStringLiteral("m_尺寸保存"))->setEnabled(false);
    } else {
        wf_zd(dw_1, code);
    }
    if (!s(7).isEmpty()) {
        QString header = s(7);
        if (headerWithDate(code))
            header += QStringLiteral("           打印日期：") + f_getsysdate().toString(QStringLiteral("yyyy-MM-dd"));
        dw_1->modify(QStringLiteral("t_bz.text=") + dw::modifyValue(header));
    }
    if (ijg_cs.s.size() > 8) {
        if (!s(8).isEmpty()) {
            dw_1->setFilter(s(8));
            dw_1->filter();
        }
        if (s(9) == QLatin1String("F"))
            edit->item(QStringLiteral("m_cx"))->setEnabled(false);
    }
    // The condition stays on the SELECT, its values bound, for every later retrieval. One that does
    // not fit its values, or that the database refuses, shows no rows rather than more.
    const QString where = condition();
    dw::DataStore *report = dw_1->dataStore();
    if (where.isNull()) {
        m_args = codeArguments(code, s(7));
    } else {
        report->setSelectValues(ijg_cs.values);
        if (bindCondition(where, ijg_cs.values).isNull() || report->setSQLSelect(f_setwhere_sql(m_ownSelect, where)) != 1) {
            report->setSelectValues({});
            report->setSQLSelect(f_setwhere_sql(m_ownSelect, QStringLiteral("1 = 0")));
        }
    }
    reading([this] { retrieveInScope(); });
    if (!code.isNull() && code != QLatin1String("000118"))
        wf_width();
    f_printsetup(dw_1, code, QStringLiteral("报表"));
    dw_1->setRedraw(true);
}

void w_rept_borw::ue_dyyl()
{
    if (dw_1->dataObject().isEmpty())
        return;
    dw_1->setPrintPreview(!dw_1->printPreview());
}

// The print options decide: 1 prints the report once, as its print properties now say, with the
// pages printed of the pages in all shown meanwhile; a print that fails is told.
void w_rept_borw::printThroughOptions(const QString &bbbm)
{
    if (busy())
        return;
    const ui::stru_cw_sksj parm{dw_1, QStringLiteral("报表"), bbbm};
    ui::openWindow(QStringLiteral("w_dw_print_options"), QVariant::fromValue(parm), this);
    const QVariant answer = message().ReturnValue;
    if (!answer.isValid() || answer.toInt() != 1)
        return;
    ui::WorkProgress progress(this);
    ui::PrintProgress pages([&progress](int done, int total) { progress.step(done, total); });
    const ui::PrintFailureToldByCaller toldHere;   // the browser tells every failed print itself
    if (dw_1->print() != 1)
        ui::messageBox(gs_ts, QStringLiteral("打印失败!"), ui::Icon::Exclamation);
}

void w_rept_borw::reading(const std::function<void()> &retrieve)
{
    ui::WorkProgress progress(this);
    // The rows read so far: the SELECT is not run a second time to count them first.
    dw::DataStore *store = dw_1->dataStore();
    if (store)
        store->onRowsRead = [&progress](int rows) { progress.count(rows, QStringLiteral("已读取 %1 行")); };
    retrieve();
    if (store == dw_1->dataStore() && store)
        store->onRowsRead = nullptr;
}

bool w_rept_borw::busy() const
{
    return ui::WorkProgress::busy(this);
}

VQ_REGISTER_WINDOW(w_rept_borw);

} // namespace vq
