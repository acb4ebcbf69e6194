#include "fontbytes.h"

#include "fontfile/encodings.h"
#include "fontfile/fontbuilder.h"
#include "fontfile/glyphstream.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

// Following and stopping a generation, and running it from threads of its own.
namespace {

GenerationRequest gb2312Request(const QFont &font) {
    GenerationRequest request;
    request.render.glyphFont = font;
    request.render.fontPointSize = 8;
    request.render.glyphWidth = 10;
    request.render.glyphHeight = 10;
    const EncodingChoice choice = encodingForName(QStringLiteral("GB2312"));
    request.codeClass = choice.codeClass;
    request.encodingId = choice.encodingId;
    return request;
}

} // namespace

class TestGenerationControl : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cancelStopsAtTheNextGlyph();
    void generationsOnSharedPoolThreadsFinish();

private:
    QFont m_font;
};

void TestGenerationControl::initTestCase() {
    m_font = fontFromFile(dejaVuSansPath());
}

void TestGenerationControl::cleanup() {
    setRenderThreadLimit(0);
}

void TestGenerationControl::cancelStopsAtTheNextGlyph() {
    std::atomic<bool> cancel{false};
    int reports = 0;
    GenerationControl control;
    control.cancel = &cancel;
    control.progress = [&](int, int) {
        ++reports;
        cancel = true;
    };
    const GenerationResult result = generateFontBytes(gb2312Request(m_font), control);
    QCOMPARE(result.status, GenerationStatus::Cancelled);
    QCOMPARE(reports, 1);
    QVERIFY(result.bytes.isEmpty());
}

// A generation started from a thread of Qt's shared pool (as QtConcurrent::run starts one),
// with every such thread taken by a generation: rendering must not wait for that pool.
void TestGenerationControl::generationsOnSharedPoolThreadsFinish() {
    setRenderThreadLimit(3);
    const GenerationRequest request = gb2312Request(m_font);
    const QByteArray expected = generateFontBytes(request).bytes;
    QThreadPool *shared = QThreadPool::globalInstance();
    const int savedThreads = shared->maxThreadCount();
    shared->setMaxThreadCount(2);
    QSemaphore finished;
    QByteArray results[2];
    for (QByteArray &result : results) {
        shared->start([&] {
            result = generateFontBytes(request).bytes;
            finished.release();
        });
    }
    const bool both = finished.tryAcquire(2, 120000);
    shared->setMaxThreadCount(savedThreads);
    QVERIFY2(both, "the generations did not finish");
    QCOMPARE(results[0], expected);
    QCOMPARE(results[1], expected);
}

QTEST_MAIN(TestGenerationControl)
#include "tst_generationcontrol.moc"
