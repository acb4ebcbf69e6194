#pragma once

// Fonts and strings as C source, for firmware that links its font into flash and keeps its
// strings in the font file's encoding.

#include <QByteArray>
#include <QList>
#include <QString>

// Why name cannot name a C array and, with "_SIZE" added, a macro; empty when it can. It must
// be letters, digits and '_', not a digit first, not a keyword of C or C++, not a name the C
// library reserves (two underscores, or one and a capital letter, first) and not one of the
// reader's own (orvik_font, orvik_font_...).
QString cIdentifierProblem(const QString &name);

// The header of an exported font: include guard, NAME_SIZE (the bytes) and the array's
// declaration; `about` describes the file in the comment on top.
QByteArray cArrayHeader(const QString &name, qint64 size, const QString &about);

// The source of an exported font, in three parts so that a large file is written as it is
// formatted: the opening (the comment, the include of headerName, the aligned definition),
// the bytes (as many calls as the data needs, in order) and the closing.
QByteArray cArrayOpening(const QString &name, const QString &headerName, qint64 size,
                         const QString &about);
QByteArray cArrayBytes(const char *data, qint64 count);
// cArrayBytes writes this many bytes a line; give it whole lines but for the last call.
constexpr int kCArrayBytesPerLine = 12;
QByteArray cArrayClosing();

// Bytes as one C string literal: printable ASCII as itself (with \" \\ and the second of two
// '?' escaped, so that no trigraph forms), \n \r \t, every other byte as \xHH; where a hex
// digit follows a hex escape the literal is split ("\xA1" "2"), so that the escape never
// swallows it.
QByteArray cStringLiteral(const QByteArray &bytes);

// A text in the bytes a display reads from a file of an encoding: UTF-8 for UNICODE, the
// codec's bytes for GB2312, GBK and SJIS, the character itself below 0x80 for ASCII. A
// character the encoding cannot write is left out and named in unwritable, once each, in the
// order of the text.
struct EncodedText {
    QByteArray bytes;
    QList<uint> unwritable;
};
EncodedText encodeForFile(int encodingId, const QString &text);
