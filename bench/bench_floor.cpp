// The floor a generation is measured against: FreeType alone, on one thread, loading,
// rendering anti-aliased, trimming and packing the UNICODE repertoire of the font files
// (printable ASCII and the BMP from 256 up to 0xFFEF) at one pixel size into one cell.
// No Qt, no shaping, no fallback faces: what no renderer built on FreeType can beat by much.
//
//   bench_floor FONT_FILE [FAMILY] [PIXEL_SIZE] [CELL_WIDTH] [CELL_HEIGHT] [PASSES]
//
// FAMILY picks the face of a collection by its family name (default: the first face).
// It prints the glyphs and bytes made and a checksum of the bytes, so nothing is skipped,
// and the CPU time of each pass over the repertoire (the second with FreeType's caches warm).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Cell {
    int width;
    int height;
    std::vector<unsigned char> coverage;
};

FT_Face openFace(FT_Library library, const char *path, const char *family) {
    FT_Face probe = nullptr;
    if (FT_New_Face(library, path, -1, &probe))
        return nullptr;
    const long faces = probe->num_faces;
    FT_Done_Face(probe);
    for (long index = 0; index < faces; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path, index, &face))
            continue;
        if (!family || (face->family_name && std::strcmp(face->family_name, family) == 0))
            return face;
        FT_Done_Face(face);
    }
    return nullptr;
}

// Draws the glyph with its origin at x = 0 and the baseline at `baseline`, clipped to the cell.
void drawGlyph(FT_Face face, unsigned glyph, int baseline, Cell &cell) {
    std::fill(cell.coverage.begin(), cell.coverage.end(), 0);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT))
        return;
    const FT_Bitmap &bitmap = face->glyph->bitmap;
    const int left = face->glyph->bitmap_left;
    const int top = baseline - face->glyph->bitmap_top;
    for (int row = 0; row < int(bitmap.rows); ++row) {
        const int y = top + row;
        if (y < 0 || y >= cell.height)
            continue;
        const unsigned char *source = bitmap.buffer + row * bitmap.pitch;
        for (int column = 0; column < int(bitmap.width); ++column) {
            const int x = left + column;
            if (x >= 0 && x < cell.width)
                cell.coverage[size_t(y * cell.width + x)] = source[column];
        }
    }
}

int firstInkColumn(const Cell &cell) {
    int first = cell.width;
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < first; ++x)
            if (cell.coverage[size_t(y * cell.width + x)]) {
                first = x;
                break;
            }
    return first == cell.width ? 0 : first;
}

// Four bits a pixel, two pixels a byte, the ink moved to column 0.
void pack(const Cell &cell, int shift, std::vector<unsigned char> &out) {
    const int rowBytes = (cell.width + 1) / 2;
    for (int y = 0; y < cell.height; ++y) {
        const unsigned char *line = cell.coverage.data() + y * cell.width;
        for (int byte = 0; byte < rowBytes; ++byte) {
            const int x = 2 * byte + shift;
            const int high = x < cell.width ? line[x] >> 4 : 0;
            const int low = x + 1 < cell.width && 2 * byte + 1 < cell.width ? line[x + 1] >> 4 : 0;
            out.push_back((unsigned char)(high << 4 | low));
        }
    }
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_floor FONT_FILE [FAMILY] [PIXEL_SIZE] [W] [H]\n");
        return 2;
    }
    const char *family = argc > 2 && argv[2][0] ? argv[2] : nullptr;
    const int pixelSize = argc > 3 ? std::atoi(argv[3]) : 32;
    Cell cell{argc > 4 ? std::atoi(argv[4]) : 32, argc > 5 ? std::atoi(argv[5]) : 32, {}};
    cell.coverage.resize(size_t(cell.width * cell.height));

    FT_Library library;
    if (FT_Init_FreeType(&library))
        return 1;
    FT_Face face = openFace(library, argv[1], family);
    if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize))) {
        std::fprintf(stderr, "bench_floor: cannot open %s\n", argv[1]);
        return 1;
    }
    const int baseline = int((face->size->metrics.ascender + 32) >> 6);

    std::vector<int> units;
    for (int unit = 33; unit <= 126; ++unit)
        units.push_back(unit);
    for (int unit = 256; unit <= 0xFFEF; ++unit)
        units.push_back(unit);

    const int passes = argc > 6 ? std::atoi(argv[6]) : 1;
    for (int pass = 1; pass <= passes; ++pass) {
        const double start = cpuSeconds();
        std::vector<unsigned char> bytes;
        unsigned long checksum = 0;
        for (int unit : units) {
            bytes.clear();
            drawGlyph(face, FT_Get_Char_Index(face, FT_ULong(unit)), baseline, cell);
            pack(cell, firstInkColumn(cell), bytes);
            for (unsigned char byte : bytes)
                checksum = checksum * 31 + byte;
        }
        std::printf("floor pass %d: %zu glyphs, %zu bytes each, checksum %08lx, cpu %.3f s\n", pass,
                    units.size(), bytes.size(), checksum & 0xFFFFFFFFUL, cpuSeconds() - start);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
