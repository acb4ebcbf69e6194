#include "fontfile/generatedfonts.h"
#include "fontfile/samplefile.h"
#include "format/fontreader.h"

#include <QtTest>

// A line composed from a file cut down to its characters is the line composed from the whole
// file, drawing only those characters.
class TestSampleFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void composesAsTheWholeFile_data();
    void composesAsTheWholeFile();
};

void TestSampleFile::initTestCase() {
    REQUIRE_FACES(HostFaces::uming);
}

void TestSampleFile::composesAsTheWholeFile_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("customText"); // null: the code space
    QTest::addColumn<QString>("text");
    // A character's code depends on other entries in a double-byte file: a single byte
    // whose own entry is empty is looked up as byte * 256.
    QTest::newRow("GB2312 code space: ASCII, ideographs, a character it lacks")
        << "GB2312" << QString() << QStringLiteral("Ab 永永\n한é");
    QTest::newRow("SJIS code space: half-width katakana, one byte each")
        << "SJIS" << QString() << QStringLiteral("ｱｲ A あ");
    QTest::newRow("GB2312 custom set: a member, a non-member, one the encoding lacks")
        << "GB2312" << QStringLiteral("a永한") << QStringLiteral("a b 永 한");
    QTest::newRow("UNICODE custom set") << "UNICODE" << QStringLiteral("Wo 永") << "oW 永";
    QTest::newRow("ASCII, nothing to draw") << "ASCII" << QString() << QStringLiteral("永");
}

void TestSampleFile::composesAsTheWholeFile() {
    QFETCH(QString, encoding);
    QFETCH(QString, customText);
    QFETCH(QString, text);
    const GenerationRequest request = requestFor(twelvePixelRecipe(encoding, customText));
    const GenerationPlan plan = planGeneration(request);
    const ComposedText whole = composeText(FontReader(generateFontBytes(request).bytes), text);

    const ComposedSample sample = composeSample(plan, request.render, text);
    QVERIFY(sample.ok());
    QCOMPARE(sample.text.levels, whole.levels);
    QCOMPARE(sample.text.missing, whole.missing);
    // Only the text's characters are drawn.
    QVERIFY(samplePlan(plan, text).glyphs.size() <= text.size());
}

QTEST_MAIN(TestSampleFile)
#include "tst_samplefile.moc"
