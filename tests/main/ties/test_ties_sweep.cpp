// The sweep behind the declaration of ties: every delete the program refuses in words ("不能删除",
// "只能停用", "不允许删除") is a declared tie's refusal, or is declared untied with its reason.
// A refusal added to a window without either fails here by its text and file.

#include "fun/transactions/ties.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace vq::test {
namespace {

TEST(TiesSweep, EveryDeleteRefusalInTheSourceIsADeclaredTieOrUntiedWithItsReason)
{
    QSet<QString> known;
    for (const RecordTie &t : declaredTies())
        known.insert(t.deleteText);
    for (const Untied &u : declaredUntied()) {
        EXPECT_FALSE(u.reason.trimmed().isEmpty()) << u.what.toStdString();
        known.insert(u.what);
    }
    static const QRegularExpression literal(QStringLiteral("\"([^\"\\n]*(?:不能删除|只能停用|不允许删除)[^\"\\n]*)\""));
    QStringList unknown;
    int found = 0;
    QDirIterator it(QStringLiteral(VQ_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The declarations name the texts they declare.
        if (path.endsWith(u"_ties.cpp"))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const QString refusal = m.next().captured(1);
            ++found;
            if (!known.contains(refusal))
                unknown << refusal + QStringLiteral("  (") + path.mid(qsizetype(sizeof(VQ_SOURCE_DIR))) + QLatin1Char(')');
        }
    }
    EXPECT_GT(found, 0) << "the sweep read no source";
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u'\n').toStdString();
}

} // namespace
} // namespace vq::test
