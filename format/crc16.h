#pragma once

#include <QByteArray>
#include <QtGlobal>

// CRC-16/MODBUS of bytes[start..end): reflected polynomial 0xA001, initial value 0xFFFF,
// no final XOR. An empty range gives 0xFFFF.
quint16 crc16(const QByteArray &bytes, int start);

// The same CRC taken piece by piece: a file written as it is rendered is never held whole.
class Crc16 {
public:
    static constexpr quint16 kInitialValue = 0xFFFF;

    explicit Crc16(quint16 initialValue = kInitialValue) : m_register(initialValue) {}
    void add(const char *bytes, qint64 length);
    void add(const QByteArray &bytes) { add(bytes.constData(), bytes.size()); }
    quint16 value() const { return m_register; }

private:
    quint16 m_register;
};

// The CRC of A followed by B, from the CRC of A (any initial value) and the CRC of B taken
// from an initial value of 0, and B's length. Lets the checksum cover a table that is only
// known after the data behind it has been written.
quint16 crc16Combine(quint16 crcOfFirst, quint16 crcOfSecondFromZero, qint64 secondLength);
