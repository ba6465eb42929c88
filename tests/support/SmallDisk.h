#pragma once
// A small disk of a test's own: a 256 KB tmpfs mounted on a temporary folder (which needs root),
// to be filled to its last byte or made read-only. Unmounted when it goes.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#ifdef __linux__
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace vq::test {

class SmallDisk {
public:
    SmallDisk()
    {
#ifdef __linux__
        if (root() && m_dir.isValid())
            m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=256k") == 0;
#endif
    }
    ~SmallDisk()
    {
#ifdef __linux__
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
#endif
    }
    bool mounted() const { return m_mounted; }
    // Root writes into a folder without the right to write all the same.
    static bool root()
    {
#ifdef __linux__
        return ::geteuid() == 0;
#else
        return false;
#endif
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Fills the disk to its last byte.
    void fill() const
    {
        QFile f(path("filler"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size())
            ;
    }
    bool makeReadOnly() const
    {
#ifdef __linux__
        return ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
        return false;
#endif
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace vq::test
