#include "syslib/printing/page_setup_frame.h"

#include "main/kit/save_question.h"
#include "syslib/templates/w_printsz.h"

#include "runtime/core/Message.h"
#include "runtime/ui/Units.h"

#include <QTabBar>

namespace vq {

w_printsz::w_printsz() : ui::wroot_sheet(QStringLiteral("w_printsz"), ui::WindowType::Response)
{
    declareQueryInput(this, "the settings typed are this print's");
    const PagePlacer onPage = buildPageSetupFrame(this, tab_1, tabpage_1);
    st_2 = new ui::StaticText(tabpage_1, QStringLiteral("st_2"), QStringLiteral("数据窗口高度："));
    onPage(st_2, 110, 176, 340, 64);
    sle_1 = new ui::SingleLineEdit(tabpage_1, QStringLiteral("sle_1"));
    onPage(sle_1, 460, 160, 800, 84);
    st_1 = new ui::StaticText(tabpage_1, QStringLiteral("st_1"), QStringLiteral("纸张大小(&Z):"));
    onPage(st_1, 110, 316, 340, 64);
    dw_1 = new ui::DwControl(tabpage_1);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    onPage(dw_1, 450, 296, 840, 100);
    dw_1->setFrameStyle(QFrame::NoFrame);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_1->setDataObject(QStringLiteral("d_printsz"));
    gb_1 = new ui::GroupBox(tabpage_1, QStringLiteral("gb_1"), QStringLiteral("一页上打印的份数"));
    onPage(gb_1, 110, 460, 1300, 300);
    rb_1 = new ui::RadioButton(tabpage_1, QStringLiteral("rb_1"), QStringLiteral("一份"));
    onPage(rb_1, 300, 580, 300, 80);
    rb_2 = new ui::RadioButton(tabpage_1, QStringLiteral("rb_2"), QStringLiteral("两份"));
    onPage(rb_2, 800, 580, 300, 80);
    rb_1->raise();
    rb_2->raise();
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
    cb_1->setPosition(731, 920, 402, 96);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1153, 920, 402, 96);
    cb_2->setCancelButton(true);

    // The paper list's constructor runs before the open.
    dw_1->insertRow(0);
    dw_1->setItem(1, QStringLiteral("aaa"), 9);
    rb_1->setChecked(true);

    replace(QStringLiteral("open"), [this] { open(); });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        recompute(a.value(2).toString().isEmpty() ? QVariant() : a.value(2), rb_1->isChecked());
        return 0;
    });
    rb_1->on(QStringLiteral("clicked"), [this] { recompute(paperCode(), true); });
    rb_2->on(QStringLiteral("clicked"), [this] { recompute(paperCode(), false); });
    cb_1->on(QStringLiteral("clicked"), [this] { apply(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
}

QString w_printsz::wf_chagedwsize(ui::DwControl *adw_dw, const QString &as_size)
{
    const double current = adw_dw ? adw_dw->describe(QStringLiteral("DataWindow.Detail.Height")).toDouble() : 0;
    if (as_size == QLatin1String("9A") || as_size == QLatin1String("10A"))
        return QStringLiteral("4200");
    // Two copies of a page that is no higher than half a sheet already: nothing to cut it to.
    if (as_size == QLatin1String("9B") || as_size == QLatin1String("10B"))
        return current > 2100 ? QStringLiteral("2100") : QString();
    if (as_size == QLatin1String("11A"))
        return QStringLiteral("2950");
    if (as_size == QLatin1String("11B"))
        return current > 1470 ? QStringLiteral("1470") : QString();
    return QString();
}

void w_printsz::open()
{
    setIcon(QStringLiteral("bmp\\vq2.ico"));
    idw_dw = message().PowerObjectParm.value<ui::DwControl *>();
    if (idw_dw)
        sle_1->setText(idw_dw->describe(QStringLiteral("DataWindow.Detail.Height")));
}

QVariant w_printsz::paperCode() const
{
    if (dw_1->isItemNull(1, QStringLiteral("aaa")))
        return {};
    return QVariant::fromValue(dw_1->getItemNumber(1, QStringLiteral("aaa")).toLongLong());
}

void w_printsz::recompute(const QVariant &code, bool oneCopy)
{
    bool ok = false;
    const long paper = code.isNull() ? -1 : code.toString().toLong(&ok);
    if (!ok || paper < 0)
        return;
    sle_1->setText(wf_chagedwsize(idw_dw, QString::number(paper) + (oneCopy ? u'A' : u'B')));
}

void w_printsz::apply()
{
    const QString typed = sle_1->text().trimmed();
    if (typed.isEmpty())
        return;
    bool ok = false;
    const long height = typed.toLong(&ok);
    if (!ok || height <= 0 || !idw_dw)
        return;
    const QVariant paper = paperCode();
    idw_dw->setRedraw(false);
    if (!paper.isNull() && paper.toLongLong() > 0)
        idw_dw->modify(QStringLiteral("DataWindow.Print.Paper.Size=") + QString::number(paper.toLongLong()));
    idw_dw->modify(QStringLiteral("DataWindow.Detail.Height=") + typed);
    idw_dw->setRedraw(true);
    close();
}

VQ_REGISTER_WINDOW(w_printsz);

} // namespace vq
