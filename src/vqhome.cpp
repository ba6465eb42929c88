// The program's entry: one QApplication, then the application object takes over.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("物业管理系统"));
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
