#include "format/fontbytes.h"

#include "fontfile/builders.h"
#include "fontfile/glyphstream.h"
#include "format/encodings.h"
#include "support/referenceglyph.h"
#include "text/codeconversion.h"

#include <QMap>
#include <QtTest>

namespace {

// Small and not square, so that the half width and the half height differ.
constexpr int kWidth = 10;
constexpr int kHeight = 12;

struct BuiltBody {
    GenerationSettings settings; // as the build left it
    QByteArray body;
};

// The expected values below are literals: the characters of the codes from the published
// code tables, the glyph counts and offsets from doc/file-format.md, and each bitmap drawn by
// the test's own plain-Qt reference, so that none of them comes from the code under test.
constexpr int kBitmapBytes = 60; // 10 x 12 pixels, two a byte

} // namespace

class TestCodeSpaceBuilders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void singleByteCodes_data();
    void singleByteCodes();
    void doubleByteBoundaries_data();
    void doubleByteBoundaries();
    void glyphsRunBackToBack_data();
    void glyphsRunBackToBack();
    void unicodeEndsWithoutBitmaps();
    void charactersAboveFfefGetNoEntry();
    void codeSpaceBodyOfOtherIdsIsEmpty();
    void singleByteTableKeepsTheRunningState();
    void threadCountDoesNotChangeTheBytes();

private:
    GenerationSettings settingsFor(int encodingId) const;
    const BuiltBody &built(int encodingId);
    // The bitmap stored at a file offset of a body.
    QByteArray bitmapAt(const QByteArray &body, int offset) const;
    // The character as the test's own reference draws it in the builders' cell.
    StoredGlyph referenceOf(int unit) const;

    QFont m_font;
    QMap<int, BuiltBody> m_built;
};

void TestCodeSpaceBuilders::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans);
    m_font = fontFromFile(HostFaces::dejaVuSans.path());
    QVERIFY(QFontInfo(m_font).family().startsWith(QLatin1String("DejaVu Sans")));
}

GenerationSettings TestCodeSpaceBuilders::settingsFor(int encodingId) const {
    GenerationSettings settings;
    settings.glyphFont = m_font;
    settings.fontPointSize = 8;
    settings.glyphWidth = kWidth;
    settings.glyphHeight = kHeight;
    settings.encodingId = EncodingId(encodingId);
    settings.codeClass = encodingId == AsciiEncoding     ? SingleByteClass
                         : encodingId == UnicodeEncoding ? UnicodeClass
                                                         : DoubleByteClass;
    return settings;
}

const BuiltBody &TestCodeSpaceBuilders::built(int encodingId) {
    if (!m_built.contains(encodingId)) {
        BuiltBody result{settingsFor(encodingId), {}};
        result.body = encodingId == AsciiEncoding ? buildAsciiBody(result.settings)
                                                  : buildCodeSpaceBody(result.settings);
        m_built.insert(encodingId, result);
    }
    return m_built[encodingId];
}

QByteArray TestCodeSpaceBuilders::bitmapAt(const QByteArray &body, int offset) const {
    return body.mid(offset - 256, kBitmapBytes); // a body starts after the 256-byte header
}

StoredGlyph TestCodeSpaceBuilders::referenceOf(int unit) const {
    QFont font = m_font;
    font.setPointSizeF(8);
    return referenceGlyph(font, kWidth, kHeight, unit);
}

void TestCodeSpaceBuilders::singleByteCodes_data() {
    QTest::addColumn<int>("encodingId");
    QTest::addColumn<int>("spaceAdvance");
    QTest::newRow("ASCII") << int(AsciiEncoding) << kWidth / 2;
    QTest::newRow("GB2312") << int(Gb2312Encoding) << kWidth / 2;
    QTest::newRow("GBK") << int(GbkEncoding) << kWidth / 2;
    QTest::newRow("SJIS") << int(ShiftJisEncoding) << kWidth / 2;
    QTest::newRow("UNICODE") << int(UnicodeEncoding) << kHeight / 2;
}

