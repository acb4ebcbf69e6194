// The direct FreeType path on hostile font bytes: the check a face given by file passes
// first (faceFileProblem), then, for a face it lets through, glyphs drawn into a cell as the
// direct painter draws them. The bitmap, its advance and its ink must stay within the cell.

#include "render/cellpacking.h"
#include "render/directpainter.h"
#include "render/facefilecheck.h"
#include "render/freetypeface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// The input as a file: FreeType and the check read faces from files, as the tool does.
const QString &facePath() {
    // In memory where the system has such a folder: a file on a disk costs more than a run.
    static const QString folder = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                      ? QStringLiteral("/dev/shm")
                                      : QDir::tempPath();
    static const QString path =
        QDir(folder).filePath(QStringLiteral("orvik-fuzz-face-%1").arg(::getpid()));
    static const bool removed = [] {
        std::atexit([] { QFile::remove(path); });
        return true;
    }();
    (void)removed;
    return path;
}

bool writeFace(const uint8_t *data, size_t size) {
    QFile file(facePath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

// A few kilobytes hold a few glyphs: a face that claims thousands (or a collection that claims
// many faces) would only make a run slow while the check tries each of them.
bool claimsTooMany(const uint8_t *data, size_t size) {
    constexpr FT_Long kMostGlyphs = 512;
    constexpr FT_Long kMostFaces = 4;
    static FT_Library library = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        return made;
    }();
    FT_Face face = nullptr;
    if (!library || FT_New_Memory_Face(library, data, FT_Long(size), 0, &face))
        return false; // the check is to refuse it
    const bool tooMany = face->num_glyphs > kMostGlyphs || face->num_faces > kMostFaces ||
                         (face->style_flags >> 16) > kMostFaces;
    FT_Done_Face(face);
    return tooMany;
}

// The 5-6-5 grey of a coverage value: every value known, as after a calibration.
int rgb16Of(int coverage) {
    return (coverage >> 3) << 11 | (coverage >> 2) << 5 | coverage >> 3;
}

const int kHintings[] = {FT_LOAD_TARGET_LIGHT, FT_LOAD_NO_HINTING, FT_LOAD_TARGET_NORMAL};

} // namespace

// Byte 0: the cell's side; byte 1: the pixel size (below 64, as the direct path draws);
// byte 2: the hinting and the first glyph drawn; the rest is the font file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 4 || claimsTooMany(data + 3, size - 3) || !writeFace(data + 3, size - 3))
        return 0;
    if (!faceFileProblem(facePath()).isEmpty())
        return 0;
    const int side = 10 + data[0] % 40;
    auto face = std::make_shared<DirectFace>();
    face->identity.file = QFile::encodeName(facePath());
    face->identity.charSize = 64 * (1 + data[1] % 63);
    face->loadFlags = FT_LOAD_DEFAULT | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_NO_BITMAP |
                      kHintings[data[2] % 3];
    face->subpixelPens = data[2] & 4;
    for (int coverage = 0; coverage < 256; ++coverage)
        face->rgb16ForCoverage[size_t(coverage)] = rgb16Of(coverage);
    face->deriveTables();
    RenderSettings settings;
    settings.glyphWidth = side;
    settings.glyphHeight = side;
    DirectPainter painter(face, settings);
    if (!painter.isValid())
        return 0;
    const int baseline = side * 3 / 4;
    for (quint32 glyph = data[2] >> 3; glyph < quint32(data[2] >> 3) + 8; ++glyph) {
        GlyphBitmap bitmap;
        if (painter.paintGlyph(glyph, baseline, &bitmap)) {
            const GlyphDiagnostics &found = bitmap.diagnostics;
            if (bitmap.bytes.size() != paddedBitmapLength(side, side) || bitmap.advance < 0 ||
                bitmap.advance > side + 1 ||
                (!found.blank &&
                 (found.inkTop < 0 || found.inkBottom >= side || found.inkTop > found.inkBottom)))
                std::abort();
        }
        std::vector<quint8> coverage;
        if (painter.drawCoverage(glyph, baseline, &coverage) &&
            coverage.size() != size_t(side) * size_t(side))
            std::abort();
    }
    return 0;
}
