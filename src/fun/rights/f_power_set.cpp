#include "fun/rights/f_power_set.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Menu.h"

#include <QWidget>

namespace vq {

namespace {

// The module a sheet menu's rights were set for: its save's right is that module's.
constexpr char kRightsModule[] = "vqRightsModule";

// The right id as read back from user_power; empty when not held or when the read fails.
QString rightRead(const QString &id)
{
    QVariantList row;
    if (sqlca().selectInto(QStringLiteral("select gn_mk_id from user_power where user_id = ? and gn_mk_id = ?"),
                           {gs_czybm, id}, row) != 0 || row.isEmpty() || row.first().isNull())
        return QString();
    return row.first().toString();
}

bool holds(const QString &id)
{
    const QString read = rightRead(id);
    return !read.isEmpty() && read == id;
}

// The right is also held apart from `enabled`, so a window that enables the item later cannot
// hand the operator an operation he lacks.
void setAllowed(ui::MenuItem *item, bool allowed)
{
    item->setRightAllowed(allowed);
    item->setEnabled(allowed);
}

} // namespace

void f_power_set(ui::Menu *m_work)
{
    f_power_set(m_work, gs_mk_id);
}

void f_power_set(ui::Menu *m_work, const QString &module)
{
    if (!m_work || m_work->items().size() < 5)
        return;
    m_work->setProperty(kRightsModule, module);
    ui::MenuItem *operations = m_work->items().at(3);
    for (ui::MenuItem *entry : operations->items()) {
        if (entry->tag().isEmpty()) {
            entry->setVisible(true);
            setAllowed(entry, true);
            continue;
        }
        if (holds(module + QLatin1Char('_') + entry->tag().trimmed())) {
            setAllowed(entry, true);
            entry->setVisible(true);
        } else {
            entry->setVisible(false);
            setAllowed(entry, false);
            entry->setToolbarItemVisible(false);
        }
    }
    ui::MenuItem *reports = m_work->items().at(4);
    setAllowed(reports, holds(module + QLatin1Char('_') + reports->tag()));
}

QString f_power_module(const ui::Menu *m_work)
{
    return m_work ? m_work->property(kRightsModule).toString() : QString();
}

bool f_power_cb(const QString &as_gnid)
{
    return !rightRead(as_gnid).isEmpty();
}

void f_con_power(const QString &as_id, QWidget *acb_cb)
{
    qlonglong count = 0;
    QVariantList row;
    if (sqlca().selectInto(QStringLiteral("select count(gn_mk_id) from user_power where user_id = ? and gn_mk_id = ?"),
                           {gs_czybm, as_id}, row) == 0 && !row.isEmpty())
        count = Decimal::fromVariant(row.first()).value_or(Decimal(0)).toLongLong();
    if (acb_cb)
        acb_cb->setVisible(count > 0);
}

} // namespace vq
