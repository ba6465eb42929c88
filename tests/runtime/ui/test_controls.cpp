// Controls as the operator meets them: typing into edits and masks, Enter and Esc, tab pages, trees.
#include "support/Metafile.h"
#include "support/UiHarness.h"
#include "runtime/core/Decimal.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/PictureBytes.h"
#include "runtime/ui/TreeView.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <set>

using namespace vq;
using namespace vq::ui;

namespace {

// A window with a few controls, as a dialog of the system lays them out.
struct w_controls : Window {
    SingleLineEdit *sle_1 = new SingleLineEdit(this, QStringLiteral("sle_1"));
    SingleLineEdit *sle_2 = new SingleLineEdit(this, QStringLiteral("sle_2"));
    EditMask *em_1 = new EditMask(this, QStringLiteral("em_1"), QStringLiteral("###0"));
    CommandButton *cb_ok = new CommandButton(this, QStringLiteral("cb_ok"), QStringLiteral("确定"));
    CommandButton *cb_cancel = new CommandButton(this, QStringLiteral("cb_cancel"), QStringLiteral("取消"));
    QStringList log;
    w_controls() : Window(QStringLiteral("w_controls"))
    {
        resize(400, 300);
        sle_1->setPosition(40, 40, 600, 80);
        sle_2->setPosition(40, 160, 600, 80);
        em_1->setPosition(40, 280, 600, 80);
        cb_ok->setPosition(40, 400, 300, 100);
        cb_cancel->setPosition(400, 400, 300, 100);
        cb_ok->setDefaultButton(true);
        cb_cancel->setCancelButton(true);
        sle_1->on(QStringLiteral("modified"), [this] { log << QStringLiteral("modified ") + sle_1->text(); });
        sle_2->on(QStringLiteral("getfocus"), [this] { log << QStringLiteral("sle_2 getfocus"); });
        cb_ok->on(QStringLiteral("clicked"), [this] { log << QStringLiteral("ok"); });
        cb_cancel->on(QStringLiteral("clicked"), [this] { log << QStringLiteral("cancel"); });
    }
};

class Controls : public vq::test::UiTest {
protected:
    void SetUp() override
    {
        w = new w_controls;
        w->open();
        QApplication::setActiveWindow(w);
        vq::test::processEvents();
    }
    w_controls *w = nullptr;
};

// The program sets a text, often the one the edit already shows: the edit ends as Qt's own setting
// leaves it (cursor at the end, nothing selected, no undo), and a text set twice fires one change.
TEST_F(Controls, SingleLineEditSetTextEndsAsQtLeavesIt)
{
    struct Case {
        const char *name;
        const char *before;
        std::function<void(SingleLineEdit *)> meanwhile;
        const char *set;
        int changes;   // textChanged signals the second setting fires
    };
    const Case cases[] = {
        {"same text again", "张三", [](SingleLineEdit *) {}, "张三", 0},
        {"same text, cursor moved", "张三", [](SingleLineEdit *e) { e->setCursorPosition(0); }, "张三", 0},
        {"same text, part selected", "abcd", [](SingleLineEdit *e) { e->setSelection(1, 2); }, "abcd", 0},
        {"same text after typing", "abc", [](SingleLineEdit *e) { e->setFocus(); QTest::keyClick(e, Qt::Key_Backspace); QTest::keyClicks(e, "c"); e->clearFocus(); }, "abc", 0},
        {"same text with the focus", "abc", [](SingleLineEdit *e) { e->setFocus(); e->setCursorPosition(1); }, "abc", 0},
        {"another text", "张三", [](SingleLineEdit *) {}, "李四", 1},
        {"emptied", "张三", [](SingleLineEdit *) {}, "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SingleLineEdit *e = w->sle_1;
        e->clearFocus();
        e->setText(QString::fromUtf8(c.before));
        c.meanwhile(e);
        int changes = 0;
        const auto counting = QObject::connect(e, &QLineEdit::textChanged, [&changes] { ++changes; });
        e->setText(QString::fromUtf8(c.set));
        QObject::disconnect(counting);
        const QString set = QString::fromUtf8(c.set);
        EXPECT_EQ(e->text(), set);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(e->cursorPosition(), set.size());
        EXPECT_FALSE(e->hasSelectedText());
        EXPECT_FALSE(e->isUndoAvailable());
        EXPECT_FALSE(e->QLineEdit::isModified());
    }
    w->sle_1->clear();
}

TEST_F(Controls, SingleLineEditTakesWhatTheOperatorTypesAsConfigured)
{
    struct Case {
        const char *name;
        bool password, upper;
        int limit;
        const char *typed, *text;
    };
    const Case cases[] = {
        {"plain", false, false, 0, "abc中文", "abc中文"},
        {"upper case", false, true, 0, "guest1", "GUEST1"},
        {"password upper case", true, true, 0, "secret", "SECRET"},
        {"limit counts bytes", false, false, 5, "ab中文字", "ab中"},
        {"limit exact", false, false, 4, "abcdef", "abcd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->sle_1->clear();
        w->sle_1->setPassword(c.password);
        w->sle_1->setUpperCase(c.upper);
        w->sle_1->setLimit(c.limit);
        vq::test::type(w, QStringLiteral("sle_1"), QString::fromUtf8(c.typed));
        EXPECT_EQ(w->sle_1->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(w->sle_1->displayText() == w->sle_1->text(), !c.password);
    }
}

TEST_F(Controls, ModifiedFiresWhenChangedTextLosesFocusOrOnEnter)
{
    vq::test::type(w, QStringLiteral("sle_1"), QStringLiteral("101"));
    w->sle_2->setFocus();
    vq::test::processEvents();
    w->sle_1->setFocus();
    vq::test::processEvents();
    w->sle_2->setFocus();   // no change this time
    vq::test::processEvents();
    vq::test::type(w, QStringLiteral("sle_1"), QStringLiteral("102"));
    w->cb_ok->setDefaultButton(false);
    vq::test::key(w, QStringLiteral("sle_1"), Qt::Key_Return);
    EXPECT_EQ(w->log.filter(QStringLiteral("modified")),
              (QStringList{QStringLiteral("modified 101"), QStringLiteral("modified 102")}));
}

TEST_F(Controls, AutoSelectSelectsAllOnFocus)
{
    w->sle_1->setText(QStringLiteral("旧值"));
    w->sle_1->setAutoSelect(true);
    w->sle_2->setFocus();
    vq::test::processEvents();
    w->sle_1->setFocus();
    vq::test::processEvents();
    EXPECT_EQ(w->sle_1->selectedText(), QStringLiteral("旧值"));
}

TEST_F(Controls, EnterMovesOnAsTabWhereTheControlAsks)
{
    w->sle_1->setEnterMovesAsTab(true);
    w->sle_1->setFocus();
    vq::test::processEvents();
    vq::test::key(w, QStringLiteral("sle_1"), Qt::Key_Return);
    vq::test::processEvents();
    EXPECT_TRUE(w->sle_2->hasFocus());
    EXPECT_TRUE(w->log.contains(QStringLiteral("sle_2 getfocus")));
    EXPECT_FALSE(w->log.contains(QStringLiteral("ok")));
}

TEST_F(Controls, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    vq::test::key(w, QStringLiteral("sle_2"), Qt::Key_Return);
    vq::test::key(w, QStringLiteral("sle_2"), Qt::Key_Escape);
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("sle_2 getfocus"), QStringLiteral("ok"), QStringLiteral("cancel")}));
    w->cb_ok->setEnabled(false);
    w->log.clear();
    vq::test::key(w, QStringLiteral("sle_2"), Qt::Key_Return);
    EXPECT_FALSE(w->log.contains(QStringLiteral("ok")));
}

TEST_F(Controls, EditMasksAcceptOnlyTheirShape)
{
    struct Case { const char *mask, *typed, *text; QVariant value; };
    const Case cases[] = {
        {"###0", "12345", "1234", Decimal::fromString(QStringLiteral("1234")).toVariant()},
        {"###0", "7a", "7", Decimal::fromString(QStringLiteral("7")).toVariant()},
        {"#####.##", "123.456", "123.45", Decimal::fromString(QStringLiteral("123.45")).toVariant()},
        {"yyyy-mm", "202403", "2024-03", QDate(2024, 3, 1)},
        {"yyyy-mm-dd", "20240229", "2024-02-29", QDate(2024, 2, 29)},
        {"yyyy-mm-dd", "20230229", "2023-02-29", QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
        w->em_1->setMask(QString::fromLatin1(c.mask));
        w->em_1->clear();
        vq::test::type(w, QStringLiteral("em_1"), QString::fromLatin1(c.typed));
        EXPECT_EQ(w->em_1->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(w->em_1->value(), c.value);
    }
}

// A date mask is typed into from its first blank however the operator comes to it: a click at
// the right of the field, a click behind a half-typed date, the Tab key, or focus given by the window.
TEST_F(Controls, ADateMaskTakesTypingAtItsFirstBlankAfterAClickOrTab)
{
    struct Case { const char *name; const char *before; const char *typed; QDate value; };
    const Case cases[] = {
        {"click on an empty field", "", "20240305", QDate(2024, 3, 5)},
        {"click behind a half-typed date", "2024-0", "305", QDate(2024, 3, 5)},
        {"tab into an empty field", "", "20240229", QDate(2024, 2, 29)},
        {"focus given by the window", "", "20231130", QDate(2023, 11, 30)},
    };
    w->em_1->setMask(QStringLiteral("yyyy-mm-dd"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->sle_2->setFocus();
        w->em_1->setText(QString::fromLatin1(c.before));
        const QString how = QString::fromLatin1(c.name);
        if (how.startsWith(u"click"))
            QTest::mouseClick(w->em_1, Qt::LeftButton, {}, QPoint(w->em_1->width() - 4, w->em_1->height() / 2));
        else if (how.startsWith(u"tab"))
            QTest::keyClick(w->sle_2, Qt::Key_Tab);
        else
            w->em_1->setFocus(Qt::OtherFocusReason);
        vq::test::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w->em_1);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(w->em_1->value().toDate().toString(Qt::ISODate).toStdString(), c.value.toString(Qt::ISODate).toStdString())
            << w->em_1->displayText().toStdString();
    }
}

TEST_F(Controls, DropDownListFindsAndSelectsItems)
{
    DropDownListBox ddlb(w, QStringLiteral("ddlb_1"));
    ddlb.setItems({QStringLiteral("元"), QStringLiteral("角"), QStringLiteral("分")});
    EXPECT_EQ(ddlb.selectedIndex(), 0);
    EXPECT_EQ(ddlb.selectItem(QStringLiteral("角")), 2);
    EXPECT_EQ(ddlb.text(), QStringLiteral("角"));
    EXPECT_EQ(ddlb.text(3), QStringLiteral("分"));
    EXPECT_EQ(ddlb.text(4), QString());
    EXPECT_EQ(ddlb.selectItem(QStringLiteral("厘")), 0);
}

// A layout's height for a drop-down list box takes in its dropped list: the box is one line high.
TEST_F(Controls, ADropDownListBoxStaysOneLineHighWhateverItsLayoutHeight)
{
    DropDownListBox ddlb(w, QStringLiteral("ddlb_1"));
    ddlb.setItems({QStringLiteral("全部"), QStringLiteral("奇数页")});
    ddlb.setPosition(640, 960, 720, 400);
    EXPECT_EQ(ddlb.height(), ddlb.sizeHint().height());
    EXPECT_EQ(ddlb.width(), units::toPixelsX(720));
    ddlb.setPosition(640, 960, 720, 40);
    EXPECT_EQ(ddlb.height(), units::toPixelsY(40));
}

TEST_F(Controls, EditableDropDownListTellsTypedTextOnceWhenLeft)
{
    DropDownListBox ddlb(w, QStringLiteral("ddlb_1"));
    ddlb.setItems({QStringLiteral("8"), QStringLiteral("9")});
    ddlb.setAllowEdit(true);
    QStringList told;
    ddlb.on(QStringLiteral("modified"), [&] { told << ddlb.text(); });
    ddlb.show();
    ASSERT_TRUE(vq::test::type(w, QStringLiteral("ddlb_1"), QStringLiteral("15")));
    EXPECT_TRUE(told.isEmpty());
    vq::test::key(w, QStringLiteral("ddlb_1"), Qt::Key_Return);
    EXPECT_EQ(told, QStringList{QStringLiteral("15")});
    vq::test::key(w, QStringLiteral("ddlb_1"), Qt::Key_Return);   // nothing typed since
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(ddlb.count(), 2);                          // typed text is no item
}

TEST_F(Controls, SortedDropDownListKeepsItsItemsInCp936Order)
{
    // Project names as the cursor gives them, in descending code order.
    const QStringList names = {QStringLiteral("张家花园"), QStringLiteral("安居小区"), QStringLiteral("Z座"),
                               QStringLiteral("北苑"), QStringLiteral("滨江花园")};
    const QStringList pinyin = {QStringLiteral("Z座"), QStringLiteral("安居小区"), QStringLiteral("北苑"),
                                QStringLiteral("滨江花园"), QStringLiteral("张家花园")};
    DropDownListBox ddlb(w, QStringLiteral("ddlb_1"));
    ddlb.setSorted(true);
    for (const QString &n : names)
        ddlb.addItem(n);
    QStringList shown;
    for (int i = 1; i <= ddlb.count(); ++i)
        shown << ddlb.text(i);
    EXPECT_EQ(shown, pinyin);
    EXPECT_EQ(ddlb.addItem(QStringLiteral("滨海")), 4);   // 滨海 binhai before 滨江 binjiang
    EXPECT_EQ(ddlb.selectItem(QStringLiteral("北苑")), 3);

    DropDownListBox unsorted(w, QStringLiteral("ddlb_2"));
    unsorted.setItems(names);
    EXPECT_EQ(unsorted.text(1), names[0]);
    unsorted.selectItem(2);
    unsorted.setSorted(true);
    EXPECT_EQ(unsorted.text(1), pinyin[0]);
    EXPECT_EQ(unsorted.text(), QStringLiteral("安居小区"));   // the choice stays with its text
}

// A tab page class opened at run time.
struct uo_page_test : UserObject {
    explicit uo_page_test(QWidget *parent) : UserObject(parent, QStringLiteral("uo_page_test"))
    {
        setText(QStringLiteral("应收款"));
        new SingleLineEdit(this, QStringLiteral("sle_page"));
    }
};
const bool pageRegistered = registerUserObject(QStringLiteral("uo_page_test"),
                                               [](QWidget *p) { return new uo_page_test(p); });

TEST_F(Controls, TabPagesOpenAtRunTimeAndAChangeCanBeRefused)
{
    Tab tab(w, QStringLiteral("tab_1"));
    UserObject *p1 = tab.openTab(QStringLiteral("uo_page_test"));
    UserObject *p2 = tab.openTab(QStringLiteral("uo_page_test"));
    EXPECT_EQ(tab.pageCount(), 2);
    EXPECT_EQ(tab.tabText(0), QStringLiteral("应收款"));
    EXPECT_EQ(tab.page(2), p2);
    EXPECT_TRUE(p1->findChild<QWidget *>(QStringLiteral("sle_page")));

    QList<QVariantList> changes;
    bool refuse = true;
    tab.on(QStringLiteral("selectionchanging"), [&] { return refuse ? 1 : 0; });
    tab.on(QStringLiteral("selectionchanged"), [&](const QVariantList &a) { changes << a; });
    EXPECT_EQ(tab.selectTab(2), -1);
    EXPECT_EQ(tab.selectedTab(), 1);
    refuse = false;
    EXPECT_EQ(tab.selectTab(2), 1);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0], (QVariantList{1, 2}));
    EXPECT_THROW(tab.openTab(QStringLiteral("uo_unknown")), RuntimeError);
}

TEST_F(Controls, TabPagesChangeAfterOpeningHideAndTellAClickOnTheSelectedTab)
{
    Tab tab(w, QStringLiteral("tab_1"));
    tab.setPosition(0, 0, 1600, 1000);
    UserObject *p1 = tab.openTab(QStringLiteral("uo_page_test"));
    UserObject *p2 = tab.openTab(QStringLiteral("uo_page_test"));
    tab.show();
    vq::test::processEvents();

    p2->setText(QStringLiteral("租赁管理"));
    p2->setPictureName(QStringLiteral("Form!"));
    p2->setPowerTipText(QStringLiteral("维护租赁管理"));
    EXPECT_EQ(tab.tabText(1), QStringLiteral("租赁管理"));
    EXPECT_EQ(tab.tabToolTip(1), QStringLiteral("维护租赁管理"));
    EXPECT_FALSE(tab.tabIcon(1).isNull());

    EXPECT_EQ(tab.setPageVisible(p2, false), 1);
    EXPECT_FALSE(tab.isPageVisible(p2));
    EXPECT_EQ(tab.page(2), p2) << "a hidden page keeps its number";
    tab.setPageVisible(p2, true);
    EXPECT_TRUE(tab.isPageVisible(p2));

    QStringList log;
    tab.on(QStringLiteral("clicked"), [&](const QVariantList &a) { log << QStringLiteral("clicked %1").arg(a.value(0).toInt()); });
    tab.on(QStringLiteral("selectionchanged"), [&](const QVariantList &a) {
        log << QStringLiteral("changed %1 %2").arg(a.value(0).toInt()).arg(a.value(1).toInt());
    });
    auto press = [&tab](int index) {
        const QPoint at = tab.tabBar()->tabRect(index).center();
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(tab.tabBar()->mapToGlobal(at)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tab.tabBar(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), QPointF(tab.tabBar()->mapToGlobal(at)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tab.tabBar(), &up);
        vq::test::processEvents();
    };
    press(0);
    press(1);
    EXPECT_EQ(log, (QStringList{"clicked 1", "clicked 2", "changed 1 2"}));
    (void)p1;
}

TEST_F(Controls, SpinButtonsStepAMonthWithinTheRange)
{
    int modified = 0;
    w->em_1->on(QStringLiteral("modified"), [&modified] { ++modified; });
    w->em_1->setMask(QStringLiteral("yyyy-mm"));
    w->em_1->setSpin(true, 1, QStringLiteral("1949~3000"));
    w->em_1->setValue(QDate(2024, 12, 1));
    auto buttons = w->em_1->findChildren<QToolButton *>();
    ASSERT_EQ(buttons.size(), 2);
    buttons[0]->click();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2025-01"));
    vq::test::key(w, QStringLiteral("em_1"), Qt::Key_Up);
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2025-02"));
    for (int i = 0; i < 3; ++i)
        buttons[1]->click();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2024-11"));
    EXPECT_EQ(modified, 0) << "stepping is no typing";
    w->sle_1->setFocus(Qt::OtherFocusReason);
    vq::test::processEvents();
    EXPECT_EQ(modified, 1) << "leaving the stepped field reports it once";

    struct Case { const char *name; const char *mask; const char *range; int increment; QVariant from; int steps; const char *text; };
    const Case cases[] = {
        {"stops at the first month", "yyyy-mm", "1949~3000", 1, QDate(1949, 1, 1), -1, "1949-01"},
        {"stops at the last month", "yyyy-mm", "1949~3000", 1, QDate(3000, 12, 1), 1, "3000-12"},
        {"empty starts at the minimum", "yyyy-mm", "1949~3000", 1, QVariant(), 1, "1949-01"},
        {"days of a date", "yyyy-mm-dd", "", 1, QDate(2024, 2, 28), 2, "2024-03-01"},
        {"numbers by the increment", "###0", "0~10", 2, Decimal(6).toVariant(), 1, "8"},
        {"numbers within the range", "###0", "0~10", 2, Decimal(9).toVariant(), 1, "10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->em_1->setMask(QString::fromLatin1(c.mask));
        w->em_1->setSpin(true, c.increment, QString::fromLatin1(c.range));
        w->em_1->setValue(c.from);
        w->em_1->spinBy(c.steps);
        EXPECT_EQ(w->em_1->text(), QString::fromLatin1(c.text));
    }
}

class Tree : public Controls {
protected:
    long add(long parent, const QString &label, const QString &data, bool children = false)
    {
        TreeViewItem i;
        i.label = label;
        i.data = data;
        i.pictureIndex = 1;
        i.selectedPictureIndex = 2;
        i.children = children;
        return tv->insertItemLast(parent, i);
    }
    void SetUp() override
    {
        Controls::SetUp();
        tv = new TreeView(w, QStringLiteral("tv_1"));
        tv->setPosition(0, 0, 1500, 1000);
        tv->show();
        tv->addPicture(QStringLiteral("Custom035!"));
        tv->addPicture(QStringLiteral("Application5!"));
        root = add(0, QStringLiteral("本站"), QStringLiteral("根结点"));
        xm1 = add(root, QStringLiteral("花园小区"), QStringLiteral("项目-001"), true);
        xm2 = add(root, QStringLiteral("滨江花园"), QStringLiteral("项目-002"), true);
    }
    TreeView *tv = nullptr;
    long root = 0, xm1 = 0, xm2 = 0;
};

TEST_F(Tree, ItemsAreFoundByRelationAndKeepTheirData)
{
    struct Case { const char *name; TreeNavigation how; long from; long expected; };
    const Case cases[] = {
        {"root", TreeNavigation::RootTreeItem, 0, root},
        {"first child", TreeNavigation::ChildTreeItem, root, xm1},
        {"next", TreeNavigation::NextTreeItem, xm1, xm2},
        {"no next", TreeNavigation::NextTreeItem, xm2, 0},
        {"parent", TreeNavigation::ParentTreeItem, xm2, root},
        {"no parent of root", TreeNavigation::ParentTreeItem, root, 0},
        {"unknown handle", TreeNavigation::ChildTreeItem, 999, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tv->findItem(c.how, c.from), c.expected) << c.name;
    TreeViewItem item;
    ASSERT_EQ(tv->getItem(xm2, item), 1);
    EXPECT_EQ(item.label, QStringLiteral("滨江花园"));
    EXPECT_EQ(item.data.toString().left(2), QStringLiteral("项目"));
    EXPECT_EQ(item.level, 2);
    EXPECT_TRUE(item.children);
    EXPECT_EQ(tv->getItem(12345, item), -1);
}

TEST_F(Tree, SortedInsertPlacesChineseLabelsInPinyinOrder)
{
    TreeViewItem i;
    QStringList order;
    for (const char *label : {"张家花园", "安居小区", "滨江花园", "北苑", "Z座", "北苑"}) {
        i.label = QString::fromUtf8(label);
        ASSERT_GT(tv->insertItemSort(xm1, i), 0);
    }
    for (long h = tv->findItem(TreeNavigation::ChildTreeItem, xm1); h; h = tv->findItem(TreeNavigation::NextTreeItem, h)) {
        tv->getItem(h, i);
        order << i.label;
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("Z座"), QStringLiteral("安居小区"), QStringLiteral("北苑"), QStringLiteral("北苑"),
                                  QStringLiteral("滨江花园"), QStringLiteral("张家花园")}));
}

TEST_F(Tree, ItemPopulateLoadsChildrenOnceOnFirstExpand)
{
    int populates = 0;
    tv->on(QStringLiteral("itempopulate"), [&](const QVariantList &a) {
        ++populates;
        add(long(a.value(0).toLongLong()), QStringLiteral("1号楼"), QStringLiteral("大楼-00101"));
    });
    tv->expandItem(xm1);
    tv->collapseItem(xm1);
    tv->expandItem(xm1);
    EXPECT_EQ(populates, 1);
    EXPECT_EQ(tv->childCount(xm1), 1);
    // An item whose children were inserted by the script is not populated again.
    add(xm2, QStringLiteral("2号楼"), QStringLiteral("大楼-00201"));
    tv->expandItem(xm2);
    EXPECT_EQ(populates, 1);
}

TEST_F(Tree, ALevelInsertedAtOnceFollowsTheChildrenAlreadyThereAndIsNotPopulatedAgain)
{
    int populates = 0;
    tv->on(QStringLiteral("itempopulate"), [&] { ++populates; });
    add(xm1, QStringLiteral("1号楼"), QStringLiteral("大楼-00101"));
    QVector<TreeViewItem> rooms(3);
    for (int k = 0; k < 3; ++k) {
        rooms[k].label = QStringLiteral("10%1").arg(k + 1);
        rooms[k].data = QStringLiteral("房间-0010100%1").arg(k + 1);
        rooms[k].pictureIndex = 1;
    }
    const QVector<long> handles = tv->insertItemsLast(xm1, rooms);
    ASSERT_EQ(handles.size(), 3);
    QStringList labels;
    for (long h = tv->findItem(TreeNavigation::ChildTreeItem, xm1); h > 0; h = tv->findItem(TreeNavigation::NextTreeItem, h))
        labels << [&] { TreeViewItem i; tv->getItem(h, i); return i.label; }();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("1号楼"), QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
    TreeViewItem last;
    ASSERT_EQ(tv->getItem(handles[2], last), 1);
    EXPECT_EQ(last.data.toString(), QStringLiteral("房间-00101003"));
    EXPECT_EQ(tv->findItem(TreeNavigation::ParentTreeItem, handles[0]), xm1);
    EXPECT_TRUE(tv->insertItemsLast(12345, rooms).isEmpty()) << "an unknown parent";
    // A level filled by a script before the first expand is not populated again.
    const QVector<long> first = tv->insertItemsLast(xm2, rooms);
    tv->expandItem(xm2);
    EXPECT_EQ(populates, 0);
    EXPECT_EQ(tv->childCount(xm2), 3);
    EXPECT_EQ(std::set<long>(first.begin(), first.end()).size(), 3u);
    EXPECT_EQ(std::count(handles.begin(), handles.end(), first[0]), 0) << "handles are never reused";
}

TEST_F(Tree, ClickedRunsBeforeSelectionChangedAndSelectionCanBeRefused)
{
    QStringList log;
    bool refuse = false;
    tv->on(QStringLiteral("clicked"), [&](const QVariantList &a) { log << QStringLiteral("clicked %1").arg(a[0].toLongLong()); });
    tv->on(QStringLiteral("selectionchanging"), [&] { return refuse ? 1 : 0; });
    tv->on(QStringLiteral("selectionchanged"), [&](const QVariantList &a) {
        log << QStringLiteral("changed %1>%2").arg(a[0].toLongLong()).arg(a[1].toLongLong());
    });
    tv->expandItem(root);
    vq::test::processEvents();
    QTreeWidgetItem *target = tv->topLevelItem(0)->child(1);
    const QPoint pos = tv->visualItemRect(target).center();
    QMouseEvent press(QEvent::MouseButtonPress, pos, tv->viewport()->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(tv->viewport(), &press);
    EXPECT_EQ(log, (QStringList{QStringLiteral("clicked %1").arg(xm2), QStringLiteral("changed 0>%1").arg(xm2)}));

    refuse = true;
    log.clear();
    EXPECT_EQ(tv->selectItem(xm1), -1);
    EXPECT_EQ(tv->findItem(TreeNavigation::CurrentTreeItem), xm2);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Tree, ExpandAllAndDeleteReachEveryItemBelow)
{
    const long dl = add(xm1, QStringLiteral("1号楼"), QStringLiteral("大楼-00101"));
    const long fj = add(dl, QStringLiteral("101"), QStringLiteral("房间-00101001"));
    // Items that may have children are expanded, populated first when they have none yet; a leaf
    // that says it has none is left alone.
    QStringList log;
    tv->on(QStringLiteral("itempopulate"), [&](const QVariantList &a) {
        log << QStringLiteral("populate %1").arg(a.value(0).toLongLong());
        return 0;
    });
    tv->on(QStringLiteral("itemexpanded"), [&](const QVariantList &a) {
        log << QStringLiteral("expanded %1").arg(a.value(0).toLongLong());
        return 0;
    });
    tv->expandAll(root);
    EXPECT_EQ(log, (QStringList{QStringLiteral("expanded %1").arg(root), QStringLiteral("expanded %1").arg(xm1),
                                QStringLiteral("expanded %1").arg(dl), QStringLiteral("populate %1").arg(xm2),
                                QStringLiteral("expanded %1").arg(xm2)}));
    TreeViewItem item;
    tv->getItem(dl, item);
    EXPECT_TRUE(item.expanded);
    tv->getItem(fj, item);
    EXPECT_FALSE(item.expanded);
    tv->collapseAll(root);
    tv->getItem(dl, item);
    EXPECT_FALSE(item.expanded);
    tv->selectItem(fj);
    EXPECT_EQ(tv->deleteItem(xm1), 1);
    EXPECT_EQ(tv->getItem(fj, item), -1);
    EXPECT_EQ(tv->findItem(TreeNavigation::ChildTreeItem, root), xm2);
}

TEST_F(Tree, NewItemsShowTheirPictureMarkAndBoldAsAChangedItemDoes)
{
    struct Case { const char *name; int picture; bool children; bool bold; };
    const Case cases[] = {
        {"plain with a picture", 1, false, false},
        {"no picture", 0, false, false},
        {"picture out of range", 7, false, false},
        {"may have children", 2, true, false},
        {"bold", 1, false, true},
    };
    for (const Case &c : cases) {
        TreeViewItem i;
        i.label = QString::fromLatin1(c.name);
        i.pictureIndex = c.picture;
        i.children = c.children;
        i.bold = c.bold;
        const long one = tv->insertItemLast(xm1, i);
        const long many = tv->insertItemsLast(xm1, {i}).value(0);
        // The same item set again over a plain one: how an existing item shows it.
        const long reset = add(xm1, QStringLiteral("x"), QString());
        tv->setItem(reset, i);
        QTreeWidgetItem *parent = tv->topLevelItem(0)->child(0);
        const int n = parent->childCount();
        for (QTreeWidgetItem *made : {parent->child(n - 3), parent->child(n - 2)}) {
            const QTreeWidgetItem *set = parent->child(n - 1);
            EXPECT_EQ(made->text(0), set->text(0)) << c.name;
            EXPECT_EQ(made->icon(0).isNull(), set->icon(0).isNull()) << c.name;
            EXPECT_EQ(made->icon(0).cacheKey(), set->icon(0).cacheKey()) << c.name;
            EXPECT_EQ(made->childIndicatorPolicy(), set->childIndicatorPolicy()) << c.name;
            EXPECT_EQ(made->font(0).bold(), c.bold) << c.name;
        }
        for (long h : {one, many}) {
            TreeViewItem back;
            ASSERT_EQ(tv->getItem(h, back), 1) << c.name;
            EXPECT_EQ(back.pictureIndex, c.picture) << c.name;
            EXPECT_EQ(back.children, c.children) << c.name;
            EXPECT_EQ(back.bold, c.bold) << c.name;
        }
    }
}

TEST_F(Tree, DeletingTheOnlyTopItemForgetsEveryHandleAndASecondTopItemKeepsItsOwn)
{
    const long dl = add(xm1, QStringLiteral("1号楼"), QStringLiteral("大楼-00101"));
    const long other = add(0, QStringLiteral("他站"), QStringLiteral("根结点"));
    const long below = add(other, QStringLiteral("小区"), QStringLiteral("项目-003"));
    tv->selectItem(dl);
    TreeViewItem item;
    ASSERT_EQ(tv->deleteItem(root), 1);
    for (long h : {root, xm1, xm2, dl})
        EXPECT_EQ(tv->getItem(h, item), -1) << h;
    EXPECT_EQ(tv->getItem(below, item), 1);
    EXPECT_EQ(tv->findItem(TreeNavigation::RootTreeItem), other);
    ASSERT_EQ(tv->deleteItem(other), 1);
    EXPECT_EQ(tv->getItem(below, item), -1);
    EXPECT_EQ(tv->findItem(TreeNavigation::RootTreeItem), 0);
    EXPECT_EQ(tv->findItem(TreeNavigation::CurrentTreeItem), 0);
    // A tree built again after the refresh takes new handles and finds them.
    const long again = add(0, QStringLiteral("本站"), QStringLiteral("根结点"));
    EXPECT_GT(again, below);
    EXPECT_EQ(tv->getItem(again, item), 1);
    EXPECT_EQ(tv->findItem(TreeNavigation::RootTreeItem), again);
}

// A level replaced in place shows what deleting its items and inserting the new ones shows, while
// an unchanged item keeps its handle; the current item among them is current no longer.
TEST_F(Tree, ReplacedChildrenShowWhatARebuildShowsAndKeepUnchangedItems)
{
    auto level = [](std::initializer_list<const char *> codes) {
        QVector<TreeViewItem> items;
        for (const char *code : codes) {
            TreeViewItem i;
            i.label = QStringLiteral("设备") + QString::fromLatin1(code);
            i.data = QString::fromLatin1(code);
            i.pictureIndex = 1;
            i.selectedPictureIndex = 2;
            items.append(i);
        }
        return items;
    };
    // What a reader of the tree sees of each child, and of the view.
    auto shown = [&](long parent) {
        QStringList out;
        for (long h = tv->findItem(TreeNavigation::ChildTreeItem, parent); h; h = tv->findItem(TreeNavigation::NextTreeItem, h)) {
            TreeViewItem i;
            tv->getItem(h, i);
            out << QStringLiteral("%1 %2 %3/%4%5%6%7").arg(i.label, i.data.toString()).arg(i.pictureIndex).arg(i.selectedPictureIndex)
                       .arg(i.children ? QStringLiteral(" +") : QString(), i.expanded ? QStringLiteral(" open") : QString(),
                            i.bold ? QStringLiteral(" bold") : QString());
        }
        out << QStringLiteral("current %1").arg(tv->findItem(TreeNavigation::CurrentTreeItem));
        return out;
    };
    auto handles = [&](long parent) {
        QVector<long> out;
        for (long h = tv->findItem(TreeNavigation::ChildTreeItem, parent); h; h = tv->findItem(TreeNavigation::NextTreeItem, h))
            out << h;
        return out;
    };
    struct Case {
        const char *name;
        QVector<TreeViewItem> after;
        QVector<int> keptAt; // the old place of each new item that stays, -1 for a new one
    };
    QVector<TreeViewItem> renamed = level({"001", "002", "003"});
    renamed[1].label = QStringLiteral("换名");
    QVector<TreeViewItem> bold = level({"001", "002", "003"});
    bold[2].bold = true;
    QVector<TreeViewItem> marked = level({"001", "002", "003"});
    marked[0].children = true;
    QVector<TreeViewItem> open = level({"001", "002", "003"});
    open[0].expanded = true;
    QVector<TreeViewItem> otherData = level({"001", "002", "003"});
    otherData[1].data = QStringLiteral("0020");
    QVector<TreeViewItem> numberData = level({"001", "002", "003"});
    numberData[2].data = 3;
    const Case cases[] = {
        {"unchanged", level({"001", "002", "003"}), {0, 1, 2}},
        {"one gone", level({"001", "003"}), {0, 2}},
        {"one added", level({"001", "002", "0025", "003"}), {0, 1, -1, 2}},
        {"first and last gone, one added", level({"0015", "002"}), {-1, 1}},
        {"renamed", renamed, {0, -1, 2}},
        {"bold", bold, {0, 1, -1}},
        {"may have children", marked, {-1, 1, 2}},
        {"expanded", open, {-1, 1, 2}},
        {"other data, same label", otherData, {0, -1, 2}},
        {"data of another type", numberData, {0, 1, -1}},
        {"emptied", {}, {}},
    };
    for (const Case &c : cases) {
        // The rebuilt side: a fresh parent filled at once, beside the one replaced in place.
        for (long h = tv->findItem(TreeNavigation::ChildTreeItem, xm1); h; h = tv->findItem(TreeNavigation::ChildTreeItem, xm1))
            tv->deleteItem(h);
        tv->insertItemsLast(xm1, level({"001", "002", "003"}));
        tv->expandItem(root);
        tv->expandItem(xm1);
        const QVector<long> before = handles(xm1);
        tv->selectItem(before[1]);
        const long rebuilt = add(root, QStringLiteral("rebuilt"), QString(), true);
        tv->insertItemsLast(rebuilt, c.after);

        const QVector<long> got = tv->replaceChildren(xm1, c.after);
        EXPECT_EQ(got, handles(xm1)) << c.name;
        QStringList expected = shown(rebuilt);
        expected.last() = QStringLiteral("current 0");
        EXPECT_EQ(shown(xm1), expected) << c.name;
        ASSERT_EQ(got.size(), c.keptAt.size()) << c.name;
        for (int k = 0; k < got.size(); ++k) {
            if (c.keptAt[k] >= 0) {
                EXPECT_EQ(got[k], before[c.keptAt[k]]) << c.name << " item " << k;
            } else {
                EXPECT_FALSE(before.contains(got[k])) << c.name << " item " << k;
            }
        }
        // A dropped item is forgotten, and nothing shows it as chosen.
        TreeViewItem gone;
        for (long h : before) {
            if (!got.contains(h)) {
                EXPECT_EQ(tv->getItem(h, gone), -1) << c.name;
            }
        }
        for (int k = 0; k < tv->topLevelItem(0)->child(0)->childCount(); ++k) {
            const QTreeWidgetItem *made = tv->topLevelItem(0)->child(0)->child(k);
            EXPECT_EQ(made->icon(0).cacheKey(), tv->topLevelItem(0)->child(2)->child(k)->icon(0).cacheKey()) << c.name;
        }
        tv->deleteItem(rebuilt);
    }
    EXPECT_TRUE(tv->replaceChildren(12345, level({"001"})).isEmpty()) << "an unknown parent";
}

// Replacing a level sends no selection events, even when the current item goes.
TEST_F(Tree, ReplacingALevelSendsNoEvents)
{
    QStringList log;
    for (const char *e : {"selectionchanging", "selectionchanged", "itempopulate", "itemexpanded"})
        tv->on(QString::fromLatin1(e), [&log, e] { log << QString::fromLatin1(e); return 0; });
    const long a = add(xm1, QStringLiteral("甲"), QStringLiteral("1"));
    add(xm1, QStringLiteral("乙"), QStringLiteral("2"));
    tv->selectItem(a);
    log.clear();
    TreeViewItem b;
    b.label = QStringLiteral("乙");
    b.data = QStringLiteral("2");
    tv->replaceChildren(xm1, {b});
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(tv->findItem(TreeNavigation::CurrentTreeItem), 0);
    EXPECT_EQ(tv->childCount(xm1), 1);
    // The top level too: the root, which holds items, is made again and what it held is forgotten.
    const QVector<long> top = tv->replaceChildren(0, {b});
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(tv->findItem(TreeNavigation::RootTreeItem), top[0]);
    EXPECT_EQ(tv->childCount(0), 1);
    TreeViewItem gone;
    EXPECT_EQ(tv->getItem(root, gone), -1);
    EXPECT_EQ(tv->getItem(xm1, gone), -1);
}

} // namespace

namespace {

QByteArray imageBytes(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST_F(Controls, PictureFromBytesTakesItsOwnSizeOrStretchesAndKeepsItselfOnUnreadableBytes)
{
    Picture p(w, QStringLiteral("p_1"));
    p.resize(300, 200);
    // Qt writes no GIF: a 1 x 1 one by hand.
    const QByteArray gif = QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c000000000100010000"
                                               "02024401003b");
    const struct {
        QByteArray bytes;
        QSize size;
    } cases[] = {{imageBytes(47, 23, "BMP"), {47, 23}},
                 {imageBytes(31, 52, "JPEG"), {31, 52}},
                 {gif, {1, 1}},
                 {test::metafile({120, 80}, {20, 20, 80, 40}, Qt::red), {120, 80}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.left(4).toStdString());
        ASSERT_TRUE(p.setPicture(c.bytes));
        EXPECT_EQ(p.size(), c.size);
        EXPECT_EQ(p.pixmap().size(), c.size);
    }
    ASSERT_TRUE(p.setPicture(imageBytes(47, 23, "BMP")));
    // Not an image: the picture shown and the size stay.
    const QByteArray cutMetafile = test::metafile({120, 80}, {20, 20, 80, 40}, Qt::red).left(60);
    for (const QByteArray &bad : {QByteArray(), QByteArray("GIF89a not really"), QByteArray(5000, '\x7f'), cutMetafile}) {
        EXPECT_FALSE(p.setPicture(bad));
        EXPECT_EQ(p.size(), QSize(47, 23));
        EXPECT_FALSE(p.pixmap().isNull());
    }
    p.setOriginalSize(false);
    p.resize(300, 200);
    ASSERT_TRUE(p.setPicture(imageBytes(10, 10, "BMP")));
    EXPECT_EQ(p.size(), QSize(300, 200)) << "stretched: the control keeps its size";
    EXPECT_TRUE(p.hasScaledContents());
}

// A metafile is drawn: its frame at the size the header records (units to the inch, shown at 96),
// the shapes where they lie in it; a plain one without a frame shows what it covers; a frame
// larger than any screen is drawn smaller, not allocated whole.
TEST(Pictures, MetafilesAreDrawnAtTheirRecordedSize)
{
    const QImage framed = pictureFromBytes(test::metafile({120, 80}, {20, 20, 80, 40}, Qt::red));
    ASSERT_EQ(framed.size(), QSize(120, 80));
    EXPECT_EQ(QColor(framed.pixel(60, 40)), QColor(Qt::red));
    for (const QPoint outside : {QPoint(5, 5), QPoint(110, 70), QPoint(60, 10)})
        EXPECT_NE(QColor(framed.pixel(outside)), QColor(Qt::red)) << outside.x() << "," << outside.y();
    const QImage halfInch = pictureFromBytes(test::metafile({120, 80}, {20, 20, 80, 40}, Qt::blue, true, 192));
    EXPECT_EQ(halfInch.size(), QSize(60, 40));
    EXPECT_EQ(QColor(halfInch.pixel(30, 20)), QColor(Qt::blue));

    const QByteArray plain = test::metafile({120, 80}, {20, 20, 80, 40}, Qt::red, false);
    ASSERT_TRUE(isMetafile(plain));
    const QImage covered = pictureFromBytes(plain);
    ASSERT_FALSE(covered.isNull());
    EXPECT_EQ(QColor(covered.pixel(covered.width() / 2, covered.height() / 2)), QColor(Qt::red));

    const QImage huge = pictureFromBytes(test::metafile({30000, 300}, {0, 0, 30000, 300}, Qt::green, true, 1));
    ASSERT_FALSE(huge.isNull());
    EXPECT_LE(std::max(huge.width(), huge.height()), 4096);
    EXPECT_EQ(QColor(huge.pixel(huge.width() / 2, huge.height() / 2)), QColor(Qt::green));

    EXPECT_FALSE(isMetafile(imageBytes(10, 10, "BMP")));
}
