#include "syslib/templates/w_tdyzxz.h"

#include "main/kit/save_question.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/w_dw_print_options.h"
#include "syslib/templates/layout_objects.h"
#include "syslib/templates/w_wztz.h"

namespace vq {

namespace {
template <class T>
T *placed(T *c, int x, int y, int w, int h, bool shown = true)
{
    c->setPosition(x, y, w, h);
    c->setVisible(shown);
    return c;
}
} // namespace

w_tdyzxz::w_tdyzxz() : ui::wroot_sheet(QStringLiteral("w_tdyzxz"), ui::WindowType::Response)
{
    declareSave(this, {.store = storedWhenNothingPending(this, [this] { saveLayout(); }),
                       .right = SaveRight::openerOperation("02"),
                       .closeDrops = "关闭 is the window's cancel: the page shows demonstration data and the window saves nothing as it closes"});
    setMenuClassName(QString());
    setTitle(QStringLiteral("套打样张"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(3323, 2260);
    setFixedSize(size());

    using ui::CommandButton;
    cb_10 = placed(new CommandButton(this, QStringLiteral("cb_10"), QStringLiteral("引入数据")), 2075, 2036, 402, 84);
    cb_mb = placed(new CommandButton(this, QStringLiteral("cb_mb"), QStringLiteral("设置模板")), 2478, 2036, 402, 84, false);
    cb_9 = placed(new CommandButton(this, QStringLiteral("cb_9"), QStringLiteral("保存初始值")), 1271, 1952, 402, 84);
    cb_8 = placed(new CommandButton(this, QStringLiteral("cb_8"), QStringLiteral("打印设置")), 1673, 1952, 402, 84);
    cbx_1 = placed(new ui::CheckBox(this, QStringLiteral("cbx_1"), QStringLiteral("网络")), 645, 1968, 224, 60, false);
    cb_7 = placed(new CommandButton(this, QStringLiteral("cb_7"), QStringLiteral("调整位置")), 2075, 1952, 402, 84);
    st_2 = placed(new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("页码：")), 416, 44, 169, 48);
    rb_2 = placed(new ui::RadioButton(this, QStringLiteral("rb_2"), QStringLiteral("套打")), 389, 1964, 210, 60);
    // As wide as its text: wider, it would lie over the mark of 套打 beside it.
    rb_1 = placed(new ui::RadioButton(this, QStringLiteral("rb_1"), QStringLiteral("直接打印")), 73, 1964, 312, 60);
    cb_2 = placed(new CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)")), 2880, 1952, 402, 84);
    cb_2->setCancelButton(true);
    cb_1 = placed(new CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("样张选择")), 2478, 1952, 402, 84);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    placed(dw_1, 101, 148, 3113, 1708);
    gb_2 = placed(new ui::GroupBox(this, QStringLiteral("gb_2")), 46, 1896, 567, 160);
    // The layout's 800 is the height of the open list: the box itself stands one line high.
    ddlb_1 = placed(new ui::DropDownListBox(this, QStringLiteral("ddlb_1")), 567, 32, 480, 84);
    tab_1 = placed(new ui::Tab(this, QStringLiteral("tab_1")), 50, 28, 3209, 1868);
    auto *tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("报表样张"));
    tab_1->openTab(tabpage_1);
    cb_6 = placed(new CommandButton(this, QStringLiteral("cb_6"), QStringLiteral("左右移动")), 1125, 1248, 402, 84, false);
    cb_5 = placed(new CommandButton(this, QStringLiteral("cb_5"), QStringLiteral("上下移动")), 1198, 1232, 402, 60, false);
    em_1 = placed(new ui::EditMask(this, QStringLiteral("em_1"), QStringLiteral("###,###.##")), 923, 1268, 402, 84, false);
    st_1 = placed(new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("步长：")), 763, 1284, 165, 48, false);
    cb_4 = placed(new CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("设置字体")), 1184, 1300, 402, 44, false);
    cb_3 = placed(new CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("保存(&S)")), 1129, 1272, 402, 84, false);
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    placed(dw_2, 302, 452, 411, 432, false);
    sle_1 = placed(new ui::SingleLineEdit(this, QStringLiteral("sle_1")), 1275, 2040, 795, 84, false);
    st_3 = placed(new ui::StaticText(this, QStringLiteral("st_3"), QStringLiteral("备注")), 1143, 2052, 119, 60, false);
    // The page view lies in front of its tab; the page list and the note above the rest; the
    // frame of the print kind behind its buttons, which it would otherwise keep from the mouse.
    gb_2->lower();
    dw_1->raise();
    ddlb_1->raise();
    sle_1->raise();
    st_3->raise();

    ddlb_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { loadPage(a.value(0).toInt()); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    rb_2->on(QStringLiteral("clicked"), [this] {
        cb_7->setEnabled(true);
        store(QStringLiteral("fdb_dylx"), 1);
    });
    rb_1->on(QStringLiteral("clicked"), [this] {
        cb_7->setEnabled(false);
        store(QStringLiteral("fdb_dylx"), 0);
    });
    cb_7->on(QStringLiteral("clicked"), [this] { ui::openWindow(QStringLiteral("w_wztz"), QVariant::fromValue(is_cs), this); });
    // The sample choice takes the template only; this sheet keeps the sample it shows.
    cb_1->on(QStringLiteral("clicked"), [this] { ui::openWindow(QStringLiteral("w_tdxz"), is_cs.s.value(1), this); });
    cbx_1->on(QStringLiteral("clicked"), [this] { store(QStringLiteral("fdb_dyfs"), cbx_1->isChecked() ? 1 : 0); });
    cb_8->on(QStringLiteral("clicked"), [this] { printSetup(); });
    cb_mb->declare(QStringLiteral("clicked"));
    sle_1->on(QStringLiteral("modified"), [this] { noteChanged(); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) { clicked(a.value(3).toString()); });
    dw_1->on(QStringLiteral("key"), [this](const QVariantList &a) { return ue_key(a.value(0).toInt()); });
    cb_6->on(QStringLiteral("clicked"), [this] { moveByStep(1); });
    cb_5->on(QStringLiteral("clicked"), [this] { moveByStep(2); });
    cb_4->on(QStringLiteral("clicked"), [this] { chooseFont(); });
    cb_3->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_10->on(QStringLiteral("clicked"), [this] { importPage(); });
    cb_9->on(QStringLiteral("clicked"), [this] { saveInitialValues(); });
    on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            close();
    });
    on(QStringLiteral("open"), [this] {
        // The pages are in place before the open step reads the template row.
        is_cs = message().PowerObjectParm.value<gstru_cs>();
        fillPages();
        opened();
    });
}

