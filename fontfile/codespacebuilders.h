#pragma once

#include "fontfile/codespaces.h"
#include "fontfile/generationsettings.h"

#include <QByteArray>

// The bodies (index table followed by glyph data) of the fixed code spaces, each a whole
// generation of its plan. Each build starts the running state of a generation (nextOffset,
// glyphCount, glyphAdvance) and leaves glyphCount at the number of bitmaps stored and
// nextOffset at the file's length. A glyph code whose character lies above U+FFEF gets no
// bitmap: its entry stays kind 0 and it is not counted.

// Appends the 256 entries of the single-byte table to index and their bitmaps to data, with
// offsets from the current nextOffset; adds its bitmaps to glyphCount and nextOffset.
void buildSingleByteTable(GenerationSettings &settings, QByteArray &index, QByteArray &data);

QByteArray buildAsciiBody(GenerationSettings &settings);
QByteArray buildGb2312Body(GenerationSettings &settings);
QByteArray buildGbkBody(GenerationSettings &settings);
QByteArray buildShiftJisBody(GenerationSettings &settings);
QByteArray buildUnicodeBody(GenerationSettings &settings);

// By encodingId: UNICODE, GBK, GB2312 or SJIS; any other id gives an empty body and leaves
// settings as they were.
QByteArray buildCodeSpaceBody(GenerationSettings &settings);
