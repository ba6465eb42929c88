#pragma once
// The equipment file (tb_sb_sbdab), the record every row of a piece of equipment is written under:
// a save holds it, the delete of the piece locks it (fun/transactions/parent_tie.h). No deletion flag.

#include "fun/transactions/parent_tie.h"

namespace vq {

inline ParentRow equipmentFile(const QString &sbbm)
{
    return {QStringLiteral("tb_sb_sbdab"), QStringLiteral("fds_sbbm = ?"), {sbbm}, false};
}

// Inside a save's transaction on `trans`: the piece held until the transaction ends; false when it
// is gone (`gone` set) or could not be read.
inline bool holdEquipment(Transaction &trans, const QString &sbbm, bool &gone)
{
    const Parent piece = holdParent(trans, equipmentFile(sbbm));
    gone = piece == Parent::Gone;
    return piece == Parent::Live;
}

} // namespace vq
