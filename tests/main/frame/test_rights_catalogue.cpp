// The rights every window asks for against the catalogue the database ships: each right id a
// registered window's sources name, and each module a window runs under, must be there, and the
// rights window must be able to offer it (its module in a group). A right missing from the
// catalogue can never be granted, so only the super user could use what it guards.

#include "support/TestDb.h"

#include "runtime/db/Transaction.h"
#include "runtime/ui/Window.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace vq;
using namespace vq::test;

namespace {

// The sources of a registered window: the file it registers in and the files beside it that carry
// its name with a suffix (w_cs_fylr_readings.cpp of w_cs_fylr).
QStringList sourcesOf(const QString &className)
{
    const QString place = ui::windowRegisteredAt(className).section(QLatin1Char(':'), 0, 0);
    const QFileInfo registered(QStringLiteral(VQ_SOURCE_DIR "/") + place);
    QStringList out;
    if (!registered.exists())
        return out;
    out << registered.filePath();
    const QString stem = registered.completeBaseName();
    for (const QFileInfo &f : QDir(registered.path()).entryInfoList({stem + QStringLiteral("_*.cpp")}, QDir::Files))
        out << f.filePath();
    return out;
}

QSet<QString> column(Transaction &t, const QString &sql)
{
    QSet<QString> out;
    auto c = t.open(sql);
    while (c->fetch() == 0)
        out.insert(c->value(0).toString().trimmed());
    return out;
}

class RightsCatalogueDb : public DbTest {};

TEST_F(RightsCatalogueDb, EveryRightAWindowAsksForIsInTheCatalogueAndCanBeGranted)
{
    // What the rights window offers: functions of modules of a group.
    const QSet<QString> modules = column(reader(), QStringLiteral("select m.mk_id from cent_mk m join cent_group g on g.group_id = m.group_id"));
    const QSet<QString> functions = column(reader(), QStringLiteral("select f.gn_mk_id from cent_gn_mk f join cent_mk m on m.mk_id = f.mk_id "
                                                                    "join cent_group g on g.group_id = m.group_id"));
    ASSERT_FALSE(functions.isEmpty());

    static const QRegularExpression right(QStringLiteral("\"(\\d\\d_\\d\\d_\\d\\d)\""));
    static const QRegularExpression module(QStringLiteral("\"(\\d\\d_\\d\\d)\""));
    QStringList missing;
    QSet<QString> seen;
    int windows = 0;
    for (const QString &w : ui::registeredWindows()) {
        const QStringList files = sourcesOf(w);
        if (files.isEmpty())
            continue;   // a stand-in registered by a test
        ++windows;
        for (const QString &path : files) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString text = QString::fromUtf8(f.readAll());
            for (const auto &[re, known, kind] : {std::tuple{&right, &functions, "right"}, std::tuple{&module, &modules, "module"}}) {
                for (auto it = re->globalMatch(text); it.hasNext();) {
                    const QString id = it.next().captured(1);
                    seen.insert(id);
                    if (!known->contains(id))
                        missing << QStringLiteral("%1 %2 of %3 (%4)").arg(QString::fromLatin1(kind), id, w, QFileInfo(path).fileName());
                }
            }
        }
    }
    EXPECT_GT(windows, 50);
    // The walk reaches the rights of the windows it is about.
    for (const char *id : {"02_08", "02_04_09", "04_02_08", "02_11_01", "01_02_10"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(id))) << id;
    missing.removeDuplicates();
    EXPECT_EQ(missing, QStringList()) << missing.join(QLatin1Char('\n')).toStdString();
}

} // namespace
