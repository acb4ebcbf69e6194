#include "render/fontrenderer.h"
#include "render/preparedfont.h"
#include "render/qtpainter.h"
#include "render/singleglyph.h"
#include "support/hostfaces.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextLayout>
#include <QThread>
#include <QtTest>

#include <fontconfig/fontconfig.h>
#include <memory>
#include <vector>

namespace {

const char *const kDejaVuSans = HostFaces::dejaVuSans.file;
const char *const kDejaVuSansBold = HostFaces::dejaVuSansBold.file;
const char *const kUming = HostFaces::uming.file;
const char *const kNotoSerifCjk = HostFaces::notoSerifCjk.file;
const char *const kWenQuanYi = HostFaces::wenQuanYiZenHei.file;

// The face of a file, asked for by family and style as the window and the command line ask.
// Without a file, the installed face.
QFont fontFromFile(const QString &path, const QString &family, const QString &style = {}) {
    if (!path.isEmpty())
        QFontDatabase::addApplicationFont(path);
    QFont font(family);
    if (!style.isEmpty())
        font.setStyleName(style);
    return font;
}

RenderSettings settingsFor(const QFont &font, double points, int width, int height) {
    RenderSettings settings;
    settings.glyphFont = font;
    settings.fontPointSize = points;
    settings.glyphWidth = width;
    settings.glyphHeight = height;
    return settings;
}

// Printable ASCII, the controls and spaces below it, and every 61st unit of the rest of the
// BMP: all scripts and blocks, marks, surrogates and private use among them.
QVector<int> sampledUnits() {
    QVector<int> units;
    for (int unit = 0; unit <= 126; ++unit)
        units.append(unit);
    for (int unit = 127; unit <= kHighestRenderableCode; unit += 61)
        units.append(unit);
    return units;
}

// The cell as drawText draws it at the top left of a rectangle reaching shiftLeft pixels
// left of the cell and shiftUp above it: what the layout's glyph runs, drawn by Qt's painter,
// must reproduce. Only the cell cuts the text off: the rectangle is the one drawText is given
// with a default text option (left aligned, word wrap), moved, and a moved rectangle that
// no longer covers the cell must not clip.
QImage drawTextCell(const RenderSettings &settings, const QString &text, int shiftLeft) {
    QImage cell(settings.glyphWidth, settings.glyphHeight, QImage::Format_RGB16);
    cell.setDotsPerMeterX(qRound(settings.dotsPerInch / 0.0254));
    cell.setDotsPerMeterY(qRound(settings.dotsPerInch / 0.0254));
    cell.fill(Qt::black);
    QPainter painter(&cell);
    painter.setPen(Qt::white);
    painter.setFont(sizedGlyphFont(settings));
    painter.drawText(QRectF(-shiftLeft, -settings.shiftUp, cell.width() + shiftLeft, cell.height()),
                     Qt::AlignLeft | Qt::TextWordWrap | Qt::TextDontClip, text);
    return cell;
}

// Stands for a character that no installed face has, found when the test runs.
constexpr int kNoFaceHasIt = -2;

// Code points no installed face's character set holds, as fontconfig knows them (the fonts
// the test loaded included), in order: a host with a font for every code point has none.
QVector<int> unitsWithoutFace() {
    FcCharSet *covered = FcCharSetCreate();
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_CHARSET, nullptr);
    if (FcFontSet *fonts = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcCharSet *charset = nullptr;
            if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch)
                FcCharSetMerge(covered, charset, nullptr);
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    QVector<int> units;
    for (int unit = 0x21; unit <= kHighestRenderableCode; ++unit) {
        if (!QChar::isSurrogate(uint(unit)) && !FcCharSetHasChar(covered, FcChar32(unit)))
            units.append(unit);
    }
    FcCharSetDestroy(covered);
    return units;
}

