#include "runtime/db/ConnectionLock.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace vq {

#ifdef Q_OS_WIN

ConnectionLock::Outcome ConnectionLock::takeFile(const QString &lockFile, Mode mode, QString &why)
{
    release();
    const std::wstring path = lockFile.toStdWString();
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = QStringLiteral("锁文件“%1”无法打开").arg(lockFile);
        return Outcome::Unavailable;
    }
    OVERLAPPED at{};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (mode == Mode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (!LockFileEx(h, flags, 0, 1, 0, &at)) {
        CloseHandle(h);
        return Outcome::Busy;
    }
    m_handle = h;
    return Outcome::Taken;
}

void ConnectionLock::release()
{
    if (m_handle) {
        CloseHandle(static_cast<HANDLE>(m_handle));
        m_handle = nullptr;
    }
}

bool ConnectionLock::held() const { return m_handle != nullptr; }

#else

ConnectionLock::Outcome ConnectionLock::takeFile(const QString &lockFile, Mode mode, QString &why)
{
    release();
    const QByteArray path = QFile::encodeName(lockFile);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = QStringLiteral("锁文件“%1”无法打开（%2）").arg(lockFile, QString::fromLocal8Bit(std::strerror(errno)));
        return Outcome::Unavailable;
    }
    // flock, not fcntl: two connections of one process exclude each other as two processes do.
    int rc;
    do
        rc = ::flock(fd, (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return Outcome::Busy;
        why = QStringLiteral("锁文件“%1”无法加锁（%2）").arg(lockFile, QString::fromLocal8Bit(std::strerror(err)));
        return Outcome::Unavailable;
    }
    m_fd = fd;
    return Outcome::Taken;
}

void ConnectionLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool ConnectionLock::held() const { return m_fd >= 0; }

#endif

} // namespace vq
