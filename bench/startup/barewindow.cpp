// The yardstick for the program's start-up: a Qt Widgets window with one label and nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Pluvane"));
    label.resize(400, 300);
    label.show();
    return application.exec();
}