// Each switch is its own committed update; a refused one leaves the buttons showing what is stored.
void w_tdyzxz::store(const QString &column, int value)
{
    Transaction &t = sqlca();
    const QString sql = QStringLiteral("update tb_gy_tdmc set %1 = ? where fds_tdbm = ?").arg(column);
    if (saveRetrying(t, [&] { return t.execute(sql, {value, is_cs.s.value(1)}) == 0; }) == 0)
        return;
    ui::messageBox(gs_ts, QStringLiteral("保存失败！"));
    showStored();
}

void w_tdyzxz::opened()
{
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    showStored();
}

void w_tdyzxz::showStored()
{
    QVariantList row;
    const bool found = sqlca().selectInto(QStringLiteral("select fdb_dylx, fdb_dyfs from tb_gy_tdmc where fds_tdbm = ?"),
                                          {is_cs.s.value(1)}, row) == 0 && !row.isEmpty();
    // Checking here runs no click handling: opening writes nothing.
    const bool overlay = found && !row.value(0).isNull() && row.value(0).toString().trimmed() == QLatin1String("1");
    (overlay ? rb_2 : rb_1)->setChecked(true);
    cb_7->setEnabled(overlay);
    (overlay ? rb_1 : rb_2)->setChecked(false);
    cbx_1->setChecked(found && !row.value(1).isNull() && row.value(1).toInt() == 1);
    if (is_cs.s.value(1) == QLatin1String("03"))
        cb_mb->setVisible(true);
}

void w_tdyzxz::fillPages()
{
    is_pbl = w_wztz::libraryPath(gs_workpath);
    ddlb_1->setItems({});
    auto c = sqlca().open(QStringLiteral("select fds_ys from tb_gy_tdyz where fds_tdbm = ? and fds_yzmc = ? order by fdn_szym"),
                          {is_cs.s.value(1), is_cs.s.value(2)});
    while (c && c->fetch() == 0)
        ddlb_1->addItem(c->value(0).toString());
    c.reset();
    ddlb_1->selectItem(1);
    loadPage(1);
}