// A character drawn with no face's glyph but the missing-glyph box: one fontconfig knows no
// face for, that Qt's layout also draws as glyph 0 (fontconfig's character sets may leave out
// a glyph a face has). -1 when there is none.
int unitNoFaceHas(const RenderSettings &settings) {
    for (const int unit : unitsWithoutFace()) {
        QTextLayout layout(QString(QChar(unit)), sizedGlyphFont(settings));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (!runs.isEmpty() && runs.first().glyphIndexes().value(0, 1) == 0)
            return unit;
    }
    return -1;
}

// A character as Qt draws it without antialiasing, with plain calls: drawText on a black
// 5-6-5 cell, the ink's first column found and the text drawn again that much further left,
// each pixel stored as one bit (white or not), eight a byte with the leftmost in bit 7, the
// whole padded to an even length. The advance is the ink's width, the cell's + 1 without ink.
QByteArray monochromeReference(const RenderSettings &settings, const QString &text, int *advance) {
    RenderSettings aliased = settings;
    aliased.glyphFont.setStyleStrategy(QFont::NoAntialias);
    const auto draw = [&](int shiftLeft) {
        QImage cell(settings.glyphWidth, settings.glyphHeight, QImage::Format_RGB16);
        cell.setDotsPerMeterX(qRound(settings.dotsPerInch / 0.0254));
        cell.setDotsPerMeterY(qRound(settings.dotsPerInch / 0.0254));
        cell.fill(Qt::black);
        QPainter painter(&cell);
        painter.setPen(Qt::white);
        QFont font = aliased.glyphFont;
        font.setPointSizeF(settings.fontPointSize);
        painter.setFont(font);
        painter.drawText(
            QRectF(-shiftLeft, -settings.shiftUp, cell.width() + shiftLeft, cell.height()),
            Qt::AlignLeft | Qt::TextWordWrap | Qt::TextDontClip, text);
        return cell;
    };
    const auto inkColumns = [](const QImage &cell, int *left, int *right) {
        *left = cell.width();
        *right = -1;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                if (cell.pixel(x, y) != qRgb(0, 0, 0)) {
                    *left = qMin(*left, x);
                    *right = qMax(*right, x);
                }
    };
    QImage cell = draw(0);
    int left = 0, right = 0;
    inkColumns(cell, &left, &right);
    *advance = right < 0 ? settings.glyphWidth + 1 : right - left + 1;
    if (right >= 0 && left > 0)
        cell = draw(left);
    const int rowBytes = (settings.glyphWidth + 7) / 8;
    const int length = rowBytes * settings.glyphHeight;
    QByteArray bytes(length + length % 2, '\0');
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb pixel = cell.pixel(x, y);
            if (pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 255, 255))
                return QByteArray(); // not monochrome
            if (pixel != qRgb(0, 0, 0))
                bytes[y * rowBytes + x / 8] = char(bytes[y * rowBytes + x / 8] | 0x80 >> x % 8);
        }
    return bytes;
}

QString describe(int unit, const GlyphBitmap &glyph) {
    return QStringLiteral("U+%1 (%2, blank %3, clipped %4, ink rows %5 to %6)")
        .arg(unit, 4, 16, QLatin1Char('0'))
        .arg(glyph.diagnostics.face)
        .arg(glyph.diagnostics.blank)
        .arg(glyph.diagnostics.clipped)
        .arg(glyph.diagnostics.inkTop)
        .arg(glyph.diagnostics.inkBottom);
}

} // namespace

Q_DECLARE_METATYPE(RenderSettings)

class TestFontRenderer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void glyphRunsDrawAsDrawText_data();
    void glyphRunsDrawAsDrawText();
    void directPathMakesQtsBytes_data();
    void directPathMakesQtsBytes();
    void calibrationFallsBackToQt_data();
    void calibrationFallsBackToQt();
    void sharedFontRendersAlikeOnThreads();
    void diagnostics_data();
    void diagnostics();
    void chosenFaceHasCharacter_data();
    void chosenFaceHasCharacter();
    void oneBitIsQtsMonochromeDrawing_data();
    void oneBitIsQtsMonochromeDrawing();
    void twoBitsQuantizeTheLevels();

private:
    QFont m_dejaVu;
    QFont m_uming;
};

