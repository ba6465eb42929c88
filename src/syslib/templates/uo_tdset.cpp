#include "syslib/templates/uo_tdset.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Paths.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/Units.h"
#include "syslib/templates/layout_objects.h"
#include "syslib/templates/m_td.h"
#include "syslib/templates/w_wztz.h"

#include <QEvent>
#include <QFile>
#include <cmath>

namespace vq {

namespace {

// A property's text as a whole number, as the scripts convert it: anything else counts as 0.
long toLong(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? long(std::trunc(v)) : 0;
}

// The description a field's tag offers the print field chooser: the tag's text as it stands.
// Empty when the tag describes nothing.
QString tagDescription(const QString &tag)
{
    if (tag == QLatin1String("?") || tag == QLatin1String("!") || tag == QLatin1String("null"))
        return {};
    return tag;
}

// A mouse movement over the button gives it the focus, so pointing at it brings up its help.
class FocusOnHover : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->isEnabled())
                w->setFocus(Qt::MouseFocusReason);
        return false;
    }
};

} // namespace

uo_tdset::uo_tdset(QWidget *parent) : ui::UserObject(parent, QStringLiteral("uo_tdset"))
{
    setObjectName(QStringLiteral("uo_tdset"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    resize(ui::units::toPixelsX(3301), ui::units::toPixelsY(1892));

    auto button = [this](const char *name, const char *caption, int x, int y, int w, int h) {
        auto *b = new ui::CommandButton(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        b->setPosition(x, y, w, h);
        return b;
    };
    cb_10 = button("cb_10", "引入数据", 2647, 1812, 293, 84);
    cbx_2 = new ui::CheckBox(this, QStringLiteral("cbx_2"), QStringLiteral("只打第四页"));
    cbx_2->setPosition(50, 1820, 402, 60);
    cbx_2->hide();
    cb_6 = button("cb_6", "调整高度", 2647, 1728, 293, 84);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(923, 132, 1669, 1476);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("打印字段选择"));
    tab_1->openTab(tabpage_1);
    tab_1->hide();
    cb_7 = button("cb_7", "设置字体(&F)", 1632, 1728, 338, 84);
    cb_5 = button("cb_5", "打印字段", 1970, 1728, 338, 84);
    cb_xm = button("cb_xm", "调平细目带(&M)", 1216, 1728, 411, 84);
    cb_xm->hide();
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(37, 52, 3218, 1648);
    em_1 = new ui::EditMask(this, QStringLiteral("em_1"), QStringLiteral("#####.##"));
    em_1->setPosition(453, 1728, 334, 84);
    cb_3 = button("cb_3", "保存(&S)", 2939, 1728, 338, 84);
    cb_2 = button("cb_2", "上/下移动(&U)", 800, 1728, 411, 84);
    cb_1 = button("cb_1", "左/右移动(&L)", 37, 1728, 411, 84);
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setPosition(23, 24, 3246, 1680);
    gb_1->lower();
    sle_path = new ui::SingleLineEdit(this, QStringLiteral("sle_path"));
    sle_bz = new ui::SingleLineEdit(this, QStringLiteral("sle_bz"));
    sle_dw = new ui::SingleLineEdit(this, QStringLiteral("sle_dw"));
    for (ui::SingleLineEdit *e : {sle_path, sle_bz, sle_dw}) {
        e->setPosition(261, 1332, 402, 84);
        e->hide();
    }
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(50, 1628, 2295, 88);
    st_1->setStyleSheet(QStringLiteral("color: #0000ff; border: 1px solid black; background: palette(window);"));
    st_1->hide();
    cb_4 = button("cb_4", "打印测试(P)", 2309, 1728, 338, 84);

    rb_2 = new ui::RadioButton(tabpage_1, QStringLiteral("rb_2"), QStringLiteral("全选"));
    rb_2->setPosition(297, 1284, 261, 60);
    rb_1 = new ui::RadioButton(tabpage_1, QStringLiteral("rb_1"), QStringLiteral("全清"));
    rb_1->setPosition(41, 1284, 402, 60);
    cb_9 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_9"), QStringLiteral("取消(&C)"));
    cb_9->setPosition(1129, 1264, 402, 84);
    cb_8 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_8"), QStringLiteral("确定(&Y)"));
    cb_8->setPosition(709, 1264, 402, 84);
    dw_4 = new ui::DwControl(tabpage_1);
    dw_4->setObjectName(QStringLiteral("dw_4"));
    dw_4->setPosition(27, 32, 1573, 1208);
    dw_4->setDataObject(QStringLiteral("d_print_zdxz"));

    // Constructor: the library path and the page's template and sample sheet, from the host.
    is_pbl = w_wztz::libraryPath(gs_workpath);
    if (auto *host = dynamic_cast<w_wztz *>(ui::windowOf(parent))) {
        is_tdbm = host->is_tdbm;
        is_yzmc = host->is_yzmc;
    }
    im_dx = std::make_unique<m_td>();

    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) { clicked(a.value(3).toString()); });
    dw_1->on(QStringLiteral("rbuttondown"), [this](const QVariantList &a) { rbuttondown(a.value(2).toInt(), a.value(3).toString()); });
    dw_1->on(QStringLiteral("key"), [this](const QVariantList &a) { return ue_key(a.value(0).toInt()); });
    cb_3->on(QStringLiteral("clicked"), [this] { save(); });
    cb_4->on(QStringLiteral("clicked"), [this] { testPrint(); });
    cb_2->on(QStringLiteral("clicked"), [this] { moveVertically(); });
    cb_1->on(QStringLiteral("clicked"), [this] { moveHorizontally(); });
    cb_xm->on(QStringLiteral("clicked"), [this] { level(); });
    cb_7->on(QStringLiteral("clicked"), [this] { chooseFont(); });
    cb_5->on(QStringLiteral("clicked"), [this] { openChooser(); });
    rb_2->on(QStringLiteral("clicked"), [this] { setAllShown(1); });
    rb_1->on(QStringLiteral("clicked"), [this] { setAllShown(0); });
    cb_8->on(QStringLiteral("clicked"), [this] { applyChooser(); });
    cb_9->on(QStringLiteral("clicked"), [this] { closeChooser(); });
    cb_6->on(QStringLiteral("clicked"), [this] { pageHeight(); });
    cb_10->on(QStringLiteral("clicked"), [this] { importPage(); });
    cbx_2->on(QStringLiteral("clicked"), [this] { fourthPage(); });
    helpOn(cb_2, QStringLiteral("在右边的框内输入移动的距离,如果要向上移动,请输入负数,如果要向下移动,请输入正数。"));
    helpOn(cb_1, QStringLiteral("在右边的框内输入移动的距离,如果要向右移动,请输入正数,如果要向左移动,请输入负数。"));
    helpOn(cb_xm, QStringLiteral("当互相平行的网格列高度不相等时,以左边第一列高度为基准,使用该功能可以使各列高度一致。"));
}

