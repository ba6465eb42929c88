#include "Menu.h"

#include "CommandGate.h"
#include "Dialogs.h"
#include "StockPictures.h"
#include "Window.h"
#include "runtime/core/RegistrationScope.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace vq::ui {

MenuItem::MenuItem(const QString &name, const QString &text, MenuItem *parent)
    : QObject(parent), m_text(text), m_parent(parent)
{
    setObjectName(name);
    declare(QStringLiteral("clicked"));
    declare(QStringLiteral("selected"));
    m_action = new QAction(this);
    m_action->setSeparator(isSeparator());
    m_toolbarAction = new QAction(this);
    QObject::connect(m_action, &QAction::triggered, this, [this] { operatorClick(); });
    QObject::connect(m_toolbarAction, &QAction::triggered, this, [this] { operatorClick(); });
    QObject::connect(m_action, &QAction::hovered, this, [this] { trigger(QStringLiteral("selected")); });
    if (parent)
        parent->m_items.append(this);
    refresh();
}

MenuItem::~MenuItem()
{
    if (m_dropDown)
        m_dropDown->setParent(nullptr);
    if (m_buttonDropDown)
        m_toolbarAction->setMenu(static_cast<QMenu *>(nullptr));
}

QMenu *MenuItem::toolbarDropDown()
{
    if (!m_cascade)
        return nullptr;
    if (!m_buttonDropDown) {
        m_buttonDropDown = std::make_unique<QMenu>();
        m_buttonDropDown->setObjectName(objectName());
        m_toolbarAction->setMenu(m_buttonDropDown.get());
    }
    m_buttonDropDown->clear();
    for (MenuItem *i : std::as_const(m_items))
        if (i->hasToolbarButton())
            m_buttonDropDown->addAction(i->toolbarAction());
    return m_buttonDropDown.get();
}

void MenuItem::ensureDropDown()
{
    if (m_dropDown)
        return;
    m_dropDown = std::make_unique<QMenu>();
    m_dropDown->setObjectName(objectName());
    // The parent's drop-down held this item as a plain entry: it becomes a cascading one.
    if (m_parent && m_parent->m_dropDown && m_parent->m_dropDown->actions().contains(m_action)) {
        m_parent->m_dropDown->insertAction(m_action, m_dropDown->menuAction());
        m_parent->m_dropDown->removeAction(m_action);
    }
    QObject::connect(m_dropDown->menuAction(), &QAction::hovered, this, [this] { trigger(QStringLiteral("selected")); });
    refresh();
}

QAction *MenuItem::action() const
{
    return m_dropDown ? m_dropDown->menuAction() : m_action;
}

MenuItem *MenuItem::addItem(const QString &name, const QString &text)
{
    ensureDropDown();
    auto *child = new MenuItem(name, text, this);
    m_dropDown->addAction(child->action());
    return child;
}

MenuItem *MenuItem::addSeparator(const QString &name)
{
    return addItem(name, QStringLiteral("-"));
}

namespace {
// Names equal but for case have one length: most items are passed over without comparing their
// letters (a sheet looks its menu items up by name on every row it shows).
bool sameName(const QString &a, const QString &b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}
}

MenuItem *MenuItem::item(const QString &name) const
{
    for (MenuItem *i : m_items)
        if (sameName(i->objectName(), name))
            return i;
    return nullptr;
}

MenuItem *MenuItem::find(const QString &name) const
{
    for (MenuItem *i : m_items) {
        if (sameName(i->objectName(), name))
            return i;
        if (MenuItem *f = i->find(name))
            return f;
    }
    return nullptr;
}

Menu *MenuItem::menu() const
{
    const MenuItem *i = this;
    while (i->m_parent)
        i = i->m_parent;
    return qobject_cast<Menu *>(const_cast<MenuItem *>(i));
}

Window *MenuItem::parentWindow() const
{
    Menu *m = menu();
    return m ? m->window() : nullptr;
}

QString MenuItem::hostWindowName() const
{
    Menu *m = menu();
    return m ? m->className() : QString();
}

