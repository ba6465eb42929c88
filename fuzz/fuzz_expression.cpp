// Expressions: the first line is evaluated against three rows (text, number, date, null
// columns); the second, when there is one, is a display format for the result.

#include "runtime/core/Decimal.h"
#include "runtime/dw/Expression.h"
#include "runtime/dw/Format.h"

#include <QDate>
#include <cstdint>

namespace {

using namespace vq;
using namespace vq::dw;

class Rows : public ExprContext {
public:
    int columnIndex(const QString &name) const override
    {
        static const char *names[] = {"s", "n", "d", "z"};
        for (int i = 0; i < 4; ++i)
            if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
                return i + 1;
        return 0;
    }
    QVariant columnValue(int column, int row) const override
    {
        if (row < 1 || row > 3)
            return {};
        switch (column) {
        case 1: return QString::fromUtf8(row == 2 ? "物业 ~a" : "A1");
        case 2: return QVariant::fromValue(row == 3 ? *Decimal::parse("99999999999999999999999999999999999.99") : Decimal(row * 7) / Decimal(3));
        case 3: return QDate(2024, 2, 27 + row);
        default: return {};
        }
    }
    int rowCount() const override { return 3; }
    bool groupRange(int level, int row, int &first, int &last) const override
    {
        if (level != 1)
            return false;
        first = row <= 2 ? 1 : 3;
        last = row <= 2 ? 2 : 3;
        return true;
    }
    ExprCache *exprCache() const override { return &cache; }
    mutable ExprCache cache;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype eol = input.indexOf(u'\n');
    const QString text = eol < 0 ? input : input.left(eol);
    const QString format = eol < 0 ? QString() : input.mid(eol + 1);
    QString error;
    const Expression e = Expression::parse(text, &error);
    (void)Expression::parse(format, &error);
    Rows rows;
    QString why;
    for (int row = 0; row <= 3; ++row) {
        const QVariant v = e.evaluate(rows, row, &why);
        formatValue(v, format, &why);
        e.test(rows, row);
    }
    e.testRows(rows, 1, 3);
    e.referencedNames();
    e.hasAggregate();
    formatValue(QVariant::fromValue(*Decimal::parse("-12345.678")), format);
    formatValue(QDate(2024, 3, 1), format);
    bool ok;
    for (EditType t : {EditType::Number, EditType::Date, EditType::DateTime, EditType::Time})
        parseEdited(text, format, t, &ok);
    return 0;
}
