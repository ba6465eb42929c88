#pragma once
// Replacing a building's rooms of one property type by the rooms a rule describes. Run inside one
// transaction (saveRetrying): it tests the rooms once more for registrations and receivables,
// deletes them and inserts the new ones, so a refusal or a failure leaves the old rooms.
//
// Codes are the building code and three digits, going on after the highest code of the building's
// rooms of other types; room numbers as roomNumberText gives them.

#include "reclib/batchrooms/room_rules.h"

#include <optional>

namespace vq {

class Transaction;

struct RoomGeneration {
    QString building;       // tb_zl_dlb.fds_dlbm
    QString type;           // tb_zl_wylxb.fds_lxbm
    QString operatorCode;
    QString point;
    // The building number of the room numbers; read from the building when unset.
    std::optional<QVariant> buildingNumber;
};

// The SQLDBCode of a generation refused for a reason the operator can mend; SQLErrText says it.
constexpr long kGenerationRefused = 50000;

// True when stored. False with the transaction's status set: a refusal (kGenerationRefused and its
// text) or the database's failure.
bool generate_rooms(Transaction &t, const RoomGeneration &g, const QVector<RoomRuleLine> &lines);

// The refusal when the rooms have live registrations or receivables.
inline const QString kRoomsInUse = QStringLiteral("该大楼已经有客户入住，不能重新生成房号！");

} // namespace vq
