#include "runtime/core/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

namespace vq {

QString normalizeSeparators(const QString &path)
{
    QString out;
    out.reserve(path.size());
    for (QChar c : path) {
        if (c == u'\\')
            c = u'/';
        if (c == u'/' && out.endsWith(u'/'))
            continue;
        out += c;
    }
    return out;
}

namespace {

// The entry of `dir` named `part` without regard to case; the exact spelling wins when both exist,
// else the first in name order. Names are compared as listed, without reading each entry.
QString findEntry(const QString &dir, const QString &part)
{
    if (QFileInfo::exists(dir + u'/' + part))
        return part;
    QString found;
    QDirIterator it(dir.isEmpty() ? QStringLiteral(".") : dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.size() == part.size() && name.compare(part, Qt::CaseInsensitive) == 0 && (found.isNull() || name < found))
            found = name;
    }
    return found;
}

} // namespace

QString workPath(const QString &base, const QString &name)
{
    QString current = normalizeSeparators(base);
    while (current.size() > 1 && current.endsWith(u'/'))
        current.chop(1);
    // A leading separator on the name still means "under base", as the system writes its paths.
    const QStringList parts = normalizeSeparators(name).split(u'/', Qt::SkipEmptyParts);
    bool resolving = true;
    for (const QString &part : parts) {
        QString found;
        if (resolving && part != QLatin1String(".") && part != QLatin1String("..")) {
            found = findEntry(current, part);
            // Below a missing part nothing can be found: keep the rest as written.
            if (found.isEmpty())
                resolving = false;
        }
        const QString piece = found.isEmpty() ? part : found;
        if (current.isEmpty())
            current = piece;
        else if (current.endsWith(u'/'))
            current += piece;
        else
            current += u'/' + piece;
    }
    return current;
}

} // namespace vq
