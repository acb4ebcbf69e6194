#include "format/fontbytes.h"

#include "fontfile/builders.h"
#include "format/encodings.h"
#include "format/fontformat.h"
#include "render/singleglyph.h"

#include <QtTest>

Q_DECLARE_METATYPE(GenerationRefusal)

namespace {

constexpr GenerationRefusal kNone = GenerationRefusal::None;
constexpr GenerationRefusal kAsciiRefused = GenerationRefusal::CustomSetInAscii;
constexpr GenerationRefusal kCellRefused = GenerationRefusal::CellTooLarge;
constexpr GenerationRefusal kTooLarge = GenerationRefusal::OffsetsBeyondFormat;

Repertoire customText(const QString &text) {
    Repertoire repertoire;
    repertoire.custom = true;
    repertoire.customText = text;
    return repertoire;
}

// count distinct units from U+4E00 on
QString distinctCharacters(int count) {
    QString result;
    for (int i = 0; i < count; ++i)
        result.append(QChar(ushort(0x4E00 + i)));
    return result;
}

QByteArray bytesAt(const QByteArray &file, int start, int length) {
    return file.mid(start, length);
}

} // namespace

class TestBuildFontFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void checkGeneration_data();
    void checkGeneration();
    void refusalRendersAndChangesNothing();
    void asciiFileAt32();
    void spaceIsHalfTheWidthInAscii();
    void builderFollowsClassAndRepertoire_data();
    void builderFollowsClassAndRepertoire();
    void customFileCarriesTheEncoding();
    void generationsInARowEqualEachAlone();
    void progressRisesToTheTotal();

private:
    GenerationSettings settings(const QString &encoding, int width, int height) const;

    QFont m_font;
};

void TestBuildFontFile::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans);
    m_font = fontFromFile(HostFaces::dejaVuSans.path());
    QVERIFY(QFontInfo(m_font).family().startsWith(QLatin1String("DejaVu Sans")));
}

GenerationSettings TestBuildFontFile::settings(const QString &encoding, int width,
                                               int height) const {
    GenerationSettings result;
    result.glyphFont = m_font;
    result.fontPointSize = 24;
    result.glyphWidth = width;
    result.glyphHeight = height;
    const EncodingChoice choice = encodingForName(encoding);
    result.codeClass = choice.codeClass;
    result.encodingId = choice.encodingId;
    return result;
}

void TestBuildFontFile::checkGeneration_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("text");
    QTest::addColumn<GenerationRefusal>("error");
    const QString none;
    QTest::newRow("ASCII") << "ASCII" << 32 << 32 << false << none << kNone;
    QTest::newRow("custom ASCII") << "ASCII" << 32 << 32 << true << "a" << kAsciiRefused;
    QTest::newRow("custom ASCII, empty text")
        << "ASCII" << 32 << 32 << true << none << kAsciiRefused;
    QTest::newRow("custom ASCII before the cell")
        << "ASCII" << 256 << 256 << true << "a" << kAsciiRefused;
    QTest::newRow("custom GBK") << "GBK" << 32 << 32 << true << "a" << kNone;
    QTest::newRow("ASCII 255 x 255") << "ASCII" << 255 << 255 << false << none << kNone;
    QTest::newRow("width 256") << "ASCII" << 256 << 10 << false << none << kCellRefused;
    QTest::newRow("height 256") << "UNICODE" << 10 << 256 << false << none << kCellRefused;
    QTest::newRow("UNICODE 90 x 90") << "UNICODE" << 90 << 90 << false << none << kNone;
    QTest::newRow("UNICODE 91 x 91") << "UNICODE" << 91 << 91 << false << none << kTooLarge;
    QTest::newRow("GBK 255 x 255") << "GBK" << 255 << 255 << false << none << kTooLarge;
    QTest::newRow("SJIS 216 x 216") << "SJIS" << 216 << 216 << false << none << kNone;
    QTest::newRow("SJIS 217 x 217") << "SJIS" << 217 << 217 << false << none << kTooLarge;
    // 0x50100 + 8214 * 32,640 stays below 2^28; one member more does not.
    QTest::newRow("custom 8,215 members at 255")
        << "UNICODE" << 255 << 255 << true << distinctCharacters(8215) << kNone;
    QTest::newRow("custom 8,216 members at 255")
        << "UNICODE" << 255 << 255 << true << distinctCharacters(8216) << kTooLarge;
    QTest::newRow("custom repeats count once")
        << "UNICODE" << 255 << 255 << true << distinctCharacters(8215) + distinctCharacters(100)
        << kNone;
    QTest::newRow("custom empty text at 255") << "UNICODE" << 255 << 255 << true << none << kNone;
}

