/*
 * Holds the display-side C reader to the answers of the C++ core: index entries, pixels, decoded
 * text, drawn text and refusals must agree for the same font bytes. initTestCase builds the fonts
 * once into m_files, and the later tests fetch them there by name, so it has to run first and its
 * names must match those in the data functions. A font is opened from memory, or through a
 * callback whose context is a byte array or a RecordedFile that logs the reads and can make some
 * fail. Drawing goes through pixel or row callbacks into a Pixels image, which is then compared
 * with the core's levels. The text tests also run the example program and the command line on font
 * files written to m_dir.
 */
#include "rawprocess.h"

#include "fontfile/generatedfonts.h"
#include "fontfile/roundtrip.h"
#include "format/damagedfiles.h"
#include "format/fontsketches.h"

#include "device/orvik_font.h"
#include "fileio/filewriter.h"
#include "format/fontreader.h"
#include "format/textcomposer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// In the expected lists this stands both for "no code in this file" and for "no character at all".
// The two can differ: the UTF-8 bytes of U+1F600 give this as the code but 0x1F600 as the
// character.
constexpr uint32_t kNoCode = ORVIK_FONT_NO_CODE;

// Tests count on this cell size. At 4 bits a pixel a row of 11 pixels is 44 bits, stored in 6
// bytes, so a bitmap takes 6 * 12 = 72 bytes; readsAGlyphInOneCall checks that number.
FontRecipe recipe(const QString &encoding, const QString &customText = QString()) {
    FontRecipe result;
    result.encoding = encoding;
    result.customText = customText;
    result.width = 11; // odd: every row ends in a filler nibble
    result.height = 12;
    result.pointSize = 9;
    return result;
}

// A custom text with one-byte and two-byte characters, kana and half-width katakana, the
// euro sign (one byte in GBK), a line feed, a space, a character no double-byte encoding has
// and one outside the BMP.
QString customText() {
    // Later tests look characters of this text up by code, such as 0xD6D0 in the GBK set and
    // 0x82A0 in the SJIS set, and z at 0x7A00. Taking a character out breaks them.
    return QStringLiteral("Ab z\n\u4E2D\u6587\u3042\uFF71\u20AC\uFF5E\u0E01\U0001F600");
}

// The reader's callback: context is the QByteArray that holds the file, 0 means all length bytes
// were delivered, and anything else is a read error.
int readFromBytes(void *context, uint32_t offset, void *buffer, size_t length) {
    const QByteArray &bytes = *static_cast<const QByteArray *>(context);
    // The sum is taken in 64 bits. In 32 bits an offset of 0xFFFFFFFF and a length of 2 would wrap
    // to 1 and pass as inside the file.
    if (qint64(offset) + qint64(length) > bytes.size())
        return -1;
    std::memcpy(buffer, bytes.constData() + offset, length);
    return 0;
}

// A file read through the callback that records every read, and fails those that touch the
// bytes from failFrom to failTo (exclusive).
struct RecordedFile {
    QByteArray bytes;
    // With both left at -1 no read fails on purpose, since no offset is below -1.
    qint64 failFrom = -1, failTo = -1;
    QList<QPair<uint32_t, size_t>> reads;
};

int readRecorded(void *context, uint32_t offset, void *buffer, size_t length) {
    auto *file = static_cast<RecordedFile *>(context);
    // Logged before the failure is decided, so a read that fails is counted too.
    file->reads.append({offset, length});
    // Two half-open ranges overlap when each starts before the other ends. With failFrom 100 and
    // failTo 101, a read of 3 bytes at 98 reaches byte 100 and fails, while a read of 2 bytes at
    // 98 ends before it and passes.
    if (qint64(offset) < file->failTo && qint64(offset + length) > file->failFrom)
        return -1;
    return readFromBytes(&file->bytes, offset, buffer, length);
}

// The same file with every glyph's advance set to `advance` (and its checksum mended), so
// that glyphs overlap.
QByteArray withAdvances(QByteArray bytes, int advance) {
    // Works on a dense index only: the entry of a code is found by multiplying, and its first byte
    // is the advance. Entries that are not glyphs keep theirs, and advance has to fit in one byte.
    const FontReader core(bytes);
    for (int code = 0; code < core.entryCount(); ++code)
        if (core.entry(code).kind == GlyphEntry)
            bytes[ORVIK_FONT_INDEX_START + ORVIK_FONT_ENTRY_SIZE * code] = char(advance);
    // Computed after the last advance is changed, because the checksum covers the index too; the
    // other way round, verify would refuse the file. It is stored as two bytes at their own
    // offsets, low and high.
    const quint16 crc = modbusCrc(bytes, ORVIK_FONT_CHECKSUM_START);
    bytes[ORVIK_FONT_CHECKSUM_LOW_OFFSET] = char(crc & 0xFF);
    bytes[ORVIK_FONT_CHECKSUM_HIGH_OFFSET] = char(crc >> 8);
    return bytes;
}

// The first refusal of open, verify and (for code >= 0) the lookup of code.
orvik_font_status firstRefusal(orvik_font &font, orvik_font_status opened, int code) {
    // Callers open the font inside the argument list. As font is a reference, the record is filled
    // by the time this body runs, in whatever order the arguments are evaluated. After a failed
    // open the record is not used further.
    if (opened != ORVIK_FONT_OK)
        return opened;
    const orvik_font_status verified = orvik_font_verify(&font);
    if (verified != ORVIK_FONT_OK || code < 0)
        return verified;
    orvik_font_entry entry;
    return orvik_font_entry_of(&font, uint32_t(code), &entry);
}

// The context of the drawing callbacks. The image must be Format_Grayscale8: one byte a pixel,
// which holds the reader's level (0-15) as it is and not a grey up to 255.
struct Pixels {
    QImage image;
};

// Overwrites without clipping, so the image must be at least as large as the glyph cell. A pixel
// the reader skips keeps its old value, which is how a prefilled image shows the gap.
void storePixel(void *context, unsigned x, unsigned y, unsigned level) {
    static_cast<Pixels *>(context)->image.scanLine(int(y))[x] = uchar(level);
}

// Text pixels land on what is drawn: the higher level wins; beyond the image is clipped.
void blendPixel(void *context, unsigned x, unsigned y, unsigned level) {
    QImage &image = static_cast<Pixels *>(context)->image;
    if (int(x) < image.width() && int(y) < image.height())
        image.scanLine(int(y))[x] = std::max(image.scanLine(int(y))[x], uchar(level));
}

// Goes through blendPixel so that clipping and the higher level winning are the same for both
// kinds of target; drawsTextAsRender expects equal images from them.
void blendRow(void *context, unsigned x, unsigned y, const uint8_t *levels, unsigned count) {
    for (unsigned i = 0; i < count; ++i)
        blendPixel(context, x + i, y, levels[i]);
}