uo_tdset::~uo_tdset() = default;

void uo_tdset::helpOn(ui::CommandButton *button, const QString &text)
{
    button->setMouseTracking(true);
    button->installEventFilter(new FocusOnHover(button));
    button->on(QStringLiteral("getfocus"), [this, text] {
        st_1->setText(text);
        st_1->show();
        st_1->raise();
    });
    button->on(QStringLiteral("losefocus"), [this] { st_1->hide(); });
}

// ---- loading

void uo_tdset::uf_setini(ui::DwControl *as_dw)
{
    if (!as_dw)
        return;
    as_dw->insertRow(0);
    QStringList kept;
    for (const QString &name : as_dw->describe(QStringLiteral("datawindow.objects")).split(u'\t', Qt::SkipEmptyParts)) {
        const QString t = dw_1->describe(name + QStringLiteral(".Type"));
        if (t == QLatin1String("column") || t == QLatin1String("compute"))
            kept << name;
    }
    // Three changes apiece: a computed field has no tab order, and its refusal must not undo the others.
    for (const QString &name : kept) {
        as_dw->modify(name + QStringLiteral(".Resizeable='1'"));
        as_dw->modify(name + QStringLiteral(".Moveable='1'"));
        as_dw->modify(name + QStringLiteral(".TabSequence='0'"));
    }
    is_col = kept;
}

void uo_tdset::uf_zt()
{
    for (QWidget *w : std::initializer_list<QWidget *>{cb_1, cb_2, cb_xm, cb_7, cb_5, cb_3, em_1, cb_4})
        w->setEnabled(ib_cl);
}

void uo_tdset::forgetEditing()
{
    io_dwos.clear();
    io_dwo.clear();
    il_bgys = -1;
    il_bgmd = 0;
    if (im_dx)
        im_dx->clearTarget();
}

