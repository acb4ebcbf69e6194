#include "render/cellpixels.h"
#include "render/inkscan.h"
#include "render/singleglyph.h"
#include "support/hostfaces.h"

#include <QColor>
#include <QFontDatabase>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

const QString kDejaVuSans = HostFaces::dejaVuSans.path();
const QString kUming = HostFaces::uming.path();

QFont fontFromFile(const QString &path) {
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QFont() : QFont(families.first());
}

RenderSettings settingsFor(const QFont &font, int width = 32, int height = 32) {
    RenderSettings settings;
    settings.glyphFont = font;
    settings.fontPointSize = 24;
    settings.glyphWidth = width;
    settings.glyphHeight = height;
    return settings;
}

// The slow reading, pixel by pixel through QImage, that the scan-line code must equal.
int referenceNibble(const QColor &colour) {
    return int(float(0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue())) >> 4;
}

QByteArray referencePack(const QImage &cell) {
    QByteArray bytes;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); x += 2) {
            const QColor right = x + 1 < cell.width() ? cell.pixelColor(x + 1, y) : QColor(0, 0, 0);
            bytes.append(
                char(referenceNibble(cell.pixelColor(x, y)) * 16 + referenceNibble(right)));
        }
    }
    return bytes;
}

bool columnIsBlank(const QImage &cell, int x) {
    for (int y = 0; y < cell.height(); ++y) {
        if (cell.pixel(x, y) != 0xFF000000)
            return false;
    }
    return true;
}

InkSpan referenceScan(const QImage &cell) {
    InkSpan span{0, cell.width()};
    for (int x = 0; x < cell.width(); ++x) {
        if (!columnIsBlank(cell, x)) {
            span.left = x;
            break;
        }
    }
    for (int x = cell.width() - 1; x >= 0; --x) {
        if (!columnIsBlank(cell, x)) {
            span.right = x;
            break;
        }
    }
    return span;
}

QImage blankCell(int width, int height) {
    QImage cell(width, height, QImage::Format_RGB16);
    cell.fill(0xFF000000);
    return cell;
}

// Rows of ink pixels (any non-black pixel) in a cell.
int inkRows(const QImage &cell) {
    return referenceScan(cell.transformed(QTransform().rotate(90))).advance();
}

} // namespace

Q_DECLARE_METATYPE(QList<QPoint>)

class TestGlyphRenderer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void channelsMatchPixelColorForEveryRgb16Value();
    void scanLineReadingMatchesPixelReading_data();
    void scanLineReadingMatchesPixelReading();
    void nibbleOfColour_data();
    void nibbleOfColour();
    void packsPixelPairsHighNibbleFirst();
    void bitmapLengths_data();
    void bitmapLengths();
    void inkColumns_data();
    void inkColumns();
    void renderMovesInkToColumnZero_data();
    void renderMovesInkToColumnZero();
    void spaceAdvanceIsHalfTheHeight();
    void blankGlyphIsZeroWithWidthPlusOne();
    void makeGlyphDataPadsOddBitmaps();
    void highestRenderableCode_data();
    void highestRenderableCode();
    void drawsAtTheSettingsResolution();
    void rendersTheSameOnSeveralThreads();

private:
    QFont m_dejaVu;
    QFont m_uming;
};

void TestGlyphRenderer::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::uming);
    m_dejaVu = fontFromFile(kDejaVuSans);
    m_uming = fontFromFile(kUming);
    QCOMPARE(m_dejaVu.family(), QStringLiteral("DejaVu Sans"));
    QVERIFY(m_uming.family().startsWith(QLatin1String("AR PL UMing")));
}

