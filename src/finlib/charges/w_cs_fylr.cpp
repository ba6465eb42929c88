#include "finlib/charges/w_cs_fylr.h"
#include "finlib/charges/lease_event_link.h"

#include "finlib/common/accounting_month.h"
#include "finlib/meters/meter_shares.h"
#include "finlib/common/receivable_codes.h"
#include "finlib/common/receivable_parents.h"
#include "finlib/charges/uo_fsyf.h"
#include "fun/conditions/conditions.h"
#include "fun/forms/f_center.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/rights/f_power_set.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "finlib/charges/uo_cwcal.h"
#include "main/kit/control_right.h"
#include "main/kit/save_question.h"
#include "main/kit/save_right.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_datawindow.h"
#include "fun/conditions/str_room_range.h"
#include "reclib/common/window_provided.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/pfc_n_cst_resize.h"
#include "syslib/operators/uo_xmxz.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>

namespace vq {

namespace {

const QString kPeriodic = QStringLiteral("周期类");

bool noMonth(const QString &m)
{
    const QString t = m.trimmed();
    return t.isEmpty() || t == QLatin1String("0000-00") || t == QLatin1String("-");
}

// A live prepaid month of a room, account and fee item.
struct PrepaidMonth {
    QString month, code;
    Decimal amount;
};

QString prepaidKey(const QString &room, const QString &account, const QString &item)
{
    return room + QChar(0x1f) + account + QChar(0x1f) + item;
}

// The month "yyyymm" n months after m.
QString monthAfter(const QString &m, int n)
{
    const int months = m.left(4).toInt() * 12 + m.mid(4, 2).toInt() - 1 + n;
    return QStringLiteral("%1%2").arg(months / 12, 4, 10, QLatin1Char('0')).arg(months % 12 + 1, 2, 10, QLatin1Char('0'));
}

// What a generated row holds before it goes into the grid.
struct Receivable {
    QString room, dldh, dy, lc, fh, account, item, link;
    Decimal amount;
    QVariant due;
};

// The new rows of the receivable grid written as a DataStore update writes them (the table's
// columns of the layout, values as held), a few hundred rows to a statement.
bool insertRows(Transaction &t, dw::DataStore *ds, const QList<int> &rows)
{
    static const QStringList columns{QStringLiteral("fds_fcbm"), QStringLiteral("fds_ejfybm"), QStringLiteral("fds_yf"),
                                     QStringLiteral("fdn_ysje"), QStringLiteral("fdd_ysrq"), QStringLiteral("fds_ysbm"),
                                     QStringLiteral("fds_zhbm"), QStringLiteral("fdd_clrq"), QStringLiteral("fds_czybm"),
                                     QStringLiteral("fds_ywdbm"), QStringLiteral("fds_mxbm")};
    constexpr int perStatement = 500;
    QList<int> numbers;
    for (const QString &c : columns)
        numbers << ds->columnNumber(c);
    const QString head = QStringLiteral("insert into tb_cw_ysmxb (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") values ");
    const QString marks = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    auto statement = [&](int n) {
        return head + QStringList(n, marks).join(QLatin1Char(','));
    };
    const QString full = statement(perStatement);
    for (qsizetype from = 0; from < rows.size(); from += perStatement) {
        const int n = int(std::min<qsizetype>(perStatement, rows.size() - from));
        QVariantList values;
        values.reserve(n * columns.size());
        for (int i = 0; i < n; ++i)
            for (int c : std::as_const(numbers))
                values << ds->getItem(rows[from + i], c);
        if (t.execute(n == perStatement ? full : statement(n), values) != 0)
            return false;
    }
    return true;
}

} // namespace

w_cs_fylr::w_cs_fylr() : ui::wroot_sheet(QStringLiteral("w_cs_fylr"))
{
    setTitle(QStringLiteral("费用录入"));
    setTag(QStringLiteral("费用录入"));
    setSize(3840, 2600);
    setFont(QFont(QStringLiteral("宋体"), 9));
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    // The pages take the sheet's height: the readings page's note under 生成 stands below its foot row.
    tab_1->setPosition(9, 8, 3794, 2584);

    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("抄表数据录入"));
    tabpage_1->setPictureName(QStringLiteral("ArrangeTables!"));
    tabpage_2 = new ui::UserObject(tab_1, QStringLiteral("tabpage_2"));
    tabpage_2->setText(QStringLiteral("应收款生成"));
    tabpage_2->setPictureName(QStringLiteral("ApplicationIcon!"));
    tabpage_3 = new ui::UserObject(tab_1, QStringLiteral("tabpage_3"));
    tabpage_3->setText(QStringLiteral("应收款录入"));
    tabpage_3->setPictureName(QStringLiteral("Custom004!"));

    makeReadingsPage();

