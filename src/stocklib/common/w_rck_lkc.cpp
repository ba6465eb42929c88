#include "stocklib/common/w_rck_lkc.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

namespace vq {

namespace {
const QString kCatalogue = QStringLiteral("d_zl_wlbmb_sheet");
}

w_rck_lkc::w_rck_lkc() : w_rck_wlmlcz(QStringLiteral("w_rck_lkc"), QStringLiteral("零库存增加")) {}

void w_rck_lkc::opened()
{
    dw_1->setDataObject(kCatalogue);
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    is_fds_ckbm = message().StringParm;
    sle_1->setFocus();
}

void w_rck_lkc::wf_setwhere(const QString &as_text)
{
    if (as_text.isEmpty())
        return;
    QVariantList values;
    // A stock row of any quantity in this warehouse keeps the part out; other warehouses' do not.
    const QString condition = textCondition(as_text, false, values)
        + QStringLiteral(" and fdb_tybs = 0 and fdb_scbs = 0 and fds_wlbm not in (select fds_wlbm from tb_kcgl_kcb where fds_ckbm = ?)");
    values << is_fds_ckbm;
    f_setwhere(dw_1, condition, values);
}

void w_rck_lkc::choose()
{
    const int row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount())
        return;
    const QString part = dw_1->getItemString(row, QStringLiteral("fds_wlbm")).trimmed();
    const QString key = is_fds_ckbm + part;
    // The row stands at once, under its warehouse and part held by their ties. Refused (another
    // workstation registered it, or deleted the warehouse or the part, meanwhile), the dialog closes
    // all the same and the part search shows the row of that key if there is one.
    saveRetrying(sqlca(), [&] {
        return sqlca().execute(QStringLiteral("insert into tb_kcgl_kcb (fds_kcbm, fds_wlbm, fdn_kcsl, fdn_cbdj, fdn_kcje, fds_ckbm) "
                                              "values (?, ?, 0, 0, 0, ?)"),
                               {key, part, is_fds_ckbm})
               == 0;
    });
    closeWithReturn(key);
}

void w_rck_lkc::addPart()
{
    const QString part = newPart();
    if (part.isEmpty())
        return;
    dw_1->setRedraw(false);
    ue_rowcopy(part);
    dw_1->setRedraw(true);
}

void w_rck_lkc::ue_rowcopy(const QString &as_bm)
{
    dw::DataStore found(kCatalogue);
    found.setTransObject(&sqlca());
    gf_setwhere(&found, QStringLiteral("fds_wlbm = ?"), {as_bm});
    if (found.rowCount() < 1)
        return;
    // A part already listed is replaced where it stands, not shown twice.
    int at = dw_1->rowCount() + 1;
    for (int r = 1; r <= dw_1->rowCount(); ++r) {
        if (dw_1->getItemString(r, QStringLiteral("fds_wlbm")).trimmed() == as_bm.trimmed()) {
            dw_1->deleteRow(r);
            at = r;
            break;
        }
    }
    found.rowsCopy(1, 1, dw::Buffer::Primary, dw_1->dataStore(), at, dw::Buffer::Primary);
    dw_1->setRow(at);
    dw_1->scrollToRow(at);
}

VQ_REGISTER_WINDOW(w_rck_lkc);

} // namespace vq
