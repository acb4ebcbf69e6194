#include "cli/runcommandline.h"
#include "render/defaultfont.h"

#include <QGuiApplication>
#include <QTextStream>
#include <unistd.h>

namespace {

QtMessageHandler qtHandler = nullptr;

// Headless machines (CI containers) often have no XDG_RUNTIME_DIR; Qt's platform start-up
// then warns about it, and that line would break "one line per error" on stderr.
void dropRuntimeDirNotice(QtMsgType type, const QMessageLogContext &context,
                          const QString &message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    qtHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[]) {
    qtHandler = qInstallMessageHandler(dropRuntimeDirNotice);
    // Scripts and CI run without a display; a platform the user chose still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    installDefaultFontSubstitutions();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(QGuiApplication::arguments(), out, err, isatty(STDERR_FILENO) == 1);
}