    // The periodic receivables page.
    st_6 = new ui::StaticText(tabpage_2, QStringLiteral("st_6"), QStringLiteral("数据正在生成，请稍候......"));
    st_6->setPosition(1300, 1000, 1100, 72);
    st_6->setVisible(false);
    st_5 = new ui::StaticText(tabpage_2, QStringLiteral("st_5"));
    st_5->setPosition(1260, 960, 1180, 152);
    st_5->setFrameShape(QFrame::Box);
    st_5->setVisible(false);
    st_5->lower();
    uo_yf = new uo_fsyf(tabpage_2);
    uo_yf->setPosition(980, 48, 626, 84);
    rb_5 = new ui::RadioButton(tabpage_2, QStringLiteral("rb_5"), QStringLiteral("按房间汇总"));
    rb_5->setPosition(1700, 56, 400, 64);
    rb_5->setChecked(true);
    rb_6 = new ui::RadioButton(tabpage_2, QStringLiteral("rb_6"), QStringLiteral("按费用汇总"));
    rb_6->setPosition(2120, 56, 400, 64);
    dw_sk = new uo_datawindow(tabpage_2, QStringLiteral("dw_sk"));
    dw_sk->setPosition(20, 180, 3730, 1700);
    dw_sk->setDataObject(QStringLiteral("d_cw_ysmxb"));
    dw_sk->setReadOnly(true);
    dw_4 = new uo_datawindow(tabpage_2, QStringLiteral("dw_4"));
    dw_4->setPosition(20, 180, 3730, 1700);
    dw_4->setDataObject(QStringLiteral("d_cw_ysmxb_1"));
    dw_4->setReadOnly(true);
    dw_4->setVisible(false);
    gb_3 = new ui::GroupBox(tabpage_2, QStringLiteral("gb_3"), QStringLiteral("生成说明"));
    gb_3->setPosition(20, 1900, 2300, 380);
    st_2 = new ui::StaticText(tabpage_2, QStringLiteral("st_2"), QStringLiteral("1、本窗口只生成周期类收费项目的应收款记录。"));
    st_3 = new ui::StaticText(tabpage_2, QStringLiteral("st_3"),
                              QStringLiteral("2、应收款记录按月结月份生成，每月只有一条，生成之后只能查看，不能再生成。"));
    st_4 = new ui::StaticText(tabpage_2, QStringLiteral("st_4"), QStringLiteral("3、操作员必须每月按时生成，否则系统中不会有应收款记录。"));
    int y = 1980;
    for (ui::StaticText *s : {st_2, st_3, st_4}) {
        s->setPosition(60, y, 2220, 64);
        y += 90;
    }
    cb_11 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_11"), QStringLiteral("生成(&E)"));
    cb_22 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_22"), QStringLiteral("查询(&Q)"));
    cb_3 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_3"), QStringLiteral("保存(&S)"));
    cb_13 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_13"), QStringLiteral("校验"));
    cb_10 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_10"), QStringLiteral("打印(&P)"));
    int x = 2400;
    for (ui::CommandButton *b : {cb_11, cb_3, cb_22, cb_13, cb_10}) {
        b->setPosition(x, b == cb_11 || b == cb_3 || b == cb_22 ? 1940 : 2120, 402, 92);
        x = b == cb_22 ? 2400 : x + 440;
    }
    cb_13->setPosition(2400, 2100, 402, 92);
    cb_10->setPosition(2840, 2100, 402, 92);
    cb_3->setEnabled(false);
    st_10 = noInitialClosingNote(tabpage_2, 2400, 2210);
    // The project picker picks its first project as it is made: the buttons it sets stand by then.
    uo_xm = new uo_xmxz(tabpage_2, [this](const QString &code) { projectChosen(code); });
    uo_xm->setPosition(20, 16, 946, 152);
    uo_yf->em_1->setFixedWidth(uo_xm->ddlb_1->width());

    buildEntryPage();
    // 数据存盘 is hidden for everyone: the readings' and the receivables' saves read their rights.
    declareSaveRight(this, SaveRight::readBySave("02_04_10 for the readings, 02_04_13 for the receivables"));

    // A larger sheet shows more rows: each page's grids take what the window gains (the entry
    // page's two lists half the height each), and what stands at a page's foot keeps its place
    // above the bottom edge, the buttons at the right with the right edge and the generation's
    // notes between them taking the width.
    auto *resize = new ui::pfc_n_cst_resize(this);
    for (QWidget *w : std::initializer_list<QWidget *>{tab_1, dw_1, dw_sk, dw_4})
        resize->of_register(w, ui::pfc_n_cst_resize::ScaleRightBottom);
    resize->of_register(tv_1, ui::pfc_n_cst_resize::ScaleBottom);
    resize->of_register(dw_fw, 0, 0, 100, 50);
    resize->of_register(dw_3, 0, 50, 100, 50);
    for (QWidget *w : std::initializer_list<QWidget *>{cb_7, cbx_1, cb_8, cb_9, cb_6})
        resize->of_register(w, ui::pfc_n_cst_resize::FixedBottom);
    for (QWidget *w : std::initializer_list<QWidget *>{gb_3, st_2, st_3, st_4})
        resize->of_register(w, 0, 100, 100, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{cb_1, st_9, cb_2, cb_5, cb_4, cb_11, cb_3, cb_22, cb_13, cb_10, st_10, cb_12})
        resize->of_register(w, ui::pfc_n_cst_resize::FixedRightBottom);

