// The program: the main window over the job store in the program's folder.
#include "session/qt/MainWindow.h"
#include "store/JobDatabase.h"
#include "store/ProgramFolder.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    kestro::JobDatabase store;
    kestro::MainWindow window(store, kestro::defaultStorePath());
    window.startUp();
    window.show();
    return application.exec();
}