void TestFontRenderer::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::uming);
    m_dejaVu = fontFromFile(kDejaVuSans, QStringLiteral("DejaVu Sans"));
    m_uming = fontFromFile(kUming, QStringLiteral("AR PL UMing CN"));
    QCOMPARE(QFontInfo(m_dejaVu).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QFontInfo(m_uming).family(), QStringLiteral("AR PL UMing CN"));
}

void TestFontRenderer::glyphRunsDrawAsDrawText_data() {
    QTest::addColumn<bool>("ideographic");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << false << "g";
    QTest::newRow("tab") << false << "\t";
    QTest::newRow("line feed") << false << "\n";
    QTest::newRow("no-break space") << false << QStringLiteral("\u00A0");
    QTest::newRow("combining acute") << false << QStringLiteral("\u0301");
    QTest::newRow("Hebrew alef") << false << QStringLiteral("\u05D0");
    QTest::newRow("Arabic beh") << false << QStringLiteral("\u0628");
    QTest::newRow("Devanagari ka") << false << QStringLiteral("\u0915");
    QTest::newRow("ideograph in a Latin face") << false << QStringLiteral("永");
    QTest::newRow("ideograph") << true << QStringLiteral("永");
    QTest::newRow("lone surrogate") << true << QString(QChar(0xD800));
    QTest::newRow("private use") << true << QString(QChar(0xE000));
    QTest::newRow("two characters") << true << QStringLiteral("A永");
}

// Layout once, glyph runs drawn twice: the same cells as drawText, whether the character map
// or layout gave the runs, at the pen's origin and left of it, the text moved up or down.
void TestFontRenderer::glyphRunsDrawAsDrawText() {
    QFETCH(bool, ideographic);
    QFETCH(QString, text);
    RenderSettings settings = settingsFor(ideographic ? m_uming : m_dejaVu, 24, 33, 31);
    const auto font = prepareFont(settings, RenderPath::QtOnly);
    GlyphLayout layout(settings, font->font, font->shortcut);
    const QList<QGlyphRun> runs = layout.layOut(text).glyphRuns();
    for (const int shiftUp : {0, 5, -4}) {
        // Two characters wrap to a second line below the cell, which layout leaves out (a unit
        // is one character): moved up, drawText would show its top.
        if (text.size() > 1 && shiftUp > 0)
            continue;
        settings.shiftUp = shiftUp;
        QtPainter painter(settings);
        for (const int shiftLeft : {0, 3}) {
            QCOMPARE(painter.draw(runs, shiftLeft), drawTextCell(settings, text, shiftLeft));
        }
    }
}

void TestFontRenderer::directPathMakesQtsBytes_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("shiftUp");
    const struct {
        const char *name;
        const char *file;
        const char *family;
        const char *style;
    } faces[] = {{"DejaVu Sans", kDejaVuSans, "DejaVu Sans", ""},
                 {"DejaVu Sans Bold", kDejaVuSansBold, "DejaVu Sans", "Bold"},
                 {"UMing", kUming, "AR PL UMing CN", ""},
                 {"Noto Serif CJK", kNotoSerifCjk, "Noto Serif CJK SC", ""},
                 {"WenQuanYi Zen Hei", kWenQuanYi, "WenQuanYi Zen Hei", ""},
                 // Qt loads a variable font's named instances only where they are installed.
                 {"Inter Semi Bold, a variable font's named instance", "", "Inter", "Semi Bold"}};
    const struct {
        const char *name;
        double points;
        int width;
        int height;
        int shiftUp;
    } cells[] = {{"24 pt 32x32", 24, 32, 32, 0},
                 {"24 pt 10x10, glyphs larger than the cell", 24, 10, 10, 0},
                 {"7.5 pt 17x11", 7.5, 17, 11, 0},
                 {"30 pt 255x40", 30, 255, 40, 0},
                 {"12 pt 16x16 shifted up 2", 12, 16, 16, 2},
                 {"24 pt 32x32 lowered 7", 24, 32, 32, -7}};
    for (const auto &face : faces) {
        for (const auto &cell : cells) {
            QTest::addRow("%s, %s", face.name, cell.name)
                << face.file << face.family << face.style << cell.points << cell.width
                << cell.height << cell.shiftUp;
        }
    }
}

