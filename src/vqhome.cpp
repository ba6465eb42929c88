// The program's entry: one QApplication, then the application object vqhome takes over.
// "--workpath DIR" names the work folder that holds zoma.ini, bmp\ and help\.
#include "main/halt.h"
#include "main/vqhome.h"
#include "runtime/ui/Application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Without TZ, glibc looks at /etc/localtime again for every local date-time Qt makes.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication qapp(argc, argv);
    // The application's title where zoma.ini names none.
    QApplication::setApplicationDisplayName(QStringLiteral("蓝桥物业管理系统"));
    vq::setHaltStopsEventLoop(true);
    vq::vqhome_create();
    return vq::ui::app().run(QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
}
