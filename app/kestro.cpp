// The program: the main window over the job store in the program's folder.
#include "session/qt/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    kestro::MainWindow window;
    window.startUp();
    window.show();
    return application.exec();
}
