#pragma once

#include "fontfile/generationrequest.h"
#include "format/fontformat.h"

#include <QList>
#include <QVector>

// One index entry as planned. An entry of kind 15 names its bitmap in the plan's glyphs; its
// advance is measured when that glyph is rendered. Every other entry's advance is fixed here.
struct PlannedEntry {
    int kind = NoEntry;
    int advance = 0;
    int glyph = -1;
};

// One bitmap of the file: the UTF-16 unit drawn, the code it was planned for and its offset.
struct PlannedGlyph {
    int unit = 0;
    int code = 0;
    qint64 offset = 0;
    // Whether the unit is a character someone means to show, so that which face drew it and
    // whether it has ink matter: every member of a custom set; in a code space, not a unit
    // that stands for no character (what an undefined or user-defined code decodes to, a
    // surrogate, an unassigned code point).
    bool isCharacter = true;
};

// A whole file before anything is drawn: every entry, every bitmap's offset and the length.
// Every bitmap has the same stored length, so the layout follows from the counts alone.
struct GenerationPlan {
    FontHeader header;
    QVector<PlannedEntry> entries; // one per code: 0, 256 or 65,536 of them
    QVector<PlannedGlyph> glyphs;  // in file order
    int bitmapLength = 0;          // stored (even) length of one bitmap
    qint64 dataStart = 0;          // where the offsets of the bitmaps start counting
    // A custom set's members in order of first appearance and their codes, and the
    // characters it names (see CustomSet); empty for a code space.
    bool customSet = false;
    QList<int> customChars;
    QList<int> customCodes;
    QList<int> leftOut;
    QList<int> outsideGb2312;

    int glyphCount() const { return glyphs.size(); }
    qint64 fileLength() const { return dataStart + qint64(glyphCount()) * bitmapLength; }
    // The index table's bytes, dense or sparse (its filler byte included).
    qint64 tableLength() const {
        if (header.index == FontFormat::IndexForm::Sparse)
            return FontFormat::sparseDataStart(header.sparseEntries) - FontFormat::kIndexStart;
        return qint64(entries.size()) * FontFormat::kIndexEntrySize;
    }
};

// The plan of a request that checkGeneration accepts: a custom set when the repertoire is
// custom, else the code space of the encoding for a code class other than 0, else ASCII; with
// a sparse index when the request asks for one.
// A glyph code whose unit lies above U+FFEF gets no bitmap (and no entry); in a custom set
// such a character is left out (see makeCustomSet).
GenerationPlan planGeneration(const GenerationRequest &request);

// The table of the double-byte code space or UNICODE of encodingId (no entries for any other
// id), with its data behind it.
GenerationPlan planCodeSpace(const GenerationRequest &request, EncodingId encodingId);

// The 256-entry ASCII table with its bitmaps counted from dataStart: part of another layout.
GenerationPlan planSingleByteTable(const GenerationRequest &request, qint64 dataStart);
