#include "support/SessionFixture.h"

#include "fun/rights/f_passhash.h"
#include "fun/globals.h"
#include "main/start/halt.h"
#include "main/start/vqhome.h"
#include "runtime/core/Ini.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>

namespace vq::test {

namespace {

// Each test starts as the program does, with no module chosen: a module an earlier test of the same
// process chose must not guard the save of a dialog a later one opens by name.
class NoModuleChosen : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { gs_mk_id.clear(); }
};

const bool noModuleChosen = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoModuleChosen);
    return true;
}();

} // namespace

void SessionDb::SetUp()
{
    DbTest::SetUp();
    ASSERT_TRUE(m_work.isValid());
    QDir().mkpath(workDir() + QStringLiteral("bmp"));
    const QDir shipped(QStringLiteral(VQ_SOURCE_DIR "/workdir/bmp"));
    for (const QString &f : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(f), workDir() + QStringLiteral("bmp/") + f);
    // The pictures of the command buttons and entry pages, as the work folder ships them.
    QDir().mkpath(workDir() + QStringLiteral("bmp/cmd"));
    const QDir cmd(shipped.filePath(QStringLiteral("cmd")));
    for (const QString &f : cmd.entryList(QDir::Files))
        QFile::copy(cmd.filePath(f), workDir() + QStringLiteral("bmp/cmd/") + f);

    const QString file = workDir() + QStringLiteral("zoma.ini");
    // The program's own commit mode unless the test is one of the manual mode.
    writeSettings(file, fresh().settings(programAutoCommit()));
    setProfileString(file, QStringLiteral("Application"), QStringLiteral("Title"), QStringLiteral("蓝桥物业管理系统"));

    // What start-up sets, for tests that begin at a window.
    ui::app().setWorkPath(workDir());
    gs_workpath = workDir();
    sinifile = file;
    sappname = QStringLiteral("蓝桥物业管理系统");
    vqhome_create();

    // An installation set up with its business point; a test of the first start deletes the row.
    ASSERT_EQ(db().execute("insert into tb_gy_xtcsb (fds_ywddm, fds_ywdbm, fds_ywdmc) values ('1', '001', ?)",
                           {QStringLiteral("总部")}), 0)
        << db().SQLErrText.toStdString();
}

void SessionDb::TearDown()
{
    closeAllWindows();
    resetHalt();
    ui::app().idle(0);
    for (QString *g : {&gs_czybm, &gs_czybh, &gs_czyxm, &gs_sqxm, &gs_ywdbm, &gs_ywdmc, &gs_sqck})
        g->clear();
    mainwindow = nullptr;
    DbTest::TearDown();
}

void SessionDb::addOperator(const QString &code, const QString &number, const QString &name, const QVariant &password,
                            bool hashed, int scbs, int gzz)
{
    QVariant stored = password;
    if (password.isValid() && !password.isNull() && hashed)
        stored = f_passhash(password.toString());
    if (!stored.isValid())
        stored = QVariant(QMetaType::fromType<QString>());
    ASSERT_EQ(db().execute("insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fds_pass, fds_bmbm, fds_ywdbm, fdb_scbs, fdb_gzz) "
                           "values (?, ?, ?, ?, '', '001', ?, ?)",
                           {code, number, name, stored, scbs, gzz}),
              0)
        << db().SQLErrText.toStdString();
    db().commit();
}

QString SessionDb::storedPassword(const QString &code)
{
    return db().selectValue("select fds_pass from tb_gy_czyb where fds_czybm = ?", {code}).toString();
}

QStringList SessionDb::loginLog()
{
    QStringList out;
    // The entry times of one second can tie: the order of writing is the row order of the table.
    auto c = db().open("select fdsczybh, fdsczyxm, fdsmemo from tb_gy_login");
    while (c->fetch() == 0)
        out << c->value(0).toString() + QLatin1Char('|') + c->value(1).toString() + QLatin1Char('|') + c->value(2).toString();
    return out;
}

QString SessionDb::ini(const QString &key)
{
    return profileString(sinifile, QStringLiteral("Application"), key, QStringLiteral("<none>"));
}

void SessionDb::startProgram()
{
    ui::app().trigger(QStringLiteral("open"), {QString()});
    processEvents();
}

QString SessionDb::shot(QWidget *w, const QString &fileName)
{
    const QString dir = QStringLiteral(VQ_BINARY_DIR "/test-output");
    QDir().mkpath(dir);
    return grab(w, QDir(dir).filePath(fileName));
}

void SessionDb::clickPicture(ui::Window *w, const QString &name)
{
    QWidget *p = control(w, name);
    if (!p)
        return;
    if (!p->isEnabled() || !p->window()->isEnabled()) {
        ADD_FAILURE() << name.toStdString() << " is disabled";
        return;
    }
    const QPointF local(p->rect().center());
    const QPointF global(p->mapToGlobal(p->rect().center()));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p, &release);
    processEvents();
}

ui::Window *SessionDb::openLogin()
{
    ui::Window *logo = findOpenWindow(QStringLiteral("w_logo"));
    if (!logo)
        logo = ui::openWindow(QStringLiteral("w_logo"));
    clickPicture(logo, QStringLiteral("p_3"));
    return findOpenWindow(QStringLiteral("w_login"));
}

void SessionDb::login(ui::Window *w, const QString &number, const QString &password)
{
    if (!w) {
        ADD_FAILURE() << "no login window";
        return;
    }
    type(w, QStringLiteral("sle_1"), number);
    key(w, QStringLiteral("sle_1"), Qt::Key_Return);
    type(w, QStringLiteral("sle_pwd"), password);
    key(w, QStringLiteral("sle_pwd"), Qt::Key_Return);
    processEvents();
}

ui::Frame *SessionDb::loginAs(const QString &number, const QString &password)
{
    login(openLogin(), number, password);
    return qobject_cast<ui::Frame *>(findOpenWindow(QStringLiteral("w_frame")));
}

} // namespace vq::test
