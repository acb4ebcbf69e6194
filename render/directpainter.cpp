#include "render/directpainter.h"

#include "render/cellpacking.h"
#include "render/freetypeface.h"

#include <algorithm>
#include <cstring>

#include FT_OUTLINE_H

// The glyph's box as Qt's FreeType engine computes it: the unscaled metrics of the hinted
// glyph, widened to whole pixels (26.6 units).
struct DirectPainter::Box {
    FT_Pos left = 0;
    FT_Pos bottom = 0;
    int x = 0; // left in pixels
    int y = 0; // top in pixels, up from the baseline
    int width = 0;
    int height = 0;
};

namespace {

constexpr int kLargestCachedGlyphSide = 0xFF; // Qt's glyph cache refuses larger glyphs

FT_Pos floor64(FT_Pos value) {
    return value & -64;
}

FT_Pos ceil64(FT_Pos value) {
    return (value + 63) & -64;
}

} // namespace

DirectPainter::DirectPainter(std::shared_ptr<const DirectFace> face, const RenderSettings &settings)
    : m_face(std::move(face)), m_freeType(m_face->borrowFace()), m_width(settings.glyphWidth),
      m_height(settings.glyphHeight), m_shiftUp(settings.shiftUp),
      m_coverage(size_t(qMax(0, settings.glyphWidth) * qMax(0, settings.glyphHeight))),
      m_storedLength(paddedBitmapLength(settings.glyphWidth, settings.glyphHeight)) {}

DirectPainter::~DirectPainter() {
    m_face->returnFace(std::move(m_freeType));
}

bool DirectPainter::isValid() const {
    return m_freeType && !m_coverage.empty();
}

bool DirectPainter::load(quint32 glyph, Box *box) {
    if (!isValid() || FT_Load_Glyph(m_freeType->face, glyph, m_face->loadFlags))
        return false;
    const FT_GlyphSlot slot = m_freeType->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    const FT_Glyph_Metrics &metrics = slot->metrics;
    box->left = floor64(metrics.horiBearingX);
    const FT_Pos right = ceil64(metrics.horiBearingX + metrics.width);
    const FT_Pos top = ceil64(metrics.horiBearingY);
    box->bottom = floor64(metrics.horiBearingY - metrics.height);
    box->x = int(box->left >> 6);
    box->y = int(top >> 6);
    box->width = int((right - box->left) >> 6);
    box->height = int((top - box->bottom) >> 6);
    // A second drawing at a sub-pixel position is one pixel wider.
    if (box->width + 1 > kLargestCachedGlyphSide || box->height > kLargestCachedGlyphSide)
        return false;
    FT_Outline_Translate(&slot->outline, -box->left, -box->bottom);
    return true;
}

// The outline rendered into a box `extraColumns` wider than the glyph's, as Qt renders it:
// FT_Outline_Get_Bitmap into rows padded to four bytes.
void DirectPainter::rasterize(const Box &box, int extraColumns, std::vector<quint8> *out) {
    const int width = box.width + extraColumns;
    const int pitch = (width + 3) & ~3;
    out->assign(size_t(pitch * box.height), 0);
    if (width > 0 && box.height > 0) {
        FT_Bitmap bitmap;
        std::memset(&bitmap, 0, sizeof bitmap);
        bitmap.rows = unsigned(box.height);
        bitmap.width = unsigned(width);
        bitmap.pitch = pitch;
        bitmap.buffer = out->data();
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
        bitmap.num_grays = 256;
        FT_Outline_Get_Bitmap(m_freeType->library, &m_freeType->face->glyph->outline, &bitmap);
    }
}

const std::vector<quint8> &DirectPainter::rasterize(const Box &box, int extraColumns) {
    rasterize(box, extraColumns, &m_bitmap);
    return m_bitmap;
}

namespace {

// How far a coverage value of the drawing 1/64 pixel further right may lie below the first
// drawing's, at the glyph's outermost columns. Moving an outline by e pixels changes a
// pixel's coverage by the winding in two strips e wide at its left and right edges, at most
// 255 x e (4) for each contour there, and one of the two strips of an outermost column lies
// outside the outline's control box, where the winding is 0; FreeType's rounding adds a unit
// or two. Measured: at most 8 in any pixel over 2.1 million drawings of every face installed
// here at five sizes, and never a wrong column with a margin of 4. This allows a winding of
// three contours in the strip.
constexpr int kMovedCoverageMargin = 16;

int floorPixel(FT_Pos value) {
    return int(value >> 6); // an arithmetic shift: the floor for negative values too
}

} // namespace