// Drawn by orvik_font_draw_text into an image of the size render gives the text.
QImage drawnText(const orvik_font &font, const QByteArray &text, const QSize &size,
                 orvik_font_target target) {
    Pixels pixels{QImage(size, QImage::Format_Grayscale8)};
    // A new QImage holds undefined bytes, and blending keeps the higher value, so without this
    // fill leftovers would show as ink.
    pixels.image.fill(0);
    // The target came by value: the caller's copy keeps its own context and never points at this
    // local image.
    target.context = &pixels;
    if (orvik_font_draw_text(&font, reinterpret_cast<const unsigned char *>(text.constData()),
                             size_t(text.size()), 0, 0, &target) != ORVIK_FONT_OK)
        return QImage();
    return pixels.image;
}

// Takes only the exact form the example program writes, without comments or other white space, and
// gives a null image for anything else, including a file whose length does not fit its stated
// size.
QImage pgmImage(const QByteArray &file) {
    // "P5\n<width> <height>\n255\n" and the bytes.
    const QList<QByteArray> lines = file.left(64).split('\n');
    if (lines.size() < 4 || lines.at(0) != "P5" || lines.at(2) != "255")
        return QImage();
    const QList<QByteArray> size = lines.at(1).split(' ');
    const int width = size.value(0).toInt(), height = size.value(1).toInt();
    // The 3 is for the three line feeds. For a 40 by 24 picture the lines have 2, 5 and 3
    // characters, so pixels start at 13 and the file must be 13 + 960 = 973 bytes long.
    const int start = lines.at(0).size() + lines.at(1).size() + lines.at(2).size() + 3;
    if (file.size() != start + width * height)
        return QImage();
    QImage image(width, height, QImage::Format_Grayscale8);
    // Copied row by row because QImage pads its scan lines to a multiple of 4 bytes, while rows in
    // the file follow each other directly.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), file.constData() + start + y * width, size_t(width));
    return image;
}

QByteArray text2pgm() {
    return QByteArray(ORVIK_BUILD_DIR "/orvik-font-text2pgm");
}

// The command line's render of text (given to it as a UTF-8 text file) from the font file,
// as a Format_Grayscale8 image; a null image when it fails.
QImage renderedByTheCommandLine(const QString &fontPath, const QString &text,
                                const QTemporaryDir &dir) {
    const QString textPath = dir.filePath(QStringLiteral("text.txt"));
    const QString pngPath = dir.filePath(QStringLiteral("out.png"));
    // The same path is used for each call. A picture left from the row before would otherwise pass
    // for the output of a run that wrote none.
    QFile::remove(pngPath);
    if (!writeFileBytes(textPath, text.toUtf8()))
        return QImage();
    QProcess process;
    process.start(QStringLiteral(ORVIK_BUILD_DIR "/orvik-font-cli"),
                  {QStringLiteral("render"), fontPath, QStringLiteral("--text-file"), textPath,
                   QStringLiteral("-o"), pngPath});
    // Gives up after a minute. waitForFinished also returns false when the program could not be
    // started, so a missing build ends here as a null image.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QImage();
    return QImage(pngPath, "PNG").convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

// Qt Test finds the tests through the private slots: it calls initTestCase before the others, and
// a slot whose name ends in _data just before the test of the same name, to fill that test's rows.
// A test declared elsewhere in the class would not be run.
class TestDeviceReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsWhatTheCoreReads_data();
    void readsWhatTheCoreReads();
    void readsThroughTheCallbackAsFromMemory();
    void readsBackWhatTheWriterPutIn_data();
    void readsBackWhatTheWriterPutIn();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();
    void decodesTextInTheFilesEncoding_data();
    void decodesTextInTheFilesEncoding();
    void reportsReadErrorsOfText_data();
    void reportsReadErrorsOfText();
    void readsAGlyphInOneCall();
    void readsEachEntryOnceWhileDrawing_data();
    void readsEachEntryOnceWhileDrawing();
    void readsHandMadeSparseAndShallowFiles_data();
    void readsHandMadeSparseAndShallowFiles();
    void readsLiteralShallowBytes();
    void findsASparseEntryByHalves();
    void drawsTextAsRender_data();
    void drawsTextAsRender();
    void text2pgmRefusesAWrongChecksum();

private:
    // Font files by name. Filled by initTestCase and only read afterwards, so the tests do not
    // depend on each other. A name that is not in it gives an empty array, not an error.
    QHash<QString, QByteArray> m_files;
    // Removed with its contents when the test object goes. The text tests use the same file names
    // in it for each row.
    QTemporaryDir m_dir;
};

void TestDeviceReader::initTestCase() {
    REQUIRE_FACES(HostFaces::uming);
    QVERIFY(m_dir.isValid());
    // The plain encoding name stands for the file without a custom text, the name with " custom"
    // for the one made from customText(). readsEachEntryOnceWhileDrawing tells them apart by that
    // ending.
    for (const QString &encoding : encodingNames())
        m_files[encoding] = generateFont(recipe(encoding));
    for (const char *encoding : {"GB2312", "GBK", "SJIS", "UNICODE"})
        m_files[QLatin1String(encoding) + QLatin1String(" custom")] =
            generateFont(recipe(QLatin1String(encoding), customText()));
    // Needs the "GBK custom" file made just above. An advance of 2 with cells 11 pixels wide
    // starts each glyph 2 pixels after the last, so neighbours share up to 9 columns and drawing
    // must blend them.
    m_files[QStringLiteral("GBK overlapping")] =
        withAdvances(m_files.value(QStringLiteral("GBK custom")), 2);
    // The new forms, from the writer and by hand.
    for (const int bits : {1, 2}) {
        FontRecipe shallow = recipe(QStringLiteral("GB2312"), customText());
        shallow.index = FontFormat::IndexForm::Sparse;
        shallow.bitsPerPixel = bits;
        m_files[QStringLiteral("GB2312 custom sparse %1-bit").arg(bits)] = generateFont(shallow);
        shallow = recipe(QStringLiteral("ASCII"));
        shallow.bitsPerPixel = bits;
        m_files[QStringLiteral("ASCII %1-bit").arg(bits)] = generateFont(shallow);
    }
    FontRecipe sparseSjis = recipe(QStringLiteral("SJIS"));
    sparseSjis.index = FontFormat::IndexForm::Sparse;
    m_files[QStringLiteral("SJIS sparse")] = generateFont(sparseSjis);
    for (const int bits : {1, 2, 4})
        m_files[QStringLiteral("sketch sparse %1-bit").arg(bits)] = sketchFont(sparseSketch(bits));
    m_files[QStringLiteral("literal 1-bit")] = literalOneBitFile().bytes;
    m_files[QStringLiteral("literal 2-bit")] = literalTwoBitFile().bytes;
    // The core has to accept each file first. After this a disagreement in a later test points at
    // one of the readers, not at a broken font.
    for (auto file = m_files.cbegin(); file != m_files.cend(); ++file)
        QVERIFY2(FontReader(file.value()).isValid(), qPrintable(file.key()));
}

