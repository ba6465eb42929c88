#include "rentlib/chart/w_xs_twzx.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/core/Paths.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DwCreate.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/w_dw_print_options.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>
#include <future>

namespace vq {

namespace {

const QString kKind = QStringLiteral("图文咨询");

QString itemOf(const QString &name, const QString &code)
{
    return name + QString(80, QLatin1Char(' ')) + code;
}

// The value of a text object, as the layout holds it.
QString objectText(const dw::DwObject *o)
{
    return o ? o->props.value(u"text") : QString();
}

} // namespace

// ---- the grid in the model

namespace {

// A number as the cells' names write it: decimal digits, no sign and no leading zero.
bool cellNumber(QStringView s, int &n)
{
    if (s.isEmpty() || s.size() > 9 || (s.size() > 1 && s[0] == u'0'))
        return false;
    n = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    return true;
}

// The place of a cell's object from its name, "colCtR" or "colCtR_t" in any case.
bool cellPlace(const QString &name, int &col, int &row, bool &text)
{
    if (name.size() < 6 || !name.startsWith(u"col", Qt::CaseInsensitive))
        return false;
    QStringView rest = QStringView(name).mid(3);
    text = rest.endsWith(u"_t", Qt::CaseInsensitive);
    if (text)
        rest.chop(2);
    const qsizetype t = rest.indexOf(u't', 0, Qt::CaseInsensitive);
    return t > 0 && cellNumber(rest.left(t), col) && cellNumber(rest.mid(t + 1), row);
}

} // namespace

ChartGrid::ChartGrid(dw::DwLayout layout, size_t firstCell, int columns, int rows) : m_layout(std::move(layout))
{
    indexNames(firstCell);
    m_texts.reserve(m_texts.size() + qsizetype(columns) * rows);
    m_columns.reserve(m_columns.size() + qsizetype(columns) * rows);
    // Inserted after the objects before them, as a read of every name would find them.
    int at = int(firstCell);
    for (int c = 1; c <= columns; ++c)
        for (int r = 1; r <= rows; ++r, at += 2) {
            m_texts.insert(key(c, r), at);
            m_columns.insert(key(c, r), at + 1);
        }
}

void ChartGrid::indexNames(size_t upTo)
{
    // The cells are found by their places, not by formatting and hashing their names each time.
    for (int i = 0; i < int(std::min(upTo, m_layout.objects.size())); ++i) {
        int col = 0, row = 0;
        bool text = false;
        if (cellPlace(m_layout.objects[size_t(i)].name(), col, row, text))
            (text ? m_texts : m_columns).insert(key(col, row), i);
    }
}

dw::DwObject *ChartGrid::object(int col, int row, bool text)
{
    const QHash<quint64, int> &places = text ? m_texts : m_columns;
    const auto it = places.constFind(key(col, row));
    return it == places.constEnd() ? nullptr : &m_layout.objects[size_t(it.value())];
}

void ChartGrid::setText(int col, int row, const QString &text)
{
    if (text.isNull())
        return;
    if (dw::DwObject *o = object(col, row, true))
        o->props.set(QStringLiteral("text"), text);
}

void ChartGrid::setTag(int col, int row, const QString &tag)
{
    if (dw::DwObject *o = object(col, row, true))
        o->props.set(QStringLiteral("tag"), tag);
}

void ChartGrid::setWidth(int col, int row, int width)
{
    if (dw::DwObject *o = object(col, row, false))
        o->props.set(QStringLiteral("width"), QString::number(width));
}

QString ChartGrid::text(int col, int row) const
{
    const auto it = m_texts.constFind(key(col, row));
    return it == m_texts.constEnd() ? QString() : objectText(&m_layout.objects[size_t(it.value())]);
}

// ---- the legend's texts

ChartLegendText::ChartLegendText(QWidget *parent, const QString &name, const QString &text) : ui::StaticText(parent, name, text)
{
    declare(QStringLiteral("doubleclicked"));
}

namespace {
QColor colorOf(long c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}
} // namespace

void ChartLegendText::setBackColor(long color)
{
    m_back = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colorOf(color));
    setPalette(pal);
    setAutoFillBackground(true);
}

