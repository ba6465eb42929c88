#include "TreeView.h"

#include "CommandGate.h"
#include "StockPictures.h"
#include "Window.h"
#include "runtime/core/Text.h"

#include <QHeaderView>
#include <QTreeWidgetItemIterator>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vq::ui {

namespace {
enum Role { HandleRole = Qt::UserRole + 1, DataRole, PictureRole, SelectedPictureRole, PopulatedRole };

// An item keeps the tree's own values in members rather than in Qt's list of values per role:
// a level of thousands is made, read and dropped without growing that list five times each.
class Node final : public QTreeWidgetItem {
public:
    Node() : QTreeWidgetItem(UserType) {}

    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            switch (role) {
            case HandleRole: return qlonglong(handle);
            case DataRole: return value;
            case PictureRole: return picture;
            case SelectedPictureRole: return selectedPicture;
            case PopulatedRole: return populated;
            default: break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant &v) override
    {
        if (column != 0 || role < HandleRole || role > PopulatedRole) {
            QTreeWidgetItem::setData(column, role, v);
            return;
        }
        if (data(column, role) == v)
            return;
        switch (role) {
        case HandleRole: handle = long(v.toLongLong()); break;
        case DataRole: value = v; break;
        case PictureRole: picture = v.toInt(); break;
        case SelectedPictureRole: selectedPicture = v.toInt(); break;
        default: populated = v.toBool(); break;
        }
        emitDataChanged();
    }

    long handle = 0;
    QVariant value;
    int picture = 0;
    int selectedPicture = 0;
    bool populated = false;
};
}

// The tree inside one of its own events; what was asked for meanwhile runs once the outermost ends.
class TreeView::InEvent {
public:
    explicit InEvent(TreeView *tv) : m_tv(tv) { ++tv->m_eventDepth; }
    ~InEvent()
    {
        if (--m_tv->m_eventDepth > 0)
            return;
        while (!m_tv->m_afterEvent.isEmpty() && m_tv->m_eventDepth == 0)
            m_tv->m_afterEvent.takeFirst()();
    }
    InEvent(const InEvent &) = delete;
    InEvent &operator=(const InEvent &) = delete;

private:
    TreeView *m_tv;
};

TreeView::TreeView(QWidget *parent, const QString &name) : QTreeWidget(parent)
{
    setObjectName(name);
    setHeaderHidden(true);
    setColumnCount(1);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(true);
    for (const char *e : {"clicked", "doubleclicked", "rightclicked", "selectionchanging", "selectionchanged",
                          "itempopulate", "itemexpanded", "itemcollapsed", "key", "keyup", "getfocus", "losefocus"})
        declare(QString::fromLatin1(e));

    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *i) {
        const long h = handleOf(i);
        if (i->childCount() == 0 && !i->data(0, PopulatedRole).toBool()) {
            i->setData(0, PopulatedRole, true);
            trigger(QStringLiteral("itempopulate"), {qlonglong(h)});
            if (i->childCount() == 0)
                i->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        }
        trigger(QStringLiteral("itemexpanded"), {qlonglong(h)});
    });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *i) { trigger(QStringLiteral("itemcollapsed"), {qlonglong(handleOf(i))}); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *now, QTreeWidgetItem *before) {
        if (m_reverting)
            return;
        const long oldH = handleOf(before);
        const long newH = handleOf(now);
        if (oldH == newH)
            return;
        // The window's script may save and ask for the tree again: past it the items are reached by
        // handle, and the rebuild waits for the event's end (afterEvent).
        InEvent event(this);
        CommandScope command(windowOf(this), GatedCommand::TreeChange);
        const auto back = [this, oldH] {
            m_reverting = true;
            setCurrentItem(node(oldH));
            m_reverting = false;
        };
        try {
            const bool goes = command.accept()
                              && trigger(QStringLiteral("selectionchanging"), {qlonglong(oldH), qlonglong(newH)}).toInt() != 1
                              && command.ask();
            if (!goes) {
                back();
                return;
            }
            if (QTreeWidgetItem *left = node(oldH))
                showPicture(left, false);
            if (QTreeWidgetItem *chosen = node(newH))
                showPicture(chosen, true);
            m_current = newH;
            trigger(QStringLiteral("selectionchanged"), {qlonglong(oldH), qlonglong(newH)});
        } catch (const CommandStopped &) {
            m_current = oldH;
            back();
        }
    });
}

