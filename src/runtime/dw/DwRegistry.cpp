#include "runtime/dw/DwRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace vq::dw {

namespace {

struct Entry {
    QString path;     // file to read, or empty when the text was registered directly
    QString text;
    std::shared_ptr<const DwLayout> layout;
};

struct Registry {
    QMutex mutex;
    QHash<QString, Entry> entries;   // by lower-case name
    bool resourcesRead = false;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// `replace`: a folder registered by name replaces entries of the same names; the implicit read of
// ":/dw" leaves alone what was registered before it.
int addDir(Registry &r, const QString &dir, bool replace)
{
    const QDir d(dir);
    const QStringList files = d.entryList({QStringLiteral("*.dw")}, QDir::Files, QDir::Name);
    for (const QString &f : files) {
        const QString name = QFileInfo(f).completeBaseName().toLower();
        if (!replace && r.entries.contains(name))
            continue;
        Entry e;
        e.path = d.filePath(f);
        r.entries.insert(name, std::move(e));
    }
    return int(files.size());
}

// The entry of a name with its text loaded; nullptr when unknown. Called with the mutex held.
Entry *lookup(const QString &name)
{
    Registry &r = registry();
    if (!r.resourcesRead) {
        r.resourcesRead = true;
        addDir(r, QStringLiteral(":/dw"), false);
    }
    auto it = r.entries.find(name.toLower());
    if (it == r.entries.end())
        return nullptr;
    if (it->text.isEmpty() && !it->path.isEmpty()) {
        QFile f(it->path);
        if (f.open(QIODevice::ReadOnly))
            it->text = QString::fromUtf8(f.readAll());
    }
    return &*it;
}

} // namespace

int registerLayoutDir(const QString &dir)
{
    QMutexLocker lock(&registry().mutex);
    return addDir(registry(), dir, true);
}

void registerLayout(const QString &name, const QString &syntax)
{
    QMutexLocker lock(&registry().mutex);
    Entry e;
    e.text = syntax;
    registry().entries.insert(name.toLower(), std::move(e));
}

bool hasLayout(const QString &name)
{
    QMutexLocker lock(&registry().mutex);
    return lookup(name) != nullptr;
}

QString layoutText(const QString &name)
{
    QMutexLocker lock(&registry().mutex);
    const Entry *e = lookup(name);
    return e ? e->text : QString();
}

std::shared_ptr<const DwLayout> findLayout(const QString &name, QString *error)
{
    QMutexLocker lock(&registry().mutex);
    Entry *e = lookup(name);
    if (!e) {
        if (error)
            *error = QStringLiteral("DataWindow object %1 not found").arg(name);
        return nullptr;
    }
    if (!e->layout) {
        QString why;
        auto l = parseSyntax(e->text, &why);
        if (!l) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(name, why);
            return nullptr;
        }
        e->layout = std::make_shared<const DwLayout>(std::move(*l));
    }
    return e->layout;
}

} // namespace vq::dw