int uo_tdset::loadLayout(const QString &syntax)
{
    forgetEditing();
    QString error;
    const int rc = dw_1->create(syntax, &error);
    dw_1->setTransObject(&sqlca());
    return rc == 1 ? 1 : -1;
}

int uo_tdset::loadByName(const std::function<int(const QString &syntax)> &create)
{
    if (!QFile::exists(normalizeSeparators(is_pbl))) {
        ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("文件") + is_pbl + QStringLiteral("不存在\r\n不能调整打印位置!"));
        return -1;
    }
    // A sample sheet of several pages has several names: its first page is taken.
    auto c = sqlca().open(QStringLiteral("select fds_sjck from tb_gy_tdyz where fds_tdbm = ? and fds_yzmc = ? order by fdn_szym"),
                          {is_tdbm, is_yzmc});
    if (!c || c->fetch() != 0 || c->value(0).isNull())
        return -1;
    const QString name = c->value(0).toString();
    c.reset();
    const QString syntax = dw::libraryExport(is_pbl, name);
    if (syntax.isEmpty())
        return -1;
    return create(syntax) == 1 ? 1 : -1;
}

int uo_tdset::uf_importdwp(ui::DwControl *as_dw)
{
    if (!as_dw)
        return -1;
    return loadByName([this, as_dw](const QString &syntax) {
        if (as_dw == dw_1)
            return loadLayout(syntax);
        const int rc = as_dw->create(syntax);
        as_dw->setTransObject(&sqlca());
        return rc;
    });
}

int uo_tdset::uf_importdw(ui::DwControl *as_dw)
{
    return uf_importdwp(as_dw);
}

int uo_tdset::uf_importds(dw::DataStore *as_dw)
{
    if (!as_dw)
        return -1;
    return loadByName([as_dw](const QString &syntax) {
        const int rc = as_dw->create(syntax);
        as_dw->setTransObject(&sqlca());
        return rc;
    });
}

int uo_tdset::wf_ini(ui::DwControl *as_dw)
{
    if (!as_dw)
        return 1;
    as_dw->acceptText();
    const int count = int(toLong(as_dw->describe(QStringLiteral("DataWindow.Column.Count"))));
    for (int n = 1; n <= count; ++n) {
        const QString name = as_dw->describe(QStringLiteral("#%1.Name").arg(n));
        // Through the object's property, never spliced into an expression: any value is kept whole.
        if (const std::optional<QString> value = initialValueText(as_dw, 1, name))
            as_dw->setObjectProperty(name, QStringLiteral("initial"), *value);
    }
    return 1;
}

void uo_tdset::uf_tdfz()
{
    if (is_tdbm == QLatin1String("01") && is_yzmc == u"收据2") {
        dw_1->setItem(1, QStringLiteral("fds_ejfymc"), QStringLiteral("收费项目"));
        return;
    }
    const bool receipt = is_tdbm == QLatin1String("01") && is_yzmc == u"收据示范";
    const bool meter = is_tdbm == QLatin1String("02");
    if (!receipt && !meter)
        return;
    const int r = dw_1->getRow();
    const Decimal amount = *Decimal::parse(QStringLiteral("35.00"));
    dw_1->setItem(r, QStringLiteral("fds_fjh"), QStringLiteral("0000001"));
    dw_1->setItem(r, QStringLiteral("fds_sjh"), QStringLiteral("2002-0000001"));
    dw_1->setItem(r, QStringLiteral("fds_khmc"), QStringLiteral("张三"));
    dw_1->setItem(r, QStringLiteral("fdd_sfrq"), f_getsysdate());
    dw_1->setItem(r, QStringLiteral("fds_ejfybm"), QStringLiteral("001001001"));
    dw_1->setItem(r, QStringLiteral("fds_bz"), QStringLiteral("备注说明"));
    if (receipt)
        dw_1->setItem(r, QStringLiteral("tb_zl_ejfyb_fds_ejfymc"), QStringLiteral("水费"));
    dw_1->setItem(r, QStringLiteral("fdn_mxje"), amount);
    dw_1->setItem(r, QStringLiteral("fds_czybm"), QStringLiteral("操作员"));
    if (meter) {
        dw_1->setItem(r, QStringLiteral("fdn_ysje"), amount);
        dw_1->setItem(r, QStringLiteral("fds_ksyf"), QStringLiteral("200212"));
        dw_1->setItem(r, QStringLiteral("fds_jsyf"), QStringLiteral("200212"));
        dw_1->setItem(r, QStringLiteral("fdn_qsds"), Decimal(123));
        dw_1->setItem(r, QStringLiteral("fdn_jsds"), Decimal(150));
    }
}

