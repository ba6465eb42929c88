// The idle screen: covers the screen with a picture that travels from side to side until the
// operator presses a key or a mouse button or moves the mouse off the picture.
#include "runtime/ui/Controls.h"
#include "runtime/ui/Window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace vq {

class w_idle : public ui::Window {
    Q_OBJECT
public:
    w_idle() : ui::Window(QStringLiteral("w_idle"), ui::WindowType::Popup)
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setSize(2917, 1908);

        st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral(" 按任意键继续......"));
        QFont f(QStringLiteral("System"), 10);
        f.setWeight(QFont::Bold);
        st_1->setFont(f);
        QPalette pal = st_1->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        st_1->setPalette(pal);
        st_1->setPosition(0, 64, 585, 76);
        st_1->setEnabled(false);
        st_1->setAttribute(Qt::WA_TransparentForMouseEvents);

        p_1 = new ui::Picture(this, QStringLiteral("p_1"));
        p_1->setPosition(0, 0, 2286, 1200);
        // Moving over the picture leaves the screen open; pressing on it does not reach the window.
        p_1->setAttribute(Qt::WA_NoMousePropagation);
        p_1->installEventFilter(this);
        p_1->on(QStringLiteral("clicked"), [this] { close(); });

        on(QStringLiteral("open"), [this] {
            setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
            // Above any response window that waits, so that the keys and the mouse reach it.
            setWindowModality(Qt::ApplicationModal);
            if (const QScreen *s = QGuiApplication::primaryScreen())
                setGeometry(s->geometry());
            st_1->move((width() - st_1->width()) / 2, st_1->y());
            p_1->setOriginalSize(true);
            p_1->setPictureName(QStringLiteral("\\bmp\\login.jpg"));
            p_1->move((width() - p_1->width()) / 2, (height() - p_1->height()) / 2);
            il_step = 20;
            timer(0.9);
        });
        on(QStringLiteral("timer"), [this] {
            p_1->move(p_1->x() + ui::units::toPixelsX(int(il_step)), p_1->y());
            if (p_1->x() + p_1->width() > width() || p_1->x() < 0)
                il_step = -il_step;
        });
        on(QStringLiteral("key"), [this] { close(); });
        on(QStringLiteral("close"), [this] { timer(0); });
    }

    long step() const { return il_step; }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        ui::Window::mousePressEvent(e);
        close();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        ui::Window::mouseMoveEvent(e);
        close();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == p_1 && event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            close();
            return true;
        }
        return ui::Window::eventFilter(watched, event);
    }

private:
    ui::StaticText *st_1;
    ui::Picture *p_1;
    long il_step = 10;
};

VQ_REGISTER_WINDOW(w_idle);

} // namespace vq

#include "w_idle.moc"
