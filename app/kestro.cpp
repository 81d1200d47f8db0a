// The program: the main window over the job store beside the executable, or
// in the user's data folder (store/ProgramFolder.h).
#include "session/qt/MainWindow.h"
#include "store/JobDatabase.h"
#include "store/ProgramFolder.h"

#include <QApplication>

#include <filesystem>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    kestro::JobDatabase store;
    const std::string path = kestro::defaultStorePath();
    std::error_code ec;
    // A store that cannot be written is opened read-only, never replaced by a new one.
    const bool readOnly = std::filesystem::exists(path, ec) && !kestro::storeWritable(path);
    kestro::MainWindow window(store, path);
    if (readOnly) window.storeOpenMode = kestro::OpenMode::ReadOnly;
    window.startUp();
    window.show();
    if (readOnly)
        window.session().dialogs().messageBox("The job database " + path +
                                                  " cannot be written: it is opened read-only, and jobs cannot be "
                                                  "saved or deleted.",
                                              kestro::Buttons::OkOnly, "Job database");
    return application.exec();
}
