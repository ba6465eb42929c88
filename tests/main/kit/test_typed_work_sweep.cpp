// Typed work over every window the main menu reaches, found by walking the menu at run time: each
// group of the frame's menu is a few tests (its windows shared out among them by class), its windows
// opened as an operator holding every right of their modules (the rights table's functions of each
// item's module), with the sheets a page of choices opens, the dialog a window's 增加记录 opens and
// each window (a sheet, an entry dialog) a window's own button opens, over a small stored world (a
// room paying a fee from a customer's account and leased to another customer, a receipt, a warehouse,
// a part, an unapproved document of each stock type and of each materials kind with a line, a works
// plan with an expenditure, an asset card, a renovation application, a guard) and each tree on its
// first item below the root. A grid the record shows without lines gets one from the window's own
// line button (新增, 增加, 插入 …, found by trying them). Every typable control of every page is
// typed into (a number where it takes no text; and, apart, a box of it ticked or another entry of a
// drop-down chosen) over a new record and
// over a stored one, and each command of the gate's kinds is fired with the text still in the field:
// either the question comes once (Cancel keeps the typing and the window, Yes stores it or shows the
// save's refusal and stays, No drops it) or the typing is kept (no box, the text still there, a save
// straight afterwards stores it). With a refused text left in another field the command stops with
// no question. What a window stores nothing of (a plain edit field or check box outside a layout, a
// layout without an update table) is never asked about, unless the window holds it for its own save;
// closed over by the frame or Esc, it shows no box but the close's own question (a search or a check
// its field runs when left is not run by the close).
// A new record nobody typed into (the one the window opens on, the one its 增加记录 makes) saved
// through each save the window has (数据存盘, its key, its own save button, leaving it for another
// tree item or row) stores no row in any table the window's forms update and says no 保存成功.
// A window reached that takes typing nowhere fails unless it carries its opt-out line. F1 on each
// window reached shows its help from the shipped work folder, the entry it asks for there. The output
// lists what was typed into and what was skipped, with why; set VQ_SWEEP_TRACE to follow the walk
// command by command. Every statement the walk makes the program run is read through the backend's
// trace: a write a tie holds runs in a retried save or with the ties off.
#include "rentlib/RefDataFixture.h"
#include "main/kit/StoredWorld.h"
#include "main/kit/TypingReach.h"
#include "main/kit/WindowReach.h"
#include "main/ties/TieWrites.h"

#include "main/kit/save_question.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/CommandGate.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwEdit.h"
#include "runtime/ui/DwEditStyle.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/TreeView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <algorithm>
#include <iostream>
#include <utility>

using namespace vq;
using namespace vq::test;

namespace {

// ---- Known failures: "window control command: finding" as the walk writes it. A mend turns a row
// into an unexpected pass, which fails the test until the row is removed. All are of windows that a
// window's own button opens, first reached that way.
const QStringList kKnownFailures = {
};

// Each group is walked in this many entries, each checking its share of the group's windows.
constexpr int kSweepParts = 5;

// The reason a window's own button gives for being the drop the operator asks for ("按钮 cb_4"); empty: none.
QString buttonOptOut(ui::Window *w, const QString &command)
{
    auto *b = w->findChild<ui::CommandButton *>(command.mid(3));
    return b ? b->property(kTypedWorkOptOut).toString() : QString();
}

enum class Reply { Cancel, Yes, No };

struct Box {
    QString text;
    ui::Buttons buttons;
};

bool isQuestion(ui::Buttons b)
{
    return b == ui::Buttons::YesNo || b == ui::Buttons::YesNoCancel || b == ui::Buttons::OKCancel;
}

// A picker answered with its first choices: each drop-down it leaves empty (a project, a warehouse)
// given its first entry, its first listed row chosen, then taken by its default button or its 确定,
// else by a double-click on that row; false when it offers nothing to choose.
bool pickFirst(ui::Window *picker)
{
    QPointer<ui::Window> guard(picker);
    ui::DwControl *list = nullptr;
    bool chosen = false;
    for (ui::DwControl *dw : picker->findChildren<ui::DwControl *>()) {
        if (ui::windowOf(dw) != picker || !dw->isVisible() || dw->rowCount() == 0)
            continue;
        // A form that stores rows is an entry dialog, not a list to choose from.
        if (set(updateTable(dw)))
            return false;
        for (const QString &c : choiceColumns(dw))
            if (guard && dw->getItemString(1, c).trimmed().isEmpty() && !set(prop(dw, c, "checkbox.on")))
                chosen = !chooseOther(dw, 1, c).isEmpty() || chosen;
        if (!list)
            list = dw;
    }
    for (ui::DropDownListBox *l : picker->findChildren<ui::DropDownListBox *>())
        if (guard && ui::windowOf(l) == picker && l->isVisible() && l->count() > 0) {
            chosen = true;
            if (l->isEnabled() && l->currentIndex() < 0) {
                l->setCurrentIndex(0);
                Q_EMIT l->activated(0);
                processEvents();
            }
        }
    if (!guard || (!list && !chosen))
        return false;
    if (list) {
        list->setRow(1);
        processEvents();
    }
    for (ui::CommandButton *b : picker->findChildren<ui::CommandButton *>())
        if (ui::windowOf(b) == picker && b->isVisible() && b->isEnabled() && (b->isDefaultButton() || b->text().startsWith(u"确定"))) {
            b->click();
            return true;
        }
    if (!list)
        return false;
    const QStringList columns = list->describe(QStringLiteral("datawindow.objects")).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    for (const QString &o : columns)
        if (list->describe(o + QStringLiteral(".type")) == QLatin1String("column"))
            return doubleClickCell(picker, list->objectName(), 1, o);
    return false;
}

// Every box answered by the round's reply (questions) or OK (what a window tells); a response window
// the menu item opens runs the walk's script, one a command opens is closed unchanged and noted.
class Sweeper : public Responder {
public:
    Reply reply = Reply::Cancel;
    QVector<Box> boxes;
    std::function<void(ui::Window *)> inside;
    QStringList dialogs;
    // A window's own button runs: the picker it opens has its first row chosen.
    bool follow = false;
    QStringList followed;
    // The next questions answered Yes whatever the round's reply (the program's own before it ends).
    int yesFirst = 0;

    // What a button tried may open besides, dismissed.
    ui::MenuItem *popupMenu(ui::MenuItem *menu, QPoint) override
    {
        dialogs << QStringLiteral("popup ") + (menu ? menu->name() : QString());
        return nullptr;
    }
    int fileOpen(ui::FileRequest &) override { return dismissed(QStringLiteral("file")); }
    int fileSave(ui::FileRequest &) override { return dismissed(QStringLiteral("file")); }
    int printerSetup(QPrinter &) override { return dismissed(QStringLiteral("printer")); }
    int dismissed(const QString &kind)
    {
        dialogs << kind;
        return 0;
    }

