#include "syslib/printing/f_printsetup.h"

#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

struct Catalogue {
    QString table;
    QString key;
};

// The catalogue row a kind names; empty for another kind.
Catalogue catalogue(const QString &kind)
{
    if (kind == u"报表")
        return {QStringLiteral("tb_gy_bbmc"), QStringLiteral("fds_bbbm")};
    if (kind == u"套打")
        return {QStringLiteral("tb_gy_tdmc"), QStringLiteral("fds_tdbm")};
    return {};
}

} // namespace

PageSetup storedPageSetup(const QString &kind, const QString &code)
{
    PageSetup s;
    const Catalogue c = catalogue(kind);
    if (c.table.isEmpty())
        return s;
    QVariantList row;
    if (sqlca().selectInto(QStringLiteral("select fdn_dyfx, fdn_dysz from %1 where %2 = ?").arg(c.table, c.key), {code}, row) == 0) {
        // An empty stored value is the printer's default.
        s.orientation = row.value(0).toInt();
        s.paper = row.value(1).toInt();
    }
    return s;
}

int storePageSetup(const QString &kind, const QString &code, const PageSetup &setup)
{
    const Catalogue c = catalogue(kind);
    if (c.table.isEmpty())
        return 0;
    Transaction &t = sqlca();
    const int rc = saveRetrying(t, [&] {
        return t.execute(QStringLiteral("update %1 set fdn_dyfx = ?, fdn_dysz = ? where %2 = ?").arg(c.table, c.key),
                         {setup.orientation, setup.paper, code})
               == 0;
    });
    return rc == 0 ? 1 : -1;
}

void applyPageSetup(ui::DwControl *dw, const PageSetup &setup)
{
    if (!dw)
        return;
    dw->modify(QStringLiteral("DataWindow.Print.Orientation=%1").arg(setup.orientation));
    dw->modify(QStringLiteral("DataWindow.Print.Paper.Size=%1").arg(setup.paper));
}

void f_printsetup(ui::DwControl *as_dw1, const QString &as_bm, const QString &as_lx)
{
    applyPageSetup(as_dw1, storedPageSetup(as_lx, as_bm));
}

} // namespace vq
