#include "fontfile/fontwriter.h"
#include "fontfile/generationplan.h"
#include "fontfile/glyphstream.h"

#include <QBuffer>
#include <QDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

// The render stream with renderers that need no fonts: the order glyphs come back in, units
// whose glyph depends on what their thread drew before, a renderer that throws, cancelling,
// and a glyph of the wrong length.
namespace {

// What the fake renderers do, shared by every thread's.
struct FakeScript {
    int length = 8;       // the bytes of a glyph
    int throwAt = -1;     // the unit whose render throws
    int shortAt = -1;     // the unit whose glyph is one byte short
    int historyEvery = 0; // every so many units, one whose glyph depends on history
    bool plans = false;   // such units go out as plans, every third refused by its drawer
    std::atomic<int> renders{0};
    std::atomic<int> refused{0};
    std::atomic<int> refusedDrawnElsewhere{0}; // by a thread that did not make the plan

    bool dependsOnHistory(int unit) const { return historyEvery > 0 && unit % historyEvery == 0; }
};

// What a thread drew before, as Qt's fallback faces remember it per thread: how many units
// that depend on history it has drawn.
thread_local int historyOfThisThread = 0;
thread_local bool madePlans = false;

// A plan holds what the ordered thread worked out: the unit and its history.
struct FakePlan final : PlannedDrawing {
    int unit = 0;
    int history = 0;
};

// A glyph's bytes name its unit, so a glyph out of place shows, and its advance is the unit
// or, for a unit that depends on history, how many such units its thread drew before it.
// Renders take a little while, unequal from unit to unit, so that threads overtake one
// another.
class FakeRenderer final : public UnitRenderer {
public:
    explicit FakeRenderer(FakeScript &script) : m_script(script) {}
    GlyphBitmap render(int unit) override {
        ++m_script.renders;
        if (unit == m_script.throwAt)
            throw std::runtime_error("the fake renderer failed");
        QThread::usleep(ulong(unit % 5) * 50);
        GlyphBitmap glyph;
        glyph.bytes = QByteArray(unit == m_script.shortAt ? m_script.length - 1 : m_script.length,
                                 char(unit));
        glyph.advance = m_script.dependsOnHistory(unit) ? historyOfThisThread++ : unit;
        return glyph;
    }
    OrderedGlyph renderInOrder(int unit) override {
        if (!m_script.plans)
            return UnitRenderer::renderInOrder(unit);
        madePlans = true;
        auto plan = std::make_shared<FakePlan>();
        plan->unit = unit;
        plan->history = historyOfThisThread++;
        return {std::nullopt, plan};
    }
    bool renderPlanned(const PlannedDrawing &planned, GlyphBitmap *out) override {
        const auto &plan = static_cast<const FakePlan &>(planned);
        if (plan.unit % 3 == 0) {
            ++m_script.refused;
            return false;
        }
        *out = drawn(plan);
        return true;
    }
    GlyphBitmap drawPlanInOrder(const PlannedDrawing &planned) override {
        if (!madePlans)
            ++m_script.refusedDrawnElsewhere;
        return drawn(static_cast<const FakePlan &>(planned));
    }

private:
    GlyphBitmap drawn(const FakePlan &plan) {
        ++m_script.renders;
        QThread::usleep(ulong(plan.unit % 5) * 50);
        GlyphBitmap glyph;
        glyph.bytes = QByteArray(m_script.length, char(plan.unit));
        glyph.advance = plan.history;
        return glyph;
    }

    FakeScript &m_script;
};

class FakeRenderers final : public UnitRendererFactory {
public:
    explicit FakeRenderers(FakeScript &script) : m_script(script) {}
    std::unique_ptr<UnitRenderer> makeRenderer() const override {
        return std::make_unique<FakeRenderer>(m_script);
    }
    bool dependsOnHistory(int unit) const override { return m_script.dependsOnHistory(unit); }
    QString chosenFamily() const override { return QStringLiteral("Fake"); }

private:
    FakeScript &m_script;
};

// Units in no order of their own: the stream must keep the list's.
QVector<int> scrambledUnits(int count) {
    QVector<int> units;
    for (int i = 0; i < count; ++i)
        units.append((i * 37) % count);
    return units;
}

} // namespace