void TestBuildFontFile::checkGeneration() {
    QFETCH(QString, encoding);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, custom);
    QFETCH(QString, text);
    QFETCH(GenerationRefusal, error);
    Repertoire repertoire;
    repertoire.custom = custom;
    repertoire.customText = text;
    QCOMPARE(::checkGeneration(requestFrom(settings(encoding, width, height), repertoire)), error);
}

void TestBuildFontFile::refusalRendersAndChangesNothing() {
    GenerationSettings refused = settings(QStringLiteral("UNICODE"), 91, 91);
    refused.glyphCount = 11;
    refused.nextOffset = 22;
    int progressCalls = 0;
    const GenerationResult result =
        buildFontFile(refused, Repertoire(), [&](int, int) { ++progressCalls; });
    QCOMPARE(result.status, GenerationStatus::Refused);
    QCOMPARE(result.refusal, kTooLarge);
    QVERIFY(!result.ok());
    QVERIFY(result.bytes.isEmpty());
    QCOMPARE(progressCalls, 0);
    QCOMPARE(refused.glyphCount, 11);
    QCOMPARE(refused.nextOffset, 22);
}

void TestBuildFontFile::asciiFileAt32() {
    GenerationSettings ascii = settings(QStringLiteral("ASCII"), 32, 32);
    const GenerationResult result = buildFontFile(ascii, Repertoire());
    QVERIFY(result.ok());
    const QByteArray &file = result.bytes;
    QCOMPARE(file.size(), 49664);
    QCOMPARE(file.left(6), QByteArray("KVRN_2"));
    QCOMPARE(bytesAt(file, 8, 4), QByteArray::fromHex("0000C1F8"));
    QCOMPARE(bytesAt(file, 13, 2), QByteArray::fromHex("005E"));
    QCOMPARE(bytesAt(file, 15, 8), QByteArray::fromHex("0000800004202001"));
    QCOMPARE(bytesAt(file, 23, 233), QByteArray(233, '\0'));

    const GlyphBitmap exclamation = makeGlyphData(ascii, '!');
    QCOMPARE(bytesAt(file, 421, 5), char(exclamation.advance) + QByteArray::fromHex("F0000600"));
    QCOMPARE(bytesAt(file, 1536, 512), exclamation.bytes);
    QCOMPARE(readEntry(file, 256, 34).offset, 2048);
    QCOMPARE(bytesAt(file, 256 + 5 * 10, 5), QByteArray::fromHex("2020000000"));
    QCOMPARE(bytesAt(file, 256 + 5 * 32, 5), QByteArray::fromHex("1030000000"));
    QCOMPARE(bytesAt(file, 256, 5), QByteArray(5, '\0'));

    const quint16 checksum = modbusCrc(file, 8);
    QCOMPARE(quint8(file.at(6)), quint8(checksum & 0xFF));
    QCOMPARE(quint8(file.at(7)), quint8(checksum >> 8));
    QCOMPARE(ascii.checksum, int(checksum));
    QCOMPARE(ascii.dataLength, 49656);
    QCOMPARE(ascii.glyphCount, 94);
    QCOMPARE(ascii.nextOffset, 49664);
}

// The half height of the UNICODE table is covered with the code-space builders.
void TestBuildFontFile::spaceIsHalfTheWidthInAscii() {
    GenerationSettings ascii = settings(QStringLiteral("ASCII"), 24, 32);
    const GenerationResult result = buildFontFile(ascii, Repertoire());
    QCOMPARE(readEntry(result.bytes, 256, 32).advance, 12);
    QCOMPARE(readEntry(result.bytes, 256, 32).kind, int(SpaceEntry));
}

