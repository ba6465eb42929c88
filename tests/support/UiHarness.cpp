#include "UiHarness.h"

#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Units.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiSubWindow>
#include <QWindow>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>
#include <QToolBar>
#include <QScrollBar>
#include <QToolButton>

// Qt's own hook that lets a key press reach the shortcut map before the widget, as real input does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text, bool autorep, ushort count);

namespace vq::test {

namespace {

// One key pressed and released on `w`, as the keyboard would deliver it (shortcuts first).
void sendKey(QWidget *w, int k, Qt::KeyboardModifiers mods, const QString &text)
{
    QPointer<QWidget> target(w);
    // The modifiers are let go afterwards, as a person's fingers do: Qt's hook keeps the modifiers
    // of the last key it saw as the application's, and a Ctrl left held would turn the next
    // test's click into a Ctrl+click.
    auto letGo = [&] {
        QWidget *to = target ? target.data() : QApplication::activeWindow();
        if (to && mods != Qt::NoModifier)
            qt_sendShortcutOverrideEvent(to, 0, Qt::Key_unknown, Qt::NoModifier, QString(), false, 1);
    };
    if (qt_sendShortcutOverrideEvent(w, 0, k, mods, text, false, 1)) {
        letGo();
        return;
    }
    if (!target)
        return letGo();
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(target, &release);
    }
    letGo();
}

void sendText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        int k = Qt::Key_unknown;
        if (c.unicode() < 0x80)
            k = c.toUpper().unicode();
        Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        sendKey(w, k, mods, QString(c));
    }
}

void mouseClick(QWidget *w, QPoint pos)
{
    QPointer<QWidget> target(w);
    const QPointF local(pos);
    const QPointF global(w->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    if (!target)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

int keyOf(const QKeyCombination &c) { return int(c.key()); }

} // namespace

void processEvents(int milliseconds)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    if (milliseconds > 0) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < milliseconds)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QApplication::processEvents();
}

QWidget *control(const QWidget *root, const QString &name)
{
    if (!root) {
        ADD_FAILURE() << "no window to look for " << name.toStdString();
        return nullptr;
    }
    QWidget *w = root->findChild<QWidget *>(name);
    if (!w)
        ADD_FAILURE() << "window " << root->objectName().toStdString() << " has no control " << name.toStdString();
    return w;
}

namespace {

bool operable(const QWidget *w, const QString &name)
{
    if (!w)
        return false;
    if (!w->isVisibleTo(w->window()) || !w->isEnabled()) {
        ADD_FAILURE() << "control " << name.toStdString() << " is " << (w->isEnabled() ? "hidden" : "disabled");
        return false;
    }
    return true;
}

} // namespace

bool type(const QWidget *root, const QString &name, const QString &text)
{
    QWidget *w = control(root, name);
    if (!operable(w, name))
        return false;
    if (QApplication::activeWindow() != w->window())
        QApplication::setActiveWindow(w->window());
    w->setFocus(Qt::OtherFocusReason);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    else if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
        c->lineEdit()->selectAll();
    else if (auto *d = qobject_cast<QDateTimeEdit *>(w))
        d->selectAll();
    sendText(w, text);
    return true;
}

void typeKeys(const QString &text)
{
    if (QWidget *focus = QApplication::focusWidget())
        sendText(focus, text);
    processEvents();
}

void key(const QWidget *root, const QString &name, int k, Qt::KeyboardModifiers mods)
{
    QWidget *w = name.isEmpty() ? QApplication::focusWidget() : control(root, name);
    if (!w)
        w = const_cast<QWidget *>(root);
    if (!w)
        return;
    // The operator presses keys in the control that has the focus.
    if (!name.isEmpty() && !w->hasFocus())
        w->setFocus(Qt::OtherFocusReason);
    QString t;
    if (k >= Qt::Key_Space && k < Qt::Key_Escape)
        t = QChar(k);
    else if (k == Qt::Key_Return || k == Qt::Key_Enter)
        t = QStringLiteral("\r");
    sendKey(w, k, mods, t);
}

void shortcut(QWidget *window, const QKeySequence &keys)
{
    QWidget *top = window->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != top)
        target = top;
    for (int i = 0; i < keys.count(); ++i)
        sendKey(target, keyOf(keys[i]), keys[i].keyboardModifiers(), QString());
}

