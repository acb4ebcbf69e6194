#pragma once

#include "device/orvik_font.h"

#include <QString>
#include <QStringList>
#include <QVector>

// encodingId values, as stored in byte 16 of the header. Its type is int, so that a header read
// from a file holds whatever byte the file has.
enum EncodingId : int {
    AsciiEncoding = ORVIK_FONT_ENCODING_ASCII,
    Gb2312Encoding = ORVIK_FONT_ENCODING_GB2312,
    GbkEncoding = ORVIK_FONT_ENCODING_GBK,
    ShiftJisEncoding = ORVIK_FONT_ENCODING_SJIS,
    UnicodeEncoding = ORVIK_FONT_ENCODING_UNICODE
};

// codeClass values, as stored in byte 15 of the header (an int, as EncodingId).
enum CodeClass : int {
    SingleByteClass = ORVIK_FONT_CLASS_SINGLE_BYTE,
    UnicodeClass = ORVIK_FONT_CLASS_UNICODE,
    DoubleByteClass = ORVIK_FONT_CLASS_DOUBLE_BYTE
};

struct EncodingChoice {
    CodeClass codeClass = SingleByteClass;
    EncodingId encodingId = AsciiEncoding;
};

// One encoding the tool offers: its name as the encoding box and the command line show it,
// its header values, and the text codec of a double-byte encoding (nullptr for ASCII and
// UNICODE, whose codes are the characters themselves).
struct EncodingInfo {
    QString name;
    EncodingId id;
    CodeClass codeClass;
    const char *codecName;
};

// The one table of encodings, in the order the encoding box lists them.
const QVector<EncodingInfo> &encodingTable();

// The encodings' names, in the table's order.
QStringList encodingNames();

// The table's entry for an id; nullptr for an id the table does not have.
const EncodingInfo *encodingById(int encodingId);

// The text codec of a double-byte encoding ("gb2312", "gbk", "Shift-JIS"); nullptr for
// ASCII, UNICODE and ids the table does not have.
const char *codecNameFor(int encodingId);

// The code class and id of an encoding id; an id the table does not have is UNICODE, as the
// window has always treated anything that is not one of the four others.
EncodingChoice encodingChoiceFor(int encodingId);

// The code class and id of an encoding name; any name the table does not have is UNICODE.
EncodingChoice encodingForName(const QString &name);

// Whether GB 2312 itself defines the two-byte code (lead byte in bits 8-15, both bytes from
// 0xA1 as in EUC-CN): its 682 symbols and 6,763 hanzi. The GB2312 codec of this platform is
// GBK's, which writes more characters at codes a strict GB2312 decoder never reaches.
bool isGb2312Code(int code);
