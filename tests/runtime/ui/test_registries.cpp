// The registries by name: a name is taken once, a second object under it is refused naming both
// places, a test may replace one on purpose, and asking for a class nobody registered fails loudly.
#include "support/UiHarness.h"
#include "runtime/core/Message.h"
#include "runtime/core/RegistrationScope.h"
#include "runtime/db/Procedures.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/dw/Expression.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"

#include <functional>
#include <memory>
#include <source_location>

using namespace vq;
using namespace vq::ui;

namespace {

using Where = std::source_location;

// One registry as a test sees it: add an object that answers `marker`, and find what a name answers.
struct Kind {
    const char *name;
    std::function<void(const QString &name, const QString &marker, Registration how, Where where)> add;
    std::function<QString(const QString &name)> find;
};

void PrintTo(const Kind &k, std::ostream *os) { *os << k.name; }

const Kind kinds[] = {
    {"window",
     [](const QString &n, const QString &marker, Registration how, Where where) {
         registerWindow(n, [marker] {
             auto *w = new Window(QStringLiteral("w_probe"));
             w->setTitle(marker);
             return w;
         }, how, where);
     },
     [](const QString &n) { return std::unique_ptr<Window>(createWindow(n))->title(); }},
    {"menu",
     [](const QString &n, const QString &marker, Registration how, Where where) {
         registerMenu(n, [marker] { return new Menu(marker); }, how, where);
     },
     [](const QString &n) { return std::unique_ptr<Menu>(createMenu(n))->className(); }},
    {"user_object",
     [](const QString &n, const QString &marker, Registration how, Where where) {
         registerUserObject(n, [marker](QWidget *parent) { return new UserObject(parent, marker); }, how, where);
     },
     [](const QString &n) {
         QWidget parent;
         return createUserObject(n, &parent)->className();
     }},
    {"layout",
     [](const QString &n, const QString &marker, Registration how, Where where) {
         dw::registerLayout(n, QStringLiteral("table(column=(type=char(4) name=%1 dbname=\"t.a\" ) )").arg(marker), how, where);
     },
     [](const QString &n) { return dw::DataStore(n).columnName(1); }},
    // Past here an unknown name is the caller's answer to give (an expression's error, a failed call).
    {"function",
     [](const QString &n, const QString &marker, Registration how, Where where) {
         dw::registerFunction(n, [marker](const QVariantList &) { return QVariant(marker); }, how, where);
     },
     [](const QString &n) { return dw::Expression::parse(n + QStringLiteral("()")).evaluate(dw::EmptyContext(), 0).toString(); }},
    {"procedure",
     [](const QString &n, const QString &marker, Registration how, Where where) {
         ProcedureRegistry::add(n, [marker](Transaction &, const QVariantList &) {
             return QVector<QVariantList>{{marker}};
         }, how, where);
     },
     [](const QString &n) {
         Transaction t;
         return ProcedureRegistry::find(n)(t, {}).value(0).value(0).toString();
     }},
};
// The classes asked for by name: window, menu, user object, layout.
const auto classKinds = testing::ValuesIn(std::begin(kinds), std::begin(kinds) + 4);

class Registries : public vq::test::UiTest, public testing::WithParamInterface<Kind> {
protected:
    QString probe(const char *what) const { return QStringLiteral("x_%1_%2").arg(QString::fromLatin1(GetParam().name), QString::fromLatin1(what)); }
};

TEST_P(Registries, ASecondObjectUnderATakenNameIsRefusedNamingBothPlaces)
{
    const Kind &k = GetParam();
    const QString name = probe("dup");
    const Where first = Where::current();
    k.add(name, QStringLiteral("first"), Registration::Refuse, first);
    const Where second = Where::current();
    try {
        k.add(name.toUpper(), QStringLiteral("second"), Registration::Refuse, second);
        ADD_FAILURE() << "a second " << k.name << " under a taken name was accepted";
    } catch (const RegistryError &e) {
        const QString text = e.text();
        EXPECT_TRUE(text.contains(name.toUpper() + QStringLiteral(" is registered twice"))) << e.what();
        EXPECT_TRUE(text.contains(QStringLiteral("tests/runtime/ui/test_registries.cpp:%1").arg(first.line()))) << e.what();
        EXPECT_TRUE(text.contains(QStringLiteral("tests/runtime/ui/test_registries.cpp:%1").arg(second.line()))) << e.what();
    }
    EXPECT_EQ(k.find(name), QStringLiteral("first"));   // the first keeps the name
}

TEST_P(Registries, ATestReplacesAnObjectOnPurpose)
{
    const Kind &k = GetParam();
    const QString name = probe("stand_in");
    k.add(name, QStringLiteral("real"), Registration::Refuse, Where::current());
    k.add(name, QStringLiteral("stand_in"), Registration::Replace, Where::current());
    EXPECT_EQ(k.find(name), QStringLiteral("stand_in"));
}

// What a test registers is taken back when it ends (the test entry opens a scope around each test):
// a new name is free again and a replaced one answers as before, in every registry.
TEST_P(Registries, AScopeTakesBackWhatWasRegisteredInsideIt)
{
    const Kind &k = GetParam();
    const QString kept = probe("kept");
    const QString fresh = probe("fresh");
    k.add(kept, QStringLiteral("before"), Registration::Replace, Where::current());
    {
        RegistrationScope scope;
        k.add(kept, QStringLiteral("inside"), Registration::Replace, Where::current());
        k.add(fresh, QStringLiteral("inside"), Registration::Refuse, Where::current());
        EXPECT_EQ(k.find(kept), QStringLiteral("inside"));
        EXPECT_EQ(k.find(fresh), QStringLiteral("inside"));
    }
    EXPECT_EQ(k.find(kept), QStringLiteral("before"));
    k.add(fresh, QStringLiteral("again"), Registration::Refuse, Where::current());   // no longer taken
    EXPECT_EQ(k.find(fresh), QStringLiteral("again"));
}

class ClassRegistries : public Registries {};

TEST_P(ClassRegistries, AnUnregisteredClassIsRefusedByName)
{
    const Kind &k = GetParam();
    const QString name = probe("never_registered");
    try {
        k.find(name);
        ADD_FAILURE() << "an unregistered " << k.name << " was answered";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral("not found: ") + name)) << e.what();
    }
}

