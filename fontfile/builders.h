#pragma once

#include "fontfile/generationplan.h"
#include "fontfile/generationresult.h"
#include "fontfile/generationsettings.h"

#include <QByteArray>
#include <QString>

// The named builders: generation in terms of the window's record, GenerationSettings. Each is
// a thin call of the pipeline (checkGeneration, a plan, writeFontBytes) that copies the
// outcome back into settings; nothing of the pipeline calls them. A request that
// checkGeneration refuses, or a plan the format cannot hold, gives an empty body (or appends
// nothing) and leaves settings as they were. The window and the command line call the
// pipeline itself; these stay, by their names, for code written against them (the tests that
// hold each encoding's body to a reference among it).

// The window's record after a generation: glyph count, length and checksum, and what the
// builders leave in it (the running offset at the file's end, the last entry's advance, a
// custom set's members and codes).
void applyGeneration(GenerationSettings &settings, const GenerationPlan &plan,
                     const GenerationResult &result);

// The file of settings and repertoire, with the outcome copied back into settings by
// applyGeneration. A refusal changes nothing in settings.
GenerationResult buildFontFile(GenerationSettings &settings, const Repertoire &repertoire,
                               const ProgressCallback &progress = {});

// The body of a plan's file (index table followed by the bitmaps), with the outcome copied
// back into settings by applyGeneration.
QByteArray buildBody(GenerationSettings &settings, const GenerationPlan &plan);

// The bodies of the fixed code spaces. Each leaves glyphCount at the number of bitmaps stored
// and nextOffset at the file's length. A glyph code whose character lies above U+FFEF gets
// no bitmap: its entry stays kind 0 and it is not counted.
QByteArray buildAsciiBody(GenerationSettings &settings);
QByteArray buildGb2312Body(GenerationSettings &settings);
QByteArray buildGbkBody(GenerationSettings &settings);
QByteArray buildShiftJisBody(GenerationSettings &settings);
QByteArray buildUnicodeBody(GenerationSettings &settings);

// By encodingId: UNICODE, GBK, GB2312 or SJIS; any other id gives an empty body and leaves
// settings as they were.
QByteArray buildCodeSpaceBody(GenerationSettings &settings);

// Appends the 256 entries of the single-byte table to index and their bitmaps to data, with
// offsets from the current nextOffset; adds its bitmaps to glyphCount and nextOffset.
void buildSingleByteTable(GenerationSettings &settings, QByteArray &index, QByteArray &data);

// The body of a custom set: a full 65,536-entry table in which only the members' codes are
// filled, and their bitmaps in member order. Rebuilds customChars and customCodes, starts
// nextOffset and glyphCount. A character the file cannot hold (outside the BMP, above
// U+FFEF, without a code of its own in the encoding) is left out: no member, no bitmap.
QByteArray buildCustomBody(GenerationSettings &settings, const QString &plainText);