    int messageBox(const QString &, const QString &text, ui::Icon, ui::Buttons buttons, int) override
    {
        boxes.append({text, buttons});
        if (qEnvironmentVariableIsSet("VQ_SWEEP_TRACE"))
            std::cerr << "  box " << text.toStdString() << std::endl;
        if (!isQuestion(buttons))
            return 1;
        // The program's own question before it ends is answered Yes: the round is about the sheets'.
        if (yesFirst > 0) {
            --yesFirst;
            return 1;
        }
        if (reply == Reply::Yes)
            return 1;
        if (reply == Reply::No || buttons != ui::Buttons::YesNoCancel)
            return 2;
        return 3;
    }
    void responseWindowOpened(ui::Window *w) override
    {
        QPointer<ui::Window> guard(w);
        if (inside)
            std::exchange(inside, {})(w);
        else if (follow && pickFirst(w))
            followed << w->className();
        else
            dialogs << w->className();
        if (guard && guard->isOpen())
            guard->forceClose();
    }
    int questions(qsizetype from) const
    {
        int n = 0;
        for (qsizetype i = from; i < boxes.size(); ++i)
            n += isQuestion(boxes[i].buttons);
        return n;
    }
    // Whether a question since `from` offered to save the typing: the gate's or the window's own check.
    // A question that does not (a delete's "真的要删除吗?") is the command's own confirmation.
    bool offeredSave(qsizetype from) const
    {
        for (qsizetype i = from; i < boxes.size(); ++i)
            if (isQuestion(boxes[i].buttons) && boxes[i].text.contains(u'存'))
                return true;
        return false;
    }
    // The questions' texts since `from`, as told() joins them.
    QString questionsTold(qsizetype from) const
    {
        QStringList out;
        for (qsizetype i = from; i < boxes.size(); ++i)
            if (isQuestion(boxes[i].buttons))
                out << boxes[i].text;
        return out.join(QLatin1Char('|'));
    }
    QString told(qsizetype from) const
    {
        QStringList out;
        for (qsizetype i = from; i < boxes.size(); ++i)
            out << boxes[i].text;
        return out.join(QLatin1Char('|'));
    }
};

// A command of the gate's kinds as the window offers it.
struct Command {
    QString name;
    std::function<void(ui::Window *, QWidget *typedIn)> fire;
    bool closes = false;
    // One of the window's own buttons: a command of the gate's kinds only where a run over typing
    // drops it, closes the window or follows a picker (found by trying it); a picker it opens is followed.
    bool ownButton = false;
};

bool closingText(const QString &text)
{
    return text.contains(QStringLiteral("退出")) || text.contains(QStringLiteral("关闭")) || text.contains(QStringLiteral("返回"));
}

ui::MenuItem *offered(ui::Window *w, const char *item)
{
    ui::Menu *m = w->menu();
    ui::MenuItem *i = m ? m->find(QString::fromLatin1(item)) : nullptr;
    for (ui::MenuItem *p = i; p && p->parentItem(); p = p->parentItem())
        if (!p->visible() || !p->isEffectivelyEnabled())
            return nullptr;
    return i;
}

// Where the window's menu has no 增加记录: its own button that begins a new record.
ui::CommandButton *ownNewButton(ui::Window *w)
{
    for (ui::CommandButton *b : w->findChildren<ui::CommandButton *>())
        if (b->isVisible() && b->isEnabled() && (b->text().startsWith(u"增加") || b->text().startsWith(u"新增")))
            return b;
    return nullptr;
}

// Where a control shows no stored record: the window's own buttons that open one the way the
// operator does, through a picker (打开, 查询, a chooser of what is shown), or that make the rows
// to work on over a range it asks for (生成).
QList<ui::CommandButton *> openingButtons(ui::Window *w)
{
    QList<ui::CommandButton *> out;
    for (ui::CommandButton *b : w->findChildren<ui::CommandButton *>())
        if (ui::windowOf(b) == w && b->isVisible() && b->isEnabled()
            && (b->text().startsWith(u"打开") || b->text().startsWith(u"查询") || b->text().startsWith(u"生成")
                || b->text().contains(u"选择") || b->text().contains(u"范围")))
            out << b;
    return out;
}

// Edit mode by 修改数据 where the window offers it.
void editMode(ui::Window *w)
{
    if (ui::MenuItem *modify = offered(w, "m_operation_modify"); modify && !modify->checked()) {
        modify->action()->trigger();
        processEvents();
    }
}

bool addsRecords(ui::Window *w)
{
    return offered(w, "m_operation_add") || ownNewButton(w);
}

QList<Command> commandsOf(ui::Window *w, QWidget *typedIn)
{
    QList<Command> out;
    struct MenuCommand { const char *item; const char *name; QKeySequence keys; bool closes; };
    const MenuCommand menus[] = {
        {"m_operation_refrash", "数据刷新", QKeySequence(Qt::CTRL | Qt::Key_F), false},
        {"m_operation_add", "增加记录", QKeySequence(Qt::CTRL | Qt::Key_A), false},
        {"m_f", "关闭", QKeySequence(Qt::CTRL | Qt::Key_F4), true},
    };
    for (const MenuCommand &m : menus) {
        if (!offered(w, m.item))
            continue;
        out.append({QString::fromUtf8(m.name), [item = QString::fromLatin1(m.item)](ui::Window *on, QWidget *) {
                        if (ui::MenuItem *i = on->menu()->find(item))
                            i->action()->trigger();
                    },
                    m.closes});
        out.append({QString::fromUtf8(m.name) + QStringLiteral("键"), [keys = m.keys](ui::Window *on, QWidget *) { shortcut(on, keys); },
                    m.closes});
    }
    out.append({QStringLiteral("关闭框"), [](ui::Window *on, QWidget *) { closeByFrame(on); }, true});
    if (!w->isSheet())
        out.append({QStringLiteral("Esc"), [](ui::Window *, QWidget *) { key(nullptr, QString(), Qt::Key_Escape); }, true});
    // Its own buttons: those of a dialog that close it, and every other one to be tried.
    for (ui::CommandButton *b : w->findChildren<ui::CommandButton *>()) {
        if (ui::windowOf(b) != w || !b->isVisible() || !b->isEnabled() || b->objectName().isEmpty())
            continue;
        const bool closes = !w->isSheet() && closingText(b->text());
        // Pressed with the mouse, as the operator does: the press takes the focus from the field first.
        out.append({QStringLiteral("按钮 ") + b->objectName(),
                    [name = b->objectName()](ui::Window *on, QWidget *) {
                        auto *button = on->findChild<ui::CommandButton *>(name);
                        if (button && button->isVisibleTo(button->window()) && button->isEnabled())
                            click(on, name);
                    },
                    closes, !closes});
    }
    int page = 0;
    if (otherPage(typedIn, &page))
        out.append({QStringLiteral("换页"), [](ui::Window *, QWidget *c) {
                        int to = 0;
                        if (ui::Tab *tab = otherPage(c, &to))
                            tab->selectTab(to);
                    }});
    if (auto *dw = dynamic_cast<ui::DwControl *>(typedIn); dw && dw->rowCount() >= 2)
        out.append({QStringLiteral("换行"), [](ui::Window *, QWidget *c) {
                        auto *grid = static_cast<ui::DwControl *>(c);
                        const int other = grid->getRow() == 1 ? 2 : 1;
                        clickRow(grid->window(), grid->objectName(), other, grid->getColumnName());
                    }});
    for (ui::TreeView *tv : w->findChildren<ui::TreeView *>())
        if (tv->isVisible())
            out.append({QStringLiteral("换树项 ") + tv->objectName(), [name = tv->objectName()](ui::Window *on, QWidget *) {
                            auto *t = on->findChild<ui::TreeView *>(name);
                            const long current = t ? t->findItem(ui::TreeNavigation::CurrentTreeItem) : 0;
                            for (long h : {t ? t->findItem(ui::TreeNavigation::NextTreeItem, current) : 0,
                                           t ? t->findItem(ui::TreeNavigation::ChildTreeItem, current) : 0,
                                           t ? t->findItem(ui::TreeNavigation::PreviousTreeItem, current) : 0,
                                           t ? t->findItem(ui::TreeNavigation::ParentTreeItem, current) : 0})
                                if (h > 0) {
                                    t->selectItem(h);
                                    return;
                                }
                        }});
    return out;
}

class TypedWorkSweepDb : public RefDataDb, public testing::WithParamInterface<int> {
protected:
    Sweeper *sweeper = nullptr;
    ui::Frame *frame = nullptr;
    QStringList findings;
    QStringList skipped;
    QSet<QString> swept;
    QSet<QString> reached;
    QSet<QString> unreached;
    int serial = 0;
    // A sheet's typing whose command asked: where the program's exit is tried.
    struct ExitAt { QString item, cls, name, column; } exitAt;

    QString nextText() { return QStringLiteral("Q%1").arg(++serial, 3, 10, QLatin1Char('0')); }

    // Where a save stores the column: its update table and field; empty when the control updates no
    // table or the column no field of it.
    static QString storage(ui::DwControl *dw, const QString &column)
    {
        const QString table = updateTable(dw);
        QString field = prop(dw, column, "dbname");
        if (!set(table) || !set(field) || prop(dw, column, "update") == QLatin1String("no"))
            return QString();
        return table + QLatin1Char(' ') + field.section(QLatin1Char('.'), -1).remove(QLatin1Char('"'));
    }
    // How many rows there hold `text` (a whole number for `number`); -1 when the column is stored nowhere.
    int stored(const QString &where, const QString &text, bool number = false)
    {
        if (where.isEmpty())
            return -1;
        return reader()
            .selectValue(QStringLiteral("select count(*) from %1 where %2 = ?").arg(where.section(u' ', 0, 0), where.section(u' ', 1, 1)),
                         {number ? QVariant(text.toLongLong()) : QVariant(text)})
            .toInt();
    }

    // Opens the entry's window and runs `work` on it: a sheet or plain window once it shows, a
    // response window inside its modal loop. An entry "item|object" is the window a page of choices
    // opens when its object is clicked. Whatever is still open afterwards is closed unasked.
    int windowsOpened = 0;
    void withWindow(const QString &entry, const std::function<void(ui::Window *)> &work)
    {
        ++windowsOpened;
        // "window>menu item": the dialog the window's menu item opens.
        if (entry.contains(QLatin1Char('>'))) {
            const QString opener = entry.section(QLatin1Char('>'), 1, 1);
            withWindow(entry.section(QLatin1Char('>'), 0, 0), [&](ui::Window *w) {
                chooseFirstLeaf(w);
                ui::MenuItem *i = offered(w, opener.toLatin1().constData());
                if (!i)
                    return;
                sweeper->inside = work;
                i->action()->trigger();
                processEvents();
                sweeper->inside = {};
            });
            return;
        }
        // "window^button": the window (a sheet or a dialog) the window's own button opens.
        if (entry.contains(QLatin1Char('^'))) {
            const QString button = entry.section(QLatin1Char('^'), -1);
            withWindow(entry.section(QLatin1Char('^'), 0, -2), [&](ui::Window *w) {
                chooseFirstLeaf(w);
                editMode(w);
                auto *b = w->isOpen() ? w->findChild<ui::CommandButton *>(button) : nullptr;
                if (!b || !b->isVisible() || !b->isEnabled())
                    return;
                const QList<ui::Window *> before = frame->sheets();
                sweeper->inside = work;
                b->click();
                processEvents();
                const bool ranInside = !sweeper->inside;
                sweeper->inside = {};
                if (ranInside)
                    return;
                for (QPointer<ui::Window> sheet : frame->sheets())
                    if (sheet && !before.contains(sheet)) {
                        work(sheet);
                        if (sheet && sheet->isOpen())
                            sheet->forceClose();
                        processEvents();
                        break;
                    }
            });
            return;
        }
        const QString item = entry.section(QLatin1Char('|'), 0, 0);
        const QString choice = entry.section(QLatin1Char('|'), 1, 1);
        bool ran = false;
        sweeper->inside = [&](ui::Window *w) {
            if (!choice.isEmpty()) {
                for (ui::DwControl *dw : w->findChildren<ui::DwControl *>())
                    if (set(dw->describe(choice + QStringLiteral(".tag")))) {
                        clickInForm(dw, choice);
                        break;
                    }
                return;
            }
            ran = true;
            work(w);
        };
        sweeper->reply = Reply::No;
        if (!chooseMenu(frame, item))
            return;
        processEvents();
        processEvents();
        sweeper->inside = {};
        if (ran)
            return;
        QPointer<ui::Window> w = opened(frame);
        if (!w)
            return;
        work(w);
        if (w && w->isOpen())
            w->forceClose();
        processEvents();
    }

