#include "reclib/pickers/locate_scope.h"

#include "runtime/db/Transaction.h"
#include "runtime/dw/Expression.h"

#include <QStringList>

namespace vq {

void keepToGrantedProjects(ui::str_result_column &parm, const QString &czybm)
{
    QStringList codes;
    auto c = sqlca().open(QStringLiteral("select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?"), {czybm});
    while (c && c->fetch() == 0)
        codes << dw::Expression::literal(c->value(0).toString().trimmed());
    parm.as_where = codes.isEmpty() ? QStringLiteral("1 = 0")
                                    : QStringLiteral("fds_xmbm in (%1)").arg(codes.join(QLatin1Char(',')));
    parm.as_filter = QStringLiteral("fdb_scbs = 0");
}

} // namespace vq