class TestGlyphStream : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void glyphsComeInListOrder_data();
    void glyphsComeInListOrder();
    void historyIsThatOfOneFreshThread_data();
    void historyIsThatOfOneFreshThread();
    void plansAreDrawnAnywhereInListOrder_data();
    void plansAreDrawnAnywhereInListOrder();
    void rendererFailureReachesTheReader_data();
    void rendererFailureReachesTheReader();
    void cancelStopsTheRenderers();
    void cancelWhileTheReaderWaitsEndsTheWait();
    void wrongBitmapLengthFailsTheGeneration();
    void shutDownEndsTheRenderThreads();
};

void TestGlyphStream::cleanup() {
    setRenderThreadLimit(0);
}

void TestGlyphStream::glyphsComeInListOrder_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("1 thread") << 1;
    QTest::newRow("2 threads") << 2;
    QTest::newRow("4 threads") << 4;
}

void TestGlyphStream::glyphsComeInListOrder() {
    QFETCH(int, threads);
    setRenderThreadLimit(threads);
    FakeScript script;
    const QVector<int> units = scrambledUnits(1000);
    GlyphStream stream(std::make_shared<FakeRenderers>(script), units);
    QCOMPARE(stream.chosenFamily(), QStringLiteral("Fake"));
    for (const int unit : units) {
        const GlyphBitmap glyph = stream.next();
        QCOMPARE(glyph.advance, unit);
        QCOMPARE(glyph.bytes, QByteArray(script.length, char(unit)));
    }
    QCOMPARE(script.renders.load(), units.size());
}

void TestGlyphStream::historyIsThatOfOneFreshThread_data() {
    glyphsComeInListOrder_data();
}

// Units that depend on what their thread drew before get what one new thread drawing the
// list in order gives them, stream after stream, while the reading thread and the render
// pool's threads (which outlive a stream) draw the others.
void TestGlyphStream::historyIsThatOfOneFreshThread() {
    QFETCH(int, threads);
    setRenderThreadLimit(threads);
    FakeScript script;
    script.historyEvery = 3;
    const QVector<int> units = scrambledUnits(600);
    historyOfThisThread = 0;
    for (int stream = 0; stream < 3; ++stream) {
        GlyphStream glyphs(std::make_shared<FakeRenderers>(script), units);
        int dependent = 0;
        for (const int unit : units) {
            const int expected = script.dependsOnHistory(unit) ? dependent++ : unit;
            QCOMPARE(glyphs.next().advance, expected);
        }
    }
    QCOMPARE(historyOfThisThread, 0);
}

void TestGlyphStream::plansAreDrawnAnywhereInListOrder_data() {
    glyphsComeInListOrder_data();
}

// Plans made in list order carry that order's history to whichever thread draws them, and a
// plan its drawer refuses is drawn by the thread that made it.
void TestGlyphStream::plansAreDrawnAnywhereInListOrder() {
    QFETCH(int, threads);
    setRenderThreadLimit(threads);
    FakeScript script;
    script.historyEvery = 2;
    script.plans = true;
    const QVector<int> units = scrambledUnits(5000);
    historyOfThisThread = 0;
    GlyphStream glyphs(std::make_shared<FakeRenderers>(script), units);
    int dependent = 0;
    for (const int unit : units) {
        const GlyphBitmap glyph = glyphs.next();
        QCOMPARE(glyph.advance, script.dependsOnHistory(unit) ? dependent++ : unit);
        QCOMPARE(glyph.bytes, QByteArray(script.length, char(unit)));
    }
    QVERIFY(script.refused.load() > 0);
    QCOMPARE(script.refusedDrawnElsewhere.load(), 0);
    QCOMPARE(historyOfThisThread, 0);
}

void TestGlyphStream::rendererFailureReachesTheReader_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("1 thread") << 1;
    QTest::newRow("4 threads") << 4;
}

// Whichever thread meets it, the failure comes out of next() at the latest at the glyph that
// failed, and the stream still ends cleanly.
void TestGlyphStream::rendererFailureReachesTheReader() {
    QFETCH(int, threads);
    setRenderThreadLimit(threads);
    FakeScript script;
    script.throwAt = 300;
    const QVector<int> units = scrambledUnits(1000);
    const int failingAt = units.indexOf(script.throwAt);
    int read = 0;
    bool thrown = false;
    {
        GlyphStream stream(std::make_shared<FakeRenderers>(script), units);
        try {
            for (; read < units.size(); ++read)
                stream.next();
        } catch (const std::runtime_error &error) {
            thrown = QByteArray(error.what()) == "the fake renderer failed";
        }
    }
    QVERIFY(thrown);
    QVERIFY2(read <= failingAt, qPrintable(QString::number(read)));
}