void ChartLegendText::setTextColor(long color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colorOf(color));
    setPalette(pal);
}

void ChartLegendText::mouseDoubleClickEvent(QMouseEvent *e)
{
    ui::StaticText::mouseDoubleClickEvent(e);
    trigger(QStringLiteral("doubleclicked"));
}

// ---- the window

w_xs_twzx::w_xs_twzx() : ui::wroot_sheet(QStringLiteral("w_xs_twzx"))
{
    setMenuClassName(QStringLiteral("m_twzx"));
    setTitle(kKind);
    setTag(kKind);
    typedWorkOptOut(this, "a chart of the rooms and its choices: nothing typed can be pending");
    setSize(3666, 2400);
    setFixedSize(size());

    ddlb_3 = new ui::DropDownListBox(this, QStringLiteral("ddlb_3"));
    ddlb_3->setPosition(23, 16, 603, 84);
    ddlb_2 = new ui::DropDownListBox(this, QStringLiteral("ddlb_2"));
    ddlb_2->setPosition(645, 16, 603, 84);
    for (ui::DropDownListBox *l : {ddlb_3, ddlb_2}) {
        l->setSorted(false);
        l->setPlaceholderText(QStringLiteral("none"));
    }
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("重绘(&H)"));
    cb_3->setPosition(1270, 12, 270, 88);

    const auto legend = [this](const QString &label, const QString &text, const QString &box, long color,
                               const QString &tag, int x, ui::StaticText *&l, ChartLegendText *&b) {
        l = new ui::StaticText(this, label, text);
        l->setPosition(x, 24, 130, 64);
        b = new ChartLegendText(this, box, QStringLiteral("0"));
        b->setPosition(x + 135, 20, 300, 72);
        b->setAlignment(Qt::AlignCenter);
        b->setBackColor(color);
        b->setTextColor(16777215);
        b->setTag(tag);
    };
    legend(QStringLiteral("st_7"), QStringLiteral("空置:"), QStringLiteral("st_kz"), 16711680, QStringLiteral("1"), 1580, st_7, st_kz);
    legend(QStringLiteral("st_12"), QStringLiteral("冻结:"), QStringLiteral("st_dj"), 32896, QStringLiteral("2"), 1580, st_12, st_dj);
    legend(QStringLiteral("st_8"), QStringLiteral("临订:"), QStringLiteral("st_ld"), 16711935, QStringLiteral("3"), 2040, st_8, st_ld);
    legend(QStringLiteral("st_9"), QStringLiteral("已租:"), QStringLiteral("st_yz"), 255, QStringLiteral("4"), 2500, st_9, st_yz);
    st_12->hide();
    st_dj->hide();
    st_total = new ui::StaticText(this, QStringLiteral("st_total"));
    st_total->setPosition(2960, 24, 500, 64);

    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(23, 120, 3552, 2004);
    dw_1->setFrameStyle(QFrame::NoFrame);
    // The cells are looked at, never typed into: each shows its own white, or the selection's yellow.
    dw_1->setGreyLockedFields(false);
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->hide();
    dw_2->setDataObject(QStringLiteral("d_root_pic"));

    // The content panel, hidden until the menu shows it; it lies over the chart's upper left.
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(23, 120, 1500, 470);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("内容显示"));
    tab_1->openTab(tabpage_1);
    tab_1->selectTab(1);
    const auto option = [this](const QString &name, const QString &text, int x, int y, Content content) {
        auto *rb = new ui::RadioButton(tabpage_1, name, text);
        rb->setPosition(x, y, 330, 72);
        rb->on(QStringLiteral("clicked"), [this, content] {
            ii_content = content;
            ib_xz = content != Content::None;
        });
        return rb;
    };
    rb_7 = option(QStringLiteral("rb_7"), QStringLiteral("不显示"), 40, 40, Content::None);
    rb_6 = option(QStringLiteral("rb_6"), QStringLiteral("月租"), 400, 40, Content::Rent);
    rb_3 = option(QStringLiteral("rb_3"), QStringLiteral("建筑面积"), 760, 40, Content::GrossArea);
    rb_4 = option(QStringLiteral("rb_4"), QStringLiteral("套内面积"), 40, 150, Content::InnerArea);
    rb_8 = option(QStringLiteral("rb_8"), QStringLiteral("户型"), 400, 150, Content::Layout);
    rb_9 = option(QStringLiteral("rb_9"), QStringLiteral("单价"), 760, 150, Content::UnitPrice);
    rb_7->setChecked(true);
    cb_5 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_5"), QStringLiteral("确定(&Y)"));
    cb_5->setPosition(1130, 140, 300, 88);
    cb_6 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_6"), QStringLiteral("取消(&C)"));
    cb_6->setPosition(1130, 240, 300, 88);
    QWidget::setTabOrder(cb_5, cb_6);
    tab_1->hide();
    tab_1->raise();
    cb_5->on(QStringLiteral("clicked"), [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        trigger(QStringLiteral("ue_setvalue"));
        tab_1->hide();
        QApplication::restoreOverrideCursor();
    });
    cb_6->on(QStringLiteral("clicked"), [this] { tab_1->hide(); });
    on(QStringLiteral("ue_action_query"), [this] { tab_1->setVisible(!tab_1->isVisible()); });

    declare(QStringLiteral("ue_dysz"));
    on(QStringLiteral("ue_dysz"), [this] { printSetup(); });
    on(QStringLiteral("ue_action_preview"), [this] {
        if (dw_1->getRow() < 1)
            return;
        dw_1->modify(dw_1->describe(QStringLiteral("datawindow.print.preview")) == QLatin1String("yes")
                         ? QStringLiteral("datawindow.print.preview=no")
                         : QStringLiteral("datawindow.print.preview=yes"));
    });
    on(QStringLiteral("ue_action_print"), [this] {
        const ui::PrintFailureToldByCaller toldHere;   // in the chart's own words
        if (dw_1->print() == -1)
            ui::messageBox(gs_ts, QStringLiteral("打印失败！"));
    });
    declare(QStringLiteral("ue_qz"));
    declare(QStringLiteral("ue_ck"));
    declare(QStringLiteral("ue_tz"));
    on(QStringLiteral("ue_ck"), [this] { ue_ck(); });
    on(QStringLiteral("ue_tz"), [this] { ue_tz(); });
    dw_1->on(QStringLiteral("clicked"), [this] { selectAtPointer(); });
    dw_1->on(QStringLiteral("rbuttondown"), [this] { rightClick(); });
    declare(QStringLiteral("ue_setvalue"));
    declare(QStringLiteral("ue_ztcl"));
    on(QStringLiteral("open"), [this] { open(); });
    on(QStringLiteral("ue_postopen"), [this] { postOpen(); });
    on(QStringLiteral("key"), [this](const QVariantList &a) { keyDown(a.value(0).toInt()); });
    on(QStringLiteral("ue_setvalue"), [this] { ue_setvalue(); });
    on(QStringLiteral("ue_ztcl"), [this] { ue_ztcl(); });
    ddlb_3->on(QStringLiteral("selectionchanged"), [this] { chooseProject(); });
    ddlb_2->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { chooseBuilding(a.value(0).toInt()); });
    ddlb_2->declare(QStringLiteral("ue_qz"));
    ddlb_2->on(QStringLiteral("ue_qz"), [this] { ue_qz(); });
    cb_3->on(QStringLiteral("clicked"), [this] { redraw(); });

    const std::array<std::pair<ChartLegendText *, ui::StaticText *>, 4> pairs{
        {{st_kz, st_7}, {st_dj, st_12}, {st_ld, st_8}, {st_yz, st_9}}};
    for (const auto &[box, label] : pairs) {
        box->on(QStringLiteral("doubleclicked"), [this, box = box, label = label] {
            ist_1 = box;
            ist_2 = label;
            trigger(QStringLiteral("ue_ztcl"));
        });
    }
}

