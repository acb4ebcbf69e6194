#include "format/fontreader.h"

#include "format/crc16.h"
#include "format/encodings.h"
#include "format/hexcode.h"

#include <QBitArray>
#include <QtEndian>
#include <array>
#include <cstring>

using namespace FontFormat;

namespace {

bool kindIsKnown(int kind) {
    return kind == NoEntry || kind == CarriageReturnEntry || kind == LineFeedEntry ||
           kind == SpaceEntry || kind == GlyphEntry;
}

} // namespace

void FontReader::EntryTally::add(int code, qint64 value) {
    if (count++ == 0) {
        firstCode = code;
        firstValue = value;
    }
}

bool FontProblem::operator==(const FontProblem &other) const {
    return kind == other.kind && found == other.found && expected == other.expected &&
           code == other.code && count == other.count;
}

QString describeProblem(const FontProblem &problem) {
    switch (problem.kind) {
    case FontProblemKind::HeaderTooShort:
        return QStringLiteral("header too short: %1 bytes, a header has %2")
            .arg(problem.found)
            .arg(problem.expected);
    case FontProblemKind::BadMagic:
        return QStringLiteral("magic: the file does not start with \"%1\"")
            .arg(QLatin1String(kMagic));
    case FontProblemKind::LengthMismatch:
        return QStringLiteral("length: the header says %1, the file's length minus 8 is %2")
            .arg(problem.found)
            .arg(problem.expected);
    case FontProblemKind::ChecksumMismatch:
        return QStringLiteral("checksum: stored %1, computed %2")
            .arg(hexCode(problem.found, 4), hexCode(problem.expected, 4));
    case FontProblemKind::UnknownEncoding:
        return QStringLiteral("encoding: code class %1 with encoding %2 is not a pair the "
                              "format has")
            .arg(problem.expected)
            .arg(problem.found);
    case FontProblemKind::EmptyCell:
        return QStringLiteral("cell: %1 x %2 pixels is empty")
            .arg(problem.found)
            .arg(problem.expected);
    case FontProblemKind::BadBitsPerPixel:
        return QStringLiteral("bits per pixel: %1, the format has 1, 2 and %2")
            .arg(problem.found)
            .arg(problem.expected);
    case FontProblemKind::IndexOutsideFile:
        return QStringLiteral("index table: the file ends at %1, before the table's end at %2")
            .arg(problem.found)
            .arg(problem.expected);
    case FontProblemKind::SparseTooLong:
        return QStringLiteral("sparse index: %1 entries, the code space has %2 codes")
            .arg(problem.found)
            .arg(problem.expected);
    case FontProblemKind::SparseOutOfOrder:
        return QStringLiteral("sparse index: %1 entries out of order or outside the code space, "
                              "the first at code %2")
            .arg(problem.count)
            .arg(hexCode(problem.code, 4));
    case FontProblemKind::GlyphCountMismatch:
        return QStringLiteral("glyph count: the header says %1, the data holds %2 bitmaps")
            .arg(problem.found)
            .arg(problem.expected);
    case FontProblemKind::PartialBitmap:
        return QStringLiteral("glyph data: %1 bytes after the last whole bitmap")
            .arg(problem.found);
    case FontProblemKind::TooManyGlyphs:
        return QStringLiteral("glyph count: the header says %1, the table has %2 glyph entries")
            .arg(problem.found)
            .arg(problem.expected);
    case FontProblemKind::UnknownEntryKind:
        return QStringLiteral("entry kind: %1 entries of a kind the format does not have, the "
                              "first at code %2 (kind %3)")
            .arg(problem.count)
            .arg(hexCode(problem.code, 4))
            .arg(problem.found);
    case FontProblemKind::BadGlyphOffset:
        return QStringLiteral("glyph offset: %1 entries point outside the glyph data or between "
                              "bitmaps, the first at code %2 (offset %3)")
            .arg(problem.count)
            .arg(hexCode(problem.code, 4), hexCode(problem.found, 7));
    }
    return QString();
}

FontReader::FontReader(const QByteArray &bytes) : m_bytes(bytes) {
    readHeader();
    if (m_bytes.size() < kHeaderSize)
        return;
    checkLayout();
    checkEntries();
}

void FontReader::addProblem(FontProblemKind kind, qint64 found, qint64 expected) {
    FontProblem problem;
    problem.kind = kind;
    problem.found = found;
    problem.expected = expected;
    m_problems.append(problem);
}

