#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The only places where character codes and file bytes meet the text codecs. Codec names
// are looked up anew on every call; a name that no codec answers to gives 0 (or, for
// decodeText, a Latin-1 reading) rather than a crash.

// The UTF-16 code unit that a two-byte code (lead byte in bits 8-15) decodes to in the
// named codec. Always two bytes are decoded, so a code below 256 starts with a zero byte.
// Returns the first unit of the decoded text, or 0 when it is empty.
int codeToChar(int code, const char *codecName);

// codeToChar of each code, with one look-up of the codec for them all.
QVector<int> codesToChars(const QVector<int> &codes, const char *codecName);

// The code of a UTF-16 code unit (low 16 bits of unit) in the named codec: no bytes give
// 0, one byte b0 gives b0 * 256, more bytes give b0 * 256 + b1.
int charToCode(int unit, const char *codecName);

// The bytes the named codec writes for one character (a Unicode scalar value); empty when
// the codec has no bytes of its own for it, that is when what it writes does not decode back
// to the same character (a substitute such as '?' for a character it cannot represent).
QByteArray characterBytes(uint character, const char *codecName);

// The text of a file's bytes: UTF-8 when they are valid UTF-8 (up to the first zero byte),
// else GBK (every byte). A null array gives a null text.
QString decodeText(const QByteArray &bytes);