    // The objects of a page of choices that open a window when clicked: those carrying a tag.
    static QStringList choicesOf(ui::Window *w)
    {
        QStringList out;
        if (w->isSheet())
            return out;
        for (ui::DwControl *dw : w->findChildren<ui::DwControl *>())
            for (const QString &o : dw->describe(QStringLiteral("datawindow.objects")).split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
                const QString kind = dw->describe(o + QStringLiteral(".type"));
                bool number = false;
                dw->describe(o + QStringLiteral(".tag")).trimmed().toInt(&number);
                if ((kind == QLatin1String("bitmap") || kind == QLatin1String("text")) && number)
                    out << o;
            }
        return out;
    }

    // The window's own buttons that open another window, found by pressing each: a sheet, or a dialog
    // holding a form that stores rows (a picker is answered where it is used). Each window so opened is
    // walked once per entry, as a window of its own.
    QSet<QString> openedByButton;
    QStringList windowsOpenedBy(ui::Window *w)
    {
        QStringList out;
        QPointer<ui::Window> guard(w);
        chooseFirstLeaf(w);
        // In edit mode, as the operator who means to change what the button opens.
        editMode(w);
        QStringList names;
        for (ui::CommandButton *b : w->findChildren<ui::CommandButton *>())
            if (ui::windowOf(b) == w && !b->objectName().isEmpty() && !closingText(b->text()))
                names << b->objectName();
        for (const QString &name : std::as_const(names)) {
            auto *b = guard && guard->isOpen() ? guard->findChild<ui::CommandButton *>(name) : nullptr;
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            const QList<ui::Window *> before = frame->sheets();
            QString opened;
            sweeper->inside = [&](ui::Window *d) {
                for (ui::DwControl *dw : d->findChildren<ui::DwControl *>())
                    if (ui::windowOf(dw) == d && dw->isVisible() && set(updateTable(dw)))
                        opened = d->className();
            };
            sweeper->reply = Reply::No;
            b->click();
            processEvents();
            sweeper->inside = {};
            for (ui::Window *sheet : frame->sheets())
                if (sheet && !before.contains(sheet)) {
                    if (opened.isEmpty())
                        opened = sheet->className();
                    sheet->forceClose();
                    processEvents();
                }
            if (!opened.isEmpty() && (!guard || opened != guard->className()) && !openedByButton.contains(opened)) {
                openedByButton.insert(opened);
                out << name;
            }
        }
        return out;
    }

    void find(const QString &window, const QString &control, const QString &command, const QString &what)
    {
        findings << QStringLiteral("%1 %2 %3: %4").arg(window, control, command, what);
    }

    // The controls of the window to type into, by object name.
    static QStringList controlsOf(ui::Window *w)
    {
        QStringList out;
        for (ui::DwControl *dw : w->findChildren<ui::DwControl *>())
            if (!dw->objectName().isEmpty() && dw->dataStore() && !out.contains(dw->objectName()))
                out << dw->objectName();
        for (ui::SingleLineEdit *e : w->findChildren<ui::SingleLineEdit *>())
            if (!e->objectName().isEmpty() && !dynamic_cast<ui::DwControl *>(e->parentWidget()) && !out.contains(e->objectName()))
                out << e->objectName();
        for (ui::CheckBox *b : w->findChildren<ui::CheckBox *>())
            if (!b->objectName().isEmpty() && ui::windowOf(b) == w && !out.contains(b->objectName()))
                out << b->objectName();
        return out;
    }

    // A stored record opened by the window's own buttons that open one, their pickers answered,
    // until the control shows rows it did not show before.
    void openStored(ui::Window *w, ui::DwControl *dw)
    {
        const int before = dw->rowCount();
        for (QPointer<ui::CommandButton> b : openingButtons(w)) {
            if (!w->isOpen() || !b || (before == 0 && dw->rowCount() > 0))
                break;
            sweeper->follow = true;
            b->click();
            processEvents();
            sweeper->follow = false;
        }
    }

    // The control reached on a fresh window: its pages shown, edit mode on, a new record added for
    // `fresh`; answers the row typed over, 0 when there is none.
    // The window's 增加记录 (or its own 增加/新增 button) run over the control; false when it offers none.
    bool addRecord(ui::Window *w, ui::DwControl *dw)
    {
        dw->setFocus(Qt::OtherFocusReason);
        ui::MenuItem *add = offered(w, "m_operation_add");
        ui::CommandButton *button = add ? nullptr : ownNewButton(w);
        if (!add && !button)
            return false;
        // A picker the new record begins with (a warehouse to count) is answered with its first choices.
        sweeper->follow = true;
        if (add)
            add->action()->trigger();
        else
            button->click();
        processEvents();
        sweeper->follow = false;
        return true;
    }

    // The control's new row: its current one or its last; 0 when neither is new.
    static int newRow(ui::DwControl *dw)
    {
        for (int r : {dw->getRow(), dw->rowCount()})
            if (r >= 1 && r <= dw->rowCount()) {
                const dw::ItemStatus status = dw->getItemStatus(r, QString());
                if (status == dw::ItemStatus::New || status == dw::ItemStatus::NewModified)
                    return r;
            }
        return 0;
    }

    // Where the record shown holds no line in the control: the window's own buttons that add one
    // (新增, 增加, 增行, 插入, 添加 …), each on the control's page, tried in turn with the picker it
    // opens answered with its first choices, until the control gains a new row; answers that row.
    int addLine(ui::Window *w, ui::DwControl *dw)
    {
        static const char16_t *const kAdds[] = {u"新增", u"增加", u"增行", u"插入", u"添加"};
        QStringList names;
        for (ui::CommandButton *b : w->findChildren<ui::CommandButton *>())
            if (ui::windowOf(b) == w && !b->objectName().isEmpty() && !closingText(b->text())
                && std::any_of(std::begin(kAdds), std::end(kAdds), [&](const char16_t *a) { return b->text().trimmed().startsWith(QString::fromUtf16(a)); }))
                names << b->objectName();
        QPointer<ui::DwControl> grid(dw);
        QStringList tried;
        for (const QString &name : std::as_const(names)) {
            auto *b = w->isOpen() && grid ? w->findChild<ui::CommandButton *>(name) : nullptr;
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            tried << name + QLatin1Char(' ') + b->text().section(QLatin1Char('('), 0, 0).trimmed();
            const int before = grid->rowCount();
            sweeper->follow = true;
            b->click();
            processEvents();
            sweeper->follow = false;
            if (w->isOpen() && grid && grid->rowCount() > before)
                if (const int r = newRow(grid))
                    return r;
        }
        lineButtonsTried = tried.isEmpty() ? QString() : QStringLiteral(" (its line buttons %1 added none here)").arg(tried.join(QStringLiteral(", ")));
        return 0;
    }
    // What addLine last tried in vain, for the skipped list.
    QString lineButtonsTried;

    int reach(ui::Window *w, ui::DwControl *dw, bool fresh)
    {
        showPagesOf(dw);
        if (fresh) {
            if (!addRecord(w, dw) || !w->isOpen())
                return 0;
            if (const int r = newRow(dw))
                return r;
            return dw->rowCount() == 0 ? addLine(w, dw) : 0;
        }
        if (dw->rowCount() == 0 && offered(w, "m_operation_refrash")) {
            w->menu()->find(QStringLiteral("m_operation_refrash"))->action()->trigger();
            processEvents();
        }
        if (dw->rowCount() == 0)
            openStored(w, dw);
        if (!w->isOpen())
            return 0;
        editMode(w);
        // A stored record without lines here: a new line under it.
        if (dw->rowCount() == 0 && w->isOpen())
            return addLine(w, dw);
        return dw->rowCount() > 0 ? std::max(1, dw->getRow()) : 0;
    }