void TestGlyphRenderer::channelsMatchPixelColorForEveryRgb16Value() {
    QImage all(256, 256, QImage::Format_RGB16);
    for (int y = 0; y < 256; ++y) {
        auto *line = reinterpret_cast<quint16 *>(all.scanLine(y));
        for (int x = 0; x < 256; ++x)
            line[x] = quint16(y * 256 + x);
    }
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const quint16 raw = quint16(y * 256 + x);
            const Rgb8 fast = rgb16Channels(raw);
            const QColor slow = all.pixelColor(x, y);
            if (fast.red != slow.red() || fast.green != slow.green() || fast.blue != slow.blue() ||
                (raw != kBlankRgb16) != (all.pixel(x, y) != 0xFF000000) ||
                rgb16Nibble(raw) != referenceNibble(slow))
                QFAIL(qPrintable(QStringLiteral("pixel value %1").arg(raw, 4, 16)));
        }
    }
}

void TestGlyphRenderer::scanLineReadingMatchesPixelReading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ideographic");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("A 32x32") << "A" << false << 32 << 32;
    QTest::newRow("g 11x13") << "g" << false << 11 << 13;
    QTest::newRow("W 15x40") << "W" << false << 15 << 40;
    QTest::newRow("yong 32x32") << QStringLiteral("永") << true << 32 << 32;
    QTest::newRow("ying 25x27") << QStringLiteral("鹰") << true << 25 << 27;
}

// On real anti-aliased glyphs, before and after the shift: the fast scan and packing give
// what pixel() and pixelColor() give.
void TestGlyphRenderer::scanLineReadingMatchesPixelReading() {
    QFETCH(QString, text);
    QFETCH(bool, ideographic);
    QFETCH(int, width);
    QFETCH(int, height);
    const RenderSettings settings = settingsFor(ideographic ? m_uming : m_dejaVu, width, height);
    const QImage firstDrawing = drawCell(settings, text);
    const QImage rendered = renderGlyph(settings, text).image;
    for (const QImage &cell : {firstDrawing, rendered}) {
        const InkSpan fast = findInkColumns(cell);
        const InkSpan slow = referenceScan(cell);
        QCOMPARE(fast.left, slow.left);
        QCOMPARE(fast.right, slow.right);
        QCOMPARE(packCell(cell), referencePack(cell));
    }
    // A glyph with grey levels at all, or the comparison would prove little.
    const QByteArray packed = packCell(firstDrawing);
    QVERIFY(std::any_of(packed.begin(), packed.end(), [](char byte) {
        const int high = uchar(byte) >> 4;
        return high > 0 && high < 15;
    }));
}

void TestGlyphRenderer::nibbleOfColour_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("nibble");
    QTest::newRow("black") << QColor(0, 0, 0) << 0;
    QTest::newRow("white") << QColor(255, 255, 255) << 15;
    // Its double sum is just under 16; only the rounding to single precision makes it 16.
    QTest::newRow("grey 16") << QColor(16, 16, 16) << 1;
    QTest::newRow("grey 8") << QColor(8, 8, 8) << 0;
    QTest::newRow("grey 132") << QColor(132, 130, 132) << 8;
    QTest::newRow("red") << QColor(255, 0, 0) << 4;
    QTest::newRow("green") << QColor(0, 255, 0) << 9;
    QTest::newRow("blue") << QColor(0, 0, 255) << 1;
}

// Through a whole cell of one colour, which 5-6-5 stores exactly.
void TestGlyphRenderer::nibbleOfColour() {
    QFETCH(QColor, colour);
    QFETCH(int, nibble);
    QImage cell(4, 2, QImage::Format_RGB16);
    cell.fill(colour);
    QCOMPARE(cell.pixelColor(0, 0), colour);
    QCOMPARE(packCell(cell), QByteArray(4, char(nibble * 17)));
}

void TestGlyphRenderer::packsPixelPairsHighNibbleFirst() {
    QImage cell = blankCell(3, 2);
    cell.setPixelColor(0, 0, Qt::white);
    cell.setPixelColor(1, 0, QColor(16, 16, 16));
    cell.setPixelColor(2, 0, Qt::white);
    cell.setPixelColor(1, 1, Qt::white);
    // The odd width leaves the low nibble of each row's last byte 0.
    QCOMPARE(packCell(cell), QByteArray::fromHex("f1f00f00"));
    QCOMPARE(packCell(cell, 6), QByteArray::fromHex("f1f00f000000"));
}