QString w_xs_twzx::listCode(const QString &text)
{
    return text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1).trimmed();
}

void w_xs_twzx::open()
{
    is_pbl = workPath(gs_workpath, gs_tdfile);
    Transaction &t = sqlca();
    if (auto c = t.open(QStringLiteral("select distinct fds_xmbm from v_tb_zl_fczlb where fdb_scbs = 0 and fds_xmbm in "
                                       "(select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?) order by fds_xmbm"),
                        {gs_czybm})) {
        QStringList codes;
        while (c->fetch() == 0)
            codes << c->value(0).toString().trimmed();
        c.reset();
        for (const QString &code : codes) {
            const QString name = t.selectValue(QStringLiteral("select fds_xmmc from tb_zl_xmb where fds_xmbm = ? and fdb_scbs = 0"),
                                               {code}).toString().trimmed();
            ddlb_3->addItem(itemOf(name, code));
        }
    }
    setPrinting(false);
    ist = {st_kz, st_dj, st_ld, st_yz};
}

void w_xs_twzx::postOpen()
{
    QString error;
    const QString source = dw::libraryExport(is_pbl, QStringLiteral("d_root_pic"), &error);
    if (source.isEmpty() || dw_2->create(source, &error) != 1)
        dw_2->setDataObject(QStringLiteral("d_root_pic"));
    dw_2->setTransObject(&sqlca());
    dw_2->insertRow(0);
    for (ChartLegendText *box : ist) {
        bool ok = false;
        const long color = dw_2->describe(box->objectName() + QStringLiteral(".background.color")).toLong(&ok);
        if (ok)
            box->setBackColor(color);
    }
}