void TestCodeSpaceBuilders::singleByteCodes() {
    QFETCH(int, encodingId);
    QFETCH(int, spaceAdvance);
    const BuiltBody &result = built(encodingId);
    const QByteArray &body = result.body;

    const ReadEntry lineFeed = readEntry(body, 0, 10);
    QCOMPARE(lineFeed.kind, int(LineFeedEntry));
    QCOMPARE(lineFeed.advance, kWidth);
    QCOMPARE(lineFeed.offset, 0);
    const ReadEntry carriageReturn = readEntry(body, 0, 13);
    QCOMPARE(carriageReturn.kind, int(CarriageReturnEntry));
    QCOMPARE(carriageReturn.advance, kWidth);
    QCOMPARE(carriageReturn.offset, 0);
    const ReadEntry space = readEntry(body, 0, 32);
    QCOMPARE(space.kind, int(SpaceEntry));
    QCOMPARE(space.advance, spaceAdvance);
    QCOMPARE(space.offset, 0);

    for (int code = 0; code < 256; ++code) {
        const bool control = code == 10 || code == 13 || code == 32;
        const bool printable = code >= 33 && code <= 126;
        if (!control && !printable)
            QVERIFY2(entryIsZero(body, 0, code), qPrintable(QString::number(code)));
    }
    for (int code = 33; code <= 126; ++code) {
        const ReadEntry entry = readEntry(body, 0, code);
        const StoredGlyph expected = referenceOf(code);
        QCOMPARE(entry.kind, int(GlyphEntry));
        QCOMPARE(entry.advance, expected.advance);
        QCOMPARE(bitmapAt(body, entry.offset), expected.bytes);
    }
}

void TestCodeSpaceBuilders::doubleByteBoundaries_data() {
    QTest::addColumn<int>("encodingId");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("unit"); // 0: no glyph
    QTest::newRow("GBK 8140") << int(GbkEncoding) << 0x8140 << 0x4E02;
    QTest::newRow("GBK 81FE") << int(GbkEncoding) << 0x81FE << 0x4FA2;
    QTest::newRow("GBK 8040: lead 0x80") << int(GbkEncoding) << 0x8040 << 0;
    QTest::newRow("GBK 81FF: trail 0xFF") << int(GbkEncoding) << 0x81FF << 0;
    QTest::newRow("GB2312 A1A1") << int(Gb2312Encoding) << 0xA1A1 << 0x3000;
    QTest::newRow("GB2312 F7FE") << int(Gb2312Encoding) << 0xF7FE << 0x9F44;
    QTest::newRow("GB2312 A1A0") << int(Gb2312Encoding) << 0xA1A0 << 0;
    QTest::newRow("GB2312 F8A1") << int(Gb2312Encoding) << 0xF8A1 << 0;
    QTest::newRow("SJIS 8140") << int(ShiftJisEncoding) << 0x8140 << 0x3000;
    QTest::newRow("SJIS 9FFC") << int(ShiftJisEncoding) << 0x9FFC << 0x6ECC;
    QTest::newRow("SJIS E040") << int(ShiftJisEncoding) << 0xE040 << 0x6F3E;
    QTest::newRow("SJIS FC40") << int(ShiftJisEncoding) << 0xFC40 << 0x9ADC;
    QTest::newRow("SJIS 817F") << int(ShiftJisEncoding) << 0x817F << 0;
    QTest::newRow("SJIS A040") << int(ShiftJisEncoding) << 0xA040 << 0;
    QTest::newRow("SJIS FD40") << int(ShiftJisEncoding) << 0xFD40 << 0;
    QTest::newRow("SJIS A1: single byte") << int(ShiftJisEncoding) << 0xA1 << 0;
    QTest::newRow("UNICODE 0100") << int(UnicodeEncoding) << 0x100 << 0x100;
    QTest::newRow("UNICODE FFEF") << int(UnicodeEncoding) << 0xFFEF << 0xFFEF;
}

void TestCodeSpaceBuilders::doubleByteBoundaries() {
    QFETCH(int, encodingId);
    QFETCH(int, code);
    QFETCH(int, unit);
    const BuiltBody &result = built(encodingId);
    if (unit == 0) {
        QVERIFY(entryIsZero(result.body, 0, code));
        return;
    }
    const ReadEntry entry = readEntry(result.body, 0, code);
    const StoredGlyph expected = referenceOf(unit);
    QCOMPARE(entry.kind, int(GlyphEntry));
    QCOMPARE(entry.advance, expected.advance);
    QCOMPARE(bitmapAt(result.body, entry.offset), expected.bytes);
}

void TestCodeSpaceBuilders::glyphsRunBackToBack_data() {
    QTest::addColumn<int>("encodingId");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("dataStart"); // the first bitmap's offset in the file
    QTest::addColumn<int>("glyphs");
    QTest::newRow("ASCII") << int(AsciiEncoding) << 256 << 1536 << 94;
    QTest::newRow("GB2312") << int(Gb2312Encoding) << 65536 << 0x50100 << 8272;
    QTest::newRow("GBK") << int(GbkEncoding) << 65536 << 0x50100 << 24034;
    QTest::newRow("SJIS") << int(ShiftJisEncoding) << 65536 << 0x50100 << 9698;
    QTest::newRow("UNICODE") << int(UnicodeEncoding) << 65536 << 0x50100 << 65358;
}