void TestDeviceReader::readsWhatTheCoreReads_data() {
    QTest::addColumn<QString>("file");
    // QHash gives its keys in no fixed order; sorting keeps the rows in the same order from run to
    // run.
    QStringList names = m_files.keys();
    names.sort();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Every entry and every glyph's pixels, from memory.
void TestDeviceReader::readsWhatTheCoreReads() {
    QFETCH(QString, file);
    // value() returns a temporary, which this reference keeps alive to the end of the test. The
    // font is opened on its bytes, so the two must live equally long.
    const QByteArray &bytes = m_files.value(file);
    const FontReader core(bytes);
    orvik_font font;
    QCOMPARE(orvik_font_open_memory(&font, bytes.constData(), size_t(bytes.size())), ORVIK_FONT_OK);
    QCOMPARE(orvik_font_verify(&font), ORVIK_FONT_OK);
    QCOMPARE(int(font.glyph_count), core.header().glyphCount);
    QCOMPARE(int(font.code_class), core.header().codeClass);
    QCOMPARE(int(font.encoding), core.header().encodingId);
    QCOMPARE(int(font.width), core.header().glyphWidth);
    QCOMPARE(int(font.height), core.header().glyphHeight);
    QCOMPARE(int(font.checksum), int(core.computedChecksum()));
    QCOMPARE(int(font.entry_count), core.entryCount());
    QCOMPARE(int(font.data_start), core.dataStart());
    QCOMPARE(int(font.bits_per_pixel), core.header().bitsPerPixel);
    QCOMPARE(bool(font.sparse), core.isSparse());

    int glyphs = 0;
    // A glyph row comes unpacked, one byte a pixel at any depth, so the buffer needs font.width
    // bytes and not the packed size.
    uint8_t row[256];
    for (int code = 0; code < core.entryCount(); ++code) {
        orvik_font_entry entry;
        QCOMPARE(orvik_font_entry_of(&font, uint32_t(code), &entry), ORVIK_FONT_OK);
        const IndexEntry expected = core.entry(code);
        // Compared by hand instead of with QCOMPARE so that the failure can name the code; in a
        // loop over a whole code space the values alone would not tell where it went wrong.
        if (entry.advance != expected.advance || entry.kind != expected.kind ||
            entry.offset != expected.offset)
            QFAIL(qPrintable(QStringLiteral("entry of code 0x%1").arg(code, 0, 16)));
        if (entry.kind != ORVIK_FONT_KIND_GLYPH)
            continue;
        ++glyphs;
        const QImage levels = core.glyphLevels(code);
        for (unsigned y = 0; y < font.height; ++y) {
            QCOMPARE(orvik_font_glyph_row(&font, &entry, y, row), ORVIK_FONT_OK);
            if (std::memcmp(row, levels.constScanLine(int(y)), font.width) != 0)
                QFAIL(qPrintable(QStringLiteral("row %1 of code 0x%2").arg(y).arg(code, 0, 16)));
        }
    }
    // Comparing the count catches glyphs that were skipped, and the check below rules out a file
    // without glyphs, for which the pixel comparison would have passed without looking at
    // anything.
    QCOMPARE(glyphs, core.kindCounts().value(GlyphEntry));
    QVERIFY(glyphs > 0);
    orvik_font_entry beyond;
    // The entry count is the first code past the end. That is an error, whereas a code in range
    // without a glyph is answered with ORVIK_FONT_OK and a kind that says so.
    QCOMPARE(orvik_font_entry_of(&font, uint32_t(core.entryCount()), &beyond),
             ORVIK_FONT_ERROR_NO_CODE);
}

void TestDeviceReader::readsThroughTheCallbackAsFromMemory() {
    const QByteArray &bytes = m_files.value(QStringLiteral("GBK custom"));
    const FontReader core(bytes);
    orvik_font font;
    // The context parameter is a plain void pointer, so const has to be cast away; readFromBytes
    // casts it back and only reads.
    QCOMPARE(orvik_font_open(&font, readFromBytes, const_cast<QByteArray *>(&bytes),
                             uint32_t(bytes.size())),
             ORVIK_FONT_OK);
    QCOMPARE(orvik_font_verify(&font), ORVIK_FONT_OK);
    int drawn = 0;
    for (int code = 0; code < core.entryCount(); ++code) {
        orvik_font_entry entry;
        QCOMPARE(orvik_font_entry_of(&font, uint32_t(code), &entry), ORVIK_FONT_OK);
        if (entry.kind != ORVIK_FONT_KIND_GLYPH)
            continue;
        Pixels pixels{QImage(font.width, font.height, QImage::Format_Grayscale8)};
        pixels.image.fill(0xFF); // every pixel must be drawn over
        QCOMPARE(orvik_font_draw_glyph(&font, &entry, storePixel, &pixels), ORVIK_FONT_OK);
        QCOMPARE(pixels.image, core.glyphLevels(code));
        ++drawn;
    }
    QCOMPARE(drawn, core.kindCounts().value(GlyphEntry));

    uint8_t row[256];
    orvik_font_entry glyph;
    QCOMPARE(orvik_font_entry_of(&font, 0xD6D0, &glyph), ORVIK_FONT_OK); // 中
    // Rows run from 0 to height - 1, so height itself is the first value to be refused.
    QCOMPARE(orvik_font_glyph_row(&font, &glyph, font.height, row), ORVIK_FONT_ERROR_ARGUMENT);
    // Open is still told the full size and succeeds, as it does not need the last byte. Verify
    // reads through to the end, where the callback fails, and must say "read error" and not "wrong
    // checksum".
    const QByteArray shorter = bytes.left(bytes.size() - 1); // the callback fails at the end
    QCOMPARE(orvik_font_open(&font, readFromBytes, const_cast<QByteArray *>(&shorter),
                             uint32_t(bytes.size())),
             ORVIK_FONT_OK);
    QCOMPARE(orvik_font_verify(&font), ORVIK_FONT_ERROR_READ);
}

void TestDeviceReader::readsBackWhatTheWriterPutIn_data() {
    addRoundTripRows();
}

// The same round trip as the core reader's, through the display-side reader's own calls.
void TestDeviceReader::readsBackWhatTheWriterPutIn() {
    QFETCH(QString, encoding);
    QFETCH(QString, customText);
    QFETCH(int, glyphStride);
    const WrittenFont written = writeFontWithPlan(roundTripRecipe(encoding, customText));
    const QByteArray &bytes = written.result.bytes;
    orvik_font font;
    QCOMPARE(orvik_font_open_memory(&font, bytes.constData(), size_t(bytes.size())), ORVIK_FONT_OK);
    QCOMPARE(orvik_font_verify(&font), ORVIK_FONT_OK);
    // Puts the C calls behind the view that checkRoundTrip works with. The two functions capture
    // font by reference, so the view may only be used while font and the bytes in written are
    // alive.
    ReaderView view;
    view.codeClass = font.code_class;
    view.encodingId = font.encoding;
    view.width = font.width;
    view.height = font.height;
    view.glyphCount = font.glyph_count;
    view.entryCount = int(font.entry_count);
    view.entry = [&](int code) {
        orvik_font_entry entry{};
        // The function has no status to return, so a refused lookup becomes -1 in all three
        // fields.
        if (orvik_font_entry_of(&font, uint32_t(code), &entry) != ORVIK_FONT_OK)
            return ReadBackEntry{-1, -1, -1};
        return ReadBackEntry{entry.advance, entry.kind, entry.offset};
    };
    view.levels = [&](int code) {
        orvik_font_entry entry{};
        Pixels pixels{QImage(font.width, font.height, QImage::Format_Grayscale8)};
        if (orvik_font_entry_of(&font, uint32_t(code), &entry) != ORVIK_FONT_OK ||
            orvik_font_draw_glyph(&font, &entry, storePixel, &pixels) != ORVIK_FONT_OK)
            return QImage();
        return pixels.image;
    };
    checkRoundTrip(written, view, glyphStride);
}

void TestDeviceReader::refusesDamagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");
    const QByteArray ascii = generateFont(FontRecipe());
    FontRecipe custom;
    custom.encoding = QStringLiteral("GBK");
    custom.customText = QStringLiteral("ab");
    // A damaged file carries the status expected from this reader and the code to look up; a
    // negative code means that open and verify alone must find the damage.
    for (const DamagedFile &file : damagedFiles(ascii, generateFont(custom)))
        QTest::newRow(file.name) << file.bytes << int(file.deviceStatus) << file.code;
}