    // What was typed (or ticked, or chosen) and where a save stores it, with how many stored rows
    // held that value before.
    struct Typed {
        QString column;
        QString text;
        int row = 0;
        QString where;
        int base = 0;
        bool number = false;
        // A stored row's key as it was read ("field = ?" each, with its value): the record typed over.
        QStringList keyFields;
        QVariantList keyValues;
    };
    // The stored row's key fields and values, read before the typing; empty for a new row or a
    // control that updates no table.
    static void keyOf(ui::DwControl *dw, int row, Typed &t)
    {
        dw::DataStore *s = dw->dataStore();
        const dw::ItemStatus status = dw->getItemStatus(row, QString());
        if (t.where.isEmpty() || status == dw::ItemStatus::New || status == dw::ItemStatus::NewModified)
            return;
        for (int c = 1; c <= s->columnCount(); ++c) {
            const QString name = s->columnName(c);
            if (prop(dw, name, "key") != QLatin1String("yes"))
                continue;
            const QString field = prop(dw, name, "dbname").section(QLatin1Char('.'), -1).remove(QLatin1Char('"'));
            const QVariant v = s->getItem(row, c, dw::Buffer::Primary, true);
            if (!set(field) || v.isNull()) {
                t.keyFields.clear();
                return;
            }
            t.keyFields << (s->columnType(c).type == dw::ColType::Char ? QStringLiteral("rtrim(%1) = ?").arg(field) : field + QStringLiteral(" = ?"));
            t.keyValues << (v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
        }
    }
    // Whether the typed value is stored in the row it was typed over (by that row's key).
    bool storedAtKey(const Typed &t)
    {
        QVariantList values{t.number ? QVariant(t.text.toLongLong()) : QVariant(t.text)};
        values += t.keyValues;
        return reader()
                   .selectValue(QStringLiteral("select count(*) from %1 where %2 = ? and %3")
                                    .arg(t.where.section(u' ', 0, 0), t.where.section(u' ', 1, 1), t.keyFields.join(QStringLiteral(" and "))),
                                values)
                   .toInt()
               > 0;
    }
    // Whether the cell still holds what was typed (shown in its editor, or as its value); a number
    // by its value, whatever the display format makes of it.
    // A filter that hides the typed row keeps it, typing and all, among its filtered rows: `at` tells
    // where it was found.
    struct Place { int row = 0; dw::Buffer buffer = dw::Buffer::Primary; };
    static bool holds(ui::DwControl *dw, const Typed &t, bool shown = true, Place *at = nullptr)
    {
        const auto same = [&](QString value) {
            if (!t.number)
                return value == t.text;
            const std::optional<Decimal> v = Decimal::parse(value.remove(QLatin1Char(',')).trimmed());
            return v && v == Decimal::parse(t.text);
        };
        Place found;
        if (t.row >= 1 && t.row <= dw->rowCount() && same(shown ? shownIn(dw, t.row, t.column) : dw->getItemString(t.row, t.column)))
            found = {t.row, dw::Buffer::Primary};
        for (int r = 1; !found.row && r <= dw->filteredCount(); ++r)
            if (same(dw->getItemString(r, t.column, dw::Buffer::Filter)))
                found = {r, dw::Buffer::Filter};
        if (at)
            *at = found;
        return found.row > 0;
    }
    // Rows stored with the typed value since it was typed; -1 when the column is stored nowhere.
    int gained(const Typed &t)
    {
        return t.where.isEmpty() ? -1 : stored(t.where, t.text, t.number) - t.base;
    }
    // The typing is still work a save would store: in its row as changed, or still in the editor.
    static bool pendingIn(ui::DwControl *dw, const Typed &t)
    {
        Place at;
        if (!holds(dw, t, false, &at))
            return holds(dw, t);
        const dw::ItemStatus status = dw->getItemStatus(at.row, t.column, at.buffer);
        return status == dw::ItemStatus::DataModified || status == dw::ItemStatus::NewModified;
    }
    // The stored row typed over no longer stands where it was typed (another record, a new one).
    static bool replaced(ui::DwControl *dw, const Typed &t)
    {
        Typed now = t;
        now.keyFields.clear();
        now.keyValues.clear();
        keyOf(dw, t.row, now);
        return now.keyValues != t.keyValues;
    }
    // Where a command that moves goes: the trees' current items, the pages shown and the control's row.
    struct Position {
        QHash<QString, long> trees;
        QList<int> pages;
        int row = 0;
    };
    static Position positionOf(ui::Window *w, ui::DwControl *dw)
    {
        Position p;
        for (ui::TreeView *tv : w->findChildren<ui::TreeView *>())
            p.trees.insert(tv->objectName(), tv->findItem(ui::TreeNavigation::CurrentTreeItem));
        for (ui::Tab *tab : w->findChildren<ui::Tab *>())
            p.pages << tab->selectedTab();
        p.row = dw ? dw->getRow() : 0;
        return p;
    }
    // After No the command goes on. A close leaves the window closed; a move (another tree item, page
    // or row) is made, whatever the window then shows there; a re-read, a new record or a button's drop
    // leaves the typing neither shown nor pending (a tick or a choice: not pending, the value alone
    // tells nothing), unless the command told why it stops there (a sheet it may not begin).
    void checkWentOn(const QString &cls, const QString &name, const QString &label, const Command &k, ui::Window *w,
                     ui::DwControl *dw, const Typed &t, const Position &before, bool choice, qsizetype from)
    {
        if (k.closes) {
            if (w && w->isOpen())
                find(cls, name, label, QStringLiteral("否后窗口未关"));
            return;
        }
        if (!w || !w->isOpen() || !dw)
            return;
        // A No to the command's own confirmation (a delete's "你确定要删除该行吗？") declines the command:
        // the typing stays, rightly.
        if (!sweeper->offeredSave(from))
            return;
        const Position now = positionOf(w, dw);
        bool went = false;
        if (k.name.startsWith(QStringLiteral("换树项 ")))
            went = now.trees.value(k.name.mid(4)) != before.trees.value(k.name.mid(4));
        else if (k.name == QStringLiteral("换页"))
            went = now.pages != before.pages;
        else if (k.name == QStringLiteral("换行"))
            went = now.row != before.row;
        else if (!t.keyValues.isEmpty() && (t.row > dw->rowCount() || replaced(dw, t)))
            went = true;
        else
            went = !pendingIn(dw, t) && (choice || !holds(dw, t));
        const bool toldWhy = sweeper->boxes.size() - from > sweeper->questions(from);
        if (!went && !toldWhy)
            find(cls, name, label, QStringLiteral("否后命令未执行"));
    }
    // A Yes whose save was refused keeps the window on the typing: open, the typing shown and pending.
    // The command fired again asks again (Cancel keeps it), and the window's save straight afterwards,
    // nothing mended, stores it or tells its refusal again.
    // A question without Cancel is fired again with Yes: it asks once, then stores or refuses again.
    void checkStaysAfterRefusal(const QString &cls, const QString &name, const QString &label, QPointer<ui::Window> w,
                                QPointer<ui::DwControl> dw, const Typed &t, const std::function<std::optional<Command>(ui::Window *, QWidget *)> &commandOf,
                                bool cancelOffered = true)
    {
        if (!w || !w->isOpen()) {
            find(cls, name, label, QStringLiteral("存盘被拒后窗口关闭"));
            return;
        }
        if (!dw || !holds(dw, t)) {
            find(cls, name, label, QStringLiteral("存盘被拒后录入丢失"));
            return;
        }
        if (!pendingIn(dw, t)) {
            find(cls, name, label, QStringLiteral("存盘被拒后录入不再待存"));
            return;
        }
        if (qEnvironmentVariableIsSet("VQ_SWEEP_TRACE"))
            std::cerr << "  save refused, the typing kept" << std::endl;
        const std::optional<Command> again = commandOf(w, dw);
        if (!again)
            return;
        sweeper->reply = cancelOffered ? Reply::Cancel : Reply::Yes;
        qsizetype from = sweeper->boxes.size();
        fire(*again, w, dw);
        if (sweeper->questions(from) != 1)
            find(cls, name, label, QStringLiteral("存盘被拒后再次执行提问 %1 次").arg(sweeper->questions(from)));
        if (!cancelOffered) {
            if (gained(t) == 0 && sweeper->boxes.size() == from + 1)
                find(cls, name, label, QStringLiteral("存盘被拒后再次执行未存, 也无拒绝"));
            return;
        }
        if (!w || !w->isOpen() || !dw || !holds(dw, t)) {
            find(cls, name, label, QStringLiteral("存盘被拒后再次执行丢弃录入"));
            return;
        }
        ui::MenuItem *save = offered(w, "m_operation_save");
        if (!save || !w->hasScript(QStringLiteral("ue_action_save")))
            return;
        showPagesOf(dw);
        sweeper->reply = Reply::Yes;
        from = sweeper->boxes.size();
        save->action()->trigger();
        processEvents();
        if (gained(t) == 0 && sweeper->boxes.size() == from)
            find(cls, name, label, QStringLiteral("存盘被拒后再存盘未存, 也无拒绝"));
    }

    // Whether the row takes the number typed into its cell once the field is left: no message, and
    // the row holds it; otherwise the typing is put back.
    bool takes(ui::DwControl *dw, int row, const QString &column, const QString &text)
    {
        const qsizetype from = sweeper->boxes.size();
        const bool accepted = dw->acceptText() == 1;
        processEvents();
        Typed probe;
        probe.column = column;
        probe.text = text;
        probe.row = row;
        probe.number = true;
        if (accepted && sweeper->boxes.size() == from && holds(dw, probe, false))
            return true;
        dw->cancelEdit();
        return false;
    }

    // Types into the control of a fresh window (ticks or chooses, for `choice`); the column and
    // value, empty when it takes none.
    Typed typeInto(ui::Window *w, const QString &cls, const QString &name, bool fresh, const QString &preferred, bool choice = false)
    {
        auto *dw = w->findChild<ui::DwControl *>(name);
        if (!dw)
            return {};
        chooseFirstLeaf(w);
        if (!w->isOpen() || (fresh && !addsRecords(w)))
            return {};
        showPagesOf(dw);
        if (!onEnabledPages(dw)) {
            unreached.insert(QStringLiteral("%1 %2: on a disabled page").arg(cls, name));
            return {};
        }
        lineButtonsTried.clear();
        int row = reach(w, dw, fresh);
        const QString record = fresh ? QStringLiteral("新记录") : QStringLiteral("已存记录");
        if (!row || !w->isOpen()) {
            unreached.insert(QStringLiteral("%1 %2 %3: %4").arg(cls, name, record,
                                                              (fresh ? QStringLiteral("增加记录 adds no row here") : QStringLiteral("no row"))
                                                                  + lineButtonsTried));
            return {};
        }
        QStringList columns = choice ? choiceColumns(dw) : textColumns(dw);
        // Each opening of the window ticks or chooses in the next column first, so that the walk's
        // rounds come to every drop-down and box of the control (a fee row's payer after its standard).
        if (choice && columns.size() > 1)
            std::rotate(columns.begin(), columns.begin() + windowsOpened % columns.size(), columns.end());
        // No free text: a number typed instead, a whole one that every scale stores as typed. Over a
        // stored record every other opening types a number where text could go: a line's quantity, a
        // reading, a rate.
        const bool numberTurn = !choice && !fresh && preferred.isEmpty() && windowsOpened % 2 == 1 && !numberColumns(dw).isEmpty();
        const bool number = !choice && (columns.isEmpty() || numberTurn || (!preferred.isEmpty() && !columns.contains(preferred)));
        // Such a number is typed and its field left, as the operator moves on; one the window refuses
        // (it says why, or the cell shows its old value again) is taken back and the next column tried.
        const bool leaveField = number && !fresh && !columns.isEmpty();
        if (number)
            columns = numberColumns(dw);
        if (!preferred.isEmpty())
            columns = {preferred};
        if (columns.isEmpty())
            unreached.insert(QStringLiteral("%1 %2: no free-text column").arg(cls, name));
        // A stored record shown read-only (a blank row, a count already stored) is opened the
        // operator's way first, where the window offers one.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt == 1) {
                if (fresh || openingButtons(w).isEmpty())
                    break;
                openStored(w, dw);
                if (!w->isOpen() || dw->rowCount() == 0)
                    break;
                row = std::max(1, dw->getRow());
            }
            for (const QString &c : columns) {
                if (choice) {
                    const QString value = chooseOther(dw, row, c);
                    if (value.isEmpty())
                        continue;
                    reached.insert(QStringLiteral("%1 %2.%3 %4 (勾选或选择)").arg(cls, name, c, record));
                    const QString where = storage(dw, c);
                    Typed t{c, value, row, where, where.isEmpty() ? 0 : stored(where, value), false, {}, {}};
                    keyOf(dw, row, t);
                    return t;
                }
                const QString text = number ? numberFor(dw, c, ++serial) : nextText();
                if (typeOver(dw, row, c, text)) {
                    if (leaveField && !takes(dw, row, c, text))
                        continue;
                    reached.insert(QStringLiteral("%1 %2.%3 %4").arg(cls, name, c, record));
                    const QString where = storage(dw, c);
                    Typed t{c, text, row, where, number && !where.isEmpty() ? stored(where, text, true) : 0, number, {}, {}};
                    keyOf(dw, row, t);
                    return t;
                }
            }
        }
        if (!columns.isEmpty())
            unreached.insert(QStringLiteral("%1 %2 %3: takes no typing in %4").arg(cls, name, record, columns.join(u',')));
        return {};
    }