    tab_1->openTab(tabpage_1);
    tab_1->openTab(tabpage_2);
    tab_1->openTab(tabpage_3);
    tab_1->declare(QStringLiteral("ue_zt"));
    tab_1->on(QStringLiteral("ue_zt"), [this](const QVariantList &a) { ue_zt(a.value(0).toBool()); });
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { selectPage(a.value(1).toInt()); });

    scriptReadingsPage();
    rb_5->on(QStringLiteral("clicked"), [this] { showByRoom(); });
    rb_6->on(QStringLiteral("clicked"), [this] { showByFee(); });
    cb_10->on(QStringLiteral("clicked"), [this] {
        if (!busy())
            (rb_5->isChecked() ? static_cast<ui::DwControl *>(dw_sk) : dw_4)->print();
    });
    cb_13->on(QStringLiteral("clicked"), [this] { check(); });
    cb_11->on(QStringLiteral("clicked"), [this] { generateClicked(); });
    cb_11->declare(QStringLiteral("ue_save"));
    cb_11->on(QStringLiteral("ue_save"), [this] { return ue_save(); });
    cb_22->on(QStringLiteral("clicked"), [this] { queryClicked(); });
    cb_3->on(QStringLiteral("clicked"), [this] {
        if (busy())
            return;
        if (ui::messageBox(gs_ts, QStringLiteral("你确定要保存数据吗？"), ui::Icon::Question, ui::Buttons::YesNo, 2) == 1)
            cb_11->trigger(QStringLiteral("ue_save"));
    });
    dw_sk->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_sk->setRow(a.value(2).toInt());
        return 0;
    });
    dw_sk->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return amountChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_sk->on(QStringLiteral("itemerror"), [] { return 1; });
    // A refused write is told once the save has given up.
    dw_sk->on(QStringLiteral("dberror"), [] { return 1; });
    dw_sk->on(QStringLiteral("retrieveend"), [this] {
        dw_sk->modify(QStringLiteral("fdd_ysrq.width=%1").arg(dw_sk->rowCount() > 18 ? 377 : 457));
        dw_4->setSort(QStringLiteral("fds_ejfybm a"));
        dw_4->sort();
    });

    for (const char *e : {"ue_action_new", "ue_action_query", "ue_action_del", "ue_action_openedit"})
        on(QString::fromLatin1(e), [this, e] {
            if (!busy() && idw_tab)
                idw_tab->trigger(QString::fromLatin1(e));
        });
    replace(QStringLiteral("closequery"), [this] { return closeQuery(); });

    on(QStringLiteral("open"), [this] {
        // The page the sheet comes up on was chosen before it had its menu: its menu state and the
        // menu rights are applied now, not at the first change of page.
        m_module = gs_mk_id;
        ue_zt(idw_tab == dw_fw);
        if (gs_czybm != SuperUserCode)
            wf_power_cb();
        fillMeters();
        iuo_cw = std::make_unique<finlib::uo_cwcal>();
        ib_open = true;
        post(QStringLiteral("ue_postopen"));
        f_center(this);
    });
    on(QStringLiteral("ue_postopen"), [this] {
        if (!im_work)
            return;
        for (const char *n : {"m_operation_save", "m_operation_reselectrow", "m_operation_addcopy", "m_operation_refrash",
                              "m_operation_print"})
            if (ui::MenuItem *i = im_work->find(QString::fromLatin1(n))) {
                i->setVisible(false);
                i->setToolbarItemVisible(false);
            }
        if (ui::MenuItem *i = im_work->find(QStringLiteral("m_sp1")))
            i->setVisible(false);
    });
    selectPage(1);
}

w_cs_fylr::~w_cs_fylr() = default;

void w_cs_fylr::wf_power_cb()
{
    const std::pair<const char *, QWidget *> buttons[] = {
        {"02_04_18", cb_6}, {kEffectiveRight, cb_4}, {"02_04_09", cb_1}, {kReadingsSaveRight, cb_5}, {"02_04_11", cb_2},
        {"02_04_20", cb_7}, {"02_04_21", cb_9},
        {"02_04_12", cb_11}, {kReceivablesSaveRight, cb_3}, {"02_04_14", cb_22}, {"02_04_19", cb_12}};
    for (const auto &[right, button] : buttons)
        bindRight(button, QString::fromLatin1(right));
}

void w_cs_fylr::selectPage(int index)
{
    if (index == 1) {
        idw_tab = dw_1;
        if (dw_1->property("tag").toString().isEmpty()) {
            dw_1->setProperty("tag", QStringLiteral("1"));
            dw_1->setTransObject(&sqlca());
        }
        ue_zt(false);
    } else if (index == 2) {
        idw_tab = dw_sk;
        if (dw_sk->property("tag").toString().isEmpty()) {
            dw_sk->setProperty("tag", QStringLiteral("1"));
            // The fee-item view shows the same names through drop-downs of its own.
            for (ui::DwControl *grid : {static_cast<ui::DwControl *>(dw_sk), static_cast<ui::DwControl *>(dw_4)})
                for (const char *column : {"fds_fcbm", "fds_ejfybm", "fds_zhbm"}) {
                    dw::DataStore *child = nullptr;
                    if (grid->dataStore()->getChild(QString::fromLatin1(column), child) == 1 && child) {
                        child->setTransObject(&sqlca());
                        child->retrieve();
                    }
                }
            dw_sk->setTransObject(&sqlca());
            dw_4->setTransObject(&sqlca());
            dw_sk->dataStore()->shareData(dw_4->dataStore());
        }
        ue_zt(false);
    } else if (index == 3) {
        idw_tab = dw_fw;
        if (dw_fw->property("tag").toString().isEmpty()) {
            dw_fw->setProperty("tag", QStringLiteral("1"));
            dw_fw->setTransObject(&sqlca());
            dw_3->setTransObject(&sqlca());
        }
        ue_zt(true);
    }
}

void w_cs_fylr::ue_zt(bool ab_zt)
{
    if (!im_work)
        return;
    for (const char *n : {"m_operation_modify", "m_operation_add", "m_operation_del"})
        if (ui::MenuItem *i = im_work->find(QString::fromLatin1(n))) {
            i->setVisible(ab_zt);
            i->setToolbarItemVisible(ab_zt);
        }
    if (gs_czybm != SuperUserCode)
        f_power_set(im_work, m_module);
}

