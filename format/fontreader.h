#pragma once

#include "format/fontformat.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

// A stored bitmap (rows of FontFormat::rowBytes(width, bitsPerPixel) bytes, the leftmost pixel
// in the highest bits) as a Format_Grayscale8 cell whose pixels are its levels 0-15 (1 and 2
// bits scaled up as ORVIK_FONT_LEVEL_OF does). bitmap holds at least
// FontFormat::bitmapBytes(width, height, bitsPerPixel) bytes.
QImage bitmapLevels(const uchar *bitmap, int width, int height,
                    int bitsPerPixel = FontFormat::kBitsPerPixel);

// The header of a font file as stored: the fields the writer sets from the settings, those it
// fills in when the file is finished, and the fixed values as the file holds them.
struct StoredHeader : FontHeader {
    QByteArray magic;
    quint16 checksum = 0;
    quint32 dataLength = 0;
    int constant12 = 0;
    int glyphCount = 0;
    int constant17 = 0;
    int constant18 = 0;
    int constant22 = 0;
};

enum class FontProblemKind {
    HeaderTooShort,     // found: the file's size; expected: the header's
    BadMagic,           // found: nothing; the first six bytes are not the magic
    LengthMismatch,     // found: the length field; expected: the size - 8
    ChecksumMismatch,   // found: the stored checksum; expected: the computed one
    UnknownEncoding,    // found: the encoding id; expected: the code class it came with
    EmptyCell,          // found: the cell width; expected: its height
    BadBitsPerPixel,    // found: the bits per pixel; expected: 4 (the format also has 1 and 2)
    IndexOutsideFile,   // found: the file's size; expected: where the glyph data starts
    SparseTooLong,      // found: a sparse index's entries; expected: the codes of the space
    SparseOutOfOrder,   // code: the first code out of order; count: the entries out of order
    GlyphCountMismatch, // found: the glyph count; expected: the bitmaps the data holds
    PartialBitmap,      // found: the bytes after the last whole bitmap
    TooManyGlyphs,      // found: the glyph count; expected: the kind-15 entries
    UnknownEntryKind,   // code, count: the entries; found: the first one's kind
    BadGlyphOffset,     // code, count: the entries; found: the first one's offset
};

// One problem of a file. Entry problems are gathered: one problem for all entries of a
// kind, with the first code and their number.
struct FontProblem {
    FontProblemKind kind = FontProblemKind::BadMagic;
    qint64 found = 0;
    qint64 expected = 0;
    int code = -1;
    int count = 0;

    bool operator==(const FontProblem &other) const;
};

// One short English line for a problem; the checksum problem starts with "checksum".
QString describeProblem(const FontProblem &problem);

// A font file parsed from its bytes. It never reads outside them, whatever they hold: what
// lies outside is reported as a problem and read as absent.
class FontReader {
public:
    explicit FontReader(const QByteArray &bytes);

    const QByteArray &bytes() const { return m_bytes; }
    const StoredHeader &header() const { return m_header; }
    quint16 computedChecksum() const { return m_computedChecksum; }

    // Every problem found, in the order of the file; empty for a valid file.
    const QList<FontProblem> &problems() const { return m_problems; }
    bool isValid() const { return m_problems.isEmpty(); }

    // The codes of the index table (256 or 65,536), dense or sparse; 0 when the code class is
    // unknown or the table does not fit in the file.
    int entryCount() const { return m_entryCount; }
    bool isSparse() const { return m_header.index == FontFormat::IndexForm::Sparse; }
    // Where the glyph data starts, and the bytes of one stored bitmap.
    int dataStart() const { return m_dataStart; }
    int bitmapSize() const { return m_bitmapSize; }
    // How many entries of each kind the table holds, by kind.
    const QMap<int, int> &kindCounts() const { return m_kindCounts; }

    // The entry of a code as stored; kind 0 for a code outside the table.
    IndexEntry entry(int code) const;
    // Whether the code's entry is of kind 15 with a bitmap inside the glyph data, at the
    // start of a bitmap.
    bool hasGlyph(int code) const;
    // The code's bitmap as a Format_Grayscale8 cell whose pixels are the levels 0-15; a null
    // image when hasGlyph(code) is false.
    QImage glyphLevels(int code) const;

private:
    // Entry problems of one kind, gathered as they are met.
    struct EntryTally {
        int firstCode = -1;
        qint64 firstValue = 0;
        int count = 0;
        void add(int code, qint64 value);
    };

    void readHeader();
    void checkLayout();
    bool placeIndex();
    void readSparseTable();
    const uchar *entryBytes(int code) const;
    void checkEntries();
    bool glyphInData(quint32 offset) const;
    void addProblem(FontProblemKind kind, qint64 found = 0, qint64 expected = 0);
    void addEntryProblem(FontProblemKind kind, const EntryTally &tally);

    QByteArray m_bytes;
    StoredHeader m_header;
    quint16 m_computedChecksum = 0;
    int m_entryCount = 0;
    int m_dataStart = 0;
    int m_bitmapSize = 0;
    QMap<int, int> m_kindCounts;
    // A sparse index spread out to 5 bytes per code, as a dense one holds it.
    QByteArray m_sparseAsDense;
    QList<FontProblem> m_problems;
};