void FontReader::readHeader() {
    const int size = m_bytes.size();
    m_header.magic = m_bytes.left(kMagicSize);
    if (size < kHeaderSize) {
        addProblem(FontProblemKind::HeaderTooShort, size, kHeaderSize);
        // What there is of the magic may already show that this is no font file.
        if (!QByteArray(kMagic).startsWith(m_header.magic))
            addProblem(FontProblemKind::BadMagic);
        return;
    }
    const auto *data = reinterpret_cast<const uchar *>(m_bytes.constData());
    m_header.checksum = quint16(data[kChecksumLowOffset] | data[kChecksumHighOffset] << 8);
    m_header.dataLength = qFromBigEndian<quint32>(data + kDataLengthOffset);
    m_header.constant12 = data[kConstant12Offset];
    m_header.glyphCount = qFromBigEndian<quint16>(data + kGlyphCountOffset);
    const int storedClass = data[kCodeClassOffset];
    m_header.codeClass = CodeClass(storedClass & ~kSparseClassFlag);
    if (storedClass & kSparseClassFlag) {
        m_header.index = IndexForm::Sparse;
        // Any count beyond the code space is refused later; kept within an int here.
        m_header.sparseEntries =
            int(qMin<quint32>(qFromBigEndian<quint32>(data + kSparseCountOffset), 0x7FFFFFFF));
    }
    m_header.encodingId = EncodingId(data[kEncodingIdOffset]);
    m_header.constant17 = data[kConstant17Offset];
    m_header.constant18 = data[kConstant18Offset];
    m_header.bitsPerPixel = data[kBitsPerPixelOffset];
    m_header.glyphWidth = data[kGlyphWidthOffset];
    m_header.glyphHeight = data[kGlyphHeightOffset];
    m_header.constant22 = data[kConstant22Offset];
    m_computedChecksum = crc16(m_bytes, kChecksumStart);

    if (m_header.magic != QByteArray(kMagic))
        addProblem(FontProblemKind::BadMagic);
    if (m_header.dataLength != quint32(size - kDataLengthOffset))
        addProblem(FontProblemKind::LengthMismatch, m_header.dataLength, size - kDataLengthOffset);
    if (m_header.checksum != m_computedChecksum)
        addProblem(FontProblemKind::ChecksumMismatch, m_header.checksum, m_computedChecksum);
    if (!orvik_font_encoding_fits_class(uint(m_header.codeClass), uint(m_header.encodingId)))
        addProblem(FontProblemKind::UnknownEncoding, m_header.encodingId, m_header.codeClass);
    if (m_header.glyphWidth == 0 || m_header.glyphHeight == 0)
        addProblem(FontProblemKind::EmptyCell, m_header.glyphWidth, m_header.glyphHeight);
    if (!isKnownDepth(m_header.bitsPerPixel))
        addProblem(FontProblemKind::BadBitsPerPixel, m_header.bitsPerPixel, kBitsPerPixel);
}

// The table's size follows the code class; the glyph count must match the whole bitmaps
// behind it.
void FontReader::checkLayout() {
    if (!placeIndex())
        return;
    const int size = m_bytes.size();
    if (m_header.glyphWidth == 0 || m_header.glyphHeight == 0 ||
        !isKnownDepth(m_header.bitsPerPixel))
        return;
    m_bitmapSize =
        storedBitmapBytes(m_header.glyphWidth, m_header.glyphHeight, m_header.bitsPerPixel);
    const int dataBytes = size - m_dataStart;
    if (dataBytes / m_bitmapSize != m_header.glyphCount)
        addProblem(FontProblemKind::GlyphCountMismatch, m_header.glyphCount,
                   dataBytes / m_bitmapSize);
    if (dataBytes % m_bitmapSize != 0)
        addProblem(FontProblemKind::PartialBitmap, dataBytes % m_bitmapSize);
}

// The table's size follows the code class and, for a sparse index, its count of entries.
bool FontReader::placeIndex() {
    const int codeClass = m_header.codeClass;
    if (codeClass == SingleByteClass)
        m_entryCount = kSingleByteCodes;
    else if (codeClass == UnicodeClass || codeClass == DoubleByteClass)
        m_entryCount = kDoubleByteCodes;
    else
        return false;
    qint64 dataStart =
        m_entryCount == kSingleByteCodes ? kSingleByteDataStart : kDoubleByteDataStart;
    if (isSparse()) {
        if (m_header.sparseEntries > m_entryCount) {
            addProblem(FontProblemKind::SparseTooLong, m_header.sparseEntries, m_entryCount);
            m_entryCount = 0;
            return false;
        }
        dataStart = sparseDataStart(m_header.sparseEntries);
    }
    const int size = m_bytes.size();
    if (size < dataStart) {
        addProblem(FontProblemKind::IndexOutsideFile, size, dataStart);
        m_entryCount = 0;
        return false;
    }
    m_dataStart = int(dataStart);
    if (isSparse())
        readSparseTable();
    return true;
}

