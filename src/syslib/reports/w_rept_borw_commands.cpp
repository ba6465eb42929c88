// The report browser's commands on the report shown: the query dialog, the exports and renaming.
#include "syslib/reports/w_rept_borw.h"

#include "fun/forms/field_labels.h"
#include "fun/globals.h"
#include "main/kit/f_getbt.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwSaveAs.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/str_result_column.h"

namespace vq {

// The dialog narrows the grid itself; its retrieval keeps the opener's scope on the grid's SELECT.
void w_rept_borw::ue_query()
{
    if (dw_1->dataObject().isEmpty())
        return;
    ui::str_result_column parm;
    parm.adw_result = dw_1;
    parm.adw_column = dw_1;
    parm.ai_bz = 5;
    parm.as_filter = ijg_cs.s.size() > 8 ? s(8) : QString(QLatin1String(""));
    // The dialog retrieves without arguments: a report read by its code's arguments is read again
    // with them once the dialog has set its filter.
    m_queryRetrieved = false;
    m_inQuery = !m_args.isEmpty();
    ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    m_inQuery = false;
    if (m_queryRetrieved)
        reading([this] { retrieveInScope(); });
}

// Tab-separated text without quotes, whichever type is chosen: a spreadsheet opens it as well.
void w_rept_borw::ue_dc()
{
    ui::FileRequest request;
    request.title = QStringLiteral("选择文件类型");
    request.defaultExtension = QStringLiteral("xls");
    request.filter = QStringLiteral(" Excel Files (*.xls), *.xls,Text Files (*.TXT),*.TXT,");
    if (ui::dialogs().fileSave(request) != 1 || request.path.isEmpty())
        return;
    QString error;
    if (dw::saveAsText(*dw_1->dataStore(), request.path, u'\t', QString(), true, &error) == 1)
        ui::messageBox(QStringLiteral("状态提示框"), QStringLiteral("文件保存完毕!"));
    else
        ui::messageBox(QStringLiteral("状态提示框"), QStringLiteral("导出失败！\n") + error, ui::Icon::Exclamation);
}

void w_rept_borw::ue_dcdbf()
{
    if (dw_1->rowCount() < 1)
        return;
    ui::FileRequest request;
    request.title = QStringLiteral("选择保存路径");
    request.defaultExtension = QStringLiteral("dbf");
    request.filter = QStringLiteral("DBase Files (*.dbf),*.dbf,");
    if (ui::dialogs().fileSave(request) != 1 || request.path.isEmpty())
        return;
    // The header texts become the field names, set through the object API: any text is a value there.
    // A field without a header keeps its name.
    if (s(1) == QLatin1String("T")) {
        for (const QString &name : layoutObjects(dw_1)) {
            const QString type = lowerLatin(dw_1->describe(name + QStringLiteral(".Type")));
            if (type != u"column" && type != u"compute")
                continue;
            const QString header = dw_1->objectProperty(name + QStringLiteral("_t"), QStringLiteral("text"));
            if (header != u"!" && header != u"?")
                dw_1->setObjectProperty(name, QStringLiteral("dbName"), header.trimmed());
        }
    }
    QString error;
    const bool saved = dw::saveAs(*dw_1->dataStore(), request.path, dw::SaveAsType::DBase3, true, &error) == 1;
    ui::messageBox(gs_ts, saved ? QStringLiteral("导出成功！") : QStringLiteral("导出失败！"),
                   saved ? ui::Icon::Information : ui::Icon::Exclamation);
}

void w_rept_borw::ue_title()
{
    const QString code = ijg_cs.s.size() >= 6 ? s(6) : QString();
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_rept_bbmc"), QVariant(code), this);
    if (message().StringParm != QStringLiteral("确定"))
        return;
    // A browser that keeps no layout shows the new name when the report is opened again.
    if (ijg_cs.s.size() >= 1 && !s(1).isNull() && s(1) != QLatin1String("T"))
        return;
    dw_1->setObjectProperty(QStringLiteral("rept_title"), QStringLiteral("text"), QStringLiteral("\r\n") + f_getbt(code));
}

} // namespace vq