// Unit by unit over a sample of the whole code space, the fastest path gives Qt's bytes,
// advances and diagnostics, and it does draw most glyphs directly.
void TestFontRenderer::directPathMakesQtsBytes() {
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(QString, style);
    QFETCH(double, points);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, shiftUp);
    if (!file.isEmpty())
        REQUIRE_FACE_FILE(file);
    RenderSettings settings = settingsFor(fontFromFile(file, family, style), points, width, height);
    settings.shiftUp = shiftUp;
    const QFontInfo drawn(settings.glyphFont);
    if (file.isEmpty() && (drawn.family() != family || drawn.styleName() != style))
        QSKIP("the face is not installed");
    const auto fastest = prepareFont(settings, RenderPath::Fastest);
    QVERIFY2(usesDirectPath(*fastest), qPrintable(fastest->chosenFace.reason));
    FontRenderer fast(fastest);
    FontRenderer qt(prepareFont(settings, RenderPath::QtOnly));
    const QVector<int> units = sampledUnits();
    for (const int unit : units) {
        const GlyphBitmap mine = fast.render(unit);
        const GlyphBitmap theirs = qt.render(unit);
        if (mine.bytes != theirs.bytes || mine.advance != theirs.advance ||
            mine.diagnostics.face != theirs.diagnostics.face ||
            mine.diagnostics.blank != theirs.diagnostics.blank ||
            mine.diagnostics.clipped != theirs.diagnostics.clipped ||
            mine.diagnostics.inkTop != theirs.diagnostics.inkTop ||
            mine.diagnostics.inkBottom != theirs.diagnostics.inkBottom)
            QFAIL(qPrintable(describe(unit, mine) + " differs from " + describe(unit, theirs)));
    }
    QVERIFY2(fast.directlyDrawn() > units.size() / 2,
             qPrintable(QString::number(fast.directlyDrawn())));
}

void TestFontRenderer::calibrationFallsBackToQt_data() {
    QTest::addColumn<RenderSettings>("settings");
    RenderSettings bold = settingsFor(m_uming, 24, 32, 32);
    bold.glyphFont.setBold(true);
    RenderSettings oblique = settingsFor(m_uming, 24, 32, 32);
    oblique.glyphFont.setItalic(true);
    RenderSettings aliased = settingsFor(m_dejaVu, 24, 32, 32);
    aliased.glyphFont.setStyleStrategy(QFont::NoAntialias);
    QTest::newRow("synthetic bold") << bold;
    QTest::newRow("synthetic oblique") << oblique;
    QTest::newRow("no antialiasing") << aliased;
    // 64 pixels and more: Qt fills the glyphs' outlines itself.
    QTest::newRow("48 points, 64 pixels") << settingsFor(m_dejaVu, 48, 70, 70);
}

// Where FreeType alone cannot make Qt's glyphs, the whole generation is Qt's.
void TestFontRenderer::calibrationFallsBackToQt() {
    QFETCH(RenderSettings, settings);
    const auto fastest = prepareFont(settings, RenderPath::Fastest);
    QVERIFY(!usesDirectPath(*fastest));
    QVERIFY(!fastest->chosenFace.reason.isEmpty());
    FontRenderer fast(fastest);
    FontRenderer qt(prepareFont(settings, RenderPath::QtOnly));
    for (const int unit : {int('A'), int('g'), 0x6C38, 0x9B31}) {
        const GlyphBitmap mine = fast.render(unit);
        QCOMPARE(mine.bytes, qt.render(unit).bytes);
    }
    QCOMPARE(fast.directlyDrawn(), 0);
}