void w_xs_twzx::keyDown(int key)
{
    if (key != Qt::Key_F1)
        return;
    // The help call finds the file under the work folder, as is_pbl is found there.
    ui::showHelp(QStringLiteral("help\\vexahelp.hlp"), tag());
}

void w_xs_twzx::setPrinting(bool on)
{
    if (im_work)
        if (ui::MenuItem *cs = im_work->find(QStringLiteral("m_cs")))
            cs->setEnabled(on);
}

void w_xs_twzx::chooseProject()
{
    ddlb_2->clear();
    const QString project = listCode(ddlb_3->text());
    if (project.isEmpty())
        return;
    Transaction &t = sqlca();
    auto c = t.open(QStringLiteral("select distinct fds_dlbm from v_tb_zl_fczlb where fdb_scbs = 0 and fds_xmbm = ? "
                                   "and fds_dlbm in (select fds_dlbm from tb_zl_dlb) order by fds_dlbm"),
                    {project});
    if (!c)
        return;
    QStringList codes;
    while (c->fetch() == 0)
        codes << c->value(0).toString().trimmed();
    c.reset();
    for (const QString &code : codes) {
        const QString name = t.selectValue(QStringLiteral("select fds_dlmc from tb_zl_dlb where fds_dlbm = ? and fdb_scbs = 0"),
                                           {code}).toString().trimmed();
        ddlb_2->addItem(itemOf(name, code));
    }
}

void w_xs_twzx::emptyChart()
{
    putLayout(dw_1, dw::DwLayout{});
    is_col.clear();
    setPrinting(false);
}

