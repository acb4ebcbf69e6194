#pragma once

#include "render/directface.h"
#include "render/glyphpainter.h"
#include "render/rendersettings.h"

#include <memory>
#include <vector>

// The direct FreeType painter: draws lone glyphs of a calibrated face into a cell for one
// thread, as Qt's painter would draw them on the cell's image.
class DirectPainter final : public GlyphPainter {
public:
    DirectPainter(std::shared_ptr<const DirectFace> face, const RenderSettings &settings);
    ~DirectPainter() override;
    DirectPainter(const DirectPainter &) = delete;
    DirectPainter &operator=(const DirectPainter &) = delete;

    bool isValid() const;
    const std::shared_ptr<const DirectFace> &face() const { return m_face; }

    // Only a lone glyph, of this painter's face (the caller's to choose).
    bool paint(const LaidOutUnit &unit, GlyphBitmap *out) override;

    // The glyph on the baseline at the pen's origin. False when Qt must draw it instead:
    // FreeType cannot load it as an outline, it is larger than Qt's glyph cache takes, or it
    // has a coverage value whose 5-6-5 value is not known.
    bool paintGlyph(quint32 glyph, int baseline, GlyphBitmap *out);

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
    void rasterize(const Box &box, int extraColumns, std::vector<quint8> *bitmap);
    const std::vector<quint8> &rasterize(const Box &box, int extraColumns);
    // Whether m_moved holds the second drawing, and whether the first's ink is known from it.
    enum class Moved { No, Drawn, InkKnown };
    Moved drawMovedAndFindInk(const Box &box, const Placement &first, Ink *ink);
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
    int m_shiftUp = 0;
    std::vector<quint8> m_coverage; // the cell's coverage, row by row
    std::vector<quint8> m_bitmap;
    std::vector<quint8> m_moved; // the drawing at a sub-pixel pen, when made first
    int m_storedLength = 0;
};