int w_cs_fylr::closeQuery()
{
    if (busy())
        return 1;
    // One question for every page holding unsaved rows; Yes saves each of them.
    const bool readings = dw_1->dataStore()->modifiedCount() != 0;
    const bool receivables = dw_sk->dataStore()->modifiedCount() != 0;
    if (readings || receivables) {
        const int answer =
            ui::messageBox(gs_ts, QStringLiteral("数据已更改,是否存盘?"), ui::Icon::Question, ui::Buttons::YesNoCancel);
        if (answer == 3)
            return 1;
        if (answer == 1 && ((readings && saveReadings() != 1) || (receivables && ue_save() != 1)))
            return 1;
    }
    return 0;
}

QString w_cs_fylr::month() const
{
    const QString m = uo_yf->is_rq.trimmed();
    return m.left(4) + m.right(2);
}

ui::StaticText *w_cs_fylr::noInitialClosingNote(QWidget *page, int x, int y)
{
    // Said where the greyed "生成" is, also for the project the sheet opens with, which no box tells.
    auto *note = new ui::StaticText(page, page == tabpage_1 ? QStringLiteral("st_9") : QStringLiteral("st_10"),
                                    QStringLiteral("该项目尚未初始月结"));
    // As wide as the text needs, so a narrower sheet keeps it in view.
    note->setPosition(x, y, 700, 60);
    note->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
    note->setVisible(false);
    return note;
}

QString w_cs_fylr::accountingMonth(const QString &as_xmbm)
{
    const QString stored =
        sqlca().selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {as_xmbm}).toString().trimmed();
    const QString text = stored.left(4) + QLatin1Char('-') + stored.right(2);
    return noMonth(text) || stored == QLatin1String("000000") || stored.size() != 6 ? QString() : text;
}

void w_cs_fylr::projectChosen(const QString &as_xmbm)
{
    const QString text = accountingMonth(as_xmbm);
    st_10->setVisible(text.isEmpty());
    if (text.isEmpty()) {
        cb_11->setEnabled(false);
        cb_3->setEnabled(false);
        if (ib_open)
            ui::messageBox(gs_ts, QStringLiteral("该管理区域尚未进行‘初始月结’"));
        return;
    }
    cb_11->setEnabled(true);
    cb_22->setEnabled(true);
    uo_yf->setMonth(text);
}

void w_cs_fylr::showByRoom()
{
    dw_sk->setVisible(true);
    dw_4->setVisible(false);
    dw_sk->setSort(QStringLiteral("dldh a,dy a,lc a,fh a"));
    dw_sk->sort();
}

void w_cs_fylr::showByFee()
{
    dw_4->setSort(QStringLiteral("fds_ejfybm a,dldh a,dy a,lc a,fh a"));
    dw_4->sort();
    dw_sk->setVisible(false);
    dw_4->setVisible(true);
}

int w_cs_fylr::amountChanged(int row, const QString &column, const QString &data)
{
    if (row < 1 || column != QLatin1String("fdn_ysje"))
        return 0;
    const std::optional<Decimal> amount = Decimal::parse(data.trimmed());
    if (!amount || *amount <= Decimal(0)) {
        ui::messageBox(gs_ts, QStringLiteral("金额必须大于零!"));
        return 1;
    }
    const QString link = dw_sk->dataStore()->getItemString(row, QStringLiteral("fds_mxbm")).trimmed();
    if (link.isEmpty())
        return 0;
    const QVariant prepaid = sqlca().selectValue(QStringLiteral("select fdn_ysje from tb_cw_ysjlb where fds_mxbm = ?"), {link});
    const std::optional<Decimal> p = Decimal::fromVariant(prepaid);
    if (p && *amount > p->round(2)) {
        ui::messageBox(gs_ts, QStringLiteral("金额不能大于预收金额") + p->toString(2));
        return 1;
    }
    return 0;
}

void w_cs_fylr::check()
{
    if (busy())
        return;
    dw_sk->acceptText();
    dw::DataStore *ds = dw_sk->dataStore();
    if (ds->rowCount() < 1)
        return;
    const QString m = month();
    QStringList links;
    {
        auto c = sqlca().open(QStringLiteral("select fds_mxbm from tb_cw_ysjlb where fds_yjyf = ? and fds_fcbm in "
                                             "(select fds_fcbm from v_tb_zl_fczlb where fds_xmmc = ?)"),
                              {m, uo_xm->ddlb_1->currentText()});
        while (c->fetch() == 0)
            links << c->value(0).toString().trimmed();
    }
    for (const QString &link : links) {
        bool found = false;
        for (int r = 1; r <= ds->rowCount() && !found; ++r)
            found = ds->getItemString(r, QStringLiteral("fds_mxbm")).trimmed() == link;
        if (found)
            continue;
        QVariantList rec;
        sqlca().selectInto(QStringLiteral("select p.fds_fcbm, p.fdn_ysje, p.fds_zhbm, f.fds_fjh, k.fds_khmc from tb_cw_ysjlb p "
                                          "left join tb_zl_fczlb f on f.fds_fcbm = p.fds_fcbm "
                                          "left join v_zl_khzhb k on k.fds_zhbm = p.fds_zhbm where p.fds_mxbm = ?"),
                           {link}, rec);
        const Decimal amount = Decimal::fromVariant(rec.value(1)).value_or(Decimal(0));
        ui::messageBox(gs_ts, rec.value(3).toString().trimmed() + QStringLiteral("  ") + rec.value(4).toString().trimmed()
                                  + QStringLiteral("  ") + amount.toString(2));
    }
}

