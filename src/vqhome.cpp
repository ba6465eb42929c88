// The program's entry: one QApplication, then the application object vqhome takes over.
// "--workpath DIR" names the work folder that holds zoma.ini, bmp\ and help\.
// "--new-database" (with --workpath) makes the SQLite database its zoma.ini names, with the schema,
// and ends: preparing a work folder does this once, the program never does it when it connects.
#include "main/start/halt.h"
#include "main/start/vqhome.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>

#include <cstdio>

namespace {

int newDatabase()
{
    QCoreApplication::setApplicationName(QStringLiteral("vqhome"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    vq::Transaction t;
    t.loadSettings(vq::ui::Application::workPathFromArguments(args) + QStringLiteral("zoma.ini"));
    if (t.createDatabase() != 0 || t.connect() != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(t.SQLErrText));
        return 1;
    }
    t.disconnect();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Without TZ, glibc looks at /etc/localtime again for every local date-time Qt makes.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--new-database") == 0) {
            QCoreApplication core(argc, argv);
            return newDatabase();
        }
    QApplication qapp(argc, argv);
    // The standard dialogs (print, file, font, colour) speak the program's language.
    vq::ui::loadQtTranslations();
    // The application's title where zoma.ini names none.
    QApplication::setApplicationDisplayName(QStringLiteral("蓝桥物业管理系统"));
    vq::setHaltStopsEventLoop(true);
    vq::vqhome_create();
    return vq::ui::app().run(QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
}
