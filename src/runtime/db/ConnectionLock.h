#pragma once
// A lock on a file beside an SQLite database: each connection holds it shared for as long as it is
// open, a restore takes it alone, so the data are never replaced under another workstation, idle or
// not. The operating system drops a lock when its process ends: a crashed workstation leaves none.

#include <QString>

namespace vq {

class ConnectionLock {
public:
    enum class Mode { Shared, Exclusive };
    enum class Outcome {
        Taken,
        Busy,        // another connection holds it in a way that excludes this one
        Unavailable, // the lock file cannot be made or opened (`why` says why)
    };

    ConnectionLock() = default;
    ~ConnectionLock() { release(); }
    ConnectionLock(const ConnectionLock &) = delete;
    ConnectionLock &operator=(const ConnectionLock &) = delete;

    // Tries once, without waiting.
    Outcome take(const QString &database, Mode mode, QString &why) { return takeFile(fileOf(database), mode, why); }
    // The same on a lock file of another name beside the database.
    Outcome takeFile(const QString &lockFile, Mode mode, QString &why);
    void release();
    bool held() const;

    static QString fileOf(const QString &database) { return database + QStringLiteral("-lock"); }

private:
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace vq
