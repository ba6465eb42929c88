#include "Frame.h"

#include "Menu.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLockFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace vq::ui {

namespace {
QPointer<Frame> &currentFrame()
{
    static QPointer<Frame> f;
    return f;
}

// The frames open now, the application's and those of the frame's kind opened beside it.
QList<QPointer<Frame>> &openFrames()
{
    static QList<QPointer<Frame>> list;
    return list;
}
} // namespace

Frame::Frame(const QString &className) : Window(className, WindowType::Mdi)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_main = new QMainWindow(this);
    m_main->setWindowFlags(Qt::Widget);   // QMainWindow makes itself a window; here it fills the frame
    m_main->setObjectName(QStringLiteral("frame_main"));
    outer->addWidget(m_main);
    m_main->setMenuBar(new QMenuBar(m_main));
    m_toolBar = m_main->addToolBar(QStringLiteral("toolbar"));
    m_toolBar->setObjectName(QStringLiteral("frame_toolbar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setMovable(false);
    auto *centre = new QWidget(m_main);
    auto *row = new QHBoxLayout(centre);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_mdi = new QMdiArea(centre);
    m_mdi->setObjectName(QStringLiteral("frame_mdi"));
    row->addWidget(m_mdi, 1);
    m_main->setCentralWidget(centre);
    m_main->setStatusBar(new QStatusBar(m_main));
    m_main->show();
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        Window *sheet = sub ? qobject_cast<Window *>(sub->widget()) : nullptr;
        showMenuOf(sheet);
        if (sheet && sheet->isOpen())
            sheet->trigger(QStringLiteral("activate"));
    });
    connect(this, &Window::opened, this, [this] {
        if (!isValid(currentFrame()))
            currentFrame() = this;
        openFrames().append(this);
    });
    connect(this, &Window::closed, this, [this] {
        openFrames().removeAll(QPointer<Frame>(this));
        openFrames().removeAll(QPointer<Frame>());
        if (currentFrame() == this)
            currentFrame() = nullptr;
        m_lock.reset();
    });
}

Frame::~Frame() = default;

Frame *Frame::current()
{
    return currentFrame();
}

QMenuBar *Frame::menuBar() const { return m_main->menuBar(); }
QStatusBar *Frame::statusBar() const { return m_main->statusBar(); }

QList<Window *> Frame::sheets() const
{
    QList<Window *> out;
    for (const QPointer<Window> &w : m_sheets)
        if (w && w->isOpen())
            out.append(w);
    return out;
}

Window *Frame::activeSheet() const
{
    QMdiSubWindow *sub = m_mdi->currentSubWindow();
    auto *w = sub ? qobject_cast<Window *>(sub->widget()) : nullptr;
    return w && w->isOpen() ? w : nullptr;
}

void Frame::activateSheet(Window *sheet)
{
    if (sheet && sheet->subWindow())
        m_mdi->setActiveSubWindow(sheet->subWindow());
}

void Frame::adoptSheet(Window *sheet)
{
    sheet->m_frame = this;
    sheet->m_parentWindow = this;
    if (sheet->menu())
        sheet->menu()->detachShortcuts();
    const QSize designed = sheet->size();
    QMdiSubWindow *sub = m_mdi->addSubWindow(sheet);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    holdDeleteUnderDialogs(sub);   // deleting it deletes the sheet
    // The sheet keeps the size it was designed with: the sub-window adds its frame and title bar.
    const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    sub->resize(designed + QSize(2 * border, title + border));
    // The sheet menus own the keys (Ctrl+F4 is the return item's): the sub-window's menu keeps none.
    if (QMenu *sys = sub->systemMenu())
        for (QAction *a : sys->actions())
            a->setShortcut(QKeySequence());
    sheet->m_subWindow = sub;
    m_sheets.append(sheet);
    connect(sheet, &Window::closed, this, [this, sheet] {
        m_sheets.removeAll(QPointer<Window>(sheet));
        m_sheets.removeAll(QPointer<Window>());
        Window *next = nullptr;
        for (const QPointer<Window> &w : m_sheets)
            if (w && w != sheet && w->isOpen())
                next = w;
        if (activeSheet() && activeSheet() != sheet)
            next = activeSheet();
        if (next)
            activateSheet(next);
        showMenuOf(next);
    });
}

