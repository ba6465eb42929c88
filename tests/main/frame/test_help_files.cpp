// The shipped work folder holds every help file the program's source names, each a page the
// program's own viewer shows, so that no F1 and no help item meets "找不到帮助文件".
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

TEST(HelpFiles, EveryHelpFileTheSourceNamesShipsInTheWorkFolder)
{
    static const QRegularExpression named(QStringLiteral(R"re(help\\\\([A-Za-z0-9_]+\.hlp))re"));
    QSet<QString> files;
    QDirIterator it(QStringLiteral(VQ_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const auto &m : named.globalMatch(QString::fromUtf8(f.readAll())))
            files.insert(m.captured(1));
    }
    EXPECT_GE(files.size(), 3);
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile page(QStringLiteral(VQ_SOURCE_DIR "/workdir/help/") + name);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.readAll().trimmed().startsWith("<!DOCTYPE html>"));
    }
    // The chart window's F1 opens its entry by the window's tag.
    QFile chart(QStringLiteral(VQ_SOURCE_DIR "/workdir/help/vexahelp.hlp"));
    ASSERT_TRUE(chart.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(chart.readAll()).contains(QStringLiteral("id=\"图文咨询\"")));
}

} // namespace