void w_xs_twzx::chooseBuilding(int index)
{
    emptyChart();
    ii_m = index;
    const QString building = listCode(ddlb_2->text());
    if (building.isEmpty() || building == QLatin1String("none"))
        return;
    ui::Window *wait = ui::openWindow(QStringLiteral("w_wait"), QStringLiteral("1"));
    const auto closeWait = [&wait] {
        if (ui::isValid(wait) && wait->isOpen())
            wait->forceClose();
    };
    dw_1->setRedraw(false);
    Transaction &t = sqlca();
    bool ok = false;
    const int stored = t.selectValue(QStringLiteral("select count(*) from tb_zl_tzglb where fds_tzlx = ? and fds_lxbm = ?"),
                                     {kKind, building}).toInt(&ok);
    const bool generate = !ok || stored == 0;
    const auto fail = [&] {
        emptyChart();
        closeWait();
        dw_1->setRedraw(true);
    };
    dw::DwLayout chart;
    if (generate) {
        std::optional<ChartGrid> made = buildChart(building);
        if (!made) {
            fail();
            return;
        }
        chart = std::move(made->layout());
    } else {
        // Where more than one was kept, the newest code is the one shown.
        const QVariant bytes = t.selectValue(QStringLiteral("select fdi_tznr from tb_zl_tzglb where fds_tzlx = ? and fds_lxbm = ? "
                                                            "order by fds_tzbm desc limit 1"),
                                             {kKind, building});
        const QByteArray source = bytes.toByteArray();
        auto known = m_loaded.constFind(building);
        if (known == m_loaded.constEnd() || known->first != source) {
            m_loaded.remove(building);
            known = m_loaded.constEnd();
            std::optional<dw::DwLayout> parsed = dw::layoutFromText(text::fromCp936(source));
            if (parsed) {
                fitCells(*parsed);
                if (const auto last = m_loaded.constFind(m_lastLoaded); last != m_loaded.constEnd())
                    parsed->shareEqualParts(last->second);
                known = m_loaded.insert(building, {source, std::move(*parsed)});
            }
        }
        if (known == m_loaded.constEnd()) {
            fail();
            return;
        }
        chart = known->second;
        m_lastLoaded = building;
    }
    // A new chart is kept as it is shown, without its row (what the cells show is read afresh
    // whenever it is loaded): its text is composed aside while the chart goes into the control
    // and the store reads the day and the code.
    std::shared_future<QByteArray> source;
    const auto compose = [&source](dw::DwLayout kept) {
        kept.data.clear();
        source = std::async(std::launch::async, [kept = std::move(kept)] { return text::toCp936(dw::printSyntax(kept)); }).share();
    };
    // The cells are filled in the model and the chart goes into the control once. A column with
    // an initial value takes it from a row inserted first, as the cells are filled from there.
    const bool initials = std::any_of(chart.columns.begin(), chart.columns.end(),
                                      [](const dw::PropertyMap &c) { return c.contains(u"initial"); });
    if (initials || chart.columns.empty()) {
        if (putLayout(dw_1, std::move(chart)) != 1) {
            if (generate)
                ui::messageBox(gs_ts, QStringLiteral("生成失败...!"));
            fail();
            return;
        }
        dw_1->setTransObject(&t);
        dw_1->insertRow(0);
        ddlb_2->trigger(QStringLiteral("ue_qz"));
    } else {
        dw_1->setVisible(false);
        const std::array<int, 5> zi = fillLayout(chart, true, dw::DataRow(chart.columns.size()));
        if (generate)
            compose(chart);
        if (putLayout(dw_1, std::move(chart)) != 1) {
            if (generate)
                ui::messageBox(gs_ts, QStringLiteral("生成失败...!"));
            dw_1->setVisible(true);
            fail();
            return;
        }
        dw_1->setTransObject(&t);
        dw_1->setRow(1);
        dw_1->setVisible(true);
        showShares(zi);
    }
    dw_1->setRedraw(true);
    setPrinting(true);
    closeWait();
    if (generate) {
        // Filled from a row of its own, it is kept as the fill left it.
        if (!source.valid())
            compose(dw_1->dataStore()->layout());
        storeChart(building, source);
    }
}

