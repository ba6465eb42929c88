// The meter-reading page of the fee-entry sheet: one row per room, payer account, metered fee item
// and month, generated with its previous reading, read from a text file, typed, recalculated and
// stored numbered. The month's rows of another save refuse this one's, so a month is stored once.
#include "finlib/charges/w_cs_fylr.h"

#include "finlib/common/receivable_codes.h"
#include "finlib/charges/uo_cwcal.h"
#include "finlib/charges/uo_fsyf.h"
#include "finlib/charges/reading_effective.h"
#include "finlib/common/receivable_parents.h"
#include "fun/conditions/conditions.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/amounts/f_round.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/conditions/str_room_range.h"
#include "main/kit/save_right.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwSaveAs.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "syslib/operators/uo_xmxz.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

namespace vq {

namespace {

const QString kMetered = QStringLiteral("走表类");
constexpr int kFileFields = 30;

bool noMonth(const QString &m)
{
    const QString t = m.trimmed();
    return t.isEmpty() || t == QLatin1String("0000-00") || t == QLatin1String("-");
}

ui::CommandButton *footButton(QWidget *page, const char *name, const QString &text, int x, int width = 334)
{
    auto *b = new ui::CommandButton(page, QString::fromLatin1(name), text);
    b->setPosition(x, 2216, width, 84);
    return b;
}

std::optional<Decimal> number(const dw::DataStore *ds, int row, const QString &column)
{
    return ds->isItemNull(row, column) ? std::nullopt : std::optional<Decimal>(ds->getItemNumber(row, column));
}

} // namespace

void w_cs_fylr::makeReadingsPage()
{
    QWidget *p = tabpage_1;
    cbx_1 = new ui::CheckBox(p, QStringLiteral("cbx_1"), QStringLiteral("起数"));
    cbx_1->setPosition(663, 2224, 224, 60);
    dw_5 = new ui::DwControl(p);
    dw_5->setObjectName(QStringLiteral("dw_5"));
    dw_5->setPosition(2053, 8, 411, 432);
    dw_5->setDataObject(QStringLiteral("d_cw_cbjk"));
    dw_5->setTransObject(&sqlca());
    dw_5->setVisible(false);
    cb_8 = footButton(p, "cb_8", QStringLiteral("读数接口"), 887);
    st_7 = new ui::StaticText(p, QStringLiteral("st_7"), QStringLiteral("数据正在生成，请稍候......"));
    st_7->setPosition(1216, 824, 800, 52);
    st_7->setFont(QFont(QStringLiteral("宋体"), 10));
    st_7->setVisible(false);
    st_8 = new ui::StaticText(p, QStringLiteral("st_8"));
    st_8->setPosition(1102, 748, 1175, 196);
    st_8->setFrameShape(QFrame::Panel);
    st_8->setFrameShadow(QFrame::Raised);
    st_8->setVisible(false);
    cb_7 = footButton(p, "cb_7", QStringLiteral("总表读数录入(&L)"), 55, 494);
    gb_2 = new ui::GroupBox(p, QStringLiteral("gb_2"));
    gb_2->setPosition(1312, 96, 590, 108);
    gb_2->setVisible(false);
    cb_6 = footButton(p, "cb_6", QStringLiteral("重算(&R)"), 1563);
    cb_1 = footButton(p, "cb_1", QStringLiteral("生成(&E)"), 2382);
    st_9 = noInitialClosingNote(p, 2382, 2308);
    cb_2 = footButton(p, "cb_2", QStringLiteral("查询(&Q)"), 2715);
    uo_2 = new uo_fsyf(p);
    uo_2->setPosition(2450, 124, 960, 136);
    cb_4 = footButton(p, "cb_4", QStringLiteral("生效(&W)"), 3383);
    cb_4->setEnabled(false);
    dw_2 = new ui::DwControl(p);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setPosition(677, 212, 1518, 724);
    dw_2->setDataObject(QStringLiteral("d_cw_cb_khxz"));
    dw_2->setTransObject(&sqlca());
    dw_2->setReadOnly(true);
    dw_2->setVisible(false);
    // Two pairs of options: the way of reading and, by room, which rooms.
    gb_1 = new ui::GroupBox(p, QStringLiteral("gb_1"), QStringLiteral("抄表选项"));
    gb_1->setPosition(55, 36, 2190, 220);
    gb_1->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0,0,128); }"));
    auto *mode = new QButtonGroup(p);
    auto *scope = new QButtonGroup(p);
    rb_4 = new ui::RadioButton(p, QStringLiteral("rb_4"), QStringLiteral("指定"));
    rb_4->setPosition(1577, 132, 215, 60);
    rb_3 = new ui::RadioButton(p, QStringLiteral("rb_3"), QStringLiteral("全部"));
    rb_3->setPosition(1335, 132, 210, 60);
    rb_1 = new ui::RadioButton(p, QStringLiteral("rb_1"), QStringLiteral("按房间"));
    rb_1->setPosition(1015, 132, 274, 60);
    ddlb_2 = new ui::DropDownListBox(p, QStringLiteral("ddlb_2"));
    // The list opens below the field; the field itself is one line high.
    ddlb_2->setPosition(366, 116, 567, 84);
    rb_2 = new ui::RadioButton(p, QStringLiteral("rb_2"), QStringLiteral("按仪表"));
    rb_2->setPosition(91, 132, 265, 60);
    mode->addButton(rb_1);
    mode->addButton(rb_2);
    scope->addButton(rb_3);
    scope->addButton(rb_4);
    rb_1->setChecked(true);
    rb_4->setChecked(true);
    sle_1 = new ui::SingleLineEdit(p, QStringLiteral("sle_1"));
    sle_1->setPosition(1737, 116, 453, 84);
    sle_1->setDisplayOnly(true);
    sle_1->setEnabled(false);
    sle_1->setVisible(false);
    cb_9 = footButton(p, "cb_9", QStringLiteral("分摊计算(&O)"), 1225);
    cb_9->setEnabled(false);
    cb_5 = footButton(p, "cb_5", QStringLiteral("保存(&S)"), 3049);
    cb_5->setEnabled(false);
    dw_1 = new ui::DwControl(p);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(55, 260, 3680, 1940);
    dw_1->setDataObject(QStringLiteral("d_cw_cbjlb"));
    gb_1->lower();
    dw_2->raise();
    st_8->raise();
    st_7->raise();
    // The picker picks its first project as it is made: the buttons and month it sets stand by then.
    uo_1 = new uo_xmxz(p, [this](const QString &code) { readingsProject(code); });
    uo_1->setPosition(2505, 8, 905, 112);
    uo_2->em_1->setFixedWidth(uo_1->ddlb_1->width());
}