void TestBuildFontFile::builderFollowsClassAndRepertoire_data() {
    QTest::addColumn<int>("codeClass");
    QTest::addColumn<int>("encodingId");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("size");
    const int bitmap = 200; // 20 x 20
    QTest::newRow("class 0 builds ASCII whatever the id")
        << 0 << int(UnicodeEncoding) << false << 1536 + 94 * bitmap;
    QTest::newRow("class 2 with id 0 builds nothing") << 2 << 0 << false << 256;
    QTest::newRow("custom wins over the class")
        << 0 << int(UnicodeEncoding) << true << 0x50100 + 2 * bitmap;
}

void TestBuildFontFile::builderFollowsClassAndRepertoire() {
    QFETCH(int, codeClass);
    QFETCH(int, encodingId);
    QFETCH(bool, custom);
    QFETCH(int, size);
    GenerationSettings chosen = settings(QStringLiteral("ASCII"), 20, 20);
    chosen.codeClass = CodeClass(codeClass);
    chosen.encodingId = EncodingId(encodingId);
    Repertoire repertoire = customText(QStringLiteral("ab"));
    repertoire.custom = custom;
    const GenerationResult result = buildFontFile(chosen, repertoire);
    QVERIFY(result.ok());
    QCOMPARE(result.bytes.size(), size);
    QCOMPARE(quint8(result.bytes.at(15)), quint8(codeClass));
    QCOMPARE(quint8(result.bytes.at(16)), quint8(encodingId));
    QCOMPARE(modbusCrc(result.bytes, 8),
             quint16(quint8(result.bytes.at(6)) | quint8(result.bytes.at(7)) << 8));
}

void TestBuildFontFile::customFileCarriesTheEncoding() {
    GenerationSettings gbk = settings(QStringLiteral("GBK"), 24, 32);
    const GenerationResult result = buildFontFile(gbk, customText(QStringLiteral("ab a")));
    QVERIFY(result.ok());
    const QByteArray &file = result.bytes;
    QCOMPARE(file.size(), 0x50100 + 3 * 384);
    QCOMPARE(bytesAt(file, 13, 4), QByteArray::fromHex("00030202"));
    QCOMPARE(quint8(file.at(20)), quint8(24));
    QCOMPARE(quint8(file.at(21)), quint8(32));
    QCOMPARE(readEntry(file, 256, 0x6100).offset, 0x50100);
    QCOMPARE(readEntry(file, 256, 0x2000).kind, int(GlyphEntry));
    QCOMPARE(readEntry(file, 256, 0x2000).advance, 16); // a space renders at half the height
    QCOMPARE(gbk.dataLength, file.size() - 8);
}

void TestBuildFontFile::generationsInARowEqualEachAlone() {
    GenerationSettings first = settings(QStringLiteral("UNICODE"), 16, 16);
    const QByteArray unicodeAlone = buildFontFile(first, customText(QStringLiteral("xyz"))).bytes;
    GenerationSettings second = settings(QStringLiteral("SJIS"), 16, 16);
    const QByteArray sjisAlone = buildFontFile(second, customText(QStringLiteral("q"))).bytes;

    GenerationSettings reused = settings(QStringLiteral("SJIS"), 16, 16);
    QCOMPARE(buildFontFile(reused, customText(QStringLiteral("q"))).bytes, sjisAlone);
    const EncodingChoice unicode = encodingForName(QStringLiteral("UNICODE"));
    reused.codeClass = unicode.codeClass;
    reused.encodingId = unicode.encodingId;
    QCOMPARE(buildFontFile(reused, customText(QStringLiteral("xyz"))).bytes, unicodeAlone);
    QCOMPARE(reused.checksum, first.checksum);
    QCOMPARE(reused.glyphCount, 3);
}

void TestBuildFontFile::progressRisesToTheTotal() {
    GenerationSettings ascii = settings(QStringLiteral("ASCII"), 16, 16);
    QList<QPair<int, int>> calls;
    QVERIFY(buildFontFile(ascii, Repertoire(), [&](int done, int total) {
                calls.append({done, total});
            }).ok());
    QVERIFY(!calls.isEmpty());
    QCOMPARE(calls.last(), qMakePair(94, 94));
    for (int i = 1; i < calls.size(); ++i)
        QVERIFY(calls.at(i).first > calls.at(i - 1).first);
}

QTEST_MAIN(TestBuildFontFile)
#include "tst_buildfontfile.moc"
