#pragma once

#include <QString>
#include <QStringList>

// encodingId values, as stored in byte 16 of the header.
enum EncodingId {
    AsciiEncoding = 0,
    Gb2312Encoding = 1,
    GbkEncoding = 2,
    ShiftJisEncoding = 3,
    UnicodeEncoding = 4
};

// codeClass values, as stored in byte 15 of the header.
enum CodeClass { SingleByteClass = 0, UnicodeClass = 1, DoubleByteClass = 2 };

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
