#pragma once
// A dependant's save and its parent's guarded delete on two workstations at once, in the three
// orders that matter: the dependant written but not committed while the delete runs; the delete
// committed before the save; the delete's transaction open, its parent locked or marked, while the
// save runs. Whichever side runs on this workstation runs whole (a window's button, say); the other
// side runs its transaction on the other workstation's connection, through saveRetrying.
// The other side calls what the program's saves and deletes call (fun/transactions/parent_tie.h):
// savingUnder and deletingGuarded build it where the save or the delete is a list of statements.

#include "fun/transactions/parent_tie.h"
#include "runtime/db/Transaction.h"
#include "support/OtherWorkstation.h"
#include "support/Responder.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace vq::test {

enum class TieOrder { SaveOpenWhileDeleting, DeleteCommittedFirst, DeleteOpenWhileSaving };

inline constexpr TieOrder kTieOrders[] = {TieOrder::SaveOpenWhileDeleting, TieOrder::DeleteCommittedFirst,
                                          TieOrder::DeleteOpenWhileSaving};

inline const char *tieOrderName(TieOrder o)
{
    switch (o) {
    case TieOrder::SaveOpenWhileDeleting:
        return "the dependant written, not committed, while the delete runs";
    case TieOrder::DeleteCommittedFirst:
        return "the delete committed before the save";
    case TieOrder::DeleteOpenWhileSaving:
        break;
    }
    return "the delete open, its parent locked, while the save runs";
}

struct TieSide {
    std::function<void()> here;                // the whole action on this workstation
    std::function<bool(Transaction &)> there;  // its transaction's work on another connection
};

// Runs the two sides in `order`; answers what the side on `other` ended with (0: committed).
inline int runTie(TieOrder order, Transaction &other, const TieSide &save, const TieSide &del)
{
    switch (order) {
    case TieOrder::SaveOpenWhileDeleting: {
        OtherWorkstation theirs(other, save.there, std::chrono::milliseconds(700));
        del.here();
        return theirs.finish();
    }
    case TieOrder::DeleteCommittedFirst: {
        const int rc = saveRetrying(other, [&] { return del.there(other); });
        save.here();
        return rc;
    }
    case TieOrder::DeleteOpenWhileSaving:
        break;
    }
    OtherWorkstation theirs(other, del.there, std::chrono::milliseconds(700));
    save.here();
    return theirs.finish();
}

// Which side is expected to have stored in `order`: the save where it committed first.
inline bool tieSaveWins(TieOrder order)
{
    return order == TieOrder::SaveOpenWhileDeleting;
}

// A save under `parent` as the program's saves write one: the parent held, then the statements.
inline std::function<bool(Transaction &)> savingUnder(const ParentRow &parent, const QStringList &writes, const QVariantList &args)
{
    return [parent, writes, args](Transaction &t) {
        if (holdParent(t, parent) != Parent::Live)
            return false;
        for (const QString &sql : writes)
            if (t.execute(sql, args) != 0)
                return false;
        return true;
    };
}

// A save whose `write` holds its parents, then writes (`held`: what the hold found). On this
// workstation it runs through saveRetrying on `mine` and is refused, as in the orders where it runs
// here the delete wins; `here` is what its hold found.
inline TieSide heldSave(Transaction &mine, std::function<bool(Transaction &, Parent &held)> write, Parent &here)
{
    return {[&mine, write, &here] { EXPECT_EQ(saveRetrying(mine, [&] { return write(mine, here); }), -1); },
            [write](Transaction &t) {
                Parent held = Parent::Failed;
                return write(t, held);
            }};
}

// A guarded delete of `parent` as the program's deletes run one: the parent locked, `count` (with
// `args`) finding no dependant, then the statements.
inline std::function<bool(Transaction &)> deletingGuarded(const ParentRow &parent, const QString &count, const QStringList &deletes,
                                                          const QVariantList &args)
{
    return [parent, count, deletes, args](Transaction &t) {
        if (lockParent(t, parent) == Parent::Failed)
            return false;
        if (!count.isEmpty() && (t.selectValue(count, args).toLongLong() != 0 || t.SQLCode != 0))
            return false;
        for (const QString &sql : deletes)
            if (t.execute(sql, args) == -1)
                return false;
        return true;
    };
}

// A guarded delete pressed on this workstation (`press`) while the other's dependant is written and
// not committed: on SQLite the count before the question may already wait for the other's commit
// and refuse at once; on PostgreSQL the question comes and the count under the parent's lock
// refuses. Answers either way and checks that the last box told `refusal`.
inline void expectDeleteRefused(Responder &responder, const std::function<void()> &press, const QString &refusal)
{
    responder.answer(1).answer(1);
    press();
    EXPECT_EQ(responder.messageTexts().value(responder.messageTexts().size() - 1), refusal);
    responder.clear();
}

// The other workstation's part of `order`, for a test that runs this workstation's part itself: for
// SaveOpenWhileDeleting (`save`) and DeleteOpenWhileSaving (`remove`) it stays open until the
// returned station is finished (or its hold passes); for DeleteCommittedFirst (`remove`) it has
// committed already.
inline std::unique_ptr<OtherWorkstation> otherSide(TieOrder order, Transaction &connection, std::function<bool(Transaction &)> save,
                                                   std::function<bool(Transaction &)> remove)
{
    auto station = std::make_unique<OtherWorkstation>(connection, order == TieOrder::SaveOpenWhileDeleting ? std::move(save)
                                                                                                            : std::move(remove));
    if (order == TieOrder::DeleteCommittedFirst) {
        EXPECT_EQ(station->finish(), 0) << "the other workstation's delete";
    }
    return station;
}

} // namespace vq::test
