// The stock entry page from 物料管理: the caption under the pointer highlighted, the windows each
// picture or caption opens with their parameters, and the module id the page leaves alone.
#include "stocklib/StockFixture.h"

#include "stocklib/common/w_wlgl_main.h"
#include "main/kit/mainwindow.h"
#include "runtime/core/Message.h"

#include <QMouseEvent>
#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

class StockMainPageDb : public StockDb {
protected:
    static QPoint at(w_wlgl_main *w, const QString &object)
    {
        return w->dw_1->cellRect(1, object).center();
    }

    static void moveTo(w_wlgl_main *w, QPoint p)
    {
        QWidget *vp = w->dw_1->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        processEvents();
    }

    static void clickAt(w_wlgl_main *w, QPoint p)
    {
        QWidget *vp = w->dw_1->viewport();
        const QPointF g(vp->mapToGlobal(p));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
        processEvents();
    }

    static QString look(w_wlgl_main *w, int n)
    {
        const QString c = QStringLiteral("tmk_%1").arg(n);
        return w->dw_1->describe(c + QStringLiteral(".font.weight")) + QLatin1Char('/') + w->dw_1->describe(c + QStringLiteral(".color"));
    }
};

// A stand-in for a stock window: what it was opened with.
class Opened : public ui::wroot_sheet {
public:
    explicit Opened(const QString &cls, QVariant *parm) : ui::wroot_sheet(cls), m_parm(parm)
    {
        on(QStringLiteral("open"), [this] {
            const MessageObject &m = message();
            *m_parm = m.PowerObjectParm.value<QObject *>() == mainwindow.data() && mainwindow ? QVariant(QStringLiteral("frame"))
                                                                                              : QVariant(m.DoubleParm);
        });
    }

private:
    QVariant *m_parm;
};

TEST_F(StockMainPageDb, TheCaptionUnderThePointerIsBoldBlueAndMovingBetweenPictureAndCaptionKeepsIt)
{
    const QString blue = QString::number(255 * 65536);
    const QString bold = QStringLiteral("700/") + blue;
    const QString plain = QStringLiteral("400/0");
    withMainPage([&](ui::Window *win) {
        auto *w = dynamic_cast<w_wlgl_main *>(win);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        EXPECT_TRUE(w->is_col.isEmpty());
        // Each step: where the pointer goes, then the looks of captions 3 and 4 and is_col.
        struct Step { const char *object; const char *three; const char *four; const char *col; };
        const Step steps[] = {
            {"mk_3", "bold", "plain", "mk_3"},
            {"tmk_3", "bold", "plain", "mk_3"},
            {"mk_3", "bold", "plain", "mk_3"},
            {"mk_4", "plain", "bold", "mk_4"},
            {"tmk_4", "plain", "bold", "mk_4"},
            {"tmk_3", "bold", "plain", "tmk_3"},
            {"mk_3", "bold", "plain", "tmk_3"},
            {"tmk_4", "plain", "bold", "tmk_4"},
            {nullptr, "plain", "plain", ""},
        };
        for (const Step &s : steps) {
            moveTo(w, s.object ? at(w, QString::fromLatin1(s.object)) : QPoint(2, 2));
            const char *where = s.object ? s.object : "empty space";
            EXPECT_EQ(look(w, 3), QString::fromLatin1(s.three) == QLatin1String("bold") ? bold : plain) << where;
            EXPECT_EQ(look(w, 4), QString::fromLatin1(s.four) == QLatin1String("bold") ? bold : plain) << where;
            EXPECT_EQ(w->is_col, QString::fromLatin1(s.col)) << where;
            if (s.object && QLatin1String(s.object) == QLatin1String("mk_4")) {
                EXPECT_FALSE(shot(w, QStringLiteral("w_wlgl_main.png")).isEmpty());
            }
        }
    });
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(StockMainPageDb, PictureAndCaptionOpenTheirWindowWithItsParameterCloseThePageAndTheModuleIdStays)
{
    struct Case { int tag; const char *window; const char *parm; };
    const Case cases[] = {
        {1, "w_zl_ckwh", "0"},    {4, "w_zl_wlmlwh", "0"},   {6, "w_rck_cgrk", "frame"}, {9, "w_rck_zltk", "0"},
        {14, "w_kcgl_kcb", "frame"}, {16, "w_cw_rckhzcx", "0"}, {17, "w_cw_rckhzcx", "1"}, {18, "w_cw_wltz", "0"}, {15, "w_kcgl_rcklxz", "0"},
    };
    for (const Case &c : cases) {
        for (const char *prefix : {"mk_", "tmk_"}) {
            QVariant parm;
            const QString cls = QString::fromLatin1(c.window);
            ui::WindowStandIn standIn(cls, [&] { return new Opened(cls, &parm); });
            // A number left by an earlier open must not pass for this one's.
            message().DoubleParm = 7;
            bool pageOpen = true;
            withMainPage([&](ui::Window *win) {
                auto *w = dynamic_cast<w_wlgl_main *>(win);
                ASSERT_TRUE(w);
                QPointer<ui::Window> page(w);
                clickAt(w, at(w, QString::fromLatin1(prefix) + QString::number(c.tag)));
                pageOpen = page && page->isOpen();
            });
            EXPECT_EQ(parm.toString(), QString::fromLatin1(c.parm)) << prefix << c.tag;
            // The page gave way to the window it opened, which is the frame's sheet in front.
            EXPECT_FALSE(pageOpen) << prefix << c.tag;
            ui::Window *o = ui::findOpenWindow(cls);
            EXPECT_TRUE(o && frame->activeSheet() == o) << prefix << c.tag;
            if (o)
                o->close();
            processEvents();
            EXPECT_EQ(gs_mk_id, QStringLiteral("06_07"));
        }
    }
    // Empty space opens nothing, and the page stays; Esc closes it.
    withMainPage([&](ui::Window *win) {
        auto *w = dynamic_cast<w_wlgl_main *>(win);
        ASSERT_TRUE(w);
        QPointer<ui::Window> page(w);
        clickAt(w, QPoint(2, 2));
        ASSERT_TRUE(page && page->isOpen());
        key(w, QStringLiteral("dw_1"), Qt::Key_Escape);
        processEvents();
        EXPECT_FALSE(page && page->isOpen());
    });
    EXPECT_EQ(responder.pending(), 0);
}

// Every picture's window is there in the program: none of the eighteen tells "该功能暂未提供！".
TEST_F(StockMainPageDb, EveryPicturesWindowIsThere)
{
    for (const char *window : {"w_zl_ckwh", "w_zl_gyswh", "w_zl_pzflwh", "w_zl_wlmlwh", "w_rck_jzrk", "w_rck_cgrk", "w_rck_thck",
                               "w_rck_zlck", "w_rck_zltk", "w_rck_rckdcx", "w_rck_llrckmxcx", "w_kcgl_wlbs", "w_kcgl_kcpd",
                               "w_kcgl_kcb", "w_kcgl_rcklxz", "w_cw_rckhzcx", "w_cw_wltz"})
        EXPECT_TRUE(ui::isWindowRegistered(QString::fromLatin1(window))) << window;
}

} // namespace
