#pragma once
// "套打位置调整" opened by name as the template windows open it, on a copy of the shipped template
// library file. Besides the shipped templates there is "09", kept in the page records, whose
// sample sheet "样张" has pages laid out by the test (kLayout: a text, a column and a line in
// the header band, a computed field and two columns in the detail band).

#include "support/SessionFixture.h"

#include "runtime/core/Text.h"
#include "runtime/ui/DwControl.h"
#include "syslib/settings/gstru_cs.h"
#include "syslib/templates/uo_tdset.h"
#include "syslib/templates/w_wztz.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>

namespace vq::test {

inline const QString kLayout = QStringLiteral(
    "datawindow(units=0 color=16777215 processing=0 print.paper.size=9 )\n"
    "header(height=300 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
    "table(column=(type=char(10) name=c_a dbname=\"c_a\" )\n"
    "column=(type=char(10) name=c_b dbname=\"c_b\" )\n"
    "column=(type=decimal(2) name=c_c dbname=\"c_c\" )\n)\n"
    "text(name=t_1 band=header x=20 y=10 width=300 height=60 text=\"标题\" alignment=0 border=0 color=0 "
    "font.face=\"宋体\" font.height=-9 font.weight=400 font.charset=134 background.mode=1 background.color=536870912 )\n"
    "column(name=c_a band=header id=1 x=400 y=10 width=300 height=60 alignment=0 border=0 color=0 "
    "font.face=\"宋体\" font.height=-9 font.weight=400 font.charset=134 background.mode=1 background.color=536870912 )\n"
    "line(name=l_1 band=header x1=20 y1=100 x2=1000 y2=100 pen.style=0 pen.width=4 pen.color=0 background.mode=2 background.color=0 )\n"
    "compute(name=k_1 band=detail x=800 y=8 width=300 height=60 expression=\"c_a + 'x'\" alignment=1 border=2 color=0 "
    "font.face=\"宋体\" font.height=-9 font.weight=400 font.charset=134 background.mode=0 background.color=16777215 )\n"
    "column(name=c_b band=detail id=2 x=1200 y=8 width=300 height=60 alignment=2 border=6 color=0 "
    "font.face=\"宋体\" font.height=-9 font.weight=400 font.charset=134 background.mode=1 background.color=536870912 )\n"
    "column(name=c_c band=detail id=3 x=400 y=8 width=300 height=60 alignment=0 border=3 color=0 "
    "font.face=\"宋体\" font.height=-9 font.weight=400 font.charset=134 background.mode=1 background.color=536870912 )\n");

class EditorDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), library()));
        QFile::setPermissions(library(), QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(db().execute("insert into tb_gy_tdmc (fds_tdbm, fds_tdmc, fds_yzmc, fdb_dylx, fdb_dyfs) values ('09', ?, ?, 0, 1)",
                               {QStringLiteral("测试"), QStringLiteral("样张")}),
                  0);
    }
    QString library() const { return workDir() + QStringLiteral("vqwy_td.pbl"); }

    // A page of "09"/"样张"; a null layout stores null.
    void addPage(const QString &name, int order, const QString &sjck, const QVariant &layout, const QString &type = QStringLiteral("1"))
    {
        const QVariant blob = layout.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(vq::text::toCp936(layout.toString()));
        ASSERT_EQ(db().execute("insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_xsck, fds_sjck, fdb_yzlx, fdt_tdyf, fdb_csbs) "
                               "values ('09', ?, ?, ?, ?, ?, ?, ?, 0)",
                               {QStringLiteral("样张"), name, order, sjck, sjck, type, blob}),
                  0)
            << db().SQLErrText.toStdString();
    }

    // Opens the window for a template and sample sheet and runs `script` while it is open; false
    // when it did not stay open.
    bool edit(const QString &tdbm, const QString &yzmc, const std::function<void(w_wztz *)> &script)
    {
        bool ran = false;
        responder.onWindow(QStringLiteral("w_wztz"), [&](ui::Window *win) {
            ran = true;
            auto *w = dynamic_cast<w_wztz *>(win);
            ASSERT_TRUE(w);
            w->show();
            processEvents();
            script(w);
            if (ui::isValid(w) && w->isOpen())
                w->forceClose();
        });
        gstru_cs parm;
        parm.s[1] = tdbm;
        parm.s[2] = yzmc;
        open(QStringLiteral("w_wztz"), QVariant::fromValue(parm));
        processEvents();
        return ran;
    }
    static uo_tdset *page(w_wztz *w, int i) { return dynamic_cast<uo_tdset *>(w->tab_1->widget(i - 1)); }

    // ---- the canvas, as the mouse and the keyboard reach it
    static QPoint middle(ui::DwControl *dw, const QString &name)
    {
        auto n = [dw](const QString &what) { return dw->describe(what).toInt(); };
        int top = 0;
        if (dw->describe(name + QStringLiteral(".Band")) == u"detail")
            top = n(QStringLiteral("DataWindow.Header.Height"));
        return {n(name + QStringLiteral(".X")) + n(name + QStringLiteral(".Width")) / 2,
                top + n(name + QStringLiteral(".Y")) + n(name + QStringLiteral(".Height")) / 2};
    }
    static void mouse(ui::DwControl *dw, QEvent::Type type, QPoint layout, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *v = dw->viewport();
        const QPoint at = ui::units::toPixels(layout) - QPoint(dw->horizontalScrollBar()->value(), dw->verticalScrollBar()->value());
        QMouseEvent e(type, QPointF(at), QPointF(v->mapToGlobal(at)), button, held, mods);
        QApplication::sendEvent(v, &e);
    }
    static void keyOn(ui::DwControl *dw, QEvent::Type type, int key, Qt::KeyboardModifiers mods)
    {
        QKeyEvent e(type, key, mods);
        QApplication::sendEvent(dw, &e);
    }
    static void click(ui::DwControl *dw, QPoint at, bool ctrl = false)
    {
        const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        if (ctrl)
            keyOn(dw, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        mouse(dw, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, mods);
        mouse(dw, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, mods);
        if (ctrl)
            keyOn(dw, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        processEvents();
    }
    static void rightClick(ui::DwControl *dw, QPoint at)
    {
        mouse(dw, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        mouse(dw, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        processEvents();
    }
    static void press(ui::DwControl *dw, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        keyOn(dw, QEvent::KeyPress, key, mods);
        keyOn(dw, QEvent::KeyRelease, key, mods);
        processEvents();
    }
    // "color/mode" of an object's background.
    static QString background(ui::DwControl *dw, const QString &name)
    {
        return dw->describe(name + QStringLiteral(".Background.Color")) + u'/' + dw->describe(name + QStringLiteral(".Background.Mode"));
    }
};

} // namespace vq::test
