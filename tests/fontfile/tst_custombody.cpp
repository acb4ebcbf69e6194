#include "format/fontbytes.h"

#include "fontfile/builders.h"
#include "format/encodings.h"
#include "format/fontformat.h"
#include "render/singleglyph.h"

#include <QtTest>

namespace {

constexpr int kTableSize = 65536 * 5;
constexpr int kDataStart = 0x50100;

} // namespace

class TestCustomBody : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyTextGivesAnEmptyTable();
    void membersInOrderOfFirstAppearance();
    void membersArePlacedAtTheirCodes_data();
    void membersArePlacedAtTheirCodes();
    void charactersTheFileCannotHoldAreLeftOut();
    void memberAboveFfefGetsNothing();
    void rebuildsTheSetEachTime();

private:
    GenerationSettings settingsFor(int encodingId) const;
    QByteArray bitmapAt(const QByteArray &body, int offset) const;

    QFont m_font;
};

void TestCustomBody::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans);
    m_font = fontFromFile(HostFaces::dejaVuSans.path());
    QVERIFY(QFontInfo(m_font).family().startsWith(QLatin1String("DejaVu Sans")));
}

GenerationSettings TestCustomBody::settingsFor(int encodingId) const {
    GenerationSettings settings;
    settings.glyphFont = m_font;
    settings.fontPointSize = 8;
    settings.glyphWidth = 10;
    settings.glyphHeight = 12;
    settings.encodingId = EncodingId(encodingId);
    settings.codeClass = encodingId == UnicodeEncoding ? UnicodeClass : DoubleByteClass;
    return settings;
}

QByteArray TestCustomBody::bitmapAt(const QByteArray &body, int offset) const {
    return body.mid(offset - FontFormat::kHeaderSize, paddedBitmapLength(10, 12));
}

void TestCustomBody::emptyTextGivesAnEmptyTable() {
    GenerationSettings settings = settingsFor(UnicodeEncoding);
    settings.glyphCount = 5;
    const QByteArray body = buildCustomBody(settings, QString());
    QCOMPARE(body, QByteArray(kTableSize, '\0'));
    QCOMPARE(settings.glyphCount, 0);
    QCOMPARE(settings.nextOffset, kDataStart);
    QVERIFY(settings.customChars.isEmpty());
}

void TestCustomBody::membersInOrderOfFirstAppearance() {
    GenerationSettings settings = settingsFor(UnicodeEncoding);
    const QByteArray body = buildCustomBody(settings, QStringLiteral("cabca"));
    const int bitmapSize = paddedBitmapLength(10, 12);
    QCOMPARE(settings.customChars, (QList<int>{'c', 'a', 'b'}));
    QCOMPARE(settings.customCodes, (QList<int>{'c', 'a', 'b'}));
    QCOMPARE(settings.glyphCount, 3);
    QCOMPARE(body.size(), kTableSize + 3 * bitmapSize);
    QCOMPARE(settings.nextOffset, FontFormat::kHeaderSize + body.size());
    const GlyphBitmap lastRendered = makeGlyphData(settings, 'b');
    QCOMPARE(settings.glyphAdvance, lastRendered.advance);
    int expectedOffset = kDataStart;
    for (int unit : {'c', 'a', 'b'}) {
        const ReadEntry entry = readEntry(body, 0, unit);
        const GlyphBitmap expected = makeGlyphData(settings, unit);
        QCOMPARE(entry.kind, int(GlyphEntry));
        QCOMPARE(entry.offset, expectedOffset);
        QCOMPARE(entry.advance, expected.advance);
        QCOMPARE(bitmapAt(body, entry.offset), expected.bytes);
        expectedOffset += bitmapSize;
    }
    int filled = 0;
    for (int code = 0; code < 65536; ++code)
        filled += entryIsZero(body, 0, code) ? 0 : 1;
    QCOMPARE(filled, 3);
}

void TestCustomBody::membersArePlacedAtTheirCodes_data() {
    QTest::addColumn<int>("encodingId");
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("UNICODE letter")
        << int(UnicodeEncoding) << QStringLiteral("a") << QList<int>{0x61};
    QTest::newRow("GBK letter") << int(GbkEncoding) << QStringLiteral("a") << QList<int>{0x6100};
    QTest::newRow("UNICODE line feed and space")
        << int(UnicodeEncoding) << QStringLiteral("\n ") << QList<int>{0x0A, 0x20};
    QTest::newRow("GB2312 line feed")
        << int(Gb2312Encoding) << QStringLiteral("\n") << QList<int>{0x0A00};
}

