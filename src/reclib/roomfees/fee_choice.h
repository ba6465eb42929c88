#pragma once
// What the fee selection w_cw_fyxz is opened with. Its callers used to hand it a condition text
// for the fee-item list and a quoted list of rooms; they now say the same in values, which the
// window binds into its statements:
//
//   fee_choice_parm p;                 // a gstru_cs: d[1] the mode, s[1] the room, s[2] the payer
//   p.d[1] = 1;                        // account or empty, s[3] to s[5] the fee-item drop-down,
//   p.s[1] = room;                     // s[7] the lease code, s[8] the entry to change or empty
//   p.fees.categories = {"001003"};    // the deposit items ...
//   p.fees.liveOnly = true;            // ... that are not deleted
//   ui::openWindow("w_cw_fyxz", QVariant::fromValue(p), this);
//
// A plain gstru_cs opens it too, offering every fee item.

#include "fun/conditions/conditions.h"
#include "fun/conditions/str_room_range.h"
#include "syslib/settings/gstru_cs.h"

#include <QMetaType>
#include <QStringList>

#include <optional>

namespace vq {

// The fee items offered; every list that is not empty narrows the choice.
struct fee_choice {
    QStringList categories;      // fds_yjfybm is one of these ("001003" the deposits)
    QStringList notCategories;   // fds_yjfybm is none of these
    QStringList items;           // fds_ejfybm is one of these ("001004001" the account prepayment)
    QStringList notItems;        // fds_ejfybm is none of these
    QString chargeType;          // fds_fylx equals it ("周期类"); empty: any
    bool liveOnly = false;       // fdb_scbs = 0

    bool narrowsItems() const;
};

// The live fee items an opening entry of each kind offers: 1 arrears (neither deposits nor the
// account prepayment; an arrears entry being changed may take any), 2 periodic prepayment (the
// periodic items), 3 deposit (the deposit items), 4 account prepayment (its one item).
fee_choice fee_choice_of_kind(int kind, bool change = false);

// The condition on tb_zl_ejfyb for the fee items offered, its values bound; empty sql: no limit.
BoundCondition fee_choice_condition(const fee_choice &choice);

struct fee_choice_parm : gstru_cs {
    fee_choice fees;
    // s[9]: a batch of arrears, one receivable per current payer of the kind chosen in the dialog
    // in each of these rooms.
    std::optional<str_room_range> rooms;
};

} // namespace vq

Q_DECLARE_METATYPE(vq::fee_choice_parm)