// Offsets even, rising with the code, each bitmap right behind the previous one; the count,
// the kind-15 entries and the bitmaps agree, and nextOffset ends at the file's length.
void TestCodeSpaceBuilders::glyphsRunBackToBack() {
    QFETCH(int, encodingId);
    QFETCH(int, entries);
    QFETCH(int, dataStart);
    QFETCH(int, glyphs);
    const BuiltBody &result = built(encodingId);
    int expectedOffset = dataStart;
    int glyphEntries = 0;
    for (int code = 0; code < entries; ++code) {
        const ReadEntry entry = readEntry(result.body, 0, code);
        if (entry.kind != GlyphEntry)
            continue;
        QCOMPARE(entry.offset, expectedOffset);
        QCOMPARE(entry.offset % 2, 0);
        expectedOffset += kBitmapBytes;
        ++glyphEntries;
    }
    QCOMPARE(glyphEntries, glyphs);
    QCOMPARE(result.body.size(), 5 * entries + glyphs * kBitmapBytes);
    QCOMPARE(result.settings.glyphCount, glyphs);
    QCOMPARE(result.settings.nextOffset, 256 + result.body.size());
    QCOMPARE(result.settings.glyphAdvance, 0); // the last code's entry is of kind 0
}

void TestCodeSpaceBuilders::unicodeEndsWithoutBitmaps() {
    const BuiltBody &result = built(UnicodeEncoding);
    QCOMPARE(result.settings.glyphCount, 65358);
    for (int code = 0xFFF0; code <= 0xFFFF; ++code)
        QVERIFY2(entryIsZero(result.body, 0, code), qPrintable(QString::number(code, 16)));
    QCOMPARE(readEntry(result.body, 0, 0xFFEF).kind, int(GlyphEntry));
}

// A double-byte code that its codec decodes to U+FFFD gets no bitmap, like U+FFF0 and above.
void TestCodeSpaceBuilders::charactersAboveFfefGetNoEntry() {
    struct Case {
        int encodingId;
        const char *codec;
        int code;
    };
    const Case cases[] = {{GbkEncoding, "gbk", 0x817F}, {ShiftJisEncoding, "Shift-JIS", 0x85A0}};
    for (const Case &c : cases) {
        QCOMPARE(codeToChar(c.code, c.codec), 0xFFFD);
        QVERIFY(entryIsZero(built(c.encodingId).body, 0, c.code));
    }
}

void TestCodeSpaceBuilders::codeSpaceBodyOfOtherIdsIsEmpty() {
    for (int encodingId : {int(AsciiEncoding), 5, -1}) {
        GenerationSettings settings = settingsFor(AsciiEncoding);
        settings.encodingId = EncodingId(encodingId);
        QVERIFY(buildCodeSpaceBody(settings).isEmpty());
    }
}

void TestCodeSpaceBuilders::singleByteTableKeepsTheRunningState() {
    GenerationSettings settings = settingsFor(GbkEncoding);
    settings.nextOffset = 1000;
    settings.glyphCount = 7;
    QByteArray index("x");
    QByteArray data("yz");
    buildSingleByteTable(settings, index, data);
    QCOMPARE(index.size(), 1 + 256 * 5);
    QCOMPARE(data.size(), 2 + 94 * kBitmapBytes);
    QCOMPARE(settings.glyphCount, 7 + 94);
    QCOMPARE(settings.nextOffset, 1000 + 94 * kBitmapBytes);
    const QByteArray table = index.mid(1);
    QCOMPARE(readEntry(table, 0, 33).offset, 1000);
    QCOMPARE(readEntry(table, 0, 32).advance, kWidth / 2);
    QCOMPARE(data.mid(2, kBitmapBytes), referenceOf(33).bytes);
}

void TestCodeSpaceBuilders::threadCountDoesNotChangeTheBytes() {
    const BuiltBody &reference = built(Gb2312Encoding);
    for (int threads : {1, 3}) {
        setRenderThreadLimit(threads);
        GenerationSettings settings = settingsFor(Gb2312Encoding);
        const QByteArray body = buildGb2312Body(settings);
        setRenderThreadLimit(0);
        QCOMPARE(body.size(), reference.body.size());
        QVERIFY2(body == reference.body, qPrintable(QString::number(threads)));
        QCOMPARE(settings.glyphCount, reference.settings.glyphCount);
        QCOMPARE(settings.nextOffset, reference.settings.nextOffset);
    }
}

QTEST_MAIN(TestCodeSpaceBuilders)
#include "tst_codespacebuilders.moc"
