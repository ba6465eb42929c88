#pragma once
// A folder for prints with only the room a test leaves it: a small disk of the test's own where
// one can be mounted, else an ordinary folder whose print files take no more than that room.

#include "support/SmallDisk.h"

#include "runtime/ui/ProgramPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace vq::test {

class PrintRoom {
public:
    bool onSmallDisk() const { return m_disk.mounted(); }
    QString folder() const { return onSmallDisk() ? QDir(m_disk.path(".")).absolutePath() : m_dir.path(); }
    QString path(const QString &name) const { return QDir(folder()).filePath(name); }
    // Leaves `bytes` of room for what is printed next; 0, none at all.
    void leave(qint64 bytes)
    {
        if (!onSmallDisk()) {
            m_room.reset();
            m_room.emplace(bytes);
            return;
        }
        m_disk.fill();
        QFile filler(m_disk.path("filler"));
        filler.resize(std::max<qint64>(0, filler.size() - bytes));
    }
    // All the room there is again.
    void free()
    {
        m_room.reset();
        if (onSmallDisk())
            QFile::remove(m_disk.path("filler"));
    }
    // What the folder holds, hidden files too, without the disk's filler.
    QStringList files() const
    {
        QStringList out = QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        out.removeAll(QStringLiteral("filler"));
        return out;
    }

private:
    SmallDisk m_disk;
    QTemporaryDir m_dir;
    std::optional<ui::PrintFileRoom> m_room;
};

} // namespace vq::test
