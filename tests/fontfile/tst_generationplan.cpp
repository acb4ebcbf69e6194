/*
 * Checks the layout that planGeneration() works out for a request: which codes get a bitmap, where
 * each bitmap lies and how long the file becomes. A plan holds one entry per code and a separate
 * list of glyphs; an entry of kind GlyphEntry leads to its glyph by index, and the glyph carries
 * its code, unit and offset. The tests follow that path for whole encodings first, then for custom
 * texts, where characters may be left out.
 */
#include "fontfile/generationplan.h"
#include "fontfile/generationrefusal.h"
#include "format/encodings.h"

#include <QtTest>

// Plans are made without drawing anything: a plain font, never rendered, is enough.
namespace {

GenerationRequest requestFor(const QString &encoding, int width, int height) {
    GenerationRequest request;
    request.render.glyphWidth = width;
    request.render.glyphHeight = height;
    const EncodingChoice choice = encodingForName(encoding);
    request.codeClass = choice.codeClass;
    request.encodingId = choice.encodingId;
    return request;
}

// The 10 x 11 cell gives every custom test bitmaps of 56 bytes, the step in the offsets and
// lengths they expect.
GenerationRequest customRequest(const QString &encoding, const QString &text) {
    GenerationRequest request = requestFor(encoding, 10, 11);
    request.repertoire = {true, text};
    return request;
}

// Counted from the entries, to be compared with the length of the glyph list: the two differ if a
// glyph has no entry or several entries share one.
int glyphEntries(const GenerationPlan &plan) {
    int count = 0;
    for (const PlannedEntry &entry : plan.entries)
        count += entry.kind == GlyphEntry ? 1 : 0;
    return count;
}

} // namespace

class TestGenerationPlan : public QObject {
    Q_OBJECT

private slots:
    void codeSpaceLayout_data();
    void codeSpaceLayout();
    void bitmapsFollowEachOtherInCodeOrder();
    void customSetLayout();
    void charactersTheFileCannotHoldAreLeftOut();
    void unitsAboveFfefAreLeftOut();
};

void TestGenerationPlan::codeSpaceLayout_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("glyphs");
    QTest::addColumn<qint64>("dataStart");
    QTest::addColumn<int>("bitmapLength");
    // The expected numbers can be worked out by hand. The data starts at 256 plus 5 per entry: 256
    // + 256 * 5 = 1536, and 256 + 65536 * 5 = 0x50100. A pixel takes half a byte: 32 * 32 / 2 =
    // 512. A 10 x 11 cell needs 55 bytes and is padded to the even 56.
    QTest::newRow("ASCII 32 x 32") << "ASCII" << 32 << 32 << 256 << 94 << qint64(1536) << 512;
    QTest::newRow("ASCII 10 x 11: padded")
        << "ASCII" << 10 << 11 << 256 << 94 << qint64(1536) << 56;
    // GBK and SJIS lose the codes their codecs decode to U+FFFD; UNICODE those above U+FFEF.
    QTest::newRow("GBK") << "GBK" << 16 << 16 << 65536 << 24034 << qint64(0x50100) << 128;
    QTest::newRow("SJIS") << "SJIS" << 16 << 16 << 65536 << 9698 << qint64(0x50100) << 128;
    QTest::newRow("UNICODE") << "UNICODE" << 16 << 16 << 65536 << 65358 << qint64(0x50100) << 128;
}

void TestGenerationPlan::codeSpaceLayout() {
    QFETCH(QString, encoding);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, entries);
    QFETCH(int, glyphs);
    QFETCH(qint64, dataStart);
    QFETCH(int, bitmapLength);
    const GenerationPlan plan = planGeneration(requestFor(encoding, width, height));
    QCOMPARE(plan.entries.size(), entries);
    QCOMPARE(plan.glyphCount(), glyphs);
    QCOMPARE(glyphEntries(plan), glyphs);
    QCOMPARE(plan.dataStart, dataStart);
    QCOMPARE(plan.bitmapLength, bitmapLength);
    // The last bitmap ends the file: for ASCII at 32 x 32 that is 1536 + 94 * 512 = 49,664 bytes.
    QCOMPARE(plan.fileLength(), dataStart + qint64(glyphs) * bitmapLength);
    QCOMPARE(plan.header.glyphWidth, width);
    QCOMPARE(plan.header.glyphHeight, height);
    QCOMPARE(plan.entries.at(10).kind, int(LineFeedEntry));
    // Carriage return and space have no bitmap in a whole encoding but do have an advance: at 10 x
    // 11 in ASCII, 10 for the first and 5 for the second.
    QCOMPARE(plan.entries.at(13).advance, width);
    QCOMPARE(plan.entries.at(32).advance,
             encoding == QLatin1String("UNICODE") ? height / 2 : width / 2);
}

