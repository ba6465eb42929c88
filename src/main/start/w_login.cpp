// The login window: opened by the launcher, it runs the operator check and opens the frame.
#include "main/start/login_window.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "main/start/halt.h"
#include "main/start/vqhome.h"
#include "runtime/ui/Controls.h"

#include <QTimer>
#include <QWindow>

namespace vq {

class w_login : public LoginWindow {
    Q_OBJECT
public:
    w_login() : LoginWindow(QStringLiteral("w_login"), ui::WindowType::Main, 407)
    {
        typedWorkOptOut(this, "a login's entries are checked, never stored as typed");
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowCloseButtonHint);
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        setSize(2290, 1264);
        on(QStringLiteral("open"), [this] {
            f_center(this);
            // Over the greyed launcher the login stays in front: a click on the launcher cannot
            // hide it. Transient only, so the launcher's closing does not take the login with it.
            if (ui::Window *logo = findOpenWindow(QStringLiteral("w_logo")); logo && logo->windowHandle()) {
                winId();
                windowHandle()->setTransientParent(logo->windowHandle());
            }
            // The launcher was clicked: the keyboard comes here once the window shows.
            QTimer::singleShot(0, this, [this] {
                raise();
                activateWindow();
            });
        });
    }

protected:
    bool readsBusinessPoint() const override { return true; }

    void complete() override
    {
        gs_sqck = AllWarehouses;
        if (!isValid(mainwindow))
            ui::openWindow(QStringLiteral("w_frame"));
        if (halted())
            return;
        if (isValid(mainwindow))
            mainwindow->trigger(QStringLiteral("ue_power"));
        hide();
        close();
    }

    void cancelAction() override
    {
        close();
        if (ui::Window *frame = findOpenWindow(QStringLiteral("w_frame")))
            frame->close();
    }
};

VQ_REGISTER_WINDOW(w_login);

} // namespace vq

#include "w_login.moc"
