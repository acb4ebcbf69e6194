#include "format/fontsketches.h"
#include "format/twolines.h"

#include "format/encodings.h"
#include "format/fontreader.h"
#include "format/textcomposer.h"

#include <QtTest>

namespace {

QList<uint> characters(const QString &text) {
    QList<uint> result;
    for (uint character : text.toUcs4())
        result << character;
    return result;
}

// The characters of a text at codes, as (code, character) pairs.
QList<QPair<int, uint>> atCodes(const QList<int> &codes, const QString &text) {
    QList<QPair<int, uint>> glyphs;
    const QVector<uint> characters = text.toUcs4();
    for (int i = 0; i < codes.size(); ++i)
        glyphs.append({codes.at(i), characters.at(i)});
    return glyphs;
}

// The set twoLineText is drawn from: A, b and two ideographs, in 12 x 12 cells.
QByteArray twoLineSet() {
    return sketchFont(
        tableSketch(UnicodeClass, UnicodeEncoding,
                    atCodes({'A', 'b', 0x4E2D, 0x6587}, QStringLiteral("Ab\u4E2D\u6587")), 12, 12));
}

} // namespace

class TestTextComposer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void twoLinesAsTheReaderDescribesThem();
    void oneByteCharactersInCodeSpaceAndCustomSet();
    void gapsAndLines_data();
    void gapsAndLines();
    void carriageReturnIsSkipped();
    void grayIsLevelTimes17Scaled();
    void tooLargeIsRefused();
    void extremeTexts_data();
    void extremeTexts();

private:
    QByteArray m_ascii;
    QByteArray m_unicodeSet;
};

void TestTextComposer::initTestCase() {
    m_ascii = sketchFont(asciiSketch(12, 12));
    m_unicodeSet = twoLineSet();
    QVERIFY(FontReader(m_ascii).isValid());
    QVERIFY(FontReader(m_unicodeSet).isValid());
}

// The expected image is put together from the reader's bitmaps and advances.
void TestTextComposer::twoLinesAsTheReaderDescribesThem() {
    const FontReader font(m_unicodeSet);
    const ComposedText composed = composeText(font, twoLineText());
    QCOMPARE(composed.levels, expectedTwoLines(font));
    QCOMPARE(composed.missing, characters(QStringLiteral(" ?")));
}

// GBK files keep ASCII at its byte, custom sets at byte * 256: both are found.
void TestTextComposer::oneByteCharactersInCodeSpaceAndCustomSet() {
    const QString text = QStringLiteral("Ab 1\u4E2D\n\u6587z");
    FontSketch codeSpaceSketch = asciiSketch(12, 12);
    codeSpaceSketch.codeClass = DoubleByteClass;
    codeSpaceSketch.encodingId = GbkEncoding;
    codeSpaceSketch.entries += {{0xD6D0, 15, 0x4E2D, 0}, {0xCEC4, 15, 0x6587, 0}};
    const FontReader codeSpace(sketchFont(codeSpaceSketch));
    const FontReader customSet(sketchFont(tableSketch(
        DoubleByteClass, GbkEncoding,
        atCodes({0x4100, 0x6200, 0x2000, 0x3100, 0xD6D0, 0x0A00, 0xCEC4, 0x7A00}, text), 12, 12)));
    QVERIFY(codeSpace.isValid());
    QVERIFY(customSet.isValid());
    const ComposedText fromCodeSpace = composeText(codeSpace, text);
    const ComposedText fromCustomSet = composeText(customSet, text);
    QCOMPARE(fromCodeSpace.missing, QList<uint>());
    QCOMPARE(fromCustomSet.missing, QList<uint>());
    QCOMPARE(fromCustomSet.levels, fromCodeSpace.levels);
    QCOMPARE(codeOfCharacter(codeSpace, 'A'), 0x41);
    QCOMPARE(codeOfCharacter(customSet, 'A'), 0x4100);
    QCOMPARE(codeOfCharacter(customSet, 0x4E2D), 0xD6D0);
    // A character GBK cannot write is missing, not drawn as the codec's '?'.
    QCOMPARE(composeText(codeSpace, QStringLiteral("\u0E01")).missing, QList<uint>{0x0E01});
}

void TestTextComposer::gapsAndLines_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("missing");
    const QString ascii = QStringLiteral("ASCII");
    const QString unicode = QStringLiteral("UNICODE");
    QTest::newRow("empty text") << ascii << QString() << QSize(1, 12) << QString();
    QTest::newRow("line feeds only")
        << ascii << QStringLiteral("\n\n") << QSize(1, 36) << QString();
    QTest::newRow("missing once each, in order") << ascii << QStringLiteral("\u00E9\u4E2D\u00E9")
                                                 << QSize(18, 12) << QStringLiteral("\u00E9\u4E2D");
    QTest::newRow("control character of kind 0")
        << ascii << QStringLiteral("\t") << QSize(6, 12) << QStringLiteral("\t");
    QTest::newRow("outside the BMP is one character")
        << unicode << QStringLiteral("\U0001F600") << QSize(6, 12) << QStringLiteral("\U0001F600");
    QTest::newRow("widest line sets the width")
        << unicode << QStringLiteral("xx\n\u20AC\u20AC\u20AC\n") << QSize(18, 36)
        << QStringLiteral("x\u20AC");
}

