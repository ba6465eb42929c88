#include "syslib/printing/w_gy_print.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

// Blanks (spaces only) off both ends.
QString trimBlanks(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

QString both(const QString &first, const QString &second)
{
    return QStringLiteral("(%1) and (%2)").arg(trimBlanks(first), trimBlanks(second));
}

const QString kTitle = QStringLiteral("报表打印");

} // namespace

w_gy_print::w_gy_print(const QString &className, const QString &bbmc)
    : ui::wroot_sheet(className, ui::WindowType::Main), is_bbmc(bbmc)
{
    setMenuClassName(QString());
    setTitle(kTitle);
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(3273, 1748);
    setFixedSize(size());

    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("打印(&P)"));
    cb_3->setPosition(2400, 1540, 402, 84);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("打印设置(&S)"));
    cb_1->setPosition(2400, 1540, 402, 84);
    cb_1->hide();
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setPosition(375, 272, 2674, 1008);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("页码："));
    st_2->setPosition(69, 1556, 169, 48);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2807, 1540, 402, 84);
    cb_2->setCancelButton(true);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(50, 44, 3154, 1452);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ddlb_1 = new ui::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->setPosition(233, 1544, 480, 300);
    ddlb_1->raise();
    const QFont face(QStringLiteral("宋体"), 9);
    for (QWidget *w : std::initializer_list<QWidget *>{cb_3, cb_1, st_2, cb_2, ddlb_1})
        w->setFont(face);
    setTabOrder(dw_1, cb_3);
    setTabOrder(cb_3, cb_2);
    setTabOrder(cb_2, ddlb_1);
    setTabOrder(ddlb_1, cb_1);

    dw_2->on(QStringLiteral("constructor"), [this] { dw_2->hide(); });
    dw_1->on(QStringLiteral("constructor"), [this] { is_pbl = defaultLibrary(); });
    ddlb_1->on(QStringLiteral("constructor"), [this] { wf_create(); });

    replace(QStringLiteral("open"), [this] {
        setEnabled(true);
        setIcon(QStringLiteral("bmp\\vq2.ico"));
    });
    // Escape closes the window: cb_2 is its cancel button, and dw_1 closes it on its own key.
    cb_3->on(QStringLiteral("clicked"), [this] { dw_2->print(); });
    cb_1->on(QStringLiteral("clicked"), [this] { ui::openWindow(QStringLiteral("w_print"), {}, this); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });

    dw_1->declare(QStringLiteral("ue_key"));
    dw_1->on(QStringLiteral("key"), [this](const QVariantList &a) { return dw_1->trigger(QStringLiteral("ue_key"), a); });
    dw_1->on(QStringLiteral("ue_key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() != Qt::Key_Escape)
            return 0;
        close();
        return 1;
    });
    dw_1->on(QStringLiteral("ue_changewhere"), [this](const QVariantList &a) {
        changeWhere(a.value(0).toString(), a.value(1).toList());
    });
    dw_1->on(QStringLiteral("retrieveend"), [this] { dw_1->setReadOnly(true); });
    ddlb_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { loadPage(a.value(0).toInt()); });
}

void w_gy_print::beforeOpen()
{
    ui::wroot_sheet::beforeOpen();
    if (m_constructed)
        return;
    m_constructed = true;
    for (ui::EventHost *c : std::initializer_list<ui::EventHost *>{cb_3, cb_1, dw_2, st_2, cb_2, dw_1, ddlb_1})
        c->trigger(QStringLiteral("constructor"));
}

QString w_gy_print::defaultLibrary()
{
    const bool separated = gs_workpath.endsWith(u'\\') || gs_workpath.endsWith(u'/');
    return gs_workpath + (separated ? QStringLiteral("vqsl_td.pbl") : QStringLiteral("\\vqsl_td.pbl"));
}

// ---- window functions ----------------------------------------------------------------------

void w_gy_print::wf_movexy(const Decimal &ad_delta, int ai_flag)
{
    if (ai_flag != 1 && ai_flag != 2)
        return;
    const QString axis = ai_flag == 1 ? QStringLiteral("X") : QStringLiteral("y");
    const QStringList names = dw_1->describe(QStringLiteral("DataWindow.Objects")).split(u'\t', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const QString type = dw_1->describe(name + QStringLiteral(".Type")).toLower();
        if (type != u"column" && type != u"compute")
            continue;
        const Decimal at = Decimal::fromString(dw_1->describe(name + u'.' + axis));
        const long long v = (Decimal(at.toLongLong()) + ad_delta).round(0).toLongLong();
        dw_1->modify(QStringLiteral("%1.%2='%3'").arg(name, axis).arg(v));
    }
}

