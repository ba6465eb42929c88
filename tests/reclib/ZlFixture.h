#pragma once
// Windows of the estate register opened by name, on the session as the login leaves it: business
// point "001", the super user.

#include "support/UiHarness.h"

#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Window.h"

namespace vq::test {

// Rows of a SELECT on `t`, each as its values joined by "|".
inline QStringList joinedRows(Transaction &t, const QString &sql, const QVariantList &args = {})
{
    QStringList out;
    auto c = t.open(sql, args);
    while (c->fetch() == 0) {
        QStringList values;
        for (int i = 0; i < c->columnCount(); ++i)
            values << c->value(i).toString();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

class ZlDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        gs_ywdbm = QStringLiteral("001");
        gs_czybm = SuperUserCode;
        gs_ts = QStringLiteral("提示信息");
        sappname = QStringLiteral("蓝桥物业管理系统");
    }
    void TearDown() override
    {
        UiDbTest::TearDown();
        gs_ywdbm.clear();
        gs_czybm.clear();
        gs_ts = QStringLiteral("提示信息");   // the program's own, for the tests after
        sappname.clear();
    }

    // Rows of a SELECT, each as its values joined by "|".
    QStringList rows(const QString &sql, const QVariantList &args = {}) { return joinedRows(reader(), sql, args); }
};

} // namespace vq::test