// From memory and through the callback alike.
void TestDeviceReader::refusesDamagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(int, code);
    orvik_font font;
    const orvik_font_status fromMemory = firstRefusal(
        font, orvik_font_open_memory(&font, bytes.constData(), size_t(bytes.size())), code);
    QCOMPARE(int(fromMemory), status);
    // The same damage must give the same status when the bytes come through the callback. The
    // record is opened anew here, over what the first round left in it.
    const orvik_font_status streamed =
        firstRefusal(font,
                     orvik_font_open(&font, readFromBytes, const_cast<QByteArray *>(&bytes),
                                     uint32_t(bytes.size())),
                     code);
    QCOMPARE(int(streamed), status);
}

// Each row gives the bytes, the codes under which the file keeps the glyphs, and the characters in
// the text's own encoding. They differ where a single byte b is kept at b * 256: in the GBK custom
// set the byte 0x41 has code 0x4100 but is still character 0x41.
void TestDeviceReader::decodesTextInTheFilesEncoding_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<uint>>("codes");
    QTest::addColumn<QList<uint>>("characters");
    const QString gb2312 = QStringLiteral("GB2312"), gbk = QStringLiteral("GBK");
    const QString gbkSet = QStringLiteral("GBK custom");
    const QString sjis = QStringLiteral("SJIS"), sjisSet = QStringLiteral("SJIS custom");
    const QString unicode = QStringLiteral("UNICODE");
    using L = QList<uint>;
    const uint no = kNoCode;
    QTest::newRow("GBK: ASCII at its byte, a pair")
        << gbk << QByteArray("A\n\xD6\xD0") << L{0x41, 0x0A, 0xD6D0} << L{0x41, 0x0A, 0xD6D0};
    QTest::newRow("GBK set: one byte b at b * 256")
        << gbkSet << QByteArray("A\n") << L{0x4100, 0x0A00} << L{0x41, 0x0A};
    QTest::newRow("GBK: a lead byte cut off")
        << gbk << QByteArray("A\xD6") << L{0x41, no} << L{0x41, no};
    // A GB2312 file pairs bytes by the wider GBK ranges: 0x81 0x40 is outside GB2312 but still one
    // character of two bytes, so the text after it stays in step.
    QTest::newRow("GB2312: GBK's trails pair")
        << gb2312 << QByteArray("\xB0\xA1\x81\x40") << L{0xB0A1, 0x8140} << L{0xB0A1, 0x8140};
    // In this file ASCII lies at its byte, yet half-width katakana lies at b * 256, here 0xB1 *
    // 256 = 0xB100. No second byte is taken, so 0x82 0xA0 behind it is read as a pair.
    QTest::newRow("SJIS: half-width katakana stands alone")
        << sjis << QByteArray("\xB1\x82\xA0") << L{0xB100, 0x82A0} << L{0xB1, 0x82A0};
    QTest::newRow("SJIS set: half-width katakana at b * 256")
        << sjisSet << QByteArray("\xB1z") << L{0xB100, 0x7A00} << L{0xB1, 0x7A};
    QTest::newRow("ASCII: every byte")
        << QStringLiteral("ASCII") << QByteArray("\xE9\x41") << L{0xE9, 0x41} << L{0xE9, 0x41};
    QTest::newRow("UTF-8: one to three bytes") << unicode << QByteArray("A\xC3\xA9\xE2\x82\xAC")
                                               << L{0x41, 0xE9, 0x20AC} << L{0x41, 0xE9, 0x20AC};
    // The four bytes are taken together and the character is reported, 0x1F600, but the file's
    // codes end at 0xFFFF, so there is no code for it.
    QTest::newRow("UTF-8: beyond the BMP")
        << unicode << QByteArray("\xF0\x9F\x98\x80") << L{no} << L{0x1F600};
    // An overlong form is refused at its first byte and decoding goes on at the next, so two bytes
    // give two gaps. The surrogate below gives three in the same way.
    QTest::newRow("UTF-8: overlong") << unicode << QByteArray("\xC0\x80") << L{no, no} << L{no, no};
    QTest::newRow("UTF-8: surrogate")
        << unicode << QByteArray("\xED\xA0\x80") << L{no, no, no} << L{no, no, no};
    // A well-formed start that the text cuts off counts once for all its bytes: 0xE4 0xB8 is one
    // gap, not two.
    QTest::newRow("UTF-8: cut at the end") << unicode << QByteArray("\xE4\xB8") << L{no} << L{no};
    QTest::newRow("UTF-8: bad continuation")
        << unicode << QByteArray("\xE4\x41") << L{no, 0x41} << L{no, 0x41};

    // A lead byte pairs only with a trail of its encoding; else decoding resumes behind it.
    QTest::newRow("resync GB2312: line feed after a cut character")
        << gb2312 << QByteArray("AB\xD6\nCD") << L{0x41, 0x42, no, 0x0A, 0x43, 0x44}
        << L{0x41, 0x42, no, 0x0A, 0x43, 0x44};
    // The lead 0x81 is given up alone and 0x7F is decoded again from the start. As a single byte
    // it has code 0x7F * 256 = 0x7F00 here, although letters in the same file lie at their byte.
    QTest::newRow("resync GBK: 0x7F is no trail")
        << gbk << QByteArray("\x81\x7F") << L{no, 0x7F00} << L{no, 0x7F};
    QTest::newRow("resync GBK: below 0x40 is no trail")
        << gbk << QByteArray("\xD6 \xD6\x3F") << L{no, 0x20, no, 0x3F} << L{no, 0x20, no, 0x3F};
    QTest::newRow("resync GBK: the euro sign stands alone before a space")
        << gbk << QByteArray("\x80 \xFF") << L{0x8000, 0x20, 0xFF00} << L{0x80, 0x20, 0xFF};
    QTest::newRow("resync GBK set: the euro sign at 0x8000")
        << gbkSet << QByteArray("\x80z") << L{0x8000, 0x7A00} << L{0x80, 0x7A};
    QTest::newRow("resync SJIS: line feed after a cut character")
        << sjis << QByteArray("A\x81\nB") << L{0x41, no, 0x0A, 0x42} << L{0x41, no, 0x0A, 0x42};
    QTest::newRow("resync SJIS: 0xFD is no trail, and no character")
        << sjis << QByteArray("\x81\xFD\x81\x40") << L{no, no, 0x8140} << L{no, no, 0x8140};
    QTest::newRow("resync SJIS: 0x80 and 0xA0 are no character")
        << sjis << QByteArray("\x80\xA0x") << L{no, no, 0x78} << L{no, no, 0x78};
    // 0xB1 alone would be katakana, but it is also in the range of Shift JIS trail bytes. Behind
    // the lead 0x81 the pair comes first, so the two bytes are one character, 0x81B1.
    QTest::newRow("resync SJIS: katakana after a lead is no trail")
        << sjis << QByteArray("\x81\xB1") << L{0x81B1} << L{0x81B1};
}

