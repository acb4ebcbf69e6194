#include "format/fontbytes.h"

#include "fontfile/generation.h"
#include "fontfile/generationsummary.h"
#include "format/encodings.h"

#include <QtTest>

namespace {

GenerationRequest request(const QString &encoding, const QFont &font, double points, int cell,
                          const QString &customText = QString(), bool custom = false) {
    GenerationRequest request;
    const EncodingChoice choice = encodingForName(encoding);
    request.codeClass = choice.codeClass;
    request.encodingId = choice.encodingId;
    request.render.glyphFont = font;
    request.render.fontPointSize = points;
    request.render.glyphWidth = cell;
    request.render.glyphHeight = cell;
    request.repertoire = {custom, customText};
    return request;
}

bool isIdeograph(int unit) {
    return unit >= 0x4E00 && unit <= 0x9FFF;
}

bool isLatinLetter(int unit) {
    return (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z');
}

} // namespace

// What a generation reports of each glyph, and its summary.
class TestGenerationSummary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void latinFaceAskedForGb2312();
    void faultsOfSizeAndCell_data();
    void faultsOfSizeAndCell();
    void customSetMembers();

private:
    QFont m_dejaVu;
};

void TestGenerationSummary::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans);
    m_dejaVu = fontFromFile(HostFaces::dejaVuSans.path());
    QCOMPARE(QFontInfo(m_dejaVu).family(), QStringLiteral("DejaVu Sans"));
}

// The ideographs come from a fallback face (which one depends on the fonts installed), the
// Latin letters from the face asked for; the codes that stand for no character are left out
// of the faults.
void TestGenerationSummary::latinFaceAskedForGb2312() {
    const GenerationResult result = generateFontBytes(request("GB2312", m_dejaVu, 12, 16));
    QVERIFY(result.ok());
    QCOMPARE(result.chosenFace, QStringLiteral("DejaVu Sans"));
    int ideographs = 0;
    int letters = 0;
    for (const GlyphReport &glyph : result.glyphs) {
        if (isIdeograph(glyph.unit)) {
            ++ideographs;
            QVERIFY2(!glyph.face.isEmpty() && glyph.face != result.chosenFace,
                     qPrintable(hexCode(glyph.unit) + glyph.face));
        } else if (isLatinLetter(glyph.unit)) {
            ++letters;
            QCOMPARE(glyph.face, result.chosenFace);
        }
        QCOMPARE(glyph.isCharacter,
                 QChar(ushort(glyph.unit)).category() != QChar::Other_PrivateUse);
    }
    QCOMPARE(ideographs, 6763);
    QCOMPARE(letters, 52);
    const GenerationSummary summary = summarizeGeneration(result);
    QCOMPARE(summary.written, result.glyphCount);
    QCOMPARE(summary.chosenFace, QStringLiteral("DejaVu Sans"));
    QVERIFY(summary.fromFallbackFaces >= ideographs);
    QCOMPARE(summary.fallbackExamples.size(), kSummaryExamples);
    QVERIFY(!summary.topFallbackFaces.isEmpty());
    QVERIFY(summary.noCharacter > 0);
    // A code that stands for no character drawn by a fallback face counts as a fallback glyph.
    QCOMPARE(summary.fromChosenFace + summary.fromFallbackFaces + summary.missing +
                 summary.noCharacter - summary.noCharacterFromFallbackFaces,
             summary.written);
    QVERIFY(summary.hasFaults());
}

void TestGenerationSummary::faultsOfSizeAndCell_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("blank");
    QTest::addColumn<int>("clipped");
    // 267 pixels tall: the cell holds the empty top of the line, the glyph lies below it.
    QTest::newRow("size 200 in a 16x16 cell") << 200.0 << 16 << 94 << 94;
    QTest::newRow("small size in a large cell") << 8.0 << 64 << 0 << 0;
}

void TestGenerationSummary::faultsOfSizeAndCell() {
    QFETCH(double, points);
    QFETCH(int, cell);
    QFETCH(int, blank);
    QFETCH(int, clipped);
    const GenerationResult result = generateFontBytes(request("ASCII", m_dejaVu, points, cell));
    QVERIFY(result.ok());
    const GenerationSummary summary = summarizeGeneration(result);
    QCOMPARE(summary.written, 94);
    QCOMPARE(summary.fromChosenFace, 94);
    QCOMPARE(summary.blank, blank);
    QCOMPARE(summary.clipped, clipped);
    QCOMPARE(summary.hasFaults(), blank + clipped > 0);
    QCOMPARE(summary.clippedExamples.size(), qMin(clipped, kSummaryExamples));
}

// A custom set's members are all characters; whitespace drawn without ink is no fault; what
// the file cannot hold is named and is a fault.
void TestGenerationSummary::customSetMembers() {
    // In GB2312 "ß" has no code, U+2170 and the private-use U+E000 have GBK codes only;
    // U+1F600 is outside the BMP.
    const QString text = QStringLiteral("A \n\u3000\uE000ß?\u2170\U0001F600");
    const GenerationResult result =
        generateFontBytes(request("GB2312", m_dejaVu, 12, 32, text, true));
    QVERIFY(result.ok());
    QCOMPARE(result.glyphs.size(), 7);
    for (const GlyphReport &glyph : result.glyphs) {
        QVERIFY(glyph.isCharacter);
        QVERIFY2(!glyph.blank || glyph.unit == 0xE000, qPrintable(hexCode(glyph.unit)));
    }
    const GenerationSummary summary = summarizeGeneration(result);
    QCOMPARE(summary.leftOut, (QList<int>{0xDF, 0x1F600}));
    QCOMPARE(summary.outsideGb2312, (QList<int>{0xE000, 0x2170}));
    QCOMPARE(summary.noCharacter, 0);
    QCOMPARE(summary.fromChosenFace + summary.fromFallbackFaces + summary.missing, 7);
    QVERIFY(summary.hasFaults());
    QCOMPARE(namedCharacters(summary.leftOut), QStringLiteral("U+00DF ß, U+1F600 \U0001F600"));
    QCOMPARE(namedCharacters({' ', 0xD800, 'a'}, 2), QStringLiteral("U+0020, U+D800"));
}

QTEST_MAIN(TestGenerationSummary)
#include "tst_generationsummary.moc"