int w_gy_print::wf_setini(ui::DwControl *as_dw)
{
    if (!as_dw)
        return 1;
    const int count = as_dw->describe(QStringLiteral("Datawindow.column.Count")).toInt();
    for (int i = 1; i <= count; ++i) {
        const QString name = as_dw->describe(QStringLiteral("#%1.Name").arg(i));
        if (as_dw->describe(name + QStringLiteral(".tag")) != u"1")
            continue;
        const int row = dw_1->getRow();
        if (row > 0)
            dw_1->setItem(row, name, as_dw->describe(name + QStringLiteral(".Initial")));
    }
    return 1;
}

int w_gy_print::wf_getnum(const QString &as_parent, const QString &as_child)
{
    if (as_parent.isEmpty() || as_child.isEmpty())
        return 0;
    int count = 0;
    qsizetype p = as_parent.indexOf(as_child);
    while (p >= 0) {
        ++count;
        const qsizetype next = p + as_child.size() - 1;
        if (next >= as_parent.size())
            break;
        p = as_parent.indexOf(as_child, next);
    }
    return count;
}

void w_gy_print::wf_yzmc(const QString &as_yzmc)
{
    is_yzmc = as_yzmc;
    ddlb_1->setItems({});
    std::unique_ptr<Cursor> cur_tdyz = sqlca().open(
        QStringLiteral("select fds_ys from tb_gy_tdyz where fds_yzmc = ? and fds_tdbm = ? order by fdn_szym"),
        {is_yzmc, is_bbmc});
    while (cur_tdyz->fetch() == 0)
        ddlb_1->addItem(cur_tdyz->value(0).toString());
    cur_tdyz.reset();
    ddlb_1->selectItem(1);
    ddlb_1->trigger(QStringLiteral("selectionchanged"), {1});
}

void w_gy_print::wf_create()
{
    QVariantList row;
    if (sqlca().selectInto(QStringLiteral("select fdb_dylx, fds_yzmc from tb_gy_tdmc where fds_tdbm = ?"), {is_bbmc}, row) == 0) {
        // A print type never set counts as direct printing.
        is_dylx = row.value(0).isNull() ? QStringLiteral("0") : row.value(0).toString();
        is_yzmc = row.value(1).toString();
    }
    wf_yzmc(is_yzmc);
}

QString w_gy_print::wf_setwhere_sql(const QString &select, const QString &where, bool *noFrom)
{
    if (noFrom)
        *noFrom = false;
    const QString s = trimBlanks(select);
    const QString c = trimBlanks(where);
    if (c.isEmpty())
        return s;
    // Keywords only: not inside a name (fds_orderno) nor inside a literal.
    const QString sl = keywordCopy(s);
    const QString cl = keywordCopy(c);

    // The main FROM: a FROM with no more SELECTs before it than FROMs up to it (a sub-select of
    // the select list has both before the main one).
    qsizetype p = sl.indexOf(QLatin1String("from"));
    for (int froms = 1; p >= 0; ++froms) {
        if (wf_getnum(sl.left(p), QStringLiteral("select")) <= froms)
            break;
        p = sl.indexOf(QLatin1String("from"), p + 3);
    }
    if (p < 0) {
        if (noFrom)
            *noFrom = true;
        return QString();
    }

    const qsizetype n = cl.indexOf(QLatin1String("order"));
    const QString x = n > 0 ? c.left(n) : c;   // the condition part (before "order")
    const QString ob = n >= 0 ? c.mid(n) : QString();
    const QString keys = n >= 0 ? c.mid(n + 8) : QString();

    const qsizetype w = sl.indexOf(QLatin1String("where"), p + 3);
    if (w >= 0) {
        const QString head = s.left(w + 5);
        const QString tail = trimBlanks(s.mid(w + 5));
        const QString tl = keywordCopy(tail);
        const qsizetype g = tl.indexOf(QLatin1String("group"));
        if (g == 0)
            return QString();
        const qsizetype o = tl.indexOf(QLatin1String("order by"));
        if (g > 0 || o > 0) {
            if (n == 0)
                return g > 0 ? s + u' ' + c : s + QStringLiteral(" ,") + keys;
            // The new condition first, then the statement's own, each in parentheses so that an
            // OR in either cannot widen the other; the clauses follow.
            const qsizetype k = g > 0 ? g : o;
            const QString spliced = head + u' ' + both(x, tail.left(k)) + u' ' + tail.mid(k);
            if (n < 0)
                return spliced;
            return g > 0 ? spliced + u' ' + ob : spliced + QStringLiteral(" ,") + keys;
        }
        if (n == 0)
            return s + u' ' + c;
        return head + u' ' + both(tail, x) + (n > 0 ? u' ' + ob : QString());
    }

    const qsizetype g = sl.indexOf(QLatin1String("group"));
    if (g > 0) {
        const QString before = s.left(g);
        const QString rest = trimBlanks(s.mid(g));
        if (n == 0)
            return s + u' ' + c;
        if (n > 0)
            return before + QStringLiteral(" where ") + x + u' ' + rest + u' ' + ob;
        return before + QStringLiteral(" where ") + c + u' ' + rest;
    }
    const qsizetype o = sl.indexOf(QLatin1String("order"));
    if (o > 0) {
        const QString before = s.left(o);
        const QString rest = trimBlanks(s.mid(o));
        if (n == 0)
            return s + QStringLiteral(" ,") + keys;
        if (n > 0)
            return before + QStringLiteral(" where ") + x + u' ' + rest + QStringLiteral(" ,") + keys;
        return before + QStringLiteral(" where ") + c + u' ' + rest;
    }
    if (cl.indexOf(QLatin1String("group")) > 0)
        return s + QStringLiteral(" where ") + c;
    if (cl.startsWith(QLatin1String("group")) || n == 0)
        return s + u' ' + c;
    return s + QStringLiteral(" where ") + c;
}

