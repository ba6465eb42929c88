// The transfer window as the operator reaches it from the module bar: its opening state, the
// settings window behind "设置传输对象", and the destination connection it keeps (the site's own
// database refused, a refused login told, a made connection reused).
#include "synclib/TransferFixture.h"

#include "fun/globals.h"
#include "synclib/transfer/sjsc_settings.h"
#include "synclib/transfer/w_chagedb.h"
#include "support/DeclaredSaves.h"

#include <QFile>
#include <QFileInfo>

using namespace vq;
using namespace vq::test;

namespace {

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void typeInto(ui::SingleLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    e->insert(text);
}


} // namespace

class TransferWindowDb : public TransferDb {};

TEST_F(TransferWindowDb, OpensFromTheModuleBarWithFullUploadOfEverythingAndNoConnection)
{
    w_xt_sjsc *w = openTransfer();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("蓝桥物业管理系统-物业数据传输处理"));
    EXPECT_EQ(w->is_ini, workDir() + QStringLiteral("sjsc.ini"));
    EXPECT_TRUE(w->rb_11->isChecked());
    EXPECT_FALSE(w->rb_12->isChecked());
    EXPECT_TRUE(w->rb_12->isEnabled());
    EXPECT_TRUE(w->rb_20->isChecked());
    EXPECT_FALSE(w->p_1->isVisible());
    EXPECT_FALSE(w->i_dst->isConnected());
    EXPECT_TRUE(w->is_ywdbm.isEmpty());
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_EQ(w->p_1->pictureName(), QStringLiteral("bmp\\synclib.gif"));
    EXPECT_FALSE(w->p_1->pixmap().isNull());
    EXPECT_FALSE(shot(w, QStringLiteral("w_xt_sjsc.png")).isEmpty());
    // The session's connection is left as it was when the window closes.
    const bool autoCommit = sqlca().settings.AutoCommit;
    press(w, "cb_3");
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_xt_sjsc")));
    EXPECT_TRUE(sqlca().isConnected());
    EXPECT_EQ(sqlca().settings.AutoCommit, autoCommit);
}

TEST_F(TransferWindowDb, TheSettingsFileWithOneSeparatorWhateverTheFolderEndsWith)
{
    struct Case { const char *name; QString workpath; QString expected; };
    const Case cases[] = {
        {"slash", QStringLiteral("/srv/vq/"), QStringLiteral("/srv/vq/sjsc.ini")},
        {"none", QStringLiteral("/srv/vq"), QStringLiteral("/srv/vq/sjsc.ini")},
        {"backslash", QStringLiteral("/srv/vq\\"), QStringLiteral("/srv/vq/sjsc.ini")},
        {"trailing spaces after the separator", QStringLiteral("/srv/vq/  "), QStringLiteral("/srv/vq/  sjsc.ini")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sjscIniPath(c.workpath), c.expected);
    }
}

TEST_F(TransferWindowDb, TheSettingsWindowShowsTheSourceAndSavesOnlyTheDestination)
{
    // Keys the window never writes, and another section, survive; spaces around a value go.
    setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("DBMS"), centralSettings().DBMS);
    setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("DBParm"), centralSettings().DBParm);
    setProfileString(sjsc(), QStringLiteral("other"), QStringLiteral("Keep"), QStringLiteral("1"));
    w_xt_sjsc *w = openTransfer();
    ASSERT_TRUE(w);
    const ConnectSettings c = centralSettings();
    bool seen = false;
    responder.onWindow(QStringLiteral("w_chagedb"), [&](ui::Window *win) {
        auto *d = dynamic_cast<w_chagedb *>(win);
        ASSERT_TRUE(d);
        seen = true;
        EXPECT_EQ(d->title(), QStringLiteral("传输对象设置"));
        EXPECT_EQ(d->sle_db1->text(), sqlca().settings.Database);
        EXPECT_FALSE(d->sle_db1->isEnabled());
        EXPECT_TRUE(d->sle_pass1->password());
        // The mask only, never the session's password.
        EXPECT_NE(d->sle_pass1->text(), sqlca().settings.LogPass.isEmpty() ? QStringLiteral("x") : sqlca().settings.LogPass);
        for (ui::SingleLineEdit *e : {d->sle_db2, d->sle_sev2, d->sle_user2, d->sle_pass2})
            EXPECT_TRUE(e->text().isEmpty());
        typeInto(d->sle_db2, QStringLiteral("  ") + c.Database + QStringLiteral(" "));
        typeInto(d->sle_sev2, QStringLiteral(" ") + (c.ServerName.isEmpty() ? QStringLiteral("central host") : c.ServerName));
        typeInto(d->sle_user2, c.LogId.isEmpty() ? QStringLiteral("transfer") : c.LogId);
        typeInto(d->sle_pass2, QString());
        EXPECT_FALSE(shot(d, QStringLiteral("w_chagedb.png")).isEmpty());
        d->cb_1->click();
    });
    const QStringList said = press(w, "cb_2");
    EXPECT_TRUE(seen);
    EXPECT_EQ(dest("Database"), c.Database);
    EXPECT_EQ(dest("ServerName"), c.ServerName.isEmpty() ? QStringLiteral("central host") : c.ServerName);
    EXPECT_EQ(dest("LogPassword"), QString());
    EXPECT_EQ(dest("DBMS"), c.DBMS);
    EXPECT_EQ(dest("DBParm"), c.DBParm);
    EXPECT_EQ(profileString(sjsc(), QStringLiteral("other"), QStringLiteral("Keep")), QStringLiteral("1"));
    // Reconnected from the file: an empty log offers the full upload only.
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    EXPECT_TRUE(w->i_dst->isConnected());
    EXPECT_TRUE(w->rb_11->isChecked());
    EXPECT_FALSE(w->rb_12->isEnabled());
}

