#pragma once

#include "fontfile/generationsettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The distinct UTF-16 code units of a text in the order they first appear; each surrogate of
// a character outside the BMP is a member of its own.
QList<int> collectCustomChars(const QString &plainText);

// The code of each member in the encoding: GB2312, GBK or SJIS through their codecs (a
// one-byte character b gives b * 256), the unit itself for any other encodingId.
QList<int> makeCustomCodes(int encodingId, const QList<int> &chars);

// The body of a custom set: a full 65,536-entry table in which only the members' codes are
// filled, and their bitmaps in member order. Rebuilds customChars and customCodes, starts
// nextOffset and glyphCount. Entries are written in member order, so a later member with the
// same code replaces an earlier one. A member above U+FFEF gets no bitmap and writes nothing.
QByteArray buildCustomBody(GenerationSettings &settings, const QString &plainText);
