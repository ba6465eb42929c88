// F1 over every window the super user reaches from the main menu and the module bar, found by
// walking them: a window with a help event (its own, or the sheet menu's 系统帮助) opens the shipped
// help file at the entry its tag names (its title where it has none), and the file holds that
// entry; so does a window whose own key handling shows help. The tutorial's F1 sentence names no
// window whose F1 opens nothing.
#include "main/kit/WindowReach.h"
#include "support/SessionFixture.h"

#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <functional>
#include <iostream>

using namespace vq;
using namespace vq::test;

namespace {

// Every box answered OK, and a response window run through the walk's script.
class HelpWalker : public Responder {
public:
    std::function<void(ui::Window *)> inside;
    void responseWindowOpened(ui::Window *w) override
    {
        QPointer<ui::Window> guard(w);
        if (inside)
            std::exchange(inside, {})(w);
        if (guard && guard->isOpen())
            guard->forceClose();
    }
    int messageBox(const QString &, const QString &, ui::Icon, ui::Buttons buttons, int) override
    {
        return buttons == ui::Buttons::YesNoCancel ? 3 : buttons == ui::Buttons::YesNo ? 2 : 1;
    }
};

bool hasHelpEvent(ui::Window *w)
{
    return w->hasScript(QStringLiteral("ue_help")) || (w->menu() && w->menu()->find(QStringLiteral("m_help_sys")));
}

QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class HelpWalkDb : public SessionDb {
protected:
    HelpWalker *walker = nullptr;
    QStringList findings;
    QMap<QString, QString> entryOf;     // class -> the entry its F1 opened
    QMap<QString, QString> withoutHelp; // class -> title, of the windows with no help event
    QSet<QString> seen;

    void pressF1(ui::Window *w)
    {
        const QString cls = w->className();
        if (seen.contains(cls))
            return;
        seen.insert(cls);
        const qsizetype before = walker->calls().size();
        shortcut(w, QKeySequence(Qt::Key_F1));
        processEvents();
        QVector<DialogCall> helps;
        for (qsizetype i = before; i < walker->calls().size(); ++i)
            if (walker->calls()[i].kind == QLatin1String("help"))
                helps << walker->calls()[i];
        if (helps.isEmpty()) {
            if (hasHelpEvent(w))
                findings << cls + QStringLiteral(": has a help event and F1 opens nothing");
            else
                withoutHelp.insert(cls, w->title());
            return;
        }
        const DialogCall &call = helps.first();
        const QString named = w->tag().isEmpty() ? w->title() : w->tag();
        entryOf.insert(cls, call.detail);
        if (call.detail != named)
            findings << QStringLiteral("%1: F1 opens \"%2\", its tag names \"%3\"").arg(cls, call.detail, named);
        if (!fileText(call.text).contains(QStringLiteral("id=\"%1\"").arg(call.detail)))
            findings << QStringLiteral("%1: %2 has no entry %3").arg(cls, QFileInfo(call.text).fileName(), call.detail);
    }
};

TEST_F(HelpWalkDb, F1OpensTheEntryEachWindowsTagNamesInTheShippedHelp)
{
    addSuperUser(QStringLiteral("S1"));
    db().commit();
    QDir().mkpath(workDir() + QStringLiteral("help"));
    for (const QFileInfo &f : QDir(QStringLiteral(VQ_SOURCE_DIR "/workdir/help")).entryInfoList(QDir::Files))
        QFile::copy(f.filePath(), workDir() + QStringLiteral("help/") + f.fileName());
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    HelpWalker walk;
    walker = &walk;
    eachWindowOpened(frame, walk.inside, [this](ui::Window *w) { pressF1(w); });
    walker = nullptr;

    EXPECT_GT(entryOf.size(), 20) << "the walk reached few windows with help";
    EXPECT_EQ(entryOf.value(QStringLiteral("w_sltowy_interface")), QStringLiteral("售楼数据接口"));
    EXPECT_EQ(entryOf.value(QStringLiteral("w_cw_skgl")), QStringLiteral("财务收款"));
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();

    // The tutorial's F1 sentence names no window the walk found without a help event.
    const QString tutorial = fileText(QStringLiteral(VQ_SOURCE_DIR "/workdir/help/tutorial.hlp"));
    static const QRegularExpression item(QStringLiteral("<li>([^<]*F1[^<]*)</li>"));
    const QString sentence = item.match(tutorial).captured(1);
    ASSERT_FALSE(sentence.isEmpty());
    EXPECT_FALSE(sentence.contains(QStringLiteral("任何"))) << sentence.toStdString();
    for (auto w = withoutHelp.cbegin(); w != withoutHelp.cend(); ++w)
        if (!w.value().isEmpty()) {
            EXPECT_FALSE(sentence.contains(w.value())) << w.key().toStdString() << " " << w.value().toStdString();
        }
    for (auto w = entryOf.cbegin(); w != entryOf.cend(); ++w)
        std::cout << "  " << w.key().toStdString() << ": " << w.value().toStdString() << "\n";
    for (auto w = withoutHelp.cbegin(); w != withoutHelp.cend(); ++w)
        std::cout << "  " << w.key().toStdString() << " (" << w.value().toStdString() << "): no help event\n";
}