void MenuItem::setText(const QString &text) { m_text = text; refresh(); }
void MenuItem::setVisible(bool v) { m_visible = v; refresh(); }
void MenuItem::setEnabled(bool e)
{
    // Nothing else moves an action's enabled state: an item set as it stands is left alone.
    if (m_enabled == e)
        return;
    m_enabled = e;
    refresh();
}
void MenuItem::setRightAllowed(bool a) { m_right = a; refresh(); }
void MenuItem::setChecked(bool c) { m_checked = c; refresh(); }
void MenuItem::setShortcut(const QKeySequence &k) { m_shortcut = k; refresh(); }
void MenuItem::setMicroHelp(const QString &t) { m_microHelp = t; refresh(); }
void MenuItem::setToolbarPicture(const QString &p) { m_picture = p; refresh(); }
void MenuItem::setToolbarText(const QString &t) { m_toolbarText = t; refresh(); }
void MenuItem::setToolbarItemVisible(bool v) { m_toolbarVisible = v; refresh(); }
void MenuItem::setToolbarItemDown(bool d) { m_toolbarDown = d; refresh(); }

bool MenuItem::toolbarButtonShown() const
{
    return hasToolbarButton() && m_toolbarVisible && m_visible;
}

void MenuItem::refresh()
{
    QAction *a = action();
    // A separator with a text is drawn as a titled section: the "-" only marks it.
    a->setText(isSeparator() ? QString() : m_text);
    a->setVisible(m_visible);
    a->setEnabled(isEffectivelyEnabled());
    a->setCheckable(m_checked);
    a->setChecked(m_checked);
    a->setStatusTip(m_microHelp);
    if (!m_shortcut.isEmpty() && !m_text.contains(QLatin1Char('\t')))
        a->setText(m_text + QLatin1Char('\t') + m_shortcut.toString(QKeySequence::NativeText));

    if (!m_picture.isEmpty() && m_toolbarAction->icon().isNull())
        m_toolbarAction->setIcon(pictureIcon(m_picture));
    QString plain = m_toolbarText;
    if (plain.isEmpty()) {
        plain = m_text.section(QLatin1Char('\t'), 0, 0);
        plain.remove(QLatin1Char('&'));
    }
    m_toolbarAction->setText(plain);
    m_toolbarAction->setToolTip(plain);
    m_toolbarAction->setStatusTip(m_microHelp);
    m_toolbarAction->setVisible(toolbarButtonShown());
    m_toolbarAction->setEnabled(isEffectivelyEnabled());
    m_toolbarAction->setCheckable(m_toolbarDown);
    m_toolbarAction->setChecked(m_toolbarDown);
    m_toolbarAction->setObjectName(objectName());

    Q_EMIT changed();
    if (Menu *m = menu())
        m->itemChanged();
}

void MenuItem::click()
{
    // A window's menu item is one of its commands: the focused field is left first, so what its
    // script reads or saves holds what was typed there; a form it reads again while holding typing asks.
    runAcceptedCommand(parentWindow(), GatedCommand::MenuItem, [this] { trigger(QStringLiteral("clicked")); }, this);
}

bool MenuItem::operatorClick()
{
    // The toolbar button toggles itself on a click; the item decides its pressed state.
    m_toolbarAction->setChecked(m_toolbarDown);
    if (!isEffectivelyEnabled() || isSeparator())
        return false;
    click();
    return true;
}

// --- Menu

Menu::Menu(const QString &className) : MenuItem(className, QString(), nullptr) {}

Menu::~Menu()
{
    detachShortcuts();
}

QList<MenuItem *> Menu::barItems() const
{
    QList<MenuItem *> first, shifted;
    for (MenuItem *i : items())
        (i->shiftToRight() ? shifted : first).append(i);
    return first + shifted;
}

void Menu::fillMenuBar(QMenuBar *bar) const
{
    bar->clear();
    for (MenuItem *i : barItems())
        bar->addAction(i->action());
}

void Menu::collect(const MenuItem *from, QList<MenuItem *> &out) const
{
    for (MenuItem *i : from->items()) {
        out.append(i);
        collect(i, out);
    }
}

QList<MenuItem *> Menu::toolbarItems() const
{
    QList<MenuItem *> all, out;
    collect(this, all);
    auto underCascade = [](const MenuItem *i) {
        for (const MenuItem *p = i->parentItem(); p; p = p->parentItem())
            if (p->isCascade())
                return true;
        return false;
    };
    for (MenuItem *i : all)
        if (i->hasToolbarButton() && !underCascade(i))
            out.append(i);
    std::stable_sort(out.begin(), out.end(),
                     [](const MenuItem *a, const MenuItem *b) { return a->toolbarOrder() < b->toolbarOrder(); });
    return out;
}

