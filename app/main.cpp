#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("Q582");
    QMainWindow window;
    window.setWindowTitle("Q582");
    window.show();
    return app.exec();
}
