#include "finlib/designer/jktzd_catalogue.h"

#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"

namespace vq::cw {

int jktzd_fill(dw::DataStore &catalogue, const QString &source)
{
    catalogue.setTransObject(&sqlca());
    catalogue.retrieve();
    // The source is read for its definition only; a name no library holds adds nothing.
    dw::DataStore definition;
    if (dw::hasLayout(source))
        definition.setDataObject(source);
    int added = 0;
    for (int i = 1; i <= definition.describe(QStringLiteral("Datawindow.Column.Count")).toInt(); ++i) {
        const QString column = definition.describe(QStringLiteral("#%1.Name").arg(i));
        const QString caption = definition.describe(column + QStringLiteral("_t.text"));
        if (caption.isEmpty() || caption == u"?" || caption == u"!" || caption == u"none")
            continue;
        bool known = false;
        for (int r = 1; r <= catalogue.rowCount() && !known; ++r)
            known = catalogue.getItemString(r, QStringLiteral("fds_zde")).trimmed() == column;
        if (known)
            continue;
        const int row = catalogue.insertRow(0);
        catalogue.setItem(row, QStringLiteral("fds_zde"), column);
        catalogue.setItem(row, QStringLiteral("fds_zdc"), caption);
        catalogue.setItem(row, QStringLiteral("fdb_csbs"), 1);
        ++added;
    }
    // A refused save is rolled back, never committed half done.
    if (catalogue.update() != 1) {
        sqlca().rollback();
        return -1;
    }
    sqlca().commit();
    return added;
}

} // namespace vq::cw