TEST_F(TransferWindowDb, RequiredEntriesRefuseTheSaveOnceAndAClosedWindowLeavesTheFileAsItWas)
{
    setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("Database"), QStringLiteral("central"));
    setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("LogPassword"), QStringLiteral("plain'old"));
    const QByteArray before = bytesOf(sjsc());
    w_xt_sjsc *w = openTransfer();
    ASSERT_TRUE(w);
    responder.onWindow(QStringLiteral("w_chagedb"), [&](ui::Window *win) {
        auto *d = dynamic_cast<w_chagedb *>(win);
        ASSERT_TRUE(d);
        // A password an earlier version stored plainly is the password.
        EXPECT_EQ(d->sle_pass2->text(), QStringLiteral("plain'old"));
        // Without DBMS the destination needs a server and a login: two of them blank, one message.
        typeInto(d->sle_sev2, QStringLiteral("   "));
        d->cb_1->click();
        EXPECT_TRUE(d->isOpen());
        EXPECT_EQ(bytesOf(sjsc()), before);
        typeInto(d->sle_db2, QStringLiteral("elsewhere"));
        d->cb_2->click();
    });
    responder.answer(1, QStringLiteral("请录入正确的设置数据！"));
    // The typing closed over is asked about; No leaves the file as it was.
    responder.answer(2, QStringLiteral("有数据未存盘"));
    responder.answer(1, QStringLiteral("请检查并设置正确的数据传输对象！"));
    press(w, "cb_2");
    ASSERT_EQ(responder.messages().size(), 3);
    EXPECT_EQ(responder.messages().at(0).title, QStringLiteral("提示新信息"));
    EXPECT_EQ(responder.messages().at(2).title, QStringLiteral("数据库连接失败2"));
    // The reason names the entry that is missing, and the file.
    EXPECT_EQ(responder.messages().at(2).text, QStringLiteral("请检查并设置正确的数据传输对象！配置文件“%1”的 [dest] 节中没有 DBMS 项（应为 SQLite 或 PostgreSQL）")
                                                  .arg(QFileInfo(sjsc()).absoluteFilePath()));
    EXPECT_EQ(bytesOf(sjsc()), before);
    // The failed reconnection offers the full upload only.
    EXPECT_FALSE(w->rb_12->isEnabled());
}

// Settings the file cannot take (a Chinese Windows profile cannot hold Hangul) are refused in
// Chinese, the window stays open with what was typed, and the file is as it was.
TEST_F(TransferWindowDb, SettingsTheFileCannotTakeKeepTheWindowOpen)
{
    {
        QFile f(sjsc());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[dest]\r\nDBMS=SQLite\r\nDatabase=\xce\xef\xd2\xb5.db\r\n");   // 物业.db in cp936
    }
    const QByteArray before = bytesOf(sjsc());
    w_xt_sjsc *w = openTransfer();
    ASSERT_TRUE(w);
    const QString typed = QString::fromUtf8("\xea\xb9\x80.db");
    bool stayed = false;
    responder.onWindow(QStringLiteral("w_chagedb"), [&](ui::Window *win) {
        auto *d = dynamic_cast<w_chagedb *>(win);
        ASSERT_TRUE(d);
        typeInto(d->sle_db2, typed);
        d->cb_1->click();
        stayed = d->isOpen() && d->sle_db2->text() == typed;
        EXPECT_EQ(bytesOf(sjsc()), before);
        d->cb_2->click();
    });
    responder.answer(1, QStringLiteral("设置没有保存：配置文件“%1”不能写入（或不能存放所录入的字符），请检查该文件及其文件夹").arg(w->is_ini));
    responder.answer(2, QStringLiteral("有数据未存盘"));
    // The settings as they were are tried again.
    responder.answer(1, QStringLiteral("请检查并设置正确的数据传输对象！"));
    press(w, "cb_2");
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(bytesOf(sjsc()), before);
}

