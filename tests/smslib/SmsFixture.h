#pragma once
// A work folder whose zoma.ini names the fake SMS client library and the gateway settings, a
// session operator of business point 001, and helpers to queue messages and read them back on a
// second connection.

#include "support/FakeSms.h"
#include "support/UiHarness.h"

#include "fun/globals.h"
#include "runtime/core/Ini.h"
#include "runtime/core/ProtectedSetting.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <QTemporaryDir>
#include <functional>

// Texts in failure messages as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace vq::test {

class SmsDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        if (HasFatalFailure())
            return;
        m_keptIni = sinifile;
        m_keptWork = gs_workpath;
        m_keptOperator = gs_czybm;
        m_keptPoint = gs_ywdbm;
        setProtectionKeyFolder(keys.path());
        gs_workpath = work.path() + QLatin1Char('/');
        sinifile = work.filePath(QStringLiteral("zoma.ini"));
        gs_czybm = QStringLiteral("00000007");
        gs_ywdbm = QStringLiteral("001");
        // The super user, as every database of the program has him: the server's clock is read over his table.
        if (db().selectValue(QStringLiteral("select count(*) from tb_gy_czyb")).toInt() == 0)
            run(QStringLiteral("insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm) values ('00000000', 'GUEST', '超级用户')"));
        const QString s = QStringLiteral("SMS");
        setProfileString(sinifile, s, QStringLiteral("Library"), QStringLiteral(VQ_FAKE_SMS));
        setProfileString(sinifile, s, QStringLiteral("Server"), QStringLiteral("gw.example.cn"));
        setProfileString(sinifile, s, QStringLiteral("CorpId"), QStringLiteral("8801"));
        setProfileString(sinifile, s, QStringLiteral("LoginName"), QStringLiteral("  wy01  "));
    }
    void TearDown() override
    {
        FakeSms::during() = nullptr;
        UiDbTest::TearDown();
        sinifile = m_keptIni;
        gs_workpath = m_keptWork;
        gs_czybm = m_keptOperator;
        gs_ywdbm = m_keptPoint;
        setProtectionKeyFolder(QString());
    }

    void run(const QString &sql, const QVariantList &values = {})
    {
        db().execute(sql, values);
        ASSERT_EQ(db().SQLCode, 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
    void queue(const QString &tel, const QString &text, const QString &name = QString())
    {
        run(QStringLiteral("insert into tb_dx_xsffb (fds_tel, fds_text, fds_khmc) values (?, ?, ?)"), {tel, text, name});
    }
    // One text per row in the order of id, the columns joined by "|".
    QStringList stored(const QString &columns)
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select %1 from tb_dx_xsffb order by id").arg(columns));
        EXPECT_TRUE(c);
        while (c && c->fetch() == 0) {
            QStringList cells;
            for (int i = 0; i < c->columnCount(); ++i) {
                const QVariant v = c->value(i);
                cells << (v.isNull() ? QStringLiteral("null") : v.toString().trimmed());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static QStringList column(ui::DwControl *dw, const QString &name)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->getItemString(r, name);
        return out;
    }

    // Opens a response window by name; `script` drives it while it stands (the script closes it
    // or it is closed after).
    template <class W> void drive(const QString &cls, const QVariant &parm, const std::function<void(W *)> &script)
    {
        responder.onWindow(cls, [script](ui::Window *w) {
            auto *t = dynamic_cast<W *>(w);
            EXPECT_TRUE(t);
            if (t)
                script(t);
            // Closed as the operator closes it, so that its close script runs.
            if (ui::isValid(w))
                w->close();
            if (ui::isValid(w))
                w->forceClose();
        });
        ui::openWindow(cls, parm);
        processEvents();
    }

    QTemporaryDir work;
    QTemporaryDir keys;
    FakeSms fake;

private:
    QString m_keptIni, m_keptWork, m_keptOperator, m_keptPoint;
};

} // namespace vq::test