void w_cs_fylr::generateClicked()
{
    if (busy())
        return;
    const QString project = uo_xm->is_fds_xmbm;
    if (project.trimmed().isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择项目...!"));
        uo_xm->setFocus();
        return;
    }
    uo_xm->trigger(QStringLiteral("ue_editchanged"), {project});
    if (!cb_11->isEnabled())
        return;
    if (noMonth(uo_yf->is_rq)) {
        ui::messageBox(gs_ts, QStringLiteral("请选择月份"));
        return;
    }
    if (!windowProvided(QStringLiteral("w_zl_lrfw")))
        return;
    message().StringParm.clear();
    message().PowerObjectParm = QVariant();
    ui::openWindow(QStringLiteral("w_zl_lrfw"), QStringLiteral("抄表生成") + project, this);
    if (message().StringParm == QLatin1String("gg") || !message().PowerObjectParm.canConvert<str_room_range>())
        return;
    generate(message().PowerObjectParm.value<str_room_range>());
}

void w_cs_fylr::failRun()
{
    dw_sk->dataStore()->reset();
    cb_3->setEnabled(false);
    dw_sk->setReadOnly(true);
    ui::messageBox(gs_ts, QStringLiteral("应收款生成失败，请重新生成！"));
}

void w_cs_fylr::generate(const str_room_range &rooms)
{
    m_busy = true;
    const QString m = month();
    const int year = m.left(4).toInt(), mm = m.right(2).toInt();
    const QString project = uo_xm->is_fds_xmbm.trimmed();
    m_generatedProject = project;
    dw::DataStore *ds = dw_sk->dataStore();
    st_5->setVisible(true);
    st_6->setVisible(true);
    ds->reset();
    dw_sk->setRedraw(false);
    auto done = qScopeGuard([this] {
        st_5->setVisible(false);
        st_6->setVisible(false);
        dw_sk->setRedraw(true);
        m_busy = false;
    });
    Transaction &t = sqlca();
    QList<Receivable> out;
    bool uncomputable = false;

    // The fee items due: assigned with a payer, not yet billed this month under any account, with no
    // standard or a periodic standard the cycle makes due; each with its prepayment of the month.
    // What the rows are tested against is read once for the range, not once a row: the range's
    // first live prepayment record of the month by link code for each room, account and item, the
    // range's rooms and items billed this month, the periodic fee items.
    const BoundCondition inRange = roomRangeCondition(rooms, sqlca().dbms(), QStringLiteral("a.fds_fcbm"));
    const BoundCondition ofRange = roomRangeCondition(rooms, sqlca().dbms(), QStringLiteral("fds_fcbm"));
    const QString due = QStringLiteral("b.fdn_sfkqy + (%1 / b.fdn_sfzq) * b.fdn_sfzq").arg(mm);
    const QString first =
        QStringLiteral(
            "select a.fds_fcbm, a.fds_fybzbm, a.fds_zhbm, a.fds_ejfybm, v.fds_dldh, v.dy, v.lc, v.fh, a.fdn_je, b.fdn_sfzq, "
            "p.fdn_ysje, p.fds_mxbm "
            "from tb_zl_fcfyb a join v_tb_zl_fczlb v on trim(v.fds_fcbm) = trim(a.fds_fcbm) "
            "left join tb_zl_fybzb b on trim(b.fds_fybzbm) = trim(a.fds_fybzbm) "
            "left join (select fds_fcbm, fds_zhbm, fds_ejfybm, min(fds_mxbm) as fds_mxbm from tb_cw_ysjlb "
            "where fds_yjyf = ? and fdb_scbs = 0 and %1 group by fds_fcbm, fds_zhbm, fds_ejfybm) pf "
            "on pf.fds_fcbm = a.fds_fcbm and pf.fds_zhbm = a.fds_zhbm and pf.fds_ejfybm = a.fds_ejfybm "
            "left join tb_cw_ysjlb p on p.fds_mxbm = pf.fds_mxbm "
            "where a.fds_zhbm is not null and trim(a.fds_zhbm) <> '' and %2 "
            // A null item is never billed; the billed pairs hold no null.
            "and (a.fds_ejfybm is null or (a.fds_fcbm, a.fds_ejfybm) not in (select fds_fcbm, fds_ejfybm from tb_cw_ysmxb "
            "where fds_yf = ? and fds_fcbm is not null and fds_ejfybm is not null and %1)) "
            "and (a.fds_fybzbm is null or trim(a.fds_fybzbm) = '' or (b.fds_fybzbm is not null "
            "and b.fdn_sfzq > 0 and b.fdn_sfkqy is not null "
            "and b.fds_ejfybm in (select fds_ejfybm from tb_zl_ejfyb where fds_fylx = ?) "
            "and case when %3 > 12 then %3 - 12 else %3 end = %4)) "
            "order by v.fds_dldh, v.dy, v.lc, v.fh, a.fds_ejfybm")
            .arg(ofRange.sql, inRange.sql, due)
            .arg(mm);
    QVariantList args{m};
    args += ofRange.values;
    args += inRange.values;
    args << m;
    args += ofRange.values;
    args << kPeriodic;
    // The live prepaid months of the range over the longest cycle (a year) from the month on, read
    // once for the run: a cycle of several months is billed from all of its months.
    QHash<QString, QList<PrepaidMonth>> held;
    {
        QVariantList heldArgs{m, monthAfter(m, 11)};
        heldArgs += ofRange.values;
        auto c = t.open(QStringLiteral("select fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fds_mxbm from tb_cw_ysjlb "
                                       "where fdb_scbs = 0 and fds_yjyf >= ? and fds_yjyf <= ? and %1")
                            .arg(ofRange.sql),
                        heldArgs);
        int rc;
        while ((rc = c->fetch()) == 0)
            held[prepaidKey(c->value(0).toString().trimmed(), c->value(1).toString().trimmed(), c->value(2).toString().trimmed())]
                .append({c->value(3).toString().trimmed(), c->value(5).toString().trimmed(),
                         Decimal::fromVariant(c->value(4)).value_or(Decimal(0))});
        if (rc < 0) {
            failRun();
            return;
        }
    }
    {
        iuo_cw->ib_quiet = true;
        // Standards, fee items, formula variables and parameters are read once for the run.
        iuo_cw->beginRun();
        iuo_cw->runRooms(ofRange.sql, ofRange.values);
        auto loud = qScopeGuard([this] {
            iuo_cw->ib_quiet = false;
            iuo_cw->endRun();
        });
        auto c = t.open(first, args);
        int rc;
        while ((rc = c->fetch()) == 0) {
            Receivable r{c->value(0).toString().trimmed(), c->value(4).toString(), c->value(5).toString(),
                         c->value(6).toString(), c->value(7).toString(), c->value(2).toString().trimmed(),
                         c->value(3).toString().trimmed(), c->value(11).toString().trimmed(), Decimal(0), QVariant()};
            const QString standard = c->value(1).toString().trimmed();
            const std::optional<Decimal> fixed = Decimal::fromVariant(c->value(8));
            const Decimal prepaid = Decimal::fromVariant(c->value(10)).value_or(Decimal(0));
            const int cycle = standard.isEmpty() ? 1 : Decimal::fromVariant(c->value(9)).value_or(Decimal(0)).round(0).toString(0).toInt();
            // A cycle of several months takes what any of its months prepaid and bills the months
            // left at the rate, linked to the latest prepaid month: nothing prepaid is billed again
            // and nothing left unpaid is lost, whichever months were prepaid.
            Decimal cyclePrepaid(0);
            int covered = 0;
            if (cycle > 1) {
                const QString last = monthAfter(m, cycle - 1);
                QSet<QString> months;
                QString code;
                for (const PrepaidMonth &p : held.value(prepaidKey(r.room, r.account, r.item)))
                    if (p.month >= m && p.month <= last) {
                        cyclePrepaid += p.amount;
                        months.insert(p.month);
                        code = std::max(code, p.code);
                    }
                covered = int(months.size());
                if (covered > 0)
                    r.link = code;
            }
            std::optional<Decimal> amount;
            if (cycle > 1 && covered >= cycle) {
                amount = cyclePrepaid;
            } else if (prepaid.isZero() || cycle > 1) {
                amount = fixed;
                if (fixed && fixed->isZero()) {
                    // The standard is the one the selection read from the room's fee row.
                    const QString charge = iuo_cw->wf_getgs(standard, r.item, r.account, r.room);
                    amount = iuo_cw->wf_cal(charge, QString(), Decimal(1), r.room + QStringLiteral("&&") + m);
                    if (iuo_cw->ib_failed) {
                        uncomputable = true;
                        continue;
                    }
                }
                if (amount)
                    amount = iuo_cw->roundByItem(r.item, *amount * Decimal(cycle - covered));
                if (covered > 0)
                    amount = cyclePrepaid + amount.value_or(Decimal(0));
            } else {
                amount = prepaid;
            }
            if (!amount || amount->isZero())
                continue;
            r.amount = *amount;
            const QDateTime d = iuo_cw->uf_getjkrq(standard, year, mm);
            r.due = d.isValid() ? QVariant(d) : QVariant();
            out.append(r);
        }
        if (rc < 0) {
            failRun();
            return;
        }
    }

    // Prepayments of the month whose fee item no room of the project carries with a payer, not yet
    // taken up: neither billed for their room, item and month nor linked from a receivable.
    const BoundCondition offsetRange = roomRangeCondition(rooms, sqlca().dbms(), QStringLiteral("p.fds_fcbm"));
    const QString second = QStringLiteral(
        "select p.fds_ejfybm, p.fdn_ysje, p.fds_mxbm, p.fds_fcbm, p.fds_zhbm, v.fds_dldh, v.dy, v.lc, v.fh "
        "from tb_cw_ysjlb p join tb_zl_ejfyb e on e.fds_ejfybm = p.fds_ejfybm "
        "left join v_tb_zl_fczlb v on v.fds_fcbm = p.fds_fcbm "
        "where p.fds_yjyf = ? and p.fdd_clrq is null and e.fds_fylx = ? and p.fdb_scbs = 0 and %1 "
        "and not exists (select 1 from tb_zl_fcfyb a where a.fds_ejfybm = p.fds_ejfybm and a.fds_zhbm is not null "
        "and trim(a.fds_zhbm) <> '' and substr(a.fds_fcbm, 1, 6) = ?) "
        "and not exists (select 1 from tb_cw_ysmxb y where y.fds_fcbm = p.fds_fcbm and y.fds_ejfybm = p.fds_ejfybm "
        "and y.fds_yf = ?) "
        "and not exists (select 1 from tb_cw_ysmxb y where y.fds_mxbm = p.fds_mxbm)").arg(offsetRange.sql);
    QVariantList args2{m, kPeriodic};
    args2 += offsetRange.values;
    args2 << project << m;
    {
        auto c = t.open(second, args2);
        int rc;
        const QDateTime fifteenth(QDate(year, mm, 15), QTime(0, 0));
        while ((rc = c->fetch()) == 0) {
            Receivable r{c->value(3).toString().trimmed(), c->value(5).toString(), c->value(6).toString(),
                         c->value(7).toString(), c->value(8).toString(), c->value(4).toString().trimmed(),
                         c->value(0).toString().trimmed(), c->value(2).toString().trimmed(),
                         Decimal::fromVariant(c->value(1)).value_or(Decimal(0)), fifteenth};
            out.append(r);
        }
        if (rc < 0) {
            failRun();
            return;
        }
    }

    int col[12];
    {
        const char *names[] = {"fds_fcbm", "dldh", "dy", "lc", "fh", "fds_zhbm", "fds_ejfybm", "fds_yf", "fdn_ysje", "fds_mxbm",
                               "fdd_ysrq", "fdd_clrq"};
        for (int i = 0; i < 12; ++i)
            col[i] = ds->columnNumber(QString::fromLatin1(names[i]));
    }
    const QVariant monthValue(m);
    for (const Receivable &r : out) {
        const int row = ds->insertRow(0);
        ds->setItem(row, col[0], r.room);
        ds->setItem(row, col[1], r.dldh);
        ds->setItem(row, col[2], r.dy);
        ds->setItem(row, col[3], r.lc);
        ds->setItem(row, col[4], r.fh);
        ds->setItem(row, col[5], r.account);
        ds->setItem(row, col[6], r.item);
        ds->setItem(row, col[7], monthValue);
        ds->setItem(row, col[8], r.amount.toVariant());
        ds->setItem(row, col[9], r.link);
        ds->setItem(row, col[10], r.due);
        ds->setItem(row, col[11], r.due);
    }
    dw_sk->acceptText();
    done.dismiss();
    st_5->setVisible(false);
    st_6->setVisible(false);
    dw_sk->setRedraw(true);
    m_busy = false;
    if (uncomputable)
        ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("计算费用失败!"));
    if (ds->rowCount() > 0) {
        dw_sk->setFocus();
        cb_3->setEnabled(true);
        dw_sk->setReadOnly(false);
        (rb_5->isChecked() ? rb_5 : rb_6)->trigger(QStringLiteral("clicked"));
        return;
    }
    ui::messageBox(gs_ts, QStringLiteral("本月没有应收款生成，请检查资料录入是否正确！"));
    cb_3->setEnabled(false);
    ds->reset();
}