// Renderers on several threads share one prepared font, and with it the fallback faces'
// verdicts that the first of them to meet a face makes: the glyphs equal one thread's.
void TestFontRenderer::sharedFontRendersAlikeOnThreads() {
    const auto font = prepareFont(settingsFor(m_dejaVu, 24, 32, 32), RenderPath::Fastest);
    QVERIFY(usesDirectPath(*font));
    // Latin from the chosen face, ideographs and kana from fallback faces.
    QVector<int> units;
    for (int i = 0; i < 120; ++i)
        units << 'A' + i % 58 << 0x4E00 + 37 * i << 0x3041 + i % 80;
    std::vector<QByteArray> expected;
    {
        FontRenderer alone(prepareFont(font->settings, RenderPath::Fastest));
        for (const int unit : units)
            expected.push_back(alone.render(unit).bytes);
    }
    constexpr int kThreads = 3;
    std::vector<QByteArray> results(expected.size());
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            FontRenderer renderer(font);
            for (int i = t; i < units.size(); i += kThreads)
                results[size_t(i)] = renderer.render(units[i]).bytes;
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));
    for (size_t i = 0; i < expected.size(); ++i)
        QCOMPARE(results[i], expected[i]);
}

void TestFontRenderer::diagnostics_data() {
    QTest::addColumn<bool>("ideographic");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("face"); // "chosen", "fallback" or "none"
    QTest::addColumn<bool>("blank");
    QTest::addColumn<bool>("clipped");
    QTest::newRow("Latin letter") << false << 24.0 << 32 << int('A') << "chosen" << false << false;
    QTest::newRow("ideograph from a fallback face")
        << false << 24.0 << 48 << 0x6C38 << "fallback" << false << false;
    QTest::newRow("space") << false << 24.0 << 32 << int(' ') << "chosen" << true << false;
    QTest::newRow("line feed: nothing drawn")
        << false << 24.0 << 32 << int('\n') << "chosen" << true << false;
    // Layout draws the chosen face's missing-glyph box for a character no face has; which
    // one that is depends on the host (see unitNoFaceHas).
    QTest::newRow("missing from every face")
        << false << 24.0 << 48 << kNoFaceHasIt << "none" << false << false;
    QTest::newRow("too large for the cell")
        << false << 40.0 << 16 << int('W') << "chosen" << false << true;
    QTest::newRow("descender cut at the bottom")
        << false << 20.0 << 20 << int('g') << "chosen" << false << true;
    // Its ink spans rows 1 to 31 of 32: it reaches the bottom row and ends there.
    QTest::newRow("ideograph that fills its cell")
        << true << 24.0 << 32 << 0x6C38 << "chosen" << false << false;
    QTest::newRow("small in a large cell")
        << true << 20.0 << 64 << 0x6C38 << "chosen" << false << false;
    // At 16 pixels the face's bitmap strikes give it a lower ascent: its ink starts in the top
    // row, and none is above it.
    QTest::newRow("ink that reaches the top row")
        << true << 12.0 << 64 << 0x6C38 << "chosen" << false << false;
}

// The same diagnostics whichever path draws the glyph.
void TestFontRenderer::diagnostics() {
    QFETCH(bool, ideographic);
    QFETCH(double, points);
    QFETCH(int, cell);
    QFETCH(int, unit);
    QFETCH(QString, face);
    QFETCH(bool, blank);
    QFETCH(bool, clipped);
    const QFont font = ideographic ? m_uming : m_dejaVu;
    const RenderSettings settings = settingsFor(font, points, cell, cell);
    if (unit == kNoFaceHasIt) {
        unit = unitNoFaceHas(settings);
        if (unit < 0)
            QSKIP("every character has a face on this host");
    }
    for (const RenderPath path : {RenderPath::Fastest, RenderPath::QtOnly}) {
        FontRenderer renderer(prepareFont(settings, path));
        const GlyphDiagnostics diagnostics = renderer.render(unit).diagnostics;
        const QString drawnBy = diagnostics.face.isEmpty()                     ? "none"
                                : diagnostics.face == QFontInfo(font).family() ? "chosen"
                                                                               : "fallback";
        QCOMPARE(drawnBy, face);
        QCOMPARE(diagnostics.blank, blank);
        QCOMPARE(diagnostics.clipped, clipped);
    }
}