bool w_xs_twzx::storeChart(const QString &dlbm, const std::shared_future<QByteArray> &source)
{
    const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    const CodeSequence seq = prefixedSequence(QStringLiteral("tb_zl_tzglb"), QStringLiteral("fds_tzbm"), prefix, 4, QString());
    Transaction &t = sqlca();
    CodesUsedUp usedUp;
    const int rc = saveRetrying(t, [&] {
        // Another workstation may have kept this building's chart meanwhile: its layout stands.
        bool ok = false;
        const int stored = t.selectValue(QStringLiteral("select count(*) from tb_zl_tzglb where fds_tzlx = ? and fds_lxbm = ?"),
                                         {kKind, dlbm}).toInt(&ok);
        if (!ok)
            return false;
        if (stored > 0)
            return true;
        const QString code = nextCode(t, seq, usedUp);
        if (code.isNull())
            return false;
        return t.execute(QStringLiteral("insert into tb_zl_tzglb (fds_tzbm, fds_tzlx, fds_lxbm, fds_tzmc, fds_tzsm, fds_czybm, "
                                        "fds_ywdbm, fdb_scbs, fds_wjlx, fdi_tznr) values (?, ?, ?, ?, '', ?, ?, 0, '', ?)"),
                         {code, kKind, dlbm, dlbm, gs_czybm, gs_ywdbm, source.get()}) == 0
               && t.SQLNRows == 1;
    });
    return rc == 0;
}

void w_xs_twzx::redraw()
{
    const QString building = listCode(ddlb_2->text());
    if (!building.isEmpty() && building != QLatin1String("none")) {
        Transaction &t = sqlca();
        saveRetrying(t, [&] {
            return t.execute(QStringLiteral("delete from tb_zl_tzglb where fds_tzlx = ? and fds_lxbm = ?"), {kKind, building}) == 0;
        });
    }
    chooseBuilding(ii_m);
}

void w_xs_twzx::printSetup()
{
    dw_1->modify(QStringLiteral("datawindow.print.preview=no"));
    const int li_dyfx = dw_1->describe(QStringLiteral("datawindow.print.orientation")).toInt();
    const int li_dysz = dw_1->describe(QStringLiteral("datawindow.print.paper.size")).toInt();
    message().DoubleParm = 0;
    ui::stru_cw_sksj parm{dw_1, QString(), QString()};
    ui::openWindow(QStringLiteral("w_dw_print_options"), QVariant::fromValue(parm), this);
    if (message().DoubleParm == 1) {
        dw_1->modify(QStringLiteral("datawindow.print.preview=yes"));
        return;
    }
    dw_1->modify(QStringLiteral("datawindow.print.orientation=%1 datawindow.print.paper.size=%2").arg(li_dyfx).arg(li_dysz));
}

int w_xs_twzx::putLayout(ui::DwControl *dw, dw::DwLayout layout, QString *error)
{
    // The model goes in as it is: no text to print and parse again.
    if (dw->dataStore()->create(std::move(layout)) != 1) {
        if (error)
            *error = dw->dataStore()->lastError();
        return -1;
    }
    dw->showStore(nullptr);
    return 1;
}

// ---- wait window

w_wait::w_wait() : ui::Window(QStringLiteral("w_wait"), ui::WindowType::Popup)
{
    setSize(1376, 240);
    setFixedSize(size());
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QString(15, QLatin1Char(' ')));
    st_1->setPosition(0, 0, 1376, 240);
    st_1->setFrameStyle(QFrame::Box);
    p_3 = new ui::Picture(this, QStringLiteral("p_3"), QStringLiteral("\\bmp\\计算机.bmp"));
    p_3->setPosition(30, 40, 160, 160);
    st_2 = new ChartLegendText(this, QStringLiteral("st_2"), QStringLiteral("系统正在保存数据，请稍候......！"));
    st_2->setPosition(220, 90, 1100, 64);
    st_2->setTextColor(8388608);
    on(QStringLiteral("open"), [this] {
        if (!message().StringParm.isEmpty())
            st_2->setText(QStringLiteral("系统正在计算数据，请稍候......！"));
    });
}

VQ_REGISTER_WINDOW(w_xs_twzx);
VQ_REGISTER_WINDOW(w_wait);

} // namespace vq