void w_cs_fylr::queryClicked()
{
    if (busy())
        return;
    if (!windowProvided(QStringLiteral("w_zl_lrfw")))
        return;
    message().StringParm.clear();
    message().PowerObjectParm = QVariant();
    ui::openWindow(QStringLiteral("w_zl_lrfw"), QStringLiteral("应收款查询") + uo_xm->is_fds_xmbm, this);
    if (message().StringParm == QLatin1String("gg") || !message().PowerObjectParm.canConvert<str_room_range>())
        return;
    query(message().PowerObjectParm.value<str_room_range>());
}

void w_cs_fylr::query(const str_room_range &rooms)
{
    dw_sk->setRedraw(false);
    const BoundCondition inRange = roomRangeCondition(rooms, sqlca().dbms());
    QVariantList args{month(), kPeriodic};
    args += inRange.values;
    f_setwhere(dw_sk,
               QStringLiteral("fds_yf = ? and fds_ejfybm in (select fds_ejfybm from tb_zl_ejfyb where fds_fylx = ?) and ")
                   + inRange.sql,
               args);
    const QString name =
        sqlca().selectValue(QStringLiteral("select fds_xmmc from tb_zl_xmb where fds_xmbm = ?"), {rooms.project}).toString().trimmed();
    if (!name.isEmpty())
        uo_xm->ue_finditem(name);
    (rb_5->isChecked() ? rb_5 : rb_6)->trigger(QStringLiteral("clicked"));
    dw_sk->setReadOnly(true);
    dw_sk->setRedraw(true);
}

