// The launcher: a picture over the whole window with three picture links (log in, leave, about).
// It stays open for the whole run; only its leave link closes it.
#include "fun/forms/f_center.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Window.h"

#include <QEvent>
#include <QKeyEvent>

namespace vq {

class w_logo : public ui::Window {
    Q_OBJECT
public:
    w_logo() : ui::Window(QStringLiteral("w_logo"), ui::WindowType::Main)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        p_1 = new ui::Picture(this, QStringLiteral("p_1"));
        p_1->setUnitPosition(0, 0);
        p_1->setMouseTracking(true);
        p_1->installEventFilter(this);
        p_1->declare(QStringLiteral("ue_mousemove"));
        p_1->on(QStringLiteral("ue_mousemove"), [this] { highlight(nullptr); });

        const struct { const char *name; int y; const char *picture; } links[] = {
            {"p_3", 372, "login_1"}, {"p_2", 476, "login_2"}, {"p_4", 580, "login_3"}};
        for (const auto &l : links) {
            auto *p = new ui::Picture(this, QString::fromLatin1(l.name));
            p->setPosition(1701, l.y, 457, 80);
            p->setCursor(Qt::PointingHandCursor);
            p->setFocusPolicy(Qt::TabFocus);
            p->setMouseTracking(true);
            p->setProperty("normal", QStringLiteral("\\bmp\\%1_1.bmp").arg(QLatin1String(l.picture)));
            p->setProperty("highlighted", QStringLiteral("\\bmp\\%1_2.bmp").arg(QLatin1String(l.picture)));
            p->installEventFilter(this);
            for (const char *e : {"ue_mousemove", "ue_keydown"})
                p->declare(QString::fromLatin1(e));
            p->on(QStringLiteral("ue_mousemove"), [this, p] { highlight(p); });
            p->on(QStringLiteral("getfocus"), [this, p] { highlight(p); });
            p->on(QStringLiteral("ue_keydown"), [p](const QVariantList &args) {
                const int key = args.value(0).toInt();
                if (key == Qt::Key_Return || key == Qt::Key_Enter)
                    p->trigger(QStringLiteral("clicked"));
            });
            m_links.append(p);
        }
        p_3 = m_links[0];
        p_2 = m_links[1];
        p_4 = m_links[2];
        setTabOrder(p_3, p_2);
        setTabOrder(p_2, p_4);
        p_3->on(QStringLiteral("clicked"), [] { ui::openWindow(QStringLiteral("w_login")); });
        p_2->on(QStringLiteral("clicked"), [this] { close(); });
        p_4->on(QStringLiteral("clicked"), [] { ui::openWindow(QStringLiteral("w_about")); });

        // The background's constructor: its picture, then the log-in link starts highlighted.
        p_1->setPictureName(QStringLiteral("\\bmp\\login.jpg"));
        p_3->trigger(QStringLiteral("ue_mousemove"), {0, 0, 0});

        on(QStringLiteral("open"), [this] {
            setSize(2285, 1400);
            f_center(this);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *p = dynamic_cast<ui::Picture *>(watched);
        if (p && event->type() == QEvent::MouseMove) {
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            p->trigger(QStringLiteral("ue_mousemove"), {0, pos.x(), pos.y()});
        } else if (p && p != p_1 && event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            p->trigger(QStringLiteral("ue_keydown"), {k->key(), int(k->modifiers())});
        }
        return ui::Window::eventFilter(watched, event);
    }

private:
    // At most one link shows its highlighted picture; null highlights none.
    void highlight(ui::Picture *on)
    {
        for (ui::Picture *p : m_links) {
            const QString file = p->property(p == on ? "highlighted" : "normal").toString();
            if (p->pictureName() != file)
                p->setPictureName(file);
        }
    }

    ui::Picture *p_1;
    ui::Picture *p_2;
    ui::Picture *p_3;
    ui::Picture *p_4;
    QList<ui::Picture *> m_links;
};

VQ_REGISTER_WINDOW(w_logo);

} // namespace vq

#include "w_logo.moc"
