#include "fontfile/generation.h"
#include "fontfile/generationplan.h"
#include "fontfile/glyphstream.h"
#include "format/encodings.h"
#include "format/fontbytes.h"
#include "render/defaultfont.h"
#include "support/referenceglyph.h"

#include <QThread>
#include <QtTest>

#include <memory>

// A file is the drawing of its units one after another, in file order, on one new thread,
// each as renderGlyph and packGlyph draw it: whatever the number of render threads, and run
// after run. Characters the chosen face lacks are what makes this hard: Qt picks their
// fallback face among those the drawing thread has loaded already.
namespace {

// The plan's units drawn in order on a thread started for it.
QVector<StoredGlyph> sequentialDrawing(const GenerationRequest &request) {
    const GenerationPlan plan = planGeneration(request);
    QVector<StoredGlyph> glyphs;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        for (const PlannedGlyph &planned : plan.glyphs)
            glyphs.append(referenceGlyph(sizedGlyphFont(request.render), request.render.glyphWidth,
                                         request.render.glyphHeight, planned.unit));
    }));
    thread->start();
    thread->wait();
    return glyphs;
}

// The glyphs as the file stores them: each bitmap at its offset, with its entry's advance.
QVector<StoredGlyph> storedGlyphs(const GenerationRequest &request, const QByteArray &file) {
    const GenerationPlan plan = planGeneration(request);
    QVector<StoredGlyph> glyphs;
    for (const PlannedGlyph &planned : plan.glyphs) {
        const ReadEntry entry = readEntry(file, 256, planned.code);
        glyphs.append({file.mid(int(planned.offset), plan.bitmapLength), entry.advance});
    }
    return glyphs;
}

QString describe(const GenerationRequest &request, int index) {
    return QStringLiteral("glyph %1, U+%2")
        .arg(index)
        .arg(planGeneration(request).glyphs.at(index).unit, 4, 16, QLatin1Char('0'));
}

GenerationRequest customRequest(const QFont &font, double points, int cell, const QString &text) {
    GenerationRequest request;
    request.render.glyphFont = font;
    request.render.fontPointSize = points;
    request.render.glyphWidth = cell;
    request.render.glyphHeight = cell;
    const EncodingChoice unicode = encodingForName(QStringLiteral("UNICODE"));
    request.codeClass = unicode.codeClass;
    request.encodingId = unicode.encodingId;
    request.repertoire = {true, text};
    return request;
}

QString block(int first, int last) {
    QString text;
    for (int unit = first; unit <= last; ++unit)
        text += QChar(unit);
    return text;
}

} // namespace

Q_DECLARE_METATYPE(GenerationRequest)

class TestSequentialDrawing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fileIsTheSequentialDrawing_data();
    void fileIsTheSequentialDrawing();
};

void TestSequentialDrawing::initTestCase() {
    REQUIRE_FACES(HostFaces::freeSerif, HostFaces::firaCode, HostFaces::notoSansMono);
    // As both programs do at start-up: the default family is drawn with a substitute.
    installDefaultFontSubstitutions();
}

void TestSequentialDrawing::cleanup() {
    setRenderThreadLimit(0);
}

void TestSequentialDrawing::fileIsTheSequentialDrawing_data() {
    QTest::addColumn<GenerationRequest>("request");
    QTest::addColumn<int>("runs");
    const QFont freeSerif = fontFromFile(HostFaces::freeSerif.path());
    // U+23B7 alone in FreeSerif gets another fallback face than after U+237D.
    QTest::newRow("symbols block in FreeSerif 9.75 pt")
        << customRequest(freeSerif, 9.75, 16, block(0x2300, 0x23FF)) << 20;
    QTest::newRow("two symbols in the default font, 24 pt")
        << customRequest(startGlyphFont(), 24, 32, QStringLiteral("\u237D\u23B7")) << 20;
    // Faces whose default features change a lone character's glyph: Fira Code composes its
    // two- and three-em dashes of several glyphs, Noto Sans Mono its barred i of i and a bar.
    const QFont firaCode = fontFromFile(HostFaces::firaCode.path());
    QTest::newRow("Fira Code's long dashes")
        << customRequest(firaCode, 12, 48, QStringLiteral("\u2E3A\u2E3B-\u2014=>")) << 1;
    const QFont notoSansMono = fontFromFile(HostFaces::notoSansMono.path());
    QTest::newRow("Noto Sans Mono's barred letters")
        << customRequest(notoSansMono, 24, 32, QStringLiteral("\u0268\u1E2Di\u0180")) << 1;
}

// The same file run after run, at 1, 2 and 4 threads, and that file is the sequential
// drawing's.
void TestSequentialDrawing::fileIsTheSequentialDrawing() {
    QFETCH(GenerationRequest, request);
    QFETCH(int, runs);
    const QVector<StoredGlyph> expected = sequentialDrawing(request);
    QByteArray first;
    for (const int threads : {1, 2, 4}) {
        setRenderThreadLimit(threads);
        for (int run = 0; run < runs; ++run) {
            const GenerationResult result = generateFontBytes(request);
            QVERIFY(result.ok());
            if (first.isNull()) {
                first = result.bytes;
                const QVector<StoredGlyph> stored = storedGlyphs(request, first);
                QCOMPARE(stored.size(), expected.size());
                for (int i = 0; i < stored.size(); ++i)
                    QVERIFY2(stored.at(i) == expected.at(i), qPrintable(describe(request, i)));
            }
            QVERIFY2(result.bytes == first,
                     qPrintable(QStringLiteral("%1 threads, run %2").arg(threads).arg(run)));
        }
    }
}

QTEST_MAIN(TestSequentialDrawing)
#include "tst_sequentialdrawing.moc"
