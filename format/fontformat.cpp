#include "format/fontformat.h"

#include "format/crc16.h"

#include <QtEndian>
#include <cstring>

using namespace FontFormat;

namespace {

char lowByte(int value) {
    return char(value & 0xFF);
}

} // namespace

void encodeIndexEntry(const IndexEntry &entry, char *out) {
    Q_ASSERT(entry.kind >= 0 && entry.kind <= kHighestEntryKind);
    Q_ASSERT(entry.offset < quint64(kOffsetLimit));
    const quint32 offset = entry.offset & quint32(kOffsetLimit - 1);
    out[0] = char(storedAdvance(entry.advance));
    out[1] = char((entry.kind & kHighestEntryKind) << 4 | offset >> 24);
    out[2] = char(offset >> 16 & 0xFF);
    out[3] = char(offset >> 8 & 0xFF);
    out[4] = char(offset & 0xFF);
}

QByteArray encodeIndexEntry(const IndexEntry &entry) {
    QByteArray bytes(kIndexEntrySize, '\0');
    encodeIndexEntry(entry, bytes.data());
    return bytes;
}

QByteArray encodeHeader(const FontHeader &header) {
    QByteArray bytes(kHeaderSize, '\0');
    char *data = bytes.data();
    std::memcpy(data + kMagicOffset, kMagic, kMagicSize);
    data[kConstant12Offset] = lowByte(kConstant12);
    const bool sparse = header.index == IndexForm::Sparse;
    data[kCodeClassOffset] = lowByte(header.codeClass | (sparse ? kSparseClassFlag : 0));
    data[kEncodingIdOffset] = lowByte(header.encodingId);
    data[kConstant17Offset] = lowByte(kConstant17);
    data[kConstant18Offset] = lowByte(kConstant18);
    data[kBitsPerPixelOffset] = lowByte(header.bitsPerPixel);
    data[kGlyphWidthOffset] = lowByte(header.glyphWidth);
    data[kGlyphHeightOffset] = lowByte(header.glyphHeight);
    data[kConstant22Offset] = lowByte(kConstant22);
    if (sparse) {
        const quint32 entries = quint32(header.sparseEntries);
        for (int byte = 0; byte < 4; ++byte)
            data[kSparseCountOffset + byte] = lowByte(int(entries >> (24 - 8 * byte)));
    }
    return bytes;
}

void putLengthAndCount(char *header, qint64 fileLength, int glyphCount) {
    Q_ASSERT(fileLength >= kHeaderSize && fileLength - kDataLengthOffset <= kHighestDataLength);
    Q_ASSERT(glyphCount >= 0 && glyphCount <= kHighestGlyphCount);
    uchar *data = reinterpret_cast<uchar *>(header);
    qToBigEndian<quint32>(quint32(fileLength - kDataLengthOffset), data + kDataLengthOffset);
    qToBigEndian<quint16>(quint16(glyphCount), data + kGlyphCountOffset);
}

void putChecksum(char *header, quint16 checksum) {
    header[kChecksumLowOffset] = lowByte(checksum);
    header[kChecksumHighOffset] = lowByte(checksum >> 8);
}

void finishFontFile(QByteArray &file, int glyphCount) {
    Q_ASSERT(file.size() >= kHeaderSize);
    putLengthAndCount(file.data(), file.size(), glyphCount);
    // Last: the checksum covers the two fields just written.
    putChecksum(file.data(), crc16(file, kChecksumStart));
}

QByteArray sparseTableOf(const QByteArray &denseTable, qint64 offsetShift, int *entries) {
    QByteArray table;
    const int codes = denseTable.size() / kIndexEntrySize;
    int count = 0;
    for (int code = 0; code < codes; ++code) {
        const char *dense = denseTable.constData() + code * kIndexEntrySize;
        const int kind = uchar(dense[1]) >> 4;
        if (kind == NoEntry)
            continue;
        IndexEntry entry;
        entry.advance = uchar(dense[0]);
        entry.kind = kind;
        entry.offset = qFromBigEndian<quint32>(dense + 1) & 0x0FFFFFFF;
        if (kind == GlyphEntry)
            entry.offset = quint32(entry.offset + offsetShift);
        char bytes[kSparseEntrySize];
        qToBigEndian<quint16>(quint16(code), bytes);
        encodeIndexEntry(entry, bytes + kSparseCodeSize);
        table.append(bytes, kSparseEntrySize);
        ++count;
    }
    if (count % 2 != 0)
        table.append('\0');
    *entries = count;
    return table;
}