// ---- the canvas

QString uo_tdset::type(const QString &object) const
{
    if (object == QLatin1String("datawindow"))
        return object;
    return dw_1->describe(object + QStringLiteral(".Type"));
}

long uo_tdset::number(const QString &object, const QString &property) const
{
    return toLong(dw_1->describe(object + u'.' + property));
}

void uo_tdset::mark(const QString &object, const QString &color, int mode)
{
    dw_1->setObjectProperty(object, QStringLiteral("background.color"), color);
    dw_1->setObjectProperty(object, QStringLiteral("background.mode"), QString::number(mode));
}

void uo_tdset::clicked(const QString &dwo)
{
    const QString t = type(dwo);
    if (t != QLatin1String("column") && t != QLatin1String("compute") && t != QLatin1String("datawindow"))
        return;
    const bool ctrl = ui::keyDown(Qt::Key_Control);
    const bool empty = dwo == QLatin1String("datawindow");
    if (ctrl && empty)
        return;
    if (ctrl) {
        const int p = int(io_dwos.lastIndexOf(dwo));
        if (p >= 0) {
            mark(dwo, kTransparent, 1);
            io_dwos.removeAt(p);
        } else {
            io_dwos.append(dwo);
            mark(dwo, QString::number(kMarking), 0);
        }
        return;
    }
    for (const QString &o : std::as_const(io_dwos))
        mark(o, kTransparent, 1);
    io_dwos.clear();
    if (empty)
        return;
    io_dwo = dwo;
    io_dwos = {dwo};
    mark(dwo, QString::number(kMarking), 0);
}

int uo_tdset::ue_key(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        if (ui::Window *host = ui::windowOf(this))
            host->close();
        return 1;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        dw_1->pressKey(Qt::Key_Tab);
        return 1;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
        const int by = key == Qt::Key_Left || key == Qt::Key_Up ? -5 : 5;
        const QString property = across ? QStringLiteral("x") : QStringLiteral("y");
        for (const QString &o : std::as_const(io_dwos))
            dw_1->setObjectProperty(o, property, QString::number(number(o, property) + by));
        return 1;
    }
    default:
        return 0;
    }
}

void uo_tdset::rbuttondown(int row, const QString &dwo)
{
    if (row < 1)
        return;
    const QString t = type(dwo);
    if (t != QLatin1String("column") && t != QLatin1String("compute"))
        return;
    if (il_bgys != -1 && !io_dwo.isEmpty())
        mark(io_dwo, QString::number(il_bgys), int(il_bgmd));
    io_dwo = dwo;
    il_bgys = number(dwo, QStringLiteral("background.color"));
    il_bgmd = number(dwo, QStringLiteral("background.mode"));
    mark(dwo, QString::number(kMarking), 0);
    if (!im_dx)
        return;
    im_dx->canvas = dw_1;
    im_dx->io_xz = dwo;
    im_dx->il_dq = number(dwo, QStringLiteral("alignment"));
    im_dx->il_bk = number(dwo, QStringLiteral("border"));
    im_dx->ue_gz();
    const QPoint at(ui::units::toPixelsX(dw_1->pointerX()), ui::units::toPixelsY(dw_1->pointerY()));
    im_dx->popup(dw_1->viewport()->mapToGlobal(at));
}

// ---- save and test print