TEST_F(TransferWindowDb, APlainPasswordIsStoredProtectedAtTheNextSave)
{
    setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("DBMS"), QStringLiteral("SQLite"));
    setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("Database"), QStringLiteral("central.db"));
    setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("LogPassword"), QStringLiteral("secret"));
    w_xt_sjsc *w = openTransfer();
    ASSERT_TRUE(w);
    // An SQLite destination needs no server or login.
    responder.onWindow(QStringLiteral("w_chagedb"), [&](ui::Window *win) {
        auto *d = dynamic_cast<w_chagedb *>(win);
        ASSERT_TRUE(d);
        d->cb_1->click();
    });
    responder.answer(1, QStringLiteral("请检查并设置正确的数据传输对象！"));
    press(w, "cb_2");
    EXPECT_EQ(responder.pending(), 0);
    const QString stored = dest("LogPassword");
    EXPECT_TRUE(isProtectedSecret(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("secret")));
    EXPECT_EQ(protectedProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("LogPassword")), QStringLiteral("secret"));
    EXPECT_EQ(dest("ServerName"), QString());
}

TEST_F(TransferWindowDb, TheDestinationIsNeverTheSitesOwnDatabase)
{
    const ConnectSettings own = sqlca().settings;
    const bool sqlite = own.DBMS == QLatin1String("SQLite");
    const QFileInfo file(sqlca().resolvedDatabase());
    // The site's database as written, and written another way: the file through "./", the
    // server's port in its name rather than in the driver's parameters.
    struct Way { const char *name; QString database, server, parm; };
    const Way ways[] = {
        {"as written", sqlite ? file.absoluteFilePath() : own.Database, own.ServerName, own.DBParm},
        {"another way", sqlite ? file.absolutePath() + QStringLiteral("/./") + file.fileName() : own.Database,
         sqlite ? QString() : own.ServerName + u':' + own.DBParm.section(u'=', 1), QString()},
    };
    w_xt_sjsc *w = openTransfer();
    ASSERT_TRUE(w);
    for (const Way &way : ways) {
        setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("DBMS"), own.DBMS);
        setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("Database"), way.database);
        setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("ServerName"), way.server);
        setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("LogId"), own.LogId);
        setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("DBParm"), way.parm);
        for (const char *button : {"cb_4", "cb_1"}) {
            SCOPED_TRACE(std::string(way.name) + " " + button);
            responder.answer(1);
            EXPECT_EQ(press(w, button), QStringList{QStringLiteral("目的服务器不能与上传服务器相同，请检查传输对象设置！")});
            EXPECT_EQ(responder.messages().last().title, gs_ts);
            EXPECT_FALSE(w->i_dst->isConnected());
        }
    }
}

TEST_F(TransferWindowDb, ARefusedConnectionIsToldAndAMadeOneIsKept)
{
    pointAtCentre();
    // Refused: a database that is not there.
    const QString good = dest("Database");
    setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("Database"),
                     centralSettings().DBMS == QLatin1String("SQLite") ? workDir() + QStringLiteral("missing.db") : QStringLiteral("no_such_db"));
    w_xt_sjsc *w = openTransfer();
    ASSERT_TRUE(w);
    responder.answer(1);
    const QStringList refused = press(w, "cb_4");
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.first().startsWith(QStringLiteral("请检查并设置正确的数据传输对象！"))) << refused.first().toStdString();
    EXPECT_EQ(responder.messages().last().title, QStringLiteral("数据库连接失败2"));
    // The file mended: the next press connects, reads the site's code and downloads.
    setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("Database"), good);
    responder.answer(1);
    EXPECT_EQ(press(w, "cb_4"), QStringList{QStringLiteral("数据下载成功!")});
    EXPECT_EQ(w->is_ywdbm, QStringLiteral("001"));
    // Kept: a file spoilt afterwards does not matter until the settings button reconnects.
    setProfileString(sjsc(), QStringLiteral("dest"), QStringLiteral("Database"), QStringLiteral("no_such_db"));
    responder.answer(1);
    EXPECT_EQ(press(w, "cb_4"), QStringList{QStringLiteral("数据下载成功!")});
}

// Settings typed and closed over are asked about; Yes writes them as 确定 does. The file names a
// database that is not there, before and after, so the opener's reconnection fails alike.
TEST_F(TransferWindowDb, DeclaredSave_w_chagedb)
{
    const ConnectSettings c = centralSettings();
    for (const auto &[key, value] : {std::pair{"DBMS", c.DBMS}, {"DBParm", c.DBParm}, {"Database", QStringLiteral("vq_old_central")},
                                     {"ServerName", c.ServerName}, {"LogId", c.LogId.isEmpty() ? QStringLiteral("transfer") : c.LogId}})
        setProfileString(sjsc(), QStringLiteral("dest"), QString::fromLatin1(key), value);
    w_xt_sjsc *w = openTransfer();
    ASSERT_TRUE(w);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_chagedb"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_chagedb"), [&](ui::Window *d) {
                                   inside(d);
                                   // Closed: the opener's reconnection then tells its failure.
                                   responder.answer(1, QStringLiteral("请检查并设置正确的数据传输对象！"));
                               });
                               EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
                               processEvents();
                           },
                       .type = [](ui::Window *d) { typeInto(static_cast<w_chagedb *>(d)->sle_db2, QStringLiteral("vq_new_central")); },
                       .stored = [this] { return dest("Database"); },
                       .before = QStringLiteral("vq_old_central"),
                       .after = QStringLiteral("vq_new_central"),
                       .closeButton = QStringLiteral("cb_2")});
}