// A code met again or below the one before is out of order: the device's search by halves
// would not find every entry. The first entry of a code is the one read here.
void FontReader::readSparseTable() {
    m_sparseAsDense = QByteArray(m_entryCount * kIndexEntrySize, '\0');
    QBitArray placed(m_entryCount);
    EntryTally outOfOrder;
    int nextLowest = 0;
    const auto *table = reinterpret_cast<const uchar *>(m_bytes.constData()) + kIndexStart;
    for (int index = 0; index < m_header.sparseEntries; ++index) {
        const uchar *stored = table + qint64(index) * kSparseEntrySize;
        const int code = qFromBigEndian<quint16>(stored);
        if (code < nextLowest || code >= m_entryCount)
            outOfOrder.add(code, index);
        nextLowest = qMax(nextLowest, code + 1);
        if (code < m_entryCount && !placed.testBit(code)) {
            placed.setBit(code);
            std::memcpy(m_sparseAsDense.data() + code * kIndexEntrySize, stored + kSparseCodeSize,
                        kIndexEntrySize);
        }
    }
    addEntryProblem(FontProblemKind::SparseOutOfOrder, outOfOrder);
}

void FontReader::checkEntries() {
    EntryTally unknownKinds;
    EntryTally badOffsets;
    int glyphEntries = 0;
    std::array<int, 16> kinds{}; // a kind is one nibble
    for (int code = 0; code < m_entryCount; ++code) {
        const IndexEntry stored = entry(code);
        ++kinds[size_t(stored.kind)];
        if (!kindIsKnown(stored.kind)) {
            unknownKinds.add(code, stored.kind);
        } else if (stored.kind == GlyphEntry) {
            ++glyphEntries;
            // Without a cell there is no bitmap size to judge an offset by.
            if (m_bitmapSize > 0 && !glyphInData(stored.offset))
                badOffsets.add(code, stored.offset);
        }
    }
    for (int kind = 0; kind < int(kinds.size()); ++kind)
        if (kinds[size_t(kind)] > 0)
            m_kindCounts.insert(kind, kinds[size_t(kind)]);
    // A custom set may put several members at one code, never one bitmap at several codes.
    if (glyphEntries > m_header.glyphCount)
        addProblem(FontProblemKind::TooManyGlyphs, m_header.glyphCount, glyphEntries);
    addEntryProblem(FontProblemKind::UnknownEntryKind, unknownKinds);
    addEntryProblem(FontProblemKind::BadGlyphOffset, badOffsets);
}

void FontReader::addEntryProblem(FontProblemKind kind, const EntryTally &tally) {
    if (tally.count == 0)
        return;
    addProblem(kind, tally.firstValue);
    m_problems.last().code = tally.firstCode;
    m_problems.last().count = tally.count;
}

bool FontReader::glyphInData(quint32 offset) const {
    return m_bitmapSize > 0 && offset >= quint32(m_dataStart) &&
           qint64(offset) + m_bitmapSize <= m_bytes.size() &&
           (offset - quint32(m_dataStart)) % quint32(m_bitmapSize) == 0;
}

IndexEntry FontReader::entry(int code) const {
    IndexEntry result;
    if (code < 0 || code >= m_entryCount)
        return result;
    const uchar *bytes = entryBytes(code);
    result.advance = bytes[0];
    result.kind = bytes[1] >> 4;
    result.offset = quint32(bytes[1] & 0x0F) << 24 | quint32(bytes[2]) << 16 |
                    quint32(bytes[3]) << 8 | bytes[4];
    return result;
}

const uchar *FontReader::entryBytes(int code) const {
    if (isSparse())
        return reinterpret_cast<const uchar *>(m_sparseAsDense.constData()) +
               kIndexEntrySize * code;
    return reinterpret_cast<const uchar *>(m_bytes.constData()) + kIndexStart +
           kIndexEntrySize * code;
}

bool FontReader::hasGlyph(int code) const {
    const IndexEntry stored = entry(code);
    return stored.kind == GlyphEntry && glyphInData(stored.offset);
}

QImage FontReader::glyphLevels(int code) const {
    if (!hasGlyph(code))
        return QImage();
    const auto *bitmap = reinterpret_cast<const uchar *>(m_bytes.constData()) + entry(code).offset;
    return bitmapLevels(bitmap, m_header.glyphWidth, m_header.glyphHeight, m_header.bitsPerPixel);
}

QImage bitmapLevels(const uchar *bitmap, int width, int height, int bitsPerPixel) {
    const int bytesPerRow = FontFormat::rowBytes(width, bitsPerPixel);
    QImage levels(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar *line = levels.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = uchar(orvik_font_depth_level(bitmap + y * bytesPerRow, uint(width),
                                                   uint(bitsPerPixel), uint(x), 0));
    }
    return levels;
}