void w_tdyzxz::loadPage(int index)
{
    if (index < 1)
        return;
    clearSelection();
    const QString page = ddlb_1->text();
    if (page.isEmpty() || page == QLatin1String("none"))
        return;
    QString print;
    QVariantList row;
    if (sqlca().selectInto(QStringLiteral("select fds_xsck, fds_sjck from tb_gy_tdyz where fds_tdbm = ? and fds_yzmc = ? and fds_ys = ?"),
                           {is_cs.s.value(1), is_cs.s.value(2), page}, row) == 0 && !row.isEmpty()) {
        is_bbmc = row.value(0).toString();
        print = row.value(1).toString();
    }
    // Each layout that cannot be read or built stops the load; the page is left empty, not half-built.
    auto refused = [this](const QString &text) {
        emptyPage();
        ui::beep();
        ui::messageBox(gs_ts, text, ui::Icon::StopSign);
    };
    QString error;
    const QString display = dw::libraryExport(is_pbl, is_bbmc);
    if (display.isEmpty())
        return refused(QStringLiteral("读取报表定义时出错!"));
    if (dw_1->create(display, &error) != 1 || !error.isEmpty())
        return refused(QStringLiteral("生成报表时出错!\n") + error);
    dw_1->setVisible(true);
    dw_1->setTransObject(&sqlca());
    dw_1->insertRow(0);
    dw_1->modify(QStringLiteral("datawindow.readonly=no"));

    const QString syntax = print.isEmpty() ? QString() : dw::libraryExport(is_pbl, print);
    if (syntax.isEmpty()) {
        ui::beep();
        ui::messageBox(gs_ts, QStringLiteral("读取报表定义时出错!"), ui::Icon::StopSign);
        return;
    }
    dw_2->create(syntax, &error);
    if (!error.isEmpty()) {
        ui::beep();
        ui::messageBox(gs_ts, QStringLiteral("生成报表时出错!\n") + error, ui::Icon::StopSign);
        return;
    }
    dw_2->setTransObject(&sqlca());
    dw_2->insertRow(0);
    const int count = int(dw_2->describe(QStringLiteral("Datawindow.column.Count")).toLong());
    for (int j = 1; j <= count; ++j) {
        const QString name = dw_2->describe(QStringLiteral("#%1.Name").arg(j));
        if (dw_2->describe(name + QStringLiteral(".tag")) == QLatin1String("1"))
            dw_1->setItem(dw_1->getRow(), name, dw_2->describe(name + QStringLiteral(".Initial")));
    }
    wf_tdfz();
}

void w_tdyzxz::emptyPage()
{
    dw_1->dataStore()->create(dw::DwLayout());
    dw_1->viewport()->update();
}

void w_tdyzxz::wf_tdfz()
{
    const QString code = is_cs.s.value(1);
    const QString sample = is_cs.s.value(2);
    if (code == QLatin1String("01") && sample == u"收据1") {
        st_3->setVisible(true);
        sle_1->setVisible(true);
        sle_1->setText(dw_1->getItemString(1, QStringLiteral("fds_bz")));
        return;
    }
    const bool receipt = code == QLatin1String("01") && sample == u"收据示范";
    const bool meter = code == QLatin1String("02");
    if (!receipt && !meter)
        return;
    const Decimal amount = *Decimal::parse(QStringLiteral("35.00"));
    auto set = [this](const QString &column, const auto &value) { dw_1->setItem(dw_1->getRow(), column, value); };
    set(QStringLiteral("fds_fjh"), QStringLiteral("0000001"));
    set(QStringLiteral("fds_sjh"), QStringLiteral("2002-0000001"));
    set(QStringLiteral("fds_khmc"), QStringLiteral("张三"));
    set(QStringLiteral("fdd_sfrq"), f_getsysdate());
    set(QStringLiteral("fds_ejfybm"), QStringLiteral("001001001"));
    set(QStringLiteral("fds_bz"), QStringLiteral("备注说明"));
    if (receipt)
        set(QStringLiteral("tb_zl_ejfyb_fds_ejfymc"), QStringLiteral("水费"));
    set(QStringLiteral("fdn_mxje"), amount);
    set(QStringLiteral("fds_czybm"), QStringLiteral("操作员"));
    if (meter) {
        set(QStringLiteral("fdn_ysje"), amount);
        set(QStringLiteral("fds_ksyf"), QStringLiteral("200212"));
        set(QStringLiteral("fds_jsyf"), QStringLiteral("200212"));
        set(QStringLiteral("fdn_qsds"), Decimal(123));
        set(QStringLiteral("fdn_jsds"), Decimal(150));
    }
}

