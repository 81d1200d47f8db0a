// KESTROMETHELP: the help program, a viewer over the pages shipped beside the program.
#include "help/qt/HelpWindow.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Installed: <prefix>/bin and <prefix>/share/kestro/help; built: the source's pages.
    const QDir bin(QCoreApplication::applicationDirPath());
    QString folder = bin.absoluteFilePath("../" KESTRO_HELP_INSTALL_DIR);
    if (!QDir(folder).exists("index.html")) folder = KESTRO_HELP_SOURCE_DIR;
    kestro::HelpWindow window(folder);
    window.showMaximized();
    return application.exec();
}
