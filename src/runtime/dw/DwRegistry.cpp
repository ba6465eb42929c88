#include "runtime/dw/DwRegistry.h"

#include "runtime/core/RegistrationScope.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace vq::dw {

namespace {

struct Entry {
    QString path;     // file to read, or empty when the text was registered directly
    QString text;
    std::shared_ptr<const DwLayout> layout;
    bool standIn = false;   // a test's replacement, which the resources read later leave alone
};

struct Registry {
    QMutex mutex;
    NameRegistry<Entry> entries{QStringLiteral("DataWindow object")};
    bool resourcesRead = false;
};

Registry &registry()
{
    static Registry r;
    return r;
}

void addFile(Registry &r, const QString &path, Registration how)
{
    Entry e;
    e.path = path;
    e.standIn = how == Registration::Replace;
    const QString name = QFileInfo(path).completeBaseName();
    keepForPutBack(r.entries, name, [&r](const std::function<void()> &putBack) {
        QMutexLocker lock(&r.mutex);
        putBack();
    });
    r.entries.add(name, std::move(e), how, path);
}

// The libraries' resources, each library's layouts in a folder of its own, so that two libraries
// shipping one name are told apart. Read on the first look-up, when every library's resources are
// in (registrations from static initialisers may come before them). Called with the mutex held.
void readResources(Registry &r)
{
    if (r.resourcesRead)
        return;
    r.resourcesRead = true;
    const RegistrationScope::ProcessWide shipped;
    QDirIterator it(QStringLiteral(":/dw"), {QStringLiteral("*.dw")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    for (const QString &f : std::as_const(files)) {
        if (const Entry *e = r.entries.find(QFileInfo(f).completeBaseName()); e && e->standIn)
            continue;
        addFile(r, f, Registration::Refuse);
    }
}

// The entry of a name with its text loaded; nullptr when unknown. Called with the mutex held.
Entry *lookup(const QString &name)
{
    Registry &r = registry();
    readResources(r);
    Entry *e = r.entries.find(name);
    if (e && e->text.isEmpty() && !e->path.isEmpty()) {
        QFile f(e->path);
        if (f.open(QIODevice::ReadOnly))
            e->text = QString::fromUtf8(f.readAll());
    }
    return e;
}

} // namespace

int registerLayoutDir(const QString &dir, Registration how)
{
    QMutexLocker lock(&registry().mutex);
    const QDir d(dir);
    const QStringList files = d.entryList({QStringLiteral("*.dw")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        addFile(registry(), d.filePath(f), how);
    return int(files.size());
}

void registerLayout(const QString &name, const QString &syntax, Registration how, std::source_location where)
{
    QMutexLocker lock(&registry().mutex);
    Entry e;
    e.text = syntax;
    e.standIn = how == Registration::Replace;
    Registry &r = registry();
    keepForPutBack(r.entries, name, [&r](const std::function<void()> &putBack) {
        QMutexLocker lock(&r.mutex);
        putBack();
    });
    r.entries.add(name, std::move(e), how, registrationPlace(where));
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
            *error = QStringLiteral("数据窗口对象“%1”不存在").arg(name);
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