// Qt's second drawing (the glyph 1/64 pixel further right in a box a column wider, into
// m_moved) made first, and the first drawing's ink columns told from it without drawing
// that, when they can be known for sure: no column left of the outline's control box has
// coverage in the first drawing, so its ink starts at the box's first column inside the cell
// if the moved drawing has a coverage there that the first cannot lack (and ends at the last
// one alike). Not drawn when the ink may start at the cell's edge (the second drawing is then
// not needed) or there is none; the outline is left as it was unless the ink is known. Only
// for a face whose ink is every coverage from a threshold up.
DirectPainter::Moved DirectPainter::drawMovedAndFindInk(const Box &box, const Placement &first,
                                                        Ink *ink) {
    FT_Outline *outline = &m_freeType->face->glyph->outline;
    FT_BBox controls;
    FT_Outline_Get_CBox(outline, &controls);
    const int left = qMax(first.firstColumn, floorPixel(controls.xMin - 1));
    const int right = qMin(first.endColumn - 1, floorPixel(controls.xMax + 1 + 63) - 1);
    if (left > right || first.left + left <= 0)
        return Moved::No;
    FT_Outline_Translate(outline, 1, 0);
    rasterize(box, 1, &m_moved);
    const int pitch = (box.width + 1 + 3) & ~3;
    const int sure = m_face->inkThreshold + kMovedCoverageMargin;
    bool leftInk = false;
    bool rightInk = false;
    for (int row = first.firstRow; row < first.endRow; ++row) {
        const quint8 *line = m_moved.data() + row * pitch;
        leftInk = leftInk || line[left] >= sure;
        rightInk = rightInk || line[right] >= sure;
    }
    if (!leftInk || !rightInk) {
        FT_Outline_Translate(outline, -1, 0);
        return Moved::Drawn;
    }
    // Only the columns count here (the rows of the ink are those of the drawing kept).
    *ink = Ink{first.left + left, first.left + right, 0, 0};
    return Moved::InkKnown;
}

// Where the glyph's bitmap lands with its left edge at penX + box.x and its top at the
// baseline − box.y, clipped to the cell, as the painter's glyph blit places it.
DirectPainter::Placement DirectPainter::placement(const Box &box, int width, int penX,
                                                  int baseline) const {
    Placement at;
    at.columns = width;
    at.rows = box.height;
    at.pitch = (width + 3) & ~3;
    at.left = penX + box.x;
    at.top = baseline - box.y;
    at.firstRow = qMax(0, -at.top);
    at.endRow = qMin(box.height, m_height - at.top);
    at.firstColumn = qMax(0, -at.left);
    at.endColumn = qMin(width, m_width - at.left);
    return at;
}

// The cell's rows and columns that the placed bitmap inks; false when one of its coverage
// values has no known 5-6-5 value. With every value known, each row is only read from its
// ends to its first and last ink.
bool DirectPainter::findInk(const std::vector<quint8> &bitmap, const Placement &at,
                            Ink *ink) const {
    *ink = Ink{m_width, -1, m_height, -1};
    if (at.firstColumn >= at.endColumn)
        return true; // left or right of the cell: nothing of it is drawn
    const qint8 *isInk = m_face->inkForCoverage.data();
    for (int row = at.firstRow; row < at.endRow; ++row) {
        const quint8 *coverage = bitmap.data() + row * at.pitch;
        if (!m_face->everyCoverageKnown) {
            for (int column = at.firstColumn; column < at.endColumn; ++column) {
                if (isInk[coverage[column]] < 0)
                    return false;
            }
        }
        int first = at.firstColumn;
        while (first < at.endColumn && !isInk[coverage[first]])
            ++first;
        if (first == at.endColumn)
            continue;
        int last = at.endColumn - 1;
        while (!isInk[coverage[last]])
            --last;
        ink->left = qMin(ink->left, at.left + first);
        ink->right = qMax(ink->right, at.left + last);
        ink->top = qMin(ink->top, at.top + row);
        ink->bottom = at.top + row;
    }
    return true;
}

// Whether the placed bitmap inks pixels above, below or right of the cell, that the cell cuts
// off; false when one of its coverage values there has no known 5-6-5 value. Ink left of the
// cell is not looked at, as a drawing through Qt cannot show it (see inkBeyondCell).
bool DirectPainter::findInkOutside(const std::vector<quint8> &bitmap, const Placement &at,
                                   bool *outside) const {
    *outside = false;
    const qint8 *isInk = m_face->inkForCoverage.data();
    for (int row = 0; row < at.rows; ++row) {
        const quint8 *coverage = bitmap.data() + row * at.pitch;
        const bool besideCell = row >= at.firstRow && row < at.endRow;
        const int first = besideCell ? qMax(at.endColumn, at.firstColumn) : at.firstColumn;
        for (int column = first; column < at.columns; ++column) {
            if (isInk[coverage[column]] < 0)
                return false;
            if (isInk[coverage[column]] > 0) {
                *outside = true;
                return true;
            }
        }
    }
    return true;
}