void w_cs_fylr::scriptReadingsPage()
{
    cb_1->on(QStringLiteral("clicked"), [this] { generateReadings(); });
    cb_2->on(QStringLiteral("clicked"), [this] { queryReadings(); });
    cb_5->on(QStringLiteral("clicked"), [this] {
        if (!busy())
            saveReadings();
    });
    cb_4->on(QStringLiteral("clicked"), [this] { makeEffective(); });
    cb_9->on(QStringLiteral("clicked"), [this] {
        if (!busy())
            apportion();
    });
    cb_8->on(QStringLiteral("clicked"), [this] { importReadings(); });
    cb_6->on(QStringLiteral("clicked"), [this] { recalculate(); });
    cb_7->on(QStringLiteral("clicked"), [this] {
        if (!busy() && windowProvided(QStringLiteral("w_cw_zbdy")))
            ui::openSheet(QStringLiteral("w_cw_zbdy"), QStringLiteral("2"));
    });
    rb_1->on(QStringLiteral("clicked"), [this] {
        if (!rb_1->isChecked())
            return;
        rb_3->setEnabled(true);
        rb_4->setEnabled(true);
        rb_4->setChecked(true);
    });
    rb_2->on(QStringLiteral("clicked"), [this] {
        if (!rb_2->isChecked())
            return;
        rb_3->setEnabled(false);
        rb_4->setEnabled(false);
        sle_1->setEnabled(false);
        sle_1->setText(QString());
        ddlb_2->setEnabled(true);
    });
    ddlb_2->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { meterChosen(a.value(0).toInt()); });
    sle_1->on(QStringLiteral("modified"), [this] { searchRooms(); });
    ui::markSearchField(sle_1);
    dw_2->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        const int rows = a.value(0).toInt();
        if (rows <= 0) {
            sle_1->setText(QString());
        } else if (rows == 1) {
            sle_1->setText(dw_2->dataStore()->getItemString(1, QStringLiteral("fds_fjh")).trimmed());
        } else {
            dw_2->setVisible(true);
            dw_2->setFocus();
            dw_2->setRow(1);
            dw_2->selectRow(0, false);
            dw_2->selectRow(1, true);
            sle_1->setText(dw_2->dataStore()->getItemString(1, QStringLiteral("fds_fjh")).trimmed());
        }
    });
    dw_2->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row > 0) {
            dw_2->setRow(row);
            sle_1->setText(dw_2->dataStore()->getItemString(row, QStringLiteral("fds_fjh")).trimmed());
            dw_2->setVisible(false);
        }
        return 0;
    });
    dw_2->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row <= 0)
            return;
        sle_1->setText(dw_2->dataStore()->getItemString(row, QStringLiteral("fds_fjh")).trimmed());
        dw_2->selectRow(0, false);
        dw_2->selectRow(row, true);
    });
    dw_2->declare(QStringLiteral("ue_keydown"));
    dw_2->on(QStringLiteral("key"), [this](const QVariantList &a) { return dw_2->trigger(QStringLiteral("ue_keydown"), a); });
    dw_2->on(QStringLiteral("ue_keydown"), [this](const QVariantList &a) {
        const int key = a.value(0).toInt();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return 0;
        dw_2->setVisible(false);
        return 1;
    });
    dw_2->on(QStringLiteral("losefocus"), [this] { dw_2->setVisible(false); });

    scriptReadingGrid();
}

