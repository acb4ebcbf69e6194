#include "format/crc16.h"

#include <array>

namespace {

// The byte-wise Modbus CRC's tables, eight bytes at a time: entry [k][v] is the register after
// byte v and then k zero bytes, from zero. A file's tens of megabytes of bitmaps are taken
// eight bytes a step rather than one.
using SliceTables = std::array<std::array<quint16, 256>, 8>;

constexpr quint16 kReflectedPolynomial = 0xA001;

constexpr quint16 registerAfterByte(quint16 index) {
    quint16 crc = index;
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 1) ? quint16((crc >> 1) ^ kReflectedPolynomial) : quint16(crc >> 1);
    return crc;
}

constexpr SliceTables makeTables() {
    SliceTables tables{};
    for (int i = 0; i < 256; ++i)
        tables[0][size_t(i)] = registerAfterByte(quint16(i));
    for (size_t k = 1; k < tables.size(); ++k) {
        for (size_t i = 0; i < 256; ++i) {
            const quint16 before = tables[k - 1][i];
            tables[k][i] = quint16((before >> 8) ^ tables[0][before & 0xFF]);
        }
    }
    return tables;
}

constexpr SliceTables kTables = makeTables();

quint16 addBytes(quint16 crc, const char *bytes, qint64 length) {
    const auto *in = reinterpret_cast<const quint8 *>(bytes);
    qint64 i = 0;
    for (; i + 8 <= length; i += 8) {
        const quint8 *b = in + i;
        crc = quint16(kTables[7][quint8(b[0] ^ crc)] ^ kTables[6][quint8(b[1] ^ (crc >> 8))] ^
                      kTables[5][b[2]] ^ kTables[4][b[3]] ^ kTables[3][b[4]] ^ kTables[2][b[5]] ^
                      kTables[1][b[6]] ^ kTables[0][b[7]]);
    }
    for (; i < length; ++i)
        crc = quint16((crc >> 8) ^ kTables[0][quint8(crc ^ in[i])]);
    return crc;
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