void TestDeviceReader::decodesTextInTheFilesEncoding() {
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QList<uint>, codes);
    QFETCH(QList<uint>, characters);
    const QByteArray &bytes = m_files.value(file);
    orvik_font font;
    QCOMPARE(orvik_font_open_memory(&font, bytes.constData(), size_t(bytes.size())), ORVIK_FONT_OK);
    const auto *data = reinterpret_cast<const unsigned char *>(text.constData());
    QList<uint> gotCodes, gotCharacters;
    size_t position = 0;
    // Ends only because next_code moves position forward on each call, by one byte even for bytes
    // that are no character.
    while (position < size_t(text.size())) {
        uint32_t code = 0, character = 0;
        QCOMPARE(
            orvik_font_next_code(&font, data, size_t(text.size()), &position, &code, &character),
            ORVIK_FONT_OK);
        gotCodes << code;
        gotCharacters << character;
    }
    // The last character must end exactly at the end of the text; a position beyond it would mean
    // that a cut character was read past the buffer.
    QCOMPARE(position, size_t(text.size()));
    QCOMPARE(gotCodes, codes);
    QCOMPARE(gotCharacters, characters);
    uint32_t code = 0;
    // At the end of the text there is nothing to decode: the call is refused, and code is set to
    // "no code" instead of keeping the 0 put in above. The character pointer may be null.
    QCOMPARE(orvik_font_next_code(&font, data, size_t(text.size()), &position, &code, nullptr),
             ORVIK_FONT_ERROR_ARGUMENT);
    QCOMPARE(code, kNoCode);
}

void TestDeviceReader::reportsReadErrorsOfText_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("failingCode"); // the read of its entry fails, or of its glyph
    QTest::addColumn<bool>("glyph");
    QTest::addColumn<bool>("decodingFails");
    // A single byte is decoded by looking at the entry of that byte, so an unreadable entry 0x41
    // already stops the decoding of A. The x before it has another entry and passes.
    QTest::newRow("GBK: the entry of a letter while decoding")
        << QStringLiteral("GBK") << QByteArray("xA") << 0x41 << false << true;
    // Decoding A reads the entry at 0x41, which is fine, and answers 0x4100 without reading there.
    // The error at 0x4100 comes up only when the width of A is wanted.
    QTest::newRow("GBK set: the entry of b * 256")
        << QStringLiteral("GBK custom") << QByteArray("b A") << 0x4100 << false << false;
    // Measuring takes advances from the index and needs no pixels, so it succeeds; only drawing
    // meets the unreadable bitmap.
    QTest::newRow("UTF-8: the glyph of a character")
        << QStringLiteral("UNICODE") << QByteArray("ab\xE4\xB8\xAD") << 0x4E2D << true << false;
}

// A read error while decoding, measuring or drawing text is reported, never drawn as a gap.
void TestDeviceReader::reportsReadErrorsOfText() {
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(int, failingCode);
    QFETCH(bool, glyph);
    QFETCH(bool, decodingFails);
    RecordedFile recorded;
    recorded.bytes = m_files.value(file);
    const FontReader core(recorded.bytes);
    // One failing byte is enough, since a read that touches it fails as a whole. It is the first
    // byte of the glyph's bitmap or of the index entry; the entry's place is computed as for a
    // dense index.
    const qint64 from = glyph ? core.entry(failingCode).offset
                              : ORVIK_FONT_INDEX_START + ORVIK_FONT_ENTRY_SIZE * failingCode;
    recorded.failFrom = from;
    recorded.failTo = from + 1;
    orvik_font font;
    QCOMPARE(orvik_font_open(&font, readRecorded, &recorded, uint32_t(recorded.bytes.size())),
             ORVIK_FONT_OK);
    const auto *data = reinterpret_cast<const unsigned char *>(text.constData());
    const size_t length = size_t(text.size());

    orvik_font_status decoded = ORVIK_FONT_OK;
    for (size_t position = 0; position < length && decoded == ORVIK_FONT_OK;) {
        uint32_t code = 0;
        decoded = orvik_font_next_code(&font, data, length, &position, &code, nullptr);
        // After an error the caller must not be left with a code that looks usable.
        if (decoded != ORVIK_FONT_OK)
            QCOMPARE(code, kNoCode);
    }
    QCOMPARE(decoded, decodingFails ? ORVIK_FONT_ERROR_READ : ORVIK_FONT_OK);

    orvik_font_text_size size;
    QCOMPARE(orvik_font_text_width(&font, data, length, &size),
             glyph ? ORVIK_FONT_OK : ORVIK_FONT_ERROR_READ);
    // The zeroed target has no row callback and no glyph buffer, so the reader fetches the glyph
    // data in its own portions; the error must come through that way as well.
    orvik_font_target target{};
    target.pixel = blendPixel;
    Pixels pixels{QImage(64, 64, QImage::Format_Grayscale8)};
    target.context = &pixels;
    QCOMPARE(orvik_font_draw_text(&font, data, length, 0, 0, &target), ORVIK_FONT_ERROR_READ);
}

// One callback call per glyph into a caller's buffer, and the same bitmap as in memory.
void TestDeviceReader::readsHandMadeSparseAndShallowFiles_data() {
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("callback");
    for (const int bits : {1, 2, 4})
        for (const bool callback : {false, true})
            QTest::addRow("%d-bit, %s", bits, callback ? "callback" : "memory") << bits << callback;
}

