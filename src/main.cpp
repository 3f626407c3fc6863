#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Lumograph"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
