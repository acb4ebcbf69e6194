#pragma once

#include "device/orvik_font.h"

#include <QString>
#include <QStringList>

// encodingId values, as stored in byte 16 of the header.
enum EncodingId {
    AsciiEncoding = ORVIK_FONT_ENCODING_ASCII,
    Gb2312Encoding = ORVIK_FONT_ENCODING_GB2312,
    GbkEncoding = ORVIK_FONT_ENCODING_GBK,
    ShiftJisEncoding = ORVIK_FONT_ENCODING_SJIS,
    UnicodeEncoding = ORVIK_FONT_ENCODING_UNICODE
};

// codeClass values, as stored in byte 15 of the header.
enum CodeClass {
    SingleByteClass = ORVIK_FONT_CLASS_SINGLE_BYTE,
    UnicodeClass = ORVIK_FONT_CLASS_UNICODE,
    DoubleByteClass = ORVIK_FONT_CLASS_DOUBLE_BYTE
};

struct EncodingChoice {
    int codeClass = SingleByteClass;
    int encodingId = AsciiEncoding;
};

// The encodings by their names as the encoding box lists them, in its order.
QStringList encodingNames();

// The text codec of a double-byte encoding ("gb2312", "gbk", "Shift-JIS"); nullptr for
// ASCII and UNICODE, whose codes are the characters themselves.
const char *codecNameFor(int encodingId);

// The code class and id of an encoding name ("ASCII", "GB2312", "GBK", "SJIS"); any other
// name is UNICODE.
EncodingChoice encodingForName(const QString &name);
