#include "main/kit/m_root.h"

#include "fun/globals.h"
#include "main/kit/mainwindow.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/Window.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

namespace vq {

namespace {

ui::MenuItem *newItem(ui::MenuItem *parent, const char *name, const QString &text, const QKeySequence &key = {})
{
    ui::MenuItem *i = parent->addItem(QString::fromLatin1(name), text);
    i->setShortcut(key);
    return i;
}

void toolbarButton(ui::MenuItem *i, const QString &picture, const QString &text, int order)
{
    i->setToolbarPicture(picture);
    i->setToolbarText(text);
    i->setToolbarOrder(order);
    i->setToolbarSpace(true);
}

// The frame's sheets arranged as the item says.
void arrangeItem(ui::MenuItem *i, ui::Arrange how)
{
    i->on(QStringLiteral("clicked"), [how] {
        if (auto *frame = dynamic_cast<ui::Frame *>(mainwindow.data()))
            frame->arrangeSheets(how);
    });
}

void notProvided()
{
    ui::messageBox(gs_ts, QStringLiteral("该功能暂未提供！"), ui::Icon::Information);
}

// An image of the whole screen at the page's top left corner, on the program's printer.
void printScreen()
{
    if (ui::messageBox(sappname, QStringLiteral("开始打印屏幕吗?"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The question's box leaves the screen only once the windows it covered have painted again:
    // grabbed at once, the print would show the box.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 200) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(10);
    }
    const QPixmap image = screen->grabWindow(0);
    if (!ui::programPrinterReady(sappname, QStringLiteral("屏幕")))
        return;
    ui::PrintTarget target(sappname, ui::PrintResolution::Screen);
    QPainter p;
    if (!target.begin(p))
        return;
    const QRect page = p.viewport();
    p.drawPixmap(QPoint(1, 1), image.width() > page.width() ? image.scaledToWidth(page.width() - 2, Qt::SmoothTransformation) : image);
    target.end(p);
}

// The desktop's calculator, where the machine has one.
void calculator()
{
    for (const char *program : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc", "calc.exe"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return;
    }
    notProvided();
}

} // namespace

m_root::m_root(const QString &className) : ui::Menu(className)
{
    m_system = addItem(QStringLiteral("m_system"), QStringLiteral("&S.系统"));
    ui::MenuItem *closesheet = newItem(m_system, "m_system_closesheet", QStringLiteral("&C.关闭窗口\tCtrl+F4"),
                                    QKeySequence(Qt::CTRL | Qt::Key_F4));
    closesheet->setVisible(false);
    closesheet->setToolbarItemVisible(false);
    closesheet->on(QStringLiteral("clicked"), [] {
        if (ui::isValid(mainwindow))
            mainwindow->trigger(QStringLiteral("ue_closesheet"));
    });
    ui::MenuItem *closeall = newItem(m_system, "m_system_closeall", QStringLiteral("&A.关闭所有窗口"));
    closeall->setVisible(false);
    closeall->on(QStringLiteral("clicked"), [] {
        if (ui::isValid(mainwindow))
            mainwindow->trigger(QStringLiteral("ue_CloseAll"));
    });
    m_system->addSeparator(QStringLiteral("m_system_1"))->setVisible(false);
    newItem(m_system, "m_system_printset", QStringLiteral("&T.打印机设置"))->on(QStringLiteral("clicked"), [] {
        ui::printerSetup();
    });
    newItem(m_system, "m_system_printscreen", QStringLiteral("&R.屏幕打印\tShift+P"), QKeySequence(Qt::SHIFT | Qt::Key_P))
        ->on(QStringLiteral("clicked"), [] { printScreen(); });
    // The toolbar settings window is not part of the system.
    newItem(m_system, "m_system_barset", QStringLiteral("&B.工具条设置"))->on(QStringLiteral("clicked"), [] { notProvided(); });

    m_window = addItem(QStringLiteral("m_window"), QStringLiteral("&W.窗口"));
    m_window->setVisible(false);
    m_window->setShiftToRight(true);
    arrangeItem(newItem(m_window, "m_window_cascade", QStringLiteral("&C.级联排列\tShift+F5"), QKeySequence(Qt::SHIFT | Qt::Key_F5)),
                ui::Arrange::Cascade);
    arrangeItem(newItem(m_window, "m_window_htile", QStringLiteral("&H.水平排列")), ui::Arrange::TileHorizontal);
    arrangeItem(newItem(m_window, "m_window_vtile", QStringLiteral("&V.垂直排列\tShift+F4"), QKeySequence(Qt::SHIFT | Qt::Key_F4)),
                ui::Arrange::Tile);
    arrangeItem(newItem(m_window, "m_window_layer", QStringLiteral("&F.窗口铺满")), ui::Arrange::Layer);
    m_window->addSeparator(QStringLiteral("m_window_1"));
    arrangeItem(newItem(m_window, "m_window_arrangeicons", QStringLiteral("&I.排列图标")), ui::Arrange::Icons);
    for (ui::MenuItem *i : m_window->items())
        i->setToolbarItemVisible(false);

    m_help = addItem(QStringLiteral("m_help"), QStringLiteral("&H.帮助"));
    m_help->setShiftToRight(true);
    ui::MenuItem *sys = newItem(m_help, "m_help_sys", QStringLiteral("&S.系统帮助\tF1"), QKeySequence(Qt::Key_F1));
    toolbarButton(sys, QStringLiteral("Help!"), QStringLiteral("系统帮助"), 88);
    sys->declare(QStringLiteral("clicked"));
    ui::MenuItem *tutorial = newItem(m_help, "m_help_tutorial", QStringLiteral("&T.使用教程"));
    tutorial->setVisible(false);
    tutorial->on(QStringLiteral("clicked"), [] { ui::showHelp(QStringLiteral("help\\tutorial.hlp"), QString()); });
    m_help->addSeparator(QStringLiteral("m_help_1"));
    ui::MenuItem *about = newItem(m_help, "m_help_about", QStringLiteral("&A.版权信息"));
    about->on(QStringLiteral("clicked"), [] { ui::openWindow(QStringLiteral("w_about")); });
    ui::MenuItem *calc = newItem(m_help, "m_help_calc", QStringLiteral("&C.计算器\tCtrl+F12"), QKeySequence(Qt::CTRL | Qt::Key_F12));
    toolbarButton(calc, QStringLiteral("Compute!"), QStringLiteral("计算器"), 98);
    calc->on(QStringLiteral("clicked"), [] { calculator(); });
}

} // namespace vq