// Packs the placed bitmap into the zeroed stored bytes. Only the ink's box can hold a
// non-zero nibble: a coverage value that is no ink stores black.
void DirectPainter::pack(const std::vector<quint8> &bitmap, const Placement &at, const Ink &ink,
                         char *out) const {
    const quint8 *nibble = m_face->nibbleForCoverage.data();
    const int rowBytes = bitmapRowBytes(m_width);
    for (int y = ink.top; y <= ink.bottom; ++y) {
        const quint8 *coverage = bitmap.data() + (y - at.top) * at.pitch - at.left;
        char *line = out + y * rowBytes;
        int x = ink.left;
        if (x % 2) {
            line[x / 2] = char(nibble[coverage[x]]);
            ++x;
        }
        for (; x < ink.right; x += 2)
            line[x / 2] = char(nibble[coverage[x]] << 4 | nibble[coverage[x + 1]]);
        if (x == ink.right)
            line[x / 2] = char(nibble[coverage[x]] << 4);
    }
}

// Copies the placed bitmap's coverage into the otherwise empty cell.
void DirectPainter::place(const std::vector<quint8> &bitmap, const Placement &at) {
    std::fill(m_coverage.begin(), m_coverage.end(), quint8(0));
    for (int row = at.firstRow; row < at.endRow && at.firstColumn < at.endColumn; ++row) {
        std::memcpy(m_coverage.data() + (at.top + row) * m_width + at.left + at.firstColumn,
                    bitmap.data() + row * at.pitch + at.firstColumn,
                    size_t(at.endColumn - at.firstColumn));
    }
}

// The rules that make these bytes Qt's, each learned from Qt 5.15's FreeType engine and
// raster painter:
// - the face, size and load flags are those Qt uses (the calibration checks them): the
//   hinting Qt chose, embedded bitmaps off, the font's global advance ignored;
// - the bitmap box is the hinted metrics widened to whole pixels, and the outline is rendered
//   into it with FT_Outline_Get_Bitmap (Qt does not call FT_Render_Glyph for gray glyphs);
// - the glyph's left edge is at floor(pen x) + box.x and its top at round(ascent) − box.y;
// - a pen not at x = 0 draws the outline 1/64 pixel further right in a box one pixel wider
//   (Qt's sub-pixel positions): the second drawing at −L is a rasterisation of its own, made
//   here from the same loaded outline moved by one 26.6 unit;
// - the 5-6-5 value of each coverage value is the one Qt's blend stores on black, which is
//   gamma-corrected for CFF faces and plain for TrueType: learned, not computed.
// The second drawing is made first when the first's ink columns can be told from it (see
// drawMovedAndFindInk): one rasterisation instead of two, the same bytes. Without sub-pixel
// pens the second drawing is the first.
bool DirectPainter::paintGlyph(quint32 glyph, int baseline, GlyphBitmap *out) {
    Box box;
    Ink ink;
    if (!load(glyph, &box))
        return false;
    const Placement first = placement(box, box.width, 0, baseline);
    Moved moved = Moved::No;
    if (m_face->subpixelPens && m_face->inkThreshold > 0 && first.firstColumn < first.endColumn &&
        first.firstRow < first.endRow)
        moved = drawMovedAndFindInk(box, first, &ink);
    if (moved != Moved::InkKnown && !findInk(rasterize(box, 0), first, &ink))
        return false;
    const bool blank = ink.right < 0;
    const int advance = blank ? m_width + 1 : ink.right - ink.left + 1;
    Placement at = first;
    if (ink.left > 0 && !blank) {
        const int extra = m_face->subpixelPens ? 1 : 0;
        if (moved != Moved::No) {
            m_bitmap.swap(m_moved);
        } else if (extra) {
            FT_Outline_Translate(&m_freeType->face->glyph->outline, 1, 0);
            rasterize(box, extra);
        } // else the second drawing is the first, which m_bitmap holds
        at = placement(box, box.width + extra, -ink.left, baseline);
        if (!findInk(m_bitmap, at, &ink))
            return false;
    }
    bool clipped = false;
    if (!findInkOutside(m_bitmap, at, &clipped))
        return false;
    out->bytes = QByteArray(m_storedLength, '\0');
    if (!blank)
        pack(m_bitmap, at, ink, out->bytes.data());
    out->advance = advance;
    out->diagnostics.blank = blank;
    out->diagnostics.clipped = clipped;
    out->diagnostics.inkTop = blank ? 0 : ink.top;
    out->diagnostics.inkBottom = blank ? -1 : ink.bottom;
    return true;
}

// A whole pixel up moves Qt's baseline, and with it the rounded one, by that pixel.
bool DirectPainter::paint(const LaidOutUnit &unit, GlyphBitmap *out) {
    return unit.lone && paintGlyph(unit.glyph, qRound(unit.baseline) - m_shiftUp, out);
}

bool DirectPainter::drawCoverage(quint32 glyph, int baseline, std::vector<quint8> *coverage) {
    Box box;
    if (!load(glyph, &box))
        return false;
    place(rasterize(box, 0), placement(box, box.width, 0, baseline));
    *coverage = m_coverage;
    return true;
}
