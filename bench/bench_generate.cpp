// How fast whole font files are generated, with the default family at 24 points.
//   QT_QPA_PLATFORM=offscreen ./bench_generate [--threads N] [--repeat N] [--big]
// --threads N renders on N threads (1 for the single-threaded figure; default: the command line's).
// --repeat N generates each file N times: the first run is what a user waits for (the fonts
// are loaded and their glyph caches filled as it goes); the best later run shows the work
// with warm caches.
// --big generates UNICODE at 32 x 32 and at 90 x 90, the largest cell the format holds, and
// reports their peak memory (VmHWM): files are streamed, so the two should be close.
// --font-file PATH [--font FAMILY] generates UNICODE 32 x 32 only, with that face.
// Each run reports its wall time and its CPU time (user + system, all threads).
#include "fileio/outputfile.h"
#include "fontfile/generation.h"
#include "fontfile/glyphstream.h"
#include "format/encodings.h"
#include "render/defaultfont.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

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

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QFont benchFont = QFont(defaultFontFamily());

int optionValue(const QStringList &arguments, const QString &name, int fallback) {
    const int at = arguments.indexOf(name);
    return at > 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

GenerationRequest requestFor(const Run &run) {
    GenerationRequest request;
    request.render.glyphFont = benchFont;
    request.render.fontPointSize = 24;
    request.render.glyphFont.setPointSizeF(24);
    request.render.glyphWidth = run.cell;
    request.render.glyphHeight = run.cell;
    const EncodingChoice choice = encodingForName(run.encoding);
    request.codeClass = choice.codeClass;
    request.encodingId = choice.encodingId;
    return request;
}

GenerationResult writeFailed(const QString &reason) {
    GenerationResult result;
    result.status = GenerationStatus::WriteFailed;
    result.errorText = reason;
    return result;
}

// Streamed into a file, as the window and the command line write it; a file that cannot be
// opened or put in place fails the run.
GenerationResult generateIntoFile(const GenerationRequest &request, const QString &path) {
    OutputFile output(path);
    if (const Result<void> opened = output.open(); !opened)
        return writeFailed(opened.reason());
    GenerationResult result = generateFont(request, output.device());
    if (!result.ok())
        return result;
    if (const Result<void> committed = output.commit(); !committed)
        return writeFailed(committed.reason());
    return result;
}

// Returns the first run's peak memory in kB.
qint64 measure(const Run &run, int repeats) {
    const GenerationRequest request = requestFor(run);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.bin"));
    GenerationResult result;
    double firstSeconds = 0;
    double firstCpu = 0;
    qint64 firstPeakKb = 0;
    double bestLaterSeconds = 0;
    double bestLaterCpu = 0;
    for (int i = 0; i < qMax(1, repeats); ++i) {
        resetPeakResident();
        QElapsedTimer timer;
        timer.start();
        const double cpuAtStart = cpuSeconds();
        result = generateIntoFile(request, path);
        const double seconds = timer.nsecsElapsed() / 1e9;
        const double cpu = cpuSeconds() - cpuAtStart;
        if (i == 0) {
            firstSeconds = seconds;
            firstCpu = cpu;
            firstPeakKb = peakResidentKb();
        } else {
            bestLaterSeconds = i == 1 ? seconds : qMin(bestLaterSeconds, seconds);
            bestLaterCpu = i == 1 ? cpu : qMin(bestLaterCpu, cpu);
        }
    }
    QTextStream out(stdout);
    if (!result.ok()) {
        out << run.name << ": not generated (status " << int(result.status) << ")\n";
        return firstPeakKb;
    }
    const auto rate = [&](double seconds, double cpu) {
        return QString::number(seconds, 'f', 2) + QStringLiteral(" s (cpu ") +
               QString::number(cpu, 'f', 2) + QStringLiteral(" s), ") +
               QString::number(qRound(result.glyphCount / seconds)) + QStringLiteral(" glyphs/s");
    };
    out << run.name << ": " << result.glyphCount << " glyphs, " << QFileInfo(path).size()
        << " bytes: " << rate(firstSeconds, firstCpu) << ", peak RSS " << firstPeakKb / 1024
        << " MB";
    if (repeats > 1)
        out << "; warm: " << rate(bestLaterSeconds, bestLaterCpu);
    out << "\n";
    return firstPeakKb;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    setRenderThreadLimit(optionValue(arguments, QStringLiteral("--threads"), 0));
    const int repeats = optionValue(arguments, QStringLiteral("--repeat"), 1);
    const QStringList substitutes = installDefaultFontSubstitutions();

    QTextStream out(stdout);
    out << "default family " << defaultFontFamily() << " drawn with "
        << (substitutes.isEmpty() ? QStringLiteral("itself")
                                  : substitutes.join(QLatin1String(", ")))
        << "; " << renderThreadCount() << " render thread(s)\n";
    out.flush();
    const int fontFileAt = arguments.indexOf(QStringLiteral("--font-file"));
    if (fontFileAt > 0 && fontFileAt + 1 < arguments.size()) {
        const int id = QFontDatabase::addApplicationFont(arguments.at(fontFileAt + 1));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        const int familyAt = arguments.indexOf(QStringLiteral("--font"));
        benchFont =
            QFont(familyAt > 0 && familyAt + 1 < arguments.size() ? arguments.at(familyAt + 1)
                                                                  : families.value(0));
        out << "font " << benchFont.family() << "\n";
        out.flush();
        measure({"UNICODE 32x32", QStringLiteral("UNICODE"), 32}, repeats);
        return 0;
    }
    if (arguments.contains(QStringLiteral("--big"))) {
        // The file is streamed: memory must not grow with it.
        const qint64 small = measure({"UNICODE 32x32", QStringLiteral("UNICODE"), 32}, repeats);
        const qint64 big = measure({"UNICODE 90x90", QStringLiteral("UNICODE"), 90}, repeats);
        out << "peak RSS of 90x90 over 32x32: " << (big - small) / 1024 << " MB\n";
        return 0;
    }
    for (const Run &run : {Run{"ASCII 32x32", QStringLiteral("ASCII"), 32},
                           Run{"GBK 32x32", QStringLiteral("GBK"), 32},
                           Run{"UNICODE 32x32", QStringLiteral("UNICODE"), 32}}) {
        measure(run, repeats);
        out.flush();
    }
    return 0;
}