// ---- the print set-up and the note

void w_tdyzxz::printSetup()
{
    ui::stru_cw_sksj parm;
    parm.dw1 = dw_1;
    parm.sklx = QStringLiteral("套打");
    parm.bbbm = is_cs.s.value(1);
    ui::openWindow(QStringLiteral("w_printsetup"), QVariant::fromValue(parm), this);
}

// The note goes onto both layouts alike, where a layout has the column and a row for it.
void w_tdyzxz::noteChanged()
{
    const QString note = sle_1->text();
    for (ui::DwControl *dw : {dw_1, dw_2}) {
        if (dw->rowCount() < 1 || dw->describe(QStringLiteral("fds_bz.Type")) != QLatin1String("column"))
            continue;
        dw->setItem(1, QStringLiteral("fds_bz"), note);
    }
}

// ---- selecting and moving

void w_tdyzxz::mark(const QString &object, bool selected)
{
    dw_1->setObjectProperty(object, QStringLiteral("background.color"), selected ? QString::number(kSelected) : kTransparent);
    dw_1->setObjectProperty(object, QStringLiteral("background.mode"), selected ? QStringLiteral("0") : QStringLiteral("1"));
}

void w_tdyzxz::clearSelection()
{
    for (const QString &o : std::as_const(io_dwos))
        mark(o, false);
    io_dwos.clear();
    ii_i = 0;
}

void w_tdyzxz::clicked(const QString &dwo)
{
    const QString name = dwo.isEmpty() ? QStringLiteral("datawindow") : dwo;
    io_dwo = name;
    const bool page = name == QLatin1String("datawindow");
    const bool ctrl = ui::keyDown(Qt::Key_Control);
    if (ctrl && page)
        return;
    if (ctrl) {
        const int k = int(io_dwos.lastIndexOf(name));
        if (k >= 0) {
            mark(name, false);
            io_dwos.removeAt(k);
        } else {
            io_dwos.append(name);
            mark(name, true);
        }
        ii_i = int(io_dwos.size());
        return;
    }
    clearSelection();
    if (page)
        return;
    io_dwos = {name};
    ii_i = 1;
    mark(name, true);
}

int w_tdyzxz::ue_key(int key)
{
    if (key == Qt::Key_Escape) {
        close();
        return 1;
    }
    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left: dx = -5; break;
    case Qt::Key_Right: dx = 5; break;
    case Qt::Key_Up: dy = -5; break;
    case Qt::Key_Down: dy = 5; break;
    default: return 0;
    }
    auto shift = [this](const QString &object, const QString &property, int by) {
        const long at = dw_1->describe(object + u'.' + property).trimmed().toLong();
        dw_1->setObjectProperty(object, property, QString::number(at + by));
    };
    for (const QString &o : std::as_const(io_dwos)) {
        // A line lies between its two end points: both move.
        if (dw_1->describe(o + QStringLiteral(".Type")) == QLatin1String("line")) {
            if (dx != 0) {
                shift(o, QStringLiteral("x1"), dx);
                shift(o, QStringLiteral("x2"), dx);
            } else {
                shift(o, QStringLiteral("y1"), dy);
                shift(o, QStringLiteral("y2"), dy);
            }
            continue;
        }
        if (dx != 0)
            shift(o, QStringLiteral("x"), dx);
        else
            shift(o, QStringLiteral("y"), dy);
    }
    return 1;
}

