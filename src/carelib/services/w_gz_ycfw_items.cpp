// The work items of the chosen request: the list's handlers, the catalogue lookups by number and
// by name, and the three buttons (catalogue, add, delete).
#include "carelib/services/w_gz_ycfw.h"

#include "carelib/services/service_common.h"
#include "fun/transactions/f_getrownum.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

using namespace service;

namespace {

struct CatalogueItem {
    QString number, kind, pricing, name;
};

// One catalogue row by a column of our own naming; where several match, the lowest code.
CatalogueItem catalogueBy(const char *column, const QString &value)
{
    QVariantList row;
    sqlca().selectInto(QStringLiteral("select fds_xmbh, fds_xmlb, fds_jjbz, fds_xmmc from tb_fw_fwxmwhb where %1 = ? "
                                      "order by fds_xmbm")
                           .arg(QLatin1String(column)),
                       {value}, row);
    auto text = [&row](int i) { return row.value(i).isNull() ? QString() : row.value(i).toString(); };
    return {text(0), text(1), text(2), text(3)};
}

} // namespace

void w_gz_ycfw::itemHandlers()
{
    dw_2->declare(QStringLiteral("ue_zt"));
    dw_2->on(QStringLiteral("ue_zt"), [this] { ue_zt(); });
    dw_2->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { itemsRetrieved(a.value(0).toInt()); });
    dw_2->on(QStringLiteral("rowfocuschanging"), [this] { return leaveItem(); });
    dw_2->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { chooseItem(a.value(0).toInt()); });
    dw_2->on(QStringLiteral("editchanged"), [this] {
        enable("m_operation_save", true);
        return 0;
    });
    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        enable("m_operation_save", true);
        return itemChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_2->replace(QStringLiteral("itemerror"), [] { return 1; });
    dw_2->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
}

void w_gz_ycfw::itemsRetrieved(int rows)
{
    if (rows == 0) {
        ue_enabled(false);
        return;
    }
    // The list's current row is set once its retrieval has ended: the first row's until then.
    if (dw_2->getRow() == 0)
        dw_2->setRow(1);
    showDispatch(chosenItem());
    ue_zt();
}

void w_gz_ycfw::ue_zt()
{
    ue_enabled(true);
    const int row = dw_2->getRow();
    sle_1->setText(row > 0 ? dw_2->getItemString(row, QStringLiteral("fds_pgr")).trimmed() : QString());
}

int w_gz_ycfw::leaveItem()
{
    if (m_choosing)
        return 0;
    return savePendingFirst(QStringLiteral("数据已更改,是否存盘?"), false) ? 0 : 1;
}

void w_gz_ycfw::chooseItem(int row)
{
    if (row == 0)
        return;
    // The dispatcher shown is the item's now current, even while its pages wait for a save.
    sle_1->setText(dw_2->getItemString(row, QStringLiteral("fds_pgr")).trimmed());
    if (dw_sq->modifiedCount() != 0 || dw_2->modifiedCount() != 0)
        return;
    const QString code = chosenItem();
    if (code.isEmpty())
        return;
    if (ii_index == 2)
        showDispatch(code);
    if (ii_index == 4)
        showRow(dw_wg, row);
    ue_zt();
}

int w_gz_ycfw::itemChanged(int row, const QString &column, const QString &value)
{
    if (row == 0)
        return 0;
    if (column == QLatin1String("fdn_sl"))
        return negativeQuantity(value) ? 1 : 0;
    dw::DataStore *ds = dw_2->dataStore();
    auto fill = [ds, row](const CatalogueItem &c) {
        ds->setItem(row, QStringLiteral("fds_xmbh"), c.number);
        ds->setItem(row, QStringLiteral("fds_xmlb"), c.kind);
        ds->setItem(row, QStringLiteral("fds_jjbz"), c.pricing);
        ds->setItem(row, QStringLiteral("fds_xmmc"), c.name);
    };
    if (column == QLatin1String("fds_xmmc")) {
        const CatalogueItem c = catalogueBy("fds_xmmc", value);
        ds->setItem(row, QStringLiteral("fds_xmbh"), c.number);
        ds->setItem(row, QStringLiteral("fds_xmlb"), c.kind);
        ds->setItem(row, QStringLiteral("fds_jjbz"), c.pricing);
        return 0;
    }
    if (column != QLatin1String("fds_xmbh"))
        return 0;
    const long long n = std::max(0LL, countOf(QStringLiteral("select count(*) from tb_fw_fwxmwhb where fds_xmbh = ?"), value));
    if (n == 0) {
        for (const char *c : {"fds_xmbh", "fds_xmmc", "fds_xmlb"})
            ds->setItem(row, QString::fromLatin1(c), QStringLiteral(""));
        return 0;
    }
    // The number typed is the number filled in: the typed text is taken with the values written,
    // so that no refused text stays behind in the cell for the next accept to look up again.
    if (n == 1) {
        fill(catalogueBy("fds_xmbh", value));
        return 0;
    }
    // The dialog lists the items of that number; the number travels as a value it binds.
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_gz_fwxm"), value, this);
    const QString code = message().StringParm;
    message().StringParm.clear();
    if (code.trimmed().isEmpty())
        return 0;
    fill(catalogueBy("fds_xmbm", code));
    return 0;
}

void w_gz_ycfw::pickFromCatalogue()
{
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_gz_fwxm"), QString(), this);
    const QString code = message().StringParm;
    message().StringParm.clear();
    if (dw::DataStore *names = childOf(dw_2, "fds_xmmc"))
        names->retrieve();
    if (code.trimmed().isEmpty() || dw_2->readOnly())
        return;
    const int row = dw_2->getRow();
    if (row <= 0)
        return;
    const CatalogueItem c = catalogueBy("fds_xmbm", code);
    dw::DataStore *ds = dw_2->dataStore();
    ds->setItem(row, QStringLiteral("fds_xmbh"), c.number);
    ds->setItem(row, QStringLiteral("fds_xmlb"), c.kind);
    ds->setItem(row, QStringLiteral("fds_jjbz"), c.pricing);
    ds->setItem(row, QStringLiteral("fds_xmmc"), c.name);
    enable("m_operation_save", true);
}

void w_gz_ycfw::addItem()
{
    const int row = dw_2->insertRow(0);
    dw_2->scrollToRow(row);
    dw_2->setRow(row);
    dw_2->setFocus();
}

void w_gz_ycfw::deleteItem()
{
    const int row = dw_2->getRow();
    if (row == 0)
        return;
    const QString code = dw_2->getItemString(row, QStringLiteral("fds_xmbm"));
    const std::optional<long long> dispatches =
        usageCount(sqlca(), QStringLiteral("select count(*) from tb_fw_fwpgb where trim(fds_xmbm) = trim(?)"), {code});
    // Dispatches that cannot be counted keep the item, as dispatches would.
    if (!dispatches) {
        say(QStringLiteral("删除失败"));
        return;
    }
    if (*dispatches > 0) {
        say(QStringLiteral("该项目有派工记录,不能删除!"));
        return;
    }
    dw_2->deleteRow(row);
    enable("m_operation_save", true);
    if (dw_2->rowCount() == 0)
        ue_enabled(false);
}

} // namespace vq