void w_cs_fylr::fillMeters()
{
    ddlb_2->clear();
    auto c = sqlca().open(QStringLiteral("select fds_cbmc, fds_ejfybm from tb_zl_ejfyb where fds_fylx = ? and fdb_scbs = 0"),
                          {kMetered});
    while (c->fetch() == 0)
        ddlb_2->addItem(c->value(0).toString() + QString(30, QLatin1Char(' ')) + c->value(1).toString());
    ddlb_2->selectItem(0);
}

QString w_cs_fylr::ue_select() const
{
    const QString text = ddlb_2->text().trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.mid(blank + 1).trimmed();
}

void w_cs_fylr::readingsProject(const QString &as_xmbm)
{
    const QString text = accountingMonth(as_xmbm);
    st_9->setVisible(text.isEmpty());
    if (text.isEmpty()) {
        cb_1->setEnabled(false);
        if (ib_open)
            ui::messageBox(gs_ts, QStringLiteral("该管理区域尚未进行‘初始月结’"));
        return;
    }
    cb_1->setEnabled(true);
    cb_2->setEnabled(true);
    uo_2->setMonth(text);
}

bool w_cs_fylr::meterOfOptions(QString &meter)
{
    meter.clear();
    if (!rb_2->isChecked())
        return true;
    meter = ue_select();
    if (!meter.isEmpty())
        return true;
    ui::messageBox(gs_ts, QStringLiteral("请选择仪表...!"));
    ddlb_2->setFocus();
    return false;
}

bool w_cs_fylr::readingsSaved()
{
    if (dw_1->dataStore()->modifiedCount() == 0)
        return true;
    const int answer =
        ui::messageBox(gs_ts, QStringLiteral("有数据未保存,是否保存?"), ui::Icon::Question, ui::Buttons::YesNoCancel);
    if (answer == 3)
        return false;
    return answer == 2 || saveReadings() == 1;
}

