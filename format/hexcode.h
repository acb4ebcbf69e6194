#pragma once

#include <QString>
#include <QtGlobal>

// A code, unit, checksum or offset as the tool writes it for people: 0x and upper-case hex
// digits, at least `digits` of them.
QString hexCode(qint64 value, int digits = 4);