bool click(const QWidget *root, const QString &name)
{
    auto *b = control<QAbstractButton>(root, name);
    if (!operable(b, name))
        return false;
    // Check boxes and radio buttons answer a click on their mark or text, not on the empty rest.
    const bool marked = qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b);
    mouseClick(b, marked ? QPoint(qMin(8, b->width() / 2), b->height() / 2) : b->rect().center());
    return true;
}

bool clickOnScreen(const QWidget *root, const QString &name)
{
    auto *b = control<QAbstractButton>(root, name);
    if (!operable(b, name))
        return false;
    const bool marked = qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b);
    const QPoint local = marked ? QPoint(qMin(8, b->width() / 2), b->height() / 2) : b->rect().center();
    QWidget *top = b->window();
    const QPoint inTop = b->mapTo(top, local);
    QWidget *hit = top->childAt(inTop);
    if (hit != b && !(hit && b->isAncestorOf(hit))) {
        ADD_FAILURE() << "control " << name.toStdString() << " lies under "
                      << (hit ? (hit->objectName().isEmpty() ? hit->metaObject()->className() : hit->objectName().toStdString().c_str())
                              : "nothing");
        if (hit)
            mouseClick(hit, hit->mapFrom(top, inTop));
        return false;
    }
    mouseClick(hit, hit->mapFrom(top, inTop));
    return true;
}

namespace {

vq::ui::Menu *shownMenu(vq::ui::Window *w)
{
    if (!w)
        return nullptr;
    if (w->isSheet())
        return w->menu();
    return w->menu();
}

} // namespace

bool chooseMenu(vq::ui::Window *w, const QString &itemName)
{
    vq::ui::Menu *m = shownMenu(w);
    if (!m) {
        ADD_FAILURE() << "window " << (w ? w->className().toStdString() : "(none)") << " has no menu";
        return false;
    }
    if (w->isSheet() && w->frame()->shownMenu() != m) {
        ADD_FAILURE() << "the menu of " << w->className().toStdString() << " is not on the frame's bar";
        return false;
    }
    vq::ui::MenuItem *item = m->find(itemName);
    if (!item) {
        ADD_FAILURE() << "menu " << m->className().toStdString() << " has no item " << itemName.toStdString();
        return false;
    }
    for (vq::ui::MenuItem *i = item; i && i != m; i = i->parentItem())
        if (!i->visible() || !i->isEffectivelyEnabled()) {
            ADD_FAILURE() << "menu item " << i->name().toStdString() << " is "
                          << (i->visible() ? "disabled" : "hidden");
            return false;
        }
    item->action()->trigger();
    return true;
}

bool clickToolbar(vq::ui::Frame *frame, const QString &itemName)
{
    QToolBar *bar = frame->toolBar();
    for (QAction *a : bar->actions())
        if (a->objectName() == itemName) {
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
            if (!a->isVisible() || !button) {
                ADD_FAILURE() << "toolbar button " << itemName.toStdString() << " is hidden";
                return false;
            }
            if (!a->isEnabled()) {
                ADD_FAILURE() << "toolbar button " << itemName.toStdString() << " is disabled";
                return false;
            }
            mouseClick(button, button->rect().center());
            return true;
        }
    ADD_FAILURE() << "no toolbar button " << itemName.toStdString();
    return false;
}

QString text(const QWidget *root, const QString &name)
{
    QWidget *w = control(root, name);
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *d = qobject_cast<QDateTimeEdit *>(w))
        return d->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->toPlainText();
    return w ? w->windowTitle() : QString();
}

namespace {

const vq::dw::DwObject *cellObject(vq::ui::DwControl *dw, int row, const QString &column)
{
    if (!dw)
        return nullptr;
    const vq::dw::DwObject *o = dw->dataStore()->layout().findObject(column);
    if (!o || row < 1 || row > dw->rowCount()) {
        ADD_FAILURE() << dw->objectName().toStdString() << " has no cell " << column.toStdString() << " on row " << row;
        return nullptr;
    }
    return o;
}

} // namespace