void Menu::fillToolBar(QToolBar *bar) const
{
    bar->clear();
    for (MenuItem *i : toolbarItems()) {
        if (i->toolbarSpace())
            bar->addSeparator();
        bar->addAction(i->toolbarAction());
        if (i->toolbarDropDown())
            if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(i->toolbarAction())))
                button->setPopupMode(QToolButton::InstantPopup);
    }
}

namespace {

// A menu's keys come before the focused field's own bindings (Ctrl+A selecting a line edit's
// text): the field is told the key is not its own. Typing and the field's cut, copy, paste and
// undo stay with the field, and Ctrl+A with a field marked "vqKeepsSelectAll" (a search box whose
// number is typed over).
class MenuKeysFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        const bool command = (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                             || (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35);
        if (!command)
            return false;
        for (QKeySequence::StandardKey own : {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
                                              QKeySequence::Undo, QKeySequence::Redo})
            if (k->matches(own))
                return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        if (k->matches(QKeySequence::SelectAll) && w->property("vqKeepsSelectAll").toBool())
            return false;
        const QKeySequence keys(k->keyCombination());
        for (QWidget *p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
            for (const QAction *a : p->actions())
                if (a->property("vqMenuShortcut").toBool() && a->isEnabled() && a->shortcut() == keys) {
                    k->ignore();
                    return true;
                }
        return false;
    }
};

} // namespace

void Menu::attachShortcuts(QWidget *host)
{
    static const bool filtering = [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(new MenuKeysFirst(app));
        return true;
    }();
    Q_UNUSED(filtering);
    detachShortcuts();
    m_shortcutHost = host;
    if (!host)
        return;
    QList<MenuItem *> all;
    collect(this, all);
    QList<QKeySequence> keys;
    for (MenuItem *i : all)
        if (!i->shortcut().isEmpty() && !keys.contains(i->shortcut()))
            keys.append(i->shortcut());
    for (const QKeySequence &k : keys) {
        auto *a = new QAction(host);
        a->setShortcut(k);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setProperty("vqMenuShortcut", true);
        QObject::connect(a, &QAction::triggered, this, [this, k] {
            QList<MenuItem *> items;
            collect(this, items);
            for (MenuItem *i : items)
                if (i->shortcut() == k && takesKey(i)) {
                    i->click();
                    return;
                }
        });
        host->addAction(a);
        m_shortcutActions.append(a);
    }
    itemChanged();
}

bool Menu::takesKey(const MenuItem *i) const
{
    if (!i->isEffectivelyEnabled())
        return false;
    for (const MenuItem *p = i; m_hiddenTakeNoKeys && p && p != this; p = p->parentItem())
        if (!p->visible())
            return false;
    return true;
}

void Menu::setHiddenItemsTakeNoKeys(bool on)
{
    m_hiddenTakeNoKeys = on;
    itemChanged();
}

void Menu::detachShortcuts()
{
    for (QAction *a : m_shortcutActions)
        delete a;
    m_shortcutActions.clear();
    m_shortcutHost = nullptr;
}

void Menu::itemChanged()
{
    if (m_shortcutActions.isEmpty())
        return;
    QList<MenuItem *> items;
    collect(this, items);
    for (QAction *a : m_shortcutActions) {
        bool any = false;
        for (MenuItem *i : items)
            any = any || (i->shortcut() == a->shortcut() && takesKey(i));
        a->setEnabled(any);
    }
}

MenuItem *Menu::popup(QPoint globalPos, MenuItem *item)
{
    MenuItem *root = item ? item : this;
    MenuItem *chosen = dialogs().popupMenu(root, globalPos);
    if (chosen && chosen->isEffectivelyEnabled() && !chosen->isSeparator()) {
        chosen->click();
        return chosen;
    }
    return nullptr;
}

// --- registry

namespace {
NameRegistry<MenuFactory> &menuRegistry()
{
    static NameRegistry<MenuFactory> r(QStringLiteral("Menu class"));
    return r;
}
} // namespace

bool registerMenu(const QString &className, MenuFactory factory, Registration how, std::source_location where)
{
    keepForPutBack(menuRegistry(), className);
    menuRegistry().add(className, std::move(factory), how, registrationPlace(where));
    return true;
}

bool isMenuRegistered(const QString &className)
{
    return menuRegistry().contains(className);
}

Menu *createMenu(const QString &className)
{
    const MenuFactory *f = menuRegistry().find(className);
    if (!f)
        throw RuntimeError(QStringLiteral("Menu class not found: %1").arg(className));
    return (*f)();
}

} // namespace vq::ui
