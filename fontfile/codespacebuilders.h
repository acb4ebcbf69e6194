#pragma once

#include "fontfile/generationsettings.h"
#include "fontfile/glyphstream.h"

#include <QByteArray>

// The bodies (index table followed by glyph data) of the fixed code spaces. Each build starts
// the running state of a generation (nextOffset, glyphCount; for ASCII also glyphAdvance) and
// leaves glyphCount at the number of bitmaps stored and nextOffset at the file's length.
// A glyph code whose character lies above U+FFEF gets no bitmap: its entry stays kind 0
// and it is not counted.

// Appends the 256 entries of the single-byte table to index and their bitmaps to data, from
// the current nextOffset; sets neither nextOffset nor glyphCount.
void buildSingleByteTable(GenerationSettings &settings, QByteArray &index, QByteArray &data);

QByteArray buildAsciiBody(GenerationSettings &settings);
QByteArray buildGb2312Body(GenerationSettings &settings);
QByteArray buildGbkBody(GenerationSettings &settings);
QByteArray buildShiftJisBody(GenerationSettings &settings);
QByteArray buildUnicodeBody(GenerationSettings &settings);

// By encodingId: UNICODE, GBK, GB2312 or SJIS; any other id gives an empty body.
QByteArray buildCodeSpaceBody(GenerationSettings &settings);

// The same bodies appended to out, with capacity for the whole body reserved first: a whole
// file is built in one array this way.
void appendAsciiBody(GenerationSettings &settings, QByteArray &out,
                     const RenderProgress &progress = {});
void appendCodeSpaceBody(GenerationSettings &settings, QByteArray &out,
                         const RenderProgress &progress = {});

// The number of glyph codes of the code space that buildCodeSpaceBody builds for encodingId
// (0 for an id it builds nothing for), and of ASCII.
int codeSpaceGlyphCodeCount(int encodingId);
int asciiGlyphCodeCount();
