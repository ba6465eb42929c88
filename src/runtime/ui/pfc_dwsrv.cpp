#include "pfc_dwsrv.h"

#include "Dialogs.h"
#include "DwControl.h"
#include "Menu.h"
#include "Units.h"
#include "Window.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DwSaveAs.h"
#include "str_result_column.h"
#include "w_dw_print_options.h"

#include <QFileInfo>

namespace vq::ui {

pfc_dwsrv::pfc_dwsrv(DwControl *dw) : QObject(dw), m_dw(dw) {}

long pfc_dwsrv::pfc_enter(DwControl *dw)
{
    if (!dw)
        dw = m_dw;
    dw->pressKey(Qt::Key_Tab);
    return 1;
}

int pfc_dwsrv::of_setpreview(bool on)
{
    m_preview = on;
    return 1;
}

long pfc_dwsrv::pfc_rbuttondown_suppress(DwControl *, int, int, long, const QString &)
{
    // The first of the three: a new press, not taken yet unless the menu is switched off.
    m_taken = m_suppress;
    return m_suppress ? 1 : 0;
}

long pfc_dwsrv::pfc_rbuttondown_popupmenu(DwControl *dw, int xpos, int ypos, long, const QString &)
{
    if (!dw)
        dw = m_dw;
    if (m_taken || dw->printPreview())
        return 0;
    m_taken = true;
    return showMenu(dw, xpos, ypos, false);
}

long pfc_dwsrv::pfc_rbuttondown_preview(DwControl *dw, int xpos, int ypos, long, const QString &)
{
    if (!dw)
        dw = m_dw;
    if (m_taken || !dw->printPreview())
        return 0;
    m_taken = true;
    return showMenu(dw, xpos, ypos, true);
}

long pfc_dwsrv::showMenu(DwControl *dw, int xpos, int ypos, bool preview)
{
    Menu menu(QStringLiteral("m_dwsrv_rbutton"));
    if (!preview) {
        MenuItem *sort = menu.addItem(QStringLiteral("m_sort"), QStringLiteral("排序(&S)"));
        const dw::DataStore *s = dw->dataStore();
        for (int c = 1; s && c <= s->columnCount(); ++c) {
            const QString name = s->columnName(c);
            const dw::DwObject *header = s->layout().findObject(name + QStringLiteral("_t"));
            if (header)
                sort->addItem(QStringLiteral("m_sort_") + name, header->props.value(u"text"));
        }
        sort->setEnabled(!sort->items().isEmpty());
        menu.addItem(QStringLiteral("m_filter"), QStringLiteral("筛选(&F)..."));
        menu.addItem(QStringLiteral("m_preview"), QStringLiteral("打印预览(&V)"))->setVisible(m_preview);
    } else {
        menu.addItem(QStringLiteral("m_closepreview"), QStringLiteral("退出预览(&V)"));
    }
    menu.addSeparator(QStringLiteral("m_-1"));
    menu.addItem(QStringLiteral("m_print"), QStringLiteral("打印(&P)..."));
    menu.addItem(QStringLiteral("m_saveas"), QStringLiteral("另存为(&A)..."));

    const QPoint at = dw->viewport()->mapToGlobal(QPoint(units::toPixelsX(xpos), units::toPixelsY(ypos)));
    MenuItem *chosen = menu.popup(at);
    if (!chosen || !chosen->visible())
        return 1;
    const QString name = chosen->name();
    if (name.startsWith(QStringLiteral("m_sort_"))) {
        dw->sortByHeader(name.mid(7) + QStringLiteral("_t"));
    } else if (name == u"m_filter") {
        str_result_column parm;
        parm.adw_result = dw;
        parm.adw_column = dw;
        openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), windowOf(dw));
    } else if (name == u"m_preview" || name == u"m_closepreview") {
        dw->setPrintPreview(name == u"m_preview");
    } else if (name == u"m_print") {
        stru_cw_sksj parm;
        parm.dw1 = dw;
        parm.sklx = QStringLiteral("报表");
        message().DoubleParm = 0;
        openWindow(QStringLiteral("w_dw_print_options"), QVariant::fromValue(parm), windowOf(dw));
        if (message().DoubleParm == 1)
            dw->print();
    } else if (name == u"m_saveas") {
        saveAs(dw);
    }
    return 1;
}

int pfc_dwsrv::saveAs(DwControl *dw)
{
    FileRequest r;
    r.title = QStringLiteral("另存为");
    r.defaultExtension = QStringLiteral("xlsx");
    r.filter = QStringLiteral("Excel 工作簿 (*.xlsx),*.xlsx,CSV 文件 (*.csv),*.csv,文本文件 (*.txt),*.txt,"
                              "HTML 文件 (*.htm),*.htm");
    if (dialogs().fileSave(r) != 1 || r.path.isEmpty())
        return 0;
    const QString ext = QFileInfo(r.path).suffix().toLower();
    dw::SaveAsType type = dw::SaveAsType::XLSX;
    if (ext == u"csv")
        type = dw::SaveAsType::CSV;
    else if (ext == u"txt")
        type = dw::SaveAsType::Text;
    else if (ext == u"htm" || ext == u"html")
        type = dw::SaveAsType::HtmlTable;
    QString error;
    if (dw::saveAs(*dw->dataStore(), r.path, type, true, &error) != 1) {
        messageBox(QStringLiteral("另存为"), error, Icon::StopSign);
        return -1;
    }
    return 1;
}

} // namespace vq::ui
