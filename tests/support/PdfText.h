#pragma once
// The text of a PDF as pdftotext lays it out, for tests of what a print shows.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <utility>

namespace vq::test {

// The text exactly as the PDF gives it: what a search of an archived print finds and a copy pastes.
inline QString pdfTextAsPrinted(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text with wide forms folded (NFKC) and radicals that share an ideograph's glyph turned back: a
// face outside the program's radical-free copies gives Kangxi radicals, which NFKC turns back, and a
// few of the radicals supplement, which it does not (角 comes back as ⻆).
inline QString pdfText(const QString &file)
{
    QString text = pdfTextAsPrinted(file).normalized(QString::NormalizationForm_KC);
    static const std::pair<char16_t, char16_t> supplement[] = {
        {0x2EDA, 0x9875}, {0x2ED3, 0x957F}, {0x2ED4, 0x95E8}, {0x2ECB, 0x8F66}, {0x2EE2, 0x9A6C}, {0x2EC4, 0x897F},
        {0x2EC5, 0x89C1}, {0x2EC9, 0x8D1D}, {0x2EE9, 0x9EC4}, {0x2EDB, 0x98CE}, {0x2EC6, 0x89D2},
        {0x6236, 0x6237},   // 户 comes back in its traditional form
    };
    for (const auto &[radical, ideograph] : supplement)
        text.replace(QChar(radical), QChar(ideograph));
    return text;
}

// A print's text as lines, each run of blanks made one and the empty lines (the layout's spacing, a
// page break) left out; nothing else is changed.
inline QStringList textLines(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(u'\n')) {
        const QString s = line.simplified();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

} // namespace vq::test
