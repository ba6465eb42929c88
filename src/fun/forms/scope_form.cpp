#include "fun/forms/scope_form.h"

#include "fun/conditions/conditions.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

dw::DataStore *listOf(ui::DwControl *form, const QString &column)
{
    dw::DataStore *child = nullptr;
    if (!form || form->dataStore()->getChild(column, child) != 1)
        return nullptr;
    child->setTransObject(&sqlca());
    return child;
}

long reload(dw::DataStore *list, const QString &head, const BoundCondition &tail)
{
    if (!list)
        return -1;
    QVariantList values = tail.values;
    return gf_setwhere(list, head + tail.sql, values);
}

void refill(dw::DataStore *list, const QString &head, const BoundCondition &tail)
{
    if (!list)
        return;
    reload(list, head, tail);
    list->insertRow(0);
}

BoundCondition granted(const QString &column)
{
    return oneOf(sqlca().dbms(), column, sqxmCodes(gs_sqxm));
}

const QString kLiveRoomProjects = QStringLiteral("fds_xmbm in (select distinct fds_xmbm from tb_zl_fczlb where fdb_scbs = 0) and ");

} // namespace

void setUpScopeForm(ui::DwControl *form)
{
    form->setTransObject(&sqlca());
    form->reset();
    form->insertRow(0);
    form->setRow(1);
    refill(listOf(form, QStringLiteral("fds_xmbm")), kLiveRoomProjects, granted(QStringLiteral("fds_xmbm")));
    refillScopeBuildings(form, QString());
    if (dw::DataStore *types = listOf(form, QStringLiteral("fds_wylx")))
        types->retrieve();
}

void refillScopeBuildings(ui::DwControl *form, const QString &project)
{
    dw::DataStore *list = listOf(form, QStringLiteral("fds_dlbm"));
    const QString code = project.trimmed();
    if (code.isEmpty())
        refill(list, QStringLiteral("fdb_scbs = 0 and "), oneOf(sqlca().dbms(), QStringLiteral("fds_xmbm"), sqxmCodes(gs_sqxm)));
    else
        refill(list, QStringLiteral("fds_xmbm = ? and fdb_scbs = 0"), {QString(), {code}});
}

void loadSelectorScope(ui::DwControl *form, bool withRow)
{
    if (!form)
        return;
    if (withRow) {
        form->setTransObject(&sqlca());
        form->reset();
        form->insertRow(0);
        form->setRow(1);
        if (dw::DataStore *types = listOf(form, QStringLiteral("fds_wylx")))
            types->retrieve();
    }
    dw::DataStore *projects = listOf(form, QStringLiteral("fds_xmbm"));
    dw::DataStore *last = projects;
    // A failed reload counts as one that found nothing.
    if (reload(projects, kLiveRoomProjects, granted(QStringLiteral("fds_xmbm"))) < 1) {
        if (projects)
            projects->insertRow(0);
        last = listOf(form, QStringLiteral("fds_wylx"));
        if (last)
            last->reset();
    }
    if (last)
        last->insertRow(0);
    refill(listOf(form, QStringLiteral("fds_dlbm")), QStringLiteral("fdb_scbs = 0 and "), granted(QStringLiteral("fds_xmbm")));
    if (withRow)
        if (dw::DataStore *items = listOf(form, QStringLiteral("fds_hx")))
            items->insertRow(0);
}

void cascadeSelectorBuildings(ui::DwControl *form, const QString &column, const QString &value)
{
    if (!form || form->rowCount() < 1)
        return;
    // The changed column's new value is not in the row while the change is being accepted.
    auto current = [&](const char *name) {
        const QString c = QString::fromLatin1(name);
        return column.compare(c, Qt::CaseInsensitive) == 0 ? value : form->getItemString(1, c);
    };
    const QString project = current("fds_xmbm").trimmed();
    const QString type = current("fds_wylx");
    const BoundCondition mine = granted(QStringLiteral("fds_xmbm"));
    const QString ofType = QStringLiteral("fds_dlbm in (select distinct fds_dlbm from v_tb_zl_fczlb where fds_wylx = ?)");
    BoundCondition c;
    if (project.isEmpty() && type.isEmpty())
        c = mine;
    else if (project.isEmpty())
        c = {QStringLiteral("fdb_scbs = 0 and ") + ofType + QStringLiteral(" and ") + mine.sql,
             QVariantList{type} + mine.values};
    else if (type.isEmpty())
        c = {QStringLiteral("fdb_scbs = 0 and fds_xmbm = ? and ") + mine.sql, QVariantList{project} + mine.values};
    else
        c = {QStringLiteral("fds_xmbm = ? and ") + ofType + QStringLiteral(" and ") + mine.sql,
             QVariantList{project, type} + mine.values};
    refill(listOf(form, QStringLiteral("fds_dlbm")), QString(), c);
    form->setItem(1, QStringLiteral("fds_dlbm"), QString());
}

QString scopeCode(ui::DwControl *form, const QString &column)
{
    if (!form || form->rowCount() < 1)
        return QString();
    return form->getItemString(1, column).trimmed();
}

} // namespace vq