void uo_tdset::save()
{
    // No editor marking goes into the stored layout: the right-clicked field gets its own
    // background back first (unmarked when it was marked already), then the selection is unmarked.
    if (il_bgys != -1 && !io_dwo.isEmpty()) {
        if (il_bgys == kMarking)
            mark(io_dwo, kTransparent, 1);
        else
            mark(io_dwo, QString::number(il_bgys), int(il_bgmd));
    }
    il_bgys = -1;
    il_bgmd = 0;
    for (const QString &o : std::as_const(io_dwos))
        mark(o, kTransparent, 1);
    const QString syntax = dw_1->describe(QStringLiteral("DataWindow.Syntax"));
    const QString page = sle_dw->text();

    QString tdbm;
    {
        auto c = sqlca().open(QStringLiteral("select fds_tdbm from tb_gy_tdyz where fds_sjck = ?"), {page});
        if (c && c->fetch() == 0) {
            const QString first = c->value(0).toString();
            if (c->fetch() != 0)
                tdbm = first;
        }
    }
    QVariant flag = 0;
    {
        QVariantList row;
        if (sqlca().selectInto(QStringLiteral("select fdb_dyfs from tb_gy_tdmc where fds_tdbm = ?"), {tdbm}, row) == 0 && !row.isEmpty())
            flag = row.value(0);
    }
    if (!flag.isNull() && flag.toInt() == 0) {
        QString error;
        // Checked again before it is written: a file damaged since the window opened is left as it is.
        if (!dw::libraryWhole(sle_path->text(), &error)) {
            ui::logDatabaseError(QStringLiteral("套打位置调整"), error, sle_path->text());
            ui::messageBox(QStringLiteral("信息提示"), w_wztz::damagedText(sle_path->text()));
            return;
        }
        const int rc = dw::libraryImport(sle_path->text(), page, syntax, QString(), &error);
        ui::beep();
        if (rc == 1)
            ui::messageBox(gs_ts, QStringLiteral("保存成功!"));
        else
            ui::messageBox(gs_ts,
                           QStringLiteral("保存位置失败,请检查文件\r\n") + is_pbl + QStringLiteral("\r\n是否具有只读属性，若有,改成存档文件"),
                           ui::Icon::StopSign);
        return;
    }
    // A text code page 936 cannot hold would be stored as "??": refused as a failed save.
    const QByteArray bytes = text::toCp936(syntax);
    bool stored = false;
    if (text::fromCp936(bytes) == syntax && sqlca().begin() == 0) {
        stored = sqlca().execute(QStringLiteral("update tb_gy_tdyz set fdt_tdyf = ? where fds_sjck = ?"), {bytes, page}) == 0;
        if (stored)
            stored = sqlca().commit() == 0;
        else
            sqlca().rollback();
    }
    if (stored)
        ui::messageBox(gs_ts, QStringLiteral("保存成功!"));
    else
        ui::messageBox(gs_ts, QStringLiteral("保存位置失败...!,请检查文件\r\n"), ui::Icon::StopSign);
}

void uo_tdset::testPrint()
{
    const ui::PrintFailureToldByCaller toldHere;   // under the editor's own title
    if (dw_1->print(false) == -1)
        ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("打印失败!"));
}

// ---- typed moves and levelling

std::optional<double> uo_tdset::step() const
{
    const std::optional<Decimal> d = Decimal::fromVariant(em_1->value());
    if (!d)
        return std::nullopt;
    const double v = d->toString().toDouble();
    if (v == 0)
        return std::nullopt;
    return v;
}

void uo_tdset::moveVertically()
{
    const std::optional<double> s = step();
    if (!s)
        return;
    const bool headerOnly = sle_bz->text() == QLatin1String("2");
    // Many fields move: the canvas takes the changes in and repaints once.
    dw_1->setRedraw(false);
    for (const QString &n : std::as_const(is_col)) {
        if (headerOnly && dw_1->describe(n + QStringLiteral(".Band")) != QLatin1String("header"))
            continue;
        const long y = long(std::trunc(double(number(n, QStringLiteral("Y"))) + *s));
        dw_1->modify(n + QStringLiteral(".Y = ") + QString::number(y));
    }
    if (headerOnly) {
        const long h = toLong(dw_1->describe(QStringLiteral("datawindow.header.height")));
        dw_1->modify(QStringLiteral("DataWindow.Header.Height=") + QString::number(long(std::trunc(double(h) + *s))));
    }
    dw_1->setRedraw(true);
}

void uo_tdset::moveHorizontally()
{
    const std::optional<double> s = step();
    if (!s)
        return;
    dw_1->setRedraw(false);
    for (const QString &n : std::as_const(is_col)) {
        const long x = long(std::trunc(double(number(n, QStringLiteral("X"))) + *s));
        dw_1->modify(n + QStringLiteral(".X = ") + QString::number(x));
    }
    dw_1->setRedraw(true);
}

void uo_tdset::level()
{
    const QString band = is_tdbm == QLatin1String("01") ? QStringLiteral("header.1") : QStringLiteral("detail");
    bool found = false;
    long height = 0, top = 0;
    dw_1->setRedraw(false);
    for (const QString &n : std::as_const(is_col)) {
        if (dw_1->describe(n + QStringLiteral(".Band")) != band)
            continue;
        if (!found) {
            const long h = number(n, QStringLiteral("height"));
            if (h <= 0)
                continue;
            found = true;
            height = h;
            top = number(n, QStringLiteral("Y"));
            dw_1->modify(QStringLiteral("DataWindow.Detail.Height=") + QString::number(height + 4));
            continue;
        }
        dw_1->modify(n + QStringLiteral(".H=") + QString::number(height));
        dw_1->modify(n + QStringLiteral(".Y=") + QString::number(top));
    }
    dw_1->setRedraw(true);
}

