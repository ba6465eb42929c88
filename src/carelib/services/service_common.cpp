#include "carelib/services/service_common.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QDateTime>

namespace vq::service {

bool negativeQuantity(const QString &typed)
{
    const std::optional<Decimal> v = Decimal::parse(QString(typed).remove(QLatin1Char(',')).trimmed());
    if (!v || *v >= Decimal(0))
        return false;
    say(QStringLiteral("数量不能小于零！"));
    return true;
}

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

int confirm(const QString &question)
{
    return ui::messageBox(gs_ts, question, ui::Icon::Question, ui::Buttons::YesNo, 1);
}

bool isNewRow(dw::DataStore *ds, int row)
{
    const dw::ItemStatus st = ds->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

void showRow(ui::DwControl *dw, int row)
{
    if (row < 1 || dw->getRow() == row)
        return;
    dw->scrollToRow(row);
    dw->setRow(row);
}

dw::DataStore *childOf(ui::DwControl *dw, const char *column)
{
    dw::DataStore *child = nullptr;
    if (dw->dataStore()->getChild(QString::fromLatin1(column), child) != 1 || !child)
        return nullptr;
    child->setTransObject(&sqlca());
    return child;
}

long long countOf(const QString &sql, const QString &value)
{
    const QVariant n = sqlca().selectValue(sql, {value});
    if (sqlca().SQLCode != 0)
        return -1;
    return Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong();
}

} // namespace vq::service

namespace vq::service {

QString CodeRun::next(CodesUsedUp &usedUp)
{
    if (m_last < 0) {
        const QString code = nextCode(sqlca(), m_seq, usedUp);
        if (!code.isNull())
            m_last = code.right(m_seq.width).toLongLong();
        return code;
    }
    const QString digits = QString::number(++m_last);
    if (digits.size() > m_seq.width) {
        usedUp.message = m_seq.fullMessage;
        return {};
    }
    return m_seq.prefix + zeroPadded(digits, m_seq.width);
}

} // namespace vq::service
