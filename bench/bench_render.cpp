// Glyphs per second through makeGlyphData: 5,000 ideographs at 32 x 32 with a font loaded
// from a file, on one thread. Run with QT_QPA_PLATFORM=offscreen.
#include "render/singleglyph.h"
#include "support/hostfaces.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

namespace {

const char *const kFontFile = HostFaces::uming.file;
constexpr int kFirstCode = 0x4E00;
constexpr int kGlyphs = 5000;
constexpr int kRounds = 3;

// The best of a few rounds; work() returns something to keep its result alive.
template <typename Work> double glyphsPerSecond(Work work) {
    double best = 0;
    qint64 kept = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int code = kFirstCode; code < kFirstCode + kGlyphs; ++code)
            kept += work(code);
        best = qMax(best, kGlyphs * 1e9 / qMax<qint64>(timer.nsecsElapsed(), 1));
    }
    return kept > 0 ? best : 0;
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const QStringList families =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(kFontFile));
    if (families.isEmpty()) {
        std::fprintf(stderr, "cannot load %s\n", kFontFile);
        return 1;
    }
    RenderSettings settings;
    settings.glyphFont = QFont(families.first());
    // The parts: one drawing, a render (two drawings and the scan), the whole stored glyph.
    const double drawn =
        glyphsPerSecond([&](int code) { return drawCell(settings, QString(QChar(code))).width(); });
    const double rendered = glyphsPerSecond(
        [&](int code) { return renderGlyph(settings, QString(QChar(code))).advance; });
    const double stored =
        glyphsPerSecond([&](int code) { return makeGlyphData(settings, code).bytes.size(); });
    std::printf("%s, 32x32 at 24 pt, %d ideographs, best of %d rounds, glyphs/s:\n",
                qPrintable(families.first()), kGlyphs, kRounds);
    std::printf("  drawCell      %8.0f\n  renderGlyph   %8.0f\n  makeGlyphData %8.0f\n", drawn,
                rendered, stored);
    return 0;
}
