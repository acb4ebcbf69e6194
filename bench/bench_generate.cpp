// How fast whole font files are generated, with the default family at 24 points.
//   QT_QPA_PLATFORM=offscreen ./bench_generate [--threads N] [--big]
// --threads N renders on N threads (1 for the single-threaded figure; default: every core).
// --big generates UNICODE at 90 x 90, the largest cell the format holds, and reports its peak
// memory (VmHWM).
#include "fontfile/encodings.h"
#include "fontfile/fontbuilder.h"
#include "fontfile/glyphstream.h"
#include "render/defaultfont.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

namespace {

struct Run {
    const char *name;
    QString encoding;
    int cell;
};

// Peak resident memory of the process in kB, and its reset, so that each run reports its own.
qint64 peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

void resetPeakResident() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

void measure(const Run &run) {
    GenerationSettings settings;
    settings.glyphFont = QFont(defaultFontFamily());
    settings.fontPointSize = 24;
    settings.glyphWidth = run.cell;
    settings.glyphHeight = run.cell;
    const EncodingChoice choice = encodingForName(run.encoding);
    settings.codeClass = choice.codeClass;
    settings.encodingId = choice.encodingId;

    resetPeakResident();
    QElapsedTimer timer;
    timer.start();
    const FontFileResult result = buildFontFile(settings, Repertoire());
    const double seconds = timer.nsecsElapsed() / 1e9;
    QTextStream out(stdout);
    if (!result.ok()) {
        out << run.name << ": refused: " << result.error << "\n";
        return;
    }
    out << run.name << ": " << settings.glyphCount << " glyphs in "
        << QString::number(seconds, 'f', 2) << " s, " << qRound(settings.glyphCount / seconds)
        << " glyphs/s, " << result.bytes.size() << " bytes, peak RSS " << peakResidentKb() / 1024
        << " MB\n";
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int threadsAt = arguments.indexOf(QStringLiteral("--threads"));
    if (threadsAt > 0 && threadsAt + 1 < arguments.size())
        setRenderThreadLimit(arguments.at(threadsAt + 1).toInt());
    const QStringList substitutes = installDefaultFontSubstitutions();

    QTextStream out(stdout);
    out << "default family " << defaultFontFamily() << " drawn with "
        << (substitutes.isEmpty() ? QStringLiteral("itself")
                                  : substitutes.join(QLatin1String(", ")))
        << "; " << renderThreadCount() << " render thread(s)\n";
    out.flush();
    if (arguments.contains(QStringLiteral("--big"))) {
        measure({"UNICODE 90x90", QStringLiteral("UNICODE"), 90});
        return 0;
    }
    for (const Run &run : {Run{"ASCII 32x32", QStringLiteral("ASCII"), 32},
                           Run{"GBK 32x32", QStringLiteral("GBK"), 32},
                           Run{"UNICODE 32x32", QStringLiteral("UNICODE"), 32}}) {
        measure(run);
        out.flush();
    }
    return 0;
}
