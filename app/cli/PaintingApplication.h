#pragma once
// Qt's application for painting pictures and pages off any screen, as long as
// it lives: kestro-cli has no window, but Qt paints only inside an application.
#ifdef KESTRO_CLI_PICTURES
#include <QGuiApplication>

#include <cstdlib>

namespace kestro::cli {

/// Chooses the offscreen platform where none is named; a base of the
/// application below, so that it is done before Qt's application is built.
struct OffscreenPlatform {
    OffscreenPlatform()
    {
        if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

class PaintingApplication : private OffscreenPlatform {
private:
    int argc_ = 1;
    char name_[11] = "kestro-cli";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication application_{argc_, argv_};
};

} // namespace kestro::cli
#endif
