#include "runtime/core/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <optional>

#include <sys/stat.h>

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

// A folder's names by their case-folded form, the first in name order where several fold alike.
// Read again whenever the folder's status-change time (which every added, removed or renamed entry
// moves, and which no one can set back) or its inode differs from the one it was read at; a folder
// changed within the last seconds is not kept, as a change in the same clock tick would not show.
struct Stamp {
    qint64 changedNs = 0;
    quint64 inode = 0, device = 0;
    bool operator==(const Stamp &o) const { return changedNs == o.changedNs && inode == o.inode && device == o.device; }
};
struct Listing {
    Stamp stamp;
    QHash<QString, QString> byFolded;
};
QMutex listingsMutex;
QHash<QString, Listing> &listings()
{
    static QHash<QString, Listing> kept;
    return kept;
}

std::optional<Stamp> stampOf(const QString &dir)
{
    struct stat st;
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0)
        return std::nullopt;
    return Stamp{qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec, quint64(st.st_ino), quint64(st.st_dev)};
}

QHash<QString, QString> readListing(const QString &dir)
{
    QHash<QString, QString> byFolded;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        auto &kept = byFolded[name.toCaseFolded()];
        if (kept.isNull() || name < kept)
            kept = name;
    }
    return byFolded;
}

// The entry of `dir` named `part` without regard to case; the exact spelling wins when both exist,
// else the first in name order. Names are compared as listed, without reading each entry.
QString findEntry(const QString &dir, const QString &part)
{
    if (QFileInfo::exists(dir + u'/' + part))
        return part;
    const QString folder = dir.isEmpty() ? QStringLiteral(".") : dir;
    const QString key = QFileInfo(folder).absoluteFilePath();
    const std::optional<Stamp> stamp = stampOf(folder);
    if (!stamp)
        return {};
    const QString folded = part.toCaseFolded();
    {
        QMutexLocker lock(&listingsMutex);
        const auto it = listings().constFind(key);
        if (it != listings().cend() && it->stamp == *stamp)
            return it->byFolded.value(folded);
    }
    QHash<QString, QString> byFolded = readListing(folder);
    const QString found = byFolded.value(folded);
    const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
    if (nowNs - stamp->changedNs > 2000000000LL) {
        QMutexLocker lock(&listingsMutex);
        if (listings().size() >= 256)
            listings().clear();
        listings().insert(key, Listing{*stamp, std::move(byFolded)});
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