void w_cs_fylr::generateReadings()
{
    if (busy())
        return;
    const QString project = uo_1->is_fds_xmbm.trimmed();
    if (project.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择项目...!"));
        uo_1->setFocus();
        return;
    }
    uo_1->trigger(QStringLiteral("ue_editchanged"), {project});
    if (!cb_1->isEnabled())
        return;
    QString meter;
    if (!meterOfOptions(meter))
        return;
    if (noMonth(uo_2->is_rq)) {
        ui::messageBox(gs_ts, QStringLiteral("请选择发生月份"));
        return;
    }
    const QString m = uo_2->is_rq.trimmed().left(4) + uo_2->is_rq.trimmed().right(2);
    if (!readingsSaved())
        return;

    for (const char *column : {"fds_fcbm", "fds_ejfybm"}) {
        dw::DataStore *child = nullptr;
        if (dw_1->dataStore()->getChild(QString::fromLatin1(column), child) == 1 && child) {
            child->setTransObject(&sqlca());
            child->retrieve();
        }
    }

    // One statement gives every row with what the row needs: ratio, unit price, payer's name and
    // the previous reading (the newest unused initial reading, else the current reading of the
    // latest effective month, the row's own account's first, else 0; an initial reading stored
    // without a reading, a move-in's, starts from the room's latest effective one). Rows this
    // account already has for the month are left out.
    QString which;
    QVariantList args{m};
    if (rb_2->isChecked()) {
        which = QStringLiteral("a.fds_ejfybm = ? and f.fds_xmbm = ?");
        args << meter << project;
    } else {
        which = QStringLiteral("exists (select 1 from tb_zl_ejfyb e where e.fds_ejfybm = a.fds_ejfybm and e.fds_fylx = ?) and ");
        args << kMetered;
        if (rb_3->isChecked()) {
            which += QStringLiteral("f.fds_xmbm = ?");
            args << project;
        } else {
            if (!windowProvided(QStringLiteral("w_zl_lrfw")))
                return;
            message().StringParm.clear();
            message().PowerObjectParm = QVariant();
            ui::openWindow(QStringLiteral("w_zl_lrfw"), QStringLiteral("抄表生成") + project, this);
            if (message().StringParm == QLatin1String("gg") || !message().PowerObjectParm.canConvert<str_room_range>())
                return;
            const BoundCondition rooms =
                roomRangeCondition(message().PowerObjectParm.value<str_room_range>(), sqlca().dbms(), QStringLiteral("a.fds_fcbm"));
            which += rooms.sql;
            args += rooms.values;
        }
    }
    // The latest effective month of the room's meter, whatever the account.
    const QString latest = QStringLiteral(
        "(select max(m.fds_yf) from tb_cw_cbjlb m where m.fds_fcbm = a.fds_fcbm and m.fds_ejfybm = a.fds_ejfybm "
        "and m.fdb_sxbs = 1 and coalesce(m.fds_yf, '') <> '')");
    // The rows come in the grid's own columns, with the room's place as the sort keys; the standard
    // rides in `mc` until the due dates are set. Of unused initial readings the newest code counts.
    const QString sql = QStringLiteral(
        "select null, a.fds_zhbm, a.fds_fcbm, "
        "coalesce((select c.fdn_csds from tb_zl_cbdsb c where c.fds_fcbm = a.fds_fcbm "
        "and c.fds_ejfybm = a.fds_ejfybm and c.fdb_scbs = 0 and c.fdb_cbbs = 0 order by c.fds_cbbm desc limit 1), "
        "(select coalesce(r.fdn_byds, 0) from tb_cw_cbjlb r where r.fds_fcbm = a.fds_fcbm and r.fds_ejfybm = a.fds_ejfybm "
        "and r.fdb_sxbs = 1 and r.fds_zhbm = a.fds_zhbm and r.fds_yf = %2), "
        "(select coalesce(r.fdn_byds, 0) from tb_cw_cbjlb r where r.fds_fcbm = a.fds_fcbm and r.fds_ejfybm = a.fds_ejfybm "
        "and r.fdb_sxbs = 1 and r.fds_yf = %2 order by r.fdd_srsj desc, r.fds_cbbm desc limit 1), 0), "
        "null, null, null, null, null, 0, null, cast(? as varchar(10)), null, null, null, a.fds_ejfybm, cast(? as varchar(19)), "
        "null, 0, b.fdn_qfje, null, case when b.fdn_dbbl > 0 then b.fdn_dbbl else 1 end, "
        "right('000000' || rtrim(coalesce(d.fds_dldh, '')), 6), right('000000' || rtrim(coalesce(f.fds_dyhm, '')), 6), "
        "right('000000' || rtrim(coalesce(f.fds_fclc, '')), 6), right('000000' || rtrim(coalesce(f.fds_fchm, '')), 6), "
        "a.fds_fybzbm, 0, null, k.fds_khmc "
        "from tb_zl_fcfyb a join tb_zl_fczlb f on trim(f.fds_fcbm) = trim(a.fds_fcbm) join tb_zl_dlb d on trim(d.fds_dlbm) = trim(f.fds_dlbm) "
        "left join tb_zl_fybzb b on trim(b.fds_fybzbm) = trim(a.fds_fybzbm) "
        "left join tb_zl_khzhb z on z.fds_zhbm = a.fds_zhbm left join tb_zl_khdab k on trim(k.fds_khbm) = trim(z.fds_khbm) "
        "where trim(coalesce(a.fds_zhbm, '')) <> '' and f.fdb_scbs = 0 "
        "and not exists (select 1 from tb_cw_cbjlb x where x.fds_fcbm = a.fds_fcbm and x.fds_ejfybm = a.fds_ejfybm "
        "and x.fds_yf = ? and x.fds_zhbm = a.fds_zhbm) and %1 order by 23, 24, 25, 26, 16").arg(which, latest);
    if (!readReadings(sql, args, m))
        return;
    if (dw_1->rowCount() == 0)
        ui::messageBox(gs_ts, QStringLiteral("无抄表数据生成,可能是如下两种情况之一：\r\n 1.本月已生成抄表数据\r\n 2.还未维护客户资料和房间收费项目\r\n请检查！"));
    cb_4->setEnabled(false);
    cb_5->setEnabled(true);
    dw_1->setFocus();
}