long w_gy_print::wf_setwhere(ui::DwControl *as_dw, const QString &as_where, const QVariantList &values)
{
    dw::DataStore *ds = as_dw ? as_dw->dataStore() : nullptr;
    if (!ds)
        return -1;
    // The marks must match the values; the values travel bound, never as SQL text.
    if (bindCondition(as_where, values).isNull())
        return -1;
    const QString own = ds->getSQLSelect();
    bool noFrom = false;
    const QString spliced = wf_setwhere_sql(own, as_where, &noFrom);
    if (noFrom) {
        ui::messageBox(gs_ts, QStringLiteral("数据窗口构造语法有错，无法加载指定条件!\r\n\n提取数据失败....!"));
        return -1;
    }
    const bool changed = !spliced.isNull() && spliced != own;
    // A statement the store refuses is not retrieved without its condition.
    if (changed && ds->setSQLSelect(spliced) == -1)
        return -1;
    const QVariantList before = ds->selectValues();
    ds->setSelectValues(values);
    const long rows = ds->retrieve();
    ds->setSelectValues(before);
    if (changed)
        ds->setSQLSelect(own);
    if (rows > 0 && as_dw->getRow() < 1)
        as_dw->setRow(1);
    return rows;
}

// ---- events ----------------------------------------------------------------------------------

void w_gy_print::loadPage(int index)
{
    if (index < 1)
        return;
    const QString page = ddlb_1->text();
    if (page.isEmpty() || page == u"none")
        return;
    QString xsck = page, sjck;
    QVariantList row;
    if (sqlca().selectInto(QStringLiteral("select fds_xsck, fds_sjck from tb_gy_tdyz where fds_yzmc = ? and fds_ys = ? and fds_tdbm = ?"),
                           {is_yzmc, page, is_bbmc}, row) == 0) {
        xsck = row.value(0).toString();
        sjck = row.value(1).toString();
    }
    const QVariant dylx = sqlca().selectValue(QStringLiteral("select fdb_dylx from tb_gy_tdmc where fds_tdbm = ?"), {is_bbmc});
    if (sqlca().SQLCode == 0)
        is_dylx = dylx.isNull() ? QStringLiteral("0") : dylx.toString();

    dw_1->create(dw::libraryExport(is_pbl, xsck));
    dw_1->show();
    dw_2->create(dw::libraryExport(is_pbl, is_dylx == u"0" ? xsck : sjck));
    dw_1->setTransObject(&sqlca());
    dw_2->setTransObject(&sqlca());
}

void w_gy_print::changeWhere(const QString &as_where, const QVariantList &values)
{
    if (as_where.isEmpty()) {
        dw_1->retrieve();
        dw_2->retrieve();
        return;
    }
    wf_setwhere(dw_1, as_where, values);
    wf_setwhere(dw_2, as_where, values);
}

VQ_REGISTER_WINDOW(w_gy_print);

} // namespace vq
