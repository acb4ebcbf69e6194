#pragma once

// Reading back what the writer put in: one test base for every reader of font files. A file
// is generated together with its plan and result; a reader, seen through ReaderView, must
// give back the header fields, every entry and the bitmaps the generation made.

#include "generatedfonts.h"

#include "fontfile/fontwriter.h"
#include "fontfile/generationplan.h"
#include "render/singleglyph.h"

#include <QImage>
#include <QtTest>
#include <functional>

struct WrittenFont {
    GenerationRequest request;
    GenerationPlan plan;
    GenerationResult result; // its bytes are the file
};

inline WrittenFont writeFontWithPlan(const FontRecipe &recipe) {
    WrittenFont written;
    written.request = requestFor(recipe);
    written.plan = planGeneration(written.request);
    written.result = writeFontBytes(written.plan, written.request.render);
    return written;
}

struct ReadBackEntry {
    int advance = 0;
    int kind = 0;
    qint64 offset = 0;
};

// What a reader gives back of a file.
struct ReaderView {
    int codeClass = 0;
    int encodingId = 0;
    int width = 0;
    int height = 0;
    int glyphCount = 0;
    int entryCount = 0;
    std::function<ReadBackEntry(int code)> entry;
    // A glyph's cell as a Format_Grayscale8 image of levels 0-15.
    std::function<QImage(int code)> levels;
};

// The levels of a stored bitmap, unpacked here, apart from every reader.
inline QImage unpackLevels(const QByteArray &bitmap, int width, int height) {
    QImage levels(width, height, QImage::Format_Grayscale8);
    const int rowBytes = (width + 1) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int byte = quint8(bitmap.at(y * rowBytes + x / 2));
            levels.scanLine(y)[x] = uchar(x % 2 == 0 ? byte >> 4 : byte & 0x0F);
        }
    }
    return levels;
}

// Every entry, and the bitmap of every glyphStride-th glyph entry (drawn again to learn
// what the writer stored: all of them would double a big test's time).
inline void checkRoundTrip(const WrittenFont &written, const ReaderView &reader,
                           int glyphStride = 1) {
    const GenerationPlan &plan = written.plan;
    const RenderSettings &render = written.request.render;
    QVERIFY(written.result.ok());
    QCOMPARE(reader.codeClass, plan.header.codeClass);
    QCOMPARE(reader.encodingId, plan.header.encodingId);
    QCOMPARE(reader.width, render.glyphWidth);
    QCOMPARE(reader.height, render.glyphHeight);
    QCOMPARE(reader.glyphCount, plan.glyphCount());
    QCOMPARE(reader.entryCount, plan.entries.size());
    int glyphEntries = 0;
    for (int code = 0; code < plan.entries.size(); ++code) {
        const PlannedEntry &planned = plan.entries.at(code);
        const bool glyph = planned.kind == GlyphEntry;
        const int advance =
            glyph ? written.result.glyphs.at(planned.glyph).advance : planned.advance;
        const qint64 offset = glyph ? plan.glyphs.at(planned.glyph).offset : 0;
        const ReadBackEntry read = reader.entry(code);
        if (read.kind != planned.kind || read.advance != (advance & 0xFF) || read.offset != offset)
            QFAIL(qPrintable(QStringLiteral("entry of code 0x%1").arg(code, 0, 16)));
        if (!glyph || glyphEntries++ % glyphStride != 0)
            continue;
        const int unit = plan.glyphs.at(planned.glyph).unit;
        const QByteArray stored = makeGlyphData(render, unit).bytes;
        if (reader.levels(code) != unpackLevels(stored, render.glyphWidth, render.glyphHeight))
            QFAIL(qPrintable(QStringLiteral("bitmap of code 0x%1").arg(code, 0, 16)));
    }
}

// The files every reader reads back: each encoding's code space and custom sets, in cells
// small enough to keep the tests quick (odd width: every row ends in a filler nibble).
inline void addRoundTripRows() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("customText");
    QTest::addColumn<int>("glyphStride");
    for (const QString &encoding : encodingNames())
        QTest::newRow(qPrintable(encoding)) << encoding << QString() << 37;
    // One- and two-byte characters, a line feed, a character GB2312 lacks and one outside
    // the BMP (two members of their own) — several share the substitute's code.
    const QString custom =
        QString::fromUtf8("Ab z\n中文あ\u0E01\u0E02") + QChar(0xD83D) + QChar(0xDE00);
    for (const char *encoding : {"GB2312", "GBK", "SJIS", "UNICODE"})
        QTest::newRow(qPrintable(QStringLiteral("%1 custom").arg(QLatin1String(encoding))))
            << QString::fromLatin1(encoding) << custom << 1;
}

inline FontRecipe roundTripRecipe(const QString &encoding, const QString &customText) {
    FontRecipe recipe = twelvePixelRecipe(encoding, customText);
    recipe.width = 11;
    return recipe;
}
