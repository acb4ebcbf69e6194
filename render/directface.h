#pragma once

#include "render/glyphrenderer.h"
#include "render/rendersettings.h"

#include <QByteArray>
#include <array>
#include <memory>
#include <mutex>
#include <vector>

class FreeTypeFace;

// A face as FreeType draws it for Qt: the file and face index Qt opened, the size it
// set, the load flags it uses, and the 5-6-5 value Qt's painter stores for each coverage
// value FreeType makes (learned from Qt's own drawings; -1 where no drawing showed it).
struct DirectFace {
    QByteArray file;
    int index = 0;
    long charSize = 0; // 26.6 pixels, as Qt rounds the pixel size
    int loadFlags = 0;
    bool subpixelPens = true; // Qt moves a glyph 1/64 pixel right when its pen is not at 0
    std::array<int, 256> rgb16ForCoverage{};
    // Derived from rgb16ForCoverage by deriveTables: whether the value is ink (−1: unknown),
    // and its luminance nibble.
    std::array<qint8, 256> inkForCoverage{};
    std::array<quint8, 256> nibbleForCoverage{};
    bool everyCoverageKnown = false;
    void deriveTables();

    // FreeType faces are used by one thread at a time: each drawer borrows one of these.
    std::unique_ptr<FreeTypeFace> borrowFace() const;
    void returnFace(std::unique_ptr<FreeTypeFace> face) const;

    ~DirectFace();

private:
    mutable std::mutex m_poolLock;
    mutable std::vector<std::unique_ptr<FreeTypeFace>> m_pool;
};

// Opens file's face `index` at charSize with Qt's FreeType settings; null on any failure.
std::unique_ptr<FreeTypeFace> openFreeTypeFace(const QByteArray &file, int index, long charSize);

// What a face must be for FreeType alone to draw it as Qt does: scalable outlines, no colour,
// and nothing Qt would synthesise for the font asked for (bold, oblique, stretch).
bool isPlainOutlineFace(const FreeTypeFace &face, const QFont &requested);

// Compares a few sfnt tables of the FreeType face with those Qt's face reports: the same
// bytes mean the same face of the same file.
bool hasTable(const FreeTypeFace &face, const char *tag, const QByteArray &expected);

// Draws glyphs of a DirectFace into a cell for one thread, as Qt's painter would draw them on
// the cell's image.
class DirectDrawer {
public:
    DirectDrawer(std::shared_ptr<const DirectFace> face, const RenderSettings &settings);
    ~DirectDrawer();
    DirectDrawer(const DirectDrawer &) = delete;
    DirectDrawer &operator=(const DirectDrawer &) = delete;

    bool isValid() const;

    // The glyph as a font file stores it, like GlyphRasterizer::render. False when Qt must
    // draw it instead: FreeType cannot load it as an outline, it is larger than Qt's glyph
    // cache takes, or it has a coverage value whose 5-6-5 value is not known.
    bool render(quint32 glyph, int baseline, GlyphBitmap *out);

    // The glyph's FreeType coverage placed at pen x = 0, as Qt's first drawing places it (one
    // byte a pixel, row by row); false when it cannot be loaded as an outline. For learning
    // rgb16ForCoverage.
    bool drawCoverage(quint32 glyph, int baseline, std::vector<quint8> *coverage);

private:
    struct Box;
    // The cell's columns and rows that hold ink (right and bottom −1: none).
    struct Ink {
        int left;
        int right;
        int top;
        int bottom;
    };
    // The bitmap (columns x rows, pitch bytes a row) placed with its top left at the cell's
    // (left, top); the rows and columns from first to end lie inside the cell.
    struct Placement {
        int columns, rows, pitch, left, top, firstRow, endRow, firstColumn, endColumn;
    };
    bool load(quint32 glyph, Box *box);
    const std::vector<quint8> &rasterize(const Box &box, int extraColumns);
    Placement placement(const Box &box, int width, int penX, int baseline) const;
    bool findInk(const std::vector<quint8> &bitmap, const Placement &at, Ink *ink) const;
    bool findInkOutside(const std::vector<quint8> &bitmap, const Placement &at,
                        bool *outside) const;
    void place(const std::vector<quint8> &bitmap, const Placement &at);
    void pack(const std::vector<quint8> &bitmap, const Placement &at, const Ink &ink,
              char *out) const;

    std::shared_ptr<const DirectFace> m_face;
    std::unique_ptr<FreeTypeFace> m_freeType;
    int m_width = 0;
    int m_height = 0;
    std::vector<quint8> m_coverage; // the cell's coverage, row by row
    std::vector<quint8> m_bitmap;
    int m_storedLength = 0;
};
