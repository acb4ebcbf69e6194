#include "cli/command/exitstatus.h"
#include "cli/command/interrupts.h"
#include "cli/commandline.h"
#include "fontfile/glyphstream.h"
#include "render/defaultfont.h"
#include "render/givenfontsonly.h"

#include <QGuiApplication>
#include <QTextCodec>
#include <QTextStream>
#include <clocale>
#include <csignal>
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

// One argument as typed, decoded from the locale's encoding. Qt's own decoding drops a
// leading U+FEFF as if it were a byte order mark; here it stays, since in --text it is a
// character of the custom set. Bytes that do not decode become U+FFFD as in Qt's decoding.
QString decodeArgument(const QByteArray &bytes) {
    QTextCodec *codec = QTextCodec::codecForLocale();
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    // An incomplete sequence at the end waits in the state for more bytes that never come.
    if (state.remainingChars > 0)
        text += codec->toUnicode(bytes.right(state.remainingChars));
    return text;
}

QStringList decodeArguments(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << decodeArgument(QByteArray(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char *argv[]) {
    // Past a file size limit a write fails with "File too large", which the command reports,
    // rather than the signal ending the run without a word and leaving its temporary files.
    std::signal(SIGXFSZ, SIG_IGN);
    // The locale decides how the arguments are decoded, as it would once Qt starts.
    std::setlocale(LC_ALL, "");
    // Parsed from our own copy: Qt's application object would take options such as
    // --style, -reverse or --platform out of argv, and drop a leading U+FEFF.
    const Invocation invocation = parseInvocation(decodeArguments(argc, argv));
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (const std::optional<int> status = answerWithoutRunning(invocation, out, err))
        return *status;

    if (invocation.givenFontsOnly) {
        const QString problem = useGivenFontsOnly();
        if (!problem.isEmpty())
            return failWith(err, QStringLiteral("cannot draw with the given font files alone: ") +
                                     problem);
    }
    qtHandler = qInstallMessageHandler(dropRuntimeDirNotice);
    // The file must not depend on a display, and a platform that cannot start (xcb without
    // a display, a misspelt name) would abort: always the offscreen platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    installDefaultFontSubstitutions();
    installInterruptHandlers();
    CommandStreams streams{out, err, isatty(STDERR_FILENO) == 1};
    const int status = runInvocation(invocation, streams);
    // Its threads end while the application they draw with is whole.
    shutDownRenderPool();
    return status;
}
