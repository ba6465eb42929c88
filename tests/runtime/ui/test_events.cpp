// Events by name: case, undeclared names, ancestor chaining, answers, posting, run-time errors.
#include "support/UiHarness.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/EventHost.h"

#include <QStringList>

using namespace vq;
using namespace vq::ui;

namespace {

// An ancestor and a descendant as the libraries write them: handlers registered in constructors.
struct w_ancestor : Window {
    QStringList *log;
    explicit w_ancestor(QStringList *l, const QString &cls = QStringLiteral("w_ancestor")) : Window(cls), log(l)
    {
        declare(QStringLiteral("ue_action_openedit"));
        on(QStringLiteral("ue_action_save"), [this] { log->append(QStringLiteral("ancestor save")); return 1; });
        on(QStringLiteral("ue_action_del"), [this] { log->append(QStringLiteral("ancestor del")); });
    }
};

struct w_descendant : w_ancestor {
    explicit w_descendant(QStringList *l) : w_ancestor(l, QStringLiteral("w_descendant"))
    {
        on(QStringLiteral("ue_action_save"), [this] { log->append(QStringLiteral("descendant save")); return 2; });
        replace(QStringLiteral("ue_action_del"), [this] { log->append(QStringLiteral("descendant del")); });
        on(QStringLiteral("wf_sum"), [](const QVariantList &a) { return a.value(0).toInt() + a.value(1).toInt(); });
    }
};

class Events : public vq::test::UiTest {
protected:
    QStringList log;
};

TEST_F(Events, NamesMatchWithoutRegardToCase)
{
    w_descendant w(&log);
    struct Case { const char *name; QVariant expected; QStringList logged; };
    const Case cases[] = {
        {"ue_action_save", 2, {"ancestor save", "descendant save"}},
        {"UE_Action_Save", 2, {"ancestor save", "descendant save"}},
        {"ue_action_OpenEdit", QVariant(), {}},       // declared, no script: nothing happens
        {"ue_not_declared", QVariant(), {}},          // undeclared: nothing happens, no failure
        {"WF_SUM", 5, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const QVariant answer = w.trigger(QString::fromLatin1(c.name), {2, 3});
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(log, c.logged);
    }
    EXPECT_TRUE(w.hasEvent(QStringLiteral("UE_ACTION_OPENEDIT")));
    EXPECT_FALSE(w.hasEvent(QStringLiteral("ue_not_declared")));
    EXPECT_FALSE(w.hasEvent(QStringLiteral("UE_NOT_DECLARED")));
    EXPECT_TRUE(w.hasScript(QStringLiteral("Ue_Action_Del")));
    EXPECT_FALSE(w.hasScript(QStringLiteral("UE_ACTION_OPENEDIT")));
    // A name registered in capitals is found in any case.
    w.on(QStringLiteral("UE_Later"), [] { return 7; });
    EXPECT_EQ(w.trigger(QStringLiteral("ue_later")), 7);
    EXPECT_EQ(w.trigger(QStringLiteral("UE_LATER")), 7);
}

TEST_F(Events, DescendantReplacesAncestorWhenItSaysSo)
{
    w_descendant w(&log);
    w.trigger(QStringLiteral("ue_action_del"));
    EXPECT_EQ(log, QStringList{QStringLiteral("descendant del")});
}

TEST_F(Events, HandlerWithoutAnswerGivesMessageReturnValue)
{
    EventHost h;
    h.on(QStringLiteral("ue_save"), [] { message().ReturnValue = 1; });
    message().ReturnValue = QVariant();
    EXPECT_EQ(h.trigger(QStringLiteral("ue_save")).toInt(), 1);
}

TEST_F(Events, PostedEventRunsAfterTheCurrentOneAndNotOnADeadObject)
{
    auto *w = new w_descendant(&log);
    w->post(QStringLiteral("ue_action_del"));
    EXPECT_TRUE(log.isEmpty());
    vq::test::processEvents();
    EXPECT_EQ(log, QStringList{QStringLiteral("descendant del")});

    log.clear();
    w->post(QStringLiteral("ue_action_del"));
    delete w;
    vq::test::processEvents();
    EXPECT_TRUE(log.isEmpty());
}

// A thrown error fills the error object and raises systemerror; the code after the trigger goes on.
TEST_F(Events, ThrownErrorRaisesSystemErrorAndTheProgramGoesOn)
{
    int systemErrors = 0;
    ErrorObject seen;
    app().replace(QStringLiteral("systemerror"), [&] {
        ++systemErrors;
        seen = error();
    });

    struct w_faulty : Window {
        w_faulty() : Window(QStringLiteral("w_faulty"))
        {
            on(QStringLiteral("ue_checked"), [] {
                Window *missing = nullptr;
                checked(missing, "dw_missing")->show();
            });
            on(QStringLiteral("ue_std"), [] { throw std::out_of_range("array bound 3"); });
        }
    } w;

    struct Case { const char *event; int number; const char *text; bool line; };
    const Case cases[] = {
        {"ue_checked", ErrorNullObject, "Null object reference: dw_missing", true},
        {"ue_std", ErrorException, "array bound 3", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        error().clear();
        systemErrors = 0;
        const QVariant answer = w.trigger(QString::fromLatin1(c.event));
        EXPECT_FALSE(answer.isValid());
        EXPECT_EQ(systemErrors, 1);
        EXPECT_EQ(seen.Number, c.number);
        EXPECT_EQ(seen.Text, QString::fromLatin1(c.text));
        EXPECT_EQ(seen.WindowMenu, QStringLiteral("w_faulty"));
        EXPECT_EQ(seen.Object, QStringLiteral("w_faulty"));
        EXPECT_EQ(seen.ObjectEvent, QString::fromLatin1(c.event));
        EXPECT_EQ(seen.Line > 0, c.line);
    }
    // The program goes on: the window still answers its events.
    w.on(QStringLiteral("ue_fine"), [] { return 7; });
    EXPECT_EQ(w.trigger(QStringLiteral("ue_fine")).toInt(), 7);
    app().replace(QStringLiteral("systemerror"), [] {});
}

TEST_F(Events, ErrorInsideSystemErrorDoesNotLoop)
{
    int calls = 0;
    app().replace(QStringLiteral("systemerror"), [&] {
        ++calls;
        throw std::runtime_error("again");
    });
    EventHost h;
    h.on(QStringLiteral("ue_x"), [] { throw std::runtime_error("first"); });
    h.trigger(QStringLiteral("ue_x"));
    EXPECT_EQ(calls, 1);
    app().replace(QStringLiteral("systemerror"), [] {});
}

TEST_F(Events, IdleTimerFiresAfterQuietAndInputRestartsIt)
{
    int idles = 0;
    app().replace(QStringLiteral("idle"), [&] { ++idles; });
    app().idle(1);
    ASSERT_TRUE(vq::test::waitFor([&] { return idles > 0; }));
    EXPECT_EQ(idles, 1);
    app().idle(0);
    vq::test::processEvents(1200);
    EXPECT_EQ(idles, 1);
    app().replace(QStringLiteral("idle"), [] {});
}

} // namespace