// After a cancel, next() returns at once and the renderers stop within the stretch they may
// run ahead: far from the whole list.
void TestGlyphStream::cancelStopsTheRenderers() {
    setRenderThreadLimit(4);
    FakeScript script;
    std::atomic<bool> cancel{false};
    GenerationControl control;
    control.cancel = &cancel;
    const QVector<int> units = scrambledUnits(20000);
    {
        GlyphStream stream(std::make_shared<FakeRenderers>(script), units, control);
        for (int i = 0; i < 10; ++i)
            stream.next();
        cancel = true;
        stream.next();
    }
    const int rendered = script.renders.load();
    QThread::msleep(50);
    QCOMPARE(script.renders.load(), rendered);
    // The stretch: the 10 units read, the 2,048-unit window ahead of them and a batch of 32 per
    // thread claimed as the cancel came.
    QVERIFY2(rendered <= 10 + 2048 + 4 * 32, qPrintable(QString::number(rendered)));
}

// A cancel that comes while the reader waits for its first glyph, before a renderer has
// started, ends the wait: the window's line view, stopped as the window closed, was seen to
// wait forever. The cancel comes at every moment of a renderer's start, round after round; a
// wait of 10 s without a round ending is that hang.
void TestGlyphStream::cancelWhileTheReaderWaitsEndsTheWait() {
    setRenderThreadLimit(4);
    FakeScript script;
    std::atomic<int> rounds{0};
    std::atomic<bool> finished{false};
    std::thread watchdog([&] {
        int seen = -1;
        for (int quiet = 0; !finished; QThread::msleep(10)) {
            quiet = rounds == seen ? quiet + 1 : 0;
            seen = rounds;
            if (quiet > 1000)
                qFatal("next() still waits, 10 s after a cancel (round %d)", seen);
        }
    });
    for (int round = 0; round < 3000; ++round) {
        std::atomic<bool> cancel{false};
        GenerationControl control;
        control.cancel = &cancel;
        // A busy wait, not yields: on a loaded machine each yield gives the core away for a
        // whole time slice, and 3,000 rounds of them outlasted the test function's timeout.
        std::thread canceller([&cancel, round] {
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::microseconds(round % 200);
            while (std::chrono::steady_clock::now() < until) {
            }
            cancel = true;
        });
        {
            GlyphStream stream(std::make_shared<FakeRenderers>(script), QVector<int>{7}, control);
            stream.next();
        }
        canceller.join();
        ++rounds;
    }
    finished = true;
    watchdog.join();
}

// In release builds too: a short glyph would move every offset after it.
void TestGlyphStream::wrongBitmapLengthFailsTheGeneration() {
    GenerationRequest request;
    request.render.glyphWidth = 10;
    request.render.glyphHeight = 11;
    const GenerationPlan plan = planGeneration(request);
    FakeScript script;
    script.length = plan.bitmapLength;
    script.shortAt = 'A';
    QByteArray bytes;
    QBuffer out(&bytes);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const GenerationResult result = writeFont(plan, std::make_shared<FakeRenderers>(script), out);
    QCOMPARE(result.status, GenerationStatus::RenderFailed);
    QCOMPARE(result.errorText, QStringLiteral("the glyph of unit 0x0041 came out 55 bytes long, "
                                              "not 56"));
    QVERIFY(!result.ok());
}

// The programs end the pool's threads at the end of main, while the application is whole; a
// later stream starts a new pool.
void TestGlyphStream::shutDownEndsTheRenderThreads() {
    // The threads of a thread pool, by the name Qt gives them; no other pool runs here.
    const auto poolThreads = [] {
        int count = 0;
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile name(tasks.filePath(task + QStringLiteral("/comm")));
            if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)"))
                ++count;
        }
        return count;
    };
    setRenderThreadLimit(4);
    FakeScript script;
    const QVector<int> units = scrambledUnits(1000);
    for (int round = 0; round < 2; ++round) {
        {
            GlyphStream stream(std::make_shared<FakeRenderers>(script), units);
            for (const int unit : units)
                QCOMPARE(stream.next().advance, unit);
        }
        QVERIFY(poolThreads() > 0);
        shutDownRenderPool();
        // A finished thread leaves the system's list a moment later.
        QTRY_COMPARE(poolThreads(), 0);
    }
}

QTEST_MAIN(TestGlyphStream)
#include "tst_glyphstream.moc"
