#pragma once

#include "fontfile/generationsettings.h"
#include "render/glyphrenderer.h"

#include <QByteArray>

// Fills an index table in place and appends glyph bitmaps behind it, doing the bookkeeping of
// a generation (nextOffset, glyphCount, glyphAdvance) as each entry is made. The table and the
// data may be the same array: entries are written by position, bitmaps appended.
class IndexTableWriter {
public:
    // Appends a table of `entries` all-zero entries (kind 0) to `index`.
    IndexTableWriter(GenerationSettings &settings, QByteArray &index, int entries,
                     QByteArray &data);

    // An entry without a bitmap (line feed, carriage return, space or kind 0); sets glyphAdvance.
    void putEntryWithoutGlyph(int code, int kind, int advance);

    // A kind-15 entry at nextOffset for a non-empty bitmap, which is appended to the data;
    // counts the glyph and takes its advance.
    void putGlyph(int code, const GlyphBitmap &glyph);

private:
    void writeEntry(int code, int advance, int kind, int offset);

    GenerationSettings &m_settings;
    QByteArray &m_index;
    int m_tableStart;
    QByteArray &m_data;
};

// Capacity for a body of `entries` entries and `bitmaps` bitmaps appended to out, so that
// building it never reallocates.
void reserveBody(QByteArray &out, const GenerationSettings &settings, int entries, int bitmaps);