void TestGlyphRenderer::bitmapLengths_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rowBytes");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("padded");
    QTest::newRow("32x32") << 32 << 32 << 16 << 512 << 512;
    QTest::newRow("10x11") << 10 << 11 << 5 << 55 << 56;
    QTest::newRow("11x10") << 11 << 10 << 6 << 60 << 60;
    QTest::newRow("11x11") << 11 << 11 << 6 << 66 << 66;
    QTest::newRow("255x255") << 255 << 255 << 128 << 32640 << 32640;
    QTest::newRow("13x255") << 13 << 255 << 7 << 1785 << 1786;
}

void TestGlyphRenderer::bitmapLengths() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, rowBytes);
    QFETCH(int, length);
    QFETCH(int, padded);
    QCOMPARE(bitmapRowBytes(width), rowBytes);
    QCOMPARE(bitmapLength(width, height), length);
    QCOMPARE(paddedBitmapLength(width, height), padded);
    QCOMPARE(packCell(blankCell(width, height)).size(), length);
}

void TestGlyphRenderer::inkColumns_data() {
    QTest::addColumn<QList<QPoint>>("ink");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("advance");
    QTest::newRow("column 0 only") << QList<QPoint>{{0, 5}, {0, 31}} << 0 << 0 << 1;
    QTest::newRow("columns 3 to 20") << QList<QPoint>{{20, 0}, {3, 31}, {10, 12}} << 3 << 20 << 18;
    QTest::newRow("last column, bottom row") << QList<QPoint>{{23, 31}} << 23 << 23 << 1;
    QTest::newRow("full width") << QList<QPoint>{{23, 2}, {0, 30}} << 0 << 23 << 24;
    QTest::newRow("no ink") << QList<QPoint>{} << 0 << 24 << 25;
}

// 24 x 32 cells; the ink is the dimmest non-black 5-6-5 value, which packs to nibble 0 but
// is still ink.
void TestGlyphRenderer::inkColumns() {
    QFETCH(QList<QPoint>, ink);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, advance);
    QImage cell = blankCell(24, 32);
    for (const QPoint &point : ink)
        reinterpret_cast<quint16 *>(cell.scanLine(point.y()))[point.x()] = 0x0001;
    const InkSpan span = findInkColumns(cell);
    QCOMPARE(span.left, left);
    QCOMPARE(span.right, right);
    QCOMPARE(span.advance(), advance);
}

void TestGlyphRenderer::renderMovesInkToColumnZero_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ideographic");
    QTest::newRow("bar") << "|" << false;
    QTest::newRow("n") << "n" << false;
    QTest::newRow("yong") << QStringLiteral("永") << true;
}

void TestGlyphRenderer::renderMovesInkToColumnZero() {
    QFETCH(QString, text);
    QFETCH(bool, ideographic);
    const RenderSettings settings = settingsFor(ideographic ? m_uming : m_dejaVu);
    const InkSpan drawn = findInkColumns(drawCell(settings, text));
    QVERIFY2(drawn.left > 0, "the test glyph must need a shift");
    const RenderedGlyph glyph = renderGlyph(settings, text);
    const InkSpan trimmed = findInkColumns(glyph.image);
    QCOMPARE(trimmed.left, 0);
    QCOMPARE(glyph.advance, drawn.advance());
    QCOMPARE(trimmed.advance(), glyph.advance);
    QCOMPARE(glyph.image, drawCell(settings, text, drawn.left));
}

void TestGlyphRenderer::spaceAdvanceIsHalfTheHeight() {
    QCOMPARE(renderGlyph(settingsFor(m_dejaVu, 24, 32), " ").advance, 16);
    QCOMPARE(renderGlyph(settingsFor(m_dejaVu, 32, 25), " ").advance, 12);
    QCOMPARE(makeGlyphData(settingsFor(m_dejaVu, 24, 32), ' ').advance, 16);
}