// The sketch's own levels (0-15 at every depth) through glyph rows and pixel callbacks, and an
// empty entry for a code the sparse index leaves out.
void TestDeviceReader::readsHandMadeSparseAndShallowFiles() {
    QFETCH(int, bits);
    QFETCH(bool, callback);
    const FontSketch sketch = sparseSketch(bits);
    const QByteArray bytes = sketchFont(sketch);
    orvik_font font;
    const orvik_font_status opened =
        callback ? orvik_font_open(&font, readFromBytes, const_cast<QByteArray *>(&bytes),
                                   uint32_t(bytes.size()))
                 : orvik_font_open_memory(&font, bytes.constData(), size_t(bytes.size()));
    QCOMPARE(opened, ORVIK_FONT_OK);
    QCOMPARE(orvik_font_verify(&font), ORVIK_FONT_OK);
    QCOMPARE(int(font.sparse), 1);
    QCOMPARE(int(font.sparse_entries), 5);
    QCOMPARE(int(font.code_class), ORVIK_FONT_CLASS_UNICODE);
    QCOMPARE(int(font.bits_per_pixel), bits);
    // Five entries of 7 bytes are 35 bytes; counted from 256 and with one byte more behind them,
    // the glyph data starts at 292.
    QCOMPARE(font.data_start, uint32_t(256 + 7 * 5 + 1));
    for (const SketchEntry &stored : sketch.entries) {
        orvik_font_entry entry;
        QCOMPARE(orvik_font_entry_of(&font, uint32_t(stored.code), &entry), ORVIK_FONT_OK);
        QCOMPARE(int(entry.kind), ORVIK_FONT_KIND_GLYPH);
        QCOMPARE(int(entry.advance), sketchAdvance(stored.character, sketch.width));
        Pixels pixels{QImage(sketch.width, sketch.height, QImage::Format_Grayscale8)};
        QCOMPARE(orvik_font_draw_glyph(&font, &entry, storePixel, &pixels), ORVIK_FONT_OK);
        // One byte a pixel is written here, so the sketch may be at most 16 pixels wide.
        uint8_t row[16];
        for (int y = 0; y < sketch.height; ++y) {
            QCOMPARE(orvik_font_glyph_row(&font, &entry, unsigned(y), row), ORVIK_FONT_OK);
            for (int x = 0; x < sketch.width; ++x) {
                // A depth below 4 bits cannot hold all 16 levels. The expected value is the level
                // that is left at this depth, and both ways of reading must give it.
                const int expected = sketchShownLevel(stored.character, x, y, bits);
                QCOMPARE(int(row[x]), expected);
                QCOMPARE(int(pixels.image.constScanLine(y)[x]), expected);
            }
        }
    }
    // Codes at both ends of the range and between stored ones, so that the search runs out in
    // different places. An absent code is no error: the status is OK and the kind is NONE. Only
    // 0x10000, outside the code space, is refused below.
    for (const uint32_t absent : {0u, 9u, 11u, 0x4E2Cu, 0x4E2Eu, 0xFFFFu}) {
        orvik_font_entry entry;
        QCOMPARE(orvik_font_entry_of(&font, absent, &entry), ORVIK_FONT_OK);
        QCOMPARE(int(entry.kind), ORVIK_FONT_KIND_NONE);
    }
    orvik_font_entry beyond;
    QCOMPARE(orvik_font_entry_of(&font, 0x10000, &beyond), ORVIK_FONT_ERROR_NO_CODE);
}

// Bytes written out by hand, levels spelled out: at 1 bit a set bit is level 15, at 2 bits a
// value v is level 5 * v.
void TestDeviceReader::readsLiteralShallowBytes() {
    for (const LiteralFile &file : {literalOneBitFile(), literalTwoBitFile()}) {
        orvik_font font;
        QCOMPARE(orvik_font_open_memory(&font, file.bytes.constData(), size_t(file.bytes.size())),
                 ORVIK_FONT_OK);
        QCOMPARE(orvik_font_verify(&font), ORVIK_FONT_OK);
        orvik_font_entry entry;
        QCOMPARE(orvik_font_entry_of(&font, uint32_t(file.code), &entry), ORVIK_FONT_OK);
        unsigned char bitmap[6];
        // The glyph has 10 pixels in each of 2 rows, and rows begin on a whole byte. At 1 bit that
        // is 2 bytes a row and 4 in all, at 2 bits 20 bits or 3 bytes a row and 6 in all.
        const size_t stored = font.bits_per_pixel == 1 ? 4 : 6;
        // A buffer one byte short is refused, not filled in part.
        QCOMPARE(orvik_font_read_glyph(&font, &entry, bitmap, stored - 1),
                 ORVIK_FONT_ERROR_ARGUMENT);
        QCOMPARE(orvik_font_read_glyph(&font, &entry, bitmap, stored), ORVIK_FONT_OK);
        // The glyph is the last thing in these files, so its bitmap must equal the file's final
        // bytes, unchanged.
        QCOMPARE(QByteArray(reinterpret_cast<char *>(bitmap), int(stored)),
                 file.bytes.right(int(stored)));
        for (unsigned y = 0; y < 2; ++y) {
            uint8_t row[10];
            QCOMPARE(orvik_font_glyph_row(&font, &entry, y, row), ORVIK_FONT_OK);
            QList<int> levels, fromBitmap;
            for (unsigned x = 0; x < 10; ++x) {
                levels << row[x];
                // Picks a level out of the packed bitmap by width, depth and position. It has to
                // agree with glyph_row, which unpacks the same row through the font.
                fromBitmap << int(orvik_font_depth_level(bitmap, 10, font.bits_per_pixel, x, y));
            }
            QCOMPARE(levels, file.rows.at(int(y)));
            QCOMPARE(fromBitmap, file.rows.at(int(y)));
        }
    }
}

// One read of one 7-byte entry a step, at most 17 for a full code space.
void TestDeviceReader::findsASparseEntryByHalves() {
    RecordedFile recorded;
    recorded.bytes = m_files.value(QStringLiteral("SJIS sparse"));
    orvik_font font;
    QCOMPARE(orvik_font_open(&font, readRecorded, &recorded, uint32_t(recorded.bytes.size())),
             ORVIK_FONT_OK);
    QVERIFY(font.sparse_entries > 7000);
    // Finds the smallest number of steps with 2^steps above the entry count, the most that halving
    // can need. For 8000 entries it is 13, as 4096 is not above 8000 and 8192 is; for all 65536
    // codes it is 17.
    int steps = 0;
    while ((1u << steps) <= font.sparse_entries)
        ++steps;
    // Low, middle and high codes, so that the search runs towards both ends. The status is OK
    // whether or not the font has the code, and the limit on reads holds for both.
    for (const uint32_t code : {0x0Au, 0x8140u, 0x82A0u, 0x8141u + 1u, 0xFC4Bu, 0xFFFFu}) {
        recorded.reads.clear();
        orvik_font_entry entry;
        QCOMPARE(orvik_font_entry_of(&font, code, &entry), ORVIK_FONT_OK);
        QVERIFY(recorded.reads.size() <= steps);
        for (const auto &read : recorded.reads)
            QCOMPARE(read.second, size_t(ORVIK_FONT_SPARSE_ENTRY_SIZE));
    }
}