void TestTextComposer::gapsAndLines() {
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(QString, missing);
    const FontReader font(encoding == QLatin1String("ASCII") ? m_ascii : m_unicodeSet);
    const ComposedText composed = composeText(font, text);
    QCOMPARE(composed.levels.size(), size);
    QCOMPARE(composed.missing, characters(missing));
}

void TestTextComposer::carriageReturnIsSkipped() {
    const FontReader font(m_ascii);
    const ComposedText plain = composeText(font, QStringLiteral("ab\ncd"));
    QCOMPARE(composeText(font, QStringLiteral("\ra\rb\r\n\rcd\r")).levels, plain.levels);
    QCOMPARE(plain.levels.height(), 24);
    QVERIFY(plain.missing.isEmpty());
}

void TestTextComposer::grayIsLevelTimes17Scaled() {
    const ComposedText composed = composeText(FontReader(m_ascii), QStringLiteral("W"));
    const QImage &levels = composed.levels;
    const QImage gray = grayImage(levels, 3);
    QCOMPARE(gray.size(), levels.size() * 3);
    int ink = 0;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x) {
            const int level = levels.constScanLine(y / 3)[x / 3];
            QCOMPARE(int(gray.constScanLine(y)[x]), level * 17);
            ink += level;
        }
    QVERIFY(ink > 0);
    QCOMPARE(grayImage(levels).size(), levels.size());
    QVERIFY(grayImage(levels, 0).isNull());
}

void TestTextComposer::tooLargeIsRefused() {
    // 1.2 million gaps of 6 pixels on a 12-pixel line: 86 million pixels.
    const ComposedText composed = composeText(FontReader(m_ascii), QString(1200000, QChar(0xE9)));
    QVERIFY(composed.tooLarge());
    QCOMPARE(composed.missing, QList<uint>{0xE9});
    const QImage small = composeText(FontReader(m_ascii), QStringLiteral("a")).levels;
    QVERIFY(grayImage(small, 100000).isNull());
}

void TestTextComposer::extremeTexts_data() {
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<int>("spaceAdvance");
    QTest::addColumn<int>("lineFeedsBefore"); // before the line of spaces
    QTest::addColumn<int>("spaces");          // then an 'A'
    QTest::addColumn<int>("lineFeedsAfter");
    QTest::addColumn<QSize>("size"); // empty: too large
    // The pen (8,421,505 x 255) and the glyph's row (10,684,355 x 201) pass 2^31, and width
    // x height 2^63: each wrapped once in its type, and render drew through a null image.
    QTest::newRow("pen, row and area past their types")
        << 201 << 255 << 10684355 << 8421505 << 10715644 << QSize();
    QTest::newRow("one line wider than the limit")
        << 10 << 255 << 0 << (1 << 26) / 255 + 1 << 0 << QSize();
    QTest::newRow("lines taller than the limit, one pixel wide")
        << 10 << 5 << (1 << 26) / 10 << 0 << 0 << QSize();
    QTest::newRow("lines times 255 past 2^31") << 255 << 5 << 8421505 << 0 << 0 << QSize();
    // 32,767 spaces of 128 and an 'A' of 8 on a 16-pixel line: just within the limit, the
    // glyph drawn at its far right.
    QTest::newRow("the widest line allowed")
        << 16 << 128 << 0 << 32767 << 0 << QSize(32767 * 128 + 8, 16);
    QTest::newRow("one pixel over the limit") << 16 << 128 << 0 << 32768 << 0 << QSize();
    QTest::newRow("the glyph on the last of many lines")
        << 16 << 5 << 100000 << 3 << 0 << QSize(23, 1600016);
}

// The image's size is checked in 64 bits before it is made, and every glyph lands where the
// pen is, however far.
void TestTextComposer::extremeTexts() {
    QFETCH(int, cellHeight);
    QFETCH(int, spaceAdvance);
    QFETCH(int, lineFeedsBefore);
    QFETCH(int, spaces);
    QFETCH(int, lineFeedsAfter);
    QFETCH(QSize, size);
    FontSketch sketch = asciiSketch(10, cellHeight);
    sketch.entries[2].advance = spaceAdvance;
    const FontReader font(sketchFont(sketch));
    QVERIFY(font.isValid());
    QCOMPARE(font.entry('A').advance, 8);
    const QString text = QString(lineFeedsBefore, QLatin1Char('\n')) +
                         QString(spaces, QLatin1Char(' ')) + QLatin1Char('A') +
                         QString(lineFeedsAfter, QLatin1Char('\n'));
    const ComposedText composed = composeText(font, text);
    QCOMPARE(composed.tooLarge(), size.isEmpty());
    if (size.isEmpty())
        return;
    QCOMPARE(composed.levels.size(), size);
    const QImage glyph = font.glyphLevels('A');
    const QPoint at(spaces * spaceAdvance, lineFeedsBefore * cellHeight);
    const QRect inImage = QRect(at, glyph.size()) & composed.levels.rect();
    QCOMPARE(composed.levels.copy(inImage), glyph.copy(0, 0, inImage.width(), inImage.height()));
}

QTEST_MAIN(TestTextComposer)
#include "tst_textcomposer.moc"
