/*
 * Runs generations and checks how they end when followed, cancelled, out of memory or given a plan
 * that cannot be written. They go through generateFontBytes for bytes in memory, generateFont for
 * an open device, composeSample or writeFont, and report the outcome as a status. A
 * GenerationControl carries the progress callback and the cancel flag, and several tests act from
 * inside that callback to interrupt the work at a known point. The tests that stream to disk also
 * list the directory, where an OutputFile that is never committed must leave the old file as it
 * was.
 */
#include "generatedfonts.h"

#include "fileio/outputfile.h"
#include "fontfile/fontwriter.h"
#include "fontfile/generation.h"
#include "fontfile/glyphstream.h"
#include "fontfile/samplefile.h"
#include "format/encodings.h"

#include <QBuffer>
#include <QDir>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

// Following and stopping a generation, and running it from threads of its own.
namespace {

// Not a recursion: the call at the end passes a FontRecipe and so reaches the overload from the
// included header.
GenerationRequest requestFor(const QString &encoding, const QString &customText = QString(),
                             int width = 11) {
    FontRecipe recipe;
    recipe.fontPath = HostFaces::dejaVuSans.path();
    recipe.pointSize = 8;
    recipe.width = width;
    recipe.height = 10;
    recipe.encoding = encoding;
    recipe.customText = customText;
    return requestFor(recipe);
}

// Hidden entries count too, so a temporary file left beside the output shows up in the comparison.
QStringList entriesOf(const QTemporaryDir &dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Thousands of glyphs, so a stop at the first progress report comes with most of the work still to
// do.
GenerationRequest gb2312Request() {
    return requestFor(QStringLiteral("GB2312"), QString(), 10);
}

} // namespace

class TestGenerationControl : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    // Has to stay the first slot that generates: Qt Test runs slots in the order declared.
    void firstGenerationOnAnotherThreadIsQuiet();
    void cancelStopsAtTheNextGlyph();
    void streamedFileEqualsTheFileInMemory_data();
    void streamedFileEqualsTheFileInMemory();
    void cancelledStreamLeavesTheOldFile();
    void runningOutOfMemoryIsAResult_data();
    void runningOutOfMemoryIsAResult();
    void generationsOnSharedPoolThreadsFinish();
    void writerRefusesWhatTheFormatCannotHold_data();
    void writerRefusesWhatTheFormatCannotHold();
};

void TestGenerationControl::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans);
}

// Runs after every test and data row, even after a failed check, so the limit of 3 set by
// generationsOnSharedPoolThreadsFinish does not reach a later test.
void TestGenerationControl::cleanup() {
    setRenderThreadLimit(0);
}

namespace {

// At namespace scope because a Qt message handler is a plain function pointer and cannot capture a
// local list.
QStringList messages;

void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message) {
    messages << message;
}

} // namespace

// The first generation of the process starts the render threads: from a thread other than
// the application's, as the window's generation runs, Qt has nothing to say about it.
// (Before any other test generates.)
void TestGenerationControl::firstGenerationOnAnotherThreadIsQuiet() {
    const GenerationRequest request = requestFor(QStringLiteral("ASCII"));
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    GenerationResult result;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = generateFontBytes(request); }));
    thread->start();
    // Once wait returns true the thread has ended, so result can be read below without a lock.
    const bool finished = thread->wait(60000);
    // Put back before the checks, since a failing QVERIFY returns at once and would leave the
    // collector installed.
    qInstallMessageHandler(previous);
    QVERIFY(finished);
    QVERIFY(result.ok());
    QCOMPARE(messages, QStringList());
}

void TestGenerationControl::cancelStopsAtTheNextGlyph() {
    std::atomic<bool> cancel{false};
    int reports = 0;
    GenerationControl control;
    control.cancel = &cancel;
    // The first report raises the flag, so a second one would mean that work went on after the
    // request to stop.
    control.progress = [&](int, int) {
        ++reports;
        cancel = true;
    };
    const GenerationResult result = generateFontBytes(gb2312Request(), control);
    QCOMPARE(result.status, GenerationStatus::Cancelled);
    QCOMPARE(reports, 1);
    QVERIFY(result.bytes.isEmpty());
}