bool w_cs_fylr::readReadings(const QString &sql, const QVariantList &args, const QString &m)
{
    m_busy = true;
    dw::DataStore *ds = dw_1->dataStore();
    ds->reset();
    dw_1->setRedraw(false);
    st_8->setVisible(true);
    st_7->setVisible(true);
    auto done = qScopeGuard([this] {
        st_7->setVisible(false);
        st_8->setVisible(false);
        dw_1->setRedraw(true);
        m_busy = false;
    });
    // Read as a retrieval of the grid's own layout, then copied in as new rows.
    dw::DwLayout layout = ds->layout();
    layout.table.set(QStringLiteral("retrieve"), sql);
    // Its drop-downs are the grid's: the copy reads none of its own.
    for (dw::DwObject &o : layout.objects)
        o.props.remove(u"dddw.name");
    dw::DataStore rows;
    const QDateTime today(f_getsysdate().date(), QTime(0, 0));
    int rc = rows.create(std::move(layout));
    if (rc == 1) {
        rows.setTransObject(&sqlca());
        rows.setSelectValues(QVariantList{m, today.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))} + args);
        rows.onRetrieveRow = [](int row) {
            if (row % 256 == 0)
                QCoreApplication::processEvents();
            return 0;
        };
        rc = rows.retrieve();
    }
    if (rc < 0) {
        // A run that could not read every row leaves nothing to save.
        done.dismiss();
        st_7->setVisible(false);
        st_8->setVisible(false);
        dw_1->setRedraw(true);
        m_busy = false;
        cb_4->setEnabled(false);
        cb_5->setEnabled(false);
        ui::messageBox(gs_ts, QStringLiteral("抄表数据生成失败！"));
        return false;
    }
    // The current reading starts as the previous; the due date depends on the standard and the month only.
    const int year = m.left(4).toInt(), month = m.right(2).toInt();
    QHash<QString, QVariant> due;
    const int cSyds = ds->columnNumber(QStringLiteral("fdn_syds")), cByds = ds->columnNumber(QStringLiteral("fdn_byds")),
              cYsrq = ds->columnNumber(QStringLiteral("fdd_ysrq")), cMc = ds->columnNumber(QStringLiteral("mc"));
    for (int r = 1; r <= rows.rowCount(); ++r) {
        const QString standard = rows.getItemString(r, cMc).trimmed();
        auto d = due.constFind(standard);
        if (d == due.constEnd()) {
            const QDateTime date = iuo_cw->uf_getjkrq(standard, year, month);
            d = due.insert(standard, date.isValid() ? QVariant(date) : QVariant());
        }
        rows.setItem(r, cByds, rows.getItem(r, cSyds));
        rows.setItem(r, cYsrq, *d);
        rows.setItem(r, cMc, QVariant());
    }
    if (rows.rowCount() > 0)
        rows.rowsCopy(1, rows.rowCount(), dw::Buffer::Primary, ds, 0, dw::Buffer::Primary);
    return true;
}

w_cs_fylr::Charge w_cs_fylr::readingCharge(int row) const
{
    const dw::DataStore *ds = dw_1->dataStore();
    return finlib::readingCharge(*iuo_cw, ds->getItemString(row, QStringLiteral("fds_ejfybm")).trimmed(),
                                 ds->getItemString(row, QStringLiteral("fds_zhbm")).trimmed(),
                                 ds->getItemString(row, QStringLiteral("fds_fcbm")).trimmed());
}