    // Runs the command; a picker its own button opens is followed.
    void fire(const Command &k, ui::Window *w, QWidget *c)
    {
        sweeper->follow = k.ownButton;
        k.fire(w, c);
        processEvents();
        sweeper->follow = false;
    }

    // One command over typing in a control of the window: Cancel, then Yes, on one typing; No on a
    // second; then a refused text in another field.
    void sweepCommand(const QString &item, const QString &cls, const QString &name, const QString &command, bool fresh, bool choice)
    {
        const QString label = (fresh ? command + QStringLiteral("(新)") : command) + (choice ? QStringLiteral("(选)") : QString());
        if (qEnvironmentVariableIsSet("VQ_SWEEP_TRACE"))
            std::cerr << "sweep " << cls.toStdString() << " " << name.toStdString() << " " << label.toStdString() << std::endl;
        const auto typeIn = [&](ui::Window *w, const QString &preferred) { return typeInto(w, cls, name, fresh, preferred, choice); };
        const auto commandOf = [&](ui::Window *w, QWidget *c) -> std::optional<Command> {
            for (const Command &k : commandsOf(w, c))
                if (k.name == command)
                    return k;
            return std::nullopt;
        };

        // A button of the window's own is one of the commands where a run over typing, answered No,
        // drops it (read again, emptied or replaced), closes the window or follows a picker.
        bool tried = false;
        bool bound = true;
        QString optedOut;
        withWindow(item, [&](ui::Window *win) {
            QPointer<ui::Window> w(win);
            QPointer<ui::DwControl> dw = w->findChild<ui::DwControl *>(name);
            const std::optional<Command> k = dw ? commandOf(w, dw) : std::nullopt;
            if (!k || !k->ownButton)
                return;
            // A button whose script is the drop the operator asks for (a 取消) says so in one line.
            if (optedOut = buttonOptOut(w, command); !optedOut.isEmpty())
                return;
            tried = true;
            const Typed t = typeIn(w, {});
            if (t.column.isEmpty())
                return;
            sweeper->reply = Reply::No;
            const int drops = ui::typedDropsSoFar();
            const qsizetype followed = sweeper->followed.size();
            const QList<ui::Window *> sheetsBefore = frame->sheets();
            fire(*k, w, dw);
            // A sheet the button opens is a window of its own, walked apart: listed, then closed.
            for (ui::Window *sheet : frame->sheets())
                if (sheet && !sheetsBefore.contains(sheet)) {
                    skipped << QStringLiteral("%1 %2: opens the sheet %3 (walked apart)").arg(cls, command, sheet->className());
                    sheet->forceClose();
                    processEvents();
                }
            bound = !w || !w->isOpen() || !dw || ui::typedDropsSoFar() > drops || sweeper->followed.size() > followed
                    || !holds(dw, t);
        });
        if (!optedOut.isEmpty()) {
            skipped << QStringLiteral("%1 %2 %3: opts out: %4").arg(cls, name, label, optedOut);
            return;
        }
        if (tried && !bound) {
            skipped << QStringLiteral("%1 %2 %3: leaves the typing as it is (not a command of the kinds)").arg(cls, name, label);
            return;
        }

        QString column;
        bool stoppedOverStored = false;
        bool yesUntried = false;
        // Cancel, then Yes over the same typing.
        withWindow(item, [&](ui::Window *win) {
            QPointer<ui::Window> w(win);
            const Typed t = typeIn(w, {});
            if (t.column.isEmpty())
                return;
            column = t.column;
            QPointer<ui::DwControl> dw = w->findChild<ui::DwControl *>(name);
            const std::optional<Command> k = commandOf(w, dw);
            if (!k)
                return;
            sweeper->reply = Reply::Cancel;
            qsizetype from = sweeper->boxes.size();
            const Position before = positionOf(w, dw);
            fire(*k, w, dw);
            const int asked = sweeper->questions(from);
            if (asked > 1)
                find(cls, name, label, QStringLiteral("两次提问 ") + sweeper->told(from));
            if (asked == 0) {
                // Kept: the text still there, and a save stores it.
                if (!w || !w->isOpen()) {
                    if (gained(t) <= 0)
                        find(cls, name, label, QStringLiteral("不问就关闭, 录入丢失"));
                    return;
                }
                if (!holds(dw, t)) {
                    find(cls, name, label, QStringLiteral("不问就丢弃录入"));
                    return;
                }
                // Back where the typing is, the window's save; a window that answers no menu save
                // keeps it for its own button when the row holds it as changed.
                showPagesOf(dw);
                sweeper->reply = Reply::Yes;
                ui::MenuItem *save = offered(w, "m_operation_save");
                if (!save || !w->hasScript(QStringLiteral("ue_action_save"))) {
                    dw->acceptText();
                    Place at;
                    const bool kept = holds(dw, t, false, &at);
                    const dw::ItemStatus status = kept ? dw->getItemStatus(at.row, t.column, at.buffer) : dw::ItemStatus::NotModified;
                    if (!kept || (status != dw::ItemStatus::DataModified && status != dw::ItemStatus::NewModified))
                        find(cls, name, label, QStringLiteral("显示录入但行中未改"));
                    return;
                }
                save->action()->trigger();
                processEvents();
                if (gained(t) == 0 && sweeper->told(from).isEmpty())
                    find(cls, name, label, QStringLiteral("显示录入但存盘不存"));
                return;
            }
            const bool cancelOffered = sweeper->boxes.last().buttons == ui::Buttons::YesNoCancel
                                       || sweeper->boxes.last().buttons == ui::Buttons::OKCancel;
            if (w && w->isSheet() && !fresh && exitAt.item.isEmpty() && !t.where.isEmpty())
                exitAt = {item, cls, name, t.column};
            if (cancelOffered) {
                if (!w || !w->isOpen()) {
                    find(cls, name, label, QStringLiteral("取消后窗口关闭"));
                    return;
                }
                if (!holds(dw, t)) {
                    find(cls, name, label, QStringLiteral("取消后录入丢失"));
                    return;
                }
                if (gained(t) > 0)
                    find(cls, name, label, QStringLiteral("取消却已存盘"));
                stoppedOverStored = !t.keyFields.isEmpty();
                // Yes now stores it.
                sweeper->reply = Reply::Yes;
                from = sweeper->boxes.size();
                const std::optional<Command> again = commandOf(w, dw);
                if (!again)
                    return;
                fire(*again, w, dw);
                if (sweeper->questions(from) != 1)
                    find(cls, name, label, QStringLiteral("再次执行提问 %1 次").arg(sweeper->questions(from)));
                const bool refusedSave = sweeper->boxes.size() > from + 1;
                if (gained(t) == 0 && !refusedSave)
                    find(cls, name, label, QStringLiteral("是: 未存, 也无拒绝"));
                else if (gained(t) == 0)
                    checkStaysAfterRefusal(cls, name, label, w, dw, t, commandOf);
            } else {
                // A question without Cancel was answered No.
                yesUntried = true;
                if (gained(t) > 0)
                    find(cls, name, label, QStringLiteral("否却已存盘"));
                checkWentOn(cls, name, label, *k, w, dw, t, before, choice, from);
            }
        });
        if (column.isEmpty())
            return;
        // Each later round's opening: a fresh window typed into again in that column, its control and
        // the command; no command when either is missing.
        struct Retyped {
            QPointer<ui::Window> w;
            QPointer<ui::DwControl> dw;
            Typed t;
            std::optional<Command> k;
        };
        const auto retype = [&](ui::Window *win) {
            Retyped r{win, nullptr, typeIn(win, column), std::nullopt};
            r.dw = r.w ? r.w->findChild<ui::DwControl *>(name) : nullptr;
            if (!r.t.column.isEmpty() && r.dw)
                r.k = commandOf(r.w, r.dw);
            return r;
        };

        // Where the question had no Cancel it was answered No: Yes over a second typing stores it, or
        // keeps the window on it when the save is refused.
        if (yesUntried)
            withWindow(item, [&](ui::Window *win) {
                auto [w, dw, t, k] = retype(win);
                if (!k)
                    return;
                sweeper->reply = Reply::Yes;
                const qsizetype from = sweeper->boxes.size();
                fire(*k, w, dw);
                // A Yes to the command's own confirmation carries the command out: the drop asked for.
                if (sweeper->questions(from) == 0 || gained(t) != 0 || !sweeper->offeredSave(from))
                    return;
                if (sweeper->boxes.size() == from + 1)
                    find(cls, name, label, QStringLiteral("是: 未存, 也无拒绝"));
                else
                    checkStaysAfterRefusal(cls, name, label, w, dw, t, commandOf, false);
            });

        // What a stopped command's script set before its drop (a record's key, a page) must not outlive
        // the stop: after Cancel the window's own save (or the close's Yes) stores the typing in the
        // record the screen still shows, not in the one the command was going to.
        if (stoppedOverStored)
            withWindow(item, [&](ui::Window *win) {
                auto [w, dw, t, k] = retype(win);
                if (!k || t.keyFields.isEmpty())
                    return;
                sweeper->reply = Reply::Cancel;
                qsizetype from = sweeper->boxes.size();
                fire(*k, w, dw);
                if (!w || !w->isOpen() || sweeper->questions(from) != 1 || !holds(dw, t))
                    return;
                sweeper->reply = Reply::Yes;
                from = sweeper->boxes.size();
                showPagesOf(dw);
                ui::MenuItem *save = offered(w, "m_operation_save");
                if (save && w->hasScript(QStringLiteral("ue_action_save")))
                    save->action()->trigger();
                else
                    closeByFrame(w);
                processEvents();
                const bool atKey = storedAtKey(t);
                if (qEnvironmentVariableIsSet("VQ_SWEEP_TRACE"))
                    std::cerr << "  saved after Cancel, " << (atKey ? "in the record typed over" : "not there") << std::endl;
                if (atKey)
                    return;
                if (gained(t) > 0)
                    find(cls, name, label, QStringLiteral("取消后存盘存入另一记录"));
                else if (sweeper->boxes.size() - from == sweeper->questions(from))
                    find(cls, name, label, QStringLiteral("取消后存盘未存, 也无拒绝"));
            });

        // No drops a second typing and the command goes on.
        withWindow(item, [&](ui::Window *win) {
            auto [w, dw, t, k] = retype(win);
            if (!k)
                return;
            sweeper->reply = Reply::No;
            const qsizetype from = sweeper->boxes.size();
            const Position before = positionOf(w, dw);
            fire(*k, w, dw);
            if (sweeper->questions(from) == 0)
                return;
            if (gained(t) > 0)
                find(cls, name, label, QStringLiteral("否却已存盘"));
            checkWentOn(cls, name, label, *k, w, dw, t, before, choice, from);
        });

        // A refused text left in another field: the command stops, no question.
        withWindow(item, [&](ui::Window *win) {
            QPointer<ui::Window> w(win);
            QPointer<ui::DwControl> dw = w->findChild<ui::DwControl *>(name);
            if (!dw)
                return;
            const Typed t = typeIn(w, column);
            if (t.column.isEmpty())
                return;
            QString refused;
            const QString other = refusingColumn(dw, t.column, &refused);
            if (other.isEmpty() || !typeOver(dw, t.row, other, refused))
                return;
            const std::optional<Command> k = commandOf(w, dw);
            if (!k)
                return;
            sweeper->reply = Reply::Cancel;
            const qsizetype from = sweeper->boxes.size();
            fire(*k, w, dw);
            // A field that puts its old value back leaves only the first typing pending: asking is right.
            const bool stillRefused = w && w->isOpen() && shownIn(dw, t.row, other) == refused;
            if (sweeper->questions(from) > 0) {
                if (stillRefused)
                    find(cls, name, label, QStringLiteral("拒收文字上提问 ") + sweeper->told(from));
            } else if (!w || !w->isOpen())
                find(cls, name, label, QStringLiteral("拒收文字时关闭"));
            else if (!holds(dw, t, false))
                find(cls, name, label, QStringLiteral("拒收文字时录入丢失"));
            if (w && w->isOpen())
                dw->cancelEdit();
        });
    }