namespace {

// A mouse click on the cell: at its centre, or a few pixels in from its left edge (where a check box is).
// Where the cell lies in the control's viewport, once its row is scrolled into view.
QPoint cellPoint(vq::ui::DwControl *dw, const vq::dw::DwObject &o, int row, bool leftEdge)
{
    dw->scrollToRow(row);
    processEvents();
    // In print preview too: the cell on its page, at the preview's zoom.
    const QRect cell = dw->cellRect(row, o.name());
    return leftEdge ? QPoint(cell.left() + 6, cell.center().y()) : cell.center();
}

bool clickCell(const QWidget *root, const QString &dwName, int row, const QString &column, bool leftEdge)
{
    auto *dw = control<vq::ui::DwControl>(root, dwName);
    const vq::dw::DwObject *o = cellObject(dw, row, column);
    if (!o || !operable(dw, dwName))
        return false;
    if (QApplication::activeWindow() != dw->window())
        QApplication::setActiveWindow(dw->window());
    const QPoint at = cellPoint(dw, *o, row, leftEdge);
    mouseClick(dw->viewport(), at);
    processEvents();
    if (dw->getRow() != row) {
        ADD_FAILURE() << "clicking " << column.toStdString() << " on row " << row << " left row " << dw->getRow();
        return false;
    }
    return true;
}

} // namespace

bool clickRow(const QWidget *root, const QString &dwName, int row, const QString &column)
{
    return clickCell(root, dwName, row, column, false);
}

bool doubleClickCell(const QWidget *root, const QString &dwName, int row, const QString &column)
{
    if (!clickRow(root, dwName, row, column))
        return false;
    auto *dw = control<vq::ui::DwControl>(root, dwName);
    const QPoint at = cellPoint(dw, *cellObject(dw, row, column), row, false);
    // The second click lands on whatever the first one opened there: the cell's editor, or the rows.
    QWidget *target = dw->viewport()->childAt(at);
    if (!target)
        target = dw->viewport();
    const QPointF local(target->mapFrom(dw->viewport(), at));
    const QPointF global(target->mapToGlobal(local));
    QPointer<QWidget> alive(target);
    QMouseEvent press(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (alive) {
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(alive, &release);
    }
    processEvents();
    return true;
}

bool focusCell(const QWidget *root, const QString &dwName, int row, const QString &column)
{
    if (!clickRow(root, dwName, row, column))
        return false;
    auto *dw = control<vq::ui::DwControl>(root, dwName);
    if (dw->getColumnName().compare(column, Qt::CaseInsensitive) != 0) {
        ADD_FAILURE() << "clicking " << column.toStdString() << " on row " << row << " left row " << dw->getRow()
                      << ", column " << dw->getColumnName().toStdString();
        return false;
    }
    return true;
}

bool clickCheckBox(const QWidget *root, const QString &dwName, int row, const QString &column)
{
    auto *dw = control<vq::ui::DwControl>(root, dwName);
    auto *open = qobject_cast<QCheckBox *>(dw ? dw->editor() : nullptr);
    if (open && dw->getRow() == row && dw->getColumnName().compare(column, Qt::CaseInsensitive) == 0) {
        mouseClick(open, QPoint(6, open->height() / 2));
        processEvents();
        return true;
    }
    // One click on the box, at the left of the cell, ticks it while the cell becomes current.
    if (!clickCell(root, dwName, row, column, true))
        return false;
    if (!qobject_cast<QCheckBox *>(dw->editor()) || dw->getColumnName().compare(column, Qt::CaseInsensitive) != 0) {
        ADD_FAILURE() << column.toStdString() << " on row " << row << " is no check box";
        return false;
    }
    processEvents();
    return true;
}

void setField(vq::ui::DwControl *dw, const QString &column, const QString &text)
{
    dw->setFocus();
    dw->setRow(1);
    dw->setColumn(column);
    dw->setText(text);
    dw->acceptText();
}

bool enterInCell(const QWidget *root, const QString &dwName, int row, const QString &column, const QString &text)
{
    if (!typeInCell(root, dwName, row, column, text))
        return false;
    key(root, QString(), Qt::Key_Tab);
    processEvents();
    return true;
}

bool chooseInCell(const QWidget *root, const QString &dwName, int row, const QString &column, const QString &entry)
{
    if (!focusCell(root, dwName, row, column))
        return false;
    auto *dw = control<vq::ui::DwControl>(root, dwName);
    auto *combo = qobject_cast<QComboBox *>(dw->editor());
    if (!combo || !combo->isVisible()) {
        ADD_FAILURE() << column.toStdString() << " on row " << row << " shows no drop-down";
        return false;
    }
    QPointer<QComboBox> box(combo);
    mouseClick(combo, combo->rect().center());
    processEvents();
    QAbstractItemView *view = box ? box->view() : nullptr;
    if (!view || !view->isVisible()) {
        ADD_FAILURE() << "the list of " << column.toStdString() << " did not open";
        return false;
    }
    QAbstractItemModel *model = view->model();
    const int shownColumn = box->modelColumn();
    QStringList shown;
    QModelIndex at;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex i = model->index(r, shownColumn);
        shown << i.data().toString();
        if (!at.isValid() && i.data().toString() == entry)
            at = i;
    }
    if (!at.isValid()) {
        ADD_FAILURE() << "the list of " << column.toStdString() << " lacks " << entry.toStdString() << "; it shows: "
                      << shown.join(QLatin1Char('|')).toStdString();
        if (box)
            box->hidePopup();
        return false;
    }
    view->scrollTo(at);
    QPointer<QAbstractItemView> list(view);
    // A list takes no click in the moment it opens (the release of the click that opened it).
    processEvents(QApplication::doubleClickInterval() + 100);
    if (!list || !list->isVisible()) {
        ADD_FAILURE() << "the list of " << column.toStdString() << " closed before a choice";
        return false;
    }
    QWidget *vp = view->viewport();
    // On the part of the entry the list shows: a list narrower than its columns shows their left.
    const QPoint p = view->visualRect(at).intersected(vp->rect()).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    mouseClick(vp, p);
    processEvents();
    // The choice taken, the cell's editor may give way to a new one, its list with it.
    if (list && list->isVisible()) {
        ADD_FAILURE() << "the list of " << column.toStdString() << " stayed open";
        if (box)
            box->hidePopup();
        return false;
    }
    return true;
}