// The lookup comes first and the log is cleared after it, so that the count below is of glyph
// reads alone.
void TestDeviceReader::readsAGlyphInOneCall() {
    RecordedFile recorded;
    recorded.bytes = m_files.value(QStringLiteral("SJIS custom"));
    orvik_font font, inMemory;
    QCOMPARE(orvik_font_open(&font, readRecorded, &recorded, uint32_t(recorded.bytes.size())),
             ORVIK_FONT_OK);
    QCOMPARE(orvik_font_open_memory(&inMemory, recorded.bytes.constData(),
                                    size_t(recorded.bytes.size())),
             ORVIK_FONT_OK);
    orvik_font_entry entry;
    QCOMPARE(orvik_font_entry_of(&font, 0x82A0, &entry), ORVIK_FONT_OK); // あ
    const size_t bytes = ORVIK_FONT_BITMAP_BYTES(font.width, font.height);
    QCOMPARE(bytes, size_t(6 * 12)); // 11 pixels a row: 6 bytes
    // One byte longer than the bitmap and filled with a known value, so that a write past the end
    // would show.
    QByteArray bitmap(int(bytes) + 1, '\x55'), fromMemory(int(bytes), '\0');
    recorded.reads.clear();
    QCOMPARE(orvik_font_read_glyph(&font, &entry, bitmap.data(), bytes - 1),
             ORVIK_FONT_ERROR_ARGUMENT);
    // The size is checked before the callback is used: a buffer that is too small costs no
    // transfer.
    QVERIFY(recorded.reads.isEmpty());
    QCOMPARE(orvik_font_read_glyph(&font, &entry, bitmap.data(), size_t(bitmap.size())),
             ORVIK_FONT_OK);
    QCOMPARE(recorded.reads.size(), 1);
    QCOMPARE(bitmap.at(int(bytes)), '\x55'); // the filler byte is not read
    // The entry was looked up in the other font record. It may be used here because it holds an
    // offset in the file, and both records were opened on the same bytes.
    QCOMPARE(orvik_font_read_glyph(&inMemory, &entry, fromMemory.data(), bytes), ORVIK_FONT_OK);
    QCOMPARE(bitmap.left(int(bytes)), fromMemory);
    const QImage levels = FontReader(recorded.bytes).glyphLevels(0x82A0);
    const auto *packed = reinterpret_cast<const unsigned char *>(bitmap.constData());
    for (unsigned y = 0; y < font.height; ++y)
        for (unsigned x = 0; x < font.width; ++x)
            QCOMPARE(int(orvik_font_level(packed, font.width, x, y)),
                     int(levels.constScanLine(int(y))[x]));

    // Drawing text with a glyph buffer: every read of glyph data is one whole bitmap.
    const QByteArray text("\x82\xA0\x82\xA0z\n\x82\xA0");
    std::vector<unsigned char> glyph(bytes);
    orvik_font_target target{};
    target.row = blendRow;
    target.glyph = glyph.data();
    target.glyph_size = glyph.size();
    recorded.reads.clear();
    QVERIFY(!drawnText(font, text, QSize(64, 24), target).isNull());
    int glyphReads = 0;
    for (const auto &read : recorded.reads) {
        // Reads that begin before the glyph data belong to the index and are not counted.
        if (read.first < font.data_start)
            continue;
        QCOMPARE(read.second, bytes);
        ++glyphReads;
    }
    // Two characters, z and one more after the line feed make four glyphs. The repeated character
    // is read again each time, and the line feed reads no bitmap.
    QCOMPARE(glyphReads, 4);
}

void TestDeviceReader::readsEachEntryOnceWhileDrawing_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("GB2312 code space") << QStringLiteral("GB2312");
    QTest::newRow("GB2312 custom set") << QStringLiteral("GB2312 custom");
    QTest::newRow("SJIS code space") << QStringLiteral("SJIS");
}

// A character of one byte in a double-byte file (whose code depends on the entry of its byte)
// and a pair: the index is read once for each while drawing.
void TestDeviceReader::readsEachEntryOnceWhileDrawing() {
    QFETCH(QString, file);
    RecordedFile recorded;
    recorded.bytes = m_files.value(file);
    orvik_font font;
    QCOMPARE(orvik_font_open(&font, readRecorded, &recorded, uint32_t(recorded.bytes.size())),
             ORVIK_FONT_OK);
    // The same four characters for each file, one of them a pair, in the bytes of that file's
    // encoding.
    const QByteArray text = file.startsWith(QLatin1String("SJIS")) ? QByteArray("a\x82\xA0 b")
                                                                   : QByteArray("a\xD6\xD0 b");
    orvik_font_target target{};
    target.pixel = blendPixel;
    // Drops the reads that open made of the header, which would otherwise count as index reads
    // below.
    recorded.reads.clear();
    QVERIFY(!drawnText(font, text, QSize(64, 16), target).isNull());
    int entryReads = 0;
    for (const auto &read : recorded.reads)
        entryReads += read.first < font.data_start ? 1 : 0;
    // A custom set keeps b, the space and z at byte * 256: their byte's entry says so first.
    QCOMPARE(entryReads, file.endsWith(QLatin1String("custom")) ? 7 : 4);
}

void TestDeviceReader::drawsTextAsRender_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("codec");
    // Has characters the custom sets lack, such as ? and x, and a line break of two bytes, so that
    // gaps and both parts of the break are compared too.
    const QString mixed = QStringLiteral("Ab z\u4E2D\r\n\u6587\u3042\uFF71?x\u20AC\uFF5E\u0E01");
    QTest::newRow("GB2312") << QStringLiteral("GB2312") << mixed << QByteArray("gb2312");
    QTest::newRow("GB2312 custom set")
        << QStringLiteral("GB2312 custom") << mixed << QByteArray("gb2312");
    QTest::newRow("GBK") << QStringLiteral("GBK") << mixed << QByteArray("GBK");
    QTest::newRow("GBK custom set") << QStringLiteral("GBK custom") << mixed << QByteArray("GBK");
    QTest::newRow("GBK, glyphs overlapping")
        << QStringLiteral("GBK overlapping") << mixed << QByteArray("GBK");
    QTest::newRow("SJIS") << QStringLiteral("SJIS") << mixed << QByteArray("Shift-JIS");
    QTest::newRow("SJIS custom set")
        << QStringLiteral("SJIS custom") << mixed << QByteArray("Shift-JIS");
    QTest::newRow("UTF-8") << QStringLiteral("UNICODE")
                           << mixed + QStringLiteral("\U0001F600\u20AC") << QByteArray("UTF-8");
    QTest::newRow("UTF-8 custom set")
        << QStringLiteral("UNICODE custom") << mixed + QStringLiteral("\U0001F600")
        << QByteArray("UTF-8");
    QTest::newRow("ASCII") << QStringLiteral("ASCII") << QStringLiteral("Hello,\n world!\r\n~")
                           << QByteArray("UTF-8");
    QTest::newRow("GB2312 custom set, sparse, 1 bit")
        << QStringLiteral("GB2312 custom sparse 1-bit") << mixed << QByteArray("gb2312");
    QTest::newRow("GB2312 custom set, sparse, 2 bits")
        << QStringLiteral("GB2312 custom sparse 2-bit") << mixed << QByteArray("gb2312");
    QTest::newRow("SJIS, sparse") << QStringLiteral("SJIS sparse") << mixed
                                  << QByteArray("Shift-JIS");
    QTest::newRow("ASCII, 1 bit") << QStringLiteral("ASCII 1-bit")
                                  << QStringLiteral("Hello,\n world!\r\n~") << QByteArray("UTF-8");
}

