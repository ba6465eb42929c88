// The re-login window: another operator takes over the running frame; the business point, the
// warehouse list and the frame stay. Its close box acts as its cancel action, so the frame never
// stays usable with the previous operator's rights and nobody logged in.
#include "main/start/login_window.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "main/start/vqhome.h"
#include "main/frame/window_help.h"

namespace vq {

class w_relogin : public LoginWindow {
    Q_OBJECT
public:
    w_relogin() : LoginWindow(QStringLiteral("w_relogin"), ui::WindowType::Response, 416)
    {
        typedWorkOptOut(this, "a login's entries are checked, never stored as typed");
        setTag(QStringLiteral("重新登陆"));
        setSize(2290, 1260);
        setBackColor(this, QColor(212, 208, 200));

        on(QStringLiteral("open"), [this] {
            setIcon(QStringLiteral("bmp\\vq2.ico"));
            f_center(this);
        });
        on(QStringLiteral("resize"), [this] { f_center(this); });
        installHelpKey(this);
        on(QStringLiteral("close"), [this] {
            if (!m_actionRan)
                closeOthers();
        });
    }

protected:
    bool readsBusinessPoint() const override { return false; }

    void complete() override
    {
        m_actionRan = true;
        if (isValid(mainwindow))
            mainwindow->trigger(QStringLiteral("ue_power"));
        close();
    }

    void cancelAction() override
    {
        m_actionRan = true;
        close();
        closeOthers();
    }

private:
    static void closeOthers()
    {
        if (ui::Window *login = findOpenWindow(QStringLiteral("w_login")))
            login->close();
        // Nobody is logged in now, so the frame closes without asking and writes no exit row.
        if (ui::Window *frame = findOpenWindow(QStringLiteral("w_frame")))
            frame->close();
    }

    bool m_actionRan = false;
};

VQ_REGISTER_WINDOW(w_relogin);

} // namespace vq

#include "w_relogin.moc"