bool typeInCell(const QWidget *root, const QString &dwName, int row, const QString &column, const QString &text)
{
    if (!focusCell(root, dwName, row, column))
        return false;
    auto *dw = control<vq::ui::DwControl>(root, dwName);
    QWidget *editor = dw->editor();
    if (!editor) {
        ADD_FAILURE() << column.toStdString() << " on row " << row << " opens no editor";
        return false;
    }
    return type(dw, editor->objectName(), text);
}

QString cellText(const QWidget *root, const QString &dwName, int row, const QString &column)
{
    auto *dw = control<vq::ui::DwControl>(root, dwName);
    const vq::dw::DwObject *o = cellObject(dw, row, column);
    if (!o)
        return QString();
    QWidget *editor = dw->editor();
    if (editor && dw->getRow() == row && dw->getColumnName().compare(column, Qt::CaseInsensitive) == 0)
        return text(dw, editor->objectName());
    return dw->painter().displayText(*o, row);
}

QString shownDown(const QWidget *root, const QString &dwName, const QString &column)
{
    auto *dw = control<vq::ui::DwControl>(root, dwName);
    if (!dw)
        return QString();
    QStringList out;
    for (int row = 1; row <= dw->rowCount(); ++row) {
        const vq::dw::DwObject *o = cellObject(dw, row, column);
        if (!o)
            return QString();
        out << (dw->painter().repeatsAbove(*o, row, dw->firstVisibleRow()) ? QStringLiteral("-") : dw->painter().displayText(*o, row).trimmed());
    }
    return out.join(u'|');
}

bool waitFor(const std::function<bool()> &done, int guardMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > guardMs) {
            ADD_FAILURE() << "still waiting after " << guardMs << " ms";
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

vq::ui::Window *open(const QString &className, const QVariant &parm, vq::ui::Window *parent)
{
    vq::ui::Window *w = vq::ui::openWindow(className, parm, parent);
    processEvents();
    return w;
}

QString grabTo(QWidget *w, const QString &path)
{
    if (!w)
        return {};
    w->show();
    processEvents();
    if (!w->grab().save(path, "PNG")) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return {};
    }
    return path;
}

void closeByFrame(vq::ui::Window *w)
{
    ASSERT_TRUE(w);
    if (QMdiSubWindow *sub = w->subWindow())
        sub->close();
    else if (QWindow *native = w->windowHandle())
        native->close();
    else
        w->close();
    processEvents();
}

void closeAllWindows()
{
    for (int round = 0; round < 3; ++round) {
        bool any = false;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // Sheets and other inner windows first, so each gets its close event before its frame goes.
            QList<vq::ui::Window *> windows = top->findChildren<vq::ui::Window *>();
            if (auto *w = qobject_cast<vq::ui::Window *>(top))
                windows.append(w);
            for (vq::ui::Window *w : windows) {
                QPointer<vq::ui::Window> p(w);
                if (p && p->isOpen()) {
                    p->forceClose();
                    any = true;
                }
            }
        }
        processEvents();
        if (!any)
            break;
    }
}

void UiTest::TearDown()
{
    closeAllWindows();
}

void UiDbTest::TearDown()
{
    closeAllWindows();
    DbTest::TearDown();
}

} // namespace vq::test
