#pragma once
// Small helpers of the database tests: portable DDL run on the test's backend.

#include "support/TestDb.h"
#include "runtime/db/Schema.h"

#include <gtest/gtest.h>

namespace vq::test {

// Runs each statement of a portable script, failing the test at the first error.
inline void runScript(Transaction &t, const QString &sql)
{
    for (const QString &stmt : Schema::split(Schema::translate(sql, t.dbms())))
        ASSERT_EQ(t.execute(stmt), 0) << stmt.toStdString() << ": " << t.SQLErrText.toStdString();
}

inline long long count(Transaction &t, const QString &sql, const QVariantList &params = {})
{
    return t.selectValue(sql, params).toLongLong();
}

} // namespace vq::test
