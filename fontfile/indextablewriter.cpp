#include "fontfile/indextablewriter.h"

#include "fontfile/fontformat.h"

#include <climits>

IndexTableWriter::IndexTableWriter(GenerationSettings &settings, QByteArray &index, int entries,
                                   QByteArray &data)
    : m_settings(settings), m_index(index), m_tableStart(index.size()), m_data(data) {
    m_index.append(entries * FontFormat::kIndexEntrySize, '\0');
}

void IndexTableWriter::putEntryWithoutGlyph(int code, int kind, int advance) {
    m_settings.glyphAdvance = advance;
    writeEntry(code, advance, kind, 0);
}

void IndexTableWriter::putGlyph(int code, const GlyphBitmap &glyph) {
    Q_ASSERT(!glyph.isEmpty());
    const int offset = m_settings.nextOffset;
    m_data.append(glyph.bytes);
    m_settings.nextOffset += glyph.bytes.size();
    m_settings.glyphCount += 1;
    m_settings.glyphAdvance = glyph.advance;
    writeEntry(code, glyph.advance, GlyphEntry, offset);
}

void IndexTableWriter::writeEntry(int code, int advance, int kind, int offset) {
    IndexEntry entry;
    entry.advance = advance;
    entry.kind = kind;
    entry.offset = quint32(offset);
    encodeIndexEntry(entry, m_index.data() + m_tableStart + FontFormat::kIndexEntrySize * code);
}

void reserveBody(QByteArray &out, const GenerationSettings &settings, int entries, int bitmaps) {
    const qint64 size =
        qint64(out.size()) + qint64(entries) * FontFormat::kIndexEntrySize +
        qint64(bitmaps) * paddedBitmapLength(settings.glyphWidth, settings.glyphHeight);
    if (size <= qint64(INT_MAX))
        out.reserve(int(size));
}
