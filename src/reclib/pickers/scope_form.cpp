#include "reclib/pickers/scope_form.h"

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

void refill(dw::DataStore *list, const QString &head, const BoundCondition &tail)
{
    if (!list)
        return;
    QVariantList values = tail.values;
    gf_setwhere(list, head + tail.sql, values);
    list->insertRow(0);
}

} // namespace

void setUpScopeForm(ui::DwControl *form)
{
    form->setTransObject(&sqlca());
    form->reset();
    form->insertRow(0);
    form->setRow(1);
    const BoundCondition granted = oneOf(sqlca().dbms(), QStringLiteral("fds_xmbm"), sqxmCodes(gs_sqxm));
    refill(listOf(form, QStringLiteral("fds_xmbm")),
           QStringLiteral("fds_xmbm in (select distinct fds_xmbm from tb_zl_fczlb where fdb_scbs = 0) and "), granted);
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

QString scopeCode(ui::DwControl *form, const QString &column)
{
    if (!form || form->rowCount() < 1)
        return QString();
    return form->getItemString(1, column).trimmed();
}

} // namespace vq
