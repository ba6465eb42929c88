// Progress of long work: "n/N" (or a count alone) over the window, refreshed at most twice a second, and the window
// busy exactly while the work runs.

#include "runtime/ui/WorkProgress.h"
#include "support/UiHarness.h"

#include <QLabel>
#include <QThread>
#include <QWidget>

using namespace vq;
using namespace vq::test;

TEST(WorkProgress, ShowsDoneOfTotalAtMostTwiceASecondWhileTheWindowIsBusy)
{
    QWidget window;
    window.resize(400, 300);
    {
        ui::WorkProgress progress(&window);
        EXPECT_TRUE(ui::WorkProgress::busy(&window));
        EXPECT_EQ(progress.shown(), QString());
        progress.step(1, 2000);
        EXPECT_EQ(progress.shown(), QStringLiteral("1/2000"));
        // Within half a second of a refresh the label keeps what it showed.
        progress.step(2, 2000);
        EXPECT_EQ(progress.shown(), QStringLiteral("1/2000"));
        QThread::msleep(520);
        progress.step(1999, 2000);
        EXPECT_EQ(progress.shown(), QStringLiteral("1999/2000"));
        // Work whose whole is not known shows the count alone, held to the same pace.
        QThread::msleep(520);
        progress.count(4096, QStringLiteral("已读取 %1 行"));
        EXPECT_EQ(progress.shown(), QStringLiteral("已读取 4096 行"));
        progress.count(8192, QStringLiteral("已读取 %1 行"));
        EXPECT_EQ(progress.shown(), QStringLiteral("已读取 4096 行"));
        EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("work_progress")));
    }
    EXPECT_FALSE(ui::WorkProgress::busy(&window));
    EXPECT_FALSE(window.findChild<QLabel *>(QStringLiteral("work_progress")));
}