void TestGlyphRenderer::blankGlyphIsZeroWithWidthPlusOne() {
    const GlyphBitmap glyph = packGlyph(settingsFor(m_dejaVu, 24, 32), 0x00A0);
    QCOMPARE(glyph.bytes, QByteArray(12 * 32, '\0'));
    QCOMPARE(glyph.advance, 25);
}

void TestGlyphRenderer::makeGlyphDataPadsOddBitmaps() {
    const RenderSettings settings = settingsFor(m_dejaVu, 10, 11);
    const GlyphBitmap packed = packGlyph(settings, 'W');
    const GlyphBitmap stored = makeGlyphData(settings, 'W');
    QCOMPARE(packed.bytes.size(), 55);
    QCOMPARE(stored.bytes, packed.bytes + QByteArray(1, '\0'));
    QCOMPARE(stored.advance, packed.advance);
    QVERIFY(packed.bytes.count('\0') < 55);
    QCOMPARE(makeGlyphData(settingsFor(m_dejaVu), 'W').bytes.size(), 512);
}

void TestGlyphRenderer::highestRenderableCode_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("rendered");
    QTest::newRow("0xFFEF") << 0xFFEF << true;
    QTest::newRow("0xFFF0") << 0xFFF0 << false;
    QTest::newRow("0xFFFF") << 0xFFFF << false;
    QTest::newRow("0x10000") << 0x10000 << false;
    QTest::newRow("-1") << -1 << false;
}

void TestGlyphRenderer::highestRenderableCode() {
    QFETCH(int, code);
    QFETCH(bool, rendered);
    const RenderSettings settings = settingsFor(m_dejaVu, 10, 11);
    const GlyphBitmap packed = packGlyph(settings, code);
    const GlyphBitmap stored = makeGlyphData(settings, code);
    QCOMPARE(packed.isEmpty(), !rendered);
    QCOMPARE(stored.bytes.size(), rendered ? 56 : 0);
    QVERIFY(rendered || stored.advance == 0);
}

// The offscreen platform reports 100 dpi; a cell must be drawn at the resolution of its
// settings all the same, where 24 points are 32 pixels.
void TestGlyphRenderer::drawsAtTheSettingsResolution() {
    RenderSettings settings = settingsFor(m_dejaVu, 40, 40);
    const QImage at96 = drawCell(settings, "H");
    QCOMPARE(at96.dotsPerMeterX(), 3780);
    QCOMPARE(at96.dotsPerMeterY(), 3780);
    // DejaVu Sans capitals are 1493/2048 em tall: 23.3 pixels at 32 pixels per em.
    QCOMPARE(inkRows(at96), 23);
    settings.dotsPerInch = 100;
    const QImage at100 = drawCell(settings, "H");
    QCOMPARE(inkRows(at100), 25);
    QVERIFY(renderGlyph(settings, "H").image !=
            renderGlyph(settingsFor(m_dejaVu, 40, 40), "H").image);
}

// Rendering writes no shared state: glyphs rendered on four threads at once equal those
// rendered one after another.
void TestGlyphRenderer::rendersTheSameOnSeveralThreads() {
    const RenderSettings settings = settingsFor(m_uming);
    constexpr int kThreads = 4;
    constexpr int kGlyphsPerThread = 100;
    std::vector<QByteArray> expected;
    for (int code = 0x4E00; code < 0x4E00 + kThreads * kGlyphsPerThread; ++code)
        expected.push_back(makeGlyphData(settings, code).bytes);
    std::vector<QByteArray> results(expected.size());
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            for (int i = t; i < kThreads * kGlyphsPerThread; i += kThreads)
                results[i] = makeGlyphData(settings, 0x4E00 + i).bytes;
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));
    for (size_t i = 0; i < expected.size(); ++i)
        QCOMPARE(results[i], expected[i]);
}

QTEST_MAIN(TestGlyphRenderer)
#include "tst_glyphrenderer.moc"