    // The program's exit over a sheet's typing: its question once (Cancel keeps the program, the
    // sheet and the typing), then Yes stores it and the program ends.
    void sweepExit()
    {
        const ExitAt at = exitAt;
        if (at.item.isEmpty()) {
            skipped << QStringLiteral("program exit: no sheet of the group asked over typing");
            return;
        }
        withWindow(at.item, [&](ui::Window *win) {
            QPointer<ui::Window> w(win);
            QPointer<ui::Frame> program(frame);
            const Typed t = typeInto(w, at.cls, at.name, false, at.column);
            QPointer<ui::DwControl> dw = w->findChild<ui::DwControl *>(at.name);
            if (t.column.isEmpty() || !dw)
                return;
            // The program asks its own question first, where it has one.
            const int own = program->hasScript(QStringLiteral("closequery")) ? 1 : 0;
            const auto askedHere = [&](qsizetype from) { return sweeper->questions(from) - own; };
            const QString label = QStringLiteral("退出程序");
            sweeper->yesFirst = own;
            sweeper->reply = Reply::Cancel;
            qsizetype from = sweeper->boxes.size();
            closeByFrame(program);
            if (askedHere(from) != 1) {
                find(at.cls, at.name, label, QStringLiteral("提问 %1 次 ").arg(askedHere(from)) + sweeper->told(from));
                return;
            }
            const bool cancelOffered = sweeper->boxes.last().buttons == ui::Buttons::YesNoCancel;
            if (cancelOffered) {
                if (!program || !program->isOpen() || !w || !w->isOpen() || !holds(dw, t)) {
                    find(at.cls, at.name, label, QStringLiteral("取消后程序退出或录入丢失"));
                    return;
                }
                sweeper->reply = Reply::Yes;
                sweeper->yesFirst = own;
                from = sweeper->boxes.size();
                closeByFrame(program);
                if (askedHere(from) != 1)
                    find(at.cls, at.name, label, QStringLiteral("再次退出提问 %1 次").arg(askedHere(from)));
                if (gained(t) == 0 && !(program && program->isOpen() && sweeper->boxes.size() > from + 1))
                    find(at.cls, at.name, label, QStringLiteral("是: 未存, 也无拒绝"));
            } else if (gained(t) > 0) {
                find(at.cls, at.name, label, QStringLiteral("否却已存盘"));
            }
            frame = program;
        });
        sweeper->yesFirst = 0;
        reached.insert(QStringLiteral("%1 %2.%3 退出程序").arg(at.cls, at.name, at.column));
    }

    // What the window stores nothing of: a plain edit field outside a layout, a layout without an
    // update table (a query's inputs, a report's scope). Typed into, no command asks about it.
    void sweepEdit(const QString &item, const QString &cls, const QString &name, const QString &command)
    {
        withWindow(item, [&](ui::Window *win) {
            QPointer<ui::Window> w(win);
            QWidget *c = w->findChild<QWidget *>(name);
            if (!c)
                return;
            showPagesOf(c);
            QString typedInto;
            if (auto *e = dynamic_cast<ui::SingleLineEdit *>(c)) {
                if (!e->isVisible() || e->isReadOnly() || !e->isEnabled() || !type(w, name, nextText()))
                    return;
                typedInto = name;
            } else if (auto *b = dynamic_cast<ui::CheckBox *>(c)) {
                if (!b->isVisible() || !b->isEnabled())
                    return;
                b->setFocus(Qt::OtherFocusReason);
                b->click();
                processEvents();
                typedInto = name + QStringLiteral(" (勾选)");
            } else if (auto *dw = dynamic_cast<ui::DwControl *>(c)) {
                if (dw->rowCount() == 0)
                    return;
                for (const auto &[column, text] : queryColumns(dw))
                    if (typeOver(dw, std::max(1, dw->getRow()), column, text)) {
                        typedInto = name + QLatin1Char('.') + column;
                        break;
                    }
                for (const QString &column : choiceColumns(dw))
                    if (typedInto.isEmpty() && w && w->isOpen() && !chooseOther(dw, std::max(1, dw->getRow()), column).isEmpty())
                        typedInto = name + QLatin1Char('.') + column + QStringLiteral(" (勾选或选择)");
            }
            if (!w || !w->isOpen())
                return;
            if (typedInto.isEmpty()) {
                unreached.insert(QStringLiteral("%1 %2: takes no typing").arg(cls, name));
                return;
            }
            // A tick or a choice the window holds for its own save (rights ticked in a list) is work to ask about.
            const bool held = w->holdsTypedWork();
            reached.insert(QStringLiteral("%1 %2 %3").arg(cls, typedInto, held ? QStringLiteral("(窗口持有)") : QStringLiteral("(查询)")));
            for (const Command &k : commandsOf(w, c))
                if (k.name == command) {
                    // A button whose script is the drop the operator asks for asks what it asks.
                    if (k.ownButton && !buttonOptOut(w, command).isEmpty())
                        continue;
                    sweeper->reply = Reply::Cancel;
                    const qsizetype from = sweeper->boxes.size();
                    fire(k, w, c);
                    if (held && sweeper->questions(from) > 1)
                        find(cls, name, command, QStringLiteral("两次提问 ") + sweeper->told(from));
                    else if (!held && sweeper->questions(from) > 0)
                        find(cls, name, command, QStringLiteral("查询输入上提问 ") + sweeper->told(from));
                    // A close by the frame or Esc runs no field's search or check: its own question
                    // is the only box it may show.
                    if ((k.name == u"关闭框" || k.name == u"Esc") && sweeper->told(from) != sweeper->questionsTold(from))
                        find(cls, name, command, QStringLiteral("关闭时提示 ") + sweeper->told(from));
                }
        });
    }