void w_tdyzxz::wf_movexy(const Decimal &delta, int flag)
{
    if (flag != 1 && flag != 2)
        return;
    const QString property = flag == 1 ? QStringLiteral("x") : QStringLiteral("y");
    dw_1->setRedraw(false);
    for (const QString &name : dw_1->describe(QStringLiteral("datawindow.objects")).split(u'\t', Qt::SkipEmptyParts)) {
        const QString type = dw_1->describe(name + QStringLiteral(".Type")).toLower();
        if (type != QLatin1String("column") && type != QLatin1String("compute"))
            continue;
        const Decimal at = Decimal::fromString(dw_1->describe(name + u'.' + property).trimmed());
        // A decimal step lands on a whole position, half away from zero.
        dw_1->setObjectProperty(name, property, QString::number((at + delta).round(0).toLongLong()));
    }
    dw_1->setRedraw(true);
}

void w_tdyzxz::moveByStep(int flag)
{
    const std::optional<Decimal> step = Decimal::fromVariant(em_1->value());
    if (!step || step->isZero()) {
        ui::beep();
        ui::messageBox(gs_ts, QStringLiteral("请输入要移动的步长!"), ui::Icon::StopSign);
        em_1->setFocus();
        em_1->setSelection(0, 15);
        return;
    }
    wf_movexy(*step, flag);
}

// ---- font and saving the page

void w_tdyzxz::chooseFont()
{
    chooseObjectFont(dw_1, io_dwo == QLatin1String("datawindow") ? QString() : io_dwo, this);
}

void w_tdyzxz::saveLayout()
{
    ui::WaitCursor busy;
    const QString syntax = dw_1->describe(QStringLiteral("DataWindow.Syntax"));
    QString error;
    const int rc = dw::libraryImport(is_pbl, is_bbmc, syntax, QString(), &error);
    ui::beep();
    if (rc == 1)
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("位置调整保存成功!"));
    else
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("由于以下原因，位置调整保存失败!\n") + error);
}

// ---- importing a page and storing initial values

void w_tdyzxz::importPage()
{
    ui::FileRequest request;
    request.title = gs_workpath;
    request.defaultExtension = QStringLiteral("PBL");
    request.filter = QStringLiteral("Pbl Files (*.PBL),*.pbl");
    if (ui::dialogs().fileOpen(request) < 1)
        return;
    const QString syntax = dw::libraryExport(request.path, is_bbmc);
    if (syntax.isEmpty()) {
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("数据引入失败！"));
        return;
    }
    QString error;
    if (dw::libraryImport(is_pbl, is_bbmc, syntax, QString(), &error) == -1)
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("数据引入失败！"));
    // The selection named objects of the layout being replaced.
    clearSelection();
    dw_1->create(syntax);
    dw_1->setVisible(true);
    dw_1->setTransObject(&sqlca());
    dw_1->insertRow(0);
    dw_1->modify(QStringLiteral("datawindow.readonly=no"));
}

void w_tdyzxz::saveInitialValues()
{
    dw_1->acceptText();
    if (dw_1->modifiedCount() < 1)
        return;
    const QString page = ddlb_1->text();
    // With the note shown the values belong to the display layout, else to the print layout.
    const QString column = sle_1->isVisible() ? QStringLiteral("fds_xsck") : QStringLiteral("fds_sjck");
    QVariantList row;
    sqlca().selectInto(QStringLiteral("select %1 from tb_gy_tdyz where fds_tdbm = ? and fds_yzmc = ? and fds_ys = ?").arg(column),
                       {is_cs.s.value(1), is_cs.s.value(2), page}, row);
    const QString layout = row.value(0).toString().trimmed();
    if (layout.isEmpty())
        return;
    const QString text = dw::libraryExport(is_pbl, layout);
    if (text.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
        return;
    }
    QString error;
    dw_2->create(text, &error);
    if (!error.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
        return;
    }
    for (int n = 1; n <= int(dw_1->describe(QStringLiteral("DataWindow.Column.Count")).toLong()); ++n) {
        const QString name = dw_1->describe(QStringLiteral("#%1.Name").arg(n));
        // Through the object's property: a value holding quotes or tildes is stored as typed.
        if (const std::optional<QString> value = initialValueText(dw_1, 1, name))
            dw_2->setObjectProperty(name, QStringLiteral("initial"), *value);
    }
    const QString changed = dw_2->describe(QStringLiteral("DataWindow.Syntax"));
    if (dw::libraryImport(is_pbl, layout, changed, QString(), &error) != 1)
        ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
    else
        ui::messageBox(gs_ts, QStringLiteral("保存成功!"));
}

VQ_REGISTER_WINDOW(w_tdyzxz);

} // namespace vq