int w_cs_fylr::ue_jejs(int row, const std::optional<Decimal> &syyl, const std::optional<Decimal> &yl,
                       const std::optional<Decimal> &gtl)
{
    if (row < 1 || row > dw_1->dataStore()->rowCount())
        return -1;
    const dw::DataStore *ds = dw_1->dataStore();
    const std::optional<Decimal> settled = ds->getItemNumber(row, QStringLiteral("fdb_sxbs")) == Decimal(1)
                                               ? finlib::readingSettled(ds->getItemString(row, QStringLiteral("fds_cbbm")))
                                               : std::nullopt;
    return ue_jejs(row, syyl, yl, gtl, readingCharge(row), settled);
}

int w_cs_fylr::ue_jejs(int row, const std::optional<Decimal> &syyl, const std::optional<Decimal> &yl,
                       const std::optional<Decimal> &gtl, const Charge &bz, const std::optional<Decimal> &settled)
{
    // One reckoning with the desk's. A run never lowers a paid receivable below what it has been
    // paid: the row is left whole and named at the run's end.
    dw::DataStore *ds = dw_1->dataStore();
    const int rc = finlib::recomputeReading(*ds, row, syyl, yl, gtl, bz, *iuo_cw, settled, true);
    if (rc == -3)
        m_leftPaid.add(*ds, row, *settled);
    return rc;
}

void w_cs_fylr::queryReadings()
{
    if (busy())
        return;
    if (!readingsSaved())
        return;
    QString meter;
    if (!meterOfOptions(meter))
        return;
    if (!windowProvided(QStringLiteral("w_zl_lrfw")))
        return;
    message().StringParm.clear();
    message().PowerObjectParm = QVariant();
    ui::openWindow(QStringLiteral("w_zl_lrfw"), QStringLiteral("抄表查询") + uo_1->is_fds_xmbm.trimmed(), this);
    if (message().StringParm == QLatin1String("gg") || !message().PowerObjectParm.canConvert<str_room_range>())
        return;
    const str_room_range rooms = message().PowerObjectParm.value<str_room_range>();
    // The month is not checked: without one the condition is on an empty month and finds no row.
    const QString m = noMonth(uo_2->is_rq) ? QString() : uo_2->is_rq.trimmed().left(4) + uo_2->is_rq.trimmed().right(2);
    const BoundCondition inRange = roomRangeCondition(rooms, sqlca().dbms());
    QString where = QStringLiteral("fds_yf = ? and ");
    QVariantList args{m};
    if (rb_2->isChecked()) {
        where += QStringLiteral("fds_ejfybm = ? and ");
        args << meter;
    }
    args += inRange.values;
    f_setwhere(dw_1, where + inRange.sql, args);
    const QString name =
        sqlca().selectValue(QStringLiteral("select fds_xmmc from tb_zl_xmb where fds_xmbm = ?"), {rooms.project}).toString().trimmed();
    if (!name.isEmpty())
        uo_1->ue_finditem(name);
}