// Every member, line feeds and spaces too, is a kind-15 entry at its code; nothing else.
void TestCustomBody::membersArePlacedAtTheirCodes() {
    QFETCH(int, encodingId);
    QFETCH(QString, plainText);
    QFETCH(QList<int>, codes);
    GenerationSettings settings = settingsFor(encodingId);
    const QByteArray body = buildCustomBody(settings, plainText);
    QCOMPARE(settings.glyphCount, codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        const ReadEntry entry = readEntry(body, 0, codes.at(i));
        QCOMPARE(entry.kind, int(GlyphEntry));
        QCOMPARE(entry.offset, kDataStart + i * paddedBitmapLength(10, 12));
        QCOMPARE(entry.advance, makeGlyphData(settings, plainText.at(i).unicode()).advance);
    }
    for (int code : {0x61, 0x6100, 0x0A, 0x0A00, 0x20, 0x2000}) {
        if (!codes.contains(code))
            QVERIFY(entryIsZero(body, 0, code));
    }
}

// Two Thai letters that GB2312 lacks, a character outside the BMP and a lone surrogate are
// left out: no bitmap, and no entry at the code of '?'.
void TestCustomBody::charactersTheFileCannotHoldAreLeftOut() {
    GenerationSettings settings = settingsFor(Gb2312Encoding);
    const QByteArray body =
        buildCustomBody(settings, unitsText({0x0E01, 'a', 0x0E02, 0xD83D, 0xDE00, 0xDC00}));
    QCOMPARE(settings.customChars, QList<int>{'a'});
    QCOMPARE(settings.glyphCount, 1);
    QCOMPARE(body.size(), kTableSize + paddedBitmapLength(10, 12));
    QVERIFY(entryIsZero(body, 0, 0x3F00));
    QCOMPARE(readEntry(body, 0, 0x6100).offset, kDataStart);
}

// U+FFFD gets no bitmap: not counted, and in GBK (whose codec writes it as '?') the '?' keeps
// its entry.
void TestCustomBody::memberAboveFfefGetsNothing() {
    GenerationSettings gbk = settingsFor(GbkEncoding);
    const QByteArray gbkBody = buildCustomBody(gbk, unitsText({'?', 0xFFFD}));
    QCOMPARE(gbk.customCodes, QList<int>{0x3F00});
    QCOMPARE(gbk.glyphCount, 1);
    QCOMPARE(gbkBody.size(), kTableSize + paddedBitmapLength(10, 12));
    const ReadEntry questionMark = readEntry(gbkBody, 0, 0x3F00);
    QCOMPARE(questionMark.kind, int(GlyphEntry));
    QCOMPARE(questionMark.offset, kDataStart);
    QCOMPARE(questionMark.advance, makeGlyphData(gbk, '?').advance);
    QCOMPARE(gbk.glyphAdvance, questionMark.advance);

    GenerationSettings unicode = settingsFor(UnicodeEncoding);
    const QByteArray unicodeBody = buildCustomBody(unicode, unitsText({0xFFFD}));
    QCOMPARE(unicode.customChars, QList<int>());
    QCOMPARE(unicode.glyphCount, 0);
    QCOMPARE(unicodeBody, QByteArray(kTableSize, '\0'));
}

void TestCustomBody::rebuildsTheSetEachTime() {
    GenerationSettings alone = settingsFor(GbkEncoding);
    const QByteArray expected = buildCustomBody(alone, QStringLiteral("xy"));

    GenerationSettings reused = settingsFor(UnicodeEncoding);
    buildCustomBody(reused, QStringLiteral("abc\u4E2D"));
    reused.encodingId = GbkEncoding;
    reused.codeClass = DoubleByteClass;
    QCOMPARE(buildCustomBody(reused, QStringLiteral("xy")), expected);
    QCOMPARE(reused.customChars, alone.customChars);
    QCOMPARE(reused.customCodes, alone.customCodes);
    QCOMPARE(reused.glyphCount, alone.glyphCount);
    QCOMPARE(reused.nextOffset, alone.nextOffset);
}

QTEST_MAIN(TestCustomBody)
#include "tst_custombody.moc"
