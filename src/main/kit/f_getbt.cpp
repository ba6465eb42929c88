#include "main/kit/f_getbt.h"

#include "runtime/db/Transaction.h"
#include "runtime/dw/Expression.h"

namespace vq {

namespace {

struct Part {
    QString text = QStringLiteral("");
    bool null = false;
};

// A row's value; a read without a row, or a failed one, leaves the part empty.
Part read(const QString &sql, const QVariantList &params)
{
    Part p;
    QVariantList row;
    if (sqlca().selectInto(sql, params, row) == 0 && !row.isEmpty()) {
        p.null = row.first().isNull();
        p.text = p.null ? QString() : row.first().toString();
    }
    return p;
}

} // namespace

QString f_getbt(const QString &as_bbbm)
{
    const Part heading = read(QStringLiteral("select fds_dybt from tb_gy_xtcsb"), {});
    if (!as_bbbm.isNull() && as_bbbm.isEmpty())
        return heading.text;
    const Part name = read(QStringLiteral("select fds_bbmc from tb_gy_bbmc where fds_bbbm = ?"), {as_bbbm});
    if (heading.null || name.null)
        return QString();
    return heading.text + name.text;
}

namespace {

// Report titles of the layouts call it by name.
const bool registered = [] {
    dw::registerFunction(QStringLiteral("f_getbt"), [](const QVariantList &a) {
        const QVariant code = a.value(0);
        const QString title = f_getbt(code.isNull() ? QString() : code.toString());
        return title.isNull() ? QVariant() : QVariant(title);
    });
    return true;
}();

} // namespace

} // namespace vq