// ---- font

void uo_tdset::chooseFont()
{
    chooseObjectFont(dw_1, io_dwo, this);
}

// ---- the print field chooser

QList<QWidget *> uo_tdset::chooserLocks() const
{
    return {cb_5, cb_1, cb_2, cb_xm, cb_4, cb_3, cb_7, cb_6, cb_10};
}

void uo_tdset::openChooser()
{
    dw_4->reset();
    for (const QString &n : std::as_const(is_col)) {
        const QString t = tagDescription(dw_1->describe(n + QStringLiteral(".tag")));
        if (t.isEmpty())
            continue;
        // Compared here, not in a find expression: a name is never spliced into one.
        bool listed = false;
        for (int r = 1; r <= dw_4->rowCount() && !listed; ++r)
            listed = dw_4->getItemString(r, QStringLiteral("fds_zdmc")) == n;
        if (listed)
            continue;
        const int r = dw_4->insertRow(0);
        dw_4->setItem(r, QStringLiteral("fds_zdmc"), n);
        dw_4->setItem(r, QStringLiteral("fdb_xs"), dw_1->describe(n + QStringLiteral(".Visible")) == QLatin1String("1") ? 1 : 0);
        dw_4->setItem(r, QStringLiteral("fds_zdsm"), t);
    }
    for (QWidget *w : chooserLocks())
        w->setEnabled(false);
    tab_1->show();
    tab_1->raise();
}

void uo_tdset::setAllShown(int shown)
{
    for (int r = 1; r <= dw_4->rowCount(); ++r)
        dw_4->setItem(r, QStringLiteral("fdb_xs"), shown);
}

void uo_tdset::applyChooser()
{
    dw_4->acceptText();
    for (int r = 1; r <= dw_4->rowCount(); ++r) {
        const bool shown = !dw_4->isItemNull(r, QStringLiteral("fdb_xs")) && dw_4->getItemNumber(r, QStringLiteral("fdb_xs")).toLongLong() == 1;
        dw_1->setObjectProperty(dw_4->getItemString(r, QStringLiteral("fds_zdmc")), QStringLiteral("visible"),
                                shown ? QStringLiteral("1") : QStringLiteral("0"));
    }
    closeChooser();
}

void uo_tdset::closeChooser()
{
    for (QWidget *w : chooserLocks())
        w->setEnabled(true);
    tab_1->hide();
}

// ---- page height, import and the fourth page

void uo_tdset::pageHeight()
{
    ui::openWindow(QStringLiteral("w_printsz"), QVariant::fromValue(dw_1), ui::windowOf(this));
}

void uo_tdset::importPage()
{
    ui::FileRequest request;
    request.title = gs_workpath;
    request.defaultExtension = QStringLiteral("PBL");
    request.filter = QStringLiteral("Pbl Files (*.PBL),*.pbl");
    if (ui::dialogs().fileOpen(request) <= 0)
        return;
    const QString syntax = dw::libraryExport(request.path, sle_dw->text());
    QString error;
    if (syntax.isEmpty() || dw::libraryImport(sle_path->text(), sle_dw->text(), syntax, QString(), &error) == -1) {
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("数据引入失败！"));
        return;
    }
    loadLayout(syntax);
    uf_setini(dw_1);
    ib_cl = true;
    uf_zt();
    dw_1->show();
}

void uo_tdset::fourthPage()
{
    const bool checked = cbx_2->isChecked();
    for (const QString &name : dw_1->describe(QStringLiteral("datawindow.objects")).split(u'\t')) {
        const QString x = dw_1->describe(name + QStringLiteral(".X"));
        if (x.isEmpty() || x == QLatin1String("?") || x == QLatin1String("!"))
            continue;
        if (toLong(x) > 2600)
            dw_1->modify(name + (checked ? QStringLiteral(".Visible='0'") : QStringLiteral(".Visible='1'")));
    }
}

static const bool uo_tdset_registered =
    ui::registerUserObject(QStringLiteral("uo_tdset"), [](QWidget *parent) { return new uo_tdset(parent); });

} // namespace vq
