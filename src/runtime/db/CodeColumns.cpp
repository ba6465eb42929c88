#include "runtime/db/CodeColumns.h"

#include "runtime/db/AmountLimits.h"
#include "runtime/db/Transaction.h"

#include <QSet>

namespace vq {

namespace {

QSet<QString> &declared()
{
    static QSet<QString> columns;
    return columns;
}

QString named(const QString &table, const QString &column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

} // namespace

void declareCodeColumn(const QString &table, const QString &column)
{
    if (!table.isEmpty() && !column.isEmpty())
        declared().insert(named(table, column));
}

bool isDeclaredCodeColumn(const QString &table, const QString &column)
{
    return declared().contains(named(table, column));
}

bool isCodeColumn(Transaction *t, const QString &dbname)
{
    const qsizetype dot = dbname.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QString table = dbname.left(dot), column = dbname.mid(dot + 1);
    if (!t || !t->isConnected() || !t->backend())
        return isDeclaredCodeColumn(table, column);
    return t->amountLimits().isCode(*t->backend(), t->dbms(), table, column);
}

QString storedCode(const QString &code)
{
    qsizetype n = code.size();
    while (n > 0 && code.at(n - 1) == QLatin1Char(' '))
        --n;
    return n == code.size() ? code : code.left(n);
}

} // namespace vq
