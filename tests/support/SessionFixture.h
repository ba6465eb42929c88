#pragma once
// A work folder with zoma.ini pointing at a fresh database, the shipped pictures, and the
// session's globals as the application leaves them at start; the dialogs go to the responder.
// Operators are added as rows; the windows are driven as an operator would.

#include "support/Responder.h"
#include "support/TestDb.h"
#include "support/UiHarness.h"

#include <QTemporaryDir>
#include <QVariant>

namespace vq::ui {
class Frame;
class Window;
} // namespace vq::ui

namespace vq::test {

class SessionDb : public DbTest {
protected:
    void SetUp() override;
    // The work folder's commit mode: the program's own (AutoCommit on) unless a test of the
    // manual mode says otherwise.
    virtual bool programAutoCommit() const { return true; }
    void TearDown() override;

    // An operator row; a null password stores null, `hashed` stores f_passhash of it.
    void addOperator(const QString &code, const QString &number, const QString &name, const QVariant &password,
                     bool hashed = true, int scbs = 0, int gzz = 0);
    void addSuperUser(const QString &password) { addOperator(QStringLiteral("00000000"), QStringLiteral("GUEST"), QStringLiteral("超级用户"), password); }
    QString storedPassword(const QString &code);
    // Rows of tb_gy_login as "code|name|memo", in the order written.
    QStringList loginLog();
    QString ini(const QString &key);

    // The program's start: the application's open event with the work folder set.
    void startProgram();
    // Opens w_login from the launcher's log-in link (the launcher opened if not yet there).
    ui::Window *openLogin();
    // Types the login number and the password and presses Enter in the password field.
    void login(ui::Window *w, const QString &number, const QString &password);
    // Login as the super user from a new launcher; the frame afterwards (null when none opened).
    ui::Frame *loginAs(const QString &number, const QString &password);

    // A picture of the window under the build folder's test-output.
    static QString shot(QWidget *w, const QString &fileName);
    // A mouse click on a picture control (press and release).
    static void clickPicture(ui::Window *w, const QString &name);

    QString workDir() const { return m_work.path() + QLatin1Char('/'); }

    Responder responder;

private:
    QTemporaryDir m_work;
};

} // namespace vq::test