// The area puts a new sheet beside those already open, which can be past its right or bottom
// edge: a sheet that fits is moved back inside, one that does not stands at the left or top.
void Frame::keepInside(QMdiSubWindow *sub) const
{
    if (sub->isMaximized() || sub->isMinimized())
        return;
    const QSize area = m_mdi->viewport()->size();
    QPoint at = sub->pos();
    if (sub->geometry().right() >= area.width())
        at.setX(std::max(0, area.width() - sub->width()));
    if (sub->geometry().bottom() >= area.height())
        at.setY(std::max(0, area.height() - sub->height()));
    if (at != sub->pos())
        sub->move(at);
}

void Frame::showSheet(Window *sheet)
{
    QMdiSubWindow *sub = sheet->subWindow();
    if (!sub)
        return;
    sub->show();
    sheet->show();
    keepInside(sub);
    // A sheet opened while another was maximised opens maximised; restored, it stands where the
    // area had put it.
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this, sub](Qt::WindowStates, Qt::WindowStates now) {
        if (!(now & (Qt::WindowMaximized | Qt::WindowMinimized)))
            keepInside(sub);
    });
    m_mdi->setActiveSubWindow(sheet->subWindow());
    showMenuOf(sheet);
}

void Frame::sheetMenuChanged(Window *sheet)
{
    if (!sheet || sheet == activeSheet())
        showMenuOf(activeSheet());
}

void Frame::showMenuOf(Window *sheet)
{
    Menu *m = sheet && sheet->menu() ? sheet->menu() : menu();
    if (m_shown && m_shown != m)
        m_shown->detachShortcuts();
    m_shown = m;
    if (!m) {
        menuBar()->clear();
        m_toolBar->clear();
        return;
    }
    m->fillMenuBar(menuBar());
    m->fillToolBar(m_toolBar);
    m->attachShortcuts(this);
}

void Frame::arrangeSheets(Arrange how)
{
    switch (how) {
    case Arrange::Cascade:
        m_mdi->cascadeSubWindows();
        break;
    case Arrange::Tile:
        m_mdi->tileSubWindows();
        break;
    case Arrange::TileHorizontal: {
        const QList<Window *> list = sheets();
        if (list.isEmpty())
            break;
        const int h = m_mdi->viewport()->height() / int(list.size());
        int y = 0;
        for (Window *w : list) {
            if (!w->subWindow())
                continue;
            w->subWindow()->showNormal();
            w->subWindow()->setGeometry(0, y, m_mdi->viewport()->width(), h);
            y += h;
        }
        break;
    }
    case Arrange::Layer:
        if (QMdiSubWindow *sub = m_mdi->currentSubWindow())
            sub->showMaximized();
        break;
    case Arrange::Icons: {
        int x = 0;
        for (Window *w : sheets())
            if (w->subWindow() && w->subWindow()->isMinimized()) {
                w->subWindow()->move(x, m_mdi->viewport()->height() - w->subWindow()->height());
                x += w->subWindow()->width();
            }
        break;
    }
    }
}

namespace {

// Closes `w` through its closequery; true when it is gone or closed.
bool closeAsked(const QPointer<Window> &w)
{
    if (w && w->isOpen())
        w->close();
    return !w || !w->isOpen();
}

// Held by guarded pointer: closing one sheet may take another with it.
QList<QPointer<Window>> guarded(const QList<Window *> &windows)
{
    QList<QPointer<Window>> out;
    for (Window *w : windows)
        out.append(w);
    return out;
}

} // namespace

int Frame::closeAllSheets()
{
    for (const QPointer<Window> &w : guarded(sheets()))
        closeAsked(w);
    return sheetCount();
}

bool Frame::closeSheetsForExit()
{
    // One window that stays stops the exit there: the windows after it are not asked, so a No to
    // one of them cannot drop its typing while the program goes on.
    for (const QPointer<Window> &w : guarded(sheets()))
        if (!closeAsked(w))
            return false;
    if (sheetCount() != 0)
        return false;
    if (currentFrame() != this)
        return true;
    // Leaving the program closes the working windows of the frame's kind too, each asking as it
    // would alone.
    const QList<QPointer<Frame>> others = openFrames();
    for (const QPointer<Frame> &f : others)
        if (f && f != this && !closeAsked(f.data()))
            return false;
    return true;
}

void Frame::setModuleBar(QWidget *w)
{
    auto *row = static_cast<QHBoxLayout *>(m_main->centralWidget()->layout());
    if (m_moduleBar)
        row->removeWidget(m_moduleBar);
    m_moduleBar = w;
    if (w)
        row->insertWidget(0, w);
}

void Frame::setMicroHelp(const QString &text)
{
    statusBar()->showMessage(text);
}

bool Frame::lockSingleInstance(const QString &folder, const QString &name)
{
    m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(name));
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    m_lock.reset();
    return false;
}

} // namespace vq::ui