void w_cs_fylr::importReadings()
{
    if (busy())
        return;
    if (dw_1->rowCount() == 0) {
        ui::messageBox(gs_ts, QStringLiteral("请先生成本月抄表数据！"));
        return;
    }
    ui::FileRequest request;
    request.title = QStringLiteral("选择文件");
    request.defaultExtension = QStringLiteral("DOC");
    request.filter = QStringLiteral("Text Files (*.TXT),*.TXT");
    if (ui::dialogs().fileOpen(request) != 1 || request.path.isEmpty())
        return;
    dw::DataStore *file = dw_5->dataStore();
    file->reset();
    QString text;
    if (dw::readImportText(request.path, text) != 1)
        return;
    // Fields after the thirtieth are never read.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() > kFileFields)
            line = fields.mid(0, kFileFields).join(QLatin1Char('\t'));
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (dw::importString(*file, lines.join(QLatin1Char('\n')), nullptr, dw::ImportFields::AtMost) <= 0 || file->rowCount() == 0)
        return;
    auto field = [file](int row, int k) { return file->getItemString(row, QStringLiteral("fds_zd%1").arg(k)); };
    auto header = [&](const QString &name) {
        for (int k = 1; k <= kFileFields; ++k)
            if (!field(1, k).isEmpty() && field(1, k).trimmed() == name)
                return k;
        return 0;
    };
    const int userColumn = header(QStringLiteral("用户编号"));
    if (userColumn == 0) {
        ui::messageBox(gs_ts, QStringLiteral("读数文件中没有‘用户编号’列，未导入读数！"));
        return;
    }
    // The first line of each room number.
    QHash<QString, int> lineOf;
    for (int r = file->rowCount(); r >= 1; --r)
        lineOf.insert(field(r, userColumn), r);

    dw::DataStore *ds = dw_1->dataStore();
    QHash<QString, QVariant> roomNumbers, meterNames;
    auto lookup = [](QHash<QString, QVariant> &cache, const QString &sql, const QString &code) {
        auto hit = cache.constFind(code);
        if (hit == cache.constEnd()) {
            QVariantList out;
            const int rc = sqlca().selectInto(sql, {code}, out);
            hit = cache.insert(code, rc == 0 ? out.value(0) : QVariant());
        }
        return *hit;
    };
    const bool starting = cbx_1->isChecked();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        const QVariant fjh = lookup(roomNumbers, QStringLiteral("select fds_fjh from tb_zl_fczlb where fds_fcbm = ?"),
                                    ds->getItemString(r, QStringLiteral("fds_fcbm")).trimmed());
        const QVariant cbmc = lookup(meterNames, QStringLiteral("select fds_cbmc from tb_zl_ejfyb where fds_ejfybm = ?"),
                                     ds->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed());
        if (fjh.isNull() || cbmc.isNull())
            continue;
        const QString room = fjh.toString(), meter = cbmc.toString().trimmed();
        const auto line = lineOf.constFind(room);
        if (line == lineOf.constEnd() || meter.isEmpty())
            continue;
        const int column = header(meter);
        if (column == 0)
            continue;
        const QString typed = field(*line, column).trimmed();
        if (typed.isEmpty())
            continue;   // no reading: the row stays as it is
        const std::optional<Decimal> reading = Decimal::parse(typed);
        if (!reading) {
            ui::messageBox(gs_ts, room.trimmed() + QStringLiteral("房间") + meter + QStringLiteral("读数不是数字！"));
            continue;
        }
        if (starting) {
            ds->setItem(r, QStringLiteral("fdn_syds"), reading->toVariant());
            ds->setItem(r, QStringLiteral("fdn_byds"), reading->toVariant());
            continue;
        }
        const std::optional<Decimal> previous = number(ds, r, QStringLiteral("fdn_syds"));
        if (previous && *previous > *reading) {
            ui::messageBox(gs_ts, room.trimmed() + QStringLiteral("房间") + meter + QStringLiteral("本月读数小于上月读数！"));
            continue;
        }
        // A paid row keeps its reading too: the run leaves it whole.
        if (ue_jejs(r, previous, reading, number(ds, r, QStringLiteral("fdn_gtl"))) != -3)
            ds->setItem(r, QStringLiteral("fdn_byds"), reading->toVariant());
    }
    cb_5->setEnabled(true);
    m_leftPaid.tell();
}

void w_cs_fylr::recalculate()
{
    if (busy() || dw_1->rowCount() == 0)
        return;
    dw_1->acceptText();
    if (dw_1->dataStore()->modifiedCount() != 0) {
        ui::messageBox(gs_ts, QStringLiteral("重算之前先保存数据!"));
        return;
    }
    // The reminder of the apportionment is for those who may run it.
    const bool mayApportion = !cb_9->isHidden();
    bool apportionedFirst = false;
    if (mayApportion
        && ui::messageBox(gs_ts,
                          QStringLiteral("如果该项目所有表都已抄完,\t\t\r\n重算之前应进行一次分摊运算,\t\t\r\n否则最后数据可能有误!\t\t\r\n"
                                         "你也可以选择重算之后再计算分摊,\t\t\r\n\r\n你现在要计算分摊吗?"),
                          ui::Icon::Question, ui::Buttons::YesNo)
               == 1) {
        apportionedFirst = true;
        apportion();
    }
    dw::DataStore *ds = dw_1->dataStore();
    for (int r = 1; r <= ds->rowCount(); ++r)
        ue_jejs(r, number(ds, r, QStringLiteral("fdn_syds")), number(ds, r, QStringLiteral("fdn_byds")),
                number(ds, r, QStringLiteral("fdn_gtl")));
    cb_5->setEnabled(true);
    m_leftPaid.tell();
    if (mayApportion && !apportionedFirst
        && ui::messageBox(gs_ts, QStringLiteral("你现在要计算分摊吗?"), ui::Icon::Question, ui::Buttons::YesNo) == 1)
        apportion();
}

