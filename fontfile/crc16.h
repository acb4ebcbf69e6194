#pragma once

#include <QByteArray>
#include <QtGlobal>

// CRC-16/MODBUS of bytes[start..end): reflected polynomial 0xA001, initial value 0xFFFF,
// no final XOR. An empty range gives 0xFFFF.
quint16 crc16(const QByteArray &bytes, int start);