void TestFontRenderer::chosenFaceHasCharacter_data() {
    QTest::addColumn<bool>("ideographic");
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("has");
    QTest::newRow("Latin face, Latin letter") << false << "A" << true;
    QTest::newRow("Latin face, ideograph") << false << QStringLiteral("永") << false;
    QTest::newRow("Ming face, ideograph") << true << QStringLiteral("永") << true;
    QTest::newRow("Ming face, Hangul") << true << QStringLiteral("한") << false;
}

// The chosen face itself, not a fallback face that drawing would use.
void TestFontRenderer::chosenFaceHasCharacter() {
    QFETCH(bool, ideographic);
    QFETCH(QString, character);
    QFETCH(bool, has);
    const RenderSettings settings = settingsFor(ideographic ? m_uming : m_dejaVu, 24, 32, 32);
    QCOMPARE(::chosenFaceHasCharacter(settings, character.at(0)), has);
}

void TestFontRenderer::oneBitIsQtsMonochromeDrawing_data() {
    QTest::addColumn<RenderSettings>("settings");
    QTest::newRow("DejaVu Sans 12 pt 16x16") << settingsFor(m_dejaVu, 12, 16, 16);
    QTest::newRow("DejaVu Sans 9 pt 13x12, odd width") << settingsFor(m_dejaVu, 9, 13, 12);
    QTest::newRow("UMing 12 pt 16x16") << settingsFor(m_uming, 12, 16, 16);
    QTest::newRow("UMing 24 pt 32x32") << settingsFor(m_uming, 24, 32, 32);
    RenderSettings shifted = settingsFor(m_uming, 11, 15, 15);
    shifted.shiftUp = 2;
    QTest::newRow("UMing 11 pt 15x15 shifted up 2") << shifted;
}

// At 1 bit the glyph is Qt's own drawing of the font without antialiasing, wherever the
// direct path would have drawn it at 4 bits.
void TestFontRenderer::oneBitIsQtsMonochromeDrawing() {
    QFETCH(RenderSettings, settings);
    settings.bitsPerPixel = 1;
    const auto prepared = prepareFont(settings, RenderPath::Fastest);
    QVERIFY(!usesDirectPath(*prepared));
    FontRenderer renderer(prepared);
    for (const int unit : {int('A'), int('g'), int('W'), int('.'), 0x6C38, 0x9B31, 0x3042}) {
        const GlyphBitmap glyph = renderer.render(unit);
        int advance = 0;
        const QByteArray expected = monochromeReference(settings, QString(QChar(unit)), &advance);
        QVERIFY2(!expected.isEmpty(), "Qt drew grey pixels without antialiasing");
        QCOMPARE(glyph.bytes.toHex(), expected.toHex());
        QCOMPARE(glyph.advance, advance);
    }
}

// 2 bits: each 4-bit level L of the same drawing stored as ceil(L / 5), four pixels a byte.
void TestFontRenderer::twoBitsQuantizeTheLevels() {
    RenderSettings settings = settingsFor(m_dejaVu, 12, 15, 16);
    FontRenderer fourBits(prepareFont(settings));
    settings.bitsPerPixel = 2;
    FontRenderer twoBits(prepareFont(settings));
    for (const int unit : {int('A'), int('g'), 0x6C38}) {
        const GlyphBitmap four = fourBits.render(unit);
        const GlyphBitmap two = twoBits.render(unit);
        QCOMPARE(two.advance, four.advance);
        QCOMPARE(two.bytes.size(), 4 * 16); // 15 pixels: 30 bits, 4 bytes a row
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 15; ++x) {
                const int byte = quint8(four.bytes.at(y * 8 + x / 2));
                const int level = x % 2 ? byte & 15 : byte >> 4;
                const int value = quint8(two.bytes.at(y * 4 + x / 4)) >> (6 - 2 * (x % 4)) & 3;
                QCOMPARE(value, level == 0 ? 0 : level <= 5 ? 1 : level <= 10 ? 2 : 3);
            }
    }
}

QTEST_MAIN(TestFontRenderer)
#include "tst_fontrenderer.moc"
