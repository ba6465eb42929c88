#pragma once
// A site logged in with the transfer module ("05_11") on its module bar, and a second database of
// the same backend as the central one (business point "900"), named in the work folder's sjsc.ini.
// The password key lives in a configuration folder of the test's own.

#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "runtime/core/Ini.h"
#include "runtime/ui/Frame.h"
#include "runtime/core/ProtectedSetting.h"
#include "synclib/transfer/w_xt_sjsc.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace vq::test {

class TransferDb : public RefDataDb {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        RefDataDb::SetUp();
        m_central = std::make_unique<FreshDatabase>();
        ASSERT_TRUE(m_central->ok()) << m_central->error().toStdString();
        centre = m_central->open();
        ASSERT_TRUE(centre);
        ASSERT_EQ(centre->execute("insert into tb_gy_xtcsb (fds_ywddm, fds_ywdbm, fds_ywdmc) values ('9', '900', ?)", {QStringLiteral("总部")}), 0)
            << centre->SQLErrText.toStdString();
    }
    void TearDown() override
    {
        RefDataDb::TearDown();
        centre.reset();
        m_central.reset();
    }

    QString sjsc() const { return workDir() + QStringLiteral("sjsc.ini"); }
    ConnectSettings centralSettings() const { return m_central->settings(); }
    // sjsc.ini naming the central database, its password stored protected.
    void pointAtCentre()
    {
        const ConnectSettings s = centralSettings();
        const QString f = sjsc();
        setProfileString(f, QStringLiteral("dest"), QStringLiteral("DBMS"), s.DBMS);
        setProfileString(f, QStringLiteral("dest"), QStringLiteral("Database"), s.Database);
        setProfileString(f, QStringLiteral("dest"), QStringLiteral("ServerName"), s.ServerName);
        setProfileString(f, QStringLiteral("dest"), QStringLiteral("LogId"), s.LogId);
        setProtectedProfileString(f, QStringLiteral("dest"), QStringLiteral("LogPassword"), s.LogPass);
        setProfileString(f, QStringLiteral("dest"), QStringLiteral("DBParm"), s.DBParm);
    }
    QString dest(const char *key) { return profileString(sjsc(), QStringLiteral("dest"), QString::fromLatin1(key), QStringLiteral("<none>")); }

    // The operator's way in: the module bar's row of "数据传输".
    w_xt_sjsc *openTransfer()
    {
        frame = loginHolding({QStringLiteral("05_11_01")});
        EXPECT_TRUE(frame);
        if (!frame)
            return nullptr;
        auto *bar = qobject_cast<ui::DwControl *>(control(frame, QStringLiteral("dw_1")));
        EXPECT_TRUE(bar);
        if (!bar)
            return nullptr;
        const int h = ui::units::toPixelsY(88);
        const QPointF at(20, h / 2);
        QWidget *v = bar->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, v->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, v->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &release);
        processEvents();
        auto *w = dynamic_cast<w_xt_sjsc *>(ui::findOpenWindow(QStringLiteral("w_xt_sjsc")));
        EXPECT_TRUE(w);
        EXPECT_EQ(gs_mk_id, QStringLiteral("05_11"));
        return w;
    }
    // Presses a button of the window; the message boxes it raised.
    QStringList press(ui::Window *w, const char *button)
    {
        const int before = int(responder.messageTexts().size());
        EXPECT_TRUE(click(w, QString::fromLatin1(button)));
        processEvents();
        return responder.messageTexts().mid(before);
    }
    // Rows of a statement on a connection as "a|b|c" texts, char padding trimmed.
    static QStringList rows(Transaction &t, const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        auto c = t.open(sql, params);
        while (c->fetch() == 0) {
            QStringList cells;
            for (int i = 0; i < c->columnCount(); ++i)
                cells << c->value(i).toString().trimmed();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    std::unique_ptr<Transaction> centre;
    ui::Frame *frame = nullptr;

private:
    QTemporaryDir m_config;
    std::unique_ptr<FreshDatabase> m_central;
};

} // namespace vq::test
