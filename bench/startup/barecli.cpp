// The floor under pluvane-calc's start-up: a Qt Core program that makes its application object, prints one
// line and ends. What pluvane-calc costs beyond it is its own.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    std::puts(qPrintable(QCoreApplication::applicationName()));
    return 0;
}
