// The font, size and style lists, the band height, preview and print, the attribute panel.
#include "finlib/designer/w_jktzd.h"
#include "finlib/designer/w_jktzd_tags.h"

#include "fun/globals.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Message.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/ProgramPrinter.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

using namespace jktzd;

namespace {

// Suffixes of the style list, by item.
const char16_t *const styleSuffixes[] = {u".font.weight=700", u".font.italic=1", u".font.UnderLine=1",
                                         u".font.weight=400", u".font.italic=0", u".font.UnderLine=0"};

// ---- the attribute panel ----------------------------------------------------------------------

// A column that is neither a fee-item column nor in the catalogue: the operator's own.
bool userDefined(const QString &column)
{
    return !isFeeColumn(column) && catalogueCaption(column).isEmpty();
}

void nameChanged(w_jktzd &w)
{
    if (w.is_zd.isEmpty())
        return;
    const QString v = w.sle_4->text().trimmed();
    if (v.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("名称不能为空!"));
        return;
    }
    const QString type = w.dw_1->describe(w.is_zd + QStringLiteral(".Type"));
    if (type == u"text") {
        w.dw_1->setObjectProperty(w.is_zd, QStringLiteral("text"), w.sle_4->text());
        return;
    }
    if (type == u"compute") {
        w.wf_setname(w.is_zd, v, QStringLiteral("&n"));
        return;
    }
    if (type != u"column" || !userDefined(w.is_zd))
        return;
    if (refusesAmpersand(v))
        return;
    w.dw_1->setItem(1, w.is_zd, v);
    w.wf_setname(w.is_zd, v, QStringLiteral("&n"));
}

void initialValueChanged(w_jktzd &w)
{
    if (w.is_zd.isEmpty() || w.dw_1->describe(w.is_zd + QStringLiteral(".Type")) != u"column")
        return;
    const QString t = describedTag(w.dw_1, w.is_zd);
    const QString v = w.sle_5->text();
    const bool empty = v.trimmed().isEmpty();
    if (refusesAmpersand(v))
        return;
    const TagEntry e = findEntry(t, QStringLiteral("&i"));
    QString changed;
    if (e.p < 0) {
        if (empty)
            return;
        // A tag without entries is no tag of ours: it gives way.
        changed = (t.contains(u'&') ? t : QString()) + QStringLiteral("&I") + v;
    } else if (!empty) {
        changed = withEntry(t, QStringLiteral("&i"), v);
    } else {
        changed = t.left(e.p) + (e.q >= 0 ? t.mid(e.q) : QString());
    }
    w.dw_1->setObjectProperty(w.is_zd, QStringLiteral("tag"), changed);
    if (userDefined(w.is_zd))
        w.dw_1->setItem(1, w.is_zd, v);
}

void openFormula(w_jktzd &w)
{
    if (w.sle_bds->text().trimmed().isEmpty() || w.is_zd.isEmpty())
        return;
    if (!windowProvided(QStringLiteral("w_jktzd_bdsset")))
        return;
    gstru_cs cs;
    cs.dw[1] = w.dw_1;
    cs.s[1] = w.sle_4->text();
    cs.s[2] = w.sle_bds->text();
    cs.s[3] = w.is_zd;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_jktzd_bdsset"), QVariant::fromValue(cs), &w);
    const QString expression = message().StringParm;
    if (!expression.isEmpty())
        w.sle_bds->setText(expression);
    // The editor may have renamed the field as well: show it as the layout now holds it.
    w.wf_zdjx(w.dw_1, w.is_zd);
}

} // namespace

