/*
 * Generates small font files with the tool's own code, builds their Unicode maps and checks that
 * the device-side C reader agrees with the tool about them. Expected codes come from FontReader,
 * codeOfCharacter and QTextCodec, so no table of right answers is kept here. Maps are opened both
 * from memory and through a read callback, and the two routes must give the same results, for
 * sound maps and damaged ones. A separate pair of slots checks the in-place widening of packed
 * pixels against a plain bit-by-bit unpacking.
 */
#include "fontfile/generatedfonts.h"

#include "device/lvgl/orvik_font_lvgl_base.h"
#include "format/encodings.h"
#include "format/fontreader.h"
#include "format/textcomposer.h"
#include "format/unicodemap.h"

#include <QTextCodec>
#include <QtTest>
#include <cstring>
#include <random>

// The LVGL driver's parts that need no LVGL: the Unicode map (as export writes it and the
// display side reads it) against the tool's codecs, and the widening of 4-bit levels.
class TestLvglBase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs slots by name: the one ending in _data fills a table, and its partner runs
    // once per row. Renaming one without the other breaks the pair.
    void mapFindsWhatRenderFinds_data();
    void mapFindsWhatRenderFinds();
    void refusesAnotherFilesMap();
    void damagedMapsAreNeverReadOutside();
    void widensLevelsInPlace_data();
    void widensLevelsInPlace();
};

namespace {

int readFromBytes(void *context, uint32_t offset, void *buffer, size_t length) {
    const QByteArray &bytes = *static_cast<const QByteArray *>(context);
    // Both operands are widened to 64 bits before the sum, so a large offset cannot wrap round and
    // pass the check.
    if (qint64(offset) + qint64(length) > bytes.size())
        return -1;
    std::memcpy(buffer, bytes.constData() + offset, length);
    return 0;
}

// A space entry counts as drawn although it has no glyph, so it needs a code in the map too. A
// negative code means the character has none, and it is tested first so that it never reaches the
// font.
bool draws(const FontReader &font, int code) {
    return code >= 0 && (font.hasGlyph(code) || font.entry(code).kind == SpaceEntry);
}

// Fields not set here keep FontRecipe's defaults, the index form among them, which the sparse rows
// override afterwards.
FontRecipe recipe(const QString &encoding, const QString &customText) {
    FontRecipe result;
    result.encoding = encoding;
    result.customText = customText;
    result.width = 10;
    result.height = 10;
    return result;
}

} // namespace

void TestLvglBase::initTestCase() {
    REQUIRE_FACES(HostFaces::uming);
}

void TestLvglBase::mapFindsWhatRenderFinds_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("customText");
    QTest::addColumn<bool>("sparse");
    // The text need not fit every encoding: what is expected of each character is worked out from
    // the generated font, so one the encoding lacks simply has to be reported as having no code.
    const QString text =
        QStringLiteral("Ab z\n\u4E2D\u6587\u3042\uFF71\u20AC\uFF5E\u2225\u0E01~\\");
    for (const char *encoding : {"GB2312", "GBK", "SJIS"}) {
        QTest::addRow("%s code space", encoding)
            << QString::fromLatin1(encoding) << QString() << false;
        QTest::addRow("%s custom set", encoding) << QString::fromLatin1(encoding) << text << false;
    }
    QTest::newRow("GBK code space, sparse index") << QStringLiteral("GBK") << QString() << true;
    QTest::newRow("SJIS custom set, sparse index") << QStringLiteral("SJIS") << text << true;
}

