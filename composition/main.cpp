#include "RealPlatform.h"
#include "app/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    RealPlatform platform;
    programEntry();
    return 0;
}