// The bytes a device holds, measured and drawn by the reader (from memory and through the
// callback, a pixel or a row at a time, with and without a glyph buffer), by the example
// program and by the command line's render, against the core's composer.
void TestDeviceReader::drawsTextAsRender() {
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QByteArray, codec);
    QTextCodec *textCodec = QTextCodec::codecForName(codec);
    QVERIFY(textCodec);
    // Characters the encoding lacks would come out as '?': leave them out of the text.
    QString writable;
    // Goes by whole code points: a character outside the BMP is two units in a QString, and
    // testing them one at a time would drop it even for UTF-8.
    for (const uint character : text.toUcs4())
        if (textCodec->canEncode(QString::fromUcs4(&character, 1)))
            writable += QString::fromUcs4(&character, 1);
    const QByteArray bytes = textCodec->fromUnicode(writable);
    const QByteArray &fontBytes = m_files.value(file);
    // The core's picture is the reference for all that follows. Its size also sets the size of the
    // images the reader draws into.
    const ComposedText composed = composeText(FontReader(fontBytes), writable);
    QVERIFY(!composed.tooLarge());
    const QImage &expected = composed.levels;

    orvik_font inMemory, streamed;
    QCOMPARE(orvik_font_open_memory(&inMemory, fontBytes.constData(), size_t(fontBytes.size())),
             ORVIK_FONT_OK);
    QCOMPARE(orvik_font_open(&streamed, readFromBytes, const_cast<QByteArray *>(&fontBytes),
                             uint32_t(fontBytes.size())),
             ORVIK_FONT_OK);
    orvik_font_text_size size;
    QCOMPARE(orvik_font_text_width(&streamed, reinterpret_cast<const uchar *>(bytes.constData()),
                                   size_t(bytes.size()), &size),
             ORVIK_FONT_OK);
    // A text without width still gets a picture one pixel wide from the composer, while the reader
    // reports 0.
    QCOMPARE(int(std::max<uint32_t>(size.width, 1)), expected.width());
    QCOMPARE(int(size.lines * inMemory.height), expected.height());
    // The composer tells which characters are missing, the reader how many times it met one. A
    // missing character that occurs twice therefore counts twice here.
    int missing = 0;
    for (const uint character : writable.toUcs4())
        missing += composed.missing.contains(character) ? 1 : 0;
    QCOMPARE(int(size.missing), missing);

    // The macro gives the size at 4 bits, 72 bytes for an 11 by 12 cell. Shallower glyphs need
    // less, 24 bytes at 1 bit, so one buffer serves all depths.
    std::vector<unsigned char> glyph(ORVIK_FONT_BITMAP_BYTES(inMemory.width, inMemory.height));
    orvik_font_target pixel{}, row{}, buffered{};
    pixel.pixel = blendPixel;
    row.row = blendRow;
    buffered.pixel = blendPixel;
    buffered.glyph = glyph.data();
    buffered.glyph_size = glyph.size();
    QCOMPARE(drawnText(inMemory, bytes, expected.size(), pixel), expected);
    QCOMPARE(drawnText(streamed, bytes, expected.size(), row), expected);
    QCOMPARE(drawnText(streamed, bytes, expected.size(), buffered), expected);

    const QString fontPath = m_dir.filePath(QStringLiteral("font.bin"));
    QVERIFY(writeFileBytes(fontPath, fontBytes).ok());
    const QByteArray pgmPath = QFile::encodeName(m_dir.filePath(QStringLiteral("out.pgm")));
    // Removes the picture of the row before, so that the one opened below is from this run.
    QFile::remove(QString::fromLocal8Bit(pgmPath));
    // The text goes as raw bytes in the font's encoding. QProcess takes its arguments as QString
    // and would convert them, and GBK or Shift JIS bytes would not arrive as they are.
    const RawRun run = runRaw(text2pgm(), {QFile::encodeName(fontPath), bytes, pgmPath},
                              QFile::encodeName(m_dir.filePath(QStringLiteral("stderr"))));
    QCOMPARE(run.status, 0);
    QFile pgm(QString::fromLocal8Bit(pgmPath));
    QVERIFY(pgm.open(QIODevice::ReadOnly));
    const QImage drawn = pgmImage(pgm.readAll());
    QVERIFY(!drawn.isNull());
    // The program writes greys up to 255, the composer gives levels up to 15, so the expected
    // image is turned into greys before comparing.
    QCOMPARE(drawn, grayImage(expected));
    QCOMPARE(renderedByTheCommandLine(fontPath, writable, m_dir), drawn);
}

void TestDeviceReader::text2pgmRefusesAWrongChecksum() {
    QByteArray bytes = m_files.value(QStringLiteral("GBK custom"));
    // Flips one bit of the last byte. The header and index stay as they were, so the file still
    // opens and only the checksum can tell.
    bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 1);
    const QString fontPath = m_dir.filePath(QStringLiteral("damaged.bin"));
    QVERIFY(writeFileBytes(fontPath, bytes).ok());
    const QString pgmPath = m_dir.filePath(QStringLiteral("refused.pgm"));
    const QString errPath = m_dir.filePath(QStringLiteral("refused.err"));
    const RawRun run =
        runRaw(text2pgm(), {QFile::encodeName(fontPath), "ab", QFile::encodeName(pgmPath)},
               QFile::encodeName(errPath));
    // The refusal must leave no picture behind and say one line on standard error that begins with
    // the program's name and mentions the checksum.
    QCOMPARE(run.status, 1);
    QVERIFY(!QFile::exists(pgmPath));
    QFile err(errPath);
    QVERIFY(err.open(QIODevice::ReadOnly));
    const QByteArray said = err.readAll();
    QCOMPARE(said.count('\n'), 1);
    QVERIFY2(said.startsWith("orvik-font-text2pgm: ") && said.contains("checksum"),
             said.constData());
}

// The moc output is included below because the class with Q_OBJECT is defined in a source file;
// without it the program would not link.
QTEST_MAIN(TestDeviceReader)
#include "tst_devicereader.moc"
