// The dialog seam as tests use it: boxes are recorded and answered; an unexpected one fails the test.
#include "support/UiHarness.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/ProgramPrinter.h"

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <functional>

using namespace vq::ui;

namespace {

using DialogSeam = vq::test::UiTest;

TEST_F(DialogSeam, MessageBoxIsAnsweredAndRecorded)
{
    responder.answer(2, QStringLiteral("删除"));
    const int chosen = messageBox(QStringLiteral("提示信息"), QStringLiteral("确定删除当前记录吗？"), Icon::Question,
                                  Buttons::YesNo, 2);
    EXPECT_EQ(chosen, 2);
    ASSERT_EQ(responder.messages().size(), 1);
    const auto call = responder.messages().first();
    EXPECT_EQ(call.title, QStringLiteral("提示信息"));
    EXPECT_EQ(call.text, QStringLiteral("确定删除当前记录吗？"));
    EXPECT_EQ(call.icon, Icon::Question);
    EXPECT_EQ(call.buttons, Buttons::YesNo);
    EXPECT_EQ(call.defaultButton, 2);
}

TEST_F(DialogSeam, UnexpectedMessageBoxFailsTheTestAndAnswersTheLastButton)
{
    int chosen = 0;
    EXPECT_NONFATAL_FAILURE(
        chosen = messageBox(QStringLiteral("提示信息"), QStringLiteral("保存失败！"), Icon::StopSign, Buttons::OKCancel),
        "unexpected message box");
    EXPECT_EQ(chosen, 2);
}

TEST_F(DialogSeam, ButtonSetsAreNumberedAsTheSystemNumbersThem)
{
    struct Case { Buttons b; int count; };
    const Case cases[] = {{Buttons::OK, 1}, {Buttons::OKCancel, 2}, {Buttons::YesNo, 2},
                          {Buttons::YesNoCancel, 3}, {Buttons::RetryCancel, 2}, {Buttons::AbortRetryIgnore, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(buttonCount(c.b), c.count);
}

TEST_F(DialogSeam, FilterPairsBecomeQtFilters)
{
    struct Case { const char *name; const char *pairs; const char *qt; };
    const Case cases[] = {
        // A description that shows its pattern already is shown once, as it stands.
        {"one", "Text Files (*.TXT),*.TXT", "Text Files (*.TXT)"},
        {"a dump", "Dmp Files (*.DMP),*.DMP", "Dmp Files (*.DMP)"},
        {"two", "Pbl Files (*.PBL),*.pbl,All,*.*", "Pbl Files (*.PBL);;All (*.*)"},
        {"a description naming another pattern", "Data (*.dat),*.csv", "Data (*.dat) (*.csv)"},
        {"several patterns", "图片,*.bmp;*.jpg", "图片 (*.bmp *.jpg)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qtFileFilter(QString::fromUtf8(c.pairs)), QString::fromUtf8(c.qt)) << c.name;
}

TEST_F(DialogSeam, FileDialogAnswersThePathScripted)
{
    responder.answerFile(QStringLiteral("/tmp/readings.txt")).answerFile(QString());
    FileRequest r{QStringLiteral("选择文件"), QString(), QString(), QStringLiteral("txt"),
                  QStringLiteral("Text Files (*.TXT),*.TXT")};
    EXPECT_EQ(dialogs().fileOpen(r), 1);
    EXPECT_EQ(r.path, QStringLiteral("/tmp/readings.txt"));
    EXPECT_EQ(r.fileName, QStringLiteral("readings.txt"));
    EXPECT_EQ(dialogs().fileOpen(r), 0);
}

TEST_F(DialogSeam, HelpOpensAnExistingFileAndTellsAMissingOne)
{
    QTemporaryDir dir;
    const QString old = app().workPath();
    app().setWorkPath(dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("help"));
    QFile f(dir.filePath(QStringLiteral("help/zomahelp.hlp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_EQ(showHelp(QStringLiteral("help\\zomahelp.hlp"), QStringLiteral("修改密码")), 1);
    ASSERT_FALSE(responder.calls().isEmpty());
    EXPECT_EQ(responder.calls().last().kind, QStringLiteral("help"));
    EXPECT_EQ(responder.calls().last().detail, QStringLiteral("修改密码"));

    responder.answer(1, QStringLiteral("找不到帮助文件"));
    EXPECT_EQ(showHelp(QStringLiteral("help\\vexahelp.hlp"), QStringLiteral("x")), -1);
    app().setWorkPath(old);
}

// The harness mode every test runs in: a dialog while sqlca holds a transaction open fails the test,
// one before the begin or after the commit or rollback does not.
using DialogSeamDb = vq::test::UiDbTest;

TEST_F(DialogSeamDb, ADialogOpenedInsideATransactionFailsTheTest)
{
    ASSERT_TRUE(vq::test::Responder::refusesDialogsInTransaction()) << "on by default";
    auto &r = responder;
    const std::function<void()> dialogsOf[] = {
        [&r] {
            r.answer(1);
            messageBox(QStringLiteral("提示信息"), QStringLiteral("真的要删除吗?"), Icon::Question, Buttons::YesNo);
        },
        [&r] {
            r.answerFile(QString());
            FileRequest req{QStringLiteral("选择文件"), QString(), QString(), QString(), QString()};
            dialogs().fileOpen(req);
        },
    };
    ASSERT_EQ(db().execute(QStringLiteral("create table t_box (n integer)")), 0);
    for (const auto &open : dialogsOf) {
        open();   // before the begin: fine
        EXPECT_FALSE(responder.calls().last().inTransaction);
        for (int depth : {1, 2}) {
            SCOPED_TRACE(depth);
            for (int i = 0; i < depth; ++i)
                ASSERT_EQ(db().begin(QStringLiteral("l%1").arg(i)), 0);
            ASSERT_EQ(db().execute(QStringLiteral("insert into t_box values (1)")), 0);
            EXPECT_NONFATAL_FAILURE(open(), "opened while a transaction is open");
            EXPECT_TRUE(responder.calls().last().inTransaction);
            if (depth == 1)
                db().commit();
            else
                db().rollback();
            ASSERT_FALSE(db().inTransaction());
            open();   // after the commit or rollback: fine
            EXPECT_FALSE(responder.calls().last().inTransaction);
        }
    }
}

TEST_F(DialogSeamDb, WhileAllowedADialogInATransactionIsOnlyRecorded)
{
    {
        vq::test::Responder::AllowingDialogsInTransaction allowed;
        ASSERT_EQ(db().begin(), 0);
        responder.answer(1);
        messageBox(QStringLiteral("提示信息"), QStringLiteral("保存失败！"));
        db().rollback();
    }
    EXPECT_TRUE(vq::test::Responder::refusesDialogsInTransaction());
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_TRUE(responder.messages().first().inTransaction);
}

TEST_F(DialogSeam, BeepsAreCounted)
{
    beep();
    beep();
    EXPECT_EQ(responder.beeps(), 2);
}

} // namespace

TEST_F(DialogSeam, QtsOwnDialogsSpeakChineseOnceTheTranslationsAreLoaded)
{
    ASSERT_TRUE(loadQtTranslations()) << "qt6-translations-l10n missing";
    EXPECT_TRUE(loadQtTranslations());
    QPrintDialog d(&programPrinter());
    d.show();
    vq::test::processEvents();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("打印"));
    EXPECT_FALSE(vq::test::grab(&d, QStringLiteral("print_dialog_zh.png")).isEmpty());
    d.reject();
}

// The file dialogs of backup and restore list folders by their kind: in Chinese too, as the rest of
// the dialog speaks.
TEST_F(DialogSeam, TheFileDialogsNameAFolderInChinese)
{
    ASSERT_TRUE(loadQtTranslations());
    const QString kind = QFileIconProvider().type(QFileInfo(QDir::tempPath()));
    EXPECT_EQ(kind, QStringLiteral("文件夹"));
    QFileDialog d(nullptr, QStringLiteral("数据备份"), QDir::tempPath());
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.show();
    vq::test::processEvents();
    EXPECT_FALSE(vq::test::grab(&d, QStringLiteral("file_dialog_zh.png")).isEmpty());
    d.reject();
}