std::string kindName(const testing::TestParamInfo<Kind> &i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(Kinds, Registries, testing::ValuesIn(kinds), kindName);
INSTANTIATE_TEST_SUITE_P(Kinds, ClassRegistries, classKinds, kindName);

// A window a test stands in for is the library's again once the test is done, and a class nobody
// had registered is unregistered again: no later test in the same process meets the stand-in.
TEST(WindowStandIns, LastWhileTheyLiveAndLeaveTheClassAsItWas)
{
    auto title = [](const QString &n) { return std::unique_ptr<Window>(createWindow(n))->title(); };
    auto standIn = [] {
        auto *w = new Window(QStringLiteral("w_probe"));
        w->setTitle(QStringLiteral("stand_in"));
        return w;
    };
    registerWindow(QStringLiteral("w_stand_in_real"), [] {
        auto *w = new Window(QStringLiteral("w_probe"));
        w->setTitle(QStringLiteral("real"));
        return w;
    }, Registration::Replace);
    {
        WindowStandIn over(QStringLiteral("W_STAND_IN_REAL"), standIn);
        WindowStandIn fresh(QStringLiteral("w_stand_in_none"), standIn);
        EXPECT_EQ(title(QStringLiteral("w_stand_in_real")), QStringLiteral("stand_in"));
        EXPECT_EQ(title(QStringLiteral("w_stand_in_none")), QStringLiteral("stand_in"));
    }
    EXPECT_EQ(title(QStringLiteral("w_stand_in_real")), QStringLiteral("real"));
    EXPECT_FALSE(isWindowRegistered(QStringLiteral("w_stand_in_none")));
}

class RegistryRefusal : public vq::test::UiTest {};

// In the program the refusal reaches the operator as a system error naming the class.
TEST_F(RegistryRefusal, OpeningAnUnregisteredWindowIsASystemErrorNamingIt)
{
    ErrorObject seen;
    int systemErrors = 0;
    app().replace(QStringLiteral("systemerror"), [&] {
        ++systemErrors;
        seen = error();
    });
    Window w(QStringLiteral("w_opener"));
    w.on(QStringLiteral("ue_open_missing"), [] { openWindow(QStringLiteral("w_not_built")); });
    w.trigger(QStringLiteral("ue_open_missing"));
    EXPECT_EQ(systemErrors, 1);
    EXPECT_EQ(seen.Text, QStringLiteral("Window class not found: w_not_built"));
    EXPECT_EQ(seen.ObjectEvent, QStringLiteral("ue_open_missing"));
    EXPECT_FALSE(isWindowRegistered(QStringLiteral("w_not_built")));   // how a dispatch asks first
}

} // namespace
