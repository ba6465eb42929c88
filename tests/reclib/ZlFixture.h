#pragma once
// The windows that the project window opens over itself, opened by name with the parameter it
// passes: the code of its record and whether it is editing. The session as the login leaves it:
// business point "001", the super user unless a test logs in an operator of its own.

#include "support/UiHarness.h"

#include "fun/globals.h"
#include "main/superuser.h"
#include "reclib/str_zl_detail.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Window.h"

#include <functional>

namespace vq::test {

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
        gs_ts.clear();
        sappname.clear();
    }

    // An operator logged in, with or without the project window's save right.
    void loginOperator(bool saveRight)
    {
        gs_czybm = QStringLiteral("00000007");
        if (saveRight) {
            ASSERT_EQ(db().execute("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000007', '01_01_02', '01_01')"), 0);
        }
    }

    // Opens the window as the project window does and runs `script` while it waits; the answer
    // it closed with.
    QVariant openOver(const QString &window, const QString &code, bool editing, std::function<void(ui::Window *)> script)
    {
        responder.onWindow(window, std::move(script));
        str_zl_detail parm;
        parm.code = code;
        parm.editing = editing;
        open(window, QVariant::fromValue(parm));
        return message().ReturnValue;
    }

    // Rows of a SELECT, each as its values joined by "|".
    QStringList rows(const QString &sql, const QVariantList &args = {})
    {
        QStringList out;
        auto c = reader().open(sql, args);
        while (c->fetch() == 0) {
            QStringList values;
            for (int i = 0; i < c->columnCount(); ++i)
                values << c->value(i).toString();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace vq::test
