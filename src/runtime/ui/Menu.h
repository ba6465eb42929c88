#pragma once
// Menus: a tree of items with caption, shortcut, tag, visible, enabled, check mark, micro-help and
// toolbar settings, shown on a menu bar and a toolbar. A clicked item triggers its "clicked" event;
// the items of a window's menu act on the window (`parentWindow`).
// The operator's right is held apart from `enabled`: an item without the right stays disabled
// whatever a window sets, and neither its button nor its shortcut fires.

#include "EventHost.h"
#include "Window.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace vq::ui {

class Menu;
class Window;

class MenuItem : public QObject, public EventHost {
    Q_OBJECT
public:
    // A separator is an item whose text is "-".
    MenuItem(const QString &name, const QString &text, MenuItem *parent = nullptr);
    ~MenuItem() override;

    QString name() const { return objectName(); }
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isSeparator() const { return m_text == QLatin1String("-"); }

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    // The state a window sets.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool e);
    // The operator's right; false keeps the item disabled.
    bool rightAllowed() const { return m_right; }
    void setRightAllowed(bool allowed);
    bool isEffectivelyEnabled() const { return m_enabled && m_right; }
    bool checked() const { return m_checked; }
    void setChecked(bool c);
    QKeySequence shortcut() const { return m_shortcut; }
    void setShortcut(const QKeySequence &k);
    QString microHelp() const { return m_microHelp; }
    void setMicroHelp(const QString &t);

    QString toolbarPicture() const { return m_picture; }
    void setToolbarPicture(const QString &stockName);
    QString toolbarText() const { return m_toolbarText; }
    void setToolbarText(const QString &t);
    bool toolbarItemVisible() const { return m_toolbarVisible; }
    void setToolbarItemVisible(bool v);
    bool toolbarItemDown() const { return m_toolbarDown; }
    void setToolbarItemDown(bool d);
    int toolbarOrder() const { return m_toolbarOrder; }
    void setToolbarOrder(int order) { m_toolbarOrder = order; }
    bool toolbarSpace() const { return m_toolbarSpace; }
    void setToolbarSpace(bool gap) { m_toolbarSpace = gap; }
    // A cascade's toolbar button drops down its children's buttons, which stand nowhere else.
    bool isCascade() const { return m_cascade; }
    void setCascade(bool on) { m_cascade = on; refresh(); }
    // The drop-down of a cascade's button: its children's buttons in menu order (null for others).
    QMenu *toolbarDropDown();
    // A top-level item marked so stands after the items a descendant menu adds.
    bool shiftToRight() const { return m_shiftToRight; }
    void setShiftToRight(bool s) { m_shiftToRight = s; }

    // Children, in creation order.
    MenuItem *addItem(const QString &name, const QString &text);
    MenuItem *addSeparator(const QString &name);
    const QList<MenuItem *> &items() const { return m_items; }
    MenuItem *item(const QString &name) const;          // a direct child
    MenuItem *find(const QString &name) const;          // anywhere below
    MenuItem *parentItem() const { return m_parent; }
    Menu *menu() const;
    Window *parentWindow() const;

    // Runs the item's clicked event, whatever its state (scripts and the module bar do that).
    void click();
    // The operator's click: nothing happens unless the item is enabled and holds its right.
    bool operatorClick();

    // Shown on the screen and the toolbar.
    QAction *action() const;
    QAction *toolbarAction() const { return m_toolbarAction; }
    QMenu *dropDown() const { return m_dropDown.get(); }
    bool hasToolbarButton() const { return !m_picture.isEmpty(); }
    bool toolbarButtonShown() const;

    QString hostWindowName() const override;
    QString hostObjectName() const override { return name(); }

Q_SIGNALS:
    void changed();

private:
    void refresh();
    void ensureDropDown();

    QString m_text;
    QString m_tag;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_right = true;
    bool m_checked = false;
    QKeySequence m_shortcut;
    QString m_microHelp;
    QString m_picture;
    QString m_toolbarText;
    bool m_toolbarVisible = true;
    bool m_toolbarDown = false;
    int m_toolbarOrder = 0;
    bool m_toolbarSpace = false;
    bool m_shiftToRight = false;
    bool m_cascade = false;
    MenuItem *m_parent;
    QList<MenuItem *> m_items;
    QAction *m_action = nullptr;          // the entry on the menu (plain items and separators)
    QAction *m_toolbarAction = nullptr;
    std::unique_ptr<QMenu> m_dropDown;    // items with children
    std::unique_ptr<QMenu> m_buttonDropDown;   // a cascade's children's buttons
};

// A menu: its children are the entries of the menu bar.
class Menu : public MenuItem {
    Q_OBJECT
public:
    explicit Menu(const QString &className);
    ~Menu() override;

    QString className() const { return name(); }
    Window *window() const { return m_window; }
    void setWindow(Window *w) { m_window = w; }

    // The bar entries in display order: those marked to shift right after the others.
    QList<MenuItem *> barItems() const;
    void fillMenuBar(QMenuBar *bar) const;
    // Toolbar buttons of every item with a picture, by toolbar order (menu order within the same
    // order); the children of a cascade drop down from its button instead.
    QList<MenuItem *> toolbarItems() const;
    void fillToolBar(QToolBar *bar) const;

    // Shortcut keys are handled on `host` while attached (one key for all items that share it:
    // the first enabled one in menu order fires, hidden items included unless the menu keeps them off).
    void attachShortcuts(QWidget *host);
    void detachShortcuts();
    QWidget *shortcutHost() const { return m_shortcutHost; }
    // A menu may keep its hidden items (and the items under a hidden one) off the keys.
    void setHiddenItemsTakeNoKeys(bool on);

    // Popup: shows the children of `item` (this menu when null) at a global position and waits;
    // the chosen item's clicked event has run when this answers it; null when dismissed.
    MenuItem *popup(QPoint globalPos, MenuItem *item = nullptr);

private:
    friend class MenuItem;
    void itemChanged();
    void collect(const MenuItem *from, QList<MenuItem *> &out) const;

    QPointer<Window> m_window;
    QPointer<QWidget> m_shortcutHost;
    QList<QAction *> m_shortcutActions;
    bool m_hiddenTakeNoKeys = false;
    bool takesKey(const MenuItem *i) const;
};

// Menus found by class name: each library registers its menus; a class registered twice is a
// RegistryError naming both places, unless a test replaces it.
using MenuFactory = std::function<Menu *()>;
bool registerMenu(const QString &className, MenuFactory factory, Registration how = Registration::Refuse,
                  std::source_location where = std::source_location::current());
bool isMenuRegistered(const QString &className);
// A new menu of the class; a RuntimeError when no library registered it.
Menu *createMenu(const QString &className);

} // namespace vq::ui
