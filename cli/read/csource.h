#pragma once

// Fonts and strings as C source, for firmware that links its font into flash and keeps its
// strings in the font file's encoding.

#include "format/fontreader.h"

#include "base/result.h"
#include <QByteArray>
#include <QList>

#include <QString>

// Whether name can name a C array and, with "_SIZE" added, a macro; the failure says why not.
// It must be letters, digits and '_', not a digit first, not a keyword of C or C++, not a name
// the C library reserves (two underscores, or one and a capital letter, first) and not one of
// the reader's own (orvik_font, orvik_font_...).
Result<void> checkCIdentifier(const QString &name);

// What an exported array holds and where it goes.
struct CArrayForm {
    // The reader's calls that open it from memory and through the callback, and what they
    // open: "orvik_font_open_memory", "orvik_font_open", "&font".
    QByteArray openMemory = "orvik_font_open_memory";
    QByteArray openCallback = "orvik_font_open";
    QByteArray opened = "&font";
    // In program memory on AVR (PROGMEM), read through NAME_read, a memcpy_P callback the
    // header defines.
    bool progmem = false;
};

// The header of an exported array: include guard, NAME_SIZE (the bytes) and the array's
// declaration (with the program-memory form, its placement macro and NAME_read); `about`
// describes the file in the comment on top.
QByteArray cArrayHeader(const QString &name, qint64 size, const QString &about,
                        const CArrayForm &form = CArrayForm());

// The source of an exported array, in three parts so that a large file is written as it is
// formatted: the opening (the comment, the include of headerName, the aligned definition),
// the bytes (as many calls as the data needs, in order) and the closing.
QByteArray cArrayOpening(const QString &name, const QString &headerName, qint64 size,
                         const QString &about, const CArrayForm &form = CArrayForm());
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
// character the encoding cannot write is written as gap (see gapBytes; left out when gap is
// empty) and named in unwritable, once each, in the order of the text.
struct EncodedText {
    QByteArray bytes;
    QList<uint> unwritable;
};
EncodedText encodeForFile(int encodingId, const QString &text, const QByteArray &gap = {});

// Bytes the display side reads from this file as one character without a glyph, which it
// draws as a gap of half a cell, as render draws a character the encoding cannot write: a
// byte that is no UTF-8 (0xFF) for UNICODE; else the first code the file leaves empty, a
// byte from 0x80 for ASCII, a pair (lead and trail of the encoding) for GB2312, GBK and SJIS.
// Empty when the file has no empty code.
QByteArray gapBytes(const FontReader &font);