void TestGenerationPlan::bitmapsFollowEachOtherInCodeOrder() {
    const GenerationPlan plan = planGeneration(requestFor(QStringLiteral("GB2312"), 24, 24));
    int previousCode = -1;
    for (int code = 0; code < plan.entries.size(); ++code) {
        const PlannedEntry &entry = plan.entries.at(code);
        // Only a GlyphEntry has an index into the glyph list, so the other kinds are skipped
        // before the lookup.
        if (entry.kind != GlyphEntry)
            continue;
        const PlannedGlyph &glyph = plan.glyphs.at(entry.glyph);
        QCOMPARE(glyph.code, code);
        // At 24 x 24 a bitmap takes 288 bytes, so the glyph with index 2 has to lie 576 bytes
        // after the data start.
        QCOMPARE(glyph.offset, plan.dataStart + qint64(entry.glyph) * plan.bitmapLength);
        QVERIFY(code > previousCode);
        previousCode = code;
    }
    QCOMPARE(plan.glyphs.at(plan.entries.at(0xB0A1).glyph).unit, 0x554A); // 啊
    // In GB2312 the second byte starts at 0xA1, so this code, one below the first valid one, stays
    // empty.
    QCOMPARE(plan.entries.at(0xA1A0).kind, int(NoEntry));
}

void TestGenerationPlan::customSetLayout() {
    const GenerationPlan plan = planGeneration(customRequest(QStringLiteral("GBK"), "ba\nab"));
    QVERIFY(plan.customSet);
    // Each character counts once, in the order of its first appearance; the second "a" and "b" add
    // nothing.
    QCOMPARE(plan.customChars, (QList<int>{'b', 'a', '\n'}));
    // A one-byte code goes into the high byte of a custom set's code: "b", 0x62, becomes 0x6200.
    QCOMPARE(plan.customCodes, (QList<int>{0x6200, 0x6100, 0x0A00}));
    QCOMPARE(plan.entries.size(), 65536);
    QCOMPARE(plan.glyphCount(), 3);
    QCOMPARE(glyphEntries(plan), 3);
    // Bitmaps follow the codes, not the text: 0x0A00 comes first, then 0x6100, so "a" lies one
    // bitmap of 56 bytes after the data start.
    QCOMPARE(plan.glyphs.at(plan.entries.at(0x6100).glyph).offset, qint64(0x50100 + 56));
    // A line feed in a custom set is a member like any other: a bitmap, not a kind-2 entry.
    QCOMPARE(plan.entries.at(0x0A00).kind, int(GlyphEntry));
    QCOMPARE(plan.entries.at(10).kind, int(NoEntry));
    QCOMPARE(plan.fileLength(), qint64(0x50100 + 3 * 56));
}

// Two Thai letters that GB2312 lacks get neither a bitmap nor the substitute's entry.
void TestGenerationPlan::charactersTheFileCannotHoldAreLeftOut() {
    const GenerationPlan plan =
        planGeneration(customRequest(QStringLiteral("GB2312"), QString::fromUtf8("กขa")));
    QCOMPARE(plan.customChars, QList<int>{'a'});
    QCOMPARE(plan.leftOut, (QList<int>{0x0E01, 0x0E02}));
    QCOMPARE(plan.glyphCount(), 1);
    QCOMPARE(glyphEntries(plan), 1);
    // 0x3F00 is where "?" would stand, the substitute for what an encoding lacks. An entry here
    // would mean that the Thai letters had been turned into it.
    QCOMPARE(plan.entries.at(0x3F00).kind, int(NoEntry));
    QCOMPARE(plan.fileLength(), qint64(0x50100 + 56));
}

void TestGenerationPlan::unitsAboveFfefAreLeftOut() {
    const GenerationPlan plan = planGeneration(
        customRequest(QStringLiteral("UNICODE"), QString(QChar(0xFFFD)) + QChar(0xFFEF)));
    // U+FFEF is the last unit kept, so the two characters lie on either side of the limit.
    QCOMPARE(plan.customChars, QList<int>{0xFFEF});
    QCOMPARE(plan.leftOut, QList<int>{0xFFFD});
    QCOMPARE(plan.glyphCount(), 1);
    QCOMPARE(plan.entries.at(0xFFFD).kind, int(NoEntry));
    // The character left out stands first in the text but reserves no space: the one that remains
    // starts right at the data start.
    QCOMPARE(plan.glyphs.first().offset, qint64(0x50100));
}

QTEST_MAIN(TestGenerationPlan)
#include "tst_generationplan.moc"