int w_cs_fylr::ue_save()
{
    if (busy() || !rightHeldAtWrite(QString::fromLatin1(kReceivablesSaveRight)))
        return -1;
    m_busy = true;
    auto done = qScopeGuard([this] { m_busy = false; });
    dw_sk->acceptText();
    dw::DataStore *ds = dw_sk->dataStore();
    Transaction &t = sqlca();
    QString refusal;
    CodesUsedUp usedUp;   // said after the rollback
    const int rc = saveRetrying(t, [&] {
        refusal.clear();
        // One periodic receivable per room, fee item and month, whoever saved the other: tested
        // again here, inside the transaction that stores the rows, in one read of what the rows'
        // rooms hold in their months and one of the links already taken up.
        QList<int> fresh;
        QHash<QString, QStringList> roomsOf;   // by month
        QSet<QString> seenRooms;
        QStringList links, items, rooms;   // of the fresh rows, in their order
        const QChar sep(0x1f);
        const int monthColumn = ds->columnNumber(QStringLiteral("fds_yf")), roomColumn = ds->columnNumber(QStringLiteral("fds_fcbm")),
                  itemColumn = ds->columnNumber(QStringLiteral("fds_ejfybm")), linkColumn = ds->columnNumber(QStringLiteral("fds_mxbm"));
        for (int r = 1; r <= ds->rowCount(); ++r) {
            if (ds->getItemStatus(r, 0) != dw::ItemStatus::NewModified)
                continue;
            fresh << r;
            if (fresh.size() == 1 && !m_generatedProject.isEmpty()) {
                // The rows carry the accounting month they were generated in; a closing since
                // then has moved the project on, and they are generated again for the new month.
                QString current;
                if (!accountingMonthInTransaction(t, m_generatedProject, current))
                    return false;
                if (current != ds->getItemString(r, monthColumn).trimmed()) {
                    refusal = QStringLiteral("该管理区域的月结月份已变为%1，请重新生成！")
                                  .arg(current.left(4) + QLatin1Char('-') + current.right(2));
                    return false;
                }
            }
            const QString month = ds->getItemString(r, monthColumn).trimmed();
            const QString room = ds->getItemString(r, roomColumn).trimmed();
            rooms << room;
            items << ds->getItemString(r, itemColumn).trimmed();
            if (!seenRooms.contains(month + sep + room)) {
                seenRooms.insert(month + sep + room);
                roomsOf[month] << room;
            }
            const QString link = ds->getItemString(r, linkColumn).trimmed();
            if (!link.isEmpty())
                links << link;
        }
        // The rows' fee items and rooms still live, and held against their deletes.
        if (const ReceivableParents held = holdReceivableParents(t, items, rooms); held != ReceivableParents::Live) {
            refusal = receivableParentGone(held);
            return false;
        }
        QSet<QString> billed, linked;
        for (auto it = roomsOf.cbegin(); it != roomsOf.cend(); ++it) {
            const BoundCondition ofMonth = oneOf(t.dbms(), QStringLiteral("fds_fcbm"), it.value());
            auto c = t.open(QStringLiteral("select fds_fcbm, fds_ejfybm from tb_cw_ysmxb where fds_yf = ? and ") + ofMonth.sql,
                            QVariantList{it.key()} + ofMonth.values);
            int rc;
            while ((rc = c->fetch()) == 0)
                billed.insert(it.key() + sep + c->value(0).toString().trimmed() + sep + c->value(1).toString().trimmed());
            if (rc < 0)
                return false;
        }
        if (!links.isEmpty()) {
            const BoundCondition taken = oneOf(t.dbms(), QStringLiteral("fds_mxbm"), links);
            auto c = t.open(QStringLiteral("select fds_mxbm from tb_cw_ysmxb where ") + taken.sql, taken.values);
            int rc;
            while ((rc = c->fetch()) == 0)
                linked.insert(c->value(0).toString().trimmed());
            if (rc < 0)
                return false;
        }
        for (qsizetype i = 0; (!billed.isEmpty() || !linked.isEmpty()) && i < fresh.size(); ++i) {
            const int r = fresh[i];
            const QString &room = rooms[i], &item = items[i];
            const QString link = ds->getItemString(r, linkColumn).trimmed();
            if (!billed.contains(ds->getItemString(r, monthColumn).trimmed() + sep + room + sep + item)
                && (link.isEmpty() || !linked.contains(link)))
                continue;
            const QString fjh = t.selectValue(QStringLiteral("select fds_fjh from tb_zl_fczlb where fds_fcbm = ?"), {room}).toString().trimmed();
            const QString fee = t.selectValue(QStringLiteral("select fds_ejfymc from tb_zl_ejfyb where fds_ejfybm = ?"), {item}).toString().trimmed();
            refusal = QStringLiteral("房间‘") + fjh + QStringLiteral("’的‘") + fee + QStringLiteral("’本月应收款已经生成，请重新生成！");
            return false;
        }
        if (!fresh.isEmpty()) {
            const QStringList codes = receivableCodes(t, int(fresh.size()), usedUp);
            if (codes.isEmpty())
                return false;
            const int code = ds->columnNumber(QStringLiteral("fds_ysbm")), op = ds->columnNumber(QStringLiteral("fds_czybm")),
                      point = ds->columnNumber(QStringLiteral("fds_ywdbm"));
            for (int i = 0; i < fresh.size(); ++i) {
                ds->setItem(fresh[i], code, codes.at(i));
                ds->setItem(fresh[i], op, gs_czybm);
                ds->setItem(fresh[i], point, gs_ywdbm);
            }
        }
        // A month's generated rows go in as many rows a statement; a grid holding anything else
        // (rows read and changed, read rows deleted) is written by its own update.
        bool onlyNew = ds->modifiedCount() == fresh.size();
        for (int r = 1; onlyNew && r <= ds->deletedCount(); ++r) {
            const dw::ItemStatus st = ds->getItemStatus(r, 0, dw::Buffer::Delete);
            onlyNew = st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
        }
        if (!onlyNew ? dw_sk->update(true, false) != 1 : !insertRows(t, ds, fresh))
            return false;
        // A leased room's rent is billed under the lease's payment event of its month.
        return linkLeaseEvents(t, ds, fresh);
    });
    if (rc != 0) {
        if (!usedUp.tell())
            ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("保存数据失败...!") : refusal);
        return -1;
    }
    ui::beep();
    ds->resetUpdate();
    dw_sk->setReadOnly(true);
    return 1;
}

VQ_REGISTER_WINDOW(w_cs_fylr);

} // namespace vq
