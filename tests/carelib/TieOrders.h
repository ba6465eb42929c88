#pragma once
// The three orders in which a save under a parent and the parent's guarded delete meet, the other
// workstation on a connection and a thread of its own (OtherWorkstation):
//   SaveOpen     the other's save has held the parent and written under it, not committed, while
//                this workstation's delete runs: the delete is refused;
//   DeletedFirst the other's delete has committed before this workstation's save: the save is
//                refused, nothing stored;
//   DeleteOpen   the other's delete holds the parent locked and deleted, not committed, while this
//                workstation's save runs: the save is refused once it commits, nothing stored.
// The other side calls what the program's saves and deletes call (fun/transactions/parent_tie.h).

#include "fun/transactions/parent_tie.h"
#include "runtime/db/Transaction.h"
#include "support/OtherWorkstation.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace vq::test {

enum class TieOrder { SaveOpen, DeletedFirst, DeleteOpen };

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

// The other workstation's part of `order`: for SaveOpen and DeleteOpen it stays open until the
// returned station is finished (or its hold passes); for DeletedFirst it has committed already.
// `save` serves SaveOpen, `remove` the other two.
inline std::unique_ptr<OtherWorkstation> otherSide(TieOrder order, Transaction &connection, std::function<bool(Transaction &)> save,
                                                   std::function<bool(Transaction &)> remove)
{
    auto station = std::make_unique<OtherWorkstation>(connection, order == TieOrder::SaveOpen ? std::move(save) : std::move(remove));
    if (order == TieOrder::DeletedFirst) {
        EXPECT_EQ(station->finish(), 0) << "the other workstation's delete";
    }
    return station;
}

} // namespace vq::test