void w_jktzd::wirePanel()
{
    ddlb_1->setSorted(true);
    ddlb_1->setItems({QStringLiteral("仿宋_GB2312"), QStringLiteral("黑体"), QStringLiteral("楷体_GB2312"), QStringLiteral("隶书"),
                      QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("幼圆"), QStringLiteral("Arial")});
    ddlb_2->setAllowEdit(true);
    ddlb_2->setItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                      QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                      QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"),
                      QStringLiteral("72")});
    ddlb_2->selectItem(QStringLiteral("9"));
    QStringList styles;
    for (const char16_t *s : {u"加粗", u"斜体", u"下划线", u"去粗", u"取消斜体", u"取消下划线"})
        styles << QString::fromUtf16(s);
    ddlb_3->setItems(styles);
    // The lists' heights above count their open lists: the boxes stand as high as the row's edits,
    // the size list opens on all its sizes.
    for (ui::DropDownListBox *d : {ddlb_1, ddlb_2, ddlb_3})
        d->resize(d->width(), sle_bds->height());
    ddlb_2->setMaxVisibleItems(ddlb_2->count());
    setTabOrder(ddlb_1, ddlb_2);
    setTabOrder(ddlb_2, ddlb_3);

    cbx_1->hide();
    cbx_1->setEnabled(false);
    cbx_1->setChecked(false);
    sle_5->hide();
    sle_5->setEnabled(false);
    for (ui::SingleLineEdit *e : {sle_2, sle_3})
        e->setDisplayOnly(true);

    // One statement per selected object; an object without the property refuses it, the others change.
    auto toSelection = [this](const QString &suffix) {
        for (const QString &name : std::as_const(is_xzdwo))
            dw_1->modify(name + suffix);
    };
    ddlb_3->on(QStringLiteral("selectionchanged"), [toSelection](const QVariantList &a) {
        const int index = a.value(0).toInt();
        if (index >= 1 && index <= int(std::size(styleSuffixes)))
            toSelection(QString::fromUtf16(styleSuffixes[index - 1]));
    });
    // The size box is typed into: only a whole number goes into the statements, which the engine
    // would refuse otherwise anyway.
    auto size = [this, toSelection] {
        const QString points = ddlb_2->text().trimmed();
        bool ok = false;
        if (points.toUInt(&ok) > 0 && ok)
            toSelection(QStringLiteral(".font.height= -") + points);
    };
    ddlb_2->on(QStringLiteral("selectionchanged"), size);
    ddlb_2->on(QStringLiteral("modified"), size);
    ddlb_1->on(QStringLiteral("selectionchanged"), [this, toSelection] {
        toSelection(QStringLiteral(".font.face=") + dw::modifyValue(ddlb_1->text()));
    });
    em_dh->on(QStringLiteral("modified"), [this] {
        dw_1->setObjectProperty(QStringLiteral("DataWindow"), QStringLiteral("Detail.Height"), em_dh->text().trimmed());
    });

    sle_4->on(QStringLiteral("modified"), [this] { nameChanged(*this); });
    sle_5->on(QStringLiteral("modified"), [this] { initialValueChanged(*this); });
    cbx_1->on(QStringLiteral("clicked"), [this] {
        sle_5->setEnabled(cbx_1->isChecked());
        if (!cbx_1->isChecked())
            sle_5->setText(QString());
    });
    cb_2->on(QStringLiteral("clicked"), [this] { openFormula(*this); });

    declare(QStringLiteral("ue_dyyl"));
    declare(QStringLiteral("ue_dy"));
    on(QStringLiteral("ue_dyyl"), [this] { ue_dyyl(); });
    on(QStringLiteral("ue_dy"), [this] { ue_dy(); });
}

// ---- preview and print ------------------------------------------------------------------------

void w_jktzd::ue_dyyl()
{
    if (dw_1->describe(QStringLiteral("DataWindow.Print.Preview")) == u"yes") {
        dw_1->setObjectProperty(QStringLiteral("DataWindow"), QStringLiteral("Print.Preview"), QStringLiteral("no"));
        if (dw_1->rowCount() > 2)
            for (int row = dw_1->rowCount(); row >= 2; --row)
                dw_1->deleteRow(row);
        return;
    }
    // The sample and three empty notices, as the page will hold them.
    if (dw_1->rowCount() == 1)
        for (int i = 0; i < 3; ++i)
            dw_1->insertRow(0);
    dw_1->setObjectProperty(QStringLiteral("DataWindow"), QStringLiteral("Print.Preview"), QStringLiteral("yes"));
}

void w_jktzd::ue_dy()
{
    const ui::PrintFailureToldByCaller toldHere;   // under the designer's own title
    if (dw_1->print() == -1)
        ui::messageBox(gs_ts, QStringLiteral("打印失败!"));
}

} // namespace vq
