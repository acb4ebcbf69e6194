#pragma once

#include "format/fontreader.h"

#include <QJsonObject>
#include <QString>

// A font file's stored values in words, for the commands that read one back. A value the
// format does not have is "unknown".

// "none", "carriage return", "line feed", "space", "glyph".
QString entryKindName(int kind);
// The encoding's name as --encoding takes it.
QString encodingNameOf(int encodingId);

// What `inspect` tells of a font file: its length; when the header is whole, the header in
// words and the number of entries of each kind; and every problem.

// One "label: value" line each, the values aligned; the problems are left to stderr.
QString inspectText(const QString &path, const FontReader &font);

// The same as one object, integers as numbers, the problems as an array of strings:
// file, valid, length, problems; with a header also lengthField, encoding, encodingId,
// codeClass, codeClassId, cellWidth, cellHeight, bitsPerPixel, index ("dense" or "sparse"; a
// sparse one with sparseEntries), glyphCount, storedChecksum, computedChecksum, entryCount and
// entries ([{kind, name, count}], by kind: a sparse index counts as the dense one it stands
// for).
QJsonObject inspectJson(const QString &path, const FontReader &font);