void TestGenerationControl::streamedFileEqualsTheFileInMemory_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("customText");
    QTest::newRow("ASCII") << "ASCII" << QString();
    QTest::newRow("GBK") << "GBK" << QString();
    QTest::newRow("custom set") << "SJIS" << QString::fromUtf8("あいう abc\nab");
}

// Written into the open save file as it renders, then patched: the same bytes.
void TestGenerationControl::streamedFileEqualsTheFileInMemory() {
    QFETCH(QString, encoding);
    QFETCH(QString, customText);
    const GenerationRequest request = requestFor(encoding, customText);
    const GenerationResult inMemory = generateFontBytes(request);
    QVERIFY(inMemory.ok());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("streamed.bin"));
    OutputFile output(path);
    // An empty reason means success; comparing the text puts the reason itself into the failure
    // message.
    QCOMPARE(output.open().reason(), QString());
    const GenerationResult streamed = generateFont(request, output.device());
    QVERIFY(streamed.ok());
    // The commit has to come before the file is read back: without it the output does not take its
    // place at path.
    QCOMPARE(output.commit().reason(), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == inMemory.bytes);
    QCOMPARE(streamed.checksum, inMemory.checksum);
    QCOMPARE(streamed.glyphCount, inMemory.glyphCount);
    QCOMPARE(entriesOf(dir), QStringList{QStringLiteral("streamed.bin")});
}

void TestGenerationControl::cancelledStreamLeavesTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.bin"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    std::atomic<bool> cancel{false};
    GenerationControl control;
    control.cancel = &cancel;
    control.progress = [&](int, int) { cancel = true; };
    {
        // The inner scope destroys the OutputFile uncommitted before the directory is checked; by
        // then old.bin must still hold its three bytes and no partial file may remain.
        OutputFile output(path);
        QCOMPARE(output.open().reason(), QString());
        const GenerationResult result = generateFont(gb2312Request(), output.device(), control);
        QCOMPARE(result.status, GenerationStatus::Cancelled);
    }
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    QCOMPARE(entriesOf(dir), QStringList{QStringLiteral("old.bin")});
}

void TestGenerationControl::runningOutOfMemoryIsAResult_data() {
    QTest::addColumn<QString>("entry");
    // The word picks the entry point in the test; anything but "sample" and "stream" takes the
    // in-memory branch.
    QTest::newRow("in memory") << "bytes";
    QTest::newRow("streamed") << "stream";
    // The window's line view draws its text from a sample file on a thread of its own.
    QTest::newRow("sample") << "sample";
}

