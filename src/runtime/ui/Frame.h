#pragma once
// The MDI frame: working windows run as its sheets. The menu bar and toolbar show the active
// sheet's menu (the frame's own when no sheet has one); the status bar shows the micro-help.
// Closing the frame asks its own closequery, then closes the sheets one by one with theirs;
// a sheet that refuses stays open, and so does the frame.

#include "Menu.h"
#include "Window.h"

#include <QList>
#include <memory>

class QLabel;
class QLockFile;
class QMainWindow;
class QMdiArea;
class QMenuBar;
class QStatusBar;
class QToolBar;

namespace vq::ui {

enum class Arrange { Cascade, Tile, TileHorizontal, Layer, Icons };

class Frame : public Window {
    Q_OBJECT
public:
    explicit Frame(const QString &className);
    ~Frame() override;

    // The application's frame, or null: the frame that opened while no other frame was open, until
    // it closes. A frame opened beside it (a secondary MDI window) never takes its place, so sheets
    // opened by name keep landing in the application's frame while secondary ones open and close.
    static Frame *current();

    QList<Window *> sheets() const;    // in the order they were opened
    int sheetCount() const { return int(sheets().size()); }
    Window *activeSheet() const;
    void activateSheet(Window *sheet);
    void arrangeSheets(Arrange how);
    // Closes every sheet with its closequery; answers the number still open.
    int closeAllSheets();
    // Leaving the program: the sheets, then the other windows of the frame's kind, closed in turn
    // with their closequery, stopping at the first that stays; true when none is left.
    bool closeSheetsForExit();

    QMdiArea *mdiArea() const { return m_mdi; }
    QMenuBar *menuBar() const;
    QToolBar *toolBar() const { return m_toolBar; }
    QStatusBar *statusBar() const;
    // A place at the left edge for the module bar.
    void setModuleBar(QWidget *w);
    QWidget *moduleBar() const { return m_moduleBar; }
    // The text shown in the status bar (micro-help).
    void setMicroHelp(const QString &text);

    // Single instance: a lock file in `folder`; false when another copy of the program holds it.
    bool lockSingleInstance(const QString &folder, const QString &name = QStringLiteral("vqhome.lock"));

    // The menu now on the bar.
    Menu *shownMenu() const { return m_shown; }

private:
    friend class Window;
    void adoptSheet(Window *sheet);
    void showSheet(Window *sheet);
    void keepInside(QMdiSubWindow *sub) const;
    void sheetMenuChanged(Window *sheet);
    void showMenuOf(Window *sheet);

    QMainWindow *m_main;
    QMdiArea *m_mdi;
    QToolBar *m_toolBar;
    QWidget *m_moduleBar = nullptr;
    QList<QPointer<Window>> m_sheets;
    QPointer<Menu> m_shown;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace vq::ui
