#include "fontfile/crc16.h"

#include <array>

namespace {

// The two lookup tables of the byte-wise Modbus CRC: for each index, the low and the high
// byte of the register after eight bit steps of the reflected polynomial.
struct CrcTables {
    std::array<quint8, 256> low{};
    std::array<quint8, 256> high{};
};

constexpr quint16 kReflectedPolynomial = 0xA001;

constexpr quint16 registerAfterByte(quint16 index) {
    quint16 crc = index;
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 1) ? quint16((crc >> 1) ^ kReflectedPolynomial) : quint16(crc >> 1);
    return crc;
}

constexpr CrcTables makeTables() {
    CrcTables tables;
    for (int i = 0; i < 256; ++i) {
        const quint16 crc = registerAfterByte(quint16(i));
        tables.low[i] = quint8(crc & 0xFF);
        tables.high[i] = quint8(crc >> 8);
    }
    return tables;
}

constexpr CrcTables kTables = makeTables();

} // namespace

quint16 crc16(const QByteArray &bytes, int start) {
    quint8 low = 0xFF;
    quint8 high = 0xFF;
    for (int i = qMax(start, 0); i < bytes.size(); ++i) {
        const quint8 index = low ^ quint8(bytes[i]);
        low = high ^ kTables.low[index];
        high = kTables.high[index];
    }
    return quint16(high << 8 | low);
}
