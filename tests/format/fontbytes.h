#pragma once

// Reading font file bytes back in the tests, independently of the encoders.

#include "device/orvik_font.h"
#include "support/hostfaces.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QtEndian>
#include <QtGlobal>
#include <initializer_list>

struct ReadEntry {
    int advance = 0;
    int kind = 0;
    int offset = 0;
};

// The entry of `code` in a table that starts at byte tableStart of bytes.
inline ReadEntry readEntry(const QByteArray &bytes, int tableStart, int code) {
    const auto byte = [&](int i) { return int(quint8(bytes.at(tableStart + 5 * code + i))); };
    return {byte(0), byte(1) >> 4, (byte(1) & 0x0F) << 24 | byte(2) << 16 | byte(3) << 8 | byte(4)};
}

inline bool entryIsZero(const QByteArray &bytes, int tableStart, int code) {
    return bytes.mid(tableStart + 5 * code, 5) == QByteArray(5, '\0');
}

// Four bytes, high first, one at a time (qToBigEndian into a QByteArray's data draws a false
// overflow warning from GCC 12).
inline void putBigEndian32(QByteArray &bytes, int at, quint32 value) {
    for (int byte = 0; byte < 4; ++byte)
        bytes[at + byte] = char(value >> (24 - 8 * byte));
}

// CRC-16/MODBUS, bit by bit.
inline quint16 modbusCrc(const QByteArray &bytes, int start) {
    quint16 crc = 0xFFFF;
    for (int i = start; i < bytes.size(); ++i) {
        crc ^= quint8(bytes.at(i));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// Length field (unless keepLength) and checksum for the bytes as they now are.
inline QByteArray resealed(QByteArray bytes, bool keepLength = false) {
    if (bytes.size() < ORVIK_FONT_HEADER_SIZE)
        return bytes;
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    if (!keepLength)
        qToBigEndian<quint32>(quint32(bytes.size() - 8), data + ORVIK_FONT_DATA_LENGTH_OFFSET);
    const quint16 checksum = modbusCrc(bytes, ORVIK_FONT_CHECKSUM_START);
    data[ORVIK_FONT_CHECKSUM_LOW_OFFSET] = uchar(checksum & 0xFF);
    data[ORVIK_FONT_CHECKSUM_HIGH_OFFSET] = uchar(checksum >> 8);
    return bytes;
}

// A string of UTF-16 units, lone surrogates included.
inline QString unitsText(std::initializer_list<ushort> units) {
    QString result;
    for (ushort unit : units)
        result.append(QChar(unit));
    return result;
}

// A font loaded from its file, so that bitmaps do not depend on the host's default family.
inline QFont fontFromFile(const QString &path) {
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QFont() : QFont(families.first());
}