QString TreeView::hostWindowName() const
{
    Window *w = windowOf(this);
    return w ? w->className() : QString();
}

int TreeView::addPicture(const QString &name)
{
    m_pictures.append(pictureIcon(name));
    return int(m_pictures.size());
}

QTreeWidgetItem *TreeView::node(long handle) const
{
    return m_items.value(handle, nullptr);
}

long TreeView::handleOf(const QTreeWidgetItem *i) const
{
    // Every item but Qt's invisible root is the tree's own.
    return i && i->type() == QTreeWidgetItem::UserType ? static_cast<const Node *>(i)->handle : 0;
}

void TreeView::showPicture(QTreeWidgetItem *i, bool selected)
{
    const int index = i->data(0, selected ? SelectedPictureRole : PictureRole).toInt();
    i->setIcon(0, index >= 1 && index <= m_pictures.size() ? m_pictures[index - 1] : QIcon());
}

void TreeView::apply(QTreeWidgetItem *i, const TreeViewItem &item)
{
    i->setText(0, item.label);
    i->setData(0, DataRole, item.data);
    i->setData(0, PictureRole, item.pictureIndex);
    i->setData(0, SelectedPictureRole, item.selectedPictureIndex);
    if (i->font(0).bold() != item.bold) {
        QFont f = i->font(0);
        f.setBold(item.bold);
        i->setFont(0, f);
    }
    i->setChildIndicatorPolicy(item.children ? QTreeWidgetItem::ShowIndicator
                                             : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    showPicture(i, i == currentItem());
}

// A new item, not yet in the tree: nothing to compare with, it is not current, and each role is
// set once (a level of thousands pays for every extra look-up).
QTreeWidgetItem *TreeView::made(const TreeViewItem &item)
{
    auto *i = new Node;
    const long h = m_next++;
    i->handle = h;
    m_items.insert(h, i);
    i->setText(0, item.label);
    i->value = item.data;
    i->picture = item.pictureIndex;
    i->selectedPicture = item.selectedPictureIndex;
    if (item.bold) {
        QFont f = i->font(0);
        f.setBold(true);
        i->setFont(0, f);
    }
    // A new item's policy is already "none when childless".
    if (item.children)
        i->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (item.pictureIndex >= 1 && item.pictureIndex <= m_pictures.size())
        i->setIcon(0, m_pictures[item.pictureIndex - 1]);
    return i;
}

long TreeView::insertAt(long parent, int position, const TreeViewItem &item)
{
    QTreeWidgetItem *p = nullptr;
    if (parent != 0) {
        p = node(parent);
        if (!p)
            return -1;
    }
    const long h = m_next;
    QTreeWidgetItem *i = made(item);
    if (p) {
        p->insertChild(position < 0 ? p->childCount() : position, i);
        // Set once: every change of the parent's data repaints it.
        if (!p->data(0, PopulatedRole).toBool())
            p->setData(0, PopulatedRole, true);
    } else {
        insertTopLevelItem(position < 0 ? topLevelItemCount() : position, i);
    }
    if (item.expanded)
        i->setExpanded(true);
    return h;
}

long TreeView::insertItemLast(long parent, const TreeViewItem &item) { return insertAt(parent, -1, item); }

QVector<long> TreeView::insertItemsLast(long parent, const QVector<TreeViewItem> &items)
{
    QTreeWidgetItem *p = parent ? node(parent) : invisibleRootItem();
    if (!p)
        return {};
    QVector<long> handles;
    QList<QTreeWidgetItem *> fresh;
    handles.reserve(items.size());
    fresh.reserve(items.size());
    for (const TreeViewItem &item : items) {
        handles.append(m_next);
        fresh.append(made(item));
    }
    if (fresh.isEmpty())
        return handles;
    p->addChildren(fresh);
    if (parent && !p->data(0, PopulatedRole).toBool())
        p->setData(0, PopulatedRole, true);
    for (int k = 0; k < items.size(); ++k)
        if (items[k].expanded)
            fresh[k]->setExpanded(true);
    return handles;
}

// What a fresh item made of `item` would show, so that `i` can stand for it.
bool TreeView::keeps(const QTreeWidgetItem *i, const TreeViewItem &item) const
{
    if (i->type() != QTreeWidgetItem::UserType || i->childCount() > 0 || item.expanded)
        return false;
    // An item without children that was ever expanded is marked populated by the expand itself,
    // so the mark answers for the view's expanded state, which is dear to ask item by item.
    const auto *n = static_cast<const Node *>(i);
    if (n->populated || n->picture != item.pictureIndex || n->selectedPicture != item.selectedPictureIndex ||
        i->childIndicatorPolicy() != (item.children ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicatorWhenChildless))
        return false;
    // A refresh compares every item of a level: label and data are nearly always texts, compared
    // as such rather than through a copy of the label and QVariant's general comparison.
    const QVariant label = i->QTreeWidgetItem::data(0, Qt::DisplayRole);
    if (label.metaType().id() == QMetaType::QString ? *static_cast<const QString *>(label.constData()) != item.label
                                                    : label.toString() != item.label)
        return false;
    // Data of another type is other data, though QVariant may find "003" equal to 3.
    if (n->value.metaType() != item.data.metaType())
        return false;
    if (n->value.metaType().id() == QMetaType::QString
            ? *static_cast<const QString *>(n->value.constData()) != *static_cast<const QString *>(item.data.constData())
            : n->value != item.data)
        return false;
    // Most items have no font of their own; making one to ask it costs more than the rest.
    const QVariant font = i->QTreeWidgetItem::data(0, Qt::FontRole);
    return (font.isValid() && font.value<QFont>().bold()) == item.bold;
}

// While items change in bulk the view sizes no rows: Qt would measure every row between the top
// one and each one it marks for repainting, and the repaint only follows the change. The rows are
// laid out once afterwards, as after any insert.
class TreeView::RowsUnmeasured {
public:
    explicit RowsUnmeasured(TreeView *t) : m_tree(t), m_uniform(t->uniformRowHeights()) { t->setUniformRowHeights(true); }
    ~RowsUnmeasured()
    {
        if (m_uniform)
            return;
        m_tree->setUniformRowHeights(false);
        m_tree->scheduleDelayedItemsLayout();
    }
    RowsUnmeasured(const RowsUnmeasured &) = delete;
    RowsUnmeasured &operator=(const RowsUnmeasured &) = delete;

private:
    TreeView *m_tree;
    bool m_uniform;
};

QVector<long> TreeView::replaceChildren(long parent, const QVector<TreeViewItem> &items)
{
    QTreeWidgetItem *p = parent ? node(parent) : invisibleRootItem();
    if (!p)
        return {};
    const RowsUnmeasured unmeasured(this);
    for (QTreeWidgetItem *c = currentItem(); c; c = c->parent())
        if (c->parent() == p || (!c->parent() && !parent)) {
            clearCurrent();
            break;
        }
    // Old children are matched in order: an item takes an equal child among the next few after
    // the one the item before it took; a refresh finds a row or two gone or added.
    constexpr int Ahead = 32;
    const int old = p->childCount();
    QVector<QTreeWidgetItem *> kept(items.size(), nullptr);
    QVector<bool> stays(old, false);
    int keptCount = 0;
    for (int i = 0, from = 0; i < items.size() && from < old; ++i)
        for (int k = from; k < old && k < from + Ahead; ++k)
            if (keeps(p->child(k), items[i])) {
                kept[i] = p->child(k);
                stays[k] = true;
                from = k + 1;
                ++keptCount;
                break;
            }
    // Removing one child at a time costs a model change each: when most go, the level is built
    // again at once.
    const bool blocked = blockSignals(true);
    if (old - keptCount > 16 && old - keptCount > keptCount) {
        keptCount = 0;
        kept.fill(nullptr);
        stays.fill(false);
    }
    if (keptCount == 0) {
        const QList<QTreeWidgetItem *> gone = p->takeChildren();
        for (QTreeWidgetItem *c : gone)
            forget(c);
        qDeleteAll(gone);
    } else {
        for (int k = old - 1; k >= 0; --k)
            if (!stays[k]) {
                forget(p->child(k));
                delete p->takeChild(k);
            }
    }
    blockSignals(blocked);

    QVector<long> handles;
    handles.reserve(items.size());
    for (int i = 0; i < items.size();) {
        if (kept[i]) {
            handles.append(handleOf(kept[i]));
            ++i;
            continue;
        }
        const int first = i;
        QList<QTreeWidgetItem *> fresh;
        for (; i < items.size() && !kept[i]; ++i) {
            handles.append(m_next);
            fresh.append(made(items[i]));
        }
        p->insertChildren(first, fresh);
        for (int k = 0; k < fresh.size(); ++k)
            if (items[first + k].expanded)
                fresh[k]->setExpanded(true);
    }
    if (parent && !items.isEmpty() && !p->data(0, PopulatedRole).toBool())
        p->setData(0, PopulatedRole, true);
    return handles;
}

long TreeView::insertItemFirst(long parent, const TreeViewItem &item) { return insertAt(parent, 0, item); }

long TreeView::insertItemSort(long parent, const TreeViewItem &item)
{
    QTreeWidgetItem *p = parent ? node(parent) : invisibleRootItem();
    if (!p)
        return -1;
    int at = 0;
    while (at < p->childCount() && vq::text::compare(p->child(at)->text(0), item.label) <= 0)
        ++at;
    return insertAt(parent, at, item);
}

int TreeView::getItem(long handle, TreeViewItem &item) const
{
    QTreeWidgetItem *i = node(handle);
    if (!i)
        return -1;
    item.label = i->text(0);
    item.data = i->data(0, DataRole);
    item.pictureIndex = i->data(0, PictureRole).toInt();
    item.selectedPictureIndex = i->data(0, SelectedPictureRole).toInt();
    item.children = i->childCount() > 0 || i->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
    item.expanded = i->isExpanded();
    item.selected = i == currentItem();
    item.bold = i->font(0).bold();
    int level = 1;
    for (QTreeWidgetItem *p = i->parent(); p; p = p->parent())
        ++level;
    item.level = level;
    item.itemHandle = handle;
    return 1;
}

int TreeView::setItem(long handle, const TreeViewItem &item)
{
    QTreeWidgetItem *i = node(handle);
    if (!i)
        return -1;
    apply(i, item);
    i->setExpanded(item.expanded);
    return 1;
}

void TreeView::forget(QTreeWidgetItem *i)
{
    for (int c = 0; c < i->childCount(); ++c)
        forget(i->child(c));
    m_items.remove(handleOf(i));
}

int TreeView::deleteItem(long handle)
{
    QTreeWidgetItem *i = node(handle);
    if (!i)
        return -1;
    // The only top-level item holds every item: a refresh of a large tree forgets them at once.
    if (!i->parent() && topLevelItemCount() == 1)
        m_items.clear();
    else
        forget(i);
    if (!m_items.contains(m_current))
        m_current = 0;
    // No selection events about an item on its way out.
    const bool blocked = blockSignals(true);
    delete i;
    blockSignals(blocked);
    return 1;
}

long TreeView::findItem(TreeNavigation how, long handle) const
{
    QTreeWidgetItem *i = handle ? node(handle) : nullptr;
    switch (how) {
    case TreeNavigation::RootTreeItem:
        return handleOf(topLevelItem(0));
    case TreeNavigation::CurrentTreeItem:
        return handleOf(currentItem());
    case TreeNavigation::FirstVisibleTreeItem:
        return handleOf(QTreeWidget::itemAt(QPoint(1, 1)));
    default:
        break;
    }
    if (!i)
        return 0;
    switch (how) {
    case TreeNavigation::ParentTreeItem:
        return handleOf(i->parent());
    case TreeNavigation::ChildTreeItem:
        return i->childCount() ? handleOf(i->child(0)) : 0;
    case TreeNavigation::NextTreeItem: {
        QTreeWidgetItem *p = i->parent() ? i->parent() : invisibleRootItem();
        const int at = p->indexOfChild(i);
        return at + 1 < p->childCount() ? handleOf(p->child(at + 1)) : 0;
    }
    case TreeNavigation::PreviousTreeItem: {
        QTreeWidgetItem *p = i->parent() ? i->parent() : invisibleRootItem();
        const int at = p->indexOfChild(i);
        return at > 0 ? handleOf(p->child(at - 1)) : 0;
    }
    case TreeNavigation::NextVisibleTreeItem:
        return handleOf(itemBelow(i));
    case TreeNavigation::PreviousVisibleTreeItem:
        return handleOf(itemAbove(i));
    default:
        return 0;
    }
}

void TreeView::afterEvent(std::function<void()> work)
{
    if (m_eventDepth > 0)
        m_afterEvent.append(std::move(work));
    else
        work();
}

long TreeView::findItemByData(const QVariant &data) const
{
    for (QTreeWidgetItemIterator it(const_cast<TreeView *>(this)); *it; ++it)
        if ((*it)->data(0, DataRole) == data)
            return handleOf(*it);
    return 0;
}

int TreeView::selectItem(long handle)
{
    QTreeWidgetItem *i = node(handle);
    if (!i)
        return -1;
    setCurrentItem(i);
    // The change's script may have saved and built the tree again: the item is found again by handle.
    i = node(handle);
    if (!i)
        return -1;
    scrollToItem(i);
    return currentItem() == i ? 1 : -1;
}

void TreeView::clearCurrent()
{
    QTreeWidgetItem *before = currentItem();
    if (!before && !selectionModel()->hasSelection())
        return;
    const RowsUnmeasured unmeasured(this);
    const bool blocked = blockSignals(true);
    selectionModel()->clear();
    blockSignals(blocked);
    if (before)
        showPicture(before, false);
    m_current = 0;
}

int TreeView::expandItem(long handle)
{
    QTreeWidgetItem *i = node(handle);
    if (!i)
        return -1;
    i->setExpanded(true);
    return 1;
}

int TreeView::collapseItem(long handle)
{
    QTreeWidgetItem *i = node(handle);
    if (!i)
        return -1;
    i->setExpanded(false);
    return 1;
}

int TreeView::expandAll(long handle)
{
    QTreeWidgetItem *i = node(handle);
    if (!i)
        return -1;
    expandBelow(i);
    return 1;
}

void TreeView::expandBelow(QTreeWidgetItem *i)
{
    // A leaf that says it has no children has nothing to expand and nothing to populate: Qt would
    // still signal it expanded, and a tree of a thousand leaves paid for each.
    if (i->childCount() == 0 && i->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator)
        return;
    i->setExpanded(true);
    // Populating may add or drop children: counted again each time round.
    for (int c = 0; c < i->childCount(); ++c)
        expandBelow(i->child(c));
}

int TreeView::collapseAll(long handle)
{
    QTreeWidgetItem *i = node(handle);
    if (!i)
        return -1;
    for (int c = 0; c < i->childCount(); ++c)
        collapseAll(handleOf(i->child(c)));
    i->setExpanded(false);
    return 1;
}

void TreeView::setRedraw(bool on)
{
    setUpdatesEnabled(on);
}

int TreeView::childCount(long handle) const
{
    QTreeWidgetItem *i = handle ? node(handle) : invisibleRootItem();
    return i ? i->childCount() : -1;
}

long TreeView::itemAt(QPoint pos) const
{
    return handleOf(QTreeWidget::itemAt(pos));
}

void TreeView::mousePressEvent(QMouseEvent *e)
{
    InEvent event(this);
    CommandScope command(windowOf(this), GatedCommand::TreeChange);
    const long h = handleOf(QTreeWidget::itemAt(e->position().toPoint()));
    try {
        if (e->button() == Qt::RightButton) {
            trigger(QStringLiteral("rightclicked"), {qlonglong(h)});
            return;
        }
        if (e->button() == Qt::LeftButton && h)
            trigger(QStringLiteral("clicked"), {qlonglong(h)});
        QTreeWidget::mousePressEvent(e);
    } catch (const CommandStopped &) {
    }
}

void TreeView::mouseDoubleClickEvent(QMouseEvent *e)
{
    const long h = handleOf(QTreeWidget::itemAt(e->position().toPoint()));
    trigger(QStringLiteral("doubleclicked"), {qlonglong(h)});
    QTreeWidget::mouseDoubleClickEvent(e);
}

void TreeView::focusInEvent(QFocusEvent *e)
{
    // Qt makes the first item current when the tree takes the focus without one; taking the focus
    // chooses nothing: only a click, a key or a script's selection does.
    const bool none = !currentItem();
    const bool reverting = m_reverting;
    m_reverting = true;
    QTreeWidget::focusInEvent(e);
    if (none && currentItem())
        clearCurrent();
    m_reverting = reverting;
}

void TreeView::keyPressEvent(QKeyEvent *e)
{
    InEvent event(this);
    CommandScope command(windowOf(this), GatedCommand::TreeChange);
    try {
        trigger(QStringLiteral("key"), {e->key(), int(e->modifiers())});
        QTreeWidget::keyPressEvent(e);
    } catch (const CommandStopped &) {
    }
}

void TreeView::keyReleaseEvent(QKeyEvent *e)
{
    QTreeWidget::keyReleaseEvent(e);
    trigger(QStringLiteral("keyup"), {e->key(), int(e->modifiers())});
}

} // namespace vq::ui
