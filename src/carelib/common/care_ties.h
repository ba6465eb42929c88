#pragma once
// The records the daily-maintenance sheets write rows under, as the saves hold them and the guarded
// deletes lock them (fun/transactions/parent_tie.h). None of these tables carries a deletion flag:
// a deleted record is gone.

#include "fun/transactions/parent_tie.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace vq::dw {
class DataStore;
}

namespace vq::care {

// A renovation application (tb_zx_zxsqb): its charges, permits.
ParentRow application(const QString &sqbm);
// A renovation contractor (tb_zx_zxdwb): the applications naming it.
ParentRow contractor(const QString &dwbm);
// Works plans of the maintenance funds (tb_zx_fcdzx) by code: their expenditures.
ParentRow plans(const QStringList &jhbm);
// A paid-service request (tb_fw_fwsqb): its work items, materials and dispatches.
ParentRow request(const QString &sqbm);
// The request of a work item: the item's dispatches.
ParentRow requestOfItem(const QString &xmbm);
// Work items of a request (tb_fw_fwxmb) by code: their dispatches.
ParentRow workItems(const QStringList &xmbm);
// A fixed-asset card (tb_zl_gdzcb): its overhauls and change records.
ParentRow assetCard(const QString &zcbm);

// The other fee items (tb_zl_qtsfxmb) that the rows' fds_ejfybm names, where written anew or
// changed, held against their delete; and the refusal told when one is gone.
Parent otherFeesHeld(const dw::DataStore &rows);
QString otherFeeGone();

// Live, Gone or Failed, as `gone` true only for Gone: the save's attempt goes on only while Live.
bool held(Parent state, bool &gone);
// The same for holdParents over `wanted` distinct parents: every one of them live.
bool held(long live, qsizetype wanted, bool &gone);

// A guarded delete as one whole save on sqlca (saveRetrying): `parent` locked, then `refusal`
// asked (the recount: the refusal's text, empty when nothing stands in the way), then each of
// `deletes` run with `args`. 0 when committed; otherwise -1, and `refused` holds the refusal met,
// empty when the delete failed. Nothing is told: the caller tells once the transaction has ended.
int deleteGuarded(const ParentRow &parent, const std::function<QString()> &refusal, const QStringList &deletes,
                  const QVariantList &args, QString &refused);

} // namespace vq::care
