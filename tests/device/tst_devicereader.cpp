#include "rawprocess.h"

#include "fontfile/generatedfonts.h"
#include "fontfile/roundtrip.h"
#include "format/damagedfiles.h"

#include "device/orvik_font.h"
#include "format/filewriter.h"
#include "format/fontreader.h"
#include "format/textcomposer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <cstring>

namespace {

constexpr uint32_t kNoCode = ORVIK_FONT_NO_CODE;

FontRecipe recipe(const QString &encoding, const QString &customText = QString()) {
    FontRecipe result;
    result.encoding = encoding;
    result.customText = customText;
    result.width = 11; // odd: every row ends in a filler nibble
    result.height = 12;
    result.pointSize = 9;
    return result;
}

// A custom text with one-byte and two-byte characters, kana and half-width katakana, a line
// feed, a space, a character no double-byte encoding has and one outside the BMP.
QString customText() {
    return QStringLiteral("Ab z\n\u4E2D\u6587\u3042\uFF71\u0E01\U0001F600");
}

int readFromBytes(void *context, uint32_t offset, void *buffer, size_t length) {
    const QByteArray &bytes = *static_cast<const QByteArray *>(context);
    if (qint64(offset) + qint64(length) > bytes.size())
        return -1;
    std::memcpy(buffer, bytes.constData() + offset, length);
    return 0;
}

// The first refusal of open, verify and (for code >= 0) the lookup of code.
orvik_font_status firstRefusal(orvik_font &font, orvik_font_status opened, int code) {
    if (opened != ORVIK_FONT_OK)
        return opened;
    const orvik_font_status verified = orvik_font_verify(&font);
    if (verified != ORVIK_FONT_OK || code < 0)
        return verified;
    orvik_font_entry entry;
    return orvik_font_entry_of(&font, uint32_t(code), &entry);
}

struct Pixels {
    QImage image;
};

void storePixel(void *context, unsigned x, unsigned y, unsigned level) {
    static_cast<Pixels *>(context)->image.scanLine(int(y))[x] = uchar(level);
}

QImage pgmImage(const QByteArray &file) {
    // "P5\n<width> <height>\n255\n" and the bytes.
    const QList<QByteArray> lines = file.left(64).split('\n');
    if (lines.size() < 4 || lines.at(0) != "P5" || lines.at(2) != "255")
        return QImage();
    const QList<QByteArray> size = lines.at(1).split(' ');
    const int width = size.value(0).toInt(), height = size.value(1).toInt();
    const int start = lines.at(0).size() + lines.at(1).size() + lines.at(2).size() + 3;
    if (file.size() != start + width * height)
        return QImage();
    QImage image(width, height, QImage::Format_Grayscale8);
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
    QFile::remove(pngPath);
    if (!writeFileBytes(textPath, text.toUtf8()).isEmpty())
        return QImage();
    QProcess process;
    process.start(QStringLiteral(ORVIK_BUILD_DIR "/orvik-font-cli"),
                  {QStringLiteral("render"), fontPath, QStringLiteral("--text-file"), textPath,
                   QStringLiteral("-o"), pngPath});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QImage();
    return QImage(pngPath, "PNG").convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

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
    void text2pgmDrawsAsTheComposer_data();
    void text2pgmDrawsAsTheComposer();
    void text2pgmRefusesAWrongChecksum();

private:
    QHash<QString, QByteArray> m_files;
    QTemporaryDir m_dir;
};

void TestDeviceReader::initTestCase() {
    QVERIFY(m_dir.isValid());
    for (const QString &encoding : encodingNames())
        m_files[encoding] = generateFont(recipe(encoding));
    for (const char *encoding : {"GBK", "SJIS", "UNICODE"})
        m_files[QLatin1String(encoding) + QLatin1String(" custom")] =
            generateFont(recipe(QLatin1String(encoding), customText()));
    for (auto file = m_files.cbegin(); file != m_files.cend(); ++file)
        QVERIFY2(FontReader(file.value()).isValid(), qPrintable(file.key()));
}

void TestDeviceReader::readsWhatTheCoreReads_data() {
    QTest::addColumn<QString>("file");
    QStringList names = m_files.keys();
    names.sort();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Every entry and every glyph's pixels, from memory.
void TestDeviceReader::readsWhatTheCoreReads() {
    QFETCH(QString, file);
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

    int glyphs = 0;
    uint8_t row[256];
    for (int code = 0; code < core.entryCount(); ++code) {
        orvik_font_entry entry;
        QCOMPARE(orvik_font_entry_of(&font, uint32_t(code), &entry), ORVIK_FONT_OK);
        const IndexEntry expected = core.entry(code);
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
    QCOMPARE(glyphs, core.kindCounts().value(GlyphEntry));
    QVERIFY(glyphs > 0);
    orvik_font_entry beyond;
    QCOMPARE(orvik_font_entry_of(&font, uint32_t(core.entryCount()), &beyond),
             ORVIK_FONT_ERROR_NO_CODE);
}

void TestDeviceReader::readsThroughTheCallbackAsFromMemory() {
    const QByteArray &bytes = m_files.value(QStringLiteral("GBK custom"));
    const FontReader core(bytes);
    orvik_font font;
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
    QCOMPARE(orvik_font_glyph_row(&font, &glyph, font.height, row), ORVIK_FONT_ERROR_ARGUMENT);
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
    ReaderView view;
    view.codeClass = font.code_class;
    view.encodingId = font.encoding;
    view.width = font.width;
    view.height = font.height;
    view.glyphCount = font.glyph_count;
    view.entryCount = int(font.entry_count);
    view.entry = [&](int code) {
        orvik_font_entry entry{};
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
    const orvik_font_status streamed =
        firstRefusal(font,
                     orvik_font_open(&font, readFromBytes, const_cast<QByteArray *>(&bytes),
                                     uint32_t(bytes.size())),
                     code);
    QCOMPARE(int(streamed), status);
}

void TestDeviceReader::decodesTextInTheFilesEncoding_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<uint>>("codes");
    QTest::addColumn<QList<uint>>("characters");
    const QString gbk = QStringLiteral("GBK"), gbkSet = QStringLiteral("GBK custom");
    const QString sjis = QStringLiteral("SJIS"), sjisSet = QStringLiteral("SJIS custom");
    const QString unicode = QStringLiteral("UNICODE");
    using L = QList<uint>;
    QTest::newRow("GBK: ASCII at its byte, a pair")
        << gbk << QByteArray("A\n\xD6\xD0") << L{0x41, 0x0A, 0xD6D0} << L{0x41, 0x0A, 0xD6D0};
    QTest::newRow("GBK set: one byte b at b * 256")
        << gbkSet << QByteArray("A\n") << L{0x4100, 0x0A00} << L{0x41, 0x0A};
    QTest::newRow("GBK: a lead byte cut off")
        << gbk << QByteArray("A\xD6") << L{0x41, kNoCode} << L{0x41, kNoCode};
    QTest::newRow("GB2312: 0x80 and above pair")
        << QStringLiteral("GB2312") << QByteArray("\xB0\xA1\x80\x41") << L{0xB0A1, 0x8041}
        << L{0xB0A1, 0x8041};
    QTest::newRow("SJIS: half-width katakana stands alone")
        << sjis << QByteArray("\xB1\x82\xA0") << L{0xB100, 0x82A0} << L{0xB1, 0x82A0};
    QTest::newRow("SJIS set: half-width katakana at b * 256")
        << sjisSet << QByteArray("\xB1z") << L{0xB100, 0x7A00} << L{0xB1, 0x7A};
    QTest::newRow("ASCII: every byte")
        << QStringLiteral("ASCII") << QByteArray("\xE9\x41") << L{0xE9, 0x41} << L{0xE9, 0x41};
    QTest::newRow("UTF-8: one to three bytes") << unicode << QByteArray("A\xC3\xA9\xE2\x82\xAC")
                                               << L{0x41, 0xE9, 0x20AC} << L{0x41, 0xE9, 0x20AC};
    QTest::newRow("UTF-8: beyond the BMP")
        << unicode << QByteArray("\xF0\x9F\x98\x80") << L{kNoCode} << L{0x1F600};
    QTest::newRow("UTF-8: overlong")
        << unicode << QByteArray("\xC0\x80") << L{kNoCode, kNoCode} << L{kNoCode, kNoCode};
    QTest::newRow("UTF-8: surrogate")
        << unicode << QByteArray("\xED\xA0\x80") << L{kNoCode, kNoCode, kNoCode}
        << L{kNoCode, kNoCode, kNoCode};
    QTest::newRow("UTF-8: cut at the end")
        << unicode << QByteArray("\xE4\xB8") << L{kNoCode} << L{kNoCode};
    QTest::newRow("UTF-8: bad continuation")
        << unicode << QByteArray("\xE4\x41") << L{kNoCode, 0x41} << L{kNoCode, 0x41};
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
    while (position < size_t(text.size())) {
        uint32_t character = 0;
        gotCodes << orvik_font_next_code(&font, data, size_t(text.size()), &position, &character);
        gotCharacters << character;
    }
    QCOMPARE(position, size_t(text.size()));
    QCOMPARE(gotCodes, codes);
    QCOMPARE(gotCharacters, characters);
}

void TestDeviceReader::text2pgmDrawsAsTheComposer_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("codec");
    const QString mixed = QStringLiteral("Ab z\u4E2D\r\n\u6587\u3042\uFF71?x\u0E01");
    QTest::newRow("GBK") << QStringLiteral("GBK") << mixed << QByteArray("GBK");
    QTest::newRow("GBK custom set") << QStringLiteral("GBK custom") << mixed << QByteArray("GBK");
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
}

// The bytes a device holds, drawn by the example program, by the core composer and by the
// command line's render.
void TestDeviceReader::text2pgmDrawsAsTheComposer() {
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QByteArray, codec);
    QTextCodec *textCodec = QTextCodec::codecForName(codec);
    QVERIFY(textCodec);
    // Characters the encoding lacks would come out as '?': leave them out of the text.
    QString writable;
    for (const uint character : text.toUcs4())
        if (textCodec->canEncode(QString::fromUcs4(&character, 1)))
            writable += QString::fromUcs4(&character, 1);
    const QByteArray bytes = textCodec->fromUnicode(writable);

    const QString fontPath = m_dir.filePath(QStringLiteral("font.bin"));
    QVERIFY(writeFileBytes(fontPath, m_files.value(file)).isEmpty());
    const QByteArray pgmPath = QFile::encodeName(m_dir.filePath(QStringLiteral("out.pgm")));
    QFile::remove(QString::fromLocal8Bit(pgmPath));
    const RawRun run = runRaw(text2pgm(), {QFile::encodeName(fontPath), bytes, pgmPath},
                              QFile::encodeName(m_dir.filePath(QStringLiteral("stderr"))));
    QCOMPARE(run.status, 0);
    QFile pgm(QString::fromLocal8Bit(pgmPath));
    QVERIFY(pgm.open(QIODevice::ReadOnly));
    const QImage drawn = pgmImage(pgm.readAll());

    const ComposedText composed = composeText(FontReader(m_files.value(file)), writable);
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn, grayImage(composed.levels));
    QCOMPARE(renderedByTheCommandLine(fontPath, writable, m_dir), drawn);
}

void TestDeviceReader::text2pgmRefusesAWrongChecksum() {
    QByteArray bytes = m_files.value(QStringLiteral("GBK custom"));
    bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 1);
    const QString fontPath = m_dir.filePath(QStringLiteral("damaged.bin"));
    QVERIFY(writeFileBytes(fontPath, bytes).isEmpty());
    const QString pgmPath = m_dir.filePath(QStringLiteral("refused.pgm"));
    const QString errPath = m_dir.filePath(QStringLiteral("refused.err"));
    const RawRun run =
        runRaw(text2pgm(), {QFile::encodeName(fontPath), "ab", QFile::encodeName(pgmPath)},
               QFile::encodeName(errPath));
    QCOMPARE(run.status, 1);
    QVERIFY(!QFile::exists(pgmPath));
    QFile err(errPath);
    QVERIFY(err.open(QIODevice::ReadOnly));
    const QByteArray said = err.readAll();
    QCOMPARE(said.count('\n'), 1);
    QVERIFY2(said.startsWith("orvik-font-text2pgm: ") && said.contains("checksum"),
             said.constData());
}

QTEST_MAIN(TestDeviceReader)
#include "tst_devicereader.moc"