void w_cs_fylr::makeEffective()
{
    if (busy())
        return;
    dw_1->acceptText();
    dw::DataStore *ds = dw_1->dataStore();
    if (ds->modifiedCount() != 0) {
        ui::messageBox(gs_ts, QStringLiteral("请先保存数据...!"));
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("生效之后将不能再修改数据,你确定吗?"), ui::Icon::Question, ui::Buttons::YesNo) != 1)
        return;
    if (!rightHeldAtWrite(QString::fromLatin1(kEffectiveRight)))
        return;
    QList<int> rows;
    for (int r = 1; r <= ds->rowCount(); ++r)
        if (!ds->getItemString(r, QStringLiteral("fds_cbbm")).trimmed().isEmpty()
            && ds->getItemNumber(r, QStringLiteral("fdb_sxbs")).isZero())
            rows << r;
    m_busy = true;
    auto done = qScopeGuard([this] { m_busy = false; });
    Transaction &t = sqlca();
    QStringList codes;
    for (int r : std::as_const(rows))
        codes << ds->getItemString(r, QStringLiteral("fds_cbbm")).trimmed();
    CodesUsedUp usedUp;     // said after the rollback
    ReceivableParents parents = ReceivableParents::Live;
    const int rc = saveRetrying(t, [&] {
        parents = ReceivableParents::Live;
        return makeReadingsEffective(t, codes, f_getsysdate(), usedUp, nullptr, &parents);
    });
    if (rc != 0) {
        if (const QString gone = receivableParentGone(parents); !gone.isEmpty())
            ui::messageBox(gs_ts, gone);
        else if (!usedUp.tell())
            ui::messageBox(gs_ts, QStringLiteral("生效失败...!"));
        return;
    }
    ui::beep();
    ui::messageBox(gs_ts, QStringLiteral("生效成功...!"));
    dw_1->setFocus();
    // Every row as stored now, those made effective elsewhere meanwhile included. A row the grid's
    // last query would not give (generated since) takes its stored flag and date.
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (ds->reselectRow(r) == 1)
            continue;
        QVariantList stored;
        if (t.selectInto(QStringLiteral("select fdb_sxbs, fdd_sxrq from tb_cw_cbjlb where fds_cbbm = ?"),
                         {ds->getItemString(r, QStringLiteral("fds_cbbm")).trimmed()}, stored)
            == 0) {
            ds->setItem(r, QStringLiteral("fdb_sxbs"), stored.value(0));
            ds->setItem(r, QStringLiteral("fdd_sxrq"), stored.value(1));
        }
    }
    ds->resetUpdate();
    cb_9->setEnabled(false);
}

void w_cs_fylr::meterChosen(int index)
{
    if (index < 1 || !rb_2->isChecked())
        return;
    // Not while a run fills the grid: the list goes back to the meter taken over.
    if (busy()) {
        ddlb_2->selectItem(ii_index);
        return;
    }
    if (dw_1->dataStore()->modifiedCount() != 0) {
        const int answer =
            ui::messageBox(gs_ts, QStringLiteral("有数据未保存,是否保存?"), ui::Icon::Question, ui::Buttons::YesNoCancel);
        // A save that fails keeps the rows and the meter they belong to.
        if (answer == 3 || (answer == 1 && saveReadings() != 1)) {
            ddlb_2->selectItem(ii_index);
            return;
        }
    }
    dw_1->reset();
    ii_index = index;
}

void w_cs_fylr::searchRooms()
{
    const QString typed = sle_1->text().trimmed();
    const QString project = uo_1->is_fds_xmbm.trimmed();
    if (typed.isEmpty()) {
        f_setwhere(dw_2, QStringLiteral("fds_xmbm = ? and fdb_scbs = 0"), {project});
        return;
    }
    const BoundCondition like = containsLiteral(QStringLiteral("fds_fjh"), typed);
    f_setwhere(dw_2, QStringLiteral("fds_xmbm = ? and ") + like.sql + QStringLiteral(" and fdb_scbs = 0"), QVariantList{project} + like.values);
}

} // namespace vq