    // The inputs of a layout that stores nothing, each with a text it takes.
    static QList<std::pair<QString, QString>> queryColumns(ui::DwControl *dw)
    {
        QList<std::pair<QString, QString>> out;
        dw::DataStore *s = dw->dataStore();
        for (int c = 1; s && c <= s->columnCount(); ++c) {
            const dw::ColumnType t = s->columnType(c);
            const QString name = s->columnName(c);
            if (!plainEdit(dw, name))
                continue;
            if (t.type == dw::ColType::Char && t.size >= 4)
                out.append({name, QStringLiteral("Q%1").arg(c)});
            else if (t.type == dw::ColType::Date || t.type == dw::ColType::DateTime)
                out.append({name, QStringLiteral("2024-02-03")});
            else if (t.isNumeric())
                out.append({name, QStringLiteral("12")});
        }
        return out;
    }

    // The saves a window has for a new record nobody typed into: the menu's 数据存盘 and its key, its
    // own save button (an entry dialog's 确定), and leaving the record where the window saves on
    // leaving it (another tree item, another row).
    static QStringList untouchedSaves(ui::Window *w, ui::DwControl *dw)
    {
        QStringList out;
        if (offered(w, "m_operation_save"))
            out << QStringLiteral("数据存盘") << QStringLiteral("数据存盘键");
        for (const Command &k : commandsOf(w, dw))
            if (k.name.startsWith(QStringLiteral("换树项 ")) || k.name == QStringLiteral("换行"))
                out << k.name;
        for (ui::CommandButton *b : w->findChildren<ui::CommandButton *>())
            if (ui::windowOf(b) == w && b->isVisible() && b->isEnabled() && !b->objectName().isEmpty()
                && (b->text().contains(u"保存") || b->text().contains(u"存盘") || b->text().startsWith(u"确定")))
                out << QStringLiteral("按钮 ") + b->objectName();
        return out;
    }

    // The rows a table holds, read on the second connection.
    int storedRows(const QString &table) { return reader().selectValue(QStringLiteral("select count(*) from %1").arg(table)).toInt(); }

    // The stored rows of each update table of the window's forms.
    QHash<QString, int> updateTableRows(ui::Window *w)
    {
        QHash<QString, int> out;
        for (ui::DwControl *dw : w->findChildren<ui::DwControl *>()) {
            const QString table = ui::windowOf(dw) == w && dw->dataStore() ? updateTable(dw) : QString();
            if (set(table) && !out.contains(table))
                out.insert(table, storedRows(table));
        }
        return out;
    }

    // A form of the window holding a new row nobody typed into; null when none does.
    static ui::DwControl *untouchedNewRow(ui::Window *w)
    {
        for (ui::DwControl *dw : w->findChildren<ui::DwControl *>())
            if (ui::windowOf(dw) == w && dw->dataStore() && set(updateTable(dw)))
                if (newRow(dw))
                    return dw;
        return nullptr;
    }

    // A new record nobody typed into, saved through each way the window saves (as it opens on one,
    // and as its 增加记录 or own 增加 makes one), each in a fresh window: nothing stored in any table
    // its forms update, and no box saying it saved. A refusal asking for a required field is a right
    // answer.
    void sweepUntouched(const QString &item, const QString &cls, const QStringList &controls)
    {
        // The record the window opens on (no form named), then the one 增加记录 makes over each form.
        bool addedAny = false;
        for (const QString &form : QStringList{QString()} + controls) {
            const bool added = !form.isEmpty();
            QStringList saves;
            bool reachedRow = false;
            bool editFirst = false;
            qsizetype next = 0;
            do {
                withWindow(item, [&](ui::Window *win) {
                    QPointer<ui::Window> w(win);
                    ui::DwControl *dw = nullptr;
                    if (added)
                        chooseFirstLeaf(w);
                    QPointer<ui::DwControl> target = added && w && w->isOpen() ? w->findChild<ui::DwControl *>(form) : nullptr;
                    if (added) {
                        if (!target || ui::windowOf(target) != w || !target->dataStore()
                            || !set(updateTable(target)))
                            return;
                        showPagesOf(target);
                        if (!onEnabledPages(target) || !addRecord(w, target) || !w || !w->isOpen())
                            return;
                    }
                    // The form the add was made over, where it holds the new row.
                    dw = target && newRow(target) ? target.data() : untouchedNewRow(w);
                    if (!dw)
                        return;
                    reachedRow = true;
                    showPagesOf(dw);
                    if (next == 0)
                        saves = untouchedSaves(w, dw);
                    // Its saves off until edit mode: 修改数据 first, as the operator turns them on.
                    if (next == 0 && saves.isEmpty() && offered(w, "m_operation_modify")) {
                        editMode(w);
                        dw = w && w->isOpen() ? untouchedNewRow(w) : nullptr;
                        if (!dw)
                            return;
                        saves = untouchedSaves(w, dw);
                        editFirst = !saves.isEmpty();
                    } else if (editFirst) {
                        editMode(w);
                        dw = w && w->isOpen() ? untouchedNewRow(w) : nullptr;
                        if (!dw)
                            return;
                    }
                    if (next >= saves.size())
                        return;
                    const QString save = saves.at(next);
                    const QString shownIn = dw->objectName();
                    const QHash<QString, int> before = updateTableRows(w);
                    sweeper->reply = Reply::Yes;
                    const qsizetype from = sweeper->boxes.size();
                    if (save == QStringLiteral("数据存盘")) {
                        if (ui::MenuItem *m = offered(w, "m_operation_save"))
                            m->action()->trigger();
                    } else if (save == QStringLiteral("数据存盘键")) {
                        shortcut(w, QKeySequence(Qt::CTRL | Qt::Key_S));
                    } else {
                        for (const Command &k : commandsOf(w, dw))
                            if (k.name == save) {
                                fire(k, w, dw);
                                break;
                            }
                    }
                    processEvents();
                    if (qEnvironmentVariableIsSet("VQ_SWEEP_TRACE"))
                        std::cerr << "untouched " << cls.toStdString() << " " << shownIn.toStdString()
                                  << (added ? " (增加记录) " : " ") << save.toStdString() << std::endl;
                    const QString label = (added ? QStringLiteral("未录入的增加记录 ") : QStringLiteral("未录入的新记录 "))
                                          + (editFirst ? QStringLiteral("修改数据后") : QString()) + save;
                    QStringList grown;
                    for (auto t = before.cbegin(); t != before.cend(); ++t) {
                        const int now = storedRows(t.key());
                        if (now > t.value())
                            grown << QStringLiteral("%1 +%2").arg(t.key()).arg(now - t.value());
                    }
                    grown.sort();
                    if (!grown.isEmpty())
                        find(cls, shownIn, label, QStringLiteral("存入空记录 ") + grown.join(u','));
                    for (qsizetype i = from; i < sweeper->boxes.size(); ++i)
                        if (sweeper->boxes[i].text.contains(QStringLiteral("保存成功")))
                            find(cls, shownIn, label, QStringLiteral("说保存成功"));
                });
                if (!reachedRow) {
                    if (!added)
                        skipped << QStringLiteral("%1: opens on no untouched new row to save").arg(cls);
                    break;
                }
                addedAny = addedAny || added;
                if (saves.isEmpty())
                    skipped << QStringLiteral("%1: no save over its untouched new row").arg(cls);
            } while (++next < saves.size());
        }
        if (!addedAny)
            skipped << QStringLiteral("%1: 增加记录 makes no untouched new row to save").arg(cls);
    }

    // Walks the entry's window; answers whether it (or the dialog where its typing is done) took typing.
    // The group's windows are walked in kParts entries: this one checks the windows of its part (a
    // dialog a window's 增加记录 opens goes with that window).
    int part = 0;
    static int partOf(const QString &cls)
    {
        unsigned h = 2166136261u;
        for (const QChar ch : cls)
            h = (h ^ ch.unicode()) * 16777619u;
        return int(h % kSweepParts);
    }

    // F1 as the operator presses it shows the window's help from the shipped work folder: a help file
    // there, holding the entry the window asks for; never "找不到帮助文件". A window whose F1 asks for
    // no help (a dialog without a menu) is listed.
    QSet<QString> helped;
    QStringList noHelp;
    void pressHelp(ui::Window *w)
    {
        const qsizetype calls = sweeper->calls().size(), boxes = sweeper->boxes.size();
        shortcut(w, QKeySequence(Qt::Key_F1));
        processEvents();
        bool shown = false, asked = false;
        for (qsizetype i = calls; i < sweeper->calls().size(); ++i) {
            const DialogCall &c = sweeper->calls()[i];
            if (c.kind != QLatin1String("help"))
                continue;
            QFile page(c.text);
            shown = shown || page.open(QIODevice::ReadOnly);
            const QString name = QFileInfo(c.text).fileName();
            if (!c.detail.isEmpty() && page.isOpen()
                && !QString::fromUtf8(page.readAll()).contains(QStringLiteral("id=\"%1\"").arg(c.detail)))
                find(w->className(), QStringLiteral("-"), QStringLiteral("F1"), QStringLiteral("%1 没有条目 %2").arg(name, c.detail));
            asked = true;
        }
        for (qsizetype i = boxes; i < sweeper->boxes.size(); ++i)
            if (sweeper->boxes[i].text.startsWith(QStringLiteral("找不到帮助文件")))
                find(w->className(), QStringLiteral("-"), QStringLiteral("F1"), sweeper->boxes[i].text);
        if (!asked)
            noHelp << w->className();
        else if (!shown)
            find(w->className(), QStringLiteral("-"), QStringLiteral("F1"), QStringLiteral("帮助文件打不开"));
    }

