// Every window that is not a sheet says what becomes of what is typed into it: its save (with the
// right that guards it), a picker handing its choice back, a query input, or nothing stored. The
// windows come from the registry, each built as its library builds it, and again from the main menu,
// each opened as its item opens it; a window holding a field the operator can type into and
// declaring nothing is named, as is a declared save without its right.
#include "support/DeclaredSaves.h"
#include "support/SessionFixture.h"
#include "support/UiHarness.h"

#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "runtime/ui/wroot_sheet.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <iostream>
#include <memory>

using namespace vq;
using vq::test::keepsSheetSave;

namespace {

bool set(const QString &v)
{
    return !v.isEmpty() && v != QLatin1String("?") && v != QLatin1String("!");
}

// A column of the layout the operator can type into: in the tab order, not protected outright.
QString typableColumn(ui::DwControl *dw)
{
    if (dw->readOnly() || !dw->property(kTypedWorkOptOut).toString().isEmpty())
        return QString();
    const dw::DataStore *s = dw->dataStore();
    for (int c = 1; s && c <= s->columnCount(); ++c) {
        const QString name = s->columnName(c);
        const QString tab = dw->describe(name + QStringLiteral(".tabsequence")).trimmed();
        if (set(tab) && tab != QLatin1String("0") && dw->describe(name + QStringLiteral(".protect")).trimmed() != QLatin1String("1"))
            return dw->objectName() + QLatin1Char('.') + name;
    }
    return QString();
}

// The first field of `w` the operator can type into: a layout's editor or a plain edit, a disabled
// one too (the window enables it as the operator chooses); empty: none.
QString typableField(ui::Window *w)
{
    for (ui::DwControl *dw : w->findChildren<ui::DwControl *>())
        if (ui::windowOf(dw) == w)
            if (const QString field = typableColumn(dw); !field.isEmpty())
                return field;
    for (QLineEdit *edit : w->findChildren<QLineEdit *>()) {
        auto *plain = dynamic_cast<ui::SingleLineEdit *>(edit);
        auto *mask = dynamic_cast<ui::EditMask *>(edit);
        if ((plain || mask) && ui::windowOf(edit) == w && !edit->isReadOnly())
            return edit->objectName();
    }
    for (ui::MultiLineEdit *edit : w->findChildren<ui::MultiLineEdit *>())
        if (ui::windowOf(edit) == w && !edit->isReadOnly())
            return edit->objectName();
    return QString();
}

// What is wrong with `w`'s declaration; empty: nothing.
QString declarationFault(ui::Window *w)
{
    const TypedWorkKind kind = typedWorkKind(w);
    if (kind == TypedWorkKind::Save && !saveRightStated(w))
        return w->className() + QStringLiteral(": a declared save names no right");
    if (kind != TypedWorkKind::Undeclared || keepsSheetSave(w))
        return QString();
    const QString field = typableField(w);
    return field.isEmpty() ? QString() : w->className() + QStringLiteral(": ") + field + QStringLiteral(" takes typing, nothing declared");
}

class TypedWorkDeclaredDb : public test::UiDbTest {};

TEST_F(TypedWorkDeclaredDb, EveryWindowHoldingTypingDeclaresWhatBecomesOfIt)
{
    QStringList faults;
    int windows = 0, declared = 0;
    for (const QString &cls : ui::registeredWindows()) {
        std::unique_ptr<ui::Window> w(ui::createWindow(cls));
        ++windows;
        declared += typedWorkKind(w.get()) != TypedWorkKind::Undeclared;
        if (const QString fault = declarationFault(w.get()); !fault.isEmpty())
            faults << fault + QStringLiteral(" (") + ui::windowRegisteredAt(cls) + QLatin1Char(')');
    }
    EXPECT_GT(windows, 100);
    EXPECT_GT(declared, 5);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " windows:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

// What a window takes typing in may show only once it is open (fields its open enables, a page it
// fills): each window the main menu's module items open, opened as the item opens it for an operator
// holding every right, is read again open. A response window is read as it stands in its loop.
class OpenedByMenu : public test::Responder {
public:
    QStringList faults;
    int windows = 0;
    QStringList classes;
    void check(ui::Window *w)
    {
        ++windows;
        classes << w->className();
        if (const QString fault = declarationFault(w); !fault.isEmpty())
            faults << fault + QStringLiteral(" (open)");
    }
    int messageBox(const QString &, const QString &, ui::Icon, ui::Buttons buttons, int) override
    {
        return buttons == ui::Buttons::OK ? 1 : 2;
    }
    void responseWindowOpened(ui::Window *w) override
    {
        check(w);
        w->forceClose();
    }
    int fileOpen(ui::FileRequest &) override { return 0; }
    int fileSave(ui::FileRequest &) override { return 0; }
    int printerSetup(QPrinter &) override { return 0; }
    ui::MenuItem *popupMenu(ui::MenuItem *, QPoint) override { return nullptr; }
};

class TypedWorkDeclaredOpenDb : public test::SessionDb {};

TEST_F(TypedWorkDeclaredOpenDb, EveryWindowTheMenuOpensDeclaresWhatBecomesOfItsTypingOpen)
{
    addSuperUser(QStringLiteral("S1"));
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    OpenedByMenu opened;
    for (ui::MenuItem *group : frame->menu()->items()) {
        if (group->tag().isEmpty())
            continue;
        for (ui::MenuItem *item : group->items()) {
            if (item->isSeparator() || item->tag().isEmpty() || !item->visible() || !item->isEffectivelyEnabled())
                continue;
            item->action()->trigger();
            test::processEvents();
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *w = dynamic_cast<ui::Window *>(top); w && w != frame && w->isOpen() && w->isVisible()) {
                    opened.check(w);
                    w->forceClose();
                }
            while (ui::Window *sheet = frame->activeSheet()) {
                opened.check(sheet);
                sheet->forceClose();
                test::processEvents();
            }
        }
    }
    std::cout << "opened: " << opened.classes.join(u' ').toStdString() << "\n";
    EXPECT_GT(opened.windows, 40);
    opened.faults.removeDuplicates();
    EXPECT_TRUE(opened.faults.isEmpty()) << opened.faults.size() << " windows:\n" << opened.faults.join(QLatin1Char('\n')).toStdString();
}

// Each library holding windows runs, in its own test program, the sweep that drives its declared
// saves (the runtime's windows cannot declare one: the kit stands above it).
TEST_F(TypedWorkDeclaredDb, EveryLibraryWithWindowsSweepsItsDeclaredSaves)
{
    QSet<QString> libraries;
    for (const QString &cls : ui::registeredWindows()) {
        const QString lib = ui::windowRegisteredAt(cls).section(QLatin1Char('/'), 1, 1);
        if (!lib.isEmpty() && lib != QLatin1String("runtime"))
            libraries << lib;
    }
    EXPECT_GT(libraries.size(), 8);
    for (const QString &lib : libraries) {
        QFile f(QStringLiteral(VQ_SOURCE_DIR "/tests/") + lib + QStringLiteral("/test_declared_saves.cpp"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << lib.toStdString() << " has no sweep of its declared saves";
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("\"src/") + lib + QStringLiteral("/\""))) << lib.toStdString();
    }
}

// The sweep bites: 费用选择 without its declaration is named, with its entry field.
TEST_F(TypedWorkDeclaredDb, AWindowWhoseDeclarationIsTakenOutIsNamed)
{
    std::unique_ptr<ui::Window> w(ui::createWindow(QStringLiteral("w_cw_fyxz")));
    ASSERT_TRUE(declarationFault(w.get()).isEmpty());
    delete w->findChild<QObject *>(QString::fromLatin1(kTypedWorkDeclaration), Qt::FindDirectChildrenOnly);
    const QString fault = declarationFault(w.get());
    EXPECT_TRUE(fault.startsWith(QStringLiteral("w_cw_fyxz: dw_1."))) << fault.toStdString();

    // A save declared without its right is named too.
    declareSave(w.get(), {.store = [] { return true; }});
    EXPECT_EQ(declarationFault(w.get()), QStringLiteral("w_cw_fyxz: a declared save names no right"));
}

// A dialog's declared save is read at the write: a Yes at its close without the right is refused
// with the rights text and the dialog stays on the typing, storing nothing; with the right granted
// meanwhile (a second connection), the next Yes stores once and hands back the save's answer.
TEST_F(TypedWorkDeclaredDb, AYesAtTheCloseReadsTheDeclaredRightAtTheWrite)
{
    ASSERT_EQ(db().execute(QStringLiteral("create table t_declared (fds_bm char(10) not null primary key, fds_mc char(20))")), 0);
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_declared (fds_bm, fds_mc) values ('01', '旧')")), 0);
    db().commit();
    const QString kept = gs_czybm;
    gs_czybm = QStringLiteral("00000007");
    auto *w = new ui::Window(QStringLiteral("w_declared"), ui::WindowType::Response);
    auto *dw = new ui::DwControl(w);
    dw->setObjectName(QStringLiteral("dw_1"));
    dw->setGeometry(0, 0, 600, 200);
    QString error;
    ASSERT_EQ(dw->create(QStringLiteral("datawindow(units=0 processing=1 )\ndetail(height=72 )\n"
                                        "table(column=(type=char(10) update=yes key=yes name=fds_bm dbname=\"t_declared.fds_bm\" )\n"
                                        "column=(type=char(20) update=yes name=fds_mc dbname=\"t_declared.fds_mc\" )\n"
                                        "retrieve=\"select fds_bm, fds_mc from t_declared\" update=\"t_declared\" updatewhere=0 )\n"
                                        "column(name=fds_mc band=detail id=2 x=10 y=4 width=500 height=64 tabsequence=10 )\n"),
                         &error),
              1)
        << error.toStdString();
    dw->setTransObject(&sqlca());
    int stores = 0;
    declareSave(w, {.store =
                        [&] {
                            ++stores;
                            return dw->update() == 1 && sqlca().commit() == 0;
                        },
                    .right = SaveRight::id(QStringLiteral("09_09_09")),
                    .answer = QStringLiteral("确定")});
    message().StringParm.clear();
    responder.onWindow(QStringLiteral("w_declared"), [&](ui::Window *d) {
        ASSERT_EQ(dw->retrieve(), 1);
        ASSERT_TRUE(test::typeInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_mc"), QStringLiteral("新")));
        responder.answer(1, QStringLiteral("有数据未存盘")).answer(1, QStringLiteral("你没有此项操作权限"));
        test::closeByFrame(d);
        ASSERT_TRUE(d->isOpen());
        EXPECT_EQ(stores, 0);
        EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_mc from t_declared")).toString().trimmed(), QStringLiteral("旧"));
        std::unique_ptr<Transaction> other = secondConnection();
        ASSERT_EQ(other->execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000007', '09_09_09', '09_09')")), 0);
        responder.answer(1, QStringLiteral("有数据未存盘"));
        test::closeByFrame(d);
    });
    w->open();
    gs_czybm = kept;
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(message().StringParm, QStringLiteral("确定"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_mc from t_declared")).toString().trimmed(), QStringLiteral("新"));
}

} // namespace
