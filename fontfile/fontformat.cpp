#include "fontfile/fontformat.h"

#include "fontfile/crc16.h"

#include <QtEndian>
#include <cstring>

using namespace FontFormat;

namespace {

char lowByte(int value) {
    return char(value & 0xFF);
}

} // namespace

void encodeIndexEntry(const IndexEntry &entry, char *out) {
    // Byte 1 ORs the kind with offset bits 24-31; offsets stay below 2^28, so only 24-27 land.
    out[0] = lowByte(entry.advance);
    out[1] = char((entry.kind << 4 | entry.offset >> 24) & 0xFF);
    out[2] = char(entry.offset >> 16 & 0xFF);
    out[3] = char(entry.offset >> 8 & 0xFF);
    out[4] = char(entry.offset & 0xFF);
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
    data[kConstant12Offset] = kConstant12;
    data[kCodeClassOffset] = lowByte(header.codeClass);
    data[kEncodingIdOffset] = lowByte(header.encodingId);
    data[kConst17Offset] = lowByte(header.headerConst17);
    data[kConst18Offset] = lowByte(header.headerConst18);
    data[kBitsPerPixelOffset] = lowByte(header.bitsPerPixel);
    data[kGlyphWidthOffset] = lowByte(header.glyphWidth);
    data[kGlyphHeightOffset] = lowByte(header.glyphHeight);
    data[kConst22Offset] = lowByte(header.headerConst22);
    return bytes;
}

void finishFontFile(QByteArray &file, int glyphCount) {
    Q_ASSERT(file.size() >= kHeaderSize);
    uchar *data = reinterpret_cast<uchar *>(file.data());
    qToBigEndian<quint32>(quint32(file.size() - kDataLengthOffset), data + kDataLengthOffset);
    qToBigEndian<quint16>(quint16(glyphCount), data + kGlyphCountOffset);
    // Last: the checksum covers the two fields just written.
    const quint16 checksum = crc16(file, kChecksumStart);
    data[kChecksumLowOffset] = uchar(checksum & 0xFF);
    data[kChecksumHighOffset] = uchar(checksum >> 8);
}