    bool sweepItem(const QString &item, const QString &caption, bool withOpener = false)
    {
        QString cls;
        QStringList controls;
        QStringList choices;
        QHash<QString, QStringList> commandsByControl;
        QSet<QString> choosable;
        QStringList buttons;
        QString optOut;
        withWindow(item, [&](ui::Window *w) {
            cls = w->className();
            optOut = w->property(kTypedWorkOptOut).toString();
            controls = controlsOf(w);
            if (!item.contains(QLatin1Char('|')))
                choices = choicesOf(w);
            if ((withOpener || partOf(cls) == part) && !helped.contains(cls)) {
                helped.insert(cls);
                pressHelp(w);
            }
            // Another part's window: only the windows it opens are of interest here.
            if (withOpener || partOf(cls) == part)
                for (const QString &c : controls) {
                    QWidget *widget = w->findChild<QWidget *>(c);
                    showPagesOf(widget);
                    for (const Command &k : commandsOf(w, widget))
                        commandsByControl[c] << k.name;
                    if (auto *dw = dynamic_cast<ui::DwControl *>(widget); dw && !choiceColumns(dw).isEmpty())
                        choosable.insert(c);
                }
            // A dialog's buttons end it; a window's buttons may open another.
            if (!item.contains(QLatin1Char('>')) && w->isOpen() && w->windowType() != ui::WindowType::Response)
                buttons = windowsOpenedBy(w);
        });
        for (const QString &c : choices)
            sweepItem(item + QLatin1Char('|') + c, caption + QLatin1Char(' ') + c);
        for (const QString &b : std::as_const(buttons))
            sweepItem(item + QLatin1Char('^') + b, caption + QStringLiteral(" 按钮 ") + b);
        // The dialog that 增加记录 opens, where the window's typing is done.
        bool dialogTyped = false;
        if (!item.contains(QLatin1Char('>')) && !cls.isEmpty() && partOf(cls) == part) {
            QString dialog;
            withWindow(item + QStringLiteral(">m_operation_add"), [&](ui::Window *d) { dialog = d->className(); });
            if (!dialog.isEmpty())
                dialogTyped = sweepItem(item + QStringLiteral(">m_operation_add"), caption + QStringLiteral(" 增加记录"),
                                        !cls.isEmpty() && partOf(cls) == part);
        }
        if (cls.isEmpty()) {
            skipped << QStringLiteral("%1 (%2): opens no window").arg(caption, item);
            return false;
        }
        if (!withOpener && partOf(cls) != part)
            return false;
        swept.insert(cls);
        // The window's own line says why nothing typed can be pending there, or why its commands drop it.
        if (!optOut.isEmpty()) {
            skipped << QStringLiteral("%1: opts out: %2").arg(cls, optOut);
            return false;
        }
        // A window reached that takes no typing anywhere fails, unless it says why nothing can be pending.
        const auto untypable = [&](const QString &why) {
            skipped << QStringLiteral("%1: %2").arg(cls, why);
            find(cls, QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("无法录入"));
        };
        if (controls.isEmpty()) {
            if (!dialogTyped)
                untypable(QStringLiteral("no control to type into"));
            return dialogTyped;
        }
        for (const QString &c : controls) {
            bool isEdit = false;
            bool isQuery = false;
            withWindow(item, [&](ui::Window *w) {
                QWidget *widget = w->findChild<QWidget *>(c);
                isEdit = dynamic_cast<ui::SingleLineEdit *>(widget) || dynamic_cast<ui::CheckBox *>(widget);
                auto *dw = dynamic_cast<ui::DwControl *>(widget);
                isQuery = dw && !set(updateTable(dw))
                          && (!queryColumns(dw).isEmpty() || !choiceColumns(dw).isEmpty());
            });
            for (const QString &command : commandsByControl.value(c)) {
                if (isEdit || isQuery) {
                    sweepEdit(item, cls, c, command);
                    continue;
                }
                // The new record first: its save makes the stored record where none is shipped.
                for (const bool choice : {false, true})
                    if (!choice || choosable.contains(c)) {
                        sweepCommand(item, cls, c, command, true, choice);
                        sweepCommand(item, cls, c, command, false, choice);
                    }
            }
            if (!isEdit && commandsByControl.value(c).isEmpty())
                skipped << QStringLiteral("%1 %2: no command").arg(cls, c);
        }
        sweepUntouched(item, cls, controls);
        const bool typed = dialogTyped
                           || std::any_of(reached.begin(), reached.end(), [&](const QString &r) { return r.startsWith(cls + QLatin1Char(' ')); });
        // A window a button opens is reached with the rights of its opener's group, which may not be its own.
        if (!typed && item.contains(QLatin1Char('^'))) {
            skipped << QStringLiteral("%1 (%2): takes no typing with the rights of its opener's group").arg(cls, caption);
            swept.remove(cls);
        } else if (!typed) {
            untypable(QStringLiteral("nothing typable (no row, or no free-text column)"));
        }
        return typed;
    }
};

TEST_P(TypedWorkSweepDb, EveryCommandAsksOnceOrKeepsTheTyping)
{
    // The group's modules, read from the menu the frame will show; their rights from the table.
    std::unique_ptr<ui::Menu> plan(ui::createMenu(QStringLiteral("m_frame")));
    const QList<ui::MenuItem *> groups = plan->items();
    const int position = (GetParam() - 1) / kSweepParts + 1;
    part = (GetParam() - 1) % kSweepParts;
    QStringList groupNames;
    for (ui::MenuItem *g : groups)
        if (!g->tag().isEmpty())
            groupNames << g->name();
    ASSERT_LE(groupNames.size(), 10) << "more groups than the test's entries";
    if (position > groupNames.size())
        GTEST_SKIP() << "no group at " << position;
    const QString groupName = groupNames.at(position - 1);
    QStringList modules;
    QStringList rights;
    for (ui::MenuItem *i : plan->find(groupName)->items()) {
        if (i->tag().isEmpty() || modules.contains(i->tag()))
            continue;
        modules << i->tag();
        auto c = reader().open(QStringLiteral("select gn_mk_id from cent_gn_mk where mk_id = '%1'").arg(i->tag()));
        while (c->fetch() == 0)
            rights << c->value(0).toString().trimmed();
    }
    plan.reset();

    const QString code = QStringLiteral("00000009");
    for (const char *sql : kStoredWorld)
        execute(QString::fromUtf8(sql));
    addOperator(code, QStringLiteral("B09"), QStringLiteral("李四"), QStringLiteral("PW9"));
    for (const QString &m : modules)
        ASSERT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values (?, ?, ?, 'T')", {code, m, m.left(2)}), 0);
    for (const QString &r : rights)
        ASSERT_EQ(db().execute("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, ?)", {code, r, r.left(5)}), 0);
    db().commit();
    // The help files as the program's start puts them in the work folder.
    QDir().mkpath(workDir() + QStringLiteral("help"));
    for (const QFileInfo &f : QDir(QStringLiteral(VQ_SOURCE_DIR "/workdir/help")).entryInfoList(QDir::Files))
        QFile::copy(f.filePath(), workDir() + QStringLiteral("help/") + f.fileName());
    // Every statement the walk makes the program run: a write a tie holds runs in a retried save.
    TieWriteTrace tieWrites;
    frame = loginAs(QStringLiteral("B09"), QStringLiteral("pw9"));
    ASSERT_TRUE(frame);
    Sweeper sweep;
    sweeper = &sweep;
    ui::MenuItem *group = frame->menu()->find(groupName);
    ASSERT_TRUE(group);
    for (ui::MenuItem *i : group->items()) {
        if (i->isSeparator() || i->tag().isEmpty())
            continue;
        if (!i->visible() || !i->isEffectivelyEnabled()) {
            skipped << QStringLiteral("%1: item %2").arg(i->name(), i->visible() ? QStringLiteral("disabled") : QStringLiteral("hidden"));
            continue;
        }
        sweepItem(i->name(), i->text().section(QLatin1Char('\t'), 0, 0).trimmed());
    }
    sweepExit();
    sweeper = nullptr;

    QStringList typedInto(reached.begin(), reached.end());
    typedInto.sort();
    std::cout << "group " << groupName.toStdString() << " part " << part + 1 << ", typed into:\n";
    for (const QString &s : typedInto)
        std::cout << "  " << s.toStdString() << "\n";
    std::cout << "skipped:\n";
    QStringList notTyped(unreached.begin(), unreached.end());
    notTyped.sort();
    for (const QString &s : notTyped)
        std::cout << "  " << s.toStdString() << "\n";
    skipped.removeDuplicates();
    for (const QString &s : skipped)
        std::cout << "  " << s.toStdString() << "\n";
    noHelp.sort();
    for (const QString &w : std::as_const(noHelp))
        std::cout << "  " << w.toStdString() << ": F1 asks for no help\n";
    QStringList dialogs = sweep.dialogs;
    dialogs.removeDuplicates();
    for (const QString &d : dialogs)
        std::cout << "  dialog " << d.toStdString() << ": opened by a command, closed unchanged (not walked)\n";

    QSet<QString> known;
    for (const QString &k : kKnownFailures)
        known.insert(k);
    findings.removeDuplicates();
    QStringList unexpected;
    for (const QString &f : findings)
        if (!known.remove(f))
            unexpected << f;
    // A known failure of a window this group reached that the walk no longer finds is mended.
    QStringList mended;
    for (const QString &k : std::as_const(known))
        if (swept.contains(k.section(QLatin1Char(' '), 0, 0)))
            mended << k;
    mended.sort();
    EXPECT_TRUE(mended.isEmpty()) << "mended, to be removed from the known failures:\n    \"" << mended.join(QStringLiteral("\",\n    \"")).toStdString() << '"';
    EXPECT_TRUE(unexpected.isEmpty()) << "found:\n" << unexpected.join(QLatin1Char('\n')).toStdString();
    std::cout << "tie writes run: " << tieWrites.tieWrites() << "\n";
    EXPECT_TRUE(tieWrites.found().isEmpty()) << "writes a tie holds outside a retried save:\n"
                                             << tieWrites.found().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(MenuGroups, TypedWorkSweepDb, testing::Range(1, 10 * kSweepParts + 1), [](const testing::TestParamInfo<int> &i) {
    return "Group" + std::to_string((i.param - 1) / kSweepParts + 1) + "Part" + std::to_string((i.param - 1) % kSweepParts + 1);
});

} // namespace