// Memory that runs out mid-generation (here at its first progress report) ends it with that
// status and the command line's reason, never with an exception; an old file stays.
void TestGenerationControl::runningOutOfMemoryIsAResult() {
    QFETCH(QString, entry);
    GenerationControl control;
    control.progress = [](int, int) { throw std::bad_alloc(); };
    const GenerationRequest request = gb2312Request();
    // Starts as a status the test does not expect, so a branch that failed to set it could not
    // pass.
    GenerationStatus status = GenerationStatus::Generated;
    QString reason;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.bin"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    if (entry == QLatin1String("sample")) {
        const ComposedSample sample =
            composeSample(planGeneration(request), request.render, QStringLiteral("啊"), control);
        status = sample.status;
        reason = sample.errorText;
    } else if (entry == QLatin1String("stream")) {
        OutputFile output(path);
        QCOMPARE(output.open().reason(), QString());
        const GenerationResult result = generateFont(request, output.device(), control);
        status = result.status;
        reason = result.errorText;
    } else {
        const GenerationResult result = generateFontBytes(request, control);
        QVERIFY(result.bytes.isEmpty());
        status = result.status;
        reason = result.errorText;
    }
    QCOMPARE(status, GenerationStatus::OutOfMemory);
    QCOMPARE(reason, QStringLiteral("out of memory"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    QCOMPARE(entriesOf(dir), QStringList{QStringLiteral("old.bin")});
}

// A generation started from a thread of Qt's shared pool (as QtConcurrent::run starts one),
// with every such thread taken by a generation: rendering must not wait for that pool.
void TestGenerationControl::generationsOnSharedPoolThreadsFinish() {
    setRenderThreadLimit(3);
    const GenerationRequest request = gb2312Request();
    const QByteArray expected = generateFontBytes(request).bytes;
    QThreadPool *shared = QThreadPool::globalInstance();
    const int savedThreads = shared->maxThreadCount();
    // Two threads for two generations leave none free: a render job queued in this pool would wait
    // for a generation that is itself waiting for the job.
    shared->setMaxThreadCount(2);
    QSemaphore finished;
    QByteArray results[2];
    for (QByteArray &result : results) {
        // Here result is a reference into results, so the capture stays bound to its array element
        // after the loop moves on.
        shared->start([&] {
            result = generateFontBytes(request).bytes;
            finished.release();
        });
    }
    // Takes both permits or gives up after 120,000 ms, so a deadlock becomes a failure instead of
    // a hang.
    const bool both = finished.tryAcquire(2, 120000);
    // The pool belongs to the whole process, so its size is restored before a failing check can
    // return.
    shared->setMaxThreadCount(savedThreads);
    QVERIFY2(both, "the generations did not finish");
    QCOMPARE(results[0], expected);
    QCOMPARE(results[1], expected);
}

void TestGenerationControl::writerRefusesWhatTheFormatCannotHold_data() {
    QTest::addColumn<qint64>("lastOffset"); // of the last bitmap; 0: as planned
    QTest::addColumn<qint64>("dataStart");  // 0: as planned
    QTest::addColumn<int>("glyphs");        // 0: as planned
    QTest::addColumn<bool>("fits");
    // 2^28 is 268,435,456. Shifting a qint64 matters most for the 2^32 below, as shifting a 32-bit
    // int that far is undefined.
    const qint64 limit = qint64(1) << 28;
    QTest::newRow("as planned") << qint64(0) << qint64(0) << 0 << true;
    QTest::newRow("last offset 2^28 - 2") << limit - 2 << qint64(0) << 0 << true;
    QTest::newRow("last offset 2^28") << limit << qint64(0) << 0 << false;
    QTest::newRow("length beyond 32 bits") << qint64(0) << (qint64(1) << 32) << 0 << false;
    QTest::newRow("65,536 glyphs") << qint64(0) << qint64(0) << 65536 << false;
}

// A plan is written as it is: one the file's fields cannot hold is refused by the writer
// itself, in every build, before anything is rendered or written.
void TestGenerationControl::writerRefusesWhatTheFormatCannotHold() {
    QFETCH(qint64, lastOffset);
    QFETCH(qint64, dataStart);
    QFETCH(int, glyphs);
    QFETCH(bool, fits);
    const GenerationRequest request = requestFor(QStringLiteral("ASCII"));
    GenerationPlan plan = planGeneration(request);
    if (lastOffset > 0)
        plan.glyphs.last().offset = lastOffset;
    if (dataStart > 0)
        plan.dataStart = dataStart;
    // Pads the plan with copies of its last glyph, so 65,536 is reached without a character set of
    // that size; a row with 0 adds nothing.
    while (plan.glyphCount() < glyphs)
        plan.glyphs.append(plan.glyphs.last());
    QByteArray bytes;
    QBuffer out(&bytes);
    QVERIFY(out.open(QIODevice::WriteOnly));
    int progressCalls = 0;
    // The braces fill a GenerationControl in field order: the progress callback, then a null
    // cancel flag, as nothing stops this run.
    const GenerationResult result =
        writeFont(plan, request.render, out, {[&](int, int) { ++progressCalls; }, nullptr});
    if (fits) {
        QVERIFY(result.ok());
        return;
    }
    QCOMPARE(result.status, GenerationStatus::Refused);
    QCOMPARE(result.refusal, GenerationRefusal::OffsetsBeyondFormat);
    QCOMPARE(bytes, QByteArray());
    QCOMPARE(progressCalls, 0);
}

QTEST_MAIN(TestGenerationControl)
#include "tst_generationcontrol.moc"
