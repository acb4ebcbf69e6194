#include "app/language.h"
#include "app/mainwindow.h"
#include "fontfile/glyphstream.h"
#include "render/defaultfont.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Without a display the platform plugin aborts with a long message; say it in one line.
bool hasDisplay(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    }
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[]) {
    if (!hasDisplay(argc, argv)) {
        std::fprintf(stderr, "orvik-font: no display found (DISPLAY is not set); "
                             "use orvik-font-cli to make font files without one.\n");
        return 1;
    }
    // Past a file size limit a write fails with "File too large", which the window reports,
    // rather than the signal ending the program with the user's custom text in it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    // The user's language, before any window is built: without its translation the window
    // speaks Portuguese, its source.
    const Result<void> installed = installLanguage(languageOf(languagePreferences()));
    if (!installed)
        std::fprintf(stderr, "orvik-font: %s\n", qPrintable(installed.reason()));
    installDefaultFontSubstitutions();
    MainWindow window;
    window.show();
    const int status = application.exec();
    // Its threads end while the application they draw with is whole.
    shutDownRenderPool();
    return status;
}
