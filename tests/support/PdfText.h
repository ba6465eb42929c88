#pragma once
// The text of a PDF as pdftotext lays it out, for tests of what a print shows.

#include <QProcess>
#include <QString>

namespace vq::test {

inline QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    // Some CJK characters come back as Kangxi radicals, and "角" as its supplement radical.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).replace(QChar(0x2EC6), QChar(0x89D2));
}

} // namespace vq::test
