#include "format/crc16.h"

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

quint16 addBytes(quint16 crc, const char *bytes, qint64 length) {
    quint8 low = quint8(crc & 0xFF);
    quint8 high = quint8(crc >> 8);
    for (qint64 i = 0; i < length; ++i) {
        const quint8 index = low ^ quint8(bytes[i]);
        low = high ^ kTables.low[index];
        high = kTables.high[index];
    }
    return quint16(high << 8 | low);
}

// A linear map of the 16-bit register, as the images of its 16 unit vectors.
using RegisterMap = std::array<quint16, 16>;

quint16 apply(const RegisterMap &map, quint16 value) {
    quint16 result = 0;
    for (int bit = 0; value != 0; ++bit, value >>= 1) {
        if (value & 1)
            result ^= map[size_t(bit)];
    }
    return result;
}

RegisterMap compose(const RegisterMap &outer, const RegisterMap &inner) {
    RegisterMap result{};
    for (size_t bit = 0; bit < result.size(); ++bit)
        result[bit] = apply(outer, inner[bit]);
    return result;
}

// What one zero byte does to the register: with no final XOR and the data entering by XOR,
// the register after A and B is (A's register moved through |B| zero bytes) XOR (B's CRC
// from zero), and moving through zero bytes is linear.
RegisterMap zeroByteMap() {
    RegisterMap map{};
    const char zero = 0;
    for (size_t bit = 0; bit < map.size(); ++bit)
        map[bit] = addBytes(quint16(1u << bit), &zero, 1);
    return map;
}

quint16 throughZeroBytes(quint16 crc, qint64 count) {
    RegisterMap power = zeroByteMap();
    for (; count > 0; count >>= 1) {
        if (count & 1)
            crc = apply(power, crc);
        power = compose(power, power);
    }
    return crc;
}

} // namespace

quint16 crc16(const QByteArray &bytes, int start) {
    const int from = qBound(0, start, bytes.size());
    return addBytes(Crc16::kInitialValue, bytes.constData() + from, bytes.size() - from);
}

void Crc16::add(const char *bytes, qint64 length) {
    m_register = addBytes(m_register, bytes, length);
}

quint16 crc16Combine(quint16 crcOfFirst, quint16 crcOfSecondFromZero, qint64 secondLength) {
    return throughZeroBytes(crcOfFirst, secondLength) ^ crcOfSecondFromZero;
}