// For every BMP character the map gives the code render draws it from, or none when render
// draws a gap; and every code of the file that draws is reached by the character the tool's
// codec decodes it to (at that code, or at the code of the same character the codec writes).
void TestLvglBase::mapFindsWhatRenderFinds() {
    QFETCH(QString, encoding);
    QFETCH(QString, customText);
    QFETCH(bool, sparse);
    FontRecipe made = recipe(encoding, customText);
    if (sparse)
        made.index = FontFormat::IndexForm::Sparse;
    const QByteArray file = generateFont(made);
    const FontReader font(file);
    QVERIFY(font.isValid());
    const QByteArray bytes = unicodeMapBytes(font);
    orvik_font_map inMemory, streamed;
    QCOMPARE(orvik_font_map_open_memory(&inMemory, bytes.constData(), size_t(bytes.size())),
             ORVIK_FONT_OK);
    // The const_cast only satisfies the void pointer of the callback; readFromBytes casts it back
    // to const and never writes.
    QCOMPARE(orvik_font_map_open(&streamed, readFromBytes, const_cast<QByteArray *>(&bytes),
                                 uint32_t(bytes.size())),
             ORVIK_FONT_OK);
    orvik_font device;
    QCOMPARE(orvik_font_open_memory(&device, file.constData(), size_t(file.size())), ORVIK_FONT_OK);
    QCOMPARE(orvik_font_map_fits(&inMemory, &device), ORVIK_FONT_OK);

    int found = 0;
    // The counter is wider than 16 bits, so it can pass 0xFFFF and end the loop.
    for (uint character = 0; character <= 0xFFFF; ++character) {
        const int code = codeOfCharacter(font, character);
        const bool expected = !QChar::isSurrogate(character) && draws(font, code);
        for (const orvik_font_map *map : {&inMemory, &streamed}) {
            // Starts at 0 so that a failed lookup is seen to write ORVIK_FONT_NO_CODE itself.
            uint32_t mapped = 0;
            const orvik_font_status status = orvik_font_map_find(map, character, &mapped);
            if (expected) {
                QCOMPARE(status, ORVIK_FONT_OK);
                QCOMPARE(int(mapped), code);
            } else {
                QCOMPARE(status, ORVIK_FONT_ERROR_NO_CODE);
                QCOMPARE(mapped, uint32_t(ORVIK_FONT_NO_CODE));
            }
        }
        found += expected ? 1 : 0;
    }
    // With every BMP lookup already checked, an equal count shows that the map holds no surplus or
    // repeated entries.
    QCOMPARE(int(inMemory.count), found);

    QTextCodec *codec = QTextCodec::codecForName(codecNameFor(font.header().encodingId));
    QVERIFY(codec);
    for (int code = 0; code < font.entryCount(); ++code) {
        if (!draws(font, code))
            continue;
        // Splits a code into the bytes the codec reads: 0xD6D0 gives 0xD6 then 0xD0, while 0x41
        // stays one byte. A code of 256 or more whose low byte is zero is passed as its first byte
        // alone.
        const int first = code < 256 ? code : code >> 8, second = code & 0xFF;
        QByteArray encoded(1, char(first));
        if (code >= 256 && second != 0)
            encoded.append(char(second));
        const QVector<uint> decoded = codec->toUnicode(encoded).toUcs4();
        QVERIFY2(decoded.size() == 1, qPrintable(QString::number(code, 16)));
        uint32_t mapped = 0;
        QCOMPARE(orvik_font_map_find(&inMemory, decoded.first(), &mapped), ORVIK_FONT_OK);
        // Two codes may decode to one character, and the map can hold only one of them. A
        // different code is accepted only if the codec, encoding the character again, does not
        // return to these bytes.
        QVERIFY2(int(mapped) == code ||
                     codec->fromUnicode(QString::fromUcs4(&decoded.first(), 1)) != encoded,
                 qPrintable(QString::number(code, 16)));
    }
}

// The two fonts differ in a single character, which must be enough for the map of one to be
// refused by the other.
void TestLvglBase::refusesAnotherFilesMap() {
    const QByteArray file = generateFont(recipe(QStringLiteral("GBK"), QStringLiteral("ab")));
    const QByteArray other = generateFont(recipe(QStringLiteral("GBK"), QStringLiteral("ac")));
    const QByteArray bytes = unicodeMapBytes(FontReader(file));
    orvik_font font, otherFont;
    orvik_font_map map;
    QCOMPARE(orvik_font_open_memory(&font, file.constData(), size_t(file.size())), ORVIK_FONT_OK);
    QCOMPARE(orvik_font_open_memory(&otherFont, other.constData(), size_t(other.size())),
             ORVIK_FONT_OK);
    QCOMPARE(orvik_font_map_open_memory(&map, bytes.constData(), size_t(bytes.size())),
             ORVIK_FONT_OK);
    QCOMPARE(orvik_font_map_fits(&map, &font), ORVIK_FONT_OK);
    QCOMPARE(orvik_font_map_fits(&map, &otherFont), ORVIK_FONT_ERROR_CHECKSUM);
    QCOMPARE(orvik_font_map_open_memory(&map, bytes.constData(), size_t(bytes.size()) - 1),
             ORVIK_FONT_ERROR_LENGTH);
    QCOMPARE(orvik_font_map_open_memory(&map, bytes.constData(), 15), ORVIK_FONT_ERROR_TOO_SHORT);
    QByteArray damaged = bytes;
    damaged[6] = 2; // a version this reader does not know
    QCOMPARE(orvik_font_map_open_memory(&map, damaged.constData(), size_t(damaged.size())),
             ORVIK_FONT_ERROR_MAGIC);
    uint32_t code = 0;
    // The same map object was opened successfully above and held 'a', so a failed open has to
    // clear what an earlier one left.
    QCOMPARE(orvik_font_map_find(&map, 'a', &code), ORVIK_FONT_ERROR_NO_CODE); // refused: empty
}

namespace {

// A map read through the callback, whose every request must lie inside it.
struct BoundedMap {
    QByteArray bytes;
    // Stays set once raised, so one bad request is still seen after later good ones.
    bool outside = false;
};

int readBounded(void *context, uint32_t offset, void *buffer, size_t length) {
    auto *map = static_cast<BoundedMap *>(context);
    // An empty request counts as a violation too, even at an offset inside the map.
    if (length == 0 || qint64(offset) + qint64(length) > map->bytes.size()) {
        map->outside = true;
        return -1;
    }
    std::memcpy(buffer, map->bytes.constData() + offset, length);
    return 0;
}

} // namespace

// Maps with bytes changed, cut or lengthened: each is refused when it opens or answers
// lookups without a read outside its bytes, through the callback and from memory alike.
void TestLvglBase::damagedMapsAreNeverReadOutside() {
    const QByteArray file =
        generateFont(recipe(QStringLiteral("GBK"), QStringLiteral("ab\u4E2D\u6587")));
    const QByteArray good = unicodeMapBytes(FontReader(file));
    // The fixed seed repeats the same damage on each run, so the round number printed on failure
    // is enough to find the case again.
    std::mt19937 random(33);
    for (int round = 0; round < 2000; ++round) {
        BoundedMap map{good};
        switch (round % 3) {
        case 0:
            // Changes one to four bytes. A position may repeat or receive the value it already
            // had, so some of these maps can still open.
            for (int flips = 1 + int(random() % 4); flips > 0; --flips)
                map.bytes[int(random() % uint(map.bytes.size()))] = char(random() & 0xFF);
            break;
        case 1:
            // The new length runs from 0 to one less than the old, so at least one byte is lost
            // and the empty map is possible.
            map.bytes.truncate(int(random() % uint(map.bytes.size())));
            break;
        default:
            map.bytes.append(QByteArray(int(1 + random() % 9), char(random() & 0xFF)));
            // Changing the count along with the length gives the two a chance to agree again,
            // which a longer map alone would not.
            map.bytes[8 + int(random() % 4)] = char(random() & 0xFF); // the count
            break;
        }
        orvik_font_map streamed, inMemory;
        const orvik_font_status opened =
            orvik_font_map_open(&streamed, readBounded, &map, uint32_t(map.bytes.size()));
        QCOMPARE(
            orvik_font_map_open_memory(&inMemory, map.bytes.constData(), size_t(map.bytes.size())),
            opened);
        // Four characters from the font's text, both ends of the BMP, and 0x10000, which would be
        // mistaken for 0 if cut to 16 bits.
        for (const uint character : {0u, 0x61u, 0x62u, 0x4E2Du, 0x6587u, 0xFFFFu, 0x10000u}) {
            uint32_t fromStream = 0, fromMemory = 0;
            QCOMPARE(orvik_font_map_find(&streamed, character, &fromStream),
                     orvik_font_map_find(&inMemory, character, &fromMemory));
            // A damaged map that opens may give a wrong code; what matters is that both routes
            // give the same one.
            QCOMPARE(fromStream, fromMemory);
            if (opened != ORVIK_FONT_OK)
                QCOMPARE(fromStream, uint32_t(ORVIK_FONT_NO_CODE));
        }
        QVERIFY2(!map.outside, qPrintable(QString::number(round)));
    }
}

void TestLvglBase::widensLevelsInPlace_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("stride");
    // Every stride is at least the width, which the test needs because a widened row takes one
    // byte per pixel.
    for (const int bits : {4, 2, 1}) {
        QTest::addRow("1 x 1, %d bits", bits) << 1 << 1 << bits << 1;
        QTest::addRow("odd width, stride the width, %d bits", bits) << 13 << 15 << bits << 13;
        QTest::addRow("even width, padded stride, %d bits", bits) << 16 << 16 << bits << 20;
        QTest::addRow("odd width, padded stride, %d bits", bits) << 11 << 3 << bits << 16;
        QTest::addRow("widest cell, %d bits", bits) << 255 << 2 << bits << 256;
    }
}

// Each pixel becomes the opacity LVGL gives its value (4 bits: value x 17; 2 bits: 0, 85, 170,
// 255; 1 bit: 0, 255), every row at its stride, whatever the packed bytes were.
void TestLvglBase::widensLevelsInPlace() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    QFETCH(int, stride);
    std::mt19937 random(uint(width * 1000 + stride * 10 + bits));
    // Rounds up to whole bytes: 13 pixels take 7 bytes at 4 bits, 4 at 2 bits and 2 at 1 bit.
    // Packed rows follow each other at this distance, not at the stride.
    const int rowBytes = (width * bits + 7) / 8;
    QByteArray packed(rowBytes * height, '\0');
    for (char &byte : packed)
        byte = char(random() & 0xFF);
    // The packed rows sit at the front of the buffer that receives the widened ones, so input and
    // output overlap. The separate packed copy survives to compute the expected values from.
    QByteArray buffer(stride * height, '\x5A');
    std::memcpy(buffer.data(), packed.constData(), size_t(packed.size()));
    orvik_font_widen_levels(reinterpret_cast<unsigned char *>(buffer.data()), unsigned(width),
                            unsigned(height), unsigned(bits), size_t(stride));
    const int mask = (1 << bits) - 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int byte = uchar(packed.at(y * rowBytes + x * bits / 8));
            // The leftmost pixel is in the highest bits. At 4 bits, x = 3 starts at bit 12: byte
            // 1, shift 8 - 4 - 4 = 0, the low half. At 2 bits, x = 5 starts at bit 10: byte 1,
            // shift 4.
            const int value = (byte >> (8 - bits - x * bits % 8)) & mask;
            // 255 divides evenly by 15, 3 and 1, so the highest value at each depth becomes
            // exactly 255.
            QCOMPARE(int(uchar(buffer.at(y * stride + x))), value * (255 / mask));
        }
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(TestLvglBase)
#include "tst_lvglbase.moc"
